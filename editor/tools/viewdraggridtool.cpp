/*
 * Drags the grid's view by hand. A press stores the pointer's cell and turns the viewport's
 * auto-scroll off. Each move with the button held scrolls the view by the distance from that
 * stored cell, and release ends the drag and turns auto-scroll back on. A move without a press, or
 * without the button held, is declined.
 */
#include "editor/tools/viewdraggridtool.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>

namespace {
TPoint viewCell(const TCellEvent &e)
{
    // A negative X means the event carries no view cell, so the picture cell stands in for it.
    return e.ViewCell.X < 0 ? e.Cell : e.ViewCell;
}
} // namespace

void TViewDragTool::Press(const TCellEvent &e)
{
    m_dragging = true;
    m_start = viewCell(e);
    if (TPatternGridViewport *viewport = m_grid.View().Viewport())
        viewport->SetAutoScroll(false);
}

bool TViewDragTool::TakeMoveAnywhere(const TCellEvent &e, bool held)
{
    if (!held || !m_dragging)
        return false;
    const TPoint now = viewCell(e);
    // The sign is start minus now: moving the pointer 2 cells right gives dx = -2, so the left
    // column drops by 2.
    const int dx = m_start.X - now.X, dy = m_start.Y - now.Y;
    // An unmoved pointer is still taken, so the move goes to no other handler.
    if (dx == 0 && dy == 0)
        return true;
    // The clamp keeps the first column and row inside the view, at 0 when the view is empty.
    const int maxLeft = std::max(0, m_grid.View().ColCount() - 1),
              maxTop = std::max(0, m_grid.View().RowCount() - 1);
    m_grid.View().SetLeftCol(std::clamp(m_grid.View().LeftCol() + dx, 0, maxLeft));
    m_grid.View().SetTopRow(std::clamp(m_grid.View().TopRow() + dy, 0, maxTop));
    return true;
}

void TViewDragTool::Release(const TCellEvent &)
{
    // The drag ends here: a view still marked as dragging would go on following the
    // pointer after the button is up.
    m_dragging = false;
    if (TPatternGridViewport *viewport = m_grid.View().Viewport())
        viewport->SetAutoScroll(true);
}
