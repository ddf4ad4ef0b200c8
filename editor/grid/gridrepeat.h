#pragma once
// TGridRepeat: the repeat view of one pattern grid: the picture shown tiled by its repeat
// layout, the outline of one unit, and the repeat state the main window shows. The layout
// itself (TUndoGridLink::RepeatInfo) and the outline's object stay with the grid, which
// the undo store and the painting read; this class changes them. Reached through
// TPatternGrid::Repeat().

#include "core/base/geometry.h"

#include <QString>

class QImage;
class TPatternGrid;
class TRectangleLine;
struct TRepeatPic;

class TGridRepeat {
public:
    explicit TGridRepeat(TPatternGrid &grid)
        : m_grid(grid)
    {
    }
    TGridRepeat(const TGridRepeat &) = delete;
    TGridRepeat &operator=(const TGridRepeat &) = delete;

    // The layout without its flags (unit size, counts, flip codes, offsets, style, offset).
    void SetRepeatInfo(const TRepeatPic &info);
    // Whether the document has a layout to show (the repeat-display actions apply).
    void SetRepeatDisplayOn(bool on);
    // Shows the picture tiled by its layout, or its first unit again. When the picture it
    // replaces holds cells the new one does not reproduce, one whole-picture step is
    // recorded first, so that Undo brings them back; false (nothing changed) when that
    // step cannot be written or the layout is too large to show.
    bool SetRepeatView(bool show, QString *error = nullptr);
    bool RepeatViewShown() const;
    // The repeat-layout dialog's result in place: the picture becomes composed (8-bit, the
    // grid's palette), shown as the layout (its unit size, counts, flips, style and
    // offsets), with the repeat display on. When Undo can give the picture back through
    // the layout alone (the view was hidden and composed starts with the picture as it
    // is) the change is a settings step; otherwise a whole-picture step keeps it. False
    // (nothing changed) when that step cannot be written.
    bool ApplyRepeatLayout(const QImage &composed, const TRepeatPic &layout, QString *error = nullptr);
    // The outline of one unit; repaints.
    void SetRepeatDisplay(bool show);
    // The unit outline: a locked rectangle through the cells (0, 0) and (unit width - 1,
    // unit height - 1), mode Ready, while the document has a layout to show and the
    // outline is asked for; without vertices otherwise. Painted with the view's cells.
    const TRectangleLine &RepeatFrameObject() const;
    // Its corners, inclusive; all 0 when none is shown.
    TRect RepeatFrame() const;
    // Unit := picture size, counts 1 x 1, flags cleared.
    void ResetRepeatSize();
    // Unit := picture size, counts kept.
    void UpdateRepeatSize();
    // Unit := picture size, counts 1 x 1, style 1, no arrays, offset 0, flags cleared.
    void ResetRepeatInfo();
    // The repeat state sent to the main window: 0 without a layout to show, else 2 (view
    // shown) or 3, plus 2 (unit outline shown) or 4.
    int RepeatState() const;

private:
    // The grid's layout, which this class keeps up to date.
    TRepeatPic &repeat() const;
    void clearRepeatFrame();
    // The first unit of RefBitmap, and the layout composed from it.
    QImage repeatUnit() const;
    bool composeRepeat(const QImage &unit, QImage &composed, QString *error);

    TPatternGrid &m_grid;
};
