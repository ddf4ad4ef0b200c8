// Floating pieces and texts in the main window, as a designer handles them: the rotation
// handle is drawn and turns the object wherever it lies on the picture, even at its edge;
// a press on the corner of a small piece takes the corner; Enter drops the object where it
// lies; and the arrow keys move a piece as a drag does, so that nothing undone before the
// move can be redone onto it.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "core/settings/sharedstate.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/insertword.h"
#include "editor/ui/insertworddialog.h"
#include "editor/ui/patterngridview.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

constexpr int Width = 60, Height = 40;
constexpr int Ground = 128; // the picture's grey, neither the handle's black nor its white
constexpr int Ink = 30; // a block of 10 x 6 cells in the top-left corner, lifted as pieces

struct FloatingFixture : TMainWindowFixture {
    TMDIChild *child = nullptr;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        StartSettings().MaxUndoCount = 20;
        RunState().CurrentToolId = TToolId::Move;
        RegisterPictureFormats();
        QImage ground = NewPicture(Width, Height, GreyPalette());
        ground.fill(Ground);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                ground.scanLine(y)[x] = Ink;
        ASSERT_TRUE(SavePicture("ground.bmp", ground));
        ShowMainWindow(QSize(1000, 760));
        child = OpenMaximized();
        ASSERT_NE(child, nullptr);
        QCoreApplication::processEvents();
        // Cells as large as the whole picture still fits the window.
        for (int level = 16; level > TPatternGrid::BaseZoomLevel; --level) {
            grid().View().SetZoom(level);
            if (surface()->rect().contains(at(child, Width - 1, Height - 1)))
                break;
        }
        ASSERT_TRUE(surface()->rect().contains(at(child, Width - 1, Height - 1)));
    }
    TPatternGrid &grid() const { return child->PatternGrid(); }
    QWidget *surface() const { return child->GridView()->viewport(); }
    // The cells of box lifted as a designer lifts them: selected with the rectangle tool,
    // then dragged with the move tool so that the piece's corner lies at cell to (a cut and
    // the piece: two steps).
    TBmp *lift(const QRect &box, TPoint to)
    {
        action("ActDefineRectangle")->trigger();
        drag({ box.left(), box.top() }, { box.right(), box.bottom() });
        action("ActMove")->trigger();
        drag({ box.left(), box.top() }, to);
        return grid().Floating().FloatingBitmap();
    }
    // The whole picture lifted and moved one cell right.
    TBmp *liftAll()
    {
        action("ActSelectAll")->trigger();
        action("ActMove")->trigger();
        drag({ 0, 0 }, { 1, 0 });
        return grid().Floating().FloatingBitmap();
    }
    int inkCells() const { return cellsOf(grid().Picture(), Ink); }
    // A text written with the text tool at cell (x, y).
    TInsertWord *write(int x, int y)
    {
        action("ActInsertWord")->trigger();
        TModalScript script({ On<TFrmInsertWord>([](TFrmInsertWord *d) {
            QTest::keyClicks(
                d->findChild<QPlainTextEdit *>(QStringLiteral("MemoText")), QStringLiteral("AB"));
            d->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        }) });
        QTest::mouseClick(surface(), Qt::LeftButton, {}, at(child, x, y));
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(' ').toStdString();
        return grid().Floating().FloatingText();
    }
    // The grid as the screen shows it, at the centre of a cell.
    QRgb shownAt(TPoint cell) const
    {
        child->GridView()->viewport()->repaint();
        return child->GridView()->viewport()->grab().toImage().pixel(at(child, cell.X, cell.Y));
    }
    void drag(TPoint from, TPoint to)
    {
        QTest::mousePress(surface(), Qt::LeftButton, {}, at(child, from.X, from.Y));
        QTest::mouseMove(surface(), at(child, (from.X + to.X) / 2, (from.Y + to.Y) / 2));
        QTest::mouseMove(surface(), at(child, to.X, to.Y));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, at(child, to.X, to.Y));
    }
    static bool onPicture(TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < Width && p.Y < Height; }
    // The rotation handle is on the picture and drawn there (a white cell ringed in black);
    // it is dragged a sixth of a turn about the centre, along the arc in ten moves (the
    // text follows the pointer one move behind).
    void turnByItsHandle(TPoint handle, TPoint centre)
    {
        EXPECT_TRUE(onPicture(handle)) << handle.X << ", " << handle.Y;
        EXPECT_EQ(shownAt(handle), qRgb(255, 255, 255)) << "the handle's middle";
        EXPECT_EQ(shownAt({ handle.X - 1, handle.Y - 1 }), qRgb(0, 0, 0)) << "the handle's ring";
        const double dx = handle.X - centre.X, dy = handle.Y - centre.Y;
        const auto along = [&](int step) {
            const double turn = std::numbers::pi / 6 * step / 10, c = std::cos(turn), s = std::sin(turn);
            return at(child, int(std::lround(centre.X + dx * c - dy * s)),
                int(std::lround(centre.Y + dx * s + dy * c)));
        };
        QTest::mousePress(surface(), Qt::LeftButton, {}, at(child, handle.X, handle.Y));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(surface(), along(step));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, along(10));
    }
};

// The smaller difference of two angles, whatever turns lie between them.
double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    return std::min(d, 2 * std::numbers::pi - d);
}

} // namespace

TEST_F(FloatingFixture, TheRotationHandleIsDrawnAndTurnsThePieceAnywhereOnThePicture)
{
    struct Case {
        const char *name;
        TPoint to; // where the block's corner goes; (-1, -1): the whole picture lifted
        int side; // the frame handle the rotation handle hangs from
    } cases[] = {
        { "in the middle", { 10, 15 }, 3 },
        { "at the right edge", { 48, 15 }, 7 },
        { "in the bottom-right corner", { 50, 34 }, 7 },
        { "over the whole picture", { -1, -1 }, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBmp *piece = c.to.X < 0 ? liftAll() : lift(QRect(0, 0, 10, 6), c.to);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->RotationHandle().Side, c.side);
        turnByItsHandle(piece->FramePoints()[8], piece->Centre());
        ASSERT_EQ(grid().Floating().FloatingBitmap(), piece) << "still floating";
        EXPECT_LT(angleBetween(piece->Angle(), std::numbers::pi / 6), 0.15) << piece->Angle();
        action("ActUndo")->trigger(); // the piece goes
        EXPECT_FALSE(grid().Floating().HasFloatingBitmap());
        action("ActUndo")->trigger(); // and the cut
        EXPECT_EQ(inkCells(), 60);
    }
}

TEST_F(FloatingFixture, TheTextsRotationHandleIsDrawnAndTurnsItAtThePicturesEdge)
{
    for (const int x : { 5, Width - 8 }) {
        SCOPED_TRACE(x);
        TInsertWord *text = write(x, 15);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->RotationHandle().Side, x == 5 ? 3 : 7);
        action("ActMove")->trigger();
        turnByItsHandle(text->RotatedHandles()[8], text->Centre());
        ASSERT_EQ(grid().Floating().FloatingText(), text);
        EXPECT_LT(angleBetween(text->Angle(), std::numbers::pi / 6), 0.15) << text->Angle();
        action("ActUndo")->trigger();
        EXPECT_FALSE(grid().Floating().HasFloatingText());
    }
}

// On a piece of 3 x 3 cells the corner lies a cell from the edge middles beside it: a
// press on the corner stretches both sides that meet there.
TEST_F(FloatingFixture, APressOnTheCornerOfASmallPieceTakesTheCorner)
{
    TBmp *piece = lift(QRect(0, 0, 3, 3), { 20, 20 });
    ASSERT_NE(piece, nullptr);
    const TPoint corner = piece->FramePoints()[2]; // top-right
    ASSERT_EQ(corner, (TPoint { 22, 20 }));
    drag(corner, { corner.X + 4, corner.Y - 4 });
    EXPECT_EQ(piece->SelRect().Right - piece->SelRect().Left + 1, 7);
    EXPECT_EQ(piece->SelRect().Bottom - piece->SelRect().Top + 1, 7);
}

// Enter drops a floating piece or text where it lies, as one step that Undo takes back.
TEST_F(FloatingFixture, EnterDropsAFloatingPieceOrText)
{
    ASSERT_NE(lift(QRect(0, 0, 10, 6), { 20, 10 }), nullptr);
    EXPECT_EQ(inkCells(), 0) << "cut, floating";
    const int steps = grid().UndoStore().UndoCount();
    QTest::keyClick(child->GridView(), Qt::Key_Return);
    EXPECT_FALSE(grid().Floating().HasFloatingBitmap());
    EXPECT_EQ(inkCells(), 60);
    EXPECT_EQ(grid().Picture().pixelIndex(20, 10), Ink);
    EXPECT_EQ(grid().UndoStore().UndoCount(), steps + 1);
    action("ActUndo")->trigger();
    EXPECT_EQ(inkCells(), 0);
    EXPECT_TRUE(grid().Floating().HasFloatingBitmap()) << "the piece floats again";

    grid().Colors().SetForeColorIndex(Ink);
    ASSERT_NE(write(30, 20), nullptr);
    EXPECT_FALSE(grid().Floating().HasFloatingBitmap()) << "the piece was dropped for the text";
    const int beforeText = inkCells();
    QTest::keyClick(child->GridView(), Qt::Key_Enter);
    EXPECT_FALSE(grid().Floating().HasFloatingText());
    EXPECT_GT(inkCells(), beforeText);
}

// A piece taken up again by Undo, with steps to redo: moved by the arrow keys, as by the
// mouse, the steps it was undone past can no longer be redone.
TEST_F(FloatingFixture, ArrowKeysMovingAPieceClearTheRedoSide)
{
    TBmp *first = lift(QRect(0, 0, 4, 3), { 5, 10 });
    ASSERT_NE(first, nullptr);
    // A second piece: the rectangle tool's press stamps the first.
    ASSERT_NE(lift(QRect(5, 10, 2, 2), { 30, 10 }), nullptr);
    for (int i = 0; i < 3; ++i) // the second piece, its cut and the first's stamp go
        action("ActUndo")->trigger();
    ASSERT_EQ(grid().Floating().FloatingBitmap(), first);
    ASSERT_TRUE(action("ActRedo")->isEnabled());
    QTest::keyClick(child->GridView(), Qt::Key_Right);
    EXPECT_EQ(first->SelRect().Left, 6);
    EXPECT_TRUE(grid().UndoStore().RedoSteps.empty());
    EXPECT_FALSE(action("ActRedo")->isEnabled());
}
