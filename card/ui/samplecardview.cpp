/*
 * Shows a sample card and turns mouse input into cells for it. SetCard puts the view's handlers
 * behind the card's existing OnYKChange and OnStyleChange hooks, so each card change ends in
 * Refresh and a CardChanged or StyleChanged signal. Refresh brings the model's layout up to date,
 * fixes the widget to the picture size and draws the whole picture, but waits while NeedRedraw is
 * false. paintEvent copies from that picture, or draws just the exposed rectangle when there is
 * none, then xors the rubber band on top. The mouse handlers follow one held button at a time, and
 * the wheel scrolls the enclosing scroll area by whole cells or zooms.
 */
#include "card/ui/samplecardview.h"

#include "card/samplecardpicture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
// The scroll area whose viewport holds the view, if any.
QAbstractScrollArea *enclosingScrollArea(const QWidget *view)
{
    // The view counts as scrolled only when its parent is exactly the area's viewport; a view
    // nested deeper inside an area gets null, and the wheel then falls back to QWidget's handling.
    QWidget *viewport = view->parentWidget();
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

// The pixel on one axis where a view point lies after the cells grew from oldRad to
// newRad pixels: at the same place of the same cell (the nearest cell for a point in a
// margin).
int zoomedAxis(int pos, int margin, int count, int oldRad, int newRad)
{
    // Example: pos 47, margin 5, oldRad 10 gives cell 4, whose old origin is 45 and new origin is
    // 5 + 4 * newRad. A point in the left margin gives a negative or zero quotient and is clamped
    // to cell 0. max(1, oldRad) keeps a zero size from dividing by zero.
    const int cell = std::clamp((pos - margin) / std::max(1, oldRad), 0, std::max(0, count - 1));
    return ZoomedPoint(pos, margin + cell * oldRad, oldRad, margin + cell * newRad, newRad);
}
} // namespace

SampleCardView::SampleCardView(QWidget *parent)
    : QWidget(parent)
{
    // Every paint path fills the exposed rectangle: a blank card fills it with the window colour,
    // otherwise it is drawn from the card picture. Qt can therefore skip erasing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SampleCardView::~SampleCardView() = default;

void SampleCardView::unhook()
{
    // Hands the card back the hooks it had before SetCard. Without this, every SetCard would chain
    // another wrapper onto the card, and the card would keep calling into this view.
    if (!m_card)
        return;
    m_card->OnYKChange = m_oldChange;
    m_card->OnStyleChange = m_oldStyleChange;
    m_oldChange = nullptr;
    m_oldStyleChange = nullptr;
}

void SampleCardView::SetCard(TYangkaImage *card)
{
    // The same card is not hooked again: the view's own wrapper would become the "previous" hook,
    // and each change would then reach changed() twice.
    if (card == m_card)
        return Refresh();
    unhook();
    m_card = card;
    // The band's corners are cells of the old card.
    ClearBand();
    if (m_card) {
        m_oldChange = m_card->OnYKChange;
        m_oldStyleChange = m_card->OnStyleChange;
        // The lambdas capture copies of the old hooks rather than members, and the view only
        // through a QPointer. A hook left on the card after the view is destroyed therefore still
        // calls the old hooks and skips the dead view.
        QPointer<SampleCardView> self(this);
        auto previousChange = m_oldChange;
        auto previousStyle = m_oldStyleChange;
        m_card->OnYKChange = [self, previousChange](int col, int row) {
            if (previousChange)
                previousChange(col, row);
            if (self)
                self->changed(col, row);
        };
        m_card->OnStyleChange = [self, previousStyle] {
            if (previousStyle)
                previousStyle();
            if (self)
                Q_EMIT self->StyleChanged();
        };
    }
    Refresh();
}

void SampleCardView::changed(int col, int row)
{
    Refresh();
    Q_EMIT CardChanged(col, row);
}

void SampleCardView::Refresh()
{
    // Without a card the view shrinks to nothing and paintEvent fills with the window colour.
    if (!m_card) {
        m_picture = QImage();
        setFixedSize(0, 0);
        update();
        return;
    }
    // During a bulk edit the old picture and size are kept. The next Refresh or change event after
    // NeedRedraw is true again draws the picture.
    if (!m_card->NeedRedraw) {
        m_stale = true;
        return;
    }
    m_stale = false;
    // The layout is brought up to date before it is measured and drawn, so the size, the picture
    // and the hit tests all use the same geometry.
    m_card->Resize();
    m_card->RebuildHoleList();
    const QSize size = SampleCardPictureSize(*m_card);
    setFixedSize(size);
    // A card too large to keep whole is drawn piece by piece in paintEvent.
    m_picture = DrawSampleCard(*m_card, QRect(QPoint(), size));
    ++m_redraws;
    update();
}

bool SampleCardView::CellAt(const QPoint &pos, int &col, int &row, bool *inHole) const
{
    // With no card the result is false, and col and row are left unset.
    return m_card && m_card->CellAtPixel(pos.x(), pos.y(), col, row, inHole);
}

void SampleCardView::SetBand(int col0, int row0, int col1, int row1)
{
    m_hasBand = true;
    m_band[0] = col0;
    m_band[1] = row0;
    m_band[2] = col1;
    m_band[3] = row1;
    update();
}

void SampleCardView::ClearBand()
{
    // Clearing a band that is not shown causes no repaint.
    if (!m_hasBand)
        return;
    m_hasBand = false;
    update();
}

void SampleCardView::CancelPress()
{
    m_pressed = Qt::NoButton;
    ClearBand();
}

QSize SampleCardView::sizeHint() const
{
    return m_card ? SampleCardPictureSize(*m_card) : QSize(0, 0);
}

void SampleCardView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (!m_card) {
        p.fillRect(event->rect(), palette().window());
        return;
    }
    if (!m_picture.isNull())
        p.drawImage(event->rect().topLeft(), m_picture, event->rect());
    else
        p.drawImage(event->rect().topLeft(), DrawSampleCard(*m_card, event->rect()));
    // The band is drawn only while all four corners are below the card's column and row counts. A
    // band kept over a card that has since shrunk is not drawn.
    if (m_hasBand && m_band[0] < m_card->ColCount() && m_band[2] < m_card->ColCount()
        && m_band[1] < m_card->RowCount() && m_band[3] < m_card->RowCount()) {
        // The band in the background colour, xor-ed so that it shows on every cell.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QColor(0x80, 0x80, 0x00));
        p.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the one-pixel outline inside the span of cells.
        p.drawRect(CellSpanRect(*m_card, m_band[0], m_band[1], m_band[2], m_band[3]).adjusted(0, 0, -1, -1));
    }
}

void SampleCardView::mousePressEvent(QMouseEvent *event)
{
    int col, row;
    bool inHole = false;
    // A second press while a button is held is ignored, and so is a press outside the grid. Both
    // are passed to QWidget, which hands them on to the parent.
    if (m_pressed != Qt::NoButton || !CellAt(event->position().toPoint(), col, row, &inHole))
        return QWidget::mousePressEvent(event);
    // The release must come from this same button to end the press.
    m_pressed = event->button();
    m_lastCol = col;
    m_lastRow = row;
    Q_EMIT CellPressed(col, row, event->button(), inHole);
}

void SampleCardView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed == Qt::NoButton || !m_card)
        return QWidget::mouseMoveEvent(event);
    int col, row;
    // Clamping turns a pointer dragged outside the card into the nearest edge cell. A signal goes
    // out only when the cell changes.
    ClampedCellAtPixel(*m_card, event->position().toPoint().x(), event->position().toPoint().y(), col, row);
    if (col == m_lastCol && row == m_lastRow)
        return;
    m_lastCol = col;
    m_lastRow = row;
    Q_EMIT CellDragged(col, row);
}

void SampleCardView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any other button is passed on, and the press stays under way.
    if (event->button() != m_pressed || !m_card)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = Qt::NoButton;
    int col, row;
    ClampedCellAtPixel(*m_card, event->position().toPoint().x(), event->position().toPoint().y(), col, row);
    Q_EMIT CellReleased(col, row, event->button());
}

void SampleCardView::wheelEvent(QWheelEvent *event)
{
    QAbstractScrollArea *area = enclosingScrollArea(this);
    if (!m_card || !area)
        return QWidget::wheelEvent(event);
    // Accepted so that the scroll area does not scroll by its own step as well.
    event->accept();
    const QPoint turn = event->angleDelta();
    const TWheelStep step
        = m_wheel.Take(turn.x(), turn.y(), event->modifiers(), QApplication::wheelScrollLines());
    // A row and a column of cells are MinRad pixels apart.
    const int pitch = m_card->MinRad();
    // Example: a turn of 3 steps with MinRad 12 moves the bar 36 pixels, that is 3 rows or 3
    // columns.
    if (step.Action == TWheelAction::ScrollRows)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + step.Steps * pitch);
    else if (step.Action == TWheelAction::ScrollCols)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + step.Steps * pitch);
    else if (step.Action == TWheelAction::Zoom)
        ZoomAt(step.Steps, event->position().toPoint());
}

void SampleCardView::ZoomAt(int steps, const QPoint &pos)
{
    if (!m_card)
        return;
    // Where the pointer is in the scroll area's viewport, before the view moves.
    const QPoint pointer = pos + this->pos();
    const int oldRad = m_card->MinRad();
    // SetMinRad may apply further limits, so the size actually set is read back.
    m_card->SetMinRad(oldRad + std::clamp(steps, -100, 100));
    const int newRad = m_card->MinRad();
    // At a size limit the zoom is a no-op: nothing is redrawn and nothing scrolls.
    if (newRad == oldRad)
        return;
    // The view is resized before the scroll bars are set, since their range follows its size.
    Refresh();
    QAbstractScrollArea *area = enclosingScrollArea(this);
    if (!area)
        return;
    // Where the point that was under the pointer lies on the zoomed card.
    const int x = zoomedAxis(pos.x(), m_card->MarginLeft, m_card->ColCount(), oldRad, newRad);
    const int y = zoomedAxis(pos.y(), m_card->MarginTop, m_card->RowCount(), oldRad, newRad);
    QScrollBar *h = area->horizontalScrollBar();
    QScrollBar *v = area->verticalScrollBar();
    // The bar's maximum is passed as the bound for the scroll value that keeps the zoomed point
    // under the pointer.
    h->setValue(ScrollKeepingPoint(x, pointer.x(), h->maximum()));
    v->setValue(ScrollKeepingPoint(y, pointer.y(), v->maximum()));
}
