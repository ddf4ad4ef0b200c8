#include "core/picture/picturecells.h"

namespace {
void freeCells(void *cells)
{
    std::free(cells);
}
} // namespace

QImage NewIndexedPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t stride = (std::size_t(width) + 3) & ~std::size_t(3);
    const std::size_t bytes = stride * std::size_t(height);
    if (bytes <= FreshCellBytes)
        return QImage(width, height, QImage::Format_Indexed8);
    uchar *cells = AllocateHugePageCells(bytes);
    if (!cells)
        return QImage();
    QImage picture(cells, width, height, qsizetype(stride), QImage::Format_Indexed8, freeCells, cells);
    if (picture.isNull())
        std::free(cells);
    return picture;
}
