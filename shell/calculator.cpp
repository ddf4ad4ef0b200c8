/*
 * Looks up a fixed list of desktop calculator programs on the search path, in list order, and
 * starts the first one found as a detached process. When none is found, or one cannot start, the
 * reason goes through error as a UI message that names the list or the path.
 */
#include "shell/calculator.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"

#include <QProcess>
#include <QStandardPaths>

QStringList DesktopCalculators()
{
    return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
        QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"),
        QStringLiteral("xcalc") };
}

QString FindDesktopCalculator()
{
    for (const QString &name : DesktopCalculators())
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    return QString();
}

QString MissingCalculatorText()
{
    return GetUiMessage(UiKey::String::CalculatorNotFound)
        .arg(DesktopCalculators().join(QStringLiteral(", ")));
}

bool StartDesktopCalculator(QString *error)
{
    const QString path = FindDesktopCalculator();
    if (path.isEmpty())
        return Fail(error, MissingCalculatorText());
    // A false result means the process could not be launched.
    if (!QProcess::startDetached(path, {}))
        return Fail(error, GetUiMessage(UiKey::String::CalculatorCannotStart).arg(path));
    return true;
}
