/*
 * A grid tool window for shading. It maps a method group, a direction group, a satin size box and
 * a step combo onto TShadowParam and back. When run on a grid it passes Param() to RunShadow and
 * returns that call's result. The constructor shows default parameters before finishLayout, so the
 * widgets start from TShadowParam's defaults rather than from the widgets' own initial values.
 */
#include "editor/ui/shadowwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "weave/ui/radiogroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmShadow::TFrmShadow(QWidget *parent)
    : TGridToolWindow("FrmShadow", parent)
{
    // Two items in each group. Index 0 is weft (method) or weft-to-warp (direction), and index 1
    // is the warp counterpart, as Param and SetParam map them.
    m_method = new TRadioGroup("RgShadowMethod", 2, this);
    m_direction = new TRadioGroup("RgShadowDirection", 2, this);
    m_sizeLabel = new QLabel(this);
    m_stepLabel = new QLabel(this);
    m_size = NewNamed<QSpinBox>(QStringLiteral("RdtDWWarpWeft"), this);
    // The satin size is limited to MinSatinSize..MaxSatinSize, so SetParam clamps a size outside
    // that range.
    m_size->setRange(MinSatinSize, MaxSatinSize);
    m_step = NewNamed<QComboBox>(QStringLiteral("CboDWFeiShu"), this);
    // Only two step choices exist: index 0 means 3 and index 1 means 5.
    m_step->addItems({ QStringLiteral("3"), QStringLiteral("5") });
    auto *form = new QFormLayout;
    form->addRow(m_sizeLabel, m_size);
    form->addRow(m_stepLabel, m_step);
    body()->addWidget(m_method);
    body()->addLayout(form);
    body()->addWidget(m_direction);
    SetParam(TShadowParam {});
    finishLayout();
}

void TFrmShadow::ApplyLanguage()
{
    TGridToolWindow::ApplyLanguage();
    m_method->SetTexts(GetUiString(UiKey::Shadow::RgShadowMethod),
        { GetUiString(UiKey::Shadow::Weft_Shadow), GetUiString(UiKey::Shadow::Warp_Shadow) });
    m_direction->SetTexts(GetUiString(UiKey::Shadow::RgShadowDirection),
        { GetUiString(UiKey::Shadow::Weft_To_Warp), GetUiString(UiKey::Shadow::Warp_To_Weft) });
    m_sizeLabel->setText(GetUiString(UiKey::Shadow::RdtDWWarpWeft));
    m_stepLabel->setText(GetUiString(UiKey::Shadow::CboDWFeiShu));
}

TShadowParam TFrmShadow::Param() const
{
    TShadowParam p;
    p.Method = m_method->ItemIndex() == 1 ? TShadowMethod::Warp : TShadowMethod::Weft;
    p.SatinSize = m_size->value();
    // Any index other than 1 reads as 3, so Step is only ever 3 or 5.
    p.Step = m_step->currentIndex() == 1 ? 5 : 3;
    p.Direction = m_direction->ItemIndex() == 1 ? TShadowDirection::WarpToWeft : TShadowDirection::WeftToWarp;
    return p;
}

void TFrmShadow::SetParam(const TShadowParam &p)
{
    m_method->SetItemIndex(p.Method == TShadowMethod::Warp ? 1 : 0);
    m_size->setValue(p.SatinSize);
    // Any Step other than 5, such as 4, is shown as 3.
    m_step->setCurrentIndex(p.Step == 5 ? 1 : 0);
    m_direction->SetItemIndex(p.Direction == TShadowDirection::WarpToWeft ? 1 : 0);
}

bool TFrmShadow::runOn(TPatternGrid &grid, QString &error, QString &caption)
{
    // With no selection, only the caption changes to the no-region one. RunShadow is still called,
    // and its result and error are returned.
    if (grid.SelectionRegion().isEmpty())
        caption = GetUiMessage(UiKey::String::ShadowNoRegionCaption);
    return RunShadow(grid, Param(), &error);
}

QString TFrmShadow::caption() const
{
    return GetUiMessage(UiKey::String::ShadowCaption);
}
