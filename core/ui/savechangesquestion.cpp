/*
 * Maps the message box's three buttons to TSaveAnswer; any other result, such as closing the box,
 * falls to Cancel.
 */
#include "core/ui/savechangesquestion.h"

#include <QMessageBox>

TSaveAnswer AskSaveInMessageBox(QWidget *owner, const QString &text, const QString &caption)
{
    switch (QMessageBox::question(
        owner, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return TSaveAnswer::Yes;
    case QMessageBox::No:
        return TSaveAnswer::No;
    default:
        return TSaveAnswer::Cancel;
    }
}
