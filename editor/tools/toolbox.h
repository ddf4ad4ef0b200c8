#pragma once
// The grid's tools: each made from its row of the tool table the first time it is asked
// for, and kept for the grid's life with its state. The box chooses the current tool and
// hands it the window's presses, moves, releases and keys, after the checks every tool
// shares (a press outside the picture reaches no tool, the Ctrl colour pick, the selection
// that follows its outline). With the tools it keeps what only they work with: the drawing
// objects the view paints, the options the windows set, the pointer cursor and the timer
// they ask for, the picks of the library browsers and the floats the picked-weave tool
// marked. The grid reaches it as TPatternGrid::Tools().

#include "core/base/document.h"
#include "core/base/geometry.h"
#include "core/base/toolid.h"
#include "core/palette/floatscan.h"
#include "core/settings/settings.h"
#include "editor/technique/crepe.h"
#include "editor/tools/cellevent.h"
#include "editor/tools/toolkey.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QImage;
class TCustomLine;
class TGridTool;
class TInsertWordAsker;
class TPatternGrid;
class TUndoObject;
struct TFloatMarking;

class TGridToolBox {
public:
    // Makes the drawing object and the selection's object with the grid's pens.
    explicit TGridToolBox(TPatternGrid &grid);
    ~TGridToolBox();
    TGridToolBox(const TGridToolBox &) = delete;
    TGridToolBox &operator=(const TGridToolBox &) = delete;

    // Null for a tool that is not built.
    TGridTool *Tool(TToolId id);
    // The tool of id, which must be built, as its class (made now when it was not yet).
    template <class T> T &As(TToolId id) { return static_cast<T &>(*Tool(id)); }

    // The cell of the last press, or of the last move over a picture cell.
    TPoint DownCell { -1, -1 };

    // --- The current tool, mouse and keys (toolboxinput.cpp) ----------------------------
    // The main window's entry: the tool becomes id. A pending shape is committed when
    // another tool is chosen, except that the view drag keeps it.
    void SetDrawTool(TToolId id);
    TToolId ToolId() const { return m_toolId; }
    // The tool to return to after a temporary tool.
    TToolId PrevToolId() const { return m_prevToolId; }
    void MouseDown(const TCellEvent &e);
    // held: the button is down.
    void MouseMove(const TCellEvent &e, bool held);
    void MouseUp(const TCellEvent &e);
    // A key of the drawing tools as the main window passes it on.
    void HandleToolKey(TToolKey key);
    // Arrow keys (Qt::Key_Left .. Qt::Key_Down) scroll the view; false for other keys
    // or while ArrowScroll is off.
    bool HandleArrowKey(int key, bool ctrl);
    // A Ctrl (or right-button) colour pick in place of the tool, until the release.
    bool ColorPicking() const { return m_colorPicking; }

    // --- Options the windows set -------------------------------------------------------
    // The binding-point tools: whether the gaps of a stroke are filled, and the style and
    // way, each the pair (value, not value): SetJianSiStyle(true) is 合单 (false 合双),
    // SetJianSiWay(true) is 纬向 (false 经向).
    std::uint8_t AutoFillPoint() const { return m_autoFillPoint; }
    void SetAutoFillPoint(std::uint8_t value) { m_autoFillPoint = value; }
    std::array<bool, 2> JianSiStyle() const { return m_jianSiStyle; }
    std::array<bool, 2> JianSiWay() const { return m_jianSiWay; }
    void SetJianSiStyle(bool value) { m_jianSiStyle = { value, !value }; }
    void SetJianSiWay(bool value) { m_jianSiWay = { value, !value }; }
    // The copies of the main window's tiling options (weave tiling and pattern tiling) and
    // spray settings, set when the document window is set up.
    const TTileWeaveParam &TileWeaveParam() const { return m_tileWeaveParam; }
    void SetTileWeaveParam(const TTileWeaveParam &value) { m_tileWeaveParam = value; }
    const TTilePatternParam &TilePatternParam() const { return m_tilePatternParam; }
    void SetTilePatternParam(const TTilePatternParam &value) { m_tilePatternParam = value; }
    const TSprayOption &SprayOption() const { return m_sprayOption; }
    void SetSprayOption(const TSprayOption &value) { m_sprayOption = value; }
    // The crepe brush of the crepe-ground tool, set by its dialog.
    const TCrepeWeaveOption &CrepeWeaveOption() const { return m_crepeWeaveOption; }
    void SetCrepeWeaveOption(const TCrepeWeaveOption &value) { m_crepeWeaveOption = value; }
    // Single and double start-point filters of the undo recorder, and a third flag.
    const std::array<std::uint8_t, 3> &PointStyle() const { return m_pointStyle; }
    void SetPointStyle(const std::array<std::uint8_t, 3> &style) { m_pointStyle = style; }
    // Pen widths of the drawing objects (kept in the running state for every grid).
    void SetHorzPenWidth(int width);
    void SetVertPenWidth(int width);
    // Whether the arrow keys scroll the view; the needle move: the arrow keys shift the
    // selection's content (and the plus and minus keys shift it over the picture's height)
    // instead.
    bool ArrowScroll() const { return m_arrowScroll; }
    void SetArrowScroll(bool value) { m_arrowScroll = value; }
    bool MoveWarp() const { return m_moveWarp; }
    void SetMoveWarp(bool value) { m_moveWarp = value; }

    // --- The picks of the library browsers (toolboxpicked.cpp) --------------------------
    // The weave and the pattern the picked-weave and picked-pattern tools work with: the
    // tools keep copies, with the names of their files (the pattern tool reads its pattern
    // from the file). Each selects its tool; an empty weave or picture drops the pick, and
    // the tool then refuses to tile.
    void SelectTableTool(const TWeaveArray &weave, const QString &fileName = QString());
    void SelectStringTool(const QImage &pattern, const QString &fileName = QString());
    const TWeaveArray &PickedWeave();
    const QString &PickedWeaveFile();
    const QImage &PickedPattern();
    const QString &PickedPatternFile();
    // Told after a press of either tool: the floats the weave tool marked (null when none)
    // and what the user should read (a refusal, or floats left unmarked); empty otherwise.
    using TPickedToolReport = std::function<void(const TFloatMarking *marking, const QString &message)>;
    void SetPickedToolReport(TPickedToolReport report) { m_pickedToolReport = std::move(report); }
    // What a press of either tool (or a refused paste at a click) tells the report (nothing
    // when there is nothing to tell).
    void ReportPickedTool(const TFloatMarking *marking, const QString &message);
    // The floats the picked-weave tool painted in its marker colour, shown in Picture until
    // the float query decides them: in no undo step and not in RefBitmap. Undo, Redo and the
    // tool's next press put them back first (PutBackFloatMarking), so that the history
    // replays the picture as it was recorded.
    void SetFloatMarking(const TFloatsArray &floats);
    const TFloatsArray &FloatMarking() const { return m_floatMarking; }
    // Every marked cell takes again the index RefBitmap holds for it, unless a change of the
    // whole picture has moved the cells since; the marking is forgotten and the marking-gone
    // callback told. Nothing when no marking is shown.
    void PutBackFloatMarking();
    // The float query decided the floats or put them back itself: the marking is forgotten.
    void ForgetFloatMarking();
    // Counts the markings set, put back and forgotten: a float query holds its floats only
    // while the number is the one it started with.
    std::uint32_t FloatMarkingNo() const { return m_floatMarkingNo; }
    // Told when Undo, Redo or the tool's next press put a marking back (the float query
    // about it then closes).
    void SetFloatMarkingGone(std::function<void()> gone) { m_floatMarkingGone = std::move(gone); }

    // --- The drawing objects (toolboxshapes.cpp) ------------------------------------------
    // The tool's drawing object and the selection's (null for tools without one), which
    // the view paints.
    TCustomLine *DrawObject() const { return m_drawObject.get(); }
    TCustomLine *RegionObject() const { return m_regionObject.get(); }
    // The slots of the drawing object and of the selection's object, for the tools that
    // make a new object in them.
    std::unique_ptr<TCustomLine> &DrawObjectSlot() { return m_drawObject; }
    std::unique_ptr<TCustomLine> &RegionObjectSlot() { return m_regionObject; }
    // Replaces the object in slot by a new one of the tool's class (none for a tool
    // without one); a pending shape is committed first unless keepPending.
    void CreateDrawObject(std::unique_ptr<TCustomLine> &slot, TToolId id, bool keepPending);
    // The objects take the grid's pens: the fore and back colour and the fore index.
    void ApplyPenColors();
    // Commits the pending shape into the picture in the fore index and records it.
    void FinishDrawObject(TCustomLine &object);
    // A shape tool started a shape: nothing to undo or redo until it is committed.
    void NotifyShapeStarted();
    // Shows or hides a pending curve outline of the selection.
    void ToggleSelectionCurve();
    // A new object of tool id in the selection's slot; the selection goes with the outline
    // it replaces.
    void ReplaceSelectionObject(TToolId id);
    // The pending shape kept with an undo step, and brought back by its undo (the grid's
    // undo link forwards these).
    std::unique_ptr<TUndoObject> CopyDrawObject() const;
    void RestoreDrawObject(const TUndoObject &shape, TToolId toolId);
    void ResetDrawObject();

    // --- Pointer cursor, timer and dialogs ----------------------------------------------
    // The pointer cursor of the current tool: a TCursorId, 0 for the arrow, or a Qt cursor
    // shape negated (the size cursors). Setting it tells the window.
    int Cursor() const { return m_cursor; }
    void SetCursor(int id);
    // The 250 ms tool timer (a held spray): on or off, told to the window; each tick of it
    // is a spray burst while the spray is the tool.
    bool TimerOn() const { return m_timerOn; }
    void SetTimer(bool on);
    void TimerTick();
    // Who shows the text tool's dialog; without one the text tool makes nothing.
    TInsertWordAsker *InsertWordAsker() const { return m_insertWordAsker; }
    void SetInsertWordAsker(TInsertWordAsker *asker) { m_insertWordAsker = asker; }
    // True once after a press that ended in a dialog (which took the release): the window
    // then treats the button as up.
    bool TakePressEnded() { return std::exchange(m_pressEnded, false); }
    void SetPressEnded() { m_pressEnded = true; }

private:
    TGridTool *currentTool() { return Tool(m_toolId); }
    // The selection is the area of the selection's outline (none while it has no area).
    void syncSelection();
    bool startColorPick(TGridTool *tool, const TCellEvent &e);
    void handleSpace();
    // The pending shape committed unless it is the clear-mottle shape, which only a click
    // commits.
    void finishPendingShape();

    TPatternGrid &m_grid;
    // The objects outlive the tools, which may hold on to them.
    std::unique_ptr<TCustomLine> m_drawObject;
    std::unique_ptr<TCustomLine> m_regionObject;
    TToolId m_drawObjectTool = TToolId::Rectangle; // the tool DrawObject was made for
    std::array<std::unique_ptr<TGridTool>, MaxToolId + 1> m_tools;
    TToolId m_toolId = TToolId::Move;
    TToolId m_prevToolId = TToolId::NoTool;
    bool m_colorPicking = false;
    bool m_toolPressed = false; // the last press reached the tool: its release does too

    std::uint8_t m_autoFillPoint = 1;
    std::array<bool, 2> m_jianSiStyle { true, false };
    std::array<bool, 2> m_jianSiWay { true, false };
    TTileWeaveParam m_tileWeaveParam;
    TTilePatternParam m_tilePatternParam;
    TSprayOption m_sprayOption;
    TCrepeWeaveOption m_crepeWeaveOption;
    std::array<std::uint8_t, 3> m_pointStyle { 0, 0, 1 };
    bool m_arrowScroll = true;
    bool m_moveWarp = false;

    TPickedToolReport m_pickedToolReport;
    TFloatsArray m_floatMarking;
    std::uint32_t m_floatMarkingNo = 0;
    std::uint32_t m_floatMarkingWholeChanges = 0; // the grid's WholePictureChanges when it was set
    std::function<void()> m_floatMarkingGone;

    int m_cursor = 0;
    bool m_timerOn = false;
    TInsertWordAsker *m_insertWordAsker = nullptr;
    bool m_pressEnded = false;
};
