/*
 * A dialog for symmetry axes. It has a two-item direction group, a spin box for the axis count,
 * and a two-row grid with one column per axis. The spin box sets the grid's column count directly.
 * accept collects the text of the columns in use and lets ReadSymmetryAxes turn it into position
 * and amount arrays. Only after that succeeds does it record the direction and close.
 */
#include "weave/ui/symmetrydialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"
#include "weave/ui/radiogroup.h"
#include "weave/weavedialogrules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid's row indexes: positions are on row 0 and amounts on row 1.
enum TAxisRow { PositionRow = 0, AmountRow = 1 };

} // namespace

TFrmSymmParam::TFrmSymmParam(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::WeaveSymmetry::Caption));
    RadioGroup1 = new TRadioGroup(GetUiString(UiKey::WeaveSymmetry::Direction),
        { GetUiString(UiKey::WeaveSymmetry::Along_Warps), GetUiString(UiKey::WeaveSymmetry::Along_Wefts) },
        this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(0);
    SpinEdit1 = NewNamed<QSpinBox>(QStringLiteral("SpinEdit1"), this);
    SpinEdit1->setRange(1, MaxSymmetryAxes);
    SpinEdit1->setValue(1);
    // Starts with one column to match the spin box's starting value of 1.
    StringGrid1 = NewNamed<QTableWidget>(QStringLiteral("StringGrid1"), 2, 1, this);
    StringGrid1->setVerticalHeaderLabels(
        { GetUiString(UiKey::WeaveSymmetry::Positions), GetUiString(UiKey::WeaveSymmetry::Amounts) });
    StringGrid1->horizontalHeader()->setDefaultSectionSize(48);
    // Two rows and room for the scroll bar that many axes bring.
    StringGrid1->setFixedHeight(StringGrid1->horizontalHeader()->sizeHint().height()
        + 2 * StringGrid1->verticalHeader()->defaultSectionSize()
        + StringGrid1->horizontalScrollBar()->sizeHint().height() + 2 * StringGrid1->frameWidth());
    // Lowering the count drops the last columns, and whatever was typed in them is lost. Raising
    // it adds empty columns.
    connect(SpinEdit1, &QSpinBox::valueChanged, StringGrid1, &QTableWidget::setColumnCount);

    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::WeaveSymmetry::Axis_Count), SpinEdit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(form);
    layout->addWidget(StringGrid1);
    layout->addWidget(NewOkCancelButtons(this));
    WidenForCaption(this);
    resize(420, sizeHint().height());
}

QString TFrmSymmParam::cellText(int row, int column) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, column);
    // A cell never typed in has no item yet and reads as empty text.
    return item ? item->text() : QString();
}

// Every used cell must hold a whole number; otherwise the dialog stays open.
void TFrmSymmParam::accept()
{
    QStringList positions, amounts;
    // Only the first SpinEdit1->value() columns are read, which is the same as the column count
    // kept by the connection above.
    for (int column = 0; column < SpinEdit1->value(); ++column) {
        positions << cellText(PositionRow, column);
        amounts << cellText(AmountRow, column);
    }
    if (!ReadSymmetryAxes(positions, amounts, m_positions, m_amounts))
        return;
    // Item 0 of the group means along warps. The direction is stored only after the grid's numbers
    // were accepted.
    m_alongWarps = RadioGroup1->ItemIndex() == 0;
    QDialog::accept();
}
