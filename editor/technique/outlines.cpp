#include "editor/technique/outlines.h"

#include "core/base/error.h"
#include "core/base/progress.h"
#include "core/base/rowchunks.h"
#include "core/palette/regions.h"
#include "core/settings/uitexts.h"
#include "editor/grid/cellstep.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Marks the cells L .. R - 1 of a row that are fore with back among their four neighbours,
// cyclic across the edges: flags[x] is 1 or 0. The inner cells run as one plain loop the
// compiler turns into vector code; the first and last column wrap around.
void markSketchRow(const std::uint8_t *__restrict up, const std::uint8_t *__restrict row,
    const std::uint8_t *__restrict down, int w, int L, int R, std::uint8_t fore, std::uint8_t back,
    std::uint8_t *__restrict flags)
{
    const auto cell = [&](int x) {
        return std::uint8_t(row[x] == fore
            && (row[(x + w - 1) % w] == back || row[(x + 1) % w] == back || up[x] == back
                || down[x] == back));
    };
    const int innerFrom = std::max(L, 1), innerTo = std::min(R, w - 1);
    for (int x = innerFrom; x < innerTo; ++x)
        flags[x] = std::uint8_t((row[x] == fore)
            & ((row[x - 1] == back) | (row[x + 1] == back) | (up[x] == back) | (down[x] == back)));
    if (L == 0)
        flags[0] = cell(0);
    if (w > 1 && R == w)
        flags[w - 1] = cell(w - 1);
}

// The flagged cells from..R - 1 stepping by two, appended to found; eight flags are looked
// at together since most are clear.
void collectSketchRow(
    const std::uint8_t *flags, int from, int R, int y, const QRegion *clip, std::vector<TPoint> &found)
{
    // The flags of the cells of the wrong parity are not looked at.
    const std::uint64_t wanted = (from & 1) ? 0xff00ff00ff00ff00ull : 0x00ff00ff00ff00ffull;
    int x = from & ~7;
    for (; x < R; x += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, flags + x, std::size_t(std::min(8, R - x)));
        if ((word & wanted) == 0)
            continue;
        for (int i = std::max(x, from) - x; i < 8 && x + i < R; ++i)
            if (((x + i - from) & 1) == 0 && flags[x + i] && (!clip || clip->contains(QPoint(x + i, y))))
                found.push_back({ x + i, y });
    }
}

// Marks the blocks of a band (count rows of width w, blocks needles wide) that hold more
// than one index and a cell of fore: no other block changes. Per cell, whether it differs
// from its left neighbour in the first row (within the block) or from the first row's cell
// above it, and whether it is fore, in plain passes that run as vector code; then per block
// whether any cell does. A noisy picture costs no more than a flat one.
void markMixedBlocks(const std::vector<const std::uint8_t *> &rows, int count, int w, int needles,
    std::uint8_t fore, std::vector<char> &mixed, std::vector<std::uint8_t> &differs,
    std::vector<std::uint8_t> &isFore)
{
    differs.assign(std::size_t(w), 0);
    isFore.assign(std::size_t(w), 0);
    std::uint8_t *d = differs.data(), *f = isFore.data();
    const std::uint8_t *first = rows[0];
    for (int x = 1; x < w; ++x)
        d[x] = std::uint8_t(first[x] != first[x - 1]);
    for (int x = 0; x < w; x += needles)
        d[x] = 0; // a block's first cell has no left neighbour in the block
    for (int x = 0; x < w; ++x)
        f[x] = std::uint8_t(first[x] == fore);
    for (int k = 1; k < count; ++k) {
        const std::uint8_t *row = rows[std::size_t(k)];
        for (int x = 0; x < w; ++x) {
            d[x] |= std::uint8_t(row[x] != first[x]);
            f[x] |= std::uint8_t(row[x] == fore);
        }
    }
    std::fill(mixed.begin(), mixed.end(), 0);
    for (int left = 0, b = 0; left < w; left += needles, ++b) {
        std::uint8_t anyDiffers = 0, anyFore = 0;
        for (int x = left, right = std::min(w, left + needles); x < right; ++x) {
            anyDiffers |= d[x];
            anyFore |= f[x];
        }
        mixed[std::size_t(b)] = char(anyDiffers & anyFore);
    }
}

// The first block from on that is marked mixed, or the end of the marks; eight marks are
// looked at together since most are clear.
int nextMixed(const std::vector<char> &mixed, int from)
{
    const int n = int(mixed.size());
    int i = from;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, mixed.data() + i, 8);
        if (word != 0)
            break;
    }
    while (i < n && !mixed[std::size_t(i)])
        ++i;
    return i;
}

} // namespace

TLineArray TabbySketchCells(
    const QImage &picture, int fore, int back, const QRegion &selection, TSketchStart start)
{
    if (picture.isNull() || fore < 0 || fore > 255 || back < 0 || back > 255)
        return {};
    const int w = picture.width(), h = picture.height();
    const TRect box = selection.isEmpty() ? TRect { 0, 0, w, h } : ClampedRegionBox(selection, w, h);
    if (box.Width() <= 0 || box.Height() <= 0)
        return {};
    const int parity = start == TSketchStart::Single ? 1 : 0;
    const QRegion *clip = !selection.isEmpty() && selection.rectCount() > 1 ? &selection : nullptr;
    const std::uint8_t f = std::uint8_t(fore), b = std::uint8_t(back);
    // Chunks of rows on several threads, each with its own list, joined in row order.
    const int rows = box.Height();
    std::vector<std::vector<TPoint>> chunks(std::size_t((rows + RowChunkRows - 1) / RowChunkRows));
    ShowProgressGauge();
    TProgressSteps progress(rows);
    // The gauge moves with the chunks the calling thread takes, which come in row order.
    const std::thread::id caller = std::this_thread::get_id();
    RunRowChunks(rows, RowChunkThreads(box.Width(), rows), [&](int first, int end) {
        std::vector<std::uint8_t> flags(std::size_t(w) + 8, 0);
        std::vector<TPoint> &found = chunks[std::size_t(first / RowChunkRows)];
        for (int y = box.Top + first; y < box.Top + end; ++y) {
            markSketchRow(picture.constScanLine((y + h - 1) % h), picture.constScanLine(y),
                picture.constScanLine((y + 1) % h), w, box.Left, box.Right, f, b, flags.data());
            collectSketchRow(
                flags.data(), box.Left + ((box.Left + y + parity) & 1), box.Right, y, clip, found);
        }
        if (std::this_thread::get_id() == caller)
            progress.step(end);
    });
    progress.finish();
    std::size_t total = 0;
    for (const std::vector<TPoint> &c : chunks)
        total += c.size();
    auto out = TLineArray(qsizetype(total));
    TPoint *to = out.begin();
    for (const std::vector<TPoint> &c : chunks)
        to = std::copy(c.begin(), c.end(), to);
    return out;
}

namespace {
// The multi-needle outline of the bands of rows firstBand .. endBand - 1 (each `shuttles`
// rows), its points appended to toFore and toOther.
void sketchBands(const QImage &picture, int fore, int needles, int shuttles, int firstBand, int endBand,
    std::vector<TMultiSketchPoint> &toFore, std::vector<TMultiSketchPoint> &toOther)
{
    const int w = picture.width(), h = picture.height();
    std::vector<const std::uint8_t *> rows(std::size_t(shuttles), nullptr);
    std::vector<char> mixed(std::size_t(w / needles + 1), 0);
    std::vector<std::uint8_t> differs, isFore;
    for (int band = firstBand; band < endBand; ++band) {
        const int top = band * shuttles, bottom = std::min(h, top + shuttles);
        for (int y = top; y < bottom; ++y)
            rows[std::size_t(y - top)] = picture.constScanLine(y);
        // Most blocks hold one index only: nothing to count there.
        markMixedBlocks(rows, bottom - top, w, needles, std::uint8_t(fore), mixed, differs, isFore);
        for (int left = nextMixed(mixed, 0) * needles; left < w;
             left = nextMixed(mixed, left / needles + 1) * needles) {
            const int right = std::min(w, left + needles);
            int foreCount = 0, otherCount = 0;
            std::uint8_t lastOther = 0;
            for (int y = top; y < bottom; ++y) {
                const std::uint8_t *row = rows[std::size_t(y - top)];
                for (int x = left; x < right; ++x) {
                    if (row[x] == fore) {
                        ++foreCount;
                    } else {
                        ++otherCount;
                        lastOther = row[x];
                    }
                }
            }
            if (foreCount == 0 || otherCount == 0)
                continue;
            const bool toForeIndex = foreCount > otherCount;
            const std::uint8_t value = toForeIndex ? std::uint8_t(fore) : lastOther;
            std::vector<TMultiSketchPoint> &list = toForeIndex ? toFore : toOther;
            for (int y = top; y < bottom; ++y) {
                const std::uint8_t *row = rows[std::size_t(y - top)];
                for (int x = left; x < right; ++x)
                    if (row[x] != value)
                        list.push_back({ x, y, value });
            }
        }
    }
}

struct TSketchChunk {
    std::vector<TMultiSketchPoint> ToFore, ToOther;
};
} // namespace

bool MultiSketchPoints(
    const QImage &picture, int fore, int needles, int shuttles, TMultiSketchArray &points, QString *error)
{
    if (needles < MinSketchBlock || needles > MaxSketchBlock || shuttles < MinSketchBlock
        || shuttles > MaxSketchBlock)
        return Fail(error, GetUiMessage(UiKey::String::SketchBlockOutOfRange));
    const int w = picture.isNull() ? 0 : picture.width(), h = picture.isNull() ? 0 : picture.height();
    // Bands of rows are independent: chunks of them on several threads, each with its own
    // lists, joined in band order; the gauge moves with the calling thread's chunks.
    const int bands = (h + shuttles - 1) / shuttles;
    std::vector<TSketchChunk> chunks(std::size_t((bands + RowChunkRows - 1) / RowChunkRows));
    ShowProgressGauge();
    TProgressSteps progress(h);
    const std::thread::id caller = std::this_thread::get_id();
    RunRowChunks(bands, RowChunkThreads(w, h), [&](int first, int end) {
        TSketchChunk &chunk = chunks[std::size_t(first / RowChunkRows)];
        sketchBands(picture, fore, needles, shuttles, first, end, chunk.ToFore, chunk.ToOther);
        if (std::this_thread::get_id() == caller)
            progress.step(std::min(h, end * shuttles));
    });
    progress.finish();
    std::size_t total = 0;
    for (const TSketchChunk &c : chunks)
        total += c.ToFore.size() + c.ToOther.size();
    points = TMultiSketchArray(qsizetype(total));
    TMultiSketchPoint *to = points.begin();
    for (const TSketchChunk &c : chunks)
        to = std::copy(c.ToFore.begin(), c.ToFore.end(), to);
    for (const TSketchChunk &c : chunks)
        to = std::copy(c.ToOther.begin(), c.ToOther.end(), to);
    return true;
}

void RunTabbySketch(TPatternGrid &grid, TSketchStart start)
{
    const TLineArray cells = TabbySketchCells(
        grid.Picture(), grid.Colors().ForeIndex(), grid.Colors().BackIndex(), grid.SelectionRegion(), start);
    PaintCellsAsStep(grid, cells, std::uint8_t(grid.Colors().BackIndex()));
}

bool RunMultiSketch(TPatternGrid &grid, int needles, int shuttles, QString *error)
{
    TMultiSketchArray points;
    if (!MultiSketchPoints(grid.Picture(), grid.Colors().ForeIndex(), needles, shuttles, points, error))
        return false;
    PaintPointsAsStep(grid, points);
    return true;
}
