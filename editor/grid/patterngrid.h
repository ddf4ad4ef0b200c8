#pragma once
// TPatternGrid: the point-paper (意匠) editing grid of one pattern document, without
// widgets. It owns the 8-bit picture (one pixel per cell, column = warp, row = weft row,
// row 0 = top as stored), its reference copy and the document palette and its copies. How
// the picture is shown (the cell layout, the zoom, the painting) is its view's
// (gridview.h); the selection, the tools, the whole-picture commands and the repeat view
// are classes of their own, reached through it.

#include "core/base/document.h"
#include "core/base/gridrecords.h"
#include "core/palette/palette.h"
#include "core/settings/settings.h"
#include "core/undo/undo.h"
#include "core/undo/undogrid.h"
#include "core/undo/undorecord.h"
#include "editor/grid/cellgridlayout.h"
#include "editor/grid/fabricdensity.h"
#include "editor/grid/gridrepeat.h"
#include "editor/grid/gridselection.h"
#include "editor/grid/gridview.h"
#include "editor/grid/picturecommands.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;
struct TProjectRecord;
class TBmp;
class TGridClipboard;
class TInsertWord;
class TPaletteChoiceAsker;
class TGridToolBox;
class TRectangleLine;

class TPatternGrid : public TUndoGridLink {
public:
    static constexpr int BaseZoomLevel = TGridView::BaseZoomLevel;
    static constexpr int MaxZoomLevel = TGridView::MaxZoomLevel;
    static constexpr TColor clSilver = TIDrawGridLayout::clSilver;
    static constexpr TColor clGray = TIDrawGridLayout::clGray;

    TPatternGrid();
    ~TPatternGrid() override;
    TPatternGrid(const TPatternGrid &) = delete;
    TPatternGrid &operator=(const TPatternGrid &) = delete;

    // --- The view: cell layout, zoom, painting, navigator, flash, cross-hair ----------
    TGridView &View() { return m_view; }
    const TGridView &View() const { return m_view; }
    // Resize the document: added cells take the back colour (values are kept within
    // 1 .. 65,535); the view's counts follow.
    void SetColCount(int value);
    void SetRowCount(int value);

    // --- Picture ----------------------------------------------------------------------
    QImage &Picture() override { return m_picture; }
    QImage &RefBitmap() override { return m_refBitmap; }
    const QImage &Picture() const { return m_picture; }
    const QImage &RefBitmap() const { return m_refBitmap; }
    // Loads any picture file as an 8-bit picture; on failure nothing changes and error
    // says why.
    bool LoadPictureFile(const QString &fileName, QString *error = nullptr);
    // Replaces the picture; a null picture sets both counts to 0.
    void SetPicture(const QImage &bitmap);
    // SetPicture, RefreshView; saveUndo records a whole-picture step, otherwise the
    // document is marked modified; RefBitmap is rebuilt from the new picture.
    void SetPictureAndRefresh(const QImage &bitmap, bool saveUndo);
    // RefBitmap := an 8-bit copy of the picture with the palette.
    void RebuildDisplayBitmap();
    bool RefreshView();
    // Saves by extension; false (with a message) when no writer takes the extension or
    // writing fails. The old file is kept on failure. What the user should be told
    // although the file was written (a QS card whose needle count is not 144) is appended
    // to *warnings for the caller to show.
    bool SaveToFile(const QString &fileName, QStringList *warnings = nullptr, QString *error = nullptr);

    // --- Densities --------------------------------------------------------------------
    // The fabric's, kept with the document's settings; the view's cell aspect follows them.
    const TFabricDensity &Density() const { return m_density; }
    void SetDensity(const TFabricDensity &density) { m_density = density; }

    // --- Palette and colours -------------------------------------------------------
    const TPalette256 &Palette() const override { return m_palette; }
    const TPalette256 &DisplayPalette() const override { return m_displayPalette; }
    const TPalettePairs &PaletteItems() const { return m_paletteItems; }
    void SetPalette(const TPalette256 &palette);
    void SetPaletteFromHandle(const TLogPalette &handle, TPalette256 &palette);
    void ReadPaletteFromPicture();
    void SetDisplayPalette(const TPalette256 &palette) { m_displayPalette = palette; }
    // Writes the palette into the colour tables of Picture and RefBitmap.
    bool ApplyPalette(bool repaint);

    // The pens: each index with the palette colour it had when it was set (the drawing
    // objects take the colour).
    int ForeIndex() const { return m_foreIndex; }
    int BackIndex() const { return m_backIndex; }
    int TextIndex() const { return m_textIndex; }
    TColor ForeColor() const { return m_foreColor; }
    TColor BackColor() const { return m_backColor; }
    // Indexes outside 0 .. 255 are ignored.
    void SetBackColorIndex(int index);
    void SetForeColorIndex(int index); // the text index follows
    void SetTextColorIndex(int index); // the fore index follows
    // The palette colour of the fore and back index now.
    TColor GetForeColor() const;
    TColor GetBackColor() const;
    // The drawing objects take the fore and back colour and the fore index (the colour
    // setters call it).
    void ApplyColorsToTools();
    // A colour chosen in the palette bar or picked from the picture, as the main window
    // passes it on: the floating text, once there is one, takes it as its font colour.
    void ColorChosen(TColor color);

    // The colours marked by the palette bar (ColorSet); indexes outside 0 .. 255 are ignored.
    void IncludeColorIndex(int index);
    void ExcludeColorIndex(int index);
    // The transparent colours, which the palette bar shows with the document's palette.
    const TColorSet &TransColorSet() const { return m_transColorSet; }
    // The floating pictures the undo store keeps follow (IncludeTransColor).
    void SetTransColorSet(const TColorSet &colors);

    // Makes sure pure black is a palette colour; returns its index, -1 when the palette
    // has no free entry for it.
    int AddBlackToPalette();
    // A free palette entry given a colour no used entry has, recorded as a palette step;
    // -1 when no entry is free. reserved (when 0 .. 255) counts as used although no cell may
    // use it yet: the black the tiling just added. The picked-weave tool marks floats in it
    // (pickedtools.cpp).
    int AddMarkerColorToPalette(int reserved = -1);
    void GetBackColorEntry(std::uint8_t &index);

    // --- Document state ----------------------------------------------------------------
    // Changed since the last save by a change that recorded no undo step.
    bool Modified() const { return m_modified; }
    void ClearModified() { m_modified = false; }
    // False for a navigator: a grid that shows another grid's picture tells the main
    // window nothing.
    bool OwnsPicture() const { return m_ownsPicture; }
    void SetOwnsPicture(bool value) { m_ownsPicture = value; }
    // Receiver of the zoom notification: the main window at creation.
    QObject *StatusWnd() const { return m_statusWnd; }
    void SetStatusWnd(QObject *wnd) { m_statusWnd = wnd; }
    // Piece height, piece width, piece count and gap, kept with the project file.
    const std::array<std::int32_t, 4> &RepeatDisplayValues() const { return m_repeatDisplayValues; }
    void SetRepeatDisplayValues(const std::array<std::int32_t, 4> &values) { m_repeatDisplayValues = values; }
    // The cells of the next cell-list undo step.
    void SetChangedCells(const TLineArray &cells) { m_changedCells = cells; }
    // The record of the document this grid shows, which its project file holds. The
    // document owns it and hands it in (TDocument), so a save writes the record as it is,
    // with no copy to keep in step; a grid of no document writes an empty record.
    void SetDocumentRecord(const TMesh *record) { m_documentRecord = record; }
    const TMesh &DocumentRecord() const;

    // --- Undo recording ---------------------------------------------------------------
    // The contract every operation that changes the picture follows. RefBitmap holds the
    // picture as it stood after the last recorded change; every recipe ends with RefBitmap
    // equal to Picture again. While UndoMode is UndoModeSuspended nothing is recorded.
    //  A. Cells changed, list known: edit Picture, hand every changed cell to
    //     RecordUndoStep, then RebuildReducedView and Repaint. Do not touch RefBitmap: the
    //     recorder compares each listed cell with it and puts back (in Picture) every cell
    //     whose old index is a protected colour, that a start-point filter rejects or that
    //     lies outside the selection. A listed cell outside the picture is skipped, never
    //     read or written, so strokes along an edge may list such cells.
    //  B. Cells changed, no list: edit Picture, then RecordPictureRectStep (or
    //     RecordRectUndoStep with the changed rectangle): the cells that differ from
    //     RefBitmap form the step, under the same rules.
    //  C. Whole picture transformed: the commands below; each drops the floating objects,
    //     hides the repeat view, transforms Picture, records a whole-picture step
    //     (SaveImageUndoStep) and brings RefBitmap, the repeat size and the step's settings
    //     up to date.
    //  D. A new picture in a new document: no step; SetPictureAndRefresh with saveUndo
    //     false, which marks the document modified.
    //  E. Grid settings or the repeat layout changed: UndoStore().SaveStateStep, then
    //     UndoStore().UpdateTopState once the change is made.
    //  F. Cyclic shifts: ShiftPictureVert / ShiftPictureHorz record the count only.
    //  G. Floating objects are steps of their own (UndoStore().PushObjectStep); palette
    //     changes record SaveLayerUndoStep with DisplayPalette still the old palette.
    // ChangedCells := points; a cell step from them (nothing for an empty list).
    void RecordUndoStep(const TLineArray &points);
    // A cell step for the cells of r (inclusive bounds) that differ from RefBitmap;
    // ignoreRules accepts every such cell, ignoreRegion ignores the selection. A large box
    // is kept packed (box and cells) rather than as a cell list.
    void RecordRectUndoStep(const TRect &r, bool ignoreRules, bool ignoreRegion);
    // RecordRectUndoStep over the whole picture, with the rules.
    void RecordPictureRectStep();
    // A whole-picture step: Picture and RefBitmap are written to temporary files. False
    // (with the reason, also kept as LastUndoError) when they cannot be written; the change
    // stays, unrecorded, and the document is marked modified.
    bool SaveImageUndoStep(QString *error = nullptr);
    // The step of a whole-picture command in its least form (see TUndo::SaveWholePictureStep).
    // False (with the reason, also kept as LastUndoError) when it cannot be kept; the
    // caller then puts the picture back from RefBitmap.
    bool SaveWholePictureUndoStep(QString *error = nullptr);
    // A palette step: Palette after, DisplayPalette before.
    bool SaveLayerUndoStep(QString *error = nullptr);
    void SetUndoRecording(std::uint8_t mode) { SetUndoMode(mode); }
    // One step back or forward; false (with the reason) when the step could not be
    // replayed, which leaves picture and history as they were.
    bool Undo(QString *error = nullptr);
    bool Redo(QString *error = nullptr);
    // The new indexes of the newest cell step written into Picture and RefBitmap.
    void ApplyStepPixels();
    // Takes the picture back from RefBitmap after a step that could not be kept; false
    // (nothing changed) when there is no RefBitmap to take it from.
    bool RestorePictureFromRef();

    // --- Selection --------------------------------------------------------------------
    // The selection and its commands (editor/grid/gridselection.h).
    TGridSelection &Selection() { return m_selection; }
    const TGridSelection &Selection() const { return m_selection; }

    // --- Floating objects (editor/grid/patterngridfloating.cpp) -----------------------------
    // The pasted piece and the text lying over the grid, not yet stamped. Each is owned by
    // the undo store as the step that made it; the grid only points at the newest one
    // while that step is on the undo side, and forgets it otherwise.
    TBmp *FloatingBitmap() const { return m_floatingBitmap; }
    TInsertWord *FloatingText() const { return m_floatingText; }
    bool HasFloatingBitmap() const { return m_floatingBitmap != nullptr; }
    bool HasFloatingText() const { return m_floatingText != nullptr; }
    // Takes the piece as the floating picture at pos: events, canvases, transparent colours
    // (a piece that keeps chosen colours: every colour it does not keep), the view's
    // scales; a previous floating object is dropped first; the piece becomes an undo step
    // of its own; the selection is cleared.
    void AttachFloatingBitmap(std::unique_ptr<TBmp> bitmap, TPoint pos);
    // Both floating objects are let go: the picture is stamped where it lies as one area
    // step (one Undo brings it back floating), then forgotten. The first step of every
    // whole-picture command, of a press with another tool and of a save.
    void DropFloatingObjects();
    void ReleaseFloatingObjects();
    // Around a replay: 0 and 4 take up the object of the newest step when that step made
    // one, else forget both; 1 hides a shown object, 2 shows a hidden one; 3 stamps a shown
    // object into the picture without a step.
    void SetFloatingObjectsState(int mode) override;
    bool FloatingObjectShown() const { return !m_floatingHidden; }
    // The floating object moved by (dx, dy) cells; false without one.
    bool MoveFloatingObject(int dx, int dy);
    // The newest floating object is taken away (its step undone).
    void RemoveFloatingObject();
    // Takes the text as the floating text: events, canvases, the view's scales; a previous
    // floating object is dropped first; the text becomes an undo step of its own; the
    // selection is cleared.
    void AttachFloatingText(std::unique_ptr<TInsertWord> text);
    // The move tool on a floating picture: a press that hits its frame or a handle takes
    // it (false otherwise); a drag with it taken moves, stretches or turns it by the cells
    // the pointer went (Shift keeps the column, Ctrl the row) and empties the redo side; a
    // release ends the drag. The cursor follows what lies under the pointer.
    bool TakeFloatingAt(TPoint cell);
    // Takes it by its inside wherever the pointer is (false without one).
    bool TakeFloatingInside(TPoint cell);
    bool FloatingTaken() const { return m_floatingTaken; }
    void DragFloatingTo(TPoint cell, bool shift, bool ctrl);
    void EndFloatingDrag();
    void HoverFloatingCursor(TPoint cell);
    // Where the move tool was pressed.
    TPoint MoveStart() const { return m_moveStart; }
    void SetMoveStart(TPoint cell) { m_moveStart = cell; }
    // A transparent colour of the grid and of every floating picture the undo store keeps.
    void IncludeTransColor(std::uint8_t index);
    void ExcludeTransColor(std::uint8_t index);

    // --- Clipboard (editor/grid/patterngridclipboard.cpp) ------------------------------------
    // The clipboard the grid reads and writes: the system's unless set (tests set their own).
    void SetClipboard(TGridClipboard *clipboard) { m_clipboard = clipboard; }
    TGridClipboard &Clipboard() const;
    // Who answers the palette question of a paste from elsewhere; without one such a paste
    // is refused.
    void SetPaletteChoiceAsker(TPaletteChoiceAsker *asker) { m_paletteAsker = asker; }
    // The selection (only the listed indexes when withColor), else the floating picture,
    // as a "CF_BMP" block on the clipboard; false when there is nothing to copy.
    bool Copy(const std::vector<std::uint8_t> &colors = {}, bool withColor = false);
    // Every cell of the picture as a "CF_BMP" block, as a copy of a selection of the whole
    // picture makes it; the selection and the floating objects stay. False without a picture.
    bool CopyWholePicture();
    // Copy, then the selection's cells take the back index, one step.
    bool Cut();
    // The clipboard's piece as the floating picture ("CF_BMP", a plain image, then
    // "CF_256Bitmap"): at pos when atPos, else in the middle of the view, and the move
    // tool follows. False (nothing changed, error says why) when nothing can be pasted or
    // the palette question is cancelled.
    bool PasteFromClipboard(TPoint pos, bool atPos, QString *error = nullptr);
    // How the last paste joined the palettes: 0 none, 3 both, 4 the document's, 5 the
    // piece's.
    std::uint8_t PasteMode() const { return m_pasteMode; }
    // Where the paste-at-click tool pastes (the cell it was pressed on).
    TPoint PastePos() const { return m_pastePos; }
    void SetPastePos(TPoint pos) { m_pastePos = pos; }
    // This grid's mark on the clipboard blocks it writes: a paste of a block with this
    // mark asks nothing.
    QByteArray ClipboardOwnerToken() const;
    // Whether the clipboard holds something to paste.
    bool ClipboardHasPiece() const;
    // Counts the changes that may move cells: whole-picture commands, shifts and pictures
    // taken whole (a new picture, an undone or redone whole-picture step). What keeps cell
    // positions across edits compares it.
    std::uint32_t WholePictureChanges() const { return m_wholePictureChanges; }

    // --- Whole-picture commands and the repeat view ----------------------------------
    // The commands on the whole picture (editor/grid/picturecommands.h) and the repeat
    // view with its unit outline (editor/grid/gridrepeat.h), each working on this grid.
    TPictureCommands &Commands() { return m_commands; }
    TGridRepeat &Repeat() { return m_repeat; }

    // --- Notifications ----------------------------------------------------------------
    // The undo and redo counts (WM_UNDOSTATE) and what can be copied, pasted and cut
    // (WM_EDITSTATE: 1 with a selection, + 2 when the clipboard holds a picture; cut with
    // a selection). Only a grid that owns its picture tells the main window anything.
    void NotifyUndoState();
    void NotifyEditState();

    // --- The undo store ----------------------------------------------------------------
    // The grid's undo history; it lives as long as the grid.
    TUndo &UndoStore() { return *m_undoStore; }
    // The message of the last step that could not be recorded (empty when none).
    const QString &LastUndoError() const { return m_lastUndoError; }
    // Why the last whole-picture command refused to make its picture (empty when it did
    // not refuse for its size).
    const QString &LastRefusal() const { return m_lastRefusal; }

    // --- The undo store's side ------------------------------------------------------
    // What callers read and call as well; the rest of the store's side is private below.
    TColorSet ColorSet() const override { return m_colorSet; }
    std::array<std::uint8_t, 3> PointStyle() const override;
    QRegion SelectionRegion() const override { return m_selection.GetRegionHandle(); }
    const TRepeatPic &RepeatInfo() const override { return m_repeatInfo; }
    TToolId ToolId() const override;
    // Cyclic shifts of the whole picture (rows count .. H-1 first): the commands, which
    // record a shift step, and their replay (recording suspended).
    void ShiftPictureVert(int count) override;
    void ShiftPictureHorz(int count) override;
    void SetModified() override { m_modified = true; }
    void Repaint() override;
    void NotifyMainWindow() override;
    void NotifyRefreshView(int mode) override;
    void NotifyPatternSize(int cols, int rows) override;

private:
    // Only the undo store calls these, through TUndoGridLink.
    std::uint8_t UndoMode() const override { return m_undoMode; }
    void SetUndoMode(std::uint8_t mode) override { m_undoMode = mode; }
    const TLineArray &ChangedCells() const override { return m_changedCells; }
    TParam CurrentSettings() const override;
    void RestoreSettings(const TParam &settings, bool applyRepeatView) override;
    // The pending shape kept with a step, and brought back by its undo.
    std::unique_ptr<TUndoObject> CopyDrawObject() const override;
    void RestoreDrawObject(const TUndoObject &shape, TToolId toolId) override;
    void ResetDrawObject() override;
    void ReplacePicture(const QImage &picture) override;
    void ReplacePictureHeldByRef(const QImage &picture) override;
    void ReplacePalette(const TPalette256 &palette) override;
    void ReapplyZoom() override { m_view.SetZoom(m_view.ZoomLevel()); }
    void NotifyPenWidth() override;
    bool ToolKeepsShapeCopy() const override;

public:
    // --- The tools ------------------------------------------------------------------
    // The tools, the current one and the dispatch of the mouse and keys to it, with their
    // options, drawing objects, cursor and timer and the picks they work with.
    TGridToolBox &Tools() const { return *m_tools; }
    bool InsidePicture(TPoint cell) const;

private:
    // Takes what a project file gave: the picture as its own (as a picture loaded from a
    // file) and the piece layout, which tells the main window the pattern-merge state.
    friend void ApplyProjectRecord(const TProjectRecord &record, TPatternGrid &grid, TMesh &document);
    // Enter on a floating piece or text that is shown: it is stamped (one step); false
    // when none floats. The tool box's Enter asks it.
    bool dropShownFloatingObject();

    void layoutChanged() { m_view.LayoutChanged(); }
    // refHoldsIt: RefBitmap already holds the picture's cells and takes only its colours.
    void takeLoadedPicture(const QImage &picture, bool refHoldsIt = false);
    // RefBitmap shares the picture's cells (no copy) when their colour table is the palette;
    // false (nothing done) otherwise.
    bool shareRefWithPicture();
    // RefBitmap after a command or replay that left a picture of another size.
    void rebuildRefAfterResize();
    void notifyPalette();
    // The first palette entry no cell of the picture uses, or -1; counts gets the use of
    // every entry.
    int firstUnusedEntry(TColorCounts &counts) const;
    // Makes palette the grid's palette as one undoable palette step.
    void changePaletteAsStep(const TPalette256 &palette);
    void notifyZoom();
    void shiftPicture(int count, bool rows);
    void setPenIndexes(int fore, int back);

    // The view reads the picture, the palette and the shapes it paints, and tells the main
    // window what its zoom changed as the grid does.
    friend class TGridView;
    TGridView m_view { *this };
    QImage m_picture;
    QImage m_refBitmap;
    TPalette256 m_palette {};
    TPalette256 m_displayPalette {};
    TPalettePairs m_paletteItems {};
    TFabricDensity m_density;
    std::uint8_t m_undoMode = UndoModeRecord;

    std::uint8_t m_foreIndex = 0;
    std::uint8_t m_backIndex = 0;
    std::uint8_t m_textIndex = 0;
    TColor m_foreColor = 0;
    TColor m_backColor = 0;
    TColorSet m_colorSet;
    TColorSet m_transColorSet;

    bool m_modified = false;
    bool m_ownsPicture = true;
    QObject *m_statusWnd = nullptr;
    std::array<std::int32_t, 4> m_repeatDisplayValues { 1, 4, 0, 0 };
    TRepeatPic m_repeatInfo;
    TLineArray m_changedCells;
    // Owned here and never null; the pointer keeps the tools' header out of this one.
    std::unique_ptr<TRectangleLine> m_repeatFrameObject;
    const TMesh *m_documentRecord = nullptr; // the document's, not owned
    // The commands and the repeat view work on this grid's picture, layout and history.
    friend class TPictureCommands;
    friend class TGridRepeat;
    TPictureCommands m_commands { *this };
    TGridRepeat m_repeat { *this };
    TGridSelection m_selection { *this };
    std::uint32_t m_wholePictureChanges = 0;
    QString m_lastUndoError;
    QString m_lastRefusal;
    std::unique_ptr<TUndo> m_undoStore;

    // The tools keep their own state; they work on this grid as the window does, and the
    // Enter key drops the floating objects through it.
    friend class TGridToolBox;
    std::unique_ptr<TGridToolBox> m_tools;

    // Floating objects and the clipboard (patterngridfloating.cpp, patterngridclipboard.cpp).
    void forgetFloatingObjects();
    // Forgets an object whose step left the undo side.
    void checkFloatingObjects();
    bool stampFloatingBitmap(bool record);
    bool stampFloatingText(bool record);
    // One area step for the cells a floating object was stamped into (bounds clipped to the
    // picture), recorded after the grid lets go of the object.
    void recordStampedBox(const TRect &bounds);
    bool turnFloatingText(double delta);
    void paintFloatingText() const;
    void takeUpFloatingText(TInsertWord &text);
    bool joinPastedPalette(TBmp &piece, QString *error);
    bool askPastePalette(const QMimeData &data, QString *error);

public:
    // What one clipboard format gave: nothing of it, the piece, or an end (a cancelled
    // question, a refused picture).
    enum class TPasteStep : std::uint8_t { Absent, Pasted, Stopped };

private:
    TPasteStep pasteFloatingBlock(const QMimeData &data, TPoint pos, bool atPos, QString *error);
    TPasteStep pastePlainImage(const QMimeData &data, QString *error);
    TPasteStep paste256Bitmap(const QMimeData &data, TPoint pos, bool atPos, QString *error);
    // The floating text's "CF_WORD" block (absent until the grid holds floating text).
    TPasteStep pasteFloatingText(const QMimeData &data, TPoint pos, bool atPos, QString *error);
    void writeFloatingToClipboard(TBmp &piece);
    // The cells of region (only the listed indexes when withColor) as a "CF_BMP" block;
    // false when no cell of it lies in the picture.
    bool copyRegion(const QRegion &region, const std::vector<std::uint8_t> &colors, bool withColor);
    TPoint defaultPastePos() const;
    void applyScalesToFloatingPictures();
    bool flipFloatingBitmap(bool horizontal);
    bool turnFloatingBitmap(double delta);
    void paintFloatingBitmap() const;
    TBmp *m_floatingBitmap = nullptr; // owned by the undo store
    TInsertWord *m_floatingText = nullptr; // owned by the undo store
    bool m_floatingHidden = false;
    bool m_replayingFloating = false; // between the two calls around a replay
    bool m_floatingTaken = false; // the move tool holds the floating picture
    bool m_floatingDragged = false;
    TPoint m_floatingDragLast;
    TPoint m_moveStart { -1, -1 };
    TGridClipboard *m_clipboard = nullptr;
    TPaletteChoiceAsker *m_paletteAsker = nullptr;
    std::uint8_t m_pasteMode = 0;
    TPoint m_pastePos { 0, 0 };
    std::uint64_t m_gridId = 0;
};
