// Card computation: the jacquard needles' pattern stream, a card's bits of the design
// period, made from the colour weaves through tables of the colours' patterns.
#include "card/cardbuilder.h"

#include "card/needlebits.h"
#include "core/settings/uitexts.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

namespace CardBuild {

// The run's stretches, the colour ids of the palette and the views of the colour weaves.
void TCardBuilder::PrepareJacquard()
{
    // The stretches of the run: from the period's stream into the row.
    const TDynamicWordArray &run = m_map.JacquardRuns[0];
    const qint64 period = qint64(m_w) * m_repeat;
    m_valued = int(std::min<qint64>(run.length(), period));
    m_columns = (m_valued + m_repeat - 1) / m_repeat;
    m_runPlan.Clear();
    int start = 0; // the stretch's first needle
    int kk = 0; // k mod period
    for (int k = 1; k <= run.length(); ++k) {
        if (++kk == period)
            kk = 0;
        if (k < run.length() && kk != 0 && run[k] == run[k - 1] + 1)
            continue;
        m_runPlan.Add(std::size_t(start % period), run[start], std::size_t(k - start));
        start = k;
    }
    const std::size_t streamBits = std::size_t(m_columns) * m_repeat;
    m_stream.assign((streamBits + 31) / 32 * 4 + NeedleBits::SourceSlack, 0);

    // Palette entries to colour ids.
    std::vector<int> idOfColour(std::size_t(m_colours), -1);
    int paletteColour[256];
    MapPaletteColours(paletteColour);
    m_idColour.clear();
    for (int i = 0; i < 256; ++i) {
        const int c = paletteColour[i];
        if (c < 0)
            continue;
        if (idOfColour[std::size_t(c)] < 0) {
            idOfColour[std::size_t(c)] = int(m_idColour.size());
            m_idColour.push_back(c);
        }
    }
    // With a gap the ids are fewer than 256, so the mark fits a byte.
    m_noColour = int(m_idColour.size());
    m_paletteGaps = false;
    for (int i = 0; i < 256; ++i) {
        m_paletteGaps = m_paletteGaps || paletteColour[i] < 0;
        m_paletteId[i]
            = std::uint8_t(paletteColour[i] < 0 ? m_noColour : idOfColour[std::size_t(paletteColour[i])]);
    }
    const std::size_t ids = m_idColour.size() + 1;
    m_rowIds.assign(std::size_t(m_columns), 0);
    m_idSeen.assign(ids, 0);
    m_missing.assign(ids, -1);
    m_entryComplete.assign(std::size_t(m_entries), -1);
    m_weftCycle.assign(std::size_t(m_entries), 0);
    m_entryTables.assign(std::size_t(m_entries), {});
    m_allIds.resize(m_idColour.size());
    std::iota(m_allIds.begin(), m_allIds.end(), 0);
    m_cells.assign(ids * std::size_t(m_repeat), TWeaveCell());
    m_patternBytes = (m_repeat + 7) / 8;

    // Only slots that exist get a view; reading a missing one ends the build.
    const qint64 colourSlots
        = std::min<qint64>(qint64(m_entries) * m_colours * m_repeat, m_mesh.ColorWeaves.length());
    MakeColourViews(m_mesh.ColorWeaves, colourSlots, m_columns, m_colourViews, m_uniform, m_xmod);
}

// Fails naming the first design column whose colour is not in Colors, if any: a row
// with one is refused before any of its cards is filled.
bool TCardBuilder::CheckRowColours()
{
    if (m_rowChecked)
        return true;
    ReadRowIds();
    if (m_idSeen[std::size_t(m_noColour)] == m_rowStamp)
        for (int x = 0; x < m_columns; ++x)
            if (m_rowIds[std::size_t(x)] == m_noColour) {
                const int pc = m_mirror ? m_w - 1 - x : x;
                return Fail(
                    GetUiMessage(UiKey::String::CardBuildCellColorUnknown).arg(pc + 1).arg(m_row + 1));
            }
    m_rowChecked = true;
    return true;
}

// The colour ids of the row's design columns, and the ids the row uses.
void TCardBuilder::ReadRowIds()
{
    if (m_rowIdsReady)
        return;
    m_rowIdsReady = true;
    const std::uint8_t *paletteId = m_paletteId;
    std::uint8_t *ids = m_rowIds.data();
    int *seen = m_idSeen.data();
    const int stamp = ++m_rowStamp;
    const int columns = m_columns;
    const int step = m_mirror ? -1 : 1;
    const uchar *cell = m_mirror ? m_rowLine + m_w - 1 : m_rowLine;
    if (m_idColour.size() < 64) {
        // The ids in use as bits of a register: no store per cell besides the id.
        std::uint64_t used = 0;
        for (int x = 0; x < columns; ++x, cell += step) {
            const std::uint8_t id = paletteId[*cell];
            ids[x] = id;
            used |= std::uint64_t(1) << id;
        }
        for (; used != 0; used &= used - 1)
            seen[std::countr_zero(used)] = stamp;
    } else {
        for (int x = 0; x < columns; ++x, cell += step) {
            const std::uint8_t id = paletteId[*cell];
            ids[x] = id;
            seen[id] = stamp;
        }
    }
    m_usedIds.clear();
    for (int id = 0; id < int(m_idColour.size()); ++id)
        if (seen[id] == stamp)
            m_usedIds.push_back(std::uint8_t(id));
}

// Reads the weave rows of the card for the colours `ids`, and the cycle of columns after
// which their values repeat. False when a colour's weave is missing (m_missing says
// which); the needles of a missing weave are lowered, so that a column that never reaches
// them is still built from the weaves it does reach.
bool TCardBuilder::ReadWeaveCells(const std::vector<std::uint8_t> &ids, int e, int y, qint64 &cycle)
{
    const int R = m_repeat;
    const qint64 entryBase = qint64(e) * m_colours * R;
    const qint64 slots = qint64(m_colourViews.size());
    bool complete = true;
    cycle = 1;
    // The weaves of a document mostly share their size: y mod GH and the cycle are
    // worked out again only when it changes.
    int lastHeight = 0, lastWeft = 0, lastWidth = 1;
    for (const std::uint8_t id : ids) {
        const int c = m_idColour[id];
        TWeaveCell *cells = &m_cells[std::size_t(id) * R];
        m_missing[id] = -1;
        for (int n = 0; n < R; ++n) {
            const qint64 slot = entryBase + qint64(c) * R + n;
            if (slot >= slots || m_colourViews[std::size_t(slot)].Empty()) {
                // Lowered for good: a needle the run never reaches may lack its weave.
                if (m_missing[id] < 0)
                    m_missing[id] = n;
                complete = false;
                cells[n] = { nullptr, 0, 0 };
                continue;
            }
            const TWeaveView &v = m_colourViews[std::size_t(slot)];
            if (v.GH != lastHeight) {
                lastHeight = v.GH;
                lastWeft = v.GH - 1 - y % v.GH;
            }
            const int j = lastWeft;
            std::int8_t &u = m_uniform[std::size_t(slot)][std::size_t(j)];
            if (u == -1)
                u = RowUniformity(v, j);
            cells[n] = { &v, j, u };
            if (u < 0 && v.GW != lastWidth && cycle <= m_columns) {
                lastWidth = v.GW;
                cycle = std::lcm(cycle, qint64(v.GW));
            }
        }
    }
    return complete;
}

// Whether every colour the palette reaches has all its weaves in weft entry e; the
// entry's weft cycle is worked out on the way.
bool TCardBuilder::EntryComplete(int e)
{
    std::int8_t &known = m_entryComplete[std::size_t(e)];
    if (known < 0) {
        const qint64 entryBase = qint64(e) * m_colours * m_repeat;
        qint64 weftCycle = 1;
        known = 1;
        for (const int c : m_idColour)
            for (int n = 0; n < m_repeat && known; ++n) {
                const qint64 slot = entryBase + qint64(c) * m_repeat + n;
                known = slot < qint64(m_colourViews.size()) && !m_colourViews[std::size_t(slot)].Empty();
                if (known && weftCycle <= MaxWeftCycle)
                    weftCycle = std::lcm(weftCycle, qint64(m_colourViews[std::size_t(slot)].GH));
            }
        m_weftCycle[std::size_t(e)] = known && weftCycle <= MaxWeftCycle ? int(weftCycle) : 0;
        m_entryTables[std::size_t(e)].resize(std::size_t(m_weftCycle[std::size_t(e)]));
    }
    return known == 1;
}

// A table covers colours: it pays when it holds fewer patterns than the row has columns.
bool TCardBuilder::TablePays(qint64 cycle, std::size_t colours) const
{
    const qint64 ids = qint64(m_idColour.size()) + 1;
    return cycle <= m_columns && cycle * qint64(colours) <= m_columns && cycle * ids <= (1 << 16);
}

// Where no colour the palette reaches lacks a weave in weft entry e, the patterns of
// every colour go into a table kept for the entry and y mod its weft cycle, and the
// card's columns are read straight from the picture. Null when that does not pay.
const TPatternTable *TCardBuilder::KeptTable(int e, int y)
{
    if (m_allIds.size() > 32 || !EntryComplete(e))
        return nullptr;
    const int weftCycle = m_weftCycle[std::size_t(e)];
    TPatternTable &kept
        = weftCycle > 0 ? m_entryTables[std::size_t(e)][std::size_t(y % weftCycle)] : m_rowTable;
    if (weftCycle == 0 || !kept.Ready) {
        qint64 cycle = 1;
        ReadWeaveCells(m_allIds, e, y, cycle);
        kept.Cycle = TablePays(cycle, m_allIds.size()) ? int(cycle) : 0;
        if (kept.Cycle > 0)
            FillPatternTable(kept, m_allIds);
        kept.Ready = weftCycle > 0;
        kept.ByPalette.clear();
        // Only a table kept for later rows repays its 256 entries per column.
        if (kept.Cycle > 0 && kept.Ready && m_repeat == 8) {
            const std::size_t stride = m_idColour.size() + 1;
            kept.ByPalette.resize(std::size_t(kept.Cycle) * 256);
            for (int m = 0; m < kept.Cycle; ++m)
                for (int p = 0; p < 256; ++p)
                    kept.ByPalette[std::size_t(m) * 256 + std::size_t(p)]
                        = kept.Bytes[std::size_t(m) * stride + m_paletteId[p]];
        }
    }
    return kept.Cycle > 0 ? &kept : nullptr;
}

// Otherwise only the colours the row uses are looked at, so that the first column in
// reading order whose colour lacks a weave names it.
bool TCardBuilder::RowTable(int e, int y)
{
    ReadRowIds();
    qint64 cycle = 1;
    if (!ReadWeaveCells(m_usedIds, e, y, cycle)) {
        // Only the needles a column reaches need their weaves: the run may end within
        // the last column.
        for (int x = 0; x < m_columns; ++x) {
            const int id = m_rowIds[std::size_t(x)];
            const int reach = std::min(m_repeat, m_valued - x * m_repeat);
            if (m_missing[std::size_t(id)] >= 0 && m_missing[std::size_t(id)] < reach)
                return Fail(GetUiMessage(UiKey::String::CardBuildColorWeaveMissing)
                                .arg(m_idColour[std::size_t(id)] + 1)
                                .arg(m_missing[std::size_t(id)] + 1)
                                .arg(e + 1));
        }
    }
    m_rowTable.Cycle = TablePays(cycle, m_usedIds.size()) ? int(cycle) : 0;
    if (m_rowTable.Cycle > 0)
        FillPatternTable(m_rowTable, m_usedIds);
    m_table = &m_rowTable;
    return true;
}

// The bits of a design column of colour id (R up to 32), needle 0 highest.
std::uint32_t TCardBuilder::PatternWord(int id, int x) const
{
    const TWeaveCell *cell = &m_cells[std::size_t(id) * m_repeat];
    std::uint32_t bits = 0;
    for (int n = 0; n < m_repeat; ++n, ++cell) {
        const std::uint32_t bit = cell->Value >= 0
            ? std::uint32_t(cell->Value)
            : cell->View->Warps[std::size_t(cell->View->XMod[x])][cell->Weft] == 1;
        bits = (bits << 1) | bit;
    }
    return bits;
}

// The same for any R, ORed into bytes in needle-bit order from bit 0 of out.
void TCardBuilder::PatternBits(int id, int x, std::uint8_t *out) const
{
    const TWeaveCell *cell = &m_cells[std::size_t(id) * m_repeat];
    for (int n = 0; n < m_repeat; ++n, ++cell) {
        const bool bit = cell->Value >= 0
            ? cell->Value != 0
            : cell->View->Warps[std::size_t(cell->View->XMod[x])][cell->Weft] == 1;
        if (bit)
            SetBit(out, n);
    }
}

// The patterns of the colours `ids` at every column of the table's cycle, from the
// weave cells just read.
void TCardBuilder::FillPatternTable(TPatternTable &table, const std::vector<std::uint8_t> &ids)
{
    const std::size_t stride = m_idColour.size() + 1;
    const std::size_t size = std::size_t(table.Cycle) * stride;
    if (m_repeat == 8)
        table.Bytes.resize(size);
    else if (m_repeat <= 32)
        table.Words.resize(size);
    else
        table.Bits.assign(size * std::size_t(m_patternBytes) + NeedleBits::SourceSlack, 0);
    for (int m = 0; m < table.Cycle; ++m)
        for (const std::uint8_t id : ids) {
            const std::size_t at = std::size_t(m) * stride + id;
            if (m_repeat == 8)
                table.Bytes[at] = std::uint8_t(PatternWord(id, m));
            else if (m_repeat <= 32)
                table.Words[at] = PatternWord(id, m);
            else
                PatternBits(id, m, &table.Bits[at * std::size_t(m_patternBytes)]);
        }
}

// Writes the columns' patterns (R up to 32, R bits each) one after another into the
// stream, a 32-bit word at a time.
template <class Pattern> void TCardBuilder::PackColumns(Pattern pattern)
{
    const int R = m_repeat, columns = m_columns;
    std::uint8_t *out = m_stream.data();
    std::uint64_t held = 0;
    int count = 0;
    for (int x = 0; x < columns; ++x) {
        held = (held << R) | pattern(x);
        count += R;
        if (count >= 32) {
            count -= 32;
            qToBigEndian(std::uint32_t(held >> count), out);
            out += 4;
        }
    }
    if (count > 0)
        qToBigEndian(std::uint32_t(held << (32 - count)), out);
}

// The period's bits from the pattern table, with idAt(x) the colour id of column x.
template <class IdAt> void TCardBuilder::FillStreamFromTable(IdAt idAt)
{
    const int columns = m_columns, cycle = m_table->Cycle;
    const std::size_t stride = m_idColour.size() + 1;
    if (m_repeat == 8) {
        std::uint8_t *stream = m_stream.data();
        const std::uint8_t *table = m_table->Bytes.data();
        if (cycle == 1) {
            for (int x = 0; x < columns; ++x)
                stream[x] = table[idAt(x)];
            return;
        }
        for (int x0 = 0; x0 < columns; x0 += cycle) {
            const int end = std::min(columns, x0 + cycle);
            const std::uint8_t *t = table;
            for (int x = x0; x < end; ++x, t += stride)
                stream[x] = t[idAt(x)];
        }
    } else if (m_repeat <= 32) {
        const std::uint32_t *table = m_table->Words.data();
        if (cycle == 1) {
            PackColumns([table, idAt](int x) { return table[idAt(x)]; });
            return;
        }
        PackColumns([table, idAt, cycle, stride, m = 0](int x) mutable {
            const std::uint32_t bits = table[std::size_t(m) * stride + idAt(x)];
            if (++m == cycle)
                m = 0;
            return bits;
        });
    } else {
        std::fill(m_stream.begin(), m_stream.end(), 0);
        for (int x = 0; x < columns; ++x)
            NeedleBits::OrBits(m_stream.data(), m_stream.size(), std::size_t(x) * m_repeat,
                &m_table->Bits[(std::size_t(x % cycle) * stride + idAt(x)) * std::size_t(m_patternBytes)], 0,
                std::size_t(m_repeat));
    }
}

// R = 8 from a table's patterns by palette entry, with cellAt(x) the palette entry of column x.
template <class CellAt> void TCardBuilder::FillStreamByPalette(CellAt cellAt)
{
    const int columns = m_columns, cycle = m_table->Cycle;
    std::uint8_t *__restrict stream = m_stream.data();
    const std::uint8_t *table = m_table->ByPalette.data();
    if (cycle == 1) {
        for (int x = 0; x < columns; ++x)
            stream[x] = table[cellAt(x)];
        return;
    }
    for (int x0 = 0; x0 < columns; x0 += cycle) {
        const int end = std::min(columns, x0 + cycle);
        const std::uint8_t *t = table;
        for (int x = x0; x < end; ++x, t += 256)
            stream[x] = t[cellAt(x)];
    }
}

// The period's bits, column by column, for a cycle too long for a table.
void TCardBuilder::FillStreamByColumn()
{
    const int R = m_repeat, columns = m_columns;
    const std::uint8_t *ids = m_rowIds.data();
    if (R == 8) {
        for (int x = 0; x < columns; ++x)
            m_stream[std::size_t(x)] = std::uint8_t(PatternWord(ids[x], x));
    } else if (R <= 32) {
        PackColumns([&](int x) { return PatternWord(ids[x], x); });
    } else {
        std::fill(m_stream.begin(), m_stream.end(), 0);
        std::vector<std::uint8_t> one(std::size_t(m_patternBytes) + NeedleBits::SourceSlack);
        for (int x = 0; x < columns; ++x) {
            std::fill(one.begin(), one.end(), 0);
            PatternBits(ids[x], x, one.data());
            NeedleBits::OrBits(
                m_stream.data(), m_stream.size(), std::size_t(x) * R, one.data(), 0, std::size_t(R));
        }
    }
}

// The period's bits from the current table with the columns read from the picture.
// With `check`, false when a column's colour is not in Colors.
bool TCardBuilder::FillStreamFromPicture(bool check)
{
    const std::uint8_t *paletteId = m_paletteId;
    const uchar *line = m_rowLine, *last = m_rowLine + m_w - 1;
    if (!check && !m_table->ByPalette.empty()) {
        if (m_mirror)
            FillStreamByPalette([last](int x) { return last[-x]; });
        else
            FillStreamByPalette([line](int x) { return line[x]; });
        return true;
    }
    if (!check) {
        if (m_mirror)
            FillStreamFromTable([paletteId, last](int x) { return paletteId[last[-x]]; });
        else
            FillStreamFromTable([paletteId, line](int x) { return paletteId[line[x]]; });
        return true;
    }
    const auto noColour = std::uint8_t(m_noColour);
    bool gap = false;
    if (m_mirror)
        FillStreamFromTable([paletteId, last, noColour, &gap](int x) {
            const std::uint8_t id = paletteId[last[-x]];
            gap |= id == noColour;
            return id;
        });
    else
        FillStreamFromTable([paletteId, line, noColour, &gap](int x) {
            const std::uint8_t id = paletteId[line[x]];
            gap |= id == noColour;
            return id;
        });
    return !gap;
}

// The period's bits from the colours the row uses, where no table kept for the weft entry
// serves the card.
bool TCardBuilder::FillStreamFromRow(int e, int y)
{
    if (!RowTable(e, y))
        return false;
    if (m_rowTable.Cycle == 0) {
        FillStreamByColumn();
    } else {
        const std::uint8_t *ids = m_rowIds.data();
        FillStreamFromTable([ids](int x) { return ids[x]; });
    }
    return true;
}

} // namespace CardBuild
