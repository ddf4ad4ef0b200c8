// Writing a large card (5120 needles, 6300 cards) in every controller format, and reading
// it back where the format has a reader. The DAT/P32 controllers hold fewer needles and
// cards: they write the largest card each variant holds.
#include "card/cardformats.h"
#include "benchsetup.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <span>
#include <string>

namespace {

TWenBanIO MakeCard(int cards, int rowCount, int colCount, int jacquard)
{
    TWenBanIO io;
    const int len = (rowCount * colCount + 7) / 8;
    io.Card = TMultiByteArray(cards);
    std::uint32_t seed = 12345;
    for (int r = 0; r < cards; ++r) {
        io.Card[r] = TDynamicByteArray(len);
        for (std::uint8_t &b : io.Card[r]) {
            seed = seed * 1664525u + 1013904223u;
            b = std::uint8_t(seed >> 24);
        }
    }
    io.CardCount = std::uint16_t(cards);
    io.RowCount = std::uint16_t(rowCount);
    io.ColCount = std::uint16_t(colCount);
    io.JacquardCount = std::uint16_t(jacquard);
    return io;
}

const TWenBanIO &BigCard()
{
    static const TWenBanIO io = MakeCard(6300, 8, 640, 5120);
    return io;
}

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

void RunWrite(benchmark::State &state, const TWenBanIO &io, const QString &path, int filterIndex)
{
    QString err;
    for (auto _ : state)
        if (!WriteControllerCard(io, path, filterIndex, &err))
            state.SkipWithError(err.toUtf8().constData());
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.counters["cards"] = io.CardCount;
    state.counters["needles"] = double(io.RowCount) * io.ColCount;
}

// filterIndex as in the save dialogs: 2 selects JC5 variant A, 3 variant B.
void BM_Write(benchmark::State &state, const char *name, int filterIndex)
{
    RunWrite(state, BigCard(), Dir().filePath(QString::fromLatin1(name)), filterIndex);
}

// The largest card a DAT/P32 controller variant holds, with all its needles.
void BM_WriteDat(benchmark::State &state, const char *name, int variant)
{
    const int needles = variant == DatVBJ128 ? 128 : variant == DatPEJ320 ? 320 : 160;
    const TWenBanIO io = MakeCard(DatCardCapacity(variant), 8, needles / 8, needles);
    RunWrite(state, io, Dir().filePath(QString::fromLatin1(name)), variant + 4);
}

void BM_Read(benchmark::State &state, const char *name, int filterIndex)
{
    const QString path = Dir().filePath(QStringLiteral("read_") + QString::fromLatin1(name));
    QString err;
    if (!WriteControllerCard(BigCard(), path, filterIndex, &err)) {
        state.SkipWithError(err.toUtf8().constData());
        return;
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        TWenBanIO io;
        io.FileName = path;
        io.Extension = QLatin1Char('.') + path.section(QLatin1Char('.'), -1).toUpper();
        QString error;
        if (!ReadControllerCard(io, bytes, &error))
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(io.Card.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The formats as the save dialogs offer them: the benchmark's name, the file (its extension
// names the format) and the dialog's filter index.
struct TFormatRun {
    const char *Name, *File;
    int FilterIndex;
};

const TFormatRun Writes[]
    = { { "EP", "big.EP", 1 }, { "JC5_A", "big.JC5", 2 }, { "JC5_B", "big.JC5", 3 }, { "JC4", "big.JC4", 1 },
          { "QS", "big.QS", 1 }, { "UPT", "big.UPT", 1 }, { "WB", "big.WB", 1 }, { "GRD", "big.GRD", 1 } };
const TFormatRun DatWrites[]
    = { { "DAT_VBJ128_full", "full0.DAT", DatVBJ128 }, { "DAT_CEJ160_full", "full1.DAT", DatCEJ160 },
          { "DAT_PEJ160_full", "full2.DAT", DatPEJ160 }, { "P32_PEJ320_full", "full3.P32", DatPEJ320 } };
// The big card itself is refused by every DAT/P32 variant.
const TFormatRun RefusedWrites[] = { { "DAT_big_refused", "big.DAT", 4 } };
const TFormatRun Reads[] = { { "EP", "big.EP", 1 }, { "JC5", "big.JC5", 3 }, { "QS", "big.QS", 1 },
    { "UPT", "big.UPT", 1 }, { "WB", "big.WB", 1 }, { "GRD", "big.GRD", 1 } };

// Registers run(file, filter index) as "<benchmark>/<name>" for each format, in order.
void registerRuns(const char *benchmark, void (*run)(benchmark::State &, const char *, int),
    std::span<const TFormatRun> runs)
{
    for (const TFormatRun &r : runs)
        benchmark::RegisterBenchmark(
            (std::string(benchmark) + "/" + r.Name).c_str(), run, r.File, r.FilterIndex)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    registerRuns("BM_Write", BM_Write, Writes);
    registerRuns("BM_WriteDat", BM_WriteDat, DatWrites);
    registerRuns("BM_Write", BM_Write, RefusedWrites);
    registerRuns("BM_Read", BM_Read, Reads);
    return bench::RunBenchmarks(argc, argv);
}
