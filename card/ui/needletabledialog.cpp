/*
 * Edits the pick table or the weft-density table in the dialog's own copy of the card tables, and
 * writes it to the settings on OK. The constructor reads the table and its count from the settings
 * section of its kind. It then prefers a positive count already kept in the copied tables, and
 * stores the result back there. A clicked cell, a new count or a loaded weave each edits Table()
 * and lastCount(), which are references into m_tables chosen by m_kind. Each then calls Refill to
 * repaint both grids from the masks.
 */
#include "card/ui/needletabledialog.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include "core/palette/palette.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "weave/ui/ovwdialog.h"
#include "weave/weavefile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmPickWeftDensTable::TFrmPickWeftDensTable(QWidget *owner, int mode, const TCardTables &tables)
    : QDialog(owner)
    , m_kind(mode == 1 ? WeftDensTableKind : PickTableKind)
    , m_tables(tables)
{
    const bool pick = m_kind == PickTableKind;
    setWindowTitle(
        GetUiString(pick ? UiKey::NeedleTable::Shuttle_Caption : UiKey::NeedleTable::Weft_Density_Caption));
    m_count = ReadNeedleTable(Table(), NeedleTableSection(m_kind));
    // A count of 0 or less in the tables means none was kept, so the settings' count stands; a
    // kept 6 overrides a stored 16.
    if (lastCount() > 0)
        m_count = lastCount();
    lastCount() = m_count;

    auto *group = new QGroupBox(
        GetUiString(pick ? UiKey::NeedleTable::Shuttle_Group : UiKey::NeedleTable::Weft_Density_Group), this);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(
        GetUiString(pick ? UiKey::NeedleTable::Shuttle_Needles : UiKey::NeedleTable::Weft_Density_Needles),
        group));
    RSEditPickNum = NewNamed<QSpinBox>(QStringLiteral("RSEditPickNum"), group);
    RSEditPickNum->setRange(1, 16);
    RSEditPickNum->setValue(m_count);
    countRow->addWidget(RSEditPickNum);
    countRow->addStretch();

    // Both grids have 16 rows, one per table entry; the bit grid starts with one column per
    // needle.
    DGridColor = NewNamed<QTableWidget>(QStringLiteral("DGridColor"), 16, 1, group);
    DGridPickTable = NewNamed<QTableWidget>(QStringLiteral("DGridPickTable"), 16, m_count, group);
    for (QTableWidget *grid : { DGridColor, DGridPickTable }) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->verticalHeader()->setDefaultSectionSize(18);
    }
    DGridColor->setFixedWidth(24);
    DGridColor->horizontalHeader()->setDefaultSectionSize(20);
    auto *grids = new QHBoxLayout;
    grids->addWidget(DGridColor);
    grids->addWidget(DGridPickTable, 1);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(countRow);
    groupLayout->addLayout(grids);

    auto *ok = NewNamed<QPushButton>(QStringLiteral("BtnOK"), GetUiString(UiKey::General::BtnOK), this);
    BtnCancel
        = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), GetUiString(UiKey::General::BtnCancel), this);
    BtnLoadWeave = NewNamed<QPushButton>(
        QStringLiteral("BtnLoadWeave"), GetUiString(UiKey::NeedleTable::Load_Weave), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnLoadWeave);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    ChooseWeaveFile = [this] { return TOvwDialog::GetWeaveFileName(this, Folders().WeaveDir); };
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnLoadWeave, &QPushButton::clicked, this, [this] {
        // An empty chooser is treated like a cancelled one, so the button then does nothing.
        const QString name = ChooseWeaveFile ? ChooseWeaveFile() : QString();
        if (!name.isEmpty())
            LoadFromWeaveFile(name);
    });
    connect(DGridPickTable, &QTableWidget::cellClicked, this, &TFrmPickWeftDensTable::ToggleCell);
    connect(RSEditPickNum, &QSpinBox::valueChanged, this, &TFrmPickWeftDensTable::CountChanged);
    Refill();
    resize(420, 440);
}

TNeedleMaskTable &TFrmPickWeftDensTable::Table()
{
    return m_kind == PickTableKind ? m_tables.PickTable : m_tables.WeftDensTable;
}

std::int32_t &TFrmPickWeftDensTable::lastCount()
{
    return m_kind == PickTableKind ? m_tables.PickNeedleCount : m_tables.WeftDensNeedleCount;
}

void TFrmPickWeftDensTable::Refill()
{
    DGridPickTable->setColumnCount(m_count);
    for (int r = 0; r < 16; ++r) {
        // Rows run downward while entries run upward, so row 0 shows entry 15 and row 15 shows
        // entry 0.
        const std::uint32_t mask = Table()[15 - r];
        for (int j = 0; j < m_count; ++j) {
            auto *item = DGridPickTable->item(r, j);
            if (!item) {
                item = new QTableWidgetItem;
                DGridPickTable->setItem(r, j, item);
            }
            // Bit j of the entry's mask fills column j; with mask 5 and four needles, columns 0
            // and 2 are black.
            item->setBackground((mask >> j) & 1 ? Qt::black : Qt::white);
        }
        auto *colour = DGridColor->item(r, 0);
        if (!colour) {
            colour = new QTableWidgetItem;
            DGridColor->setItem(r, 0, colour);
        }
        // The colour index runs from 16 down to 1, one above the entry shown in the same row; row
        // 0 shows ColorTable[16] beside entry 15.
        colour->setBackground(ToQColor(m_tables.ColorTable[16 - r]));
    }
    // The columns share the viewport width, less one pixel each for the grid line, and are never
    // narrower than 8; a 320-pixel viewport with 4 needles gives 79.
    const int width = std::max(DGridPickTable->viewport()->width() / m_count - 1, 8);
    DGridPickTable->horizontalHeader()->setDefaultSectionSize(width);
}

void TFrmPickWeftDensTable::ToggleCell(int row, int column)
{
    if (row < 0 || row > 15 || column < 0 || column >= m_count)
        return;
    // The row is turned back into its entry index before the bit is flipped; clicking column 2
    // flips the bit of value 4.
    Table()[15 - row] ^= 1u << column;
    Refill();
}

void TFrmPickWeftDensTable::CountChanged(int count)
{
    // The count is kept in the tables as well, so the next dialog of this kind opens with it.
    m_count = std::clamp(count, 1, 16);
    lastCount() = m_count;
    // The table is reset through ResetNeedleTable for the new count, so the grid shows the reset
    // masks rather than the earlier clicks.
    ResetNeedleTable(Table(), m_count);
    Refill();
}

bool TFrmPickWeftDensTable::LoadFromWeaveFile(const QString &fileName)
{
    TWeaveArray weave;
    QString error;
    int count = 0;
    // The work is done on a copy, so a failed read or conversion leaves Table() as it was.
    TNeedleMaskTable masks = Table();
    if (!LoadWeaveFile(fileName, weave, &error) || !NeedleTableFromWeave(weave, masks, count)) {
        // An empty error means the file read but gave no table, so the message names the file
        // instead.
        QMessageBox::warning(this, windowTitle(),
            error.isEmpty() ? GetUiMessage(UiKey::String::WeaveEmptyIn).arg(fileName) : error);
        return false;
    }
    Table() = masks;
    m_count = count;
    lastCount() = count;
    {
        // The blocker stops valueChanged, which would run CountChanged and reset the masks just
        // loaded.
        const QSignalBlocker block(RSEditPickNum);
        RSEditPickNum->setValue(count);
    }
    Refill();
    return true;
}

void TFrmPickWeftDensTable::accept()
{
    // Only the settings are written here; the caller takes Tables() for the program's own copy.
    WriteNeedleTable(Table(), m_count, NeedleTableSection(m_kind));
    QDialog::accept();
}
