/*
 * A settings dialog for the spray tool with two spin boxes, a point count and a radius. linkFields
 * ties them to the PointCount and Radius fields of TSprayOption. The boxes start at 80 points and
 * a radius of 25, and OK and Cancel come from the shared button helper.
 */
#include "editor/ui/spraydialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The range starts at 1, so zero can never be entered. The value is set after the range, so it is
// clamped to 1..max.
QSpinBox *numberBox(QWidget *parent, const char *name, int max, int value)
{
    auto *box = NewNamed<QSpinBox>(QLatin1String(name), parent);
    box->setRange(1, max);
    box->setValue(value);
    // Three digits, as many as the largest value has.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    return box;
}
} // namespace

TFrmSetSpray::TFrmSetSpray(QWidget *parent)
    : TRecordDialog(parent)
{
    setObjectName(QStringLiteral("FrmSetSpray"));
    setWindowTitle(GetUiString(UiKey::SetSpray::Spray_Caption));
    QSpinBox *pointCount = numberBox(this, "RdtPointNum", MaxPointCount, 80);
    QSpinBox *radius = numberBox(this, "RdtRadium", MaxRadius, 25);
    // Each pair maps a box to the option field it shows and edits.
    linkFields({ { pointCount, &TSprayOption::PointCount }, { radius, &TSprayOption::Radius } });
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::SetSpray::Spray_Point_Count), pointCount);
    form->addRow(GetUiString(UiKey::SetSpray::Spray_Radius), radius);
    auto *buttons = NewOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    SetHelpKey(this, THelpContext::Spray);
}
