/*
 * Stores a floating block as its companion picture in 8-bit BMP form followed by a fixed tail
 * (handle points, angle as raw double bits, position, centre, two rectangles, key colour, filter
 * byte) and two kept lists, each with a count. DecodeFloatingBlock reads what EncodeFloatingBlock
 * writes into a local block, checks the frame and lists, and moves it into the caller's block only
 * when every check passes; CheckFloatingBlock applies the same limits to a block about to be
 * written. The shape mask is a separate 8-bit BMP of 0 and 1 cells of the companion's size.
 * TurnedPictureSize and CheckTurnedPictureSize give and check the size of a picture turned by the
 * block's angle.
 */
#include "core/picture/floatingblock.h"

#include "core/base/bytereader.h"
#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/base/numutils.h"
#include "core/picture/blockfields.h"
#include "core/picture/bmpfile.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The fixed fields after the bitmap, and the longest tail the two lists can add.
constexpr qint64 FixedTailSize = 72 + 8 + 8 + 8 + 16 + 16 + 4 + 1 + 4;
// The fixed tail ends with the first list's count; the longest lists add 256 indexes, the second
// count and 256 colours of 4 bytes, 1284 bytes more.
constexpr qint64 LongestTail = FixedTailSize + 256 + 4 + 4 * 256;

double readDouble(TByteReader &in)
{
    // Low word first, as EncodeFloatingBlock writes it; the 64 bits are then reinterpreted as a
    // double.
    const std::uint32_t lo = in.u32le();
    const std::uint64_t bits = (std::uint64_t(in.u32le()) << 32) | lo;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool inRange(std::int32_t v)
{
    return v >= -MaxFloatingCoordinate && v <= MaxFloatingCoordinate;
}

bool pointInRange(const TPoint &p)
{
    return inRange(p.X) && inRange(p.Y);
}

bool rectInRange(const TRect &r)
{
    return inRange(r.Left) && inRange(r.Top) && inRange(r.Right) && inRange(r.Bottom);
}

// Every point of the frame within reach, and the frame itself 1 to 65,535 cells a side.
bool frameSound(const TFloatingBlock &b)
{
    for (const TPoint &p : b.HandlePoints)
        if (!pointInRange(p))
            return false;
    if (!pointInRange(b.Position) || !pointInRange(b.Centre) || !rectInRange(b.SelRect)
        || !rectInRange(b.Bounds))
        return false;
    // SelRect is inclusive, hence the + 1, and is worked in 64 bits so that extreme coordinates
    // cannot overflow.
    const qint64 w = qint64(b.SelRect.Right) - b.SelRect.Left + 1;
    const qint64 h = qint64(b.SelRect.Bottom) - b.SelRect.Top + 1;
    return w >= 1 && w <= MaxPictureSide && h >= 1 && h <= MaxPictureSide;
}

bool readKeptLists(TByteReader &in, TFloatingBlock &b, QString *error)
{
    const std::int32_t n = in.i32le();
    // A read past the end is reported as a cut block before the count's range is judged.
    if (!in.ok())
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockCut));
    if (n < 0 || n > 256)
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadKept));
    // A short take leaves the reader failed, which the check after reading m reports.
    const std::uint8_t *indexes = in.take(n);
    const std::int32_t m = in.i32le();
    if (!in.ok())
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockCut));
    if (m < 0 || m > 256)
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadKept));
    if (!in.has(qint64(m) * 4))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockCut));
    // Both lists are stored only after both counts and all bytes have passed.
    b.KeptIndexes.assign(indexes, indexes + n);
    b.KeptColors.resize(std::size_t(m));
    for (TColor &c : b.KeptColors)
        c = TColor(in.u32le());
    return true;
}

// The angle and frame of a block, read or not.
bool checkFrame(const TFloatingBlock &b, QString *error)
{
    // A non-finite angle is refused before any size is worked out from it.
    if (!std::isfinite(b.Angle))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadAngle));
    if (!frameSound(b))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadFrame));
    return CheckTurnedPictureSize(qint64(b.SelRect.Right) - b.SelRect.Left + 1,
        qint64(b.SelRect.Bottom) - b.SelRect.Top + 1, b.Angle, error);
}

// What the bitmap reader asks of an 8-bit picture of a file of at most limit bytes.
bool bitmapReads(const QImage &picture, qint64 limit, QString *error)
{
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    const qint64 w = picture.width(), h = picture.height();
    // The file-size limit is what the reader will accept for this bitmap.
    if (w > MaxPictureSide || h > MaxPictureSide || Bmp8FileSize(w, h) > limit)
        return Fail(error, GetUiMessage(UiKey::String::ClipboardPictureTooLarge));
    return CheckPictureBudget(w, h, 1, error);
}

} // namespace

bool CheckFloatingBlock(const TFloatingBlock &block, const QImage &shape, QString *error)
{
    // The second count plus both lists; the first count is already in FixedTailSize.
    const qint64 lists = 4 + qint64(block.KeptIndexes.size()) + 4 * qint64(block.KeptColors.size());
    const qint64 tail = FixedTailSize + lists;
    // The bitmap may use whatever this block's tail leaves of the decoder's limit,
    // MaxPictureFileSize + LongestTail; with empty lists the tail is 141 bytes and the bitmap may
    // reach MaxPictureFileSize + 1280.
    if (!bitmapReads(block.Companion, MaxPictureFileSize + LongestTail - tail, error))
        return false;
    // A null shape means the block has none and is not checked.
    if (!shape.isNull()
        && (shape.size() != block.Companion.size() || !bitmapReads(shape, MaxPictureFileSize, error)))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadShape));
    if (block.KeptIndexes.size() > 256 || block.KeptColors.size() > 256)
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadKept));
    return checkFrame(block, error);
}

QByteArray EncodeFloatingBlock(const TFloatingBlock &b)
{
    QByteArray out;
    if (!AppendBmp8(out, b.Companion))
        return {};
    for (const TPoint &p : b.HandlePoints)
        PutPointLE(out, p);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &b.Angle, sizeof bits);
    PutU32le(out, std::uint32_t(bits));
    PutU32le(out, std::uint32_t(bits >> 32));
    PutPointLE(out, b.Position);
    PutPointLE(out, b.Centre);
    PutRectLE(out, b.SelRect);
    PutRectLE(out, b.Bounds);
    PutU32le(out, std::uint32_t(b.KeyColor));
    out.append(char(b.ColorFilter ? 1 : 0));
    PutU32le(out, std::uint32_t(b.KeptIndexes.size()));
    for (std::uint8_t i : b.KeptIndexes)
        out.append(char(i));
    PutU32le(out, std::uint32_t(b.KeptColors.size()));
    for (TColor c : b.KeptColors)
        PutU32le(out, std::uint32_t(c));
    return out;
}

bool DecodeFloatingBlock(const QByteArray &bytes, TFloatingBlock &block, QString *error)
{
    // The whole input is bounded before anything is decoded.
    if (bytes.size() > MaxPictureFileSize + LongestTail)
        return Fail(error, GetUiMessage(UiKey::String::ClipboardPictureTooLarge));
    TFloatingBlock b;
    qint64 consumed = 0;
    if (!DecodeBmp8Image(bytes, b.Companion, consumed, error))
        return false;
    if (b.Companion.width() > MaxPictureSide || b.Companion.height() > MaxPictureSide)
        return Fail(error, GetUiMessage(UiKey::String::ClipboardPictureTooLarge));
    // The tail starts where the bitmap ends.
    TByteReader in(bytes, consumed);
    // Once the fixed tail is known present, its reads cannot fall short; the lists are checked as
    // they are read.
    if (!in.has(FixedTailSize))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockCut));
    for (TPoint &p : b.HandlePoints)
        p = ReadPointLE(in);
    b.Angle = readDouble(in);
    b.Position = ReadPointLE(in);
    b.Centre = ReadPointLE(in);
    b.SelRect = ReadRectLE(in);
    b.Bounds = ReadRectLE(in);
    b.KeyColor = TColor(in.u32le());
    const std::uint8_t filter = in.u8();
    // The frame is checked before the filter byte, so a block bad in both reports its frame.
    if (!checkFrame(b, error))
        return false;
    if (filter > 1)
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadFilter));
    b.ColorFilter = filter == 1;
    if (!readKeptLists(in, b, error))
        return false;
    block = std::move(b);
    return true;
}

QImage NewOpaqueMask(int width, int height)
{
    QImage mask(width, height, QImage::Format_Indexed8);
    if (mask.isNull())
        return mask;
    // Entry 0 black, every other entry white; every cell is set to 1.
    QList<QRgb> table(256, qRgb(255, 255, 255));
    table[0] = qRgb(0, 0, 0);
    mask.setColorTable(table);
    mask.fill(1);
    return mask;
}

QByteArray EncodeFloatingShape(const QImage &mask)
{
    return EncodeBmp8(mask);
}

bool DecodeFloatingShape(const QByteArray &bytes, QSize size, QImage &mask, QString *error)
{
    if (bytes.size() > MaxPictureFileSize)
        return Fail(error, GetUiMessage(UiKey::String::ClipboardPictureTooLarge));
    QImage read;
    if (!DecodeBmp8(bytes, read, error))
        return false;
    if (read.size() != size)
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadShape));
    for (int y = 0; y < read.height(); ++y) {
        const std::uint8_t *row = read.constScanLine(y);
        // Only 0 and 1 are allowed as mask cells.
        for (int x = 0; x < read.width(); ++x)
            if (row[x] > 1)
                return Fail(error, GetUiMessage(UiKey::String::FloatBlockBadShape));
    }
    mask = read;
    return true;
}

void TurnedPictureSize(qint64 width, qint64 height, double angle, qint64 &turnedWidth, qint64 &turnedHeight)
{
    // The sizes RotatePictureByAngle gives: it turns by -angle counter-clockwise, quarter
    // and half turns exactly, any other angle into the span of the turned outline.
    constexpr double pi = std::numbers::pi;
    constexpr double tolerance = 0.0001;
    // Brings -angle into 0 .. 2 pi, so that, for example, a turn of pi / 2 and one of -3 pi / 2
    // are treated alike.
    double a = std::fmod(-angle, 2 * pi);
    if (a < 0)
        a += 2 * pi;
    const auto near = [](double x, double y) { return std::fabs(x - y) <= tolerance; };
    turnedWidth = width;
    turnedHeight = height;
    // Within the tolerance of a quarter or three-quarter turn the sides swap exactly; near 0 or a
    // half turn they stay.
    if (near(a, pi / 2) || near(a, 3 * pi / 2)) {
        turnedWidth = height;
        turnedHeight = width;
    } else if (!near(a, 0) && !near(a, pi) && !near(a, 2 * pi)) {
        // The span of the turned outline: 10 x 20 at 45 degrees gives 10 * 0.7071 + 20 * 0.7071 =
        // 21.2, rounded to 21 for both sides.
        const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        turnedWidth = std::max<qint64>(1, Round(double(width) * c + double(height) * s));
        turnedHeight = std::max<qint64>(1, Round(double(width) * s + double(height) * c));
    }
}

bool CheckTurnedPictureSize(qint64 width, qint64 height, double angle, QString *error)
{
    qint64 w = 0, h = 0;
    TurnedPictureSize(width, height, angle, w, h);
    if (w > MaxPictureSide || h > MaxPictureSide)
        return Fail(error, GetUiMessage(UiKey::String::FloatTurnTooLarge).arg(w).arg(h));
    // The picture and its mask, one byte a cell each.
    return CheckPictureBudget(w, h, 2, error);
}
