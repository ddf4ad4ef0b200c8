// The floating picture's clipboard block and shape entry: exact bytes, round trips, and
// every damaged or hostile block refused with a message and nothing changed.
#include "blockbytes.h"
#include "core/picture/bmpfile.h"
#include "core/picture/floatingblock.h"
#include "core/picture/imageproc.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// Every field gets a value that differs from its default, so a round trip that drops or swaps a
// field shows up. The tests that damage a block start from these bytes.
TFloatingBlock sampleBlock()
{
    TFloatingBlock b;
    b.Companion = MakePicture({ { 1, 2, 3 }, { 4, 5, 6 } }, GreyPalette());
    for (int i = 0; i < 9; ++i)
        b.HandlePoints[std::size_t(i)] = { 10 + i, -20 - i };
    b.Angle = std::numbers::pi / 6;
    b.Position = { 7, 8 };
    b.Centre = { 11, 9 };
    b.SelRect = { 10, 8, 12, 9 };
    b.Bounds = { 9, 7, 13, 10 };
    // The key is stored little-endian, so its bytes come out EF CD AB 00.
    b.KeyColor = 0x00ABCDEF;
    b.ColorFilter = true;
    b.KeptIndexes = { 3, 7 };
    b.KeptColors = { 0x02030303, 0x02070707 };
    return b;
}

// The length of the BMP at the head of the block, which is also where the fixed fields start. If
// BmpImageLength fails, the test is marked failed and the offset falls back to 0.
qint64 bmpLength(const QByteArray &block)
{
    qint64 length = 0;
    EXPECT_TRUE(BmpImageLength(block, length));
    return length;
}

// Copies the double's bits with memcpy and writes them little-endian, so a NaN or an infinity can
// be planted where the angle goes.
void putDouble(QByteArray &out, qint64 at, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out[at + i] = char((bits >> (8 * i)) & 0xFF);
}

// Offsets of the fixed fields after the bitmap.
constexpr qint64 AngleAt = 72, SelRectAt = 72 + 8 + 8 + 8, KeyAt = SelRectAt + 32, FilterAt = KeyAt + 4,
                 KeptCountAt = FilterAt + 1;

} // namespace

// Fixed-field offsets after the bitmap: nine handle points of two 4-byte numbers fill 72 bytes.
// The 8-byte angle follows, then Position and Centre at 8 bytes each, which puts SelRect at 96 and
// Bounds at 112. The key sits at 128, the filter byte at 132 and the kept count at 133.
TEST(FloatingBlock, TailForKeptColorsIsExact)
{
    const TFloatingBlock b = sampleBlock();
    const QByteArray block = EncodeFloatingBlock(b);
    const qint64 at = bmpLength(block);
    // The block must start with exactly the standalone 8-bit BMP of the companion, so `at` points
    // at the first handle point.
    ASSERT_EQ(block.left(at), EncodeBmp8(b.Companion));
    // Filter byte, n, the indexes ascending, m, the colours.
    EXPECT_EQ(block.mid(at + FilterAt), Hex("01 02 00 00 00 03 07 02 00 00 00 03 03 03 02 07 07 07 02"));
    EXPECT_EQ(block.mid(at + KeyAt, 4), Hex("EF CD AB 00"));
    // The first handle point: 10, then -20 as two's complement, EC FF FF FF.
    EXPECT_EQ(block.mid(at, 8), Hex("0A 00 00 00 EC FF FF FF"));
    // The frame's four numbers come in the order they are given, 10, 8, 12 and 9.
    EXPECT_EQ(block.mid(at + SelRectAt, 16), Hex("0A 00 00 00 08 00 00 00 0C 00 00 00 09 00 00 00"));
}

TEST(FloatingBlock, RoundTripKeepsEveryField)
{
    const TFloatingBlock b = sampleBlock();
    TFloatingBlock r;
    QString error;
    ASSERT_TRUE(DecodeFloatingBlock(EncodeFloatingBlock(b), r, &error)) << error.toStdString();
    EXPECT_EQ(PictureRows(r.Companion), PictureRows(b.Companion));
    EXPECT_EQ(r.Companion.colorTable(), b.Companion.colorTable());
    EXPECT_EQ(r.HandlePoints, b.HandlePoints);
    // The angle is compared exactly, so the double must come back bit for bit.
    EXPECT_EQ(r.Angle, b.Angle);
    EXPECT_EQ(r.Position, b.Position);
    EXPECT_EQ(r.Centre, b.Centre);
    EXPECT_EQ(r.SelRect, b.SelRect);
    EXPECT_EQ(r.Bounds, b.Bounds);
    EXPECT_EQ(r.KeyColor, b.KeyColor);
    EXPECT_EQ(r.ColorFilter, b.ColorFilter);
    EXPECT_EQ(r.KeptIndexes, b.KeptIndexes);
    EXPECT_EQ(r.KeptColors, b.KeptColors);
    // Encoding the read block must give the same bytes again, so nothing the writer emits is lost
    // or changed in reading.
    EXPECT_EQ(EncodeFloatingBlock(r), EncodeFloatingBlock(b));
}

TEST(FloatingBlock, DamagedBlocksAreRefusedAndChangeNothing)
{
    const QByteArray good = EncodeFloatingBlock(sampleBlock());
    const qint64 at = bmpLength(good);
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> spoil;
    };
    // Truncating at KeptCountAt + 2 leaves half of the count. KeptCountAt + 5 keeps the count and
    // one of the two index bytes. KeptCountAt + 6 is the colour count, after 4 count bytes and 2
    // indexes. Byte 28 is the BMP header's bits-per-pixel field.
    const std::vector<Case> cases = {
        { "bitmap cut", [&](QByteArray &b) { b.truncate(at - 1); } },
        { "bitmap not 8-bit", [](QByteArray &b) { b[28] = 24; } },
        { "fixed fields cut", [&](QByteArray &b) { b.truncate(at + KeptCountAt - 1); } },
        { "kept count missing", [&](QByteArray &b) { b.truncate(at + KeptCountAt + 2); } },
        { "kept indexes cut", [&](QByteArray &b) { b.truncate(at + KeptCountAt + 5); } },
        { "kept colours cut", [&](QByteArray &b) { b.chop(1); } },
        { "angle not a number",
            [&](QByteArray &b) { putDouble(b, at + AngleAt, std::numeric_limits<double>::quiet_NaN()); } },
        { "angle infinite",
            [&](QByteArray &b) { putDouble(b, at + AngleAt, std::numeric_limits<double>::infinity()); } },
        { "frame empty", [&](QByteArray &b) { PutI32(b, at + SelRectAt + 8, 9); } },
        { "frame wider than a pattern", [&](QByteArray &b) { PutI32(b, at + SelRectAt + 8, 10 + 65535); } },
        { "frame point out of reach", [&](QByteArray &b) { PutI32(b, at + SelRectAt, -131071); } },
        { "handle point out of reach", [&](QByteArray &b) { PutI32(b, at, 131071); } },
        { "turned frame too large",
            [&](QByteArray &b) {
                // The 60000 square frame's sides are each within 65535, but turned by pi/6 it is
                // about 60000 × (cos 30° + sin 30°) ≈ 82000 across. Only the turned size is
                // refused here.
                PutI32(b, at + SelRectAt, 0);
                PutI32(b, at + SelRectAt + 4, 0);
                PutI32(b, at + SelRectAt + 8, 60000);
                PutI32(b, at + SelRectAt + 12, 60000);
            } },
        { "filter byte 2", [&](QByteArray &b) { b[at + FilterAt] = 2; } },
        { "kept count negative", [&](QByteArray &b) { PutI32(b, at + KeptCountAt, -1); } },
        { "kept count over 256", [&](QByteArray &b) { PutI32(b, at + KeptCountAt, 257); } },
        { "colour count over 256", [&](QByteArray &b) { PutI32(b, at + KeptCountAt + 6, 257); } },
        { "colour count negative", [&](QByteArray &b) { PutI32(b, at + KeptCountAt + 6, -5); } },
        { "empty", [](QByteArray &b) { b.clear(); } },
    };
    for (const Case &c : cases) {
        QByteArray bad = good;
        c.spoil(bad);
        // The target is preloaded with a full block and an odd angle, so any field written before
        // the refusal shows up below.
        TFloatingBlock r = sampleBlock();
        r.Angle = 1.5;
        QString error;
        EXPECT_FALSE(DecodeFloatingBlock(bad, r, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(r.Angle, 1.5) << c.name;
        // The two kept indexes must survive, so the lists are not cleared on failure.
        EXPECT_EQ(r.KeptIndexes.size(), 2u) << c.name;
    }
}

// A block over 1 GiB must be refused with a message, and the target's companion must stay null.
TEST(FloatingBlock, OversizedBlockIsRefusedBeforeReading)
{
    QByteArray huge;
    huge.resize((qint64(1) << 30) + 4096);
    TFloatingBlock r;
    QString error;
    EXPECT_FALSE(DecodeFloatingBlock(huge, r, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(r.Companion.isNull());
}

TEST(FloatingBlock, ShapeEntryRoundTripsAndRefusesOtherValuesOrSizes)
{
    QImage mask = NewOpaqueMask(3, 2);
    // Clears the last cell of the second row, so the mask holds both a 0 and a 1.
    mask.scanLine(1)[2] = 0;
    const QByteArray bytes = EncodeFloatingShape(mask);
    QImage read;
    ASSERT_TRUE(DecodeFloatingShape(bytes, QSize(3, 2), read));
    EXPECT_EQ(PictureRows(read), (std::vector<std::vector<int>> { { 1, 1, 1 }, { 1, 1, 0 } }));

    QImage other;
    QString error;
    // A 2 × 3 size has the same six cells as 3 × 2, so this checks that the shape, and not just
    // the cell count, is compared.
    EXPECT_FALSE(DecodeFloatingShape(bytes, QSize(2, 3), other, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(other.isNull());
    QImage two = mask.copy();
    // A cell value of 2 must be refused, so the entry may hold only 0 and 1.
    two.scanLine(0)[0] = 2;
    EXPECT_FALSE(DecodeFloatingShape(EncodeFloatingShape(two), QSize(3, 2), other, &error));
    EXPECT_FALSE(DecodeFloatingShape(bytes.left(bytes.size() - 1), QSize(3, 2), other, &error));
    EXPECT_TRUE(other.isNull());
}

// The size the reader checks is the size the picture turns to.
TEST(FloatingBlock, TurnedSizeIsTheTurnedPicturesSize)
{
    const QImage picture = MakePicture({ { 1, 2, 3, 4, 5 }, { 6, 7, 8, 9, 10 } }, GreyPalette());
    const double pi = std::numbers::pi;
    // The angles cover zero, the quarter and half turns, angles past pi and close to 2 pi, and a
    // negative angle.
    for (double angle : { 0.0, pi / 6, pi / 2, 1.0, pi, 4.0, 3 * pi / 2, 2 * pi - 0.01, -0.3 }) {
        QImage turned;
        ASSERT_TRUE(RotatePictureByAngle(turned, picture, 0, angle));
        qint64 w = 0, h = 0;
        TurnedPictureSize(5, 2, angle, w, h);
        EXPECT_EQ(QSize(int(w), int(h)), turned.size()) << angle;
    }
    QString error;
    // A 65535-wide single row passes unturned, while 65535 × 1000 turned by pi/6 must be refused
    // with a message.
    EXPECT_TRUE(CheckTurnedPictureSize(65535, 1, 0, &error));
    EXPECT_FALSE(CheckTurnedPictureSize(65535, 1000, pi / 6, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A block that never becomes bytes is taken only when its bytes would read: the check
// answers as the readers do, for sound blocks and for each field the readers refuse.
TEST(FloatingBlock, CheckAgreesWithTheReaders)
{
    const QImage mask = MakePicture({ { 1, 0, 1 }, { 1, 1, 0 } }, GreyPalette());
    struct Case {
        const char *Name;
        std::function<void(TFloatingBlock &, QImage &)> Change;
    } cases[] = {
        { "sound, unshaped", [](TFloatingBlock &, QImage &) {} },
        { "sound, shaped", [&mask](TFloatingBlock &, QImage &shape) { shape = mask; } },
        { "angle not a number",
            [](TFloatingBlock &b, QImage &) { b.Angle = std::numeric_limits<double>::quiet_NaN(); } },
        { "frame point out of reach", [](TFloatingBlock &b, QImage &) { b.HandlePoints[4].X = 200000; } },
        { "frame of no width", [](TFloatingBlock &b, QImage &) { b.SelRect.Right = b.SelRect.Left - 1; } },
        { "turned frame beyond the side limit",
            [](TFloatingBlock &b, QImage &) {
                // A 65000 square turned 45° is about 65000 × √2 ≈ 91900 across, which is past the
                // 65535 side.
                b.SelRect = { 0, 0, 65000, 65000 };
                b.Angle = std::numbers::pi / 4;
            } },
        { "32-bit companion",
            [](TFloatingBlock &b, QImage &) {
                b.Companion = b.Companion.convertToFormat(QImage::Format_RGB32);
            } },
        { "no companion", [](TFloatingBlock &b, QImage &) { b.Companion = QImage(); } },
        { "shape of another size", [](TFloatingBlock &, QImage &shape) { shape = MakePicture({ { 1 } }); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFloatingBlock b = sampleBlock();
        QImage shape;
        c.Change(b, shape);
        TFloatingBlock read;
        QImage readMask;
        // The expected answer comes from really writing and reading: the block, and then the shape
        // against the companion the block read back.
        const bool reads = DecodeFloatingBlock(EncodeFloatingBlock(b), read)
            && (shape.isNull()
                || DecodeFloatingShape(EncodeFloatingShape(shape), read.Companion.size(), readMask));
        QString error;
        EXPECT_EQ(CheckFloatingBlock(b, shape, &error), reads);
        // The message must be set exactly when the check refuses.
        EXPECT_EQ(error.isEmpty(), reads);
    }
}
