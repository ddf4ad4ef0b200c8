/*
 * Builds the dialog for adding or deleting rows or columns: a radio group of four edits, integer
 * boxes for start and count, and OK/Cancel buttons. OK passes the chosen edit, both box texts and
 * the design window's weave to ReadRowColEdit. Only when that rule accepts them are the edit,
 * start and count kept and the dialog closed. Any message the rule gives goes through ShowMessage,
 * which can be replaced.
 */
#include "weave/ui/addrowcoldialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/numberedit.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"
#include "weave/ui/radiogroup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Start and count share this setup: whole numbers only, with a starting value of 1.
TNumricEdit *numberBox(const QString &name, QWidget *parent)
{
    auto *box = NewNamed<TNumricEdit>(name, parent);
    box->SetNumStyle(TNumStyle::nsInt);
    box->SetIntValue(1);
    return box;
}

} // namespace

TFrmAddDelRowCol::TFrmAddDelRowCol(const TWeave *weave, QWidget *parent)
    : QDialog(parent)
    , m_weave(weave)
{
    setWindowTitle(GetUiString(UiKey::WeaveRowCol::Caption));
    ShowMessage = [this](const QString &text) {
        QMessageBox::information(this, GetUiString(UiKey::WeaveRowCol::Caption), text);
    };
    RadGrpAddDel = new TRadioGroup(GetUiString(UiKey::WeaveRowCol::Edit),
        { GetUiString(UiKey::WeaveRowCol::Add_Rows), GetUiString(UiKey::WeaveRowCol::Add_Columns),
            GetUiString(UiKey::WeaveRowCol::Delete_Rows), GetUiString(UiKey::WeaveRowCol::Delete_Columns) },
        this);
    RadGrpAddDel->setObjectName(QStringLiteral("RadGrpAddDel"));
    // Starts on adding rows, the same edit m_edit holds before any OK.
    RadGrpAddDel->SetItemIndex(RowsAdd);
    EdtStart = numberBox(QStringLiteral("EdtStart"), this);
    EdtNum = numberBox(QStringLiteral("EdtNum"), this);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::WeaveRowCol::Start), EdtStart);
    form->addRow(GetUiString(UiKey::WeaveRowCol::Count), EdtNum);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadGrpAddDel);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this));
    WidenForCaption(this);
}

// A start or count the rule refuses keeps the dialog open, without a message when it
// lies outside the weave, with one when the weave could not take the edit.
void TFrmAddDelRowCol::accept()
{
    const int item = RadGrpAddDel->ItemIndex();
    // An index outside the four edits leaves the dialog open with no message, and nothing is
    // stored.
    if (item < RowsAdd || item > ColumnsDelete)
        return;
    // The range check just above makes this cast land on one of the four edits.
    const auto edit = TRowColEdit(item);
    QString error;
    if (!ReadRowColEdit(edit, EdtStart->text(), EdtNum->text(), m_weave, m_start, m_count, &error)) {
        if (!error.isEmpty())
            ShowMessage(error);
        return;
    }
    // The edit is stored only after the rule accepts, so Edit() never names a refused choice.
    m_edit = edit;
    QDialog::accept();
}
