#include "core/ui/helpwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/windowframe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPointer<THelpWindow> g_window;

// The size the window first takes, wholly on a 1,280 x 800 screen with its frame.
constexpr QSize kFirstSize(680, 600);

QToolButton *navigationButton(const char *name, const char *icon, QWidget *parent)
{
    auto *button = NewNamed<QToolButton>(QLatin1String(name), parent);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The narrowest the window is made to stand beside the asking window rather than over it.
constexpr int kNarrowest = 360;

// The frame of the window placed beside the asking window: to its right when there is
// room, else to its left; when neither side has room for the whole width, on the side with
// more room, narrowed to it, unless that is below kNarrowest: then against the screen's
// right edge, over the asking window. Wholly on the screen.
QRect besideFrame(const QRect &asking, QSize outer, const QRect &screen)
{
    outer = outer.boundedTo(screen.size());
    const int rightRoom = screen.right() - asking.right(), leftRoom = asking.left() - screen.left();
    QRect frame(QPoint(asking.right() + 1, asking.top()), outer);
    if (rightRoom < outer.width() && leftRoom >= outer.width()) {
        frame.moveRight(asking.left() - 1);
    } else if (rightRoom < outer.width()) {
        const bool right = rightRoom >= leftRoom;
        const int room = right ? rightRoom : leftRoom;
        if (room >= kNarrowest) {
            frame.setWidth(room);
            if (!right)
                frame.moveRight(asking.left() - 1);
        } else {
            frame.moveRight(screen.right());
        }
    }
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() - frame.height() + 1));
    return frame;
}
} // namespace

THelpWindow::THelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = NewNamed<QTextBrowser>(QStringLiteral("TxtHelp"), this);
    // Links into the guide are followed here; a link out of it goes to the desktop.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);
    m_back = navigationButton("BtnHelpBack", "go-previous", this);
    m_forward = navigationButton("BtnHelpForward", "go-next", this);
    m_contents = navigationButton("BtnHelpContents", "go-home", this);
    m_close = NewNamed<QPushButton>(QStringLiteral("BtnClose"), this);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch(1);
    bar->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QAbstractButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAbstractButton::clicked, m_browser, &QTextBrowser::forward);
    // The top of the guide, whichever section the window was opened at.
    connect(m_contents, &QAbstractButton::clicked, m_browser,
        [this] { m_browser->setSource(HelpUrl(THelpContext::Start)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_close, &QAbstractButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    applyLanguage();
    resize(kFirstSize);
}

THelpWindow *THelpWindow::Current()
{
    return g_window.data();
}

bool THelpWindow::ShowSection(THelpContext context, QWidget *asking, QString *error)
{
    if (!HelpGuideReady(error))
        return false;
    QWidget *owner = asking ? asking->window() : nullptr;
    const bool made = !g_window;
    if (made) {
        g_window = new THelpWindow(owner);
    } else if (g_window->parentWidget() != owner) {
        // The window goes with the one that asks now, keeping its place and size.
        const QRect where = g_window->geometry();
        g_window->setParent(owner, g_window->windowFlags());
        g_window->setGeometry(where);
    }
    THelpWindow *window = g_window.data();
    window->m_browser->setSource(HelpUrl(context));
    if (made)
        window->place(owner);
    window->show();
    // Framed by now on most platforms: placed again by its own frame.
    if (made && !WindowFrameMargins(window).isNull())
        window->place(owner);
    window->raise();
    window->activateWindow();
    // Laid out only once shown: the section goes to the top of the view again.
    if (context != THelpContext::Start)
        window->m_browser->scrollToAnchor(QString::number(int(context)));
    return true;
}

QString THelpWindow::SectionInView() const
{
    const QTextCursor top = m_browser->cursorForPosition(QPoint(4, 4));
    for (QTextBlock block = top.block(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
        // Only what shows in the view's first lines counts.
        if (m_browser->cursorRect(QTextCursor(block)).top() > m_browser->viewport()->height() / 4)
            break;
    }
    return QString();
}

void THelpWindow::place(const QWidget *asking)
{
    const QScreen *screen = asking ? asking->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect askingFrame
        = asking && asking->isVisible() ? asking->frameGeometry() : QRect(area.topLeft(), QSize());
    if (isVisible()) {
        // Shown and framed: a window's position is that of its frame.
        const QMargins margins = WindowFrameMargins(this);
        const QRect frame = besideFrame(askingFrame, size().grownBy(margins), area);
        resize(frame.size().shrunkBy(margins));
        move(frame.topLeft());
        return;
    }
    // Not framed yet: the frame is taken as large as the asking window's.
    const QMargins margins = WindowFrameMargins(asking);
    const QRect frame = besideFrame(askingFrame, size().grownBy(margins), area);
    resize(frame.size().shrunkBy(margins));
    // Before the window manager frames it, a window is placed by its inside.
    move(frame.topLeft() + QPoint(margins.left(), margins.top()));
}

void THelpWindow::applyLanguage()
{
    setWindowTitle(GetUiMessage(UiKey::String::HelpCaption));
    m_back->setText(GetUiMessage(UiKey::String::HelpBack));
    m_forward->setText(GetUiMessage(UiKey::String::HelpForward));
    m_contents->setText(GetUiMessage(UiKey::String::HelpContents));
    m_close->setText(GetUiString(UiKey::General::BtnClose));
}

void THelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        applyLanguage();
    QWidget::changeEvent(event);
}
