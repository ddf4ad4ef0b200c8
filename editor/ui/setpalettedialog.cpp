/*
 * A modal dialog with three radio buttons: combine both palettes, or keep the first or the second
 * picture's palette. The captions of the two single buttons depend on the choice kind. Choice and
 * SetChoice map the checked button to and from TPaletteChoice. TDialogPaletteChoice builds the
 * dialog on the stack over its owner, runs it, and reports the choice only when the dialog is
 * accepted.
 */
#include "editor/ui/setpalettedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/okcancelbuttons.h"
#include "core/ui/titlewidth.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The caption keys of the two single-palette buttons by kind.
struct TKindCaptions {
    TUiMessageKey First, Second;
};
TKindCaptions kindCaptions(TPaletteChoiceKind kind)
{
    // LeftRight and TopBottom get their own caption pairs.
    switch (kind) {
    case TPaletteChoiceKind::LeftRight:
        return { UiKey::String::CombineLeftPalette, UiKey::String::CombineRightPalette };
    case TPaletteChoiceKind::TopBottom:
        return { UiKey::String::CombineTopPalette, UiKey::String::CombineBottomPalette };
    case TPaletteChoiceKind::Paste:
        break;
    }
    // Paste, and any kind outside the switch, falls through to the original and copied picture
    // captions.
    return { UiKey::String::CombineOrgPicPalette, UiKey::String::CombineCopyPicPalette };
}

} // namespace

TFrmSetPalette::TFrmSetPalette(QWidget *owner, TPaletteChoiceKind kind)
    : QDialog(owner)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("FrmSetPalette"));
    auto *layout = new QVBoxLayout(this);
    // The array order fixes the layout from top to bottom: combine, then left, then right.
    const std::array<std::pair<QRadioButton **, const char *>, 3> buttons { {
        { &m_combine, "RbnCombinePalette" },
        { &m_left, "RbnLeftPalette" },
        { &m_right, "RbnRightPalette" },
    } };
    for (const auto &[button, name] : buttons) {
        *button = new QRadioButton(this);
        (*button)->setObjectName(QString::fromLatin1(name));
        layout->addWidget(*button);
    }
    // Combine starts checked, so Choice gives Combine until the user or SetChoice moves the check.
    m_combine->setChecked(true);
    const TOkCancelBox okCancel = NewOkCancelBox(this);
    m_ok = okCancel.Ok;
    m_cancel = okCancel.Cancel;
    layout->addWidget(okCancel.Box);
    ApplyLanguage();
}

void TFrmSetPalette::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::CombinePicture::Treat_Color_Palette));
    const TKindCaptions captions = kindCaptions(m_kind);
    m_combine->setText(GetUiMessage(UiKey::String::CombinePalette));
    m_left->setText(GetUiMessage(captions.First));
    m_right->setText(GetUiMessage(captions.Second));
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
    // The width is refitted after every text change, because the captions differ by kind and by
    // language.
    FitWidthToTitle(this);
}

void TFrmSetPalette::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

TPaletteChoice TFrmSetPalette::Choice() const
{
    // Sibling radio buttons are mutually exclusive, so at most one is checked. Neither left nor
    // right checked means Combine.
    if (m_left->isChecked())
        return TPaletteChoice::First;
    if (m_right->isChecked())
        return TPaletteChoice::Second;
    return TPaletteChoice::Combine;
}

void TFrmSetPalette::SetChoice(TPaletteChoice choice)
{
    switch (choice) {
    case TPaletteChoice::First:
        m_left->setChecked(true);
        return;
    case TPaletteChoice::Second:
        m_right->setChecked(true);
        return;
    case TPaletteChoice::Combine:
        break;
    }
    // Combine, and any value outside the switch, checks the combine button.
    m_combine->setChecked(true);
}

bool TDialogPaletteChoice::AskPaletteChoice(TPaletteChoiceKind kind, TPaletteChoice &choice)
{
    TFrmSetPalette dialog(m_owner, kind);
    // Cancel, or closing the dialog, returns false and leaves choice as the caller had it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}
