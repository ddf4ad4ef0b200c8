/*
 * Two grid tool windows for outlining. TFrmTabbySketch maps one radio group to single or double
 * start and runs RunTabbySketch, always reporting success. TFrmMultiSketch reads a block of
 * needles by shuttles from two spin boxes and runs RunMultiSketch, passing on its result and error
 * text. Both windows build their widgets into body() before finishLayout.
 */
#include "editor/ui/sketchwindows.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "weave/ui/radiogroup.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmTabbySketch::TFrmTabbySketch(QWidget *parent)
    : TGridToolWindow("FrmTabbySketch", parent)
{
    // Index 0 is the single start and index 1 the double start, as Start and SetStart map them.
    m_style = new TRadioGroup("RgpSketchStyle", 2, this);
    body()->addWidget(m_style);
    finishLayout();
    // A help key is set only on the tabby window, not on the multi-needle one.
    SetHelpKey(this, THelpContext::TabbySketch);
}

void TFrmTabbySketch::ApplyLanguage()
{
    TGridToolWindow::ApplyLanguage();
    m_style->SetTexts(GetUiString(UiKey::TabbySketch::RgpSketchStyle),
        { GetUiString(UiKey::TabbySketch::Single_Start), GetUiString(UiKey::TabbySketch::Double_Start) });
}

TSketchStart TFrmTabbySketch::Start() const
{
    // Index 1 is Double. Any other index, including no selection, is Single.
    return m_style->ItemIndex() == 1 ? TSketchStart::Double : TSketchStart::Single;
}

void TFrmTabbySketch::SetStart(TSketchStart start)
{
    m_style->SetItemIndex(start == TSketchStart::Double ? 1 : 0);
}

// Always returns true and leaves error and caption untouched, whatever RunTabbySketch does.
bool TFrmTabbySketch::runOn(TPatternGrid &grid, QString &, QString &)
{
    RunTabbySketch(grid, Start());
    return true;
}

QString TFrmTabbySketch::caption() const
{
    return GetUiMessage(UiKey::String::TabbySketchCaption);
}

namespace {
// Both block boxes share the range MinSketchBlock..MaxSketchBlock and start at 2 until SetBlock
// changes them.
QSpinBox *blockBox(QWidget *parent, const char *name)
{
    auto *box = NewNamed<QSpinBox>(QString::fromLatin1(name), parent);
    box->setRange(MinSketchBlock, MaxSketchBlock);
    box->setValue(2);
    return box;
}
} // namespace

TFrmMultiSketch::TFrmMultiSketch(QWidget *parent)
    : TGridToolWindow("FrmMultiSketch", parent)
{
    auto *form = new QFormLayout;
    m_needleLabel = new QLabel(this);
    m_shuttleLabel = new QLabel(this);
    m_needles = blockBox(this, "RseNeedleNum");
    m_shuttles = blockBox(this, "RseShuttleNum");
    form->addRow(m_needleLabel, m_needles);
    form->addRow(m_shuttleLabel, m_shuttles);
    body()->addLayout(form);
    finishLayout();
}

void TFrmMultiSketch::ApplyLanguage()
{
    TGridToolWindow::ApplyLanguage();
    m_needleLabel->setText(GetUiString(UiKey::MultiSketch::RseNeedleNum));
    m_shuttleLabel->setText(GetUiString(UiKey::MultiSketch::RseShuttleNum));
}

// The spin boxes clamp values outside their range, so Needles and Shuttles always return an
// in-range value.
void TFrmMultiSketch::SetBlock(int needles, int shuttles)
{
    m_needles->setValue(needles);
    m_shuttles->setValue(shuttles);
}

int TFrmMultiSketch::Needles() const
{
    return m_needles->value();
}

int TFrmMultiSketch::Shuttles() const
{
    return m_shuttles->value();
}

bool TFrmMultiSketch::runOn(TPatternGrid &grid, QString &error, QString &)
{
    // The result comes from RunMultiSketch, whose error text goes straight into error. The caption
    // is left untouched.
    return RunMultiSketch(grid, Needles(), Shuttles(), &error);
}

QString TFrmMultiSketch::caption() const
{
    return GetUiMessage(UiKey::String::MultiSketchCaption);
}
