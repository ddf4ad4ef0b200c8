// Card computation: the checks of a document, each card's fill, the threads that share a
// large card, and the public entry points.
#include "card/cardbuild.h"
#include "card/cardbuilder.h"
#include "card/cardmessages.h"
#include "core/settings/uitexts.h"

#include "card/carddivide.h"
#include "card/needlebits.h"
#include "card/needlemap.h"
#include "card/rowtables.h"
#include "core/base/rulenotation.h"
#include "core/settings/sharedstate.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace CardBuild {

namespace {

// Bytes of card a thread of its own must fill to pay for itself.
constexpr qint64 CardBytesPerThread = qint64(256) << 10;
// The most threads a card is filled on.
constexpr int MaxCardThreads = 8;

// The card workers' own threads: they never expire, so that a card costs no thread starts
// and each worker keeps the memory its allocator took for the previous card.
QThreadPool &cardPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(MaxCardThreads);
        return p;
    }();
    return *pool;
}

// The needles j of a list for which raised(j) holds.
template <class Raised> TRaisedBits CollectBits(const TDynamicWordArray &needles, Raised raised)
{
    TRaisedBits out;
    for (int j = 0; j < needles.length(); ++j) {
        if (!raised(j))
            continue;
        const auto byte = std::uint16_t(needles[j] >> 3);
        const auto mask = std::uint8_t(0x80 >> (needles[j] & 7));
        if (!out.empty() && out.back().Byte == byte)
            out.back().Mask |= mask;
        else
            out.push_back({ byte, mask });
    }
    return out;
}

inline void SetBits(std::uint8_t *row, const TRaisedBits &bits)
{
    for (const TByteBits &b : bits)
        row[b.Byte] |= b.Mask;
}

} // namespace

// Asks for the design columns of picture row r ahead of their use: rows are read one
// after another but far apart, which the processor does not foresee.
void TCardBuilder::PrefetchRow(int r) const
{
    const uchar *line = m_pic->constScanLine(r);
    const uchar *first = m_mirror ? line + m_w - m_columns : line;
    for (int x = 0; x < m_columns; x += 64)
        __builtin_prefetch(first + x);
    __builtin_prefetch(first + m_columns - 1);
}

// Takes picture row r for the cards of its weft row and, when another row follows, asks
// for that one ahead.
void TCardBuilder::PrepareRow(int r, bool nextFollows)
{
    m_row = r;
    m_rowLine = m_pic->constScanLine(r);
    m_rowIdsReady = false;
    m_rowChecked = !m_paletteGaps;
    if (nextFollows)
        PrefetchRow(m_bottomUp ? r - 1 : r + 1);
}

// The raised needles of a technical kind for weft entry e and row counter y.
const TRaisedBits &TCardBuilder::TechBits(std::uint8_t code, int kind, int e, int y)
{
    const TWeaveView &v = m_techViews[std::size_t(e) * 3 + kind];
    std::vector<TCachedBits> &rows = m_techBits[std::size_t(e) * 3 + kind];
    if (rows.empty())
        rows.resize(std::size_t(v.GH));
    const int j = v.GH - 1 - y % v.GH;
    TCachedBits &bits = rows[std::size_t(j)];
    if (!bits.Ready) {
        bits.Bits = CollectBits(
            m_map.Kind(code), [&v, j](int i) { return v.Warps[std::size_t(i % v.GW)][j] == 1; });
        bits.Ready = true;
    }
    return bits.Bits;
}

// The bits of a needle kind chosen by a 16-bit mask of the pick or weft-density table:
// the j-th needle of the kind is raised when bit j mod 16 of the mask is set.
const TRaisedBits &TCardBuilder::MaskBits(TCachedBits &bits, std::uint8_t code, std::uint32_t mask)
{
    if (!bits.Ready) {
        bits.Bits = CollectBits(m_map.Kind(code), [mask](int j) { return ((mask >> (j & 15)) & 1) != 0; });
        bits.Ready = true;
    }
    return bits.Bits;
}

bool TCardBuilder::FillCard(std::uint8_t *row, std::uint8_t *early, int e, int r, int y, int q)
{
    // The checks come in this order: a colour missing from Colors, a missing technical
    // weave, a missing colour weave.
    const TPatternTable *kept = KeptTable(e, y);
    if (kept) {
        m_table = kept;
        if (!FillStreamFromPicture(!m_rowChecked)) {
            CheckRowColours();
            return false;
        }
        m_rowChecked = true;
    } else if (!CheckRowColours()) {
        return false;
    }
    const std::uint8_t techCodes[] = { Needle::HealdRod, Needle::Selvedge, Needle::HealdFrame };
    const int techKinds[] = { TechHealdRod, TechSelvedge, TechHealdFrame };
    for (int i = 0; i < 3; ++i)
        if (!m_map.Kind(techCodes[i]).isEmpty() && m_techViews[std::size_t(e) * 3 + techKinds[i]].Empty())
            return Fail(
                GetUiMessage(UiKey::String::CardBuildTechWeaveMissing).arg(techKinds[i] + 1).arg(e + 1));
    if (!kept && !FillStreamFromRow(e, y))
        return false;
    // h. jacquard needles. They go first, a word at a time, into the row as allocated:
    // bytes just stored one by one would have to be read back from the store queue.
    m_runPlan.Run(m_stream.data(), row, std::size_t(m_rowBytes));
    // a, c. shuttle and stop-motion needles (without early, set afterwards)
    if (early)
        SetEarlyBits(early, e, r);
    // b. weft-density needles; step 0 raises none
    const int step = m_weftDensRows[std::size_t(e)][std::size_t(r)];
    if (step > 0)
        SetBits(row,
            MaskBits(
                m_densBits[std::size_t(step - 1)], Needle::WeftDensity, m_weftDens[std::size_t(step - 1)]));
    // d, e. heald-rod, selvedge and heald-frame needles
    for (int i = 0; i < 3; ++i)
        if (!m_map.Kind(techCodes[i]).isEmpty())
            SetBits(row, TechBits(techCodes[i], techKinds[i], e, y));
    // f. waste selvedge: plain weave alternating from card to card
    SetBits(row, m_wasteBits[q % 2]);
    // g. lacing holes
    SetBits(row, m_lacingBits);
    return true;
}

// The shuttle needles from the pick table and the stop-motion needles: the card's own row,
// or the row before with an early shuttle.
void TCardBuilder::SetEarlyBits(std::uint8_t *early, int e, int r)
{
    const int shuttle = m_pickRows[std::size_t(e)][std::size_t(r)];
    SetBits(early,
        MaskBits(m_shuttleBits[std::size_t(shuttle - 1)], Needle::Shuttle, m_pick[std::size_t(shuttle - 1)]));
    if (m_regulatorRows[std::size_t(e)][std::size_t(r)] == 0)
        SetBits(early, m_stopBits);
}

// The cards of the y-th row in scanning order: one per weft entry it picks.
int TCardBuilder::CardsOfRow(int y) const
{
    const int r = m_bottomUp ? m_h - 1 - y : y;
    int cards = 0;
    for (int e = 0; e < m_entries; ++e)
        cards += m_pickRows[std::size_t(e)][std::size_t(r)] != 0;
    return cards;
}

// The cards of rows y0 .. y1 - 1 in scanning order, the first of them card q0 (rows
// allocated), on this builder's own state. Early shuttle bits are left to the caller. Stops at stop, and at a
// card it cannot fill: false then, with failedAt its number and the reason in m_result.
bool TCardBuilder::FillRange(TMultiByteArray &card, int y0, int y1, int q0, const std::atomic<bool> &stop,
    std::atomic<int> &done, int &failedAt)
{
    int q = q0;
    for (int y = y0; y < y1; ++y) {
        const int r = m_bottomUp ? m_h - 1 - y : y;
        bool rowReady = false;
        for (int e = 0; e < m_entries; ++e) {
            if (m_pickRows[e][r] == 0)
                continue;
            if (stop.load(std::memory_order_relaxed))
                return false;
            if (!rowReady) {
                PrepareRow(r, y + 1 < y1);
                rowReady = true;
            }
            std::uint8_t *row = card[std::size_t(q)].data();
            if (!FillCard(row, m_earlyShuttle ? nullptr : row, e, r, y, q)) {
                failedAt = q;
                return false;
            }
            ++q;
            done.fetch_add(1, std::memory_order_relaxed);
        }
    }
    return true;
}

// The cards filled by several workers, each a copy of this builder taking a band of rows;
// this thread reports the progress meanwhile and passes a cancel on. The outcome is the
// one filling the cards in order would give: a failure is the first card's that failed.
bool TCardBuilder::FillOnThreads(TMultiByteArray &card, int n, int threads)
{
    // Bands of rows with about the same number of cards, and the number of each band's
    // first card.
    std::vector<int> bandRow { 0 }, bandCard { 0 };
    int counted = 0;
    for (int y = 0; y < m_h; ++y) {
        counted += CardsOfRow(y);
        if (counted >= qint64(n) * int(bandRow.size()) / threads && int(bandRow.size()) < threads
            && y + 1 < m_h) {
            bandRow.push_back(y + 1);
            bandCard.push_back(counted);
        }
    }
    bandRow.push_back(m_h);
    const int bands = int(bandCard.size());
    // Every row is allocated here, before the workers start: rows a worker allocated would
    // come from its own arena, which gives the memory back to the system once the caller
    // frees them, so that the next card would pay for fresh pages again.
    for (TDynamicByteArray &row : card)
        row.setLength(std::size_t(m_rowBytes));

    std::vector<TCardBuildResult> results(std::size_t(bands), *m_result);
    std::vector<int> failedAt(std::size_t(bands), -1);
    std::atomic<bool> stop { false };
    std::atomic<int> done { 0 };
    int running = bands;
    std::mutex finishing;
    std::condition_variable finished;
    for (int b = 0; b < bands; ++b) {
        auto work = [&, b] {
            TCardBuilder worker(*this);
            worker.m_result = &results[std::size_t(b)];
            // A failure does not stop the others: a band before it may fail at an earlier
            // card, and the first card's failure is the one reported.
            worker.FillRange(card, bandRow[std::size_t(b)], bandRow[std::size_t(b) + 1],
                bandCard[std::size_t(b)], stop, done, failedAt[std::size_t(b)]);
            const std::lock_guard lock(finishing);
            --running;
            finished.notify_one();
        };
        if (!cardPool().tryStart(work))
            work(); // no thread to be had: the band is filled here
    }
    for (;;) {
        m_progress.Report(WM_CARDPROGRESS, n, done.load());
        if (m_progress.IsCancelled())
            stop = true;
        std::unique_lock lock(finishing);
        if (finished.wait_for(lock, std::chrono::milliseconds(20), [&running] { return running == 0; }))
            break;
    }

    int first = -1;
    for (int b = 0; b < bands; ++b)
        if (failedAt[std::size_t(b)] >= 0
            && (first < 0 || failedAt[std::size_t(b)] < failedAt[std::size_t(first)]))
            first = b;
    if (first >= 0) {
        *m_result = results[std::size_t(first)];
        return false;
    }
    if (stop) {
        m_result->Cancelled = true;
        return false;
    }
    m_progress.Report(WM_CARDPROGRESS, n, n);
    // The early shuttle and stop-motion bits, into the row before each card.
    if (m_earlyShuttle) {
        int q = 0;
        for (int y = 0; y < m_h; ++y) {
            const int r = m_bottomUp ? m_h - 1 - y : y;
            for (int e = 0; e < m_entries; ++e)
                if (m_pickRows[e][r] != 0)
                    SetEarlyBits(card[std::size_t((n + q++ - 1) % n)].data(), e, r);
        }
    }
    return true;
}

bool TCardBuilder::Run(TMultiByteArray &out)
{
    int n = 0;
    if (!StartCards(n))
        return false;
    const int rowBytes = RowBytes();
    // Rows are allocated as the cards are filled, so that each is still in the cache when
    // its bits are set; every card row gets one.
    TMultiByteArray card(static_cast<std::size_t>(n));
    auto rowAt = [&card, rowBytes](int q) {
        TDynamicByteArray &row = card[std::size_t(q)];
        if (row.isEmpty())
            row.setLength(std::size_t(rowBytes));
        return row.data();
    };

    CheckWeaveSlots();

    m_rowBytes = rowBytes;
    PrepareJacquard();
    m_techViews.resize(std::size_t(m_entries) * 3);
    for (int s = 0; s < m_entries * 3; ++s)
        m_techViews[std::size_t(s)] = MakeView(m_mesh.TechWeaves, s);
    m_techBits.assign(std::size_t(m_entries) * 3, {});
    m_stopBits = CollectBits(m_map.Kind(Needle::StopMotion), [](int) { return true; });
    m_lacingBits = CollectBits(m_map.LacingHoles, [](int) { return true; });
    for (int parity = 0; parity < 2; ++parity)
        m_wasteBits[parity] = CollectBits(
            m_map.Kind(Needle::WasteSelvedge), [parity](int j) { return (j + parity) % 2 == 0; });

    // A large card is filled on several threads, a band of rows each.
    const int threads = int(std::clamp<qint64>(qint64(n) * rowBytes / CardBytesPerThread, 1,
        std::min<qint64>(MaxCardThreads, std::max(1u, std::thread::hardware_concurrency()))));
    if (threads > 1) {
        if (!FillOnThreads(card, n, threads))
            return false;
        if (m_result->DivisionCount > 1)
            ApplyCardDivision(card, m_map.JacquardRuns[0], m_divisionOrder);
        out = card;
        return true;
    }

    int counter = 0;
    for (int y = 0; y < m_h; ++y) {
        const int r = m_bottomUp ? m_h - 1 - y : y;
        bool rowReady = false;
        for (int e = 0; e < m_entries; ++e) {
            if (m_pickRows[e][r] == 0)
                continue;
            ++counter;
            if (!ReportCard(n, counter))
                return false;
            if (!rowReady) {
                PrepareRow(r, y + 1 < m_h);
                rowReady = true;
            }
            const int q = counter - 1;
            std::uint8_t *row = rowAt(q);
            std::uint8_t *early = m_earlyShuttle ? rowAt((n + q - 1) % n) : row;
            if (!FillCard(row, early, e, r, y, q))
                return false;
        }
    }

    if (m_result->DivisionCount > 1)
        ApplyCardDivision(card, m_map.JacquardRuns[0], m_divisionOrder);
    out = card;
    return true;
}

} // namespace CardBuild

bool PrepareCardDocument(TMesh &mesh, QString *error)
{
    TMesh sized = mesh;
    if (mesh.Picture) {
        sized.Warps = mesh.Picture->width();
        sized.Wefts = mesh.Picture->height();
    }
    if (!CheckMeshRepeats(sized, error))
        return false;
    mesh.Warps = sized.Warps;
    mesh.Wefts = sized.Wefts;
    EnsureRowTables(mesh);
    InitTechWeaveSlots(mesh);
    return SetDefaultColourWeaves(mesh);
}

qint64 CountCardRows(const TMesh &mesh)
{
    const int rows = mesh.Picture ? mesh.Picture->height() : mesh.Wefts;
    const int entries = std::min(int(mesh.PickRows.length()), std::max(mesh.WeftRepeat, 1));
    qint64 n = 0;
    for (int e = 0; e < entries; ++e) {
        const auto &table = mesh.PickRows[e];
        const int limit = std::min(rows, int(table.length()));
        for (int r = 0; r < limit; ++r)
            n += table[r] != 0;
    }
    return n;
}

bool BuildCardData(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart, TMultiByteArray &card,
    TCardBuildResult &result, const TCardProgress &progress, const TNeedleMaskTable &pickTable,
    const TNeedleMaskTable &weftDensTable)
{
    result = TCardBuildResult();
    CardBuild::TCardBuilder builder(mesh, sampleCard, scanStart, result, progress, pickTable, weftDensTable);
    return builder.Run(card);
}

bool BuildCardData(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart, TMultiByteArray &card,
    TCardBuildResult &result, const TCardProgress &progress)
{
    return BuildCardData(mesh, sampleCard, scanStart, card, result, progress, CardTables().PickTable,
        CardTables().WeftDensTable);
}
