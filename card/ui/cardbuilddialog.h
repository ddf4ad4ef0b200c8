#pragma once
// TCardBuildDialog: the base of the dialogs that build a card while their gauge panel shows
// the progress (card making and card generation). While a build runs, Escape, Cancel and
// the close box ask it to stop instead of closing: the build's end closes the dialog.

#include "card/ui/cardbuildpanel.h"

#include <QDialog>

class TCardBuildDialog : public QDialog {
    Q_OBJECT
public:
    // Shows a build's message (text, caption, information rather than error icon); a
    // message box unless replaced (tests).
    TCardMessageFunction ShowMessage;

    // The card of the last build that succeeded; empty before one.
    const TMultiByteArray &Card() const { return m_card; }

    void reject() override;

protected:
    // cancelResult: the dialog's result when it is cancelled.
    TCardBuildDialog(QWidget *owner, int cancelResult);

    // Runs build into Card() with button disabled (enabled again before the report when
    // reenable) and reports the outcome; true when the card was built.
    bool runBuild(const TCardBuildFunction &build, QWidget *button, bool reenable);
    void closeEvent(QCloseEvent *event) override;

    TCardBuildPanel *PanelGuage = nullptr; // made and placed by the dialog, hidden until a build
private:
    int m_cancelResult;
    TMultiByteArray m_card;
};
