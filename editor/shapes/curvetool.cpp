/*
 * Turns the curve tool's vertices into cells, then previews and commits them. Cells walks the
 * vertices once: each run of invisible vertices, together with the visible corners around it,
 * becomes the control points of one curve sampled through PolyNurbs. joinedCells links consecutive
 * cells with one-cell lines so the path has no gaps. While the shape is being drawn (Started 0)
 * the preview shows that open path; after a finish only a locked tool shows an outline. commit
 * stamps the pen block on every joined cell unless the shape is filled.
 */
#include "editor/shapes/curvetool.h"

#include "core/base/curves.h"
#include "core/base/numutils.h"
#include "editor/shapes/scanconvert.h"

namespace {

// Only a repeat of the last listed cell is dropped, so samples falling in one cell give one entry,
// while a cell revisited later is listed again.
void appendCell(TCellList &cells, TPoint cell)
{
    if (cells.empty() || cells.back() != cell)
        cells.push_back(cell);
}

void appendCurve(TCellList &cells, const std::vector<TPointEx> &controls)
{
    for (const TPointEx &p : PolyNurbs(controls, TCurveLine::CurveSegments))
        appendCell(cells, { int(Trunc(p.X)), int(Trunc(p.Y)) });
}

} // namespace

void TCurveLine::AddPoint(TPoint p)
{
    TCustomLine::AddPoint(p);
    const int n = GetPointCount();
    // A second click on the last vertex's cell would give a zero-length segment, so the vertex
    // just added is removed again.
    if (n >= 2 && vertexPoint(n - 1) == vertexPoint(n - 2))
        DeleteLastPoint();
}

void TCurveLine::InsertPoint(int index, TPoint)
{
    // The new vertex always lies midway between vertices 0 and 1, whatever index is asked.
    if (GetPointCount() < 2)
        return;
    const TPoint a = vertexPoint(0), b = vertexPoint(1);
    // The base insert takes a screen point, so the cell midpoint is scaled back; e.g. cells (2,0)
    // and (5,0) at scale 1 give Round(3.5) = 4, halves to even.
    const TPoint screen { int(Round((a.X + b.X) / 2.0 * m_scaleX)),
        int(Round((a.Y + b.Y) / 2.0 * m_scaleY)) };
    const int before = GetPointCount();
    TCustomLine::InsertPoint(index, screen);
    // The base refused a negative index or an existing cell, so there is no new vertex to mark.
    if (GetPointCount() == before)
        return;
    // The same clamp the base applied, so this is the slot the new vertex took.
    const int at = std::clamp(index, 0, before - 1);
    m_vertices[std::size_t(at)]->SetShowMarker(true);
}

TCellList TCurveLine::Cells() const
{
    TCellList cells;
    std::vector<TPointEx> controls;
    const int n = GetPointCount();
    for (int i = 0; i < n; ++i) {
        const TCustomPoint &v = Vertex(i);
        const TPointEx p = PointEx(v.Point().X, v.Point().Y);
        // A corner closes any pending run, which ends on this corner and is sampled before the
        // corner itself is listed.
        if (v.GetVisible()) {
            if (!controls.empty()) {
                controls.push_back(p);
                appendCurve(cells, controls);
                controls.clear();
            }
            appendCell(cells, v.Point());
        } else {
            // A run takes the corner before it as its first control point; a run at the very start
            // has none.
            if (controls.empty() && i > 0 && Vertex(i - 1).GetVisible())
                controls.push_back(PointEx(Vertex(i - 1).Point().X, Vertex(i - 1).Point().Y));
            controls.push_back(p);
        }
        // Curve vertices left after the last corner are still sampled, ending on the last vertex.
        if (i == n - 1 && !controls.empty())
            appendCurve(cells, controls);
    }
    return cells;
}

TCellList TCurveLine::joinedCells() const
{
    const TCellList cells = Cells();
    TCellList joined;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        RasterizeLine(cells[i], cells[i + 1], 1, joined);
        joined.pop_back(); // the next line starts on it
    }
    if (!cells.empty())
        joined.push_back(cells.back());
    return joined;
}

void TCurveLine::SetSelected(bool value)
{
    TCustomLine::SetSelected(value);
    if (!value)
        for (auto &v : m_vertices)
            v->SetSelected(false);
}

void TCurveLine::PaintShape(QImage &screen)
{
    if (m_started == 0) {
        // While drawing, the open path is shown; after a finish, a locked tool's outline is closed
        // by joining the last cell back to the first.
        previewCells(screen, joinedCells());
    } else if (m_locked) {
        const TCellList cells = Cells();
        if (cells.size() >= 2) {
            TCellList outline;
            for (std::size_t i = 0; i < cells.size(); ++i)
                RasterizeLine(cells[i], cells[(i + 1) % cells.size()], 1, outline);
            previewCells(screen, outline);
        }
    }
}

void TCurveLine::commit(QImage &picture)
{
    if (m_filled)
        return; // the fill step paints the area, outline included
    TCellList stamped;
    // Each joined cell stamps a HorzWidth by VertWidth pen block, and the whole list is written
    // with the pen index at once.
    for (const TPoint &c : joinedCells())
        StampBlock(c, m_horzWidth, m_vertWidth, stamped);
    paintCells(picture, stamped);
}
