/*
 * Builds a tool window with a radio button, a label and a colour grid for each of the protected
 * and transparent sets, backed by a TProtectTransColors model bound to the active grid. A picked
 * colour adds the grid's text colour to the chosen set. A click on a cell makes that entry current
 * and emits its palette index. Each grid's right-click actions remove one colour or all of them.
 * After any change the palette is sent from the child, the model's lists are rebuilt and both
 * grids are repainted.
 */
#include "editor/ui/protecttranscolorwindow.h"

#include "core/base/messages.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/colorcellgrid.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmDispProtATransColor::TFrmDispProtATransColor(QWidget *parent)
    : TDocumentToolWindow("FrmDispProtATransColor", parent, TOwnerEnd::ClosesWindow)
{
    auto *layout = new QGridLayout(this);
    m_protectButton = NewNamed<QRadioButton>(QStringLiteral("RbnProtectColor"), this);
    m_protectButton->setChecked(true);
    m_transButton = NewNamed<QRadioButton>(QStringLiteral("RbnTransparentColor"), this);
    m_protectLabel = new QLabel(this);
    m_transLabel = new QLabel(this);
    // The grids must exist before addMenu, which hangs the remove actions on them, and before
    // ApplyLanguage, which sets those actions' texts.
    m_protectGrid = buildGrid(TColorSetKind::Protected, "GrdProtectColor");
    m_transGrid = buildGrid(TColorSetKind::Transparent, "GrdTransparentColor");
    addMenu(m_protectGrid, TColorSetKind::Protected, "ActRemoveOneProtectColor", "ActRemoveAllProtectColor");
    addMenu(m_transGrid, TColorSetKind::Transparent, "ActRemoveOneTransparentColor",
        "ActRemoveAllTransparentColor");
    m_close = NewNamed<QPushButton>(QStringLiteral("BtnClose"), this);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    layout->addWidget(m_protectButton, 0, 0);
    layout->addWidget(m_protectLabel, 0, 1);
    layout->addWidget(m_protectGrid, 1, 0, 1, 3);
    layout->addWidget(m_transButton, 2, 0);
    layout->addWidget(m_transLabel, 2, 1);
    layout->addWidget(m_transGrid, 3, 0, 1, 3);
    layout->addWidget(m_close, 4, 2, Qt::AlignRight);
    layout->setColumnStretch(2, 1);

    connect(m_protectButton, &QRadioButton::clicked, this, [this] { Choose(TColorSetKind::Protected); });
    connect(m_transButton, &QRadioButton::clicked, this, [this] { Choose(TColorSetKind::Transparent); });
    // The labels do not react to clicks on their own. The event filter turns a press on a label
    // into choosing that label's set.
    m_protectLabel->installEventFilter(this);
    m_transLabel->installEventFilter(this);
    ApplyLanguage();
    // The window starts with the protected set chosen, matching the protect button checked above.
    Choose(TColorSetKind::Protected);
}

TFrmDispProtATransColor *TFrmDispProtATransColor::CreateWithGrid(
    TPatternGrid *grid, QObject *gridOwner, QWidget *parent)
{
    auto *window = new TFrmDispProtATransColor(parent);
    window->SetGrid(grid, gridOwner);
    return window;
}

TColorCellGrid *TFrmDispProtATransColor::buildGrid(TColorSetKind kind, const char *name)
{
    // Each grid is a fixed block of ColorSetGridColumns by ColorSetGridRows cells, CellSize pixels
    // square, with no grid lines and no scroll bars. The fixed size adds the frame on both sides,
    // so every cell stays visible.
    auto *grid = NewNamed<TColorCellGrid>(QString::fromLatin1(name), this);
    grid->SetGridLineWidth(0);
    grid->SetDefaultColWidth(CellSize);
    grid->SetDefaultRowHeight(CellSize);
    grid->SetCells(ColorSetGridColumns, ColorSetGridRows);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedSize(ColorSetGridColumns * CellSize + 2 * grid->frameWidth(),
        ColorSetGridRows * CellSize + 2 * grid->frameWidth());
    // The draw and select callbacks capture kind, so one drawCell and one ClickEntry serve both
    // grids.
    grid->OnDrawCell = [this, kind](TIDrawGrid *, int col, int row, const QRect &rect, unsigned) {
        drawCell(kind, col, row, rect);
    };
    grid->OnSelectCell = [this, kind](TIDrawGrid *, int col, int row, bool &) {
        ClickEntry(kind, ColorSetEntryAt(col, row));
    };
    return grid;
}

void TFrmDispProtATransColor::addMenu(
    TColorCellGrid *grid, TColorSetKind kind, const char *one, const char *all)
{
    auto *removeOne = NewNamed<QAction>(QString::fromLatin1(one), grid);
    auto *removeAll = NewNamed<QAction>(QString::fromLatin1(all), grid);
    connect(removeOne, &QAction::triggered, this, [this, kind] { RemoveCurrent(kind); });
    connect(removeAll, &QAction::triggered, this, [this, kind] { RemoveAll(kind); });
    grid->addAction(removeOne);
    grid->addAction(removeAll);
    // With ActionsContextMenu the grid's own actions form its right-click menu, so no menu object
    // is built.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    (kind == TColorSetKind::Protected ? m_removeOneProtect : m_removeOneTrans) = removeOne;
    (kind == TColorSetKind::Protected ? m_removeAllProtect : m_removeAllTrans) = removeAll;
}

void TFrmDispProtATransColor::SetGrid(TPatternGrid *grid, QObject *gridOwner)
{
    // The base class takes the grid and its owner first. The model is then rebound, and both grids
    // are repainted with the new document's lists.
    TDocumentToolWindow::SetGrid(grid, gridOwner);
    m_model.SetGrid(grid);
    repaintGrids();
}

void TFrmDispProtATransColor::Choose(TColorSetKind kind)
{
    m_chosen = kind;
    const bool protect = kind == TColorSetKind::Protected;
    // Both buttons are set here, so the radio buttons follow when the set is chosen through a
    // label or a grid click.
    m_protectButton->setChecked(protect);
    m_transButton->setChecked(!protect);
}

void TFrmDispProtATransColor::ColorPicked()
{
    // Nothing happens without a grid, or when Add returns false. Only a change notifies the
    // palette bar and repaints.
    if (Grid() && m_model.Add(m_chosen, Grid()->Colors().TextIndex()))
        changed();
}

void TFrmDispProtATransColor::SyncPalette()
{
    m_model.Rebuild();
    repaintGrids();
}

void TFrmDispProtATransColor::ClickEntry(TColorSetKind kind, int entry)
{
    Choose(kind);
    // The set is chosen even when SetCurrent returns false; in that case no repaint or signal
    // follows.
    if (!m_model.SetCurrent(kind, entry))
        return;
    repaintGrids();
    // entry is read only after SetCurrent accepted it. The signal carries that entry's palette
    // index, not the cell number.
    Q_EMIT currentColorChosen(m_model.List(kind)[entry].Index);
}

void TFrmDispProtATransColor::RemoveCurrent(TColorSetKind kind)
{
    if (m_model.RemoveCurrent(kind))
        changed();
}

void TFrmDispProtATransColor::RemoveAll(TColorSetKind kind)
{
    if (m_model.RemoveAll(kind))
        changed();
}

// The palette bar takes the grid's sets again, and the window its lists.
void TFrmDispProtATransColor::changed()
{
    SendPaletteFromChild();
    m_model.Rebuild();
    repaintGrids();
}

void TFrmDispProtATransColor::repaintGrids()
{
    // update only schedules a repaint of each viewport. The cells are drawn later through the
    // OnDrawCell callbacks.
    m_protectGrid->viewport()->update();
    m_transGrid->viewport()->update();
}

void TFrmDispProtATransColor::drawCell(TColorSetKind kind, int col, int row, const QRect &rect)
{
    // The painter is the canvas of the grid whose cell is being drawn, chosen by kind.
    QPainter &p = *(kind == TColorSetKind::Protected ? m_protectGrid : m_transGrid)->Canvas();
    const TOnePaletteArray &list = m_model.List(kind);
    const int entry = ColorSetEntryAt(col, row);
    // Cells past the end of the set's list are painted plain white.
    if (entry >= list.size()) {
        p.fillRect(rect, Qt::white);
        return;
    }
    const TPaletteEntry &c = list[entry].Color;
    p.fillRect(rect, QColor(c.Red, c.Green, c.Blue));
    // The current entry gets a white outer and a black inner one-pixel frame. For a 15-pixel cell
    // at (0,0), the frames cover (0,0)-(14,14) and (1,1)-(13,13), because drawRect with a
    // one-pixel pen reaches one pixel past the rectangle's width.
    if (entry == m_model.Current(kind)) {
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::white);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void TFrmDispProtATransColor::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::ProtectTransparentColor::Display_Protect_And_Transparent_Color));
    m_protectLabel->setText(GetUiString(UiKey::ProtectTransparentColor::Protect_Color));
    m_transLabel->setText(GetUiString(UiKey::ProtectTransparentColor::Transparent_Color));
    m_removeOneProtect->setText(GetUiString(UiKey::ProtectTransparentColor::Delete_Selected_Protect_Color));
    m_removeAllProtect->setText(GetUiString(UiKey::ProtectTransparentColor::Delete_All_Protect_Color));
    m_removeOneTrans->setText(GetUiString(UiKey::ProtectTransparentColor::Delete_Selected_Transparent_Color));
    m_removeAllTrans->setText(GetUiString(UiKey::ProtectTransparentColor::Delete_All_Transparent_Color));
    m_close->setText(GetUiString(UiKey::General::BtnClose));
}

bool TFrmDispProtATransColor::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses on the two labels are acted on. The event then goes on to the base filter,
    // whose result is returned, so it still reaches the label.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_protectLabel)
            Choose(TColorSetKind::Protected);
        else if (watched == m_transLabel)
            Choose(TColorSetKind::Transparent);
    }
    return QWidget::eventFilter(watched, event);
}
