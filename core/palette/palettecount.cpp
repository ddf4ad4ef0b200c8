// Counting the colours of a picture, ordering them by use, and finding free entries.
#include "core/palette/palette.h"

#include "core/base/rowchunks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {
using TPartCounts = std::array<std::array<std::int64_t, 256>, 4>;

// Adds the cells of rows first .. end - 1 to the partial histograms. Four of them break the
// store-to-load chain on runs of one colour; eight cells of one index, as in the flat areas
// of a pattern, count in one step.
void countRows(const QImage &bmp, int first, int end, TPartCounts &part)
{
    const int w = bmp.width();
    for (int y = first; y < end; ++y) {
        const std::uint8_t *row = bmp.constScanLine(y);
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, sizeof eight);
            // Multiplying by 0x0101010101010101 copies row[x] into all eight bytes, so equality
            // means all eight cells hold that index, whatever the byte order. The run is added to
            // the histogram picked by (x >> 3) & 3; for example, x = 16 adds 8 to part[2].
            if (eight == row[x] * 0x0101010101010101ull) {
                part[(x >> 3) & 3][row[x]] += 8;
                continue;
            }
            ++part[0][row[x]];
            ++part[1][row[x + 1]];
            ++part[2][row[x + 2]];
            ++part[3][row[x + 3]];
            ++part[0][row[x + 4]];
            ++part[1][row[x + 5]];
            ++part[2][row[x + 6]];
            ++part[3][row[x + 7]];
        }
        // These are the cells left when the width is not a multiple of 8; a width of 13 leaves 5,
        // all counted in part[0].
        for (; x < w; ++x)
            ++part[0][row[x]];
    }
}
} // namespace

int CountColorUse(const QImage &bmp, TColorCounts &counts)
{
    // Chunks of rows on several threads, each counted apart and added to the totals.
    std::array<std::int64_t, 256> total {};
    // Each chunk counts into its own local part, so the lock is needed only while that chunk's
    // sums are added to the shared totals.
    std::mutex adding;
    RunRowChunks(bmp.height(), RowChunkThreads(bmp.width(), bmp.height()), [&](int first, int end) {
        TPartCounts part {};
        countRows(bmp, first, end, part);
        const std::lock_guard lock(adding);
        for (int i = 0; i < 256; ++i)
            total[std::size_t(i)] += part[0][std::size_t(i)] + part[1][std::size_t(i)]
                + part[2][std::size_t(i)] + part[3][std::size_t(i)];
    });
    int used = 0;
    for (int i = 0; i < 256; ++i) {
        const std::int64_t n = total[std::size_t(i)];
        // Totals are kept in 64 bits and clamped to INT32_MAX when stored. The result counts every
        // index with at least one cell, so it lies between 0 and 256.
        counts[i] = { i, static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)) };
        if (n != 0)
            ++used;
    }
    return used;
}

void SortColorCountsDesc(TColorCounts &counts)
{
    // This selection sort puts larger counts first. Equal counts may change order through the
    // swap. The last position is settled once 255 passes are done.
    for (int i = 0; i < 255; ++i) {
        int best = i;
        for (int j = i + 1; j < 256; ++j)
            if (counts[j].Count > counts[best].Count)
                best = j;
        std::swap(counts[i], counts[best]);
    }
}

int UsedColorPairs(TPalettePairs &pairs, const TPalette256 &palette, const TColorCounts &sortedCounts)
{
    int used = 0;
    for (int i = 0; i < 256; ++i) {
        // The index is masked to 0..255 only for the palette lookup, while the pair keeps the
        // Index as given. Unused entries get black.
        const int index = sortedCounts[i].Index & 0xFF;
        pairs[i].Index = sortedCounts[i].Index;
        if (sortedCounts[i].Count != 0) {
            pairs[i].Color = palette[index];
            ++used;
        } else {
            pairs[i].Color = { 0, 0, 0, 0 };
        }
    }
    return used;
}

int CountSortedColorPairs(const QImage &bmp, TPalettePairs &pairs, TColorCounts &counts)
{
    // After sorting, pairs[i] and counts[i] describe the same colour. Colours are read from the
    // picture's own colour table.
    CountColorUse(bmp, counts);
    SortColorCountsDesc(counts);
    TPalette256 own;
    GetBitmapPalette(bmp, own);
    return UsedColorPairs(pairs, own, counts);
}

int SortPictureColors(const QImage &bmp, TPalettePairs &pairs, TPalette256 &palette)
{
    TColorCounts counts;
    const int used = CountSortedColorPairs(bmp, pairs, counts);
    // The palette is filled from the picture's table before PairsToPalette writes the sorted pairs
    // into it.
    GetBitmapPalette(bmp, palette);
    PairsToPalette(palette, pairs);
    return used;
}

void GetUsedColorsByFrequency(const QImage &bmp, const TPalette256 &palette, TColorArray &colors)
{
    TColorCounts counts;
    // Zero counts sort last, so the first used entries after sorting are exactly the colours that
    // occur.
    const int used = CountColorUse(bmp, counts);
    SortColorCountsDesc(counts);
    colors.setLength(used);
    for (int i = 0; i < used; ++i)
        colors[i] = PlainColor(palette[counts[i].Index]);
}

void GetColorIndexBounds(const QImage &bmp, int index, TRect &r)
{
    const int w = bmp.width(), h = bmp.height();
    // Left and Top start at the far edges and Right and Bottom at 0, so each match widens the box.
    // With no match, Right (0) < Left (w) sets Left to 0, and the same happens for Top, giving (0,
    // 0, 0, 0).
    r = { w, h, 0, 0 };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = bmp.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (row[x] != index)
                continue;
            r.Left = std::min(r.Left, x);
            r.Top = std::min(r.Top, y);
            r.Right = std::max(r.Right, x);
            r.Bottom = std::max(r.Bottom, y);
        }
    }
    if (r.Right < r.Left)
        r.Left = r.Right;
    if (r.Bottom < r.Top)
        r.Top = r.Bottom;
}

bool IsColumnUniform(const QImage &bmp, int col)
{
    if (col < 0 || col >= bmp.width() || bmp.height() == 0)
        return true;
    // Only red, green and blue are compared, with alpha masked off. An index past the end of the
    // table counts as 0.
    const QList<QRgb> table = bmp.colorTable();
    auto colourOf = [&](int index) { return index < table.size() ? (table[index] & 0xFFFFFF) : 0u; };
    const QRgb first = colourOf(bmp.constScanLine(0)[col]);
    for (int y = 1, h = bmp.height(); y < h; ++y)
        if (colourOf(bmp.constScanLine(y)[col]) != first)
            return false;
    return true;
}

// With unsorted counts, as CountColorUse leaves them, the position equals the colour index. The
// result is -1 when all 256 are used.
int FindFirstUnusedEntry(const TColorCounts &counts)
{
    for (int i = 0; i < 256; ++i)
        if (counts[i].Count == 0)
            return i;
    return -1;
}

TColor PickUnusedColor(int index, TPalette256 &palette, const TColorCounts &counts)
{
    // This covers the -1 from FindFirstUnusedEntry; the palette is left untouched.
    if (index < 0 || index > 255)
        return 0;
    // Each channel value used by any used entry is marked, separately for red, green and blue.
    bool mark[3][256] = {};
    for (int i = 0; i < 256; ++i) {
        if (counts[i].Count == 0)
            continue;
        const int v = counts[i].Index & 0xFF;
        mark[0][palette[v].Red] = true;
        mark[1][palette[v].Green] = true;
        mark[2][palette[v].Blue] = true;
    }
    std::uint8_t channel[3] = { 0, 0, 0 };
    for (int c = 0; c < 3; ++c) {
        int found = -1;
        // The search starts at 126 and goes upward, then from 125 downward; if reds 126 and 127
        // are used, red 128 is chosen. If all 256 values are marked, the channel becomes 0.
        for (int v = 126; v <= 255 && found < 0; ++v)
            if (!mark[c][v])
                found = v;
        for (int v = 125; v >= 0 && found < 0; --v)
            if (!mark[c][v])
                found = v;
        channel[c] = std::uint8_t(std::max(found, 0));
    }
    palette[index] = { channel[0], channel[1], channel[2], 0 };
    return PaletteIndexToColor(palette, index);
}

int AllocFreePaletteColor(const QImage &bmp, TColor &newColor, TPalette256 &palette)
{
    // The palette is first replaced by the picture's table. The function returns -1 and a colour
    // of 0 when no entry is free.
    GetBitmapPalette(bmp, palette);
    TColorCounts counts;
    CountColorUse(bmp, counts);
    const int index = FindFirstUnusedEntry(counts);
    newColor = PickUnusedColor(index, palette, counts);
    return index;
}
