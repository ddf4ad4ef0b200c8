/*
 * Builds the two radio groups that set a binding's style and way, and maps their item indices to
 * and from TBindingStyle and TBindingWay. Index 0 stands for Single and Warp, and index 1 for
 * Double and Weft, in the order ApplyTexts lists the items. NewBindingButtons makes the OK and
 * Cancel row the binding dialogs share.
 */
#include "editor/ui/bindinggroups.h"

#include "core/settings/uitexts.h"
#include "weave/ui/radiogroup.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

TBindingGroups::TBindingGroups(QWidget *parent, const char *styleName, const char *wayName)
    : m_style(new TRadioGroup(styleName, 2, parent))
    , m_way(new TRadioGroup(wayName, 2, parent))
{
}

void TBindingGroups::ApplyTexts() const
{
    m_style->SetTexts(GetUiString(UiKey::JianSi::RgpJiansiStyle),
        { GetUiString(UiKey::JianSi::Single), GetUiString(UiKey::JianSi::Double) });
    m_way->SetTexts(GetUiString(UiKey::JianSi::RgpJianSiWay),
        { GetUiString(UiKey::JianSi::Warp), GetUiString(UiKey::JianSi::Weft) });
}

TBindingStyle TBindingGroups::Style() const
{
    // Any index other than 1 reads as Single, so only the second item gives Double.
    return m_style->ItemIndex() == 1 ? TBindingStyle::Double : TBindingStyle::Single;
}

TBindingWay TBindingGroups::Way() const
{
    return m_way->ItemIndex() == 1 ? TBindingWay::Weft : TBindingWay::Warp;
}

void TBindingGroups::Set(TBindingStyle style, TBindingWay way) const
{
    m_style->SetItemIndex(style == TBindingStyle::Double ? 1 : 0);
    m_way->SetItemIndex(way == TBindingWay::Weft ? 1 : 0);
}

QDialogButtonBox *NewBindingButtons(QDialog *dialog, const std::function<void()> &onOk)
{
    // The box is a child of the dialog, so the dialog owns and deletes it.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Ok)->setText(GetUiString(UiKey::General::BtnOK));
    buttons->button(QDialogButtonBox::Cancel)->setText(GetUiString(UiKey::General::BtnCancel));
    // The dialog is the context object, so the connection ends with the dialog. OK does not accept
    // the dialog itself, so onOk decides whether it closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, onOk);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
