#include "shell/documentopen.h"

#include "card/projectfile.h"
#include "core/base/localname.h"
#include "core/base/messages.h"
#include "editor/grid/patterngridproject.h"
#include "shell/projectcard.h"

#include <QDir>
#include <QFileInfo>

bool IsProjectFileName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().trimmed().compare(QLatin1String("OVY"), Qt::CaseInsensitive) == 0;
}

bool OpenProjectDocument(const QString &fileName, TDocument &document, QStringList *warnings, QString *error)
{
    // The whole file is read into a plain record first: a damaged project changes nothing.
    TProjectRecord project;
    if (!LoadProjectFile(fileName, project, error))
        return false;
    // A card stored by its bare name lies beside the project, wherever the pair now is.
    project.Mesh.SampleCardFile
        = ResolvedCardName(project.Mesh.SampleCardFile, QFileInfo(fileName).absolutePath());
    ApplyProjectRecord(project, document.Grid(), document.Record());
    SendPaletteFromChild();
    if (warnings && !project.MissingWeaves.isEmpty())
        warnings->append(MissingWeavesMessage(project.MissingWeaves));
    QString cardError;
    if (!document.CreateSampleCard(&cardError) && warnings)
        warnings->append(cardError);
    return true;
}

QString StartupArgumentPath(const QStringList &arguments, const QString &workingDir)
{
    if (arguments.size() < 2)
        return {};
    const auto absolute
        = [&](const QString &name) { return QDir::cleanPath(QDir(workingDir).absoluteFilePath(name)); };
    // Blanks around a name are typing slips, unless the file's own name has them.
    const QString given = arguments.at(1);
    if (!given.isEmpty() && IsExistingFile(absolute(given)))
        return absolute(given);
    const QString name = given.trimmed();
    if (name.isEmpty())
        return {};
    return absolute(name);
}

QString StartupDocumentPath(const QString &argumentPath, bool autoOpenRecent, const QString &mostRecent,
    const std::function<bool(const QString &)> &fileExists)
{
    if (!argumentPath.isEmpty())
        return argumentPath;
    if (autoOpenRecent && !mostRecent.isEmpty() && fileExists(mostRecent))
        return mostRecent;
    return {};
}
