/*
 * Implements the straight-line tool on the rectangle's two-vertex handling. The preview is the
 * one-cell line and the commit is ThickLine with the pen extents. Cancel records a complete line's
 * ends in the segment list.
 */
#include "editor/shapes/straightlinetool.h"

#include <algorithm>

TCellList TBeeLine::Cells() const
{
    TCellList cells;
    if (isComplete())
        RasterizeLine(vertexPoint(0), vertexPoint(1), m_penWidth, cells);
    return cells;
}

bool TBeeLine::containsCell(TPoint cell) const
{
    // Rasterizes the whole pen-width line and searches it, so the cost grows with its length. An
    // incomplete line has no cells and hits nothing.
    const TCellList cells = Cells();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void TBeeLine::PaintShape(QImage &screen)
{
    if (!isComplete() || m_mode == TDrawMode::Idle)
        return;
    TCellList cells;
    RasterizeLine(vertexPoint(0), vertexPoint(1), 1, cells);
    previewCells(screen, cells);
}

void TBeeLine::Cancel()
{
    if (isComplete() && m_mode != TDrawMode::Idle) {
        // The preview is erased and the ends recorded before the base Cancel runs.
        ErasePreview();
        m_segments.emplace_back(vertexPoint(0), vertexPoint(1));
    }
    TRectangleLine::Cancel();
}

void TBeeLine::DrawMarkers()
{
    if (isComplete())
        TRectangleLine::DrawMarkers();
}

void TBeeLine::commit(QImage &picture)
{
    if (!isComplete())
        return;
    TCellList cells;
    ThickLine(vertexPoint(0), vertexPoint(1), m_horzWidth, m_vertWidth, cells, false);
    paintCells(picture, cells);
}

void TBeeLine::assignShape(const TCustomLine &source)
{
    // A source of another class leaves the segments unchanged.
    if (const auto *line = dynamic_cast<const TBeeLine *>(&source))
        m_segments = line->m_segments;
}
