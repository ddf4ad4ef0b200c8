// The project file (.OVY) legacy reader: the layout without a header, whose weaves are in
// the weave files it names.
#include "card/projectfile.h"
#include "card/projectfile_p.h"

#include "core/base/error.h"
#include "core/palette/palette.h"
#include "core/settings/uitexts.h"
#include "weave/weavefile.h"

#include <QDir>
#include <QHash>

#include <cstring>

using namespace ProjectRead;

namespace {

// Looks weave files up by base name, letter case ignored, folder by folder.
class TWeaveFinder {
public:
    explicit TWeaveFinder(const QStringList &folders)
        : m_folders(folders)
    {
    }

    // The weave of a file name as the legacy layout gives it (a Windows path); false when
    // no folder holds a readable weave file of that base name.
    bool load(const QString &name, TWeaveArray &weave)
    {
        const QString base = name.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1).trimmed();
        if (base.isEmpty())
            return false;
        for (const QString &folder : m_folders) {
            auto listed = m_listings.find(folder);
            if (listed == m_listings.end())
                listed = m_listings.insert(folder, QDir(folder).entryList(QDir::Files | QDir::Readable));
            for (const QString &file : *listed)
                if (file.compare(base, Qt::CaseInsensitive) == 0
                    && LoadWeaveFile(QDir(folder).filePath(file), weave, nullptr))
                    return true;
        }
        return false;
    }

private:
    QStringList m_folders;
    QHash<QString, QStringList> m_listings;
};

} // namespace

namespace ProjectRead {

bool readLegacy(TByteReader &in, const QStringList &weaveFolders, TProjectRecord &record, QString *error,
    const TStreamedPicture *streamed)
{
    TProjectRecord rec;
    TMesh &m = rec.Mesh;
    in.seek(LegacyTablesOffset);
    const qint64 a = count16(in);
    const qint64 b = count16(in);
    const qint64 entries = a / 2;
    if (!in.ok() || !in.has(a * b))
        return damaged(in, error);
    const qint64 tablesEnd = in.pos() + a * b;
    if (entries >= 1 && b >= 1) {
        for (TWeaveArray *t : { &m.PickRows, &m.RegulatorRows }) {
            *t = MakeWeaveArray(int(entries), int(b));
            for (auto &row : *t)
                std::memcpy(row.data(), in.take(b), size_t(b));
        }
    }
    in.seek(tablesEnd);
    // The colour list is replaced by the picture's own below.
    in.skip(4 * count16(in));
    in.skip(4);
    takeBlock(in, m);
    in.skip(4);
    if (!in.ok())
        return damaged(in, error);
    if (!takePicture(in, rec.Picture, error, streamed))
        return false;

    QStringList names[2];
    qint64 slots[2] = { 0, 0 };
    for (int list = 0; list < 2; ++list) {
        slots[list] = count16(in);
        if (slots[list] == 0)
            continue;
        const qint64 length = count16(in);
        const std::uint8_t *text = in.take(length);
        if (!in.ok())
            return damaged(in, error);
        names[list] = splitNameLines(text, length);
    }
    if (!in.ok())
        return damaged(in, error);

    TPalette256 palette {};
    GetGraphicPalette(rec.Picture, palette);
    GetUsedColorsByFrequency(rec.Picture, palette, m.Colors);
    if (m.WeftRepeat == 0 || m.WarpRepeat == 0)
        m.WeftRepeat = m.WarpRepeat = 1;
    if (!settleRecord(rec, error))
        return false;

    // A weave file that cannot be found leaves its slot with the default weave; the
    // names are listed for the caller to show.
    TWeaveFinder finder(weaveFolders);
    m.ColorWeaveNames = std::make_shared<QStringList>();
    m.TechWeaveNames = std::make_shared<QStringList>();
    TWeaveList *lists[2] = { &m.ColorWeaves, &m.TechWeaves };
    QStringList *nameLists[2] = { m.ColorWeaveNames.get(), m.TechWeaveNames.get() };
    const qint64 perEntry = m.Colors.length() * qint64(m.WarpRepeat);
    for (int list = 0; list < 2; ++list) {
        lists[list]->setLength(slots[list]);
        for (qint64 s = 0; s < slots[list]; ++s) {
            const QString name = s < names[list].size() ? names[list][s] : QString();
            TWeaveArray &weave = (*lists[list])[s];
            if (finder.load(name, weave)) {
                nameLists[list]->append(name);
                continue;
            }
            if (!name.trimmed().isEmpty() && !rec.MissingWeaves.contains(name))
                rec.MissingWeaves.append(name);
            nameLists[list]->append(QString());
            if (list == 1 || perEntry == 0)
                weave = MakeWeaveArray(2, 2, 0);
            else
                weave = DefaultColorWeave(m.Colors[(s % perEntry) / m.WarpRepeat]);
        }
    }

    if (m.PickRows.isEmpty() || m.RegulatorRows.isEmpty() || !rowsFitPicture(m.PickRows, m.Wefts)
        || !rowsFitPicture(m.RegulatorRows, m.Wefts))
        InitPickRowTables(m);
    // Technical slots for every weft entry, as every document holds them.
    InitWeaveSlots(m);
    InitLayerRowTable(m);
    if (m.TechWeaves.isEmpty() || m.ColorWeaves.isEmpty() || m.Colors.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::ProjectLegacyIncomplete));
    record = std::move(rec);
    return true;
}

} // namespace ProjectRead

bool ReadProjectFileLegacy(
    TByteReader &in, const QStringList &weaveFolders, TProjectRecord &record, QString *error)
{
    return readLegacy(in, weaveFolders, record, error, nullptr);
}
