/*
 * Builds the division dialog from the stored rule and checks the answer before it closes. The
 * constructor puts the stored rule in the field only when RuleFieldAccepts takes it, and otherwise
 * puts 1A there. The radio buttons are set from DivisionRuleIsMultiple, and the field is enabled
 * only while the multiple choice is checked. accept hands the field text and the chosen mode to
 * MakeDivisionRule and closes only when that succeeds.
 */
#include "card/ui/divisiondialog.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include "card/divisionrule.h"
#include "card/ui/rulevalidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmDivide::TFrmDivide(const QString &rule, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::Division::Caption));
    // The default is a warning box titled with the dialog caption; a replacement set after
    // construction is what accept calls.
    ShowMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };

    RbSingle = NewNamed<QRadioButton>(QStringLiteral("RbSingle"), GetUiString(UiKey::Division::Single), this);
    RbMultiple
        = NewNamed<QRadioButton>(QStringLiteral("RbMultiple"), GetUiString(UiKey::Division::Multiple), this);
    EditRule = NewNamed<QLineEdit>(QStringLiteral("EditRule"), this);
    // Divisions A to L: a field that takes nothing else, typed or pasted.
    EditRule->setValidator(new TRuleValidator(QLatin1Char('L'), EditRule));
    QString shown;
    EditRule->setText(RuleFieldAccepts(rule, QLatin1Char('L'), &shown) ? shown : QStringLiteral("1A"));
    BtnOK = NewNamed<QPushButton>(QStringLiteral("BtnOK"), GetUiString(UiKey::General::BtnOK), this);
    BtnCancel
        = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), GetUiString(UiKey::General::BtnCancel), this);
    BtnOK->setDefault(true);

    const bool multiple = DivisionRuleIsMultiple(rule);
    RbMultiple->setChecked(multiple);
    RbSingle->setChecked(!multiple);
    EditRule->setEnabled(multiple);
    // The toggled signal carries the checked state, so the field follows the multiple choice with
    // no slot of its own.
    connect(RbMultiple, &QRadioButton::toggled, EditRule, &QLineEdit::setEnabled);

    auto *modes = new QHBoxLayout;
    modes->addWidget(RbSingle);
    modes->addWidget(RbMultiple);
    modes->addStretch();
    auto *buttons = NewButtonRow({ BtnOK, BtnCancel });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(EditRule);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmDivide::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmDivide::reject);
}

void TFrmDivide::accept()
{
    QString rule, error;
    // The mode flag goes in with the text, so the builder decides what a single division stores
    // even though the disabled field still holds text.
    if (!MakeDivisionRule(EditRule->text(), RbMultiple->isChecked(), rule, &error)) {
        ShowMessage(error);
        return;
    }
    // m_rule changes only here, so after Cancel or a refused OK it keeps its previous value.
    m_rule = rule;
    QDialog::accept();
}
