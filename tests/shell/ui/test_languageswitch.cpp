// A language switch from the main window's menu, as a user makes it with other windows
// open: the menu marks the language now shown, the status bar's fields and the open card
// viewer take the new texts at once.
#include "card/ui/cardviewerwindow.h"
#include "core/base/messages.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "modalscript.h"
#include "shell/documentquestions.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {
struct LanguageSwitch : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        Folders().ConfigIniPath = dir.filePath("Config.Ini");
        Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
        WriteLanguageIndex(0);
        OpenLanguageFile();
    }
    void TearDown() override
    {
        WriteLanguageIndex(0);
        OpenLanguageFile();
    }
};

const char *const kLanguageActions[]
    = { "ActEnglish", "ActTraditional_Chinese", "ActSimplified_Chinese", "ActLocal_Language" };
} // namespace

TEST_F(LanguageSwitch, MenuMarksTheLanguageShown)
{
    TMainForm form;
    form.show();
    for (int chosen : { 0, 2, 1, 0 }) {
        form.Action(kLanguageActions[chosen])->trigger();
        for (int i = 0; i < 4; ++i) {
            QAction *language = form.Action(kLanguageActions[i]);
            EXPECT_TRUE(language->isCheckable()) << kLanguageActions[i];
            EXPECT_EQ(language->isChecked(), i == chosen)
                << "chosen " << chosen << ": " << kLanguageActions[i];
        }
    }
}

TEST_F(LanguageSwitch, StatusBarAndOpenViewerFollowAtOnce)
{
    TMainForm form;
    form.show();
    TFrmWenBan viewer; // a window of its own, open beside the main window
    viewer.show();
    SendCursorPos(3, 4);
    SendColorIndex(7);
    ASSERT_EQ(form.StatusPanel(3)->text(), "SinglePoint");
    ASSERT_EQ(form.StatusPanel(4)->text(), "Color Index:7");
    ASSERT_EQ(viewer.windowTitle(), "Card Viewer");

    form.Action("ActSimplified_Chinese")->trigger();
    ASSERT_EQ(Folders().LanguageFileName, "Zhongwen-Jianti.ini");
    EXPECT_EQ(form.StatusPanel(1)->text(), "X:3");
    EXPECT_EQ(form.StatusPanel(3)->text(), GetUiMessage(UiKey::String::SinglePoint));
    EXPECT_NE(form.StatusPanel(3)->text(), "SinglePoint");
    EXPECT_EQ(form.StatusPanel(4)->text(), GetUiMessage(UiKey::String::ColorIndex) + ":7");
    EXPECT_NE(GetUiMessage(UiKey::String::ColorIndex), "Color Index");
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("纹板显示"));
    EXPECT_EQ(viewer.Action("ActLoad")->text(), QString::fromUtf8("打开纹板"));

    form.Action("ActEnglish")->trigger();
    EXPECT_EQ(form.StatusPanel(3)->text(), "SinglePoint");
    EXPECT_EQ(viewer.windowTitle(), "Card Viewer");
}

// A question in a message box (save before closing, clear the backup, ...) answers with
// buttons in the language shown, as Qt translates them, and in English again after the
// switch back.
TEST_F(LanguageSwitch, MessageBoxButtonsFollowTheLanguage)
{
    TMainForm form;
    form.show();
    struct Case {
        const char *action;
        const char *qtLocale; // null: Qt's own English
    };
    for (const Case &c : { Case { "ActSimplified_Chinese", "zh_CN" },
             Case { "ActTraditional_Chinese", "zh_TW" }, Case { "ActEnglish", nullptr } }) {
        SCOPED_TRACE(c.action);
        form.Action(c.action)->trigger();
        QStringList expected { "&Yes", "&No", "Cancel" };
        if (c.qtLocale) {
            QTranslator qt;
            ASSERT_TRUE(qt.load(QStringLiteral("qtbase_") + QLatin1String(c.qtLocale),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                << "Qt's translations are installed";
            for (QString &text : expected)
                text = qt.translate("QPlatformTheme", text.toUtf8().constData());
            ASSERT_NE(expected.first(), "&Yes");
        }
        QStringList shown;
        TModalScript script({ On<QMessageBox>([&shown](QMessageBox *box) {
            for (const QMessageBox::StandardButton button :
                { QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel })
                shown << box->button(button)->text();
            box->button(QMessageBox::Cancel)->click();
        }) });
        EXPECT_EQ(form.Questions().AskSaveChanges(QStringLiteral("text"), QStringLiteral("caption")),
            TSaveAnswer::Cancel);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(shown, expected) << shown.join(QLatin1Char('|')).toStdString();
    }
}
