/*
 * Widens an indexed picture with a selvedge strip on each side. BuildClothSideStrip fills a strip
 * with one palette index and tiles the side's weave into it in a black index. CheckClothSides
 * refuses bad warp counts, missing colours and results that are too wide. JoinClothSides copies
 * the left strip, the picture and the right strip row by row into a new picture. AddClothSides
 * checks first, looks up black only when a side has a weave, runs the join as one whole-picture
 * command on the grid and reports the new size.
 */
#include "editor/technique/selvedges.h"

#include "core/base/error.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"

#include <cstring>

namespace {
// The width limit is applied to the joined picture before the general size check of
// CheckPatternSize.
constexpr int MaxPatternWidth = 65535;

// A weave counts only when it has at least one warp and its first warp has at least one weft; the
// strip builder and AddClothSides both rely on this to decide whether black is needed.
bool hasWeave(const TWeaveArray &weave)
{
    return !weave.isEmpty() && !weave[0].isEmpty();
}
} // namespace

QImage BuildClothSideStrip(const TClothSide &side, int height, const TPalette256 &palette, int blackIndex)
{
    // Returns an empty image for no warps, no rows or a colour outside 0..255; JoinClothSides then
    // gives that side a width of 0.
    if (side.Warps <= 0 || height <= 0 || side.ColorIndex < 0 || side.ColorIndex > 255)
        return QImage();
    QImage strip = NewPicture(side.Warps, height, palette);
    strip.fill(uint(side.ColorIndex));
    // Without a weave or a usable black index the strip stays plain.
    if (!hasWeave(side.Weave) || blackIndex < 0 || blackIndex > 255)
        return strip;
    // The strip is one colour, so every cell on a weave point is tiled: cell (x, y) falls on
    // weave cell [x mod W][H - 1 - ((height - 1 - y) mod H)], the weave anchored at the
    // strip's bottom-left cell as the tiling scan anchors it.
    const int ww = int(side.Weave.size()), wh = int(side.Weave[0].size());
    for (int y = 0; y < height; ++y) {
        // Example with height 10 and weave height 4: y = 9 (the bottom row) gives weft 4 - 1 - 0 =
        // 3, y = 6 gives 3 - 3 = 0, and y = 5 gives 3 again, so the weave repeats every fourth row
        // counted up from the bottom.
        const int weft = wh - 1 - (height - 1 - y) % wh;
        uchar *row = strip.scanLine(y);
        for (int x = 0; x < side.Warps; ++x) {
            const TDynamicByteArray &warp = side.Weave[x % ww];
            // The bound check skips wefts beyond a warp that is shorter than the first warp, whose
            // length sets wh.
            if (weft < warp.size() && warp[weft] == 1)
                row[x] = uchar(blackIndex);
        }
    }
    return strip;
}

bool CheckClothSides(
    const TClothSide &left, const TClothSide &right, int patternWidth, int patternHeight, QString *error)
{
    // Both sides get the same checks; the colour message names the side that failed.
    for (const TClothSide *side : { &left, &right }) {
        if (side->Warps < 0)
            return Fail(error, GetUiMessage(UiKey::String::ClothSideBadWarps));
        if (side->Warps > 0 && (side->ColorIndex < 0 || side->ColorIndex > 255))
            return Fail(error,
                GetUiMessage(UiKey::String::ClothSideNoColor)
                    .arg(GetUiMessage(side == &left ? UiKey::String::Left_Side : UiKey::String::Right_Side)));
    }
    // The sum is taken in 64 bits so that large warp counts cannot overflow before the comparison;
    // for example 65,000 + 300 + 300 = 65,600 is refused.
    const qint64 width = qint64(patternWidth) + left.Warps + right.Warps;
    if (width > MaxPatternWidth)
        return Fail(error, GetUiMessage(UiKey::String::ClothSideTooWide).arg(width).arg(MaxPatternWidth));
    return CheckPatternSize(width, patternHeight, error);
}

bool JoinClothSides(const QImage &picture, const TPalette256 &palette, const TClothSide &left,
    const TClothSide &right, int blackIndex, QImage &out, QString *error)
{
    // Only 8-bit indexed pictures are joined, because rows are copied one byte per cell; this
    // refusal sets no message.
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return false;
    if (!CheckClothSides(left, right, picture.width(), picture.height(), error))
        return false;
    const int h = picture.height();
    const QImage leftStrip = BuildClothSideStrip(left, h, palette, blackIndex);
    const QImage rightStrip = BuildClothSideStrip(right, h, palette, blackIndex);
    // A null strip from a refused or empty side adds no columns.
    const int lw = leftStrip.isNull() ? 0 : leftStrip.width();
    const int rw = rightStrip.isNull() ? 0 : rightStrip.width();
    const int w = picture.width();
    QImage joined = NewPicture(lw + w + rw, h, palette);
    for (int y = 0; y < h; ++y) {
        uchar *row = joined.scanLine(y);
        if (lw > 0)
            std::memcpy(row, leftStrip.constScanLine(y), std::size_t(lw));
        std::memcpy(row + lw, picture.constScanLine(y), std::size_t(w));
        if (rw > 0)
            std::memcpy(row + lw + w, rightStrip.constScanLine(y), std::size_t(rw));
    }
    // out is written only on success.
    out = joined;
    return true;
}

bool AddClothSides(TPatternGrid &grid, const TClothSide &left, const TClothSide &right, QString *error)
{
    const QImage &picture = grid.Picture();
    if (picture.isNull())
        return false;
    if (!CheckClothSides(left, right, picture.width(), picture.height(), error))
        return false;
    // Once the checks pass, zero warps on both sides returns true without recording a step.
    if (left.Warps == 0 && right.Warps == 0)
        return true;
    int black = -1;
    // Black is added to the palette only when some side has a weave; otherwise black stays -1 and
    // the strips are plain.
    if (hasWeave(left.Weave) || hasWeave(right.Weave)) {
        black = grid.Colors().AddBlackToPalette();
        if (black < 0)
            return Fail(error, GetUiMessage(UiKey::String::TileNoEntryForBlack));
    }
    // The palette is read after black may have been added, so the joined picture carries the black
    // entry.
    const TPalette256 palette = grid.Palette();
    QString joinError;
    const bool ok = grid.Commands().RunWholePictureCommand([&](QImage &current) {
        QImage joined;
        if (!JoinClothSides(current, palette, left, right, black, joined, &joinError))
            return false;
        current = joined;
        return true;
    });
    // The join's own message is preferred; otherwise the grid's last undo error is reported.
    if (!ok)
        return Fail(error, joinError.isEmpty() ? grid.LastUndoError() : joinError);
    grid.SetModified();
    // The view's new column and row counts are passed on after the picture has widened.
    grid.NotifyPatternSize(grid.View().ColCount(), grid.View().RowCount());
    return true;
}
