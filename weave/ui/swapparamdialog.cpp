/*
 * A dialog with a source box and a target box for line numbers. An event filter on both boxes
 * turns Enter into a move from the first box to the second, and into accept when pressed in the
 * second. accept passes both texts to ReadSwapLines, which fills m_first and m_second. The dialog
 * closes only when that reading succeeds.
 */
#include "weave/ui/swapparamdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"
#include "weave/weavedialogrules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmSwapParam::TFrmSwapParam(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::WeaveSwap::Caption));
    Edit1 = NewNamed<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit2 = NewNamed<QLineEdit>(QStringLiteral("Edit2"), this);
    // The dialog watches both boxes, so eventFilter gets their key presses first.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::WeaveSwap::Source), Edit1);
    form->addRow(GetUiString(UiKey::WeaveSwap::Target), Edit2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this));
    WidenForCaption(this);
}

// Enter is taken before the dialog's default button sees it.
bool TFrmSwapParam::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in either box is consumed, whichever branch runs.
            if (watched == Edit1)
                Edit2->setFocus();
            else if (watched == Edit2)
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blank boxes, a first line 0 or text that is not a whole number keep the dialog open.
void TFrmSwapParam::accept()
{
    if (!ReadSwapLines(Edit1->text(), Edit2->text(), m_first, m_second))
        return;
    // Reached only after both texts were read, so First and Second hold the parsed numbers.
    QDialog::accept();
}
