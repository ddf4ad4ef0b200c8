/*
 * Base behaviour shared by the grid tools: the cursor from the tool's table row, and turning a
 * burst's cells into one recorded and repainted undo step.
 */
#include "editor/tools/gridtool.h"

#include "editor/grid/patterngrid.h"
#include "editor/tools/tooltable.h"

#include <algorithm>

int TGridTool::Cursor() const
{
    return ToolRow(m_id).Cursor;
}

void TGridTool::finishBurst(const std::vector<TPoint> &cells)
{
    TLineArray step(qsizetype(cells.size()));
    std::copy(cells.begin(), cells.end(), step.begin());
    m_grid.Repaint();
    m_grid.RecordUndoStep(step);
    m_grid.View().RebuildReducedView();
    m_grid.NotifyMainWindow();
}
