/*
 * Implements the owner-drawn cell grid as a QAbstractScrollArea whose counts, sizes, colours,
 * scroll position, current cell and anchor all live in a TIDrawGridLayout. That layout is either
 * one passed in or the control's own m_own. Setters change the layout, then repaint, and the
 * setters that change the extent also reset the scroll bar ranges. Scrolling runs both ways. When
 * the layout moves, its values are pushed into the bars while m_syncing is set. When a bar moves,
 * the change arrives in scrollContentsBy, which ignores calls while the flag is set. Painting
 * draws the background and lines, then hands each visible cell to DrawCell, with Canvas pointing
 * at the painter.
 */
#include "editor/ui/cellgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

TIDrawGrid::TIDrawGrid(QWidget *parent, TIDrawGridLayout *layout)
    : QAbstractScrollArea(parent)
    , m_layout(layout ? layout : &m_own)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    const QPalette pal = palette();
    // The background colour starts as the widget palette's Base colour.
    m_layout->SetColor(FromQColor(pal.color(QPalette::Base)));
    // A new control is sized to its cells.
    const int w = m_layout->ColCount() * m_layout->DefaultColWidth;
    const int h = m_layout->RowCount() * m_layout->DefaultRowHeight;
    // Adds the frame on both sides, so the viewport holds exactly ColCount by RowCount
    // default-sized cells.
    resize(w + 2 * frameWidth(), h + 2 * frameWidth());
}

TIDrawGrid::~TIDrawGrid() = default;

void TIDrawGrid::viewportChanged()
{
    UpdateScrollRange();
    viewport()->update();
}

void TIDrawGrid::SetColCount(int value)
{
    m_layout->SetColCount(value);
    viewportChanged();
}

void TIDrawGrid::SetRowCount(int value)
{
    m_layout->SetRowCount(value);
    viewportChanged();
}

void TIDrawGrid::SetDefaultColWidth(int value)
{
    // Per-column widths are cleared so the new default applies to every column.
    m_layout->ClearColWidths();
    m_layout->DefaultColWidth = value;
    viewportChanged();
}

void TIDrawGrid::SetDefaultRowHeight(int value)
{
    m_layout->ClearRowHeights();
    m_layout->DefaultRowHeight = value;
    viewportChanged();
}

void TIDrawGrid::SetGridLineWidth(int value)
{
    // An unchanged width returns early, with no range update or repaint.
    if (m_layout->GridLineWidth == value)
        return;
    m_layout->GridLineWidth = value;
    viewportChanged();
}

void TIDrawGrid::SetColor(TColor c)
{
    m_layout->SetColor(c);
    viewport()->update();
}

void TIDrawGrid::SetLineColor(TColor c)
{
    m_layout->SetLineColor(c);
    viewport()->update();
}

void TIDrawGrid::SetCompartLineColor(TColor c)
{
    m_layout->SetCompartLineColor(c);
    viewport()->update();
}

void TIDrawGrid::SetLeftCol(int value)
{
    // SetLeftCol reports whether the top-left moved. Only then are the bars synced and the owner
    // notified.
    if (m_layout->SetLeftCol(value)) {
        syncBarsFromLayout();
        TopLeftChanged();
        viewport()->update();
    }
}

void TIDrawGrid::SetTopRow(int value)
{
    if (m_layout->SetTopRow(value)) {
        syncBarsFromLayout();
        TopLeftChanged();
        viewport()->update();
    }
}

void TIDrawGrid::scrolledByLayout(bool moved)
{
    if (moved) {
        syncBarsFromLayout();
        TopLeftChanged();
    }
    // Repaints even when nothing scrolled, since the current cell or selection may have changed.
    viewport()->update();
}

void TIDrawGrid::SetCurrentCell(int col, int row, bool extend)
{
    m_layout->SetCurrentCell(col, row, extend);
    // The cell is set first, then scrolled into view; the redraw and notice depend on whether that
    // scrolled.
    scrolledByLayout(m_layout->ScrollIntoView(col, row));
}

void TIDrawGrid::MoveAnchor(TPoint anchor)
{
    m_layout->SetAnchor(anchor);
    // The anchor is read back from the layout rather than taken from the argument, so the value
    // the layout holds is what gets scrolled to.
    const TPoint a = m_layout->Anchor();
    scrolledByLayout(m_layout->ScrollIntoView(a.X, a.Y));
}

void TIDrawGrid::DrawSelectionFrame(QPainter &p)
{
    const TRect sel = GetSelection();
    const TRect first = CellRect(sel.Left, sel.Top);
    const TRect last = CellRect(sel.Right, sel.Bottom);
    // A corner cell outside the view comes back as an empty TRect. When both corners are, no frame
    // is drawn.
    if (first == TRect {} && last == TRect {})
        return;
    if (first != TRect {}) {
        // The focused corner cell is redrawn through DrawCell with p as Canvas. The previous
        // canvas is restored afterwards, because this may run inside paintEvent.
        QPainter *saved = m_canvas;
        m_canvas = &p;
        DrawCell(sel.Left, sel.Top, QRect(first.Left, first.Top, first.Width(), first.Height()), gdFocused);
        m_canvas = saved;
    }
    QPen pen(Qt::red, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A corner outside the view lets the frame run to the client edge. Otherwise the frame sits
    // one pixel outside the cells: for cells 10 to 29, it spans pixels 9 to 30.
    const int l = first == TRect {} ? 0 : first.Left - 1;
    const int t = first == TRect {} ? 0 : first.Top - 1;
    const int r = last == TRect {} ? m_layout->ClientWidth : last.Right + 2;
    const int b = last == TRect {} ? m_layout->ClientHeight : last.Bottom + 2;
    p.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

void TIDrawGrid::DrawCell(int col, int row, const QRect &rect, unsigned state)
{
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

bool TIDrawGrid::SelectCell(int col, int row)
{
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, can);
    return can;
}

void TIDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TIDrawGrid::PaintGrid(QPainter &p)
{
    const TIDrawGridLayout &l = *m_layout;
    // The draw info is computed once and shared by the line and cell passes below.
    const TGridDrawInfo info = l.CalcDrawInfo();
    const int lwH = info.Horz.EffectiveLineWidth;
    const int lwV = info.Vert.EffectiveLineWidth;
    const auto cols = l.ColLines(info);
    const auto rows = l.RowLines(info, l.StartTop);
    // The background is erased first, as a window's is before it paints: the area right of
    // and below the last cell, and any cell its owner leaves undrawn, show Color.
    p.fillRect(QRect(0, 0, l.ClientWidth, l.ClientHeight), ToQColor(l.Color()));
    if (lwH > 0 || lwV > 0) {
        const QColor line = ToQColor(l.LineColor());
        // A line of width w after a cell covers the w pixels that follow the cell.
        if (lwH > 0)
            for (const auto &c : cols)
                p.fillRect(QRect(c.Pos, 0, lwH, info.Vert.GridBoundary), line);
        if (lwV > 0)
            for (const auto &r : rows)
                p.fillRect(QRect(0, r.Pos, info.Horz.GridBoundary, lwV), line);
        if (l.DefaultCompartLine) {
            // A 2-pixel pen centred on the grid line.
            const QColor compart = ToQColor(l.CompartLineColor());
            if (lwH > 0)
                for (const auto &c : cols)
                    if (c.Compart)
                        p.fillRect(QRect(c.Pos + lwH / 2 - 1, 0, 2, info.Vert.GridBoundary), compart);
            if (lwV > 0)
                for (const auto &r : rows)
                    if (r.Compart)
                        p.fillRect(QRect(-1, r.Pos + lwV / 2 - 1, info.Horz.GridBoundary, 2), compart);
        }
    }
    // The cells loop skips any cell outside this rectangle, unless the rectangle is empty.
    const QRect clip = p.clipBoundingRect().toAlignedRect();
    const bool shrink = l.CompartShrinkOn();
    int y = 0;
    for (int r = info.Vert.FirstGridCell; r <= info.Vert.LastVisibleCell; ++r) {
        const int h = l.RowHeight(r);
        int x = 0;
        for (int c = info.Horz.FirstGridCell; c <= info.Horz.LastVisibleCell; ++c) {
            const int w = l.ColWidth(c);
            QRect rect(x, y, w, h);
            // x advances before the skip check, so skipped cells still move the next cell's
            // position.
            x += w + lwH;
            if (rect.isEmpty() || (!clip.isEmpty() && !clip.intersects(rect)))
                continue;
            const TRect sel = GetSelection();
            unsigned state = 0;
            // The focused state is set only while the widget has keyboard focus.
            if (c == l.Col() && r == l.Row() && hasFocus())
                state |= gdFocused;
            if (c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom)
                state |= gdSelected;
            const QRect full = rect;
            // The cell gives up the pixel that the compartment line's pen covers; the rule
            // is the one the lines above were drawn with.
            if (shrink) {
                if (l.IsColCompartLine(c))
                    rect.setRight(rect.right() - 1);
                if (l.IsRowCompartLine(r, l.StartTop))
                    rect.setBottom(rect.bottom() - 1);
            }
            DrawCell(c, r, rect, state);
            // The default focus frame uses the painter's current pen and the full cell, not the
            // shrunken one.
            if (DefaultDrawing && (state & gdFocused) && !l.Options.RowSelect)
                p.drawRect(full.adjusted(0, 0, -1, -1));
        }
        y += h + lwV;
    }
    if (OnEndPaint)
        OnEndPaint(this);
}

void TIDrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    // Clipping to the event region lets PaintGrid skip cells outside it.
    p.setClipRegion(event->region());
    // Canvas is valid only between these two assignments.
    m_canvas = &p;
    PaintGrid(p);
    m_canvas = nullptr;
}

void TIDrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A larger viewport can pull the scroll position back, so the top-left is compared before and
    // after the new client size.
    const bool moved = [&] {
        const int left = LeftCol(), top = TopRow();
        m_layout->SetClientSize(viewport()->width(), viewport()->height());
        return left != LeftCol() || top != TopRow();
    }();
    UpdateScrollRange();
    if (moved)
        TopLeftChanged();
}

void TIDrawGrid::UpdateScrollRange()
{
    m_layout->SetClientSize(viewport()->width(), viewport()->height());
    // Setting a range can clamp a bar's value. m_syncing keeps that clamping from feeding back
    // into the layout through scrollContentsBy.
    m_syncing = true;
    horizontalScrollBar()->setRange(0, m_layout->MaxLeftCol());
    // The page step is at least 1, even when no whole column fits.
    horizontalScrollBar()->setPageStep(std::max(1, m_layout->VisibleColCount()));
    verticalScrollBar()->setRange(0, m_layout->MaxTopRow());
    verticalScrollBar()->setPageStep(std::max(1, m_layout->VisibleRowCount()));
    // Dragging a thumb scrolls as it moves only with the thumb-tracking option.
    horizontalScrollBar()->setTracking(m_layout->Options.ThumbTracking);
    verticalScrollBar()->setTracking(m_layout->Options.ThumbTracking);
    m_syncing = false;
    syncBarsFromLayout();
}

void TIDrawGrid::syncBarsFromLayout()
{
    m_syncing = true;
    horizontalScrollBar()->setValue(LeftCol());
    verticalScrollBar()->setValue(TopRow());
    m_syncing = false;
}

void TIDrawGrid::scrollContentsBy(int, int)
{
    // Ignores bar moves that the code made itself.
    if (m_syncing)
        return;
    // Both axes are applied as separate statements, so a change on one does not skip the other.
    const bool a = m_layout->SetLeftCol(horizontalScrollBar()->value());
    const bool b = m_layout->SetTopRow(verticalScrollBar()->value());
    if (a || b) {
        TopLeftChanged();
        viewport()->update();
    }
}

void TIDrawGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    int col = -1, row = -1;
    MouseToCell(pt.x(), pt.y(), col, row);
    // A press outside every cell starts no selection and no timer.
    if (col < 0 || row < 0)
        return;
    m_selecting = true;
    // Shift with RangeSelect moves only the anchor. Otherwise SelectCell may refuse the cell,
    // which leaves the current cell where it was.
    if ((event->modifiers() & Qt::ShiftModifier) && m_layout->Options.RangeSelect)
        MoveAnchor({ col, row });
    else if (SelectCell(col, row))
        SetCurrentCell(col, row);
    if (CanAutoScroll)
        m_timer.start(AutoScrollInterval, this);
}

void TIDrawGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pt = event->position().toPoint();
    // During a drag, moves outside the viewport are not reported; the auto-scroll timer handles
    // that region.
    if (m_selecting && !viewport()->rect().contains(pt))
        return;
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pt.x(), pt.y());
}

void TIDrawGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_timer.stop();
    const bool was = m_selecting;
    m_selecting = false;
    // OnClick fires only when the press began on a cell.
    if (was && OnClick)
        OnClick(this);
}

void TIDrawGrid::AutoScrollTick(int x, int y)
{
    if (!m_selecting)
        return;
    // The layout chooses the next anchor from the pointer position. An equal point means no move.
    const TPoint next = m_layout->AutoScrollStep(x, y, Anchor());
    if (!(next == Anchor()))
        MoveAnchor(next);
}

void TIDrawGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // The cursor is read at each tick, because a pointer held still outside the view sends no move
    // events.
    const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
    AutoScrollTick(pt.x(), pt.y());
}

bool TIDrawGrid::focusNextPrevChild(bool next)
{
    // Returning false keeps focus here, so keyPressEvent receives Tab and moves between cells.
    if (m_layout->Options.Tabs && !m_layout->Options.RowSelect)
        return false; // Tab walks the cells
    return QAbstractScrollArea::focusNextPrevChild(next);
}

namespace {
// The keys that move in the grid.
constexpr struct {
    int QtKey;
    TGridKey Key;
} GridKeys[] = {
    { Qt::Key_Up, TGridKey::Up },
    { Qt::Key_Down, TGridKey::Down },
    { Qt::Key_Left, TGridKey::Left },
    { Qt::Key_Right, TGridKey::Right },
    { Qt::Key_PageUp, TGridKey::PageUp },
    { Qt::Key_PageDown, TGridKey::PageDown },
    { Qt::Key_Home, TGridKey::Home },
    { Qt::Key_End, TGridKey::End },
    { Qt::Key_Tab, TGridKey::Tab },
    { Qt::Key_Backtab, TGridKey::BackTab },
};

// Returns false for any key not in GridKeys, which then goes to the base class.
bool gridKey(int qtKey, TGridKey &key)
{
    for (const auto &k : GridKeys)
        if (k.QtKey == qtKey) {
            key = k.Key;
            return true;
        }
    return false;
}
} // namespace

void TIDrawGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // swallowed: there is no cell editor
    TGridKey key;
    if (!gridKey(event->key(), key)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool tab = key == TGridKey::Tab || key == TGridKey::BackTab;
    // When Tab walking is off, Tab goes to the base class and moves focus as usual.
    if (tab && (!m_layout->Options.Tabs || m_layout->Options.RowSelect)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // KeyStep returns a plan: a negative LeftCol or TopRow means that axis does not scroll.
    const TGridKeyStep step = m_layout->KeyStep(
        key, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier);
    // Scrolls first, then moves the cell; the cell move scrolls again only if the cell is still
    // out of view.
    if (step.LeftCol >= 0)
        SetLeftCol(step.LeftCol);
    if (step.TopRow >= 0)
        SetTopRow(step.TopRow);
    if (step.MovesCell && SelectCell(step.Cell.X, step.Cell.Y))
        SetCurrentCell(step.Cell.X, step.Cell.Y, step.Extend);
}

void TIDrawGrid::wheelEvent(QWheelEvent *event)
{
    // Accepted in every case, so the wheel never reaches the parent widget.
    event->accept();
    if (WheelScrollsView) {
        const QPoint turn = event->angleDelta();
        const TWheelStep step
            = m_wheel.Take(turn.x(), turn.y(), event->modifiers(), QApplication::wheelScrollLines());
        if (step.Action == TWheelAction::ScrollRows)
            SetTopRow(TopRow() + step.Steps);
        else if (step.Action == TWheelAction::ScrollCols)
            SetLeftCol(LeftCol() + step.Steps);
        else if (step.Action == TWheelAction::Zoom)
            WheelZoom(step.Steps, event->position().toPoint());
        return;
    }
    // In this mode, the layout picks the target cell from the vertical delta alone.
    const TPoint cell = m_layout->WheelTarget(event->angleDelta().y());
    if (cell.X != Col() || cell.Y != Row())
        SetCurrentCell(cell.X, cell.Y);
}

// Does nothing here, so Ctrl+wheel has no effect unless a subclass overrides it.
void TIDrawGrid::WheelZoom(int, const QPoint &) { }
