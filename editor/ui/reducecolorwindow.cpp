/*
 * Builds the colour reduction tool window. It holds mode and parameter boxes, a row of head
 * colours and OK/Cancel/expand buttons, and when expanded it adds the group grid, the move buttons
 * and the unassigned colours. Every user action calls a model method; when that method reports a
 * change, refresh rewrites every control from the model, with m_refreshing set so the controls'
 * own signals do not feed back. OK applies through the model, which may ask the user through
 * m_ask. The colour difference is read from settings at start and written back on close.
 */
#include "editor/ui/reducecolorwindow.h"

#include "core/settings/settings.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/ui/colorcellgrid.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The cells of all three grids are CellSize pixels square. The unassigned grid shows six colours
// per row, so index = row * 6 + column.
constexpr int CellSize = 24;
constexpr int UnassignedColumns = 6;
// The difference box takes one digit more than the difference can have, so that a number
// over the most is typed whole and refused with a message rather than cut short unseen.
constexpr int ColorLeftTyped = 9999;

TColorCellGrid *colorGrid(const char *name, QWidget *parent)
{
    auto *grid = NewNamed<TColorCellGrid>(QString::fromLatin1(name), parent);
    grid->SetDefaultColWidth(CellSize);
    grid->SetDefaultRowHeight(CellSize);
    return grid;
}

// What the designer does in each mode, for the status bar.
QString modeHint(TReduceMode mode)
{
    switch (mode) {
    case TReduceMode::ManualReduce:
        return GetUiMessage(UiKey::String::ReduceColorManualHint);
    case TReduceMode::ManualCombine:
        return GetUiMessage(UiKey::String::ReduceColorHint);
    // Automatic mode and any other value share the automatic hint.
    default:
        return GetUiMessage(UiKey::String::ReduceColorAutoHint);
    }
}

QColor itemColor(const TPaletteItem &item)
{
    return QColor(item.Color.Red, item.Color.Green, item.Color.Blue);
}
} // namespace

TFrmReduceColor::TFrmReduceColor(QWidget *parent)
    : TDocumentToolWindow("FrmReduceColor", parent, TOwnerEnd::ClosesWindow)
{
    // This is the confirmation the model's Apply may call. It returns true only when the user
    // presses Ok.
    m_ask = [this] {
        return QMessageBox::question(this, GetUiMessage(UiKey::String::ConfigHint),
                   GetUiMessage(UiKey::String::ColorNotAllMapped), QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(buildModes());
    layout->addWidget(buildHeads());
    layout->addWidget(buildButtons());
    // Only the lower part takes stretch, so extra height goes to the grids.
    layout->addWidget(buildLower(), 1);
    auto *status = NewNamed<QStatusBar>(QStringLiteral("SbrHint"), this);
    status->setSizeGripEnabled(false);
    m_usedText = new QLabel(status);
    m_hintText = NewNamed<QLabel>(QStringLiteral("LblModeHint"), status);
    status->addWidget(m_usedText);
    status->addWidget(m_hintText, 1);
    layout->addWidget(status);

    // The stored colour difference goes straight into the model. The box shows it at the final
    // refresh.
    m_model.SetColorLeft(ReadColorLeft());
    connectModes();
    connectGrids();
    connectMoves();
    ApplyLanguage();
    // setExpanded needs the lower widget and the expand button made by the builders above. The
    // window starts collapsed, and refresh runs last so every control starts from the model.
    setExpanded(false);
    refresh();
}

TFrmReduceColor *TFrmReduceColor::CreateWithGrid(TPatternGrid *grid, QObject *gridOwner, QWidget *parent)
{
    auto *window = new TFrmReduceColor(parent);
    window->SetGrid(grid, gridOwner);
    return window;
}

QWidget *TFrmReduceColor::buildModes()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes a titled box holding two radio buttons side by side. Radio buttons are exclusive only
    // among siblings, so the reduce pair and the combine pair do not affect each other.
    const auto radioPair = [row](QGroupBox *&box, const char *name, QRadioButton *&a, QRadioButton *&b) {
        box = NewNamed<QGroupBox>(QString::fromLatin1(name), row);
        a = new QRadioButton(box);
        b = new QRadioButton(box);
        auto *inner = new QHBoxLayout(box);
        inner->addWidget(a);
        inner->addWidget(b);
    };
    radioPair(m_reduceBox, "RgpReduceColor", m_reduceAuto, m_reduceManual);
    radioPair(m_combineBox, "RgpCombineStyle", m_combineAuto, m_combineManual);
    m_reduceAuto->setChecked(true);
    m_combineAuto->setChecked(true);

    m_paramBox = new QGroupBox(row);
    auto *params = new QHBoxLayout(m_paramBox);
    m_countLabel = new QLabel(m_paramBox);
    m_colorCount = NewNamed<QSpinBox>(QStringLiteral("RdtColorCount"), m_paramBox);
    // The real range comes from the model's MaxColorCount in refresh.
    m_colorCount->setRange(1, 1);
    m_leftLabel = new QLabel(m_paramBox);
    m_colorLeft = NewNamed<QSpinBox>(QStringLiteral("RdtColorLeft"), m_paramBox);
    // The box accepts values up to ColorLeftTyped, so larger numbers reach the handler, which
    // refuses anything above TColorReduction::MaxColorLeft.
    m_colorLeft->setRange(0, ColorLeftTyped);
    params->addWidget(m_countLabel);
    params->addWidget(m_colorCount);
    params->addWidget(m_leftLabel);
    params->addWidget(m_colorLeft);
    layout->addWidget(m_reduceBox);
    layout->addWidget(m_combineBox);
    layout->addWidget(m_paramBox);
    return row;
}

QWidget *TFrmReduceColor::buildHeads()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headsLabel = new QLabel(row);
    m_heads = colorGrid("GrdSelectedColor", row);
    // One row of cells, the frame on both sides and 18 more pixels.
    m_heads->setFixedHeight(CellSize + 2 * m_heads->frameWidth() + 18);
    layout->addWidget(m_headsLabel);
    layout->addWidget(m_heads, 1);
    return row;
}

QPushButton *TFrmReduceColor::button(const char *name, QWidget *parent)
{
    auto *b = NewNamed<QPushButton>(QString::fromLatin1(name), parent);
    return b;
}

QWidget *TFrmReduceColor::buildButtons()
{
    auto *row = new QWidget(this);
    m_ok = button("BtnOk", row);
    m_cancel = button("BtnCancel", row);
    m_expanding = button("BtnExpanding", row);
    QHBoxLayout *layout = NewButtonRow({ m_ok, m_cancel, m_expanding });
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // The expand button toggles the lower part, and setExpanded also swaps its caption.
    connect(m_expanding, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    return row;
}

// The groups (head, arrow, members), the move buttons and the unassigned colours.
QWidget *TFrmReduceColor::buildLower()
{
    m_lower = new QWidget(this);
    auto *layout = new QHBoxLayout(m_lower);
    layout->setContentsMargins(0, 0, 0, 0);
    m_groups = colorGrid("GrdCombineColor", m_lower);
    m_unassigned = colorGrid("GrdNoSelectedColor", m_lower);
    auto *buttons = new QVBoxLayout;
    m_moveLeft = button("BbnMoveLeft", m_lower);
    m_moveRight = button("BbnMoveRight", m_lower);
    m_moveAllLeft = button("BbnMoveAllLeft", m_lower);
    m_moveAllRight = button("BbnMoveAllRight", m_lower);
    m_auto = button("Auto", m_lower);
    m_clearAll = button("Clear_All", m_lower);
    m_moveLeft->setText(QStringLiteral("<"));
    m_moveRight->setText(QStringLiteral(">"));
    m_moveAllLeft->setText(QStringLiteral("<<"));
    m_moveAllRight->setText(QStringLiteral(">>"));
    for (QPushButton *b : { m_moveLeft, m_moveRight, m_moveAllLeft, m_moveAllRight, m_auto, m_clearAll })
        buttons->addWidget(b);
    // The groups take three parts of the width and the unassigned colours two.
    layout->addWidget(m_groups, 3);
    layout->addLayout(buttons);
    layout->addWidget(m_unassigned, 2);
    return m_lower;
}

void TFrmReduceColor::connectModes()
{
    // While refresh is writing the model into these controls the handlers return at once, so no
    // mode is entered again from inside refresh.
    connect(m_reduceManual, &QRadioButton::toggled, this, [this](bool manual) {
        if (m_refreshing)
            return;
        // Ticking manual reduce starts manual reduction; unticking it returns to automatic.
        m_model.EnterMode(manual ? TReduceMode::ManualReduce : TReduceMode::Automatic);
        refresh();
    });
    connect(m_combineManual, &QRadioButton::toggled, this, [this](bool manual) {
        // The combine pair is ignored in automatic mode, where refresh also disables its box.
        if (m_refreshing || m_model.Mode() == TReduceMode::Automatic)
            return;
        m_model.EnterMode(manual ? TReduceMode::ManualCombine : TReduceMode::ManualReduce);
        refresh();
        // Switching combining to manual also asks for the colour pick tool, because picks make
        // heads through PickColor.
        if (manual)
            Q_EMIT colorPickToolWanted();
    });
    // A number box left empty changes nothing; a value re-enters the mode.
    connect(m_colorCount, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_refreshing && !m_colorCount->text().isEmpty()) {
            m_model.SetColorCount(value);
            refresh();
        }
    });
    connect(m_colorLeft, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_refreshing || m_colorLeft->text().isEmpty())
            return;
        if (value > TColorReduction::MaxColorLeft) {
            refresh(); // the box shows the difference in use again
            // The message takes the maximum as its first argument and the refused value as its
            // second.
            showMessage(GetUiMessage(UiKey::String::ColorDifferenceRange)
                            .arg(TColorReduction::MaxColorLeft)
                            .arg(value));
            return;
        }
        m_model.SetColorLeft(value);
        refresh();
    });
}

void TFrmReduceColor::connectGrids()
{
    m_heads->OnDrawCell
        = [this](TIDrawGrid *, int col, int row, const QRect &rect, unsigned) { drawHead(col, row, rect); };
    m_groups->OnDrawCell
        = [this](TIDrawGrid *, int col, int row, const QRect &rect, unsigned) { drawGroup(col, row, rect); };
    m_unassigned->OnDrawCell = [this](TIDrawGrid *, int col, int row, const QRect &rect, unsigned) {
        drawUnassigned(col, row, rect);
    };
    // The heads row has one cell per group, so the column is the group index.
    m_heads->OnSelectCell = [this](TIDrawGrid *, int col, int, bool &) {
        m_model.SetCurGroup(col);
        refresh();
    };
    // In the group grid each row is a group: column 0 is the head, column 1 the arrow, and columns
    // from 2 on are members, so member = col - 2. A click on the head or the arrow changes only
    // the current group.
    m_groups->OnSelectCell = [this](TIDrawGrid *, int col, int row, bool &) {
        m_model.SetCurGroup(row);
        if (col >= 2)
            m_model.SetCurMember(col - 2);
        refresh();
    };
    // Cell (col, row) maps to unassigned index row * 6 + col; for example row 2, column 3 is index
    // 15.
    m_unassigned->OnSelectCell = [this](TIDrawGrid *, int col, int row, bool &) {
        m_model.SetCurUnassigned(row * UnassignedColumns + col);
        refresh();
    };
    // Double-clicking a head drops that group. The window refreshes only if DropHead reports a
    // change.
    m_heads->OnDoubleClickCell = [this](int col, int) { moved(m_model.DropHead(col)); };
    m_groups->OnDoubleClickCell = [this](int col, int row) {
        // Column 0 drops the row's group. Column 1, the arrow, has no double-click action.
        if (col == 0) {
            moved(m_model.DropHead(row));
        } else if (col >= 2 && row < m_model.GroupCount()) {
            // Only a cell that holds a colour moves it: an empty one would move the
            // current member instead.
            m_model.SetCurGroup(row);
            if (m_model.SetCurMember(col - 2))
                moved(m_model.MoveLeft());
        }
    };
    m_unassigned->OnDoubleClickCell = [this](int col, int row) {
        // The colour moves only when SetCurUnassigned accepts the index, so a double-click on an
        // empty trailing cell does nothing.
        if (m_model.SetCurUnassigned(row * UnassignedColumns + col))
            moved(m_model.MoveRight());
    };
    // A right click on a member or an unassigned colour makes it a head, as a pick does.
    m_groups->OnRightClickCell = [this](int col, int row) {
        // Bounds are checked against both the group count and that group's length, because the
        // grid has MaxGroupLen member columns and shorter groups leave empty cells.
        if (col >= 2 && row < m_model.Groups().size() && col - 2 < m_model.Groups()[row].size())
            ColorPicked(m_model.Groups()[row][col - 2].Index);
    };
    m_unassigned->OnRightClickCell = [this](int col, int row) {
        const int i = row * UnassignedColumns + col;
        if (i < m_model.Unassigned().size())
            ColorPicked(m_model.Unassigned()[i].Index);
    };
}

void TFrmReduceColor::connectMoves()
{
    connect(m_moveLeft, &QPushButton::clicked, this, [this] { moved(m_model.MoveLeft()); });
    connect(m_moveRight, &QPushButton::clicked, this, [this] { moved(m_model.MoveRight()); });
    connect(m_moveAllLeft, &QPushButton::clicked, this, [this] { moved(m_model.MoveAllLeft()); });
    connect(m_moveAllRight, &QPushButton::clicked, this, [this] { moved(m_model.MoveAllRight()); });
    connect(m_auto, &QPushButton::clicked, this, [this] { moved(m_model.AutoAssign()); });
    connect(m_clearAll, &QPushButton::clicked, this, [this] { moved(m_model.ClearAll()); });
}

// Every move, drop, pick and assignment ends here; a false result skips the refresh.
void TFrmReduceColor::moved(bool changed)
{
    if (changed)
        refresh();
}

void TFrmReduceColor::SetGrid(TPatternGrid *grid, QObject *gridOwner)
{
    // The window goes with its document.
    TDocumentToolWindow::SetGrid(grid, gridOwner);
    m_model.SetGrid(grid);
    refresh();
}

void TFrmReduceColor::ColorPicked(int index)
{
    moved(m_model.PickColor(index));
}

void TFrmReduceColor::SyncPalette()
{
    // The window reloads only when a grid is set and the model reports its palette as no longer
    // current, so a palette notice it already matches leaves the model as it is.
    if (Grid() && !m_model.PaletteCurrent()) {
        m_model.Reload();
        refresh();
    }
}

bool TFrmReduceColor::Ok()
{
    QString message;
    // Apply may ask through m_ask. The window refreshes whatever the outcome, shows any message
    // the model returned, and reports success only for TReduceApply::Applied.
    const TReduceApply result = m_model.Apply(m_ask, &message);
    refresh();
    if (!message.isEmpty())
        showMessage(message);
    return result == TReduceApply::Applied;
}

void TFrmReduceColor::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::ReduceColor::Reduce_Color_Caption));
    m_reduceBox->setTitle(GetUiString(UiKey::ReduceColor::Reduce_Color_Caption));
    m_combineBox->setTitle(GetUiString(UiKey::ReduceColor::Covering_Color));
    m_paramBox->setTitle(GetUiString(UiKey::ReduceColor::Parameter));
    for (QRadioButton *b : { m_reduceAuto, m_combineAuto })
        b->setText(GetUiString(UiKey::ReduceColor::Auto));
    for (QRadioButton *b : { m_reduceManual, m_combineManual })
        b->setText(GetUiString(UiKey::ReduceColor::Manual));
    m_countLabel->setText(GetUiString(UiKey::ReduceColor::Color_Count));
    m_leftLabel->setText(GetUiString(UiKey::ReduceColor::Color_Difference));
    m_headsLabel->setText(GetUiString(UiKey::ReduceColor::Selected_Color));
    m_auto->setText(GetUiString(UiKey::ReduceColor::Auto));
    m_clearAll->setText(GetUiString(UiKey::ReduceColor::Clear_All));
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
    m_expanding->setText(m_expanded ? GetUiString(UiKey::ReduceColor::Truncate)
                                    : GetUiString(UiKey::ReduceColor::BtnExpanding));
    refresh();
}

void TFrmReduceColor::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_lower->setVisible(expanded);
    // The expand button's caption shows the action the next click performs.
    m_expanding->setText(
        expanded ? GetUiString(UiKey::ReduceColor::Truncate) : GetUiString(UiKey::ReduceColor::BtnExpanding));
    // The two heights are the window's own: the lower grids are hidden, not squeezed.
    setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
    // As wide as the boxes' captions and the status texts need.
    resize(std::max({ width(), 560, sizeHint().width() }), height());
}

// Every control from the model: the boxes, the modes and what they enable, the grids' sizes
// and the status.
void TFrmReduceColor::refresh()
{
    // Nothing is touched until the parameter boxes have been built.
    if (!m_colorCount)
        return;
    // m_refreshing stays set through every setter below, so the connected handlers ignore the
    // signals those setters emit. It is cleared only at the end, and this method has no early
    // return after this point.
    m_refreshing = true;
    const TReduceMode mode = m_model.Mode();
    // The range is set before the value, because setValue clamps to the old range. For example, a
    // count of 40 would be cut down to 1 under the first range of 1..1.
    m_colorCount->setRange(1, m_model.MaxColorCount());
    m_colorCount->setValue(m_model.ColorCount());
    m_colorLeft->setValue(m_model.ColorLeft());
    // Manual combine implies manual reduce, so the reduce pair shows manual in both manual modes.
    m_reduceManual->setChecked(mode == TReduceMode::ManualReduce || mode == TReduceMode::ManualCombine);
    m_reduceAuto->setChecked(!m_reduceManual->isChecked());
    m_combineManual->setChecked(mode == TReduceMode::ManualCombine);
    m_combineAuto->setChecked(!m_combineManual->isChecked());
    // The count is editable only in automatic mode and the combine choice only in the manual
    // modes. The move buttons work only in manual combining.
    m_colorCount->setEnabled(mode == TReduceMode::Automatic);
    m_combineBox->setEnabled(mode == TReduceMode::ManualReduce || mode == TReduceMode::ManualCombine);
    const bool moves = mode == TReduceMode::ManualCombine;
    for (QPushButton *b : { m_moveLeft, m_moveRight, m_moveAllLeft, m_moveAllRight, m_auto, m_clearAll })
        b->setEnabled(moves);
    // OK is enabled only while a grid is attached.
    m_ok->setEnabled(Grid() != nullptr);

    const int groups = m_model.GroupCount();
    // The grids are sized from the model: one head cell per group, and each group row has a head,
    // an arrow and as many member columns as the longest group. Unassigned rows are rounded up, so
    // 13 colours in rows of 6 make 3 rows.
    m_heads->SetCells(groups, 1);
    m_groups->SetCells(2 + m_model.MaxGroupLen(), groups);
    const int rest = int(m_model.Unassigned().size());
    m_unassigned->SetCells(UnassignedColumns, (rest + UnassignedColumns - 1) / UnassignedColumns);
    for (TColorCellGrid *g : { m_heads, m_groups, m_unassigned })
        g->viewport()->update();
    m_usedText->setText(GetUiMessage(UiKey::String::ColorCount) + QString::number(m_model.UsedCount()));
    m_hintText->setText(modeHint(mode));
    m_hintText->setToolTip(m_hintText->text());
    m_refreshing = false;
}

void TFrmReduceColor::drawHead(int col, int, const QRect &rect)
{
    QPainter &p = *m_heads->Canvas();
    const bool has = col < m_model.GroupCount();
    // Columns past the group count are drawn empty with index -1.
    const QColor color = has ? itemColor(m_model.Pairs()[col]) : QColor();
    TColorCellGrid::PaintNumberedCell(
        p, rect, has ? &color : nullptr, has ? m_model.Pairs()[col].Index : -1, col == m_model.CurGroup());
}

void TFrmReduceColor::drawGroup(int col, int row, const QRect &rect)
{
    QPainter &p = *m_groups->Canvas();
    if (row >= m_model.GroupCount()) {
        TColorCellGrid::PaintNumberedCell(p, rect, nullptr, -1, false);
        return;
    }
    // Column 1 of an existing group is drawn as an arrow instead of a colour.
    if (col == 1) { // the arrow from the head to its members
        p.fillRect(rect, Qt::white);
        const int y = rect.center().y();
        p.setPen(QPen(Qt::black, 2));
        // A 2-pixel line crosses the cell, and two short strokes at its right end form the
        // arrowhead.
        p.drawLine(rect.left() + 3, y, rect.right() - 3, y);
        p.drawLine(rect.right() - 3, y, rect.right() - 8, y - 4);
        p.drawLine(rect.right() - 3, y, rect.right() - 8, y + 4);
        return;
    }
    const TOnePaletteArray &members = m_model.Groups()[row];
    const bool head = col == 0;
    const int member = col - 2;
    // The head column always has a colour; a member column has one only up to that group's length.
    const bool has = head || member < members.size();
    const TPaletteItem *item = !has ? nullptr : head ? &m_model.Pairs()[row] : &members[member];
    const QColor color = item ? itemColor(*item) : QColor();
    // Only the current group's head, or its current member, is drawn as current.
    const bool current = row == m_model.CurGroup() && (head || member == m_model.CurMember());
    TColorCellGrid::PaintNumberedCell(p, rect, item ? &color : nullptr, item ? item->Index : -1, current);
}

void TFrmReduceColor::drawUnassigned(int col, int row, const QRect &rect)
{
    const int i = row * UnassignedColumns + col;
    const TOnePaletteArray &rest = m_model.Unassigned();
    // Trailing cells past the unassigned list are drawn empty.
    const bool has = i < rest.size();
    const QColor color = has ? itemColor(rest[i]) : QColor();
    TColorCellGrid::PaintNumberedCell(*m_unassigned->Canvas(), rect, has ? &color : nullptr,
        has ? rest[i].Index : -1, i == m_model.CurUnassigned());
}

void TFrmReduceColor::closeEvent(QCloseEvent *event)
{
    // The box's colour difference is saved on every close, Cancel included, and the next window's
    // constructor reads it back.
    WriteColorLeft(m_colorLeft->value());
    QWidget::closeEvent(event);
}
