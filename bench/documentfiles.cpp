// Opening a 60 MB 8-bit bitmap as a document and saving the document as a bitmap and as
// a project, each against an anchor measured in the same run: Qt's own decode of the same
// file for the open, and a plain write of the same bytes into a new file of the same folder
// (with and without fdatasync) for the saves. Every iteration makes its files afresh.
#include "benchdocument.h"
#include "benchgrid.h"
#include "benchsetup.h"
#include "core/picture/bmpfile.h"
#include "core/picture/picturelimits.h"
#include "editor/grid/patterngrid.h"
#include "ratioreport.h"
#include "shell/document.h"
#include "shell/projectcard.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Width = 6000, Height = 10000; // 60 MB of cells

// Runs of 1 to 8 cells of one index: a pattern rather than noise.
QImage pattern()
{
    return bench::RandomRunsPicture(Width, Height, bench::RampPalette(), 0xFF, 4711);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString &bmpFile()
{
    static const QString name = [] {
        const QString path = folder().filePath(QStringLiteral("big.bmp"));
        if (!SaveBmp8File(pattern(), path))
            std::abort();
        return path;
    }();
    return name;
}

QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

using bench::TOpenDocument;

std::unique_ptr<TOpenDocument> openDocument(QString *error)
{
    return bench::OpenDocument(bmpFile(), error);
}

void BM_QtDecodeBmp8(benchmark::State &state)
{
    const QString &name = bmpFile();
    // The budget the program's own decoders hold, rather than Qt's default of 128 MB.
    QImageReader::setAllocationLimit(int(PictureMemoryBudget >> 20));
    for (auto _ : state) {
        QImage img;
        if (!QImageReader(name, "bmp").read(&img))
            state.SkipWithError("Qt could not decode the file");
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(state.iterations() * QFile(name).size());
}

void BM_OpenBmp8Document(benchmark::State &state)
{
    const QString &name = bmpFile();
    for (auto _ : state) {
        QString error;
        std::unique_ptr<TOpenDocument> doc = openDocument(&error);
        if (!doc)
            state.SkipWithError(error.toUtf8().constData());
        state.PauseTiming(); // closing is measured elsewhere
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(name).size());
}

// The anchor of a save: the same bytes written into a new file, optionally made durable.
void writeAnchor(benchmark::State &state, const QString &savedAs, bool sync)
{
    QString error;
    std::unique_ptr<TOpenDocument> doc = openDocument(&error);
    if (!doc || !doc->Grid.SaveToFile(savedAs, nullptr, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const QByteArray bytes = fileBytes(savedAs);
    const QByteArray target = QFile::encodeName(folder().filePath(QStringLiteral("anchor.bin")));
    for (auto _ : state) {
        ::unlink(target.constData());
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
        if (sync)
            ok = ok && ::fdatasync(fd) == 0;
        ok = fd >= 0 && ::close(fd) == 0 && ok;
        if (!ok)
            state.SkipWithError("the anchor file could not be written");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteBmpBytes(benchmark::State &state)
{
    writeAnchor(state, folder().filePath(QStringLiteral("anchor.bmp")), false);
}

void BM_WriteSyncBmpBytes(benchmark::State &state)
{
    writeAnchor(state, folder().filePath(QStringLiteral("anchor.bmp")), true);
}

void BM_WriteProjectBytes(benchmark::State &state)
{
    writeAnchor(state, folder().filePath(QStringLiteral("anchor.ovy")), false);
}

void BM_WriteSyncProjectBytes(benchmark::State &state)
{
    writeAnchor(state, folder().filePath(QStringLiteral("anchor.ovy")), true);
}

// Times save(document, path, &error) into the folder's fileName after prepare(document),
// untimed, on the opened document; the bytes are the saved file's.
template <class Prepare, class Save>
void measureSave(benchmark::State &state, const char *fileName, Prepare prepare, Save save)
{
    QString error;
    std::unique_ptr<TOpenDocument> doc = openDocument(&error);
    if (!doc) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    prepare(*doc);
    const QString name = folder().filePath(QLatin1String(fileName));
    for (auto _ : state) {
        if (!save(*doc, name, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetBytesProcessed(state.iterations() * QFile(name).size());
}

void BM_SaveAsBmp(benchmark::State &state)
{
    measureSave(
        state, "saved.bmp", [](TOpenDocument &) {},
        [](TOpenDocument &doc, const QString &name, QString *error) {
            return doc.Grid.SaveToFile(name, nullptr, error);
        });
}

// As File > Save As > project: the project file with its sample card beside it.
void BM_SaveAsProject(benchmark::State &state)
{
    measureSave(
        state, "saved.ovy", [](TOpenDocument &doc) { doc.Document.InitDocument(); },
        [](TOpenDocument &doc, const QString &name, QString *error) {
            QStringList warnings;
            return SaveProjectDocument(doc.Document, name, &warnings, error);
        });
}

} // namespace

BENCHMARK(BM_QtDecodeBmp8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenBmp8Document)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteBmpBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSyncBmpBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAsBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteProjectBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSyncProjectBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAsProject)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bench::TLogicBenchApp app(argc, argv);
    return bench::RunWithRatios(argc, argv,
        { { "BM_OpenBmp8Document", "BM_QtDecodeBmp8" }, { "BM_SaveAsBmp", "BM_WriteSyncBmpBytes" },
            { "BM_SaveAsBmp", "BM_WriteBmpBytes" }, { "BM_SaveAsProject", "BM_WriteSyncProjectBytes" },
            { "BM_SaveAsProject", "BM_WriteProjectBytes" } });
}
