// The card builder as it was before its jacquard fill was rewritten for speed: its fill is
// kept here, unchanged, as the reference that the builder's cards must equal byte for byte.
// The checks and copies of the inputs, and the weave views, are the builder's own.
#include "cardbuildreference.h"

#include "card/cardbuildbase.h"
#include "card/carddivide.h"
#include "card/cardmessages.h"
#include "card/needlemap.h"
#include "card/rowtables.h"
#include "core/base/rulenotation.h"
#include "core/settings/uitexts.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

using CardBuild::MakeView;
using CardBuild::RowUniformity;
using CardBuild::SetBit;
using CardBuild::TWeaveView;

// The state and steps of one build.
class TReferenceCardBuilder : private CardBuild::TCardBuildBase {
public:
    TReferenceCardBuilder(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart,
        TCardBuildResult &result, const TCardProgress &progress, const TNeedleMaskTable &pick,
        const TNeedleMaskTable &weftDens)
        : TCardBuildBase(mesh, sampleCard, scanStart, result, progress, pick, weftDens)
    {
    }

    bool Run(TMultiByteArray &out);

private:
    bool PrepareRow(int r);
    bool FillCard(std::uint8_t *row, std::uint8_t *early, int e, int r, int y, int q);
    bool CacheColour(int c, int e, int y);
    bool FillJacquard(std::uint8_t *row, int e, int y);
    bool FillTechKind(std::uint8_t *row, std::uint8_t code, int kind, int e, int y);

    // Jacquard run: byte index and bit mask of each needle, the design period W x R and
    // the needle values of one period for the current card.
    std::vector<std::uint16_t> m_runByte;
    std::vector<std::uint8_t> m_runMask;
    int m_period = 0;
    int m_valued = 0; // needles of the period that are computed: Min(run length, period)
    int m_columns = 0; // design columns those needles use
    bool m_runContiguous = false; // the run's positions follow one another: packed a byte at a time
    std::vector<std::uint8_t> m_values; // needle values of the period, or of the whole contiguous run
    std::map<int, std::vector<int>> m_xmod; // x mod g for every warp count g of a colour weave
    // Colour index of each palette entry in Colors (-1: none), and of each design column
    // of the current row.
    int m_paletteColour[256];
    std::vector<int> m_rowColour;
    // Colour weaves and the per-card cache of their weft rows.
    std::vector<TWeaveView> m_colourViews;
    std::vector<std::vector<std::int8_t>> m_uniform; // [slot][weft]: -1 unknown, -2 mixed, 0, 1
    std::vector<int> m_cacheStamp; // [colour]: card the cache was made for
    std::vector<std::int8_t> m_cacheValue; // [colour x R + n]: 0/1, or -2 mixed
    std::vector<int> m_cacheWeft; // [colour x R + n]: the weave's weft row
    std::vector<std::uint8_t> m_cacheAllUniform; // [colour]
    int m_cardStamp = 0;
    std::vector<TWeaveView> m_techViews;
};

bool TReferenceCardBuilder::PrepareRow(int r)
{
    const uchar *line = m_pic->constScanLine(r);
    for (int x = 0; x < m_columns; ++x) {
        const int pc = m_mirror ? m_w - 1 - x : x;
        const int c = m_paletteColour[line[pc]];
        if (c < 0)
            return Fail(GetUiMessage(UiKey::String::CardBuildCellColorUnknown).arg(pc + 1).arg(r + 1));
        m_rowColour[std::size_t(x)] = c;
    }
    return true;
}

bool TReferenceCardBuilder::CacheColour(int c, int e, int y)
{
    const int R = m_repeat;
    const std::size_t cacheBase = std::size_t(c) * R;
    const qint64 entryBase = qint64(e) * m_colours * R;
    m_cacheStamp[std::size_t(c)] = m_cardStamp;
    bool all = true;
    for (int n = 0; n < R; ++n) {
        const qint64 slot = entryBase + qint64(cacheBase) + n;
        if (slot >= qint64(m_colourViews.size()) || m_colourViews[std::size_t(slot)].Empty())
            return Fail(
                GetUiMessage(UiKey::String::CardBuildColorWeaveMissing).arg(c + 1).arg(n + 1).arg(e + 1));
        const TWeaveView &v = m_colourViews[std::size_t(slot)];
        const int j = v.GH - 1 - y % v.GH;
        std::int8_t &u = m_uniform[std::size_t(slot)][std::size_t(j)];
        if (u == -1)
            u = RowUniformity(v, j);
        m_cacheValue[cacheBase + n] = u;
        m_cacheWeft[cacheBase + n] = j;
        all = all && u >= 0;
    }
    m_cacheAllUniform[std::size_t(c)] = all;
    return true;
}

bool TReferenceCardBuilder::FillJacquard(std::uint8_t *row, int e, int y)
{
    ++m_cardStamp;
    const int R = m_repeat;
    const qint64 entryBase = qint64(e) * m_colours * R;
    // Local copies: the byte stores below could alias the members for the compiler.
    const int stamp = m_cardStamp;
    const int *rowColour = m_rowColour.data();
    const int *cacheStamp = m_cacheStamp.data();
    const std::uint8_t *allUniform = m_cacheAllUniform.data();
    const std::uint8_t *cacheValue = reinterpret_cast<const std::uint8_t *>(m_cacheValue.data());
    std::uint8_t *out = m_values.data();
    const int columns = m_columns, valued = m_valued;
    for (int x = 0; x < columns; ++x) {
        const int c = rowColour[x];
        const std::size_t cacheBase = std::size_t(c) * R;
        if (cacheStamp[c] != stamp && !CacheColour(c, e, y))
            return false;
        const int first = x * R;
        const int count = std::min(R, valued - first);
        if (allUniform[c]) {
            if (count == 8)
                std::memcpy(out + first, cacheValue + cacheBase, 8);
            else
                for (int n = 0; n < count; ++n)
                    out[first + n] = cacheValue[cacheBase + n];
            continue;
        }
        for (int n = 0; n < count; ++n) {
            const std::int8_t u = m_cacheValue[cacheBase + n];
            if (u >= 0) {
                out[first + n] = std::uint8_t(u);
            } else {
                const TWeaveView &v = m_colourViews[std::size_t(entryBase + qint64(cacheBase) + n)];
                out[first + n] = v.Warps[std::size_t(v.XMod[x])][m_cacheWeft[cacheBase + n]] == 1;
            }
        }
    }
    const std::size_t runLength = m_runByte.size();
    std::uint8_t *values = m_values.data();
    if (m_runContiguous) {
        // Repeat the period over the run, then pack eight needles into each whole byte.
        for (std::size_t k = std::size_t(m_valued); k < runLength; k += std::size_t(m_period))
            std::memcpy(values + k, values, std::min(std::size_t(m_period), runLength - k));
        std::size_t k = 0;
        for (; k < runLength && (m_runMask[k] != 0x80); ++k)
            row[m_runByte[k]] |= std::uint8_t(m_runMask[k] & -values[k]);
        for (; k + 8 <= runLength; k += 8) {
            const quint64 eight = qFromLittleEndian<quint64>(values + k);
            row[m_runByte[k]] |= std::uint8_t((eight * 0x8040201008040201ULL) >> 56);
        }
        for (; k < runLength; ++k)
            row[m_runByte[k]] |= std::uint8_t(m_runMask[k] & -values[k]);
        return true;
    }
    // Scatter the period's values over the run.
    int kk = 0;
    for (std::size_t k = 0; k < runLength; ++k) {
        row[m_runByte[k]] |= std::uint8_t(m_runMask[k] & -values[kk]);
        if (++kk == m_period)
            kk = 0;
    }
    return true;
}

bool TReferenceCardBuilder::FillTechKind(std::uint8_t *row, std::uint8_t code, int kind, int e, int y)
{
    const TDynamicWordArray &needles = m_map.Kind(code);
    if (needles.isEmpty())
        return true;
    const TWeaveView &v = m_techViews[std::size_t(e) * 3 + kind];
    if (v.Empty())
        return Fail(GetUiMessage(UiKey::String::CardBuildTechWeaveMissing).arg(kind + 1).arg(e + 1));
    const int j = v.GH - 1 - y % v.GH;
    for (int i = 0; i < needles.length(); ++i)
        if (v.Warps[std::size_t(i % v.GW)][j] == 1)
            SetBit(row, needles[i]);
    return true;
}

bool TReferenceCardBuilder::FillCard(std::uint8_t *row, std::uint8_t *early, int e, int r, int y, int q)
{
    // a. shuttle needles, from the pick table
    const int shuttle = m_pickRows[std::size_t(e)][std::size_t(r)];
    const std::uint32_t pickMask = m_pick[std::size_t(shuttle - 1)];
    const TDynamicWordArray &shuttles = m_map.Kind(Needle::Shuttle);
    for (int j = 0; j < shuttles.length(); ++j)
        if ((pickMask >> (j & 15)) & 1)
            SetBit(early, shuttles[j]);
    // b. weft-density needles; step 0 raises none
    const int step = m_weftDensRows[std::size_t(e)][std::size_t(r)];
    if (step > 0) {
        const std::uint32_t densMask = m_weftDens[std::size_t(step - 1)];
        const TDynamicWordArray &dens = m_map.Kind(Needle::WeftDensity);
        for (int j = 0; j < dens.length(); ++j)
            if ((densMask >> (j & 15)) & 1)
                SetBit(row, dens[j]);
    }
    // c. stop-motion needles
    if (m_regulatorRows[std::size_t(e)][std::size_t(r)] == 0)
        for (std::uint16_t p : m_map.Kind(Needle::StopMotion))
            SetBit(early, p);
    // d, e. heald-rod, selvedge and heald-frame needles
    if (!FillTechKind(row, Needle::HealdRod, TechHealdRod, e, y)
        || !FillTechKind(row, Needle::Selvedge, TechSelvedge, e, y)
        || !FillTechKind(row, Needle::HealdFrame, TechHealdFrame, e, y))
        return false;
    // f. waste selvedge: plain weave alternating from card to card
    const TDynamicWordArray &waste = m_map.Kind(Needle::WasteSelvedge);
    for (int j = 0; j < waste.length(); ++j)
        if ((j + q) % 2 == 0)
            SetBit(row, waste[j]);
    // g. lacing holes
    for (std::uint16_t p : m_map.LacingHoles)
        SetBit(row, p);
    // h. jacquard needles
    return FillJacquard(row, e, y);
}

bool TReferenceCardBuilder::Run(TMultiByteArray &out)
{
    int n = 0;
    if (!StartCards(n))
        return false;
    const int rowBytes = RowBytes();
    TMultiByteArray card(static_cast<std::size_t>(n));
    for (auto &row : card)
        row.setLength(std::size_t(rowBytes));

    CheckWeaveSlots();

    // The driven run and the design it repeats.
    const TDynamicWordArray &run = m_map.JacquardRuns[0];
    m_runByte.resize(run.size());
    m_runMask.resize(run.size());
    for (qsizetype k = 0; k < run.size(); ++k) {
        m_runByte[k] = std::uint16_t(run[k] >> 3);
        m_runMask[k] = std::uint8_t(0x80 >> (run[k] & 7));
    }
    const qint64 period = qint64(m_w) * m_repeat;
    m_valued = int(std::min<qint64>(run.length(), period));
    // A period longer than the run never wraps within it.
    m_period = int(std::min<qint64>(period, qint64(run.length()) + 1));
    m_columns = (m_valued + m_repeat - 1) / m_repeat;
    m_runContiguous = true;
    for (qsizetype k = 1; k < run.size() && m_runContiguous; ++k)
        m_runContiguous = run[k] == run[k - 1] + 1;
    m_values.assign(m_runContiguous ? run.size() : std::size_t(m_valued), 0);
    m_rowColour.assign(std::size_t(m_columns), 0);

    MapPaletteColours(m_paletteColour);
    // Only slots that exist get a view; reading a missing one ends the build.
    const qint64 colourSlots
        = std::min<qint64>(qint64(m_entries) * m_colours * m_repeat, m_mesh.ColorWeaves.length());
    MakeColourViews(m_mesh.ColorWeaves, colourSlots, m_columns, m_colourViews, m_uniform, m_xmod);
    m_cacheStamp.assign(std::size_t(m_colours), 0);
    m_cacheAllUniform.assign(std::size_t(m_colours), 0);
    m_cacheValue.assign(std::size_t(m_colours) * m_repeat, 0);
    m_cacheWeft.assign(std::size_t(m_colours) * m_repeat, 0);
    m_techViews.resize(std::size_t(m_entries) * 3);
    for (int s = 0; s < m_entries * 3; ++s)
        m_techViews[std::size_t(s)] = MakeView(m_mesh.TechWeaves, s);

    int counter = 0;
    for (int y = 0; y < m_h; ++y) {
        const int r = m_bottomUp ? m_h - 1 - y : y;
        bool rowReady = false;
        for (int e = 0; e < m_entries; ++e) {
            if (m_pickRows[std::size_t(e)][std::size_t(r)] == 0)
                continue;
            ++counter;
            if (!ReportCard(n, counter))
                return false;
            if (!rowReady) {
                if (!PrepareRow(r))
                    return false;
                rowReady = true;
            }
            const int q = counter - 1;
            std::uint8_t *row = card[std::size_t(q)].data();
            std::uint8_t *early = m_earlyShuttle ? card[std::size_t((n + q - 1) % n)].data() : row;
            if (!FillCard(row, early, e, r, y, q))
                return false;
        }
    }

    if (m_result->DivisionCount > 1)
        ApplyCardDivision(card, run, m_divisionOrder);
    out = card;
    return true;
}

} // namespace

bool ReferenceBuildCardData(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart,
    TMultiByteArray &card, TCardBuildResult &result, const TCardProgress &progress,
    const TNeedleMaskTable &pickTable, const TNeedleMaskTable &weftDensTable)
{
    result = TCardBuildResult();
    TReferenceCardBuilder builder(mesh, sampleCard, scanStart, result, progress, pickTable, weftDensTable);
    return builder.Run(card);
}
