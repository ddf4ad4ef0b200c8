// Planes packed straight into their file: the bands come in order, the file holds exactly
// the plane's form behind its head, and a plane kept in memory, written, or refused by the
// disk ends as the same cells. The plane's form itself: its exact layout, and a reader that
// refuses every cut, a byte more and sizes that do not add up.
#include "core/undo/undopack.h"
#include "core/undo/undostream.h"
#include "core/undo/undowrite.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace {

// Cells that pack poorly (so that a plane of some bands passes a small limit), seeded.
TBandFill noise(int width, std::uint32_t seed)
{
    return [width, seed](int firstRow, int rows, std::uint8_t *cells) {
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < width; ++x) {
                std::uint32_t v
                    = seed ^ (std::uint32_t(firstRow + r) * 2654435761u) ^ (std::uint32_t(x) * 40503u);
                v ^= v >> 13;
                v *= 0x5bd1e995u;
                cells[std::size_t(r) * std::size_t(width) + std::size_t(x)] = std::uint8_t(v >> 24);
            }
    };
}

constexpr int Width = 1000; // 262 rows a band
constexpr int Height = 2000; // 8 bands, the last one short

std::uint32_t u32At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

} // namespace

// The bands handed on in order are the bands of the plane packed whole; a take that says
// stop gets no band after it.
TEST(PackPlaneInOrder, HandsOnTheBandsTopFirstAndStopsWhenTold)
{
    const TPackedPlane whole = PackPlaneRows(Width, Height, noise(Width, 1));
    ASSERT_EQ(whole.BandCount(), 8);
    for (const int stopAt : { -1, 0, 3, 7 }) {
        SCOPED_TRACE(stopAt);
        std::vector<QByteArray> taken;
        const bool done = PackPlaneInOrder(Width, Height, noise(Width, 1), [&](QByteArray frame) {
            taken.push_back(frame);
            return int(taken.size()) - 1 != stopAt;
        });
        EXPECT_EQ(done, stopAt < 0);
        const std::size_t expected = stopAt < 0 ? whole.Bands.size() : std::size_t(stopAt) + 1;
        ASSERT_EQ(taken.size(), expected);
        for (std::size_t i = 0; i < expected; ++i)
            EXPECT_EQ(taken[i], whole.Bands[i]) << i;
    }
}

// The form: 'DWPP', width, height, rows per band, bands, the frames, then their sizes. Every
// cut, a byte more, and a size table that promises more or fewer bytes than the frames hold
// are refused, the plane left as it was.
TEST(PackedPlaneForm, SizesFollowTheFramesAndEveryOtherLengthIsRefused)
{
    const TPackedPlane plane = PackPlaneRows(Width, Height, noise(Width, 2));
    const QByteArray bytes = EncodePackedPlane(plane);
    ASSERT_EQ(bytes.left(4), QByteArray("DWPP"));
    EXPECT_EQ(u32At(bytes, 4), std::uint32_t(Width));
    EXPECT_EQ(u32At(bytes, 8), std::uint32_t(Height));
    EXPECT_EQ(u32At(bytes, 12), std::uint32_t(plane.RowsPerBand));
    EXPECT_EQ(u32At(bytes, 16), std::uint32_t(plane.BandCount()));
    qsizetype at = 20;
    for (const QByteArray &band : plane.Bands) {
        EXPECT_EQ(bytes.mid(at, band.size()), band);
        at += band.size();
    }
    for (int i = 0; i < plane.BandCount(); ++i)
        EXPECT_EQ(u32At(bytes, at + 4 * i), std::uint32_t(plane.Bands[std::size_t(i)].size())) << i;
    EXPECT_EQ(bytes.size(), at + 4 * plane.BandCount());
    TPackedPlane back;
    ASSERT_TRUE(DecodePackedPlane(bytes, 0, back));
    EXPECT_EQ(back.Bands, plane.Bands);

    const TPackedPlane untouched = PackPlaneRows(3, 3, noise(3, 9));
    auto refused = [&](const QByteArray &b) {
        TPackedPlane out = untouched;
        return !DecodePackedPlane(b, 0, out) && out.Bands == untouched.Bands && out.Width == 3;
    };
    for (const qsizetype cut :
        { qsizetype(0), qsizetype(19), qsizetype(20), at / 2, at, bytes.size() - 4, bytes.size() - 1 })
        EXPECT_TRUE(refused(bytes.left(cut))) << cut;
    EXPECT_TRUE(refused(bytes + 'x'));
    for (const int delta : { -1, 1 }) {
        QByteArray b = bytes;
        qToLittleEndian(std::uint32_t(int(plane.Bands.back().size()) + delta), b.data() + b.size() - 4);
        EXPECT_TRUE(refused(b)) << delta;
    }
}

// Kept, written from the first band, written from the middle (the bands kept so far follow
// into the file), no file name, and a file that cannot be made: the cells come out the same,
// in memory or in a file that holds exactly the head and the plane's form.
TEST(PackPlaneToFile, KeepsOrWritesOrFallsBackToMemory)
{
    QTemporaryDir dir;
    const TPackedPlane whole = PackPlaneRows(Width, Height, noise(Width, 3));
    const std::size_t all = whole.PackedBytes();
    const QByteArray head("HEAD");
    const QString file = dir.filePath("plane.tmp");
    const QString nowhere = dir.filePath("missing/plane.tmp");
    struct Case {
        const char *name;
        std::size_t keep;
        QString file;
        bool inFile;
    } cases[] = { { "fits the limit", all, file, false }, { "past it at once", 0, file, true },
        { "past it half way", all / 2, file, true }, { "no file name", 0, QString(), false },
        { "the file cannot be made", 0, nowhere, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        TPackedPlane plane;
        bool inFile = !c.inFile;
        ASSERT_TRUE(PackPlaneToFile(Width, Height, noise(Width, 3), { c.keep, c.file, head }, plane, inFile));
        EXPECT_EQ(inFile, c.inFile);
        EXPECT_EQ(plane.Width, Width);
        EXPECT_EQ(plane.Height, Height);
        EXPECT_EQ(plane.RowsPerBand, whole.RowsPerBand);
        EXPECT_EQ(QFileInfo::exists(file), c.inFile);
        if (c.inFile) {
            EXPECT_TRUE(plane.Bands.empty());
            EXPECT_EQ(ReadAll(file), head + EncodePackedPlane(whole));
        } else {
            EXPECT_EQ(plane.Bands, whole.Bands);
        }
    }
    // Nothing half written stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A queue smaller than one piece still passes every piece, in order; a write freed before
// its end leaves no file, not even the save's temporary one.
TEST(QueuedFileWrite, WritesEveryPieceOrLeavesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("queued.tmp");
    QByteArray expected;
    {
        TQueuedFileWrite write(file, 16);
        for (int i = 0; i < 50; ++i) {
            const QByteArray piece(100 + i, char('a' + i % 26));
            expected += piece;
            ASSERT_TRUE(write.Push(piece));
        }
        ASSERT_TRUE(write.Finish());
    }
    EXPECT_EQ(ReadAll(file), expected);
    ASSERT_TRUE(QFile::remove(file));
    {
        TQueuedFileWrite write(file, 16);
        ASSERT_TRUE(write.Push(expected));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
