/*
 * Starts a binding-point shape on a press. The toolbox creates the draw object in its slot, the
 * object takes binding-point flags from the toolbox's style and way choices and the picture's
 * height, and the pressed cell becomes its first point.
 */
#include "editor/tools/bindingpointgridtool.h"

#include "editor/grid/patterngrid.h"
#include "editor/shapes/freehandtool.h"
#include "editor/technique/bindingpoints.h"
#include "editor/tools/toolbox.h"

void TBindingPointTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().DrawObjectSlot();
    m_grid.Tools().CreateDrawObject(slot, m_id, false);
    // If no object was created, the press is ignored.
    if (!slot)
        return;
    // A set first flag means a single style and a clear one means double; the way flag picks weft
    // or warp the same way.
    const TBindingStyle style
        = m_grid.Tools().JianSiStyle()[0] ? TBindingStyle::Single : TBindingStyle::Double;
    const TBindingWay way = m_grid.Tools().JianSiWay()[0] ? TBindingWay::Weft : TBindingWay::Warp;
    slot->SetBindingPoints(
        BindingPointFlagsFor(style, way, m_grid.Tools().AutoFillPoint() != 0, m_grid.Picture().height()));
    slot->SetMode(TDrawMode::New);
    slot->AddPoint(e.Cell);
    m_grid.Tools().NotifyShapeStarted();
}
