#pragma once
// TToolWindow: a small window that stands beside the pattern in place of a dialog.
// It stays on top, frees itself when closed, closes on Escape, runs its OK on Enter (a tool
// window has no default button of its own), and takes its texts again when the language is
// switched. A refusal is shown in a warning box unless another handler is set (as tests do).

#include <QWidget>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

class TToolWindow : public QWidget {
    Q_OBJECT
public:
    // The interface texts again (at creation and after a language switch); the base sets
    // the OK and Cancel captions.
    virtual void ApplyLanguage();

    using TMessageHandler = std::function<void(const QString &text)>;
    void SetMessageHandler(TMessageHandler handler) { m_showMessage = std::move(handler); }

protected:
    // extraFlags are added to the tool window's own (staying on top is always there).
    TToolWindow(const char *objectName, QWidget *parent, Qt::WindowFlags extraFlags = {});

    // How the OK and Cancel row is made.
    struct TOkCancel {
        const char *OkName = "BtnOk";
        bool Stretch = true; // the buttons pushed to the right
        bool EnterAccepts = true; // Enter presses OK; otherwise only Escape is the window's
    };
    // Adds OK (the default button) and Cancel (closes) in a row below layout's contents;
    // OK runs accept. The row is returned so that other buttons can join it.
    QHBoxLayout *addOkCancel(QBoxLayout *layout, std::function<void()> accept, TOkCancel options);
    QHBoxLayout *addOkCancel(QBoxLayout *layout, std::function<void()> accept)
    {
        return addOkCancel(layout, std::move(accept), TOkCancel {});
    }
    // Enter runs accept (for windows whose OK is made elsewhere).
    void setEnterAction(std::function<void()> accept) { m_enter = std::move(accept); }
    QPushButton *okButton() const { return m_ok; }
    void showMessage(const QString &text) const;

    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TMessageHandler m_showMessage;
    std::function<void()> m_enter;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr;
};
