/*
 * Moves floating pieces and pastes at a click. A move-tool press inside the selection hands over
 * to the move-selection tool; otherwise the press takes the floating object at the cell, and moves
 * drag it or set the hover cursor. On its first move, the move-selection tool cuts the selection,
 * pastes it back at the selection's top-left corner, takes it at the press cell and drags it on,
 * always returning to the move tool.
 */
#include "editor/tools/floatinggridtools.h"

#include "core/base/cursors.h"
#include "editor/floating/floatingpicture.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

void TMoveTool::Press(const TCellEvent &e)
{
    // The start is stored before any switch, because the move-selection tool takes the pasted
    // piece at this cell.
    m_grid.Floating().SetMoveStart(e.Cell);
    if (m_grid.Selection().GetRegionHandle().contains(QPoint(e.Cell.X, e.Cell.Y))) {
        m_grid.Tools().SetDrawTool(TToolId::MoveSelection);
        return;
    }
    m_grid.Floating().TakeFloatingAt(e.Cell);
    m_grid.NotifyEditState();
}

void TMoveTool::Move(const TCellEvent &e)
{
    if (m_grid.Floating().FloatingTaken()) {
        m_grid.Floating().DragFloatingTo(e.Cell, e.Shift, e.Ctrl);
        return;
    }
    if (m_grid.Selection().GetRegionHandle().contains(QPoint(e.Cell.X, e.Cell.Y)))
        m_grid.Tools().SetCursor(crMovingArea);
    else
        m_grid.Floating().HoverFloatingCursor(e.Cell);
}

void TMoveTool::Release(const TCellEvent &)
{
    m_grid.Floating().EndFloatingDrag();
}

void TMoveSelectionTool::Move(const TCellEvent &e)
{
    const QRect box = m_grid.Selection().GetRegionHandle().boundingRect();
    // The switch back comes first, so a failed cut or paste still leaves the move tool current.
    m_grid.Tools().SetDrawTool(TToolId::Move);
    if (box.isEmpty() || !m_grid.Floating().Cut())
        return;
    if (!m_grid.Floating().PasteFromClipboard({ box.x(), box.y() }, true))
        return;
    // The piece lies where the selection was: the drag goes on with it from the press.
    if (m_grid.Floating().TakeFloatingInside(m_grid.Floating().MoveStart()))
        m_grid.Floating().DragFloatingTo(e.Cell, e.Shift, e.Ctrl);
}

void TMoveSelectionTool::Release(const TCellEvent &)
{
    m_grid.Tools().SetDrawTool(TToolId::Move);
}

void TPasteAtClickTool::Press(const TCellEvent &e)
{
    m_grid.Floating().SetPastePos(e.Cell);
    QString error;
    if (!m_grid.Floating().PasteFromClipboard(e.Cell, true, &error) && !error.isEmpty())
        m_grid.Tools().ReportPickedTool(nullptr, error);
}
