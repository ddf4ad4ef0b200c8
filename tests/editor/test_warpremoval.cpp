// Warp removal on a grid: every other warp of the area goes in one whole-picture step, and
// an area that would leave no warp, or lies outside the picture, is refused with the reason.
#include "editor/technique/warpremoval.h"

#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QRegion>

namespace {
// Adds nothing to the fixture; the tests use its show() helper.
class WarpRemoval : public TPatternGridFixture { };

// Two rows whose cells name their column (and the row), so that what is left shows which
// old columns stayed.
QImage numberedColumns(int w)
{
    // Row 0 holds x and row 1 holds 100 + x, so each row shows which old column a cell came from.
    QImage picture = MakePicture({ std::vector<int>(w, 0), std::vector<int>(w, 0) });
    for (int x = 0; x < w; ++x) {
        picture.scanLine(0)[x] = uchar(x);
        picture.scanLine(1)[x] = uchar(100 + x);
    }
    return picture;
}

std::vector<int> topRow(const TPatternGrid &grid)
{
    return PictureRows(grid.Picture())[0];
}
} // namespace

// The area covers columns 0 to 5 and one row. Odd counts warps from one: it drops columns 0, 2 and
// 4. Even drops 1, 3 and 5. Columns 6 to 9 lie outside the area and stay.
TEST_F(WarpRemoval, OddOrEvenWarpsOfTheSelectionGoInOneStep)
{
    const struct {
        TRemoveWarpParity parity;
        std::vector<int> left;
    } cases[] = {
        { TRemoveWarpParity::Odd, { 1, 3, 5, 6, 7, 8, 9 } },
        { TRemoveWarpParity::Even, { 0, 2, 4, 6, 7, 8, 9 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.parity));
        TPatternGrid grid;
        const QImage before = numberedColumns(10);
        show(grid, before);
        QString error;
        ASSERT_TRUE(RemoveAlternateWarps(grid, QRegion(0, 0, 6, 1), c.parity, &error)) << error.toStdString();
        EXPECT_EQ(topRow(grid), c.left);
        // The area is one row high, yet row 1 loses the same columns.
        EXPECT_EQ(PictureRows(grid.Picture())[1][0], 100 + c.left[0]) << "whole columns go, every row";
        // 10 columns minus 3 removed leaves 7.
        EXPECT_EQ(grid.View().ColCount(), 7);
        EXPECT_EQ(grid.RefBitmap().width(), 7);
        EXPECT_EQ(grid.UndoStore().UndoCount(), 1);
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
    }
}

TEST_F(WarpRemoval, WithoutSelectionTheWholePictureIsTheArea)
{
    TPatternGrid grid;
    show(grid, numberedColumns(5));
    // An empty region makes the whole picture the area. Even drops columns 1 and 3 of five.
    ASSERT_TRUE(RemoveAlternateWarps(grid, QRegion(), TRemoveWarpParity::Even));
    EXPECT_EQ(topRow(grid), (std::vector<int> { 0, 2, 4 }));
}

// In the first case the only warp, column 0, is odd, so removal would leave no column. In the
// second the region starts at x = 10 on a 4-wide picture, so the area is empty.
TEST_F(WarpRemoval, RefusesAnAreaThatWouldLeaveNoWarpOrMissesThePicture)
{
    const struct {
        const char *what;
        int width;
        QRegion area;
        QString message;
    } cases[] = {
        { "the only warp is odd", 1, QRegion(), GetUiMessage(UiKey::String::RemoveWarpNothingLeft) },
        { "a selection right of the picture", 4, QRegion(10, 0, 3, 2),
            GetUiMessage(UiKey::String::RemoveWarpNoArea) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TPatternGrid grid;
        const QImage before = numberedColumns(c.width);
        show(grid, before);
        QString error;
        EXPECT_FALSE(RemoveAlternateWarps(grid, c.area, TRemoveWarpParity::Odd, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
        EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
    }
}
