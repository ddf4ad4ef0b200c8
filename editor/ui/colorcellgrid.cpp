/*
 * Colour cell grid: right clicks and left double clicks are reported through the two callbacks by
 * the cell under the mouse, and PaintNumberedCell is the painter the colour windows share. A right
 * click on a cell ends here; every other press goes on to the base grid.
 */
#include "editor/ui/colorcellgrid.h"

#include "core/palette/palette.h"
#include "weave/weaveslots.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TColorCellGrid::TColorCellGrid(QWidget *parent)
    : TIDrawGrid(parent)
{
    // Auto scrolling and range selection of the base grid are both switched off for these grids.
    CanAutoScroll = false;
    Layout().Options.RangeSelect = false;
}

void TColorCellGrid::SetCells(int cols, int rows)
{
    SetColCount(std::max(cols, 1));
    SetRowCount(std::max(rows, 1));
}

bool TColorCellGrid::cellAt(const QPoint &pos, int &col, int &row) const
{
    // Both are preset to -1, so a position where MouseToCell sets nothing counts as no cell.
    col = row = -1;
    MouseToCell(pos.x(), pos.y(), col, row);
    return col >= 0 && row >= 0;
}

void TColorCellGrid::mousePressEvent(QMouseEvent *event)
{
    int col = 0, row = 0;
    // The right click on a cell is consumed even when no callback is set; right clicks off the
    // cells and all other buttons fall through to the base grid.
    if (event->button() == Qt::RightButton && cellAt(event->position().toPoint(), col, row)) {
        if (OnRightClickCell)
            OnRightClickCell(col, row);
        return;
    }
    TIDrawGrid::mousePressEvent(event);
}

void TColorCellGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    int col = 0, row = 0;
    // Only a left double click on a cell reaches the callback; every other double click is dropped
    // and the base grid never sees it.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), col, row)
        && OnDoubleClickCell)
        OnDoubleClickCell(col, row);
}

void TColorCellGrid::PaintNumberedCell(
    QPainter &p, const QRect &rect, const QColor *color, int number, bool current)
{
    p.fillRect(rect, Qt::white);
    if (!color)
        return;
    // The colour leaves a 2-pixel white margin: a 20 by 20 cell gets a 16 by 16 colour block.
    p.fillRect(rect.adjusted(2, 2, -2, -2), *color);
    if (number >= 0) {
        // White on a dark colour, black on a light one, as the palette bar writes numbers.
        p.setPen(HeaderTextIsWhite(FromQColor(*color)) ? Qt::white : Qt::black);
        p.drawText(rect, Qt::AlignCenter, QString::number(number));
    }
    // The two frames sit one pixel apart, white outside and red inside, so the current cell shows
    // on both light and dark colours.
    if (current) {
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::white);
        p.drawRect(rect.adjusted(3, 3, -4, -4));
        p.setPen(Qt::red);
        p.drawRect(rect.adjusted(4, 4, -5, -5));
    }
}
