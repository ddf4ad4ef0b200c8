// The floating text on the pattern grid: the text tool making and changing it, the move
// tool moving and stretching it, stamping it as one step that undoes, copying it between
// grids, the flips and turns, and the chosen colour.
#include "fakeclipboard.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include "core/picture/clipboardpicture.h"
#include "core/settings/sharedstate.h"
#include "editor/floating/gridclipboard.h"
#include "editor/floating/insertword.h"
#include "editor/grid/palettechoice.h"
#include "editor/grid/picturerotation.h"
#include "editor/tools/toolbox.h"

#include <QMimeData>

#include <memory>
#include <numbers>

namespace {

// Angles typed into the dialog come back from the text in radians, so an answer of 90 is compared
// with Pi / 2.
constexpr double Pi = std::numbers::pi;

// Answers the text dialog: what it was shown is kept, the answer given back.
struct TFakeWordAsker : TInsertWordAsker {
    // When false, AskInsertWord returns before touching the values, as a cancelled dialog would.
    bool Ok = true;
    TInsertWordValues Answer;
    // Holds the values as the tool offered them, before the answer overwrites them, so tests can
    // check the click position or the existing text that was offered.
    TInsertWordValues Shown;
    // Counts every call, cancelled ones included; the edit test expects 3 after three clicks of
    // the text tool.
    int Asked = 0;
    bool AskInsertWord(TInsertWordValues &values) override
    {
        ++Asked;
        Shown = values;
        if (!Ok)
            return false;
        values = Answer;
        return true;
    }
};

// Picks TPaletteChoice::First for every kind of choice, so pasting between the two grids never
// waits on a question.
struct TPaletteAnswer : TPaletteChoiceAsker {
    bool AskPaletteChoice(TPaletteChoiceKind, TPaletteChoice &choice) override
    {
        choice = TPaletteChoice::First;
        return true;
    }
};

class GridTextFixture : public TPatternGridFixture {
protected:
    void SetUp() override
    {
        TPatternGridFixture::SetUp();
        // Both grids share one fake clipboard, so a copy on a can be pasted on b.
        ShareClipboard({ &a, &b }, clip, palette);
        for (TPatternGrid *g : { &a, &b }) {
            g->Tools().SetInsertWordAsker(&asker);
            // A blank picture of index 0 with fore index 9: after a drop, any cell of index 9
            // belongs to the text, which cellsOf counts.
            QImage picture = NewPicture(160, 80, GreyPalette());
            picture.fill(0);
            show(*g, picture);
            // The new text takes this fore index as its colour, so ColorIndex() is expected to be
            // 9.
            g->Colors().SetForeColorIndex(9);
        }
        // Only the first line becomes the text: the first test expects Text() to be "AB 花样" alone.
        asker.Answer.Text = QStringLiteral("AB 花样\nsecond line");
        asker.Answer.Size = 18;
        // The answered place (12, 20) overrides the clicked cell, so a text made by a click at
        // (30, 40) sits at (12, 20).
        asker.Answer.X = 12;
        asker.Answer.Y = 20;
    }
    // A click of the text tool at cell.
    static void textToolAt(TPatternGrid &g, TPoint cell)
    {
        g.Tools().SetDrawTool(TToolId::InsertWord);
        g.Tools().MouseDown({ cell });
        g.Tools().MouseUp({ cell });
    }
    // A drag of the move tool from one cell to another.
    static void dragWithMoveTool(TPatternGrid &g, TPoint from, TPoint to)
    {
        g.Tools().SetDrawTool(TToolId::Move);
        g.Tools().MouseDown({ from });
        // The pointer passes through the midpoint first, using integer halves: a drag from (0, 0)
        // to (10, 3) moves through (5, 1).
        g.Tools().MouseMove({ { (from.X + to.X) / 2, (from.Y + to.Y) / 2 } }, true);
        g.Tools().MouseMove({ to }, true);
        g.Tools().MouseUp({ to });
    }
    // Reads one byte per cell from each scan line, so it expects an 8-bit indexed picture such as
    // NewPicture makes.
    static int cellsOf(const QImage &p, int index)
    {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += p.constScanLine(y)[x] == index;
        return n;
    }
    TFakeClipboard clip;
    TPaletteAnswer palette;
    TFakeWordAsker asker;
    TPatternGrid a, b;
};

} // namespace

TEST_F(GridTextFixture, TextToolMakesAFloatingTextAndHandsOverToTheMoveTool)
{
    // Copied first, so the later comparison shows that the floating text has not been written into
    // the cells.
    const QImage before = a.Picture().copy();
    const int steps = a.UndoStore().UndoCount();
    textToolAt(a, { 30, 40 });
    EXPECT_EQ(asker.Asked, 1);
    EXPECT_EQ(asker.Shown.X, 30);
    EXPECT_EQ(asker.Shown.Y, 40);
    ASSERT_TRUE(a.Floating().HasFloatingText());
    const TInsertWord &text = *a.Floating().FloatingText();
    EXPECT_EQ(text.Text(), QStringLiteral("AB 花样"));
    EXPECT_EQ(text.Position(), (TPoint { 12, 20 }));
    EXPECT_EQ(text.ColorIndex(), 9);
    EXPECT_EQ(text.Frame().Left, 12);
    EXPECT_EQ(a.ToolId(), TToolId::Move);
    // Making the text adds exactly one undo step, with one undo text, while the picture stays
    // unchanged.
    EXPECT_EQ(a.UndoStore().UndoCount(), steps + 1);
    EXPECT_EQ(a.UndoStore().UndoTexts.size(), 1u);
    // Floating, not yet part of the pattern.
    EXPECT_EQ(a.Picture(), before);

    // Cancelled, or with nothing on the first line, the tool makes nothing.
    for (const bool ok : { false, true }) {
        // The first pass cancels the dialog; the second answers with a blank first line. In both
        // passes no text is made, and the tool is still switched to Move.
        asker.Ok = ok;
        asker.Answer.Text = QStringLiteral("   \nAB");
        textToolAt(b, { 3, 3 });
        EXPECT_FALSE(b.Floating().HasFloatingText());
        EXPECT_EQ(b.ToolId(), TToolId::Move);
    }
}

TEST_F(GridTextFixture, ClickOnTheTextEditsIt)
{
    textToolAt(a, { 30, 40 });
    TInsertWord *text = a.Floating().FloatingText();
    ASSERT_NE(text, nullptr);
    // A point 5 cells inside the frame's top-left corner hits the existing text, so the click
    // edits it instead of making a new one.
    const TPoint inside { text->Frame().Left + 5, text->Frame().Top + 5 };
    // The answer starts from the text's current values, so only the angle changes, from 0 to 90
    // degrees.
    asker.Answer = InsertWordValuesOf(*text);
    asker.Answer.Angle = 90;
    textToolAt(a, inside);
    EXPECT_EQ(asker.Shown.Text, QStringLiteral("AB 花样"));
    EXPECT_EQ(asker.Shown.X, 12);
    EXPECT_EQ(asker.Shown.Size, 18);
    // The same object is changed in place, not replaced, and the edit adds no second undo text.
    EXPECT_EQ(a.Floating().FloatingText(), text);
    EXPECT_NEAR(text->Angle(), Pi / 2, 1e-9);
    EXPECT_EQ(a.UndoStore().UndoTexts.size(), 1u);
    // A new line of text takes a frame of its own.
    const int width = text->Frame().Right - text->Frame().Left;
    asker.Answer = InsertWordValuesOf(*text);
    asker.Answer.Text = QStringLiteral("AB 花样 AB 花样");
    textToolAt(a, text->Centre());
    EXPECT_EQ(asker.Asked, 3);
    EXPECT_EQ(a.Floating().FloatingText(), text);
    EXPECT_GT(text->Frame().Right - text->Frame().Left, width * 3 / 2);
}

TEST_F(GridTextFixture, MoveToolMovesAndStretchesTheText)
{
    textToolAt(a, { 30, 40 });
    TInsertWord &text = *a.Floating().FloatingText();
    const TRect frame = text.Frame();
    // Dragging from a point inside the frame by (10, 3) moves the text from (12, 20) to (22, 23),
    // and its frame's left edge by 10.
    const TPoint inside { frame.Left + 6, frame.Top + 4 };
    dragWithMoveTool(a, inside, { inside.X + 10, inside.Y + 3 });
    EXPECT_EQ(text.Position(), (TPoint { 22, 23 }));
    EXPECT_EQ(text.Frame().Left, frame.Left + 10);
    // After the release the handles show and the drag mode is back to None.
    EXPECT_EQ(text.ShowHandles(), 1);
    EXPECT_EQ(text.DragMode(), TWordDragMode::None);

    // The right-middle handle pulled out widens every character.
    const int charWidth = text.CharWidth();
    // The handles are read after the move, because the move shifted them.
    const TPoint right = text.RotatedHandles()[3];
    dragWithMoveTool(a, right, { right.X + 30, right.Y });
    EXPECT_GT(text.CharWidth(), charWidth);
    // Widening keeps the height of the first frame, measured inclusively as Bottom - Top + 1.
    EXPECT_EQ(text.TextHeight(), frame.Bottom - frame.Top + 1);
    // The bottom-middle handle pulled down makes the letters taller only.
    const int wider = text.CharWidth();
    const TPoint bottom = text.RotatedHandles()[5];
    dragWithMoveTool(a, bottom, { bottom.X, bottom.Y + 12 });
    EXPECT_EQ(text.CharWidth(), wider);
    // Pulling the bottom handle down 12 cells adds 12 to that inclusive height, while the
    // character width stays.
    EXPECT_EQ(text.TextHeight(), frame.Bottom - frame.Top + 13);
    // Nothing stamped yet.
    EXPECT_EQ(cellsOf(a.Picture(), 9), 0);
}

TEST_F(GridTextFixture, DropStampsTheTextAsOneStepThatUndoes)
{
    textToolAt(a, { 30, 40 });
    // The box is read before the drop, because the floating text is gone afterwards.
    const TRect box = a.Floating().FloatingText()->TextBox();
    const int steps = a.UndoStore().UndoCount();
    a.Floating().DropFloatingObjects();
    EXPECT_FALSE(a.Floating().HasFloatingText());
    EXPECT_EQ(a.UndoStore().UndoCount(), steps + 1);
    const QImage &p = a.Picture();
    EXPECT_GT(cellsOf(p, 9), 40);
    // Every cell is either 0 or 9: the stamp writes only the text's index and blends nothing.
    EXPECT_EQ(cellsOf(p, 9) + cellsOf(p, 0), p.width() * p.height());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.constScanLine(y)[x] == 9) {
                ASSERT_TRUE(x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom)
                    << x << "," << y;
            }
    // The reference bitmap is kept equal to the picture after the stamp.
    EXPECT_EQ(a.RefBitmap(), a.Picture());
    // One undo takes the stamp back and the text floats again.
    ASSERT_TRUE(a.Undo());
    EXPECT_EQ(cellsOf(a.Picture(), 9), 0);
    ASSERT_TRUE(a.Floating().HasFloatingText());
    // Another tool's press stamps it too.
    a.Tools().SetDrawTool(TToolId::FillColor);
    a.Tools().MouseDown({ { 150, 70 } });
    a.Tools().MouseUp({ { 150, 70 } });
    EXPECT_FALSE(a.Floating().HasFloatingText());
    EXPECT_GT(cellsOf(a.Picture(), 9), 40);
}

TEST_F(GridTextFixture, CopyAndPasteBetweenGrids)
{
    textToolAt(a, { 30, 40 });
    const TInsertWord &source = *a.Floating().FloatingText();
    // Copy puts the text on the fake clipboard under the CF_WORD format.
    ASSERT_TRUE(a.Floating().Copy());
    ASSERT_NE(clip.Data, nullptr);
    EXPECT_TRUE(clip.Data->hasFormat(ClipboardMimeType(CF_WORD)));
    // With false the pasted text keeps the source's place, so its frame equals the source frame;
    // with true, as below, the given cell becomes its position.
    ASSERT_TRUE(b.Floating().PasteFromClipboard({ 0, 0 }, false));
    ASSERT_TRUE(b.Floating().HasFloatingText());
    const TInsertWord &pasted = *b.Floating().FloatingText();
    EXPECT_EQ(pasted.Text(), source.Text());
    EXPECT_EQ(pasted.Frame(), source.Frame());
    EXPECT_EQ(pasted.Font().family(), source.Font().family());
    EXPECT_EQ(b.ToolId(), TToolId::Move);
    EXPECT_EQ(b.UndoStore().UndoTexts.size(), 1u);
    // Stamped, it writes the very cells the original writes.
    a.Floating().DropFloatingObjects();
    b.Floating().DropFloatingObjects();
    EXPECT_GT(cellsOf(a.Picture(), 9), 40);
    // Both grids began with the same blank picture, so equal pictures after both drops show that
    // the paste carried the text's place, size and font.
    EXPECT_EQ(b.Picture(), a.Picture());
    // Pasted at a given place.
    ASSERT_TRUE(b.Floating().PasteFromClipboard({ 50, 10 }, true));
    EXPECT_EQ(b.Floating().FloatingText()->Position(), (TPoint { 50, 10 }));

    // A text GBK cannot hold is not copied, and the person is told.
    QString told;
    // Keeps the message the tool reports, which must be non-empty after the failed copy.
    a.Tools().SetPickedToolReport([&](const TFloatMarking *, const QString &message) { told = message; });
    asker.Answer.Text = QString::fromUtf8("A\xF0\x9F\x98\x80");
    textToolAt(a, { 5, 5 });
    ASSERT_TRUE(a.Floating().HasFloatingText());
    // The floating text is made, but copying it fails because GBK cannot hold its characters.
    EXPECT_FALSE(a.Floating().Copy());
    EXPECT_FALSE(told.isEmpty());
}

TEST_F(GridTextFixture, FlipsAndTurnsTurnTheTextOnly)
{
    const struct {
        const char *name;
        std::function<bool(TPatternGrid &)> command;
        // The radians each command adds to the text's angle.
        double turn;
    } cases[] = {
        { "flip left-right", [](TPatternGrid &g) { return g.Commands().FlipLeftRight(); }, -Pi },
        { "flip top-bottom", [](TPatternGrid &g) { return g.Commands().FlipTopBottom(); }, -Pi },
        { "half turn", [](TPatternGrid &g) { return g.Commands().Rotate180(); }, -Pi },
        { "turn 270", [](TPatternGrid &g) { return g.Commands().Rotate270(); }, -Pi / 2 },
        { "turn 90", [](TPatternGrid &g) { return g.Commands().Rotate90(); }, Pi / 2 },
        // The rotation dialog: clockwise negates the typed angle.
        { "dialog, 90 clockwise",
            [](TPatternGrid &g) { return RotateByDialogAngle(g, SignedRotateAngle(90, true)); }, -Pi / 2 },
        { "dialog, 45 anticlockwise",
            [](TPatternGrid &g) { return RotateByDialogAngle(g, SignedRotateAngle(45, false)); }, Pi / 4 },
    };
    // Each case builds a fresh grid, so one case's turn does not carry over into the next; each
    // text starts at 30 degrees.
    for (const auto &c : cases) {
        TPatternGrid g;
        g.Tools().SetInsertWordAsker(&asker);
        QImage picture = NewPicture(160, 80, GreyPalette());
        picture.fill(0);
        show(g, picture);
        g.Colors().SetForeColorIndex(9);
        asker.Answer.Angle = 30;
        textToolAt(g, { 30, 40 });
        ASSERT_TRUE(g.Floating().HasFloatingText()) << c.name;
        const double before = g.Floating().FloatingText()->Angle();
        const int steps = g.UndoStore().UndoCount();
        ASSERT_TRUE(c.command(g)) << c.name;
        // Wrapped into [0, 2π): a start of π/6 with a turn of -π gives π/6 - π + 2π = 7π/6, which
        // fmod leaves unchanged.
        double expected = std::fmod(before + c.turn + 2 * Pi, 2 * Pi);
        EXPECT_NEAR(g.Floating().FloatingText()->Angle(), expected, 1e-9) << c.name;
        // After the turn, the text's position still coincides with its first rotated handle.
        EXPECT_EQ(g.Floating().FloatingText()->Position(), g.Floating().FloatingText()->RotatedHandles()[0])
            << c.name;
        // Turning a floating text adds no undo step and leaves the cells untouched.
        EXPECT_EQ(g.UndoStore().UndoCount(), steps) << c.name;
        EXPECT_EQ(g.Picture(), picture) << c.name;
    }
}

TEST_F(GridTextFixture, ChosenColourIsTheStampedIndex)
{
    // Entry 3 has the colour of entry 4: the text index chosen is stamped, not the first
    // entry of its colour.
    TPalette256 pal = a.Palette();
    // Entries 3 and 4 now hold the same colour, so a colour alone cannot tell the two indices
    // apart.
    pal[3] = pal[4];
    a.SetPalette(pal);
    a.ApplyPalette(true);
    textToolAt(a, { 30, 40 });
    a.Colors().SetTextColorIndex(4);
    // ColorChosen is given only a colour that matches both entries; the text index set just before
    // decides which index the text uses.
    a.Colors().ColorChosen(GetPaletteColor(a.Palette(), 4));
    EXPECT_EQ(a.Floating().FloatingText()->ColorIndex(), 4);
    a.Floating().DropFloatingObjects();
    EXPECT_GT(cellsOf(a.Picture(), 4), 40);
    EXPECT_EQ(cellsOf(a.Picture(), 3), 0);
    // Neither the duplicate entry 3 nor the fore index 9 is stamped.
    EXPECT_EQ(cellsOf(a.Picture(), 9), 0);
}
