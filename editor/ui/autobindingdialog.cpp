/*
 * Builds the automatic binding dialog from two radio groups and a float-limit spin box, and binds
 * the grid when OK is pressed. The constructor lays out the style group, the way group, the spin
 * box and the buttons, then starts at single, warp and the default limit. Run passes the grid's
 * fore colour and back index with the three values to RunAutoBinding, and closes the dialog only
 * when that succeeds.
 */
#include "editor/ui/autobindingdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "weave/ui/radiogroup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmAutoJianSi::TFrmAutoJianSi(TPatternGrid &grid, QWidget *parent)
    : QDialog(parent)
    , m_grid(grid)
    , m_groups(this, "RadioGroup1", "RadioGroup2")
{
    setObjectName(QStringLiteral("FrmAutoJianSi"));
    setWindowTitle(GetUiMessage(UiKey::String::AutoJianSiCaption));
    m_groups.ApplyTexts();
    m_floatLabel = new QLabel(GetUiString(UiKey::JianSi::RseFloat), this);
    m_float = NewNamed<QSpinBox>(QStringLiteral("RseFloat"), this);
    // The spin box cannot give a limit below MinFloatLimit.
    m_float->setRange(MinFloatLimit, 65535);
    auto *form = new QFormLayout;
    form->addRow(m_floatLabel, m_float);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_groups.StyleGroup());
    layout->addWidget(m_groups.WayGroup());
    layout->addLayout(form);
    // The dialog stays open when the binding fails, so the user can change the values and press OK
    // again.
    layout->addWidget(NewBindingButtons(this, [this] {
        if (Run())
            accept();
    }));
    SetValues(TBindingStyle::Single, TBindingWay::Warp, DefaultFloatLimit);
}

TBindingStyle TFrmAutoJianSi::Style() const
{
    return m_groups.Style();
}

TBindingWay TFrmAutoJianSi::Way() const
{
    return m_groups.Way();
}

int TFrmAutoJianSi::FloatLimit() const
{
    return m_float->value();
}

void TFrmAutoJianSi::SetValues(TBindingStyle style, TBindingWay way, int floatLimit)
{
    m_groups.Set(style, way);
    m_float->setValue(floatLimit);
}

bool TFrmAutoJianSi::Run()
{
    QString error;
    // The colours are read when OK is pressed, not when the dialog opens.
    if (RunAutoBinding(m_grid, m_grid.Colors().GetForeColor(), m_grid.Colors().BackIndex(), Style(), Way(),
            FloatLimit(), &error))
        return true;
    // The error text comes from RunAutoBinding and is shown under the dialog's own title.
    QMessageBox::critical(this, windowTitle(), error);
    return false;
}
