/*
 * Converts the numbers typed in the shape dialogs into picture cells, and places those cells as
 * tool objects in the grid. The conversion functions clamp every field and turn 1-based
 * coordinates into 0-based cells; the line, rectangle and circle count Y from the bottom, while
 * the copy area and paste position count it from the top. Each Place function resets the grid's
 * tool, feeds the two corner cells through AddPoint and marks the object Selected; selection tools
 * also set the grid's selection. Copy and paste work through the grid's floating-piece object.
 */
#include "editor/shapes/numericshapes.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"
#include "editor/tools/tooltable.h"

#include <algorithm>
#include <cstdlib>

namespace {
using T = TToolId;

// Typed values are within 1 .. 65,535, so the sums below stay far inside 32 bits; the
// clamp keeps a settings file's wild value from overflowing them.
std::int32_t typed(std::int32_t value)
{
    // Example: a stored value of 100000 becomes 65535 and one of -100000 becomes -65535. The later
    // sums and differences then stay well inside 32 bits.
    return std::clamp(value, -MaxNumericShapeValue, MaxNumericShapeValue);
}
} // namespace

TCellPair BeeLineCells(const TBeeLineInfo &info, int height)
{
    // Example: on a picture 100 rows high, the typed point (1,1) becomes the cell (0,99), the
    // bottom-left cell.
    return { { typed(info.OnePointX) - 1, height - typed(info.OnePointY) },
        { typed(info.TwoPointX) - 1, height - typed(info.TwoPointY) } };
}

TCellPair RectangleCells(std::int32_t leftX, std::int32_t leftY, std::int32_t rightX, std::int32_t rightY,
    bool widthAndHeight, std::int32_t width, std::int32_t height, int pictureHeight)
{
    leftX = typed(leftX);
    leftY = typed(leftY);
    rightX = typed(rightX);
    rightY = typed(rightY);
    std::int32_t left = 0, top = 0, w = 0, h = 0;
    if (widthAndHeight) {
        // Width and height are at least 1, so a zero or negative size still gives one cell.
        w = std::max(1, typed(width));
        h = std::max(1, typed(height));
        left = leftX - 1;
        // The typed Y is the bottom row and the rectangle grows upward from it. Example: leftY 1,
        // h 10 and pictureHeight 100 give a top of 90 and a bottom of 99.
        top = pictureHeight - leftY - h + 1;
    } else {
        // Either corner may come first: the distance between them, not its sign, is the size.
        w = std::abs(rightX - leftX) + 1;
        // Example: X values 5 and 2 give a width of 4 and a left cell of 1, whichever corner was
        // typed first.
        h = std::abs(rightY - leftY) + 1;
        left = std::min(rightX, leftX) - 1;
        // The smaller typed Y is the bottom edge. Example: Y values 3 and 7 with pictureHeight 100
        // give h = 5, a top of 93 and a bottom of 97.
        top = pictureHeight - std::min(rightY, leftY) - h + 1;
    }
    return { { left, top }, { left + w - 1, top + h - 1 } };
}

TCellPair RectangleCells(const TRectangleInfo &info, int pictureHeight)
{
    return RectangleCells(info.LeftBottomX, info.LeftBottomY, info.RightTopX, info.RightTopY,
        info.IsSetWidthAndHeight, info.Width, info.Height, pictureHeight);
}

TCellPair CircleCells(const TCircleInfo &info, int pictureHeight)
{
    if (info.IsSetOutRectangle)
        return RectangleCells(info.LeftBottomX, info.LeftBottomY, info.RightTopX, info.RightTopY,
            info.IsSetWidthAndHeight, info.Width, info.Height, pictureHeight);
    const TPoint centre { typed(info.CenterPointX) - 1, pictureHeight - typed(info.CenterPointY) };
    // A negative radius becomes 0, which gives a single cell at the centre. The square's side is
    // 2r + 1.
    const std::int32_t r = std::max(0, typed(info.Radius));
    return { { centre.X - r, centre.Y - r }, { centre.X + r, centre.Y + r } };
}

TToolId RectangleToolOf(const TRectangleInfo &info)
{
    // IsDefineArea outranks IsFilled: a selection is made even when the fill flag is also set.
    if (info.IsDefineArea)
        return T::DefineRectangle;
    return info.IsFilled ? T::FilledRectangle : T::Rectangle;
}

TToolId CircleToolOf(const TCircleInfo &info)
{
    if (info.IsDefineArea)
        return T::DefineCircle;
    return info.IsFilled ? T::FilledCircle : T::Circle;
}

bool CopyAreaCells(const TCopyAreaInfo &info, int width, int height, QRect &area, QString *error)
{
    // A negative typed width or height becomes 0, which makes the rectangle empty so the clip test
    // below fails.
    const QRect typedArea(typed(info.LeftBottomX) - 1, typed(info.LeftBottomY) - 1,
        std::max(0, typed(info.Width)), std::max(0, typed(info.Height)));
    // Only the part inside the picture is kept. An area entirely outside it ends up empty and is
    // reported.
    const QRect clipped = typedArea.intersected(QRect(0, 0, std::max(0, width), std::max(0, height)));
    if (clipped.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::NumericCopyOutside));
    area = clipped;
    return true;
}

bool PasteToCell(const TPasteInfo &info, int width, int height, TPoint &cell, QString *error)
{
    const TPoint at { typed(info.LeftTopX) - 1, typed(info.LeftTopY) - 1 };
    // A typed 0 becomes the cell -1 and fails this check, just as a value past the picture's edge
    // does.
    if (at.X < 0 || at.Y < 0 || at.X >= width || at.Y >= height)
        return Fail(error, GetUiMessage(UiKey::String::NumericPasteOutside));
    cell = at;
    return true;
}

void PlaceNumericShape(TPatternGrid &grid, TToolId tool, const TCellPair &cells)
{
    // The tool without an object first, so that choosing the shape's tool makes a fresh
    // object even when that tool is the current one.
    grid.Tools().SetDrawTool(T::NoTool);
    grid.Tools().SetDrawTool(tool);
    // The tool row's MakesSelection flag picks the slot: the region object for a selection,
    // otherwise the drawing object.
    const bool selection = ToolRow(tool).MakesSelection;
    std::unique_ptr<TCustomLine> &slot
        = selection ? grid.Tools().RegionObjectSlot() : grid.Tools().DrawObjectSlot();
    // A selection tool keeps the selection's object when its class fits: start afresh.
    if (selection)
        grid.Tools().CreateDrawObject(slot, tool, true);
    // A tool that produced no object leaves an empty slot, and nothing is placed.
    if (!slot)
        return;
    TCustomLine &shape = *slot;
    // Clearing first removes any earlier vertices, so the two AddPoint calls give exactly the two
    // corners.
    shape.Clear();
    // Grid objects hold picture cells at the scale 1 (painting alone maps them onto the
    // view), so the corners go in unchanged.
    shape.AddPoint(cells.First);
    shape.AddPoint(cells.Second);
    shape.SetMode(TDrawMode::Selected);
    if (selection)
        grid.Selection().SetSelectionRegion(shape.CreateRegion().ToRegion());
    grid.Repaint();
}

bool CopyNumericArea(TPatternGrid &grid, const QRect &area, QString *error)
{
    // This guards against an empty rectangle from a caller that did not go through CopyAreaCells.
    if (area.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::NumericCopyOutside));
    PlaceNumericShape(
        grid, T::DefineRectangle, { { area.left(), area.top() }, { area.right(), area.bottom() } });
    // A failed grid copy reports the same message as an area outside the picture.
    if (!grid.Floating().Copy())
        return Fail(error, GetUiMessage(UiKey::String::NumericCopyOutside));
    return true;
}

bool PasteNumericAt(TPatternGrid &grid, TPoint cell, QString *error)
{
    return grid.Floating().PasteFromClipboard(cell, true, error);
}

void PlaceBeeLine(TPatternGrid &grid, const TBeeLineInfo &info)
{
    PlaceNumericShape(grid, T::BeeLine, BeeLineCells(info, grid.Picture().height()));
}

void PlaceRectangle(TPatternGrid &grid, const TRectangleInfo &info)
{
    PlaceNumericShape(grid, RectangleToolOf(info), RectangleCells(info, grid.Picture().height()));
}

void PlaceCircle(TPatternGrid &grid, const TCircleInfo &info)
{
    PlaceNumericShape(grid, CircleToolOf(info), CircleCells(info, grid.Picture().height()));
}
