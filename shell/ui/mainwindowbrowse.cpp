// The main window's library browsers and file explorer: File > Open and the double click
// on the document area open the explorer, View > Weave Library shows or hides the browsers,
// the browsers' picks go to the documents' grids, a saved weave file shows in the weave
// browser and another drawing tool drops the picks.
#include "shell/ui/mainwindow.h"

#include "core/base/messages.h"
#include "core/decode/pictureload.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "shell/libraryfolders.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/explorerwindow.h"
#include "shell/ui/libraryframe.h"
#include "shell/ui/mainwindowweavedesign.h"
#include "weave/weavefile.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>

namespace {
// Runs a command on a double click of a widget (the document area's empty background).
class TDoubleClickFilter : public QObject {
public:
    // The command runs on every double click the watched object receives; the filter is owned by
    // its parent and goes with it.
    TDoubleClickFilter(QObject *parent, std::function<void()> command)
        : QObject(parent)
        , m_command(std::move(command))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only events delivered to the watched object itself reach the filter; every other event
        // type passes on untouched.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_command();
            // Consuming the double click keeps the area from handling it after the command has
            // run.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_command;
};

// Watches the main window's notifications that concern the browsers, leaving them to the
// window's own handling as well.
class TLibraryNotificationFilter : public QObject {
public:
    // Parented to the form, so it lives exactly as long as the window it watches.
    TLibraryNotificationFilter(TMainForm *form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    // Every path returns false, so the form still handles both notifications itself; the filter
    // only adds the browsers' part.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const int type = int(event->type());
        if (type != WM_WEAVEFILESAVED && type != WM_TOOLCHANGED)
            return false;
        TFrameBrowse *frame = m_form->LibraryBrowser();
        // The browsers exist only after makeRightFrame has run, so notifications that come earlier
        // are left alone.
        if (!frame)
            return false;
        // Both notification types are taken to arrive as TMessageEvent; a saved weave without a
        // file name changes nothing.
        const auto &message = *static_cast<const TMessageEvent *>(event);
        if (type == WM_WEAVEFILESAVED) {
            if (const QString *fileName = message.FileName())
                frame->BrowseWeave->ShowFile(*fileName);
        } else {
            const TToolId tool = RunState().CurrentToolId;
            // The browsers keep their selection only while the current tool is one of the two
            // picked tools; switching to any other tool clears both selections.
            if (tool != TToolId::PickedWeave && tool != TToolId::PickedPattern) {
                frame->BrowseWeave->ClearSelection();
                frame->BrowseImg->ClearSelection();
            }
        }
        return false;
    }

private:
    TMainForm *m_form;
};
} // namespace

// Must run after setupMenus: Action("ActDisplayWeave") is dereferenced and would be null before
// the action table is built.
void TMainForm::setupBrowseActions()
{
    SetActionHandler("ActBrowse", [this] { ShowExplorer(); });
    QAction *display = Action("ActDisplayWeave");
    // Checkable so the menu shows whether the browsers are visible; makeRightFrame keeps the check
    // in step with the dock.
    display->setCheckable(true);
    SetActionHandler("ActDisplayWeave", [this] {
        // Until the right frame has been made, the toggle finds no dock and does nothing.
        if (QDockWidget *dock = findChild<TRightFrame *>())
            dock->setVisible(!dock->isVisible());
    });
    m_mdi->viewport()->installEventFilter(new TDoubleClickFilter(this, [this] { ShowExplorer(); }));
    installEventFilter(new TLibraryNotificationFilter(this));
}

void TMainForm::applyBrowseTexts()
{
    // Each part is looked up separately and skipped if it has not been created yet.
    if (auto *dock = findChild<TRightFrame *>()) {
        dock->setWindowTitle(GetUiString(UiKey::TileWeave::Weave_Library));
        dock->FrameBrowse()->ApplyLanguage();
    }
    if (auto *explorer = findChild<TFrmExplorer *>())
        explorer->ApplyLanguage();
}

TFrameBrowse *TMainForm::LibraryBrowser() const
{
    auto *dock = findChild<TRightFrame *>();
    return dock ? dock->FrameBrowse() : nullptr;
}

namespace {
TRightFrame *makeRightFrame(TMainForm &form)
{
    // Idempotent: whichever Fill method comes first builds the dock and its connections, and later
    // calls get the same dock back.
    if (auto *dock = form.findChild<TRightFrame *>())
        return dock;
    auto *dock = new TRightFrame([&form]() -> TDocumentQuestions & { return form.Questions(); }, &form);
    form.addDockWidget(Qt::RightDockWidgetArea, dock);
    QAction *display = form.Action("ActDisplayWeave");
    display->setChecked(true);
    // A later closing of the dock is how the check comes off, since the lambda reads isHidden
    // rather than the signal's argument.
    QObject::connect(dock, &QDockWidget::visibilityChanged, display, [dock, display] {
        // Hidden behind another tab is still shown: only closing unchecks it.
        display->setChecked(!dock->isHidden());
    });
    TFrameBrowse *frame = dock->FrameBrowse();
    // A weave pick goes to the active document only. An empty file name passes empty cells, which
    // clears the tool. A failed load shows a warning but still hands over the cells as the load
    // left them.
    QObject::connect(frame, &TFrameBrowse::WeavePicked, &form, [&form](const QString &fileName) {
        TMDIChild *child = form.ActiveChild();
        if (!child)
            return;
        TWeaveArray cells;
        QString error;
        if (!fileName.isEmpty() && !LoadWeaveFile(fileName, cells, &error))
            form.Questions().ShowMessage(
                error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
        child->PatternGrid().Tools().SelectTableTool(cells, fileName);
        form.GiveTileWindowPickedWeave(*child);
    });
    QObject::connect(frame, &TFrameBrowse::PatternPicked, &form, [&form](const QString &fileName) {
        QImage picture;
        QString error;
        if (!fileName.isEmpty() && !LoadPictureAs8Bit(fileName, picture, &error))
            form.Questions().ShowMessage(
                error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
        // A pattern pick goes to every open document, unlike a weave pick, and needs no active
        // document.
        for (TMDIChild *child : form.Children())
            child->PatternGrid().Tools().SelectStringTool(picture, fileName);
    });
    QObject::connect(frame, &TFrameBrowse::OpenDocument, &form, [&form](const QString &fileName) {
        // Opening may ask a question: not inside the double click.
        QMetaObject::invokeMethod(
            &form, [&form, fileName] { form.OpenChild(fileName); }, Qt::QueuedConnection);
    });
    // Designing the weave is left to DesignWeaveLater with the file name.
    QObject::connect(frame, &TFrameBrowse::DesignWeave, &form,
        [&form](const QString &fileName) { DesignWeaveLater(form, fileName); });
    return dock;
}
} // namespace

void TMainForm::FillWeaveLibrary()
{
    TRightFrame *dock = makeRightFrame(*this);
    TFolders &folders = Folders();
    if (folders.WeaveDirCreated && !folders.WeaveDir.isEmpty()) {
        // A new user: the starter weaves, so that there is something to tile with.
        folders.WeaveDirCreated = false;
        QString error;
        if (!InstallStarterWeaveLibrary(folders.WeaveDir, &error))
            Questions().ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
    }
    dock->FrameBrowse()->FillWeaveLibrary();
}

void TMainForm::FillPatternLibrary()
{
    makeRightFrame(*this)->FrameBrowse()->FillPatternLibrary();
}

// Hands the browser's current selection to a document's grid, but only when the current tool is
// one of the picked tools. A pattern that fails to load is dropped here without any message.
void TMainForm::giveLibraryPicksToChild(TMDIChild *child)
{
    TFrameBrowse *frame = LibraryBrowser();
    if (!frame)
        return;
    TPatternGrid &grid = child->PatternGrid();
    const TToolId tool = RunState().CurrentToolId;
    if (tool == TToolId::PickedWeave) {
        TWeaveArray cells;
        if (frame->SelectedWeave(cells))
            grid.Tools().SelectTableTool(cells, frame->SelectedWeaveFile());
    } else if (tool == TToolId::PickedPattern && !frame->SelectedPatternFile().isEmpty()) {
        QImage picture;
        if (LoadPictureAs8Bit(frame->SelectedPatternFile(), picture))
            grid.Tools().SelectStringTool(picture, frame->SelectedPatternFile());
    }
}

// With an active document the name comes from its grid's pick; without one it comes from the
// browser's selection. For example, "/lib/twill.2.wea" gives "twill.2", and a weave of 8 rows of
// 12 cells with no file gives "8 x 12".
QString TMainForm::pickedWeaveName() const
{
    QString file;
    if (TMDIChild *child = ActiveChild()) {
        const TPatternGrid &grid = child->PatternGrid();
        // The emptiness check comes first because the size text below reads the first row.
        if (grid.Tools().PickedWeave().isEmpty())
            return QString();
        file = grid.Tools().PickedWeaveFile();
        if (file.isEmpty()) // a weave given without its file: named by its size
            return QStringLiteral("%1 x %2")
                .arg(grid.Tools().PickedWeave().size())
                .arg(grid.Tools().PickedWeave()[0].size());
    } else if (TFrameBrowse *frame = LibraryBrowser()) {
        file = frame->SelectedWeaveFile();
    }
    return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
}

TFrmExplorer *TMainForm::ShowExplorer()
{
    // A single explorer is created on first use and reused afterwards; its start folder is set
    // only when it is created.
    auto *explorer = findChild<TFrmExplorer *>();
    if (!explorer) {
        explorer = new TFrmExplorer(this);
        // The explorer's folder is saved before the file opens. The opening is queued for the same
        // reason as a browser's OpenDocument, since it may ask a question.
        connect(explorer, &TFrmExplorer::OpenFile, this, [this, explorer](const QString &fileName) {
            WriteExplorerFolder(explorer->Directory());
            QMetaObject::invokeMethod(
                this, [this, fileName] { OpenChild(fileName); }, Qt::QueuedConnection);
        });
        explorer->SetDirectory(ExplorerStartFolder());
    }
    // Placed beside the document as it opens, as every tool window is.
    explorer->show();
    // Raising and activating bring an explorer that already exists to the front as well.
    explorer->raise();
    explorer->activateWindow();
    return explorer;
}
