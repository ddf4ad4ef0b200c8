/*
 * Builds the group box of width, height, keep-ratio, percent and stretch controls, and keeps the
 * boxes in step through a TPicSizeRules. A box the user types in hands its text to the rules,
 * which answer whether the other box must change; the group then writes the rules' value back with
 * setText. Checkbox toggles switch the rules' modes and refill both boxes. BoxSize reads the boxes
 * back for the dialog, and Rules exposes the starting size it compares against.
 */
#include "editor/ui/picturesizegroup.h"

#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/ui/digitsbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TPicSizeGroup::TPicSizeGroup(int width, int height, bool keepRatio, bool stretch, QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Pattern_Size"));
    // The rules record the starting size first. The dialog later compares a typed size with it to
    // tell an unchanged size.
    m_rules.Start(width, height);
    m_width = NewDigitsBox("RdtPicWidth", MaxPictureSide, 5, this);
    m_height = NewDigitsBox("RdtPicHeight", MaxPictureSide, 5, this);
    m_keepRatio = NewNamed<QCheckBox>(QStringLiteral("Repress_Width_Hight_Ratio"), this);
    m_percent = NewNamed<QCheckBox>(QStringLiteral("Percent"), this);
    m_percentBox = NewDigitsBox("RdtPrecent", 99999, 5, this);
    // The percent box starts at 100 and disabled. Only ticking the percent box enables it, and
    // that also disables the side boxes.
    m_percentBox->setText(QStringLiteral("100"));
    m_percentBox->setEnabled(false);
    m_stretch = NewNamed<QCheckBox>(QStringLiteral("Enlarging_Reducing_Picture"), this);
    m_stretch->setChecked(stretch);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Warps"), m_width);
    form->addRow(QStringLiteral("Wefts"), m_height);
    form->addRow(m_keepRatio);
    auto *percentRow = new QHBoxLayout;
    percentRow->addWidget(m_percent);
    percentRow->addWidget(m_percentBox);
    form->addRow(percentRow);
    form->addRow(m_stretch);

    // The ratio is set on the rules as well as on the box, because the toggled handler is
    // connected only further down and so does not run for this first tick.
    m_keepRatio->setChecked(keepRatio);
    m_rules.SetKeepRatio(keepRatio);
    // This calls the group's own private show, which fills both boxes from the rules. It hides
    // QWidget::show and does not make the widget visible.
    show();

    // Only what the user types answers: the rules' own changes are set with setText, which
    // is not an edit, so they never answer in turn.
    connect(m_width, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_rules.WidthTyped(text))
            m_height->setText(QString::number(m_rules.Height()));
    });
    connect(m_height, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_rules.HeightTyped(text))
            m_width->setText(QString::number(m_rules.Width()));
    });
    connect(m_percentBox, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_rules.PercentTyped(text))
            show();
    });
    connect(m_keepRatio, &QCheckBox::toggled, this, [this](bool on) {
        // Turning the ratio on first feeds the width in the box through WidthTyped, so the rules
        // hold the size as it stands before the ratio is fixed. When either box is invalid this
        // step is skipped.
        int w = 0, h = 0;
        if (on && BoxSize(w, h))
            m_rules.WidthTyped(QString::number(w));
        m_rules.SetKeepRatio(on);
        show();
    });
    connect(m_percent, &QCheckBox::toggled, this, [this](bool on) {
        // In percent mode the sides follow the percentage, so the side boxes and the ratio box are
        // locked. The percent box's current text goes to the rules; text that does not parse
        // arrives as 0 through toInt.
        m_width->setEnabled(!on);
        m_height->setEnabled(!on);
        m_keepRatio->setEnabled(!on);
        m_percentBox->setEnabled(on);
        m_rules.SetPercentMode(on, m_percentBox->text().toInt());
        show();
    });
    ApplyLanguage();
}

// setText does not emit textEdited, so refilling the boxes here never runs the edit handlers
// again.
void TPicSizeGroup::show()
{
    m_width->setText(QString::number(m_rules.Width()));
    m_height->setText(QString::number(m_rules.Height()));
}

void TPicSizeGroup::ApplyLanguage()
{
    setTitle(GetUiString(UiKey::Set_Pattern::Pattern_Size));
    // The row labels were made by addRow with fixed text and are found again through the form
    // layout to be retranslated. If the layout or a label is not of the expected type, the cast
    // gives null and that text is left as it was.
    if (auto *form = qobject_cast<QFormLayout *>(layout())) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_width)))
            label->setText(GetUiString(UiKey::Set_Pattern::Warps));
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_height)))
            label->setText(GetUiString(UiKey::Set_Pattern::Wefts));
    }
    m_keepRatio->setText(GetUiString(UiKey::Set_Pattern::Repress_Width_Hight_Ratio));
    m_percent->setText(GetUiString(UiKey::Set_Pattern::Percent));
    m_stretch->setText(GetUiString(UiKey::Set_Pattern::Enlarging_Reducing_Picture));
}

bool TPicSizeGroup::BoxSize(int &width, int &height) const
{
    bool okW = false, okH = false;
    width = m_width->text().toInt(&okW);
    height = m_height->text().toInt(&okH);
    // Both texts must parse as integers in 1..MaxPictureSide. Empty text fails toInt, and "0" or a
    // side above MaxPictureSide returns false. width and height are still written with the parsed
    // values even when false is returned.
    return okW && okH && width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide;
}

bool TPicSizeGroup::Stretch() const
{
    return m_stretch->isChecked();
}
