// The pattern grid's whole-picture commands, each with its undo step, on a 5120 x 6300
// picture and on one of a quarter of the cells (2560 x 3150): items per second stay level
// when a command is linear in the cells. Also the undo and redo of each such step (one
// pair per iteration, in the steady state of stepping back and forth on one grid), and the
// repeat view of a 2000 x 3000 unit shown 3 x 2 and hidden again. The turn by 30 degrees
// (step and gauge included) is set against the bare turn plus a clearing command, and the
// repeat-layout dialog's OK in place (compose and take it) against the repeat view.
// Closing a document frees its grid and steps without copying or writing. The counter
// step_bytes gives what the newest step keeps (temporary files and packed cells). Each
// command runs on a picture copied in just before (its buffers used, not fresh). Beside it,
// each command's first use on a 5120 x 6300 document opened from its file in the same
// iteration (the opening untimed, the memory the last document freed handed back to the
// system first), as a designer meets it after File > Open; and the opening alone. The
// anchors are one copy of the picture into fresh memory and one into a kept buffer (the
// steady state), so the ratios after the table say how many such copies a command costs,
// whatever the load of the machine.
#include "benchdocument.h"
#include "benchgrid.h"
#include "benchsetup.h"
#include "core/picture/bmpfile.h"
#include "core/picture/imageproc.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/grid/picturerotation.h"
#include "editor/technique/repeatcomposer.h"
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numbers>

namespace {

TPalette256 benchPalette()
{
    return bench::RampPalette();
}

// Runs of 1 to 8 cells of one index, so that blank columns are rare and the pictures
// look like patterns rather than noise.
const QImage &picture(int w, int h)
{
    return bench::KeptRunsPicture(w, h, benchPalette(), 0xFF);
}

// The picture of w x h cells saved once as an 8-bit BMP, the file every fresh document opens.
const QString &pictureFile(int w, int h)
{
    static QTemporaryDir folder;
    static std::map<std::pair<int, int>, QString> files;
    QString &name = files[{ w, h }];
    if (name.isEmpty()) {
        name = folder.filePath(QStringLiteral("picture%1x%2.bmp").arg(w).arg(h));
        if (!SaveBmp8File(picture(w, h), name))
            name.clear();
    }
    return name;
}

// A document opened from the picture's file at zoom 9 with the store PrepareGrid sets up;
// null, with the benchmark skipped, when the file does not open.
std::unique_ptr<bench::TOpenDocument> openFresh(benchmark::State &state)
{
    bench::ReturnFreeMemory();
    StartSettings().MaxUndoCount = 4;
    StartSettings().MaxBakDataSize = 1e9;
    QString error;
    auto doc = bench::OpenDocument(pictureFile(int(state.range(0)), int(state.range(1))), &error);
    if (!doc) {
        state.SkipWithError(error.isEmpty() ? "the picture could not be saved" : error.toUtf8().constData());
        return nullptr;
    }
    doc->Grid.View().SetZoom(9);
    return doc;
}

// The packed cells of a step (none in a build whose steps keep no packed cells).
qint64 packedBytes(const TUndoData &step)
{
    qint64 bytes = step.Packed ? qint64(step.Packed->PackedBytes()) : 0;
    for (const auto &picture : { step.BeforePicture, step.AfterPicture })
        bytes += picture ? qint64(picture->PackedBytes()) : 0;
    return bytes;
}

// What the newest step keeps: its temporary files and its packed cells and pictures.
qint64 topStepBytes(TPatternGrid &g)
{
    const TUndoData *top = g.UndoStore().GetTopStep();
    if (!top)
        return 0;
    qint64 bytes = packedBytes(*top);
    if (top->Kind == TUndoKind::Image && !top->AfterFile.isEmpty())
        bytes += QFileInfo(top->AfterFile).size() + QFileInfo(top->BeforeFile).size();
    return bytes;
}

using TCommand = bench::TGridCommand;

void runCommand(benchmark::State &state, const TCommand &command)
{
    TPatternGrid g;
    bench::RunGridCommand(state, g, picture(int(state.range(0)), int(state.range(1))), command);
    state.counters["step_bytes"] = double(topStepBytes(g));
}

// Seconds of processor time the whole process has used, its threads and the system's work
// for it (preparing fresh pages) included: on a machine shared with other work the wall
// time also holds the time spent waiting for a processor, this does not.
double processCpuSeconds()
{
    rusage use {};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The command's first use on a freshly opened document: only the command is timed. The
// counter cpu_ms gives the processor time of the command, all threads together.
void runFirstCommand(benchmark::State &state, const TCommand &command)
{
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<bench::TOpenDocument> doc = openFresh(state);
        state.ResumeTiming();
        if (!doc)
            break;
        const double start = processCpuSeconds();
        if (!command(doc->Grid))
            state.SkipWithError("the command refused");
        cpu += processCpuSeconds() - start;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = state.iterations() > 0 ? cpu * 1e3 / double(state.iterations()) : 0.0;
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// The opening alone (File > Open of the 8-bit BMP), to show what the first commands would
// move into it.
void BM_OpenDocument(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::ReturnFreeMemory();
        state.ResumeTiming();
        QString error;
        std::unique_ptr<bench::TOpenDocument> doc
            = bench::OpenDocument(pictureFile(int(state.range(0)), int(state.range(1))), &error);
        if (!doc)
            state.SkipWithError("the picture did not open");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_UndoWholePictureCommand(benchmark::State &state)
{
    const QImage &img = picture(int(state.range(0)), int(state.range(1)));
    TPatternGrid g;
    bench::PrepareGrid(g, img);
    bench::ShowPicture(g, img);
    g.Commands().FlipLeftRight();
    bool undone = false;
    for (auto _ : state) {
        if (!(undone ? g.Redo() : g.Undo()))
            state.SkipWithError("the step could not be replayed");
        undone = !undone;
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

// Undo and redo of one command's step, one pair per iteration, on the grid the command
// left: the steady state of a designer stepping back and forth.
void runUndoRedo(benchmark::State &state, const TCommand &command)
{
    const QImage &img = picture(int(state.range(0)), int(state.range(1)));
    TPatternGrid g;
    bench::PrepareGrid(g, img);
    bench::ShowPicture(g, img);
    if (!command(g)) {
        state.SkipWithError("the command refused");
        return;
    }
    for (auto _ : state) {
        if (!g.Undo() || !g.Redo())
            state.SkipWithError("the step could not be replayed");
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

// 3 x 2 units of w x h, each turned or flipped its own way.
TRepeatPic layout3x2(int w, int h)
{
    TRotateArray rotate(2);
    rotate[0] = TDynArray<std::int8_t> { 0, 2, 0 };
    rotate[1] = TDynArray<std::int8_t> { 1, 3, 0 };
    return { .UnitWidth = w,
        .UnitHeight = h,
        .HorzCount = 3,
        .VertCount = 2,
        .Rotate = rotate,
        .Offsets = {},
        .Value1 = 2,
        .Value2 = w / 3 };
}

// Showing and hiding the view of a 2000 x 3000 unit 3 x 2 (a 6000 x 6000 picture).
void BM_RepeatViewShowHide(benchmark::State &state)
{
    const QImage &unit = picture(2000, 3000);
    TPatternGrid g;
    bench::PrepareGrid(g, unit);
    bench::ShowPicture(g, unit);
    g.Repeat().SetRepeatInfo(layout3x2(2000, 3000));
    g.Repeat().SetRepeatDisplayOn(true);
    for (auto _ : state) {
        if (!g.Repeat().SetRepeatView(true) || !g.Repeat().SetRepeatView(false))
            state.SkipWithError("the view could not be switched");
    }
    state.counters["steps"] = g.UndoStore().UndoCount();
    state.SetItemsProcessed(state.iterations() * 6000 * 6000);
}

// The repeat-layout dialog's OK in place: a 2000 x 3000 unit composed 3 x 2 (rows stepped,
// flipped repeats) and given to the grid, which takes it with its step.
void BM_RepeatLayoutInPlace(benchmark::State &state)
{
    const QImage &unit = picture(2000, 3000);
    TPatternGrid g;
    bench::PrepareGrid(g, unit);
    TMergePic composer;
    composer.SetUnitPicture(unit);
    composer.SetRepeatInfo(layout3x2(2000, 3000));
    for (auto _ : state) {
        state.PauseTiming();
        bench::ShowPicture(g, unit);
        state.ResumeTiming();
        if (!composer.BuildResult()
            || !g.Repeat().ApplyRepeatLayout(composer.TakeResult(), layout3x2(2000, 3000)))
            state.SkipWithError("the layout was refused");
    }
    state.counters["step_bytes"] = double(topStepBytes(g));
    state.SetItemsProcessed(state.iterations() * 6000 * 6000);
}

// The bare free-angle turn of the rotation command, without grid, step or gauge.
void BM_RotateAboutCentre(benchmark::State &state)
{
    const QImage &img = picture(int(state.range(0)), int(state.range(1)));
    QImage dest;
    for (auto _ : state) {
        if (!RotateAboutCentre(dest, img, 0, std::numbers::pi / 6))
            state.SkipWithError("the turn refused");
        benchmark::DoNotOptimize(dest.constBits());
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

// The anchor: one copy of the picture into memory the process has not touched yet.
void BM_CopyFreshPicture(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const QImage &img = w == 6000 ? picture(2000, 3000) : picture(w, h);
    for (auto _ : state) {
        QImage fresh(w, h, QImage::Format_Indexed8);
        for (int y = 0; y < h; ++y)
            std::memcpy(fresh.scanLine(y), img.constScanLine(y % img.height()),
                std::size_t(std::min(w, img.width())));
        benchmark::DoNotOptimize(fresh.constBits());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

// The steady anchor: one copy of the picture into a buffer copied into before, as every
// buffer the editor keeps is.
void BM_CopyPicture(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const QImage &img = picture(w, h);
    QImage kept(w, h, QImage::Format_Indexed8);
    kept.fill(0);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y)
            std::memcpy(kept.scanLine(y), img.constScanLine(y), std::size_t(w));
        benchmark::DoNotOptimize(kept.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

// Closing a document: the grid and its undo store freed after a mirror, a resize that keeps
// the cells, a flip and a resize whose step goes to files (range(2) = 1: its background
// write still running, or stopped by the close). Only the freeing is timed: it copies and
// writes nothing.
void BM_CloseDocument(benchmark::State &state)
{
    const QImage &img = picture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<TPatternGrid>();
        bench::PrepareGrid(*g, img);
        bench::ShowPicture(*g, img);
        const bool made = g->Commands().MirrorLeftImage()
            && g->Commands().ResizePicture(img.width() + 100, img.height(), 0)
            && g->Commands().FlipLeftRight();
        g->UndoStore().MemoryStepBytes = 0;
        const bool filed = made && g->Commands().ResizePicture(img.width() + 200, img.height() + 10, 0);
        if (!filed)
            state.SkipWithError("the commands refused");
        if (state.range(2) == 0)
            g->UndoStore().FinishFileWrites();
        state.ResumeTiming();
        g.reset();
    }
    state.SetItemsProcessed(state.iterations() * img.width() * img.height());
}

std::vector<std::pair<std::string, std::string>> g_ratios;

void registerAll()
{
    const std::vector<std::pair<const char *, TCommand>> commands {
        { "MirrorLeftImage", [](TPatternGrid &g) { return g.Commands().MirrorLeftImage(); } },
        { "MirrorTopImage", [](TPatternGrid &g) { return g.Commands().MirrorTopImage(); } },
        { "LinkLeftRight", [](TPatternGrid &g) { return g.Commands().LinkLeftRight(); } },
        { "LinkTopBottom", [](TPatternGrid &g) { return g.Commands().LinkTopBottom(); } },
        { "FlipLeftRight", [](TPatternGrid &g) { return g.Commands().FlipLeftRight(); } },
        { "FlipTopBottom", [](TPatternGrid &g) { return g.Commands().FlipTopBottom(); } },
        // The same command with recording suspended: the transform and the grid's own
        // work without the two temporary files.
        { "FlipTopBottomUnrecorded",
            [](TPatternGrid &g) {
                g.SetUndoRecording(UndoModeSuspended);
                const bool ok = g.Commands().FlipTopBottom();
                g.SetUndoRecording(UndoModeRecord);
                return ok;
            } },
        { "Rotate180", [](TPatternGrid &g) { return g.Commands().Rotate180(); } },
        { "Rotate90", [](TPatternGrid &g) { return g.Commands().Rotate90(); } },
        { "ResizeKeep",
            [](TPatternGrid &g) {
                return g.Commands().ResizePicture(g.Picture().width() + 100, g.Picture().height() + 100, 0);
            } },
        { "ResizeStretch",
            [](TPatternGrid &g) {
                return g.Commands().ResizePicture(g.Picture().width() / 2 * 3, g.Picture().height(), 1);
            } },
        { "CropToRegion",
            [](TPatternGrid &g) {
                g.Selection().SetSelectionRegion(
                    QRegion(10, 10, g.Picture().width() - 20, g.Picture().height() - 20));
                return g.Commands().CropToRegion();
            } },
        { "RemoveBlank", [](TPatternGrid &g) { return g.Commands().RemoveBlank(); } },
        { "JumpStart", [](TPatternGrid &g) { return g.Commands().JumpStart(); } },
        { "ClearPicture", [](TPatternGrid &g) { return g.Commands().ClearPicture(); } },
        { "ShiftPictureVert",
            [](TPatternGrid &g) {
                g.ShiftPictureVert(g.Picture().height() / 3);
                return true;
            } },
        { "ShiftPictureHorz",
            [](TPatternGrid &g) {
                g.ShiftPictureHorz(g.Picture().width() / 3);
                return true;
            } },
        { "InsertRows",
            [](TPatternGrid &g) { return g.Commands().InsertDeleteLines(0, 100, 50, true, true); } },
        { "DeleteColumns",
            [](TPatternGrid &g) { return g.Commands().InsertDeleteLines(1, 100, 50, false, true); } },
        { "RotateByAngle30", [](TPatternGrid &g) { return RotateGridPicture(g, 30); } },
    };
    for (const auto &[name, command] : commands) {
        for (const char *size : { "/2560/3150", "/5120/6300" })
            g_ratios.push_back(
                { std::string("BM_Command/") + name + size, std::string("BM_CopyFreshPicture") + size });
        g_ratios.push_back(
            { std::string("BM_Command/") + name + "/5120/6300", std::string("BM_CopyPicture/5120/6300") });
        g_ratios.push_back(
            { std::string("BM_UndoRedo/") + name + "/5120/6300", std::string("BM_CopyPicture/5120/6300") });
        for (const char *anchor : { "BM_CopyPicture/5120/6300", "BM_CopyFreshPicture/5120/6300" })
            g_ratios.push_back({ std::string("BM_FirstCommand/") + name + "/5120/6300", anchor });
        benchmark::RegisterBenchmark((std::string("BM_FirstCommand/") + name).c_str(),
            [command](benchmark::State &s) { runFirstCommand(s, command); })
            ->Args({ 5120, 6300 })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_UndoRedo/") + name).c_str(),
            [command](benchmark::State &s) { runUndoRedo(s, command); })
            ->Args({ 5120, 6300 })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Command/") + name).c_str(),
            [command](benchmark::State &s) { runCommand(s, command); })
            ->Args({ 2560, 3150 })
            ->Args({ 5120, 6300 })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_OpenDocument", BM_OpenDocument)
        ->Args({ 5120, 6300 })
        ->Unit(benchmark::kMillisecond);
    g_ratios.push_back({ "BM_OpenDocument/5120/6300", "BM_CopyPicture/5120/6300" });
    benchmark::RegisterBenchmark("BM_UndoWholePictureCommand", BM_UndoWholePictureCommand)
        ->Args({ 2560, 3150 })
        ->Args({ 5120, 6300 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RepeatViewShowHide", BM_RepeatViewShowHide)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CopyPicture", BM_CopyPicture)
        ->Args({ 5120, 6300 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CopyFreshPicture", BM_CopyFreshPicture)
        ->Args({ 2560, 3150 })
        ->Args({ 5120, 6300 })
        ->Args({ 6000, 6000 })
        ->Unit(benchmark::kMillisecond);
    for (const char *size : { "/2560/3150", "/5120/6300" })
        g_ratios.push_back(
            { std::string("BM_UndoWholePictureCommand") + size, std::string("BM_CopyFreshPicture") + size });
    g_ratios.push_back({ "BM_RepeatViewShowHide", "BM_CopyFreshPicture/6000/6000" });
    benchmark::RegisterBenchmark("BM_RotateAboutCentre", BM_RotateAboutCentre)
        ->Args({ 5120, 6300 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RepeatLayoutInPlace", BM_RepeatLayoutInPlace)
        ->Unit(benchmark::kMillisecond);
    g_ratios.push_back({ "BM_Command/RotateByAngle30/5120/6300",
        "BM_RotateAboutCentre/5120/6300+BM_Command/ClearPicture/5120/6300" });
    g_ratios.push_back({ "BM_RepeatLayoutInPlace", "BM_RepeatViewShowHide" });
    benchmark::RegisterBenchmark("BM_CloseDocument", BM_CloseDocument)
        ->Args({ 5120, 6300, 0 })
        ->Args({ 5120, 6300, 1 })
        ->Iterations(10) // each close is prepared by four commands
        ->Unit(benchmark::kMillisecond);
    for (const char *writing : { "/0", "/1" })
        g_ratios.push_back(
            { std::string("BM_CloseDocument/5120/6300") + writing, "BM_CopyPicture/5120/6300" });
}

} // namespace

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    registerAll();
    return bench::RunWithRatios(argc, argv, g_ratios);
}
