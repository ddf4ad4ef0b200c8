/*
 * Holds the choices of the manual binding-point tools, a style group, a direction group and an
 * auto-fill box that is enabled only for the weft direction. The caller fills the dialog with
 * SetValues and reads back Style, Way and AutoFill. ApplyManualBinding then copies those choices
 * to the grid's tools and selects the binding tool that matches the style.
 */
#include "editor/ui/manualbindingdialog.h"

#include "core/base/toolid.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "weave/ui/radiogroup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmManualJianSi::TFrmManualJianSi(QWidget *parent)
    : QDialog(parent)
    , m_groups(this, "RgpJiansiStyle", "RgpJianSiWay")
{
    setObjectName(QStringLiteral("FrmManualJianSi"));
    m_autoFill = NewNamed<QCheckBox>(QStringLiteral("CbxAutoFillPoint"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_groups.StyleGroup());
    layout->addWidget(m_groups.WayGroup());
    layout->addWidget(m_autoFill);
    layout->addWidget(NewBindingButtons(this, [this] { accept(); }));
    connect(m_groups.WayGroup(), &TRadioGroup::itemChosen, this,
        [this](int index) { m_autoFill->setEnabled(index == 1); });
    applyLanguage();
    // Defaults until the caller passes the grid's settings; this also sets the box's enabled
    // state.
    SetValues(TBindingStyle::Single, TBindingWay::Warp, false);
    SetHelpKey(this, THelpContext::ManualBinding);
}

void TFrmManualJianSi::applyLanguage()
{
    setWindowTitle(GetUiMessage(UiKey::String::ManualJianSiCaption));
    m_groups.ApplyTexts();
    m_autoFill->setText(GetUiString(UiKey::JianSi::CbxAutoFillPoint));
}

void TFrmManualJianSi::SetValues(TBindingStyle style, TBindingWay way, bool autoFill)
{
    m_groups.Set(style, way);
    m_autoFill->setChecked(autoFill);
    m_autoFill->setEnabled(way == TBindingWay::Weft);
}

TBindingStyle TFrmManualJianSi::Style() const
{
    return m_groups.Style();
}

TBindingWay TFrmManualJianSi::Way() const
{
    return m_groups.Way();
}

bool TFrmManualJianSi::AutoFill() const
{
    // A box left checked while the warp direction is chosen reads false.
    return m_autoFill->isChecked() && m_autoFill->isEnabled();
}

void ApplyManualBinding(
    TPatternGrid &grid, const TFrmManualJianSi &dialog, const std::function<void(int)> &chooseTool)
{
    // The tools take flags: true for the single style and true for the weft direction.
    grid.Tools().SetJianSiStyle(dialog.Style() == TBindingStyle::Single);
    grid.Tools().SetJianSiWay(dialog.Way() == TBindingWay::Weft);
    grid.Tools().SetAutoFillPoint(dialog.AutoFill() ? 1 : 0);
    const TToolId tool = dialog.Style() == TBindingStyle::Single ? TToolId::BindingPointsSingle
                                                                 : TToolId::BindingPointsDouble;
    // Going through the main window's tool command keeps the tool buttons in step; without it the
    // tool is set on the grid directly.
    if (chooseTool)
        chooseTool(ToolIdValue(tool));
    else
        grid.Tools().SetDrawTool(tool);
}
