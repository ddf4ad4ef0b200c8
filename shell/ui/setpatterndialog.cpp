/*
 * Edits a copy of the document's grid settings, taken once into m_start. m_links ties each box and
 * list to one TGridSettings member. Values starts from m_start, then lays the size group's warps,
 * wefts and stretch and the linked fields over it. accept passes the start and the new values to
 * ApplyGridSettings. A refusal goes to m_showMessage and the dialog stays open; on success it
 * closes.
 */
#include "shell/ui/setpatterndialog.h"

#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/ui/picturesizegroup.h"
#include "shell/document.h"
#include "shell/newpattern.h"
#include "shell/ui/linecolorbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmSetPattern::TFrmSetPattern(TDocument &document, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_start(GridSettingsStartValues(document))
{
    setObjectName(QStringLiteral("TFrmSetPattern"));
    // The default handler shows a critical box. SetMessageHandler can replace it, for example to
    // take the refusal text without a box.
    m_showMessage = [this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    };
    m_size = new TPicSizeGroup(m_start.Warps, m_start.Wefts, false, false, this);
    // Both compartment boxes take 0 up to MaxPictureSide; whether 0 is accepted is left to
    // ApplyGridSettings.
    QSpinBox *colCompart = NewSpinBox("RdtColCount", 0, MaxPictureSide, this);
    QSpinBox *rowCompart = NewSpinBox("RdtRowCount", 0, MaxPictureSide, this);
    QSpinBox *layerCount = NewSpinBox("RxLayerCount", 0, MaxNewPatternLayers, this);
    QDoubleSpinBox *warpDensity = NewDoubleSpinBox("RdtHorzSize", 2, 0.0, 100000.0, this);
    QDoubleSpinBox *weftDensity = NewDoubleSpinBox("RdtVertSize", 2, 0.0, 100000.0, this);
    QComboBox *compartLineColor = NewLineColorBox("CcbxCompartLine");
    QComboBox *gridLineColor = NewLineColorBox("CcbxGeneralLine");
    // Carried through unseen: the record's repeat counts.
    QSpinBox *warpRepeat = NewSpinBox("RxWarpRepeat", 0, 65535, this);
    QSpinBox *weftRepeat = NewSpinBox("RxWeftRepeat", 0, 65535, this);
    // Hidden but linked: ShowFields fills them from m_start and ReadFields reads them back, so the
    // repeat counts pass through Values unchanged.
    warpRepeat->hide();
    weftRepeat->hide();

    auto *cells = NewNamed<QGroupBox>(QStringLiteral("Pattern_Cell_Size"), this);
    auto *cellForm = new QFormLayout(cells);
    // These row labels are lookup keys, not shown text. applyTexts replaces each one with
    // GetUiString("Set_Pattern", key), as it does the group titles by object name.
    cellForm->addRow(QStringLiteral("Cols"), colCompart);
    cellForm->addRow(QStringLiteral("Rows"), rowCompart);
    cellForm->addRow(QStringLiteral("Layer_Count"), layerCount);
    auto *property = NewNamed<QGroupBox>(QStringLiteral("Pattern_Property"), this);
    auto *propertyForm = new QFormLayout(property);
    propertyForm->addRow(QStringLiteral("Warp_Density"), warpDensity);
    propertyForm->addRow(QStringLiteral("Weft_Density"), weftDensity);
    propertyForm->addRow(QStringLiteral("Separation_Line"), compartLineColor);
    propertyForm->addRow(QStringLiteral("General_Line"), gridLineColor);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_size);
    layout->addWidget(cells);
    layout->addWidget(property);
    layout->addWidget(NewNamedOkCancelButtons(this));

    using TValues = TGridSettings;
    // The line colour lists go through LineColorLink; every other pair links a box directly to its
    // member.
    m_links = { { colCompart, &TValues::ColCompart }, { rowCompart, &TValues::RowCompart },
        { layerCount, &TValues::LayerCount }, { warpDensity, &TValues::WarpDensity },
        { weftDensity, &TValues::WeftDensity }, LineColorLink(compartLineColor, &TValues::CompartLineColor),
        LineColorLink(gridLineColor, &TValues::GridLineColor), { warpRepeat, &TValues::WarpRepeat },
        { weftRepeat, &TValues::WeftRepeat } };
    ShowFields(m_links, m_start);
    applyTexts();
}

void TFrmSetPattern::applyTexts()
{
    setWindowTitle(GetUiString(UiKey::Set_Pattern::Set_Pattern_Caption));
    // The size group is left out here and below; only this dialog's own groups and forms get their
    // texts from the "Set_Pattern" keys.
    for (auto *box : findChildren<QGroupBox *>())
        if (box != m_size)
            box->setTitle(GetUiString(QStringLiteral("Set_Pattern"), box->objectName()));
    for (auto *form : findChildren<QFormLayout *>()) {
        if (form->parentWidget() == m_size)
            continue;
        // The label's current text is the key, so this works on the keys the constructor set.
        for (int row = 0; row < form->rowCount(); ++row)
            if (auto *item = form->itemAt(row, QFormLayout::LabelRole))
                if (auto *label = qobject_cast<QLabel *>(item->widget()))
                    label->setText(GetUiString(QStringLiteral("Set_Pattern"), label->text()));
    }
}

TGridSettings TFrmSetPattern::Values() const
{
    // Starting from m_start keeps every setting that no control covers at its start value.
    TGridSettings v = m_start;
    int w = 0, h = 0;
    if (m_size->BoxSize(w, h)) {
        v.Warps = w;
        v.Wefts = h;
    } else {
        // When the size group cannot give a size, BoxSize returns false and both sides become 0.
        v.Warps = v.Wefts = 0; // refused by the check
    }
    v.Stretch = m_size->Stretch();
    ReadFields(m_links, v);
    return v;
}

void TFrmSetPattern::accept()
{
    QString error;
    // On false, error holds the text to show, and the dialog keeps the user's entries for another
    // try.
    if (!ApplyGridSettings(m_document, m_start, Values(), &error)) {
        m_showMessage(error);
        return;
    }
    QDialog::accept();
}
