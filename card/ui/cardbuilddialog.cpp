/*
 * Shared behaviour of the card build dialogs: builds run through the gauge panel into the dialog's
 * card, and messages go through ShowMessage. Cancel and close requests reach the panel first, so a
 * running build stops instead of the dialog closing.
 */
#include "card/ui/cardbuilddialog.h"

#include <QCloseEvent>
#include <QMessageBox>

TCardBuildDialog::TCardBuildDialog(QWidget *owner, int cancelResult)
    : QDialog(owner)
    , m_cancelResult(cancelResult)
{
    // A modal box with this dialog as parent; it blocks until OK.
    ShowMessage = [this](const QString &text, const QString &caption, bool information) {
        QMessageBox box(information ? QMessageBox::Information : QMessageBox::Critical, caption, text,
            QMessageBox::Ok, this);
        box.exec();
    };
}

void TCardBuildDialog::reject()
{
    // Escape or Cancel while the cards are built stops the build; its end then closes.
    if (PanelGuage->CancelIfRunning())
        return;
    done(m_cancelResult);
}

bool TCardBuildDialog::runBuild(const TCardBuildFunction &build, QWidget *button, bool reenable)
{
    return PanelGuage->RunShown(build, m_card, button, reenable, ShowMessage);
}

void TCardBuildDialog::closeEvent(QCloseEvent *event)
{
    if (!PanelGuage->RefuseClose(event))
        QDialog::closeEvent(event);
}
