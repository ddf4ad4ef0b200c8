/*
 * Shows the 16 weft entries as a one-row table, plus two colour swatches and Apply and Close
 * buttons. SetTarget stores what the document window supplies and redraws the view. UpdateView
 * rebuilds the title and both swatches from the target whenever the target or the selected cell
 * changes. Apply passes the target's mesh, picture, picked colour index, value and mode, together
 * with the selected entry, to ApplyValueByColour. It then calls the target's Changed callback.
 */
#include "card/ui/shuttlebycolorwindow.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include "card/needletables.h"
#include "core/palette/palette.h"
#include "core/settings/sharedstate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// An invalid colour leaves only the border, so the swatch shows as empty.
void Paint(QLabel *swatch, const QColor &colour)
{
    swatch->setStyleSheet(colour.isValid()
            ? QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name())
            : QStringLiteral("border: 1px solid black;"));
}

} // namespace

TFrmSetPickWithColor::TFrmSetPickWithColor(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    // One row of 16 columns. Column i shows i + 1, so entries 0 to 15 appear as 1 to 16.
    SGridPickNum = NewNamed<QTableWidget>(QStringLiteral("SGridPickNum"), 1, 16, this);
    SGridPickNum->horizontalHeader()->hide();
    SGridPickNum->verticalHeader()->hide();
    SGridPickNum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGridPickNum->setSelectionMode(QAbstractItemView::SingleSelection);
    SGridPickNum->horizontalHeader()->setDefaultSectionSize(24);
    // With both headers hidden, the table is fixed at one row's height plus a small margin.
    SGridPickNum->setFixedHeight(SGridPickNum->rowHeight(0) + 4);
    for (int i = 0; i < 16; ++i) {
        auto *item = new QTableWidgetItem(QString::number(i + 1));
        item->setTextAlignment(Qt::AlignCenter);
        SGridPickNum->setItem(0, i, item);
    }
    ShuttleSwatch = NewNamed<QLabel>(QStringLiteral("ShuttleSwatch"), this);
    PickedSwatch = NewNamed<QLabel>(QStringLiteral("PickedSwatch"), this);
    for (QLabel *s : { ShuttleSwatch, PickedSwatch })
        s->setFixedSize(32, 20);
    auto *applyButton
        = NewNamed<QPushButton>(QStringLiteral("BtnApply"), GetUiString(UiKey::RuleInput::Apply), this);
    auto *closeButton
        = NewNamed<QPushButton>(QStringLiteral("BtnClose"), GetUiString(UiKey::General::BtnClose), this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetUiString(UiKey::NeedleTable::Shuttle_Number), this));
    top->addWidget(SGridPickNum, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ShuttleSwatch);
    bottom->addWidget(PickedSwatch);
    bottom->addStretch();
    bottom->addWidget(applyButton);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(applyButton, &QPushButton::clicked, this, &TFrmSetPickWithColor::Apply);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(SGridPickNum, &QTableWidget::currentCellChanged, this, [this] { UpdateView(); });
    // Selecting entry 0 at once gives Entry() a real column from the start.
    SetEntry(0);
    UpdateView();
}

void TFrmSetPickWithColor::SetTarget(const TPickWithColorTarget &target)
{
    m_target = target;
    UpdateView();
}

int TFrmSetPickWithColor::Entry() const
{
    // currentColumn is -1 when no cell is current; the clamp turns that into entry 0.
    return std::clamp(SGridPickNum->currentColumn(), 0, 15);
}

void TFrmSetPickWithColor::SetEntry(int entry)
{
    // Out-of-range entries are clamped: 20 selects entry 15, and -3 selects entry 0.
    SGridPickNum->setCurrentCell(0, std::clamp(entry, 0, 15));
}

void TFrmSetPickWithColor::UpdateView()
{
    setWindowTitle(GetUiString(
        m_target.WeftDensMode ? UiKey::RuleInput::Set_Weft_Density : UiKey::RuleInput::Set_Shuttle));
    // Shuttle number n is shown in colour n (0: no shuttle); a number past the colour list
    // has no colour.
    const int v = m_target.Value;
    if (v >= 0 && v < int(CardTables().ColorTable.size())) {
        const TColor c = CardTables().ColorTable[std::size_t(v)];
        Paint(ShuttleSwatch, ToQColor(c));
    } else {
        Paint(ShuttleSwatch, QColor());
    }
    // While PickedIndex is -1, the picked swatch is drawn empty, whatever PickedColor holds.
    Paint(PickedSwatch, m_target.PickedIndex >= 0 ? m_target.PickedColor : QColor());
}

bool TFrmSetPickWithColor::Apply()
{
    // Without a picked colour there is nothing to apply.
    if (!m_target.Mesh || !m_target.Picture || m_target.PickedIndex < 0)
        return false;
    QString error;
    // On refusal, the error text fills error and is shown in a warning box that carries the
    // window's title.
    if (!ApplyValueByColour(*m_target.Mesh, *m_target.Picture, m_target.PickedIndex, Entry(), m_target.Value,
            m_target.WeftDensMode, &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return false;
    }
    // The callback runs only after a successful apply, and only if the document window set one.
    if (m_target.Changed)
        m_target.Changed();
    return true;
}
