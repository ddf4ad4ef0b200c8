/*
 * Two-point shape tool that forwards press, move and release to ShapeEditing on the box's
 * drawing-object slot; passing false reports each new shape as started.
 */
#include "editor/tools/shapegridtools.h"

#include "editor/grid/patterngrid.h"
#include "editor/tools/shapeediting.h"
#include "editor/tools/toolbox.h"

void TTwoPointShapeTool::Press(const TCellEvent &e)
{
    ShapeEditing::Press(m_grid, m_id, m_grid.Tools().DrawObjectSlot(), e, false);
}

void TTwoPointShapeTool::Move(const TCellEvent &e)
{
    ShapeEditing::Move(m_grid, m_id, *m_grid.Tools().DrawObjectSlot(), e);
}

void TTwoPointShapeTool::Release(const TCellEvent &)
{
    ShapeEditing::Release(*m_grid.Tools().DrawObjectSlot());
}
