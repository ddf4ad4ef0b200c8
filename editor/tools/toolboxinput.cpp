// The current tool and the dispatch of the window's mouse and keys to it. The window hands
// in picture cells, so every tool works headless and sees the same cell at every zoom
// level.
//
// The checks every tool shares live here (a press outside the picture reaches no tool, the
// Ctrl colour pick, the selection that follows its outline); what each tool does is its own
// class, made from its row of the tool table. Every change to the picture is recorded
// through the grid's undo wrappers.
#include "editor/tools/toolbox.h"

#include "core/base/messages.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/curvetool.h"
#include "editor/tools/colorpickgridtool.h"
#include "editor/tools/gridtool.h"
#include "editor/tools/tooltable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The selection's object holds a selection's outline (not the quadrilateral's corners).
bool outlinesSelection(TToolId current)
{
    const TToolRow &row = ToolRow(current);
    return !row.UsesSelectionObject || row.MakesSelection;
}

} // namespace

void TGridToolBox::syncSelection()
{
    if (!m_regionObject || !ToolRow(m_toolId).MakesSelection)
        return;
    TGridSelection &selection = m_grid.Selection();
    const bool had = !selection.GetRegionHandle().isEmpty();
    selection.SetSelectionRegion(m_regionObject->CreateRegion().ToRegion());
    // Copy and cut follow whether there is a selection.
    if (had != !selection.GetRegionHandle().isEmpty())
        m_grid.NotifyEditState();
}

void TGridToolBox::finishPendingShape()
{
    if (!IsClearMottleTool(m_drawObjectTool) && m_drawObject && !m_drawObject->Cells().empty())
        FinishDrawObject(*m_drawObject);
}

// ---- Choosing a tool ---------------------------------------------------------------------

// The previous tool is kept for Enter and Space to return to. A pending shape is committed
// when another tool is chosen, except that the view drag keeps it, so that the user can
// scroll and go on.
void TGridToolBox::SetDrawTool(TToolId id)
{
    RunState().CurrentToolId = id;
    if (id != m_toolId) {
        TGridTool *old = currentTool();
        TGridTool *next = Tool(id);
        const TToolRow &row = ToolRow(id);
        if (row.RecreatedOnChoice && !(old && old->KeepsPendingShape())) {
            CreateDrawObject(m_drawObject, id, false);
            m_grid.Repaint();
        } else if (!(next && next->KeepsPendingShape())) {
            finishPendingShape();
        }
        if (old)
            old->Deactivate(id);
        if (m_toolId != TToolId::NoTool)
            m_prevToolId = m_toolId;
        m_toolId = id;
        // The selection tools draw into the selection's object; it becomes the new tool's.
        if (row.UsesSelectionObject && m_regionObject
            && m_regionObject->ClassName() != QString(row.DrawObjectClass))
            ReplaceSelectionObject(id);
        if (next)
            next->Activate();
    }
    TGridTool *now = currentTool();
    SetCursor(now ? now->Cursor() : ToolRow(id).Cursor);
    if (m_grid.OwnsPicture())
        SendToolChanged();
}

// ---- Mouse ----------------------------------------------------------------------------

// Ctrl with a click picks a colour (the right button picks with the tools that have no use
// for it); the tool itself does not start, and the release only ends the pick.
bool TGridToolBox::startColorPick(TGridTool *tool, const TCellEvent &e)
{
    const bool left = e.Button == TMouseButton::Left;
    const bool ctrlPicks = !tool || tool->CtrlPicksColor();
    const bool rightPicks = tool && tool->RightClickPicksColor();
    if (!ctrlPicks || !((left && e.Ctrl) || (!left && (e.Ctrl || rightPicks))))
        return false;
    m_colorPicking = true;
    SetCursor(crAbsorbColor);
    PickColorAt(m_grid, e.Cell, left || !e.Ctrl ? TColorPickKind::Fore : TColorPickKind::Back);
    return true;
}

void TGridToolBox::MouseDown(const TCellEvent &e)
{
    m_toolPressed = false;
    if (!m_grid.InsidePicture(e.Cell))
        return;
    if (m_grid.OwnsPicture())
        SendGrossPos(e.Cell.X, e.Cell.Y);
    DownCell = e.Cell;
    m_grid.View().SetLastCell(e.Cell);
    TGridTool *tool = currentTool();
    if (startColorPick(tool, e) || !tool)
        return;
    if (!tool->KeepsFloatingObjects())
        m_grid.Floating().DropFloatingObjects();
    m_toolPressed = true;
    tool->Press(e);
    syncSelection();
}

void TGridToolBox::MouseMove(const TCellEvent &e, bool held)
{
    TGridTool *tool = currentTool();
    if (tool && tool->TakeMoveAnywhere(e, held))
        return;
    if (!m_grid.InsidePicture(e.Cell))
        return;
    DownCell = e.Cell;
    TGridView &view = m_grid.View();
    if (view.LastCell() != e.Cell) {
        view.SetLastCell(e.Cell);
        const TCursorStyleOption &crossHair = view.CrossHair();
        if (crossHair.LargeCursor || crossHair.SmallCursor)
            m_grid.Repaint();
    }
    if (m_colorPicking)
        return;
    if (m_grid.OwnsPicture()) {
        const QImage &picture = m_grid.Picture();
        SendColorIndex(picture.constScanLine(e.Cell.Y)[e.Cell.X]);
        // Rows are numbered as the grid shows them: from the bottom when it shows them so.
        const bool fromTop = view.Grid().StartPos == TStartPos::spLeftTop;
        SendCursorPos(e.Cell.X + 1, fromTop ? e.Cell.Y + 1 : picture.height() - e.Cell.Y);
    }
    if (!tool || (!held && !tool->FollowsHover()))
        return;
    tool->Move(e);
    syncSelection();
}

// A release reaches the tool only after a press that reached it: a click outside the cells
// leaves a pending shape as it is.
void TGridToolBox::MouseUp(const TCellEvent &e)
{
    TGridTool *tool = currentTool();
    if (m_colorPicking) {
        m_colorPicking = false;
        SetCursor(tool ? tool->Cursor() : ToolRow(m_toolId).Cursor);
        return;
    }
    if (tool && m_toolPressed)
        tool->Release(e);
    m_toolPressed = false;
    syncSelection();
    m_grid.Repaint();
}

// ---- Keys ---------------------------------------------------------------------------------

// Enter drops a floating piece or text; else it commits the pending shape (never the
// clear-mottle shape, which only a click commits) and ends the selection's outline; Space
// shows or hides a pending curve, or commits the pending shape; Delete takes the last
// vertex off both objects. A tool may take a key first.
void TGridToolBox::HandleToolKey(TToolKey k)
{
    // The selection follows its outline when Delete shortens it, whatever the tool.
    const bool outlined = k == TToolKey::Delete && outlinesSelection(m_toolId) && m_regionObject
        && m_regionObject->GetPointCount() > 0;
    // Delete takes the newest floating object away before it shortens the outlines; Enter
    // drops a floating piece or text where it lies, as a click beside it does.
    if (k == TToolKey::Delete)
        m_grid.Floating().RemoveFloatingObject();
    if (k == TToolKey::Enter && m_grid.dropShownFloatingObject())
        return;
    TGridTool *tool = currentTool();
    if (!tool || !tool->Key(k)) {
        if (k == TToolKey::Enter) {
            finishPendingShape();
            if (m_regionObject && m_regionObject->GetPointCount() > 0)
                m_regionObject->SetMode(TDrawMode::Ready);
        } else if (k == TToolKey::Space) {
            handleSpace();
        } else {
            if (m_regionObject)
                m_regionObject->DeleteLastPoint();
            if (m_drawObject)
                m_drawObject->DeleteLastPoint();
        }
    }
    if (k == TToolKey::Delete) {
        if (outlined)
            m_grid.Selection().SetSelectionRegion(m_regionObject->CreateRegion().ToRegion());
        syncSelection();
    }
    m_grid.Repaint();
}

void TGridToolBox::handleSpace()
{
    if (auto *curve = dynamic_cast<TCurveLine *>(m_drawObject.get()); curve && curve->GetPointCount() > 0) {
        curve->SetVisible(!curve->GetVisible());
    } else if (m_drawObject && !m_drawObject->Cells().empty()) {
        FinishDrawObject(*m_drawObject);
    }
    ToggleSelectionCurve();
}

// Left and Up step one cell back (with Ctrl one screenful, not below 0); Right and Down
// one cell on (with Ctrl one screenful) unless the last column (row) is already fully
// shown, and never past the last useful column (row), with Ctrl as without it.
bool TGridToolBox::HandleArrowKey(int key, bool ctrl)
{
    // With the needle move on the arrows shift the selection's content; with a floating
    // object they move it by one cell; else they scroll.
    const std::array<std::pair<int, TPoint>, 4> arrows { {
        { Qt::Key_Left, { -1, 0 } },
        { Qt::Key_Up, { 0, -1 } },
        { Qt::Key_Right, { 1, 0 } },
        { Qt::Key_Down, { 0, 1 } },
    } };
    const auto arrow
        = std::find_if(arrows.begin(), arrows.end(), [key](const auto &a) { return a.first == key; });
    if (arrow != arrows.end() && MoveWarp()) {
        const TPoint d = arrow->second;
        m_grid.Selection().MoveRegionContent(d.X != 0 ? -2 * d.X : d.Y);
        return true;
    }
    if (arrow != arrows.end() && m_grid.Floating().MoveFloatingObject(arrow->second.X, arrow->second.Y))
        return true;
    TGridView &view = m_grid.View();
    if (!ArrowScroll() || view.ColCount() == 0 || view.RowCount() == 0)
        return false;
    const TGridDrawInfo info = view.Grid().CalcDrawInfo();
    const int vc = std::max(1, std::min(view.ColCount(), info.Horz.LastFullVisibleCell + 2) - view.LeftCol());
    const int vr = std::max(1, std::min(view.RowCount(), info.Vert.LastFullVisibleCell + 2) - view.TopRow());
    const bool lastColShown = info.Horz.LastFullVisibleCell >= view.ColCount() - 1;
    const bool lastRowShown = info.Vert.LastFullVisibleCell >= view.RowCount() - 1;
    int left = view.LeftCol(), top = view.TopRow();
    switch (key) {
    case Qt::Key_Left:
        left = std::max(0, left - (ctrl ? vc : 1));
        break;
    case Qt::Key_Up:
        top = std::max(0, top - (ctrl ? vr : 1));
        break;
    case Qt::Key_Right:
        if (!lastColShown)
            left = std::min(view.ColCount() - vc + 1, left + (ctrl ? vc : 1));
        break;
    case Qt::Key_Down:
        if (!lastRowShown)
            top = std::min(view.RowCount() - vr + 1, top + (ctrl ? vr : 1));
        break;
    default:
        return false;
    }
    view.SetLeftCol(std::max(0, left));
    view.SetTopRow(std::max(0, top));
    return true;
}
