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
#include "editor/floating/gridfloating.h"
#include "editor/grid/cellgridlayout.h"
#include "editor/grid/fabricdensity.h"
#include "editor/grid/gridcolors.h"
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

struct TProjectRecord;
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
    // Saves by extension; false (with a message) when no writer takes it or writing fails,
    // keeping the old file. What the user should be told although the file was written (a
    // QS card whose needle count is not 144) is appended to *warnings.
    bool SaveToFile(const QString &fileName, QStringList *warnings = nullptr, QString *error = nullptr);

    // --- The fabric's densities, kept with the settings; the view's cell aspect follows.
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

    // The pens, the marked and transparent colours and the entries the tools add
    // (editor/grid/gridcolors.h).
    TGridColors &Colors() { return m_colors; }
    const TGridColors &Colors() const { return m_colors; }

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
    // How an edit records its step, for every kind of edit: the top of patterngridundo.cpp.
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

    // --- Floating objects and the clipboard (editor/floating/gridfloating.h) -----------
    // The pasted piece and the text lying over the grid, not yet stamped, and the clipboard
    // as this grid reads and writes it.
    TGridFloating &Floating() { return m_floating; }
    const TGridFloating &Floating() const { return m_floating; }
    // Counts the changes that may move cells: whole-picture commands, shifts and pictures
    // taken whole (a new picture, an undone or redone whole-picture step). What keeps cell
    // positions across edits compares it.
    std::uint32_t WholePictureChanges() const { return m_wholePictureChanges; }

    // --- The whole-picture commands (picturecommands.h) and the repeat view (gridrepeat.h)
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
    TColorSet ColorSet() const override { return m_colors.ColorSet(); }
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
    void SetFloatingObjectsState(int mode) override;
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

    // The pens hand their colours to the drawing objects and add palette entries as steps.
    friend class TGridColors;
    TGridColors m_colors { *this };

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
    // The floating objects stamp into the picture and record their steps as the commands do.
    friend class TGridFloating;
    TGridFloating m_floating { *this };
    std::uint32_t m_wholePictureChanges = 0;
    QString m_lastUndoError;
    QString m_lastRefusal;
    std::unique_ptr<TUndo> m_undoStore;

    // The tools keep their own state; they work on this grid as the window does, and the
    // Enter key drops the floating objects through it.
    friend class TGridToolBox;
    std::unique_ptr<TGridToolBox> m_tools;
};
