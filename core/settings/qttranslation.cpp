#include "core/settings/qttranslation.h"

#include "core/settings/uitexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation(QObject &owner, const QString &folder)
{
    // The one before goes first: Qt looks in the latest translator installed, and a text the
    // new one lacks would still be found in the old language.
    delete owner.findChild<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
    const QString locale = GetUiString(UiKey::General::Locale);
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(&owner);
    if (locale.isEmpty() || !translator->load(QLatin1String("qtbase_") + locale, where)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
