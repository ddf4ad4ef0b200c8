/*
 * A document tool window that tiles a chosen weave over selected palette colours of the grid.
 * Colours arrive as WM_COLORPICKED events caught from m_colorSource. Each one is appended both to
 * m_colors and to a two-column table holding a swatch and a float text, so row i of the table
 * always matches entry i. The weave comes from a file dialog or from the grid's picked weave. Tile
 * stores the parameters, then passes the weave, the colours with their typed float texts, Param
 * and FloatRule to TileWeaveOverColors, and shows any error through the message handler. The event
 * filter is installed in the constructor and removed in the destructor.
 */
#include "editor/ui/tileweavewindow.h"

#include "core/base/messages.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "weave/weavefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmTileWeave::TFrmTileWeave(QObject *colorSource, QWidget *parent)
    : TDocumentToolWindow("FrmTileWeave", parent, TOwnerEnd::LeavesWindow)
    , m_colorSource(colorSource)
{
    // Messages go to a critical message box under the tile error caption.
    SetMessageHandler([this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::TileErrorCaption), text);
    });

    auto *layout = new QVBoxLayout(this);
    // Margins fill grid rows 0 and 1, so buildConditions places its widgets in rows 2 and 3 of the
    // same grid.
    QGridLayout *margins = buildMargins();
    buildConditions(margins);
    layout->addLayout(margins);
    layout->addLayout(buildWeaveRow());
    layout->addWidget(buildColorTable(), 1);
    buildButtons(layout);

    // The window keeps its size as colours are picked: the OK button stays where the pointer
    // left it, and the list scrolls once it holds more colours than it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Texts come first, then default parameters. The final SetWeave with an empty weave makes the
    // name label read "-".
    ApplyLanguage();
    SetParam(TTileWeaveParam {});
    SetWeave(TWeaveArray(), QString());
    // A source is watched only when one is given. eventFilter ignores every other object.
    if (m_colorSource)
        m_colorSource->installEventFilter(this);
}

// The four untiled margins, two a row: each side's box and its length.
QGridLayout *TFrmTileWeave::buildMargins()
{
    auto *margins = new QGridLayout;
    const struct {
        QCheckBox *&box;
        QSpinBox *&length;
        const char *boxName, *lengthName;
    } sides[] = { { m_margins.Left, m_margins.LeftLength, "Left_Remain", "RdtLeftLength" },
        { m_margins.Right, m_margins.RightLength, "Right_Remain", "RdtRightLength" },
        { m_margins.Top, m_margins.TopLength, "Top_Remain", "RdtTopLength" },
        { m_margins.Bottom, m_margins.BottomLength, "Bottom_Remain", "RdtBottomLength" } };
    int row = 0;
    for (const auto &s : sides) {
        // The object names double as text keys: ApplyLanguage looks up each box's caption by its
        // object name.
        s.box = NewNamed<QCheckBox>(QString::fromLatin1(s.boxName), this);
        s.length = NewSpinBox(s.lengthName, 1, 99, this);
        // Two sides to a row. For example, row counter 0 (left) goes to cells (0,0) and (0,1), 1
        // (right) to (0,2) and (0,3), 2 (top) to (1,0) and (1,1), and 3 (bottom) to (1,2) and
        // (1,3).
        margins->addWidget(s.box, row / 2, (row % 2) * 2);
        margins->addWidget(s.length, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    return margins;
}

// The float length, the colour-change hint and the point and float conditions, in the
// rows under the margins.
void TFrmTileWeave::buildConditions(QGridLayout *grid)
{
    m_floatLabel = new QLabel(this);
    m_margins.Float = NewSpinBox("RdtFloat", 0, 99, this);
    m_changeColorHint = NewNamed<QCheckBox>(QStringLiteral("Change_Color_Hint"), this);
    m_pointLabel = new QLabel(this);
    m_pointCondition = NewNamed<QComboBox>(QStringLiteral("Change_Or_Search_Point_Condition"), this);
    m_floatConditionLabel = new QLabel(this);
    m_floatCondition = NewNamed<QComboBox>(QStringLiteral("Float_Condition"), this);
    // Two empty items per combo are placeholders that ApplyLanguage fills. Their order, 0 then 1,
    // is what SetParam, Param, SetFloatRule and FloatRule rely on.
    m_pointCondition->addItems({ QString(), QString() });
    m_floatCondition->addItems({ QString(), QString() });
    grid->addWidget(m_floatLabel, 2, 0);
    grid->addWidget(m_margins.Float, 2, 1);
    // The colour-change hint spans two columns next to the float length.
    grid->addWidget(m_changeColorHint, 2, 2, 1, 2);
    grid->addWidget(m_pointLabel, 3, 0);
    grid->addWidget(m_pointCondition, 3, 1);
    grid->addWidget(m_floatConditionLabel, 3, 2);
    grid->addWidget(m_floatCondition, 3, 3);
}

QHBoxLayout *TFrmTileWeave::buildWeaveRow()
{
    m_weaveName = NewNamed<QLabel>(QStringLiteral("WeaveName"), this);
    m_weaveFile = NewNamed<QPushButton>(QStringLiteral("WeaveFile"), this);
    auto *weaveRow = new QHBoxLayout;
    weaveRow->addWidget(m_weaveName, 1);
    weaveRow->addWidget(m_weaveFile);
    connect(m_weaveFile, &QPushButton::clicked, this, &TFrmTileWeave::chooseWeaveFile);
    return weaveRow;
}

// The chosen colours: a swatch and the float lengths typed for each.
QTableWidget *TFrmTileWeave::buildColorTable()
{
    m_table = NewNamed<QTableWidget>(QStringLiteral("DrdSelectedColor"), 0, 2, this);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(0, 40);
    // The height fits exactly ShownColors rows. More colours scroll instead of growing the window.
    m_table->setFixedHeight(
        ShownColors * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
    return m_table;
}

void TFrmTileWeave::buildButtons(QVBoxLayout *layout)
{
    m_reset = NewNamed<QPushButton>(QStringLiteral("Reset"), this);
    m_save = NewNamed<QPushButton>(QStringLiteral("Save_Parameter"), this);
    QHBoxLayout *buttons
        = addOkCancel(layout, [this] { Tile(); }, { .Stretch = false, .EnterAccepts = false });
    buttons->insertWidget(0, m_reset);
    buttons->insertWidget(1, m_save);
    connect(m_reset, &QPushButton::clicked, this, &TFrmTileWeave::Reset);
    connect(m_save, &QPushButton::clicked, this, &TFrmTileWeave::SaveParameter);
}

TFrmTileWeave::~TFrmTileWeave()
{
    if (m_colorSource)
        m_colorSource->removeEventFilter(this);
}

void TFrmTileWeave::ApplyLanguage()
{
    const QString section = QStringLiteral("TileWeave");
    setWindowTitle(GetUiMessage(UiKey::String::TileWeaveCaption));
    for (QCheckBox *b :
        { m_margins.Left, m_margins.Right, m_margins.Top, m_margins.Bottom, m_changeColorHint })
        b->setText(GetUiString(section, b->objectName()));
    m_floatLabel->setText(GetUiString(UiKey::TileWeave::Float_Hint));
    m_pointLabel->setText(GetUiString(UiKey::TileWeave::Change_Or_Search_Point_Condition));
    m_floatConditionLabel->setText(GetUiString(UiKey::TileWeave::Float_Condition));
    m_pointCondition->setItemText(0, GetUiString(UiKey::TileWeave::High_Point));
    m_pointCondition->setItemText(1, GetUiString(UiKey::TileWeave::Low_Point));
    m_floatCondition->setItemText(0, GetUiString(UiKey::TileWeave::Less_Than));
    m_floatCondition->setItemText(1, GetUiString(UiKey::TileWeave::Equal_To));
    m_weaveFile->setText(GetUiMessage(UiKey::String::TileWeaveFile));
    m_reset->setText(GetUiString(UiKey::SelectedColor::Reset_Two));
    m_save->setText(GetUiString(UiKey::TileWeave::Save_Parameter));
    TDocumentToolWindow::ApplyLanguage();
    // SetWeave runs again so the name label is rebuilt from the new language's format and
    // weave-library text.
    SetWeave(m_weave, m_weaveLabel);
}

void TFrmTileWeave::SetParam(const TTileWeaveParam &p)
{
    m_margins.Show(p);
    m_changeColorHint->setChecked(p.ChangeColorHint);
    // High point is index 0 and low point is index 1.
    m_pointCondition->setCurrentIndex(p.FindHigh ? 0 : 1);
}

TTileWeaveParam TFrmTileWeave::Param() const
{
    TTileWeaveParam p;
    // Only margins, the colour hint and the point condition are read here. The float rule is read
    // separately through FloatRule.
    m_margins.ReadInto(p);
    p.ChangeColorHint = m_changeColorHint->isChecked();
    p.FindHigh = m_pointCondition->currentIndex() == 0;
    return p;
}

void TFrmTileWeave::SetFloatRule(TTileFloatRule rule)
{
    m_floatCondition->setCurrentIndex(rule == TTileFloatRule::LessThan ? 0 : 1);
}

TTileFloatRule TFrmTileWeave::FloatRule() const
{
    return m_floatCondition->currentIndex() == 0 ? TTileFloatRule::LessThan : TTileFloatRule::EqualTo;
}

void TFrmTileWeave::SetWeave(const TWeaveArray &weave, const QString &name)
{
    m_weave = weave;
    m_weaveLabel = name;
    // An empty weave shows "-". Otherwise the label shows the name with rows x columns, for
    // example "a.ovw (8 x 16)" for 8 rows of 16. weave[0] is read only when IsTileWeaveEmpty
    // reports the weave as not empty.
    const bool none = IsTileWeaveEmpty(weave);
    m_weaveName->setText(
        GetUiMessage(UiKey::String::TileWeaveName)
            .arg(none ? QStringLiteral("-")
                      : QStringLiteral("%1 (%2 x %3)").arg(name).arg(weave.length()).arg(weave[0].length())));
}

void TFrmTileWeave::TakePickedWeave()
{
    const TPatternGrid *grid = Grid();
    // With no grid, or with an empty picked weave, the current weave stays as it is.
    if (!grid || IsTileWeaveEmpty(grid->Tools().PickedWeave()))
        return;
    const QString &file = grid->Tools().PickedWeaveFile();
    SetWeave(grid->Tools().PickedWeave(),
        file.isEmpty() ? GetUiString(UiKey::TileWeave::Weave_Library) : QFileInfo(file).completeBaseName());
}

bool TFrmTileWeave::LoadWeave(const QString &fileName, QString *error)
{
    TWeaveArray weave;
    if (!LoadWeaveFile(fileName, weave, error))
        return false;
    // Weaves loaded here keep the full file name, extension included, in the label. A failed load
    // leaves the current weave in place.
    SetWeave(weave, QFileInfo(fileName).fileName());
    return true;
}

void TFrmTileWeave::chooseWeaveFile()
{
    const QString fileName = QFileDialog::getOpenFileName(this, GetUiMessage(UiKey::String::TileWeaveFile),
        QString(), QStringLiteral("%1 (*.ovw *.OVW)").arg(GetUiString(UiKey::TileWeave::Weave_Library)));
    // A cancelled dialog returns an empty name, and nothing changes.
    if (fileName.isEmpty())
        return;
    QString error;
    if (!LoadWeave(fileName, &error))
        showMessage(error);
}

void TFrmTileWeave::AddColor(int index)
{
    TPatternGrid *grid = Grid();
    // AddTileColor decides whether the index is added. When it refuses, or there is no grid, no
    // row is added, which keeps table rows aligned with m_colors.
    if (!grid || !AddTileColor(m_colors, grid->Palette(), index))
        return;
    const TTileColorEntry &e = m_colors.back();
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *swatch = new QTableWidgetItem;
    // The swatch cell is enabled but not editable. Its tooltip shows the palette index.
    swatch->setFlags(Qt::ItemIsEnabled);
    swatch->setBackground(QColor(e.Color.Red, e.Color.Green, e.Color.Blue));
    swatch->setToolTip(QString::number(e.Index));
    m_table->setItem(row, 0, swatch);
    // An empty, editable float-text cell, which Colors reads back.
    m_table->setItem(row, 1, new QTableWidgetItem(QString()));
    m_table->scrollToItem(swatch);
}

void TFrmTileWeave::SyncPalette()
{
    const TPatternGrid *grid = Grid();
    if (!grid)
        return;
    const TPalette256 &palette = grid->Palette();
    // Recolours each entry from the current palette by its stored index, keeping order and float
    // text. Table swatches are matched by row position.
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        TTileColorEntry &e = m_colors[i];
        e.Color = palette[e.Index];
        if (QTableWidgetItem *swatch = m_table->item(int(i), 0))
            swatch->setBackground(QColor(e.Color.Red, e.Color.Green, e.Color.Blue));
    }
}

TTileColorList TFrmTileWeave::Colors() const
{
    // The result is a copy of m_colors with each FloatText taken from column 1 of the same row.
    TTileColorList out = m_colors;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (const QTableWidgetItem *item = m_table->item(int(i), 1))
            out[i].FloatText = item->text();
    return out;
}

void TFrmTileWeave::SetFloatText(int row, const QString &text)
{
    // A row out of range has no item, so the call does nothing.
    if (QTableWidgetItem *item = m_table->item(row, 1))
        item->setText(text);
}

void TFrmTileWeave::Reset()
{
    // The list and the table are cleared together to keep them aligned.
    m_colors.clear();
    m_table->setRowCount(0);
    Q_EMIT colorPickToolWanted();
}

void TFrmTileWeave::storeSettings()
{
    const TTileWeaveParam param = Param();
    // Grid() may be null here and is passed on as it is. The stored parameter is also sent out
    // through settingsStored.
    StoreTileWeaveParam(param, Grid());
    Q_EMIT settingsStored(param);
}

void TFrmTileWeave::SaveParameter()
{
    storeSettings();
    close();
}

bool TFrmTileWeave::Tile()
{
    // Settings are stored first, even when there is no grid or the tiling then fails.
    storeSettings();
    TPatternGrid *grid = Grid();
    if (!grid)
        return false;
    QString error;
    if (!TileWeaveOverColors(*grid, m_weave, Colors(), Param(), FloatRule(), &error)) {
        showMessage(error);
        return false;
    }
    return true;
}

bool TFrmTileWeave::eventFilter(QObject *watched, QEvent *event)
{
    // Only WM_COLORPICKED events from the colour source that carry pick info add a colour. Every
    // event then goes to the base filter, whose result decides whether it stops here.
    if (watched == m_colorSource && event->type() == QEvent::Type(WM_COLORPICKED))
        if (const TColorPickInfo *info = static_cast<TMessageEvent *>(event)->ColorPickInfo())
            AddColor(info->Index);
    return QWidget::eventFilter(watched, event);
}
