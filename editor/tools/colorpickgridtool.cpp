/*
 * Reads the palette index of a picture cell and sends its plain colour and index as a fore pick
 * (left button) or a back pick (right button).
 */
#include "editor/tools/colorpickgridtool.h"

#include "core/base/messages.h"
#include "editor/grid/patterngrid.h"

void PickColorAt(const TPatternGrid &grid, TPoint cell, TColorPickKind kind)
{
    const int index = grid.Picture().constScanLine(cell.Y)[cell.X];
    TColorPickInfo info;
    info.Value = std::int32_t(PlainColor(grid.Palette()[index]));
    info.Index = index;
    info.Kind = int(kind);
    SendColorPicked(TColor(info.Value), info);
}

void TColorPickTool::Press(const TCellEvent &e)
{
    PickColorAt(m_grid, e.Cell, e.Button == TMouseButton::Left ? TColorPickKind::Fore : TColorPickKind::Back);
}
