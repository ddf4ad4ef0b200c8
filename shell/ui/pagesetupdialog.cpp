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
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSetPage"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Page_Option));
    m_top = NewDoubleSpinBox("RdtTopMargins", 1, 0.0, 100.0);
    m_bottom = NewDoubleSpinBox("RdtBottomMargins", 1, 0.0, 100.0);
    m_left = NewDoubleSpinBox("RdtLeftMargins", 1, 0.0, 100.0);
    m_right = NewDoubleSpinBox("RdtRightMargins", 1, 0.0, 100.0);
    auto *group = new QGroupBox(GetUiString(UiKey::PageOption::Set_Page_Unit));
    auto *form = new QFormLayout(group);
    form->addRow(GetUiString(UiKey::PageOption::Top_Margin), m_top);
    form->addRow(GetUiString(UiKey::PageOption::Bottom_Margin), m_bottom);
    form->addRow(GetUiString(UiKey::PageOption::Left_Margin), m_left);
    form->addRow(GetUiString(UiKey::PageOption::Right_Margin), m_right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(NewOkCancelButtons(this));
}

void TFrmSetPage::SetMargins(const TPageOption &margins)
{
    m_left->setValue(margins.LeftMargin);
    m_right->setValue(margins.RightMargin);
    m_top->setValue(margins.TopMargin);
    m_bottom->setValue(margins.BottomMargin);
}

TPageOption TFrmSetPage::Margins() const
{
    TPageOption margins;
    margins.LeftMargin = m_left->value();
    margins.RightMargin = m_right->value();
    margins.TopMargin = m_top->value();
    margins.BottomMargin = m_bottom->value();
    return margins;
}

void TFrmSetPage::accept()
{
    QString error;
    if (!CheckPageMargins(Margins(), &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    QDialog::accept();
}
