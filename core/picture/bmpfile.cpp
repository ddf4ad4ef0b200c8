/*
 * Writes and reads 8-bit BMP files with their colour indexes kept exactly. The writers share
 * appendBmp8Header, which checks the picture and emits both headers and a 256-entry colour table.
 * AppendBmp8 then appends the rows bottom-up in memory, while WriteBmp8 streams them to a sink
 * through a per-thread staging buffer. The readers go through readLayout, which checks the headers
 * against the bytes present and fills a TBmpLayout that newPicture and storedRow turn into a
 * picture. imageLength finds where a bitmap ends inside a larger file, so DecodeBmp8Image and
 * ReadBmp8Image can read an embedded bitmap and report how many bytes it took.
 */
#include "core/picture/bmpfile.h"

#include "core/base/bytereader.h"
#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/picture/picturecells.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int ColorTableSize = 256 * 4;

qint64 rowStride(qint64 width)
{
    // Rounds up to a multiple of 4 bytes: width 5 gives 8, width 8 stays 8.
    return (width + 3) & ~qint64(3);
}

} // namespace

qint64 Bmp8FileSize(qint64 width, qint64 height)
{
    // The fixed part is 14 + 40 + 1024 = 1078 bytes; a 5 x 3 picture gives 1078 + 8 * 3 = 1102.
    return FileHeaderSize + InfoHeaderSize + ColorTableSize + rowStride(width) * height;
}

QByteArray EncodeBmp8(const QImage &picture)
{
    QByteArray out;
    AppendBmp8(out, picture);
    return out;
}

namespace {

// The headers and colour table of an 8-bit BMP of picture; false when the picture is not
// 8-bit or too large for the format.
bool appendBmp8Header(QByteArray &out, const QImage &picture, qint64 extraReserve)
{
    // Refused before anything is appended, so out is unchanged whenever the result is false.
    if (picture.format() != QImage::Format_Indexed8 || picture.width() < 1 || picture.height() < 1)
        return false;
    const qint64 width = picture.width(), height = picture.height();
    const qint64 stride = rowStride(width);
    const qint64 imageSize = stride * height;
    const qint64 offset = FileHeaderSize + InfoHeaderSize + ColorTableSize;
    // The file-size field is 32-bit, so a file whose length would not fit in it is refused.
    if (offset + imageSize > 0xFFFFFFFFLL)
        return false;

    // A negative extraReserve (AppendBmp8) also reserves room for the pixels; 0 (the streamed
    // writers) reserves the headers only.
    out.reserve(out.size() + offset + (extraReserve < 0 ? imageSize : extraReserve));
    // File header.
    out.append("BM", 2);
    // The total length, two reserved zero words, then the pixel offset, which is always 1078 here.
    PutU32le(out, std::uint32_t(offset + imageSize));
    PutU16le(out, 0);
    PutU16le(out, 0);
    PutU32le(out, std::uint32_t(offset));
    // Info header: positive height (bottom-up rows), one plane, 8 bits, uncompressed.
    PutU32le(out, InfoHeaderSize);
    PutU32le(out, std::uint32_t(width));
    PutU32le(out, std::uint32_t(height));
    PutU16le(out, 1);
    PutU16le(out, 8);
    // Compression 0 is uncompressed.
    PutU32le(out, 0);
    PutU32le(out, std::uint32_t(imageSize));
    PutU32le(out, 0); // horizontal resolution
    PutU32le(out, 0); // vertical resolution
    PutU32le(out, 256); // colours used
    PutU32le(out, 0); // important colours: all
    // Colour table in bitmap order.
    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Entries beyond the picture's own table are written black, so every file carries exactly
        // 256 entries.
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    return true;
}

} // namespace

bool AppendBmp8(QByteArray &out, const QImage &picture)
{
    if (!appendBmp8Header(out, picture, -1))
        return false;
    const qint64 width = picture.width(), height = picture.height();
    // Rows, bottom row first.
    const QByteArray pad(rowStride(width) - width, '\0');
    for (qint64 y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char *>(picture.constScanLine(int(y))), width);
        out.append(pad);
    }
    return true;
}

bool WriteBmp8(const QImage &picture, const std::function<bool(const char *, qint64)> &sink)
{
    QByteArray head;
    // The headers go to the sink in one piece before any row; a refused header ends the write.
    if (!appendBmp8Header(head, picture, 0) || !sink(head.constData(), head.size()))
        return false;
    const qint64 width = picture.width(), stride = rowStride(width);
    // The rows go out through a staging buffer of about a megabyte that the thread keeps,
    // so that neither a whole-file buffer nor a write per row is needed.
    thread_local std::vector<char> staging;
    // Rows per megabyte, at least one: a stride of 1000 gives 1048 rows a chunk, and a row wider
    // than a megabyte gets a chunk of its own.
    const qint64 rowsPerChunk = std::max<qint64>(1, (qint64(1) << 20) / stride);
    // The thread keeps the buffer between calls; it is resized to this picture's chunk each time.
    staging.resize(std::size_t(rowsPerChunk * stride));
    qint64 used = 0;
    for (qint64 y = picture.height() - 1; y >= 0; --y) {
        char *to = staging.data() + used;
        std::memcpy(to, picture.constScanLine(int(y)), std::size_t(width));
        std::memset(to + width, 0, std::size_t(stride - width));
        used += stride;
        // A chunk goes out when full or after the top row (y == 0), so a partly filled last chunk
        // is still sent.
        if (used == rowsPerChunk * stride || y == 0) {
            if (!sink(staging.data(), used))
                return false;
            used = 0;
        }
    }
    return true;
}

namespace {

// The fields of an uncompressed palette bitmap, checked against the bytes there.
struct TBmpLayout {
    qint64 Width = 0;
    qint64 Height = 0;
    // True when the stored height is positive, that is, the last stored row is picture row 0.
    bool BottomUp = true;
    int Bits = 0;
    // Bytes of a stored row, padded to a multiple of 4.
    qint64 Stride = 0;
    QList<QRgb> Colors; // the file's colour table
    // Null when bytes hold only the headers and colour table.
    const std::uint8_t *Pixels = nullptr;
};

// available: the bytes of the file from its start, when bytes holds only its headers (the
// pixels are then not pointed at).
bool readLayout(
    const QByteArray &bytes, int wantedBits, TBmpLayout &layout, QString *error, qint64 available = -1)
{
    // Without a given length the checks measure bytes itself.
    if (available < 0)
        available = bytes.size();
    TByteReader in(bytes);
    if (!in.has(FileHeaderSize + InfoHeaderSize) || bytes[0] != 'B' || bytes[1] != 'M')
        return Fail(error, GetUiMessage(UiKey::String::BmpNotBitmap));
    // Skips the file size and reserved words to reach the pixel offset at byte 10.
    in.skip(10);
    const qint64 pixelOffset = in.u32le();
    const qint64 infoSize = in.u32le();
    const qint64 width = in.i32le();
    const qint64 rawHeight = in.i32le();
    const int planes = in.u16le();
    const int bits = in.u16le();
    const std::uint32_t compression = in.u32le();
    // Skips the image size and both resolutions to reach the colours-used field.
    in.skip(12);
    const qint64 colorsUsed = in.u32le();
    // The info header must be at least 40 bytes and lie wholly within bytes after the file header.
    if (!in.ok() || infoSize < InfoHeaderSize || !TByteReader(bytes, FileHeaderSize).has(infoSize))
        return Fail(error, GetUiMessage(UiKey::String::BmpHeaderDamaged));
    if (planes != 1 || bits != wantedBits || compression != 0)
        return Fail(error, GetUiMessage(UiKey::String::BmpNotUncompressed).arg(wantedBits));
    // A negative height marks top-down rows; its magnitude is the size.
    const qint64 height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide)
        return Fail(error, GetUiMessage(UiKey::String::BmpSizeUnsupported).arg(width).arg(rawHeight));
    // Every palette bitmap becomes an 8-bit picture, one byte a cell.
    if (!CheckPictureBudget(width, height, 1, error))
        return false;
    // A colours-used field of 0 means the full table: 256 entries at 8 bits, 16 at 4 bits.
    const qint64 maxColors = qint64(1) << bits;
    const qint64 colorCount = colorsUsed == 0 ? maxColors : colorsUsed;
    if (colorCount > maxColors)
        return Fail(error, GetUiMessage(UiKey::String::BmpColorTableDamaged));
    const qint64 tableOffset = FileHeaderSize + infoSize;
    // Rows padded to 32 bits: width 5 at 8 bits gives (40 + 31) / 32 = 2 words, 8 bytes; at 4 bits
    // (20 + 31) / 32 = 1 word, 4 bytes.
    const qint64 stride = ((width * bits + 31) / 32) * 4;
    // The pixels must start after the table, the table must lie within bytes, and all stored rows
    // must fit within the available length.
    if (pixelOffset < tableOffset + colorCount * 4 || tableOffset + colorCount * 4 > bytes.size()
        || pixelOffset > available || stride * height > available - pixelOffset)
        return Fail(error, GetUiMessage(UiKey::String::BmpTruncated));
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    layout.Width = width;
    layout.Height = height;
    layout.BottomUp = rawHeight > 0;
    layout.Bits = bits;
    layout.Stride = stride;
    layout.Colors.resize(colorCount);
    for (qint64 i = 0; i < colorCount; ++i) {
        const std::uint8_t *t = data + tableOffset + 4 * i;
        // Table entries are stored blue, green, red, reserved.
        layout.Colors[i] = qRgb(t[2], t[1], t[0]);
    }
    // Pixels are pointed at only when the rows lie within bytes themselves; with headers alone
    // (ReadBmp8Image) they come from the device instead.
    layout.Pixels = pixelOffset + stride * height <= bytes.size() ? data + pixelOffset : nullptr;
    return true;
}

// The stored row of picture row y.
const std::uint8_t *storedRow(const TBmpLayout &layout, qint64 y)
{
    // For a bottom-up file of height 3, picture row 0 is stored row 2.
    return layout.Pixels + (layout.BottomUp ? layout.Height - 1 - y : y) * layout.Stride;
}

// The 8-bit picture of the layout's size with its colour table (256 entries, the unused
// ones black); its cells are left for the caller to fill.
bool newPicture(const TBmpLayout &layout, QImage &out, QString *error)
{
    out = NewIndexedPicture(int(layout.Width), int(layout.Height));
    // A picture that could not be allocated is reported as lack of memory.
    if (out.isNull())
        return Fail(error, GetUiMessage(UiKey::String::BmpNoMemory));
    QList<QRgb> table = layout.Colors;
    table.resize(256, qRgb(0, 0, 0));
    out.setColorTable(table);
    return true;
}

// Works for any bit depth and compression, as it only needs the pixel data's end; DecodeBmp8 and
// readLayout do the stricter checks.
bool imageLength(const QByteArray &bytes, qint64 available, qint64 &length, QString *error)
{
    TByteReader in(bytes);
    if (!in.has(FileHeaderSize + InfoHeaderSize) || bytes[0] != 'B' || bytes[1] != 'M')
        return Fail(error, GetUiMessage(UiKey::String::BmpNotBitmap));
    // Skips the signature to the file size at byte 2, later the reserved words to the pixel offset
    // at byte 10 and the info size to the width at byte 18.
    in.skip(2);
    const qint64 fileSize = in.u32le();
    in.skip(4);
    const qint64 pixelOffset = in.u32le();
    in.skip(4);
    const qint64 width = in.i32le();
    const qint64 rawHeight = in.i32le();
    in.skip(2);
    const qint64 bits = in.u16le();
    const std::uint32_t compression = in.u32le();
    const qint64 imageSize = in.u32le();
    const qint64 height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (!in.ok() || width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide || bits < 1
        || bits > 32)
        return Fail(error, GetUiMessage(UiKey::String::BmpHeaderDamaged));
    // Run-length coded rows (1, 2) have no fixed length; their image size says it.
    const bool coded = compression == 1 || compression == 2;
    // Uncompressed rows have a fixed length: 24 bits, width 3, height 2 gives (72 + 31) / 32 = 3
    // words, 12 bytes a row, 24 in all.
    const qint64 pixelEnd = pixelOffset + (coded ? imageSize : ((width * bits + 31) / 32) * 4 * height);
    // The pixels must end exactly where the header's file size says, so that the bytes after the
    // bitmap belong to the fields that follow it.
    if (pixelEnd != fileSize || fileSize > available || pixelOffset < FileHeaderSize + InfoHeaderSize)
        return Fail(error, GetUiMessage(UiKey::String::BmpTruncated));
    length = pixelEnd;
    return true;
}

} // namespace

bool BmpImageLength(const QByteArray &bytes, qint64 &length, QString *error)
{
    return imageLength(bytes, bytes.size(), length, error);
}

bool ReadBmp8Image(QIODevice &device, qint64 available, QImage &picture, qint64 &consumed, QString *error)
{
    const auto cutShort = [&] { return Fail(error, GetUiMessage(UiKey::String::BmpTruncated)); };
    QByteArray head = device.read(FileHeaderSize + InfoHeaderSize);
    // A device that returns fewer header bytes fails here too, since IsBmp8 needs 34 bytes.
    if (!IsBmp8(head))
        return Fail(error, GetUiMessage(UiKey::String::BmpNotUncompressed).arg(8));
    const qint64 pixelOffset = TByteReader(head, 10).u32le();
    // The headers and colour table of an 8-bit bitmap take a few kilobytes.
    if (pixelOffset < head.size() || pixelOffset > available || pixelOffset > (1 << 20))
        return cutShort();
    // Reads the rest of the headers and the colour table, leaving the device at the first stored
    // row.
    head += device.read(pixelOffset - head.size());
    if (head.size() != pixelOffset)
        return cutShort();
    qint64 length = 0;
    TBmpLayout layout;
    // Given available, readLayout checks that the rows fit in the device's bytes while Pixels
    // stays null.
    if (!imageLength(head, available, length, error) || !readLayout(head, 8, layout, error, available))
        return false;
    QImage out;
    if (!newPicture(layout, out, error))
        return false;
    // One stored row with its padding; only Width bytes of it go into the picture.
    QByteArray row(qsizetype(layout.Stride), Qt::Uninitialized);
    for (qint64 stored = 0; stored < layout.Height; ++stored) {
        if (device.read(row.data(), row.size()) != row.size())
            return cutShort();
        const qint64 y = layout.BottomUp ? layout.Height - 1 - stored : stored;
        std::memcpy(out.scanLine(int(y)), row.constData(), size_t(layout.Width));
    }
    // The caller's picture is replaced only once every row has arrived.
    picture = out;
    consumed = length;
    return true;
}

bool DecodeBmp8Image(const QByteArray &bytes, QImage &picture, qint64 &consumed, QString *error)
{
    qint64 length = 0;
    if (!BmpImageLength(bytes, length, error))
        return false;
    // A view of the image's bytes: the pixels are copied once, into the picture.
    if (!DecodeBmp8(QByteArray::fromRawData(bytes.constData(), qsizetype(length)), picture, error))
        return false;
    consumed = length;
    return true;
}

bool IsBmp8(const QByteArray &bytes)
{
    TByteReader in(bytes);
    // Needs the bytes up to the end of the compression field at byte 34.
    if (!in.has(FileHeaderSize + 20) || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    in.seek(14);
    const qint64 infoSize = in.u32le();
    in.seek(28);
    const int bits = in.u16le();
    const std::uint32_t compression = in.u32le();
    return in.ok() && infoSize >= InfoHeaderSize && bits == 8 && compression == 0;
}

bool DecodeBmp8(const QByteArray &bytes, QImage &picture, QString *error)
{
    TBmpLayout layout;
    if (!readLayout(bytes, 8, layout, error))
        return false;
    QImage out;
    if (!newPicture(layout, out, error))
        return false;
    // Copies Width bytes a row, leaving the padding behind.
    for (qint64 y = 0; y < layout.Height; ++y)
        std::memcpy(out.scanLine(int(y)), storedRow(layout, y), size_t(layout.Width));
    picture = out;
    return true;
}

bool DecodeBmpLowBit(const QByteArray &bytes, TLowBitPicture &picture, QString *error)
{
    // The depth is read first to tell readLayout which depth to require.
    TByteReader in(bytes, 28);
    const int bits = in.u16le();
    if (!in.ok() || (bits != 1 && bits != 2 && bits != 4))
        return Fail(error, GetUiMessage(UiKey::String::BmpNotLowBit));
    TBmpLayout layout;
    if (!readLayout(bytes, bits, layout, error))
        return false;
    TLowBitPicture out;
    out.Width = int(layout.Width);
    out.Height = int(layout.Height);
    out.Bits = bits;
    // Packed rows without the file's padding: width 5 at 4 bits takes 3 bytes, against a stride of
    // 4.
    out.BytesPerLine = int((layout.Width * bits + 7) / 8);
    out.Colors = layout.Colors;
    out.Rows.resize(qint64(out.BytesPerLine) * out.Height);
    for (qint64 y = 0; y < layout.Height; ++y)
        std::memcpy(out.Rows.data() + y * out.BytesPerLine, storedRow(layout, y), size_t(out.BytesPerLine));
    picture = out;
    return true;
}

bool SaveBmp8File(const QImage &picture, const QString &fileName, QString *error)
{
    QByteArray head;
    // The header check gives the save-specific message before any file is opened; WriteBmp8
    // repeats it.
    if (!appendBmp8Header(head, picture, 0))
        return Fail(error, GetUiMessage(UiKey::String::BmpSaveNot8Bit));
    return WriteFileStreamed(
        fileName, [&](const TFileSink &sink, QString *) { return WriteBmp8(picture, sink); }, error);
}

bool LoadBmp8File(const QString &fileName, QImage &picture, QString *error)
{
    QByteArray bytes;
    // The whole file is read, limited by PictureFileLimit, then decoded in memory.
    if (!ReadWholeFile(fileName, PictureFileLimit(), bytes, error))
        return false;
    return DecodeBmp8(bytes, picture, error);
}
