// The flood fill against its definition worked cell by cell (the 4-connected cells of the
// start's index), on patterns that make runs of every length, runs that wrap round others
// and rows longer than the word the scans read.
#include "core/picture/floodfill.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The fill as a search cell by cell: the picture it leaves, the count and the box.
TFillResult referenceFill(QImage &picture, QPoint start, std::uint8_t to)
{
    TFillResult result;
    const std::uint8_t from = picture.pixelIndex(start);
    if (from == to)
        return result;
    std::vector<QPoint> todo { start };
    picture.scanLine(start.y())[start.x()] = to;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++result.Changed;
        result.Box |= QRect(p, QSize(1, 1));
        for (const QPoint d : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint n = p + d;
            if (picture.rect().contains(n) && picture.constScanLine(n.y())[n.x()] == from) {
                picture.scanLine(n.y())[n.x()] = to;
                todo.push_back(n);
            }
        }
    }
    return result;
}

// Cells of index 1 with walls of index 2: `density` in 256 of the cells, in runs along the
// rows, so that the open cells form mazes, combs and islands.
QImage maze(int w, int h, unsigned density, std::uint32_t seed)
{
    QImage img = NewPicture(w, h, GreyPalette());
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            if (x % 3 == 0)
                seed = seed * 1664525U + 1013904223U;
            row[x] = (seed >> 24) < density ? 2 : 1;
        }
    }
    return img;
}

bool sameCells(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width())) != 0)
            return false;
    return true;
}

} // namespace

TEST(FloodFill, EveryConnectedCellAsTheDefinition)
{
    struct Case {
        int w, h;
        unsigned density;
    };
    const Case cases[] = { { 1, 1, 0 }, { 1, 40, 60 }, { 40, 1, 60 }, { 7, 5, 80 }, { 37, 29, 100 },
        { 64, 64, 0 }, { 100, 80, 70 }, { 131, 97, 110 }, { 300, 200, 90 } };
    for (const Case &c : cases)
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const QImage original = maze(c.w, c.h, c.density, seed);
            // Starts at the corners, the middle and a wall.
            for (const QPoint start : { QPoint(0, 0), QPoint(c.w - 1, c.h - 1), QPoint(c.w / 2, c.h / 2),
                     QPoint(c.w - 1, 0), QPoint(0, c.h - 1) }) {
                QImage filled = original.copy(), expected = original.copy();
                const TFillResult got = FloodFillIndex(filled, start, 7);
                const TFillResult want = referenceFill(expected, start, 7);
                EXPECT_TRUE(sameCells(filled, expected)) << c.w << " x " << c.h << " seed " << seed;
                EXPECT_EQ(got.Changed, want.Changed);
                EXPECT_EQ(got.Box, want.Box);
            }
        }
}

TEST(FloodFill, NothingChangesForTheSameIndexOrOutside)
{
    QImage img = maze(20, 10, 80, 3);
    const QImage before = img.copy();
    const std::uint8_t there = img.constScanLine(4)[5];
    EXPECT_EQ(FloodFillIndex(img, QPoint(5, 4), there).Changed, 0);
    EXPECT_EQ(FloodFillIndex(img, QPoint(20, 4), 9).Changed, 0);
    EXPECT_EQ(FloodFillIndex(img, QPoint(-1, 0), 9).Changed, 0);
    EXPECT_TRUE(FloodFillIndex(img, QPoint(3, 10), 9).Box.isEmpty());
    EXPECT_TRUE(sameCells(img, before));
}
