// The jump-start layout, splitting a picture into interleaved pieces and weaving pieces
// back together.

#include "core/picture/imageproc_internal.h"

#include "core/base/error.h"
#include "core/base/rowchunks.h"
#include "core/settings/uitexts.h"

#include <cstring>

using namespace imageproc;

// Builds the result in a separate picture and assigns it only at the end, so Dest may be Src
// itself; on failure Dest is untouched.
bool JumpStartPicture(QImage &Dest, const QImage &Src)
{
    if (!IsPicture8(Src))
        return false;
    const int w = Src.width(), h = Src.height();
    // For 5 by 5, rows 2..4 move to rows 0..2, and rows 0 and 1 move to rows 3 and 4, each laid
    // out as its columns 2..4 then 0..1.
    const int hw = w / 2, hw2 = w - hw, hh = h / 2, hh2 = h - hh;
    // Takes its likeness from Dest when Dest is already an 8-bit picture, otherwise from Src.
    QImage out = NewPictureLike(w, h, IsPicture8(Dest) ? Dest : Src);
    if (out.isNull())
        return false;
    // The lower half of Src goes on top, whole.
    for (int y = 0; y < hh2; ++y)
        std::memcpy(Row(out, y), Row(Src, hh + y), size_t(w));
    // The upper half goes below it with its left and right halves exchanged.
    for (int y = 0; y < hh; ++y) {
        const std::uint8_t *src = Row(Src, y);
        std::uint8_t *dst = Row(out, hh2 + y);
        std::memcpy(dst, src + hw, size_t(hw2));
        std::memcpy(dst + hw2, src, size_t(hw));
    }
    Dest = out;
    return true;
}

// Column x of Src goes to piece x % Count at column x / Count; Pieces is replaced only once every
// piece has been made.
bool SplitPicture(TBmpArray &Pieces, int Count, const QImage &Src, QString *error)
{
    if (!IsPicture8(Src))
        return Fail(error, GetUiMessage(UiKey::String::SplitNotPicture));
    const int w = Src.width(), h = Src.height();
    if (Count < 1)
        return Fail(error, GetUiMessage(UiKey::String::SplitPartCount).arg(Count));
    // The width is rounded up: w = 10 and Count = 3 give 4, so piece 0 holds columns 0, 3, 6 and
    // 9, while pieces 1 and 2 fill only their first three columns.
    const int pieceWidth = (w - 1) / Count + 1;
    TBmpArray pieces(static_cast<size_t>(Count));
    for (QImage &piece : pieces) {
        piece = NewPictureLike(pieceWidth, h, Src);
        if (piece.isNull())
            return Fail(error, GetUiMessage(UiKey::String::SplitNoMemory).arg(Count).arg(pieceWidth).arg(h));
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *src = Row(Src, y);
        // When Count exceeds w, the pieces from w on get no cells.
        for (int i = 0; i < Count && i < w; ++i) {
            std::uint8_t *dst = Row(pieces[size_t(i)], y);
            for (int x = i, c = 0; x < w; x += Count, ++c)
                dst[c] = src[x];
        }
    }
    Pieces = std::move(pieces);
    return true;
}

// Weaves pieces that lie side by side in Src, PieceWidth wide and Gap apart: result column x reads
// piece x % Count at its column x / Count.
bool CopyPicturePart(QImage &Dest, const QImage &Src, const TPalette256 &Palette, int Count, int Gap,
    int PieceWidth, int Height)
{
    // The product is checked in long long before it is used as an int.
    if (!IsPicture8(Src) || Count < 1 || PieceWidth < 1 || !ValidSide((long long)Count * PieceWidth)
        || !ValidSide(Height))
        return false;
    const int dw = Count * PieceWidth;
    QImage out = NewPicture(dw, Height, Palette);
    if (out.isNull())
        return false;
    for (int y = 0; y < Height && y < Src.height(); ++y) {
        const std::uint8_t *src = Row(Src, y);
        std::uint8_t *dst = Row(out, y);
        for (int x = 0; x < dw; ++x) {
            // With Count = 2, PieceWidth = 3 and Gap = 1, x = 0..5 reads columns 0, 4, 1, 5, 2 and
            // 6.
            const long long sx = (long long)(x % Count) * ((long long)PieceWidth + Gap) + x / Count;
            // Cells whose source lies outside Src, and rows below Src's height, are not written.
            if (sx >= 0 && sx < Src.width())
                dst[x] = src[sx];
        }
    }
    Dest = out;
    return true;
}

// Column c of picture i becomes column c * count + i; Maps is either empty or holds one index map
// per picture, applied to that picture's cells.
bool InterleavePictureColumns(
    QImage &Dest, const QList<QImage> &Pictures, const TPalette256 &Palette, std::span<const TIndexMap> Maps)
{
    const qsizetype count = Pictures.size();
    if (count < 1 || (!Maps.empty() && qsizetype(Maps.size()) != count))
        return false;
    const int w = Pictures.front().width(), h = Pictures.front().height();
    for (const QImage &p : Pictures)
        if (!IsPicture8(p) || p.width() != w || p.height() != h)
            return false;
    if (!ValidSide((long long)count * w) || !ValidSide(h))
        return false;
    QImage out = NewPicture(int(count * w), h, Palette);
    if (out.isNull())
        return false;
    const int n = int(count);
    // Rows are independent and go to several threads, their addresses taken from the
    // result's cells first.
    std::uint8_t *bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    RunRowChunks(h, RowChunkThreads(qint64(count) * w, h), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::uint8_t *dst = bits + y * stride;
            for (int i = 0; i < n; ++i) {
                const std::uint8_t *src = Pictures[i].constScanLine(y);
                // With three pictures, picture 1's column 2 lands at column 7.
                std::uint8_t *to = dst + i;
                if (Maps.empty()) {
                    for (int c = 0; c < w; ++c)
                        to[std::size_t(c) * n] = src[c];
                } else {
                    const TIndexMap map = Maps[std::size_t(i)];
                    for (int c = 0; c < w; ++c)
                        to[std::size_t(c) * n] = map[src[c]];
                }
            }
        }
    });
    Dest = out;
    return true;
}
