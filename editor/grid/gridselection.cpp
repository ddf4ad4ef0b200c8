// The selection of the pattern grid and its commands: selecting everything, filling,
// outlining and shifting the selected cells, clearing colours in them.
#include "editor/grid/gridselection.h"

#include "core/palette/regions.h"
#include "core/picture/imageproc.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <algorithm>
#include <array>

namespace {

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

bool TGridSelection::pictureBox(TRect &box) const
{
    const QImage &picture = m_grid.Picture();
    if (picture.isNull())
        return false;
    const TRect exclusive = ClampedRegionBox(m_region, picture.width(), picture.height());
    if (exclusive.Right <= exclusive.Left || exclusive.Bottom <= exclusive.Top)
        return false;
    box = { exclusive.Left, exclusive.Top, exclusive.Right - 1, exclusive.Bottom - 1 };
    return true;
}

void TGridSelection::recordBox(const TRect &box)
{
    m_grid.RecordRectUndoStep(box, false, false);
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
}

void TGridSelection::ClearSelectionRegion()
{
    m_region = QRegion();
    if (TCustomLine *outline = m_grid.Tools().RegionObject())
        outline->Clear();
}

void TGridSelection::ClearRegion()
{
    CancelRegionObject();
    m_grid.Repaint();
}

void TGridSelection::CancelRegionObject()
{
    const bool had = !m_region.isEmpty();
    ClearSelectionRegion();
    if (had)
        m_grid.NotifyEditState();
}

void TGridSelection::SelectAll()
{
    m_grid.Floating().DropFloatingObjects();
    const QImage &picture = m_grid.Picture();
    if (picture.isNull())
        return;
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().RegionObjectSlot();
    m_grid.Tools().CreateDrawObject(slot, TToolId::DefineRectangle, true);
    if (slot) {
        slot->AddPoint({ 0, 0 });
        slot->AddPoint({ picture.width() - 1, picture.height() - 1 });
        slot->SetMode(TDrawMode::Ready);
    }
    m_region = QRegion(0, 0, picture.width(), picture.height());
    m_grid.Repaint();
    m_grid.NotifyEditState();
}

void TGridSelection::FillRegion(std::uint8_t index)
{
    TRect box;
    if (!pictureBox(box))
        return;
    FillRegionWithIndex(m_grid.Picture(), m_region, index);
    m_grid.NotifyRefreshView(1);
    recordBox(box);
}

// The outline is the selection's own edge: every selected cell with a side on a cell that
// is not selected (or on the picture's edge).
void TGridSelection::PaintRegionBorder()
{
    TRect area;
    if (!pictureBox(area))
        return;
    const int w = area.Right - area.Left + 1, h = area.Bottom - area.Top + 1;
    // The selected cells of the box, with a frame of unselected cells round them.
    std::vector<std::uint8_t> in(std::size_t(w + 2) * std::size_t(h + 2), 0);
    for (const QRect &r : m_region) {
        const QRect c = r.intersected(QRect(area.Left, area.Top, w, h));
        for (int y = c.top(); y <= c.bottom(); ++y)
            std::fill_n(in.begin() + std::ptrdiff_t(std::size_t(y - area.Top + 1) * std::size_t(w + 2))
                    + (c.left() - area.Left + 1),
                c.width(), 1);
    }
    const auto at
        = [&in, w](int x, int y) { return in[std::size_t(y + 1) * std::size_t(w + 2) + std::size_t(x + 1)]; };
    QImage &picture = m_grid.Picture();
    const auto fore = std::uint8_t(m_grid.Colors().ForeIndex());
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = picture.scanLine(area.Top + y) + area.Left;
        for (int x = 0; x < w; ++x)
            if (at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)))
                row[x] = fore;
    }
    recordBox(area);
}

bool TGridSelection::MoveRegionContent(int code)
{
    QImage &picture = m_grid.Picture();
    if (picture.isNull() || code < -3 || code > 3 || code == 0)
        return false;
    TRect box = ClampedRegionBox(m_region, picture.width(), picture.height());
    if (box.Right <= box.Left || box.Bottom <= box.Top)
        return false;
    if (code == 3 || code == -3) {
        // Down or up over the whole height of the picture in the box's columns.
        box.Top = 0;
        box.Bottom = picture.height();
        code /= 3;
    }
    if (code == 1 || code == -1)
        MoveRegionPixels(picture, box, code);
    else
        shiftRowsInBox(picture, box, code == 2);
    // Only the box changed: its cells are the step, whatever the rules say, as a
    // whole-picture step would keep them.
    m_grid.RecordRectUndoStep({ box.Left, box.Top, box.Right - 1, box.Bottom - 1 }, true, true);
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
    return true;
}

void TGridSelection::ClearColorsInSelection(const std::vector<std::uint8_t> &indexes)
{
    QImage &picture = m_grid.Picture();
    if (picture.isNull())
        return;
    TRect box = ClampedRegionBox(m_region, picture.width(), picture.height());
    if (box.Right <= box.Left || box.Bottom <= box.Top)
        box = { 0, 0, picture.width(), picture.height() };
    // Cells are compared by colour: every entry showing a listed colour is cleared.
    const TPalette256 &palette = m_grid.Palette();
    std::array<bool, 256> clear {};
    for (std::uint8_t i : indexes) {
        const TColor c = GetPaletteColor(palette, i);
        for (int j = 0; j < 256; ++j)
            if (GetPaletteColor(palette, j) == c)
                clear[std::size_t(j)] = true;
    }
    const auto back = std::uint8_t(m_grid.Colors().BackIndex());
    for (int y = box.Top; y < box.Bottom; ++y) {
        std::uint8_t *row = picture.scanLine(y);
        for (int x = box.Left; x < box.Right; ++x)
            if (clear[row[x]])
                row[x] = back;
    }
}
