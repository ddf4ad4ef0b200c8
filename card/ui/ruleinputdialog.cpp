/*
 * A tool window that applies a row rule to a range of rows and entries of a target mesh. SetTarget
 * stores the mesh, its owner and a change callback, and limitRanges then fits the four spin boxes
 * to that mesh's row and entry limits. Apply takes the table from the radio buttons, the range
 * from the spin boxes and the rule text, and hands them to ApplyRowRule. On failure it shows the
 * error, and on success it calls the change callback.
 */
#include "card/ui/ruleinputdialog.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include "card/ui/rulevalidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmInput::TFrmInput(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(GetUiString(UiKey::RuleInput::Caption));
    ShowMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };

    EditStartRow = NewNamed<QSpinBox>(QStringLiteral("EditStartRow"), this);
    EditEndRow = NewNamed<QSpinBox>(QStringLiteral("EditEndRow"), this);
    EditStartPick = NewNamed<QSpinBox>(QStringLiteral("EditStartPick"), this);
    EditEndPick = NewNamed<QSpinBox>(QStringLiteral("EditEndPick"), this);
    EditRule = NewNamed<QLineEdit>(QStringLiteral("EditRule"), QStringLiteral("1A1B"), this);
    // Letters A to Q: the values 1 to 16 and 0 (no pick); nothing beyond can be typed or
    // pasted.
    EditRule->setValidator(new TRuleValidator(QLatin1Char(LastRowRuleLetter), EditRule));
    RbPick
        = NewNamed<QRadioButton>(QStringLiteral("RbPick"), GetUiString(UiKey::RuleInput::Set_Shuttle), this);
    RbRegulator = NewNamed<QRadioButton>(
        QStringLiteral("RbRegulator"), GetUiString(UiKey::RuleInput::Set_Regulator), this);
    RbWeftDens = NewNamed<QRadioButton>(
        QStringLiteral("RbWeftDens"), GetUiString(UiKey::RuleInput::Set_Weft_Density), this);
    RbPick->setChecked(true);
    auto *applyButton
        = NewNamed<QPushButton>(QStringLiteral("BtnApply"), GetUiString(UiKey::RuleInput::Apply), this);
    auto *closeButton
        = NewNamed<QPushButton>(QStringLiteral("BtnClose"), GetUiString(UiKey::General::BtnClose), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(GetUiString(UiKey::RuleInput::Start_Position), this), 0, 0);
    grid->addWidget(EditStartRow, 0, 1);
    grid->addWidget(new QLabel(GetUiString(UiKey::RuleInput::End_Position), this), 0, 2);
    grid->addWidget(EditEndRow, 0, 3);
    grid->addWidget(new QLabel(GetUiString(UiKey::RuleInput::Start_Shuttle), this), 1, 0);
    grid->addWidget(EditStartPick, 1, 1);
    grid->addWidget(new QLabel(GetUiString(UiKey::RuleInput::End_Shuttle), this), 1, 2);
    grid->addWidget(EditEndPick, 1, 3);
    auto *targets = new QHBoxLayout;
    targets->addWidget(RbPick);
    targets->addWidget(RbRegulator);
    targets->addWidget(RbWeftDens);
    auto *buttons = NewButtonRow({ applyButton, closeButton });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(GetUiString(UiKey::RuleInput::Rule_Hint), this));
    layout->addWidget(EditRule);
    layout->addLayout(targets);
    layout->addLayout(buttons);

    connect(applyButton, &QPushButton::clicked, this, &TFrmInput::Apply);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // With no target yet, both limits are 0, so every box gets the range 0 to 0.
    limitRanges();
}

void TFrmInput::SetTarget(const TRuleInputTarget &target)
{
    m_target = target;
    // A target given with an owner is guarded: once Owner reads null, Apply refuses even though
    // the mesh pointer is still set.
    m_guarded = !target.Owner.isNull();
    limitRanges();
}

void TFrmInput::limitRanges()
{
    const int rows = m_target.Mesh ? RowRuleRowLimit(*m_target.Mesh) : 0;
    const int entries = m_target.Mesh ? RowRuleEntryLimit(*m_target.Mesh) : 0;
    for (QSpinBox *box : { EditStartRow, EditEndRow })
        box->setRange(rows > 0 ? 1 : 0, rows);
    for (QSpinBox *box : { EditStartPick, EditEndPick })
        box->setRange(entries > 0 ? 1 : 0, entries);
    // The rows start out covering every row, while both entry boxes start on the first entry; 40
    // rows and 8 entries give rows 1 to 40 and entries 1 to 1.
    EditStartRow->setValue(EditStartRow->minimum());
    EditEndRow->setValue(rows);
    EditStartPick->setValue(EditStartPick->minimum());
    EditEndPick->setValue(EditStartPick->minimum());
}

TRowRuleTarget TFrmInput::Target() const
{
    // When neither of the other buttons is checked, the target falls through to Shuttle, which
    // RbPick shows and which is checked at start.
    if (RbRegulator->isChecked())
        return TRowRuleTarget::StopMotion;
    if (RbWeftDens->isChecked())
        return TRowRuleTarget::WeftDensity;
    return TRowRuleTarget::Shuttle;
}

void TFrmInput::SetTargetTable(TRowRuleTarget table)
{
    (table == TRowRuleTarget::StopMotion           ? RbRegulator
            : table == TRowRuleTarget::WeftDensity ? RbWeftDens
                                                   : RbPick)
        ->setChecked(true);
}

TRowRuleRange TFrmInput::Range() const
{
    // The order is start row, end row, start entry, end entry.
    return { EditStartRow->value(), EditEndRow->value(), EditStartPick->value(), EditEndPick->value() };
}

bool TFrmInput::Apply()
{
    // A record whose document has closed is never written.
    if (!m_target.Mesh || (m_guarded && m_target.Owner.isNull()))
        return false;
    QString error;
    // A false return shows the error and skips the change callback, leaving the window open for
    // another try.
    if (!ApplyRowRule(*m_target.Mesh, Target(), Range(), EditRule->text(), &error)) {
        ShowMessage(error);
        return false;
    }
    // Changed is optional and runs only after a successful apply.
    if (m_target.Changed)
        m_target.Changed();
    return true;
}
