// Resampling, cyclic shifts of the whole picture and of a box.

#include "core/picture/imageproc_internal.h"

#include "core/base/rowchunks.h"
#include "core/picture/picturecells.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

using namespace imageproc;

namespace {

// Source line of every destination line when n source lines are stretched onto m: the
// line under the destination line's centre, (2i + 1) n / 2m, where a centre exactly on a
// boundary goes to the line before it. Equal sizes map every line to itself, whole-number
// enlargements repeat every line equally often, and whole-number reductions keep the
// middle line of each group (the first of each pair when halving).
std::vector<int> stretchMap(int n, int m)
{
    std::vector<int> map(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        map[size_t(i)] = ResampleSourceLine(i, n, m);
    return map;
}

} // namespace

int ResampleSourceLine(int Index, int SrcCount, int DstCount)
{
    return int(((2LL * Index + 1) * SrcCount - 1) / (2LL * DstCount));
}

namespace {

// A picture of w x h cells for Dest: reuse's own cells when they have that size and nobody
// else holds them (reuse is then left null), else fresh memory, not filled.
QImage pictureFor(int w, int h, QImage *reuse)
{
    if (reuse && reuse->size() == QSize(w, h) && reuse->format() == QImage::Format_Indexed8
        && reuse->isDetached())
        return std::exchange(*reuse, QImage());
    return NewIndexedPicture(w, h);
}

// out(x, y) := src(cols[x], rows[y]) for every cell of out, on several threads; the row
// padding is cleared, so every byte of out is written once. Row addresses are taken before
// the threads start, so that none touches the pictures' sharing. A row that repeats the
// one above is copied from it, within a chunk (the first row of a chunk is always made).
void sampleLines(QImage &out, const QImage &src, const std::vector<int> &rows, const std::vector<int> &cols)
{
    const int w = out.width(), h = out.height();
    std::uint8_t *outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const std::uint8_t *srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();
    RunRowChunks(h, RowChunkThreads(w, h), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::uint8_t *dst = outBits + y * outStride;
            std::memset(dst + w, 0, size_t(outStride - w));
            if (y > first && rows[size_t(y)] == rows[size_t(y) - 1]) {
                std::memcpy(dst, dst - outStride, size_t(w));
                continue;
            }
            const std::uint8_t *from = srcBits + rows[size_t(y)] * srcStride;
            for (int x = 0; x < w; ++x)
                dst[x] = from[cols[size_t(x)]];
        }
    });
}

// The first line of m stretched lines that shows each of the n source lines; empty when
// some source line is not shown (a reduction).
std::vector<int> firstShowing(int n, int m)
{
    std::vector<int> first(size_t(n), -1);
    for (int i = m - 1; i >= 0; --i)
        first[size_t(ResampleSourceLine(i, n, m))] = i;
    if (std::find(first.begin(), first.end(), -1) != first.end())
        return {};
    return first;
}

} // namespace

bool StretchPicture(QImage &Dest, const QImage &Src, int NewWidth, int NewHeight, QImage *Reuse)
{
    if (!IsPicture8(Src) || !ValidSide(NewWidth) || !ValidSide(NewHeight))
        return false;
    // Every cell is written, so the picture is not filled first: the threads touch its
    // memory once.
    QImage out = pictureFor(NewWidth, NewHeight, Reuse);
    if (out.isNull())
        return false;
    out.setColorTable(Src.colorTable());
    sampleLines(out, Src, stretchMap(Src.height(), NewHeight), stretchMap(Src.width(), NewWidth));
    Dest = out;
    return true;
}

bool StretchIsReversible(QSize From, QSize To)
{
    return To.width() >= From.width() && To.height() >= From.height();
}

bool UnstretchPicture(QImage &Dest, const QImage &Src, int OldWidth, int OldHeight, QImage *Reuse)
{
    if (!IsPicture8(Src) || !ValidSide(OldWidth) || !ValidSide(OldHeight)
        || !StretchIsReversible(QSize(OldWidth, OldHeight), Src.size()))
        return false;
    const std::vector<int> rows = firstShowing(OldHeight, Src.height());
    const std::vector<int> cols = firstShowing(OldWidth, Src.width());
    if (rows.empty() || cols.empty())
        return false;
    QImage out = pictureFor(OldWidth, OldHeight, Reuse);
    if (out.isNull())
        return false;
    out.setColorTable(Src.colorTable());
    sampleLines(out, Src, rows, cols);
    Dest = out;
    return true;
}

bool ResamplePicture(
    QImage &Dest, const QImage &Src, int NewWidth, int NewHeight, const TPalette256 &Palette, bool Stretch)
{
    if (!IsPicture8(Src) || !ValidSide(NewWidth) || !ValidSide(NewHeight))
        return false;
    QImage out;
    if (Stretch) {
        if (!StretchPicture(out, Src, NewWidth, NewHeight))
            return false;
        SetBitmapPalette(out, Palette);
    } else {
        // Every byte is written once: the kept cells copied, the rest of each row cleared.
        out = NewIndexedPicture(NewWidth, NewHeight);
        if (out.isNull())
            return false;
        SetBitmapPalette(out, Palette);
        const int cw = std::min(Src.width(), NewWidth), ch = std::min(Src.height(), NewHeight);
        const qsizetype stride = out.bytesPerLine();
        for (int y = 0; y < NewHeight; ++y) {
            std::uint8_t *row = Row(out, y);
            const int kept = y < ch ? cw : 0;
            if (kept)
                std::memcpy(row, Row(Src, y), size_t(kept));
            std::memset(row + kept, 0, size_t(stride - kept));
        }
    }
    Dest = out;
    return true;
}

bool CopyBitmapIfSameSize(QImage &Dest, const QImage &Src)
{
    if (!IsPicture8(Dest) || !IsPicture8(Src) || Dest.size() != Src.size())
        return false;
    if (&Dest == &Src)
        return true;
    for (int y = 0; y < Src.height(); ++y)
        std::memcpy(Row(Dest, y), Row(Src, y), size_t(Src.width()));
    return true;
}

namespace {
enum class TShiftAxis { Rows, Columns };

// The picture moved round by N rows up or N columns left; N must leave at least one line
// where it was, so a shift by the whole size is refused rather than taken as none.
bool shiftPicture(QImage &Dest, const QImage &Src, int N, TShiftAxis axis)
{
    const int h = Src.height(), w = Src.width();
    if (!IsPicture8(Src) || N <= 0 || N > (axis == TShiftAxis::Rows ? h : w) - 1)
        return false;
    QImage out = NewPictureLike(w, h, Src);
    if (out.isNull())
        return false;
    for (int y = 0; y < h; ++y) {
        std::uint8_t *dst = Row(out, y);
        if (axis == TShiftAxis::Rows) {
            std::memcpy(dst, Row(Src, (y + N) % h), size_t(w));
        } else {
            const std::uint8_t *src = Row(Src, y);
            std::memcpy(dst, src + N, size_t(w - N));
            std::memcpy(dst + (w - N), src, size_t(N));
        }
    }
    Dest = out;
    return true;
}
} // namespace

bool ShiftPictureRows(QImage &Dest, const QImage &Src, int N)
{
    return shiftPicture(Dest, Src, N, TShiftAxis::Rows);
}

bool ShiftPictureColumns(QImage &Dest, const QImage &Src, int N)
{
    return shiftPicture(Dest, Src, N, TShiftAxis::Columns);
}

bool ShiftPictureInPlace(QImage &Bmp, int N, bool Rows)
{
    if (!IsPicture8(Bmp) || N <= 0 || N > (Rows ? Bmp.height() : Bmp.width()) - 1)
        return false;
    const int h = Bmp.height(), w = Bmp.width();
    std::uint8_t *bits = Bmp.bits();
    const qsizetype stride = Bmp.bytesPerLine();
    if (Rows) {
        // Every row moves once, along the cycles of the shift, with one row held aside per
        // cycle: row y takes row y + N.
        std::vector<std::uint8_t> held(static_cast<size_t>(w));
        for (int start = 0, cycles = std::gcd(N, h); start < cycles; ++start) {
            std::memcpy(held.data(), bits + start * stride, size_t(w));
            int y = start;
            for (int from = (y + N) % h; from != start; y = from, from = (from + N) % h)
                std::memcpy(bits + y * stride, bits + from * stride, size_t(w));
            std::memcpy(bits + y * stride, held.data(), size_t(w));
        }
        return true;
    }
    // A row at a time through a copy of it, which stays in the cache.
    RunRowChunks(h, RowChunkThreads(w, h), [&](int first, int end) {
        std::vector<std::uint8_t> row(static_cast<size_t>(w));
        for (int y = first; y < end; ++y) {
            std::uint8_t *cells = bits + y * stride;
            std::memcpy(row.data(), cells, size_t(w));
            std::memcpy(cells, row.data() + N, size_t(w - N));
            std::memcpy(cells + (w - N), row.data(), size_t(N));
        }
    });
    return true;
}

void MoveRegionPixels(QImage &Bmp, const TRect &Box, int Code)
{
    TRect b;
    if (!IsPicture8(Bmp) || !ClampBox(Bmp, Box, b))
        return;
    const int top = b.Top, bottom = b.Bottom - 1; // the box's first and last row
    const size_t span = size_t(b.Width());
    if (Code == 1 || Code == -1) {
        // Rows of the box move one row down (1) or up (-1), cyclically.
        std::vector<std::uint8_t> kept(span);
        if (Code == 1) {
            std::memcpy(kept.data(), Row(Bmp, bottom) + b.Left, span);
            for (int y = bottom; y > top; --y)
                std::memcpy(Row(Bmp, y) + b.Left, Row(Bmp, y - 1) + b.Left, span);
            std::memcpy(Row(Bmp, top) + b.Left, kept.data(), span);
        } else {
            std::memcpy(kept.data(), Row(Bmp, top) + b.Left, span);
            for (int y = top; y < bottom; ++y)
                std::memcpy(Row(Bmp, y) + b.Left, Row(Bmp, y + 1) + b.Left, span);
            std::memcpy(Row(Bmp, bottom) + b.Left, kept.data(), span);
        }
        return;
    }
    // Columns: every row of the box but its first, which stays (the caller passes the box one
    // row higher).
    for (int y = top + 1; y <= bottom; ++y) {
        std::uint8_t *row = Row(Bmp, y) + b.Left;
        if (Code == 2)
            std::rotate(row, row + 1, row + span); // one left, the left cell comes back at the right
        else
            std::rotate(row, row + span - 1, row + span); // one right
    }
}
