// The selection's commands, the clipboard and the floating picture of the pattern grid:
// copy, cut and paste within a grid and between grids and owners, every block that does
// not read, the shifts of the selection's content, dropping and taking up pieces around
// undo and redo, and the move, drag and paste-at-click tools.
#include "fakeclipboard.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include "core/base/cursors.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/floatingblock.h"
#include "core/settings/sharedstate.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/gridclipboard.h"
#include "editor/grid/palettechoice.h"
#include "editor/shapes/customline.h"
#include "editor/tools/toolbox.h"

#include <QMimeData>

#include <memory>
#include <numbers>

namespace {

// Stands in for the palette question a paste asks. It checks that the question is about a paste
// and counts each call. It writes Answer only when Ok is set, and returns Ok, so false acts as the
// user cancelling.
struct TFakeAsker : TPaletteChoiceAsker {
    bool Ok = true;
    TPaletteChoice Answer = TPaletteChoice::Combine;
    int Asked = 0;
    bool AskPaletteChoice(TPaletteChoiceKind kind, TPaletteChoice &choice) override
    {
        EXPECT_EQ(kind, TPaletteChoiceKind::Paste);
        ++Asked;
        if (Ok)
            choice = Answer;
        return Ok;
    }
};

// Grids a and b share one fake clipboard and one asker, so copy and paste can pass between them.
// Each starts with the same 10 by 8 numbered picture, back index 0 and fore index 7.
class ClipboardFixture : public TPatternGridFixture {
protected:
    void SetUp() override
    {
        TPatternGridFixture::SetUp();
        ShareClipboard({ &a, &b }, clip, asker);
        for (TPatternGrid *g : { &a, &b }) {
            show(*g, NumberedPicture(10, 8));
            g->Colors().SetBackColorIndex(0);
            g->Colors().SetForeColorIndex(7);
        }
    }
    // A selection of the cells (l, t) .. (r, b) inclusive.
    static void select(TPatternGrid &g, int l, int t, int r, int bottom)
    {
        // The corners are inclusive, so the size is one more than the difference. For example, (2,
        // 2)..(4, 3) is 3 by 2 cells.
        g.Selection().SetSelectionRegion(QRegion(l, t, r - l + 1, bottom - t + 1));
    }
    // Returns row y of the picture as palette indices.
    static std::vector<int> cells(const TPatternGrid &g, int y)
    {
        return PictureRows(g.Picture())[std::size_t(y)];
    }
    TFakeClipboard clip;
    TFakeAsker asker;
    TPatternGrid a, b;
};

} // namespace

TEST_F(ClipboardFixture, SelectAllCoversThePictureAndDropsTheFloatingPiece)
{
    // This grid is given the clipboard directly, outside the shared pair, and is shown at its own
    // size of 100 by 50.
    TPatternGrid g;
    g.Floating().SetClipboard(&clip);
    show(g, NumberedPicture(100, 50));
    select(g, 1, 1, 2, 2);
    ASSERT_TRUE(g.Floating().Copy());
    ASSERT_TRUE(g.Floating().PasteFromClipboard({ 50, 20 }, true));
    ASSERT_TRUE(g.Floating().HasFloatingBitmap());
    g.Selection().SelectAll();
    EXPECT_FALSE(g.Floating().HasFloatingBitmap());
    // Select All first stamps the floating piece where it lay. The cell at (50, 20) now holds what
    // (1, 1) held when it was copied.
    EXPECT_EQ(PictureRows(g.Picture())[20][50], PictureRows(g.Picture())[1][1]) << "stamped where it lay";
    EXPECT_EQ(g.Selection().GetRegionHandle(), QRegion(0, 0, 100, 50));
    ASSERT_NE(g.Tools().RegionObject(), nullptr);
    ASSERT_EQ(g.Tools().RegionObject()->GetPointCount(), 2);
    std::vector<TPoint> corners;
    g.Tools().RegionObject()->GetPoints(corners);
    // The region object holds the inclusive corners of the whole picture: (0, 0) and (99, 49).
    EXPECT_EQ(corners, (std::vector<TPoint> { { 0, 0 }, { 99, 49 } }));
}

TEST_F(ClipboardFixture, CutIsOneExactStepThatUndoes)
{
    const QImage before = a.Picture().copy();
    // The back index is set to 200, and set again after the palette changes, so the cut is made
    // with index 200 in place.
    a.Colors().SetBackColorIndex(200);
    // Entry 5 shows the back colour too; the back index itself is written, not the first
    // entry of its colour.
    TPalette256 pal = a.Palette();
    pal[5] = pal[200];
    a.SetPalette(pal);
    a.Colors().SetBackColorIndex(200);
    select(a, 2, 2, 4, 3);
    const int steps = a.UndoStore().UndoCount();
    ASSERT_TRUE(a.Floating().Cut());
    // The cut is a single undo step, not separate copy and clear steps.
    EXPECT_EQ(a.UndoStore().UndoCount(), steps + 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inBox = x >= 2 && x <= 4 && y >= 2 && y <= 3;
            // Every cell in the 3 by 2 box must hold 200. Every other cell must be unchanged.
            EXPECT_EQ(a.Picture().pixelIndex(x, y), inBox ? 200 : before.pixelIndex(x, y)) << x << "," << y;
        }
    EXPECT_EQ(a.RefBitmap().pixelIndex(3, 3), 200);
    ASSERT_TRUE(a.Undo());
    EXPECT_EQ(PictureRows(a.Picture()), PictureRows(before));
    // The piece on the clipboard is the box, pasted back as it was.
    a.Selection().CancelRegionObject();
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 5, 4 }, true));
    a.Floating().DropFloatingObjects();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(a.Picture().pixelIndex(5 + x, 4 + y), before.pixelIndex(2 + x, 2 + y));
}

TEST_F(ClipboardFixture, PasteAsksAboutThePaletteOnlyForAPieceFromElsewhere)
{
    select(a, 0, 0, 1, 0);
    ASSERT_TRUE(a.Floating().Copy());
    // A piece copied from the same grid is pasted without asking, in paste mode 0.
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 0, 5 }, true));
    EXPECT_EQ(asker.Asked, 0) << "same grid";
    EXPECT_EQ(a.Floating().PasteMode(), 0);

    // Another grid, and another program whose grid has the same number: both ask, and a
    // cancel changes nothing.
    QMimeData *foreign = new QMimeData;
    for (const QString &f : clip.Data->formats())
        foreign->setData(f, clip.Data->data(f));
    QByteArray token = a.Floating().ClipboardOwnerToken();
    // Only the part of the owner token before the colon is replaced. The copy then looks like data
    // from another owner whose remaining token part is the same.
    token.replace(0, token.indexOf(':'), "999999999");
    foreign->setData(ClipboardMimeType(CF_Owner), token);
    // Takes a's clipboard data out of the fake clipboard so this test owns it. Each case can then
    // copy from it.
    const std::unique_ptr<QMimeData> fromA(clip.Data.release());
    struct Case {
        const char *Name;
        const QMimeData *Data;
        TPatternGrid *Into;
    } cases[] = { { "other grid", fromA.get(), &b }, { "other owner", foreign, &a } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new object is built for each case because the fake clipboard takes the one it is
        // handed.
        auto *data = new QMimeData;
        for (const QString &f : c.Data->formats())
            data->setData(f, c.Data->data(f));
        clip.SetMimeData(data);
        c.Into->Floating().DropFloatingObjects();
        const QImage before = c.Into->Picture().copy();
        const int steps = c.Into->UndoStore().UndoCount();
        asker.Asked = 0;
        asker.Ok = false;
        QString error;
        // With the question cancelled, the paste fails and the grid stays untouched: no piece, no
        // undo step, no changed cell.
        EXPECT_FALSE(c.Into->Floating().PasteFromClipboard({ 3, 3 }, true, &error));
        EXPECT_EQ(asker.Asked, 1);
        EXPECT_FALSE(c.Into->Floating().HasFloatingBitmap());
        EXPECT_EQ(c.Into->UndoStore().UndoCount(), steps);
        EXPECT_EQ(PictureRows(c.Into->Picture()), PictureRows(before));
        asker.Ok = true;
        asker.Answer = TPaletteChoice::First;
        EXPECT_TRUE(c.Into->Floating().PasteFromClipboard({ 3, 3 }, true));
        // Answering First gives paste mode 4.
        EXPECT_EQ(c.Into->Floating().PasteMode(), 4);
        EXPECT_TRUE(c.Into->Floating().HasFloatingBitmap());
    }
    // foreign was only read from, never handed over, so it is deleted here.
    delete foreign;
}

TEST_F(ClipboardFixture, PlainImageIsJoinedAndPutBackAsFloatingBlock)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30)); // a colour the grey document lacks
    auto *data = new QMimeData;
    data->setImageData(image);
    clip.SetMimeData(data);
    const int steps = a.UndoStore().UndoCount();
    // A paste with no position and the flag off puts the piece in place and switches to the move
    // tool.
    ASSERT_TRUE(a.Floating().PasteFromClipboard({}, false));
    EXPECT_EQ(a.Floating().PasteMode(), 3);
    EXPECT_EQ(a.ToolId(), TToolId::Move) << "a paste without a place hands over to the move tool";
    // After the paste the clipboard holds the piece as this grid's own floating block, marked with
    // a's owner token.
    EXPECT_TRUE(clip.Data->hasFormat(ClipboardMimeType(CF_BMP)));
    EXPECT_EQ(clip.Data->data(ClipboardMimeType(CF_Owner)), a.Floating().ClipboardOwnerToken());
    // The joint palette is one whole-picture step, the piece one more.
    EXPECT_EQ(a.UndoStore().UndoCount(), steps + 2);
    a.Floating().DropFloatingObjects();
    // The joint palette holds the piece's green (as near as the joint palette keeps it).
    const TColor green
        = GetPaletteColor(a.Palette(), a.Picture().pixelIndex(a.View().LeftCol(), a.View().TopRow()));
    // The piece lands at the view's top-left cell. The second byte of its colour is within 4 of
    // 200, and the low byte stays under 20.
    EXPECT_NEAR(double((green >> 8) & 0xFF), 200.0, 4.0);
    EXPECT_LT(green & 0xFF, 20u);
}

TEST_F(ClipboardFixture, BlocksThatDoNotReadAreRefusedAndTheNextFormatTried)
{
    // A side of 70000 is beyond what a picture may have, so the plain image must be refused.
    QImage huge(2, 70000, QImage::Format_RGB32);
    huge.fill(Qt::red);
    struct Case {
        const char *Name;
        std::function<QMimeData *()> Make;
        bool Pasted;
    } cases[] = {
        { "empty clipboard", [] { return new QMimeData; }, false },
        { "damaged floating block",
            [] {
                auto *d = new QMimeData;
                d->setData(ClipboardMimeType(CF_BMP), QByteArray("\x01\x02\x03", 3));
                return d;
            },
            false },
        { "truncated 256-colour block",
            [] {
                auto *d = new QMimeData;
                d->setData(ClipboardMimeType(CF_256Bitmap), QByteArray(40, '\0'));
                return d;
            },
            false },
        { "damaged floating block, sound plain image",
            [] {
                auto *d = new QMimeData;
                d->setData(ClipboardMimeType(CF_BMP), QByteArray(7, '\xff'));
                QImage i(2, 2, QImage::Format_RGB32);
                i.fill(Qt::white);
                d->setImageData(i);
                return d;
            },
            true },
        { "plain image beyond the side limit",
            [huge] {
                auto *d = new QMimeData;
                d->setImageData(huge);
                return d;
            },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        a.Floating().DropFloatingObjects();
        clip.SetMimeData(c.Make());
        const QImage before = a.Picture().copy();
        const int steps = a.UndoStore().UndoCount();
        QString error;
        EXPECT_EQ(a.Floating().PasteFromClipboard({ 1, 1 }, true, &error), c.Pasted);
        EXPECT_EQ(a.Floating().HasFloatingBitmap(), c.Pasted);
        // Each refusal must tell the user through the error text, and must leave the undo count
        // and the picture as they were.
        if (!c.Pasted) {
            EXPECT_FALSE(error.isEmpty()) << "the user is told";
            EXPECT_EQ(a.UndoStore().UndoCount(), steps);
            EXPECT_EQ(PictureRows(a.Picture()), PictureRows(before));
        }
    }
}

TEST_F(ClipboardFixture, ShiftsOfTheSelectionStayInTheBoxAndRecordItOnly)
{
    // 4 x 3 picture: rows "1 2 3 4", "5 6 7 8", "9 10 11 12".
    const QImage start = MakePicture({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } });
    using Rows = std::vector<std::vector<int>>;
    struct Case {
        const char *Name;
        QRect Box;
        int Code;
        // Code 1 moves the box's rows down and -1 moves them up; 2 and -2 shift its columns left
        // and right. Both wrap inside the box. Codes 3 and -3 shift the box's columns down or up
        // over the whole picture height. For example, column 2 goes 3, 7, 11 to 11, 3, 7.
        Rows After;
    } cases[] = {
        { "down", { 1, 0, 2, 2 }, 1, { { 1, 6, 7, 4 }, { 5, 2, 3, 8 }, { 9, 10, 11, 12 } } },
        { "up", { 1, 0, 2, 2 }, -1, { { 1, 6, 7, 4 }, { 5, 2, 3, 8 }, { 9, 10, 11, 12 } } },
        { "left, box at row 0", { 0, 0, 3, 2 }, 2, { { 2, 3, 1, 4 }, { 6, 7, 5, 8 }, { 9, 10, 11, 12 } } },
        { "right, box at row 0", { 0, 0, 3, 2 }, -2, { { 3, 1, 2, 4 }, { 7, 5, 6, 8 }, { 9, 10, 11, 12 } } },
        { "left, one-row box", { 1, 2, 3, 1 }, 2, { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 11, 12, 10 } } },
        { "down over the full height", { 2, 1, 1, 1 }, 3,
            { { 1, 2, 11, 4 }, { 5, 6, 3, 8 }, { 9, 10, 7, 12 } } },
        { "up over the full height", { 2, 1, 1, 1 }, -3,
            { { 1, 2, 7, 4 }, { 5, 6, 11, 8 }, { 9, 10, 3, 12 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TPatternGrid g;
        show(g, start);
        g.Selection().SetSelectionRegion(QRegion(c.Box));
        const int steps = g.UndoStore().UndoCount();
        ASSERT_TRUE(g.Selection().MoveRegionContent(c.Code));
        EXPECT_EQ(PictureRows(g.Picture()), c.After);
        EXPECT_EQ(PictureRows(g.RefBitmap()), c.After);
        ASSERT_EQ(g.UndoStore().UndoCount(), steps + 1);
        // The step records only the box, not the whole picture as an Image step, and one undo
        // restores the start.
        EXPECT_NE(g.UndoStore().GetTopStep()->Kind, TUndoKind::Image) << "the box, not the picture";
        ASSERT_TRUE(g.Undo());
        EXPECT_EQ(PictureRows(g.Picture()), PictureRows(start));
    }
    TPatternGrid none;
    show(none, start);
    EXPECT_FALSE(none.Selection().MoveRegionContent(1)) << "without a selection";
}

TEST_F(ClipboardFixture, DroppedPieceComesBackFloatingByOneUndoAndGoesByTheNext)
{
    select(a, 0, 0, 1, 1);
    ASSERT_TRUE(a.Floating().Copy());
    const QImage before = a.Picture().copy();
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 6, 5 }, true));
    ASSERT_TRUE(a.Floating().HasFloatingBitmap());
    // A pasted piece floats above the picture, and no cell changes until it is stamped.
    EXPECT_EQ(PictureRows(a.Picture()), PictureRows(before)) << "floating, not yet in the picture";
    // A press with another tool stamps it as one step.
    a.Tools().SetDrawTool(TToolId::FreeLine);
    // Pressing with another tool stamps the piece as one step, and the dot then adds a step of its
    // own.
    a.Tools().MouseDown({ { 9, 0 } });
    a.Tools().MouseUp({ { 9, 0 } });
    EXPECT_FALSE(a.Floating().HasFloatingBitmap());
    EXPECT_EQ(a.Picture().pixelIndex(6, 5), before.pixelIndex(0, 0));
    EXPECT_EQ(a.Picture().pixelIndex(7, 6), before.pixelIndex(1, 1));
    ASSERT_TRUE(a.Undo()); // the free-hand dot
    ASSERT_TRUE(a.Undo()); // the stamp
    EXPECT_TRUE(a.Floating().HasFloatingBitmap());
    EXPECT_EQ(PictureRows(a.Picture()), PictureRows(before));
    ASSERT_TRUE(a.Undo()); // the paste
    EXPECT_FALSE(a.Floating().HasFloatingBitmap());
    ASSERT_TRUE(a.Redo());
    EXPECT_TRUE(a.Floating().HasFloatingBitmap());
    ASSERT_TRUE(a.Undo());
    // A new step frees the undone piece: the grid must hold nothing of it.
    a.Tools().SetDrawTool(TToolId::FreeLine);
    a.Tools().MouseDown({ { 9, 7 } });
    a.Tools().MouseUp({ { 9, 7 } });
    EXPECT_EQ(a.UndoStore().RedoCount(), 0);
    EXPECT_FALSE(a.Floating().HasFloatingBitmap());
    // These calls read the grid state after the piece was freed, so any leftover reference to it
    // would be used here.
    a.NotifyEditState();
    QImage view;
    a.View().Paint(view);
}

TEST_F(ClipboardFixture, FloatingStatesAroundReplay)
{
    select(a, 0, 0, 1, 0);
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 4, 4 }, true));
    TBmp *piece = a.Floating().FloatingBitmap();
    // Called as the undo store calls it, through the grid's link.
    TUndoGridLink &link = a;
    // State 1 hides the piece, 2 shows it again, and 3 stamps it.
    link.SetFloatingObjectsState(1);
    EXPECT_FALSE(a.Floating().FloatingObjectShown());
    link.SetFloatingObjectsState(2);
    EXPECT_TRUE(a.Floating().FloatingObjectShown());
    const int before = a.Picture().pixelIndex(4, 4);
    link.SetFloatingObjectsState(3);
    EXPECT_EQ(a.Picture().pixelIndex(4, 4), a.Picture().pixelIndex(0, 0)) << "stamped";
    EXPECT_NE(before, a.Picture().pixelIndex(4, 4));
    // The piece is two cells wide. Both stamped cells, (4, 4) and (5, 4), are put back by hand so
    // the next state starts from the unstamped picture.
    a.Picture().setPixel(4, 4, uint(before));
    a.Picture().setPixel(5, 4, uint(a.RefBitmap().pixelIndex(5, 4)));
    // State 0 restores the piece made by the newest step. State 4 keeps that same piece.
    link.SetFloatingObjectsState(0);
    EXPECT_EQ(a.Floating().FloatingBitmap(), piece) << "the newest step made it";
    link.SetFloatingObjectsState(4);
    EXPECT_EQ(a.Floating().FloatingBitmap(), piece);
    // FillRegion with no selection records nothing. The one-cell fill that follows is the newest
    // step, and it made no piece.
    a.Selection().FillRegion(0); // no selection: nothing
    select(a, 9, 7, 9, 7);
    a.Selection().FillRegion(2);
    link.SetFloatingObjectsState(0);
    EXPECT_FALSE(a.Floating().HasFloatingBitmap()) << "a newer step made no piece";
}

TEST_F(ClipboardFixture, DeleteTakesTheNewestPieceAway)
{
    select(a, 0, 0, 0, 0);
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 2, 2 }, true));
    // The second paste stamps the first piece. Removing the second one then takes back its undo
    // step too.
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 5, 5 }, true));
    const int steps = a.UndoStore().UndoCount();
    a.Floating().RemoveFloatingObject();
    EXPECT_FALSE(a.Floating().HasFloatingBitmap());
    EXPECT_EQ(a.UndoStore().UndoCount(), steps - 1);
    // The cell (5, 5) must differ from (0, 0), which shows the removed piece left no cells behind.
    EXPECT_EQ(a.Picture().pixelIndex(2, 2), a.Picture().pixelIndex(0, 0)) << "the first piece was stamped";
    EXPECT_NE(a.Picture().pixelIndex(5, 5), a.Picture().pixelIndex(0, 0));
}

TEST_F(ClipboardFixture, FlipsAndTurnsOfAPieceRecordNothing)
{
    select(a, 0, 0, 2, 0);
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 0, 6 }, true));
    const QImage before = a.Picture().copy();
    const int steps = a.UndoStore().UndoCount();
    using Command = bool (TPictureCommands::*)();
    // Two top-bottom flips, a quarter turn each way and two half turns undo themselves;
    // the left-right flip stays.
    for (Command c : { &TPictureCommands::FlipTopBottom, &TPictureCommands::Rotate90,
             &TPictureCommands::Rotate180, &TPictureCommands::FlipLeftRight, &TPictureCommands::Rotate180,
             &TPictureCommands::Rotate270, &TPictureCommands::FlipTopBottom })
        EXPECT_TRUE((a.Commands().*c)());
    // Flips and turns of the floating piece add no undo step and do not touch the picture.
    EXPECT_EQ(a.UndoStore().UndoCount(), steps);
    EXPECT_EQ(PictureRows(a.Picture()), PictureRows(before));
    a.Floating().DropFloatingObjects();
    // After the drop, row 6 holds the three copied cells of row 0 in reverse order.
    const std::vector<int> row0 = cells(a, 0);
    EXPECT_EQ(cells(a, 6)[0], row0[2]);
    EXPECT_EQ(cells(a, 6)[1], row0[1]);
    EXPECT_EQ(cells(a, 6)[2], row0[0]);
}

TEST_F(ClipboardFixture, MoveToolDragsThePieceByBodyAndHandle)
{
    select(a, 0, 0, 4, 4);
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 2, 2 }, true));
    a.Tools().SetDrawTool(TToolId::Move);
    // Body: pressed inside, dragged by (3, 1); then Shift keeps the column.
    a.Tools().MouseDown({ { 4, 4 } });
    a.Tools().MouseMove({ { 7, 5 } }, true);
    // With Shift held, the column stays at 5 while the row follows the pointer two rows down from
    // the press. The piece ends at (5, 4).
    a.Tools().MouseMove({ { 9, 6 }, TMouseButton::Left, true }, true);
    a.Tools().MouseUp({ { 9, 6 } });
    EXPECT_EQ(a.Floating().FloatingBitmap()->Position(), (TPoint { 5, 4 }));
    EXPECT_EQ(a.Tools().Cursor(), crMovingArea);
    // The top-left handle pulled one cell up and left: six by six.
    a.Tools().MouseMove({ { 5, 4 } }, false);
    // Over the top-left corner the cursor is the diagonal size cursor, given as a negated Qt
    // cursor id.
    EXPECT_EQ(a.Tools().Cursor(), -int(Qt::SizeFDiagCursor)) << "the size cursor over a corner";
    a.Tools().MouseDown({ { 5, 4 } });
    a.Tools().MouseMove({ { 4, 3 } }, true);
    a.Tools().MouseUp({ { 4, 3 } });
    const TRect r = a.Floating().FloatingBitmap()->SelRect();
    // The corners are inclusive, so a difference of 5 means the piece grew from 5 to 6 cells each
    // way.
    EXPECT_EQ(r.Right - r.Left, 5);
    EXPECT_EQ(r.Bottom - r.Top, 5);
}

TEST_F(ClipboardFixture, DraggingTheSelectionCutsItAndCarriesThePiece)
{
    const QImage before = a.Picture().copy();
    select(a, 1, 1, 2, 2);
    a.Tools().SetDrawTool(TToolId::Move);
    a.Tools().MouseDown({ { 1, 1 } });
    // With the move tool, a press inside the selection switches to moving the selection.
    EXPECT_EQ(a.ToolId(), TToolId::MoveSelection);
    a.Tools().MouseMove({ { 4, 3 } }, true);
    a.Tools().MouseUp({ { 4, 3 } });
    EXPECT_EQ(a.ToolId(), TToolId::Move);
    ASSERT_TRUE(a.Floating().HasFloatingBitmap());
    // The press at the box's corner, (1, 1), moved to (4, 3). The cut piece follows it there, and
    // the tool returns to Move.
    EXPECT_EQ(a.Floating().FloatingBitmap()->Position(), (TPoint { 4, 3 }));
    EXPECT_EQ(a.Picture().pixelIndex(1, 1), 0) << "cut: the back colour";
    a.Floating().DropFloatingObjects();
    EXPECT_EQ(a.Picture().pixelIndex(4, 3), before.pixelIndex(1, 1));
    EXPECT_EQ(a.Picture().pixelIndex(5, 4), before.pixelIndex(2, 2));
}

TEST_F(ClipboardFixture, PasteAtClickToolPastesAtThePressedCell)
{
    select(a, 0, 0, 0, 0);
    ASSERT_TRUE(a.Floating().Copy());
    a.Selection().CancelRegionObject();
    a.Tools().SetDrawTool(TToolId::MouseSelect);
    a.Tools().MouseDown({ { 7, 6 } });
    a.Tools().MouseUp({ { 7, 6 } });
    // With this tool, a click pastes the clipboard at the pressed cell and the tool stays active.
    EXPECT_EQ(a.Floating().PastePos(), (TPoint { 7, 6 }));
    ASSERT_TRUE(a.Floating().HasFloatingBitmap());
    EXPECT_EQ(a.Floating().FloatingBitmap()->Position(), (TPoint { 7, 6 }));
    EXPECT_EQ(a.ToolId(), TToolId::MouseSelect);
    a.Tools().MouseDown({ { 1, 6 } }); // the next press drops the first piece and pastes anew
    a.Tools().MouseUp({ { 1, 6 } });
    EXPECT_EQ(a.Picture().pixelIndex(7, 6), a.Picture().pixelIndex(0, 0));
    EXPECT_EQ(a.Floating().FloatingBitmap()->Position(), (TPoint { 1, 6 }));
}

TEST_F(ClipboardFixture, CopyByColourAndClearingColours)
{
    // Copy only colour 3 of the box: the rest of the piece is transparent.
    const QImage start = MakePicture({ { 3, 4, 3 }, { 4, 3, 4 } });
    show(a, start);
    select(a, 0, 0, 2, 1);
    // Only cells of colour 3 in the box are copied. The other cells of the piece are transparent.
    ASSERT_TRUE(a.Floating().Copy({ 3 }, true));
    a.Selection().CancelRegionObject();
    // Every 3 and 4 in the picture becomes the back colour 0. The transparent parts of the pasted
    // piece then show 0 beneath.
    a.Selection().ClearColorsInSelection({ 3, 4 });
    EXPECT_EQ(PictureRows(a.Picture()), (std::vector<std::vector<int>> { { 0, 0, 0 }, { 0, 0, 0 } }));
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 0, 0 }, true));
    a.Floating().DropFloatingObjects();
    EXPECT_EQ(PictureRows(a.Picture()), (std::vector<std::vector<int>> { { 3, 0, 3 }, { 0, 3, 0 } }));
    // Grid b has neither a selection nor a floating piece, so there is nothing to copy.
    EXPECT_FALSE(b.Floating().Copy()) << "nothing selected, nothing floating";
}

TEST_F(ClipboardFixture, ArrowsShiftWithNeedleMoveMoveAPieceOrScroll)
{
    select(a, 0, 0, 2, 0);
    const std::vector<int> row0 = cells(a, 0);
    // With this switch on, Left shifts the selected cells of row 0 one place left and wraps the
    // first to the end. Right undoes it.
    a.Tools().SetMoveWarp(true);
    EXPECT_TRUE(a.Tools().HandleArrowKey(Qt::Key_Left, false));
    EXPECT_EQ(cells(a, 0)[0], row0[1]);
    EXPECT_EQ(cells(a, 0)[2], row0[0]);
    EXPECT_TRUE(a.Tools().HandleArrowKey(Qt::Key_Right, false));
    EXPECT_EQ(cells(a, 0), row0);
    a.Tools().SetMoveWarp(false);
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 3, 3 }, true));
    EXPECT_TRUE(a.Tools().HandleArrowKey(Qt::Key_Right, false));
    EXPECT_TRUE(a.Tools().HandleArrowKey(Qt::Key_Down, false));
    // With a floating piece, the arrows move the piece one cell each way instead, from (3, 3) to
    // (4, 4).
    EXPECT_EQ(a.Floating().FloatingBitmap()->Position(), (TPoint { 4, 4 }));
    // Delete takes the piece away; the arrows scroll again.
    a.Tools().HandleToolKey(TToolKey::Delete);
    EXPECT_FALSE(a.Floating().HasFloatingBitmap());
    // At level 20 a 20-pixel client area shows only a few of the 10 columns, so Right has room to
    // scroll to column 1.
    a.View().SetClientSize(20, 20);
    a.View().SetZoom(20);
    EXPECT_TRUE(a.Tools().HandleArrowKey(Qt::Key_Right, false));
    EXPECT_EQ(a.View().LeftCol(), 1);
}

TEST_F(ClipboardFixture, StepsKeepThePendingShapeAndUndoBringsItBack)
{
    a.Tools().SetDrawTool(TToolId::Rectangle);
    a.Tools().MouseDown({ { 1, 1 } });
    a.Tools().MouseMove({ { 4, 3 } }, true);
    a.Tools().MouseUp({ { 4, 3 } });
    ASSERT_NE(a.Tools().DrawObject(), nullptr);
    ASSERT_GE(a.Tools().DrawObject()->GetPointCount(), 2);
    std::vector<TPoint> drawn;
    a.Tools().DrawObject()->GetPoints(drawn);
    // Another edit is recorded while the shape is pending: the step keeps a copy of it.
    a.Picture().scanLine(7)[9] = 8;
    TLineArray cell(1);
    cell[0] = { 9, 7 };
    a.RecordUndoStep(cell);
    ASSERT_NE(a.UndoStore().GetTopStep()->ShapeCopy, nullptr);
    // The live shape is cleared and the tool changed, so only the copy kept in the step can bring
    // them back.
    a.Tools().DrawObject()->Clear();
    a.Tools().SetDrawTool(TToolId::Move);
    ASSERT_TRUE(a.Undo());
    // Undo restores the drawing tool and the pending rectangle's points from the copy kept in the
    // step.
    EXPECT_EQ(a.ToolId(), TToolId::Rectangle);
    ASSERT_NE(a.Tools().DrawObject(), nullptr);
    std::vector<TPoint> back;
    a.Tools().DrawObject()->GetPoints(back);
    EXPECT_EQ(back, drawn);
    ASSERT_TRUE(a.Redo());
    EXPECT_EQ(a.Tools().DrawObject()->GetPointCount(), 0) << "a redo leaves no shape behind";
}

TEST_F(ClipboardFixture, TransparentColoursReachEveryKeptPiece)
{
    select(a, 0, 0, 2, 0);
    ASSERT_TRUE(a.Floating().Copy());
    const std::vector<int> row0 = cells(a, 0), row5 = cells(a, 5);
    ASSERT_TRUE(a.Floating().PasteFromClipboard({ 0, 5 }, true));
    // A transparent colour set on the piece is also added to the grid's shared transparent set.
    a.Floating().IncludeTransColor(std::uint8_t(row0[1]));
    EXPECT_TRUE(a.Colors().TransColorSet().test(std::size_t(row0[1])));
    a.Floating().DropFloatingObjects();
    EXPECT_EQ(cells(a, 5)[0], row0[0]);
    // Cell 1 of row 5 keeps the picture's own value, because the piece's colour there is
    // transparent.
    EXPECT_EQ(cells(a, 5)[1], row5[1]) << "a transparent colour is not stamped";
    EXPECT_EQ(cells(a, 5)[2], row0[2]);
    // Undone, the piece floats again; the colour made opaque again is stamped.
    ASSERT_TRUE(a.Undo());
    ASSERT_TRUE(a.Floating().HasFloatingBitmap());
    // The piece that undo brought back follows the transparent set as it is now. Made opaque
    // again, its middle cell is stamped.
    a.Floating().ExcludeTransColor(std::uint8_t(row0[1]));
    a.Floating().DropFloatingObjects();
    EXPECT_EQ(cells(a, 5)[1], row0[1]);
}
