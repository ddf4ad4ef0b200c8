/*
 * Carries out the sample-card editor's operations directly on a TYangkaImage's cells: the code
 * each needle kind writes, rectangle fills that leave hole and marker cells alone, counts by kind,
 * a test for a card that differs from a plain jacquard-then-empty layout, and applying a typed
 * size. Fills fire OnYKChange themselves instead of going through the card's Changed. They never
 * touch 255 cells, so the card's hole list stays valid.
 */
#include "card/samplecardediting.h"

#include <algorithm>

std::uint8_t NeedleKindCode(TNeedleKind kind)
{
    // In the order of TNeedleKind; the hole kinds write nothing.
    static constexpr std::uint8_t codes[NeedleKindCount]
        = { Needle::Jacquard, Needle::HealdRod, Needle::Selvedge, Needle::Shuttle, Needle::HealdFrame,
              Needle::WasteSelvedge, Needle::WeftDensity, Needle::StopMotion, Needle::Empty, 0, 0 };
    // Keeps the two hole kinds last, so the two trailing zeros in the table are theirs.
    static_assert(int(TNeedleKind::LacingHole) == NeedleKindCount - 2
        && int(TNeedleKind::PositionHole) == NeedleKindCount - 1);
    const int at = int(kind);
    return at >= 0 && at < NeedleKindCount ? codes[at] : 0;
}

bool NeedleKindFills(TNeedleKind kind)
{
    return kind != TNeedleKind::LacingHole && kind != TNeedleKind::PositionHole;
}

// The column bound uses both ColCount and the real column count. Example: corners (5, 3) and (-2,
// 40) on an 18 x 8 card fill columns 0 to 5, rows 3 to 7. Cells above 250 are skipped and cells
// already holding code are not counted as changed.
int FillCardCells(TYangkaImage &card, int col0, int row0, int col1, int row1, std::uint8_t code)
{
    const int cols = std::min<int>(card.ColCount(), int(card.Cells.length()));
    if (cols <= 0 || card.RowCount() <= 0)
        return 0;
    const int c0 = std::clamp(std::min(col0, col1), 0, cols - 1);
    const int c1 = std::clamp(std::max(col0, col1), 0, cols - 1);
    const int r0 = std::clamp(std::min(row0, row1), 0, card.RowCount() - 1);
    const int r1 = std::clamp(std::max(row0, row1), 0, card.RowCount() - 1);
    int changed = 0;
    for (int c = c0; c <= c1; ++c) {
        auto &column = card.Cells[c];
        for (int r = r0; r <= r1 && r < column.length(); ++r)
            if (column[r] <= Needle::LastNeedleCode && column[r] != code) {
                column[r] = code;
                ++changed;
            }
    }
    if (changed && card.OnYKChange)
        card.OnYKChange(-1, -1);
    return changed;
}

// Code 10 is counted with stop-motion; viewer codes 0 and 1, code 11 and hole and marker codes
// appear only in Total.
TNeedleCounts CountNeedles(const TYangkaImage &card)
{
    TNeedleCounts n;
    for (const auto &column : card.Cells)
        for (std::uint8_t code : column) {
            ++n.Total;
            if (code == Needle::Jacquard || code == Needle::Jacquard2)
                ++n.Jacquard;
            else if (code >= Needle::HealdRod && code <= Needle::WeftDensity)
                ++n.Kinds[code - Needle::HealdRod];
            else if (code == 10 || code == Needle::StopMotion)
                ++n.StopMotion;
            else if (code == Needle::Empty)
                ++n.Empty;
        }
    return n;
}

// Traced column by column: J J E E gives false; J E J gives true, since a jacquard follows a
// non-jacquard; any other code, a hole included, gives true at once. An all-empty or all-jacquard
// card gives false.
bool CardHasDrawnNeedles(const TYangkaImage &card)
{
    bool pastJacquard = false;
    for (const auto &column : card.Cells)
        for (std::uint8_t code : column) {
            const bool jacquard = code == Needle::Jacquard || code == Needle::Jacquard2;
            if (jacquard && pastJacquard)
                return true;
            if (!jacquard && code != Needle::Empty)
                return true;
            pastJacquard = pastJacquard || !jacquard;
        }
    return false;
}

int ClampCustomRows(int rows)
{
    return std::clamp(rows, MinCustomRows, MaxCustomRows);
}

int ClampCustomCols(int cols)
{
    return std::clamp(cols, MinCustomCols, MaxCustomCols);
}

void SetCustomCardSize(TYangkaImage &card, int rows, int cols)
{
    // The setters refill only when the count changes; a typed size always starts from an
    // all-jacquard card.
    const bool redraw = card.NeedRedraw;
    // NeedRedraw is turned off while the setters run and then restored to what it was.
    card.NeedRedraw = false;
    card.SetRowCount(ClampCustomRows(rows));
    card.SetColCount(ClampCustomCols(cols));
    card.NeedRedraw = redraw;
    // The counts come back from the card after the setters, so the grid matches their limits.
    // Example: rows 40 and columns 0 become 32 and 1.
    TMultiByteArray cells = MakeWeaveArray(card.ColCount(), card.RowCount(), Needle::Jacquard);
    card.SetCells(cells);
    card.Resize();
}
