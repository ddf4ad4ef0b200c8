/*
 * Turns the settings record for inserting or deleting warps and wefts into line edits on a pattern
 * grid. SuggestWarpWeftEdit fills in the start and count from a selection box, and
 * WarpWeftClickStart gives the start for a clicked cell. CheckWarpWeftEdit validates the record
 * against the picture's size. ApplyWarpWeftEdit runs that check and then asks the grid's commands
 * to insert or delete the lines as one step, returning a reason on refusal.
 */
#include "editor/grid/warpweftedit.h"

#include "core/base/error.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>

void SuggestWarpWeftEdit(TModiGrossOption &edit, const TRect &box)
{
    const int first = edit.IsWeft ? box.Top : box.Left;
    // For warps with a box Left 4 and Right 7, an insert suggests start 4 and a delete suggests
    // start 5, both with count 3. A negative edge is clamped to 0 or 1.
    edit.StartPos = edit.IsDelete ? std::max(1, first + 1) : std::max(0, first);
    edit.OffSet = edit.IsWeft ? box.Bottom - box.Top : box.Right - box.Left;
}

int WarpWeftClickStart(const TModiGrossOption &edit, int col, int row)
{
    // A click on column 4 while deleting warps gives 5, because deletion positions count from 1.
    return (edit.IsWeft ? row : col) + (edit.IsDelete ? 1 : 0);
}

bool CheckWarpWeftEdit(const TModiGrossOption &edit, int cols, int rows, QString *error)
{
    // The values are widened to qint64 so that start + count and lines + count cannot overflow
    // int.
    const qint64 lines = edit.IsWeft ? rows : cols;
    const qint64 start = edit.StartPos;
    const qint64 count = edit.OffSet;
    const bool valid = count >= 1
        && (edit.IsDelete ? start >= 1 && start + count - 1 <= lines
                          : start >= 0 && start <= lines && lines + count <= MaxPictureSide);
    if (!valid)
        return Fail(error, GetUiMessage(UiKey::String::InputDateError));
    // Inserted lines make a larger picture: one the program can save and open again.
    if (!edit.IsDelete)
        return CheckPatternSize(edit.IsWeft ? cols : cols + count, edit.IsWeft ? rows + count : rows, error);
    return true;
}

bool ApplyWarpWeftEdit(TPatternGrid &grid, const TModiGrossOption &edit, QString *error)
{
    if (!CheckWarpWeftEdit(edit, grid.Picture().width(), grid.Picture().height(), error))
        return false;
    // The grid refuses what its picture procedures refuse (every line deleted) and a step
    // it cannot write.
    QString refused;
    if (!grid.Commands().InsertDeleteLines(
            edit.IsDelete ? 1 : 0, edit.StartPos, edit.OffSet, edit.IsWeft, true, &refused)) {
        // The grid's own refusal is preferred, then the last undo error, then the generic input
        // message.
        const QString why = refused.isEmpty() ? grid.LastUndoError() : refused;
        return Fail(error, why.isEmpty() ? GetUiMessage(UiKey::String::InputDateError) : why);
    }
    return true;
}
