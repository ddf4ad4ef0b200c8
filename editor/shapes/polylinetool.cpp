/*
 * Rasterises the polyline as one-cell lines between consecutive vertices and stamps those cells
 * with the pen block on commit. In quadrilateral mode it accepts at most four vertices. Once all
 * four are present, it reorders them into a ring, which feeds both the closed preview and the
 * filled polygon mask.
 */
#include "editor/shapes/polylinetool.h"

#include "editor/shapes/scanconvert.h"

#include <algorithm>

void TBreakLine::AddPoint(TPoint p)
{
    // A fifth or later vertex of a quadrilateral is dropped without notice.
    if (m_quadrilateral && GetPointCount() >= 4)
        return;
    TCustomLine::AddPoint(p);
}

void TBreakLine::GetPoints(std::vector<TPoint> &points) const
{
    TCustomLine::GetPoints(points);
    if (!isQuadrilateral())
        return;
    // Example: (5,0), (0,0), (0,9), (5,9) sort by X to (0,0), (0,9), (5,0), (5,9). Ordering each
    // pair by Y changes nothing here. The picks below then give (0,0), (5,0), (5,9), (0,9).
    std::stable_sort(points.begin(), points.end(), [](TPoint a, TPoint b) { return a.X < b.X; });
    const auto byY = [](TPoint a, TPoint b) { return a.Y < b.Y; };
    std::stable_sort(points.begin(), points.begin() + 2, byY);
    std::stable_sort(points.begin() + 2, points.end(), byY);
    points = { points[0], points[2], points[3], points[1] };
}

TCellList TBreakLine::Cells() const
{
    TCellList cells;
    // The lines follow the raw vertex order and the last vertex is not joined to the first, so
    // this is an open polyline.
    for (int i = 0; i + 1 < GetPointCount(); ++i)
        RasterizeLine(vertexPoint(i), vertexPoint(i + 1), 1, cells);
    return cells;
}

void TBreakLine::PaintShape(QImage &screen)
{
    if ((m_locked && m_started == 1) || isQuadrilateral()) {
        std::vector<TPoint> points;
        GetPoints(points);
        // Fewer than two points leave nothing to outline.
        if (points.size() < 2)
            return;
        TCellList outline;
        // The modulo joins the last point back to the first, which closes the outline.
        for (std::size_t i = 0; i < points.size(); ++i)
            RasterizeLine(points[i], points[(i + 1) % points.size()], 1, outline);
        previewCells(screen, outline);
        return;
    }
    previewCells(screen, Cells());
}

void TBreakLine::commit(QImage &picture)
{
    if (isQuadrilateral()) {
        std::vector<TPoint> points;
        GetPoints(points);
        paintMask(picture, PolygonMask(points));
        return;
    }
    TCellList stamped;
    for (const TPoint &c : Cells())
        StampBlock(c, m_horzWidth, m_vertWidth, stamped);
    paintCells(picture, stamped);
}

void TBreakLine::assignShape(const TCustomLine &source)
{
    // Only a TBreakLine source passes on its stored point and quadrilateral flag; any other source
    // leaves them unchanged.
    if (const auto *line = dynamic_cast<const TBreakLine *>(&source)) {
        m_stored = line->m_stored;
        m_quadrilateral = line->m_quadrilateral;
    }
}
