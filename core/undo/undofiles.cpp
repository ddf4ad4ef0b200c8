// Whole-picture and palette files of the undo store.
#include "core/undo/undofiles.h"

#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/picture/bmpfile.h"
#include "core/picture/picturecells.h"
#include "core/settings/uitexts.h"
#include "core/undo/undopack.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <utility>

#include <cstring>

namespace {

QString unreadable(const QString &fileName, const QString &why)
{
    return GetUiMessage(UiKey::String::UndoFileUnreadable).arg(fileName, why);
}

// The file of a picture: the tag, the number of colour-table entries, the entries (each a
// 32-bit ARGB value, little-endian), then the packed cells.
constexpr char PictureTag[4] = { 'D', 'W', 'U', 'P' };

} // namespace

QByteArray UndoPictureHead(const QList<QRgb> &table)
{
    QByteArray head(8 + 4 * table.size(), Qt::Uninitialized);
    std::memcpy(head.data(), PictureTag, 4);
    qToLittleEndian(std::uint32_t(table.size()), head.data() + 4);
    for (qsizetype i = 0; i < table.size(); ++i)
        qToLittleEndian(std::uint32_t(table[i]), head.data() + 8 + 4 * i);
    return head;
}

namespace {

// The file of a packed picture handed to sink piece by piece: the colour table, then the
// cells band by band, so that no buffer of the whole file is made.
bool writePacked(const TPackedPicture &packed, const TFileSink &sink)
{
    const QByteArray head = UndoPictureHead(packed.Table);
    return sink(head.constData(), head.size()) && WritePackedPlane(packed.Cells, sink);
}

bool writePicture(const QImage &picture, const TFileSink &sink)
{
    TPackedPicture packed;
    return PackUndoPicture(picture, packed) && writePacked(packed, sink);
}

// A picture of w x h cells with table, in reuse's cells when they fit and nobody else holds
// them; null when there is no memory for it.
QImage pictureFor(int w, int h, const QList<QRgb> &table, QImage *reuse)
{
    QImage img;
    if (reuse && reuse->size() == QSize(w, h) && reuse->format() == QImage::Format_Indexed8
        && reuse->isDetached())
        img = std::exchange(*reuse, QImage());
    else
        img = NewIndexedPicture(w, h);
    if (!img.isNull())
        img.setColorTable(table);
    return img;
}

// The cells of plane into img's rows from firstRow on.
bool unpackRows(const TPackedPlane &plane, QImage &img, int firstRow)
{
    std::uint8_t *bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    return UnpackPlane(plane, [&](int first, int rows, const std::uint8_t *cells) {
        for (int r = 0; r < rows; ++r)
            std::memcpy(bits + (firstRow + first + r) * stride, cells + qsizetype(r) * plane.Width,
                std::size_t(plane.Width));
    });
}

// The cells of plane into a picture of its size with table (see pictureFor).
bool unpackInto(const TPackedPlane &plane, const QList<QRgb> &table, QImage &picture, QImage *reuse)
{
    QImage img = pictureFor(plane.Width, plane.Height, table, reuse);
    if (img.isNull() || !unpackRows(plane, img, 0))
        return false;
    picture = img;
    return true;
}

// Bands read from a file at a time: some megabytes of packed cells, never the whole plane.
constexpr int FileSliceBands = 64;

// Reads the file form from in (a file or a buffer) up to its end, into reuse's cells when
// they fit and nobody else holds them.
bool readPicture(QIODevice &in, QImage &picture, QImage *reuse = nullptr)
{
    char head[8];
    if (in.read(head, 8) != 8 || std::memcmp(head, PictureTag, 4) != 0)
        return false;
    const std::uint32_t colours = qFromLittleEndian<std::uint32_t>(head + 4);
    if (colours > 256)
        return false;
    QByteArray tableBytes(4 * qsizetype(colours), Qt::Uninitialized);
    if (in.read(tableBytes.data(), tableBytes.size()) != tableBytes.size())
        return false;
    QList<QRgb> table(colours);
    for (std::uint32_t i = 0; i < colours; ++i)
        table[i] = qFromLittleEndian<std::uint32_t>(tableBytes.constData() + 4 * i);
    // The cells go into the picture a slice at a time, as they are read.
    TPackedPlane sides;
    QImage img;
    const bool ok
        = ReadPackedPlaneSlices(in, sides, FileSliceBands, [&](const TPackedPlane &slice, int firstRow) {
              if (img.isNull())
                  img = pictureFor(sides.Width, sides.Height, table, reuse);
              return !img.isNull() && unpackRows(slice, img, firstRow);
          });
    if (!ok)
        return false;
    picture = img;
    return true;
}

} // namespace

QByteArray EncodeUndoPicture(const QImage &picture)
{
    QByteArray out;
    writePicture(picture, [&out](const char *data, qint64 size) {
        out.append(data, qsizetype(size));
        return true;
    });
    return out;
}

bool DecodeUndoPicture(const QByteArray &bytes, QImage &picture)
{
    QBuffer in;
    in.setData(bytes);
    return in.open(QIODevice::ReadOnly) && readPicture(in, picture);
}

bool WriteUndoPicture(const QImage &picture, const QString &fileName, QString *error)
{
    if (fileName.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::UndoNoTempFolder));
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return Fail(error, GetUiMessage(UiKey::String::UndoStepDamaged));
    return WriteFileStreamed(
        fileName,
        [&](const TFileSink &sink, QString *why) {
            return writePicture(picture, sink) || Fail(why, GetUiMessage(UiKey::String::UndoStepDamaged));
        },
        error);
}

bool ReadUndoPicture(const QString &fileName, QImage &picture, QString *error, QImage *reuse)
{
    QString why;
    QFile file;
    if (!OpenFileForReading(file, fileName, MaxPictureFileSize, &why))
        return Fail(error, unreadable(fileName, why));
    if (!readPicture(file, picture, reuse))
        return Fail(error, unreadable(fileName, GetUiMessage(UiKey::String::UndoNotPictureFile)));
    return true;
}

bool PackUndoPicture(const QImage &picture, TPackedPicture &packed)
{
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return false;
    TPackedPicture out;
    out.Table = picture.colorTable();
    out.Cells = PackPlane(picture, nullptr, picture.rect());
    if (std::any_of(
            out.Cells.Bands.begin(), out.Cells.Bands.end(), [](const QByteArray &b) { return b.isEmpty(); }))
        return false;
    packed = std::move(out);
    return true;
}

bool UnpackUndoPicture(const TPackedPicture &packed, QImage &picture, QImage *reuse)
{
    return unpackInto(packed.Cells, packed.Table, picture, reuse);
}

namespace {

// A streamed write of what write hands to its sink; a cancel flag, when given, is read
// before every piece: once set, the write stops and fails, leaving no file.
bool writeCancellable(const QString &fileName, const std::atomic<bool> *cancel,
    const std::function<bool(const TFileSink &sink)> &write, QString *error)
{
    if (fileName.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::UndoNoTempFolder));
    return WriteFileStreamed(
        fileName,
        [&](const TFileSink &sink, QString *why) {
            const TFileSink until = [&](const char *data, qint64 size) {
                return !(cancel && cancel->load(std::memory_order_relaxed)) && sink(data, size);
            };
            return write(until) || Fail(why, GetUiMessage(UiKey::String::UndoStepDamaged));
        },
        error);
}

} // namespace

bool WritePackedUndoPicture(
    const TPackedPicture &packed, const QString &fileName, QString *error, const std::atomic<bool> *cancel)
{
    return writeCancellable(
        fileName, cancel, [&](const TFileSink &sink) { return writePacked(packed, sink); }, error);
}

bool WriteUndoPlane(
    const TPackedPlane &plane, const QString &fileName, QString *error, const std::atomic<bool> *cancel)
{
    return writeCancellable(
        fileName, cancel, [&](const TFileSink &sink) { return WritePackedPlane(plane, sink); }, error);
}

namespace {

// XORs the file's slices into dest from the top down to row untilRow (exclusive); rows tells
// how far it came. False (with why) when the file is not the plane expected or a band is
// damaged.
bool xorFileRows(const QString &fileName, const TPackedPlane &expected, QImage &dest, const QPoint &at,
    int untilRow, int &rows, QString *why)
{
    rows = 0;
    QFile file;
    if (!OpenFileForReading(file, fileName, MaxPictureFileSize, why))
        return false;
    TPackedPlane sides;
    bool reached = false;
    const bool ok
        = ReadPackedPlaneSlices(file, sides, FileSliceBands, [&](const TPackedPlane &slice, int firstRow) {
              if (sides.Width != expected.Width || sides.Height != expected.Height
                  || sides.RowsPerBand != expected.RowsPerBand)
                  return false;
              if (firstRow >= untilRow) {
                  reached = true;
                  return false;
              }
              if (!XorPlaneInto(slice, dest, at + QPoint(0, firstRow)))
                  return false;
              rows = firstRow + slice.Height;
              return true;
          });
    return ok || reached || Fail(why, GetUiMessage(UiKey::String::UndoNotPictureFile));
}

} // namespace

bool XorUndoPlaneFile(const QString &fileName, const TPackedPlane &expected, QImage &dest, const QPoint &at,
    QImage *copyTo, QString *error)
{
    const QRect box(at, QSize(expected.Width, expected.Height));
    if (dest.format() != QImage::Format_Indexed8 || !dest.rect().contains(box)
        || (copyTo && (copyTo->size() != dest.size() || copyTo->format() != dest.format())))
        return Fail(error, GetUiMessage(UiKey::String::UndoStepDamaged));
    QString why;
    int rows = 0;
    if (!xorFileRows(fileName, expected, dest, at, box.height(), rows, &why)) {
        // XOR undoes itself: the rows already changed are read and XORed once more.
        int again = 0;
        xorFileRows(fileName, expected, dest, at, rows, again, nullptr);
        return Fail(error, unreadable(fileName, why));
    }
    if (copyTo) {
        const std::size_t w = std::size_t(box.width());
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(copyTo->scanLine(y) + box.left(), dest.constScanLine(y) + box.left(), w);
    }
    return true;
}

bool WriteUndoPalette(const TPalette256 &palette, const QString &fileName, QString *error)
{
    if (fileName.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::UndoNoTempFolder));
    return WriteFileAtomically(fileName, EncodePaletteFile(palette), error);
}

bool ReadUndoPalette(const QString &fileName, TPalette256 &palette, QString *error)
{
    QByteArray bytes;
    QString why;
    if (!ReadWholeFile(fileName, PaletteFileSize, bytes, &why))
        return Fail(error, unreadable(fileName, why));
    // A palette file has a fixed size and header; anything else is damaged.
    const QByteArray header = EncodePaletteFile(TPalette256 {}).left(PaletteHeaderSize);
    if (bytes.size() != PaletteFileSize || !bytes.startsWith(header))
        return Fail(error, unreadable(fileName, GetUiMessage(UiKey::String::UndoNotPaletteFile)));
    std::memcpy(palette.data(), bytes.constData() + PaletteHeaderSize, 1024);
    return true;
}
