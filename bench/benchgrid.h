#pragma once
// What the benchmarks of commands on the pattern grid share: pictures of pseudo-random runs,
// a grid set up the same way for every benchmark, and the timed run of one command.

#include "core/palette/palette.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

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
    g.ClearSelectionRegion();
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
