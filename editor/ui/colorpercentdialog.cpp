/*
 * Colour statistics dialog: the constructor builds the four-column table, counts the pattern's
 * cells once into m_table, and fill writes one table row per counted colour. A header click only
 * re-sorts m_table and refills; nothing is counted again. m_palette is a value member, so the
 * swatches keep the colours the palette had when the dialog opened. Escape and Close both accept.
 */
#include "editor/ui/colorpercentdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/grid/patterngrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TFrmShowColorPercent::TFrmShowColorPercent(const TPatternGrid &grid, QWidget *parent)
    : QDialog(parent)
    , m_palette(grid.Palette())
{
    setObjectName(QStringLiteral("FrmShowColorPercent"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Total_Color_Percent));
    auto *layout = new QVBoxLayout(this);
    m_countLabel = NewNamed<QLabel>(QStringLiteral("LabelCount"), this);
    m_rows = NewNamed<QTableWidget>(QStringLiteral("SgdColorInfo"), 0, 4, this);
    m_rows->setHorizontalHeaderLabels(
        { GetUiMessage(UiKey::String::ColorName), GetUiMessage(UiKey::String::ColorPointIndex),
            GetUiMessage(UiKey::String::PointCount), GetUiMessage(UiKey::String::ColorPercent) });
    // Each column is at least as wide as its header's text (the swatch column's usual 70
    // pixels cut "Color Name" short), and the table shows every column whole.
    const QHeaderView *header = m_rows->horizontalHeader();
    // The width starts from both frames and the vertical scroll bar, so every column still fits
    // when the bar shows. Example: frame 1, bar 16 and columns 70, 100, 100 and 100 give a minimum
    // of 388 pixels.
    int tableWidth = 2 * m_rows->frameWidth() + m_rows->verticalScrollBar()->sizeHint().width();
    for (int column = ColName; column <= ColPercent; ++column) {
        // The swatch column starts at 70 pixels and the others at the header's default; each grows
        // to its header text's hint when that is wider.
        const int usual = column == ColName ? 70 : header->defaultSectionSize();
        m_rows->setColumnWidth(column, std::max(usual, header->sectionSizeHint(column)));
        tableWidth += m_rows->columnWidth(column);
    }
    m_rows->setMinimumWidth(tableWidth);
    m_rows->verticalHeader()->hide();
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *close
        = NewNamed<QPushButton>(QStringLiteral("BtnClose"), GetUiString(UiKey::General::BtnClose), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_rows->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { SortByColumn(column); });
    layout->addWidget(m_countLabel);
    layout->addWidget(m_rows, 1);
    auto *buttons = NewButtonRow({ close });
    layout->addLayout(buttons);

    // The wait cursor covers only the count, and it is restored before the table is filled.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_table.Count(grid.Picture());
    QGuiApplication::restoreOverrideCursor();
    m_countLabel->setText(GetUiMessage(UiKey::String::ColorPointCount) + QStringLiteral(": ")
        + QString::number(m_table.Total()));
    fill();
    // The width is at least 420 pixels or what the layout needs, whichever is larger; the height
    // is 360.
    resize(std::max(420, minimumSizeHint().width()), 360);
}

TFrmShowColorPercent *TFrmShowColorPercent::CreateWithChild(const TPatternGrid &grid, QWidget *parent)
{
    // The dialog deletes itself when it closes, so the caller must not keep or delete the pointer
    // afterwards.
    auto *dialog = new TFrmShowColorPercent(grid, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void TFrmShowColorPercent::SortByColumn(int column)
{
    // Only the percent and index headers sort; a click on the name or count header returns without
    // refilling.
    if (column == ColPercent)
        m_table.SortByCount();
    else if (column == ColIndex)
        m_table.SortByIndex();
    else
        return;
    fill();
}

void TFrmShowColorPercent::fill()
{
    const QVector<TColorPercentTable::TRow> &rows = m_table.Rows();
    // Each fill sets the row count and replaces every item; the table widget owns the new items.
    m_rows->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TColorPercentTable::TRow &row = rows[r];
        // row.Index picks the entry in the copied 256-colour palette.
        const TPaletteEntry &c = m_palette[row.Index];
        auto *swatch = new QTableWidgetItem;
        swatch->setBackground(QColor(c.Red, c.Green, c.Blue));
        m_rows->setItem(r, ColName, swatch);
        m_rows->setItem(r, ColIndex, new QTableWidgetItem(QString::number(row.Index)));
        m_rows->setItem(r, ColCount, new QTableWidgetItem(TColorPercentTable::CountText(row)));
        m_rows->setItem(r, ColPercent, new QTableWidgetItem(m_table.PercentText(row)));
    }
}

void TFrmShowColorPercent::keyPressEvent(QKeyEvent *event)
{
    // Escape accepts rather than rejects, so it ends the dialog just as the Close button does.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
