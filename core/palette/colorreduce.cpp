/*
 * Reduces a palette by grouping its colours. BuildColorGroups picks head colours from the front of
 * the pairs, puts each of the first n pairs into the group of its nearest head, and moves the
 * heads to the front. RemapToPaletteCount adds further items to those groups.
 * BuildColorMapFromGroups points each original index at its group number. ApplyColorReduction then
 * remaps the pixels and installs a palette made of the heads, with 254 set to black and 255 to
 * white.
 */
#include "core/palette/colorreduce.h"

#include <algorithm>
#include <cmath>
#include <vector>

// --- Group lists ------------------------------------------------------------------------

int AddColorEntry(TOnePaletteArray &list, const TPaletteItem &item)
{
    const int i = list.length();
    // Grows the list by one and fills the new last slot, whose position is returned.
    list.setLength(i + 1);
    list[i] = item;
    return i;
}

namespace {

// The array without its item i, copied afresh; nothing when i is out of range.
template <class Array> void deleteItem(Array &array, int i)
{
    if (i < 0 || i >= array.length())
        return;
    // Builds a shorter array from the items before and after i, then replaces the original.
    Array out(array.size() - 1);
    std::copy(array.begin(), array.begin() + i, out.begin());
    std::copy(array.begin() + i + 1, array.end(), out.begin() + i);
    array = out;
}

} // namespace

void AddColorEntries(TOnePaletteArray &list, const TOnePaletteArray &other)
{
    // If other is list itself, resizing list would change what is copied, so the items are taken
    // first.
    const TOnePaletteArray source = other; // keeps the items when other is list itself
    const int start = list.length();
    list.setLength(start + source.length());
    std::copy(source.begin(), source.end(), list.begin() + start);
}

void DeleteColorEntry(TOnePaletteArray &list, int i)
{
    deleteItem(list, i);
}

bool FindColorEntry(TOnePaletteArray &list, int index, bool del)
{
    for (int i = 0; i < list.length(); ++i) {
        if (list[i].Index == index) {
            // Only the first entry with this index is removed, and true is returned whether or not
            // it was deleted.
            if (del)
                DeleteColorEntry(list, i);
            return true;
        }
    }
    return false;
}

bool FindColorInGroups(TTwoPaletteArray &groups, int index)
{
    // Removes the index from the first group that holds it and looks no further.
    for (int g = 0; g < groups.length(); ++g)
        if (FindColorEntry(groups[g], index, true))
            return true;
    return false;
}

void AddColorGroup(TTwoPaletteArray &groups)
{
    groups.setLength(groups.size() + 1);
}

void DeleteColorGroup(TTwoPaletteArray &groups, int i)
{
    deleteItem(groups, i);
}

void MaxGroupLength(const TTwoPaletteArray &groups, int &maxLen)
{
    maxLen = 0;
    for (const auto &g : groups)
        maxLen = std::max(maxLen, int(g.length()));
}

// --- Reduction --------------------------------------------------------------------------

static double colourDistance(const TPaletteEntry &a, const TPaletteEntry &b)
{
    const double dr = a.Red - b.Red, dg = a.Green - b.Green, db = a.Blue - b.Blue;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

void BuildColorGroups(
    TPalettePairs &pairs, int &count, int n, TTwoPaletteArray &groups, int &maxLen, int difference)
{
    // Pairs hold 256 entries, so n is kept within them.
    n = std::clamp(n, 0, 256);
    groups = TTwoPaletteArray();
    maxLen = 0;
    if (count <= 0 || n == 0) {
        count = 0;
        return;
    }

    // Heads: the most used colour, then each colour far enough from the latest head.
    std::vector<int> heads { 0 };
    if (count >= 2) {
        // Each candidate is compared only with the latest head, not with every head. The loop
        // stops once count heads are found. For example, with difference 10, a colour 12 away from
        // the latest head becomes a head, while one 8 away joins no head list.
        for (int i = 1; i < n && int(heads.size()) < count; ++i)
            if (colourDistance(pairs[i].Color, pairs[heads.back()].Color) > difference)
                heads.push_back(i);
    }
    // count now says how many heads were found, which can be fewer than asked.
    count = int(heads.size());

    TPalettePairs headPairs {};
    for (int g = 0; g < count; ++g)
        headPairs[g] = pairs[heads[g]];
    const TLogPalette hpal = CreatePaletteHandle(headPairs, count);
    groups.setLength(count);
    for (int i = 0; i < n; ++i)
        AddColorEntry(groups[NearestColorIndex(hpal, pairs[i].Color) % count], pairs[i]);
    MaxGroupLength(groups, maxLen);

    // Heads first, then every other pair in its earlier order.
    std::vector<bool> isHead(256, false);
    for (int h : heads)
        isHead[h] = true;
    TPalettePairs out = headPairs;
    int k = count;
    // Runs over all 256 pairs, not only the first n, so pairs past n keep their place behind the
    // heads.
    for (int i = 0; i < 256; ++i) {
        if (isHead[i])
            continue;
        bool sameIndexAsHead = false;
        for (int g = 0; g < count && !sameIndexAsHead; ++g)
            sameIndexAsHead = headPairs[g].Index == pairs[i].Index;
        // A pair whose index equals a head's index is dropped, so no index follows its head twice.
        if (!sameIndexAsHead && k < 256)
            out[k++] = pairs[i];
    }
    for (; k < 256; ++k) // only reached when a pair list repeats a head's index
        out[k] = { k, BlackQuad };
    pairs = out;
}

void RemapToPaletteCount(
    const TPalettePairs &pairs, int count, TTwoPaletteArray &groups, TOnePaletteArray &list)
{
    if (count <= 0)
        return;
    count = std::min(count, 256);
    // Groups are grown to count so that every group number the modulo gives exists.
    if (groups.length() < count)
        groups.setLength(count);
    const TLogPalette hpal = CreatePaletteHandle(pairs, count);
    for (const auto &item : list)
        AddColorEntry(groups[NearestColorIndex(hpal, item.Color) % count], item);
    // The list is emptied once all its items are in groups.
    list = TOnePaletteArray();
}

bool ReduceColorGroups(TPalettePairs &pairs, const TPalette256 &palette, int index, int count, int n)
{
    // count goes no higher than 255 because pairs[count] is written.
    if (index < 0 || index > 255 || count < 0 || count > 255)
        return false;
    n = std::clamp(n, 0, 256);
    const TPaletteEntry &colour = palette[index];
    for (int i = 0; i < count; ++i) {
        const TPaletteEntry &c = pairs[i].Color;
        // Refuses when the palette colour at index already matches one of the first count pairs.
        if (c.Red == colour.Red && c.Green == colour.Green && c.Blue == colour.Blue)
            return false;
    }
    // The search starts at count - 1 and ends before n. If the match is past count, the pairs from
    // count up to it shift up by one. For example, with count 2 and a match at 5, pairs 2 to 4
    // move to 3 to 5, and the match lands at 2. A match at count - 1 trades places with
    // pairs[count].
    for (int pos = std::max(count - 1, 0); pos < n; ++pos) {
        if (pairs[pos].Index != index)
            continue;
        const TPaletteItem moved = pairs[pos];
        if (pos > count)
            std::copy_backward(pairs.begin() + count, pairs.begin() + pos, pairs.begin() + pos + 1);
        else if (pos < count)
            pairs[pos] = pairs[count];
        pairs[count] = moved;
        return true;
    }
    return false;
}

void BuildColorMapFromGroups(TPalettePairs &map, const TTwoPaletteArray &groups, const TPalettePairs &heads)
{
    const int n = int(std::min<qsizetype>(groups.length(), 256));
    for (int g = 0; g < n; ++g) {
        // A head's own index maps to its group even if the group list does not hold it.
        if (heads[g].Index >= 0 && heads[g].Index < 256)
            map[heads[g].Index].Index = g;
        // When an index appears in several groups, the last group wins.
        for (const auto &c : groups[g])
            if (c.Index >= 0 && c.Index < 256)
                map[c.Index].Index = g;
    }
}

void BuildReducedPalette(const TPalettePairs &pairs, int count, TPalette256 &palette)
{
    count = std::clamp(count, 0, 256);
    for (int i = 0; i < 256; ++i)
        palette[i] = i < count ? pairs[i].Color : BlackQuad;
    // The last two slots are black and white even when count reaches them, covering those pairs'
    // colours.
    palette[254] = BlackQuad;
    palette[255] = WhiteQuad;
}

void ApplyColorReduction(
    QImage &bmp, const TPalettePairs &map, TPalette256 &palette, int count, TPalettePairs &pairs)
{
    // The pixels are remapped with the map first, then the palette is set, then the pairs are
    // rebuilt from that palette.
    RemapPixels(bmp, map);
    BuildReducedPalette(pairs, count, palette);
    SetBitmapPalette(bmp, palette);
    PaletteToPairs(palette, pairs);
}
