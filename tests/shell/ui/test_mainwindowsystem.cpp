// The settings, about, help, calculator and scan commands of the real main window, used as a
// user would: each opens its window, the settings dialog writes only what was changed and
// nothing on Cancel, and a scan becomes a new unsaved document.
#include "shell/ui/aboutdialog.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/scannerdialog.h"
#include "shell/ui/systemsettingsdialog.h"

#include "../fakequestions.h"
#include "../scannertestbackend.h"
#include "core/settings/inifile.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpwindow.h"
#include "core/ui/titlewidth.h"
#include "core/undo/undo.h"
#include "editor/grid/patterngrid.h"
#include "modalscript.h"
#include "shell/calculator.h"
#include "shell/filetypes.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

namespace {
// Takes the addresses the desktop would have opened.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public Q_SLOTS:
    void open(const QUrl &url) { Urls.append(url); }
};

// A private XDG home (settings, data, associations) and PATH for each test.
struct SystemFixture : ::testing::Test {
    QTemporaryDir home;
    QByteArray oldData, oldConfig, oldPath;
    TFakeQuestions ask;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        oldData = qgetenv("XDG_DATA_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        oldPath = qgetenv("PATH");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        ASSERT_TRUE(InitSharedState());
    }
    void TearDown() override
    {
        if (form)
            for (TMDIChild *c : form->Children())
                c->PatternGrid().ClearModified();
        form.reset();
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("PATH", oldPath);
    }
    void show()
    {
        form = std::make_unique<TMainForm>();
        form->SetQuestions(&ask);
        form->show();
    }
    // Runs the action while the script answers its windows.
    void run(const char *action, std::vector<TModalScript::Step> steps)
    {
        TModalScript script(std::move(steps));
        form->Action(action)->trigger();
        EXPECT_TRUE(script.Done()) << action << " " << script.Unexpected().join(", ").toStdString();
    }
    // Every file under the private home but the settings file, with its bytes.
    QMap<QString, QByteArray> associationFiles() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith("/Config.Ini"))
                all[path] = ReadAll(path);
        }
        return all;
    }
    static QTreeWidgetItem *row(TFrmSetSystem *d, int i)
    {
        return d->findChild<QTreeWidget *>("ListView")->topLevelItem(i);
    }
    TMDIChild *openDocument()
    {
        TMDIChild *child
            = form->NewChildFromPicture(MakePicture({ { 1, 2, 0 }, { 4, 0, 5 } }, GreyPalette()));
        if (child)
            child->PatternGrid().ClearModified();
        return child;
    }
};
} // namespace

TEST_F(SystemFixture, RegisteringInTheDialogShowsTheRowCheckedNextTime)
{
    show();
    run("ActSetSystem", { On<TFrmSetSystem>([](TFrmSetSystem *d) {
        EXPECT_EQ(d->findChild<QTreeWidget *>("ListView")->topLevelItemCount(), 3);
        EXPECT_EQ(row(d, 2)->text(0), "QS");
        EXPECT_EQ(row(d, 2)->checkState(0), Qt::Unchecked);
        row(d, 2)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(d->findChild<QPushButton *>("BtnOK"), Qt::LeftButton);
    }) });
    EXPECT_TRUE(IsFileTypeRegistered(".QS"));
    EXPECT_FALSE(IsFileTypeRegistered(".EP"));
    EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();

    // Reopened: the row is checked; Select None and OK take the association back.
    run("ActSetSystem", { On<TFrmSetSystem>([](TFrmSetSystem *d) {
        EXPECT_EQ(row(d, 2)->checkState(0), Qt::Checked);
        EXPECT_EQ(row(d, 0)->checkState(0), Qt::Unchecked);
        QTest::mouseClick(d->findChild<QPushButton *>("BtnSelectNone"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>("BtnOK"), Qt::LeftButton);
    }) });
    EXPECT_FALSE(IsFileTypeRegistered(".QS"));
}

TEST_F(SystemFixture, OkWritesTheSettingsAndTouchesNoAssociationLeftAlone)
{
    // Another program's default for QS over a type our package still holds: the row shows
    // unchecked, and OK must not take our half of it away unless the user unticks it.
    ASSERT_TRUE(QDir().mkpath(home.filePath("config")));
    ASSERT_TRUE(WriteAll(home.filePath("config/mimeapps.list"),
        "[Default Applications]\napplication/x-dorwen-qs=other.desktop;\n"));
    ASSERT_TRUE(QDir().mkpath(home.filePath("data/mime/packages")));
    ASSERT_TRUE(WriteAll(home.filePath("data/mime/packages/dorwen-cad.xml"),
        "<mime-info><mime-type type=\"application/x-dorwen-qs\"><glob "
        "pattern=\"*.qs\"/></mime-type></mime-info>"));
    show();
    const QMap<QString, QByteArray> before = associationFiles();
    run("ActSetSystem", { On<TFrmSetSystem>([](TFrmSetSystem *d) {
        EXPECT_EQ(row(d, 2)->checkState(0), Qt::Unchecked);
        auto *undo = d->findChild<QSpinBox *>("RdtMaxUndoCount");
        undo->setValue(42);
        QTest::mouseClick(d->findChild<QPushButton *>("BtnOK"), Qt::LeftButton);
    }) });
    EXPECT_EQ(associationFiles(), before);
    EXPECT_EQ(TIniFile(Folders().ConfigIniPath).ReadInteger("Main", "MaxUndoCount", 0), 42);
    EXPECT_EQ(StartSettings().MaxUndoCount, 42);
}

// The boxes hold the settings' bounds, so that no value the program cannot work with (a
// flash period of 0 kept the main window disabled) can be entered; Cancel and Escape write
// nothing at all.
TEST_F(SystemFixture, BoundedBoxesAndCancelWritesNothing)
{
    ASSERT_TRUE(WriteAll(Folders().ConfigIniPath, "; mine\n[Main]\nFlashFrequence=700\nMaxUndoCount=7\n"));
    show();
    const QByteArray stored = ReadAll(Folders().ConfigIniPath);
    const struct {
        const char *box;
        int min, max;
    } bounds[] = { { "RdtMaxUndoCount", 1, 999 }, { "RdtMaxBakUndoDataSize", 1, 1024 * 1024 },
        { "RdtMaxRecentFileNum", 1, 10 }, { "RdtFlashFrequence", 50, 5000 }, { "RdtFlashTime", 1, 60 },
        { "RdtAutoReduceColorNum", 1, 256 } };
    for (const bool escape : { false, true })
        run("ActSetSystem", { On<TFrmSetSystem>([&](TFrmSetSystem *d) {
            EXPECT_EQ(d->findChild<QSpinBox *>("RdtFlashFrequence")->value(), 700);
            EXPECT_EQ(d->findChild<QSpinBox *>("RdtMaxUndoCount")->value(), 7);
            for (const auto &b : bounds) {
                auto *box = d->findChild<QSpinBox *>(b.box);
                ASSERT_NE(box, nullptr) << b.box;
                EXPECT_EQ(box->minimum(), b.min) << b.box;
                EXPECT_EQ(box->maximum(), b.max) << b.box;
                box->setValue(0);
                EXPECT_EQ(box->value(), b.min) << b.box;
            }
            EXPECT_FALSE(d->findChild<QSpinBox *>("RdtAutoReduceColorNum")->isVisible());
            row(d, 1)->setCheckState(0, Qt::Checked);
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d->findChild<QPushButton *>("BtnCancel"), Qt::LeftButton);
        }) });
    EXPECT_EQ(ReadAll(Folders().ConfigIniPath), stored);
    EXPECT_FALSE(IsFileTypeRegistered(".JC5"));
}

TEST_F(SystemFixture, ClearingTheBackupEmptiesOnlyTheActiveDocument)
{
    show();
    run("ActSetSystem", { On<TFrmSetSystem>([](TFrmSetSystem *d) {
        EXPECT_FALSE(d->findChild<QPushButton *>("BtnClearUndoData")->isEnabled());
        EXPECT_EQ(d->findChild<QLineEdit *>("EdtCurBakDataSize")->text(), "0.00");
        d->reject();
    }) });

    TMDIChild *first = openDocument();
    TMDIChild *second = openDocument();
    ASSERT_TRUE(first && second);
    for (TMDIChild *child : { first, second }) {
        form->mdiArea()->setActiveSubWindow(child);
        form->Action("ActRotate180")->trigger();
        ASSERT_FALSE(child->PatternGrid().UndoStore().UndoSteps.empty());
    }
    ASSERT_EQ(form->ActiveChild(), second);
    ASSERT_TRUE(form->Action("ActUndo")->isEnabled());
    run("ActSetSystem",
        { On<TFrmSetSystem>([](TFrmSetSystem *d) {
             EXPECT_EQ(d->findChild<QLineEdit *>("EdtCurBakDataSize")->text(),
                 QString::number(UndoDataSizeMB(), 'f', 2));
             QTest::mouseClick(d->findChild<QPushButton *>("BtnClearUndoData"), Qt::LeftButton);
         }),
            On<QMessageBox>([](QMessageBox *box) {
                EXPECT_EQ(box->text(), GetUiMessage(UiKey::String::ClearBackupQuestion));
                box->button(QMessageBox::Yes)->click();
            }),
            On<TFrmSetSystem>([](TFrmSetSystem *d) {
                EXPECT_EQ(d->findChild<QLineEdit *>("EdtCurBakDataSize")->text(),
                    QString::number(UndoDataSizeMB(), 'f', 2));
                d->reject();
            }) });
    EXPECT_TRUE(second->PatternGrid().UndoStore().UndoSteps.empty());
    EXPECT_FALSE(first->PatternGrid().UndoStore().UndoSteps.empty());
    EXPECT_FALSE(form->Action("ActUndo")->isEnabled()) << "the main window heard of the empty store";

    // No keeps the steps.
    form->mdiArea()->setActiveSubWindow(first);
    run("ActSetSystem",
        { On<TFrmSetSystem>([](TFrmSetSystem *d) {
             QTest::mouseClick(d->findChild<QPushButton *>("BtnClearUndoData"), Qt::LeftButton);
         }),
            On<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); }),
            On<TFrmSetSystem>([](TFrmSetSystem *d) { d->reject(); }) });
    EXPECT_FALSE(first->PatternGrid().UndoStore().UndoSteps.empty());
}

TEST_F(SystemFixture, AboutHelpAndCalculator)
{
    QTemporaryDir bin;
    qputenv("PATH", QFile::encodeName(bin.path()));
    show();
    EXPECT_FALSE(form->Action("ActCalc")->isEnabled()) << "no calculator on the PATH";
    // The item says which programs it looks for.
    EXPECT_EQ(form->Action("ActCalc")->toolTip(), MissingCalculatorText());
    for (const QString &program : DesktopCalculators())
        EXPECT_TRUE(form->Action("ActCalc")->toolTip().contains(program)) << program.toStdString();
    // In Chinese too, at once when the language changes.
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    form->SetLanguage(2);
    EXPECT_TRUE(form->Action("ActCalc")->toolTip().startsWith(QStringLiteral("未安装计算器")))
        << form->Action("ActCalc")->toolTip().toStdString();
    EXPECT_TRUE(form->Action("ActCalc")->toolTip().contains("gnome-calculator"));
    form->SetLanguage(0);
    EXPECT_EQ(form->Action("ActCalc")->toolTip(), MissingCalculatorText());

    // The about box from Help > About: the program's name and version, only what is real of
    // the configured facts, and a Close button that closes it.
    const TAboutFacts configured = TFrmAbout::ConfiguredFacts();
    run("ActAbout", { On<TFrmAbout>([&configured](TFrmAbout *d) {
        EXPECT_TRUE(d->windowTitle().contains("Dorwen CAD " + TFrmAbout::Version()));
        EXPECT_GE(d->width(), TitleFitWidth(d)) << "the whole caption shows";
        EXPECT_FALSE(d->findChild<QLabel *>("ImgLogo")->pixmap().isNull());
        EXPECT_TRUE(d->findChild<QLabel *>("LblVersion")->text().contains(TFrmAbout::Version()));
        EXPECT_EQ(d->findChild<QLabel *>("LblLicence") != nullptr, !configured.Licence.isEmpty());
        EXPECT_EQ(d->findChild<QPushButton *>("PnlWeb") != nullptr, !configured.HomePage.isEmpty());
        EXPECT_EQ(d->PageCount(), configured.Contact.isEmpty() ? 1 : 2);
        QStringList shown;
        for (const QLabel *label : d->findChildren<QLabel *>())
            shown << label->text();
        for (const QPushButton *button : d->findChildren<QPushButton *>())
            shown << button->text();
        for (const QString &text : std::as_const(shown))
            EXPECT_FALSE(text.contains("example.", Qt::CaseInsensitive)) << text.toStdString();
        QPushButton *close = d->findChild<QPushButton *>("BtnClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), GetUiString(UiKey::General::BtnClose));
        close->click();
    }) });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmAbout *>(), nullptr) << "freed when closed";

    // A calculator on the PATH is offered the next time the File menu opens, and started.
    const QString calc = bin.filePath("galculator");
    ASSERT_TRUE(WriteAll(calc, "#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(calc, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Q_EMIT form->FileMenu()->aboutToShow();
    ASSERT_TRUE(form->Action("ActCalc")->isEnabled());
    EXPECT_EQ(form->Action("ActCalc")->toolTip(), form->Action("ActCalc")->text());
    form->Action("ActCalc")->trigger();
    EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();
}

// Help is shown in the program's own window, on a machine without any web browser: Help >
// Help and F1 in the main window open the guide at its top, a link of its contents and Back
// and Forward move through it, F1 in a modal dialog opens the dialog's section beside it,
// and the window follows the language. A guide that is missing is named in a message.
TEST_F(SystemFixture, HelpIsShownInTheProgramsOwnWindow)
{
    QTemporaryDir bin;
    qputenv("PATH", QFile::encodeName(bin.path())); // no browser to start
    show();
    form->Action("ActHelp")->trigger();
    QPointer<THelpWindow> help = THelpWindow::Current();
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), GetUiMessage(UiKey::String::HelpCaption));
    QTextBrowser *browser = help->Browser();
    EXPECT_EQ(browser->source().toLocalFile(), Folders().HelpFile);
    EXPECT_TRUE(browser->toPlainText().contains("From a picture to a card"));
    const QRect screen = form->screen()->availableGeometry(), frame = help->frameGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << "wholly on the screen: " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " in " << screen.width() << "x" << screen.height();

    // A click on "Borders" in the contents goes to that section; Back and Forward.
    const QTextCursor found = browser->document()->find("Borders");
    ASSERT_FALSE(found.isNull());
    QTextCursor link(browser->document());
    link.setPosition(found.selectionStart() + 2);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(link).center());
    EXPECT_EQ(browser->source().fragment(), "24");
    EXPECT_EQ(help->SectionInView(), "Borders");
    auto *back = help->findChild<QAbstractButton *>("BtnHelpBack");
    auto *forward = help->findChild<QAbstractButton *>("BtnHelpForward");
    ASSERT_TRUE(back && forward);
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_FALSE(browser->source().hasFragment());
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(help->SectionInView(), "Borders");

    // F1 in the main window: the same window, at the guide's top.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(THelpWindow::Current(), help.data());
    EXPECT_FALSE(browser->source().hasFragment());

    // F1 in the settings dialog, which is modal: the help window goes with the dialog, at
    // the dialog's section.
    run("ActSetSystem", { On<TFrmSetSystem>([](TFrmSetSystem *d) {
        QTest::keyClick(d, Qt::Key_F1);
        THelpWindow *shown = THelpWindow::Current();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->parentWidget(), d) << "reachable while the dialog is modal";
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->Browser()->source().fragment(), "1");
        EXPECT_EQ(shown->SectionInView(), "System settings");
        d->reject();
    }) });

    // The texts follow the language.
    form->Action("ActHelp")->trigger();
    help = THelpWindow::Current();
    ASSERT_FALSE(help.isNull());
    form->SetLanguage(int(ListLanguageFiles().indexOf("Zhongwen-Jianti.ini")));
    EXPECT_EQ(help->windowTitle(), QString::fromUtf8("Dorwen CAD 帮助"));
    EXPECT_EQ(help->findChild<QAbstractButton *>("BtnHelpBack")->text(), QString::fromUtf8("后退"));
    form->SetLanguage(int(ListLanguageFiles().indexOf("English.ini")));
    EXPECT_EQ(help->windowTitle(), "Dorwen CAD Help");
    help->close();

    // Without the guide: a message that names it, and no window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(THelpWindow::Current(), nullptr);
    Folders().HelpFile = home.filePath("gone/index.html");
    form->Action("ActHelp")->trigger();
    ASSERT_EQ(ask.Messages.size(), 1);
    EXPECT_TRUE(ask.Messages[0].contains(Folders().HelpFile)) << ask.Messages[0].toStdString();
    EXPECT_EQ(THelpWindow::Current(), nullptr);
}

TEST_F(SystemFixture, ScanningOpensAnUnsavedDocument)
{
    TScannerTestBackend backend;
    backend.SetOptions("mode Color\ndepth 8\n");
    show();
    const QString scanFile = Folders().ScanImgPath + ".bmp";
    run("ActScan", { On<TFrmSelectScanner>([](TFrmSelectScanner *d) {
        EXPECT_EQ(d->findChild<QListWidget *>("LstDevices")->count(), 1);
        d->accept();
    }) });
    ASSERT_EQ(form->Children().size(), 1) << ask.Messages.join("\n").toStdString();
    TMDIChild *child = form->Children().front();
    EXPECT_EQ(child->PatternGrid().Picture().size(), QSize(100, 80));
    EXPECT_TRUE(child->Document().Modified());
    EXPECT_EQ(child->Caption(), GetUiMessage(UiKey::String::UnilitedName) + "1*");
    EXPECT_FALSE(QFile::exists(scanFile));

    // No device chosen: nothing happens.
    run("ActScan", { On<TFrmSelectScanner>([](TFrmSelectScanner *d) { d->reject(); }) });
    EXPECT_EQ(form->Children().size(), 1);

    // Cancel while the picture comes: nothing opens, no file is left.
    backend.SetOptions("mode Color\ndepth 8\nread-limit true\nread-limit-size 64\nread-delay true\n"
                       "read-delay-duration 2000\n");
    run("ActScan",
        { On<TFrmSelectScanner>([](TFrmSelectScanner *d) { d->accept(); }),
            On<QProgressDialog>([](QProgressDialog *p) { p->cancel(); }) });
    EXPECT_EQ(form->Children().size(), 1);
    EXPECT_FALSE(QFile::exists(scanFile));

    // A failed scan is reported and opens nothing.
    backend.SetOptions("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    run("ActScan", { On<TFrmSelectScanner>([](TFrmSelectScanner *d) { d->accept(); }) });
    EXPECT_EQ(form->Children().size(), 1);
    ASSERT_EQ(ask.Messages.size(), 1);
    EXPECT_FALSE(QFile::exists(scanFile));

    // Without a scanner the user is told so.
    backend.SetDevices("# none\n");
    ask.Messages.clear();
    form->Action("ActScan")->trigger();
    EXPECT_EQ(ask.Messages, QStringList { GetUiMessage(UiKey::String::ScanNoScanner) });
}

// The about box shows each configured fact only when it is given: with none, the program's
// name, version and purpose alone on one page; with all, the licence, the home page, which
// the desktop opens, and the makers' address on the second page, which Ctrl+Alt+Home turns to.
TEST_F(SystemFixture, AboutBoxShowsOnlyTheFactsGiven)
{
    const struct Case {
        const char *name;
        TAboutFacts facts;
    } cases[] = {
        { "none given", { "0.1", {}, {}, {} } },
        { "all given", { "2.3", "GPL-3.0-or-later", "https://dorwen.test/cad", "makers@dorwen.test" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFrmAbout box(c.facts);
        box.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(box.windowTitle().contains("Dorwen CAD " + c.facts.Version));
        const auto *licence = box.findChild<QLabel *>("LblLicence");
        ASSERT_EQ(licence != nullptr, !c.facts.Licence.isEmpty());
        if (licence) {
            EXPECT_EQ(licence->text(), GetUiString(UiKey::About::Licence).arg(c.facts.Licence));
        }
        auto *web = box.findChild<QPushButton *>("PnlWeb");
        ASSERT_EQ(web != nullptr, !c.facts.HomePage.isEmpty());
        if (web) {
            TUrlCatcher opened;
            QDesktopServices::setUrlHandler("https", &opened, "open");
            web->click();
            QDesktopServices::unsetUrlHandler("https");
            EXPECT_EQ(opened.Urls, QList<QUrl> { QUrl(c.facts.HomePage) });
        }
        const bool contact = !c.facts.Contact.isEmpty();
        EXPECT_EQ(box.PageCount(), contact ? 2 : 1);
        EXPECT_EQ(box.findChild<QPushButton *>("LblMail") != nullptr, contact);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(box.CurrentPage(), contact ? 1 : 0);
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(box.CurrentPage(), 0);
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    }
}

#include "test_mainwindowsystem.moc"
