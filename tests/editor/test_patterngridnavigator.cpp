// The navigator's grid: it shows another grid's picture without a copy, and the visible
// cells are read and set as rectangles.
#include "editor/grid/patterngrid.h"

#include "notificationrecorder.h"
#include "testutil.h"

#include <gtest/gtest.h>

// The source's picture is shown, not copied: a write to the source after the navigator
// took it changes the source's own pixels in place, and the navigator paints them.
TEST(PatternGridNavigator, ShowsTheSourcesPictureWithoutACopy)
{
    TPatternGrid source;
    source.SetPicture(MakePicture({ { 1, 2, 3 }, { 4, 5, 6 } }, GreyPalette()));
    TPatternGrid navigator;
    navigator.View().ShowPictureOf(&source);
    EXPECT_FALSE(navigator.OwnsPicture());
    EXPECT_EQ(navigator.View().ZoomLevel(), 9);
    EXPECT_EQ(navigator.View().ColCount(), 3);
    EXPECT_EQ(navigator.View().RowCount(), 2);
    EXPECT_TRUE(navigator.Picture().isNull()) << "no reference to the source's data";

    const uchar *before = source.Picture().constBits();
    source.Picture().setPixel(0, 0, 6); // the cell write of a tool
    EXPECT_EQ(source.Picture().constBits(), before) << "the write did not copy the picture";

    navigator.View().SetClientSize(3, 2);
    QImage shown;
    navigator.View().Paint(shown);
    // Two cells of index 6 now, painted in the source's colour of 6.
    int sixes = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            sixes += shown.pixel(x, y) == source.View().PaintedColor(6);
    EXPECT_EQ(sixes, 2);

    navigator.View().ShowPictureOf(nullptr);
    EXPECT_EQ(navigator.View().ColCount(), 0);
    navigator.View().Paint(shown);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
}

// The visible cells as a rectangle, and scrolling to one: against the far edge the grid
// scrolls as far as it goes; a first cell of 1 counts as 0.
TEST(PatternGridNavigator, VisibleCellRectangles)
{
    MainWindowStandIn main;
    TPatternGrid grid;
    grid.SetPicture(QImage(100, 80, QImage::Format_Indexed8));
    grid.Picture().fill(0);
    grid.View().SetZoom(9);
    grid.View().SetClientSize(20, 10);
    const TRect start = grid.View().GetVisibleCellRect();
    EXPECT_EQ(start.Left, 0);
    EXPECT_EQ(start.Top, 0);
    EXPECT_EQ(start.Right, 19);
    const int maxLeft = grid.View().Grid().MaxLeftCol(), maxTop = grid.View().Grid().MaxTopRow();
    ASSERT_EQ(maxLeft, 80);
    ASSERT_GT(maxTop, 40);
    struct Case {
        TRect r;
        int left, top;
    } cases[] = {
        { { 30, 40, 50, 50 }, 30, 40 },
        { { 1, 1, 21, 11 }, 0, 0 },
        { { 2, 2, 22, 12 }, 2, 2 },
        { { 70, 60, 100, 80 }, maxLeft, maxTop }, // against both far edges
        { { 95, 0, 100, 10 }, maxLeft, 0 },
    };
    for (const Case &c : cases) {
        main.recorder.got.clear();
        grid.View().SetVisibleCellRect(c.r);
        EXPECT_EQ(grid.View().LeftCol(), c.left) << c.r.Left;
        EXPECT_EQ(grid.View().TopRow(), c.top) << c.r.Top;
    }
    EXPECT_EQ(grid.View().GetVisibleCellRect().Left, 80);
    EXPECT_EQ(grid.View().GetVisibleCellRect().Right, 99);
    main.recorder.got.clear();
    grid.View().NotifyViewChanged();
    EXPECT_TRUE(main.recorder.Has(WM_REFRESHVIEW, 0, 0));
}
