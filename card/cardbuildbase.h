#pragma once
// TCardBuildBase: what every card build holds before it fills a card: its copies of the
// inputs and their checks, and the views of the weaves it reads. The builder derives from
// it, and so does the tests' reference builder, whose jacquard fill stays its own.

#include "card/cardbuild.h"
#include "card/needlemap.h"
#include "card/rowtables.h"
#include "core/settings/uitexts.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <vector>

namespace CardBuild {

// A weave slot prepared for lookups: cell [x mod GW][j] through one pointer per warp.
struct TWeaveView {
    int GW = 0;
    int GH = 0;
    std::vector<TDynamicByteArray> Hold; // keeps the warps alive while the build runs
    std::vector<const std::uint8_t *> Warps;
    const int *XMod = nullptr; // x mod GW for every design column a card reads
    bool Empty() const { return GW == 0 || GH == 0; }
};

// A weave's view; empty when the weave has no cell.
TWeaveView MakeView(const TWeaveArray &w);
// The view of slot `slot` of a list; empty when the list has no such slot.
TWeaveView MakeView(const TWeaveList &list, qint64 slot);

// Row j of a weave: 1 when every cell is 1, 0 when none is, -2 when mixed.
std::int8_t RowUniformity(const TWeaveView &v, int j);

inline void SetBit(std::uint8_t *row, int pos)
{
    row[pos >> 3] |= std::uint8_t(0x80 >> (pos & 7));
}

// The views of the colour weaves that exist among the first `slots`, each with its rows'
// uniformity unknown (-1) and its column look-up x mod GW for `columns` design columns,
// one look-up shared by every weave of the same warp count.
void MakeColourViews(const TWeaveList &weaves, qint64 slots, int columns, std::vector<TWeaveView> &views,
    std::vector<std::vector<std::int8_t>> &uniform, std::map<int, std::vector<int>> &xmod);

class TCardBuildBase {
protected:
    TCardBuildBase(const TMesh &mesh, const TYangkaImage &sampleCard, int scanStart, TCardBuildResult &result,
        const TCardProgress &progress, const TNeedleMaskTable &pick, const TNeedleMaskTable &weftDens)
        : m_mesh(mesh)
        , m_sample(sampleCard)
        , m_result(&result)
        , m_progress(progress)
        , m_pick(pick)
        , m_weftDens(weftDens)
    {
        m_bottomUp = scanStart == ScanBottomLeft || scanStart == ScanBottomRight;
        m_mirror = scanStart == ScanBottomRight || scanStart == ScanTopRight;
    }

    bool Fail(const QString &text, const QString &caption = GetUiMessage(CardBuildMsg::OutputCaption),
        bool information = false)
    {
        m_result->Error = text;
        m_result->Caption = caption;
        m_result->Information = information;
        return false;
    }
    // Checks the picture, the sample card, the repeat and the row tables, and copies what
    // the build reads; false (with the result's message) when the build cannot start.
    bool CheckInputs();
    // Warns, once for the colour weaves and once for the technique weaves, when a slot the
    // build may read is missing or empty.
    void CheckWeaveSlots();
    // The start of a build: CheckInputs, then the cards counted (each picture row once for
    // every row table entry that picks it) and the count reported; false (with the result's
    // message, or cancelled) when the inputs are refused, there are more cards than a card
    // file holds, or the user stops the build.
    bool StartCards(int &cards);
    // Each palette entry's number in the document's colours (m_mesh.Colors); -1 for an entry
    // past the picture's palette or a colour the document does not list.
    void MapPaletteColours(int (&colourOf)[256]) const;
    // The bytes of a card row: one bit a needle.
    int RowBytes() const { return (m_map.NeedleCount + 7) / 8; }
    // Reports that card `card` of `cards` is being built; false when the user stopped the build.
    bool ReportCard(int cards, int card)
    {
        m_progress.Report(WM_CARDPROGRESS, cards, card);
        return !stopped();
    }

    // Marks the result cancelled when the user stopped the build.
    bool stopped()
    {
        if (!m_progress.IsCancelled())
            return false;
        m_result->Cancelled = true;
        return true;
    }

    const TMesh m_mesh; // a copy: the arrays it shares stay alive while the build runs
    const TYangkaImage &m_sample;
    TCardBuildResult *m_result; // a worker's own while it fills its share of the cards
    const TCardProgress &m_progress;
    const TNeedleMaskTable m_pick; // copies: the shared tables may be edited between cards
    const TNeedleMaskTable m_weftDens;
    bool m_bottomUp = false;
    bool m_mirror = false;

    // What the build reads, held for its whole run: events processed between cards must
    // not pull storage from under it.
    QImage m_picture;
    const QImage *m_pic = nullptr;
    std::vector<TDynamicByteArray> m_pickRows, m_regulatorRows, m_weftDensRows;
    bool m_earlyShuttle = false;
    int m_w = 0, m_h = 0, m_entries = 1, m_repeat = 1, m_colours = 0;
    TNeedleMap m_map;
    std::vector<int> m_divisionOrder;
};

} // namespace CardBuild
