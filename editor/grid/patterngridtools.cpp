// Drawing on the pattern grid: the current tool, the drawing objects, and the dispatch of
// the mouse and the keys to the tool. The window hands in picture cells, so every tool works
// headless and sees the same cell at every zoom level.
//
// The checks every tool shares live here (a press outside the picture reaches no tool, the
// Ctrl colour pick, the selection that follows its outline); what each tool does is its own
// class in editor/tools/, made from its row of the tool table. Every change to the picture
// is recorded through the grid's undo wrappers.
#include "editor/grid/patterngrid.h"

#include "core/base/messages.h"
#include "core/picture/imageproc.h"
#include "core/settings/sharedstate.h"
#include "editor/shapes/bandtool.h"
#include "editor/shapes/concentrictool.h"
#include "editor/shapes/curvetool.h"
#include "editor/shapes/drawtoolregistry.h"
#include "editor/shapes/freehandtool.h"
#include "editor/shapes/polylinetool.h"
#include "editor/shapes/rectangletool.h"
#include "editor/tools/colorpickgridtool.h"
#include "editor/tools/toolbox.h"
#include "editor/tools/tooltable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using T = TToolId;

// The selection's object holds a selection's outline (not the quadrilateral's corners).
bool outlinesSelection(TToolId current)
{
    const TToolRow &row = ToolRow(current);
    return !row.UsesSelectionObject || row.MakesSelection;
}

} // namespace

// ---- Set-up ------------------------------------------------------------------------------

void TPatternGrid::initTools()
{
    m_tools = std::make_unique<TGridToolBox>(*this, m_drawObject, m_regionObject);
    CreateDrawObject(m_drawObject, T::Rectangle, true);
    CreateDrawObject(m_regionObject, T::DefineRectangle, true);
    m_tools->SetCursor(ToolRow(m_toolId).Cursor);
}

TGridTool *TPatternGrid::currentTool()
{
    return m_tools->Tool(m_toolId);
}

bool TPatternGrid::InsidePicture(TPoint cell) const
{
    return !m_picture.isNull() && cell.X >= 0 && cell.Y >= 0 && cell.X < m_picture.width()
        && cell.Y < m_picture.height();
}

void TPatternGrid::ClearSelectionRegion()
{
    m_selectionRegion = QRegion();
    if (m_regionObject)
        m_regionObject->Clear();
}

void TPatternGrid::syncSelection()
{
    if (!m_regionObject || !ToolRow(m_toolId).MakesSelection)
        return;
    const bool had = !m_selectionRegion.isEmpty();
    m_selectionRegion = m_regionObject->CreateRegion().ToRegion();
    // Copy and cut follow whether there is a selection.
    if (had != !m_selectionRegion.isEmpty())
        NotifyEditState();
}

std::array<std::uint8_t, 3> TPatternGrid::PointStyle() const
{
    return m_tools->PointStyle();
}

bool TPatternGrid::ToolKeepsShapeCopy() const
{
    return ToolRow(m_toolId).KeepsShapeCopy;
}

// ---- Choosing a tool ---------------------------------------------------------------------

// The previous tool is kept for Enter and Space to return to. A pending shape is committed
// when another tool is chosen, except that the view drag keeps it, so that the user can
// scroll and go on.
void TPatternGrid::SetDrawTool(TToolId id)
{
    RunState().CurrentToolId = id;
    if (id != m_toolId) {
        TGridTool *old = currentTool();
        TGridTool *next = m_tools->Tool(id);
        const TToolRow &row = ToolRow(id);
        if (row.RecreatedOnChoice && !(old && old->KeepsPendingShape())) {
            CreateDrawObject(m_drawObject, id, false);
            Repaint();
        } else if (!IsClearMottleTool(m_drawObjectTool) && !(next && next->KeepsPendingShape())
            && m_drawObject && !m_drawObject->Cells().empty()) {
            m_tools->FinishDrawObject(*m_drawObject);
        }
        if (old)
            old->Deactivate(id);
        if (m_toolId != T::NoTool)
            m_prevToolId = m_toolId;
        m_toolId = id;
        // The selection tools draw into the selection's object; it becomes the new tool's.
        if (row.UsesSelectionObject && m_regionObject
            && m_regionObject->ClassName() != QString(row.DrawObjectClass))
            m_tools->ReplaceSelectionObject(id);
        if (next)
            next->Activate();
    }
    TGridTool *now = currentTool();
    m_tools->SetCursor(now ? now->Cursor() : ToolRow(id).Cursor);
    if (m_ownsPicture)
        SendToolChanged();
}

void TPatternGrid::CreateDrawObject(std::unique_ptr<TCustomLine> &field, TToolId id, bool keepPending)
{
    const TToolRow &row = ToolRow(id);
    const QString className = QString::fromLatin1(row.DrawObjectClass);
    if (className.isEmpty())
        return;
    if (field) {
        if (!IsClearMottleTool(m_drawObjectTool) && !keepPending && !field->Locked()
            && !field->Cells().empty() && field.get() == m_drawObject.get())
            m_tools->FinishDrawObject(*field);
        field.reset();
    }
    if (&field == &m_drawObject)
        m_drawObjectTool = id;
    std::unique_ptr<TDrawObject> made = CreateDrawObjectOfClass(className);
    auto *line = dynamic_cast<TCustomLine *>(made.get());
    if (!line)
        return;
    made.release();
    field.reset(line);
    TCustomLine &o = *field;
    // Cells go in as picture cells: the window converted the pointer already, so the
    // object works at the scale 1 and only painting maps its cells onto the view.
    o.SetScaleX(1.0);
    o.SetScaleY(1.0);
    o.SetShowMarker(row.ShowsMarker);
    o.SetPreviewCanvas(m_view.CellImage());
    o.SetPictureCanvas(&m_picture);
    o.SetGrid(&m_view.Grid());
    o.SetPenIndex(m_colors.ForeIndex());
    o.SetOnChange([this](TDrawObject &) { Repaint(); });
    o.SetOnRefresh([this](TDrawObject &) { Repaint(); });
    o.SetFilled(row.FillsArea);
    // The clear-mottle shape stays after each click: it cleans wherever it is put next.
    o.SetAutoClear(!IsClearMottleTool(id));
    o.SetLocked(row.MakesSelection);

    const TColor fore = m_colors.ForeColor();
    const int hw = RunState().HorzWidth, vw = RunState().VertWidth;
    switch (row.Pen) {
    case TToolPen::Outline:
        o.SetPenStyle(fore, fore, vw, hw, 1, TBrushStyle::Clear, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Solid:
        o.SetPenStyle(fore, fore, vw, hw, 1, TBrushStyle::Solid, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Cells:
        o.SetPenStyle(fore, fore, 1, 1, 1, TBrushStyle::Clear, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Default:
        break;
    }
    if (auto *poly = dynamic_cast<TBreakLine *>(&o))
        poly->SetQuadrilateral(id == T::BuildRectBmp);
    if (auto *band = dynamic_cast<TFullLine *>(&o))
        band->SetVertical(id == T::DefineVerticalLine);
    if (auto *rings = dynamic_cast<TConcentricCircle *>(&o))
        rings->SetDensities(m_warpDensity, m_weftDensity);
}

// ---- Mouse ----------------------------------------------------------------------------

// Ctrl with a click picks a colour (the right button picks with the tools that have no use
// for it); the tool itself does not start, and the release only ends the pick.
bool TPatternGrid::startColorPick(TGridTool *tool, const TCellEvent &e)
{
    const bool left = e.Button == TMouseButton::Left;
    const bool ctrlPicks = !tool || tool->CtrlPicksColor();
    const bool rightPicks = tool && tool->RightClickPicksColor();
    if (!ctrlPicks || !((left && e.Ctrl) || (!left && (e.Ctrl || rightPicks))))
        return false;
    m_colorPicking = true;
    m_tools->SetCursor(crAbsorbColor);
    PickColorAt(*this, e.Cell, left || !e.Ctrl ? TColorPickKind::Fore : TColorPickKind::Back);
    return true;
}

void TPatternGrid::MouseDown(const TCellEvent &e)
{
    m_toolPressed = false;
    if (!InsidePicture(e.Cell))
        return;
    if (m_ownsPicture)
        SendGrossPos(e.Cell.X, e.Cell.Y);
    m_tools->DownCell = e.Cell;
    m_view.SetLastCell(e.Cell);
    TGridTool *tool = currentTool();
    if (startColorPick(tool, e) || !tool)
        return;
    if (!tool->KeepsFloatingObjects())
        m_floating.DropFloatingObjects();
    m_toolPressed = true;
    tool->Press(e);
    syncSelection();
}

void TPatternGrid::MouseMove(const TCellEvent &e, bool held)
{
    TGridTool *tool = currentTool();
    if (tool && tool->TakeMoveAnywhere(e, held))
        return;
    if (!InsidePicture(e.Cell))
        return;
    m_tools->DownCell = e.Cell;
    if (m_view.LastCell() != e.Cell) {
        m_view.SetLastCell(e.Cell);
        const TCursorStyleOption &crossHair = m_view.CrossHair();
        if (crossHair.LargeCursor || crossHair.SmallCursor)
            Repaint();
    }
    if (m_colorPicking)
        return;
    if (m_ownsPicture) {
        SendColorIndex(m_picture.constScanLine(e.Cell.Y)[e.Cell.X]);
        // Rows are numbered as the grid shows them: from the bottom when it shows them so.
        const bool fromTop = m_view.Grid().StartPos == TStartPos::spLeftTop;
        SendCursorPos(e.Cell.X + 1, fromTop ? e.Cell.Y + 1 : m_picture.height() - e.Cell.Y);
    }
    if (!tool || (!held && !tool->FollowsHover()))
        return;
    tool->Move(e);
    syncSelection();
}

// A release reaches the tool only after a press that reached it: a click outside the cells
// leaves a pending shape as it is.
void TPatternGrid::MouseUp(const TCellEvent &e)
{
    if (m_colorPicking) {
        m_colorPicking = false;
        TGridTool *tool = currentTool();
        m_tools->SetCursor(tool ? tool->Cursor() : ToolRow(m_toolId).Cursor);
        return;
    }
    TGridTool *tool = currentTool();
    if (tool && m_toolPressed)
        tool->Release(e);
    m_toolPressed = false;
    syncSelection();
    Repaint();
}

// ---- Keys ---------------------------------------------------------------------------------

// Enter drops a floating piece or text; else it commits the pending shape (never the
// clear-mottle shape, which only a click commits) and ends the selection's outline; Space
// shows or hides a pending curve, or commits the pending shape; Delete takes the last
// vertex off both objects. A tool may take a key first.
void TPatternGrid::HandleToolKey(TToolKey k)
{
    // The selection follows its outline when Delete shortens it, whatever the tool.
    const bool outlined = k == TToolKey::Delete && outlinesSelection(m_toolId) && m_regionObject
        && m_regionObject->GetPointCount() > 0;
    // Delete takes the newest floating object away before it shortens the outlines; Enter
    // drops a floating piece or text where it lies, as a click beside it does.
    if (k == TToolKey::Delete)
        m_floating.RemoveFloatingObject();
    if (k == TToolKey::Enter && dropShownFloatingObject())
        return;
    TGridTool *tool = currentTool();
    if (!tool || !tool->Key(k)) {
        if (k == TToolKey::Enter) {
            if (m_drawObject && !m_drawObject->Cells().empty() && !IsClearMottleTool(m_drawObjectTool))
                m_tools->FinishDrawObject(*m_drawObject);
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
            m_selectionRegion = m_regionObject->CreateRegion().ToRegion();
        syncSelection();
    }
    Repaint();
}

bool TPatternGrid::dropShownFloatingObject()
{
    return m_floating.DropShownObject();
}

void TPatternGrid::handleSpace()
{
    if (auto *curve = dynamic_cast<TCurveLine *>(m_drawObject.get()); curve && curve->GetPointCount() > 0) {
        curve->SetVisible(!curve->GetVisible());
    } else if (m_drawObject && !m_drawObject->Cells().empty()) {
        m_tools->FinishDrawObject(*m_drawObject);
    }
    m_tools->ToggleSelectionCurve();
}

// Left and Up step one cell back (with Ctrl one screenful, not below 0); Right and Down
// one cell on (with Ctrl one screenful) unless the last column (row) is already fully
// shown, and never past the last useful column (row), with Ctrl as without it.
bool TPatternGrid::HandleArrowKey(int key, bool ctrl)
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
    if (arrow != arrows.end() && m_tools->MoveWarp()) {
        const TPoint d = arrow->second;
        MoveRegionContent(d.X != 0 ? -2 * d.X : d.Y);
        return true;
    }
    if (arrow != arrows.end() && m_floating.MoveFloatingObject(arrow->second.X, arrow->second.Y))
        return true;
    if (!m_tools->ArrowScroll() || m_view.ColCount() == 0 || m_view.RowCount() == 0)
        return false;
    const TGridDrawInfo info = m_view.Grid().CalcDrawInfo();
    const int vc
        = std::max(1, std::min(m_view.ColCount(), info.Horz.LastFullVisibleCell + 2) - m_view.LeftCol());
    const int vr
        = std::max(1, std::min(m_view.RowCount(), info.Vert.LastFullVisibleCell + 2) - m_view.TopRow());
    const bool lastColShown = info.Horz.LastFullVisibleCell >= m_view.ColCount() - 1;
    const bool lastRowShown = info.Vert.LastFullVisibleCell >= m_view.RowCount() - 1;
    int left = m_view.LeftCol(), top = m_view.TopRow();
    switch (key) {
    case Qt::Key_Left:
        left = std::max(0, left - (ctrl ? vc : 1));
        break;
    case Qt::Key_Up:
        top = std::max(0, top - (ctrl ? vr : 1));
        break;
    case Qt::Key_Right:
        if (!lastColShown)
            left = std::min(m_view.ColCount() - vc + 1, left + (ctrl ? vc : 1));
        break;
    case Qt::Key_Down:
        if (!lastRowShown)
            top = std::min(m_view.RowCount() - vr + 1, top + (ctrl ? vr : 1));
        break;
    default:
        return false;
    }
    m_view.SetLeftCol(std::max(0, left));
    m_view.SetTopRow(std::max(0, top));
    return true;
}

// ---- The quadrilateral's mapping --------------------------------------------------------

// ---- Fill and colour change ------------------------------------------------------------

// The 4-connected cells holding the pressed cell's index take the fore index (the picture
// is a matrix of indexes: another index that only looks the same stays); each fill is one
// undo step, under the recorder's rules.
void TPatternGrid::FloodFillAt(TPoint cell)
{
    fillAreaAt(cell);
}

// Inside the selection's box (the whole picture without one) every cell of the pressed
// index takes the fore index, protected or not: one recolouring of the box.
void TPatternGrid::ChangeColorAt(TPoint cell)
{
    changeColorAt(cell);
}
