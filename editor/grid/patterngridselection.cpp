// The selection's commands of the pattern grid: selecting everything, filling, outlining
// and shifting the selection, and clearing colours in it.
#include "editor/grid/patterngrid.h"

#include "core/palette/regions.h"
#include "core/picture/imageproc.h"
#include "editor/shapes/customline.h"

#include <algorithm>
#include <array>

namespace {

// The box of a non-empty area, inclusive, or false.
bool inclusiveBox(const TRect &exclusive, TRect &box)
{
    if (exclusive.Right <= exclusive.Left || exclusive.Bottom <= exclusive.Top)
        return false;
    box = { exclusive.Left, exclusive.Top, exclusive.Right - 1, exclusive.Bottom - 1 };
    return true;
}

// One column left (or right) cyclically over the rows top .. bottom - 1 of the columns
// left .. right - 1.
void shiftRowsInBox(QImage &picture, const TRect &box, bool left)
{
    const int n = box.Right - box.Left;
    if (n < 2)
        return;
    for (int y = box.Top; y < box.Bottom; ++y) {
        std::uint8_t *row = picture.scanLine(y) + box.Left;
        if (left)
            std::rotate(row, row + 1, row + n);
        else
            std::rotate(row, row + n - 1, row + n);
    }
}

} // namespace

void TPatternGrid::ClearRegion()
{
    CancelRegionObject();
    Repaint();
}

void TPatternGrid::CancelRegionObject()
{
    const bool had = !m_selectionRegion.isEmpty();
    ClearSelectionRegion();
    if (had)
        NotifyEditState();
}

void TPatternGrid::SelectAll()
{
    m_floating.DropFloatingObjects();
    if (m_picture.isNull())
        return;
    CreateDrawObject(m_regionObject, TToolId::DefineRectangle, true);
    if (m_regionObject) {
        m_regionObject->AddPoint({ 0, 0 });
        m_regionObject->AddPoint({ m_picture.width() - 1, m_picture.height() - 1 });
        m_regionObject->SetMode(TDrawMode::Ready);
    }
    m_selectionRegion = QRegion(0, 0, m_picture.width(), m_picture.height());
    Repaint();
    NotifyEditState();
}

void TPatternGrid::FillRegion(std::uint8_t index)
{
    TRect box;
    if (m_picture.isNull()
        || !inclusiveBox(ClampedRegionBox(m_selectionRegion, m_picture.width(), m_picture.height()), box))
        return;
    FillRegionWithIndex(m_picture, m_selectionRegion, index);
    NotifyRefreshView(1);
    RecordRectUndoStep(box, false, false);
    m_view.RebuildReducedView();
    Repaint();
}

// The outline is the selection's own edge: every selected cell with a side on a cell that
// is not selected (or on the picture's edge).
void TPatternGrid::PaintRegionBorder()
{
    TRect area;
    if (m_picture.isNull()
        || !inclusiveBox(ClampedRegionBox(m_selectionRegion, m_picture.width(), m_picture.height()), area))
        return;
    const int w = area.Right - area.Left + 1, h = area.Bottom - area.Top + 1;
    // The selected cells of the box, with a frame of unselected cells round them.
    std::vector<std::uint8_t> in(std::size_t(w + 2) * std::size_t(h + 2), 0);
    for (const QRect &r : m_selectionRegion) {
        const QRect c = r.intersected(QRect(area.Left, area.Top, w, h));
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::fill_n(in.begin() + std::ptrdiff_t(std::size_t(y - area.Top + 1) * std::size_t(w + 2))
                    + (c.left() - area.Left + 1),
                c.width(), 1);
    }
    const auto at
        = [&in, w](int x, int y) { return in[std::size_t(y + 1) * std::size_t(w + 2) + std::size_t(x + 1)]; };
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = m_picture.scanLine(area.Top + y) + area.Left;
        for (int x = 0; x < w; ++x)
            if (at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)))
                row[x] = m_colors.ForeIndex();
    }
    RecordRectUndoStep(area, false, false);
    m_view.RebuildReducedView();
    Repaint();
}

bool TPatternGrid::MoveRegionContent(int code)
{
    if (m_picture.isNull() || code < -3 || code > 3 || code == 0)
        return false;
    TRect box = ClampedRegionBox(m_selectionRegion, m_picture.width(), m_picture.height());
    if (box.Right <= box.Left || box.Bottom <= box.Top)
        return false;
    if (code == 3 || code == -3) {
        // Down or up over the whole height of the picture in the box's columns.
        box.Top = 0;
        box.Bottom = m_picture.height();
        code /= 3;
    }
    if (code == 1 || code == -1)
        MoveRegionPixels(m_picture, box, code);
    else
        shiftRowsInBox(m_picture, box, code == 2);
    // Only the box changed: its cells are the step, whatever the rules say, as a
    // whole-picture step would keep them.
    RecordRectUndoStep({ box.Left, box.Top, box.Right - 1, box.Bottom - 1 }, true, true);
    m_view.RebuildReducedView();
    Repaint();
    return true;
}

void TPatternGrid::ClearColorsInSelection(const std::vector<std::uint8_t> &indexes)
{
    if (m_picture.isNull())
        return;
    TRect box = ClampedRegionBox(m_selectionRegion, m_picture.width(), m_picture.height());
    if (box.Right <= box.Left || box.Bottom <= box.Top)
        box = { 0, 0, m_picture.width(), m_picture.height() };
    // Cells are compared by colour: every entry showing a listed colour is cleared.
    std::array<bool, 256> clear {};
    for (std::uint8_t i : indexes) {
        const TColor c = GetPaletteColor(m_palette, i);
        for (int j = 0; j < 256; ++j)
            if (GetPaletteColor(m_palette, j) == c)
                clear[std::size_t(j)] = true;
    }
    for (int y = box.Top; y < box.Bottom; ++y) {
        std::uint8_t *row = m_picture.scanLine(y);
        for (int x = box.Left; x < box.Right; ++x)
            if (clear[row[x]])
                row[x] = m_colors.BackIndex();
    }
}
