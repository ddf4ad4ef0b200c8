/*
 * Keeps two colour lists, one for the protected set and one for the transparent set of a bound
 * pattern grid, each paired with a current entry index. Rebuild reads both grid sets into the
 * lists. Add changes the grid's set first and then rebuilds. RemoveCurrent and RemoveAll change
 * the list first and then write it back to the grid through storeList. SetCurrent makes the chosen
 * entry's colour index the grid's text colour. Each kind has its own slot in m_lists and
 * m_current, chosen by slot().
 */
#include "editor/grid/protecttranscolors.h"

#include "core/palette/colorreduce.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>

namespace {
int slot(TColorSetKind kind)
{
    // Protected maps to slot 0 and every other kind to slot 1, so both arrays are always indexed
    // the same way.
    return kind == TColorSetKind::Protected ? 0 : 1;
}

TColorSet gridSet(const TPatternGrid &grid, TColorSetKind kind)
{
    // The protected set is read from the grid itself, the transparent one from its colours object.
    return kind == TColorSetKind::Protected ? grid.ColorSet() : grid.Colors().TransColorSet();
}
} // namespace

void TProtectTransColors::SetGrid(TPatternGrid *grid)
{
    m_grid = grid;
    // Clearing both current entries first means a newly bound grid keeps no earlier entry, so only
    // the grid's text colour can select one.
    m_current[0] = m_current[1] = -1;
    Rebuild();
}

void TProtectTransColors::Rebuild()
{
    for (TColorSetKind kind : { TColorSetKind::Protected, TColorSetKind::Transparent }) {
        TOnePaletteArray &list = m_lists[slot(kind)];
        list = TOnePaletteArray();
        int &current = m_current[slot(kind)];
        // Without a grid both lists stay empty and both current entries are -1.
        if (!m_grid) {
            current = -1;
            continue;
        }
        const TColorSet set = gridSet(*m_grid, kind);
        int textEntry = -1;
        // The scan goes through all 256 indices in ascending order, so entry k is the k-th index
        // in the set. For example, the set {3, 10, 200} with text index 10 gives three entries and
        // current entry 1.
        for (int i = 0; i < 256; ++i) {
            if (!set.test(std::size_t(i)))
                continue;
            if (i == m_grid->Colors().TextIndex())
                textEntry = int(list.length());
            AddColorEntry(list, { i, m_grid->Palette()[i] });
        }
        // The text colour's entry; without one the entry kept stays inside the list.
        if (textEntry >= 0)
            current = textEntry;
        else if (current >= list.length())
            current = int(list.length()) - 1;
    }
}

const TOnePaletteArray &TProtectTransColors::List(TColorSetKind kind) const
{
    return m_lists[slot(kind)];
}

int TProtectTransColors::Current(TColorSetKind kind) const
{
    return m_current[slot(kind)];
}

bool TProtectTransColors::SetCurrent(TColorSetKind kind, int entry)
{
    const TOnePaletteArray &list = m_lists[slot(kind)];
    // An entry past the list, such as an empty grid cell, is refused and the current entry stays
    // as it was.
    if (!m_grid || entry < 0 || entry >= list.length())
        return false;
    m_current[slot(kind)] = entry;
    // Because the text colour follows the chosen entry, a later Rebuild lands on this same entry
    // again.
    m_grid->Colors().SetTextColorIndex(list[entry].Index);
    return true;
}

bool TProtectTransColors::Add(TColorSetKind kind, int index)
{
    // An index already in the set returns false and leaves both the grid and the lists untouched.
    if (!m_grid || index < 0 || index > 255 || gridSet(*m_grid, kind).test(std::size_t(index)))
        return false;
    if (kind == TColorSetKind::Protected) {
        // The protected set is changed one index at a time, while the transparent set is copied,
        // given the new bit and stored whole.
        m_grid->Colors().IncludeColorIndex(index);
    } else {
        TColorSet set = m_grid->Colors().TransColorSet();
        set.set(std::size_t(index));
        m_grid->Colors().SetTransColorSet(set);
    }
    // After the rebuild, the current entry moves to the text colour's entry if that colour is in
    // the set.
    Rebuild();
    return true;
}

bool TProtectTransColors::RemoveCurrent(TColorSetKind kind)
{
    TOnePaletteArray &list = m_lists[slot(kind)];
    int &current = m_current[slot(kind)];
    if (!m_grid || current < 0 || current >= list.length())
        return false;
    // The current entry then points at the entry that followed the removed one. If the last entry
    // was removed it steps back, reaching -1 when the list becomes empty. For example, with 3
    // entries and current 2, the list drops to 2 entries and current becomes 1.
    DeleteColorEntry(list, current);
    if (current >= list.length())
        current = int(list.length()) - 1;
    // Nothing is rebuilt here, so the current entry stays where removal left it.
    storeList(kind);
    return true;
}

bool TProtectTransColors::RemoveAll(TColorSetKind kind)
{
    // An empty list returns false and the grid is left unchanged.
    if (!m_grid || m_lists[slot(kind)].isEmpty())
        return false;
    m_lists[slot(kind)] = TOnePaletteArray();
    m_current[slot(kind)] = -1;
    storeList(kind);
    return true;
}

// The grid's set becomes exactly the list.
void TProtectTransColors::storeList(TColorSetKind kind)
{
    TColorSet set;
    for (const auto &item : m_lists[slot(kind)])
        set.set(std::size_t(item.Index));
    // The transparent set is replaced in a single call.
    if (kind == TColorSetKind::Transparent) {
        m_grid->Colors().SetTransColorSet(set);
        return;
    }
    // The protected set is rewritten index by index over all 256 indices, so any index missing
    // from the list is excluded from the grid.
    for (int i = 0; i < 256; ++i)
        set.test(std::size_t(i)) ? m_grid->Colors().IncludeColorIndex(i)
                                 : m_grid->Colors().ExcludeColorIndex(i);
}
