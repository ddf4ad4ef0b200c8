/*
 * TBrowseImage holds the folder, its files, one TDrawImage widget per readable file and the
 * selection; TBrowseAll supplies layoutThumbnails and recount through TBrowseLayout's column, row
 * and scroll arithmetic. Setting a folder only marks it to be listed; fillFolder does the listing,
 * queued after the widget is shown or at once when an accessor calls ensureFilled. Each TDrawImage
 * renders itself into an offscreen image in Draw, which selection changes call again, and paints
 * that image as it is. Clicks and double clicks go from the thumbnail signals to SelectThumbnail
 * and out through the browser's own signals.
 */
#include "shell/ui/browseview.h"

#include "core/base/numutils.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "shell/documentquestions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {
// Ground drawn inside the border of a selected thumbnail.
const QColor kSelectedGround(0, 0, 128);

QString withoutTrailingSlash(QString path)
{
    // A lone "/" is kept, and only one slash is removed: "a//" becomes "a/".
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString withSlash(const QString &path)
{
    // The shared current directory is always stored with a trailing slash.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

// ---- TDrawImage -----------------------------------------------------------------------

TDrawImage::TDrawImage(const QString &fileName, const TThumbnail &thumbnail, QWidget *parent)
    : QWidget(parent)
    , m_fileName(fileName)
    , m_thumbnail(thumbnail)
{
    setToolTip(thumbnail.Hint);
}

// The image is 2 pixels larger each way, e.g. 122 by 122 for a 120 by 120 thumbnail. White top and
// left edges with black bottom and right give the raised border; the picture's frame is drawn the
// other way round, so it looks sunk.
void TDrawImage::Draw(QSize size, int margin, bool captions, bool selected)
{
    m_selected = selected;
    const QSize imageSize = size + QSize(2, 2);
    m_image = QImage(imageSize, QImage::Format_RGB32);
    const QColor face = QApplication::palette().color(QPalette::Button);
    m_image.fill(face);
    QPainter p(&m_image);
    const int captionHeight = captions ? QFontMetrics(font()).height() : 0;
    const int w = imageSize.width(), h = imageSize.height();
    // The raised border.
    p.setPen(Qt::white);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(Qt::black);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    if (selected)
        p.fillRect(1, 1, w - 2, h - 2, kSelectedGround);
    // A picture decoded smaller than its file is placed as the whole picture would be; a
    // weave's drawing is the picture itself.
    const QSize pictureSize = m_thumbnail.IsWeave || m_thumbnail.FileSize.isEmpty()
        ? m_thumbnail.Picture.size()
        : m_thumbnail.FileSize;
    // The picture is fitted into the thumbnail less the margins and the caption band; an empty
    // rectangle draws nothing and leaves the previous frame in place.
    const QRect shown = ThumbnailPictureRect(size, pictureSize, margin, captionHeight);
    if (!shown.isEmpty()) {
        // Weaves are scaled without smoothing so their cells stay sharp.
        p.setRenderHint(QPainter::SmoothPixmapTransform, !m_thumbnail.IsWeave);
        p.drawImage(shown, m_thumbnail.Picture);
        m_frame = shown.adjusted(-1, -1, 1, 1);
        p.setPen(Qt::black);
        p.drawLine(m_frame.topLeft(), m_frame.topRight());
        p.drawLine(m_frame.topLeft(), m_frame.bottomLeft());
        p.setPen(Qt::white);
        p.drawLine(m_frame.topRight(), m_frame.bottomRight());
        p.drawLine(m_frame.bottomLeft(), m_frame.bottomRight());
    }
    if (captions) {
        p.setPen(selected ? Qt::white : Qt::black);
        p.setFont(font());
        // The caption band sits 4 pixels above the bottom edge.
        p.drawText(QRect(1, h - captionHeight - 4, w - 2, captionHeight), Qt::AlignCenter, m_thumbnail.Text);
    }
    p.end();
    resize(imageSize);
    update();
}

void TDrawImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void TDrawImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT Clicked(this);
    // Passed on so the base handling of the press still happens.
    QWidget::mousePressEvent(event);
}

void TDrawImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked(this);
}

// ---- TBrowseImage ---------------------------------------------------------------------

TBrowseImage::TBrowseImage(QWidget *parent)
    : QWidget(parent)
{
    // The scroll bar takes no focus and stays disabled until recount gives it a range; resizeEvent
    // places it.
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setRange(0, 3);
    m_scrollBar->setEnabled(false);
    // Every change of scroll position places the thumbnails again.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { layoutThumbnails(); });
    SetThumbSize(120, 120);
}

TBrowseImage::~TBrowseImage() = default;

void TBrowseImage::SetThumbSize(int width, int height)
{
    m_layout.ThumbWidth = width;
    m_layout.ThumbHeight = height;
    m_scrollBar->setSingleStep(width + m_layout.Spacing);
    m_scrollBar->setPageStep(width + m_layout.Spacing);
}

void TBrowseImage::SetRootFolder(const QString &path)
{
    // The same root again does nothing, so its subfolder list is not read anew.
    if (path == m_rootFolder)
        return;
    m_rootFolder = path;
    m_subFolders.clear();
    // A root that is no folder is kept with no subfolders and leaves the current directory as it
    // was.
    if (QFileInfo(path).isDir()) {
        Folders().CurrentDir = withSlash(path);
        m_subFolders = ListLibraryNames(path);
    }
}

void TBrowseImage::SetFolder(const QString &path)
{
    // Compared without the trailing slash, so "a/" and "a" are the same folder.
    const QString folder = withoutTrailingSlash(path);
    if (folder == m_folder)
        return;
    m_folder = folder;
    // The previous folder's thumbnails and files go before anything is listed, so none of them
    // survive a folder that fails to list.
    clearThumbnails();
    m_files.clear();
    // Relative names resolve from the folder chosen last, listed yet or not.
    if (QFileInfo(folder).isDir())
        Folders().CurrentDir = withSlash(folder);
    // Sized to the parent first, so the columns are counted from the final width.
    FitToParent();
    m_fillPending = true;
    // Hidden, only recount runs on the empty list; the listing waits for showEvent or for the
    // first accessor.
    if (isVisible())
        fillFolder();
    else
        recount();
}

void TBrowseImage::fillFolder()
{
    if (!m_fillPending)
        return;
    // Cleared before listing, so an accessor reached while the thumbnails are built does not start
    // a second listing.
    m_fillPending = false;
    // A folder that is not there shows nothing: never the files of the folder before,
    // which the delete commands would then act on.
    if (QFileInfo(m_folder).isDir())
        m_files = ListBrowseFiles(m_folder, m_mode);
    recount();
    buildThumbnails();
}

void TBrowseImage::ensureFilled() const
{
    // Listing the folder is a cache filled late: the browser answers as if listed from the
    // start, whoever asks first.
    if (m_fillPending)
        const_cast<TBrowseImage *>(this)->fillFolder();
}

void TBrowseImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Queued, so that the window is drawn before the thumbnails are read.
    if (m_fillPending)
        QTimer::singleShot(0, this, &TBrowseImage::fillFolder);
}

const QStringList &TBrowseImage::Files() const
{
    ensureFilled();
    return m_files;
}

const QList<TDrawImage *> &TBrowseImage::Thumbnails() const
{
    ensureFilled();
    return m_thumbnails;
}

TDrawImage *TBrowseImage::Selected() const
{
    ensureFilled();
    return m_selected;
}

// Even the scroll bar is listed first, so its range matches the files.
QScrollBar *TBrowseImage::ScrollBar() const
{
    ensureFilled();
    return m_scrollBar;
}

int TBrowseImage::Columns() const
{
    ensureFilled();
    return m_columns;
}

int TBrowseImage::Rows() const
{
    ensureFilled();
    return m_rows;
}

void TBrowseImage::clearThumbnails()
{
    // The selection is dropped before the widgets are deleted, so it never points at a freed
    // thumbnail.
    m_selected = nullptr;
    qDeleteAll(m_thumbnails);
    m_thumbnails.clear();
}

void TBrowseImage::buildThumbnails()
{
    // m_wanted drops with each unreadable file, so progress counts readable ones: with A, B, C, D
    // and B unreadable the percents are 25, then 2*100/3 = 67, then 100.
    m_wanted = int(m_files.size());
    const int captionHeight = m_captions ? QFontMetrics(font()).height() : 0;
    // The picture box is the thumbnail less a margin on each side and less the caption band.
    const QSize box(m_layout.ThumbWidth - 2 * m_layout.Margin,
        m_layout.ThumbHeight - captionHeight - 2 * m_layout.Margin);
    int index = 0;
    while (index < m_files.size()) {
        const QString file = m_files.at(index);
        TThumbnail thumbnail;
        if (!ReadThumbnail(file, box, thumbnail)) {
            // An unreadable file is dropped, and with it one of the thumbnails wanted.
            m_files.removeAt(index);
            --m_wanted;
            continue;
        }
        auto *image = new TDrawImage(file, thumbnail, this);
        image->Draw(QSize(m_layout.ThumbWidth, m_layout.ThumbHeight), m_layout.Margin, m_captions, false);
        connect(image, &TDrawImage::Clicked, this, &TBrowseImage::SelectThumbnail);
        connect(image, &TDrawImage::DoubleClicked, this, [this](TDrawImage *source) {
            SelectThumbnail(source);
            Q_EMIT OnDblClickEvent(source);
        });
        m_thumbnails.append(image);
        image->show();
        // Raised after each new thumbnail so the scroll bar stays on top of them.
        m_scrollBar->raise();
        // std::max keeps the divisor at least 1.
        Q_EMIT OnProcessEvent(int(Round((index + 1) * 100.0 / std::max(1, m_wanted))));
        ++index;
        // Placed after each thumbnail so they show in position while the rest are read.
        layoutThumbnails();
    }
    recount();
    layoutThumbnails();
}

void TBrowseImage::ShowFile(const QString &fileName)
{
    ensureFilled();
    const QFileInfo info(fileName);
    // Only files whose directory matches the folder shown, ignoring case; with no folder nothing
    // matches.
    if (m_folder.isEmpty() || info.absolutePath().compare(m_folder, Qt::CaseInsensitive) != 0)
        return;
    const QString path = QDir(m_folder).filePath(info.fileName());
    TDrawImage *found = nullptr;
    for (TDrawImage *image : std::as_const(m_thumbnails))
        if (image->FileName() == path)
            found = image;
    // Clearing the folder first stops SetFolder returning early for the same folder, and
    // fillFolder lists at once even while hidden; the file is selected only if it got a thumbnail.
    if (!found) {
        const QString folder = m_folder;
        m_folder.clear();
        SetFolder(folder);
        fillFolder();
        for (TDrawImage *image : std::as_const(m_thumbnails))
            if (image->FileName() == path)
                found = image;
        if (found)
            SelectThumbnail(found);
        return;
    }
    // A listed file is read again: it was saved anew.
    const int captionHeight = m_captions ? QFontMetrics(font()).height() : 0;
    TThumbnail thumbnail;
    if (ReadThumbnail(path,
            QSize(m_layout.ThumbWidth - 2 * m_layout.Margin,
                m_layout.ThumbHeight - captionHeight - 2 * m_layout.Margin),
            thumbnail)) {
        // The new widget takes the old one's index, keeping the order; clearing the selection
        // first makes SelectThumbnail below treat it as new and draw it selected. If the file
        // cannot be read, the old widget is kept and drawn again.
        auto *fresh = new TDrawImage(path, thumbnail, this);
        connect(fresh, &TDrawImage::Clicked, this, &TBrowseImage::SelectThumbnail);
        connect(fresh, &TDrawImage::DoubleClicked, this, [this](TDrawImage *source) {
            SelectThumbnail(source);
            Q_EMIT OnDblClickEvent(source);
        });
        const qsizetype at = m_thumbnails.indexOf(found);
        m_thumbnails[at] = fresh;
        if (m_selected == found)
            m_selected = nullptr;
        delete found;
        found = fresh;
        found->show();
        m_scrollBar->raise();
    }
    found->Draw(QSize(m_layout.ThumbWidth, m_layout.ThumbHeight), m_layout.Margin, m_captions, false);
    layoutThumbnails();
    SelectThumbnail(found);
}

void TBrowseImage::ClearSelection()
{
    ensureFilled();
    // Drawn unselected before the pointer is forgotten.
    if (m_selected)
        m_selected->Draw(
            QSize(m_layout.ThumbWidth, m_layout.ThumbHeight), m_layout.Margin, m_captions, false);
    m_selected = nullptr;
}

void TBrowseImage::SelectThumbnail(TDrawImage *thumbnail)
{
    ensureFilled();
    // Null, or a widget this browser does not list, changes nothing and raises no event.
    if (!thumbnail || !m_thumbnails.contains(thumbnail))
        return;
    // Selecting the selected thumbnail again draws nothing but still raises OnClickEvent.
    if (m_selected != thumbnail) {
        ClearSelection();
        m_selected = thumbnail;
        thumbnail->Draw(QSize(m_layout.ThumbWidth, m_layout.ThumbHeight), m_layout.Margin, m_captions, true);
    }
    Q_EMIT OnClickEvent(thumbnail);
}

QString TBrowseImage::SelectedFile() const
{
    ensureFilled();
    return m_selected ? m_selected->FileName() : QString();
}

void TBrowseImage::DeleteSelectedFile(TDocumentQuestions &questions)
{
    ensureFilled();
    if (!m_selected)
        return;
    if (!questions.AskOkCancel(
            GetUiMessage(UiKey::String::AskDeleteFile), GetUiMessage(UiKey::String::DeleteCaption)))
        return;
    // The selection is cleared before the widget is deleted, then files and thumbnails are counted
    // anew.
    TDrawImage *image = m_selected;
    m_selected = nullptr;
    QFile::remove(image->FileName());
    m_files.removeAll(image->FileName());
    m_thumbnails.removeAll(image);
    delete image;
    recount();
    layoutThumbnails();
}

bool TBrowseImage::DeleteFolder(QString *error)
{
    ensureFilled();
    // DeleteLibraryFolder decides what is deleted; on failure the browser is left as it was.
    if (!DeleteLibraryFolder(m_folder, m_files, error))
        return false;
    clearThumbnails();
    m_subFolders.removeAll(QFileInfo(m_folder).fileName());
    m_files.clear();
    // The current directory moves up to the parent of the deleted folder.
    Folders().CurrentDir = withSlash(QFileInfo(m_folder).absolutePath());
    m_folder.clear();
    m_scrollBar->setEnabled(false);
    return true;
}

void TBrowseImage::FitToParent()
{
    if (QWidget *parent = parentWidget()) {
        setGeometry(parent->contentsRect());
        parent->update();
    }
}

void TBrowseImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scroll bar runs down the right edge, the full height, at its hinted width.
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    recount();
    layoutThumbnails();
}

void TBrowseImage::wheelEvent(QWheelEvent *event)
{
    // With the scroll bar disabled the wheel does nothing.
    if (m_scrollBar->isEnabled())
        QCoreApplication::sendEvent(m_scrollBar, event);
}

// ---- TBrowseAll -----------------------------------------------------------------------

TBrowseAll::TBrowseAll(QWidget *parent)
    : TBrowseImage(parent)
{
}

void TBrowseAll::layoutThumbnails()
{
    // The columns count the width with the scroll bar, as the list always has.
    m_columns = m_layout.Columns(width());
    // Rows here come from the thumbnails built; each is placed by its index, the columns and the
    // scroll position.
    m_rows = TBrowseLayout::Rows(int(m_thumbnails.size()), m_columns);
    for (int i = 0; i < m_thumbnails.size(); ++i)
        m_thumbnails[i]->move(m_layout.ThumbnailPosition(i, m_columns, m_scrollBar->value()));
}

void TBrowseAll::recount()
{
    m_columns = m_layout.Columns(width());
    // m_wanted is reset to the number of files listed.
    m_wanted = int(m_files.size());
    m_rows = TBrowseLayout::Rows(m_wanted, m_columns);
    const int maximum = m_layout.ScrollMaximum(m_wanted, width(), height());
    m_scrollBar->setRange(0, maximum);
    // The scroll bar is enabled only when TBrowseLayout says the maximum calls for it.
    m_scrollBar->setEnabled(TBrowseLayout::ScrollEnabled(maximum));
}
