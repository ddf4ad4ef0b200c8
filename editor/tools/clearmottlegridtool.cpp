/*
 * Drives the clear-mottle shape through its draw modes. Activate puts a ready two-point shape into
 * the tool box's drawing slot, and Move drags it after the pointer by its second corner. A left
 * press on the ready shape commits it through the tool box, with the back colour protected during
 * the commit. A right press on a two-point shape selects it and takes its second vertex, so later
 * moves resize it; a right release without a drag swaps the rectangle and circle variants.
 * Deactivate clears the shape unless the view drag follows, and Space and Delete only remove or
 * shorten outlines.
 */
#include "editor/tools/clearmottlegridtool.h"

#include "editor/grid/patterngrid.h"
#include "editor/shapes/curvetool.h"
#include "editor/tools/shapeediting.h"
#include "editor/tools/toolbox.h"
#include "editor/tools/tooltable.h"

void TClearMottleTool::Activate()
{
    // A reference to the slot itself: CreateDrawObject is handed the slot, so the object is read
    // from it only after the call.
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().DrawObjectSlot();
    m_grid.Tools().CreateDrawObject(slot, m_id, false);
    if (slot) {
        // The starting corners (0,0) and (20,20) only fix the shape's size, because Move offsets
        // all points until the second corner sits on the pointer.
        slot->AddPoint({ 0, 0 });
        slot->AddPoint({ 20, 20 });
        slot->SetMode(TDrawMode::Ready);
    }
}

// The ready shape is kept only for the view drag, which comes back to it.
void TClearMottleTool::Deactivate(TToolId next)
{
    if (next == TToolId::MoveGrid)
        return;
    if (TCustomLine *object = m_grid.Tools().DrawObject())
        object->Clear();
    m_grid.Repaint();
}

void TClearMottleTool::Press(const TCellEvent &e)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    // An object cleared by Deactivate or Space is idle; it starts again as a new shape in the fore
    // colour, used for both its colours.
    if (object.Mode() == TDrawMode::Idle) {
        object.SetColors(m_grid.Colors().ForeColor(), m_grid.Colors().ForeColor());
        object.SetMode(TDrawMode::New);
    }
    if (object.Mode() == TDrawMode::Ready && e.Button == TMouseButton::Left) {
        // The back colour is protected while the shape commits.
        const int back = m_grid.Colors().BackIndex();
        // The protection is recorded first, so that only a protection added by this press is
        // removed after the commit; a colour already protected stays protected.
        const bool had = m_grid.ColorSet().test(back);
        m_grid.Colors().IncludeColorIndex(back);
        m_grid.Tools().FinishDrawObject(object);
        if (!had)
            m_grid.Colors().ExcludeColorIndex(back);
    } else if (object.GetPointCount() == 2 && e.Button == TMouseButton::Right) {
        // Taking vertex 1 makes the Selected and Growing cases of Move resize the shape from that
        // corner.
        object.SetMode(TDrawMode::Selected);
        object.HitVertex(object.Vertex(1).Point(), true);
    }
}

void TClearMottleTool::Move(const TCellEvent &e)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    // Shift squares the shape on the cloth from its first vertex; the lambda runs only in the
    // modes that add or move a point.
    const auto squared = [&] {
        return e.Shift && object.GetPointCount() > 0
            ? ShapeEditing::SquareOnCloth(m_grid, object.Vertex(0).Point(), e.Cell)
            : e.Cell;
    };
    switch (object.Mode()) {
    case TDrawMode::New:
    case TDrawMode::Editing:
        object.AddPoint(squared());
        object.SetMode(TDrawMode::Editing);
        break;
    case TDrawMode::Ready:
        // The ready shape follows the pointer with its second corner.
        if (object.GetPointCount() == 2) {
            const TPoint b = object.Vertex(1).Point();
            // Example: second corner at (20,20) and pointer at (35,12) move every point by
            // (15,-8), so the size stays the same.
            object.OffsetPoints(e.Cell.X - b.X, e.Cell.Y - b.Y);
        }
        break;
    case TDrawMode::Selected:
    case TDrawMode::Growing:
        object.MoveToPoint(squared());
        object.SetMode(TDrawMode::Growing);
        break;
    default:
        break;
    }
    m_grid.Repaint();
}

void TClearMottleTool::Release(const TCellEvent &e)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    // A new shape that received only a single point is cleared instead of being made ready.
    if (object.GetPointCount() == 1 && object.Mode() == TDrawMode::New) {
        object.Clear();
    } else if (object.GetPointCount() == 0 || object.Mode() == TDrawMode::Selected) {
        // A right click without a drag turns the rectangle into the ellipse and back.
        m_grid.Tools().SetDrawTool(
            m_id == TToolId::ClearMottleByRect ? TToolId::ClearMottleByCircle : TToolId::ClearMottleByRect);
        // The drawing object is read again after the tool switch, and its second corner is put on
        // the release cell in the same way as in Move.
        TCustomLine *now = m_grid.Tools().DrawObject();
        if (now && now->GetPointCount() == 2) {
            const TPoint b = now->Vertex(1).Point();
            now->OffsetPoints(e.Cell.X - b.X, e.Cell.Y - b.Y);
        }
    } else {
        // A drawn or grown shape becomes ready, so the next left press commits it.
        object.SetMode(TDrawMode::Ready);
    }
    m_grid.Repaint();
}

// The shape is never committed by a key: Space takes it away, Delete leaves it and only
// shortens the selection's outline.
bool TClearMottleTool::Key(TToolKey key)
{
    if (key == TToolKey::Space) {
        if (TCustomLine *object = m_grid.Tools().DrawObject())
            object->Clear();
        m_grid.Tools().ToggleSelectionCurve();
        return true;
    }
    if (key == TToolKey::Delete) {
        if (TCustomLine *region = m_grid.Tools().RegionObject())
            region->DeleteLastPoint();
        return true;
    }
    // Any other key is left to the tool box's own handling.
    return false;
}
