#include "editor/tools/freehandgridtool.h"

#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

void TFreeHandTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().DrawObjectSlot();
    m_grid.Tools().CreateDrawObject(slot, m_id, false);
    slot->SetMode(TDrawMode::New);
    slot->AddPoint(e.Cell);
    m_grid.Tools().NotifyShapeStarted();
}

void TFreeHandTool::Move(const TCellEvent &e)
{
    m_grid.Tools().DrawObjectSlot()->AddPoint(e.Cell);
}

void TFreeHandTool::Release(const TCellEvent &)
{
    TCustomLine &object = *m_grid.Tools().DrawObjectSlot();
    if (object.Mode() != TDrawMode::New)
        return;
    // A stroke gets its cells from the second point on: a click alone paints the cell it
    // pressed.
    if (object.GetPointCount() == 0)
        object.AddPoint(m_grid.Tools().DownCell);
    m_grid.Tools().FinishDrawObject(object);
}
