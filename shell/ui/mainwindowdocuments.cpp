// The main window's documents: opening, new, the File and Window menus, the recent-file
// items, dropped files, a second start's hand-over and closing.
#include "shell/ui/mainwindow.h"

#include "core/base/localname.h"
#include "core/base/messages.h"
#include "core/picture/clipboardpicture.h"
#include "core/settings/recentfiles.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/patterngridview.h"
#include "shell/documentopen.h"
#include "shell/pictureformats.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindowtiling.h"
#include "shell/ui/mainwindowtools.h"
#include "shell/ui/newpatterndialog.h"
#include "shell/ui/techtileweavewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

void TMainForm::SetQuestions(TDocumentQuestions *questions)
{
    // A null argument restores the form's own question object in place of a supplied one.
    m_questions = questions ? questions : m_ownQuestions.get();
}

// Document commands are registered through SetDocumentActionHandler, whose handlers receive a
// TMDIChild. Several of them ignore it and act on the active child or on all windows.
void TMainForm::setupDocumentActions()
{
    SetActionHandler("ActFileNew", [this] { fileNew(); });
    SetDocumentActionHandler("ActFileSave", [this](TMDIChild &) { saveActive(false); });
    SetDocumentActionHandler("ActFileSaveAs", [this](TMDIChild &) { saveActive(true); });
    SetDocumentActionHandler("ActFileClose", [](TMDIChild &child) { child.close(); });
    SetDocumentActionHandler("ActCloseAll", [this](TMDIChild &) { CloseAllDocuments(); });
    SetActionHandler("ActFileExit", [this] { close(); });

    SetDocumentActionHandler("WindowCascade1", [this](TMDIChild &) { m_mdi->cascadeSubWindows(); });
    SetDocumentActionHandler("WindowTileHorizontal1", [this](TMDIChild &) { tileWindows(Qt::Horizontal); });
    SetDocumentActionHandler("WindowTileVertical1", [this](TMDIChild &) { tileWindows(Qt::Vertical); });
    SetDocumentActionHandler("WindowMinimizeAll1", [this](TMDIChild &) {
        for (QMdiSubWindow *w : m_mdi->subWindowList())
            w->showMinimized();
    });
    // Each language action carries its language number in its data(). The action pointer is
    // captured, so the number is read at the moment the action is triggered.
    for (const char *name :
        { "ActEnglish", "ActTraditional_Chinese", "ActSimplified_Chinese", "ActLocal_Language" }) {
        QAction *language = Action(name);
        SetActionHandler(name, [this, language] { SetLanguage(language->data().toInt()); });
    }

    // The signal can carry a null window or a window that is not a document, and qobject_cast
    // filters both out. As a result, childActivated always receives a document window.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (auto *child = qobject_cast<TMDIChild *>(window))
            childActivated(child);
    });
}

void TMainForm::childActivated(TMDIChild *child)
{
    // The status bar, the palette bar and the zoom, undo and tool states follow the
    // document that is now in front.
    TPatternGrid &grid = child->PatternGrid();
    SendPatternSize(grid.View().ColCount(), grid.View().RowCount());
    SendRefreshView(1);
    SendPaletteFromChild();
    SendZoomState(this, grid.View().ZoomLevel());
    SendUndoState(grid.UndoStore().UndoCount(), grid.UndoStore().RedoCount());
    // The grid's tool id is written to the shared run state before SendToolChanged, so anything
    // reacting to that call reads the new document's tool.
    RunState().CurrentToolId = grid.ToolId();
    SendToolChanged();
    // This is emitted last, once the form's own state follows the new document, so the colour,
    // edit and geometry helpers see it already in place.
    Q_EMIT ActiveChildChanged(child);
}

void TMainForm::updateDocumentActions()
{
    // The open-document flag is refreshed before the action states, which depend on it.
    m_documentOpen = !Children().isEmpty();
    UpdateActionStates();
}

TMDIChild *TMainForm::ActiveChild() const
{
    if (auto *child = qobject_cast<TMDIChild *>(m_mdi->activeSubWindow()))
        return child;
    // Without focus (another program active, or offscreen) the last active one counts.
    return qobject_cast<TMDIChild *>(m_mdi->currentSubWindow());
}

QList<TMDIChild *> TMainForm::Children() const
{
    QList<TMDIChild *> children;
    // The list keeps subWindowList's default (creation) order and leaves out any sub-window that
    // is not a document.
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (auto *child = qobject_cast<TMDIChild *>(w))
            children.append(child);
    return children;
}

TMDIChild *TMainForm::ChildOfGrid(const TPatternGrid *grid) const
{
    // This is a linear search by grid address; it returns null when no open document owns the
    // grid.
    for (TMDIChild *child : Children())
        if (&child->PatternGrid() == grid)
            return child;
    return nullptr;
}

void TMainForm::ReportUndoError(const TPatternGrid &grid)
{
    if (const QString &error = grid.LastUndoError(); !error.isEmpty())
        Questions().ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
}

int TMainForm::NextUntitledNumber() const
{
    QStringList captions;
    for (const TMDIChild *c : Children())
        captions << c->Caption();
    // The scope operator calls the free function of that name, not this member, passing the
    // captions of all open documents.
    return ::NextUntitledNumber(captions);
}

bool TMainForm::FindChildByFileName(const QString &fileName, TMDIChild *&child) const
{
    // Captions are compared exactly with the file name and the first match wins. The out parameter
    // is written on both paths, to null when nothing matches.
    for (TMDIChild *c : Children())
        if (c->Caption() == fileName) {
            child = c;
            return true;
        }
    child = nullptr;
    return false;
}

TMDIChild *TMainForm::OpenChild(const QString &fileName, bool isNew, bool skipCheck)
{
    const QString caption = GetUiMessage(UiKey::String::OpenFileHint);
    // Only files being opened are checked; a new document has no file behind it.
    if (!isNew && !IsExistingFile(fileName)) {
        // A folder is there, but is no file to open: said so, by its name.
        const QString why = IsExistingFolder(fileName)
            ? GetUiMessage(UiKey::String::FileIsFolder).arg(fileName)
            : GetUiMessage(UiKey::String::FileExistHint);
        m_questions->ShowMessage(why, caption, TMessageKind::Warning);
        return nullptr;
    }
    TMDIChild *open = nullptr;
    // For a file already open, the user is asked whether to open it again. Cancel brings the
    // existing window forward and still records the file as recent; OK opens a second copy.
    // skipCheck skips this question, and finishChild skips the recent-file entry as well.
    if (!isNew && !skipCheck && FindChildByFileName(fileName, open)
        && !m_questions->AskOkCancel(GetUiMessage(UiKey::String::FileAlreadyOpen), caption)) {
        m_mdi->setActiveSubWindow(open);
        AddRecentFile(fileName);
        UpdateRecentFileMenu();
        SendPaletteFromChild();
        return nullptr;
    }

    // The child exists before anything is loaded, but it joins the area only after a successful
    // load; on failure it is deleted without ever appearing.
    auto *child = new TMDIChild(*m_questions, m_mdi);
    setupChildFromMainSettings(child,
        isNew ? GetUiMessage(UiKey::String::UnilitedName) + QString::number(NextUntitledNumber()) : fileName);
    if (!isNew) {
        QString error;
        QStringList warnings;
        // Project files load into the document record and may collect warnings; any other file
        // loads as a picture into the grid.
        const bool project = IsProjectFileName(fileName);
        const bool loaded = project ? OpenProjectDocument(fileName, child->Document(), &warnings, &error)
                                    : child->PatternGrid().LoadPictureFile(fileName, &error);
        if (!loaded) {
            delete child;
            m_questions->ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Error);
            return nullptr;
        }
        // Warnings come only from a project load and are shown one by one, after the load has
        // succeeded.
        for (const QString &warning : std::as_const(warnings))
            m_questions->ShowMessage(warning, caption, TMessageKind::Warning);
    }
    m_mdi->addSubWindow(child);
    finishChild(child, isNew, skipCheck);
    return child;
}

void TMainForm::setupChildFromMainSettings(TMDIChild *child, const QString &caption)
{
    child->SetCaption(caption);
    TPatternGrid &grid = child->PatternGrid();
    grid.SetStatusWnd(this);
    grid.Tools().SetTileWeaveParam(StartSettings().TileWeaveParam);
    // The pattern-tiling options are read afresh: their dialog writes them to the settings
    // and the new document starts from what it chose last.
    TTilePatternParam tilePattern;
    ReadTilePatternParam(tilePattern);
    grid.Tools().SetTilePatternParam(tilePattern);
    grid.Tools().SetSprayOption(StartSettings().SprayOption);
    m_tiling->ConnectPickedTools(child);
    m_tools->ApplyToolSettings(grid);
    giveLibraryPicksToChild(child);
}

// Tiles the document windows: side by side in one row (Horizontal: each the full height,
// 1 / n of the width) or one above the other (Vertical: each the full width, 1 / n of the
// height).
void TMainForm::tileWindows(Qt::Orientation orientation)
{
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    const QSize area = m_mdi->viewport()->size();
    // For example, three windows in a 1000-pixel-wide area each get 333 pixels, at x = 0, 333 and
    // 666. The remaining pixel is left uncovered by the integer division. With no windows the loop
    // does not run, so nothing is divided by zero.
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        // Each window is shown normal first, so a minimized or maximized one takes the new
        // geometry.
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal)
            windows[i]->setGeometry(i * (area.width() / n), 0, area.width() / n, area.height());
        else
            windows[i]->setGeometry(0, i * (area.height() / n), area.width(), area.height() / n);
    }
}

void TMainForm::finishChild(TMDIChild *child, bool isNew, bool skipCheck)
{
    // ApplyGridDisplaySettings.
    const TGrossOption &gross = StartSettings().GrossOption;
    TPatternGrid &grid = child->PatternGrid();
    grid.View().SetCompartLineColor(gross.CompartLineColor);
    grid.View().SetLineColor(gross.GridLineColor);
    grid.View().Grid().DefaultColCompart = gross.GridColCount;
    grid.View().Grid().DefaultRowCompart = gross.GridRowCount;
    grid.View().SetZoom(grid.View().ZoomLevel());
    showChild(child);
    // The repeat size is reset only after the child is shown with its display settings applied.
    grid.Repeat().ResetRepeatSize();
    // A project keeps the record and the sample card it was read with.
    if (isNew || !IsProjectFileName(child->Caption()))
        child->Document().InitDocument();
    // Only files opened from disk enter the recent list, and only when the duplicate check was not
    // skipped.
    if (!isNew && !skipCheck) {
        AddRecentFile(child->Caption());
        UpdateRecentFileMenu();
    }
    m_mdi->setActiveSubWindow(child);
    // The connection is queued, so the document count is taken after the child's destruction has
    // finished rather than while it is under way.
    connect(
        child, &QObject::destroyed, this, [this] { updateDocumentActions(); }, Qt::QueuedConnection);
    updateDocumentActions();
    SendChildState(1);
}

TNewPatternValues TMainForm::NewDocumentStartValues() const
{
    QSize size;
    QImage picture;
    // The size comes from the program's own clipboard picture first, then from the plain clipboard
    // image. With neither, it stays an invalid QSize.
    if (PastePictureFromClipboard(picture))
        size = picture.size();
    else if (const QImage image = QApplication::clipboard()->image(); !image.isNull())
        size = image.size();
    return NewPatternStartValues(StartSettings().GrossOption, size);
}

TMDIChild *TMainForm::CreateNewDocument(const TNewPatternValues &values)
{
    // Rejected values open no window.
    if (!CheckNewPatternValues(values))
        return nullptr;
    TMDIChild *child = OpenChild(QString(), true, false);
    if (!child)
        return nullptr;
    TDocument &document = child->Document();
    document.ApplyNewDocumentParameters(values);
    // The layer count is the grid's piece count and the record's LayerCount alike, so that
    // it survives a save as a project.
    document.InitDocument(values.LayerCount);
    child->GridView()->LayoutChanged();
    child->UpdateRulers();
    return child;
}

void TMainForm::refusePicture(const QString &error)
{
    m_questions->ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Error);
}

TMDIChild *TMainForm::NewChildFromPicture(const QImage &picture)
{
    QString error;
    if (!CheckDialogPicture(picture, &error)) {
        refusePicture(error);
        return nullptr;
    }
    // The number is taken before OpenChild adds its untitled window, so it is the same number that
    // window was given, not the one after it.
    const int number = NextUntitledNumber();
    TMDIChild *child = OpenChild(QString(), true, false);
    if (!child)
        return nullptr;
    child->SetCaption(DialogDocumentCaption(number));
    TakeDialogPicture(child->Document(), picture);
    child->GridView()->LayoutChanged();
    child->UpdateRulers();
    return child;
}

QList<TMDIChild *> TMainForm::NewChildrenFromSplit(const QList<QImage> &parts, const TSplitPieces &pieces)
{
    QList<TMDIChild *> made;
    // Without a front document the result is empty; the parts belong to the active document.
    TMDIChild *source = ActiveChild();
    if (!source)
        return made;
    // Every part is checked first: a split either opens all its parts or none.
    for (const QImage &part : parts) {
        QString error;
        if (!CheckDialogPicture(part, &error)) {
            refusePicture(error);
            return made;
        }
    }
    // The fourth of the source's repeat display values is passed unchanged to every part.
    const std::int32_t gap = source->PatternGrid().RepeatDisplayValues()[3];
    for (int i = 0; i < parts.size(); ++i) {
        TMDIChild *child = OpenChild(QString(), true, false);
        // If a window cannot be opened, the loop stops; the parts already opened stay open and are
        // returned.
        if (!child)
            break;
        // Part captions are numbered from 1.
        child->SetCaption(SplitPartCaption(source->Document(), i + 1));
        TakeSplitPart(child->Document(), parts.at(i), pieces, gap);
        child->GridView()->LayoutChanged();
        child->UpdateRulers();
        made.append(child);
    }
    return made;
}

void TMainForm::fileNew()
{
    TFrmSetPara dialog(this);
    dialog.setWindowTitle(GetUiMessage(UiKey::String::NewCreate));
    dialog.SetValues(NewDocumentStartValues());
    if (dialog.exec() == QDialog::Accepted)
        CreateNewDocument(dialog.Values());
}

void TMainForm::saveActive(bool saveAs)
{
    TMDIChild *child = ActiveChild();
    if (!child)
        return;
    // The recent menu is rebuilt after every save, whatever its outcome.
    child->SaveDocument(saveAs ? TSaveCommand::SaveAs : TSaveCommand::Save);
    UpdateRecentFileMenu();
}

TMDIChild *TMainForm::OpenDroppedUrls(const QList<QUrl> &urls)
{
    // Only the first URL is used, and only when it names a local file; any others are ignored.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return nullptr;
    const QString fileName = urls.first().toLocalFile();
    if (!IsOpenableDroppedFile(fileName))
        return nullptr;
    return OpenChild(fileName);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted here; which file actually opens is decided after the
    // drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Opening may ask a question: not inside the drop.
    QMetaObject::invokeMethod(
        this, [this, urls] { OpenDroppedUrls(urls); }, Qt::QueuedConnection);
}

void TMainForm::OpenHandedOverFile(const QString &path)
{
    // A minimized window is restored before being shown and raised, so it comes forward at its
    // normal size.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // Where the window system does not let a program take the focus (Wayland), it is
    // at least marked as asking for attention.
    QApplication::alert(this);
    // An empty path only brings the window forward.
    if (!path.isEmpty())
        OpenChild(path);
}

bool TMainForm::CloseAllDocuments()
{
    // This stops at the first window that refuses to close. Windows closed before it stay closed,
    // and the list is a copy taken up front.
    for (TMDIChild *child : Children())
        if (!child->close())
            return false;
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The assign-weaves window may hold a weave drawn in its design window: asked first.
    if (auto *assign = findChild<TFrmTechTileWeave *>(); assign && !assign->close()) {
        event->ignore();
        return;
    }
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    // The layout is saved only once every document has closed, that is, when the close goes ahead.
    saveLayout();
    // Only what this program put on the clipboard is taken off it.
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->ownsClipboard())
        clipboard->clear();
    QMainWindow::closeEvent(event);
}

void TMainForm::UpdateRecentFileMenu()
{
    // The old separator is in this list too, so it is deleted along with the old items.
    for (QAction *a : std::as_const(m_recentItems))
        delete a;
    m_recentItems.clear();
    const QStringList files = ReadRecentFileList();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // Items are numbered from 1 as keyboard mnemonics; the third file, for example, reads "&3
        // " followed by its path as RecentDisplayPath shortens it with 35. Each is inserted before
        // the anchor in list order, so the first file sits on top.
        auto *item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(RecentDisplayPath(path, 35)), this);
        item->setData(path);
        // The path is captured by value. OpenChild runs with its default arguments, so an
        // already-open file still raises the duplicate question.
        connect(item, &QAction::triggered, this, [this, path] { OpenChild(path); });
        m_fileMenu->insertAction(m_recentAnchor, item);
        m_recentItems.append(item);
    }
    if (!files.isEmpty())
        m_recentItems.append(m_fileMenu->insertSeparator(m_recentAnchor));
}
