/*
 * Turns the text typed into the weave dialogs' boxes into checked numbers. Each Read function
 * parses every box with ReadDialogInt and checks its ranges. It writes its outputs only after
 * every check passes, so a refused input leaves the caller's variables as they were.
 * ReadRowColEdit adds a check against a given weave through rowColEditFits. ReadLayerSequence
 * parses the notation and then applies IsValidLayerSequence.
 */
#include "weave/weavedialogrules.h"

#include "core/base/error.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "weave/layersequence.h"
#include "weave/weave.h"

#include <algorithm>
#include <vector>

namespace {

// The two callers differ only in low. For example, a tile size of 1 by 10 fails because 1 is below
// MinTileWeaveSide.
bool readSizes(const QString &warpText, const QString &weftText, int low, int &warps, int &wefts)
{
    int w = 0, h = 0;
    if (!ReadDialogInt(warpText, w) || !ReadDialogInt(weftText, h))
        return false;
    if (w < low || w > MaxDialogWeaveSide || h < low || h > MaxDialogWeaveSide)
        return false;
    warps = w;
    wefts = h;
    return true;
}

// The edit against the weave: its lines exist, and the weave takes the result.
bool rowColEditFits(TRowColEdit edit, int s, int n, const TWeave &weave, QString *error)
{
    const bool rows = edit == RowsAdd || edit == RowsDelete;
    const qint64 lines = rows ? weave.WeftCount() : weave.WarpCount();
    const bool deletion = edit == RowsDelete || edit == ColumnsDelete;
    // Holds for insertion as well, so with 10 rows an insert at 10 goes above the last row, while
    // 11 is refused without a message.
    if (s > lines)
        return false;
    if (deletion) {
        if (s < 1 || qint64(s) + n - 1 > lines)
            return false;
        // The weave keeps two lines at least.
        if (lines - n < 2)
            return Fail(error,
                GetUiString(rows ? UiKey::WeaveRowCol::Keep_Two_Rows : UiKey::WeaveRowCol::Keep_Two_Columns)
                    .arg(std::max<qint64>(lines - 2, 0))
                    .arg(lines));
        return true;
    }
    // The picture budget is checked on the grown size, with the other side unchanged.
    if (lines + n > MaxWeaveSide)
        return Fail(error, GetUiString(UiKey::WeaveRowCol::Too_Many_Lines).arg(MaxWeaveSide));
    return rows ? CheckPictureBudget(weave.WarpCount(), lines + n, 1, error)
                : CheckPictureBudget(lines + n, weave.WeftCount(), 1, error);
}

} // namespace

bool ReadDialogInt(const QString &text, int &value)
{
    bool ok = false;
    // toInt fails on a blank box and on a number beyond the int range.
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool ReadNewWeaveSize(const QString &warpText, const QString &weftText, int &warps, int &wefts)
{
    return readSizes(warpText, weftText, MinNewWeaveSide, warps, wefts);
}

bool ReadTileWeaveSize(const QString &warpText, const QString &weftText, int &warps, int &wefts)
{
    return readSizes(warpText, weftText, MinTileWeaveSide, warps, wefts);
}

bool ReadSymmetryAxes(const QStringList &positionTexts, const QStringList &amountTexts,
    TIntegerArray &positions, TIntegerArray &amounts)
{
    // Only the count of axes is limited here; positions and amounts may be any whole numbers.
    if (positionTexts.size() != amountTexts.size() || positionTexts.isEmpty()
        || positionTexts.size() > MaxSymmetryAxes)
        return false;
    TIntegerArray pos(positionTexts.size()), amt(amountTexts.size());
    for (qsizetype k = 0; k < positionTexts.size(); ++k) {
        int p = 0, a = 0;
        if (!ReadDialogInt(positionTexts[k], p) || !ReadDialogInt(amountTexts[k], a))
            return false;
        pos[k] = p;
        amt[k] = a;
    }
    positions = pos;
    amounts = amt;
    return true;
}

bool ReadSwapLines(const QString &firstText, const QString &secondText, int &first, int &second)
{
    int a = 0, b = 0;
    // Only the first number must be non-zero; the second may be 0.
    if (!ReadDialogInt(firstText, a) || a == 0 || !ReadDialogInt(secondText, b))
        return false;
    first = a;
    second = b;
    return true;
}

bool ReadRowColEdit(TRowColEdit edit, const QString &startText, const QString &countText, const TWeave *weave,
    int &start, int &count, QString *error)
{
    int s = 0, n = 0;
    if (!ReadDialogInt(startText, s) || !ReadDialogInt(countText, n) || s < 0 || n <= 0)
        return false;
    // Without a weave, only the syntax and sign checks apply, and error is never set.
    if (weave && !rowColEditFits(edit, s, n, *weave, error))
        return false;
    start = s;
    count = n;
    return true;
}

bool IsValidLayerSequence(const TIntegerArray &sequence)
{
    if (sequence.isEmpty())
        return false;
    // Indexed by layer number, so slot 0 stays unused. {1,3} fails because 2 is missing, while
    // {2,1,2} passes.
    std::vector<bool> present(MaxWeaveLayer + 1, false);
    int largest = 0;
    for (const std::int32_t layer : sequence) {
        if (layer < 1 || layer > MaxWeaveLayer)
            return false;
        present[std::size_t(layer)] = true;
        largest = std::max(largest, int(layer));
    }
    for (int layer = 1; layer <= largest; ++layer)
        if (!present[std::size_t(layer)])
            return false;
    return true;
}

bool ReadLayerSequence(const QString &text, TIntegerArray &sequence)
{
    TIntegerArray read;
    if (!ParseLayerSequence(text, read) || !IsValidLayerSequence(read))
        return false;
    sequence = read;
    return true;
}
