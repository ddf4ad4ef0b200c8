// The tile-weave window's tiling, without the window.
#include "editor/technique/weavetiling.h"

#include "core/base/error.h"
#include "core/base/strutils.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <algorithm>
#include <vector>

bool AddTileColor(TTileColorList &list, const TPalette256 &palette, int index)
{
    // An index outside 0..255 leaves the list unchanged and returns false.
    if (index < 0 || index > 255)
        return false;
    // A duplicate index also leaves the list unchanged.
    if (std::any_of(list.begin(), list.end(), [&](const TTileColorEntry &e) { return e.Index == index; }))
        return false;
    TTileColorEntry entry;
    entry.Index = std::uint8_t(index);
    // The colour is stored as it is at the time of choosing.
    entry.Color = palette[index];
    list.append(entry);
    return true;
}

TFloatMargins TileMargins(const TTilePatternParam &param)
{
    TFloatMargins m;
    // The Is*Left flags become the scan's per-edge switches, and the lengths are copied alongside
    // them.
    m.Top = param.IsTopLeft;
    m.Bottom = param.IsBottomLeft;
    m.Left = param.IsLeftLeft;
    m.Right = param.IsRightLeft;
    m.TopLength = param.TopLength;
    m.BottomLength = param.BottomLength;
    m.LeftLength = param.LeftLength;
    m.RightLength = param.RightLength;
    return m;
}

bool IsTileWeaveEmpty(const TWeaveArray &weave)
{
    return weave.isEmpty() || weave[0].isEmpty();
}

bool ParseFloatLengths(const QString &text, TIntegerArray &lengths, QString *error)
{
    TIntegerArray parsed;
    if (!StrToIntArray(text, parsed))
        return Fail(error, GetUiMessage(UiKey::String::TileFloatTextInvalid).arg(text));
    lengths = parsed;
    return true;
}

bool TileWeaveOverColors(TPatternGrid &grid, const TWeaveArray &weave, const TTileColorList &colors,
    const TTileWeaveParam &param, TTileFloatRule rule, QString *error)
{
    if (colors.isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::TileNoColorChosen));
    if (IsTileWeaveEmpty(weave))
        return Fail(error, GetUiMessage(UiKey::String::TileNoWeaveChosen));
    // Every text is read first, so that a bad one leaves the picture untouched.
    std::vector<TIntegerArray> lengths(std::size_t(colors.size()));
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // A blank or whitespace-only float text stands for the parameter's float length; for
        // example, a FloatLength of 7 is parsed as "7".
        const QString text = colors[i].FloatText.trimmed().isEmpty() ? QString::number(param.FloatLength)
                                                                     : colors[i].FloatText;
        // The first unreadable text stops the run here with its message.
        if (!ParseFloatLengths(text, lengths[std::size_t(i)], error))
            return false;
    }
    // Black is found or added only after all texts have parsed, so a refused text never adds a
    // palette entry.
    const int black = grid.Colors().AddBlackToPalette();
    if (black < 0)
        return Fail(error, GetUiMessage(UiKey::String::TileNoEntryForBlack));

    TFloatScan scan;
    scan.Margins = TileMargins(param);
    scan.Weave = weave;
    QImage &picture = grid.Picture();
    TLineArray cells;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        scan.ColorIndex = colors[i].Index;
        // from marks where this colour's cells start in the shared list, so that only those cells
        // are painted below.
        const qsizetype from = cells.length();
        // With LessThan, the lengths parsed above go unused and the parameter's float length
        // drives the scan.
        if (rule == TTileFloatRule::LessThan)
            FindLongFloats(picture, grid.Palette(), scan, param.FloatLength, cells);
        else
            FindFloatsOfLengths(picture, grid.Palette(), scan, lengths[std::size_t(i)], cells);
        for (qsizetype k = from; k < cells.length(); ++k)
            picture.scanLine(cells[k].Y)[cells[k].X] = std::uint8_t(black);
    }
    // The cells of all colours form one undo step, after which the reduced view is rebuilt and the
    // grid repainted.
    grid.RecordUndoStep(cells);
    grid.View().RebuildReducedView();
    grid.Repaint();
    return true;
}

void StoreTileWeaveParam(const TTileWeaveParam &param, TPatternGrid *grid)
{
    // The start settings, the stored settings and the grid's tool copy are updated in that order;
    // a null grid skips the last.
    StartSettings().TileWeaveParam = param;
    WriteTileWeaveParam(param);
    if (grid)
        grid->Tools().SetTileWeaveParam(param);
}
