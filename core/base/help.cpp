/*
 * Builds the local file address of the help guide, with the context's number as its anchor, and
 * checks that the guide file can be read.
 */
#include "core/base/help.h"

#include "core/base/error.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include <QFileInfo>

QUrl HelpUrl(THelpContext context)
{
    QUrl url = QUrl::fromLocalFile(Folders().HelpFile);
    // For example, RepairPicture gives the anchor "10".
    if (context != THelpContext::Start)
        url.setFragment(QString::number(int(context)));
    return url;
}

bool HelpGuideReady(QString *error)
{
    const QString &file = Folders().HelpFile;
    const QFileInfo info(file);
    // An empty name is refused even before the file checks.
    if (file.isEmpty() || !info.isFile() || !info.isReadable())
        return Fail(error, GetUiMessage(UiKey::String::HelpNotFound).arg(file));
    return true;
}
