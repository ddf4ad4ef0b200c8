#pragma once
// What the benchmark programs share around their runs: a private home for the settings the
// shared state writes, the offscreen platform, the plain run of the selected benchmarks, and
// the largest pattern the editor takes as test material.

#include "core/palette/palette.h"
#include "core/settings/sharedstate.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

// Runs on the offscreen platform unless the command line's environment chose another, so a
// benchmark needs no display and a developer can still watch one run on screen.
inline void UseOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Chooses the platform before the application that reads it is made: an application's
// constructor takes OffscreenFirst(argc) for its argc.
inline int &OffscreenFirst(int &argc)
{
    UseOffscreenUnlessChosen();
    return argc;
}

// Keeps the settings and data folders the shared state creates out of the real home folder
// for as long as it lives; made before the application object, like the environment.
class TPrivateHome {
public:
    TPrivateHome()
    {
        const QByteArray root = QFile::encodeName(m_home.path());
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_DATA_HOME", root + "/data");
    }

private:
    QTemporaryDir m_home;
};

// The application the benchmarks of the editor's logic run in: a private home, the offscreen
// platform unless another was chosen, and the shared state (it registers cursors, hence a
// GUI application) over a data folder that does not exist, so that no file of the user's
// installation changes the figures.
class TLogicBenchApp {
public:
    TLogicBenchApp(int &argc, char **argv)
        : m_app(OffscreenFirst(argc), argv)
    {
        InitSharedState(QStringLiteral("/nonexistent-dorwen-bench"));
    }

private:
    TPrivateHome m_home; // made first: the shared state reads the folders it sets
    QGuiApplication m_app;
};

// Runs the benchmarks the command line selects with the usual table, as BENCHMARK_MAIN does:
// an argument the library does not know ends the program (1) before any run.
inline int RunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The anchor of a ratio in bytes: copies of `size` bytes into a buffer that is already there.
inline void RunMemcpy(benchmark::State &state, std::size_t size)
{
    std::vector<std::uint8_t> from(size, 1), to(size, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(size));
}

// The anchor of a ratio in cells: copies of the source's cells into a picture that is
// already there.
inline void RunCopyCells(benchmark::State &state, const QImage &source)
{
    QImage target = source.copy();
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), std::size_t(source.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
    }
}

// 256 shades of grey, entry i = (i, i, i).
inline TPalette256 GreyPalette()
{
    TPalette256 pal {};
    for (int i = 0; i < 256; ++i)
        pal[i] = { std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0 };
    return pal;
}

// 256 colours, red rising as green falls: entry i = (i, 255 - i, i / 2).
inline TPalette256 RampPalette()
{
    TPalette256 pal {};
    for (int i = 0; i < 256; ++i)
        pal[i] = { std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0 };
    return pal;
}

// 256 colours, entry i = (i, 255 - i, 7 i mod 256): neighbouring indexes far apart in blue.
inline TPalette256 SpectrumPalette()
{
    TPalette256 pal {};
    for (int i = 0; i < 256; ++i)
        pal[i] = TPaletteEntry { std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0 };
    return pal;
}

// w x h cells of pseudo-random indexes (the same for a seed), cell by cell, the index's bits
// limited to indexMask: noise, where no run lets a step take a short cut.
inline QImage NoisePicture(
    int w, int h, const TPalette256 &pal, std::uint8_t indexMask, std::uint32_t seed = 12345)
{
    QImage img = NewPicture(w, h, pal);
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = std::uint8_t((seed >> 24) & indexMask);
        }
    }
    return img;
}

// w x h cells of 256 colours in runs of 4 cells of pseudo-random colour (the same every
// time), with enough colour changes that no painting or scanning step can take a short cut.
inline QImage RunsOfFourPicture(int w, int h)
{
    QImage p = NewPicture(w, h, SpectrumPalette());
    std::uint32_t seed = 12345;
    for (int y = 0; y < p.height(); ++y) {
        std::uint8_t *row = p.scanLine(y);
        for (int x = 0; x < p.width(); x += 4) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = row[x + 1] = row[x + 2] = row[x + 3] = std::uint8_t(seed >> 24);
        }
    }
    return p;
}

// A 5120 x 65,535 pattern in runs of 4 cells: the largest pattern the editor takes.
inline QImage BigPattern()
{
    return RunsOfFourPicture(5120, 65535);
}

} // namespace bench
