/*
 * Builds a concentric shape vertex by vertex. The first press on an empty or idle slot makes a new
 * drawing object with its marker shown. Later left presses add a vertex and take it, and a press
 * on an existing vertex takes that vertex. Moves drag the taken vertex through the shared
 * vertex-drag routine, and a release drops the taking and leaves the shape selected.
 */
#include "editor/tools/concentricgridtool.h"

#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/shapeediting.h"
#include "editor/tools/toolbox.h"

void TConcentricTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().DrawObjectSlot();
    TCustomLine &object = *slot;
    if (object.GetPointCount() > 0 && object.HitVertex(e.Cell, true)) {
        object.SetMode(TDrawMode::Growing);
    } else if (object.GetPointCount() == 0 || object.Mode() == TDrawMode::Idle) {
        m_grid.Tools().CreateDrawObject(slot, m_id, false);
        slot->SetShowMarker(true);
        slot->AddPoint(e.Cell);
        slot->SetMode(TDrawMode::Selected);
    } else if (e.Button == TMouseButton::Left) {
        object.AddPoint(e.Cell);
        object.HitVertex(e.Cell, true);
        object.SetMode(TDrawMode::Growing);
    }
    m_grid.Tools().NotifyShapeStarted();
    m_grid.Repaint();
}

void TConcentricTool::Move(const TCellEvent &e)
{
    ShapeEditing::VertexDragMove(m_grid, *m_grid.Tools().DrawObjectSlot(), e);
}

void TConcentricTool::Release(const TCellEvent &)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    object.SetSelected(false);
    object.SetMode(TDrawMode::Selected);
}
