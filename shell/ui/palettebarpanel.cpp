/*
 * Builds the palette dock: swatch buttons for the current and back colours, an exchange button, a
 * lock for the current colour's protection, two scroll arrows, and TPaletteGrid, a one-row strip
 * of colour cells. The palette state lives in the bar's m_model, which the grid reads and changes
 * directly through m_bar. Grid clicks, double clicks and button presses change the model, then
 * call Refresh to redraw the swatches, lock and strip, and only then emit the bar's signal.
 * SetTool keeps the current tool id, which decides the cursor over the strip and swatches.
 * ChooseColor is a replaceable callback; by default it opens QColorDialog.
 */
#include "shell/ui/palettebarpanel.h"

#include "core/settings/uitexts.h"
#include "core/ui/lazyicon.h"
#include "core/ui/namedwidget.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
// Scroll divides the viewport width by this width to count the visible cells.
constexpr int kCellWidth = 35;
constexpr int kCellHeight = 28;
// Used as both the first delay and the repeat interval of the held arrows.
constexpr int kScrollInterval = 180; // ms between two steps while an arrow is held
// Tool id compared with m_toolId: with this tool the cross cursor stays over the strip.
constexpr int kAbsorbColorTool = 14;

QColor qColor(const TPaletteEntry &e)
{
    // The entry's fourth byte is not used, so the colour is always opaque.
    return QColor(e.Red, e.Green, e.Blue);
}
} // namespace

TPaletteGrid::TPaletteGrid(TFramPalette &bar, QWidget *parent)
    : TIDrawGrid(parent)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("GridPalette"));
    // One row, one column per palette colour, and no grid or compartment lines.
    Layout().DefaultCompartLine = false;
    SetDefaultColWidth(kCellWidth);
    SetDefaultRowHeight(kCellHeight);
    SetGridLineWidth(0);
    SetRowCount(1);
    SetColCount(TPaletteBarModel::ColorCount);
    // With auto scroll and both scroll bars off, only the arrow buttons move the strip.
    CanAutoScroll = false;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(kCellHeight + 2 * frameWidth());
    // Tracking lets mouseMoveEvent report the cell under the pointer with no button held.
    viewport()->setMouseTracking(true);
}

void TPaletteGrid::DrawCell(int col, int row, const QRect &rect, unsigned)
{
    QPainter *p = Canvas();
    const TPaletteBarModel &model = m_bar.m_model;
    const int index = model.IndexAt(col, row);
    // A negative index means the cell holds no colour, and nothing is drawn.
    if (!p || index < 0)
        return;
    // The colour comes from DisplayOrder at col * RowCount + row, while index names the palette
    // entry. With one row, column 5 reads DisplayOrder[5].
    const TPaletteEntry &color = model.DisplayOrder()[col * model.RowCount() + row].Color;
    // A raised frame, white inside, the colour 3 pixels in (an ellipse for a transparent
    // colour), a circle around a protected one, the current colour focused.
    p->fillRect(rect, palette().button());
    p->setPen(palette().light().color());
    p->drawLine(rect.topLeft(), rect.topRight());
    p->drawLine(rect.topLeft(), rect.bottomLeft());
    p->setPen(palette().dark().color());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    const QRect inner = rect.adjusted(3, 3, -3, -3);
    p->fillRect(inner, Qt::white);
    p->setPen(Qt::NoPen);
    p->setBrush(qColor(color));
    // The ellipse is inset 5 pixels, so white shows at its corners and marks a transparent colour.
    if (model.Transparent(index))
        p->drawEllipse(rect.adjusted(5, 5, -5, -5));
    else
        p->drawRect(inner);
    if (model.Protected(index)) {
        p->save();
        // NotDestination inverts whatever is under the circle, so it shows on light and dark
        // colours. save and restore keep the mode from reaching the later drawing.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->setPen(QPen(Qt::white, 1));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(rect.center(), 8, 8);
        p->restore();
    }
    if (index == model.CurrentIndex()) {
        p->setPen(QPen(Qt::black, 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    QFont font = p->font();
    font.setPointSize(5);
    p->setFont(font);
    p->setPen(TPaletteBarModel::NumberIsWhite(color) ? Qt::white : Qt::black);
    p->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(index));
}

void TPaletteGrid::mousePressEvent(QMouseEvent *event)
{
    int col = -1, row = -1;
    const QPoint pos = event->position().toPoint();
    // col and row start at -1 and are passed to the model as they are.
    MouseToCell(pos.x(), pos.y(), col, row);
    const std::optional<TColorPickInfo> pick
        = m_bar.m_model.Click(col, row, event->button() == Qt::RightButton);
    // No pick means the click changed nothing, so there is no cursor change, refresh or signal.
    if (!pick)
        return;
    // The cross stays while the button is held. Release puts back the arrow unless the colour-pick
    // tool is active.
    viewport()->setCursor(Qt::CrossCursor);
    m_bar.Refresh();
    Q_EMIT m_bar.ColorPicked(*pick);
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent *event)
{
    int col = -1, row = -1;
    const QPoint pos = event->position().toPoint();
    MouseToCell(pos.x(), pos.y(), col, row);
    if (const std::optional<int> index = m_bar.m_model.PointerAt(col, row))
        Q_EMIT m_bar.PointerOver(*index);
}

void TPaletteGrid::mouseReleaseEvent(QMouseEvent *)
{
    // With the colour-pick tool the cross cursor set by SetTool is kept.
    if (m_bar.m_toolId != kAbsorbColorTool)
        viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
}

void TPaletteGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    int col = -1, row = -1;
    const QPoint pos = event->position().toPoint();
    MouseToCell(pos.x(), pos.y(), col, row);
    TPaletteBarModel &model = m_bar.m_model;
    const int index = model.IndexAt(col, row);
    // Nothing happens for cells whose colour cannot be edited, or when ChooseColor has been
    // cleared.
    if (!TPaletteBarModel::CanEditColor(index) || !m_bar.ChooseColor)
        return;
    TColor color = PlainColor(model.Palette()[index]);
    // ChooseColor changes color in place. Both the choice and the model's edit must succeed before
    // the refresh and the signal.
    if (!m_bar.ChooseColor(color) || !model.EditColor(index, color))
        return;
    m_bar.Refresh();
    Q_EMIT m_bar.ColorEdited(index);
}

TFramPalette::TFramPalette(QWidget *parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("FramPalette"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *body = new QWidget(this);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(2, 2, 2, 2);
    const auto button = [body](const char *name) {
        auto *b = NewNamed<QToolButton>(QLatin1String(name), body);
        return b;
    };
    m_fore = button("ShpFore");
    m_back = button("ShpBack");
    m_exchange = button("BtnExChg");
    m_lock = button("SbnLock");
    // Checkable, so the icon's Off and On pictures follow the checked state Refresh sets.
    m_lock->setCheckable(true);
    // The lock shows whether the current colour is protected: open, or shut in red. Its
    // pictures are parsed when it is first drawn.
    m_lock->setIcon(LazyIcon([] {
        QIcon lock;
        lock.addFile(QStringLiteral(":/toolicons/protectoff.svg"), QSize(), QIcon::Normal, QIcon::Off);
        lock.addFile(QStringLiteral(":/toolicons/protecton.svg"), QSize(), QIcon::Normal, QIcon::On);
        return lock;
    }));
    m_lock->setIconSize(QSize(20, 20));
    m_left = button("ImgLeft");
    m_right = button("ImgRight");
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    // Holding an arrow repeats its click, and each repeat scrolls once more.
    for (QToolButton *arrow : { m_left, m_right }) {
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(kScrollInterval);
        arrow->setAutoRepeatInterval(kScrollInterval);
    }
    m_exchange->setText(QStringLiteral("⇄"));
    m_grid = new TPaletteGrid(*this, body);
    for (QWidget *w : std::initializer_list<QWidget *> { m_fore, m_back, m_exchange, m_lock, m_left })
        row->addWidget(w);
    row->addWidget(m_grid, 1);
    row->addWidget(m_right);
    setWidget(body);

    // Ctrl is read when each click fires, including repeated ones, not when the press began.
    const auto ctrl = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); };
    connect(m_left, &QToolButton::clicked, this, [this, ctrl] { Scroll(false, ctrl()); });
    connect(m_right, &QToolButton::clicked, this, [this, ctrl] { Scroll(true, ctrl()); });
    connect(m_exchange, &QToolButton::clicked, this, [this] {
        // The model swaps first, so listeners of Exchanged see the refreshed swatches.
        m_model.Exchange();
        Refresh();
        Q_EMIT Exchanged();
    });
    // false picks the current colour's swatch, true the back colour's.
    connect(m_fore, &QToolButton::clicked, this, [this] { Q_EMIT TargetChosen(false); });
    connect(m_back, &QToolButton::clicked, this, [this] { Q_EMIT TargetChosen(true); });
    ChooseColor = [this](TColor &color) {
        const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
        // Cancel gives an invalid colour: false is returned and color stays unchanged.
        if (!chosen.isValid())
            return false;
        color = PlainColor(TPaletteEntry {
            std::uint8_t(chosen.red()), std::uint8_t(chosen.green()), std::uint8_t(chosen.blue()), 0 });
        return true;
    };
    // Only tooltips depend on the language; the swatches get their colours from Refresh.
    ApplyLanguage();
    Refresh();
}

void TFramPalette::ApplyLanguage()
{
    m_fore->setToolTip(GetUiString(UiKey::ExChange_Color::ForeGroundColor));
    m_back->setToolTip(GetUiString(UiKey::ExChange_Color::BackGroundColor));
    m_lock->setToolTip(GetUiString(UiKey::ExChange_Color::Lock));
    m_exchange->setToolTip(GetUiString(UiKey::Tools::ExChange_Color));
}

void TFramPalette::showSwatch(QToolButton *swatch, int index)
{
    // The index is clamped for the lookup only: an index of -1 shows entry 0's colour, while the
    // text still reads -1.
    const TPaletteEntry &e = m_model.Palette()[std::clamp(index, 0, 255)];
    const QColor text = TPaletteBarModel::NumberIsWhite(e) ? Qt::white : Qt::black;
    swatch->setText(QString::number(index));
    swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; min-width: 28px; }")
                              .arg(qColor(e).name(), text.name()));
}

void TFramPalette::Refresh()
{
    showSwatch(m_fore, m_model.CurrentIndex());
    showSwatch(m_back, m_model.BackIndex());
    // The lock follows the current colour only, not the back colour.
    m_lock->setChecked(m_model.Protected(m_model.CurrentIndex()));
    m_grid->viewport()->update();
}

void TFramPalette::Scroll(bool right, bool ctrl)
{
    // For example, a 300-pixel viewport counts 300 / 35 = 8 cells. A narrower one still counts at
    // least 1, so a step never has zero width.
    const int visible = std::max(1, m_grid->viewport()->width() / kCellWidth);
    m_grid->SetLeftCol(
        TPaletteBarModel::ScrollStep(m_grid->LeftCol(), visible, m_grid->ColCount(), right, ctrl));
    m_grid->viewport()->update();
}

void TFramPalette::SetTool(int toolId)
{
    // Kept for mouseReleaseEvent, which decides from it whether to reset the cursor.
    m_toolId = toolId;
    // The colour-pick cursor over the strip and the swatches says where a pick can land.
    const Qt::CursorShape shape = toolId == kAbsorbColorTool ? Qt::CrossCursor : Qt::ArrowCursor;
    m_grid->viewport()->setCursor(shape);
    m_fore->setCursor(shape);
    m_back->setCursor(shape);
}

void TFramPalette::SelectFirstColour()
{
    // The model chooses first, then the bar redraws, then the pick is announced like a click.
    const TColorPickInfo info = m_model.SelectFirstColor();
    Refresh();
    Q_EMIT ColorPicked(info);
}
