/*
 * Tests how the main window reacts to global notifications: status panel texts, which actions are
 * enabled, the progress gauge, language switching, and document notifications that reach the
 * active grid or are passed on as signals. Each test builds a TMainForm only after the fixture has
 * pointed the settings file and the language folder into a temporary directory. Notifications are
 * sent through free functions that take no form, so they reach whatever main window exists; the
 * gauge test also checks that these calls still return quietly once the window is destroyed.
 */
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "../fakequestions.h"

#include "testutil.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A main window with settings and language files in a private folder.
struct MainFormFixture : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        // This is set before any TMainForm is built, so the form reads and writes its settings
        // inside the temporary folder; the language test checks this file afterwards.
        Folders().ConfigIniPath = dir.filePath("Config.Ini");
        // The trailing slash matters because the tests build file paths by appending a bare file
        // name to LanguageDir.
        Folders().LanguageDir = dir.path() + "/";
    }
    // The window's action with a command that does nothing, so that only the state
    // notifications decide whether it is enabled.
    static QAction *handledAction(TMainForm &form, const char *name)
    {
        form.SetActionHandler(name, [] {});
        return form.Action(name);
    }
};
} // namespace

TEST_F(MainFormFixture, NotificationsUpdateStatusPanelsAndActions)
{
    TMainForm form;
    form.show();
    QAction *zoomIn = handledAction(form, "ActZoomIn");
    QAction *zoomOut = handledAction(form, "ActZoomOut");
    QAction *orgSize = handledAction(form, "ActOrgSize");
    QAction *repeat = handledAction(form, "ActRepeatDispPic");
    QAction *border = handledAction(form, "ActDispOneRepeatBorder");
    QAction *merge = handledAction(form, "ActPatternMerge");

    SendCursorPos(3, 4);
    EXPECT_EQ(form.StatusPanel(1)->text(), "X:3");
    EXPECT_EQ(form.StatusPanel(2)->text(), "Y:4");
    EXPECT_EQ(form.StatusPanel(3)->text(), "SinglePoint");
    SendColorIndex(7);
    EXPECT_EQ(form.StatusPanel(4)->text(), "Color Index:7");

    // The test expects zoom 24 to turn off Zoom In and zoom 9 to turn off Zoom Out and Original
    // Size; only these two values are checked.
    SendZoomState(&form, 24);
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_TRUE(zoomOut->isEnabled());
    SendZoomState(&form, 9);
    EXPECT_TRUE(zoomIn->isEnabled());
    EXPECT_FALSE(zoomOut->isEnabled());
    EXPECT_FALSE(orgSize->isEnabled());

    // Repeat state 6 should enable and check the repeat display, and enable the border command
    // while leaving it unchecked.
    SendRepeatState(6);
    EXPECT_TRUE(repeat->isEnabled() && repeat->isChecked());
    EXPECT_TRUE(border->isEnabled());
    EXPECT_FALSE(border->isChecked());

    // The command is disabled first so that only the notification can turn it back on.
    merge->setEnabled(false);
    SendPatternMergeState();
    EXPECT_TRUE(merge->isEnabled());

    SendEnableMainForm(2);
    EXPECT_FALSE(form.isEnabled());
    SendEnableMainForm(1);
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(MainFormFixture, ProgressGaugeOverTheLastPanel)
{
    {
        // The form lives in this inner scope so that it is destroyed before the calls after the
        // block.
        TMainForm form;
        form.show();
        QProgressBar *gauge = form.Gauge();
        ASSERT_NE(gauge, nullptr);
        EXPECT_TRUE(gauge->isHidden());
        ShowProgressGauge();
        EXPECT_FALSE(gauge->isHidden());
        EXPECT_EQ(gauge->value(), 0);
        QLabel *last = form.StatusPanel(6);
        // The gauge must cover panel 6 exactly: the same top-left point on screen and the same
        // size.
        EXPECT_EQ(gauge->mapToGlobal(QPoint(0, 0)), last->mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(gauge->size(), last->size());
        TProgressSteps steps(200);
        // Step 99 of 200 is 49.5 percent, and the gauge is expected to show 49.
        steps.step(99);
        EXPECT_EQ(gauge->value(), 49);
        steps.finish();
        EXPECT_TRUE(gauge->isHidden()) << "the gauge hides itself at 100 percent";
    }
    // With the main window gone, progress reports and notifications do nothing.
    ShowProgressGauge();
    // These calls have no assertions; the test passes if they return without touching a destroyed
    // window.
    ReportProgress(50);
    SendCursorPos(1, 1);
}

TEST_F(MainFormFixture, SwitchingLanguageChangesTheTexts)
{
    ASSERT_TRUE(WriteAll(Folders().LanguageDir + "A-English.ini", "[MainMenu]\nZoom_In=Zoom In\n"));
    ASSERT_TRUE(WriteAll(Folders().LanguageDir + "B-Other.ini",
        "[MainMenu]\nMenu_File=Fichier(&F)\nZoom_In=Agrandir\n"
        "[Tools]\nRuber=Gomme\n[String]\nApplicationName=CAO Dorwen\n"));
    TMainForm form;
    QMenu *file = form.FileMenu();
    QAction *zoomIn = handledAction(form, "ActZoomIn");
    QAction *ruber = handledAction(form, "ActRuber");
    // Neither language file is loaded yet, so the menu title falls back to the built-in
    // "File(&F)".
    form.ApplyLanguage();
    EXPECT_EQ(file->title(), "File(&F)");
    EXPECT_EQ(zoomIn->text(), "Zoom In");

    // Index 1 selects B-Other.ini, as the file name check below expects.
    form.SetLanguage(1);
    EXPECT_EQ(Folders().LanguageFileName, "B-Other.ini");
    EXPECT_EQ(form.windowTitle(), "CAO Dorwen");
    EXPECT_EQ(file->title(), "Fichier(&F)");
    EXPECT_EQ(zoomIn->text(), "Agrandir");
    EXPECT_EQ(zoomIn->toolTip(), "Agrandir");
    EXPECT_EQ(ruber->text(), "Gomme");
    EXPECT_TRUE(ReadAll(Folders().ConfigIniPath).contains("Lanuage=1"));

    form.SetLanguage(2); // no third file: the built-in texts
    EXPECT_EQ(form.windowTitle(), "Dorwen CAD");
    EXPECT_EQ(zoomIn->text(), "Zoom In");
    EXPECT_EQ(ruber->text(), "Rubber");
}

// The notifications about documents: the pattern size with the active grid's cell size,
// colour picks on the active grid (the background lock included), the closing of one of
// two documents and of the last, and what goes on to the windows around the documents.
TEST_F(MainFormFixture, DocumentNotificationsReachTheActiveGridAndTheListeners)
{
    // Shared state must be set up before documents are opened.
    ASSERT_TRUE(InitSharedState());
    TFakeQuestions ask;
    TMainForm form;
    form.SetQuestions(&ask);
    QSignalSpy closing(&form, &TMainForm::LastDocumentClosing);
    TMDIChild *first = form.OpenChild(QString(), true);
    TMDIChild *second = form.OpenChild(QString(), true);
    ASSERT_TRUE(first && second);
    // The spy starts after both documents are open, so it records only the two activations made
    // below.
    QSignalSpy fronts(&form, &TMainForm::ActiveChildChanged);
    form.mdiArea()->setActiveSubWindow(first);
    form.mdiArea()->setActiveSubWindow(second);
    ASSERT_GE(fronts.size(), 2);
    EXPECT_EQ(fronts.last().at(0).value<TMDIChild *>(), second);
    EXPECT_EQ(fronts.at(fronts.size() - 2).at(0).value<TMDIChild *>(), first);
    // The grid belongs to the second document, which was activated last.
    TPatternGrid &grid = form.ActiveChild()->PatternGrid();
    grid.View().SetZoom(12);
    SendPatternSize(300, 40);
    EXPECT_EQ(form.StatusPanel(5)->text(), "Warps:300 Wefts:40");
    EXPECT_EQ(form.StatusPanel(6)->text(),
        QString("Pattern Cell Size(%1*%2)")
            .arg(grid.View().DefaultColWidth())
            .arg(grid.View().DefaultRowHeight()));

    QSignalSpy picked(&form, &TMainForm::ColorPicked);
    // Each pick carries a palette index and a kind. Kind 4 turns picks to the background and kind
    // 3 turns them back to the foreground, while kind 1 follows the current setting: 5 sets the
    // text and foreground, 9 and 11 set the background, and 12 sets the text again.
    const auto pick = [](int index, int kind) { SendColorPicked(0, TColorPickInfo { 0, index, kind }); };
    pick(5, 1);
    EXPECT_EQ(grid.Colors().TextIndex(), 5);
    EXPECT_EQ(grid.Colors().ForeIndex(), 5);
    pick(9, 4); // a right click on the palette bar: picks go to the background
    EXPECT_EQ(grid.Colors().BackIndex(), 9);
    pick(11, 1);
    EXPECT_EQ(grid.Colors().BackIndex(), 11);
    EXPECT_EQ(grid.Colors().TextIndex(), 5);
    pick(12, 3); // a left click: the foreground again
    EXPECT_EQ(grid.Colors().TextIndex(), 12);
    EXPECT_EQ(grid.Colors().BackIndex(), 11);
    ASSERT_EQ(picked.size(), 4);
    EXPECT_EQ(picked.last().at(0).toInt(), 12);

    QSignalSpy saved(&form, &TMainForm::WeaveFileSaved);
    QSignalSpy gross(&form, &TMainForm::GrossPosClicked);
    QSignalSpy pens(&form, &TMainForm::PenWidthChanged);
    QSignalSpy tools(&form, &TMainForm::ToolChanged);
    SendWeaveFileSaved("/w/a.wve");
    SendGrossPos(3, 4);
    RunState().HorzWidth = 2;
    RunState().VertWidth = 6;
    SendPenWidth();
    // Stored id 35 is expected to arrive in the signal as 34.
    RunState().CurrentToolId = TToolId(35);
    SendToolChanged();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), "/w/a.wve");
    ASSERT_EQ(gross.size(), 1);
    EXPECT_EQ(gross.at(0).at(1).toInt(), 4);
    ASSERT_EQ(pens.size(), 1);
    EXPECT_EQ(pens.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pens.at(0).at(1).toInt(), 6);
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools.at(0).at(0).toInt(), 34);
    // The tool id is reset to Move so that later tests start from the usual shared state.
    RunState().CurrentToolId = TToolId::Move;

    // One of two closing keeps the document commands; the last one takes them.
    handledAction(form, "ActZoomIn");
    form.SetDocumentActionHandler("ActRotate90", [](TMDIChild &) {});
    // Both grids are marked unmodified so that closing them asks no save question.
    first->PatternGrid().ClearModified();
    second->PatternGrid().ClearModified();
    second->close();
    // Closing is finished by posted events, so they are delivered before the checks.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form.Action("ActRotate90")->isEnabled());
    EXPECT_EQ(closing.size(), 0);
    first->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form.Action("ActRotate90")->isEnabled());
    EXPECT_EQ(closing.size(), 1);
}
