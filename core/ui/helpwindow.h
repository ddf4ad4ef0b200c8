#pragma once
// THelpWindow: the program's help window (帮助).
// The help guide shown in a window of the program's own, so that help works on any machine,
// with or without a web browser: a text browser reads the guide's page and follows its
// links and anchors, Back and Forward step through what was read and Contents goes back to
// the top. One window serves the whole program: F1 in a window (or Help > Help) brings it
// beside that window, at that window's section. It belongs to the window that asked, so a
// modal dialog's help can be read and scrolled while the dialog stays open.

#include "core/base/help.h"

#include <QWidget>

class QAbstractButton;
class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the guide at the context's section in the help window, made on first use and
    // placed beside the window of asking. False, nothing shown, with a message naming the
    // file, when the guide cannot be read.
    static bool ShowSection(THelpContext context, QWidget *asking, QString *error = nullptr);
    // The help window, or null when none is open.
    static THelpWindow *Current();

    QTextBrowser *Browser() const { return m_browser; }
    // The text of the section heading at the top of the view ("" when none is in view).
    QString SectionInView() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit THelpWindow(QWidget *parent);
    void applyLanguage();
    void place(const QWidget *asking);

    QTextBrowser *m_browser = nullptr;
    QAbstractButton *m_back = nullptr;
    QAbstractButton *m_forward = nullptr;
    QAbstractButton *m_contents = nullptr;
    QAbstractButton *m_close = nullptr;
};
