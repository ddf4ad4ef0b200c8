/*
 * Card viewer window. It shows a card, one byte row per card, in one of two modes. The electronic
 * picture draws one zoomable pixel per needle. The sample-card layout draws the cells of each
 * card. The vertical bar counts cards and the horizontal bar counts pixels. TCardViewCanvas reads
 * the viewer's members directly to paint only the visible part, answers tooltips through HintAt,
 * and turns wheel turns into scrolling or zooming. Every change of card, mode or zoom goes through
 * updateScroll, so the bar ranges match before the canvas repaints. LoadCard resets all per-file
 * state, and cardChanged then puts both bars back at the start.
 */
#include "card/ui/cardviewerwindow.h"

#include "card/builtcard.h"
#include "card/cardformats.h"
#include "card/cardwrite.h"
#include "card/samplecardpicture.h"
#include "card/ui/cardsavedialog.h"
#include "card/ui/cardsplitdialog.h"
#include "core/base/wheelturn.h"
#include "core/settings/recentfiles.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/numberedit.h"
#include "core/ui/recentmenu.h"
#include "core/ui/savechangesquestion.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <cstdlib>

namespace {
// The name given to a built card. updateCaption treats it like no file and shows the document name
// instead.
const QString kUntitled = QStringLiteral("Untitled*");
// On the electronic picture the zoom is pixels per needle and per card; ZoomIn and ZoomOut keep it
// between 1 and this value.
constexpr int kMaxZoom = 16;

// Needle position p of a card row: bit 7 - p mod 8 of byte p div 8.
bool Raised(const TDynamicByteArray &row, qint64 p)
{
    // For p = 10 this tests byte 1 with mask 0x80 >> 2 = 0x20. A position beyond the row's bytes
    // reads as not raised.
    const qint64 byte = p / 8;
    return byte < row.length() && (row[byte] & (0x80 >> (p % 8)));
}
} // namespace

// The picture area of the viewer: paints the visible cards only.
class TCardViewCanvas : public QWidget {
public:
    explicit TCardViewCanvas(TFrmWenBan *viewer)
        : QWidget(viewer)
        , m_viewer(viewer)
    {
        setObjectName(QStringLiteral("CardCanvas"));
        setMouseTracking(true);
        setMinimumSize(200, 150);
    }

    // Pixels of one card on the sample-card layout.
    int layoutCardHeight() const
    {
        // At least 1, so the divisions by it in visibleLines, paintLayout and HintAt never divide
        // by zero.
        return std::max(1, SampleCardPictureSize(m_viewer->m_sampleCard).height());
    }
    int layoutWidth() const { return SampleCardPictureSize(m_viewer->m_sampleCard).width(); }
    // Lines (electronic) or cards (layout) that fit in the canvas.
    int visibleLines() const
    {
        const int step = m_viewer->m_electronic ? m_viewer->m_zoom : layoutCardHeight();
        // A canvas shorter than one step still counts one line, so updateScroll's range never
        // exceeds n - 1.
        return std::max(1, height() / step);
    }
    qint64 needles() const
    {
        // The product is taken in qint64 so that large column and row counts cannot overflow int.
        return qint64(m_viewer->m_sampleCard.ColCount()) * m_viewer->m_sampleCard.RowCount();
    }
    unsigned formatFlags() const
    {
        const TCardFormat *f
            = m_viewer->m_extension.isEmpty() ? nullptr : FindCardFormat(m_viewer->m_extension);
        // A built card (no extension) or an unknown extension gets no flags, which means last card
        // on top and no mirroring.
        return f ? f->Flags : 0;
    }
    // The card drawn on line `line` of the electronic picture.
    int cardOfLine(int line) const
    {
        const int n = int(m_viewer->m_card.length());
        return (formatFlags() & CardFirstOnTop) ? line : n - 1 - line;
    }

    QImage paintedBand; // the last electronic band drawn (tests and benchmarks)

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::gray);
        // An empty card leaves only the gray background.
        if (m_viewer->m_card.isEmpty())
            return;
        if (m_viewer->m_electronic)
            paintElectronic(p);
        else
            paintLayout(p);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QString hint = m_viewer->HintAt(event->position().toPoint());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), hint, this);
    }
    void leaveEvent(QEvent *) override { QToolTip::hideText(); }

    // The wheel scrolls cards, Shift+wheel needles (columns), Ctrl+wheel zooms about the
    // pointer.
    void wheelEvent(QWheelEvent *event) override
    {
        // The event is accepted here, so the wheel is not passed on to a parent.
        event->accept();
        const QPoint turn = event->angleDelta();
        // Take receives the raw angles, the modifiers and the system's lines per wheel notch, and
        // returns one action with a step count.
        const TWheelStep step
            = m_wheel.Take(turn.x(), turn.y(), event->modifiers(), QApplication::wheelScrollLines());
        QScrollBar *vert = m_viewer->m_vert;
        QScrollBar *horz = m_viewer->m_horz;
        // The horizontal bar counts pixels: a needle is a zoom step wide on the electronic
        // card, a cell wide on the sample-card layout.
        const int pitch = m_viewer->m_electronic ? m_viewer->m_zoom : int(m_viewer->m_sampleCard.MinRad());
        // QScrollBar clamps the value into its range, so scrolling past either end stops there.
        if (step.Action == TWheelAction::ScrollRows)
            vert->setValue(vert->value() + step.Steps);
        else if (step.Action == TWheelAction::ScrollCols)
            horz->setValue(
                int(std::clamp<qint64>(qint64(horz->value()) + qint64(step.Steps) * pitch, 0, INT_MAX)));
        else if (step.Action == TWheelAction::Zoom)
            zoomAt(step.Steps, event->position().toPoint());
    }

private:
    void paintElectronic(QPainter &p)
    {
        const int zoom = m_viewer->m_zoom;
        const TMultiByteArray &card = m_viewer->m_card;
        const int first = m_viewer->m_vert->value();
        // One extra line covers a partly visible last row; near the end, the number of cards left
        // limits the count.
        const int lines = std::min<int>(height() / zoom + 1, int(card.length()) - first);
        const qint64 total = needles();
        // x0 is the first needle at the left edge: with the bar at 37 and zoom 4 that is needle 9.
        const qint64 x0 = m_viewer->m_horz->value() / zoom;
        const int cols = int(std::clamp<qint64>(total - x0, 0, width() / zoom + 1));
        if (lines <= 0 || cols <= 0)
            return;
        // On a mirrored format, screen column 0 shows the row's last needle.
        const bool mirrored = formatFlags() & CardMirrored;
        // One pixel per needle and card, then scaled: only the visible band is built.
        QImage band(cols, lines, QImage::Format_RGB32);
        for (int y = 0; y < lines; ++y) {
            const TDynamicByteArray &row = card[cardOfLine(first + y)];
            auto *dst = reinterpret_cast<QRgb *>(band.scanLine(y));
            for (int x = 0; x < cols; ++x) {
                const qint64 screen = x0 + x;
                const qint64 pos = mirrored ? total - 1 - screen : screen;
                // A raised needle is drawn white and a lowered one black.
                dst[x] = Raised(row, pos) ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
        paintedBand = band;
        // With the bar at 37 and zoom 4 the band starts at x = -1, so the one pixel of needle 9
        // already scrolled past is hidden and the 37 pixels of scroll are exact.
        const int offsetX = -int(m_viewer->m_horz->value() % zoom);
        p.drawImage(QRect(offsetX, 0, cols * zoom, lines * zoom), band);
    }

    void paintLayout(QPainter &p)
    {
        const TMultiByteArray &card = m_viewer->m_card;
        const int cardHeight = layoutCardHeight();
        const int first = m_viewer->m_vert->value();
        // As in the electronic mode, one extra card covers a partial last row, limited by the
        // cards left.
        const int count = std::min<int>(height() / cardHeight + 1, int(card.length()) - first);
        const QSize whole = SampleCardPictureSize(m_viewer->m_sampleCard);
        // area is the visible window in whole-picture coordinates. The intersection trims it at
        // the right edge, and it is empty once the bar has gone past the picture.
        const QRect area
            = QRect(m_viewer->m_horz->value(), 0, width(), whole.height()) & QRect(QPoint(), whole);
        if (area.isEmpty())
            return;
        // The cells take each card's bits on a copy: the viewer's sample card stays as it is.
        TYangkaImage shown;
        shown.Assign(m_viewer->m_sampleCard);
        p.setPen(Qt::blue);
        for (int i = 0; i < count; ++i) {
            // Each card sets its bits on the shared copy before drawing, and only the visible area
            // is drawn and placed at x = 0.
            shown.ShowCardRow(card[first + i]);
            const QImage picture = DrawSampleCard(shown, area);
            const int top = i * cardHeight;
            p.drawImage(QPoint(0, top), picture);
            // Cards are numbered from 1. Field width -6 left-aligns the number, padding it to six
            // characters.
            p.drawText(QPoint(2, top + 14), QStringLiteral("%1").arg(first + i + 1, -6));
        }
    }

    // Zooms by steps; on the electronic card the needle and the card under the pointer
    // stay under it (the layout of sample cards does not change with the zoom).
    void zoomAt(int steps, QPoint pos)
    {
        const int oldZoom = m_viewer->m_zoom;
        // The card and the pixel under the pointer are computed with the old zoom, before it
        // changes.
        const int line = m_viewer->m_vert->value() + pos.y() / oldZoom;
        const qint64 x = qint64(m_viewer->m_horz->value()) + pos.x();
        // Each step changes the zoom by one. Since ZoomIn and ZoomOut clamp, steps beyond kMaxZoom
        // could not change anything more.
        for (int i = 0; i < std::min(std::abs(steps), kMaxZoom); ++i) {
            if (steps > 0)
                m_viewer->ZoomIn();
            else
                m_viewer->ZoomOut();
        }
        const int newZoom = m_viewer->m_zoom;
        if (newZoom == oldZoom || !m_viewer->m_electronic)
            return;
        const qint64 needle = x / oldZoom;
        // With x = 103, old zoom 4 and new zoom 6: needle 25, offset 3, so zoomedX = 150 + 3 * 6 /
        // 4 = 154.
        const qint64 zoomedX = needle * newZoom + (x - needle * oldZoom) * newZoom / oldZoom;
        QScrollBar *horz = m_viewer->m_horz;
        // ScrollKeepingPoint gets the maximum that updateScroll already recomputed inside ZoomIn
        // or ZoomOut for the new zoom.
        horz->setValue(ScrollKeepingPoint(zoomedX, pos.x(), horz->maximum()));
        // The same card stays under the pointer, with the result kept at 0 or above.
        m_viewer->m_vert->setValue(std::max(0, line - pos.y() / newZoom));
    }

    TFrmWenBan *m_viewer;
    TWheelTurn m_wheel;
};

TFrmWenBan::TFrmWenBan(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmWenBan"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenus());
    layout->addLayout(buildCardArea(), 1);
    m_status = NewNamed<QLabel>(QStringLiteral("StatusBar"), this);
    layout->addWidget(m_status);
    buildCardNumberEdit();
    setDefaultQuestions();
    // Each recent entry loads through LoadCardFile, which first asks about unsaved changes.
    RefreshRecentMenu(
        QString(), m_fileMenu, QLatin1String(WenBanRecentSection), true,
        [this](const QString &f) { LoadCardFile(f); }, int(m_fileMenu->actions().size()));
    m_fileName = QString();
    // The menus and actions are created without text; ApplyLanguage gives them their titles and
    // labels.
    ApplyLanguage();
}

namespace {
// The viewer's menu entries: object name and text.
struct TViewerAction {
    const char *Name;
    TUiKey Text;
};
// Each name must match one given in buildMenus, because ApplyLanguage looks the actions up by name
// and skips any name it does not find.
const TViewerAction kViewerActions[] = {
    { "ActLoad", UiKey::CardViewer::Open },
    { "ActSave", UiKey::CardViewer::Save },
    { "ActSaveAs", UiKey::CardViewer::Save_As },
    { "ActSplit", UiKey::CardViewer::Split },
    { "ActExit", UiKey::CardViewer::Close },
    { "ActViewEWenBan", UiKey::CardViewer::Show_Electronic_Card },
    { "ActZoomIn", UiKey::CardViewer::Zoom_In },
    { "ActZoomOut", UiKey::CardViewer::Zoom_Out },
};
} // namespace

QMenuBar *TFrmWenBan::buildMenus()
{
    auto *menuBar = new QMenuBar(this);
    m_fileMenu = menuBar->addMenu(QString());
    m_viewMenu = menuBar->addMenu(QString());
    const auto add
        = [this](QMenu *menu, const char *name, const QKeySequence &key, const std::function<void()> &run) {
              auto *a = NewNamed<QAction>(QLatin1String(name), this);
              if (!key.isEmpty())
                  a->setShortcut(key);
              connect(a, &QAction::triggered, this, run);
              menu->addAction(a);
              // Every action is collected here so that Action can find it by object name.
              m_actions << a;
              return a;
          };
    add(m_fileMenu, "ActLoad", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ActLoad(); });
    add(m_fileMenu, "ActSave", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ActSave(); });
    add(m_fileMenu, "ActSaveAs", {}, [this] { ActSaveAs(); });
    add(m_fileMenu, "ActSplit", {}, [this] { ActSplit(); });
    m_fileMenu->addSeparator();
    add(m_fileMenu, "ActExit", {}, [this] { close(); });
    QAction *view = add(m_viewMenu, "ActViewEWenBan", {}, [] {});
    view->setCheckable(true);
    // The check is set before toggled is connected, because SetElectronic calls updateScroll,
    // which needs the canvas and scroll bars that buildCardArea creates afterwards.
    view->setChecked(m_electronic);
    // Removing the triggered connection leaves toggled as the only route from this action to
    // SetElectronic.
    disconnect(view, &QAction::triggered, this, nullptr);
    connect(view, &QAction::toggled, this, [this](bool on) { SetElectronic(on); });
    add(m_viewMenu, "ActZoomIn", QKeySequence(Qt::Key_Plus), [this] { ZoomIn(); });
    add(m_viewMenu, "ActZoomOut", QKeySequence(Qt::Key_Minus), [this] { ZoomOut(); });
    return menuBar;
}

QGridLayout *TFrmWenBan::buildCardArea()
{
    auto *grid = new QGridLayout;
    m_canvas = new TCardViewCanvas(this);
    m_vert = NewNamed<QScrollBar>(QStringLiteral("VertScroll"), Qt::Vertical, this);
    // Page Up and Page Down move ten cards at a time.
    m_vert->setPageStep(10);
    m_horz = NewNamed<QScrollBar>(QStringLiteral("HorzScroll"), Qt::Horizontal, this);
    grid->addWidget(m_canvas, 0, 0);
    grid->addWidget(m_vert, 0, 1);
    grid->addWidget(m_horz, 1, 0);
    // Both bars repaint the canvas on every change, because paintEvent reads their values
    // directly.
    connect(m_vert, &QScrollBar::valueChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(m_horz, &QScrollBar::valueChanged, m_canvas, qOverload<>(&QWidget::update));
    return grid;
}

void TFrmWenBan::buildCardNumberEdit()
{
    // A number box kept out of sight: Enter jumps to the card typed into it (from 1; the
    // scroll bar holds a number past the last card to the last one).
    m_cardNumber = NewNamed<TNumricEdit>(QStringLiteral("CardNumberEdit"), this);
    m_cardNumber->SetNumStyle(TNumStyle::nsInt);
    m_cardNumber->SetMinValue(1);
    // An empty box reads as 1, so Enter on it jumps to the first card.
    m_cardNumber->SetNumForEmpty(1);
    m_cardNumber->hide();
    connect(
        m_cardNumber, &QLineEdit::returnPressed, this, [this] { JumpToCard(m_cardNumber->GetIntValue()); });
}

void TFrmWenBan::setDefaultQuestions()
{
    // These default questions and choosers are plain members, so they can be replaced without any
    // dialog appearing.
    AskSave = [this](const QString &text, const QString &caption) {
        return AskSaveInMessageBox(this, text, caption);
    };
    ShowMessage = [this](const QString &text, const QString &caption, int kind) {
        // Kind 2 opens a critical box, kind 1 a warning box, and any other kind an information
        // box.
        QMessageBox box(kind == 2 ? QMessageBox::Critical
                : kind == 1       ? QMessageBox::Warning
                                  : QMessageBox::Information,
            caption, text, QMessageBox::Ok, this);
        box.exec();
    };
    ChooseSaveFile = [this](QString &fileName, int &filterIndex) {
        return ChooseCardSaveFile(this, CardSaveFilter(), QString(), fileName, filterIndex);
    };
    ChooseOpenFile = [this] {
        const QStringList filters = CardDialogNameFilters(GetUiString(UiKey::CardViewer::Open_Filter));
        // The open chooser starts in the shared current folder.
        QFileDialog dialog(this, QString(), Folders().CurrentDir);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? dialog.selectedFiles().first()
            : QString();
    };
}

void TFrmWenBan::ApplyLanguage()
{
    m_fileMenu->setTitle(GetUiString(UiKey::CardViewer::Menu_File));
    m_viewMenu->setTitle(GetUiString(UiKey::CardViewer::Menu_View));
    for (const TViewerAction &a : kViewerActions)
        if (QAction *action = Action(a.Name))
            action->setText(GetUiString(a.Text));
    updateCaption();
}

void TFrmWenBan::changeEvent(QEvent *event)
{
    // The texts are reapplied before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

TFrmWenBan::~TFrmWenBan() = default;

QWidget *TFrmWenBan::Canvas() const
{
    return m_canvas;
}

QAction *TFrmWenBan::Action(const char *name) const
{
    return FindNamed(m_actions, name);
}

QString TFrmWenBan::StatusText() const
{
    if (m_card.isEmpty())
        return QString();
    // The needle count shown is the first row's bytes times 8: 50-byte rows give 400.
    const qint64 rowBytes = m_card[0].length();
    // The two roads have always spelt the status a little differently.
    const QString format
        = GetUiString(m_fromFile ? UiKey::CardViewer::Status_File : UiKey::CardViewer::Status_Built);
    return format.arg(rowBytes * 8).arg(m_card.length());
}

void TFrmWenBan::updateCaption()
{
    // The file the card is, else the document it was built from.
    const QString name = m_fileName.isEmpty() || m_fileName == kUntitled ? m_documentName : m_fileName;
    const QString caption = GetUiString(UiKey::CardViewer::Caption);
    setWindowTitle(name.isEmpty() ? caption : caption + QStringLiteral(" - ") + name);
    m_status->setText(StatusText());
}

void TFrmWenBan::updateScroll()
{
    const int n = int(m_card.length());
    // The electronic mode stops when the last card reaches the bottom (100 cards with 30 visible
    // lines give a range of 0..70); the layout mode can scroll until only the last card shows.
    const int max = m_electronic ? std::max(0, n - m_canvas->visibleLines()) : std::max(0, n - 1);
    m_vert->setRange(0, max);
    const qint64 width = m_electronic ? m_canvas->needles() * m_zoom : m_canvas->layoutWidth();
    // A picture narrower than the canvas gives the range 0..0, so no horizontal scrolling happens.
    m_horz->setRange(0, int(std::clamp<qint64>(width - m_canvas->width(), 0, INT_MAX)));
    m_horz->setPageStep(std::max(1, m_canvas->width()));
    m_canvas->update();
}

void TFrmWenBan::cardChanged()
{
    updateCaption();
    updateScroll();
    // The bars are reset after their ranges are set, so the values are not clamped to old ranges.
    m_vert->setValue(0);
    m_horz->setValue(0);
}

int TFrmWenBan::FirstCard() const
{
    return m_vert->value();
}

void TFrmWenBan::LoadCard(const TMultiByteArray &card, bool showElectronic, const TYangkaImage &sampleCard,
    const QString &documentName)
{
    m_card = card;
    m_documentName = documentName;
    m_sampleCard.Assign(sampleCard);
    // Every per-file value is cleared, so a built card does not keep the extension, counts or
    // flags of a file shown earlier.
    m_extension.clear();
    m_jacquardCount = 0;
    m_statedNeedles = 0;
    m_ykStyle = sampleCard.YKStyle();
    m_fromFile = false;
    m_fileName = kUntitled;
    // A built card counts as unsaved, so querySave asks before it is replaced or the viewer
    // closes.
    m_saved = false;
    SetElectronic(showElectronic);
    cardChanged();
}

void TFrmWenBan::SetElectronic(bool on)
{
    m_electronic = on;
    if (QAction *a = Action("ActViewEWenBan")) {
        // Blocking the signal stops toggled from calling SetElectronic again.
        const QSignalBlocker block(a);
        a->setChecked(on);
    }
    updateScroll();
}

void TFrmWenBan::ZoomIn()
{
    // updateScroll follows every zoom change, because the horizontal range and the visible lines
    // depend on the zoom.
    m_zoom = std::min(kMaxZoom, m_zoom + 1);
    updateScroll();
}

void TFrmWenBan::ZoomOut()
{
    m_zoom = std::max(1, m_zoom - 1);
    updateScroll();
}

void TFrmWenBan::JumpToCard(int number)
{
    // The bar clamps the value: with 200 cards, 1000 goes to the bar's maximum and 1 goes to 0.
    m_vert->setValue(number - 1);
}

QString TFrmWenBan::HintAt(QPoint point) const
{
    // Points left of or above the canvas have no needle.
    if (m_card.isEmpty() || point.x() < 0 || point.y() < 0)
        return QString();
    const qint64 total = m_canvas->needles();
    qint64 pos = -1;
    int cardIndex = -1;
    if (m_electronic) {
        const int line = m_vert->value() + point.y() / m_zoom;
        const qint64 screen = (qint64(m_horz->value()) + point.x()) / m_zoom;
        // A point below the last card or past the last needle gets no hint.
        if (line >= m_card.length() || screen >= total)
            return QString();
        cardIndex = m_canvas->cardOfLine(line);
        pos = (m_canvas->formatFlags() & CardMirrored) ? total - 1 - screen : screen;
    } else {
        const int cardHeight = m_canvas->layoutCardHeight();
        cardIndex = m_vert->value() + point.y() / cardHeight;
        int col = 0, row = 0;
        // A pixel outside every cell gets no hint.
        if (cardIndex >= m_card.length()
            || !m_sampleCard.CellAtPixel(m_horz->value() + point.x(), point.y() % cardHeight, col, row))
            return QString();
        // Needles are numbered by column: column 2, row 3 with 8 rows gives position 19.
        pos = qint64(col) * m_sampleCard.RowCount() + row;
    }
    // Needles are counted from the sample card's start corner.
    const qint64 needle = m_sampleCard.StartFlag() == 1 ? total - pos : pos + 1;
    return QStringLiteral("(%1,%2)").arg(needle).arg(cardIndex + 1);
}

void TFrmWenBan::reject()
{
    // Escape and Close both come here, so an unsaved card is offered for saving first and Cancel
    // keeps the viewer open.
    if (querySave())
        QDialog::reject();
}
