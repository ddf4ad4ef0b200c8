/*
 * Implements the vertex list and the draw-and-commit protocol shared by the shape tools. Vertices
 * are owned TCustomPoint objects built by newVertex, which copies the tool's canvases, grid,
 * scales and marker flag; SetTarget and the scale setters pass later changes on to every vertex.
 * Geometric edits end in Changed, which fires OnChange only while vertices exist. Finish runs the
 * subclass's commit and optional fill step, then finishTail updates the state and fires OnFinish
 * and OnRefresh before an AutoClear wipes the vertices; Cancel and Clear drop the shape without
 * events.
 */
#include "editor/shapes/customline.h"

#include "core/picture/imageproc.h"

#include <algorithm>

TCustomLine::TCustomLine()
{
    m_mode = TDrawMode::Idle;
    m_showMarker = false;
    m_filled = false;
    m_locked = false;
    m_started = 0;
}

void TCustomLine::SetPenStyle(TColor penColor, TColor brushColor, int vertWidth, int horzWidth, int penWidth,
    TBrushStyle brushStyle, TPenStyle penStyle, TPenMode penMode)
{
    m_penColor = penColor;
    m_brushColor = brushColor;
    m_vertWidth = vertWidth;
    m_horzWidth = horzWidth;
    m_penWidth = penWidth;
    m_brushStyle = brushStyle;
    m_penStyle = penStyle;
    m_penMode = penMode;
}

void TCustomLine::SetColors(TColor penColor, TColor brushColor)
{
    m_penColor = penColor;
    m_brushColor = brushColor;
}

void TCustomLine::GetPoints(std::vector<TPoint> &points) const
{
    points.clear();
    for (const auto &v : m_vertices)
        points.push_back(v->Point());
}

std::unique_ptr<TCustomPoint> TCustomLine::newVertex(TPoint cell) const
{
    auto v = std::make_unique<TCustomPoint>();
    v->SetPreviewCanvas(m_previewCanvas);
    v->SetTarget(m_target);
    v->SetGrid(m_grid);
    v->SetScaleX(m_scaleX);
    v->SetScaleY(m_scaleY);
    v->SetPoint(cell);
    v->SetShowMarker(m_showMarker);
    return v;
}

void TCustomLine::AddPoint(TPoint p)
{
    // Points arrive as screen points and are stored as cells.
    m_vertices.push_back(newVertex(ScreenToCell(p)));
    Changed();
}

void TCustomLine::InsertPoint(int index, TPoint p)
{
    if (index < 0)
        return;
    const TPoint cell = ScreenToCell(p);
    // Refusing a cell that is already a vertex keeps the list free of duplicates.
    if (std::any_of(
            m_vertices.begin(), m_vertices.end(), [cell](const auto &v) { return v->Point() == cell; }))
        return;
    // An index past the end inserts before the last vertex, not after it: with 3 vertices, index 5
    // inserts at 2; with none, at is 0.
    const int at = std::clamp(index, 0, std::max(0, GetPointCount() - 1));
    m_vertices.insert(m_vertices.begin() + at, newVertex(cell));
    Changed();
}

void TCustomLine::DeleteLastPoint()
{
    if (!m_vertices.empty()) {
        m_vertices.pop_back();
        Changed();
    }
    // Checked again after the pop, so deleting from an empty tool still ends the shape.
    if (m_vertices.empty())
        SetMode(TDrawMode::Ready);
}

void TCustomLine::OffsetPoints(int dx, int dy)
{
    for (auto &v : m_vertices)
        v->SetPoint({ v->Point().X + dx, v->Point().Y + dy });
    Changed();
}

void TCustomLine::DragBy(TPoint &lastPoint, TPoint newPoint)
{
    OffsetPoints(newPoint.X - lastPoint.X, newPoint.Y - lastPoint.Y);
    lastPoint = newPoint;
}

void TCustomLine::MoveToPoint(TPoint p)
{
    const TPoint cell = ScreenToCell(p);
    // Only the first selected vertex moves, and moveVertex lets a tool class restrict the move.
    if (m_hitState == THitState::Vertex) {
        auto it
            = std::find_if(m_vertices.begin(), m_vertices.end(), [](const auto &v) { return v->Selected(); });
        if (it != m_vertices.end()) {
            moveVertex(**it, cell);
            Changed();
        }
    } else if (m_hitState == THitState::Shape) {
        // m_point holds the cell of the last hit test or move, so the shape moves by the cell
        // delta since then, and DragBy stores the new cell.
        DragBy(m_point, cell);
    }
    requestCursor(crHandFinger);
}

bool TCustomLine::HitTest(TPoint p, bool select)
{
    const TPoint cell = ScreenToCell(p);
    m_point = cell;
    if (!hitsShape())
        return false;
    const bool inside = containsCell(cell);
    // Without Select the hit state becomes Nothing even when inside, so a following MoveToPoint
    // will not drag.
    m_hitState = select && inside ? THitState::Shape : THitState::Nothing;
    if (select)
        SetSelected(inside);
    return inside;
}

bool TCustomLine::HitVertex(TPoint p, bool select)
{
    const TPoint cell = ScreenToCell(p);
    int first = -1;
    // Every vertex is asked, so that with Select a vertex taken earlier is let go.
    for (int i = 0; i < GetPointCount(); ++i)
        if (m_vertices[std::size_t(i)]->HitTest(cell, select) && first < 0)
            first = i;
    if (first < 0) {
        m_hitState = THitState::Nothing;
        return false;
    }
    // Without Select a hit returns true but leaves the hit state as it was.
    if (select) {
        SetSelected(true);
        m_hitState = THitState::Vertex;
    }
    return true;
}

void TCustomLine::Finish()
{
    // Only an unlocked tool with an indexed 8-bit picture writes; otherwise the finish still runs
    // its state changes and events.
    if (m_pictureCanvas && !m_locked && m_pictureCanvas->format() == QImage::Format_Indexed8) {
        commit(*m_pictureCanvas);
        // A tool with a fill step paints its CreateRegion area after commit, also in the pen
        // index.
        if (m_filled && hasFillStep())
            paintMask(*m_pictureCanvas, CreateRegion());
    }
    finishTail();
}

void TCustomLine::finishTail()
{
    m_started = 1;
    if (m_autoClear)
        m_mode = TDrawMode::Idle;
    m_showMarker = false;
    // Fired before AutoClear empties the list, since Changed fires nothing once no vertices
    // remain.
    Changed();
    fire(m_onFinish);
    fire(m_onRefresh);
    // Clear resets Started to 0, so an AutoClear tool starts the next shape afresh.
    if (m_autoClear) {
        Clear();
        m_showMarker = true;
    }
}

void TCustomLine::Cancel()
{
    m_started = 1;
    m_mode = TDrawMode::Idle;
    Clear();
    m_showMarker = true;
}

void TCustomLine::Clear()
{
    m_vertices.clear();
    m_cellPath.clear();
    m_started = 0;
    m_showMarker = true;
    m_mode = TDrawMode::Idle;
}

void TCustomLine::SetMode(TDrawMode value)
{
    m_mode = value;
    if (value != TDrawMode::Ready)
        return;
    // A locked tool counts as finished when it becomes Ready: markers hidden and Started 1.
    if (m_locked) {
        m_showMarker = false;
        m_started = 1;
    }
    // OnRefresh comes before OnFinish here, the reverse of finishTail.
    if (m_autoClear)
        fire(m_onRefresh);
    fire(m_onFinish);
}

void TCustomLine::Changed()
{
    // An empty tool reports nothing, so removing the last vertex fires no OnChange.
    if (!m_vertices.empty())
        fire(m_onChange);
}

void TCustomLine::SetLocked(bool value)
{
    m_locked = value;
    // Markers show on locking only for classes that allow it and only before any finish.
    if (value)
        m_showMarker = marksWhenLocked() && m_started == 0;
}

void TCustomLine::SetVisible(bool value)
{
    m_visible = value;
    // The flag lives on the last vertex, which marks it as a corner for the curve tool; without
    // vertices only the tool's own flag keeps it.
    if (!m_vertices.empty())
        m_vertices.back()->SetVisible(value);
}

bool TCustomLine::GetVisible() const
{
    return m_vertices.empty() ? m_visible : m_vertices.back()->GetVisible();
}

void TCustomLine::SetTarget(QImage *canvas)
{
    m_target = canvas;
    for (auto &v : m_vertices)
        v->SetTarget(canvas);
}

void TCustomLine::SetScaleX(double value)
{
    m_scaleX = value;
    for (auto &v : m_vertices)
        v->SetScaleX(value);
}

void TCustomLine::SetScaleY(double value)
{
    m_scaleY = value;
    for (auto &v : m_vertices)
        v->SetScaleY(value);
}

void TCustomLine::AssignTool(const TDrawObject &source)
{
    // Cleared first so the copied vertices replace, rather than join, existing ones.
    Clear();
    TCustomPoint::AssignTool(source);
    const auto *line = dynamic_cast<const TCustomLine *>(&source);
    if (!line)
        return;
    m_horzWidth = line->m_horzWidth;
    m_vertWidth = line->m_vertWidth;
    m_brushColor = line->m_brushColor;
    m_brushStyle = line->m_brushStyle;
    m_erasing = line->m_erasing;
    m_penColor = line->m_penColor;
    m_penMode = line->m_penMode;
    m_showMarker = true;
    // Each vertex gets this tool's canvases through newVertex, then the source vertex's state,
    // including its scales and grid, through AssignTool.
    for (const auto &v : line->m_vertices) {
        m_vertices.push_back(newVertex(v->Point()));
        m_vertices.back()->AssignTool(*v);
    }
    assignShape(*line);
}

void TCustomLine::DrawMarkers()
{
    if (!m_showMarker || !m_target)
        return;
    for (auto &v : m_vertices)
        v->Draw();
}

void TCustomLine::ErasePreview()
{
    // The flag is held only during this repaint, so the next Draw paints normally.
    m_erasing = true;
    if (m_previewCanvas)
        PaintShape(*m_previewCanvas);
    m_erasing = false;
}

void TCustomLine::previewCells(QImage &screen, const TCellList &cells) const
{
    const TCellMask mask = TCellMask::FromCells(cells);
    // A locked selection shows its cells dotted; others go through previewMask.
    if (m_locked)
        PaintDottedCells(screen, mask, previewMap());
    else
        previewMask(screen, mask, previewMap());
}

void TCustomLine::previewMask(QImage &screen, const TCellMask &mask, const TCellToScreen &map) const
{
    if (m_penMode != TPenMode::Copy) {
        InvertCells(screen, mask, map);
        return;
    }
    const TColor c = m_penColor; // red in the low byte
    // e.g. TColor 0x0000FF gives qRgb(255, 0, 0).
    PaintCells(screen, mask, map, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void TCustomLine::paintCells(QImage &picture, const TCellList &cells) const
{
    SetListedPixels(picture, cells, m_penIndex);
}

void TCustomLine::paintMask(QImage &picture, const TCellMask &mask) const
{
    // An empty mask writes nothing.
    if (!mask.IsEmpty())
        FillRegionWithIndex(picture, mask.ToRegion(), m_penIndex);
}

bool TCustomLine::GetUpdateRect(TRect &rect) const
{
    if (!TDrawObject::GetUpdateRect(rect))
        return false;
    // e.g. HorzWidth 5 grows the box left and right by 4 cells, VertWidth 1 up and down by 2; only
    // Left and Top are held at 0.
    const int gx = m_horzWidth / 2 + 2, gy = m_vertWidth / 2 + 2;
    rect = { std::max(0, rect.Left - gx), std::max(0, rect.Top - gy), rect.Right + gx, rect.Bottom + gy };
    return true;
}
