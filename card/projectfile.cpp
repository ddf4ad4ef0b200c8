// The project file (.OVY) readers: the picture, the byte tables, the version layouts, the
// choice of reader and the loading of a file with its picture streamed from it.
#include "card/projectfile.h"
#include "card/projectfile_p.h"

#include "core/base/error.h"
#include "core/base/filetext.h"
#include "core/base/filewrite.h"
#include "core/decode/pictureconvert.h"
#include "core/picture/bmpfile.h"
#include "core/picture/lowbitpicture.h"
#include "core/picture/qtdecode.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ProjectRead;

namespace {

// The array points into p without copying it, so p's memory must outlive the returned QByteArray
// and anything that still refers to it.
QByteArray view(const std::uint8_t *p, qint64 n)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(p), qsizetype(n));
}

} // namespace

namespace ProjectRead {

// Reads a whole u32 and advances four bytes, but keeps only its low 16 bits: 0x00010005 gives 5.
qint64 count16(TByteReader &in)
{
    return in.u32le() & 0xFFFF;
}

bool damaged(const TByteReader &, QString *error)
{
    return Fail(error, GetUiMessage(UiKey::String::ProjectFileDamaged));
}

// A streamed picture's bytes were cut out of the buffer, so when the reader stands at its Offset
// the next field follows at once and the reader is left where it is.
bool takePicture(TByteReader &in, QImage &picture, QString *error, const TStreamedPicture *streamed)
{
    if (streamed && in.pos() == streamed->Offset) {
        picture = streamed->Picture;
        return true;
    }
    return ReadProjectPicture(in, picture, error);
}

// Eight i32 fields, then two f64 densities, each built from two little-endian u32 halves (low half
// first) whose bits are copied into the double unchanged.
void takeBlock(TByteReader &in, TMesh &m)
{
    for (std::int32_t *v : { &m.Warps, &m.Wefts, &m.Reserved3, &m.Reserved4, &m.WeftRepeat, &m.WarpRepeat,
             &m.Reserved7, &m.Reserved8 })
        *v = in.i32le();
    for (double *d : { &m.WarpDensity, &m.WeftDensity }) {
        const std::uint64_t low = in.u32le();
        const std::uint64_t bits = low | (std::uint64_t(in.u32le()) << 32);
        std::memcpy(d, &bits, sizeof *d);
    }
}

// "a\r\nb\rc" gives "a", "b", "c"; "a\r\n" gives only "a"; "\n\n" gives two empty lines. Each line
// is decoded on its own.
QStringList splitNameLines(const std::uint8_t *p, qint64 n)
{
    QStringList lines;
    qint64 start = 0;
    for (qint64 i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        lines.append(DecodeFileText(view(p + start, i - start)));
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(DecodeFileText(view(p + start, n - start)));
    return lines;
}

// Warps and Wefts always come from the picture, not the stored block. If either density is NaN,
// infinite, zero or negative, both become 32.0.
bool settleRecord(TProjectRecord &rec, QString *error)
{
    TMesh &m = rec.Mesh;
    m.Warps = rec.Picture.width();
    m.Wefts = rec.Picture.height();
    const auto usable = [](double d) { return std::isfinite(d) && d > 0; };
    if (!usable(m.WarpDensity) || !usable(m.WeftDensity))
        m.WarpDensity = m.WeftDensity = 32.0;
    return CheckMeshRepeats(m, error);
}

// An empty table never fits, so callers fall back to the default tables.
bool rowsFitPicture(const TWeaveArray &table, int height)
{
    return !table.isEmpty() && std::all_of(table.begin(), table.end(), [&](const TDynamicByteArray &r) {
        return r.length() == height;
    });
}

} // namespace ProjectRead

// The reader moves only at the end, after every check has passed, so a failure leaves it where it
// was.
bool ReadProjectPicture(TByteReader &in, QImage &picture, QString *error)
{
    const QByteArray rest
        = view(reinterpret_cast<const std::uint8_t *>(in.bytes().constData()) + in.pos(), in.remaining());
    const auto refuse = [&](const QString &why) {
        return Fail(error, GetUiMessage(UiKey::String::ProjectPictureDamaged).arg(why));
    };
    qint64 length = 0;
    QString why;
    if (!BmpImageLength(rest, length, &why))
        return refuse(why);
    const QByteArray bmp = view(reinterpret_cast<const std::uint8_t *>(rest.constData()), length);
    QImage out;
    // The 8-bit path keeps the decoder's colour table as it comes; only the other paths pad it to
    // 256 entries below.
    if (IsBmp8(bmp)) {
        if (!DecodeBmp8(bmp, out, &why))
            return refuse(why);
    } else {
        TLowBitPicture low;
        if (DecodeBmpLowBit(bmp, low, nullptr)) {
            ConvertLowBitTo8Bit(low, out);
        } else {
            QImage deep;
            if (!DecodeWithQt(bmp, "BMP", deep, &why) || deep.isNull())
                return refuse(why);
            if (deep.format() == QImage::Format_Indexed8)
                out = deep;
            else
                ConvertPictureTo8Bit(deep, out);
        }
        // A conversion that still gives no indexed picture is refused with an empty reason.
        if (out.format() != QImage::Format_Indexed8)
            return refuse(QString());
        QList<QRgb> table = out.colorTable();
        table.resize(256, qRgb(0, 0, 0));
        out.setColorTable(table);
    }
    in.skip(length);
    picture = out;
    return true;
}

namespace {
// Everything is built in a local record, and record is replaced only at the very end, so any
// failure leaves the caller's record untouched.
bool readVersion(TByteReader &in, int version, TProjectRecord &record, QString *error,
    const TStreamedPicture *streamed = nullptr)
{
    TProjectRecord rec;
    rec.Version = version;
    TMesh &m = rec.Mesh;
    in.seek(HeaderSize);
    takeBlock(in, m);
    const qint64 nameLength = count16(in);
    // take gives no usable bytes when too few are left; ok() is checked before the name is
    // decoded.
    const std::uint8_t *name = in.take(nameLength);
    if (!in.ok())
        return damaged(in, error);
    m.SampleCardFile = DecodeFileText(view(name, nameLength));
    if (!takePicture(in, rec.Picture, error, streamed))
        return false;

    const qint64 colours = count16(in);
    // Checked before setLength, so a damaged count cannot size the colour list beyond the bytes
    // left.
    if (!in.has(4 * colours))
        return damaged(in, error);
    m.Colors.setLength(colours);
    for (TColor &c : m.Colors)
        c = in.i32le();

    // The file stores 2 × E, so a stored 7 gives 3 entries. Each table is E × W bytes, which is
    // why the check asks for 2 × E × W.
    const qint64 entries = count16(in) / 2;
    const qint64 rowLength = count16(in);
    const bool pickTables = entries > 0 && rowLength > 0;
    if (!in.ok() || (pickTables && !in.has(2 * entries * rowLength)))
        return damaged(in, error);
    if (pickTables) {
        for (TWeaveArray *t : { &m.PickRows, &m.RegulatorRows }) {
            *t = MakeWeaveArray(int(entries), int(rowLength));
            for (auto &row : *t)
                std::memcpy(row.data(), in.take(rowLength), size_t(rowLength));
        }
    }

    // The colour weaves come first, then the technical weaves; each list is a count followed by
    // that many byte tables.
    for (TWeaveList *slots : { &m.ColorWeaves, &m.TechWeaves }) {
        const qint64 n = count16(in);
        // Every byte table takes at least its 8 bytes of counts.
        if (!in.ok() || !in.has(8 * n))
            return damaged(in, error);
        slots->setLength(n);
        for (TWeaveArray &weave : *slots)
            if (!ReadByteTable(in, weave))
                return damaged(in, error);
    }

    const qint64 layers = count16(in);
    const qint64 layerLength = count16(in);
    if (!in.ok() || !in.has(layers * layerLength))
        return damaged(in, error);
    // The layer rows are kept only when their count equals WeftRepeat; otherwise their bytes are
    // skipped so the piece layout that follows is still found.
    const bool layerTable = layers > 0 && layerLength > 0 && layers == m.WeftRepeat;
    if (layerTable) {
        m.WeftDensRows = MakeWeaveArray(int(layers), int(layerLength));
        for (auto &row : m.WeftDensRows)
            std::memcpy(row.data(), in.take(layerLength), size_t(layerLength));
    } else {
        in.skip(layers * layerLength);
    }

    // Only version 2 carries the piece layout; the other versions keep the record's default
    // values.
    if (version == 2) {
        if (!ReadProjectTail(in, rec.PieceLayout))
            return damaged(in, error);
        rec.HasPieceLayout = true;
    }

    const qsizetype colourSlots = m.ColorWeaves.length(), techSlots = m.TechWeaves.length();
    m.ColorWeaveNames = std::make_shared<QStringList>();
    m.TechWeaveNames = std::make_shared<QStringList>();
    // Version 0 has no name text, so every colour slot gets an empty name; the technical names are
    // padded below.
    if (version == 0) {
        for (qsizetype i = 0; i < colourSlots; ++i)
            m.ColorWeaveNames->append(QString());
    } else {
        // Nothing of the names is optional: every slot has its line, each ended by a line
        // break (CR LF as written; a lone LF or CR inside is taken too). Text that stops
        // inside a line or its CR LF, or before the last slot's line, was cut; lines beyond
        // the slots are not read.
        const qint64 left = in.remaining();
        // The name text runs to the end of the file, so all the remaining bytes are taken.
        const std::uint8_t *text = in.take(left);
        QStringList lines = splitNameLines(text, left);
        // Too few colour lines gets its own message with both counts. With 2 colour slots and 1
        // technical slot, "a\r\nb\r\n" passes this check but fails the next one (2 < 3) as
        // damaged.
        if (lines.size() < colourSlots)
            return Fail(
                error, GetUiMessage(UiKey::String::ProjectNamesMissing).arg(lines.size()).arg(colourSlots));
        if (lines.size() < colourSlots + techSlots || (left > 0 && text[left - 1] != '\n'))
            return damaged(in, error);
        *m.ColorWeaveNames = lines.mid(0, colourSlots);
        *m.TechWeaveNames = lines.mid(colourSlots, techSlots);
    }
    // One name per technical slot, as the technical-weave window shows them.
    while (m.TechWeaveNames->size() < techSlots)
        m.TechWeaveNames->append(QString());

    // Settled only after the names, because the default tables below depend on the picture's
    // height.
    if (!settleRecord(rec, error))
        return false;
    // Tables that do not fit the picture (or are missing) take their defaults.
    const int height = rec.Picture.height();
    if (!pickTables || !rowsFitPicture(m.PickRows, height) || !rowsFitPicture(m.RegulatorRows, height))
        InitPickRowTables(m);
    if (!layerTable || !rowsFitPicture(m.WeftDensRows, height))
        InitLayerRowTable(m);
    record = std::move(rec);
    return true;
}

} // namespace

// Follows the same fields as the readers but decodes nothing. Versioned files: header, block, then
// the name. Legacy files: the row tables, the colours, 4 bytes, the block and 4 more bytes.
bool ProjectPictureOffset(const QByteArray &bytes, qint64 &offset, bool *legacy)
{
    TByteReader in(bytes);
    in.skip(2);
    const std::uint8_t mark = in.u8();
    const std::uint8_t version = in.u8();
    const bool old = !(in.ok() && mark == 1 && version <= 2);
    if (legacy)
        *legacy = old;
    if (!old) {
        in.seek(HeaderSize + BlockSize);
        in.skip(count16(in));
    } else {
        // The row tables take A x B bytes whatever A is: an odd A leaves B bytes unread.
        in.seek(LegacyTablesOffset);
        const qint64 a = count16(in);
        const qint64 b = count16(in);
        in.skip(a * b);
        in.skip(4 * count16(in));
        in.skip(4 + BlockSize + 4);
    }
    if (!in.ok())
        return false;
    offset = in.pos();
    return true;
}

// The size is checked before anything is allocated. Zero rows or a zero row length gives an empty
// table, with only the two counts consumed.
bool ReadByteTable(TByteReader &in, TWeaveArray &table)
{
    const qint64 rows = count16(in);
    const qint64 length = count16(in);
    if (!in.ok() || !in.has(rows * length))
        return false;
    if (rows == 0 || length == 0) {
        table = TWeaveArray();
        return true;
    }
    TWeaveArray out = MakeWeaveArray(int(rows), int(length));
    for (auto &row : out)
        std::memcpy(row.data(), in.take(length), size_t(length));
    table = out;
    return true;
}

bool ReadProjectTail(TByteReader &in, TPieceLayout &values)
{
    // Needs 16 bytes for the four values.
    if (!in.has(4 * qint64(values.size())))
        return false;
    for (std::int32_t &v : values)
        v = in.i32le();
    return true;
}

bool ReadProjectFileV0(TByteReader &in, TProjectRecord &record, QString *error)
{
    return readVersion(in, 0, record, error);
}

bool ReadProjectFileV1(TByteReader &in, TProjectRecord &record, QString *error)
{
    return readVersion(in, 1, record, error);
}

bool ReadProjectFileV2(TByteReader &in, TProjectRecord &record, QString *error)
{
    return readVersion(in, 2, record, error);
}

namespace {

// A file shorter than 8 bytes is damaged whatever its layout. Every other file that lacks mark 1
// and a version of 0 to 2 is read again from byte 0 as legacy.
bool readProject(const QByteArray &bytes, const QStringList &weaveFolders, TProjectRecord &record,
    QString *error, const TStreamedPicture *streamed)
{
    TByteReader in(bytes);
    in.skip(2);
    const std::uint8_t mark = in.u8();
    const std::uint8_t version = in.u8();
    in.skip(4);
    if (!in.ok())
        return damaged(in, error);
    if (mark == 1 && version <= 2)
        return readVersion(in, version, record, error, streamed);
    in.seek(0);
    return readLegacy(in, weaveFolders, record, error, streamed);
}

// Reads count bytes (fewer at the end of the file) and appends them.
bool appendFromFile(QFile &file, qint64 count, QByteArray &bytes)
{
    // The buffer is grown first and then shrunk to what was actually read. On a read error (-1) it
    // returns to its old size and the call gives false.
    const qsizetype old = bytes.size();
    bytes.resize(old + qsizetype(count));
    const qint64 got = count > 0 ? file.read(bytes.data() + old, count) : 0;
    bytes.resize(old + qsizetype(std::max<qint64>(got, 0)));
    return got >= 0;
}

} // namespace

bool ReadProjectBytes(
    const QByteArray &bytes, const QStringList &weaveFolders, TProjectRecord &record, QString *error)
{
    return readProject(bytes, weaveFolders, record, error, nullptr);
}

QStringList ProjectWeaveFolders(const QString &projectFileName)
{
    // The lookup order is the project's own folder, then the weave folder, then each library under
    // it in name order.
    QStringList folders { QFileInfo(projectFileName).absolutePath() };
    const QString weaveDir = Folders().WeaveDir;
    if (!weaveDir.isEmpty()) {
        folders.append(weaveDir);
        const QDir root(weaveDir);
        for (const QString &library : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders.append(root.filePath(library));
    }
    return folders;
}

bool LoadProjectFile(const QString &fileName, TProjectRecord &record, QString *error)
{
    // The fields before the picture and those after it are read into memory; an 8-bit
    // picture goes row by row from the file into the picture, so that the file's copy of
    // it is never held. Other pictures (legacy files) are read with the whole file.
    QFile file;
    if (!OpenFileForReading(file, fileName, MaxProjectFileSize, error))
        return false;
    const qint64 size = file.size();
    const QStringList folders = ProjectWeaveFolders(fileName);
    const auto cannotRead = [&] {
        return Fail(error, GetUiMessage(UiKey::String::FileCannotRead).arg(fileName, file.errorString()));
    };
    QByteArray front;
    qint64 offset = -1;
    // Reads 64 KiB, then 256 KiB, then 1 MiB and so on, capped at the file size, until the picture
    // offset can be found. ProjectPictureOffset fails while the buffer is still too short.
    for (qint64 want = 1 << 16; offset < 0 && front.size() < size; want *= 4) {
        if (!appendFromFile(file, std::min(want, size) - front.size(), front))
            return cannotRead();
        if (!ProjectPictureOffset(front, offset))
            offset = -1;
    }
    QByteArray head;
    if (offset >= 0 && file.seek(offset))
        head = file.peek(54);
    // An unknown offset, or a picture that is not an 8-bit BMP, falls back to reading the whole
    // file.
    if (offset < 0 || !IsBmp8(head)) {
        QByteArray bytes;
        if (!ReadWholeFile(fileName, MaxProjectFileSize, bytes, error))
            return false;
        return readProject(bytes, folders, record, error, nullptr);
    }
    TStreamedPicture streamed;
    streamed.Offset = offset;
    qint64 consumed = 0;
    QString why;
    if (!ReadBmp8Image(file, size - offset, streamed.Picture, consumed, &why)) {
        // A file read error is reported as such; any other failure means the image itself is
        // damaged.
        if (file.error() != QFileDevice::NoError)
            return cannotRead();
        return Fail(error, GetUiMessage(UiKey::String::ProjectPictureDamaged).arg(why));
    }
    // front may already reach past the image, so it is cut back to offset before the bytes after
    // the image are appended. The buffer then lacks the image, which is what takePicture expects
    // at Offset.
    front.truncate(offset);
    if (!file.seek(offset + consumed) || !appendFromFile(file, size - offset - consumed, front))
        return cannotRead();
    return readProject(front, folders, record, error, &streamed);
}

QString MissingWeavesMessage(const QStringList &names)
{
    // The file names are listed in one message, separated by commas.
    return GetUiMessage(UiKey::String::ProjectWeavesMissing).arg(names.join(QStringLiteral(", ")));
}
