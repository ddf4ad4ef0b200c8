/*
 * Writes and reads PCX files that have one 8-bit plane and a 256-colour palette at the end.
 * encodePcx writes the header, run-length encodes each row and adds the marker and palette,
 * checking a byte ceiling after every row. EncodePcx gives it no ceiling, while SavePictureAsPcx
 * uses PictureFileLimit, so a file that is too long is refused before anything is written.
 * DecodePcx8 checks the header, the memory budget, the palette marker and whether the data could
 * fill the picture, all before it allocates. It then expands runs across rows into a new indexed
 * picture.
 */
#include "core/picture/pcxfile.h"

#include "core/base/bytereader.h"
#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/base/progress.h"
#include "core/picture/picturecells.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int HeaderSize = 128;
constexpr int PaletteBlock = 769; // marker and 256 x (red, green, blue)
// A run's count is kept in the low six bits of a byte of 192 or more, so a run is at most 63
// cells.
constexpr int MaxRun = 63;

void emitRun(QByteArray &out, std::uint8_t value, int count)
{
    // A single cell below 192 is written as one bare byte. Any longer run, or any value of 192 or
    // more, needs a count byte first, because a bare byte of 192 or more would be read as a count.
    // For example, one cell of value 200 is written as 193, 200.
    if (count > 1 || value >= 192)
        out.append(char(192 + count));
    out.append(char(value));
}

bool isPcxPicture(const QImage &bmp)
{
    return bmp.format() == QImage::Format_Indexed8 && bmp.width() >= 1 && bmp.height() >= 1
        && bmp.width() <= MaxPictureSide && bmp.height() <= MaxPictureSide;
}

// The file's bytes into out; false as soon as they would pass maxBytes (a row of values
// 192 and above without runs takes two bytes a cell, so a file may be twice the picture).
bool encodePcx(const QImage &bmp, qint64 maxBytes, QByteArray &out)
{
    const int width = bmp.width(), height = bmp.height();
    out.reserve(std::min(maxBytes, HeaderSize + qint64(width) * height / 2 + PaletteBlock));
    out.append(char(10)); // manufacturer
    out.append(char(5)); // version
    out.append(char(1)); // run-length encoding
    out.append(char(8)); // bits per pixel per plane
    PutU16le(out, 0);
    PutU16le(out, 0);
    // The window ends are inclusive, so they are width - 1 and height - 1. isPcxPicture keeps the
    // sides at or below 65535, so these casts fit.
    PutU16le(out, std::uint16_t(width - 1));
    PutU16le(out, std::uint16_t(height - 1));
    PutU16le(out, std::uint16_t(width));
    PutU16le(out, std::uint16_t(height));
    out.append(QByteArray(48, '\0'));
    out.append(char(0)); // reserved
    out.append(char(1)); // planes
    // The rows are not padded to an even length. The reader accepts any line length at least as
    // wide as the picture.
    PutU16le(out, std::uint16_t(width)); // bytes per line, not padded
    PutU16le(out, 1); // palette type
    PutU16le(out, 0);
    PutU16le(out, 0);
    out.append(QByteArray(54, '\0'));

    ShowProgressGauge();
    TProgressSteps progress(height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = bmp.constScanLine(y);
        std::uint8_t value = row[0];
        int count = 1;
        for (int x = 1; x < width; ++x) {
            // Runs restart on every row and break at 63 cells, so no run crosses a row end.
            if (row[x] != value || count == MaxRun) {
                emitRun(out, value, count);
                value = row[x];
                count = 1;
            } else {
                ++count;
            }
        }
        emitRun(out, value, count);
        // The palette block must also fit, so it is counted before the limit is compared.
        if (out.size() + PaletteBlock > maxBytes) {
            // The gauge is finished on the failure path as well, so it is not left shown.
            progress.finish(); // the gauge goes
            return false;
        }
        progress.step(y + 1);
    }
    progress.finish();

    out.append(char(12));
    const QList<QRgb> table = bmp.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Missing palette entries are written as black, and alpha is dropped.
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    return true;
}

} // namespace

QByteArray EncodePcx(const QImage &bmp)
{
    QByteArray out;
    // Because there is no ceiling, this fails only for a picture that isPcxPicture refuses.
    if (!isPcxPicture(bmp) || !encodePcx(bmp, std::numeric_limits<qint64>::max(), out))
        return {};
    return out;
}

bool SavePictureAsPcx(const QImage &bmp, const QString &fileName, QString *error)
{
    if (!isPcxPicture(bmp))
        return Fail(error, GetUiMessage(UiKey::String::PcxSaveNot8Bit));
    // A file longer than Open reads is refused before anything is written.
    QByteArray bytes;
    const qint64 limit = PictureFileLimit();
    if (!encodePcx(bmp, limit, bytes))
        return Fail(error,
            GetUiMessage(UiKey::String::PcxSaveTooLarge).arg(bmp.width()).arg(bmp.height()).arg(limit));
    return WriteFileAtomically(fileName, bytes, error);
}

bool IsPcx8(const QByteArray &bytes)
{
    // Checks the manufacturer byte (offset 0), run-length encoding (offset 2), 8 bits (offset 3)
    // and one plane (offset 65). The version byte is not checked.
    return bytes.size() >= HeaderSize && bytes[0] == 10 && bytes[2] == 1 && bytes[3] == 8 && bytes[65] == 1;
}

bool DecodePcx8(const QByteArray &bytes, QImage &picture, QString *error)
{
    if (!IsPcx8(bytes))
        return Fail(error, GetUiMessage(UiKey::String::PcxNot8Bit));
    TByteReader in(bytes, 4);
    const int xmin = in.u16le(), ymin = in.u16le(), xmax = in.u16le(), ymax = in.u16le();
    in.seek(66);
    const qint64 bytesPerLine = in.u16le();
    // Worked out in 64 bits. A window with its end before its start gives a side below 1, which is
    // refused.
    const qint64 width = qint64(xmax) - xmin + 1, height = qint64(ymax) - ymin + 1;
    if (!in.ok() || width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide
        || bytesPerLine < width)
        return Fail(error, GetUiMessage(UiKey::String::PcxHeaderDamaged));
    // The budget is checked at one byte a cell before any memory is asked for.
    if (!CheckPictureBudget(width, height, 1, error))
        return false;
    // The palette is always the file's last 769 bytes, and the first of them must be the marker
    // 12.
    const qint64 dataEnd = bytes.size() - PaletteBlock;
    if (dataEnd < HeaderSize || bytes[dataEnd] != 12)
        return Fail(error, GetUiMessage(UiKey::String::PcxNoPalette));
    // A run byte pair gives at most 63 bytes: a file too short for its size is damaged.
    if (bytesPerLine * height > (dataEnd - HeaderSize) * MaxRun)
        return Fail(error, GetUiMessage(UiKey::String::PcxTruncated));

    // Both sides are at most 65535 at this point, so the casts to int are exact.
    QImage out = NewIndexedPicture(int(width), int(height));
    if (out.isNull())
        return Fail(error, GetUiMessage(UiKey::String::PcxNoMemory));
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    qint64 pos = HeaderSize;
    // Runs may cross row ends; the bytes past the width of a line are dropped.
    qint64 column = 0;
    int y = 0;
    std::uint8_t *row = out.scanLine(0);
    while (y < height) {
        if (pos >= dataEnd)
            return Fail(error, GetUiMessage(UiKey::String::PcxTruncated));
        std::uint8_t value = data[pos++];
        int count = 1;
        if (value >= 192) {
            // A count byte of 192 gives a run of zero cells, which writes nothing.
            count = value - 192;
            if (pos >= dataEnd)
                return Fail(error, GetUiMessage(UiKey::String::PcxTruncated));
            value = data[pos++];
        }
        // Stops once the last row is full. What is left of the run, and any data before the
        // palette, is not used.
        for (int i = 0; i < count && y < height; ++i) {
            if (column < width)
                row[column] = value;
            if (++column == bytesPerLine) {
                column = 0;
                if (++y < height)
                    row = out.scanLine(y);
            }
        }
    }
    QList<QRgb> table(256);
    // The palette runs from dataEnd + 1 for 768 bytes, which is exactly the end of the file.
    const std::uint8_t *pal = data + dataEnd + 1;
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
    out.setColorTable(table);
    picture = out;
    return true;
}
