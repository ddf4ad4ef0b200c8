/*
 * Turns file names carried as text into the bytes the system calls need, and bytes back into text.
 * LocalFileName takes the UTF-8 bytes when the name is plain ASCII or exists as such. Otherwise it
 * walks the path one part at a time and keeps each part that exists as UTF-8. For any other part,
 * findEntry searches the folder built so far for the single entry whose decoded name equals that
 * part. FileNameFromLocal decodes each part with DecodeFileText, and the existence checks and
 * folder listing all go through LocalFileName.
 */
#include "core/base/localname.h"

#include "core/base/filetext.h"
#include "core/settings/uitexts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The replacement character, which text decoding leaves in place of bytes it could not read.
constexpr QChar LostByte(0xFFFD);

bool exists(const QByteArray &path)
{
    struct stat st;
    // lstat does not follow a link, so a link whose target is gone still counts as existing.
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    if (folder.isEmpty())
        return name;
    // Adds no second slash: "/" with "a" gives "/a", and "x" with "a" gives "x/a".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// The one entry of folder that shows as `name`, or empty when there is none or several.
QByteArray findEntry(const QByteArray &folder, const QString &name)
{
    // An empty folder means the first part of a relative name, so it is looked up in the current
    // folder.
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return QByteArray();
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        // Both decodings are compared, so the text matches whether it came with replacement
        // characters or from DecodeFileText.
        if (QFile::decodeName(bytes) == name || DecodeFileText(bytes) == name) {
            found = bytes;
            ++matches;
        }
    }
    ::closedir(dir);
    // Two entries that decode to the same text are ambiguous, so neither is chosen.
    return matches == 1 ? found : QByteArray();
}

} // namespace

QByteArray LocalFileName(const QString &fileName)
{
    const QByteArray plain = QFile::encodeName(fileName);
    if (fileName.isEmpty() || isAscii(fileName) || exists(plain))
        return plain;
    const QStringList parts = fileName.split(QLatin1Char('/'));
    // A leading slash is kept here because the split puts an empty first part before it, and empty
    // parts are skipped.
    QByteArray path = fileName.startsWith(QLatin1Char('/')) ? QByteArray("/") : QByteArray();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // Repeated or trailing slashes are dropped, so "a//b/" is built as "a/b".
        if (part.isEmpty())
            continue;
        const QByteArray asUtf8 = joined(path, QFile::encodeName(part));
        if (isAscii(part) || exists(asUtf8)) {
            path = asUtf8;
            continue;
        }
        const QByteArray entry = findEntry(path, part);
        // From part i on, the parts are joined as given, empty ones included, and encoded as
        // UTF-8.
        if (entry.isEmpty()) // not there: the rest stays as it was given
            return joined(path, QFile::encodeName(parts.mid(i).join(QLatin1Char('/'))));
        path = joined(path, entry);
    }
    return path;
}

QString FileNameFromLocal(const QByteArray &bytes)
{
    QStringList parts;
    // The split keeps empty parts, so every slash, leading or doubled, comes back in the text.
    for (const QByteArray &part : bytes.split('/'))
        parts.append(DecodeFileText(part));
    return parts.join(QLatin1Char('/'));
}

bool IsExistingFile(const QString &fileName)
{
    struct stat st;
    return !fileName.isEmpty() && ::stat(LocalFileName(fileName).constData(), &st) == 0
        && S_ISREG(st.st_mode);
}

bool IsExistingFolder(const QString &fileName)
{
    struct stat st;
    return !fileName.isEmpty() && ::stat(LocalFileName(fileName).constData(), &st) == 0
        && S_ISDIR(st.st_mode);
}

QStringList ListFolderEntries(const QString &folder, bool folders)
{
    const QByteArray path = LocalFileName(folder);
    DIR *dir = path.isEmpty() ? nullptr : ::opendir(path.constData());
    if (!dir)
        return {};
    QStringList names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        struct stat st;
        // stat follows links, so an entry whose link is broken is left out of the listing.
        if (bytes == "." || bytes == ".." || ::stat(joined(path, bytes).constData(), &st) != 0)
            continue;
        if (folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))
            names.append(DecodeFileText(bytes));
    }
    ::closedir(dir);
    // Sorted by UTF-16 code units, so upper case comes before lower case.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    return names;
}

bool HasLostNameBytes(const QString &fileName)
{
    return fileName.contains(LostByte);
}

QString NotUtf8NameMessage(const QString &fileName)
{
    const QFileInfo info(fileName);
    // The message gets the bare name first and then its absolute folder.
    return GetUiMessage(UiKey::String::FileNameNotUtf8).arg(info.fileName(), info.absolutePath());
}
