// The help guide, the calculator and the system settings without their windows.
#include "core/base/help.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "shell/calculator.h"
#include "shell/systemsettings.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
// PATH set to one folder for the test's lifetime.
class TPathFolder {
public:
    // The old PATH is saved before the body replaces it, so the destructor can put it back.
    TPathFolder()
        : m_old(qgetenv("PATH"))
    {
        // PATH now names only the temporary folder, so a lookup can find only the programs
        // AddProgram wrote there; with none written, nothing is found.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    // Restores the PATH saved at construction; m_dir is destroyed afterwards, which removes the
    // folder and its scripts.
    ~TPathFolder() { qputenv("PATH", m_old); }
    // Writes a shell script that exits 0 under that name and returns its full path, so a test can
    // compare it with what a lookup returns.
    QString AddProgram(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        WriteAll(path, "#!/bin/sh\nexit 0\n");
        // Owner-only read, write and execute; the execute bit is what lets the script run as a
        // program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
} // namespace

// The guide's address carries the context's anchor; every context a window gives has its
// section and a line in the guide's contents; a guide that is missing or no file is
// reported by name.
TEST(Help, TheGuideHasASectionForEveryWindowsContext)
{
    // InitSharedState fills Folders(), where the help file path below comes from.
    ASSERT_TRUE(InitSharedState());
    ASSERT_TRUE(Folders().HelpFile.endsWith("/Help/index.html")) << Folders().HelpFile.toStdString();
    EXPECT_TRUE(HelpGuideReady());
    // The fragment is the context's integer value as text, which is the same number the loop below
    // looks for in the guide.
    EXPECT_EQ(HelpUrl(THelpContext::RepairPicture).fragment(), "10");
    EXPECT_EQ(HelpUrl(THelpContext::RepairPicture).toLocalFile(), Folders().HelpFile);
    EXPECT_FALSE(HelpUrl(THelpContext::Start).hasFragment());

    const QByteArray guide = ReadAll(Folders().HelpFile);
    // For each window context, the guide must hold a heading with that number as its id and a
    // contents link to it; int(c) in the message names the context that fails.
    for (THelpContext c : kWindowHelpContexts) {
        const QByteArray anchor = QByteArray::number(int(c));
        EXPECT_TRUE(guide.contains("<h2 id=\"" + anchor + "\">")) << int(c);
        EXPECT_TRUE(guide.contains("<a href=\"#" + anchor + "\">")) << int(c) << " is in the contents";
    }

    QTemporaryDir dir;
    // Two failing guides: a path that does not exist, and a folder that exists but is no file;
    // each must fail with its path in the error.
    for (const QString &missing : { QStringLiteral("/no/such/Help/index.html"), dir.path() }) {
        Folders().HelpFile = missing;
        QString error;
        EXPECT_FALSE(HelpGuideReady(&error)) << missing.toStdString();
        EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    }
}

TEST(Calculator, TheFirstCalculatorOnThePathIsTaken)
{
    TPathFolder path;
    // PATH holds only an empty folder, so no calculator is found and the lookup gives an empty
    // string.
    EXPECT_EQ(FindDesktopCalculator(), QString());
    QString error;
    EXPECT_FALSE(StartDesktopCalculator(&error));
    // Without one, the message names the programs looked for.
    EXPECT_EQ(error, MissingCalculatorText());
    for (const QString &program : DesktopCalculators())
        EXPECT_TRUE(error.contains(program)) << program.toStdString();
    const QString xcalc = path.AddProgram("xcalc");
    EXPECT_EQ(FindDesktopCalculator(), xcalc);
    // xcalc was written first, yet kcalc is found once it exists, so the lookup follows the list's
    // order, not the order the files appeared.
    const QString kcalc = path.AddProgram("kcalc");
    EXPECT_EQ(FindDesktopCalculator(), kcalc) << "kcalc comes before xcalc";
    EXPECT_TRUE(StartDesktopCalculator(&error)) << error.toStdString();
}

TEST(SystemSettings, OnlyChangedRowsAreActedOn)
{
    // The flag lists in the cases index these three types by position.
    const QStringList types = AssociableFileTypes();
    EXPECT_EQ(types, (QStringList { ".EP", ".JC5", ".QS" }));
    // In the fourth case .EP and .QS are ticked while .JC5 stays on, so two changes come back,
    // both registering, in type order.
    const struct {
        QList<bool> before, after;
        QStringList changed;
        QList<bool> registers;
    } cases[] = {
        { { false, false, false }, { false, false, false }, {}, {} },
        { { true, false, true }, { true, false, true }, {}, {} },
        { { true, false, true }, { false, false, true }, { ".EP" }, { false } },
        { { false, true, false }, { true, true, true }, { ".EP", ".QS" }, { true, true } },
    };
    for (const auto &c : cases) {
        // Only rows whose state differs appear, and Register is the new state: the third case
        // unticks .EP and gives one change with Register false.
        const QList<TFileTypeChange> changes = ChangedFileTypes(types, c.before, c.after);
        QStringList changed;
        QList<bool> registers;
        for (const TFileTypeChange &change : changes) {
            changed << change.Extension;
            registers << change.Register;
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(registers, c.registers);
    }
}

TEST(SystemSettings, BackupSizeHasTwoDecimals)
{
    const struct {
        double mb;
        const char *shown;
    } cases[] = { { 0, "0.00" }, { 0.5, "0.50" }, { 1.0 / 3, "0.33" }, { 1234.567, "1234.57" } };
    for (const auto &c : cases)
        EXPECT_EQ(FormatBackupSize(c.mb), c.shown) << c.mb;
}

TEST(SystemSettings, SevenSettingsRoundTripWithinTheirRanges)
{
    QTemporaryDir dir;
    // The settings file goes into a temporary folder, so writing leaves any earlier config
    // untouched.
    Folders().ConfigIniPath = dir.filePath("Config.Ini");
    TSystemSettingValues v;
    v.MaxUndoCount = 999;
    v.MaxBakDataSize = 1024 * 1024;
    v.MaxRecentFile = 10;
    v.FlashFrequence = 50;
    v.FlashTime = 60;
    v.AutoReduceColorCount = 17;
    v.AutoOpenRecentFile = true;
    WriteSystemSettings(v);
    // The text is compared exactly: one [Main] section, keys in this order, and the boolean
    // written as 1.
    EXPECT_EQ(ReadAll(Folders().ConfigIniPath),
        "[Main]\nMaxUndoCount=999\nAutoOpenRecentFile=1\nAutoReduceColorCount=17\nMaxRecentFile=10\n"
        "FlashFrequence=50\nFlashTime=60\nMaxBakDataSize=1048576\n");
    const TSystemSettingValues back = ReadSystemSettings();
    EXPECT_EQ(back.MaxUndoCount, 999);
    EXPECT_EQ(back.MaxBakDataSize, 1024 * 1024);
    EXPECT_EQ(back.MaxRecentFile, 10);
    EXPECT_EQ(back.FlashFrequence, 50);
    EXPECT_EQ(back.FlashTime, 60);
    EXPECT_EQ(back.AutoReduceColorCount, 17);
    EXPECT_TRUE(back.AutoOpenRecentFile);
    EXPECT_EQ(StartSettings().FlashFrequence, 50);
}
