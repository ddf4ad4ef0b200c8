/*
 * Connects the palette bar docked at the bottom of the main window with the document in front. The
 * bar's picks, hovers, exchanges, edits and protect toggles become colour-index changes on the
 * document's grid or colour-pick messages. Through Synced, the document's palette comes back to
 * the bar, or the bar's palette goes into the document as an undo step. SetupBar makes the bar
 * once, and until it runs the other palette methods return at once. Every path that moves the
 * current colour ends in UpdateProtectState, so the protect check mark matches the current colour.
 * A separate timer drives the flash command, stepping one document's grid view tick by tick until
 * the view reports it done.
 */
#include "shell/ui/mainwindowpalette.h"

#include "core/base/messages.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/palettebarpanel.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

TMainWindowPalette::TMainWindowPalette(TMainForm &form)
    : m_form(form)
{
    // The timer is parented to this object, so it goes with it; each timeout runs flashTick.
    m_flashTimer = new QTimer(this);
    connect(m_flashTimer, &QTimer::timeout, this, [this] { flashTick(); });
    // Flash is a document command, so the form hands over the document it acts on.
    form.SetDocumentActionHandler("ActFlash", [this](TMDIChild &child) { startFlash(child); });
}

void TMainWindowPalette::SetupBar()
{
    // A second call would add a second dock widget and connect every signal twice.
    if (m_bar)
        return;
    m_bar = new TFramPalette(&m_form);
    m_form.addDockWidget(Qt::BottomDockWidgetArea, m_bar);
    // The handlers below capture this local copy of the bar pointer, not m_bar.
    TFramPalette *bar = m_bar;

    QAction *display = m_form.Action("ActDisplayPalette");
    display->setCheckable(true);
    display->setChecked(true);
    // The action toggles its own check state before the handler runs, so the bar's visibility
    // follows the new state.
    m_form.SetActionHandler("ActDisplayPalette", [bar, display] { bar->setVisible(display->isChecked()); });

    QAction *protect = m_form.Action("ActProtectColor");
    protect->setCheckable(true);
    m_form.SetActionHandler("ActProtectColor", [this, bar] {
        TPaletteBarModel &model = bar->Model();
        // A false return leaves the grid's colour set and the check mark as they are.
        if (!model.ToggleCurrentProtected())
            return;
        if (TMDIChild *child = m_form.ActiveChild()) {
            TPatternGrid &grid = child->PatternGrid();
            if (model.Protected(model.CurrentIndex()))
                grid.Colors().IncludeColorIndex(model.CurrentIndex());
            else
                grid.Colors().ExcludeColorIndex(model.CurrentIndex());
        }
        UpdateProtectState();
    });
    // The lock button goes through the action, so both share one handler. The trigger also toggles
    // the action's check, and UpdateProtectState then resets it to the model.
    connect(bar->LockButton(), &QToolButton::clicked, this, [protect] { protect->trigger(); });

    connect(bar, &TFramPalette::ColorPicked, this,
        [](const TColorPickInfo &info) { SendColorPicked(info.Value, info); });
    connect(bar, &TFramPalette::PointerOver, this, [](int index) { SendColorIndex(index); });
    // The bool the bar reports goes straight to the form's back-colour lock.
    connect(bar, &TFramPalette::TargetChosen, this, [this](bool back) { m_form.SetBackColorLocked(back); });
    connect(bar, &TFramPalette::Exchanged, this, [this, bar] {
        if (TMDIChild *child = m_form.ActiveChild()) {
            child->PatternGrid().Colors().SetTextColorIndex(bar->Model().CurrentIndex());
            child->PatternGrid().Colors().SetBackColorIndex(bar->Model().BackIndex());
        }
        UpdateProtectState();
    });
    connect(bar, &TFramPalette::ColorEdited, this, [bar](int index) {
        // The edited palette goes into the document; a new current colour is picked again.
        SendPaletteToChild();
        if (index == bar->Model().CurrentIndex()) {
            // Kind 1 is the kind that TMainForm::colorPicked treats as setting the document's text
            // colour index.
            const TColorPickInfo info { PlainColor(bar->Model().Palette()[index]), index, 1 };
            SendColorPicked(info.Value, info);
        }
    });
    // Each tool change tells the bar the current tool id held in RunState.
    connect(&m_form, &TMainForm::ToolChanged, bar, [bar] { bar->SetTool(int(RunState().CurrentToolId)); });
}

void TMainWindowPalette::ShowSwatches()
{
    if (!m_bar)
        return;
    // The current colour goes to index 255 and the back colour to index 0.
    m_bar->Model().SetCurrentIndex(255);
    m_bar->Model().SetBackIndex(0);
    m_bar->Refresh();
    UpdateProtectState();
}

void TMainWindowPalette::Synced(TMDIChild &child, bool toDocument)
{
    if (!m_bar)
        return;
    TPatternGrid &grid = child.PatternGrid();
    TPaletteBarModel &model = m_bar->Model();
    if (toDocument) {
        // Equal palettes record no undo step and leave the modified flag alone.
        if (model.Palette() == grid.Palette())
            return;
        // One undoable palette step: the step keeps the palette after the edit and the
        // display palette, which still holds the one before.
        const TPalette256 before = grid.Palette();
        grid.SetPalette(model.Palette());
        grid.SetDisplayPalette(before);
        QString error;
        // Whether or not the step was recorded, the new palette stays applied and the document is
        // marked modified; a failure only raises a warning.
        const bool recorded = grid.SaveLayerUndoStep(&error);
        grid.SetDisplayPalette(model.Palette());
        grid.ApplyPalette(true);
        grid.SetModified();
        grid.NotifyUndoState();
        if (!recorded)
            m_form.ShowCommandWarning(error);
        return;
    }
    // The document's colours come to the bar; the bar's choice of colours goes to the
    // document, so that the colours chosen stay chosen from one document to the next.
    model.SetPalette(grid.Palette());
    grid.Colors().SetTextColorIndex(model.CurrentIndex());
    grid.Colors().SetBackColorIndex(model.BackIndex());
    // The bar marks the indices in the grid's colour set and in its transparent set.
    model.SetMarkedColors(grid.ColorSet(), grid.Colors().TransColorSet());
    m_bar->Refresh();
    UpdateProtectState();
}

void TMainWindowPalette::FollowPick(const TMainStatusModel::TColorPickEffect &effect, int index)
{
    if (!m_bar)
        return;
    // The back colour wins: an effect with both flags set moves only the back index.
    if (effect.ToBackColor)
        m_bar->Model().SetBackIndex(index);
    else if (effect.SetPaletteCurrent)
        m_bar->Model().SetCurrentIndex(index);
    m_bar->Refresh();
    UpdateProtectState();
}

void TMainWindowPalette::UpdateProtectState()
{
    if (!m_bar)
        return;
    const TPaletteBarModel &model = m_bar->Model();
    // The check mark shows whether the bar's current index is protected.
    m_form.Action("ActProtectColor")->setChecked(model.Protected(model.CurrentIndex()));
    // The lock button and the circle round the colour in the strip show it at once.
    m_bar->Refresh();
}

void TMainWindowPalette::startFlash(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    // A second Flash is ignored while the view is already flashing or the timer still runs for any
    // document.
    if (grid.View().Flashing() || m_flashTimer->isActive())
        return;
    m_flashChild = &child;
    grid.View().StartFlash(0);
    // QTimer::start takes milliseconds, so FlashFrequence is the tick interval in milliseconds.
    m_flashTimer->start(StartSettings().FlashFrequence);
}

void TMainWindowPalette::flashTick()
{
    if (!m_flashChild) {
        // The document went during the flash: nothing blinks any more, and the window
        // must not stay disabled.
        m_flashTimer->stop();
        m_form.setEnabled(true);
        return;
    }
    // A true return ends the flash; clearing the pointer lets the next Flash start.
    if (m_flashChild->PatternGrid().View().FlashTick()) {
        m_flashTimer->stop();
        m_flashChild = nullptr;
    }
}
