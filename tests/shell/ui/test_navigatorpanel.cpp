// The navigator as the user meets it: it shows the document in front, its frame follows
// the document's scrolling, dragging the frame scrolls the document, and it lets go of a
// document that closes.
#include "shell/ui/navigatorpanel.h"

#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "mainwindowfixture.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QTest>

namespace {
struct NavigatorFixture : TMainWindowFixture {
    // Stays null after a test closes the document itself, so TearDown does not close it a second
    // time.
    TMDIChild *child = nullptr;
    void SetUp() override
    {
        ResetSharedState();
        ASSERT_TRUE(InitSharedState());
        ShowMainWindow(QSize(900, 700));
        // The indexed picture gets a 256-entry grey palette and every pixel index 7, so the
        // document has 400 columns and 300 rows, as the first test checks.
        QImage picture(400, 300, QImage::Format_Indexed8);
        picture.setColorCount(256);
        for (int i = 0; i < 256; ++i)
            picture.setColor(i, qRgb(i, i, i));
        picture.fill(7);
        child = form->NewChildFromPicture(picture);
        ASSERT_NE(child, nullptr);
        child->resize(300, 250);
        child->PatternGrid().View().SetZoom(12);
        // The grid is told of the new zoom and pending events are run, so the visible cell
        // rectangle that the tests read is current before the first check.
        child->GridView()->LayoutChanged();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (child) {
            // The modified flag is cleared before the close, and posted events are sent so that
            // the close completes before the base fixture tears down the window.
            child->PatternGrid().ClearModified();
            child->close();
            QCoreApplication::sendPostedEvents();
        }
        TMainWindowFixture::TearDown();
    }
    TNavigatorView *view() const { return form->Navigator()->View(); }
    // The frame is in the navigator model's cells: Left and Top are the document's first visible
    // column and row, and the width spans its visible columns.
    TRect frame() const { return view()->Model().View().NavigatorFrame(); }
};
} // namespace

TEST_F(NavigatorFixture, FrameFollowsTheDocumentsView)
{
    TPatternGrid &grid = child->PatternGrid();
    ASSERT_EQ(view()->Source(), &grid);
    EXPECT_TRUE(form->Navigator()->isVisible());
    EXPECT_EQ(view()->Model().View().ColCount(), 400);
    const TRect visible = grid.View().GetVisibleCellRect();
    // Right and Bottom are one past the last visible cell. For example, visible columns 0 to 24
    // give a frame from 0 to 25, which is 25 wide.
    EXPECT_EQ(frame(), (TRect { 0, 0, visible.Right + 1, visible.Bottom + 1 }));
    grid.View().SetLeftCol(50);
    grid.View().SetTopRow(20);
    EXPECT_EQ(frame().Left, 50);
    EXPECT_EQ(frame().Top, 20);
    // Scrolling moves the frame but leaves its width unchanged.
    EXPECT_EQ(frame().Width(), visible.Right + 1);
}

TEST_F(NavigatorFixture, DraggingTheFrameScrollsTheDocument)
{
    TPatternGrid &grid = child->PatternGrid();
    const TRect before = frame();
    ASSERT_GT(before.Width(), 2);
    QWidget *surface = view()->viewport();
    const TPatternGrid &nav = view()->Model();
    // The press point is two cells inside the frame's top-left corner, with the navigator's own
    // scroll subtracted to turn the cell position into a viewport point.
    const QPoint inside(before.Left + 2 - nav.View().LeftCol(), before.Top + 2 - nav.View().TopRow());
    QTest::mousePress(surface, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(view()->Dragging());
    QTest::mouseMove(surface, inside + QPoint(30, 12));
    // While the button is held, a move of 30 by 12 shifts the frame by 30 columns and 12 rows at
    // once.
    EXPECT_EQ(frame().Left, before.Left + 30);
    EXPECT_EQ(frame().Top, before.Top + 12);
    EXPECT_EQ(grid.View().LeftCol(), 0) << "the document scrolls when the frame is let go";
    QTest::mouseRelease(surface, Qt::LeftButton, {}, inside + QPoint(30, 12));
    EXPECT_FALSE(view()->Dragging());
    EXPECT_EQ(grid.View().LeftCol(), 30);
    EXPECT_EQ(grid.View().TopRow(), 12);

    // Dragged far beyond the picture, the frame stops at its edge and the document shows
    // its last cells.
    const QPoint again(frame().Left + 1 - nav.View().LeftCol(), frame().Top + 1 - nav.View().TopRow());
    QTest::mousePress(surface, Qt::LeftButton, {}, again);
    QTest::mouseMove(surface, again + QPoint(5000, 5000));
    // The frame's right and bottom edges stop at 400 and 300, the picture's column and row counts.
    EXPECT_EQ(frame().Right, 400);
    EXPECT_EQ(frame().Bottom, 300);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, again + QPoint(5000, 5000));
    EXPECT_EQ(grid.View().LeftCol(), grid.View().Grid().MaxLeftCol());
    EXPECT_EQ(grid.View().TopRow(), grid.View().Grid().MaxTopRow());

    // The right button drags nothing.
    QTest::mousePress(surface, Qt::RightButton, {}, again);
    EXPECT_FALSE(view()->Dragging());
}

TEST_F(NavigatorFixture, DisplayToggleAndClosingDocument)
{
    QAction *display = form->Action("ActDisplayInfo");
    ASSERT_TRUE(display->isEnabled());
    ASSERT_TRUE(display->isChecked());
    // Switching the display off hides the panel and detaches it from the document. Switching it
    // back on attaches the document in front again.
    display->trigger();
    EXPECT_FALSE(form->Navigator()->isVisible());
    EXPECT_EQ(view()->Source(), nullptr);
    display->trigger();
    EXPECT_TRUE(form->Navigator()->isVisible());
    EXPECT_EQ(view()->Source(), &child->PatternGrid());

    child->PatternGrid().ClearModified();
    child->close();
    QCoreApplication::sendPostedEvents();
    // The test closes the document itself, so it nulls child to stop TearDown from closing it
    // again.
    child = nullptr;
    EXPECT_EQ(view()->Source(), nullptr);
    EXPECT_FALSE(form->Navigator()->isVisible());
    EXPECT_TRUE(display->isChecked()) << "the next document shows it again";
}

// A double click on the navigator's title folds it to a thin strip and another one gives
// it its height back; the panel stays docked.
TEST_F(NavigatorFixture, TitleDoubleClickFoldsThePanel)
{
    TNavigatorPanel *panel = form->Navigator();
    QCoreApplication::processEvents();
    // The height is recorded before folding. After unfolding, the test only requires at least the
    // smaller of that height and 160.
    const int height = view()->height();
    ASSERT_GT(view()->geometry().top(), 2) << "the title lies above the picture";
    // The click point is halfway between the panel's top and the view's top, in the title area
    // above the picture, and 20 pixels in from the view's left edge.
    const QPoint title(view()->geometry().left() + 20, view()->geometry().top() / 2);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, title);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_FALSE(panel->isFloating());
    // When folded, the view's height is exactly CollapsedHeight.
    EXPECT_EQ(view()->height(), TNavigatorPanel::CollapsedHeight);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, title);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->Collapsed());
    EXPECT_GE(view()->height(), std::min(height, 160));
    // A double click on the picture itself folds nothing.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel->Collapsed());
}
