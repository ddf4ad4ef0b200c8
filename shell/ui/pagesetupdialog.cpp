/*
 * Builds the page setup dialog over TPageOption. Four spin boxes, each ranging from 0 to 100 with
 * one decimal, are bound to the four margin fields and laid out in one group, top, bottom, left
 * and right. accept checks the values with CheckPageMargins; on failure it shows a warning titled
 * with the dialog's own title and leaves the dialog open.
 */
#include "shell/ui/pagesetupdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "shell/printlayout.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QVBoxLayout>

TFrmSetPage::TFrmSetPage(QWidget *parent)
    : TRecordDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSetPage"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Page_Option));
    QDoubleSpinBox *top = NewDoubleSpinBox("RdtTopMargins", 1, 0.0, 100.0);
    QDoubleSpinBox *bottom = NewDoubleSpinBox("RdtBottomMargins", 1, 0.0, 100.0);
    QDoubleSpinBox *left = NewDoubleSpinBox("RdtLeftMargins", 1, 0.0, 100.0);
    QDoubleSpinBox *right = NewDoubleSpinBox("RdtRightMargins", 1, 0.0, 100.0);
    // Each box is tied to its field by the member pointer, independent of the order rows are added
    // below.
    linkFields({ { left, &TPageOption::LeftMargin }, { right, &TPageOption::RightMargin },
        { top, &TPageOption::TopMargin }, { bottom, &TPageOption::BottomMargin } });
    auto *group = new QGroupBox(GetUiString(UiKey::PageOption::Set_Page_Unit));
    auto *form = new QFormLayout(group);
    form->addRow(GetUiString(UiKey::PageOption::Top_Margin), top);
    form->addRow(GetUiString(UiKey::PageOption::Bottom_Margin), bottom);
    form->addRow(GetUiString(UiKey::PageOption::Left_Margin), left);
    form->addRow(GetUiString(UiKey::PageOption::Right_Margin), right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(NewOkCancelButtons(this));
}

void TFrmSetPage::accept()
{
    QString error;
    if (!CheckPageMargins(Values(), &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    QDialog::accept();
}
