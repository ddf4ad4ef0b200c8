// Flood fill and index change over 8-bit cells, eight cells at a time where it counts.
#include "core/picture/floodfill.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t Highs = 0x8080808080808080ull;

std::uint64_t load8(const std::uint8_t *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

#if defined(__SSE2__)
// The cells of 16 that are v, as the bits of a mask (bit i for cell i).
unsigned equalMask(const std::uint8_t *p, __m128i pattern)
{
    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, pattern)));
}
#endif

// The first x in [x, end) whose cell is not v, or end.
int skipRun(const std::uint8_t *row, int x, int end, std::uint8_t v)
{
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(char(v));
    for (; x + 16 <= end; x += 16)
        if (const unsigned other = ~equalMask(row + x, pattern) & 0xFFFF)
            return x + std::countr_zero(other);
#endif
    const std::uint64_t pattern8 = Ones * v;
    for (; x + 8 <= end; x += 8) {
        const std::uint64_t d = load8(row + x) ^ pattern8;
        if (d)
            return x + std::countr_zero(d) / 8;
    }
    while (x < end && row[x] == v)
        ++x;
    return x;
}

// The first x in [x, end) whose cell is v, or end. The lowest byte the zero test marks is
// always a true zero byte, so the first hit is exact.
int findCell(const std::uint8_t *row, int x, int end, std::uint8_t v)
{
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(char(v));
    for (; x + 16 <= end; x += 16)
        if (const unsigned same = equalMask(row + x, pattern))
            return x + std::countr_zero(same);
#endif
    const std::uint64_t pattern8 = Ones * v;
    for (; x + 8 <= end; x += 8) {
        const std::uint64_t d = load8(row + x) ^ pattern8;
        const std::uint64_t zero = (d - Ones) & ~d & Highs;
        if (zero)
            return x + std::countr_zero(zero) / 8;
    }
    while (x < end && row[x] != v)
        ++x;
    return x;
}

// The first x of the run of v that ends at x (row[x] == v), going left.
int runStart(const std::uint8_t *row, int x, std::uint8_t v)
{
    const std::uint64_t pattern = Ones * v;
    while (x >= 8) {
        const std::uint64_t d = load8(row + x - 8) ^ pattern;
        if (d)
            return x - 8 + (63 - std::countl_zero(d)) / 8 + 1;
        x -= 8;
    }
    while (x > 0 && row[x - 1] == v)
        --x;
    return x;
}

// A run of the old index still to fill: cells [X, KnownEnd) of row Y hold it (the run may
// reach further either way), found from run [FromLeft, FromRight) of the row above
// (FromAbove) or below, which was filled then. Sides are at most 65,535 cells, so that a
// long stack of seeds stays small.
struct TSeed {
    std::uint16_t X, KnownEnd, Y, FromLeft, FromRight;
    std::int8_t From; // -1: the row above, 1: the row below, 0: none (the start)
};

class TFloodFill {
public:
    TFloodFill(QImage &picture, std::uint8_t *bits, std::uint8_t from, std::uint8_t to)
        : m_bits(bits)
        , m_stride(picture.bytesPerLine())
        , m_w(picture.width())
        , m_h(picture.height())
        , m_from(from)
        , m_to(to)
    {
    }

    TFillResult Run(QPoint start)
    {
        TFillResult result;
        int left = start.x(), right = start.x(), top = start.y(), bottom = start.y();
        // The start's row has no row it was found from.
        m_seeds.push_back(
            { std::uint16_t(start.x()), std::uint16_t(start.x() + 1), std::uint16_t(start.y()), 0, 0, 0 });
        while (!m_seeds.empty()) {
            const TSeed seed = m_seeds.back();
            m_seeds.pop_back();
            const int y = seed.Y;
            std::uint8_t *row = rowAt(y);
            // A run is filled whole: a cell of it already changed means all of it did.
            if (row[seed.X] != m_from)
                continue;
            const int l = runStart(row, seed.X, m_from);
            const int r = skipRun(row, seed.KnownEnd, m_w, m_from); // exclusive
            std::memset(row + l, m_to, std::size_t(r - l));
            result.Changed += r - l;
            left = std::min(left, l);
            right = std::max(right, r - 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            for (const int side : { -1, 1 }) {
                const int ny = y + side;
                if (ny < 0 || ny >= m_h)
                    continue;
                if (side != seed.From) {
                    findRuns(ny, l, r, -side, l, r);
                    continue;
                }
                // The run it was found from is filled already: only the cells beside it.
                findRuns(ny, l, std::min(r, int(seed.FromLeft)), -side, l, r);
                findRuns(ny, std::max(l, int(seed.FromRight)), r, -side, l, r);
            }
        }
        result.Box = QRect(QPoint(left, top), QPoint(right, bottom));
        return result;
    }

private:
    std::uint8_t *rowAt(int y) const { return m_bits + qsizetype(y) * m_stride; }

    // One seed per run of the old index in cells [a, b) of row y, found from [l, r) of the
    // row on side `from` of it.
    void findRuns(int y, int a, int b, int from, int l, int r)
    {
        const std::uint8_t *n = rowAt(y);
        for (int x = findCell(n, a, b, m_from); x < b;) {
            const int end = skipRun(n, x, b, m_from);
            m_seeds.push_back({ std::uint16_t(x), std::uint16_t(end), std::uint16_t(y), std::uint16_t(l),
                std::uint16_t(r), std::int8_t(from) });
            x = findCell(n, end, b, m_from);
        }
    }

    std::uint8_t *m_bits;
    qsizetype m_stride;
    int m_w, m_h;
    std::uint8_t m_from, m_to;
    std::vector<TSeed> m_seeds;
};

} // namespace

TFillResult FloodFillIndex(QImage &picture, QPoint start, std::uint8_t to)
{
    if (picture.format() != QImage::Format_Indexed8 || !picture.rect().contains(start))
        return {};
    std::uint8_t *bits = picture.bits(); // detached once: the rows are written below
    const std::uint8_t from = bits[start.y() * picture.bytesPerLine() + start.x()];
    if (from == to)
        return {};
    return TFloodFill(picture, bits, from, to).Run(start);
}

TFillResult ReplaceIndexInBox(QImage &picture, const QRect &box, std::uint8_t from, std::uint8_t to)
{
    TFillResult result;
    const QRect area = box & picture.rect();
    if (picture.format() != QImage::Format_Indexed8 || area.isEmpty() || from == to)
        return result;
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t *row = picture.scanLine(y) + area.left();
        long long changed = 0;
        // Branch-free, so that the compiler turns it into vector compares and blends.
        for (int x = 0, n = area.width(); x < n; ++x) {
            const bool hit = row[x] == from;
            changed += hit;
            row[x] = hit ? to : row[x];
        }
        if (changed) {
            result.Changed += changed;
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    if (result.Changed)
        result.Box = QRect(area.left(), top, area.width(), bottom - top + 1);
    return result;
}
