// The project file (.OVY) writer: the version-2 layout, the picture streamed from its rows.
#include "card/projectfile.h"

#include "core/base/error.h"
#include "core/base/filetext.h"
#include "core/base/filewrite.h"
#include "core/picture/bmpfile.h"
#include "core/settings/uitexts.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Appends the mesh block: eight integers in the order listed, each a 32-bit little-endian word,
// then the two densities as the 64 bits of each double, low word first. Example: 1.0 has the bits
// 0x3FF0000000000000, so it goes out as 0x00000000 and then 0x3FF00000.
void putBlock(QByteArray &out, const TMesh &m)
{
    for (std::int32_t v :
        { m.Warps, m.Wefts, m.Reserved3, m.Reserved4, m.WeftRepeat, m.WarpRepeat, m.Reserved7, m.Reserved8 })
        PutU32le(out, std::uint32_t(v));
    for (double d : { m.WarpDensity, m.WeftDensity }) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        PutU32le(out, std::uint32_t(bits));
        PutU32le(out, std::uint32_t(bits >> 32));
    }
}

} // namespace

// Writes the row count, the row length taken from the first row, and then rows x length bytes, so
// the block is always 8 + rows x length bytes. An empty table, or one whose first row is empty, is
// two zero words. Example: rows of 3, 1 and 5 bytes give the counts 3 and 3; the second row gets
// two zero bytes and the third loses its last two.
void WriteByteTable(QByteArray &out, const TWeaveArray &table)
{
    const qint64 rows = table.length();
    const qint64 length = rows > 0 ? table[0].length() : 0;
    if (rows == 0 || length == 0) {
        PutU32le(out, 0);
        PutU32le(out, 0);
        return;
    }
    PutU32le(out, std::uint32_t(rows));
    PutU32le(out, std::uint32_t(length));
    for (const auto &row : table) {
        const qint64 n = std::min<qint64>(row.length(), length);
        out.append(reinterpret_cast<const char *>(row.data()), qsizetype(n));
        out.append(qsizetype(length - n), '\0');
    }
}

// Negative values go out in two's complement through the unsigned cast.
void WriteProjectTail(QByteArray &out, const TPieceLayout &values)
{
    for (std::int32_t v : values)
        PutU32le(out, std::uint32_t(v));
}

// The file leaves in two byte runs around the picture, each handed to sink in order: header, mesh
// block and card name first; the BMP rows from WriteBmp8 next; then colours, pick and regulator
// tables, weave tables, weft density, tail and names. The picture, every count and every name are
// checked before the first sink call, so a refused mesh sends nothing.
bool WriteProjectContent(const TMesh &mesh, const QImage &picture, const TPieceLayout &pieceLayout,
    const TFileSink &sink, QString *error)
{
    // Only a non-null 8-bit indexed picture is accepted; anything else fails with the no-picture
    // message before any byte is built.
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return Fail(error, GetUiMessage(UiKey::String::ProjectNoPicture));
    // Every count the file holds, checked before anything is built.
    const qint64 entries = mesh.PickRows.length();
    // The pick and regulator tables share one row length, that of the first pick row, and both are
    // written with as many entries as the pick table has.
    const qint64 rowLength = entries > 0 ? mesh.PickRows[0].length() : 0;
    // The pick count is doubled because the file holds one count covering both tables.
    std::vector<qint64> counts { mesh.Colors.length(), 2 * entries, rowLength, mesh.ColorWeaves.length(),
        mesh.TechWeaves.length(), mesh.WeftDensRows.length() };
    if (!mesh.WeftDensRows.isEmpty())
        counts.push_back(mesh.WeftDensRows[0].length());
    // Each weave table adds its row count and, when it has rows, its first row's length: the two
    // numbers WriteByteTable writes for it.
    for (const TWeaveList *slots : { &mesh.ColorWeaves, &mesh.TechWeaves })
        for (const TWeaveArray &w : *slots) {
            counts.push_back(w.length());
            if (!w.isEmpty())
                counts.push_back(w[0].length());
        }
    QByteArray cardName;
    QList<QByteArray> names;
    // Names end up as lines ending in CRLF, so a name holding CR or LF is refused; it would read
    // back as two lines.
    const auto encodeName = [&](const QString &text, QByteArray &out) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            return Fail(error, GetUiMessage(UiKey::String::ProjectNameRefused).arg(text.simplified()));
        return EncodeFileText(text, out, error);
    };
    if (!encodeName(mesh.SampleCardFile, cardName))
        return false;
    counts.push_back(cardName.size());
    // One line per weave slot, colour weaves first, then tech weaves. A missing name list, or one
    // shorter than its slots, gives empty names, so the line count always equals the slot count.
    // Example: 3 colour weaves with 2 names give those 2 and one empty line.
    for (const auto &[list, slots] : { std::pair { mesh.ColorWeaveNames.get(), mesh.ColorWeaves.length() },
             std::pair { mesh.TechWeaveNames.get(), mesh.TechWeaves.length() } })
        for (qsizetype i = 0; i < slots; ++i) {
            QByteArray line;
            if (!encodeName(list && i < list->size() ? list->at(i) : QString(), line))
                return false;
            names.append(line);
        }
    for (qint64 c : counts)
        if (c > MaxProjectCount)
            return Fail(error, GetUiMessage(UiKey::String::ProjectCountTooLarge).arg(c));

    QByteArray out;
    PutU16le(out, 2000);
    out.append(char(1));
    out.append(char(2));
    PutU32le(out, 0);
    putBlock(out, mesh);
    // The card name is prefixed by its byte length and has no terminator.
    PutU32le(out, std::uint32_t(cardName.size()));
    out.append(cardName);
    // The picture goes to the sink straight from its rows, between the fields before and after.
    if (!sink(out.constData(), out.size()) || !WriteBmp8(picture, sink))
        return Fail(error, GetUiMessage(UiKey::String::ProjectNoPicture));
    // The buffer is reused for the second run; clearing it keeps the first run from being sent
    // twice.
    out.clear();
    PutU32le(out, std::uint32_t(mesh.Colors.length()));
    for (TColor c : mesh.Colors)
        PutU32le(out, std::uint32_t(c));
    PutU32le(out, std::uint32_t(2 * entries));
    PutU32le(out, std::uint32_t(rowLength));
    // Both tables are written with E entries of W bytes, so that the reader finds the
    // fields after them where they are.
    for (const TWeaveArray *t : { &mesh.PickRows, &mesh.RegulatorRows })
        for (qint64 e = 0; e < entries; ++e) {
            // Entries past a table's end are all zeros, and rows are cut or zero-padded to
            // rowLength, so each table is exactly entries x rowLength bytes even when the
            // regulator table is shorter. Example: rowLength 4 and a 2-byte regulator row give
            // those 2 bytes and 2 zeros.
            const qint64 n = e < t->length() ? std::min<qint64>((*t)[e].length(), rowLength) : 0;
            if (n > 0)
                out.append(reinterpret_cast<const char *>((*t)[e].data()), qsizetype(n));
            out.append(qsizetype(rowLength - n), '\0');
        }
    // Each weave list is its slot count followed by one WriteByteTable block per slot.
    for (const TWeaveList *slots : { &mesh.ColorWeaves, &mesh.TechWeaves }) {
        PutU32le(out, std::uint32_t(slots->length()));
        for (const TWeaveArray &w : *slots)
            WriteByteTable(out, w);
    }
    WriteByteTable(out, mesh.WeftDensRows);
    WriteProjectTail(out, pieceLayout);
    for (const QByteArray &line : names) {
        out.append(line);
        out.append("\r\n", 2);
    }
    // A sink failure here comes back as false with no message set.
    return sink(out.constData(), out.size());
}

// Collects the whole stream in memory with a sink that never fails; bytes is assigned only on
// success, so a failure leaves it as it was.
bool EncodeProjectFile(const TMesh &mesh, const QImage &picture, const TPieceLayout &pieceLayout,
    QByteArray &bytes, QString *error)
{
    QByteArray out;
    if (!WriteProjectContent(
            mesh, picture, pieceLayout,
            [&out](const char *data, qint64 size) {
                out.append(data, qsizetype(size));
                return true;
            },
            error))
        return false;
    bytes = out;
    return true;
}
