// The grid's side of its tools: what the undo store and the pens ask of them. The tools,
// the current one and the dispatch of the mouse and keys are the tool box's
// (editor/tools/toolbox*.cpp).
#include "editor/grid/patterngrid.h"

#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"
#include "editor/tools/tooltable.h"

bool TPatternGrid::InsidePicture(TPoint cell) const
{
    return !m_picture.isNull() && cell.X >= 0 && cell.Y >= 0 && cell.X < m_picture.width()
        && cell.Y < m_picture.height();
}

std::array<std::uint8_t, 3> TPatternGrid::PointStyle() const
{
    return m_tools->PointStyle();
}

TToolId TPatternGrid::ToolId() const
{
    return m_tools->ToolId();
}

bool TPatternGrid::ToolKeepsShapeCopy() const
{
    return ToolRow(m_tools->ToolId()).KeepsShapeCopy;
}

bool TPatternGrid::dropShownFloatingObject()
{
    return m_floating.DropShownObject();
}

// --- Shape copies kept with the steps of the shape tools --------------------------------

std::unique_ptr<TUndoObject> TPatternGrid::CopyDrawObject() const
{
    return m_tools->CopyDrawObject();
}

void TPatternGrid::RestoreDrawObject(const TUndoObject &shape, TToolId toolId)
{
    m_tools->RestoreDrawObject(shape, toolId);
}

void TPatternGrid::ResetDrawObject()
{
    m_tools->ResetDrawObject();
}
