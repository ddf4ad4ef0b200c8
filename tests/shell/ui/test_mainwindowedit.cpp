// The clipboard commands of the main window tried as a new user would, on the real
// (offscreen) clipboard: Ctrl+C and Ctrl+X on the selection, the floating piece or the whole
// picture; select a square, Edit > Copy With Color, copy all colours, open a second
// document, paste (answering the palette question), drag the piece, save and reopen.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "core/base/messages.h"
#include "core/palette/palette.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/floatingblock.h"
#include "core/settings/sharedstate.h"
#include "editor/floating/floatingpicture.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/selectedcolorwindow.h"
#include "editor/ui/setpalettedialog.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

struct EditFixture : TMainWindowFixture {
    QString second;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        // The second document first: its palette has colours the first one lacks.
        TPalette256 warm {};
        for (int i = 0; i < 256; ++i)
            warm[i] = { std::uint8_t(255 - i), std::uint8_t(i / 2), 40, 0 };
        QImage ground = NewPicture(12, 10, warm);
        ground.fill(2);
        ASSERT_TRUE(SavePicture("ground.bmp", ground));
        second = picture;
        QImage source = NewPicture(6, 6, GreyPalette());
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                source.scanLine(y)[x] = std::uint8_t(10 + x + 6 * y);
        ASSERT_TRUE(SavePicture("source.bmp", source));
        ShowMainWindow(QSize(900, 700));
    }
    // A drag with the left button from one cell to another, as the mouse makes it.
    static void drag(TMDIChild *child, TPoint from, TPoint to)
    {
        QWidget *view = child->GridView()->viewport();
        const QPoint a = at(child, from.X, from.Y), b = at(child, to.X, to.Y);
        QTest::mousePress(view, Qt::LeftButton, {}, a);
        QMouseEvent move(
            QEvent::MouseMove, b, view->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, b);
    }
};

} // namespace

TEST_F(EditFixture, NewUserCopiesAllColoursPastesIntoAnotherDocumentDragsSavesAndReopens)
{
    TMDIChild *source = form->OpenChild(picture);
    ASSERT_NE(source, nullptr);
    source->PatternGrid().View().SetZoom(20);
    const QImage original = source->PatternGrid().Picture().copy();

    // A square of five by five cells with the rectangle selection.
    action("ActDefineRectangle")->trigger();
    drag(source, { 0, 0 }, { 4, 4 });
    ASSERT_EQ(source->PatternGrid().Selection().GetRegionHandle().boundingRect(), QRect(0, 0, 5, 5));
    EXPECT_TRUE(action("ActCopy")->isEnabled());

    // Edit > Copy With Color opens the selected-colours window; copy all takes every colour.
    auto *window = openedBy<TFrmSelectedColor>("ActCopyWithColor");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(window->findChild<QPushButton *>("BtnCopyAll"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->hasFormat(ClipboardMimeType(CF_BMP)));
    EXPECT_TRUE(action("ActPaste")->isEnabled());

    // The second document; the paste asks about the palettes: both joined.
    TMDIChild *target = form->OpenChild(second);
    ASSERT_NE(target, nullptr);
    TPatternGrid &grid = target->PatternGrid();
    grid.View().SetZoom(20);
    TModalScript script({ On<TFrmSetPalette>([](TFrmSetPalette *d) {
        d->findChild<QRadioButton *>("RbnCombinePalette")->click();
        d->accept();
    }) });
    action("ActPaste")->trigger();
    EXPECT_TRUE(script.Done()) << script.Unexpected().join(',').toStdString();
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    EXPECT_EQ(grid.Floating().PasteMode(), 3);
    EXPECT_EQ(grid.ToolId(), TToolId::Move);

    // Dragged by its middle two cells right and one down, to the top-left corner first.
    const TPoint p = grid.Floating().FloatingBitmap()->Position();
    const TPoint dropAt { 3, 2 };
    drag(target, { p.X + 2, p.Y + 2 }, { dropAt.X + 2, dropAt.Y + 2 });
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    EXPECT_EQ(grid.Floating().FloatingBitmap()->Position(), dropAt);

    // Saving stamps the piece; the file holds it.
    ASSERT_TRUE(target->SaveDocument(TSaveCommand::Save));
    EXPECT_FALSE(grid.Floating().HasFloatingBitmap());
    grid.ClearModified();
    target->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TMDIChild *reopened = form->OpenChild(second);
    ASSERT_NE(reopened, nullptr);
    const TPatternGrid &back = reopened->PatternGrid();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const TColor want = GetPaletteColor(GreyPalette(), original.pixelIndex(x, y));
            EXPECT_EQ(
                GetPaletteColor(back.Palette(), back.Picture().pixelIndex(dropAt.X + x, dropAt.Y + y)), want)
                << x << "," << y;
        }
    // Outside the piece the ground stays.
    EXPECT_EQ(back.Picture().pixelIndex(0, 0), back.Picture().pixelIndex(11, 9));
}

TEST_F(EditFixture, SelectionCommandsAndTheNeedleMove)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    action("ActSelectAll")->trigger();
    EXPECT_EQ(grid.Selection().GetRegionHandle(), QRegion(0, 0, 6, 6));
    action("ActCancelSelected")->trigger();
    EXPECT_TRUE(grid.Selection().GetRegionHandle().isEmpty());

    grid.Selection().SetSelectionRegion(QRegion(1, 1, 2, 1));
    grid.Colors().SetForeColorIndex(3);
    action("ActFilledRGN")->trigger();
    EXPECT_EQ(grid.Picture().pixelIndex(1, 1), 3);
    EXPECT_EQ(grid.Picture().pixelIndex(2, 1), 3);
    const int row1Col3 = grid.Picture().pixelIndex(3, 1);

    // The needle move: its check mark is the document's; the arrows shift the selection.
    QAction *moveWarp = action("ActMoveWarp");
    ASSERT_TRUE(moveWarp->isCheckable());
    moveWarp->trigger();
    EXPECT_TRUE(moveWarp->isChecked());
    EXPECT_TRUE(grid.Tools().MoveWarp());
    grid.Selection().SetSelectionRegion(QRegion(1, 1, 3, 1));
    QTest::keyClick(child->GridView(), Qt::Key_Left);
    EXPECT_EQ(grid.Picture().pixelIndex(1, 1), 3);
    EXPECT_EQ(grid.Picture().pixelIndex(2, 1), row1Col3);
    EXPECT_EQ(grid.Picture().pixelIndex(3, 1), 3);
    moveWarp->trigger();
    EXPECT_FALSE(grid.Tools().MoveWarp());
}

TEST_F(EditFixture, CopyByColourPickedInThePatternAppliedWithSpace)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    grid.Colors().SetBackColorIndex(0);
    grid.View().SetZoom(20);
    const QImage before = grid.Picture().copy();
    action("ActDefineRectangle")->trigger();
    drag(child, { 0, 0 }, { 2, 1 });
    ASSERT_EQ(grid.Selection().GetRegionHandle().boundingRect(), QRect(0, 0, 3, 2));
    ASSERT_TRUE(action("ActCopyWithColor")->isEnabled());
    auto *window = openedBy<TFrmSelectedColor>("ActCopyWithColor");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), TFrmSelectedColor::TMode::Copy);
    EXPECT_EQ(grid.ToolId(), TToolId::AbsorbColor);
    // The colours of cells (1, 0) and (2, 1), picked in the pattern.
    for (TPoint cell : { TPoint { 1, 0 }, TPoint { 2, 1 } })
        SendColorPicked(0, TColorPickInfo { 0, grid.Picture().pixelIndex(cell.X, cell.Y), 3 });
    ASSERT_EQ(window->Chosen().size(), 2u);
    const int steps = grid.UndoStore().UndoCount();
    QTest::keyClick(child->GridView(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmSelectedColor *>(), nullptr) << "closed after applying";
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before)) << "a copy changes nothing";
    EXPECT_EQ(grid.UndoStore().UndoCount(), steps);
    // The clipboard's piece keeps only the picked colours.
    TFloatingBlock block;
    ASSERT_TRUE(DecodeFloatingBlock(
        QGuiApplication::clipboard()->mimeData()->data(ClipboardMimeType(CF_BMP)), block));
    EXPECT_TRUE(block.ColorFilter);
    std::vector<std::uint8_t> picked { std::uint8_t(before.pixelIndex(1, 0)),
        std::uint8_t(before.pixelIndex(2, 1)) };
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(block.KeptIndexes, picked);
}

namespace {
// The clipboard's "CF_BMP" piece: its picture's cells, row by row.
std::vector<std::vector<int>> clipboardPiece()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ClipboardMimeType(CF_BMP)))
        return {};
    TFloatingBlock block;
    QString error;
    EXPECT_TRUE(DecodeFloatingBlock(data->data(ClipboardMimeType(CF_BMP)), block, &error))
        << error.toStdString();
    return PictureRows(block.Companion);
}
} // namespace

// Ctrl+C and Ctrl+X typed on the drawing copy and cut at once: the selection, else the
// floating piece; without either Ctrl+C copies the whole picture and Cut is not offered.
// No window opens, and a copy changes nothing.
TEST_F(EditFixture, CtrlCAndCtrlXCopyAndCutAtOnce)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    grid.View().SetZoom(20);
    grid.Colors().SetBackColorIndex(0);
    QWidget *surface = child->GridView();
    const QImage before = grid.Picture().copy();
    const auto type = [surface](Qt::Key key) { QTest::keyClick(surface, key, Qt::ControlModifier); };
    QGuiApplication::clipboard()->clear();

    // The selection: cells (1, 1) to (3, 2).
    action("ActDefineRectangle")->trigger();
    drag(child, { 1, 1 }, { 3, 2 });
    ASSERT_EQ(grid.Selection().GetRegionHandle().boundingRect(), QRect(1, 1, 3, 2));
    const std::vector<std::vector<int>> selected { { 17, 18, 19 }, { 23, 24, 25 } };
    type(Qt::Key_C);
    EXPECT_EQ(form->findChild<TFrmSelectedColor *>(), nullptr) << "no window";
    EXPECT_EQ(clipboardPiece(), selected);
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
    EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
    EXPECT_TRUE(action("ActPaste")->isEnabled());

    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(action("ActCut")->isEnabled());
    type(Qt::Key_X);
    EXPECT_EQ(clipboardPiece(), selected);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 3; ++x)
            EXPECT_EQ(grid.Picture().pixelIndex(x, y), 0) << x << "," << y;
    EXPECT_EQ(grid.Picture().pixelIndex(0, 0), before.pixelIndex(0, 0));
    EXPECT_EQ(grid.UndoStore().UndoCount(), 1) << "one step";
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));

    // Nothing selected or floating: Cut is not offered, Copy takes the whole picture.
    action("ActCancelSelected")->trigger();
    ASSERT_TRUE(grid.Selection().GetRegionHandle().isEmpty());
    EXPECT_FALSE(action("ActCut")->isEnabled());
    EXPECT_FALSE(action("ActCopyWithColor")->isEnabled());
    ASSERT_TRUE(action("ActCopy")->isEnabled());
    type(Qt::Key_X);
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
    type(Qt::Key_C);
    EXPECT_EQ(clipboardPiece(), PictureRows(before));

    // The piece pasted floats; Ctrl+X takes it off the picture onto the clipboard.
    QGuiApplication::clipboard()->clear();
    drag(child, { 0, 0 }, { 1, 0 });
    type(Qt::Key_C);
    const std::vector<std::vector<int>> pair { { 10, 11 } };
    ASSERT_EQ(clipboardPiece(), pair);
    action("ActCancelSelected")->trigger();
    type(Qt::Key_V);
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    EXPECT_TRUE(action("ActCut")->isEnabled());
    QGuiApplication::clipboard()->clear();
    type(Qt::Key_X);
    EXPECT_FALSE(grid.Floating().HasFloatingBitmap());
    EXPECT_EQ(clipboardPiece(), pair);
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
}

TEST_F(EditFixture, DraggingTheSelectionWithTheMoveToolCarriesItsCells)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    grid.View().SetZoom(20);
    const QImage before = grid.Picture().copy();
    action("ActDefineRectangle")->trigger();
    drag(child, { 0, 0 }, { 1, 1 });
    action("ActMove")->trigger();
    drag(child, { 0, 0 }, { 3, 2 });
    EXPECT_EQ(grid.ToolId(), TToolId::Move);
    EXPECT_TRUE(action("ActMove")->isChecked());
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    // Undo twice: the piece goes, then the cut cells come back.
    action("ActUndo")->trigger();
    EXPECT_FALSE(grid.Floating().HasFloatingBitmap());
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
    action("ActRedo")->trigger();
    action("ActRedo")->trigger();
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    EXPECT_EQ(grid.Floating().FloatingBitmap()->Position(), (TPoint { 3, 2 }));
    action("ActDefineRectangle")->trigger();
    drag(child, { 5, 5 }, { 5, 5 }); // a press with another tool stamps the piece
    EXPECT_FALSE(grid.Floating().HasFloatingBitmap());
    EXPECT_EQ(grid.Picture().pixelIndex(3, 2), before.pixelIndex(0, 0));
    EXPECT_EQ(grid.Picture().pixelIndex(4, 3), before.pixelIndex(1, 1));
}
