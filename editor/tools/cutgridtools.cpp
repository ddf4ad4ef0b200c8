/*
 * Shifts the picture at the pressed row or column within the repeat unit, then notifies the main
 * window.
 */
#include "editor/tools/cutgridtools.h"
#include "editor/grid/patterngrid.h"

void TCutTool::Press(const TCellEvent &e)
{
    const TRepeatPic &repeat = m_grid.RepeatInfo();
    if (m_id == TToolId::HorzCut) {
        // Row 0 and rows from the unit height on are ignored; for a unit 8 high, only rows 1 to 7
        // shift.
        if (e.Cell.Y > 0 && e.Cell.Y <= repeat.UnitHeight - 1)
            m_grid.ShiftPictureVert(e.Cell.Y);
    } else if (e.Cell.X > 0 && e.Cell.X <= repeat.UnitWidth - 1) {
        m_grid.ShiftPictureHorz(e.Cell.X);
    }
    m_grid.NotifyMainWindow();
}
