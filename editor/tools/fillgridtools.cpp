// The fill and colour-change tools of the pattern grid.
#include "editor/tools/fillgridtools.h"

#include "core/picture/floodfill.h"
#include "editor/grid/patterngrid.h"

#include <QRect>

namespace {

TRect inclusiveRect(const QRect &r)
{
    return TRect { r.left(), r.top(), r.right(), r.bottom() };
}

// A change of most of the picture is a whole-picture step, as long as the recorder's rules
// could not put a cell back (no selection, no start-point filter; the callers leave
// protected colours alone); otherwise the cells that changed in box form the step. Both
// keep the cells packed. A step that cannot be kept takes the change back.
void recordFilledArea(TPatternGrid &grid, const QRect &box, long long changed, bool rules)
{
    const QImage &picture = grid.Picture();
    const long long pictureCells = static_cast<long long>(picture.width()) * picture.height();
    const bool rulesCannotReject
        = !rules || (grid.SelectionRegion().isEmpty() && !grid.PointStyle()[0] && !grid.PointStyle()[1]);
    if (changed * 6 > 2 * pictureCells && rulesCannotReject) {
        if (!grid.SaveWholePictureUndoStep() && grid.RestorePictureFromRef())
            return;
        grid.RebuildDisplayBitmap(); // RefBitmap := Picture
    } else {
        grid.RecordRectUndoStep(inclusiveRect(box), !rules, !rules);
    }
    grid.View().RebuildReducedView();
    grid.Repaint();
    grid.NotifyMainWindow();
}

// The pressed cell's index and the fore index it is to take; false outside the picture.
bool pressedIndexes(TPatternGrid &grid, TPoint cell, std::uint8_t &from, std::uint8_t &to)
{
    if (!grid.InsidePicture(cell))
        return false;
    from = grid.Picture().constScanLine(cell.Y)[cell.X];
    to = std::uint8_t(grid.Colors().ForeIndex());
    return true;
}

} // namespace

// The picture is a matrix of indexes: another index that only looks the same stays. The
// cells that changed inside the fill's box form one undo step, under the recorder's rules.
void TFillColorTool::Press(const TCellEvent &e)
{
    std::uint8_t from = 0, to = 0;
    if (!pressedIndexes(m_grid, e.Cell, from, to))
        return;
    QImage &picture = m_grid.Picture();
    // A protected colour is never painted over: the recorder would put every cell back.
    if (from == to || m_grid.ColorSet().test(from))
        return;
    const TFillResult fill = FloodFillIndex(picture, QPoint(e.Cell.X, e.Cell.Y), to);
    if (fill.Changed > 0)
        recordFilledArea(m_grid, fill.Box, fill.Changed, true);
}

// Protected or not: one recolouring of the box.
void TChangeColorTool::Press(const TCellEvent &e)
{
    std::uint8_t from = 0, to = 0;
    if (!pressedIndexes(m_grid, e.Cell, from, to))
        return;
    QImage &picture = m_grid.Picture();
    QRect box = picture.rect();
    const QRegion selection = m_grid.SelectionRegion();
    if (!selection.isEmpty())
        box &= selection.boundingRect();
    const TFillResult change = ReplaceIndexInBox(picture, box, from, to);
    if (change.Changed > 0)
        recordFilledArea(m_grid, change.Box, change.Changed, false);
}
