/*
 * Opens the main window's outline tools for the active document: three tool windows, made on first
 * use and reused, and two binding dialogs. The tool windows are held through QPointer, so one that
 * has been destroyed reads as null and is made again. The form's signals point every open tool
 * window at the document in front, and at none once the last document closes.
 */
#include "shell/ui/mainwindowoutlines.h"

#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/autobindingdialog.h"
#include "editor/ui/manualbindingdialog.h"
#include "editor/ui/shadowwindow.h"
#include "editor/ui/sketchwindows.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

TMainWindowOutlines::TMainWindowOutlines(TMainForm &form)
    : m_form(form)
{
    m_form.SetDocumentActionHandler(
        "ActTabbySketch", [this](TMDIChild &child) { showWindow(m_tabby, child); });
    m_form.SetDocumentActionHandler(
        "ActMultiSketch", [this](TMDIChild &child) { showWindow(m_multi, child); });
    m_form.SetDocumentActionHandler("ActShadow", [this](TMDIChild &child) { showWindow(m_shadow, child); });
    m_form.SetDocumentActionHandler("ActManualJianSi", [this](TMDIChild &child) { manualBinding(child); });
    m_form.SetDocumentActionHandler("ActAutoJianSi", [this](TMDIChild &child) { autoBinding(child); });

    // The tool windows work on the document in front, and on none once the last closes.
    connect(&m_form, &TMainForm::ActiveChildChanged, this, &TMainWindowOutlines::follow);
    connect(&m_form, &TMainForm::PaletteSynced, this, [this](TMDIChild &child, bool) { follow(&child); });
    connect(&m_form, &TMainForm::LastDocumentClosing, this, [this] { follow(nullptr); });
}

template <class W> void TMainWindowOutlines::showWindow(QPointer<W> &window, TMDIChild &child)
{
    // Parented to the form, so it lives on across documents until destroyed.
    if (!window)
        window = new W(&m_form);
    window->SetGrid(&child.PatternGrid(), &child);
    window->show();
    window->raise();
}

void TMainWindowOutlines::follow(TMDIChild *child)
{
    // Windows never opened are skipped; a null child clears their grid.
    for (TGridToolWindow *window : std::initializer_list<TGridToolWindow *> { m_tabby, m_multi, m_shadow })
        if (window)
            window->SetGrid(child ? &child->PatternGrid() : nullptr, child);
}

void TMainWindowOutlines::ApplyTexts()
{
    for (TGridToolWindow *window : std::initializer_list<TGridToolWindow *> { m_tabby, m_multi, m_shadow })
        if (window)
            window->ApplyLanguage();
}

void TMainWindowOutlines::manualBinding(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    TFrmManualJianSi dialog(&m_form);
    // The dialog starts from the tool settings: a nonzero first style entry means single, a
    // nonzero first way entry means weft, a nonzero fill point turns the fill on.
    dialog.SetValues(grid.Tools().JianSiStyle()[0] ? TBindingStyle::Single : TBindingStyle::Double,
        grid.Tools().JianSiWay()[0] ? TBindingWay::Weft : TBindingWay::Warp,
        grid.Tools().AutoFillPoint() != 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The free-line tool is run through the form with the tool number the binding picks.
    ApplyManualBinding(grid, dialog, [this](int tool) { m_form.ActFreeLineExecute(tool); });
}

void TMainWindowOutlines::autoBinding(TMDIChild &child)
{
    TFrmAutoJianSi dialog(child.PatternGrid(), &m_form);
    // The dialog works on the grid itself; its result is not read here.
    dialog.exec();
}
