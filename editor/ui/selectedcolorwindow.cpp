/*
 * A small always-on-top tool window that collects palette indices picked one at a time. It copies
 * or cuts the grid's selection limited to those indices, or to every other index when the Selected
 * button is down. CreateWithGrid builds the window and switches the grid to the colour-absorb tool
 * so that picks can arrive through Pick. Each pick, and each Reset, rebuilds the swatch list from
 * m_chosen. Apply and ApplyAll read the kept set from KeptColors, drop floating objects and copy
 * into a floating object; in Cut mode they also clear those colours from the selection and paste
 * from the clipboard. On success they emit applied and close the window, and closing deletes it.
 */
#include "editor/ui/selectedcolorwindow.h"

#include "core/base/toolid.h"
#include "core/palette/palette.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Pixel height of one swatch row. refreshList sizes the list as rows times this plus both frame
// edges.
constexpr int RowHeight = 20;
}

// A null grid is allowed. The window is still made, but the draw tool is left as it was, and
// refreshList paints every swatch white.
TFrmSelectedColor *TFrmSelectedColor::CreateWithGrid(TPatternGrid *grid, TMode mode, QWidget *owner)
{
    auto *window = new TFrmSelectedColor(grid, mode, owner);
    if (grid)
        grid->Tools().SetDrawTool(TToolId::AbsorbColor);
    return window;
}

TFrmSelectedColor::TFrmSelectedColor(TPatternGrid *grid, TMode mode, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_grid(grid)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("FrmSelectedColor"));
    // Closing deletes the window, so a caller must not use its pointer after close(), including
    // the close() that follows applied.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *buttons = new QHBoxLayout;
    m_selected = NewNamed<QPushButton>(QStringLiteral("Selected"), this);
    m_selected->setCheckable(true);
    m_reset = NewNamed<QPushButton>(QStringLiteral("Reset_Two"), this);
    m_execute = NewNamed<QPushButton>(QStringLiteral("BtnApply"), this);
    m_copyAll = NewNamed<QPushButton>(QStringLiteral("BtnCopyAll"), this);
    for (QPushButton *b : { m_selected, m_reset, m_execute, m_copyAll })
        buttons->addWidget(b);
    m_list = NewNamed<QListWidget>(QStringLiteral("DrdSelectedColor"), this);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden until the first pick. refreshList shows the list only while m_chosen is non-empty.
    m_list->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list);
    // With a fixed size constraint the window takes the layout's size hint, so adjustSize in
    // refreshList grows and shrinks it as rows come and go.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_apply = NewNamed<QAction>(QStringLiteral("ActApply"), this);
    // Backspace anywhere in this window runs the same apply as the Execute button, which just
    // forwards its click to this action.
    m_apply->setShortcut(QKeySequence(Qt::Key_Backspace));
    m_apply->setShortcutContext(Qt::WindowShortcut);
    addAction(m_apply);
    connect(m_apply, &QAction::triggered, this, [this] { applyFromWindow(false); });
    connect(m_execute, &QPushButton::clicked, m_apply, &QAction::trigger);
    connect(m_copyAll, &QPushButton::clicked, this, [this] { applyFromWindow(true); });
    connect(m_reset, &QPushButton::clicked, this, &TFrmSelectedColor::Reset);
    // Toggling swaps the caption between Selected and Ignored. KeptColors reads the same checked
    // state to decide whether the picks are kept or excluded.
    connect(m_selected, &QPushButton::toggled, this, &TFrmSelectedColor::ApplyLanguage);
    ApplyLanguage();
}

void TFrmSelectedColor::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::SelectedColor::Selected));
    m_selected->setText(GetUiString(
        m_selected->isChecked() ? UiKey::SelectedColor::Ignored : UiKey::SelectedColor::Selected));
    m_reset->setText(GetUiString(UiKey::SelectedColor::Reset_Two));
    m_execute->setText(GetUiString(UiKey::SelectedColor::Execute));
    m_copyAll->setText(
        GetUiString(m_mode == TMode::Cut ? UiKey::SelectedColor::Cut_All : UiKey::SelectedColor::Copy_All));
}

void TFrmSelectedColor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QWidget::changeEvent(event);
}

void TFrmSelectedColor::Pick(int index)
{
    // Indices outside 0..255 are ignored without a message.
    if (index < 0 || index > 255)
        return;
    const auto i = std::uint8_t(index);
    // A repeated pick moves that index to the end instead of adding a second row. For example,
    // picking 3, 7, 3 leaves the order 7, 3.
    m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), i), m_chosen.end());
    m_chosen.push_back(i);
    refreshList();
}

bool TFrmSelectedColor::SelectedDown() const
{
    return m_selected->isChecked();
}

void TFrmSelectedColor::SetSelectedDown(bool down)
{
    m_selected->setChecked(down);
}

void TFrmSelectedColor::Reset()
{
    m_chosen.clear();
    refreshList();
}

// One row per picked colour, filled with it; the window grows with the list.
void TFrmSelectedColor::refreshList()
{
    m_list->clear();
    for (std::uint8_t i : m_chosen) {
        auto *item = new QListWidgetItem(QString::number(i), m_list);
        item->setBackground(m_grid ? ToQColor(GetPaletteColor(m_grid->Palette(), i)) : QColor(Qt::white));
        // The index is the item text but is drawn transparent, so only the colour shows.
        item->setForeground(Qt::transparent);
        item->setSizeHint(QSize(0, RowHeight));
    }
    // The height fits every row exactly. For example, three picks with a 1-pixel frame give 3 * 20
    // + 2 = 62. With no picks the list is hidden.
    m_list->setFixedHeight(int(m_chosen.size()) * RowHeight + 2 * m_list->frameWidth());
    m_list->setVisible(!m_chosen.empty());
    adjustSize();
}

std::vector<std::uint8_t> TFrmSelectedColor::KeptColors() const
{
    // Button up: the picks themselves, in pick order.
    if (!SelectedDown())
        return m_chosen;
    // Button down: the complement over 0..255 in ascending order. Picks {0, 5} give 254 indices.
    // Picking all 256 gives an empty list, which Apply reports as nothing left to copy.
    std::vector<std::uint8_t> kept;
    for (int i = 0; i < 256; ++i)
        if (std::find(m_chosen.begin(), m_chosen.end(), std::uint8_t(i)) == m_chosen.end())
            kept.push_back(std::uint8_t(i));
    return kept;
}

bool TFrmSelectedColor::Apply(QString *message)
{
    const std::vector<std::uint8_t> kept = KeptColors();
    // With no kept colour or no grid, the call fails before touching the grid.
    if (kept.empty() || !m_grid) {
        if (message)
            *message = GetUiMessage(UiKey::String::NothingLeftToCopy);
        return false;
    }
    TPatternGrid &grid = *m_grid;
    // Floating objects are dropped before the copy and stay dropped even if the copy below then
    // fails.
    grid.Floating().DropFloatingObjects();
    // An empty selection, or a Copy that refuses the kept colours, fails with the same message.
    if (grid.Selection().GetRegionHandle().isEmpty() || !grid.Floating().Copy(kept, true)) {
        if (message)
            *message = GetUiMessage(UiKey::String::NothingLeftToCopy);
        return false;
    }
    // Cut mode also clears the kept colours from the selection, records the picture step and
    // rebuilds the reduced view before pasting from the clipboard at {0, 0}.
    if (m_mode == TMode::Cut) {
        grid.Selection().ClearColorsInSelection(kept);
        grid.RecordPictureRectStep();
        grid.View().RebuildReducedView();
        grid.Floating().PasteFromClipboard({ 0, 0 }, false);
    }
    Q_EMIT applied();
    close();
    return true;
}

bool TFrmSelectedColor::ApplyAll(QString *message)
{
    // Without a selection, copying all copies the floating text: the grid's copy takes the
    // selection first, then the floating text, which dropping would stamp instead.
    if (m_mode == TMode::Copy && m_grid && m_grid->Selection().GetRegionHandle().isEmpty()
        && m_grid->Floating().HasFloatingText()) {
        // A failed copy here returns false without a message, so applyFromWindow shows nothing.
        if (!m_grid->Floating().Copy())
            return false;
        Q_EMIT applied();
        close();
        return true;
    }
    // Otherwise the picks are cleared and Selected is pressed, so KeptColors yields all 256
    // indices and Apply copies or cuts the whole selection.
    m_chosen.clear();
    refreshList();
    SetSelectedDown(true);
    return Apply(message);
}

void TFrmSelectedColor::applyFromWindow(bool all)
{
    QString message;
    // A message box appears only when the call fails and left a message. A successful call has
    // already closed the window.
    if (!(all ? ApplyAll(&message) : Apply(&message)) && !message.isEmpty())
        QMessageBox::information(this, windowTitle(), message);
}
