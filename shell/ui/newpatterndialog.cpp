/*
 * Builds the new-pattern dialog as a record dialog over TNewPatternValues. Each spin box and
 * colour box is made by object name, and linkFields binds each one to a field of the record. The
 * boxes are then laid out in four titled groups. Label texts come from the "Set_Pattern" section
 * through text(), and applyTexts reapplies the window title and the group titles, finding each
 * group by its object name. The constructor ends by loading a default record. accept checks the
 * current values and keeps the dialog open with an error box when they fail.
 */
#include "shell/ui/newpatterndialog.h"

#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "shell/ui/linecolorbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Set_Pattern");

// Looks up key in the Set_Pattern section, so group titles and row labels share one section.
QString text(const char *key)
{
    return GetUiString(kSection, QLatin1String(key));
}

} // namespace

TFrmSetPara::TFrmSetPara(QWidget *parent)
    : TRecordDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSetPara"));
    // Warp and weft counts run from 1 to the largest picture side.
    QSpinBox *warpCount = NewSpinBox("NdtWarpCount", 1, MaxPictureSide);
    QSpinBox *weftCount = NewSpinBox("NdtWeftCount", 1, MaxPictureSide);
    // The layer count has its own upper limit, MaxNewPatternLayers.
    QSpinBox *layerCount = NewSpinBox("RxLayerCount", 1, MaxNewPatternLayers);
    QSpinBox *colCompart = NewSpinBox("RdtColCount", 1, MaxPictureSide);
    QSpinBox *rowCompart = NewSpinBox("RdtRowCount", 1, MaxPictureSide);
    // Densities have two decimals and range from 0 to 100000.
    QDoubleSpinBox *warpDensity = NewDoubleSpinBox("NdtWarpDensity", 2, 0.0, 100000.0);
    QDoubleSpinBox *weftDensity = NewDoubleSpinBox("NdtWeftDensity", 2, 0.0, 100000.0);
    QComboBox *compartLineColor = NewLineColorBox("CcbxCompartLine");
    QComboBox *gridLineColor = NewLineColorBox("CcbxGeneralLine");
    // The only box whose minimum is 0; all the others start at 1.
    QSpinBox *spaceCount = NewSpinBox("RxSpaceCount", 0, MaxPictureSide);
    // Hidden and in no layout: owned by the dialog all the same.
    spaceCount->setParent(this);
    spaceCount->hide();
    using TValues = TNewPatternValues;
    // The space count's box is hidden: it carries the value through unchanged.
    linkFields({ { warpCount, &TValues::Warps }, { weftCount, &TValues::Wefts },
        { layerCount, &TValues::LayerCount }, { colCompart, &TValues::ColCount },
        { rowCompart, &TValues::RowCount }, { warpDensity, &TValues::WarpDensity },
        { weftDensity, &TValues::WeftDensity }, LineColorLink(compartLineColor, &TValues::CompartLineColor),
        LineColorLink(gridLineColor, &TValues::GridLineColor), { spaceCount, &TValues::SpaceCount } });

    // Each group box gets its key as its object name, which is how applyTexts finds it again. Row
    // labels are set only here, not in applyTexts.
    auto group = [this](const char *name, std::initializer_list<std::pair<const char *, QWidget *>> rows) {
        auto *box = NewNamed<QGroupBox>(QLatin1String(name), this);
        auto *form = new QFormLayout(box);
        for (const auto &[label, widget] : rows)
            form->addRow(text(label), widget);
        return box;
    };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(
        "Pattern_Size", { { "Warps", warpCount }, { "Wefts", weftCount }, { "Layer_Count", layerCount } }));
    layout->addWidget(group("Pattern_Cell_Size", { { "Cols", colCompart }, { "Rows", rowCompart } }));
    layout->addWidget(
        group("Warp_Weft_Density", { { "Warp_Density", warpDensity }, { "Weft_Density", weftDensity } }));
    layout->addWidget(
        group("Line_Color", { { "Separation_Line", compartLineColor }, { "General_Line", gridLineColor } }));
    layout->addWidget(NewNamedOkCancelButtons(this));
    // Texts are set before the values, and the default record fills the boxes until the caller
    // sets its own.
    applyTexts();
    SetValues(TNewPatternValues());
}

void TFrmSetPara::applyTexts()
{
    setWindowTitle(GetUiString(UiKey::Set_Pattern::Set_Pattern_Caption));
    for (const char *name : { "Pattern_Size", "Pattern_Cell_Size", "Warp_Weft_Density", "Line_Color" })
        if (auto *box = findChild<QGroupBox *>(QLatin1String(name)))
            box->setTitle(text(name));
}

void TFrmSetPara::accept()
{
    QString error;
    // Values() reads the boxes back into a record; on failure the box is shown and QDialog::accept
    // is never reached.
    if (!CheckNewPatternValues(Values(), &error)) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), error);
        return;
    }
    QDialog::accept();
}
