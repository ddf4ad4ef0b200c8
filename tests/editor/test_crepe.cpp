// The crepe ground: seeded bursts never make a run of the colour longer than the limits, the
// neighbour count ends on a line wholly of the colour, and the tool paints one step a burst.
#include "editor/technique/crepe.h"

#include "core/base/toolid.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {
class Crepe : public TPatternGridFixture { };

// G is the ground index of every test picture and Fc the crepe colour painted on it.
constexpr std::uint8_t G = 1, Fc = 2;

// The longest run of color along a line of cells read cyclically (the line's end joins its
// start), as the burst counts; a line wholly of color gives its length.
int longestCyclicRun(const std::vector<int> &line, int color)
{
    // A run is counted from every start cell and capped at n, so a line wholly of color stops at
    // its length instead of going round forever. For {Fc, G, Fc} the run starting at the last cell
    // wraps to the first, giving 2.
    const int n = int(line.size());
    int best = 0;
    for (int start = 0; start < n; ++start) {
        int run = 0;
        while (run < n && line[(start + run) % n] == color)
            ++run;
        best = std::max(best, run);
    }
    return best;
}

QImage ground(int w, int h)
{
    // A ground of G only, so every Fc cell afterwards was painted by a burst.
    QImage picture = NewPicture(w, h, GreyPalette());
    picture.fill(G);
    return picture;
}
} // namespace

TEST_F(Crepe, NeighbourCountWrapsStopsAtTheLimitAndEndsAfterOneTurn)
{
    // In the row, from cell 2 (G) the count goes right over 3 Fc cells, wraps and takes cells 0
    // and 1, giving 5; a limit of 3 stops it at 3. From cell 0 (Fc) it finds 1 cell to the right
    // before G and 3 to the left after wrapping to cell 5.
    const QImage row = MakePicture({ { Fc, Fc, G, Fc, Fc, Fc } });
    const QImage all = MakePicture({ { Fc, Fc, Fc, Fc } });
    const struct {
        const char *what;
        const QImage *picture;
        TPoint p;
        int limit, count;
    } cases[] = {
        { "both ways, wrapping past the start", &row, { 2, 0 }, 99, 5 },
        { "the limit ends the count", &row, { 2, 0 }, 3, 3 },
        { "a cell of the colour counts the others once", &row, { 0, 0 }, 99, 1 + 3 },
        { "a line wholly of the colour ends after one turn", &all, { 1, 0 }, 99, 3 },
    };
    // RunWithin bounds each count, so a count that kept going round the line would fail the case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RunWithin(10, c.what,
            [&] { EXPECT_EQ(CountCrepeNeighbours(*c.picture, c.p, true, Fc, c.limit), c.count); });
    }
    // Down a column, the same.
    const QImage column = MakePicture({ { Fc }, { G }, { Fc }, { Fc } });
    // From row 1 (G) the count goes down over rows 2 and 3, wraps and takes row 0, giving 3.
    EXPECT_EQ(CountCrepeNeighbours(column, { 0, 1 }, false, Fc, 99), 3);
}

TEST_F(Crepe, SeededBurstsNeverMakeARunLongerThanTheLimits)
{
    const struct {
        int horz, vert;
    } limits[] = { { 1, 1 }, { 2, 3 }, { 4, 1 }, { 3, 3 } };
    for (const auto &l : limits) {
        SCOPED_TRACE(testing::Message() << l.horz << " x " << l.vert);
        QImage picture = ground(13, 11);
        // The random generator is seeded from the limits, so each case paints the same cells on
        // every run.
        std::mt19937 random(l.horz * 31u + l.vert);
        TCrepeBurst burst;
        burst.Color = Fc;
        // The first two values give the burst's box, which the one-cell-box test sets to 1 x 1;
        // the next two are the horizontal and vertical run limits this test checks.
        burst.Option = { 6, 6, l.horz, l.vert, 40 };
        std::vector<TPoint> cells;
        for (int i = 0; i < 60; ++i) {
            burst.Center = { int(random() % 13), int(random() % 11) };
            CrepeBurst(picture, burst, random, cells);
        }
        EXPECT_GT(cells.size(), 20u) << "the bursts painted something";
        const auto rows = PictureRows(picture);
        // Each row and each column is read cyclically, as the neighbour count reads it, and no run
        // of Fc may exceed that direction's limit.
        for (const auto &r : rows)
            EXPECT_LE(longestCyclicRun(r, Fc), l.horz);
        for (int x = 0; x < 13; ++x) {
            std::vector<int> col;
            for (const auto &r : rows)
                col.push_back(r[x]);
            EXPECT_LE(longestCyclicRun(col, Fc), l.vert);
        }
    }
}

TEST_F(Crepe, OnePictureOfTheColourEndsUnchangedAndAOneCellBoxPaintsItsCell)
{
    TCrepeBurst burst;
    burst.Color = Fc;
    burst.Option = { 5, 5, 99, 99, 20 };
    std::mt19937 random(7);
    std::vector<TPoint> cells;
    QImage all = NewPicture(6, 4, GreyPalette());
    all.fill(Fc);
    // A picture already wholly Fc has no cell to paint; the burst must end and report no cell.
    RunWithin(10, "a burst on a picture of one colour", [&] { CrepeBurst(all, burst, random, cells); });
    EXPECT_TRUE(cells.empty());

    // A box of one cell, at the middle and at the last corner: every point is the cell.
    burst.Option = { 1, 1, 4, 4, 10 };
    // The second centre is the last corner cell, so a one-cell box at the picture's edge is
    // covered as well.
    for (const TPoint centre : { TPoint { 2, 1 }, TPoint { 5, 3 } }) {
        QImage picture = ground(6, 4);
        cells.clear();
        burst.Center = centre;
        CrepeBurst(picture, burst, random, cells);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0], centre);
        EXPECT_EQ(picture.constScanLine(centre.Y)[centre.X], Fc);
    }
}

TEST_F(Crepe, ProtectedColoursAndCellsOutsideTheSelectionStay)
{
    QImage picture = ground(8, 8);
    TCrepeBurst burst;
    burst.Color = Fc;
    burst.Option = { 8, 8, 99, 99, 200 };
    burst.Center = { 3, 3 };
    // The selection covers columns 0 and 1 only, so every painted cell must lie there even though
    // the burst is centred at column 3.
    burst.Selection = QRegion(0, 0, 2, 8);
    std::mt19937 random(3);
    std::vector<TPoint> cells;
    CrepeBurst(picture, burst, random, cells);
    ASSERT_FALSE(cells.empty());
    for (const TPoint &p : cells)
        EXPECT_LT(p.X, 2);
    burst.Selection = QRegion();
    // With the ground colour G protected, no cell may change: cells of G are protected and cells
    // of Fc are already the colour.
    burst.Protected.set(G);
    cells.clear();
    CrepeBurst(picture, burst, random, cells);
    EXPECT_TRUE(cells.empty());
}

TEST_F(Crepe, TheToolBurstsAtPressAndWhileHeldEachBurstOneStep)
{
    TPatternGrid grid;
    show(grid, ground(20, 20));
    grid.Colors().SetForeColorIndex(Fc);
    grid.Tools().SetCrepeWeaveOption({ 4, 4, 2, 2, 12 });
    grid.Tools().SetDrawTool(TToolId::CrepeWeave);
    TCellEvent e;
    e.Cell = { 5, 5 };
    // The press bursts at once and records it as one undo step.
    grid.Tools().MouseDown(e);
    EXPECT_EQ(grid.UndoStore().UndoCount(), 1);
    e.Cell = { 12, 12 };
    // Moving with the button held bursts again as a second step; the release adds none.
    grid.Tools().MouseMove(e, true);
    grid.Tools().MouseUp(e);
    EXPECT_EQ(grid.UndoStore().UndoCount(), 2);
    e.Cell = { 15, 15 };
    grid.Tools().MouseMove(e, false);
    EXPECT_EQ(grid.UndoStore().UndoCount(), 2) << "no burst once the button is up";
    int painted = 0;
    for (const auto &r : PictureRows(grid.Picture()))
        painted += int(std::count(r.begin(), r.end(), Fc));
    EXPECT_GT(painted, 0);
    // Two undos take back both bursts and restore the plain ground.
    ASSERT_TRUE(grid.Undo());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(ground(20, 20)));
}
