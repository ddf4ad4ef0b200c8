/*
 * Builds the border tool window: a group of four side check boxes with lengths, a row of three
 * colour images with labels, and Reset ahead of OK and Cancel. Construction loads the stored sides
 * and lengths into the controls and makes the border colour the pick target. ColorPicked writes a
 * palette index into whichever colour is the target, and showColors redraws all three images from
 * the current grid's palette. OK hands sides, lengths and colours to ApplyBordureToGrid, and
 * closing writes the sides and lengths back to settings.
 */
#include "editor/ui/bordurewindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/colorswatch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The names of the side controls, in the order of TFrmBordure's sides.
const char *const kCheckNames[] = { "Left_Bordure", "Right_Bordure", "Top_Bordure", "Bottom_Bordure" };
// Indexed by side like kCheckNames, so each length spin box shares its index with its check box.
const char *const kLengthNames[] = { "RdtLeftLength", "RdtRightLength", "RdtTopLength", "RdtBottomLength" };
// The images by tag and their labels.
const char *const kImageNames[] = { "ImgBorderColor", "ImgBackgroud", "ImgForeGround" };
// Indexed by TColorTarget, so a tag from 0 to 2 picks both the image name and its label name.
const char *const kLabelNames[] = { "Bordure_Color", "At", "Bordure_Hint" };
} // namespace

TFrmBordure::TFrmBordure(QWidget *parent)
    : TDocumentToolWindow("FrmBordure", parent, TOwnerEnd::LeavesWindow)
{
    SetHelpKey(this, THelpContext::Bordure);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSides());
    layout->addWidget(buildColors());
    m_reset = NewNamed<QPushButton>(QStringLiteral("Reset"), this);
    // Reset is inserted at position 0 of the row that addOkCancel returns, so it comes before OK
    // and Cancel.
    addOkCancel(layout, [this] { Ok(); }, { .Stretch = false })->insertWidget(0, m_reset);
    connect(m_reset, &QPushButton::clicked, this, &TFrmBordure::Reset);

    // m_option keeps every field that was read, so Option can return the fields without a control
    // unchanged.
    ReadBordureOption(m_option);
    const bool on[]
        = { m_option.LeftBordure, m_option.RightBordure, m_option.TopBordure, m_option.BottomBordure };
    const int length[]
        = { m_option.LeftLength, m_option.RightLength, m_option.TopLength, m_option.BottomLength };
    // The arrays follow the order left, right, top, bottom, the same order as m_sides and the name
    // tables.
    for (int i = 0; i < 4; ++i) {
        m_sides[i].Check->setChecked(on[i]);
        m_sides[i].Length->setValue(length[i]);
    }
    // ApplyLanguage sets texts on controls built above, so it must come after buildSides and
    // buildColors.
    ApplyLanguage();
    // Makes the border colour the first target and draws all three images.
    ImgBorderColorClick(BorderTarget);
}

QGroupBox *TFrmBordure::buildSides()
{
    m_style = NewNamed<QGroupBox>(QStringLiteral("Bordure_Style"), this);
    auto *grid = new QGridLayout(m_style);
    for (int i = 0; i < 4; ++i) {
        TSideControls &s = m_sides[i];
        s.Check = NewNamed<QCheckBox>(QString::fromLatin1(kCheckNames[i]), m_style);
        // Lengths of 0 draw nothing on the side; the pattern's widest extent is the most
        // that can matter.
        s.Length = NewNamed<QSpinBox>(QString::fromLatin1(kLengthNames[i]), m_style);
        s.Length->setRange(0, 65535);
        // Places two sides per row. For example, i = 3 goes to row 1, with its check box in column
        // 2 and its length in column 3.
        grid->addWidget(s.Check, i / 2, (i % 2) * 2);
        grid->addWidget(s.Length, i / 2, (i % 2) * 2 + 1);
    }
    return m_style;
}

QWidget *TFrmBordure::buildColors()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    // Read as a sentence: border colour ... at (background) ... around (foreground).
    for (int tag : { BorderTarget, BackgroundTarget, ForegroundTarget }) {
        // The tag indexes m_labels, m_swatches and both name tables at once.
        m_labels[tag] = NewNamed<QLabel>(QString::fromLatin1(kLabelNames[tag]), box);
        m_swatches[tag] = new TColorSwatch(QString::fromLatin1(kImageNames[tag]), box);
        row->addWidget(m_labels[tag]);
        row->addWidget(m_swatches[tag]);
        connect(m_swatches[tag], &TColorSwatch::clicked, this,
            [this, tag] { ImgBorderColorClick(TColorTarget(tag)); });
    }
    return box;
}

void TFrmBordure::ApplyLanguage()
{
    // Titled by its command, so that the window says what it does.
    setWindowTitle(GetUiString(UiKey::MainMenu::Bordure));
    const QString section = QStringLiteral("Bordure");
    // Texts are looked up in the "Bordure" section by object name, so renaming a control changes
    // which string it gets.
    m_style->setTitle(GetUiString(section, m_style->objectName()));
    for (const TSideControls &s : m_sides)
        s.Check->setText(GetUiString(section, s.Check->objectName()));
    for (QLabel *label : m_labels)
        label->setText(GetUiString(section, label->objectName()));
    // How each colour is set: the image first, then a colour in the pattern.
    m_swatches[BorderTarget]->setToolTip(GetUiString(UiKey::Bordure::ImgBorderColor_Hint));
    m_swatches[BackgroundTarget]->setToolTip(GetUiString(UiKey::Bordure::ImgBackgroud_Hint));
    m_swatches[ForegroundTarget]->setToolTip(GetUiString(UiKey::Bordure::ImgForeGround_Hint));
    for (int tag : { BorderTarget, BackgroundTarget, ForegroundTarget })
        m_labels[tag]->setToolTip(m_swatches[tag]->toolTip());
    m_reset->setText(GetUiString(section, m_reset->objectName()));
    TDocumentToolWindow::ApplyLanguage();
}

void TFrmBordure::SetGrid(TPatternGrid *grid, QObject *gridOwner)
{
    // The base class stores the grid first, so Grid() already returns the new grid when the images
    // are redrawn from its palette.
    TDocumentToolWindow::SetGrid(grid, gridOwner);
    showColors();
}

// Each image shows its index's colour in the palette of the grid worked on now.
void TFrmBordure::showColors()
{
    const TPatternGrid *grid = Grid();
    const std::uint8_t index[] = { m_colors.Border, m_colors.Background, m_colors.Foreground };
    for (int tag = 0; tag < 3; ++tag) {
        // With no grid, every image shows black.
        QColor color = Qt::black;
        if (grid) {
            const TPaletteEntry &e = grid->Palette()[index[tag]];
            color = QColor(e.Red, e.Green, e.Blue);
        }
        m_swatches[tag]->SetColor(color);
        // Only the image whose tag equals m_colorTarget is marked as the target.
        m_swatches[tag]->SetTarget(tag == m_colorTarget);
    }
}

void TFrmBordure::ImgBorderColorClick(TColorTarget target)
{
    m_colorTarget = target;
    showColors();
}

void TFrmBordure::ColorPicked(int index)
{
    // Only the low byte is kept. For example, 258 (0x102) sets index 2.
    const auto value = std::uint8_t(index & 0xFF);
    switch (m_colorTarget) {
    case BorderTarget:
        m_colors.Border = value;
        break;
    case BackgroundTarget:
        m_colors.Background = value;
        break;
    case ForegroundTarget:
        m_colors.Foreground = value;
        break;
    }
    showColors();
}

TBordureOption TFrmBordure::Option() const
{
    // Starts from m_option, so settings fields that have no control here pass through as read.
    TBordureOption o = m_option;
    o.LeftBordure = m_sides[0].Check->isChecked();
    o.RightBordure = m_sides[1].Check->isChecked();
    o.TopBordure = m_sides[2].Check->isChecked();
    o.BottomBordure = m_sides[3].Check->isChecked();
    o.LeftLength = m_sides[0].Length->value();
    o.RightLength = m_sides[1].Length->value();
    o.TopLength = m_sides[2].Length->value();
    o.BottomLength = m_sides[3].Length->value();
    return o;
}

void TFrmBordure::Reset()
{
    // Restores the default colours and makes the border the target again; the sides and lengths
    // stay as they are.
    m_colors = TBordureColors();
    ImgBorderColorClick(BorderTarget);
}

void TFrmBordure::Ok()
{
    TPatternGrid *grid = Grid();
    // With no grid, nothing is applied and applied() is not emitted.
    if (!grid)
        return;
    // The grid's picture objects are taken anew at each OK: the grid replaces them.
    ApplyBordureToGrid(*grid, Option(), m_colors);
    // The window stays open after OK, so it can apply again.
    Q_EMIT applied();
}

void TFrmBordure::closeEvent(QCloseEvent *event)
{
    // Stores the sides and lengths every time the window closes, whichever button was used.
    WriteBordureOption(Option());
    QWidget::closeEvent(event);
}
