/*
 * Holds the point-by-point shape tools and the quadrilateral corner tool. The arc, polyline and
 * curve presses build the object in the tool box's drawing slot, while the quadrilateral works on
 * the region slot. Moves drag a taken vertex through ShapeEditing::VertexDragMove, and releases
 * drop the taking. Left presses add or place vertices, and right presses take the vertex under the
 * pointer. With four corners, any key but Delete warps the picture onto them; a successful warp,
 * or Space, drops the corners and returns to the previous tool.
 */
#include "editor/tools/polygongridtools.h"

#include "core/picture/imageproc.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/shapeediting.h"
#include "editor/tools/toolbox.h"

#include <array>
#include <vector>

void TPointwiseShapeTool::Move(const TCellEvent &e)
{
    ShapeEditing::VertexDragMove(m_grid, *m_grid.Tools().DrawObjectSlot(), e);
}

void TPointwiseShapeTool::Release(const TCellEvent &)
{
    m_grid.Tools().DrawObjectSlot()->SetSelected(false);
}

void TArcTool::Press(const TCellEvent &e)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    if (object.Mode() == TDrawMode::Idle)
        object.SetColors(m_grid.Colors().GetForeColor(), m_grid.Colors().GetForeColor());
    object.SetMode(TDrawMode::New);
    if (e.Button == TMouseButton::Right) {
        object.HitVertex(e.Cell, true);
    } else {
        // Three points make a whole arc, so the next left press commits it before going on with
        // this press.
        if (object.GetPointCount() == 3)
            m_grid.Tools().FinishDrawObject(object);
        object.SetMode(TDrawMode::New);
        // The first two left presses place the arc's ends; the third becomes the middle vertex.
        if (object.GetPointCount() <= 1) {
            object.AddPoint(e.Cell);
        } else if (object.GetPointCount() == 2) {
            // The middle vertex starts between the ends; it is taken and goes to the
            // pointer, so that the press places it and a drag bends the arc on.
            object.InsertPoint(1, e.Cell);
            if (object.GetPointCount() == 3 && object.HitVertex(object.Vertex(1).Point(), true))
                object.MoveToPoint(e.Cell);
        }
    }
    m_grid.Tools().NotifyShapeStarted();
    m_grid.Repaint();
}

void TPolylineTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().DrawObjectSlot();
    if (e.Button == TMouseButton::Right) {
        slot->SetMode(TDrawMode::Selected);
        slot->HitVertex(e.Cell, true);
    } else {
        // Only an idle slot gets a fresh object; otherwise each left press appends a vertex to the
        // open polyline.
        if (slot->Mode() == TDrawMode::Idle) {
            m_grid.Tools().CreateDrawObject(slot, m_id, false);
            slot->SetMode(TDrawMode::New);
        }
        slot->AddPoint(e.Cell);
    }
    m_grid.Repaint();
    m_grid.Tools().NotifyShapeStarted();
}

void TPolylineTool::Release(const TCellEvent &e)
{
    // A right-press drag left the object Selected; setting New again keeps the polyline open for
    // more vertices.
    m_grid.Tools().DrawObjectSlot()->SetMode(TDrawMode::New);
    TPointwiseShapeTool::Release(e);
}

void TCurveTool::Press(const TCellEvent &e)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    object.SetShowMarker(true);
    if (object.Mode() == TDrawMode::Idle)
        object.SetColors(m_grid.Colors().GetForeColor(), m_grid.Colors().GetForeColor());
    object.SetMode(TDrawMode::New);
    // The curve keeps its marker shown, and, like the arc, it takes the fore colour for both
    // colours only when idle.
    if (e.Button == TMouseButton::Left)
        object.AddPoint(e.Cell);
    else
        object.HitVertex(e.Cell, true);
    m_grid.Repaint();
    m_grid.Tools().NotifyShapeStarted();
}

void TQuadrilateralTool::Press(const TCellEvent &e)
{
    ShapeEditing::PolygonPress(m_grid, m_id, e);
}

void TQuadrilateralTool::Move(const TCellEvent &e)
{
    ShapeEditing::VertexDragMove(m_grid, *m_grid.Tools().RegionObjectSlot(), e);
}

void TQuadrilateralTool::Release(const TCellEvent &)
{
    ShapeEditing::PolygonRelease(*m_grid.Tools().RegionObjectSlot());
}

bool TQuadrilateralTool::Key(TToolKey key)
{
    // Delete is returned untaken, so the tool box's own handling applies.
    if (key == TToolKey::Delete)
        return false;
    TCustomLine &object = *m_grid.Tools().RegionObjectSlot();
    const TToolId back = m_grid.Tools().PrevToolId();
    // Only a warp that succeeds clears the corners and switches back; a failed warp keeps them for
    // another try.
    if (object.GetPointCount() == 4) {
        std::vector<TPoint> corners;
        object.GetPoints(corners);
        // The count was checked to be four, so the first four points are the corners in vertex
        // order.
        const std::array<TPoint, 4> c { corners[0], corners[1], corners[2], corners[3] };
        if (m_grid.Commands().WarpPictureToCorners(c)) {
            object.Clear();
            if (back != TToolId::NoTool)
                m_grid.Tools().SetDrawTool(back);
        }
    } else if (key == TToolKey::Space) {
        object.Clear();
        if (back != TToolId::NoTool)
            m_grid.Tools().SetDrawTool(back);
    }
    return true;
}

void TQuadrilateralTool::Activate()
{
    // The corners are clicked into a fresh object, never into a selection's outline.
    m_grid.Tools().ReplaceSelectionObject(m_id);
}

void TQuadrilateralTool::Deactivate(TToolId)
{
    // Leaving the tool drops unfinished corners so that they do not remain as a region outline.
    if (TCustomLine *corners = m_grid.Tools().RegionObject())
        corners->Clear();
    m_grid.Repaint();
}
