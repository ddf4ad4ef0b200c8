// The main window's actions as the table gives them: every action in its menu, the enabled
// states of commands, document commands, and inert actions, which keep their places disabled
// and say, when pointed at, that they have no function.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "../fakequestions.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/mainactions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>

namespace {
struct ActionsFixture : ::testing::Test {
    TFakeQuestions ask;
    std::unique_ptr<TMainForm> form;
    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        form = std::make_unique<TMainForm>();
        form->SetQuestions(&ask);
    }
};

// The menu of the menu bar that holds the action (the fly-out menus of the tool bar's
// buttons are not menus of the menu bar).
QMenu *menuOf(QAction *action)
{
    for (QObject *w : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && !qobject_cast<QToolButton *>(menu->parent()))
            return menu;
    return nullptr;
}

// Takes a tooltip off the screen at once (hiding it the usual way waits a moment).
void takeTooltipAway()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
}

// The tooltip the open menu shows while the pointer rests on the item; empty for none.
QString tooltipShownOver(QMenu *menu, QAction *action)
{
    menu->popup(QPoint(0, 0));
    const QPoint at = menu->actionGeometry(action).center();
    takeTooltipAway();
    QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    takeTooltipAway();
    menu->hide();
    return shown;
}
} // namespace

TEST_F(ActionsFixture, EveryActionOfTheTableSitsInItsMenu)
{
    QStringList barTitles;
    for (QAction *a : form->menuBar()->actions())
        barTitles << a->menu()->objectName();
    EXPECT_EQ(barTitles,
        QStringList({ "Mnu_File", "Mnu_Edit", "Mnu_Pattern", "Mnu_Picture", "Mnu_Technology", "Mnu_Output",
            "Mnu_Window", "Mnu_Help" }));
    for (const TMainActionInfo &info : MainActions()) {
        SCOPED_TRACE(info.Name);
        QAction *action = form->Action(info.Name);
        ASSERT_NE(action, nullptr);
        QMenu *menu = menuOf(action);
        const TMainMenuInfo *expected = FindMainMenu(info.Menu);
        if (std::string_view(info.Name) == "ActLanguage") {
            ASSERT_NE(action->menu(), nullptr);
            EXPECT_EQ(action->menu()->objectName(), "ActLanguage");
            EXPECT_FALSE(action->menu()->title().isEmpty());
        } else if (expected) {
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), QLatin1String(expected->Name));
            EXPECT_FALSE(action->text().isEmpty()) << "every menu item has a caption";
        } else {
            EXPECT_EQ(menu, nullptr) << "tool and unplaced actions are in no menu";
        }
    }
    EXPECT_EQ(form->Action("NoSuchAction"), nullptr);
}

// The table is the one list of what is built: the real window gives every Built row exactly
// one command, registered as the row says (on the document or not), and no Inert row any. An
// inert action stays disabled, with a document open too, and its tooltip says it has no
// function; only the language row, which opens its sub-menu, is enabled.
TEST_F(ActionsFixture, TheWindowsCommandsAreTheTablesBuiltRows)
{
    for (const TMainActionInfo &info : MainActions()) {
        SCOPED_TRACE(info.Name);
        const TMainForm::TActionCommandInfo command = form->ActionCommand(info.Name);
        if (info.Status == TActionStatus::Built) {
            EXPECT_EQ(command.Commands, 1);
            EXPECT_EQ(command.NeedsDocument, info.NeedsDocument);
        } else {
            EXPECT_EQ(command.Commands, 0);
        }
    }
    TMDIChild *child = form->OpenChild(QString(), true);
    ASSERT_NE(child, nullptr);
    for (const TMainActionInfo &info : MainActions()) {
        SCOPED_TRACE(info.Name);
        QAction *action = form->Action(info.Name);
        if (info.Status != TActionStatus::Inert)
            continue;
        if (action->menu()) {
            EXPECT_TRUE(action->isEnabled()) << "the language sub-menu opens";
        } else {
            EXPECT_FALSE(action->isEnabled());
            if (info.Key) {
                EXPECT_EQ(action->toolTip(), GetUiMessage(UiKey::String::CommandHasNoFunction));
            }
        }
    }
    child->PatternGrid().ClearModified();
}

TEST_F(ActionsFixture, EnabledStatesFollowCommandsAndDocuments)
{
    // Inert: no function, disabled.
    EXPECT_FALSE(form->Action("ActFloatCheck")->isEnabled());

    int mainRuns = 0;
    form->SetActionHandler("ActSetPage", [&] { ++mainRuns; });
    EXPECT_TRUE(form->Action("ActSetPage")->isEnabled());
    form->Action("ActSetPage")->trigger();
    EXPECT_EQ(mainRuns, 1);

    QList<TMDIChild *> ran;
    form->SetDocumentActionHandler("ActRotate90", [&](TMDIChild &child) { ran << &child; });
    EXPECT_FALSE(form->Action("ActRotate90")->isEnabled()) << "no document";
    // Even triggered directly, a document command never runs without a document.
    form->Action("ActRotate90")->trigger();
    EXPECT_TRUE(ran.isEmpty());

    form->SetActionHandler("ActSetGrid", [] {});
    form->SetActionNeedsDocument("ActSetGrid", true);
    EXPECT_FALSE(form->Action("ActSetGrid")->isEnabled());

    TMDIChild *child = form->OpenChild(QString(), true);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(form->Action("ActRotate90")->isEnabled());
    EXPECT_TRUE(form->Action("ActSetGrid")->isEnabled());
    form->Action("ActRotate90")->trigger();
    EXPECT_EQ(ran, QList<TMDIChild *>({ child }));

    child->PatternGrid().ClearModified();
    child->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form->Action("ActRotate90")->isEnabled()) << "the last document went";
    EXPECT_FALSE(form->Action("ActSetGrid")->isEnabled());
}

// The eleven menu items that have no function keep their places in their menus, disabled;
// pointed at, each says that it has no function, in English and in Chinese. An item that
// works shows no tooltip in its menu: its caption says it all.
TEST_F(ActionsFixture, InertItemsKeepTheirPlacesDisabledAndSayTheyHaveNoFunction)
{
    QTemporaryDir dir;
    Folders().ConfigIniPath = dir.filePath("Config.Ini");
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    const struct Item {
        const char *name, *menu;
    } items[] = {
        { "ActFileOpen", "Mnu_File" },
        { "ActOpenPattern", "Mnu_File" },
        { "ActSelectScan", "Mnu_File" },
        { "ActRestoreOrgPic", "Mnu_Picture" },
        { "ActInputPic", "Mnu_Picture" },
        { "ActFloatCheck", "Mnu_Picture" },
        { "ActSetPatternMerge", "Mnu_Technology" },
        { "ActPlaceWeaveWithPoint", "Mnu_Technology" },
        { "ActWarpWeftPointCount", "Mnu_Output" },
        { "ActPickStat", "Mnu_Output" },
        { "ActDisplayTools", "Mnu_Window" },
    };
    TMDIChild *child = form->OpenChild(QString(), true);
    ASSERT_NE(child, nullptr);
    for (int language : { 0, 2 }) {
        SCOPED_TRACE(language);
        form->SetLanguage(language);
        const QString says = GetUiMessage(UiKey::String::CommandHasNoFunction);
        ASSERT_FALSE(says.isEmpty());
        if (language == 2) {
            EXPECT_EQ(says, QStringLiteral("此命令在本程序中没有功能。"));
        }
        for (const Item &item : items) {
            SCOPED_TRACE(item.name);
            QAction *action = form->Action(item.name);
            ASSERT_NE(action, nullptr);
            QMenu *menu = menuOf(action);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), item.menu);
            EXPECT_TRUE(menu->toolTipsVisible());
            EXPECT_TRUE(action->isVisible()) << "the menu keeps its layout";
            EXPECT_FALSE(action->isEnabled());
            EXPECT_FALSE(action->text().isEmpty());
            EXPECT_EQ(tooltipShownOver(menu, action), says);
        }
        // Working items, in menus and on the tool bar, show no such tooltip in their menus.
        for (const char *name : { "ActFileNew", "ActFileSave", "ActReduceColor" }) {
            SCOPED_TRACE(name);
            QAction *action = form->Action(name);
            EXPECT_TRUE(action->isEnabled());
            EXPECT_EQ(tooltipShownOver(menuOf(action), action), QString());
        }
    }
    child->PatternGrid().ClearModified();
    WriteLanguageIndex(0);
    OpenLanguageFile();
}
