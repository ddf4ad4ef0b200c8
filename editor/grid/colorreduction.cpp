/*
 * Holds the colour-reduction state for one pattern grid: the used colours read from its picture in
 * frequency order, the group of colours each head absorbs, the colours in no group, and a cursor
 * on the current group, member and unassigned entry. Attaching a grid or calling Reload reads the
 * picture and palette and forms the groups anew for the chosen colour count. Changing the count,
 * the difference or the mode forms them again, except when entering manual combining while
 * manual() holds. The moves shift colours between the current group and the unassigned list, and
 * each change ends in clampSelection so the cursors stay inside their lists. Apply checks that the
 * picture still uses the colours that were read, places any leftovers, rewrites the picture and
 * palette as one undo step and then reads the reduced result back.
 */
#include "editor/grid/colorreduction.h"

#include "core/base/error.h"
#include "core/base/messages.h"
#include "core/settings/uitexts.h"
#include "core/undo/undo.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>
#include <bitset>

void TColorReduction::SetGrid(TPatternGrid *grid)
{
    // Re-attaching the same grid keeps the groups and the cursors without reading the picture
    // again.
    if (grid == m_grid)
        return;
    m_grid = grid;
    if (!m_grid) {
        m_mode = TReduceMode::NotStarted;
        m_groups = TTwoPaletteArray();
        m_unassigned = TOnePaletteArray();
        m_usedCount = m_groupCount = 0;
        // All counts are 0 here, so every cursor becomes -1.
        clampSelection();
        return;
    }
    readGrid();
    // A newly attached grid starts at the largest allowed colour count, in automatic mode.
    m_colorCount = MaxColorCount();
    EnterMode(TReduceMode::Automatic);
}

void TColorReduction::Reload()
{
    if (!m_grid)
        return;
    readGrid();
    reenter();
}

void TColorReduction::reenter()
{
    // The colours just read may be fewer than before, so the requested count is pulled back into 1
    // .. MaxColorCount.
    m_colorCount = std::clamp(m_colorCount, 1, MaxColorCount());
    if (m_mode == TReduceMode::NotStarted)
        m_mode = TReduceMode::Automatic;
    // The groups held indexes of the colours read before: they are formed anew.
    formGroups();
    clampSelection();
}

bool TColorReduction::PaletteCurrent() const
{
    return m_grid && m_grid->Palette() == m_orgPalette;
}

void TColorReduction::readGrid()
{
    TColorCounts counts;
    CountColorUse(m_grid->Picture(), counts);
    takeCounts(counts);
}

// The colours in frequency order from the cells' counts (index order, as counted).
void TColorReduction::takeCounts(TColorCounts counts)
{
    m_orgPalette = m_grid->Palette();
    m_workPalette = m_orgPalette;
    // m_orgPairs stays the untouched frequency-ordered list that formGroups and colorsUnchanged
    // start from; m_pairs is the working copy.
    SortColorCountsDesc(counts);
    m_usedCount = UsedColorPairs(m_orgPairs, m_orgPalette, counts);
    m_pairs = m_orgPairs;
}

int TColorReduction::MaxColorCount() const
{
    // With 3 used colours (fewer than MaxGroupCount) the result is 3; with none it is 1, so the
    // range 1 .. MaxColorCount is never empty.
    return std::clamp(std::min(m_usedCount, MaxGroupCount), 1, MaxGroupCount);
}

void TColorReduction::SetColorCount(int count)
{
    m_colorCount = std::clamp(count, 1, MaxColorCount());
    // Before any mode has started, only the value is stored; after that, the groups follow the new
    // count at once.
    if (m_mode != TReduceMode::NotStarted)
        EnterMode(m_mode);
}

void TColorReduction::SetColorLeft(int difference)
{
    m_colorLeft = std::clamp(difference, 0, MaxColorLeft);
    if (m_mode != TReduceMode::NotStarted)
        EnterMode(m_mode);
}

void TColorReduction::EnterMode(TReduceMode mode)
{
    if (!m_grid || mode == TReduceMode::NotStarted)
        return;
    // Manual combining works on the groups of manual reduction as they stand; the other
    // modes form them anew.
    if (mode != TReduceMode::ManualCombine || !manual())
        formGroups();
    m_mode = mode;
    clampSelection();
}

void TColorReduction::formGroups()
{
    m_groupCount = std::clamp(m_colorCount, 1, MaxColorCount());
    m_pairs = m_orgPairs;
    m_unassigned = TOnePaletteArray();
    int maxLen = 0;
    BuildColorGroups(m_pairs, m_groupCount, m_usedCount, m_groups, maxLen, m_colorLeft);
    // The colour count takes the group count left after building, unless that is 0.
    if (m_groupCount > 0)
        m_colorCount = m_groupCount;
}

int TColorReduction::MaxGroupLen() const
{
    int maxLen = 0;
    MaxGroupLength(m_groups, maxLen);
    return maxLen;
}

namespace {
// An index past the end steps back; -1 becomes 0 once the list has items.
int keptInside(int index, qsizetype length)
{
    // For example, index 5 in a list of 3 gives 2, and -1 in a list of 3 gives 0.
    if (length <= 0)
        return -1;
    return std::clamp(index, 0, int(length) - 1);
}
} // namespace

void TColorReduction::clampSelection()
{
    m_curGroup = keptInside(m_curGroup, m_groupCount);
    // The member cursor depends on the group already chosen, so the group is clamped first.
    m_curMember = m_curGroup < 0 ? -1 : keptInside(m_curMember, m_groups[m_curGroup].length());
    m_curUnassigned = keptInside(m_curUnassigned, m_unassigned.length());
}

void TColorReduction::SetCurGroup(int group)
{
    // A group index out of range is ignored, but the cursors are still clamped.
    if (group >= 0 && group < m_groupCount)
        m_curGroup = group;
    clampSelection();
}

bool TColorReduction::SetCurMember(int member)
{
    if (m_curGroup < 0 || member < 0 || member >= m_groups[m_curGroup].length())
        return false;
    m_curMember = member;
    return true;
}

bool TColorReduction::SetCurUnassigned(int index)
{
    if (index < 0 || index >= m_unassigned.length())
        return false;
    m_curUnassigned = index;
    return true;
}

bool TColorReduction::MoveLeft()
{
    if (m_mode != TReduceMode::ManualCombine || m_curGroup < 0 || m_curMember < 0)
        return false;
    TOnePaletteArray &group = m_groups[m_curGroup];
    // The entry is copied to the unassigned list before it is deleted, because group[m_curMember]
    // refers to the entry being removed.
    AddColorEntry(m_unassigned, group[m_curMember]);
    DeleteColorEntry(group, m_curMember);
    clampSelection();
    return true;
}

bool TColorReduction::MoveRight()
{
    if (m_mode != TReduceMode::ManualCombine || m_curGroup < 0 || m_curUnassigned < 0)
        return false;
    AddColorEntry(m_groups[m_curGroup], m_unassigned[m_curUnassigned]);
    DeleteColorEntry(m_unassigned, m_curUnassigned);
    clampSelection();
    return true;
}

bool TColorReduction::MoveAllLeft()
{
    if (m_mode != TReduceMode::ManualCombine || m_curGroup < 0 || m_groups[m_curGroup].isEmpty())
        return false;
    AddColorEntries(m_unassigned, m_groups[m_curGroup]);
    // Only the member list is emptied; the group's head stays in m_pairs.
    m_groups[m_curGroup] = TOnePaletteArray();
    clampSelection();
    return true;
}

bool TColorReduction::MoveAllRight()
{
    if (m_mode != TReduceMode::ManualCombine || m_curGroup < 0 || m_unassigned.isEmpty())
        return false;
    AddColorEntries(m_groups[m_curGroup], m_unassigned);
    m_unassigned = TOnePaletteArray();
    clampSelection();
    return true;
}

bool TColorReduction::ClearAll()
{
    // Succeeds in manual combining even when every group is already empty.
    if (m_mode != TReduceMode::ManualCombine)
        return false;
    for (auto &group : m_groups) {
        AddColorEntries(m_unassigned, group);
        group = TOnePaletteArray();
    }
    clampSelection();
    return true;
}

bool TColorReduction::AutoAssign()
{
    // Works in any mode, as long as there are groups and unassigned colours.
    if (m_groupCount < 1 || m_unassigned.isEmpty())
        return false;
    RemapToPaletteCount(m_pairs, m_groupCount, m_groups, m_unassigned);
    clampSelection();
    return true;
}

bool TColorReduction::PickColor(int index)
{
    if (!manual() || index < 0 || index > 255 || m_groupCount >= MaxGroupCount)
        return false;
    // When ReduceColorGroups refuses, nothing here has changed yet.
    if (!ReduceColorGroups(m_pairs, m_workPalette, index, m_groupCount, m_usedCount))
        return false;
    // The new head leaves where it was and gets a group of its own at its position.
    FindColorInGroups(m_groups, index);
    FindColorEntry(m_unassigned, index, true);
    m_groups.setLength(m_groupCount);
    AddColorGroup(m_groups);
    // The count grows only after the group list has been reshaped, and the cursors are then
    // clamped against the new count.
    ++m_groupCount;
    clampSelection();
    return true;
}

bool TColorReduction::DropHead(int group)
{
    // At least one group must remain after the drop.
    if (!manual() || m_groupCount < 2 || group < 0 || group >= m_groupCount)
        return false;
    // The members are copied because the group is deleted next; the head joins them unless it is
    // already there, so its cells also get a new head.
    TOnePaletteArray members = m_groups[group];
    const TPaletteItem head = m_pairs[group];
    if (!FindColorEntry(members, head.Index, false))
        AddColorEntry(members, head);
    DeleteColorGroup(m_groups, group);
    // The dropped head's pair moves from position group to position max(m_usedCount, group + 1).
    MoveColorEntry(m_pairs, group, std::max(m_usedCount, group + 1));
    --m_groupCount;
    if (m_mode == TReduceMode::ManualCombine)
        AddColorEntries(m_unassigned, members);
    else
        RemapToPaletteCount(m_pairs, m_groupCount, m_groups, members);
    clampSelection();
    return true;
}

// The colours the picture uses now against those read: a colour drawn, pasted or undone
// in since then has no group, and its cells would turn black or take another head.
bool TColorReduction::colorsUnchanged(TColorCounts &counts) const
{
    // With a changed palette the counts are left unfilled, and Apply reloads.
    if (!PaletteCurrent())
        return false;
    CountColorUse(m_grid->Picture(), counts);
    std::bitset<256> now, read;
    for (const auto &c : counts)
        if (c.Count > 0)
            now.set(std::size_t(c.Index));
    for (int i = 0; i < m_usedCount; ++i)
        read.set(std::size_t(m_orgPairs[i].Index));
    // Only the sets of used indexes are compared, so cells redrawn among the colours already read
    // still pass.
    return now == read;
}

// A used colour in no group and no head (none is left by the moves, but a map must never
// leave one behind) joins its nearest head.
void TColorReduction::mapUncoveredColors()
{
    std::bitset<256> covered;
    for (int g = 0; g < m_groupCount; ++g) {
        covered.set(std::size_t(m_pairs[g].Index));
        for (const auto &c : m_groups[g])
            covered.set(std::size_t(c.Index));
    }
    TOnePaletteArray rest;
    for (int i = 0; i < m_usedCount; ++i)
        if (!covered.test(std::size_t(m_orgPairs[i].Index)))
            AddColorEntry(rest, m_orgPairs[i]);
    if (!rest.isEmpty())
        RemapToPaletteCount(m_pairs, m_groupCount, m_groups, rest);
}

TReduceApply TColorReduction::Apply(const std::function<bool()> &mapRest, QString *message)
{
    if (!m_grid || m_mode == TReduceMode::NotStarted || m_groupCount < 1) {
        Fail(message, GetUiMessage(UiKey::String::ReduceColorNoGroup));
        return TReduceApply::Refused;
    }
    TColorCounts counts;
    if (!colorsUnchanged(counts)) {
        // Reloading here puts the colours now in use into the lists shown next.
        Reload();
        Fail(message, GetUiMessage(UiKey::String::ReduceColorChanged));
        return TReduceApply::ColorsChanged;
    }
    if (!m_unassigned.isEmpty()) {
        // With no callback, or a refused one, the picture is left untouched.
        if (!mapRest || !mapRest())
            return TReduceApply::Cancelled;
        AutoAssign();
    }
    mapUncoveredColors();
    return applyToGrid(counts, message) ? TReduceApply::Applied : TReduceApply::Failed;
}

bool TColorReduction::applyToGrid(const TColorCounts &counts, QString *message)
{
    TPatternGrid &grid = *m_grid;
    grid.Floating().DropFloatingObjects();
    TPalettePairs map;
    // The map starts as identity, each index keeping itself and its colour, and the grouped
    // colours are redirected from there.
    for (int i = 0; i < 256; ++i)
        map[i] = { i, m_workPalette[i] };
    BuildColorMapFromGroups(map, m_groups, m_pairs);
    // A copy is passed, so m_pairs is unaffected by whatever the call does with its pairs.
    TPalettePairs pairs = m_pairs;
    ApplyColorReduction(grid.Picture(), map, m_workPalette, m_groupCount, pairs);
    grid.SetPalette(m_workPalette);

    // RefBitmap still holds the picture and palette before: the step keeps both.
    QString error;
    if (!grid.SaveWholePictureUndoStep(&error)) {
        // On failure the picture comes back from RefBitmap and both palettes go back to the
        // colours read.
        grid.Picture() = grid.RefBitmap().copy();
        grid.SetPalette(m_orgPalette);
        grid.ApplyPalette(true);
        m_workPalette = m_orgPalette;
        return Fail(message, error);
    }
    // Recording is suspended so that none of the rebuilds adds a step; it is turned on again at
    // the end.
    grid.SetUndoRecording(UndoModeSuspended);
    grid.RebuildDisplayBitmap();
    grid.View().RebuildReducedView();
    grid.UndoStore().UpdateTopState();
    // The reduced picture's counts follow from the counts before and the map, without
    // another pass over the cells.
    TColorCounts reduced;
    for (int i = 0; i < 256; ++i)
        reduced[i] = { i, 0 };
    for (int v = 0; v < 256; ++v)
        reduced[map[v].Index & 0xFF].Count += counts[v].Count;
    // The grid now holds the working palette, so the reduced picture becomes the new starting
    // point, and reenter forms its groups anew.
    takeCounts(reduced);
    reenter();
    grid.ApplyPalette(true);
    grid.NotifyRefreshView(1);
    // The palette bar and the other colour windows take the reduced palette.
    SendPaletteFromChild();
    grid.SetUndoRecording(UndoModeRecord);
    grid.NotifyUndoState();
    return true;
}
