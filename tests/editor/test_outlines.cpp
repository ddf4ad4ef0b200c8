// The plain-weave and multi-needle outlines: which cells each turns, on small pictures whose
// answer can be read off by hand, and the run on a grid as one undoable step.
#include "editor/technique/outlines.h"

#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using TCells = std::set<std::pair<int, int>>;

TCells asSet(const TLineArray &cells)
{
    TCells out;
    for (const TPoint &c : cells)
        out.insert({ c.X, c.Y });
    return out;
}

class Outlines : public TPatternGridFixture { };

using TSketchPoints = std::vector<std::tuple<int, int, int>>;

// The multi-needle outline as it reads: every block counted cell by cell, the cells of the
// blocks turned to the fore index listed first.
TSketchPoints plainMultiSketch(const QImage &picture, int fore, int needles, int shuttles)
{
    TSketchPoints toFore, toOther;
    for (int top = 0; top < picture.height(); top += shuttles)
        for (int left = 0; left < picture.width(); left += needles) {
            const int bottom = std::min(picture.height(), top + shuttles);
            const int right = std::min(picture.width(), left + needles);
            int foreCount = 0, otherCount = 0, lastOther = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const int v = picture.pixelIndex(x, y);
                    foreCount += v == fore;
                    otherCount += v != fore;
                    lastOther = v != fore ? v : lastOther;
                }
            if (foreCount == 0 || otherCount == 0)
                continue;
            const int value = foreCount > otherCount ? fore : lastOther;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (picture.pixelIndex(x, y) != value)
                        (value == fore ? toFore : toOther).emplace_back(x, y, value);
        }
    toFore.insert(toFore.end(), toOther.begin(), toOther.end());
    return toFore;
}

// The plain-weave outline as it reads: every other cell of the rows of the selection's box,
// listed when it is fore with back among its four neighbours (across the edges), row by row.
std::vector<std::pair<int, int>> plainTabbySketch(
    const QImage &picture, int fore, int back, const QRegion &selection, TSketchStart start)
{
    const int w = picture.width(), h = picture.height();
    const QRect box = selection.isEmpty() ? picture.rect() : selection.boundingRect() & picture.rect();
    std::vector<std::pair<int, int>> out;
    const auto at = [&](int x, int y) { return picture.pixelIndex((x + w) % w, (y + h) % h); };
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool turn = ((x + y + (start == TSketchStart::Single ? 1 : 0)) & 1) == 0;
            const bool edge = at(x - 1, y) == back || at(x + 1, y) == back || at(x, y - 1) == back
                || at(x, y + 1) == back;
            if (turn && at(x, y) == fore && edge && (selection.isEmpty() || selection.contains(QPoint(x, y))))
                out.emplace_back(x, y);
        }
    return out;
}

} // namespace

// Pictures of every width around a machine word and the picture's edges, flat and noisy,
// with and without a selection: the same cells in the same order as the plain reading.
TEST_F(Outlines, PlainWeaveOutlineMatchesTheCellByCellReading)
{
    TTestNoise next(7);
    const struct {
        const char *name;
        int w, h;
        int kind; // 0 flat areas, 1 noise of four indexes
        QRegion selection;
    } cases[] = {
        { "one cell", 1, 1, 1, {} },
        { "one column", 1, 9, 1, {} },
        { "two columns", 2, 7, 1, {} },
        { "one row", 23, 1, 1, {} },
        { "word and a bit, flat", 9, 12, 0, {} },
        { "odd width, noise", 67, 41, 1, {} },
        { "wide, flat", 300, 70, 0, {} },
        { "selection inside", 67, 41, 1, QRegion(3, 5, 50, 30) },
        { "selection at the right edge", 67, 41, 1, QRegion(60, 0, 7, 41) },
        { "two rectangles", 67, 41, 1, QRegion(1, 1, 20, 10) + QRegion(30, 20, 17, 15) },
    };
    for (const auto &c : cases) {
        QImage picture = NewPicture(c.w, c.h, GreyPalette());
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                picture.scanLine(y)[x] = std::uint8_t(c.kind == 0 ? (x / 5 + y / 3) % 3 : int(next() % 4));
        for (const TSketchStart start : { TSketchStart::Single, TSketchStart::Double }) {
            SCOPED_TRACE(std::string(c.name) + (start == TSketchStart::Single ? " single" : " double"));
            std::vector<std::pair<int, int>> got;
            for (const TPoint &p : TabbySketchCells(picture, 1, 0, c.selection, start))
                got.emplace_back(p.X, p.Y);
            EXPECT_EQ(got, plainTabbySketch(picture, 1, 0, c.selection, start));
        }
    }
}

TEST_F(Outlines, PlainWeaveOutlineTurnsEveryOtherEdgeCell)
{
    // Fore 1, back 0; 2 is neither. Edge cells of the 5 x 3 picture: (1,0) (3,0) (1,1) (3,1)
    // beside the back columns, (0,2) and (4,2) under back cells.
    const QImage fiveByThree = MakePicture({ { 0, 1, 1, 1, 0 }, { 0, 1, 1, 1, 0 }, { 1, 1, 2, 1, 1 } });
    // A one-cell line down a back ground, and a row whose last cell touches the back colour
    // only across the right edge (the pattern repeats).
    const QImage line = MakePicture({ { 0, 1, 0 }, { 0, 1, 0 }, { 0, 1, 0 }, { 0, 1, 0 } });
    const QImage wrapRow = MakePicture({ { 0, 1, 1, 1 } });
    const struct {
        const char *name;
        const QImage &picture;
        QRegion selection;
        TSketchStart start;
        TCells expected;
    } cases[] = {
        { "5x3 single", fiveByThree, {}, TSketchStart::Single, { { 1, 0 }, { 3, 0 } } },
        { "5x3 double", fiveByThree, {}, TSketchStart::Double, { { 1, 1 }, { 3, 1 }, { 0, 2 }, { 4, 2 } } },
        { "line single", line, {}, TSketchStart::Single, { { 1, 0 }, { 1, 2 } } },
        { "line double", line, {}, TSketchStart::Double, { { 1, 1 }, { 1, 3 } } },
        { "across the edge", wrapRow, {}, TSketchStart::Single, { { 1, 0 }, { 3, 0 } } },
        { "selected columns", fiveByThree, QRegion(0, 0, 2, 3), TSketchStart::Double,
            { { 1, 1 }, { 0, 2 } } },
        { "two selected cells", fiveByThree, QRegion(1, 1, 1, 1) + QRegion(4, 2, 1, 1), TSketchStart::Double,
            { { 1, 1 }, { 4, 2 } } },
        { "selection off the picture", fiveByThree, QRegion(10, 10, 4, 4), TSketchStart::Double, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asSet(TabbySketchCells(c.picture, 1, 0, c.selection, c.start)), c.expected);
    }
}

TEST_F(Outlines, MultiNeedleBlocksBecomeOneColour)
{
    const struct {
        const char *name;
        QImage picture;
        std::vector<TMultiSketchPoint> expected; // in the order of the list
    } cases[] = {
        // Two fore, two others: the tie goes to the last other colour met (3, in row 1).
        { "tie", MakePicture({ { 1, 0 }, { 3, 1 } }), { { 0, 0, 3 }, { 1, 0, 3 }, { 1, 1, 3 } } },
        { "fore majority", MakePicture({ { 1, 1 }, { 2, 1 } }), { { 0, 1, 1 } } },
        { "no fore cell", MakePicture({ { 0, 2 }, { 3, 0 } }), {} },
        { "all fore", MakePicture({ { 1, 1 }, { 1, 1 } }), {} },
        // 3 x 3 in 2 x 2 blocks: the right and bottom blocks are cut; the block turned to
        // the fore colour is listed before the others.
        { "edges cut", MakePicture({ { 1, 1, 0 }, { 1, 0, 1 }, { 0, 1, 1 } }),
            { { 1, 1, 1 }, { 2, 1, 0 }, { 1, 2, 0 } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMultiSketchArray points;
        ASSERT_TRUE(MultiSketchPoints(c.picture, 1, 2, 2, points));
        ASSERT_EQ(points.size(), qsizetype(c.expected.size()));
        // The points are packed: compared by value.
        for (qsizetype i = 0; i < points.size(); ++i) {
            const TMultiSketchPoint got = points[i], want = c.expected[std::size_t(i)];
            EXPECT_EQ(std::tuple(int(got.X), int(got.Y), int(got.Value)),
                std::tuple(int(want.X), int(want.Y), int(want.Value)))
                << i;
        }
    }

    // Blocks of 3 needles by 1 shuttle: each row on its own.
    TMultiSketchArray rows;
    ASSERT_TRUE(MultiSketchPoints(MakePicture({ { 1, 1, 2, 1 }, { 2, 2, 1, 1 } }), 1, 3, 1, rows));
    std::vector<std::vector<int>> painted = { { 1, 1, 1, 1 }, { 2, 2, 2, 1 } };
    QImage after = MakePicture({ { 1, 1, 2, 1 }, { 2, 2, 1, 1 } });
    for (const TMultiSketchPoint &p : rows)
        after.scanLine(p.Y)[p.X] = p.Value;
    EXPECT_EQ(PictureRows(after), painted);

    for (const auto &[needles, shuttles] : { std::pair { 0, 2 }, { 2, 0 }, { 100, 2 }, { 2, 100 } }) {
        TMultiSketchArray kept { { 7, 7, 7 } };
        QString error;
        EXPECT_FALSE(MultiSketchPoints(MakePicture({ { 1, 0 } }), 1, needles, shuttles, kept, &error));
        EXPECT_EQ(error, GetUiMessage(UiKey::String::SketchBlockOutOfRange));
        EXPECT_EQ(kept.size(), 1);
    }
}

// Pictures flat, noisy and noisy with the fore colour rare, where the scan skips blocks,
// against the outline counted block by block.
TEST_F(Outlines, MultiNeedleOutlineMatchesTheBlockCount)
{
    TTestNoise next(99);
    // Kind 3 is large enough for chunks of bands on several threads.
    for (const int kind : { 0, 1, 2, 3 }) {
        QImage picture
            = kind == 3 ? NewPicture(1500, 1500, GreyPalette()) : NewPicture(97, 61, GreyPalette());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const std::uint32_t r = next();
                const int flat = (x / 13 + y / 9) % 3;
                picture.scanLine(y)[x] = std::uint8_t(kind == 0 ? flat
                        : kind == 1 || kind == 3                ? r % 4
                                                                : (r < 6 ? 1 : 2 + r % 3));
            }
        for (const auto &[needles, shuttles] :
            { std::pair { 1, 1 }, { 2, 2 }, { 3, 1 }, { 1, 4 }, { 5, 3 }, { 99, 2 } }) {
            if (kind == 3 && needles != shuttles)
                continue; // the large picture once with square blocks and once with single cells
            TMultiSketchArray points;
            ASSERT_TRUE(MultiSketchPoints(picture, 1, needles, shuttles, points));
            TSketchPoints got;
            for (const TMultiSketchPoint &p : points)
                got.emplace_back(int(p.X), int(p.Y), int(p.Value));
            EXPECT_EQ(got, plainMultiSketch(picture, 1, needles, shuttles))
                << kind << ' ' << needles << ' ' << shuttles;
        }
    }
}

TEST_F(Outlines, RunsOnTheGridAsOneUndoableStep)
{
    TPatternGrid g;
    const QImage start
        = MakePicture({ { 0, 1, 1, 1, 0 }, { 0, 1, 1, 1, 0 }, { 1, 1, 2, 1, 1 } }, GreyPalette());
    show(g, start);
    g.Colors().SetForeColorIndex(1);
    g.Colors().SetBackColorIndex(0);

    RunTabbySketch(g, TSketchStart::Double);
    EXPECT_EQ(PictureRows(g.Picture()),
        (std::vector<std::vector<int>> { { 0, 1, 1, 1, 0 }, { 0, 0, 1, 0, 0 }, { 0, 1, 2, 1, 0 } }));
    EXPECT_EQ(g.UndoStore().UndoCount(), 1);
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(start));

    // Multi-needle: 2 x 2 blocks; the step holds exactly what changed.
    ASSERT_TRUE(RunMultiSketch(g, 2, 2));
    EXPECT_EQ(PictureRows(g.Picture()),
        (std::vector<std::vector<int>> { { 0, 0, 1, 1, 0 }, { 0, 0, 1, 1, 0 }, { 1, 1, 2, 2, 1 } }));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(start));
    EXPECT_TRUE(g.Redo());
    EXPECT_EQ(g.Picture(), g.RefBitmap());

    // A selection wholly outside the picture changes nothing and records nothing.
    const int steps = g.UndoStore().UndoCount();
    g.Selection().SetSelectionRegion(QRegion(20, 20, 3, 3));
    RunTabbySketch(g, TSketchStart::Single);
    EXPECT_EQ(g.UndoStore().UndoCount(), steps);
    EXPECT_FALSE(RunMultiSketch(g, 0, 2));
    EXPECT_EQ(g.UndoStore().UndoCount(), steps);
}
