// The tool table. Columns: id; the action that chooses the tool, with its caption's section
// and key; the cursor; the drawing object's class; whether choosing the tool makes a new
// drawing object; whether it draws into the selection's object, and whether its shape is
// the selection; whether undo steps keep its pending shape; the pen; whether the shape
// commits its area; whether vertex markers show; and the factory (Inert: the tool has no
// work on the grid).
#include "editor/tools/tooltable.h"

#include "core/base/cursors.h"
#include "editor/tools/bindingpointgridtool.h"
#include "editor/tools/clearmottlegridtool.h"
#include "editor/tools/colorpickgridtool.h"
#include "editor/tools/concentricgridtool.h"
#include "editor/tools/crepegridtool.h"
#include "editor/tools/cutgridtools.h"
#include "editor/tools/fillgridtools.h"
#include "editor/tools/floatinggridtools.h"
#include "editor/tools/freehandgridtool.h"
#include "editor/tools/insertwordgridtool.h"
#include "editor/tools/pickedgridtools.h"
#include "editor/tools/polygongridtools.h"
#include "editor/tools/selectiongridtools.h"
#include "editor/tools/shapegridtools.h"
#include "editor/tools/spraygridtool.h"
#include "editor/tools/toolinfo.h"
#include "editor/tools/viewdraggridtool.h"

#include <array>

namespace {

// Every built tool's factory is an instance of this template. Its address fits TToolRow::TFactory,
// so a row holds a plain function pointer. Each call makes a fresh tool of class T, which lets one
// class serve several rows: BeeLine, Rectangle, FilledRectangle, Circle and FilledCircle all make
// TTwoPointShapeTool.
template <class T> std::unique_ptr<TGridTool> make(TPatternGrid &grid, TToolId id)
{
    // T must be constructible from the grid and an id. The id passed is the row's own, so HorzCut
    // and VertCut, both TCutTool, get different ids.
    return std::make_unique<T>(grid, id);
}

using T = TToolId;
using P = TToolPen;
// y and n keep the six boolean columns short enough to line up. They read, in order: recreated,
// selection object, makes selection, shape copy, then after the pen, fills area and markers. For
// example, FilledArc reads y, n, n, y, Solid, y, y: it gets a new object when chosen, does not
// draw into the selection's object, keeps its pending shape in undo steps, paints solid, commits
// its area and shows markers.
constexpr bool y = true, n = false;
// This names the section of the interface texts where the caption key is looked up. BuildRectBmp
// alone takes its caption from the MainMenu section.
constexpr const char *Tools = "Tools";
constexpr const char *Menu = "MainMenu";
// None fills text columns a row has no value for. In the class column it means no drawing object,
// so CreateDrawObject returns without making one, as for Move, FillColor or PickedWeave.
// MoveSelection, NoTool, both binding-point rows, PickedPattern and CrepeWeave also use it for
// section and key, since no action chooses them; SelectStringTool chooses PickedPattern.
constexpr const char *None = "";
// HorzLine, VertLine and ConcentricRectangle are the tools that have an action but no icon, and
// all three are Inert.
constexpr const char *NoIcon = nullptr;
// The factory of a tool that has no work on the grid: choosing it makes no tool.
constexpr TToolRow::TFactory Inert = nullptr;

// clang-format off
const std::array<TToolRow, MaxToolId + 1> kRows { {
    // id, action, section, caption key, icon, cursor, class, recreated, selection object, makes selection,
    // shape copy, pen, fills area, markers, factory
    { T::DefineRectangle, "ActDefineRectangle", Tools, "Define_Rectangle_Area", "select-rectangular", crDefineArea, "TRectangleLine", n, y, y, n, P::Default, n, y, make<TSelectionShapeTool> },
    { T::DefineCircle, "ActDefineCircle", Tools, "Define_Circle_Area", "tool_elliptical_selection", crDefineArea, "TCircleLine", n, y, y, n, P::Default, n, y, make<TSelectionShapeTool> },
    { T::DefineHorizontalLine, "ActDefineHorizontalLine", Tools, "Define_Horizontally_Area", ":/toolicons/selectrow.svg", crDefineArea, "TFullLine", n, y, y, n, P::Default, n, y, make<TBandSelectionTool> },
    { T::DefineVerticalLine, "ActDefineVerticalLine", Tools, "Define_Vertically_Area", ":/toolicons/selectcolumn.svg", crDefineArea, "TFullLine", n, y, y, n, P::Default, n, y, make<TBandSelectionTool> },
    { T::DefineFreePointLine, "ActDefineFreePointLine", Tools, "Define_WantOnly_Area", "edit-select-lasso", crLasso, "TFreeLine", n, y, y, n, P::Default, n, n, make<TSelectionShapeTool> },
    { T::DefineBreakPointLine, "ActDefineBreakPointLine", Tools, "Define_Line_Segment_Area", "tool_free_form_selection", crPolygon, "TBreakLine", n, y, y, n, P::Default, n, y, make<TPolygonSelectionTool> },
    { T::DefineCurveLine, "ActDefineCurveLine", Tools, "Define_Curve_Area", "draw-path", crDefineArea, "TCurveLine", n, y, y, n, P::Default, n, y, make<TPolygonSelectionTool> },
    { T::MagicStick, "ActMagicStick", Tools, "Magic_Stick", "tools-wizard", crMagicStick, "TRectangleLine", y, y, y, n, P::Default, n, y, make<TMagicStickTool> },
    { T::Move, "ActMove", Tools, "Move_Word_Or_Area", "transform-move", crMovingArea, None, n, n, n, n, P::Default, n, y, make<TMoveTool> },
    { T::Arc, "ActArc", Tools, "Draw_A_Curve", "tool_curve", crDefineArea, "TCurveLine", y, n, n, y, P::Outline, n, y, make<TArcTool> },
    { T::BeeLine, "ActBeeLine", Tools, "Draw_A_Line", "draw-line", crDefineArea, "TBeeLine", y, n, n, y, P::Outline, n, y, make<TTwoPointShapeTool> },
    { T::FreeLine, "ActFreeLine", Tools, "Draw_A_WantOnly_Line", "draw-freehand", crBeeLine, "TFreeLine", y, n, n, n, P::Outline, n, n, make<TFreeHandTool> },
    { T::FillColor, "ActFillColor", Tools, "Fill_Color", "color-fill", crFillColor, None, n, n, n, n, P::Default, n, y, make<TFillColorTool> },
    { T::Sprayer, "ActSprayer", Tools, "Sprayer", "tool_spraycan", crSpray, None, n, n, n, n, P::Default, n, y, make<TSprayTool> },
    { T::AbsorbColor, "ActAbsorbColor", Tools, "Absorb_Color", "color-picker", crAbsorbColor, None, n, n, n, n, P::Default, n, y, make<TColorPickTool> },
    { T::Ruber, "ActRuber", Tools, "Ruber", "draw-eraser", crDefineArea, None, n, n, n, n, P::Default, n, y, Inert },
    { T::InsertWord, "ActInsertWord", Tools, "Insert_Word", "draw-text", crInsertWord, None, n, n, n, n, P::Default, n, y, make<TInsertWordTool> },
    { T::Rectangle, "ActRectangle", Tools, "Draw_A_Void_Rectangle", "draw-rectangle", crDefineArea, "TRectangleLine", y, n, n, y, P::Outline, n, y, make<TTwoPointShapeTool> },
    { T::FilledRectangle, "ActFilledRectangle", Tools, "Draw_A_Filled_Rectangle", ":/toolicons/filledrect.svg", crDefineArea, "TRectangleLine", y, n, n, y, P::Solid, n, y, make<TTwoPointShapeTool> },
    { T::Circle, "ActCircle", Tools, "Draw_A_Void_Circle", "draw-ellipse", crDefineArea, "TCircleLine", y, n, n, y, P::Outline, n, y, make<TTwoPointShapeTool> },
    { T::FilledCircle, "ActFilledCircle", Tools, "Draw_A_Filled_Circle", ":/toolicons/filledellipse.svg", crDefineArea, "TCircleLine", y, n, n, y, P::Solid, n, y, make<TTwoPointShapeTool> },
    { T::BreakLine, "ActBreakLine", Tools, "Draw_A_Break_Line", "draw-polyline", crDefineArea, "TBreakLine", y, n, n, y, P::Outline, n, y, make<TPolylineTool> },
    { T::CurveLine, "ActCurveLine", Tools, "Draw_A_Continuous_Curve_Line", "draw-bezier-curves", crDefineArea, "TCurveLine", y, n, n, y, P::Outline, n, y, make<TCurveTool> },
    { T::HorzLine, "ActHorzLine", Tools, "Draw_A_Horizontally_Line", NoIcon, 0, None, n, n, n, n, P::Default, n, y, Inert },
    { T::VertLine, "ActVertLine", Tools, "Draw_A_Vertically_Line", NoIcon, 0, None, n, n, n, n, P::Default, n, y, Inert },
    { T::FilledFreeLine, "ActFilledFreeLine", Tools, "Draw_A_Wantonly_Filled_Graph", ":/toolicons/filledfree.svg", crBeeLine, "TFreeLine", y, n, n, n, P::Solid, y, n, make<TFreeHandTool> },
    { T::FilledArc, "ActFilledArc", Tools, "Draw_A_Filled_Curve", ":/toolicons/filledarc.svg", crDefineArea, "TCurveLine", y, n, n, y, P::Solid, y, y, make<TArcTool> },
    { T::FilledCurveLine, "ActFilledCurveLine", Tools, "Draw_A_Filled_Curve", ":/toolicons/filledcurve.svg", crDefineArea, "TCurveLine", y, n, n, y, P::Solid, y, y, make<TCurveTool> },
    { T::FilledBreakLine, "ActFilledBreakLine", Tools, "Draw_A_Filled_Break_Line", ":/toolicons/filledpolyline.svg", crDefineArea, "TBreakLine", y, n, n, y, P::Solid, y, y, make<TPolylineTool> },
    { T::MoveSelection, nullptr, None, None, NoIcon, crCutArea, None, n, n, n, n, P::Default, n, y, make<TMoveSelectionTool> },
    { T::NoTool, nullptr, None, None, NoIcon, 0, None, n, n, n, n, P::Default, n, y, nullptr },
    { T::HorzCut, "ActHorzCut", Tools, "Horizontally_Cut", ":/toolicons/horzcut.svg", crHorzCut, None, n, n, n, n, P::Default, n, y, make<TCutTool> },
    { T::VertCut, "ActVertCut", Tools, "Vertically_Cut", ":/toolicons/vertcut.svg", crVertCut, None, n, n, n, n, P::Default, n, y, make<TCutTool> },
    { T::BuildRectBmp, "ActBuildRectBmp", Menu, "Revise_Picture", "transform-shear-right", crDefineArea, "TBreakLine", n, y, n, n, P::Solid, n, y, make<TQuadrilateralTool> },
    { T::ClearMottleByRect, "ActClearMottleByRect", Tools, "Remove_Mix_Point_In_Rectangle_Area", ":/toolicons/clearmottlerect.svg", crDefineArea, "TRectangleLine", n, n, n, y, P::Solid, y, n, make<TClearMottleTool> },
    { T::ClearMottleByCircle, "ActClearMottleByCircle", Tools, "Remove_Mix_Point_In_Circle_Area", ":/toolicons/clearmottlecircle.svg", crDefineArea, "TCircleLine", n, n, n, y, P::Solid, y, n, make<TClearMottleTool> },
    { T::BindingPointsSingle, nullptr, None, None, NoIcon, crBeeLine, "TFreeLine", y, n, n, n, P::Cells, n, n, make<TBindingPointTool> },
    { T::BindingPointsDouble, nullptr, None, None, NoIcon, crBeeLine, "TFreeLine", y, n, n, n, P::Cells, n, n, make<TBindingPointTool> },
    { T::ConcentricCircle, "ActConcentricCircle", Tools, "Draw_A_Concentric_Circle", ":/toolicons/concentric.svg", crDefineArea, "TConcentricCircle", y, n, n, y, P::Outline, n, y, make<TConcentricTool> },
    { T::PickedWeave, "ActPickedWeave", Tools, "Picked_Weave", ":/toolicons/pickedweave.svg", 0, None, n, n, n, n, P::Default, n, y, make<TPickedWeaveTool> },
    { T::PickedPattern, nullptr, None, None, NoIcon, 0, None, n, n, n, n, P::Default, n, y, make<TPickedPatternTool> },
    { T::CrepeWeave, nullptr, None, None, NoIcon, crSpray, None, n, n, n, n, P::Default, n, y, make<TCrepeTool> },
    { T::MoveGrid, "ActMoveGrid", Tools, "Move_Pattern", "transform-browse", crHandOpen2, None, n, n, n, n, P::Default, n, y, make<TViewDragTool> },
    { T::ConcentricRectangle, "ActConcentricRectangle", Tools, "Draw_A_Concentric_Rectangle", NoIcon, 0, None, n, n, n, n, P::Default, n, y, Inert },
    { T::ChangeColor, "ActChangeColor", Tools, "Change_Color", ":/toolicons/changecolor.svg", crFillColor, None, n, n, n, n, P::Default, n, y, make<TChangeColorTool> },
    { T::MouseSelect, "ActMouseSelect", Tools, "Paste_To_Click_Point", "edit-paste-in-place", 0, None, n, n, n, n, P::Default, n, y, make<TPasteAtClickTool> },
} };
// clang-format on

} // namespace

const TToolRow &ToolRow(TToolId id)
{
    // The array is indexed by the id's value, so this holds only while rows stay in id order, with
    // row i belonging to the id whose value is i. A row put out of place gives every later id the
    // wrong row.
    const std::size_t i = ToolIdValue(id);
    // The array has MaxToolId + 1 places, so any value beyond MaxToolId gets the NoTool row rather
    // than a read past the end.
    return i < kRows.size() ? kRows[i] : kRows[ToolIdValue(TToolId::NoTool)];
}

std::unique_ptr<TGridTool> MakeGridTool(TPatternGrid &grid, TToolId id)
{
    const TToolRow &row = ToolRow(id);
    // Inert rows and the NoTool row have a null factory and give null. The factory receives
    // row.Id; an out-of-range id falls to the NoTool row, which has no factory.
    return row.Factory ? row.Factory(grid, row.Id) : nullptr;
}

TToolInfo ToolInfo(TToolId id)
{
    const TToolRow &row = ToolRow(id);
    // Built is the factory test, so Ruber, HorzLine, VertLine, ConcentricRectangle and NoTool read
    // as not built. The cursor and drawing-object columns stay out of the info.
    return { row.Id, row.ActionName, row.CaptionSection, row.CaptionKey, row.Icon, row.Factory != nullptr };
}
