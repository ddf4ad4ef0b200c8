#pragma once
// TPictureCommands: the commands on the whole picture of one pattern grid (mirrors, links,
// flips, turns, resizing, cropping, removing blank columns, jump start, clearing, inserting
// and deleting lines, the corner mapping). Each works on one repeat unit (floating objects
// are dropped and the repeat view is hidden first) and records one whole-picture step;
// the picture, its reference copy and the undo store stay the grid's. Reached through
// TPatternGrid::Commands().

#include "core/base/geometry.h"
#include "core/undo/undokind.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class TPatternGrid;
struct TPackedPlane;
enum class TRowCommand;

class TPictureCommands {
public:
    explicit TPictureCommands(TPatternGrid &grid)
        : m_grid(grid)
    {
    }
    TPictureCommands(const TPictureCommands &) = delete;
    TPictureCommands &operator=(const TPictureCommands &) = delete;

    // Each records one whole-picture step (the shifts a shift step) and leaves RefBitmap
    // equal to Picture; false, with nothing recorded, when the picture operation refuses
    // (the grid's LastRefusal says why when the result would be too large). A command that
    // changes no cell records nothing and leaves the document unmodified.
    bool MirrorLeftImage(); // the left half mirrored onto the right
    bool MirrorRightImage();
    bool MirrorTopImage();
    bool MirrorBottomImage();
    bool LinkLeftRight();
    bool LinkTopBottom();
    // The selection's box (clamped to the picture), or the whole picture without one.
    bool FlipLeftRight();
    bool FlipTopBottom();
    bool Rotate180();
    bool Rotate270(); // a quarter turn clockwise
    bool Rotate90(); // a quarter turn counter-clockwise
    // The size dialog calls this one: the picture resized as one undoable command, mode 0
    // keeping the top-left cells one to one (new cells index 0), any other mode
    // stretching the picture. A size the program could not save and open again
    // (CheckPatternSize) is refused before anything changes, error saying why.
    // The grid's SetColCount and SetRowCount are its count setters: they fill with
    // BackIndex and record nothing.
    bool ResizePicture(int newWidth, int newHeight, std::uint8_t mode, QString *error = nullptr);
    // The picture turned about its centre clockwise by angle (radians; anticlockwise when
    // negative), cells it no longer covers in the colour nearest black; the selection goes.
    // False (nothing changed, error says why) when the result would be too large.
    bool RotatePictureByAngle(double angle, QString *error = nullptr);
    // The picture becomes the box of the selection; false without a selection.
    bool CropToRegion();
    // Blank columns removed inside the selection, or inside the repeat unit without one.
    bool RemoveBlank();
    bool JumpStart();
    // Every cell := BackIndex.
    bool ClearPicture();
    // Mode 0 inserts count rows (rows) or columns before pos (from 0) in the back colour;
    // mode 1 deletes count lines from line pos (from 1). With record a whole-picture step;
    // RefBitmap follows either way. A result too large (CheckPatternSize) is refused before
    // anything changes, error saying why.
    bool InsertDeleteLines(int mode, int pos, int count, bool rows, bool record, QString *error = nullptr);
    // A whole-picture command of another file (selvedges, warp removal): transform changes
    // Picture (it may replace it by one of another size); false when it refuses.
    bool RunWholePictureCommand(const std::function<bool(QImage &picture)> &transform);
    // The picture mapped onto the four corners (the quadrilateral tool); false when the
    // mapping refuses.
    bool WarpPictureToCorners(const std::array<TPoint, 4> &corners);

private:
    // A command recorded as the operation itself, not as cells: a flip or turn inside
    // Box, or a stretch of RefBitmap onto the picture's new size.
    // Or a command whose step the command packed itself (see transformInPlace).
    struct TOperationRecord {
        std::optional<TPictureTurn> Turn;
        TRect Box;
        bool Stretch = false;
        std::shared_ptr<TPackedPlane> Packed;
    };
    // Row y of a same-size command's result, made from the picture before (only read) into
    // out (a row of cells).
    using TRowMaker = std::function<void(const QImage &before, int y, std::uint8_t *out)>;
    // Recipe C after the transform: notifications, the step and the follow-ups. When the
    // step cannot be kept, the picture comes back from RefBitmap and the result is false.
    bool finishWholePictureCommand(bool sizeChanged, const TOperationRecord *operation = nullptr);
    // True when Picture holds the cells and colours of RefBitmap: the command changed nothing.
    bool pictureMatchesRef() const;
    // False, keeping the reason as the grid's LastRefusal and in error, when a command's
    // result of width x height cells could not be saved and opened again.
    bool checkResultSize(qint64 width, qint64 height, QString *error = nullptr);
    // Recipe C around transform, which changes Picture (and may read RefBitmap); a
    // transform that fills operation is recorded as that operation.
    // A transform that keeps the size may come with makeRow, its result row by row: the
    // command may then change the picture in its own cells (transformInPlace).
    bool transformPicture(const std::function<bool(QImage &picture)> &transform,
        const TOperationRecord *operation = nullptr, const TRowMaker *makeRow = nullptr);
    // The picture sharing its cells with RefBitmap, with a step to record: the step packed
    // from the result's rows, then transform run on the picture's own cells; done is the
    // command's result. False when the step could not be packed: nothing has changed then.
    bool transformInPlace(
        const std::function<bool(QImage &picture)> &transform, const TRowMaker &makeRow, bool &done);
    bool transformRows(TRowCommand command);
    // False when the flip or half turn inside box would change no cell (nothing to do);
    // otherwise true, with RefBitmap no longer sharing the picture's cells.
    bool releaseSharedRef(const QImage &picture, TPictureTurn turn, const TRect &box);
    bool flipPicture(TPictureTurn turn);
    bool turnPicture(TPictureTurn turn);

    TPatternGrid &m_grid;
};
