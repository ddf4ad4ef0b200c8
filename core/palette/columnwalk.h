#pragma once
// The walk the column scans share: columns still open walk down the picture together, row
// by row, so that every cell is read about once.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// From the row after `start`, every open column goes down while same(x, cell) holds; next[x]
// becomes the first row where it fails, or the picture's height for a column that never
// fails.
template <class Same>
void WalkOpenColumns(const QImage &bmp, int start, std::vector<int> &open, std::vector<int> &next, Same same)
{
    const int h = bmp.height();
    for (int yy = start + 1; yy < h && !open.empty(); ++yy) {
        const std::uint8_t *row = bmp.constScanLine(yy);
        std::size_t k = 0;
        for (int x : open)
            if (same(x, row[x]))
                open[k++] = x;
            else
                next[std::size_t(x)] = yy;
        open.resize(k);
    }
    for (int x : open)
        next[std::size_t(x)] = h;
}
