/*
 * A dialog listing seven places where a weave can join, shown as one radio group with the first
 * item chosen. KeepItems can remove items before the dialog runs. ItemIndex then gives a position
 * among the items that are left.
 */
#include "weave/ui/weavecombinedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"
#include "weave/ui/radiogroup.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TFrmWeaveCombine::TFrmWeaveCombine(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::WeaveCombine::Caption));
    RadGrpPos = new TRadioGroup(QString(),
        { GetUiString(UiKey::WeaveCombine::Above), GetUiString(UiKey::WeaveCombine::Below),
            GetUiString(UiKey::WeaveCombine::Left), GetUiString(UiKey::WeaveCombine::Right),
            GetUiString(UiKey::WeaveCombine::Tile_All), GetUiString(UiKey::WeaveCombine::At_Block),
            GetUiString(UiKey::WeaveCombine::Tile_Block) },
        this);
    RadGrpPos->setObjectName(QStringLiteral("RadGrpPos"));
    RadGrpPos->SetItemIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadGrpPos);
    layout->addWidget(NewOkCancelButtons(this));
    WidenForCaption(this);
}

void TFrmWeaveCombine::KeepItems(const std::function<bool(int item)> &keep)
{
    // Deleting from the last item down means each item still to be tested keeps its first index,
    // so keep always sees the original numbering.
    for (int item = RadGrpPos->Count() - 1; item >= 0; --item)
        if (!keep(item))
            RadGrpPos->DeleteItem(item);
    // Restores a choice when the chosen item was deleted, because DeleteItem then leaves nothing
    // chosen.
    if (RadGrpPos->ItemIndex() < 0)
        RadGrpPos->SetItemIndex(0);
}

int TFrmWeaveCombine::ItemIndex() const
{
    return RadGrpPos->ItemIndex();
}
