// The main window's layout: on a first start the window is maximised with the drawing area
// the largest part (the palette bar as tall as its swatches, the weave library showing rows
// of thumbnails); the geometry and the places of the bars and panels are kept in the
// program's settings file when the window closes and taken back on the next start; document
// and tool windows open where they can be seen: the document windows inside the document
// area, every dialog and tool window wholly on the screen below the menu bar.
#include "shell/ui/mainwindow.h"

#include "core/settings/inifile.h"
#include "core/settings/sharedstate.h"
#include "core/ui/titlewidth.h"
#include "core/ui/windowframe.h"
#include "shell/ui/browseview.h"
#include "shell/ui/explorerwindow.h"
#include "shell/ui/libraryframe.h"
#include "shell/ui/mainwindownavigator.h"
#include "shell/ui/navigatorpanel.h"
#include "shell/ui/palettebarpanel.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>

namespace {
const QString kSection = QStringLiteral("MainWindow");
const QString kGeometry = QStringLiteral("Geometry");
const QString kState = QStringLiteral("DockState");
// The version of the bars' and panels' arrangement: a state stored by another one is not
// taken back.
constexpr int kStateVersion = 1;
// The room the weave library is given under the navigator on a first start: two rows of
// thumbnails with their names, the tabs and the margins.
constexpr int kLibraryRows = 2;
constexpr int kLibraryChrome = 72; // before the library was ever laid out

QByteArray readBytes(const TIniFile &ini, const QString &key)
{
    return QByteArray::fromBase64(ini.ReadString(kSection, key, QString()).toLatin1());
}
} // namespace

void TMainForm::restoreLayout()
{
    const TIniFile ini(Folders().ConfigIniPath);
    const QByteArray geometry = readBytes(ini, kGeometry);
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        // A first start: the whole screen, the docks sized when the window is shown.
        setWindowState(windowState() | Qt::WindowMaximized);
        m_firstStartLayout = true;
        return;
    }
    restoreState(readBytes(ini, kState), kStateVersion);
}

void TMainForm::saveLayout()
{
    TIniFile ini(Folders().ConfigIniPath);
    ini.WriteString(kSection, kGeometry, QString::fromLatin1(saveGeometry().toBase64()));
    ini.WriteString(kSection, kState, QString::fromLatin1(saveState(kStateVersion).toBase64()));
    if (const auto *explorer = findChild<TFrmExplorer *>())
        WriteExplorerFolder(explorer->Directory());
}

// The palette bar takes the height of its swatches; the navigator above the weave library
// leaves the library room for its rows of thumbnails.
void TMainForm::applyFirstStartLayout()
{
    if (TFramPalette *bar = PaletteBar())
        resizeDocks({ bar }, { bar->minimumSizeHint().height() }, Qt::Vertical);
    auto *library = findChild<TRightFrame *>();
    if (!library)
        return;
    const TBrowseImage *weaves = library->FrameBrowse()->BrowseWeave;
    const int thumbnailRow = weaves->Layout().ThumbHeight + weaves->Layout().Spacing;
    // The title, the tabs and the frames around the thumbnails, as laid out now.
    const int chrome = library->height() > weaves->height() && weaves->height() > 0
        ? library->height() - weaves->height()
        : kLibraryChrome;
    const int libraryHeight = kLibraryRows * thumbnailRow + chrome;
    const int rightHeight = m_mdi->height();
    resizeDocks({ m_navigator->Panel(), library },
        { std::max(80, rightHeight - libraryHeight), libraryHeight }, Qt::Vertical);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstStartLayout) {
        m_firstStartLayout = false;
        // Once the window has taken the screen and laid its panels out.
        QMetaObject::invokeMethod(
            this, [this] { applyFirstStartLayout(); }, Qt::QueuedConnection);
    }
}

namespace {
const QString kFillingChild = QStringLiteral("FillingChild");

// Keeps the first document window filling the document area as the area changes size: a
// file named on the command line opens before the main window has laid itself out, and the
// window is maximised or resized later. Once the designer moves or resizes the document
// window, or maximises it, it is left where it was put.
class TFillingChild : public QObject {
public:
    explicit TFillingChild(QWidget *viewport)
        : QObject(viewport)
        , m_viewport(viewport)
    {
        setObjectName(kFillingChild);
        viewport->installEventFilter(this);
    }
    void Fill(QMdiSubWindow *child)
    {
        m_child = child;
        m_area = m_viewport->rect();
        child->setGeometry(m_area);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Resize || !m_child)
            return false;
        const bool untouched = m_child->geometry() == m_area
            && !(m_child->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
        if (untouched)
            Fill(m_child);
        else
            m_child = nullptr;
        return false;
    }

private:
    QWidget *m_viewport;
    QPointer<QMdiSubWindow> m_child;
    QRect m_area;
};
} // namespace

// A document window opens inside the visible document area: the first one filling it (and
// going on filling it while the area is laid out or resized), the later ones cascading inside
// it (maximised while the one in front is).
void TMainForm::showChild(QMdiSubWindow *child)
{
    const QRect area = m_mdi->viewport()->rect();
    if (m_mdi->subWindowList().size() <= 1) {
        QWidget *viewport = m_mdi->viewport();
        auto *filling = dynamic_cast<TFillingChild *>(
            viewport->findChild<QObject *>(kFillingChild, Qt::FindDirectChildrenOnly));
        if (!filling)
            filling = new TFillingChild(viewport);
        filling->Fill(child);
        child->show();
        return;
    }
    const int step = 24 * int(m_mdi->subWindowList().size() - 1);
    QRect frame(area.topLeft(), area.size() * 0.9);
    frame.translate(
        step % std::max(1, area.width() - frame.width()), step % std::max(1, area.height() - frame.height()));
    child->setGeometry(frame.intersected(area));
    child->show();
}

namespace {
const char *const kPlacedOnce = "dorwenPlacedOnce";
// The window manager frames a window some moments after it shows; then the frame it drew
// is known, and what of it lies off the room comes back.
constexpr int kFramedAfterMs = 300;

// The windows placed as they open: the main window's own dialogs and tool windows, not a
// bar or panel torn off it (they come back where the designer left them), nor a message box
// (Qt sizes it as it shows and centres it over its owner).
bool isPlacedWindow(const QWidget *window, const QWidget *form)
{
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        || window == form || qobject_cast<const QDockWidget *>(window)
        || qobject_cast<const QToolBar *>(window) || qobject_cast<const QMessageBox *>(window))
        return false;
    for (const QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == form)
            return true;
    return false;
}

// Every dialog and tool window of the main window opens wholly on the screen, below the menu
// bar, as wide as its title needs: a dialog centred over the window it belongs to, a tool
// window the first time beside the document (at the document area's top right, under the
// tool windows already there), and where it was left when it shows again. Its size is the
// one it opens at: a window larger than the room is made smaller once, as it opens.
class TWindowPlacer : public QObject {
public:
    explicit TWindowPlacer(TMainForm &form)
        : QObject(&form)
        , m_form(form)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A show the window system sends (a window brought back from the task bar) leaves the
        // window where it is.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::WindowTitleChange) || event->spontaneous()
            || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!isPlacedWindow(window, &m_form))
            return false;
        FitWidthToTitle(window);
        if (type == QEvent::Show)
            place(window);
        return false;
    }

private:
    TWindowRoom room(const QWidget *opening) const
    {
        TWindowRoom room;
        const QScreen *screen = m_form.screen() ? m_form.screen() : QGuiApplication::primaryScreen();
        if (screen)
            room.Screen = screen->availableGeometry();
        if (m_form.isVisible() && !m_form.isMinimized()) {
            const QMenuBar *bar = m_form.menuBar();
            room.MenuBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();
            const QMdiArea *area = m_form.mdiArea();
            room.Document = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
        }
        for (const QWidget *other : QApplication::topLevelWidgets())
            if (other != opening && other->isVisible() && !other->isModal() && isPlacedWindow(other, &m_form))
                room.Taken << other->frameGeometry();
        return room;
    }

    void place(QWidget *window)
    {
        // A window not framed yet will have a frame as large as the main window's.
        const QMargins own = WindowFrameMargins(window);
        const QMargins margins = own.isNull() ? WindowFrameMargins(&m_form) : own;
        const bool first = !window->property(kPlacedOnce).toBool();
        window->setProperty(kPlacedOnce, true);
        QRect frame(window->frameGeometry().topLeft(), window->size().grownBy(margins));
        TWindowPlace how = TWindowPlace::Kept;
        const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : &m_form;
        if (window->isModal()) {
            // Where Qt would put it: centred over its owner, unless the dialog was placed.
            if (!window->testAttribute(Qt::WA_Moved))
                frame.moveCenter(owner->frameGeometry().center());
        } else if (first && owner == &m_form) {
            how = TWindowPlace::BesideDocument;
        }
        apply(window, frame, PlaceWindowFrame(frame, room(window), how), margins, !own.isNull());
        QTimer::singleShot(kFramedAfterMs, window, [this, window] { keepFramed(window); });
    }

    void keepFramed(QWidget *window)
    {
        if (!window->isVisible())
            return;
        const QRect frame = window->frameGeometry();
        if (const QRect placed = PlaceWindowFrame(frame, room(window), TWindowPlace::Kept); placed != frame)
            apply(window, frame, placed, WindowFrameMargins(window), true);
    }

    // Puts the window's frame at placed: Qt moves the frame of a window whose frame it knows,
    // and the inside of one not framed yet, around which the window manager then draws it.
    static void apply(
        QWidget *window, const QRect &frame, const QRect &placed, const QMargins &margins, bool framed)
    {
        if (placed.size() != frame.size())
            window->resize(placed.size().shrunkBy(margins));
        window->move(framed ? placed.topLeft() : placed.topLeft() + QPoint(margins.left(), margins.top()));
    }

    TMainForm &m_form;
};
} // namespace

void TMainForm::setupWindowPlacement()
{
    new TWindowPlacer(*this);
}

namespace {
const QString kExplorerFolder = QStringLiteral("ExplorerFolder");
} // namespace

QString ExplorerStartFolder()
{
    const QString folder = TIniFile(Folders().ConfigIniPath).ReadString(kSection, kExplorerFolder, QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : Folders().PictureDir;
}

void WriteExplorerFolder(const QString &folder)
{
    if (!folder.isEmpty())
        TIniFile(Folders().ConfigIniPath).WriteString(kSection, kExplorerFolder, folder);
}
