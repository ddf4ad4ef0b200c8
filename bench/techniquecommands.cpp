// The technique menu's commands as a designer gives them, each through the grid with its undo
// step, on a label-like picture (flat areas) and a photo-like one (32 indexes, noisy edges),
// each at 5120 x 6300 and at the largest size the editor takes, 5120 x 65,535. The commands
// that make a new document (multi-layer merge, convert to weaves, joins) are timed with the
// document that takes their result. The anchor is one copy of the same picture into a kept
// buffer: the ratios after the table say how many such copies each command costs.
#include "benchgrid.h"
#include "benchsetup.h"
#include "core/palette/palette.h"
#include "editor/grid/patterngrid.h"
#include "editor/technique/bindingpoints.h"
#include "editor/technique/borders.h"
#include "editor/technique/outlines.h"
#include "editor/technique/picturejoin.h"
#include "editor/technique/picturemerge.h"
#include "editor/technique/pointmarking.h"
#include "editor/technique/repeatcomposer.h"
#include "editor/technique/selvedges.h"
#include "editor/technique/shading.h"
#include "editor/technique/warpremoval.h"
#include "editor/tools/toolbox.h"
#include "ratioreport.h"
#include "shell/dialogdocument.h"
#include "shell/document.h"
#include "weave/shadingconversion.h"

#include <benchmark/benchmark.h>

#include <QRegion>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int Fore = 1; // the colour the commands treat: areas on the label, a band on the photo
constexpr int Back = 0;

enum class TPictureKind : int { Label = 0, Photo = 1 };

const char *kindName(TPictureKind kind)
{
    return kind == TPictureKind::Label ? "label" : "photo";
}

// Made once each, outside every timing: the large ones are 320 MB apiece.
const QImage &picture(TPictureKind kind, int w, int h)
{
    static std::map<std::tuple<int, int, int>, QImage> made;
    QImage &img = made[{ int(kind), w, h }];
    if (img.isNull())
        img = kind == TPictureKind::Label ? bench::LabelPicture(w, h) : bench::PhotoPicture(w, h);
    return img;
}

// A benchmark of one command on one picture, the picture's size in range(0) and range(1).
using TRun = std::function<void(benchmark::State &, const QImage &)>;

// A stroke of the crepe brush across the picture: 100 bursts, each one step.
bool crepeStroke(TPatternGrid &g)
{
    g.Tools().SetCrepeWeaveOption({ 10, 10, 4, 4, 10 });
    g.Tools().SetDrawTool(TToolId::CrepeWeave);
    TCellEvent e;
    const int w = g.Picture().width(), h = g.Picture().height();
    for (int i = 0; i < 100; ++i) {
        e.Cell = { w / 4 + i * 7, h / 4 + i * 5 };
        if (i == 0)
            g.Tools().MouseDown(e);
        else
            g.Tools().MouseMove(e, true);
    }
    g.Tools().MouseUp(e);
    return g.UndoStore().UndoCount() > 0;
}

using TCommand = bench::TGridCommand;

// The commands that change the grid's picture, with the grid's pens at Fore and Back.
const std::vector<std::pair<const char *, TCommand>> &gridCommands()
{
    static const std::vector<std::pair<const char *, TCommand>> commands {
        { "Outline",
            [](TPatternGrid &g) {
                RunTabbySketch(g, TSketchStart::Single);
                return true;
            } },
        { "MultiOutline", [](TPatternGrid &g) { return RunMultiSketch(g, 2, 2); } },
        { "Shading",
            [](TPatternGrid &g) {
                g.Selection().SetSelectionRegion(QRegion(g.Picture().rect()));
                return RunShadow(g, TShadowParam {});
            } },
        { "AutoBinding",
            [](TPatternGrid &g) {
                return RunAutoBinding(
                    g, g.Colors().GetForeColor(), Back, TBindingStyle::Single, TBindingWay::Warp, 16);
            } },
        { "Bordure",
            [](TPatternGrid &g) {
                ApplyBordureToGrid(g, bench::AllSides3(), TBordureColors { Fore, Back, 5 });
                return true;
            } },
        { "Selvedges",
            [](TPatternGrid &g) { return AddClothSides(g, bench::Side100(2), bench::Side100(3)); } },
        { "RemoveWarp",
            [](TPatternGrid &g) { return RemoveAlternateWarps(g, QRegion(), TRemoveWarpParity::Odd); } },
        { "Crepe", crepeStroke },
        { "PointMarking",
            [](TPatternGrid &g) {
                TMarkPointOptions o;
                o.Mode = TMarkPointMode::DelSinglePoint;
                return MarkPoints(g, o);
            } },
    };
    return commands;
}

void runGridCommand(benchmark::State &state, const QImage &img, const TCommand &command)
{
    TPatternGrid g;
    bench::RunGridCommand(state, g, img, [&command](TPatternGrid &grid) {
        grid.Colors().SetForeColorIndex(Fore);
        grid.Colors().SetBackColorIndex(Back);
        return command(grid);
    });
}

// The picture cut into four strips side by side, as four layers or four pictures to join.
QList<QImage> quarters(const QImage &img)
{
    QList<QImage> out;
    const int w = img.width() / 4;
    for (int i = 0; i < 4; ++i)
        out.append(img.copy(i * w, 0, w, img.height()));
    return out;
}

using TMakePicture = std::function<bool(const QImage &source, QImage &result)>;

// A command whose result opens as a new document: the result made and taken by a new
// document (its grid made beforehand); the document is closed untimed.
void runNewDocument(benchmark::State &state, const QImage &img, const TMakePicture &make)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<TPatternGrid>();
        auto document = std::make_unique<TDocument>(*grid);
        state.ResumeTiming();
        QImage result;
        if (!make(img, result) || !TakeDialogPicture(*document, result))
            state.SkipWithError("the command refused");
        state.PauseTiming();
        result = QImage();
        document.reset();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

const std::vector<std::pair<const char *, TRun>> &documentCommands()
{
    static const std::vector<std::pair<const char *, TRun>> commands {
        { "MergeLayers",
            [](benchmark::State &state, const QImage &img) {
                const QList<QImage> layers = quarters(img);
                runNewDocument(state, img,
                    [&layers](const QImage &, QImage &result) { return MergeLayerPictures(layers, result); });
            } },
        { "ConvertToWeaves",
            [](benchmark::State &state, const QImage &img) {
                TWeaveArray twill = MakeWeaveArray(4, 4);
                for (int i = 0; i < 4; ++i)
                    twill[i][i] = 1;
                runNewDocument(state, img, [&twill](const QImage &source, QImage &result) {
                    return ConvertToWeave(source, CountPictureColors(source), twill, result);
                });
            } },
        { "Join",
            [](benchmark::State &state, const QImage &img) {
                const QList<QImage> pieces = quarters(img);
                runNewDocument(state, img, [&pieces](const QImage &, QImage &result) {
                    return DirectMergePictures(pieces, true, result);
                });
            } },
    };
    return commands;
}

// The repeat-layout dialog's OK in place: the grid shows a unit of half the picture's width
// and height, composed 2 x 2 (rows stepped by a third of the unit, flipped repeats) into a
// picture of the picture's size and taken with its step.
void runRepeatLayout(benchmark::State &state, const QImage &img)
{
    const QImage unit = img.copy(0, 0, img.width() / 2, img.height() / 2);
    TRepeatPic layout;
    layout.UnitWidth = unit.width();
    layout.UnitHeight = unit.height();
    layout.HorzCount = 2;
    layout.VertCount = 2;
    TRotateArray rotate(2);
    rotate[0] = TDynArray<std::int8_t> { 0, 2 };
    rotate[1] = TDynArray<std::int8_t> { 1, 3 };
    layout.Rotate = rotate;
    layout.Value1 = 2;
    layout.Value2 = unit.width() / 3;
    TPatternGrid g;
    bench::PrepareGrid(g, unit);
    TMergePic composer;
    composer.SetUnitPicture(unit);
    composer.SetRepeatInfo(layout);
    for (auto _ : state) {
        state.PauseTiming();
        bench::ShowPicture(g, unit);
        state.ResumeTiming();
        if (!composer.BuildResult() || !g.Repeat().ApplyRepeatLayout(composer.TakeResult(), layout))
            state.SkipWithError("the layout was refused");
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

std::vector<std::pair<std::string, std::string>> g_ratios;

// name/label and name/photo, each at both sizes and paired with the copy of its picture.
void registerOnAllPictures(const std::string &name, const TRun &run)
{
    for (const TPictureKind kind : { TPictureKind::Label, TPictureKind::Photo }) {
        const std::string full = name + "/" + kindName(kind);
        benchmark::RegisterBenchmark(full.c_str(),
            [run, kind](benchmark::State &s) { run(s, picture(kind, int(s.range(0)), int(s.range(1)))); })
            ->Args({ 5120, 6300 })
            ->Args({ 5120, 65535 })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (name == "BM_CopyPicture")
            continue;
        for (const char *size : { "/5120/6300", "/5120/65535" })
            g_ratios.push_back({ full + size, std::string("BM_CopyPicture/") + kindName(kind) + size });
    }
}

void registerAll()
{
    for (const auto &[name, command] : gridCommands())
        registerOnAllPictures(std::string("BM_Technique/") + name,
            [command](benchmark::State &s, const QImage &img) { runGridCommand(s, img, command); });
    registerOnAllPictures("BM_Technique/RepeatLayout", runRepeatLayout);
    for (const auto &[name, run] : documentCommands())
        registerOnAllPictures(std::string("BM_Technique/") + name, run);
    registerOnAllPictures("BM_CopyPicture", bench::CopyIntoKeptBuffer);
}

} // namespace

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    registerAll();
    return bench::RunWithRatios(argc, argv, g_ratios);
}
