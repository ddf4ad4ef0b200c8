/*
 * Turns the main window's notification messages into status-bar panel texts, enabled and checked
 * flags for actions, and a FollowUp request that the window carries out. Handle clears FollowUp,
 * reads the message's two parameters as ints and passes them to one setter per notification. The
 * setters behind panels store their values in m_shown before calling a text helper, so Retext can
 * rebuild exactly the panels already shown. Each panel text is looked up through GetUiMessage when
 * it is written.
 */
#include "shell/mainstatus.h"

#include "core/base/toolid.h"
#include "core/settings/uitexts.h"

void TMainStatusModel::ShowCursorPos(int x, int y)
{
    m_shown.CursorPos = true;
    m_shown.X = x;
    m_shown.Y = y;
    textCursorPos();
}

// Reads from m_shown rather than from arguments so that ShowCursorPos and Retext share it.
// Example: x 3 and y 4 give "X:3" and "Y:4", and since 7 is odd, the single-point text.
void TMainStatusModel::textCursorPos()
{
    const int x = m_shown.X, y = m_shown.Y;
    Panels[1] = QStringLiteral("X:") + QString::number(x);
    Panels[2] = QStringLiteral("Y:") + QString::number(y);
    // The parity of a sum: x + y is odd exactly when one of the two is odd.
    const bool odd = ((x & 1) ^ (y & 1)) != 0;
    Panels[3] = GetUiMessage(odd ? UiKey::String::SinglePoint : UiKey::String::DoublePoint);
}

void TMainStatusModel::ShowColorIndex(int index)
{
    m_shown.ColorIndex = true;
    m_shown.Index = index;
    textColorIndex();
}

// Example: index 5 gives the colour-index text followed by ":5".
void TMainStatusModel::textColorIndex()
{
    Panels[4] = GetUiMessage(UiKey::String::ColorIndex) + QLatin1Char(':') + QString::number(m_shown.Index);
}

void TMainStatusModel::ShowPatternSize(int cols, int rows, int cellWidth, int cellHeight)
{
    m_shown.PatternSize = true;
    m_shown.Cols = cols;
    m_shown.Rows = rows;
    // The cell sizes are stored as strings so that both overloads can share textPatternSize; this
    // one writes whole numbers as they are.
    m_shown.CellWidth = QString::number(cellWidth);
    m_shown.CellHeight = QString::number(cellHeight);
    textPatternSize();
}

void TMainStatusModel::ShowPatternSize(int cols, int rows, const TContext &context)
{
    // Example: cells of 2 by 2 pixels at scales 0.25 and 0.5 show "0.5" and "1", because 'g' with
    // 4 significant digits drops trailing zeros.
    m_shown.PatternSize = true;
    m_shown.Cols = cols;
    m_shown.Rows = rows;
    // A fraction shows as one (0.5, 0.25); whole sizes as whole numbers.
    m_shown.CellWidth = QString::number(context.CellWidth * context.ScaleX, 'g', 4);
    m_shown.CellHeight = QString::number(context.CellHeight * context.ScaleY, 'g', 4);
    textPatternSize();
}

void TMainStatusModel::textPatternSize()
{
    // Example: 400 columns, 600 rows and 8-pixel cells give the column text, "400 ", the row text
    // and "600" in panel 5, and the size text with "(8*8)" in panel 6.
    Panels[5] = GetUiMessage(UiKey::String::ColName) + QString::number(m_shown.Cols) + QLatin1Char(' ')
        + GetUiMessage(UiKey::String::RowName) + QString::number(m_shown.Rows);
    Panels[6] = GetUiMessage(UiKey::String::PatternCellHorzSize) + QLatin1Char('(') + m_shown.CellWidth
        + QLatin1Char('*') + m_shown.CellHeight + QLatin1Char(')');
}

void TMainStatusModel::Retext()
{
    // A panel is rewritten only if it was shown before, so a panel never shown stays empty;
    // textArmedTool always runs because it clears panel 0 when nothing is armed.
    if (m_shown.CursorPos)
        textCursorPos();
    if (m_shown.ColorIndex)
        textColorIndex();
    if (m_shown.PatternSize)
        textPatternSize();
    textArmedTool();
}

void TMainStatusModel::SyncActiveChild(int state, int documentCount)
{
    // State 1 always enables the document commands. State 0 disables them only when fewer than two
    // documents are open. Any other state changes nothing.
    if (state == 1) {
        DocumentActionsEnabled = true;
    } else if (state == 0 && documentCount < 2) {
        DocumentActionsEnabled = false;
        FollowUp = TFollowUp::LastDocumentClosing;
    }
}

void TMainStatusModel::PenWidth(int horzWidth, int vertWidth)
{
    PenHorzWidth = horzWidth;
    PenVertWidth = vertWidth;
}

void TMainStatusModel::ToolChanged(int toolId, const QString &pickedWeave)
{
    PressedToolTag = ToolButtonTag(toolId);
    KeepBrowserSelection = BrowsersKeepSelection(toolId);
    // The armed state and the weave name are kept so that Retext can write panel 0 again in a new
    // language.
    m_shown.PickedWeaveArmed = toolId == ToolIdValue(TToolId::PickedWeave);
    m_shown.PickedWeave = pickedWeave;
    textArmedTool();
}

void TMainStatusModel::textArmedTool()
{
    // Not armed clears panel 0. Armed with no name shows the none-picked text. Otherwise the armed
    // text shows, with the name in its lowest-numbered placeholder.
    if (!m_shown.PickedWeaveArmed)
        Panels[0].clear();
    else if (m_shown.PickedWeave.isEmpty())
        Panels[0] = GetUiMessage(UiKey::String::PickedWeaveNone);
    else
        Panels[0] = GetUiMessage(UiKey::String::PickedWeaveArmed).arg(m_shown.PickedWeave);
}

void TMainStatusModel::RefreshView(int mode, bool navigatorShown)
{
    // Mode 0 always asks for the frame move. Any other mode asks for a reload only while the
    // navigator is shown, and otherwise leaves FollowUp unchanged.
    if (mode == 0)
        FollowUp = TFollowUp::MoveNavigatorFrame;
    else if (navigatorShown)
        FollowUp = TFollowUp::ReloadNavigator;
}

void TMainStatusModel::SyncPalette(int mode)
{
    // Every mode other than 1 takes the palette from the document.
    FollowUp = mode == 1 ? TFollowUp::PaletteToDocument : TFollowUp::PaletteFromDocument;
}

int TMainStatusModel::GrossStartField(int col, int row, bool onWarps, bool deleteMode)
{
    // Example: a click on column 4, row 7 gives 4 on the warps when inserting and 5 when deleting;
    // on the wefts it gives 7 and 8.
    return (onWarps ? col : row) + (deleteMode ? 1 : 0);
}

void TMainStatusModel::UndoState(int undoCount, int redoCount, bool hasDocument)
{
    // Without a document, the undo and redo flags keep their earlier values instead of being
    // cleared.
    if (!hasDocument)
        return;
    UndoEnabled = undoCount >= 1;
    RedoEnabled = redoCount >= 1;
}

void TMainStatusModel::EditState(int flags, int cutState)
{
    // Example: flags 3 with cutState 0 enables copy (bit 0) and paste (bit 1) but not cut.
    CopyEnabled = (flags & 1) != 0;
    PasteEnabled = (flags & 2) != 0;
    CutEnabled = cutState == 1;
}

void TMainStatusModel::ZoomState(int level)
{
    // Only level 24 disables zoom in and only level 9 disables zoom out; any other level enables
    // both.
    ZoomInEnabled = level != 24;
    ZoomOutEnabled = level != 9;
}

void TMainStatusModel::RepeatState(int flags)
{
    // Any positive flags enable both actions, and each check shows while its bit is clear.
    // Example: flags 2 checks Repeat (bit 0 clear) and leaves the border unchecked (bit 1 set).
    // Zero or less disables and unchecks both.
    RepeatEnabled = RepeatBorderEnabled = flags >= 1;
    RepeatChecked = flags > 0 && (flags & 1) == 0;
    RepeatBorderChecked = flags > 0 && (flags & 2) == 0;
}

void TMainStatusModel::RepeatReset()
{
    // Only the checks are cleared; the enabled flags keep their values.
    RepeatChecked = RepeatBorderChecked = false;
}

void TMainStatusModel::EnableMainForm(int enable)
{
    MainFormEnabled = enable == 1;
}

void TMainStatusModel::PatternMergeState(int state)
{
    PatternMergeEnabled = state >= 2;
}

TMainStatusModel::TColorPickEffect TMainStatusModel::ColorPicked(int kind)
{
    // The lock changes first, so kinds 3 and 4 act under their new state. Kind 3 sends the pick to
    // the foreground and moves the palette's current colour. Kind 4 sends it to the background and
    // leaves the palette alone. Kinds 1 and 2 keep the lock as it was.
    if (kind == 4)
        BackColorLocked = true;
    else if (kind == 3)
        BackColorLocked = false;
    TColorPickEffect effect;
    effect.ToBackColor = BackColorLocked;
    effect.SetPaletteCurrent = !BackColorLocked && (kind == 2 || kind == 3);
    return effect;
}

bool TMainStatusModel::PasteOffered(bool hasDocument, bool clipboardHasPicture, int zoomLevel)
{
    return hasDocument && clipboardHasPicture && zoomLevel >= 9;
}

int TMainStatusModel::ToolButtonTag(int toolId)
{
    return toolId == 35 ? 34 : toolId;
}

bool TMainStatusModel::BrowsersKeepSelection(int toolId)
{
    return toolId == 39 || toolId == 40;
}

bool TMainStatusModel::Handle(const TMessageEvent &event, bool hasDocument)
{
    // A count of one stands in for an open document, so a closing notification through this
    // overload always counts as the last document closing. The cell size stays 0 at scale 1.
    TContext context;
    context.HasDocument = hasDocument;
    context.DocumentCount = hasDocument ? 1 : 0;
    return Handle(event, context);
}

bool TMainStatusModel::Handle(const TMessageEvent &event, const TContext &context)
{
    const bool hasDocument = context.HasDocument;
    // Each handler reads only the parameters it needs.
    const int w = int(event.WParam), l = int(event.LParam);
    // FollowUp is cleared before every message, handled or not, so the window must read it before
    // the next Handle call.
    FollowUp = TFollowUp::None;
    switch (event.Message()) {
    case WM_SHOWPATTERNSIZE:
        ShowPatternSize(w, l, context);
        return true;
    case WM_SYNCACTIVECHILD:
        SyncActiveChild(w, context.DocumentCount);
        return true;
    case WM_PENWIDTH:
        PenWidth(w, l);
        return true;
    case WM_TOOLCHANGED:
        // The message's parameters go unused here; the tool and the weave come from the window's
        // context.
        ToolChanged(context.ToolId, context.PickedWeave);
        return true;
    case WM_REFRESHVIEW:
        RefreshView(w, context.NavigatorShown);
        return true;
    case WM_SYNCPALETTE:
        SyncPalette(w);
        return true;
    case WM_SHOWCURSORPOS:
        ShowCursorPos(w, l);
        return true;
    case WM_SHOWCOLORINDEX:
        ShowColorIndex(w);
        return true;
    case WM_UNDOSTATE:
        UndoState(w, l, hasDocument);
        return true;
    case WM_EDITSTATE:
        EditState(w, l);
        return true;
    case WM_ZOOMSTATE:
        ZoomState(w);
        return true;
    case WM_REPEATSTATE:
        RepeatState(w);
        return true;
    case WM_REPEATRESET:
        RepeatReset();
        return true;
    case WM_ENABLEMAINFORM:
        EnableMainForm(w);
        return true;
    case WM_PATTERNMERGESTATE:
        PatternMergeState(w);
        return true;
    // An unknown message changes no state except FollowUp, and the caller handles it itself.
    default:
        return false;
    }
}
