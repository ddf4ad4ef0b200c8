// The clipboard of the pattern grid on a 5120 x 65,535 pattern: copying a 2,688 x 20,000
// selection, pasting it as a floating piece and dropping it (the stamp and its step),
// against one plain copy of the piece's cells; a shift of a 100 x 100 selection by an arrow
// key on that pattern, against the same shift on a 400 x 400 pattern (the box's cost, not
// the picture's); and painting a 1920 x 1080 view with that piece floating, against the
// same view without it (within 1.5 times).
#include "editor/grid/patterngrid.h"

#include "benchgrid.h"
#include "benchsetup.h"
#include "editor/tools/toolbox.h"
#include "ratioreport.h"

#include "editor/floating/gridclipboard.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMimeData>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int PieceWidth = 2688, PieceHeight = 20000;

const QImage &bigPattern()
{
    static const QImage img = bench::BigPattern();
    return img;
}

struct TBenchClipboard : TGridClipboard {
    std::unique_ptr<QMimeData> Data;
    const QMimeData *MimeData() const override { return Data.get(); }
    void SetMimeData(QMimeData *data) override { Data.reset(data); }
};

void setUp(TPatternGrid &grid, const QImage &picture, TBenchClipboard &clipboard)
{
    grid.Floating().SetClipboard(&clipboard);
    grid.View().SetClientSize(1920, 1080);
    grid.SetPicture(picture);
    grid.ReadPaletteFromPicture();
    grid.RebuildDisplayBitmap();
    grid.View().SetZoom(TPatternGrid::BaseZoomLevel);
    grid.UndoStore().MaxCount = 4;
}

void BM_CopyPasteDrop(benchmark::State &state)
{
    TBenchClipboard clipboard;
    TPatternGrid grid;
    setUp(grid, bigPattern(), clipboard);
    for (auto _ : state) {
        grid.Selection().SetSelectionRegion(QRegion(0, 0, PieceWidth, PieceHeight));
        if (!grid.Floating().Copy() || !grid.Floating().PasteFromClipboard({ 1000, 30000 }, true))
            state.SkipWithError("copy or paste refused");
        grid.Floating().DropFloatingObjects();
        benchmark::DoNotOptimize(grid.Picture().constBits());
    }
}

// The same three steps timed one at a time (Arg: 0 the copy, 1 the paste, 2 the drop with
// its step), each against the same anchor.
enum class TClipboardStep : std::uint8_t { Copy, Paste, Drop };

void BM_ClipboardStep(benchmark::State &state)
{
    TBenchClipboard clipboard;
    TPatternGrid grid;
    setUp(grid, bigPattern(), clipboard);
    const auto timed = TClipboardStep(state.range(0));
    // Three rounds before the timing: the pattern then holds cells of its own, not those of
    // the picture it was made from, which its first change would copy whole, and the undo
    // store is full, letting go of the oldest pieces as the program does after a while.
    for (int round = 0; round < 3; ++round) {
        grid.Selection().SetSelectionRegion(QRegion(0, 0, PieceWidth, PieceHeight));
        if (grid.Floating().Copy()
            && grid.Floating().PasteFromClipboard({ 1000 + 4 * (round % 2), 30000 }, true))
            grid.Floating().DropFloatingObjects();
    }
    // The piece lands four cells away from where it landed before, so that every drop
    // changes the cells under it (the same place would leave them as they are).
    int column = 1000;
    for (auto _ : state) {
        column = column == 1000 ? 1004 : 1000;
        grid.Selection().SetSelectionRegion(QRegion(0, 0, PieceWidth, PieceHeight));
        const auto start = std::chrono::steady_clock::now();
        const bool copied = grid.Floating().Copy();
        auto end = std::chrono::steady_clock::now();
        double seconds
            = timed == TClipboardStep::Copy ? std::chrono::duration<double>(end - start).count() : 0;
        const auto pasteStart = std::chrono::steady_clock::now();
        const bool pasted = copied && grid.Floating().PasteFromClipboard({ column, 30000 }, true);
        end = std::chrono::steady_clock::now();
        if (timed == TClipboardStep::Paste)
            seconds = std::chrono::duration<double>(end - pasteStart).count();
        if (!pasted)
            state.SkipWithError("copy or paste refused");
        const auto dropStart = std::chrono::steady_clock::now();
        grid.Floating().DropFloatingObjects();
        end = std::chrono::steady_clock::now();
        if (timed == TClipboardStep::Drop)
            seconds = std::chrono::duration<double>(end - dropStart).count();
        benchmark::DoNotOptimize(grid.Picture().constBits());
        state.SetIterationTime(seconds);
    }
}

// The anchor: one plain copy of the piece's cells.
void BM_CopyPieceCells(benchmark::State &state)
{
    bench::RunCopyCells(state, bigPattern().copy(0, 0, PieceWidth, PieceHeight));
}

// Arg: the side of a square pattern (0: the 5120 x 65,535 one). One arrow-key shift of a
// 100 x 100 selection, recorded.
void BM_ArrowShift(benchmark::State &state)
{
    TBenchClipboard clipboard;
    TPatternGrid grid;
    const QImage small = bigPattern().copy(0, 0, 400, 400);
    setUp(grid, state.range(0) == 0 ? bigPattern() : small, clipboard);
    grid.UndoStore().MaxCount = 100;
    grid.Selection().SetSelectionRegion(QRegion(150, 150, 100, 100));
    grid.Tools().SetMoveWarp(true);
    for (auto _ : state) {
        grid.Tools().HandleArrowKey(Qt::Key_Left, false);
        benchmark::DoNotOptimize(grid.Picture().constBits());
    }
}

// Arg 1: the piece floats in the middle of the view; 0: the same view without it.
void BM_PaintView(benchmark::State &state)
{
    TBenchClipboard clipboard;
    TPatternGrid grid;
    setUp(grid, bigPattern(), clipboard);
    grid.View().SetLeftCol(1000);
    grid.View().SetTopRow(30000);
    if (state.range(0) == 1) {
        grid.Selection().SetSelectionRegion(QRegion(0, 0, PieceWidth, PieceHeight));
        if (!grid.Floating().Copy() || !grid.Floating().PasteFromClipboard({ 1000, 29500 }, true))
            state.SkipWithError("copy or paste refused");
    }
    bench::RunPaints(state, grid);
}

} // namespace

BENCHMARK(BM_CopyPasteDrop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClipboardStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CopyPieceCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArrowShift)->Arg(0)->Arg(400)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PaintView)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    return bench::RunWithRatios(argc, argv,
        { { "BM_CopyPasteDrop", "BM_CopyPieceCells" }, { "BM_ClipboardStep/0", "BM_CopyPieceCells" },
            { "BM_ClipboardStep/1", "BM_CopyPieceCells" }, { "BM_ClipboardStep/2", "BM_CopyPieceCells" },
            { "BM_ArrowShift/0", "BM_ArrowShift/400" }, { "BM_PaintView/1", "BM_PaintView/0" } });
}
