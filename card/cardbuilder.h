#pragma once
// TCardBuilder: the state and steps of one card (纹板) computation, private to it.
// The builder's class and the small records it keeps. Its steps are spread over
// cardbuildbase.cpp (the checks and copies of the inputs, shared with the tests' reference
// builder), cardbuild.cpp (the document's checks, each card's fill, the threads) and
// cardbuildpattern.cpp (the jacquard needles' pattern stream and its tables).

#include "card/cardbuild.h"
#include "card/cardbuildbase.h"
#include "card/needlebits.h"
#include "card/needlemap.h"
#include "card/rowtables.h"
#include "core/settings/uitexts.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

namespace CardBuild {

// Entry tables are kept for weft cycles up to this many rows.
constexpr int MaxWeftCycle = 64;

// Needles of a row as the bits they set in each byte: the needles of one byte are set
// together.
struct TByteBits {
    std::uint16_t Byte;
    std::uint8_t Mask;
};
using TRaisedBits = std::vector<TByteBits>;
struct TCachedBits {
    bool Ready = false;
    TRaisedBits Bits;
};

// A design column's bits depend on its colour and on the column mod Cycle alone (the
// least common multiple of the warp counts of the mixed weave rows): per card, a
// table of the R-bit pattern of the colours at every column of the cycle. Where the
// table covers every colour it depends only on the weft entry and on y mod the
// weaves' weft counts, and is kept for the cards that follow.
struct TPatternTable {
    bool Ready = false;
    int Cycle = 0; // 0: no table pays, columns are computed one by one
    std::vector<std::uint8_t> Bytes; // R = 8: one byte per pattern
    std::vector<std::uint32_t> Words; // other R up to 32: the pattern's bits, last needle lowest
    std::vector<std::uint8_t> Bits; // R above 32: m_patternBytes per pattern, with slack
    // R = 8, in a table kept over rows: the pattern of each palette entry, 256 per column of
    // the cycle, so that a column takes one look-up from its cell.
    std::vector<std::uint8_t> ByPalette;
};

// The state and steps of one build.
class TCardBuilder : private TCardBuildBase {
public:
    TCardBuilder(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart, TCardBuildResult &result,
        const TCardProgress &progress, const TNeedleMaskTable &pick, const TNeedleMaskTable &weftDens)
        : TCardBuildBase(mesh, sampleCard, scanStart, result, progress, pick, weftDens)
    {
    }

    bool Run(TMultiByteArray &out);

private:
    void PrepareJacquard();
    void PrefetchRow(int r) const;
    void PrepareRow(int r, bool nextFollows);
    void ReadRowIds();
    bool CheckRowColours();
    bool FillCard(std::uint8_t *row, std::uint8_t *early, int e, int r, int y, int q);
    bool FillStreamFromRow(int e, int y);
    void SetEarlyBits(std::uint8_t *early, int e, int r);
    int CardsOfRow(int y) const;
    bool FillRange(TMultiByteArray &card, int y0, int y1, int q0, const std::atomic<bool> &stop,
        std::atomic<int> &done, int &failedAt);
    bool FillOnThreads(TMultiByteArray &card, int n, int threads);
    bool ReadWeaveCells(const std::vector<std::uint8_t> &ids, int e, int y, qint64 &cycle);
    bool EntryComplete(int e);
    bool TablePays(qint64 cycle, std::size_t colours) const;
    const TPatternTable *KeptTable(int e, int y);
    bool RowTable(int e, int y);
    std::uint32_t PatternWord(int id, int x) const;
    void PatternBits(int id, int x, std::uint8_t *out) const;
    void FillPatternTable(TPatternTable &table, const std::vector<std::uint8_t> &ids);
    template <class Pattern> void PackColumns(Pattern pattern);
    template <class IdAt> void FillStreamFromTable(IdAt idAt);
    template <class CellAt> void FillStreamByPalette(CellAt cellAt);
    bool FillStreamFromPicture(bool check);
    void FillStreamByColumn();
    const TRaisedBits &TechBits(std::uint8_t code, int kind, int e, int y);
    const TRaisedBits &MaskBits(TCachedBits &bits, std::uint8_t code, std::uint32_t mask);

    int m_rowBytes = 0;

    // The driven jacquard run. Needle k takes value k mod P of the design period
    // (P = W x R needles), so a card's jacquard bits are the period's bits, written once
    // per card as a bit stream, then gathered into the row: one stretch for every part
    // of the run whose positions follow one another within one period.
    NeedleBits::TBitGatherPlan m_runPlan;
    int m_valued = 0; // needles of the period that are computed: Min(run length, period)
    int m_columns = 0; // design columns those needles use
    std::vector<std::uint8_t> m_stream; // the period's bits for the current card, with slack
    std::map<int, std::vector<int>> m_xmod; // x mod g for every warp count g of a colour weave

    // Colours. Every palette entry maps to an id, one per distinct colour of Colors that
    // the palette reaches (at most 256); m_noColour marks entries whose colour is not in
    // Colors. Cards read a row's design columns straight from the picture, or, where
    // they must know which colours the row uses, as ids read once for all its cards.
    std::uint8_t m_paletteId[256];
    std::vector<int> m_idColour; // [id]: index in Colors
    bool m_paletteGaps = false; // some palette entry has no colour
    int m_noColour = 0;
    std::vector<std::uint8_t> m_allIds; // every id, ascending
    int m_row = 0; // the current picture row
    const uchar *m_rowLine = nullptr;
    bool m_rowIdsReady = false;
    bool m_rowChecked = false; // no design column of the row lacks a colour
    std::vector<std::uint8_t> m_rowIds; // [design column]
    std::vector<std::uint8_t> m_usedIds; // the ids the current row uses, ascending
    std::vector<int> m_idSeen; // [id]: row stamp of its last use
    int m_rowStamp = 0;

    // The colour weaves of the current card: for each used id and needle n of the
    // column, the weave and its weft row, and the row's value when it is one value
    // across (-2 when mixed).
    struct TWeaveCell {
        const TWeaveView *View = nullptr;
        int Weft = 0;
        std::int8_t Value = 0;
    };
    std::vector<TWeaveView> m_colourViews;
    std::vector<std::vector<std::int8_t>> m_uniform; // [slot][weft]: -1 unknown, -2 mixed, 0, 1
    std::vector<TWeaveCell> m_cells; // [id x R + n]
    std::vector<int> m_missing; // [id]: first needle whose weave is missing, or -1
    std::vector<std::int8_t> m_entryComplete; // [entry]: -1 unknown, 0, 1 (see EntryComplete)
    TPatternTable m_rowTable; // for the colours of the current row
    std::vector<std::vector<TPatternTable>> m_entryTables; // [entry][y mod weft cycle]: every colour
    std::vector<int> m_weftCycle; // [entry]: LCM of its weaves' weft counts, 0 above MaxWeftCycle
    const TPatternTable *m_table = nullptr; // the current card's
    int m_patternBytes = 0;
    std::vector<TWeaveView> m_techViews;
    // The raised needles of the other kinds, byte by byte, for every state a card can
    // ask for, made on first use.
    std::vector<std::vector<TCachedBits>> m_techBits; // [entry x 3 + kind][weft of the weave]
    TCachedBits m_shuttleBits[MaxNeedleTableValue]; // [shuttle number - 1]
    TCachedBits m_densBits[MaxNeedleTableValue]; // [weft-density step - 1]
    TRaisedBits m_stopBits, m_lacingBits;
    TRaisedBits m_wasteBits[2]; // [card number mod 2]
};

} // namespace CardBuild
