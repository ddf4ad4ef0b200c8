// The pattern grid's side of its undo store: settings snapshots, replaying whole pictures,
// palettes and shifts, and the notifications the grid sends to the main window.
//
// How an edit records its step: every operation that changes the picture follows one of
// these recipes. RefBitmap holds the picture as it stood after the last recorded change;
// every recipe ends with RefBitmap equal to Picture again. While UndoMode is UndoModeSuspended nothing is
// recorded.
//  A. Cells changed, list known: edit Picture, hand every changed cell to
//     RecordUndoStep, then RebuildReducedView and Repaint. Do not touch RefBitmap: the
//     recorder compares each listed cell with it and puts back (in Picture) every cell
//     whose old index is a protected colour, that a start-point filter rejects or that
//     lies outside the selection. A listed cell outside the picture is skipped, never
//     read or written, so strokes along an edge may list such cells.
//  B. Cells changed, no list: edit Picture, then RecordPictureRectStep (or
//     RecordRectUndoStep with the changed rectangle): the cells that differ from
//     RefBitmap form the step, under the same rules.
//  C. Whole picture transformed: the commands (TPictureCommands); each drops the floating objects,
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
#include "editor/grid/patterngrid.h"

#include "core/base/error.h"
#include "core/base/messages.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/imageproc.h"
#include "editor/floating/gridfloating.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

TParam TPatternGrid::CurrentSettings() const
{
    TParam p;
    p.ToolId = ToolId();
    p.WeftDensity = m_density.Weft;
    p.WarpDensity = m_density.Warp;
    p.ForeIndex = m_colors.ForeIndex();
    p.BackIndex = m_colors.BackIndex();
    p.Repeat = m_repeatInfo;
    return p;
}

void TPatternGrid::RestoreSettings(const TParam &settings, bool applyRepeatView)
{
    m_colors.setPenIndexes(settings.ForeIndex, settings.BackIndex);
    m_density.Weft = settings.WeftDensity;
    m_density.Warp = settings.WarpDensity;
    if (!applyRepeatView) {
        // A whole-picture step brought its own picture: the flags are only stored.
        // (The outline is drawn anew from them.)
        m_repeatInfo = settings.Repeat;
        m_repeat.SetRepeatDisplay(m_repeatInfo.Flags[2] != 0);
        return;
    }
    // The layout first, with the view as it is now; then the view switched to the step's
    // state through the switch itself, recording nothing while the store replays.
    const std::uint8_t shown = m_repeatInfo.Flags[1];
    m_repeatInfo = settings.Repeat;
    m_repeatInfo.Flags[1] = shown;
    const std::uint8_t mode = m_undoMode;
    m_undoMode = UndoModeSuspended;
    m_repeat.SetRepeatView(settings.Repeat.Flags[1] != 0);
    m_undoMode = mode;
    m_repeat.SetRepeatDisplay(m_repeatInfo.Flags[2] != 0);
}

void TPatternGrid::ReplacePicture(const QImage &picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return;
    takeLoadedPicture(picture);
}

void TPatternGrid::ReplacePictureHeldByRef(const QImage &picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return;
    takeLoadedPicture(picture, true);
}

void TPatternGrid::ReplacePalette(const TPalette256 &palette)
{
    const int first = FirstPaletteDifference(palette, m_displayPalette);
    m_palette = palette;
    m_displayPalette = palette;
    m_colors.followPaletteEntry(first);
    PaletteToPairs(m_palette, m_paletteItems);
    ApplyPalette(true);
    // The palette bar shows the document's palette: it follows the replayed one.
    notifyPalette();
}

namespace {
// Cyclic shift: rows (columns) count .. n-1 come first.
QImage shifted(const QImage &src, int count, bool rows)
{
    QImage out = src.copy();
    const int w = src.width(), h = src.height();
    if (rows) {
        if (count <= 0 || count >= h)
            return out;
        for (int y = 0; y < h; ++y)
            std::memcpy(out.scanLine(y), src.constScanLine((y + count) % h), w);
    } else {
        if (count <= 0 || count >= w)
            return out;
        for (int y = 0; y < h; ++y) {
            const uchar *s = src.constScanLine(y);
            uchar *d = out.scanLine(y);
            std::memcpy(d, s + count, w - count);
            std::memcpy(d + (w - count), s, count);
        }
    }
    return out;
}
} // namespace

// The command and its replay in one: the store replays with recording suspended, so the
// shift step is recorded only when the user shifts. A count outside 1 .. side - 1 moves
// nothing and records nothing.
void TPatternGrid::shiftPicture(int count, bool rows)
{
    m_repeat.SetRepeatView(false);
    QImage cells = m_refBitmap.isNull() ? m_picture : m_refBitmap;
    const int side = rows ? cells.height() : cells.width();
    if (cells.isNull() || count <= 0 || count >= side)
        return;
    // The recorded cells are shifted where they lie: the picture and RefBitmap let them go
    // first, so that the shift asks for no fresh picture-sized memory, and both share the
    // result.
    m_picture = QImage();
    m_refBitmap = QImage();
    if (!ShiftPictureInPlace(cells, count, rows))
        cells = shifted(cells, count, rows);
    m_picture = cells;
    m_refBitmap = m_picture;
    ++m_wholePictureChanges;
    m_view.RebuildReducedView();
    Repaint();
    m_undoStore->SaveShiftStep(count, rows ? TUndoKind::ShiftVert : TUndoKind::ShiftHorz);
}

void TPatternGrid::ShiftPictureVert(int count)
{
    shiftPicture(count, true);
}

void TPatternGrid::ShiftPictureHorz(int count)
{
    shiftPicture(count, false);
}

// ---- Recording ------------------------------------------------------------------------
// Thin wrappers over the undo store: the grid's operations and every other subsystem record
// through these, so that there is one path into the store.

void TPatternGrid::RecordUndoStep(const TLineArray &points)
{
    m_changedCells = points;
    if (points.isEmpty())
        return;
    // Tools and strokes may list cells beyond an edge: the clipped collector skips them.
    m_undoStore->SaveClippedRegionStep();
}

void TPatternGrid::RecordRectUndoStep(const TRect &r, bool ignoreRules, bool ignoreRegion)
{
    m_undoStore->SaveAreaStep(r, ignoreRules, ignoreRegion);
}

void TPatternGrid::RecordPictureRectStep()
{
    if (m_picture.isNull())
        return;
    RecordRectUndoStep(TRect { 0, 0, m_picture.width() - 1, m_picture.height() - 1 }, false, false);
}

// A step that cannot be written (disk full) leaves the change in place, unrecorded; the
// document is marked modified either way.
bool TPatternGrid::SaveImageUndoStep(QString *error)
{
    m_lastUndoError.clear();
    if (m_undoStore->SaveImageStep(&m_lastUndoError))
        return true;
    m_modified = true;
    return Fail(error, m_lastUndoError);
}

bool TPatternGrid::SaveWholePictureUndoStep(QString *error)
{
    m_lastUndoError.clear();
    if (m_undoStore->SaveWholePictureStep(&m_lastUndoError))
        return true;
    return Fail(error, m_lastUndoError);
}

bool TPatternGrid::SaveLayerUndoStep(QString *error)
{
    m_lastUndoError.clear();
    const bool ok = m_undoStore->SaveLayerStep(&m_lastUndoError);
    m_modified = true;
    Repaint();
    return ok || Fail(error, m_lastUndoError);
}

bool TPatternGrid::Undo(QString *error)
{
    // The marked floats are in no step: they go first, or they would stay behind.
    m_tools->PutBackFloatMarking();
    // As before a whole-picture command: the last large step's memory goes before the
    // replay takes its own.
    m_undoStore->FinishFileWrites();
    const bool ok = m_undoStore->Undo(error);
    Repaint();
    return ok;
}

bool TPatternGrid::Redo(QString *error)
{
    m_tools->PutBackFloatMarking();
    m_undoStore->FinishFileWrites();
    const bool ok = m_undoStore->Redo(error);
    Repaint();
    return ok;
}

void TPatternGrid::ApplyStepPixels()
{
    const TUndoData *top = m_undoStore->GetTopStep();
    if (!top || top->Kind == TUndoKind::Image || top->Kind == TUndoKind::Palette)
        return;
    if (top->Packed) {
        // RefBitmap took the step's new cells when it was recorded: the box follows it.
        const QRect box(top->PackedAt, QSize(top->Packed->Width, top->Packed->Height));
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(m_picture.scanLine(y) + box.left(), m_refBitmap.constScanLine(y) + box.left(),
                std::size_t(box.width()));
    } else if (!top->Data.isEmpty()) {
        ApplyUndoPixels(m_picture, m_refBitmap, *top, true, false);
    } else {
        return;
    }
    m_view.RebuildReducedView();
}

// ---- Notifications to the main window ----------------------------------------------
// A grid that does not own its picture (a navigator) tells the main window nothing.

void TPatternGrid::notifyPalette()
{
    if (m_ownsPicture)
        SendPaletteFromChild();
}

void TPatternGrid::notifyZoom()
{
    SendZoomState(m_statusWnd, m_view.ZoomLevel());
}

// Undo and redo counts and the repeat state; the edit state follows the selection.
void TPatternGrid::NotifyMainWindow()
{
    if (!m_ownsPicture || !m_undoStore)
        return;
    NotifyEditState();
    NotifyUndoState();
    SendZoomState(m_statusWnd, m_view.ZoomLevel());
    SendRepeatState(m_repeat.RepeatState());
    SendPatternMergeState();
}

void TPatternGrid::NotifyUndoState()
{
    if (m_ownsPicture && m_undoStore)
        SendUndoState(m_undoStore->UndoCount(), m_undoStore->RedoCount());
}

void TPatternGrid::NotifyEditState()
{
    if (!m_ownsPicture)
        return;
    const bool selection = !SelectionRegion().isEmpty();
    const bool copyable = m_floating.HasFloatingObject() || selection;
    SendEditState((copyable ? 1 : 0) + (m_floating.ClipboardHasPiece() ? 2 : 0), selection ? 1 : 0);
}

void TPatternGrid::NotifyRefreshView(int mode)
{
    if (m_ownsPicture)
        SendRefreshView(mode);
}

void TPatternGrid::NotifyPatternSize(int cols, int rows)
{
    // A grid without a picture yet (a document being opened) has no size to show: the
    // status bar keeps the size of the document on screen.
    if (m_ownsPicture && !m_picture.isNull())
        SendPatternSize(cols, rows);
}

void TPatternGrid::NotifyPenWidth()
{
    if (m_ownsPicture)
        SendPenWidth();
}

// The floating objects follow a replay (see TGridFloating::FollowReplay).
void TPatternGrid::SetFloatingObjectsState(int mode)
{
    m_floating.FollowReplay(mode);
}
