#pragma once
// The grid's tools: each made from its row of the tool table the first time it is asked
// for, and kept for the grid's life with its state. With them the box keeps what only the
// tools work with: the options the windows set for them, the pointer cursor and the timer
// they ask for, the picks of the library browsers, the floats the picked-weave tool marked,
// and the commit of the drawing objects the grid owns and paints. The grid reaches it as
// TPatternGrid::Tools().

#include "core/base/document.h"
#include "core/base/geometry.h"
#include "core/base/toolid.h"
#include "core/palette/floatscan.h"
#include "core/settings/settings.h"
#include "editor/technique/crepe.h"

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
struct TFloatMarking;

class TGridToolBox {
public:
    // The two slots are the grid's drawing object and its selection's object.
    TGridToolBox(TPatternGrid &grid, std::unique_ptr<TCustomLine> &drawObject,
        std::unique_ptr<TCustomLine> &regionObject);
    ~TGridToolBox();
    TGridToolBox(const TGridToolBox &) = delete;
    TGridToolBox &operator=(const TGridToolBox &) = delete;

    // Null for a tool that is not built.
    TGridTool *Tool(TToolId id);
    // The tool of id, which must be built, as its class (made now when it was not yet).
    template <class T> T &As(TToolId id) { return static_cast<T &>(*Tool(id)); }

    // The cell of the last press, or of the last move over a picture cell.
    TPoint DownCell { -1, -1 };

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
    // The slots of the drawing object and of the selection's object, for the tools that
    // make a new object in them (TPatternGrid::CreateDrawObject).
    std::unique_ptr<TCustomLine> &DrawObjectSlot() { return m_drawObject; }
    std::unique_ptr<TCustomLine> &RegionObjectSlot() { return m_regionObject; }
    // Commits the pending shape into the picture in the fore index and records it.
    void FinishDrawObject(TCustomLine &object);
    // A shape tool started a shape: nothing to undo or redo until it is committed.
    void NotifyShapeStarted();
    // Shows or hides a pending curve outline of the selection.
    void ToggleSelectionCurve();
    // A new object of tool id in the selection's slot; the selection goes with the outline
    // it replaces.
    void ReplaceSelectionObject(TToolId id);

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
    TPatternGrid &m_grid;
    std::unique_ptr<TCustomLine> &m_drawObject;
    std::unique_ptr<TCustomLine> &m_regionObject;
    std::array<std::unique_ptr<TGridTool>, MaxToolId + 1> m_tools;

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
