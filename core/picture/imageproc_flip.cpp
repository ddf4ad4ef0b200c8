// Mirrors, links and rectangle flips: exchanges and copies of cells within one picture.

#include "core/picture/imageproc_internal.h"

#include "core/base/rowchunks.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace imageproc;

namespace {
// to[n - 1 - i] = from[i] for i below n, eight cells at a time; the two do not overlap.
void copyReversed(const std::uint8_t *__restrict from, std::uint8_t *__restrict to, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t cells;
        std::memcpy(&cells, from + i, sizeof cells);
        cells = __builtin_bswap64(cells);
        std::memcpy(to + n - 8 - i, &cells, sizeof cells);
    }
    for (; i < n; ++i)
        to[n - 1 - i] = from[i];
}

// Reverses [first, last) in place, eight cells from either end at a time.
void reverseCells(std::uint8_t *first, std::uint8_t *last)
{
    while (last - first >= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, first, sizeof head);
        std::memcpy(&tail, last - 8, sizeof tail);
        head = __builtin_bswap64(head);
        tail = __builtin_bswap64(tail);
        std::memcpy(first, &tail, sizeof tail);
        std::memcpy(last - 8, &head, sizeof head);
        first += 8;
        last -= 8;
    }
    std::reverse(first, last);
}

// Copies each row's left half over its mirror image in the right half (leftOntoRight) or
// the right half over the left; an odd width's middle cell stays.
bool mirrorColumns(QImage &Bmp, bool leftOntoRight)
{
    if (!IsPicture8(Bmp))
        return false;
    const int w = Bmp.width(), half = w / 2;
    // Rows are independent: a large picture goes to several threads, its row addresses
    // taken from one detached picture first.
    std::uint8_t *bits = Bmp.bits();
    const qsizetype stride = Bmp.bytesPerLine();
    RunRowChunks(Bmp.height(), RowChunkThreads(w, Bmp.height()), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::uint8_t *left = bits + y * stride;
            std::uint8_t *right = left + w - half;
            copyReversed(leftOntoRight ? left : right, leftOntoRight ? right : left, half);
        }
    });
    return true;
}
} // namespace

bool MirrorLeftToRight(QImage &Bmp)
{
    return mirrorColumns(Bmp, true);
}

bool MirrorRightToLeft(QImage &Bmp)
{
    return mirrorColumns(Bmp, false);
}

namespace {

// Copies each row of one half over its mirror image in the other: the top half down
// (topDown) or the bottom half up; a middle row stays.
bool mirrorRows(QImage &Bmp, bool topDown)
{
    if (!IsPicture8(Bmp))
        return false;
    const int h = Bmp.height(), w = Bmp.width();
    for (int y = 0; y <= (h - 1) / 2; ++y)
        if (h - 1 - y != y) {
            std::uint8_t *top = Row(Bmp, y);
            std::uint8_t *bottom = Row(Bmp, h - 1 - y);
            std::memcpy(topDown ? bottom : top, topDown ? top : bottom, size_t(w));
        }
    return true;
}

} // namespace

bool MirrorTopToBottom(QImage &Bmp)
{
    return mirrorRows(Bmp, true);
}

bool MirrorBottomToTop(QImage &Bmp)
{
    return mirrorRows(Bmp, false);
}

bool LinkPictureLeftRight(QImage &Bmp)
{
    if (!IsPicture8(Bmp))
        return false;
    const int w = Bmp.width();
    const int other = (w - 1) / 2 + 1; // first column of the right half
    std::uint8_t *bits = Bmp.bits();
    const qsizetype stride = Bmp.bytesPerLine();
    RunRowChunks(Bmp.height(), RowChunkThreads(w, Bmp.height()), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::uint8_t *row = bits + y * stride;
            std::swap_ranges(row, row + w / 2, row + other);
        }
    });
    return true;
}

bool LinkPictureTopBottom(QImage &Bmp)
{
    if (!IsPicture8(Bmp))
        return false;
    const int h = Bmp.height(), w = Bmp.width();
    if (h == 1)
        return true;
    std::vector<std::uint8_t> buffer(static_cast<size_t>(w));
    for (int y = 0; y < h / 2; ++y) {
        const int partner = std::min(h - 1, (h - 1) / 2 + 1 + y);
        std::memcpy(buffer.data(), Row(Bmp, y), size_t(w));
        std::memcpy(Row(Bmp, y), Row(Bmp, partner), size_t(w));
        std::memcpy(Row(Bmp, partner), buffer.data(), size_t(w));
    }
    return true;
}

void FlipRectLeftRight(QImage &Bmp, const TRect &Box)
{
    TRect b;
    if (!IsPicture8(Bmp) || !ClampBox(Bmp, Box, b))
        return;
    // Rows are independent: a large box goes to several threads, its row addresses taken
    // from one detached picture first.
    std::uint8_t *bits = Bmp.bits();
    const qsizetype stride = Bmp.bytesPerLine();
    RunRowChunks(b.Height(), RowChunkThreads(b.Width(), b.Height()), [&](int first, int end) {
        for (int y = b.Top + first; y < b.Top + end; ++y) {
            std::uint8_t *row = bits + y * stride;
            reverseCells(row + b.Left, row + b.Right);
        }
    });
}

void FlipRectTopBottom(QImage &Bmp, const TRect &Box)
{
    TRect b;
    if (!IsPicture8(Bmp) || !ClampBox(Bmp, Box, b))
        return;
    for (int y = b.Top; y < b.Top + b.Height() / 2; ++y) {
        std::uint8_t *upper = Row(Bmp, y) + b.Left;
        std::uint8_t *lower = Row(Bmp, b.Bottom - 1 - (y - b.Top)) + b.Left;
        std::swap_ranges(upper, upper + b.Width(), lower);
    }
}

namespace {
// Whether row a read backwards is row b over n cells.
bool rowIsReversed(const std::uint8_t *a, const std::uint8_t *b, int n)
{
    for (int x = 0; x < n; ++x)
        if (a[x] != b[n - 1 - x])
            return false;
    return true;
}
} // namespace

bool TurnKeepsCells(const QImage &Bmp, TPictureTurn Turn, const TRect &Box)
{
    TRect b;
    if (!IsPicture8(Bmp) || !ClampBox(Bmp, Box, b) || Turn == TPictureTurn::QuarterLeft
        || Turn == TPictureTurn::QuarterRight)
        return false;
    if (Turn == TPictureTurn::HalfTurn)
        b = TRect { 0, 0, Bmp.width(), Bmp.height() };
    const int w = b.Width();
    for (int y = b.Top; y < b.Bottom; ++y) {
        const std::uint8_t *row = Bmp.constScanLine(y) + b.Left;
        const std::uint8_t *mirror = Bmp.constScanLine(b.Bottom - 1 - (y - b.Top)) + b.Left;
        const bool kept = Turn == TPictureTurn::FlipLeftRight ? rowIsReversed(row, row, w)
            : Turn == TPictureTurn::FlipTopBottom             ? std::memcmp(row, mirror, std::size_t(w)) == 0
                                                              : rowIsReversed(row, mirror, w);
        if (!kept)
            return false;
    }
    return true;
}

namespace {
// The row of the picture before that row y of the command's result starts from (the
// column commands work within each row, the row commands move whole rows).
int sourceRow(TRowCommand command, int y, int h)
{
    switch (command) {
    case TRowCommand::MirrorTopToBottom:
        return y > h - 1 - y ? h - 1 - y : y;
    case TRowCommand::MirrorBottomToTop:
        return y < h - 1 - y ? h - 1 - y : y;
    case TRowCommand::LinkTopBottom: {
        // Rows y and (h - 1) / 2 + 1 + y change places for y below h / 2.
        const int other = (h - 1) / 2 + 1;
        return y < h / 2 ? other + y : y >= other ? y - other : y;
    }
    case TRowCommand::JumpStart:
        return (y + h / 2) % h;
    default:
        return y;
    }
}
} // namespace

void MakeCommandRow(TRowCommand command, const QImage &Bmp, int y, std::uint8_t *out)
{
    const int w = Bmp.width(), h = Bmp.height(), half = w / 2;
    const std::uint8_t *row = Bmp.constScanLine(sourceRow(command, y, h));
    switch (command) {
    case TRowCommand::MirrorLeftToRight:
        std::memcpy(out, row, std::size_t(w - half));
        copyReversed(row, out + w - half, half);
        return;
    case TRowCommand::MirrorRightToLeft:
        std::memcpy(out + half, row + half, std::size_t(w - half));
        copyReversed(row + w - half, out, half);
        return;
    case TRowCommand::LinkLeftRight: {
        const int other = (w - 1) / 2 + 1;
        std::memcpy(out, row + other, std::size_t(half));
        std::memcpy(out + half, row + half, std::size_t(other - half));
        std::memcpy(out + other, row, std::size_t(half));
        return;
    }
    case TRowCommand::JumpStart:
        // The upper half goes below the lower one with its left and right halves exchanged.
        if (y >= h - h / 2) {
            std::memcpy(out, row + half, std::size_t(w - half));
            std::memcpy(out + (w - half), row, std::size_t(half));
            return;
        }
        break;
    default:
        break;
    }
    std::memcpy(out, row, std::size_t(w));
}

namespace {
// Jump start on the picture's own cells: the rows turned round by half the height, then the
// rows that came from the upper half turned round by half the width.
bool jumpStartInPlace(QImage &Bmp)
{
    const int w = Bmp.width(), h = Bmp.height();
    if (h > 1 && !ShiftPictureInPlace(Bmp, h / 2, true))
        return false;
    if (w > 1)
        for (int y = h - h / 2; y < h; ++y) {
            std::uint8_t *row = Bmp.scanLine(y);
            std::rotate(row, row + w / 2, row + w);
        }
    return true;
}
} // namespace

bool RunRowCommand(TRowCommand command, QImage &Bmp)
{
    switch (command) {
    case TRowCommand::MirrorLeftToRight:
        return MirrorLeftToRight(Bmp);
    case TRowCommand::MirrorRightToLeft:
        return MirrorRightToLeft(Bmp);
    case TRowCommand::MirrorTopToBottom:
        return MirrorTopToBottom(Bmp);
    case TRowCommand::MirrorBottomToTop:
        return MirrorBottomToTop(Bmp);
    case TRowCommand::LinkLeftRight:
        return LinkPictureLeftRight(Bmp);
    case TRowCommand::LinkTopBottom:
        return LinkPictureTopBottom(Bmp);
    case TRowCommand::JumpStart:
        return IsPicture8(Bmp) && jumpStartInPlace(Bmp);
    }
    return false;
}
