// Card computation on a pattern of 640 columns x 6300 rows with WarpRepeat 8, on a sample
// card of 5120 jacquard needles plus technical needles (6300 cards): with the default
// (solid) colour weaves and with 5 x 5 satin colour weaves, on a card whose jacquard
// needles follow one another and on one where a technical needle splits them every 15
// needles. The anchor is a memcpy of the needle map (one byte per jacquard needle and
// card, 32 MB).
#include "card/cardbuild.h"
#include "carddocument.h"
#include "weave/weavefile.h"

#include "benchsetup.h"
#include "core/palette/palette.h"
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Cards = 6300;

using bench::ContiguousNeedles;
using bench::DefaultWeaves;
using bench::JacquardNeedles;
using bench::SatinWeaves;
using bench::SplitNeedles;
using TWeaves = bench::TCardWeaves;
using TLayout = bench::TNeedleLayout;

struct TBenchDoc {
    QImage Picture;
    TMesh Mesh;
    TYangkaImage Card;
};

void MakeDocument(TBenchDoc &doc, TWeaves weaves, TLayout layout)
{
    bench::MakeCardDocument(doc.Picture, doc.Mesh, doc.Card, weaves, layout, Cards);
}

void BM_BuildCard(benchmark::State &state, TWeaves weaves, TLayout layout)
{
    TBenchDoc doc;
    MakeDocument(doc, weaves, layout);
    for (auto _ : state) {
        TMultiByteArray card;
        TCardBuildResult result;
        if (!BuildCardData(doc.Mesh, doc.Card, ScanBottomLeft, card, result)) {
            state.SkipWithError(result.Error.toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(card.data());
    }
    state.SetItemsProcessed(state.iterations() * Cards);
    state.SetBytesProcessed(state.iterations() * Cards * std::int64_t(JacquardNeedles));
}

// The anchor: copying one byte per jacquard needle and card.
void BM_MemcpyNeedleMap(benchmark::State &state)
{
    const std::size_t size = std::size_t(Cards) * JacquardNeedles;
    bench::RunMemcpy(state, size);
}

// The four documents: the benchmark's name, the name of their written files, and the kind.
const struct TDocCase {
    const char *Benchmark, *Name;
    TWeaves Weaves;
    TLayout Layout;
} DocCases[] = { { "default_weaves", "default", DefaultWeaves, ContiguousNeedles },
    { "satin_weaves", "satin", SatinWeaves, ContiguousNeedles },
    { "split_needles_default_weaves", "split_default", DefaultWeaves, SplitNeedles },
    { "split_needles_satin_weaves", "split_satin", SatinWeaves, SplitNeedles } };

// With DORWEN_BENCH_OUTPUT naming a folder, the cards, colour weaves and sample cards of the
// four documents are written there once, so that two builds can be compared byte for byte.
void WriteOutputs()
{
    const QString dir = qEnvironmentVariable("DORWEN_BENCH_OUTPUT");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    for (const TDocCase &c : DocCases) {
        TBenchDoc doc;
        MakeDocument(doc, c.Weaves, c.Layout);
        TMultiByteArray card;
        TCardBuildResult result;
        if (!BuildCardData(doc.Mesh, doc.Card, ScanBottomLeft, card, result))
            std::fprintf(stderr, "card %s: %s\n", c.Name, qPrintable(result.Error));
        QByteArray bytes;
        for (const TDynamicByteArray &row : card)
            bytes.append(reinterpret_cast<const char *>(row.data()), row.size());
        QFile f(dir + "/card_" + c.Name + ".bin");
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        doc.Card.SaveToFile(dir + "/sample_" + c.Name + ".yk");
        for (int s = 0; s < doc.Mesh.ColorWeaves.length(); ++s)
            WriteWeaveFile(
                dir + "/weave_" + c.Name + "_" + QString::number(s) + ".wv", doc.Mesh.ColorWeaves[s]);
    }
}

} // namespace

BENCHMARK(BM_MemcpyNeedleMap)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    WriteOutputs();
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const TDocCase &c : DocCases) {
        const std::string name = std::string("BM_BuildCard/") + c.Benchmark;
        benchmark::RegisterBenchmark(name.c_str(), BM_BuildCard, c.Weaves, c.Layout)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ratios.emplace_back(name, "BM_MemcpyNeedleMap");
    }
    return bench::RunWithRatios(argc, argv, ratios);
}
