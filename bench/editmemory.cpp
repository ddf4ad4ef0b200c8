// Peak resident memory of a session on the largest pattern: the 5120 x 65,535 pattern opened
// from its 8-bit BMP, ten whole-picture commands each with its step, then every one undone.
// The peak is taken above the program as it was before the document was opened (the empty
// program) and set against the picture's bytes: counter peak_per_picture. The history keeps
// the program's own number of steps (100).
#include "benchdocument.h"
#include "benchsetup.h"
#include "core/picture/bmpfile.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/picturecommands.h"
#include "peakmemory.h"

#include <benchmark/benchmark.h>

#include <QRegion>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace {

using TEdit = std::pair<const char *, std::function<bool(TPatternGrid &)>>;

// Ten commands of every kind of step: kept as cells (mirror, link, jump start, clear), as
// the operation (flip, turns) and as whole pictures of another size (resize, delete).
const std::vector<TEdit> &tenEdits()
{
    static const std::vector<TEdit> edits {
        { "MirrorLeftImage", [](TPatternGrid &g) { return g.Commands().MirrorLeftImage(); } },
        { "LinkTopBottom", [](TPatternGrid &g) { return g.Commands().LinkTopBottom(); } },
        { "FlipLeftRight", [](TPatternGrid &g) { return g.Commands().FlipLeftRight(); } },
        { "Rotate180", [](TPatternGrid &g) { return g.Commands().Rotate180(); } },
        { "Rotate90", [](TPatternGrid &g) { return g.Commands().Rotate90(); } },
        { "Rotate270", [](TPatternGrid &g) { return g.Commands().Rotate270(); } },
        { "ResizeKeep",
            [](TPatternGrid &g) {
                return g.Commands().ResizePicture(g.Picture().width() + 100, g.Picture().height(), 0);
            } },
        { "DeleteColumns",
            [](TPatternGrid &g) { return g.Commands().InsertDeleteLines(1, 100, 50, false, true); } },
        { "JumpStart", [](TPatternGrid &g) { return g.Commands().JumpStart(); } },
        { "ClearPicture", [](TPatternGrid &g) { return g.Commands().ClearPicture(); } },
    };
    return edits;
}

void BM_TenEditsAndUndo(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("long.bmp"));
    qint64 pictureBytes = 0;
    {
        const QImage big = bench::BigPattern();
        pictureBytes = big.sizeInBytes();
        if (!SaveBmp8File(big, file)) {
            state.SkipWithError("the pattern could not be saved");
            return;
        }
    }
    StartSettings().MaxUndoCount = 100;
    long long added = 0, empty = 0;
    for (auto _ : state) {
        bench::ReturnFreeMemory();
        empty = bench::ProcStatusBytes("VmRSS:");
        const bench::TPeakMemory peak;
        QString error;
        std::unique_ptr<bench::TOpenDocument> doc = bench::OpenDocument(file, &error);
        if (!doc) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        for (const auto &[name, edit] : tenEdits())
            if (!edit(doc->Grid))
                state.SkipWithError(name);
        for (std::size_t i = 0; i < tenEdits().size(); ++i)
            if (!doc->Grid.Undo())
                state.SkipWithError("a step could not be undone");
        added = peak.Added();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["picture_MB"] = double(pictureBytes) / 1e6;
    state.counters["empty_MB"] = double(empty) / 1e6;
    state.counters["peak_MB"] = double(added) / 1e6;
    state.counters["peak_per_picture"] = double(added) / double(pictureBytes);
}

} // namespace

BENCHMARK(BM_TenEditsAndUndo)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
