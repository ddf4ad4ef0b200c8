/*
 * Builds the assign-weaves tool window around a TWeaveAssignment made from the document's record.
 * A toolbar switches between colour and technical mode, zooms, and shifts or clears the current
 * cell. The grid's row 0 is a header and its other rows are layer cells, each painted with its
 * slot's weave. The grid subclass forwards presses and double clicks on layer rows to CellPressed
 * and CellDoubleClicked, which act through the assignment; changes that it reports mark the
 * document's row tables as changed. m_mesh is cleared when the document is destroyed, and the
 * editing, painting and OK paths check it first.
 */
#include "shell/ui/techtileweavewindow.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/grid/patterngrid.h"
#include "editor/technique/weavetiling.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/cellgrid.h"
#include "shell/ui/documentwindow.h"
#include "weave/layerbuild.h"
#include "weave/ui/ovwdialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Height in pixels of header row 0, which carries colour indices or needle kind names; the layer
// rows keep CellSide.
constexpr int HeaderHeight = 20;
// Default width and height in pixels of each grid cell; rebuildGrid then narrows only row 0 to
// HeaderHeight.
constexpr int CellSide = 100;

// The grid of the window: right clicks and double clicks reach the window too.
class TWeaveSlotGrid : public TIDrawGrid {
public:
    explicit TWeaveSlotGrid(TFrmTechTileWeave &window, QWidget *parent)
        : TIDrawGrid(parent)
        , m_window(window)
    {
        WheelScrollsView = true;
    }

protected:
    // The weaves lie side by side, more of them than the window shows: while no rows are
    // hidden a plain turn of the wheel scrolls the columns, as Shift with a turn does.
    void wheelEvent(QWheelEvent *event) override
    {
        // When the grid has a vertical scroll range or any modifier is held, the base grid handles
        // the turn as it came; only a plain turn is rerouted.
        if (verticalScrollBar()->maximum() > 0 || event->modifiers() != Qt::NoModifier) {
            TIDrawGrid::wheelEvent(event);
            return;
        }
        // Copies the event with Shift as its only modifier, so the base handler scrolls it
        // sideways as it would a Shift turn.
        QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta(),
            event->angleDelta(), event->buttons(), Qt::ShiftModifier, event->phase(), event->inverted(),
            event->source());
        TIDrawGrid::wheelEvent(&sideways);
        // The original event is accepted so it is not passed on to the parent window.
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // col and row start at -1; the test below needs col of at least 0 and row of at least 1,
        // which keeps header row 0 out.
        int col = -1, row = -1;
        const QPoint pt = event->position().toPoint();
        MouseToCell(pt.x(), pt.y(), col, row);
        // Only a left press goes to the base grid; a right press reaches the window without the
        // grid's own press handling.
        if (event->button() == Qt::LeftButton)
            TIDrawGrid::mousePressEvent(event);
        // The window gets the press after the grid has handled a left click.
        if (col >= 0 && row >= 1)
            m_window.CellPressed(col, row, event->button());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        int col = -1, row = -1;
        const QPoint pt = event->position().toPoint();
        MouseToCell(pt.x(), pt.y(), col, row);
        // Only left double clicks on layer rows are forwarded; the modifiers choose between the
        // design window and the open dialog.
        if (col >= 0 && row >= 1 && event->button() == Qt::LeftButton)
            m_window.CellDoubleClicked(col, row, event->modifiers());
    }

private:
    TFrmTechTileWeave &m_window;
};

QColor textColor(TColor colour)
{
    // Header text in colour mode is white or black, as HeaderTextIsWhite judges the fill.
    return HeaderTextIsWhite(colour) ? Qt::white : Qt::black;
}

} // namespace

TFrmTechTileWeave::TFrmTechTileWeave(QWidget *owner, TMDIChild &child)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_child(&child)
    , m_mesh(&child.Document().Record())
{
    setObjectName(QStringLiteral("FrmTechTileWeave"));
    setAttribute(Qt::WA_DeleteOnClose);
    QString error;
    // The assignment is made before any widget, since the toolbar lambdas and rebuildGrid use it;
    // if it fails, its message stays in error and is shown later, from the queued call at the end.
    m_assignment = std::make_unique<TWeaveAssignment>(*m_mesh, &error);

    auto *layout = new QVBoxLayout(this);
    auto *bar = NewNamed<QToolBar>(QStringLiteral("TbrAssign"), this);
    auto *modes = new QActionGroup(this);
    QAction *colour = addAction(bar, "ActColorWeave", "color-management");
    QAction *other = addAction(bar, "ActBaseWeave", "view-list-details");
    // The two mode actions share an exclusive group, so checking one unchecks the other; colour
    // starts checked.
    for (QAction *a : { colour, other }) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    colour->setChecked(true);
    connect(colour, &QAction::triggered, this, [this] { setMode(TAssignMode::Color); });
    connect(other, &QAction::triggered, this, [this] { setMode(TAssignMode::Tech); });
    bar->addSeparator();
    QAction *zoomIn = addAction(bar, "ActZoomIn", "zoom-in");
    zoomIn->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn });
    QAction *zoomOut = addAction(bar, "ActZoomOut", "zoom-out");
    zoomOut->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut });
    // The zoom shortcuts work only while this tool window is active.
    for (QAction *a : { zoomIn, zoomOut })
        a->setShortcutContext(Qt::WindowShortcut);
    // Each zoom step refreshes both actions, since reaching one limit disables one of them and
    // leaving it enables it again; then the cells repaint at the new zoom.
    connect(zoomIn, &QAction::triggered, this, [this] {
        m_assignment->ZoomIn();
        updateZoomActions();
        m_grid->viewport()->update();
    });
    connect(zoomOut, &QAction::triggered, this, [this] {
        m_assignment->ZoomOut();
        updateZoomActions();
        m_grid->viewport()->update();
    });
    bar->addSeparator();
    const struct {
        const char *name;
        const char *icon;
        TShiftDirection direction;
    } shifts[] = {
        { "ActShiftLeft", "go-previous", ShiftLeft },
        { "ActShiftRight", "go-next", ShiftRight },
        { "ActShiftUp", "go-up", ShiftUp },
        { "ActShiftDown", "go-down", ShiftDown },
    };
    // direction is copied into each lambda, so each of the four actions keeps its own direction
    // from the table.
    for (const auto &s : shifts) {
        const TShiftDirection direction = s.direction;
        connect(addAction(bar, s.name, s.icon), &QAction::triggered, this,
            [this, direction] { shiftSelected(direction); });
    }
    bar->addSeparator();
    connect(addAction(bar, "ActClear", "edit-clear"), &QAction::triggered, this, [this] { clearSelected(); });
    layout->addWidget(bar);

    auto *grid = new TWeaveSlotGrid(*this, this);
    m_grid = grid;
    m_grid->setObjectName(QStringLiteral("DrawGridWeave"));
    m_grid->SetDefaultColWidth(CellSide);
    m_grid->SetDefaultRowHeight(CellSide);
    m_grid->SetColor(0xFFFFFF);
    // Each cell's painting goes to paintCell; the grid pointer and state flags are not used.
    m_grid->OnDrawCell
        = [this](TIDrawGrid *, int col, int row, const QRect &rect, unsigned) { paintCell(col, row, rect); };
    layout->addWidget(m_grid, 1);

    m_ok = NewNamed<QPushButton>(QStringLiteral("BtnOK"), this);
    m_ok->setDefault(true);
    m_cancel = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), this);
    auto *buttons = NewButtonRow({ m_ok, m_cancel });
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    // Cancel only closes: no layers are built, and edits already made through the assignment are
    // not undone here.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);

    // The document going takes its record with it: the window goes first.
    connect(&child, &QObject::destroyed, this, [this] {
        // Cleared before close, so closeEvent and any later handler find no record to touch.
        m_mesh = nullptr;
        close();
    });

    // A no-op default, so messages can be shown safely before the main window sets its own
    // handler.
    ShowMessage = [](const QString &) {};
    ApplyLanguage();
    rebuildGrid();
    updateZoomActions();
    resize(520, 360);
    // When the record gives no valid assignment, the message and the close are queued. They run
    // once the event loop resumes, after the caller has had the chance to set ShowMessage; error
    // is captured by value.
    if (!m_assignment->Valid())
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                ShowMessage(error);
                close();
            },
            Qt::QueuedConnection);
}

TFrmTechTileWeave::~TFrmTechTileWeave() = default;

QAction *TFrmTechTileWeave::addAction(QToolBar *bar, const char *name, const char *icon)
{
    // The text stays empty here and ApplyLanguage fills it; m_actions is what Action searches by
    // name.
    auto *action = NewNamed<QAction>(
        QString::fromLatin1(name), QIcon::fromTheme(QString::fromLatin1(icon)), QString(), this);
    bar->addAction(action);
    m_actions.append(action);
    return action;
}

QAction *TFrmTechTileWeave::Action(const char *name) const
{
    // Null when no action has that name.
    return FindNamed(m_actions, name);
}

void TFrmTechTileWeave::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::MainMenu::Assign_Weave));
    const struct {
        const char *name;
        QString text;
    } texts[] = {
        { "ActColorWeave", GetUiString(UiKey::TileWeave::Assign_Color_Weaves) },
        { "ActBaseWeave", GetUiString(UiKey::TileWeave::Assign_Other_Weaves) },
        { "ActZoomIn", GetUiString(UiKey::TileWeave::Assign_Zoom_In) },
        { "ActZoomOut", GetUiString(UiKey::TileWeave::Assign_Zoom_Out) },
        { "ActShiftLeft", GetUiString(UiKey::TileWeave::Move_Left) },
        { "ActShiftRight", GetUiString(UiKey::TileWeave::Move_Right) },
        { "ActShiftUp", GetUiString(UiKey::TileWeave::Move_Top) },
        { "ActShiftDown", GetUiString(UiKey::TileWeave::Move_Bottom) },
        { "ActClear", GetUiString(UiKey::TileWeave::Assign_Clear) },
    };
    // Names that no action has are skipped.
    for (const auto &t : texts)
        if (QAction *a = Action(t.name))
            a->setText(t.text);
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
    // Repaints so the headers pick up texts in the new language.
    m_grid->viewport()->update();
}

void TFrmTechTileWeave::setMode(TAssignMode mode)
{
    // After the document is gone, the mode no longer changes.
    if (!m_mesh)
        return;
    m_assignment->SetMode(mode);
    Action(mode == TAssignMode::Color ? "ActColorWeave" : "ActBaseWeave")->setChecked(true);
    rebuildGrid();
}

void TFrmTechTileWeave::rebuildGrid()
{
    // At least one column, so a record with no colours still shows one header cell; one row more
    // than the layers, for the header.
    m_grid->SetColCount(std::max(m_assignment->ColumnCount(), 1));
    m_grid->SetRowCount(m_assignment->RowCount() + 1);
    // Row 0 is set after the row count, so the header is 20 px while the layer rows stay at
    // CellSide; UpdateScrollRange then sees the final sizes.
    m_grid->Layout().SetRowHeight(0, HeaderHeight);
    m_grid->UpdateScrollRange();
    m_grid->viewport()->update();
}

void TFrmTechTileWeave::updateZoomActions()
{
    // Each zoom action is enabled only while the assignment can zoom further that way.
    Action("ActZoomIn")->setEnabled(m_assignment->CanZoomIn());
    Action("ActZoomOut")->setEnabled(m_assignment->CanZoomOut());
}

void TFrmTechTileWeave::slotEdited()
{
    // The card commands see that the weaves changed.
    if (m_child)
        m_child->Document().SetRowTablesUnchanged(false);
    m_grid->viewport()->update();
}

void TFrmTechTileWeave::CellPressed(int col, int row, Qt::MouseButton button)
{
    if (!m_mesh)
        return;
    // A right click arms the cell as the copy source. A left click pastes into it, and the edit is
    // marked only when PasteInto reports a change.
    if (button == Qt::RightButton)
        m_assignment->ArmSource(row, col);
    else if (button == Qt::LeftButton && m_assignment->PasteInto(row, col))
        slotEdited();
}

void TFrmTechTileWeave::CellDoubleClicked(int col, int row, Qt::KeyboardModifiers modifiers)
{
    if (!m_mesh || !m_assignment->ValidCell(row, col))
        return;
    // The weave chosen goes into the cell double-clicked.
    m_grid->SetCurrentCell(col, row);
    if (modifiers & Qt::ControlModifier) {
        // The design window beside it: made once and kept while this window lives.
        if (!m_design)
            m_design = OpenWeaveDesign(this, QString(), false);
        if (m_design) {
            m_design->show();
            m_design->raise();
        }
        return;
    }
    // The document may go while the dialog is open, and this window and the dialog with it.
    const QPointer<TFrmTechTileWeave> alive(this);
    const QPointer<TOvwDialog> dialog = new TOvwDialog(this, Folders().WeaveDir);
    // exec runs a nested event loop, during which the document, and with it this window and the
    // dialog, may be destroyed.
    const bool chosen = dialog->exec() == QDialog::Accepted;
    // If either pointer has gone null, the window or dialog was deleted during exec, and nothing
    // more may be touched.
    if (!alive || !dialog)
        return;
    // Only the first selected file is used; value(0) gives an empty string when none is selected.
    const QString fileName = chosen ? dialog->selectedFiles().value(0) : QString();
    // Deleted here, because the dialog's parent is this window and it would otherwise live until
    // the window goes.
    delete dialog.data();
    if (!fileName.isEmpty())
        LoadIntoSelected(fileName);
}

bool TFrmTechTileWeave::LoadIntoSelected(const QString &fileName)
{
    if (!m_mesh)
        return false;
    QString error;
    if (!m_assignment->LoadInto(m_grid->Row(), m_grid->Col(), fileName, &error)) {
        // An empty error means the load failed with nothing to report, so no message is shown.
        if (!error.isEmpty())
            ShowMessage(error);
        return false;
    }
    slotEdited();
    return true;
}

void TFrmTechTileWeave::shiftSelected(TShiftDirection direction)
{
    if (m_mesh && m_assignment->ShiftCell(m_grid->Row(), m_grid->Col(), direction))
        slotEdited();
}

void TFrmTechTileWeave::clearSelected()
{
    // Clearing only repaints: it does not call slotEdited, so the row tables are not marked as
    // changed.
    if (m_mesh && m_assignment->ClearCell(m_grid->Row(), m_grid->Col()))
        m_grid->viewport()->update();
}

void TFrmTechTileWeave::paintCell(int col, int row, const QRect &rect)
{
    QPainter *p = m_grid->Canvas();
    // Canvas may be null when the grid is not painting.
    if (!p || !m_mesh)
        return;
    const bool colourMode = m_assignment->Mode() == TAssignMode::Color;
    const int colour = m_assignment->ColorOfColumn(col);
    // Technical mode, or a column whose colour index lies past Colors, fills white; with 4
    // colours, index 5 gives white.
    const bool hasColour = colourMode && colour < m_mesh->Colors.length();
    const TColor fill = hasColour ? m_mesh->Colors[colour] : TColor(0xFFFFFF);
    p->fillRect(rect, ToQColor(fill));
    if (row == 0) {
        QString text;
        if (colourMode) {
            // The colour's palette index, the number the palette bar and the status bar give it.
            const TPaletteEntry e = ColorToEntry(fill);
            if (hasColour && m_child)
                text = QString::number(
                    NearestColorIndex(m_child->PatternGrid().Palette().data(), 256, e.Red, e.Green, e.Blue));
        } else if (col == 0)
            text = GetUiString(UiKey::SampleCard::Kind_Rod);
        else if (col == 1)
            text = GetUiString(UiKey::SampleCard::Kind_Selvedge);
        else
            text = GetUiString(UiKey::SampleCard::Kind_Heald);
        // Technical headers are filled white, so their text is always black.
        p->setPen(colourMode ? textColor(fill) : QColor(Qt::black));
        p->drawText(rect, Qt::AlignCenter, text);
        return;
    }
    const TSlotRef slot = m_assignment->SlotOfCell(row, col);
    const TWeaveArray &weave = m_assignment->Weave(slot);
    // An empty weave, or one whose first warp is empty, leaves the cell plain.
    if (weave.isEmpty() || weave[0].isEmpty())
        return;
    // w counts the warps (the outer array) and h the wefts of the first warp.
    const int w = weave.length(), h = weave[0].length();
    const int z = m_assignment->Zoom();
    p->save();
    p->setClipRect(rect);
    // Weave cells from the bottom-left corner, the last weft at the bottom.
    const int across = (rect.width() + z - 1) / z, down = (rect.height() + z - 1) / z;
    for (int i = 0; i < down; ++i) {
        // Line i=0 is the bottom line and shows weft h-1; the wefts then count down and wrap every
        // h lines, so h=4 gives 3,2,1,0,3.
        const int weft = h - 1 - i % h;
        const int top = rect.bottom() + 1 - (i + 1) * z;
        for (int k = 0; k < across; ++k) {
            // The warps repeat across every w columns; a warp shorter than h shows blue for the
            // wefts it lacks.
            const TDynamicByteArray &warp = weave[k % w];
            const bool point = weft < warp.length() && warp[weft] == 1;
            p->fillRect(QRect(rect.left() + k * z, top, z, z), point ? Qt::yellow : Qt::blue);
        }
    }
    // For example, 8 warps of 4 wefts read "8 * 4".
    const QString size = QStringLiteral("%1 * %2").arg(w).arg(h);
    const QString name = QFileInfo(m_assignment->Name(slot)).completeBaseName();
    const QFontMetrics fm = p->fontMetrics();
    // Each label sits on a white box 2 px wider than its text; the file name goes in a second box
    // just below the size.
    QRect line(rect.left(), rect.top(), fm.horizontalAdvance(size) + 2, fm.height());
    p->fillRect(line, Qt::white);
    p->setPen(Qt::black);
    p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, size);
    if (!name.isEmpty()) {
        line = QRect(rect.left(), line.bottom() + 1, fm.horizontalAdvance(name) + 2, fm.height());
        p->fillRect(line, Qt::white);
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    // Restores the painter's state, dropping the clip before the next cell.
    p->restore();
}

QList<QImage> TFrmTechTileWeave::BuildLayers()
{
    // Without a document or a record nothing is built, and the empty list makes accept stop.
    if (!m_child || !m_mesh)
        return {};
    TPatternGrid &grid = m_child->PatternGrid();
    const TTileWeaveParam &param = grid.Tools().TileWeaveParam();
    QList<QImage> layers;
    QString error;
    // The margins and float length come from the pattern grid's tile-weave parameters, and the
    // picture and palette from the same grid.
    if (!BuildLayerPictures(
            *m_mesh, grid.Picture(), grid.Palette(), TileMargins(param), param.FloatLength, layers, &error)) {
        ShowMessage(error);
        return {};
    }
    return layers;
}

void TFrmTechTileWeave::accept()
{
    if (!m_child || !m_mesh)
        return;
    // A colour never given a weave would be tiled with its default weave without a word.
    const int unassigned = UnassignedLayerWeaves(*m_mesh);
    // The question is asked only when AskOkCancel is set; without it the build goes on. Cancelling
    // the question keeps the window open.
    if (unassigned > 0 && AskOkCancel
        && !AskOkCancel(GetUiMessage(UiKey::String::LayerWeavesUnassigned).arg(unassigned)))
        return;
    const QList<QImage> layers = BuildLayers();
    // The failure has already been shown by BuildLayers; the window stays open.
    if (layers.isEmpty())
        return;
    const QString base = m_child->Document().CaptionWithoutExtension();
    // Without MakeLayerDocuments the pictures are dropped, and the window still closes.
    if (MakeLayerDocuments)
        MakeLayerDocuments(layers, base);
    close();
}

void TFrmTechTileWeave::keyPressEvent(QKeyEvent *event)
{
    // Escape closes like Cancel, before the base class sees the key.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmTechTileWeave::closeEvent(QCloseEvent *event)
{
    // The design window is this window's child and goes with it: a weave drawn there and
    // not saved keeps both windows open when its question is cancelled.
    if (m_design && !m_design->close()) {
        // Ignoring the event keeps this window open along with the design window.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
