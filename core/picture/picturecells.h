#pragma once
// Cell memory of a picture that the program holds itself rather than QImage: a decoder
// can fill it and the 8-bit conversion can then write the 8-bit cells over the decoded
// ones and hand the same memory, shrunk, to the result, so that a large picture needs no
// second block of fresh memory. Large blocks are asked for in huge pages where the
// system offers them on request: the system then prepares the memory 2 MB at a time
// instead of page by page, which takes a good part of the time of decoding a large
// picture.

#include <QImage>

#include <cstdlib>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

struct TFreeCells {
    void operator()(uchar *cells) const { std::free(cells); }
};
// A block from std::malloc or std::aligned_alloc.
using TPictureCells = std::unique_ptr<uchar, TFreeCells>;

constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// A block of at least `bytes` in whole huge pages, asked for in huge pages (a request: where
// the system refuses it, the block is ordinary memory); null when there is not enough
// memory. Freed with std::free.
inline uchar *AllocateHugePageCells(std::size_t bytes)
{
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    auto *cells = static_cast<uchar *>(std::aligned_alloc(HugePageBytes, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (cells)
        madvise(cells, rounded, MADV_HUGEPAGE);
#endif
    return cells;
}

// A picture of the size and format over new cells: width x 4 bytes a row, 32-bit formats
// only. The picture only borrows the cells: it must be gone before `cells` lets them go.
// A null picture, and no cells, when there is not enough memory.
inline QImage NewPictureOverCells(QSize size, QImage::Format format, TPictureCells &cells)
{
    const std::size_t stride = std::size_t(size.width()) * 4, bytes = stride * std::size_t(size.height());
    cells.reset(
        bytes >= HugePageBytes ? AllocateHugePageCells(bytes) : static_cast<uchar *>(std::malloc(bytes)));
    if (!cells)
        return QImage();
    QImage picture(cells.get(), size.width(), size.height(), qsizetype(stride), format);
    if (picture.isNull())
        cells.reset();
    return picture;
}

// An 8-bit picture of width x height cells, not filled, that owns its cells like any other
// picture. The system's allocator maps a block of a picture's size anew whenever no freed
// block of that size is at hand (a document just opened has none), and the system then
// prepares it page by page on its first writing, which can cost more than the command that
// fills it: a block of more than FreshCellBytes is asked for in huge pages (it still comes
// from the allocator, which hands back a freed block as warm as before). Smaller blocks come
// from the allocator plainly. A null picture when there is not enough memory.
constexpr std::size_t FreshCellBytes = std::size_t(8) << 20;
QImage NewIndexedPicture(int width, int height);
// The same, except that a large picture may take the cells a large picture freed a moment
// ago left (prepared memory, still holding what that picture held), so that it costs no
// fresh pages: for a caller that writes every cell and the ends of every row.
QImage ReusedIndexedPicture(int width, int height);
