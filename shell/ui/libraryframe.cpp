/*
 * Builds the library panel: a tab bar switches between two thumbnail pages, one for weave files
 * and one for pattern files. Each page has a context menu, which the arrow button also opens for
 * the page shown. Every library folder found under a root becomes a checkable item in an exclusive
 * action group, appended to its page's menu. ChooseLibrary is where every way of making a library
 * current ends: it points the browser at the folder and, for weaves, moves the shared weave folder
 * too. Thumbnail clicks and double clicks become the frame's signals. A pick is cleared with an
 * empty file name when the library changes or its file or library is deleted.
 */
#include "shell/ui/libraryframe.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "shell/documentquestions.h"
#include "shell/ui/browseholder.h"
#include "shell/ui/librarynamedialog.h"
#include "shell/ui/openpicturedialog.h"
#include "weave/weavefile.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

TFrameBrowse::TFrameBrowse(TQuestionsSource questions, QWidget *parent)
    : QWidget(parent)
    , m_questions(std::move(questions))
{
    setObjectName(QStringLiteral("FrameBrowse"));
    PopupMenuWeave = NewNamed<QMenu>(QStringLiteral("PopupMenuWeave"), this);
    // Menu texts start empty and are filled by ApplyLanguage, which can run again to switch
    // language.
    MnuNewWeave = PopupMenuWeave->addAction(QString(), this, &TFrameBrowse::NewWeave);
    MnuNewWeave->setObjectName(QStringLiteral("MnuNewWeave"));
    MnuDelWeave = PopupMenuWeave->addAction(QString(), this, &TFrameBrowse::DeleteWeave);
    MnuDelWeave->setObjectName(QStringLiteral("MnuDelWeave"));
    MnuNewWeaveLib = PopupMenuWeave->addAction(QString(), this, &TFrameBrowse::NewWeaveLibrary);
    MnuNewWeaveLib->setObjectName(QStringLiteral("MnuNewWeaveLib"));
    MnuDelWeaveLib = PopupMenuWeave->addAction(QString(), this, &TFrameBrowse::DeleteWeaveLibrary);
    MnuDelWeaveLib->setObjectName(QStringLiteral("MnuDelWeaveLib"));
    // Library items are appended after this separator by addItem.
    PopupMenuWeave->addSeparator();
    m_weaveGroup = new QActionGroup(this);
    // Exclusive, so checking one library item unchecks the last, and checkedAction names the
    // current library.
    m_weaveGroup->setExclusive(true);

    PopupMenuImg = NewNamed<QMenu>(QStringLiteral("PopupMenuImg"), this);
    MnuAddPattern = PopupMenuImg->addAction(QString(), this, &TFrameBrowse::AddPattern);
    MnuAddPattern->setObjectName(QStringLiteral("MnuAddPattern"));
    MnuDelPattern = PopupMenuImg->addAction(QString(), this, &TFrameBrowse::DeletePattern);
    MnuDelPattern->setObjectName(QStringLiteral("MnuDelPattern"));
    MnuNewPatternLib = PopupMenuImg->addAction(QString(), this, &TFrameBrowse::NewPatternLibrary);
    MnuNewPatternLib->setObjectName(QStringLiteral("MnuNewPatternLib"));
    MnuDelPatternLib = PopupMenuImg->addAction(QString(), this, &TFrameBrowse::DeletePatternLibrary);
    MnuDelPatternLib->setObjectName(QStringLiteral("MnuDelPatternLib"));
    PopupMenuImg->addSeparator();
    m_patternGroup = new QActionGroup(this);
    m_patternGroup->setExclusive(true);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    TstBrowse = NewNamed<QTabBar>(QStringLiteral("TstBrowse"), this);
    // Tab 0 is the weave page and tab 1 the pattern page, matching the order the pages are added
    // and the index test in the arrow button's handler.
    TstBrowse->addTab(QString());
    TstBrowse->addTab(QString());
    SbnMenu = NewNamed<QToolButton>(QStringLiteral("SbnMenu"), this);
    SbnMenu->setArrowType(Qt::DownArrow);
    top->addWidget(TstBrowse, 1);
    top->addWidget(SbnMenu);

    m_pages = new QStackedWidget(this);
    // holder assigns BrowseWeave and BrowseImg through its reference argument, so they can be used
    // only after these two lines.
    m_pages->addWidget(holder(BrowseWeave, PopupMenuWeave));
    m_pages->addWidget(holder(BrowseImg, PopupMenuImg));
    BrowseWeave->setObjectName(QStringLiteral("BrowseWeave"));
    BrowseImg->setObjectName(QStringLiteral("BrowseImg"));
    BrowseWeave->SetMode(TBrowseMode::Weaves);
    BrowseWeave->SetMargin(4);
    BrowseWeave->SetThumbSize(102, 102);
    BrowseImg->SetMode(TBrowseMode::Patterns);
    BrowseImg->SetMargin(4);
    BrowseImg->SetThumbSize(102, 102);
    connect(TstBrowse, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(SbnMenu, &QToolButton::clicked, this, [this] {
        QMenu *menu = m_pages->currentIndex() == 0 ? PopupMenuWeave : PopupMenuImg;
        // The menu drops down from the button's lower left corner.
        menu->popup(SbnMenu->mapToGlobal(QPoint(0, SbnMenu->height())));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);

    connect(BrowseWeave, &TBrowseImage::OnClickEvent, this,
        [this](TDrawImage *source) { Q_EMIT WeavePicked(source->FileName()); });
    connect(BrowseImg, &TBrowseImage::OnClickEvent, this,
        [this](TDrawImage *source) { Q_EMIT PatternPicked(source->FileName()); });
    connect(BrowseWeave, &TBrowseImage::OnDblClickEvent, this,
        [this](TDrawImage *source) { Q_EMIT DesignWeave(source->FileName()); });
    connect(BrowseImg, &TBrowseImage::OnDblClickEvent, this,
        [this](TDrawImage *source) { Q_EMIT OpenDocument(source->FileName()); });
    ApplyLanguage();
}

QWidget *TFrameBrowse::holder(TBrowseAll *&browse, QMenu *menu)
{
    auto *page = new TBrowseHolder(this);
    browse = new TBrowseAll(page);
    // The library shows each weave's and pattern's name under its picture, as the explorer
    // does: a designer picks a weave by its name as much as by its look.
    browse->SetCaptions(true);
    page->Browse = browse;
    // The default context menu is replaced, so a right click pops this page's library menu where
    // the mouse is.
    browse->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(browse, &QWidget::customContextMenuRequested, this,
        [browse, menu](const QPoint &at) { menu->popup(browse->mapToGlobal(at)); });
    return page;
}

void TFrameBrowse::ApplyLanguage()
{
    MnuNewWeave->setText(GetUiString(UiKey::TileWeave::New_Weave));
    MnuDelWeave->setText(GetUiString(UiKey::TileWeave::Del_Weave));
    MnuNewWeaveLib->setText(GetUiString(UiKey::TileWeave::New_Weave_Library) + QStringLiteral("..."));
    MnuDelWeaveLib->setText(GetUiString(UiKey::TileWeave::Del_Weave_Library));
    MnuAddPattern->setText(GetUiMessage(UiKey::String::Add_Pattern));
    MnuDelPattern->setText(GetUiMessage(UiKey::String::Del_Pattern));
    MnuNewPatternLib->setText(GetUiMessage(UiKey::String::New_Pattern_Library));
    MnuDelPatternLib->setText(GetUiMessage(UiKey::String::Del_Pattern_Library));
    TstBrowse->setTabText(0, GetUiMessage(UiKey::String::Weave_Tab));
    TstBrowse->setTabText(1, GetUiMessage(UiKey::String::Pattern_Tab));
}

TBrowseAll *TFrameBrowse::browser(TBrowseMode mode) const
{
    // Any mode other than Weaves gives the pattern browser.
    return mode == TBrowseMode::Weaves ? BrowseWeave : BrowseImg;
}

void TFrameBrowse::FillWeaveLibrary()
{
    fillLibraries(TBrowseMode::Weaves);
}

void TFrameBrowse::FillPatternLibrary()
{
    fillLibraries(TBrowseMode::Patterns);
}

void TFrameBrowse::fillLibraries(TBrowseMode mode)
{
    const bool weaves = mode == TBrowseMode::Weaves;
    QString root = weaves ? Folders().WeaveDir : Folders().PatternLibDir;
    // A trailing slash is dropped so the stored root has one form: "/lib/weave/" becomes
    // "/lib/weave".
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    (weaves ? m_weaveRoot : m_patternRoot) = root;
    TBrowseAll *browse = browser(mode);
    browse->SetRootFolder(root);
    QAction *chosen = nullptr;
    // Chosen from the subfolders the browser lists after SetRootFolder; when the name is empty or
    // matches no folder, no library is made current here.
    const QString defaultName = DefaultLibraryName(browse->SubFolders(), mode);
    for (const QString &name : browse->SubFolders()) {
        // One item per subfolder, each carrying the subfolder's full path under the root.
        QAction *item = addItem(mode, name, QDir(root).filePath(name));
        if (!defaultName.isEmpty() && name == defaultName)
            chosen = item;
    }
    if (chosen)
        ChooseLibrary(chosen);
}

QAction *TFrameBrowse::addItem(TBrowseMode mode, const QString &name, const QString &path)
{
    const bool weaves = mode == TBrowseMode::Weaves;
    QMenu *menu = weaves ? PopupMenuWeave : PopupMenuImg;
    QAction *item = menu->addAction(name);
    item->setCheckable(true);
    // The folder path rides in the item's data, where ChooseLibrary and the current-library
    // getters read it back.
    item->setData(path);
    (weaves ? m_weaveGroup : m_patternGroup)->addAction(item);
    // Capturing the item lets one handler serve every library item.
    connect(item, &QAction::triggered, this, [this, item] { ChooseLibrary(item); });
    return item;
}

QAction *TFrameBrowse::AddLibraryItem(TBrowseMode mode, const QString &path)
{
    // The item shows the folder's last name: "/lib/weave/silk" shows "silk".
    QAction *item = addItem(mode, QFileInfo(path).fileName(), path);
    ChooseLibrary(item);
    return item;
}

void TFrameBrowse::ChooseLibrary(QAction *item)
{
    // The kind is told by group membership, so an item in neither group is treated as a pattern
    // library.
    const bool weaves = m_weaveGroup->actions().contains(item);
    const QString path = item->data().toString();
    item->setChecked(true);
    browser(weaves ? TBrowseMode::Weaves : TBrowseMode::Patterns)->SetFolder(path);
    if (weaves) {
        // The weave dialogs open and save in the chosen library.
        Folders().WeaveDir = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        // The empty name tells listeners that the earlier pick no longer applies in the new
        // library.
        Q_EMIT WeavePicked(QString());
    } else {
        Q_EMIT PatternPicked(QString());
    }
}

QList<QAction *> TFrameBrowse::WeaveLibraryItems() const
{
    return m_weaveGroup->actions();
}

QList<QAction *> TFrameBrowse::PatternLibraryItems() const
{
    return m_patternGroup->actions();
}

QString TFrameBrowse::CurrentWeaveLibrary() const
{
    QAction *item = m_weaveGroup->checkedAction();
    return item ? item->data().toString() : QString();
}

QString TFrameBrowse::CurrentPatternLibrary() const
{
    QAction *item = m_patternGroup->checkedAction();
    return item ? item->data().toString() : QString();
}

QString TFrameBrowse::SelectedWeaveFile() const
{
    return BrowseWeave->SelectedFile();
}

bool TFrameBrowse::SelectedWeave(TWeaveArray &cells, QString *error) const
{
    const QString file = SelectedWeaveFile();
    if (file.isEmpty())
        return false;
    return LoadWeaveFile(file, cells, error);
}

QString TFrameBrowse::SelectedPatternFile() const
{
    return BrowseImg->SelectedFile();
}

void TFrameBrowse::NewWeaveLibrary()
{
    // m_questions is called at each use, so the dialog gets whichever answerer is current now; the
    // library is made under the listed root, not under the weave folder that ChooseLibrary moves.
    TFrmCreateWeaveLib dialog(m_weaveRoot, m_questions(), this);
    if (dialog.exec() == QDialog::Accepted)
        AddLibraryItem(TBrowseMode::Weaves, dialog.CreatedPath());
}

void TFrameBrowse::NewPatternLibrary()
{
    TFrmCreatePatternLib dialog(m_patternRoot, m_questions(), this);
    if (dialog.exec() == QDialog::Accepted)
        AddLibraryItem(TBrowseMode::Patterns, dialog.CreatedPath());
}

void TFrameBrowse::DeleteWeaveLibrary()
{
    deleteLibrary(TBrowseMode::Weaves);
}

void TFrameBrowse::DeletePatternLibrary()
{
    deleteLibrary(TBrowseMode::Patterns);
}

void TFrameBrowse::deleteLibrary(TBrowseMode mode)
{
    const bool weaves = mode == TBrowseMode::Weaves;
    const QString caption = GetUiMessage(UiKey::String::DeleteCaption);
    // Only the checked library can be deleted; without one, the user is told and nothing happens.
    QAction *item = (weaves ? m_weaveGroup : m_patternGroup)->checkedAction();
    if (!item) {
        m_questions().ShowMessage(
            GetUiMessage(weaves ? UiKey::String::NoWeaveLibrary : UiKey::String::NoPatternLibrary), caption,
            TMessageKind::Information);
        return;
    }
    const QString ask
        = GetUiMessage(weaves ? UiKey::String::AskDeleteWeaveLibrary : UiKey::String::AskDeletePatternLibrary)
              .arg(item->text());
    if (!m_questions().AskOkCancel(ask, caption))
        return;
    TBrowseAll *browse = browser(mode);
    QString error;
    // DeleteFolder acts on the folder the browser currently shows.
    if (!browse->DeleteFolder(&error)) {
        // The folder went meanwhile: said so, and the item stays for the user to see.
        m_questions().ShowMessage(error, caption, TMessageKind::Warning);
        return;
    }
    // Deleting the action also takes it out of its menu and action group, so afterwards no library
    // is checked until another is chosen.
    delete item;
    if (weaves)
        Q_EMIT WeavePicked(QString());
    else
        Q_EMIT PatternPicked(QString());
}

void TFrameBrowse::NewWeave()
{
    // The new weave is saved into the current library: there must be one.
    if (!libraryChosen(m_weaveGroup, GetUiMessage(UiKey::String::NewWeaveNoLibrary),
            GetUiMessage(UiKey::String::NewWeaveCaption)))
        return;
    // An empty file name asks the design window for a new weave.
    Q_EMIT DesignWeave(QString());
}

void TFrameBrowse::DeleteWeave()
{
    if (!libraryChosen(m_weaveGroup, GetUiMessage(UiKey::String::DeleteWeaveNoLibrary),
            GetUiMessage(UiKey::String::DeleteWeaveCaption)))
        return;
    deleteSelected(BrowseWeave, &TFrameBrowse::WeavePicked);
}

void TFrameBrowse::DeletePattern()
{
    if (!libraryChosen(m_patternGroup, GetUiMessage(UiKey::String::DeletePatternNoLibrary),
            GetUiMessage(UiKey::String::DeletePatternCaption)))
        return;
    deleteSelected(BrowseImg, &TFrameBrowse::PatternPicked);
}

bool TFrameBrowse::libraryChosen(const QActionGroup *group, const QString &text, const QString &caption) const
{
    if (group->checkedAction())
        return true;
    m_questions().ShowMessage(text, caption, TMessageKind::Information);
    return false;
}

void TFrameBrowse::deleteSelected(TBrowseAll *browse, void (TFrameBrowse::*picked)(const QString &))
{
    // The selection is compared before and after, so the cleared pick is signalled only when a
    // selection existed and is now gone, not when the user declined or nothing was selected.
    const bool hadPick = browse->Selected() != nullptr;
    browse->DeleteSelectedFile(m_questions());
    // picked is a pointer to one of the frame's two pick signals, emitted on this frame.
    if (hadPick && !browse->Selected())
        Q_EMIT(this->*picked)(QString());
}

void TFrameBrowse::AddPattern()
{
    // Adding needs a current pattern library, because the copy goes into it.
    if (!libraryChosen(m_patternGroup, GetUiMessage(UiKey::String::DeletePatternNoLibrary),
            GetUiMessage(UiKey::String::DeletePatternCaption)))
        return;
    TOpenPictureDialog dialog(this);
    // Only bitmaps are offered, starting in the shared picture folder.
    dialog.setNameFilter(QStringLiteral("Windows Bitmap(*.bmp)"));
    dialog.setDirectory(Folders().PictureDir);
    // Only the first selected file is added.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        AddPatternFile(dialog.selectedFiles().constFirst());
}

bool TFrameBrowse::AddPatternFile(const QString &fileName)
{
    QString copy;
    QString error;
    // On success, copy holds the path of the new file in the library, which the browser then
    // shows; on failure, error holds the message shown.
    if (!CopyFileIntoLibrary(fileName, CurrentPatternLibrary(), copy, &error)) {
        m_questions().ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
        return false;
    }
    BrowseImg->ShowFile(copy);
    return true;
}

TRightFrame::TRightFrame(TFrameBrowse::TQuestionsSource questions, QWidget *parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("RightFrame"));
    setWindowTitle(GetUiString(UiKey::TileWeave::Weave_Library));
    // The dock owns the frame as its only widget; the questions source passes through unchanged.
    m_frame = new TFrameBrowse(std::move(questions), this);
    setWidget(m_frame);
    setMinimumWidth(130);
}
