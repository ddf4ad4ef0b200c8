// Where the dialogs and tool windows open, as a designer meets them on a laptop's and on a
// desktop's screen, in English and in Chinese: wholly on the screen, never over the main
// window's menu bar, the tool windows beside the document, each wide enough for its title,
// and at a size that does not change under the pointer.
#include "core/ui/titlewidth.h"
#include "core/ui/windowframe.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "../scannertestbackend.h"
#include "core/settings/sharedstate.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/tileweavewindow.h"
#include "mainwindowfixture.h"
#include "shell/pictureformats.h"
#include "shippedlanguage.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <set>
#include <vector>

namespace {
// A main window maximised on a 1,280 x 800 screen: title bar, menu bar down to 48, the
// document area left of the panels; and one of 1,600 x 1,000 under a desktop panel 28 high.
TWindowRoom laptop()
{
    return { QRect(0, 0, 1280, 800), 48, QRect(0, 92, 1000, 660), {} };
}
TWindowRoom desktop()
{
    return { QRect(0, 28, 1600, 972), 76, QRect(0, 120, 1300, 840), {} };
}
} // namespace

// The placement itself, frames given: a tool window at the document area's top right (under
// the one already there while it fits), a window kept where it stands but moved off the menu
// bar and onto the screen, one larger than the room made smaller, and a main window low on
// the screen leaving the whole screen to its windows.
TEST(WindowPlacement, FramesOnLaptopAndDesktopScreens)
{
    TWindowRoom besideTile = laptop();
    besideTile.Taken = { QRect(680, 92, 320, 300) };
    TWindowRoom tooLowToStack = laptop();
    tooLowToStack.Taken = { QRect(680, 92, 320, 500) };
    TWindowRoom mainLow = laptop();
    mainLow.MenuBottom = 640;
    TWindowRoom noDocument = desktop();
    noDocument.Document = QRect();
    const struct {
        const char *what;
        TWindowRoom room;
        QRect frame;
        TWindowPlace place;
        QRect placed;
    } cases[] = {
        { "a tool window beside the document", laptop(), QRect(5, 5, 320, 460), TWindowPlace::BesideDocument,
            QRect(680, 92, 320, 460) },
        { "a second one under the first", besideTile, QRect(5, 5, 320, 200), TWindowPlace::BesideDocument,
            QRect(680, 392, 320, 200) },
        { "no room under the first: at the top", tooLowToStack, QRect(5, 5, 320, 300),
            TWindowPlace::BesideDocument, QRect(680, 92, 320, 300) },
        { "the selected colours at (1, 39) come off the menu bar", laptop(), QRect(1, 39, 300, 90),
            TWindowPlace::Kept, QRect(1, 48, 300, 90) },
        { "the explorer's bottom 15 pixels come onto the screen", desktop(), QRect(814, 455, 786, 560),
            TWindowPlace::Kept, QRect(814, 440, 786, 560) },
        { "a dialog centred over the main window stays", laptop(), QRect(540, 300, 200, 180),
            TWindowPlace::Kept, QRect(540, 300, 200, 180) },
        { "a preview taller than the screen is made smaller", laptop(), QRect(100, 0, 700, 900),
            TWindowPlace::Kept, QRect(100, 48, 700, 752) },
        { "a window wider than the screen too", desktop(), QRect(-40, 300, 1700, 400), TWindowPlace::Kept,
            QRect(0, 300, 1600, 400) },
        { "under a desktop panel", desktop(), QRect(300, 0, 400, 300), TWindowPlace::Kept,
            QRect(300, 76, 400, 300) },
        { "a main window low on the screen leaves it the whole screen", mainLow, QRect(300, 10, 400, 300),
            TWindowPlace::Kept, QRect(300, 10, 400, 300) },
        { "no document area: kept on the screen", noDocument, QRect(1500, 900, 300, 200),
            TWindowPlace::BesideDocument, QRect(1300, 800, 300, 200) },
        { "a tool window wider than the document area", desktop(), QRect(0, 0, 1400, 500),
            TWindowPlace::BesideDocument, QRect(0, 120, 1400, 500) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceWindowFrame(c.frame, c.room, c.place), c.placed) << c.what;
}

namespace {
// A window as it opened: its title, frame and the width its title needs.
struct TOpened {
    QString Action, Title;
    QRect Frame;
    int TitleWidth = 0;
    bool Modal = false, MessageBox = false;
    bool Again = false; // a window shown before, which opens where it was left
};

TOpened opened(const char *action, QWidget *window)
{
    return { QLatin1String(action), window->windowTitle(), window->frameGeometry(), TitleFitWidth(window),
        window->isModal(), qobject_cast<QMessageBox *>(window) != nullptr };
}

// Notes every modal window as it comes up, then closes it, as a designer pressing Cancel.
class TModalCloser {
public:
    explicit TModalCloser(std::vector<TOpened> &seen)
        : m_seen(seen)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || m_closing.contains(modal))
                return;
            m_seen.push_back(opened(m_action, modal));
            m_closing << modal;
            QTimer::singleShot(0, modal, [modal] {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            });
        });
        m_timer.start(20);
    }
    void SetAction(const char *action) { m_action = action; }

private:
    std::vector<TOpened> &m_seen;
    const char *m_action = "";
    QList<QPointer<QWidget>> m_closing; // a window gone is no longer among them

    QTimer m_timer;
};

// The windows of the main window's own that are open: its dialogs and tool windows.
QList<QWidget *> openWindows(const TMainForm &form)
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && w->parentWidget() && w->parentWidget()->window() == &form
            && !qobject_cast<QDockWidget *>(w) && !qobject_cast<QToolBar *>(w))
            out << w;
    return out;
}

// The commands that open a dialog or a tool window, from every menu.
const char *const kWindowCommands[] = { "ActFileNew", "ActBrowse", "ActScan", "ActSetPage", "ActPrintPreview",
    "ActSetSystem", "ActCopy", "ActDispProtATransColor", "ActSetGrid", "ActSetPicSize", "ActEditGross",
    "ActMergePic", "ActSetCursorSize", "ActSetSingleDoublePoint", "ActDigitalBeeLine", "ActDigitalRectangle",
    "ActDigitalCircle", "ActDigitalCopy", "ActPasteTo", "ActColorRatio", "ActUnitePic", "ActReduceColor",
    "ActRepairPic", "ActRotateRandom", "ActLeftLink", "ActManualLink", "ActAutoLeftLink", "ActDirectMerge",
    "ActSplitePicture", "ActDesignWeave", "ActTileWeave", "ActTilePattern", "ActTechTileWeave",
    "ActConvertWeave", "ActTabbySketch", "ActMultiSketch", "ActShadow", "ActManualJianSi", "ActAutoJianSi",
    "ActCrepeWeave", "ActRemoveWarp", "ActAddClothSide", "ActBaoBian", "ActPatternMerge", "ActMarkPoint",
    "ActDesignCard", "ActBuildPick", "ActSaveYarn", "ActSetPicTable", "ActSetWeftDensityTable",
    "ActRegulatorInput", "ActSelColorPick", "ActAbout" };

// The narrow dialogs whose titles the title bar's buttons once hid, by the command opening
// them.
const std::set<QString> kNarrowDialogs { "ActRotateRandom", "ActSplitePicture", "ActEditGross", "ActSetPage",
    "ActScan" };

struct WindowsOnScreen : TMainWindowFixture {
    TScannerTestBackend scanner; // one scanner, so that the chooser shows
    TMDIChild *child = nullptr;
    QList<QPointer<QWidget>> shown; // the tool windows shown so far

    void SetUp() override
    {
        // Run at a given screen size by ScreenSizes below.
        if (const QByteArray expected = qgetenv("DORWEN_TEST_SCREEN"); !expected.isEmpty()) {
            const QSize size = QApplication::primaryScreen()->size();
            ASSERT_EQ(QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()), expected);
        }
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        QImage ribbon = NewPicture(120, 80, GreyPalette());
        for (int y = 0; y < 80; ++y)
            std::fill_n(ribbon.scanLine(y), 120, std::uint8_t(y / 20 * 40));
        ASSERT_TRUE(SavePicture("ribbon.bmp", ribbon));
        ShowMainWindow();
        form->showMaximized();
        QCoreApplication::processEvents();
    }
    void openDocument()
    {
        child = form->OpenChild(picture);
        ASSERT_NE(child, nullptr);
        // A selection, and a piece of the pattern on the clipboard, for the copy and paste
        // windows.
        action("ActSelectAll")->trigger();
        ASSERT_TRUE(child->PatternGrid().Floating().Copy());
        QCoreApplication::processEvents();
    }
    // Every window each command opens, closed again before the next command.
    std::vector<TOpened> openEveryWindow()
    {
        std::vector<TOpened> seen;
        TModalCloser closer(seen);
        for (const char *name : kWindowCommands) {
            QAction *command = action(name);
            EXPECT_TRUE(command && command->isEnabled()) << name;
            if (!command || !command->isEnabled())
                continue;
            closer.SetAction(name);
            command->trigger();
            QCoreApplication::processEvents();
            for (QWidget *window : openWindows(*form)) {
                seen.push_back(opened(name, window));
                seen.back().Again = shown.contains(window);
                shown << window;
                window->close();
            }
            QCoreApplication::processEvents();
        }
        return seen;
    }
};
} // namespace

// Every dialog and tool window of every menu opens wholly on the screen and below the menu
// bar, the tool windows at the document area's top right, and each as wide as its title and
// the title bar's buttons need, in English and in Chinese.
TEST_F(WindowsOnScreen, EveryWindowOpensOnTheScreenBesideTheDocumentWithItsTitleWhole)
{
    ASSERT_NO_FATAL_FAILURE(openDocument());
    const QRect screen = form->screen()->availableGeometry();
    const struct {
        TShippedLanguage language;
        const char *command;
    } languages[] = { { TShippedLanguage::English, "ActEnglish" },
        { TShippedLanguage::SimplifiedChinese, "ActSimplified_Chinese" } };
    for (const auto &[language, command] : languages) {
        const TShippedLanguageScope chosen(language);
        action(command)->trigger();
        QCoreApplication::processEvents();
        SCOPED_TRACE(Folders().LanguageFileName.toStdString());
        // The bars are laid out in the language's font.
        const int belowMenu = form->menuBar()->mapToGlobal(QPoint(0, form->menuBar()->height())).y();
        const QRect document(form->mdiArea()->mapToGlobal(QPoint(0, 0)), form->mdiArea()->size());
        const std::vector<TOpened> seen = openEveryWindow();
        std::set<QString> narrowSeen;
        for (const TOpened &w : seen) {
            SCOPED_TRACE(w.Action.toStdString() + " " + w.Title.toStdString());
            EXPECT_TRUE(screen.contains(w.Frame)) << "on the screen";
            EXPECT_GE(w.Frame.top(), belowMenu) << "below the menu bar";
            if (w.MessageBox)
                continue;
            EXPECT_GE(w.Frame.width(), w.TitleWidth) << "the title whole beside the title bar's buttons";
            if (!w.Modal && !w.Again) {
                EXPECT_EQ(w.Frame.top(), std::max(document.top(), belowMenu)) << "at the document area's top";
                EXPECT_TRUE(w.Frame.right() == document.right() || w.Frame.left() == screen.left())
                    << "at its right edge";
            }
            if (kNarrowDialogs.contains(w.Action))
                narrowSeen.insert(w.Action);
        }
        EXPECT_EQ(narrowSeen, kNarrowDialogs) << "each narrow dialog opened";
    }
}

// The tile-weave window keeps its size as colours are picked: its OK button stays under the
// pointer, and the list scrolls once it holds more colours than it shows.
TEST_F(WindowsOnScreen, TileWeaveKeepsItsSizeAsColoursArePicked)
{
    ASSERT_NO_FATAL_FAILURE(openDocument());
    auto *window = openedBy<TFrmTileWeave>("ActTileWeave");
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    auto *ok = window->findChild<QPushButton *>("BtnOk");
    ASSERT_NE(ok, nullptr);
    const QSize size = window->size();
    const QPoint okAt = ok->mapToGlobal(QPoint(0, 0));
    for (int row = 0; row < 4 * 20; row += 20) {
        QTest::mouseClick(child->GridView()->viewport(), Qt::LeftButton, {}, at(child, 5, row + 5));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(window->Colors().size(), 4);
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(ok->mapToGlobal(QPoint(0, 0)), okAt);
}

// The same on a laptop's 1,280 x 800 screen and a desktop's 1,600 x 1,000 one: the tests above
// run again in a program of their own whose offscreen screen has that size.
TEST(WindowPlacementScreens, LaptopAndDesktopScreens)
{
    for (const QSize size : { QSize(1280, 800), QSize(1600, 1000) }) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString config = dir.filePath("screen.json");
        ASSERT_TRUE(WriteAll(config,
            QStringLiteral("{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                .arg(size.width())
                .arg(size.height())
                .toUtf8()));
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("DORWEN_TEST_SCREEN", name);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=WindowsOnScreen.*" });
        ASSERT_TRUE(run.waitForFinished(600000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
    }
}
