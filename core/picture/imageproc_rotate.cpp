// Quarter, half and free-angle rotation of a picture, and the corner helpers of the
// floating objects.

#include "core/base/geometry.h"
#include "core/base/numutils.h"
#include "core/base/rowchunks.h"
#include "core/picture/imageproc_internal.h"
#include "core/picture/picturecells.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DORWEN_TURN_VECTORS 1
#endif

using namespace imageproc;

namespace {
bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

#if defined(__SSE2__)
// Turns 16 x 16 cells about their diagonal: source row i (16 cells from src + i * srcStep)
// becomes destination row k's 16 cells at dst + k * dstStep, byte i from row i. Four
// rounds of interleaving bytes, pairs, quads and halves of the 16 rows.
constexpr int TurnBlock = 16;
void turnBlock(const std::uint8_t *src, qsizetype srcStep, std::uint8_t *dst, qsizetype dstStep)
{
    __m128i r[16], t[16];
    for (int i = 0; i < 16; ++i)
        r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i * srcStep));
    // t[2i], t[2i + 1]: rows 2i and 2i + 1 interleaved, columns 0-7 and 8-15.
    for (int i = 0; i < 8; ++i) {
        t[2 * i] = _mm_unpacklo_epi8(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm_unpackhi_epi8(r[2 * i], r[2 * i + 1]);
    }
    // r[4i + c]: rows 4i .. 4i + 3, columns 4c .. 4c + 3.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            r[4 * i + 2 * j] = _mm_unpacklo_epi16(t[4 * i + j], t[4 * i + 2 + j]);
            r[4 * i + 2 * j + 1] = _mm_unpackhi_epi16(t[4 * i + j], t[4 * i + 2 + j]);
        }
    // t[8i + m]: rows 8i .. 8i + 7, columns 2m and 2m + 1.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) {
            t[8 * i + 2 * j] = _mm_unpacklo_epi32(r[8 * i + j], r[8 * i + 4 + j]);
            t[8 * i + 2 * j + 1] = _mm_unpackhi_epi32(r[8 * i + j], r[8 * i + 4 + j]);
        }
    for (int m = 0; m < 8; ++m) {
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(dst + (2 * m) * dstStep), _mm_unpacklo_epi64(t[m], t[8 + m]));
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(dst + (2 * m + 1) * dstStep), _mm_unpackhi_epi64(t[m], t[8 + m]));
    }
}
#else
static_assert(std::endian::native == std::endian::little, "cells are moved eight at a time as words");

std::uint64_t load8(const std::uint8_t *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store8(std::uint8_t *p, std::uint64_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// Turns 8 x 8 cells about their diagonal: source row i becomes byte i of destination row
// k (k = the column). Blocks of 1, 2 and 4 cells change places between word pairs.
constexpr int TurnBlock = 8;
void turnBlock(const std::uint8_t *src, qsizetype srcStep, std::uint8_t *dst, qsizetype dstStep)
{
    std::uint64_t r[8];
    for (int i = 0; i < 8; ++i)
        r[i] = load8(src + i * srcStep);
    const auto exchange = [&r](int i, int j, int shift, std::uint64_t mask) {
        const std::uint64_t t = ((r[i] >> shift) ^ r[j]) & mask;
        r[j] ^= t;
        r[i] ^= t << shift;
    };
    for (int i = 0; i < 8; i += 2)
        exchange(i, i + 1, 8, 0x00FF00FF00FF00FFull);
    for (int i : { 0, 1, 4, 5 })
        exchange(i, i + 2, 16, 0x0000FFFF0000FFFFull);
    for (int i = 0; i < 4; ++i)
        exchange(i, i + 4, 32, 0x00000000FFFFFFFFull);
    for (int k = 0; k < 8; ++k)
        store8(dst + k * dstStep, r[k]);
}
#endif
} // namespace

bool RotatePictureQuarter(QImage &Dest, const QImage &Src, double Angle, QImage *reuse)
{
    if (near(Angle, 180.0, 1e-9)) {
        // The half turn works on Dest alone: the caller passes a copy of the picture in it.
        if (!IsPicture8(Dest))
            return false;
        const TRect whole { 0, 0, Dest.width(), Dest.height() };
        FlipRectTopBottom(Dest, whole);
        FlipRectLeftRight(Dest, whole);
        return true;
    }
    const bool ccw = near(Angle, 90.0, 1e-9);
    if ((!ccw && !near(Angle, -90.0, 1e-9)) || !IsPicture8(Src))
        return false;
    const int w = Src.width(), h = Src.height();
    // Every cell is written below, so the new picture is not filled first: filling would
    // touch all of its memory once more. Only the row padding is cleared.
    QImage out;
    if (reuse && reuse->size() == QSize(h, w) && reuse->format() == QImage::Format_Indexed8
        && reuse->isDetached())
        out = std::exchange(*reuse, QImage());
    else
        out = NewIndexedPicture(h, w);
    if (out.isNull())
        return false;
    TPalette256 palette;
    GetBitmapPalette(Src, palette);
    SetBitmapPalette(out, palette);
    const qsizetype stride = out.bytesPerLine(), srcStride = Src.bytesPerLine();
    std::uint8_t *base = out.bits();
    const std::uint8_t *src = Src.constBits();
    if (stride > h)
        for (int y = 0; y < w; ++y)
            std::memset(base + qsizetype(y) * stride + h, 0, std::size_t(stride - h));
    // Blocks of B x B cells turned in registers, in tiles of 256 source columns by the
    // source rows of one chunk: a tile's source rows stay in cache while each destination
    // row it writes receives whole cache lines, and the pages a tile touches stay few enough
    // for the address cache. Chunks of source rows write apart and go to several threads;
    // their rows start at multiples of the block's side.
    const int wb = w / TurnBlock * TurnBlock, hb = h / TurnBlock * TurnBlock;
    constexpr int tileCols = 256;
    static_assert(RowChunkRows % TurnBlock == 0);
    RunRowChunks(hb, RowChunkThreads(w, hb), [&](int y0, int y1) {
        for (int xt = 0; xt < wb; xt += tileCols) {
            const int xe = std::min(wb, xt + tileCols);
            for (int x0 = xt; x0 < xe; x0 += TurnBlock)
                for (int y = y0; y < y1; y += TurnBlock) {
                    if (ccw) // Dest (y, W - 1 - x) := Src (x, y)
                        turnBlock(src + qsizetype(y) * srcStride + x0, srcStride,
                            base + qsizetype(w - 1 - x0) * stride + y, -stride);
                    else // Dest (H - 1 - y, x) := Src (x, y): the block's rows taken bottom up
                        turnBlock(src + qsizetype(y + TurnBlock - 1) * srcStride + x0, -srcStride,
                            base + qsizetype(x0) * stride + (h - TurnBlock - y), stride);
                }
        }
    });
    // The cells no whole block covers: the last columns and rows short of a block's side.
    const auto put = [&](int x, int y) {
        if (ccw)
            base[qsizetype(w - 1 - x) * stride + y] = src[qsizetype(y) * srcStride + x];
        else
            base[qsizetype(x) * stride + (h - 1 - y)] = src[qsizetype(y) * srcStride + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = y < hb ? wb : 0; x < w; ++x)
            put(x, y);
    Dest = out;
    return true;
}

namespace {
// The kind of turn RotateAboutCentre makes for an angle (radians): the exact ones by
// quarters, or a free angle; a is the angle brought into [0, 2 pi).
enum class TTurnKind { None, Quarter, ThreeQuarters, Half, Free };
constexpr double TurnTolerance = 0.0001;

TTurnKind turnKind(double Angle, double &a)
{
    constexpr double pi = std::numbers::pi;
    a = std::fmod(Angle, 2 * pi);
    if (a < 0)
        a += 2 * pi;
    if (near(a, pi / 2, TurnTolerance))
        return TTurnKind::Quarter;
    if (near(a, 3 * pi / 2, TurnTolerance))
        return TTurnKind::ThreeQuarters;
    if (near(a, pi, TurnTolerance))
        return TTurnKind::Half;
    if (near(a, 0, TurnTolerance) || near(a, 2 * pi, TurnTolerance))
        return TTurnKind::None;
    return TTurnKind::Free;
}

// The span of the turned outline's corners (rounded), at least one cell a side.
std::pair<std::int64_t, std::int64_t> freeTurnSize(std::int64_t w, std::int64_t h, double a)
{
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    return { std::max<std::int64_t>(1, Round(double(w) * c + double(h) * s)),
        std::max<std::int64_t>(1, Round(double(w) * s + double(h) * c)) };
}

// The free turn's back-mapping. Dest cell (p, q) takes the Src cell under its centre turned
// back clockwise by the angle: with dx = p + 0.5 - dw/2, dy = q + 0.5 - dh/2,
//   sx = dx c - dy s + w/2,  sy = dx s + dy c + h/2;  source cell = floor of each,
// worked out as sx = sx0 + p c (sx0 the row's start), so that every cell lands where it
// always has. Along a row sx and sy move one way each (rounding keeps the order), so the
// cells that land inside Src are one run of the row.
struct TFreeTurn {
    const std::uint8_t *Src;
    qsizetype SrcStride;
    int W, H;
    double C, S;
    std::int64_t Dw, Dh;
    std::uint8_t Back;

    struct TRowStart {
        double X, Y;
    };
    TRowStart RowStart(int q) const
    {
        const double dy = q + 0.5 - double(Dh) / 2;
        return { (0.5 - double(Dw) / 2) * C - dy * S + W / 2.0,
            (0.5 - double(Dw) / 2) * S + dy * C + H / 2.0 };
    }

    bool Inside(const TRowStart &r, int p) const
    {
        const double fx = std::floor(r.X + p * C), fy = std::floor(r.Y + p * S);
        return fx >= 0 && fx < W && fy >= 0 && fy < H;
    }

    // The run [first, end) of row cells that land inside Src.
    std::pair<int, int> InsideRun(const TRowStart &r) const
    {
        // Where the run lies by plain arithmetic; its ends are then found by the exact test.
        double lo = 0, hi = double(Dw);
        narrow(lo, hi, r.X, C, W);
        narrow(lo, hi, r.Y, S, H);
        const int dw = int(Dw);
        if (hi - lo >= 4) {
            const int mid = std::clamp(int((lo + hi) / 2), 0, dw - 1);
            if (Inside(r, mid)) {
                int first = 0, firstEnd = mid; // the first inside cell is in [first, mid]
                while (first < firstEnd) {
                    const int m = first + (firstEnd - first) / 2;
                    if (Inside(r, m))
                        firstEnd = m;
                    else
                        first = m + 1;
                }
                int end = mid + 1, endEnd = dw; // the first outside cell past mid, dw for none
                while (end < endEnd) {
                    const int m = end + (endEnd - end) / 2;
                    if (Inside(r, m))
                        end = m + 1;
                    else
                        endEnd = m;
                }
                return { first, end };
            }
        }
        // A run of a few cells, or none: the row is tested cell by cell.
        int first = 0;
        while (first < dw && !Inside(r, first))
            ++first;
        int end = first;
        while (end < dw && Inside(r, end))
            ++end;
        return { first, end };
    }

    // Rows q0 .. q1 - 1 of Dest.
    void FillRows(std::uint8_t *dest, qsizetype destStride, int q0, int q1) const
    {
        for (int q = q0; q < q1; ++q) {
            const TRowStart start = RowStart(q);
            const auto [first, end] = InsideRun(start);
            std::uint8_t *row = dest + qsizetype(q) * destStride;
            if (first >= end) {
                std::memset(row, Back, std::size_t(Dw));
                continue;
            }
            std::memset(row, Back, std::size_t(first));
            std::memset(row + end, Back, std::size_t(Dw - end));
            fillRun(row, start, first, end);
        }
    }

private:
    // Narrows [lo, hi) to the p where 0 <= v0 + p d < n, roughly.
    static void narrow(double &lo, double &hi, double v0, double d, int n)
    {
        if (d > 0) {
            lo = std::max(lo, -v0 / d);
            hi = std::min(hi, (n - v0) / d);
        } else if (d < 0) {
            lo = std::max(lo, (n - v0) / d);
            hi = std::min(hi, -v0 / d);
        } else if (v0 < 0 || v0 >= n) {
            hi = lo;
        }
    }

    // Cells first .. end - 1 of a row whose centres all land inside Src: sx and sy are not
    // negative there, so dropping the fraction is their floor.
    void fillRun(std::uint8_t *row, const TRowStart &r, int first, int end) const
    {
#ifdef DORWEN_TURN_VECTORS
        // The cell offsets as 32-bit lanes: the source must fit their range.
        if (HasAvx2() && qint64(H - 1) * SrcStride + W <= std::numeric_limits<std::int32_t>::max())
            first = fillRunVectors(row, r, first, end);
#endif
        // Locals, so that the stores into the row do not make the compiler read them anew.
        const std::uint8_t *src = Src;
        const qsizetype stride = SrcStride;
        const double c = C, s = S, x0 = r.X, y0 = r.Y;
        for (int p = first; p < end; ++p) {
            const int fx = int(x0 + p * c), fy = int(y0 + p * s);
            row[p] = src[qsizetype(fy) * stride + fx];
        }
    }

#ifdef DORWEN_TURN_VECTORS
    static bool HasAvx2()
    {
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
    }

    // Eight cells at a time: the same products and sums as above, four to a register (no
    // fused multiply-add, which would round once where the definition rounds twice); the
    // cells are then read one by one, which this processor does faster than a gather.
    // Returns the first cell left, fewer than eight before end.
    [[gnu::target("avx2")]] int fillRunVectors(
        std::uint8_t *row, const TRowStart &r, int first, int end) const
    {
        const __m256d c = _mm256_set1_pd(C), s = _mm256_set1_pd(S);
        const __m256d x0 = _mm256_set1_pd(r.X), y0 = _mm256_set1_pd(r.Y);
        const __m256i stride = _mm256_set1_epi32(int(SrcStride));
        const __m256d four = _mm256_set1_pd(4), eight = _mm256_set1_pd(8);
        const std::uint8_t *src = Src;
        __m256d p0 = _mm256_setr_pd(first, first + 1, first + 2, first + 3);
        int p = first;
        for (; p + 8 <= end; p += 8) {
            const __m256d p1 = _mm256_add_pd(p0, four);
            const __m128i fx0 = _mm256_cvttpd_epi32(_mm256_add_pd(x0, _mm256_mul_pd(p0, c)));
            const __m128i fx1 = _mm256_cvttpd_epi32(_mm256_add_pd(x0, _mm256_mul_pd(p1, c)));
            const __m128i fy0 = _mm256_cvttpd_epi32(_mm256_add_pd(y0, _mm256_mul_pd(p0, s)));
            const __m128i fy1 = _mm256_cvttpd_epi32(_mm256_add_pd(y0, _mm256_mul_pd(p1, s)));
            const __m256i at = _mm256_add_epi32(
                _mm256_mullo_epi32(_mm256_setr_m128i(fy0, fy1), stride), _mm256_setr_m128i(fx0, fx1));
            // Two offsets to a 64-bit word.
            const __m128i lo = _mm256_castsi256_si128(at), hi = _mm256_extracti128_si256(at, 1);
            const std::uint64_t pairs[4]
                = { std::uint64_t(_mm_cvtsi128_si64(lo)), std::uint64_t(_mm_extract_epi64(lo, 1)),
                      std::uint64_t(_mm_cvtsi128_si64(hi)), std::uint64_t(_mm_extract_epi64(hi, 1)) };
            for (int k = 0; k < 4; ++k) {
                row[p + 2 * k] = src[std::uint32_t(pairs[k])];
                row[p + 2 * k + 1] = src[pairs[k] >> 32];
            }
            p0 = _mm256_add_pd(p0, eight);
        }
        return p;
    }
#endif
};

// The free turn's own threads: they never expire, so that a turn costs no thread starts
// (RunRowChunks starts its threads every time).
QThreadPool &turnPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(8);
        return p;
    }();
    return *pool;
}

// rows(first, end) over rows 0 .. height - 1 in chunks of RowChunkRows, as RunRowChunks
// hands them out, on `threads` threads of the pool and the calling one.
void runOnTurnPool(int height, int threads, const std::function<void(int, int)> &rows)
{
    std::atomic<int> next { 0 };
    const auto loop = [&] {
        for (int first = next.fetch_add(RowChunkRows); first < height; first = next.fetch_add(RowChunkRows))
            rows(first, std::min(height, first + RowChunkRows));
    };
    int running = 0;
    std::mutex finishing;
    std::condition_variable finished;
    const auto helper = [&] {
        loop();
        const std::lock_guard lock(finishing);
        --running;
        finished.notify_one();
    };
    for (int t = 1; t < threads; ++t) {
        const std::lock_guard lock(finishing);
        if (!turnPool().tryStart(helper))
            break; // no thread to be had: the others take its rows
        ++running;
    }
    loop();
    std::unique_lock lock(finishing);
    finished.wait(lock, [&running] { return running == 0; });
}
} // namespace

QSize TurnedPictureSize(QSize Size, double Angle)
{
    if (!std::isfinite(Angle))
        return Size;
    double a = 0;
    switch (turnKind(Angle, a)) {
    case TTurnKind::Quarter:
    case TTurnKind::ThreeQuarters:
        return Size.transposed();
    case TTurnKind::Half:
    case TTurnKind::None:
        return Size;
    case TTurnKind::Free:
        break;
    }
    const auto [w, h] = freeTurnSize(Size.width(), Size.height(), a);
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    return QSize(int(std::min(w, most)), int(std::min(h, most)));
}

bool RotatePictureByAngle(QImage &Dest, const QImage &Src, TColor BackColor, double Angle)
{
    return RotateAboutCentre(Dest, Src, BackColor, -Angle);
}

bool RotateAboutCentre(QImage &Dest, const QImage &Src, TColor BackColor, double Angle)
{
    if (!IsPicture8(Src) || !std::isfinite(Angle))
        return false;
    double a = 0;
    const TTurnKind kind = turnKind(Angle, a);
    if (kind == TTurnKind::Quarter)
        return RotatePictureQuarter(Dest, Src, 90);
    if (kind == TTurnKind::ThreeQuarters)
        return RotatePictureQuarter(Dest, Src, -90);
    if (kind != TTurnKind::Free) {
        // No turn (or a half turn) keeps every cell: an exact copy, turned in place.
        QImage copy = Src.copy();
        if (copy.isNull())
            return false;
        if (kind == TTurnKind::Half)
            RotatePictureQuarter(copy, copy, 180);
        Dest = copy;
        return true;
    }

    // Free angle. A cell (i, j) covers [i, i + 1) x [j, j + 1) and the picture turns about
    // the middle of its outline. Dest is as large as the span of the turned outline corners
    // (rounded), so it holds the whole turned picture. Each Dest cell takes the Src cell
    // under its centre turned back (the nearest cell); cells that land outside Src show
    // BackColor. Turning counter-clockwise as stored (rows grow downwards) matches the
    // quarter turns above, so the result does not jump at the special angles.
    const int w = Src.width(), h = Src.height();
    const double c = std::cos(a), s = std::sin(a);
    const auto [dw, dh] = freeTurnSize(w, h, a);
    if (!ValidSide(dw) || !ValidSide(dh))
        return false;
    // Every cell is written below, so the new picture is not filled first. A Dest of the
    // size that no other picture shares takes the cells in its own memory: the fresh memory
    // of a large picture is prepared page by page by the system, which costs more than the
    // turn itself.
    QImage out;
    if (&Dest != &Src && Dest.size() == QSize(int(dw), int(dh)) && Dest.format() == QImage::Format_Indexed8
        && Dest.isDetached() && Dest.constBits() != Src.constBits())
        out = std::exchange(Dest, QImage());
    else
        out = NewIndexedPicture(int(dw), int(dh));
    if (out.isNull())
        return false;
    TPalette256 pal;
    GetBitmapPalette(Src, pal);
    SetBitmapPalette(out, pal);
    const TFreeTurn turn { Src.constBits(), Src.bytesPerLine(), w, h, c, s, dw, dh,
        std::uint8_t(IndexOfColor(pal, BackColor)) };
    std::uint8_t *base = out.bits();
    const qsizetype stride = out.bytesPerLine();
    // The width goes into the rows' work as a variable of its own: clang before 16 cannot
    // capture a structured binding, and the fuzz targets are built with clang.
    const std::int64_t width = dw;
    runOnTurnPool(int(dh), RowChunkThreads(dw, dh), [&](int q0, int q1) {
        turn.FillRows(base, stride, q0, q1);
        if (stride > width)
            for (int q = q0; q < q1; ++q)
                std::memset(base + qsizetype(q) * stride + width, 0, std::size_t(stride - width));
    });
    Dest = out;
    return true;
}

void RotateRectCorners(const TRect &R, const TPoint &Centre, std::array<TPoint, 4> &Corners, double Angle)
{
    const TPoint corners[4]
        = { { R.Left, R.Top }, { R.Right, R.Top }, { R.Right, R.Bottom }, { R.Left, R.Bottom } };
    const double c = std::cos(Angle), s = std::sin(Angle);
    for (int i = 0; i < 4; ++i)
        RotatePointSinCos(corners[i], Centre, Corners[i], c, s);
}

void GetPointsBounds(const TPoint *Points, int Count, TRect &R)
{
    if (!Points || Count <= 0) {
        R = {};
        return;
    }
    R = { Points[0].X, Points[0].Y, Points[0].X, Points[0].Y };
    for (int i = 1; i < Count; ++i) {
        R.Left = std::min(R.Left, Points[i].X);
        R.Top = std::min(R.Top, Points[i].Y);
        R.Right = std::max(R.Right, Points[i].X);
        R.Bottom = std::max(R.Bottom, Points[i].Y);
    }
}
