// Peak resident memory of a session on the largest pattern: the 5120 x 65,535 pattern opened
// from its 8-bit BMP, ten whole-picture commands each with its step, then every one undone.
// The peak is taken above the program as it was before the document was opened (the empty
// program) and set against the picture's bytes: counter peak_per_picture. The history keeps
// the program's own number of steps (100). Each phase's own peak above the empty program is
// given too (open_MB, one counter an edit, undo_MB), with what the edits left resident
// (held_MB), so that a high peak points at the command that makes it.
#include "benchdocument.h"
#include "benchsetup.h"
#include "core/picture/bmpfile.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/picturecommands.h"
#include "peakmemory.h"

#include <benchmark/benchmark.h>

#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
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
    std::map<std::string, double> phases;
    for (auto _ : state) {
        bench::ReturnFreeMemory();
        empty = bench::ProcStatusBytes("VmRSS:");
        // Each phase starts its own high-water mark; the whole run's peak is the highest.
        std::unique_ptr<bench::TOpenDocument> doc;
        auto phase = [&](const std::string &counter, const std::function<bool()> &work) {
            const bench::TPeakMemory peak;
            const bool ok = work();
            const long long above = peak.Peak() - empty;
            phases[counter] = double(above) / 1e6;
            added = std::max(added, above);
            return ok;
        };
        QString error;
        if (!phase("open_MB", [&] { return (doc = bench::OpenDocument(file, &error)) != nullptr; })) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        for (const auto &[name, edit] : tenEdits())
            if (!phase(std::string(name) + "_MB", [&, &edit = edit] { return edit(doc->Grid); }))
                state.SkipWithError(name);
        phases["held_MB"] = double(bench::ProcStatusBytes("VmRSS:") - empty) / 1e6;
        if (!phase("undo_MB", [&] {
                bool ok = true;
                for (std::size_t i = 0; i < tenEdits().size(); ++i)
                    ok = doc->Grid.Undo() && ok;
                return ok;
            }))
            state.SkipWithError("a step could not be undone");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["picture_MB"] = double(pictureBytes) / 1e6;
    state.counters["empty_MB"] = double(empty) / 1e6;
    state.counters["peak_MB"] = double(added) / 1e6;
    state.counters["peak_per_picture"] = double(added) / double(pictureBytes);
    for (const auto &[counter, mb] : phases)
        state.counters[counter] = mb;
}

} // namespace

BENCHMARK(BM_TenEditsAndUndo)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
