// Card computation: the checks and copies every build makes of its inputs, and the views
// of the weaves it reads.
#include "card/cardbuildbase.h"

#include "card/carddivide.h"
#include "card/cardmessages.h"
#include "core/base/rulenotation.h"

#include <algorithm>

namespace CardBuild {

namespace {

// Checks that the table has at least `entries` entries and that each of the first `entries` has at
// least `rows` values; entries beyond that count are not looked at.
bool TableCovers(const TWeaveArray &table, int entries, int rows)
{
    if (table.length() < entries)
        return false;
    for (int e = 0; e < entries; ++e)
        if (table[e].length() < rows)
            return false;
    return true;
}

} // namespace

TWeaveView MakeView(const TWeaveArray &w)
{
    TWeaveView v;
    if (w.isEmpty())
        return v;
    // The view's height is the shortest warp. For example, warps of lengths 6, 4 and 5 give GH =
    // 4.
    int gh = w[0].length();
    for (const auto &warp : w)
        gh = std::min(gh, int(warp.length())); // a ragged weave is read no further than its shortest warp
    if (gh == 0)
        return v;
    v.GW = w.length();
    v.GH = gh;
    // Hold keeps the view's own handles on the warps. Warps then points into them, so Hold must
    // not change while the view is read.
    v.Hold.assign(w.begin(), w.end());
    v.Warps.reserve(std::size_t(v.GW));
    for (const auto &warp : v.Hold)
        v.Warps.push_back(warp.data());
    return v;
}

// A negative slot or one past the list's end yields an empty view rather than an out-of-range
// read.
TWeaveView MakeView(const TWeaveList &list, qint64 slot)
{
    return slot >= 0 && slot < list.length() ? MakeView(list[slot]) : TWeaveView();
}

// The caller must pass a non-empty view and j below GH. Warp 0 sets the expected value, and the
// first warp that differs ends the scan.
std::int8_t RowUniformity(const TWeaveView &v, int j)
{
    const bool first = v.Warps[0][j] == 1;
    for (int i = 1; i < v.GW; ++i)
        if ((v.Warps[i][j] == 1) != first)
            return -2;
    return first ? 1 : 0;
}

void MakeColourViews(const TWeaveList &weaves, qint64 slots, int columns, std::vector<TWeaveView> &views,
    std::vector<std::vector<std::int8_t>> &uniform, std::map<int, std::vector<int>> &xmod)
{
    views.resize(std::size_t(slots));
    uniform.resize(std::size_t(slots));
    for (qint64 s = 0; s < slots; ++s) {
        views[std::size_t(s)] = MakeView(weaves, s);
        TWeaveView &view = views[std::size_t(s)];
        // Every slot gets a uniformity row with one -1 per weft, even an empty one (length 0).
        // That keeps `uniform` indexed by slot.
        uniform[std::size_t(s)].assign(std::size_t(view.GH), -1);
        if (view.Empty())
            continue;
        // One look-up is built per warp count and reused by later views of the same count. XMod
        // points into the map's node, which later insertions leave in place.
        auto [it, fresh] = xmod.try_emplace(view.GW);
        if (fresh) {
            it->second.resize(std::size_t(columns));
            for (int x = 0; x < columns; ++x)
                it->second[std::size_t(x)] = x % view.GW;
        }
        view.XMod = it->second.data();
    }
}

bool TCardBuildBase::CheckInputs()
{
    if (!m_mesh.Picture || m_mesh.Picture->isNull() || m_mesh.Picture->format() != QImage::Format_Indexed8)
        return Fail(GetUiMessage(UiKey::String::CardBuildNoPicture));
    // The build works on its own copy of the picture, and m_pic points at that copy rather than at
    // the mesh's image.
    m_picture = *m_mesh.Picture;
    m_pic = &m_picture;
    m_earlyShuttle = m_sample.TiQianSuo;
    m_w = m_pic->width();
    m_h = m_pic->height();
    // The sample card must have at least as many cells (rows × columns) as the picture has
    // columns. The product is taken in 64 bits.
    if (qint64(m_sample.RowCount()) * m_sample.ColCount() < m_w)
        return Fail(GetUiMessage(CardBuildMsg::BadSampleCard), GetUiMessage(CardBuildMsg::ErrorCaption));
    QString error;
    if (!BuildNeedleMap(m_sample, m_map, &error))
        return Fail(error, GetUiMessage(CardBuildMsg::ErrorCaption));
    // No jacquard needles is reported as information rather than as an error.
    if (m_map.JacquardRuns.isEmpty())
        return Fail(GetUiMessage(CardMsg::NoJacquardNeedles), QString(), true);
    if (m_mesh.WeftRepeat < 1 || m_mesh.WarpRepeat < 1)
        return Fail(GetUiMessage(UiKey::String::CardBuildCountsBelowOne));
    if (m_mesh.WarpRepeat > MaxCardNeedles)
        return Fail(GetUiMessage(UiKey::String::CardBuildNeedlesPerColumnOver).arg(m_mesh.WarpRepeat));
    m_entries = m_mesh.WeftRepeat;
    m_repeat = m_mesh.WarpRepeat;
    m_colours = m_mesh.Colors.length();
    // All three row tables must cover every weft entry for every picture row before their values
    // are checked.
    if (!TableCovers(m_mesh.PickRows, m_entries, m_h) || !TableCovers(m_mesh.RegulatorRows, m_entries, m_h)
        || !TableCovers(m_mesh.WeftDensRows, m_entries, m_h))
        return Fail(GetUiMessage(UiKey::String::CardBuildTablesShort).arg(m_entries).arg(m_h));
    if (!CheckRowTableValues(m_mesh, &error))
        return Fail(error);
    // Copies of their own: the card count is made from these values.
    for (int e = 0; e < m_entries; ++e) {
        m_pickRows.push_back(m_mesh.PickRows[e].copy());
        m_regulatorRows.push_back(m_mesh.RegulatorRows[e].copy());
        m_weftDensRows.push_back(m_mesh.WeftDensRows[e].copy());
    }
    // A division plan is made only when the rules use more than one distinct letter. It is sized
    // by the first jacquard run.
    m_result->DivisionCount = CountDistinctLetters(m_sample.Rules);
    if (m_result->DivisionCount > 1
        && !PlanCardDivision(m_sample.Rules, m_map.JacquardRuns[0].length(), m_divisionOrder, &error))
        return Fail(error);
    return true;
}

void TCardBuildBase::CheckWeaveSlots()
{
    // The colour slots expected are entries × colours × repeat. For example, 2 × 3 × 4 = 24.
    const qint64 colourSlots = qint64(m_entries) * m_colours * m_repeat;
    bool colourMissing = m_mesh.ColorWeaves.length() < colourSlots;
    for (const auto &w : m_mesh.ColorWeaves)
        colourMissing = colourMissing || MakeView(w).Empty();
    // Technique weaves are expected three per weft entry.
    bool techMissing = m_mesh.TechWeaves.length() < qint64(m_entries) * 3;
    for (const auto &w : m_mesh.TechWeaves)
        techMissing = techMissing || MakeView(w).Empty();
    if (colourMissing)
        m_result->Warnings << GetUiMessage(CardBuildMsg::WeaveMissing);
    if (techMissing)
        m_result->Warnings << GetUiMessage(CardBuildMsg::WeaveMissing);
}

bool TCardBuildBase::StartCards(int &cards)
{
    if (!CheckInputs())
        return false;
    qint64 count = 0;
    for (const auto &entry : m_pickRows)
        for (int r = 0; r < m_h; ++r)
            count += entry[std::size_t(r)] != 0;
    if (count > MaxCardRows)
        return Fail(GetUiMessage(UiKey::String::CardBuildCardsOver).arg(count).arg(MaxCardRows));
    cards = int(count);
    m_progress.Report(WM_CARDCOUNT, cards, 0);
    return !stopped();
}

void TCardBuildBase::MapPaletteColours(int (&colourOf)[256]) const
{
    const QList<QRgb> palette = m_pic->colorTable();
    for (int i = 0; i < 256; ++i) {
        colourOf[i] = -1;
        if (i >= palette.size())
            continue;
        // The palette entry is packed with red in the low byte and blue in the third byte, to
        // match the document's colours.
        const TColor colour = qRed(palette[i]) | (qGreen(palette[i]) << 8) | (qBlue(palette[i]) << 16);
        // When a colour is listed twice, the first index wins.
        for (int c = 0; c < m_colours; ++c)
            if (m_mesh.Colors[c] == colour) {
                colourOf[i] = c;
                break;
            }
    }
}

} // namespace CardBuild
