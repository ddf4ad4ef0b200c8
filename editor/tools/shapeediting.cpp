/*
 * Shared press, move and release steps that drive a TCustomLine through its draw modes. A
 * two-point shape is New on press and Editing while dragged, and on release it either stays
 * Selected or is cleared. A right click on a Selected shape takes a vertex, which later moves then
 * drag. The polygon steps work on the box's selection slot, where clicks add points to break lines
 * and curves.
 */
#include "editor/tools/shapeediting.h"

#include "core/base/numutils.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/curvetool.h"
#include "editor/shapes/polylinetool.h"
#include "editor/tools/toolbox.h"

namespace ShapeEditing {

// A right click always counts as handled, even on a shape that is not Selected, so Press then
// starts no new shape.
bool GrabOrTakeVertex(TCustomLine &object, const TCellEvent &e)
{
    if (e.Button == TMouseButton::Right) {
        if (object.Mode() == TDrawMode::Selected) {
            object.SetMode(TDrawMode::VertexTaken);
            object.HitVertex(e.Cell, true);
        }
        return true;
    }
    if (object.GetPointCount() > 0 && object.HitTest(e.Cell, true)) {
        object.SetMode(TDrawMode::Selected);
        return true;
    }
    return false;
}

void Press(
    TPatternGrid &grid, TToolId id, std::unique_ptr<TCustomLine> &slot, const TCellEvent &e, bool regionTool)
{
    // keepPending is false here, so a shape still pending in slot is committed before the new
    // object replaces it.
    if (!GrabOrTakeVertex(*slot, e)) {
        grid.Tools().CreateDrawObject(slot, id, false);
        slot->SetMode(TDrawMode::New);
        slot->AddPoint(e.Cell);
        if (!regionTool)
            grid.Tools().NotifyShapeStarted();
    }
    grid.Repaint();
}

TPoint SquareOnCloth(const TPatternGrid &grid, TPoint start, TPoint cell)
{
    if (grid.Density().Weft > 0)
        cell.X = int(Round((cell.Y - start.Y) * grid.Density().Warp / grid.Density().Weft + start.X));
    return cell;
}

void Move(TPatternGrid &grid, TToolId id, TCustomLine &object, const TCellEvent &e)
{
    const TDrawMode mode = object.Mode();
    if (mode == TDrawMode::Selected || mode == TDrawMode::VertexTaken || mode == TDrawMode::Growing) {
        if (object.Selected()) {
            object.MoveToPoint(e.Cell);
            object.SetMode(TDrawMode::VertexTaken);
            grid.Repaint();
        } else {
            object.HitVertex(e.Cell, false);
        }
        return;
    }
    if (mode != TDrawMode::New && mode != TDrawMode::Editing)
        return;
    if (id == TToolId::DefineFreePointLine) {
        object.AddPoint(e.Cell);
    } else if (object.GetPointCount() > 0) {
        object.AddPoint(e.Shift ? SquareOnCloth(grid, object.Vertex(0).Point(), e.Cell) : e.Cell);
    }
    object.SetMode(TDrawMode::Editing);
    grid.Repaint();
}

void Release(TCustomLine &object)
{
    // This compares the modes' underlying values, so it depends on the order TDrawMode declares
    // them; modes before VertexTaken clear the object.
    if (std::uint8_t(object.Mode()) >= std::uint8_t(TDrawMode::VertexTaken)) {
        object.SetSelected(false);
        object.SetMode(TDrawMode::Selected);
    } else {
        object.Clear();
    }
}

void PolygonPress(TPatternGrid &grid, TToolId id, const TCellEvent &e)
{
    TCustomLine &object = *grid.Tools().RegionObjectSlot();
    if (e.Button == TMouseButton::Right) {
        if (object.Mode() == TDrawMode::Selected) {
            object.SetMode(TDrawMode::Growing);
            object.HitVertex(e.Cell, true);
        }
        grid.Repaint();
        return;
    }
    const bool pointwise = dynamic_cast<TBreakLine *>(&object) || dynamic_cast<TCurveLine *>(&object);
    // When the click lands on a vertex, no point is added, and the next branch calls HitVertex
    // with true instead.
    if (pointwise && object.Mode() == TDrawMode::Selected && object.GetPointCount() > 0
        && !object.HitVertex(e.Cell, false)) {
        object.AddPoint(e.Cell);
    } else if (object.GetPointCount() > 0
        && (object.HitVertex(e.Cell, true) || object.HitTest(e.Cell, true))) {
        object.SetMode(TDrawMode::Editing);
    } else {
        // keepPending is true, so replacing the selection's outline leaves the tool's pending
        // shape as it is.
        grid.Tools().CreateDrawObject(grid.Tools().RegionObjectSlot(), id, true);
        grid.Tools().RegionObjectSlot()->AddPoint(e.Cell);
        grid.Tools().RegionObjectSlot()->SetMode(TDrawMode::Selected);
    }
    grid.Repaint();
}

void PolygonRelease(TCustomLine &object)
{
    object.SetSelected(false);
    object.SetMode(TDrawMode::Selected);
}

void VertexDragMove(TPatternGrid &grid, TCustomLine &object, const TCellEvent &e)
{
    if (object.Selected()) {
        object.MoveToPoint(e.Cell);
        grid.Repaint();
    }
}

} // namespace ShapeEditing
