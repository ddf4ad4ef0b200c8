// Painting the pattern grid with a floating text: a 1920 x 1080 view at one pixel a cell
// with a 100-character text 72 cells high lying across it, against the same paint without
// the text (the anchor). The text should cost at most half a paint more (1.5 x).
#include "editor/floating/insertword.h"
#include "editor/grid/patterngrid.h"

#include "benchgrid.h"
#include "benchsetup.h"
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// 4,000 x 2,000 cells of pseudo-random colours, made once.
const QImage &pattern()
{
    static const QImage img = bench::NoisePicture(4000, 2000, bench::SpectrumPalette(), 0xFF);
    return img;
}

// A grid showing the pattern at one pixel a cell in a 1920 x 1080 client area.
void setUp(TPatternGrid &grid)
{
    grid.View().SetClientSize(1920, 1080);
    grid.SetPicture(pattern());
    grid.ReadPaletteFromPicture();
    grid.View().SetZoom(TPatternGrid::BaseZoomLevel);
    grid.View().SetLeftCol(100);
    grid.View().SetTopRow(100);
}

// One hundred characters, Latin and Chinese, 72 cells high, from the view's left edge.
std::unique_ptr<TInsertWord> longText()
{
    auto text = std::make_unique<TInsertWord>();
    QFont font(TInsertWord::DefaultFamily());
    font.setPixelSize(WordEmForLineHeight(font, 72)); // lines of 72 cells
    text->SetFont(font);
    QString line;
    while (line.size() < 100)
        line += QStringLiteral("Ribbon 花样 ");
    text->SetText(line.left(100));
    text->SetFirstFrame();
    text->SetPosition({ 120, 500 });
    text->SetAngle(0.1);
    text->Rebuild();
    return text;
}

void BM_PaintView(benchmark::State &state)
{
    TPatternGrid grid;
    setUp(grid);
    bench::RunPaints(state, grid);
}

void BM_PaintViewWithText(benchmark::State &state)
{
    TPatternGrid grid;
    setUp(grid);
    grid.Floating().AttachFloatingText(longText());
    if (!grid.Floating().HasFloatingText())
        state.SkipWithError("no floating text");
    state.counters["text_height"]
        = grid.Floating().HasFloatingText() ? grid.Floating().FloatingText()->TextHeight() : 0;
    state.counters["chars"]
        = grid.Floating().HasFloatingText() ? double(grid.Floating().FloatingText()->Text().size()) : 0;
    bench::RunPaints(state, grid);
}

} // namespace

BENCHMARK(BM_PaintView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintViewWithText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    return bench::RunWithRatios(argc, argv, { { "BM_PaintViewWithText", "BM_PaintView" } });
}
