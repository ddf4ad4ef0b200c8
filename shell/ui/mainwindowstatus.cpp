// The main window's status bar, the shared progress gauge and the notifications that
// drive them.
#include "shell/ui/mainwindow.h"

#include "core/base/progress.h"
#include "core/settings/sharedstate.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindownavigator.h"
#include "shell/ui/mainwindowpalette.h"
#include "shell/ui/mainwindowtools.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>

void TMainForm::setupStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("SbrDispInfo"));
    // Panel 0 has no minimum and takes the stretch on the left. The rest are permanent panels on
    // the right with fixed minimum widths. The table must hold PanelCount entries.
    static constexpr int kWidths[TMainStatusModel::PanelCount] = { 0, 70, 70, 90, 120, 170, 170 };
    for (int i = 0; i < TMainStatusModel::PanelCount; ++i) {
        auto *panel = NewNamed<QLabel>(QStringLiteral("StatusPanel%1").arg(i), bar);
        panel->setMinimumWidth(kWidths[i]);
        if (i == 0)
            bar->addWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
        m_panels[i] = panel;
    }
    // The gauge is a child of the status bar but is not added to its layout; placeGauge lays it
    // over the last panel. Its range is a percentage.
    m_gauge = NewNamed<QProgressBar>(QStringLiteral("Gauge"), bar);
    m_gauge->setRange(0, 100);
    m_gauge->hide();
    // The gauge follows the last panel when the status bar lays its panels out again.
    m_panels.back()->installEventFilter(this);

    // These hooks let progress code outside the window show the gauge and report a percent.
    Hooks().ProgressGaugeShow = [this] { showGauge(); };
    Hooks().ProgressEvent = [this](std::uint8_t percent) { setProgress(percent); };
}

void TMainForm::placeGauge()
{
    QLabel *last = m_panels.back();
    // The last panel's origin is mapped into status-bar coordinates, so the gauge covers that
    // panel exactly.
    m_gauge->setGeometry(QRect(last->mapTo(statusBar(), QPoint(0, 0)), last->size()));
}

void TMainForm::showGauge()
{
    placeGauge();
    m_gauge->setValue(0);
    m_gauge->show();
    m_gauge->raise();
}

void TMainForm::setProgress(std::uint8_t percent)
{
    m_gauge->setValue(percent);
    // At 100 the gauge hides, while at 99 it stays shown.
    if (percent >= 100)
        m_gauge->hide();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panels.back() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeGauge();
    // The panel's own move and resize handling still runs after the gauge is placed.
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent *event)
{
    // Notification events stop here and never reach QMainWindow::event.
    if (TMessageEvent::IsNotification(event->type())) {
        handleNotification(*static_cast<TMessageEvent *>(event));
        return true;
    }
    return QMainWindow::event(event);
}

namespace {
void check(const TMainForm &form, const char *name, bool checked)
{
    // A missing action is skipped; a found one is made checkable before its state is set.
    if (QAction *action = form.Action(name)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}
} // namespace

void TMainForm::handleNotification(const TMessageEvent &message)
{
    // Colour picks skip the tool bars and the status model entirely.
    if (message.Message() == WM_COLORPICKED) {
        colorPicked(message);
        return;
    }
    // The tool bars and pen-width edits follow first; the status model still sees the
    // message, for the palette bar and the browsers.
    m_tools->HandleNotification(message);
    // Saved-weave and position-click messages also end before the status model.
    if (message.Message() == WM_WEAVEFILESAVED) {
        if (const QString *fileName = message.FileName())
            Q_EMIT WeaveFileSaved(*fileName);
        return;
    }
    if (message.Message() == WM_EDITGROSSPOS) {
        Q_EMIT GrossPosClicked(int(message.WParam), int(message.LParam));
        return;
    }
    TMainStatusModel::TContext context;
    context.DocumentCount = int(Children().size());
    context.HasDocument = context.DocumentCount > 0;
    context.ToolId = int(RunState().CurrentToolId);
    context.NavigatorShown = m_navigator->Shown();
    context.PickedWeave = pickedWeaveName();
    if (TMDIChild *child = ActiveChild()) {
        const TPatternGrid &grid = child->PatternGrid();
        context.CellWidth = grid.View().DefaultColWidth();
        context.CellHeight = grid.View().DefaultRowHeight();
        context.ScaleX = grid.View().ScaleX();
        context.ScaleY = grid.View().ScaleY();
    }
    // With no document open, the undo message leaves the Undo and Redo actions as they are.
    const bool hasDocument = context.HasDocument;
    // When the model does not take the message, the panels, actions and follow-up stay as they
    // are.
    if (!m_status.Handle(message, context))
        return;
    // Every panel's text is rewritten from the model on each handled message.
    for (int i = 0; i < TMainStatusModel::PanelCount; ++i)
        m_panels[i]->setText(m_status.Panels[i]);
    // Only the states the message is about change.
    switch (message.Message()) {
    case WM_UNDOSTATE:
        if (hasDocument) {
            SetActionAllowed("ActUndo", m_status.UndoEnabled);
            SetActionAllowed("ActRedo", m_status.RedoEnabled);
        }
        break;
    case WM_EDITSTATE:
        // Copy takes the whole picture when nothing is selected or floating; Cut needs
        // something to take away.
        SetActionAllowed("ActCopyWithColor", m_status.CopyEnabled);
        SetActionAllowed("ActPaste", m_status.PasteEnabled);
        SetActionAllowed("ActPasteTo", m_status.PasteEnabled);
        SetActionAllowed("ActMouseSelect", m_status.PasteEnabled);
        SetActionAllowed("ActCut", m_status.CopyEnabled);
        break;
    case WM_ZOOMSTATE:
        SetActionAllowed("ActZoomIn", m_status.ZoomInEnabled);
        SetActionAllowed("ActZoomOut", m_status.ZoomOutEnabled);
        // Original size is allowed exactly when zooming out is.
        SetActionAllowed("ActOrgSize", m_status.ZoomOutEnabled);
        break;
    case WM_REPEATSTATE:
    case WM_REPEATRESET:
        SetActionAllowed("ActRepeatDispPic", m_status.RepeatEnabled);
        SetActionAllowed("ActDispOneRepeatBorder", m_status.RepeatBorderEnabled);
        check(*this, "ActRepeatDispPic", m_status.RepeatChecked);
        check(*this, "ActDispOneRepeatBorder", m_status.RepeatBorderChecked);
        break;
    case WM_ENABLEMAINFORM:
        setEnabled(m_status.MainFormEnabled);
        break;
    case WM_PATTERNMERGESTATE:
        SetActionAllowed("ActPatternMerge", m_status.PatternMergeEnabled);
        break;
    case WM_SYNCACTIVECHILD:
        // The closing document is still counted: the last one takes the commands with it.
        m_documentOpen = m_status.DocumentActionsEnabled;
        UpdateActionStates();
        break;
    case WM_PENWIDTH:
        Q_EMIT PenWidthChanged(m_status.PenHorzWidth, m_status.PenVertWidth);
        break;
    case WM_TOOLCHANGED:
        Q_EMIT ToolChanged(m_status.PressedToolTag, m_status.KeepBrowserSelection);
        break;
    default:
        break;
    }
    // The follow-up runs for every message the model took, after the action states.
    followUp(m_status.FollowUp);
}

void TMainForm::followUp(TMainStatusModel::TFollowUp followUp)
{
    TMDIChild *child = ActiveChild();
    switch (followUp) {
    case TMainStatusModel::TFollowUp::LastDocumentClosing:
        // The shape and selvedge windows that follow the document in front drop their grid on this
        // signal.
        Q_EMIT LastDocumentClosing();
        UpdateRecentFileMenu();
        break;
    case TMainStatusModel::TFollowUp::MoveNavigatorFrame:
    case TMainStatusModel::TFollowUp::ReloadNavigator:
        // The flag is true only for a reload, false for a move of the navigator frame.
        Q_EMIT ViewChanged(followUp == TMainStatusModel::TFollowUp::ReloadNavigator);
        break;
    case TMainStatusModel::TFollowUp::PaletteToDocument:
    case TMainStatusModel::TFollowUp::PaletteFromDocument:
        if (child) {
            // The palette bar syncs before the signal, so listeners see the bar already updated.
            m_palette->Synced(*child, followUp == TMainStatusModel::TFollowUp::PaletteToDocument);
            Q_EMIT PaletteSynced(*child, followUp == TMainStatusModel::TFollowUp::PaletteToDocument);
        }
        break;
    default:
        break;
    }
}

void TMainForm::colorPicked(const TMessageEvent &message)
{
    const TColorPickInfo *info = message.ColorPickInfo();
    TMDIChild *child = ActiveChild();
    // Without pick info, only the raw colour in WParam reaches the grid. The -1 index sent out is
    // one that the selvedge windows ignore.
    if (!info) {
        if (child)
            child->PatternGrid().Colors().ColorChosen(TColor(message.WParam));
        m_palette->UpdateProtectState();
        Q_EMIT ColorPicked(-1, 0);
        return;
    }
    const TMainStatusModel::TColorPickEffect effect = m_status.ColorPicked(info->Kind);
    if (effect.ToBackColor) {
        if (child)
            child->PatternGrid().Colors().SetBackColorIndex(info->Index);
    } else if (child && (info->Kind == 1 || effect.SetPaletteCurrent)) {
        // The text colour index sets the foreground colour with it.
        child->PatternGrid().Colors().SetTextColorIndex(info->Index);
    }
    if (child)
        child->PatternGrid().Colors().ColorChosen(TColor(message.WParam));
    // The palette bar follows the same effect, so its current or back index matches the grid.
    m_palette->FollowPick(effect, info->Index);
    Q_EMIT ColorPicked(info->Index, info->Kind);
}
