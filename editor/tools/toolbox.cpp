/*
 * Builds the two drawing objects, makes each tool the first time it is requested and keeps it, and
 * forwards pen width, cursor and timer changes to the objects, the running state and the viewport
 * when one exists.
 */
#include "editor/tools/toolbox.h"

#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/gridtool.h"
#include "editor/tools/spraygridtool.h"
#include "editor/tools/tooltable.h"

#include <algorithm>

TGridToolBox::TGridToolBox(TPatternGrid &grid)
    : m_grid(grid)
{
    CreateDrawObject(m_drawObject, TToolId::Rectangle, true);
    CreateDrawObject(m_regionObject, TToolId::DefineRectangle, true);
    SetCursor(ToolRow(m_toolId).Cursor);
}

TGridToolBox::~TGridToolBox() = default;

TGridTool *TGridToolBox::Tool(TToolId id)
{
    const std::size_t i = ToolIdValue(id);
    // Ids past the table give null; an empty slot is filled by MakeGridTool and reused afterwards.
    if (i >= m_tools.size())
        return nullptr;
    if (!m_tools[i])
        m_tools[i] = MakeGridTool(m_grid, id);
    return m_tools[i].get();
}

void TGridToolBox::SetHorzPenWidth(int width)
{
    // Widths below 1 become 1; the value is kept in the running state and pushed to each of the
    // two objects that exist.
    RunState().HorzWidth = std::max(1, width);
    for (TCustomLine *o : { m_drawObject.get(), m_regionObject.get() })
        if (o)
            o->SetHorzWidth(RunState().HorzWidth);
}

void TGridToolBox::SetVertPenWidth(int width)
{
    RunState().VertWidth = std::max(1, width);
    for (TCustomLine *o : { m_drawObject.get(), m_regionObject.get() })
        if (o)
            o->SetVertWidth(RunState().VertWidth);
}

void TGridToolBox::SetCursor(int id)
{
    m_cursor = id;
    if (TPatternGridViewport *viewport = m_grid.View().Viewport())
        viewport->ToolCursorChanged();
}

void TGridToolBox::SetTimer(bool on)
{
    m_timerOn = on;
    if (TPatternGridViewport *viewport = m_grid.View().Viewport())
        viewport->SetToolTimer(on);
}

void TGridToolBox::TimerTick()
{
    // Ticks that arrive while another tool is current, or after the timer was switched off, are
    // ignored.
    if (m_toolId == TToolId::Sprayer && m_timerOn)
        As<TSprayTool>(TToolId::Sprayer).Burst();
}
