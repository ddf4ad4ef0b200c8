/*
 * Holds one check of marked floats on a grid and ends it in one of two ways. Start records the
 * grid's whole-picture change count and marking number. positionsHold compares both later to tell
 * whether the marked runs still name the same cells. Restore paints the floats back without
 * recording. Apply paints them fore or back and records them as one undo step. Both clear Floats,
 * so a later Restore writes nothing.
 */
#include "editor/technique/floatquery.h"

#include "core/base/error.h"
#include "core/base/strutils.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <algorithm>

namespace {
bool inside(const QImage &picture, const TFloatRun &r)
{
    // A run is one column (Line), rows Start through End inclusive.
    return r.Line >= 0 && r.Line < picture.width() && r.Start >= 0 && r.Start <= r.End
        && r.End < picture.height();
}
} // namespace

void TFloatQuery::Start(TPatternGrid *grid, const TFloatMarking &marking)
{
    // The previous check is ended before its grid and counters are overwritten.
    Restore();
    m_grid = grid;
    m_marking = marking;
    m_wholeChangesAtStart = grid ? grid->WholePictureChanges() : 0;
    m_markingNoAtStart = grid ? grid->Tools().FloatMarkingNo() : 0;
}

bool TFloatQuery::positionsHold() const
{
    return m_grid && m_grid->WholePictureChanges() == m_wholeChangesAtStart
        && m_grid->Tools().FloatMarkingNo() == m_markingNoAtStart;
}

void TFloatQuery::Forget()
{
    m_grid = nullptr;
    m_marking = TFloatMarking();
}

void TFloatQuery::paint(int index)
{
    QImage &picture = m_grid->Picture();
    for (const TFloatRun &r : m_marking.Floats)
        if (inside(picture, r))
            for (int y = r.Start; y <= r.End; ++y)
                picture.scanLine(y)[r.Line] = std::uint8_t(index);
}

void TFloatQuery::Restore()
{
    if (positionsHold() && !m_marking.Floats.isEmpty()) {
        const int index
            = m_grid->Tools().TileWeaveParam().FindHigh ? m_marking.KeepIndex : m_marking.OtherIndex;
        // An index outside 0..255 paints nothing, yet the marking is still forgotten and the view
        // rebuilt.
        if (index >= 0 && index <= 255)
            paint(index);
        m_grid->Tools().ForgetFloatMarking();
        m_grid->View().RebuildReducedView();
        m_grid->Repaint();
    }
    m_marking.Floats = TFloatsArray();
}

bool TFloatQuery::Apply(const QString &text, TFloatQueryRule rule, QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        Restore();
        return true;
    }
    TIntegerArray lengths;
    // This parse rejects text that is not numbers; the second one, with empty pieces refused,
    // catches ",3" and "3,,4".
    if (!StrToIntArray(trimmed, lengths))
        return Fail(error, GetUiMessage(UiKey::String::TileFloatTextInvalid).arg(trimmed));
    // An empty number read as 0 would match no float, and every float would silently take
    // the back colour.
    if (!StrToIntArray(trimmed, lengths, TEmptyPiece::Refused))
        return Fail(error, GetUiMessage(UiKey::String::FloatQueryEmptyNumber).arg(trimmed));
    // Cells may have moved: the check is dropped and true is returned without writing.
    if (!positionsHold()) {
        m_marking.Floats = TFloatsArray();
        return true;
    }
    QImage &picture = m_grid->Picture();
    TLineArray cells;
    for (const TFloatRun &r : m_marking.Floats) {
        if (!inside(picture, r))
            continue;
        // AtMost reads only the first number: with "3,7" a float matches when its length is 3 or
        // less.
        const bool match = rule == TFloatQueryRule::AtMost
            ? r.Length <= lengths[0]
            : std::find(lengths.begin(), lengths.end(), r.Length) != lengths.end();
        const int index = match ? m_grid->Colors().ForeIndex() : m_grid->Colors().BackIndex();
        // Each run adds End - Start + 1 points: rows 2..5 fill from..from + 3.
        const qsizetype from = cells.length();
        cells.setLength(from + (r.End - r.Start + 1));
        for (int y = r.Start; y <= r.End; ++y) {
            picture.scanLine(y)[r.Line] = std::uint8_t(index);
            cells[from + (y - r.Start)] = TPoint { r.Line, y };
        }
    }
    m_grid->Tools().ForgetFloatMarking();
    // Every cell of every run inside the picture goes into the step, even one whose index did not
    // change.
    m_grid->RecordUndoStep(cells);
    m_grid->View().RebuildReducedView();
    m_grid->Repaint();
    m_marking.Floats = TFloatsArray();
    return true;
}
