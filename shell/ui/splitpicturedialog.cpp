/*
 * Asks how many parts to split a picture into, given its width in warps. The range is 2 to min(99,
 * width), but never below 2. For width 5 it is 2..5, for 500 it is 2..99, and for width 1 it is
 * 2..2 with OK disabled. SpliteNumber and SetSpliteNumber read and set the box.
 */
#include "shell/ui/splitpicturedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmSplitePicture::TFrmSplitePicture(int width, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSplitePicture"));
    setWindowTitle(GetUiString(UiKey::BreakPicture::Split_Picture_Caption));
    m_count = NewNamed<QSpinBox>(QStringLiteral("RxSpliteNumber"), this);
    // Fewer than two parts is no split, and a part needs at least one warp.
    m_count->setRange(2, std::max(2, std::min(99, width)));
    m_count->setValue(2);
    // The number can't be typed, only stepped with the arrows or keys, so it stays within the
    // range.
    m_count->findChild<QLineEdit *>()->setReadOnly(true);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::BreakPicture::Input_Tear_Open_Picture_Number), m_count);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    QDialogButtonBox *buttons = NewOkCancelButtons(this);
    layout->addWidget(buttons);
    // A pattern of one warp has nothing to split.
    if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok); ok && width < 2)
        ok->setEnabled(false);
}

int TFrmSplitePicture::SpliteNumber() const
{
    return m_count->value();
}

void TFrmSplitePicture::SetSpliteNumber(int count)
{
    // QSpinBox clamps to the range, so a count above the width's limit becomes the maximum.
    m_count->setValue(count);
}
