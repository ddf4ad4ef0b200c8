#pragma once
// What the benchmarks of commands on the pattern grid share: pictures of pseudo-random runs,
// a grid set up the same way for every benchmark, and the timed run of one command.

#include "core/palette/palette.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/technique/selvedges.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace bench {

// w x h cells in runs of 1 to 8 cells of one pseudo-random index (the same for a seed), the
// index's bits limited to indexMask: runs make the pictures look like patterns, not noise.
inline QImage RandomRunsPicture(
    int w, int h, const TPalette256 &pal, std::uint8_t indexMask, std::uint32_t seed = 12345)
{
    QImage img = NewPicture(w, h, pal);
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = img.scanLine(y);
        for (int x = 0; x < w;) {
            seed = seed * 1664525u + 1013904223u;
            const int run = 1 + int((seed >> 8) & 7);
            for (int i = 0; i < run && x < w; ++i)
                row[x++] = std::uint8_t((seed >> 24) & indexMask);
        }
    }
    return img;
}

// RandomRunsPicture(w, h, pal, indexMask), made on the first call for each size and kept:
// a program asks for its pictures with one palette and mask.
inline const QImage &KeptRunsPicture(int w, int h, const TPalette256 &pal, std::uint8_t indexMask)
{
    static std::map<std::pair<int, int>, QImage> made;
    QImage &img = made[{ w, h }];
    if (img.isNull())
        img = RandomRunsPicture(w, h, pal, indexMask);
    return img;
}

// The palette of the label and photo pictures: entry i is (i, 255 - i, 7i mod 256), all
// distinct, and entry 255 is black, so that a command that needs black finds it.
inline TPalette256 TechniquePalette()
{
    TPalette256 pal {};
    for (int i = 0; i < 255; ++i)
        pal[i] = { std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0 };
    pal[255] = { 0, 0, 0, 0 };
    return pal;
}

// A label-like picture: flat areas of indexes 1 to 7 on a ground of 0, pseudo-random
// rectangles of 8 to 263 cells a side, about one for each 20,000 cells (the same every time).
inline QImage LabelPicture(int w, int h)
{
    QImage img = NewPicture(w, h, TechniquePalette());
    img.fill(0);
    std::uint32_t seed = 4711;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % range);
    };
    const long long count = (long long)w * h / 20000 + 1;
    for (long long i = 0; i < count; ++i) {
        const int x0 = next(std::uint32_t(w)), y0 = next(std::uint32_t(h));
        const int x1 = std::min(w, x0 + 8 + next(256)), y1 = std::min(h, y0 + 8 + next(256));
        const int colour = 1 + next(7);
        for (int y = y0; y < y1; ++y)
            std::memset(img.scanLine(y) + x0, colour, std::size_t(x1 - x0));
    }
    return img;
}

// A photo-like picture as colour reduction leaves one: 32 indexes following smooth waves
// across and down, with pseudo-random noise of about one index that scatters single cells
// and short runs along every edge between two indexes (the same every time).
inline QImage PhotoPicture(int w, int h)
{
    QImage img = NewPicture(w, h, TechniquePalette());
    std::vector<float> across(std::size_t(w) * 2), down(static_cast<std::size_t>(h));
    for (std::size_t x = 0; x < across.size(); ++x)
        across[x] = float(9 * std::sin(double(x) * 0.0131));
    for (int y = 0; y < h; ++y)
        down[std::size_t(y)] = float(9 * std::cos(double(y) * 0.0097));
    std::uint32_t seed = 2718;
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = img.scanLine(y);
        const float *wave = across.data() + (y / 7) % w; // the waves lean as they go down
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = float(seed >> 8) * (3.0f / 16777216.0f) - 1.5f;
            const float v = 16 + wave[x] + down[std::size_t(y)] + noise;
            row[x] = std::uint8_t(std::clamp(int(v), 0, 31));
        }
    }
    return img;
}

// The border window's borders of 3 cells on every side.
inline TBordureOption AllSides3()
{
    TBordureOption o;
    o.LeftLength = o.RightLength = o.TopLength = o.BottomLength = 3;
    return o;
}

// A selvedge of 100 warps of the colour, with a 4 x 4 twill in black.
inline TClothSide Side100(int color)
{
    TClothSide s;
    s.ColorIndex = color;
    s.Warps = 100;
    s.Weave = MakeWeaveArray(4, 4);
    for (int i = 0; i < 4; ++i)
        s.Weave[i][i] = 1;
    return s;
}

// The usual anchor: one copy of img into a buffer copied into before, per iteration.
inline void CopyIntoKeptBuffer(benchmark::State &state, const QImage &img)
{
    QImage kept(img.width(), img.height(), QImage::Format_Indexed8);
    kept.fill(0);
    for (auto _ : state) {
        std::memcpy(kept.bits(), img.constBits(), std::size_t(img.sizeInBytes()));
        benchmark::DoNotOptimize(kept.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

// A grid in a 1920 x 1080 window at zoom 9 showing img, whose store keeps four steps of any
// size.
inline void PrepareGrid(TPatternGrid &g, const QImage &img)
{
    StartSettings().MaxUndoCount = 4;
    StartSettings().MaxBakDataSize = 1e9;
    g.View().SetClientSize(1920, 1080);
    g.SetPicture(img.copy());
    g.ReadPaletteFromPicture();
    g.RebuildDisplayBitmap();
    g.View().SetZoom(9);
}

// The grid's picture afresh before a run: an empty store, no repeat and no selection.
inline void ShowPicture(TPatternGrid &g, const QImage &img)
{
    g.UndoStore().Clear();
    g.SetPicture(img.copy());
    g.RebuildDisplayBitmap();
    g.Repeat().ResetRepeatSize();
    g.Selection().ClearSelectionRegion();
    g.Picture().bits(); // own cells, so that the command does not pay for a copy
}

using TGridCommand = std::function<bool(TPatternGrid &)>;

// Times the command on g, which shows img afresh before each run (untimed); the items are
// the picture's cells. The grid is left as the last run made it.
inline void RunGridCommand(
    benchmark::State &state, TPatternGrid &g, const QImage &img, const TGridCommand &command)
{
    PrepareGrid(g, img);
    for (auto _ : state) {
        state.PauseTiming();
        ShowPicture(g, img);
        state.ResumeTiming();
        if (!command(g))
            state.SkipWithError("the command refused");
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

// Times the paint of the grid's view into one buffer kept across the runs.
inline void RunPaints(benchmark::State &state, TPatternGrid &g)
{
    QImage buffer;
    for (auto _ : state) {
        g.View().Paint(buffer);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}

} // namespace bench
