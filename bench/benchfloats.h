#pragma once
// The timed float scans the colour-reduction and weave-tiling benchmarks share: one scan of
// the whole picture an iteration, counted as the picture's cells.

#include "core/palette/floatscan.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace bench {

// The cells of scan's colour in floats longer than floatLength.
inline void RunLongFloats(benchmark::State &state, const QImage &bmp, const TPalette256 &pal,
    const TFloatScan &scan, int floatLength)
{
    for (auto _ : state) {
        TLineArray cells;
        FindLongFloats(bmp, pal, scan, floatLength, cells);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * bmp.width() * bmp.height());
}

// The cells of scan's colour in floats of one of the lengths.
inline void RunFloatsOfLengths(benchmark::State &state, const QImage &bmp, const TPalette256 &pal,
    const TFloatScan &scan, const TIntegerArray &lengths)
{
    for (auto _ : state) {
        TLineArray cells;
        FindFloatsOfLengths(bmp, pal, scan, lengths, cells);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * bmp.width() * bmp.height());
}

} // namespace bench
