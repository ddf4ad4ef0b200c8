#include "core/picture/picturecells.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

// A large picture's cells and their size, so that they can be kept when it is freed.
struct TCellBlock {
    uchar *Cells = nullptr;
    std::size_t Bytes = 0;
};

// The cells of the last large picture freed, kept for the next one of about its size: they
// are prepared memory already, where a fresh block is prepared by the system 2 MB at a
// time on its first writing. One block of at most MostKeptBytes is kept, so that what
// stays in memory unused is bounded.
constexpr std::size_t MostKeptBytes = std::size_t(256) << 20;

class TKeptCells {
public:
    void Put(TCellBlock block)
    {
        if (block.Bytes > MostKeptBytes) {
            std::free(block.Cells);
            return;
        }
        std::unique_lock lock(m_mutex);
        std::swap(block, m_kept);
        lock.unlock();
        std::free(block.Cells);
    }
    // A kept block of at least bytes and at most a quarter more; null when none is.
    TCellBlock Take(std::size_t bytes)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_kept.Cells || m_kept.Bytes < bytes || m_kept.Bytes - bytes > bytes / 4)
            return {};
        return std::exchange(m_kept, TCellBlock());
    }

private:
    std::mutex m_mutex;
    TCellBlock m_kept;
};

TKeptCells &keptCells()
{
    // Never destroyed: a picture may be freed while the program ends.
    static auto *kept = new TKeptCells;
    return *kept;
}

void freeBlock(void *info)
{
    auto *block = static_cast<TCellBlock *>(info);
    keptCells().Put(*block);
    delete block;
}

QImage pictureOverBlock(TCellBlock block, int width, int height, std::size_t stride)
{
    auto *info = new TCellBlock(block);
    QImage picture(block.Cells, width, height, qsizetype(stride), QImage::Format_Indexed8, freeBlock, info);
    if (picture.isNull()) {
        std::free(block.Cells);
        delete info;
    }
    return picture;
}

std::size_t rowStride(int width)
{
    return (std::size_t(width) + 3) & ~std::size_t(3);
}

} // namespace

QImage NewIndexedPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t stride = rowStride(width);
    const std::size_t bytes = stride * std::size_t(height);
    if (bytes <= FreshCellBytes)
        return QImage(width, height, QImage::Format_Indexed8);
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    uchar *cells = AllocateHugePageCells(bytes);
    if (!cells)
        return QImage();
    return pictureOverBlock({ cells, rounded }, width, height, stride);
}

QImage ReusedIndexedPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t stride = rowStride(width);
    const TCellBlock kept = keptCells().Take(stride * std::size_t(height));
    return kept.Cells ? pictureOverBlock(kept, width, height, stride) : NewIndexedPicture(width, height);
}
