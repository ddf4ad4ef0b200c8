#include "core/ui/helpkey.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpwindow.h"
#include "core/ui/namedwidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace {
// Watches the window for F1. The window claims the key before any shortcut is looked for,
// so that the main window's Help command (also F1) does not take it from a tool window
// of the main window while that window is in front.
class THelpKeyFilter : public QObject {
public:
    THelpKeyFilter(QWidget *window, THelpContext context)
        : QObject(window)
        , m_window(window)
        , m_context(context)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != m_window || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
            return false;
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::HelpContents))
            return false;
        event->accept();
        if (type == QEvent::KeyPress) {
            QString error;
            if (!THelpWindow::ShowSection(m_context, m_window, &error))
                QMessageBox::warning(m_window, GetUiMessage(UiKey::String::ErrorCaption), error);
        }
        return true;
    }

private:
    QWidget *m_window;
    THelpContext m_context;
};
} // namespace

void SetHelpKey(QWidget *window, THelpContext context)
{
    auto *filter = NewNamed<THelpKeyFilter>(QStringLiteral("HelpKey"), window, context);
    window->installEventFilter(filter);
}
