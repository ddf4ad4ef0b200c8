#include "shell/ui/mainwindowedit.h"

#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/selectedcolorwindow.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include <QAction>

TMainWindowEdit::TMainWindowEdit(TMainForm &form)
    : QObject(&form)
    , m_form(form)
    , m_paletteQuestion(&form)
{
    setObjectName(QStringLiteral("MainWindowEdit"));
    m_form.SetDocumentActionHandler("ActCopy", [](TMDIChild &child) { copy(child); });
    m_form.SetDocumentActionHandler("ActCut", [](TMDIChild &child) { cut(child); });
    m_form.SetDocumentActionHandler(
        "ActCopyWithColor", [this](TMDIChild &child) { openSelectedColor(child); });
    m_form.SetDocumentActionHandler("ActPaste", [this](TMDIChild &child) { paste(child); });
    m_form.SetDocumentActionHandler(
        "ActSelectAll", [](TMDIChild &child) { child.PatternGrid().Selection().SelectAll(); });
    m_form.SetDocumentActionHandler(
        "ActCancelSelected", [](TMDIChild &child) { child.PatternGrid().Selection().ClearRegion(); });
    m_form.SetDocumentActionHandler("ActFilledRGN", [](TMDIChild &child) {
        TPatternGrid &grid = child.PatternGrid();
        grid.Selection().FillRegion(std::uint8_t(grid.Colors().ForeIndex()));
    });
    m_form.SetDocumentActionHandler(
        "ActPaintBorder", [](TMDIChild &child) { child.PatternGrid().Selection().PaintRegionBorder(); });
    m_form.SetDocumentActionHandler("ActMoveWarp", [this](TMDIChild &child) { toggleMoveWarp(child); });
    if (QAction *moveWarp = m_form.Action("ActMoveWarp"))
        moveWarp->setCheckable(true);
    connect(&m_form, &TMainForm::ColorPicked, this, [this](int index, int) {
        if (TFrmSelectedColor *window = SelectedColorWindow())
            window->Pick(index);
    });
    connect(&m_form, &TMainForm::ActiveChildChanged, this, [this](TMDIChild *child) { follow(child); });
    connect(&m_form, &TMainForm::PaletteSynced, this, [this](TMDIChild &child, bool) {
        if (TFrmSelectedColor *window = SelectedColorWindow();
            window && window->Grid() == &child.PatternGrid())
            window->RefreshColors();
    });
    connect(&m_form, &TMainForm::LastDocumentClosing, this, [this] { follow(nullptr); });
}

TFrmSelectedColor *TMainWindowEdit::SelectedColorWindow() const
{
    return m_selectedColor && m_selectedColor->isVisible() ? m_selectedColor.data() : nullptr;
}

// The selection, else the floating piece or text, goes to the clipboard at once; with none of
// them, the whole picture, as the copy-by-colour window's copy all would take a selection of
// all of it.
void TMainWindowEdit::copy(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    if (grid.Selection().GetRegionHandle().isEmpty() && !grid.Floating().HasFloatingBitmap()
        && !grid.Floating().HasFloatingText())
        grid.Floating().CopyWholePicture();
    else
        grid.Floating().Copy();
}

// The selection's cells go to the clipboard and take the back colour, as one step; a floating
// piece or text goes to the clipboard and leaves the picture as Delete takes it away. Without
// any of them the command is not offered.
void TMainWindowEdit::cut(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    if (!grid.Selection().GetRegionHandle().isEmpty())
        grid.Floating().Cut();
    else if ((grid.Floating().HasFloatingBitmap() || grid.Floating().HasFloatingText())
        && grid.Floating().Copy())
        grid.Floating().RemoveFloatingObject();
    child.GridView()->viewport()->update();
}

void TMainWindowEdit::openSelectedColor(TMDIChild &child)
{
    // One window at a time, for one grid: another command makes it anew.
    if (m_selectedColor)
        m_selectedColor->close();
    TFrmSelectedColor *window
        = TFrmSelectedColor::CreateWithGrid(&child.PatternGrid(), TFrmSelectedColor::TMode::Copy, &m_form);
    m_selectedColor = window;
    connect(window, &TFrmSelectedColor::applied, &child, [&child] {
        child.GridView()->LayoutChanged();
        child.GridView()->viewport()->update();
    });
    window->show();
}

void TMainWindowEdit::paste(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    grid.Floating().SetPaletteChoiceAsker(&m_paletteQuestion);
    QString error;
    if (!grid.Floating().PasteFromClipboard(grid.Floating().PastePos(), false, &error) && !error.isEmpty())
        m_form.Questions().ShowMessage(
            error, GetUiMessage(UiKey::String::HintMSG), TMessageKind::Information);
    child.GridView()->LayoutChanged();
}

void TMainWindowEdit::toggleMoveWarp(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    grid.Tools().SetMoveWarp(!grid.Tools().MoveWarp());
    if (QAction *moveWarp = m_form.Action("ActMoveWarp"))
        moveWarp->setChecked(grid.Tools().MoveWarp());
}

// The needle move's check mark is the document's; the selected-colours window works on one
// document and closes when another comes to the front.
void TMainWindowEdit::follow(TMDIChild *child)
{
    if (QAction *moveWarp = m_form.Action("ActMoveWarp"))
        moveWarp->setChecked(child && child->PatternGrid().Tools().MoveWarp());
    if (child)
        child->PatternGrid().Floating().SetPaletteChoiceAsker(&m_paletteQuestion);
    if (m_selectedColor && (!child || m_selectedColor->Grid() != &child->PatternGrid()))
        m_selectedColor->close();
}
