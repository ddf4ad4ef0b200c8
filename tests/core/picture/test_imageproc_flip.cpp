// Mirrors, links and rectangle flips.
#include "core/picture/imageproc.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using Rows = std::vector<std::vector<int>>;

namespace {
// One flip case: `op` changes a picture built from `before`, and the result must match `after`.
struct FlipCase {
    const char *name;
    std::function<void(QImage &)> op;
    Rows before;
    Rows after;
};
// The width comes from the first row, so every row must be as long and there must be at least one
// row. Values are cut to 8 bits.
QImage fromRows(const Rows &rows)
{
    QImage img = NewPicture(int(rows[0].size()), int(rows.size()), GreyPalette());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.scanLine(y)[x] = std::uint8_t(rows[y][x]);
    return img;
}
} // namespace

// Mirrors copy one half onto the other: {0,1,2,3,4} mirrored left to right is {0,1,2,1,0}. Links
// swap the halves and keep an odd middle: {0,1,2,3,4} becomes {3,4,2,0,1}, and {1,2,3,4} becomes
// {3,4,1,2}.
TEST(PictureFlips, CellsMoveAsDescribed)
{
    const Rows row5 = { { 0, 1, 2, 3, 4 } };
    const Rows col5 = { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } };
    const Rows grid = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } };
    const FlipCase cases[] = {
        { "mirror left to right", [](QImage &b) { EXPECT_TRUE(MirrorLeftToRight(b)); }, row5,
            { { 0, 1, 2, 1, 0 } } },
        { "mirror right to left", [](QImage &b) { EXPECT_TRUE(MirrorRightToLeft(b)); }, row5,
            { { 4, 3, 2, 3, 4 } } },
        { "mirror even width", [](QImage &b) { MirrorLeftToRight(b); }, { { 1, 2, 3, 4 } },
            { { 1, 2, 2, 1 } } },
        { "mirror top to bottom", [](QImage &b) { EXPECT_TRUE(MirrorTopToBottom(b)); }, col5,
            { { 0 }, { 1 }, { 2 }, { 1 }, { 0 } } },
        { "mirror bottom to top", [](QImage &b) { EXPECT_TRUE(MirrorBottomToTop(b)); }, col5,
            { { 4 }, { 3 }, { 2 }, { 3 }, { 4 } } },
        { "link left right odd", [](QImage &b) { EXPECT_TRUE(LinkPictureLeftRight(b)); }, row5,
            { { 3, 4, 2, 0, 1 } } },
        { "link left right even", [](QImage &b) { LinkPictureLeftRight(b); }, { { 1, 2, 3, 4 } },
            { { 3, 4, 1, 2 } } },
        { "link top bottom odd", [](QImage &b) { EXPECT_TRUE(LinkPictureTopBottom(b)); }, col5,
            { { 3 }, { 4 }, { 2 }, { 0 }, { 1 } } },
        { "link top bottom one row", [](QImage &b) { EXPECT_TRUE(LinkPictureTopBottom(b)); }, row5, row5 },
        { "link one column", [](QImage &b) { LinkPictureLeftRight(b); }, col5, col5 },
        { "flip box left right",
            [](QImage &b) {
                // The box {1,0,4,2} reverses columns 1 to 3 in rows 0 and 1, and row 2 stays as it
                // was, so the box's right and bottom are exclusive.
                FlipRectLeftRight(b, { 1, 0, 4, 2 });
            },
            grid, { { 1, 4, 3, 2 }, { 5, 8, 7, 6 }, { 9, 10, 11, 12 } } },
        { "flip box top bottom",
            [](QImage &b) {
                // Only column 1 is flipped, across all three rows: 2, 6, 10 becomes 10, 6, 2.
                FlipRectTopBottom(b, { 1, 0, 2, 3 });
            },
            grid, { { 1, 10, 3, 4 }, { 5, 6, 7, 8 }, { 9, 2, 11, 12 } } },
        { "flip whole picture both ways",
            [](QImage &b) {
                FlipRectTopBottom(b, { 0, 0, 4, 3 });
                FlipRectLeftRight(b, { 0, 0, 4, 3 });
            },
            grid, { { 12, 11, 10, 9 }, { 8, 7, 6, 5 }, { 4, 3, 2, 1 } } },
        // Boxes reaching outside are clamped to the picture; an empty box does nothing.
        { "flip clamped box",
            [](QImage &b) {
                // The box clamps to columns 0 and 1 of row 2, so 9 and 10 swap.
                FlipRectLeftRight(b, { -5, 2, 2, 10 });
            },
            grid, { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 10, 9, 11, 12 } } },
        { "flip empty box",
            [](QImage &b) {
                FlipRectTopBottom(b, { 0, 5, 4, 10 });
            },
            grid, grid },
        { "flip inverted box",
            [](QImage &b) {
                // A box whose left is past its right changes nothing.
                FlipRectLeftRight(b, { 3, 0, 2, 3 });
            },
            grid, grid },
        { "flip box of the whole int range",
            [](QImage &b) {
                // The full int range clamps to the whole picture without overflow, so the three
                // rows come out reversed.
                FlipRectTopBottom(b, { INT_MIN, INT_MIN, INT_MAX, INT_MAX });
            },
            grid, { { 9, 10, 11, 12 }, { 5, 6, 7, 8 }, { 1, 2, 3, 4 } } },
    };
    for (const FlipCase &c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = fromRows(c.before);
        c.op(img);
        EXPECT_EQ(PictureRows(img), c.after);
    }
}

// Only the mirror and link return a result; the box flip returns nothing, so for it the test
// checks only that a null picture is taken without a crash.
TEST(PictureFlips, RefuseWhatIsNotAnEightBitPicture)
{
    QImage rgb(3, 3, QImage::Format_RGB32);
    QImage none;
    EXPECT_FALSE(MirrorLeftToRight(rgb));
    EXPECT_FALSE(LinkPictureTopBottom(none));
    FlipRectLeftRight(none, { 0, 0, 3, 3 }); // nothing to do, no crash
}

// Rows of every width up to past a few words: both mirrors and the flip of a box that
// leaves the first column out, against their cell-by-cell definitions (the middle cell of
// an odd width kept by the mirrors).
TEST(PictureFlips, MirrorsOfRowsOfEveryWidth)
{
    // Cell values x*3 + y*100 stay under 256 and differ within a row, so a misplaced cell is seen.
    for (int w = 1; w <= 41; ++w) {
        QImage picture = NewPicture(w, 2, GreyPalette());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
                picture.scanLine(y)[x] = std::uint8_t(x * 3 + y * 100);
        QImage leftToRight = picture.copy(), rightToLeft = picture.copy(), flipped = picture.copy();
        ASSERT_TRUE(MirrorLeftToRight(leftToRight));
        ASSERT_TRUE(MirrorRightToLeft(rightToLeft));
        // The box leaves column 0 out, so column x of 1 or more swaps with column w - x. For w =
        // 5, columns 1 and 4 swap.
        FlipRectLeftRight(flipped, { 1, 0, w, 2 });
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) {
                SCOPED_TRACE(testing::Message() << "width " << w << ", cell " << x << ", row " << y);
                const int mirror = w - 1 - x;
                // Left to right keeps the cell nearer the left edge; right to left, below, keeps
                // the cell nearer the right edge.
                EXPECT_EQ(leftToRight.scanLine(y)[x], picture.scanLine(y)[std::min(x, mirror)]);
                EXPECT_EQ(rightToLeft.scanLine(y)[x], picture.scanLine(y)[std::max(x, mirror)]);
                EXPECT_EQ(flipped.scanLine(y)[x], picture.scanLine(y)[x == 0 ? 0 : w - x]);
            }
    }
}

// Whether a flip or half turn would change no cell: the answer the flip itself gives.
TEST(PictureFlips, TurnKeepsCellsAnswersAsTheTurnDoes)
{
    struct Case {
        const char *name;
        Rows cells;
        TPictureTurn turn;
        TRect box;
    };
    // A box as large as int allows, which the flips clamp to the whole picture.
    const TRect whole { 0, 0, INT_MAX, INT_MAX };
    const Case cases[] = {
        { "rows read the same both ways", { { 1, 2, 1 }, { 3, 3, 3 } }, TPictureTurn::FlipLeftRight, whole },
        { "one row differs at its end", { { 1, 2, 1 }, { 3, 3, 4 } }, TPictureTurn::FlipLeftRight, whole },
        { "columns read the same both ways", { { 1, 2 }, { 5, 6 }, { 1, 2 } }, TPictureTurn::FlipTopBottom,
            whole },
        { "the middle row differs alone", { { 1, 2 }, { 5, 6 }, { 1, 3 } }, TPictureTurn::FlipTopBottom,
            whole },
        { "a symmetric box in an asymmetric picture", { { 1, 2, 1, 9 }, { 4, 4, 4, 8 } },
            TPictureTurn::FlipLeftRight, { 0, 0, 3, 2 } },
        { "an asymmetric box", { { 1, 2, 1, 9 }, { 4, 4, 4, 8 } }, TPictureTurn::FlipLeftRight,
            { 1, 0, 4, 2 } },
        { "point symmetric", { { 1, 2, 3 }, { 4, 5, 4 }, { 3, 2, 1 } }, TPictureTurn::HalfTurn, whole },
        { "mirror symmetric only", { { 1, 2, 1 }, { 4, 5, 4 }, { 1, 2, 1 } }, TPictureTurn::HalfTurn, whole },
        { "a quarter turn is never taken as none", { { 1, 1 } }, TPictureTurn::QuarterLeft, whole },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = fromRows(c.cells);
        QImage turned = picture.copy();
        // Each turn is really made on a copy, and its rows are compared with the original. A
        // quarter turn swaps width and height, so on the 2 × 1 picture the rows always differ.
        if (c.turn == TPictureTurn::FlipLeftRight)
            FlipRectLeftRight(turned, c.box);
        else if (c.turn == TPictureTurn::FlipTopBottom)
            FlipRectTopBottom(turned, c.box);
        else if (c.turn == TPictureTurn::HalfTurn)
            RotatePictureQuarter(turned, turned, 180.0);
        else
            RotatePictureQuarter(turned, picture, 90.0);
        EXPECT_EQ(TurnKeepsCells(picture, c.turn, c.box), PictureRows(turned) == c.cells);
    }
}
