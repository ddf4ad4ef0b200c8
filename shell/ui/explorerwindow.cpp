/*
 * A floating tool window that stays on top and browses the file system. A drive box, a folder tree
 * and a file list sit on the left, and thumbnails of the current folder on the right. SetDirectory
 * is the one place that moves every part to a folder. The drive box and the tree both call it, and
 * it returns early when the path is not a directory or is already current. Double clicks in the
 * file list or on a thumbnail emit OpenFile with the file's path. A single thumbnail click shows
 * the path in the status bar, and thumbnail loading progress drives the progress bar.
 */
#include "shell/ui/explorerwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "shell/libraryfolders.h"
#include "shell/ui/browseholder.h"
#include "shell/ui/browseview.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

TFrmExplorer::TFrmExplorer(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmExplorer"));
    m_drives = NewNamed<QComboBox>(QStringLiteral("DriveComboBox"), this);
    m_folderTree = new QTreeView(this);
    m_fileList = new QListView(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_statusBar = new QStatusBar(this);

    m_folders = new QFileSystemModel(this);
    // Folders only, without the . and .. entries, so the tree never lists files.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    m_folderTree->setModel(m_folders);
    // Only the name column stays; every later column of the file system model is hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_folderTree->hideColumn(column);
    m_folderTree->setHeaderHidden(true);

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    QStringList masks = BrowseMasks(TBrowseMode::Explorer);
    m_files->setNameFilters(masks);
    // With disabling turned off, files that match none of the masks are hidden rather than shown
    // greyed.
    m_files->setNameFilterDisables(false);
    m_fileList->setModel(m_files);

    // The holder parents the browser and keeps a pointer to it in Browse.
    auto *holder = new TBrowseHolder(this);
    BrowseImg = new TBrowseAll(holder);
    holder->Browse = BrowseImg;
    BrowseImg->setObjectName(QStringLiteral("BrowseImg"));
    BrowseImg->SetMode(TBrowseMode::Explorer);
    BrowseImg->SetMargin(12);
    BrowseImg->SetThumbSize(200, 200);
    BrowseImg->SetCaptions(true);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_drives);
    leftLayout->addWidget(m_folderTree, 2);
    leftLayout->addWidget(m_fileList, 1);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(holder);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_statusBar);
    resize(760, 520);

    fillDrives();
    connect(m_drives, &QComboBox::activated, this,
        [this](int index) { SetDirectory(m_drives->itemData(index).toString()); });
    // The thumbnails follow the folder list, by mouse or keys.
    connect(m_folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &index) { SetDirectory(m_folders->filePath(index)); });
    connect(m_fileList, &QListView::doubleClicked, this,
        [this](const QModelIndex &index) { Q_EMIT OpenFile(m_files->filePath(index)); });
    connect(BrowseImg, &TBrowseImage::OnDblClickEvent, this,
        [this](TDrawImage *source) { Q_EMIT OpenFile(source->FileName()); });
    connect(BrowseImg, &TBrowseImage::OnClickEvent, this,
        [this](TDrawImage *source) { m_statusBar->showMessage(source->FileName()); });
    connect(BrowseImg, &TBrowseImage::OnProcessEvent, this, [this](int percent) {
        // The bar shows only while loading is under way and hides itself at 100 percent.
        m_progress->setVisible(percent < 100);
        m_progress->setValue(percent);
    });
    ApplyLanguage();
}

void TFrmExplorer::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::General::Browse));
}

void TFrmExplorer::fillDrives()
{
    m_drives->clear();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are invalid or not ready are left out; each item's text and data are both
        // its root path, which SetDirectory later looks up by data.
        if (!volume.isValid() || !volume.isReady())
            continue;
        m_drives->addItem(volume.rootPath(), volume.rootPath());
    }
}

void TFrmExplorer::SetDirectory(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return;
    // The path is cleaned and made absolute, so "/a/b/../c" and "/a/c" compare equal and the
    // folder is not reloaded. The same check ends the loop when setting the tree's current index
    // below fires currentChanged back into this method.
    const QString directory = QDir::cleanPath(info.absoluteFilePath());
    if (directory == m_directory)
        return;
    m_directory = directory;
    // The drive box shows the file system the folder is on.
    const int drive = m_drives->findData(QStorageInfo(m_directory).rootPath());
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
    const QModelIndex folder = m_folders->index(m_directory);
    m_folderTree->setCurrentIndex(folder);
    m_folderTree->scrollTo(folder);
    // setRootPath returns the model index of the folder, which becomes the list's root.
    m_fileList->setRootIndex(m_files->setRootPath(m_directory));
    m_statusBar->showMessage(m_directory);
    BrowseImg->SetFolder(m_directory);
    // Hidden until the new folder's thumbnail loading reports progress below 100.
    m_progress->hide();
}

QString TFrmExplorer::Directory() const
{
    return m_directory;
}

void TFrmExplorer::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window; every other key goes to the default handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
