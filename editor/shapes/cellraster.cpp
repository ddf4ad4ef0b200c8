/*
 * Rasterises lines, pen blocks and rectangles into cell lists. RasterizeLine uses runLengths to
 * decide how many major-axis cells share each minor-axis step. ThickLine stamps a StampBlock on
 * every cell of a one-cell line. RectangleOutline joins four lines, or falls back to ThickLine for
 * a flat rectangle. RasterizeRectangle thickens the outline by nesting inset outlines.
 * RectangleRings lists concentric rings on its own. makeRoom grows the output geometrically for
 * callers that append many times.
 */
#include "editor/shapes/cellraster.h"

#include "core/base/numutils.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pen extents below one cell would give no cells at all; a pen covers at least its cell.
int atLeastOne(int value)
{
    return std::max(1, value);
}

// Room for extra more cells. Reserving exactly what one call adds would reallocate the
// list on every call when many calls append to it (a thick rectangle is hundreds of
// outlines), so the room at least doubles.
void makeRoom(TCellList &out, std::size_t extra)
{
    if (out.size() + extra > out.capacity())
        out.reserve(std::max(out.size() + extra, 2 * out.capacity()));
}

// The lengths of the minor runs of a line with major cells cut into minor runs, in order.
std::vector<int> runLengths(int major, int minor)
{
    // If minor divides major, every run is base long; for example, major 6 and minor 3 give runs
    // 2, 2, 2. Major 7 and minor 3 give base 2 and r 1, so table is [2] and the runs are 2, 2, 3.
    const int base = major / minor, r = major % minor;
    std::vector<int> runs;
    runs.reserve(std::size_t(minor));
    if (r == 0) {
        runs.assign(std::size_t(minor), base);
        return runs;
    }
    // r long runs and q short ones: the kind there are fewer of (small) is spread evenly,
    // table[i] being how many of the other kind follow (or precede) the i-th of them.
    const int q = minor - r;
    const int big = std::max(q, r), small = std::min(q, r);
    const int k = big / small, m = big % small;
    std::vector<int> table(std::size_t(small), k);
    // When m is at most half of small, table starts at k and gains one at m spread positions.
    // Otherwise it starts at k + 1 and loses one at small - m positions. For example, r 3 and q 5
    // give small 3 and m 2, so table goes from [2,2,2] to [2,2,1], since Round(1.5) is 2.
    if (small / 2 >= m) {
        for (int i = 0; i < m; ++i)
            ++table[std::size_t(Round(double(i) * small / 2 / m))];
    } else {
        std::fill(table.begin(), table.end(), k + 1);
        for (int i = 1; i <= small - m; ++i)
            --table[std::size_t(Round(double(i) * small / 2 / (small - m)))];
    }
    // Each table entry yields one run of the minority length plus n runs of the other. For r 3 and
    // q 5 this produces 1,1,2,1,1,2,1,2, which sums to 11 cells in 8 runs.
    for (int n : table) {
        if (r > q) {
            runs.push_back(base);
            runs.insert(runs.end(), std::size_t(n), base + 1);
        } else {
            runs.insert(runs.end(), std::size_t(n), base);
            runs.push_back(base + 1);
        }
    }
    return runs;
}

} // namespace

void RasterizeLine(TPoint A, TPoint B, int Width, TCellList &Out)
{
    Width = atLeastOne(Width);
    // Both counts are inclusive. For example, A(0,0) to B(6,2) gives dx 7 and dy 3, making X the
    // major axis with runs 2, 2, 3: x 0–1 on row 0, x 2–3 on row 1 and x 4–6 on row 2.
    const int dx = std::abs(B.X - A.X) + 1, dy = std::abs(B.Y - A.Y) + 1;
    const int major = std::max(dx, dy), minor = std::min(dx, dy);
    const int sx = A.X <= B.X ? 1 : -1, sy = A.Y <= B.Y ? 1 : -1;
    // The comparison is strict, so equal counts make Y the major axis.
    const bool xMajor = dx > dy;
    // Width 3 gives offsets -1..1 and width 2 gives 0..1.
    const int lo = -(Width - 1) / 2;
    makeRoom(Out, std::size_t(major) * std::size_t(Width));
    // j advances by one per listed line cell along the major axis, and i by one per run along the
    // minor axis.
    int j = 0;
    int i = 0;
    for (int len : runLengths(major, minor)) {
        for (int c = 0; c < len; ++c, ++j)
            for (int k = 0; k < Width; ++k) {
                if (xMajor)
                    Out.push_back({ A.X + sx * j, A.Y + sy * i + lo + k });
                else
                    Out.push_back({ A.X + sx * i + lo + k, A.Y + sy * j });
            }
        ++i;
    }
}

void StampBlock(TPoint C, int W, int H, TCellList &Out)
{
    W = atLeastOne(W);
    H = atLeastOne(H);
    // W 3 covers C.X-1..C.X+1, and W 4 covers C.X-1..C.X+2.
    const int left = C.X - W / 2 + (W % 2 == 0 ? 1 : 0), right = C.X + W / 2;
    const int top = C.Y - H / 2 + (H % 2 == 0 ? 1 : 0), bottom = C.Y + H / 2;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Out.push_back({ x, y });
}

void ThickLine(TPoint A, TPoint B, int W, int H, TCellList &Out, bool Tail)
{
    TCellList line;
    RasterizeLine(A, B, 1, line);
    // The extra 1 leaves room for the Tail cell.
    makeRoom(Out, line.size() * std::size_t(atLeastOne(W)) * std::size_t(atLeastOne(H)) + 1);
    for (const TPoint &c : line)
        StampBlock(c, W, H, Out);
    if (Tail)
        Out.push_back({ Out.back().X, Out.back().Y + 1 });
}

void RectangleOutline(TPoint A, TPoint B, TCellList &Out, bool Tail)
{
    const TPoint lo { std::min(A.X, B.X), std::min(A.Y, B.Y) };
    const TPoint hi { std::max(A.X, B.X), std::max(A.Y, B.Y) };
    // Only this flat case passes Tail on; the four-sided outline below never adds a tail cell.
    if (lo.X == hi.X || lo.Y == hi.Y) {
        ThickLine(lo, hi, 1, 1, Out, Tail);
        return;
    }
    RasterizeLine(lo, { lo.X, hi.Y }, 1, Out);
    RasterizeLine({ lo.X, hi.Y }, hi, 1, Out);
    RasterizeLine(hi, { hi.X, lo.Y }, 1, Out);
    RasterizeLine({ hi.X, lo.Y }, lo, 1, Out);
}

void RasterizeRectangle(TPoint A, TPoint B, int HorzWidth, int VertWidth, TCellList &Out, bool Tail)
{
    const int w = std::abs(B.X - A.X), h = std::abs(B.Y - A.Y);
    const int minX = std::min(A.X, B.X), maxX = std::max(A.X, B.X);
    const int minY = std::min(A.Y, B.Y), maxY = std::max(A.Y, B.Y);
    RectangleOutline(A, B, Out, Tail);
    if (HorzWidth > 1) {
        // Once the extent exceeds half the width, inset outlines fill the rectangle up to half,
        // which is Round(w/2 + 0.5): 3 for w 5 and 4 for w 6. The middle column is then added.
        if (2 * HorzWidth > w) {
            const int half = int(Round(w / 2.0 + 0.5));
            for (int i = 1; i <= half; ++i)
                RectangleOutline({ maxX - i, maxY }, { minX + i, minY }, Out, Tail);
            RectangleOutline({ minX + half, minY }, { minX + half, maxY }, Out, Tail);
        } else {
            // For example, HorzWidth 3 adds two outlines inset by 1 and by 2 along X only.
            for (int i = 1; i < HorzWidth; ++i)
                RectangleOutline({ maxX - i, maxY }, { minX + i, minY }, Out, Tail);
        }
    }
    if (VertWidth > 1) {
        if (2 * VertWidth > h) {
            const int half = int(Round(h / 2.0 + 0.5));
            for (int i = 1; i <= half; ++i)
                RectangleOutline({ maxX, maxY - i }, { minX, minY + i }, Out, Tail);
            RectangleOutline({ minX, minY + half }, { maxX, minY + half }, Out, Tail);
        } else {
            for (int i = 1; i < VertWidth; ++i)
                RectangleOutline({ maxX, maxY - i }, { minX, minY + i }, Out, Tail);
        }
    }
}

void RectangleRings(const TRect &Rect, int Width, bool Filled, TCellList &Out)
{
    int l = std::min(Rect.Left, Rect.Right), r = std::max(Rect.Left, Rect.Right);
    int t = std::min(Rect.Top, Rect.Bottom), b = std::max(Rect.Top, Rect.Bottom);
    const int side = std::min(r - l, b - t);
    // A 5 x 3 rectangle has side 2, so Filled gives 2 rings. Unfilled with Width 2 gives min(1, 1)
    // + 1, also 2 rings.
    const int rings = Filled ? side / 2 + 1 : std::min(atLeastOne(Width) - 1, (side + 1) / 2) + 1;
    for (int ring = 0; ring < rings; ++ring, ++l, ++t, --r, --b) {
        // A ring that has shrunk to one cell is listed explicitly, because all four loops below
        // would be empty for it.
        if (l == r && t == b) {
            Out.push_back({ l, t });
            continue;
        }
        for (int x = l; x < r; ++x)
            Out.push_back({ x, t });
        for (int y = t + 1; y <= b; ++y)
            Out.push_back({ l, y });
        for (int x = l + 1; x <= r; ++x)
            Out.push_back({ x, b });
        for (int y = t; y < b; ++y)
            Out.push_back({ r, y });
    }
}
