/*
 * Derives a band's cells from its first two vertices. Cells lists the whole rectangle of those
 * vertices, CreateRegion gives that rectangle as a mask, and commit paints Cells. Dragging a
 * vertex or offsetting the band moves it only along X for a vertical band and only along Y for a
 * horizontal one.
 */
#include "editor/shapes/bandtool.h"

TCellList TFullLine::Cells() const
{
    TCellList cells;
    if (GetPointCount() >= 2) {
        const TPoint a = vertexPoint(0), b = vertexPoint(1);
        // With Filled set, RectangleRings lists every cell of the rectangle ring by ring, so the
        // width of 1 has no effect.
        RectangleRings({ a.X, a.Y, b.X, b.Y }, 1, true, cells);
    }
    return cells;
}

TCellMask TFullLine::CreateRegion() const
{
    return GetPointCount() >= 2 ? TCellMask::FromRect(vertexPoint(0), vertexPoint(1)) : TCellMask();
}

bool TFullLine::containsCell(TPoint cell) const
{
    if (GetPointCount() < 1)
        return false;
    // Only the first vertex's column or row is compared, so any cell on that whole line counts as
    // a hit.
    return m_vertical ? cell.X == vertexPoint(0).X : cell.Y == vertexPoint(0).Y;
}

void TFullLine::moveVertex(TCustomPoint &v, TPoint cell)
{
    if (m_vertical)
        v.SetPoint({ cell.X, v.Point().Y });
    else
        v.SetPoint({ v.Point().X, cell.Y });
}

void TFullLine::OffsetPoints(int dx, int dy)
{
    if (m_vertical)
        TCustomLine::OffsetPoints(dx, 0);
    else
        TCustomLine::OffsetPoints(0, dy);
}

void TFullLine::PaintShape(QImage &screen)
{
    if (GetPointCount() < 2)
        return;
    TCellList cells;
    // The preview shows the one-cell line between the two vertices rather than the rectangle that
    // Cells returns.
    RasterizeLine(vertexPoint(0), vertexPoint(1), 1, cells);
    // A band always shows as a selection.
    PaintDottedCells(screen, TCellMask::FromCells(cells), previewMap());
}

void TFullLine::commit(QImage &picture)
{
    paintCells(picture, Cells());
}

void TFullLine::assignShape(const TCustomLine &source)
{
    if (const auto *band = dynamic_cast<const TFullLine *>(&source))
        m_vertical = band->m_vertical;
}
