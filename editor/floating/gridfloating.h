#pragma once
// TGridFloating: what lies over one pattern grid without being part of its picture yet, the
// pasted piece and the text, and the clipboard as that grid sees it. Each floating object
// is owned by the undo store as the step that made it; this class only points at the
// newest one while that step is on the undo side, and forgets it otherwise. The picture,
// the selection and the undo store stay the grid's. Reached through
// TPatternGrid::Floating().

#include "core/base/geometry.h"
#include "core/palette/palette.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;
class QRegion;
class TBmp;
class TGridClipboard;
class TInsertWord;
class TPaletteChoiceAsker;
class TPatternGrid;
class TUndo;

class TGridFloating {
public:
    explicit TGridFloating(TPatternGrid &grid);
    TGridFloating(const TGridFloating &) = delete;
    TGridFloating &operator=(const TGridFloating &) = delete;

    // --- Floating objects (gridfloating.cpp) -------------------------------------------
    TBmp *FloatingBitmap() const { return m_floatingBitmap; }
    TInsertWord *FloatingText() const { return m_floatingText; }
    bool HasFloatingBitmap() const { return m_floatingBitmap != nullptr; }
    bool HasFloatingText() const { return m_floatingText != nullptr; }
    // Whether a floating piece or text is held now (shown or not).
    bool HasFloatingObject();
    // Takes the piece as the floating picture at pos: events, canvases, transparent colours
    // (a piece that keeps chosen colours: every colour it does not keep), the view's
    // scales; a previous floating object is dropped first; the piece becomes an undo step
    // of its own; the selection is cleared.
    void AttachFloatingBitmap(std::unique_ptr<TBmp> bitmap, TPoint pos);
    // Takes the text as the floating text: events, canvases, the view's scales; a previous
    // floating object is dropped first; the text becomes an undo step of its own; the
    // selection is cleared.
    void AttachFloatingText(std::unique_ptr<TInsertWord> text);
    // Both floating objects are let go: the picture is stamped where it lies as one area
    // step (one Undo brings it back floating), then forgotten. The first step of every
    // whole-picture command, of a press with another tool and of a save.
    void DropFloatingObjects();
    // The text takes the grid's text colour first.
    void ReleaseFloatingObjects();
    // Drops a floating piece or text that is shown (one step); false when none is.
    bool DropShownObject();
    // Around a replay, as the undo store asks the grid: 0 and 4 take up the object of the
    // newest step when that step made one, else forget both; 1 hides a shown object, 2
    // shows a hidden one; 3 stamps a shown object into the picture without a step.
    void FollowReplay(int mode);
    bool FloatingObjectShown() const { return !m_floatingHidden; }
    // The floating object moved by (dx, dy) cells; false without one.
    bool MoveFloatingObject(int dx, int dy);
    // The newest floating object is taken away (its step undone).
    void RemoveFloatingObject();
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
    // Every piece the store keeps takes the transparent colours that changed.
    void FollowTransColors(const TColorSet &changed, const TColorSet &colors);
    // The floating text takes a colour chosen in the palette bar or picked from the
    // picture as its font colour.
    void FollowColorChoice(TColor color);

    // The whole-picture flips and turns act on a floating object instead of the picture;
    // false without one.
    bool FlipFloatingBitmap(bool horizontal);
    bool TurnFloatingBitmap(double delta);
    bool TurnFloatingText(double delta);
    // The view: every piece the store keeps takes its scales; the shown object is drawn
    // over its cells.
    void ApplyViewScales();
    void PaintFloatingObjects() const;

    // --- Clipboard (gridfloatingclipboard.cpp) ------------------------------------------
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

private:
    // What one clipboard format gave: nothing of it, the piece, or an end (a cancelled
    // question, a refused picture).
    enum class TPasteStep : std::uint8_t { Absent, Pasted, Stopped };
    static TPasteStep stopped(QString *error, const QString &message);

    // The grid's undo store (null only while the grid is being made).
    TUndo *store() const;
    void forgetFloatingObjects();
    // Forgets an object whose step left the undo side.
    void checkFloatingObjects();
    bool stampFloatingBitmap(bool record);
    bool stampFloatingText(bool record);
    // One area step for the cells a floating object was stamped into (bounds clipped to the
    // picture), recorded after the grid lets go of the object.
    void recordStampedBox(const TRect &bounds);
    void paintFloatingBitmap() const;
    void paintFloatingText() const;
    void takeUpFloatingText(TInsertWord &text);
    // The object just pushed as a step is shown and the selection cleared.
    void showAttached();

    bool joinPastedPalette(TBmp &piece, QString *error);
    bool askPastePalette(const QMimeData &data, QString *error);
    // A picture from elsewhere meets the document's palette and keys its back colour; false
    // when the palette question's answer cannot be carried out or the piece cannot be drawn.
    bool adoptForeignPiece(TBmp &piece, QString *error);
    // The piece floats at pos and, once it does, the clipboard holds it as a block of this
    // grid's, which a later paste takes without the palette question.
    void attachAsOwnBlock(std::unique_ptr<TBmp> piece, TPoint pos);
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

    TPatternGrid &m_grid;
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
