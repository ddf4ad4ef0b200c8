/*
 * Routes the main window's colour commands to two tool windows, one for reducing colours and one
 * for protected and transparent colours, and opens the colour-ratio dialog. It also keeps those
 * windows in step with the form. Neither window is stored in a member. Each is looked up among the
 * form's direct children whenever it is needed. A show command creates its window on first use and
 * afterwards only points it at the document's grid. The form's signals for a colour pick, a
 * palette sync, a new front document and the last document closing are passed on to whichever
 * windows exist.
 */
#include "shell/ui/mainwindowcolors.h"

#include "editor/grid/patterngrid.h"
#include "editor/ui/colorpercentdialog.h"
#include "editor/ui/protecttranscolorwindow.h"
#include "editor/ui/reducecolorwindow.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/mainwindowpalette.h"
#include "shell/ui/palettebarpanel.h"

#include <QAction>

TMainWindowColors::TMainWindowColors(TMainForm &form)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("MainWindowColors"));
    form.SetDocumentActionHandler("ActReduceColor", [this](TMDIChild &child) { showReduceColor(child); });
    form.SetDocumentActionHandler(
        "ActDispProtATransColor", [this](TMDIChild &child) { showProtectTransColor(child); });
    // The ratio dialog is modal: it is built on the child's grid for each command and discarded
    // when exec returns.
    form.SetDocumentActionHandler("ActColorRatio", [this](TMDIChild &child) {
        TFrmShowColorPercent dialog(child.PatternGrid(), &m_form);
        dialog.exec();
    });

    // The signal's second argument is ignored; only the palette index goes on.
    connect(&form, &TMainForm::ColorPicked, this, [this](int index, int) { colorPicked(index); });
    connect(&form, &TMainForm::PaletteSynced, this, &TMainWindowColors::paletteSynced);
    connect(&form, &TMainForm::ActiveChildChanged, this, &TMainWindowColors::activeChildChanged);
    // Both tool windows work on a document's grid, so they are closed when the last document goes.
    connect(&form, &TMainForm::LastDocumentClosing, this, [this] {
        if (TFrmReduceColor *reduce = reduceWindow())
            reduce->close();
        if (TFrmDispProtATransColor *protect = protectWindow())
            protect->close();
    });
}

TFrmReduceColor *TMainWindowColors::reduceWindow() const
{
    // Only windows parented directly to the form are found; this returns null when there is none
    // and the first match when there are several.
    return m_form.findChild<TFrmReduceColor *>(QString(), Qt::FindDirectChildrenOnly);
}

TFrmDispProtATransColor *TMainWindowColors::protectWindow() const
{
    return m_form.findChild<TFrmDispProtATransColor *>(QString(), Qt::FindDirectChildrenOnly);
}

void TMainWindowColors::showReduceColor(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    // Floating pieces are dropped onto the picture first, so the window works on the pattern
    // without anything floating over it.
    grid.Floating().DropFloatingObjects();
    TFrmReduceColor *window = reduceWindow();
    if (!window) {
        window = TFrmReduceColor::CreateWithGrid(&grid, &child, &m_form);
        // This is connected only when the window is created, so a reused window is not connected
        // twice. The pick tool is triggered only if ActAbsorbColor exists and is enabled.
        connect(window, &TFrmReduceColor::colorPickToolWanted, this, [this] {
            if (QAction *pick = m_form.Action("ActAbsorbColor"); pick && pick->isEnabled())
                pick->trigger();
        });
    } else {
        window->SetGrid(&grid, &child);
    }
    // Show and raise together bring a hidden or covered window to the front.
    window->show();
    window->raise();
}

void TMainWindowColors::showProtectTransColor(TMDIChild &child)
{
    TFrmDispProtATransColor *window = protectWindow();
    if (!window) {
        window = TFrmDispProtATransColor::CreateWithGrid(&child.PatternGrid(), &child, &m_form);
        // A clicked colour is the palette bar's current colour too.
        connect(window, &TFrmDispProtATransColor::currentColorChosen, this, [this](int index) {
            // Only SetPaletteCurrent is set in the effect, so the pick changes only the palette's
            // current colour.
            TMainStatusModel::TColorPickEffect effect;
            effect.SetPaletteCurrent = true;
            m_form.FollowPalettePick(effect, index);
        });
    } else {
        window->SetGrid(&child.PatternGrid(), &child);
    }
    window->show();
    window->raise();
}

// The reduction window takes the index; the other window the grid's text colour, which the
// pick has just set.
void TMainWindowColors::colorPicked(int index)
{
    // A negative index carries no colour and reaches neither window.
    if (index < 0)
        return;
    if (TFrmReduceColor *reduce = reduceWindow())
        reduce->ColorPicked(index);
    if (TFrmDispProtATransColor *protect = protectWindow()) {
        protect->ColorPicked();
        // The palette bar is refreshed only while the protect window is open.
        if (TFramPalette *bar = m_form.PaletteBar())
            bar->Refresh();
    }
}

void TMainWindowColors::paletteSynced(TMDIChild &child, bool toDocument)
{
    TFrmReduceColor *reduce = reduceWindow();
    // A window is synced only when it shows the grid of the document whose palette changed.
    if (reduce && reduce->Grid() == &child.PatternGrid())
        reduce->SyncPalette();
    TFrmDispProtATransColor *protect = protectWindow();
    if (!toDocument && protect && protect->Grid() == &child.PatternGrid())
        protect->SyncPalette();
}

void TMainWindowColors::activeChildChanged(TMDIChild *child)
{
    // A null child leaves both windows as they are; the LastDocumentClosing handler closes them.
    if (!child)
        return;
    if (TFrmReduceColor *reduce = reduceWindow())
        reduce->SetGrid(&child->PatternGrid(), child);
    if (TFrmDispProtATransColor *protect = protectWindow())
        protect->SetGrid(&child->PatternGrid(), child);
}

void TMainWindowColors::ApplyTexts()
{
    if (TFrmReduceColor *reduce = reduceWindow())
        reduce->ApplyLanguage();
    if (TFrmDispProtATransColor *protect = protectWindow())
        protect->ApplyLanguage();
}
