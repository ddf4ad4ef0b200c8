/*
 * Runs one of the three repair functions over the grid's current picture and records it for undo;
 * a null picture leaves everything untouched.
 */
#include "editor/grid/picturerepair.h"

#include "core/picture/imageproc.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>

void RunPictureRepair(TPatternGrid &grid, TRepairFunction function, int distance)
{
    QImage &picture = grid.Picture();
    if (picture.isNull())
        return;
    // Out-of-range distances are pulled into the window's range, so 0 becomes 1 and 150 becomes
    // 99.
    distance = std::clamp(distance, MinRepairDistance, MaxRepairDistance);
    TLineArray cells;
    switch (function) {
    case TRepairFunction::ClearMottle:
        ClearMottle(picture, grid.Colors().GetForeColor(), grid.Colors().GetBackColor(), cells, distance);
        grid.Repaint();
        grid.RecordUndoStep(cells);
        break;
    case TRepairFunction::Repair:
        RepairPicture(picture, grid.Colors().GetForeColor(), distance, &cells);
        grid.Repaint();
        // The cells repair collects are not recorded; the step covers the whole picture instead.
        grid.RecordPictureRectStep();
        break;
    case TRepairFunction::ClearThorn:
        ClearThorns(picture, grid.Colors().GetBackColor(), grid.Colors().GetForeColor(), cells);
        grid.Repaint();
        grid.RecordUndoStep(cells);
        break;
    }
    grid.View().RebuildReducedView();
    grid.Repaint();
}
