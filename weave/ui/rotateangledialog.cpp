/*
 * A dialog with one drop-down of four rotation angles. The first angle is chosen when the dialog
 * opens, and ItemIndex returns the chosen position.
 */
#include "weave/ui/rotateangledialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/captionwidth.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

TFrmRotateAngle::TFrmRotateAngle(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(GetUiString(UiKey::WeaveRotate::Caption));
    ComboBox1 = NewNamed<QComboBox>(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({ GetUiString(UiKey::WeaveRotate::Angle_0), GetUiString(UiKey::WeaveRotate::Angle_90),
        GetUiString(UiKey::WeaveRotate::Angle_180), GetUiString(UiKey::WeaveRotate::Angle_270) });
    // The dialog starts at item 0, so pressing OK at once gives index 0.
    ComboBox1->setCurrentIndex(0);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::WeaveRotate::Angle), ComboBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this));
    WidenForCaption(this);
}

// Reads the current position of the drop-down. The list always holds four items with one set
// current, so the result is 0 to 3.
int TFrmRotateAngle::ItemIndex() const
{
    return ComboBox1->currentIndex();
}
