/*
 * A dialog of three radio buttons that chooses which starting points count: all, single only or
 * double only. It opens on the grid's point style, converted from its three flags by StyleOf. On
 * OK the chosen button is turned back into flags by FlagsOf and handed to the grid's tools. Cancel
 * leaves the grid untouched.
 */
#include "editor/ui/pointstyledialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "core/ui/titlewidth.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmSetPointStyle::TFrmSetPointStyle(TPatternGrid &grid, QWidget *parent)
    : QDialog(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("FrmSetPointStyle"));
    setWindowTitle(GetUiString(UiKey::SetPointStyle::Set_Single_Or_Double_Starting_Point));
    SetHelpKey(this, THelpContext::PointStyle);
    auto *layout = new QVBoxLayout(this);
    // The button at index i stands for TStyle(i) in both Style and SetStyle, so the order of these
    // items decides which style each button reports.
    const std::array<std::pair<const char *, QString>, 3> items { {
        { "All_Valid", GetUiString(UiKey::SetPointStyle::All_Valid) },
        { "Single_Starting_Point_Valid", GetUiString(UiKey::SetPointStyle::Single_Starting_Point_Valid) },
        { "Double_Starting_Point_Valid", GetUiString(UiKey::SetPointStyle::Double_Starting_Point_Valid) },
    } };
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_buttons[i] = NewNamed<QRadioButton>(QLatin1String(items[i].first), items[i].second, this);
        layout->addWidget(m_buttons[i]);
    }
    layout->addWidget(NewOkCancelButtons(this));
    SetStyle(StyleOf(grid.PointStyle()));
    FitWidthToTitle(this);
}

// Each style sets exactly one of the three flags. A value outside the listed cases falls out of
// the switch and gets the all-valid flags.
std::array<std::uint8_t, 3> TFrmSetPointStyle::FlagsOf(TStyle style)
{
    switch (style) {
    case SingleValid:
        return { 1, 0, 0 };
    case DoubleValid:
        return { 0, 1, 0 };
    case AllValid:
        break;
    }
    return { 0, 0, 1 };
}

// A filter flag wins over the all-valid flag: it is what the recorder acts on.
TFrmSetPointStyle::TStyle TFrmSetPointStyle::StyleOf(const std::array<std::uint8_t, 3> &flags)
{
    // Worked cases: flags {1,1,0} give SingleValid because the first flag is tested first, while
    // {0,0,0} and {0,0,1} both give AllValid.
    if (flags[0])
        return SingleValid;
    if (flags[1])
        return DoubleValid;
    return AllValid;
}

TFrmSetPointStyle::TStyle TFrmSetPointStyle::Style() const
{
    // Returns the style of the first checked button; with no button checked it reports all-valid.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return TStyle(i);
    return AllValid;
}

void TFrmSetPointStyle::SetStyle(TStyle style)
{
    m_buttons[std::size_t(style)]->setChecked(true);
}

void TFrmSetPointStyle::accept()
{
    // The grid's point style changes only here, on OK.
    m_grid.Tools().SetPointStyle(FlagsOf(Style()));
    QDialog::accept();
}
