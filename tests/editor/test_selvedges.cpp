// Selvedges added to a grid: the strips are joined index for index, the weave is tiled black
// from the strip's bottom-left cell, and every refusal leaves the document as it was.
#include "editor/technique/selvedges.h"

#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {
// Adds nothing to the fixture; each test gets show() and the other helpers from
// TPatternGridFixture unchanged.
class Selvedges : public TPatternGridFixture { };

// A grey palette in which entries 10 and 11 hold one colour, as a reduced picture may have.
TPalette256 paletteWithDuplicate()
{
    TPalette256 palette = GreyPalette();
    // Entries 10 and 11 now hold the same colour, so a join that matched cells by colour could not
    // tell them apart. Only an index-for-index copy keeps 11 as 11.
    palette[11] = palette[10];
    return palette;
}

// Cell values run from 5 to 13, plus 6 where (x + y) % 5 == 0, so 5 to 19. Both duplicate entries
// appear: (0,0) gives 5 + 0 + 6 = 11, and (2,0) gives 5 + 14 % 9 = 10.
QImage patternPicture(int w, int h, const TPalette256 &palette)
{
    QImage picture = NewPicture(w, h, palette);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.scanLine(y)[x] = uchar(5 + (x * 7 + y * 3) % 9 + ((x + y) % 5 == 0 ? 6 : 0)); // 5 .. 19
    return picture;
}

// Points at [0][1] and [1][0] sit on the off-diagonal, so the weave is the same whichever index is
// the row.
TWeaveArray plainWeave()
{
    TWeaveArray weave = MakeWeaveArray(2, 2);
    weave[0][1] = weave[1][0] = 1;
    return weave;
}
} // namespace

// A left strip of 4 warps and a default right side: the picture grows by 4 columns on the left
// only, and the old cells move 4 columns to the right.
TEST_F(Selvedges, LeftStripWidensThePatternAndKeepsEveryIndex)
{
    const TPalette256 palette = paletteWithDuplicate();
    const QImage before = patternPicture(100, 50, palette);
    TPatternGrid grid;
    show(grid, before);
    TClothSide left;
    left.ColorIndex = 11; // the duplicate entry: a 24-bit join would turn it into 10
    left.Warps = 4;
    const TClothSide right;
    QString error;
    ASSERT_TRUE(AddClothSides(grid, left, right, &error)) << error.toStdString();

    const QImage &after = grid.Picture();
    ASSERT_EQ(after.size(), QSize(104, 50));
    EXPECT_EQ(grid.View().ColCount(), 104);
    EXPECT_EQ(grid.Palette(), palette) << "black was there: the palette is untouched";
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(after.constScanLine(y)[x], 11) << x << "," << y;
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(after.constScanLine(y)[x + 4], before.constScanLine(y)[x]) << x << "," << y;
    }
    EXPECT_EQ(grid.RefBitmap().size(), after.size());
    // The whole join is one undo step. A single Undo restores both the picture and the grid's
    // column count.
    EXPECT_EQ(grid.UndoStore().UndoCount(), 1) << "one whole-picture step";
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
    EXPECT_EQ(grid.View().ColCount(), 100);
}

// A one-column picture gives a 3 + 1 + 2 = 6 column result. The woven left strip alternates black
// and 9 from its bottom-left cell upward. The right strip has no weave, so it is all 8.
TEST_F(Selvedges, WeaveIsTiledBlackFromTheStripsBottomLeftAndAnEmptyWeaveGivesAPlainStrip)
{
    const QImage before = MakePicture({ { 7 }, { 7 }, { 7 } });
    TPatternGrid grid;
    show(grid, before);
    TClothSide left;
    left.ColorIndex = 9;
    left.Warps = 3;
    left.Weave = plainWeave();
    TClothSide right;
    right.ColorIndex = 8;
    right.Warps = 2; // no weave: plain
    // The error argument is left out here; AddClothSides is called with only the grid and the two
    // sides.
    ASSERT_TRUE(AddClothSides(grid, left, right));
    // Black is entry 0 of the grey palette. The bottom row starts on a weave point.
    const std::vector<std::vector<int>> expected { { 0, 9, 0, 7, 8, 8 }, { 9, 0, 9, 7, 8, 8 },
        { 0, 9, 0, 7, 8, 8 } };
    EXPECT_EQ(PictureRows(grid.Picture()), expected);
}

TEST_F(Selvedges, BlackIsAddedToAPaletteWithoutIt)
{
    TPalette256 palette = GreyPalette();
    // Entry 0 is no longer black, so the palette has no black. The lookup below checks the right
    // strip's cell by colour, whichever entry took black.
    palette[0] = { 1, 2, 3, 0 };
    TPatternGrid grid;
    show(grid, MakePicture({ { 5, 5 } }, palette));
    TClothSide right;
    right.ColorIndex = 5;
    right.Warps = 1;
    right.Weave = MakeWeaveArray(1, 1, 1);
    ASSERT_TRUE(AddClothSides(grid, TClothSide(), right));
    // The picture is 2 columns wide, so the one-warp right strip is column 2.
    const int cell = grid.Picture().constScanLine(0)[2];
    EXPECT_EQ(grid.Palette()[cell], BlackQuad);
    EXPECT_EQ(PictureRows(grid.Picture())[0][0], 5);
}

TEST_F(Selvedges, RefusalsChangeNothingAndSayWhy)
{
    TClothSide noColor;
    noColor.Warps = 2;
    TClothSide blue;
    blue.ColorIndex = 3;
    blue.Warps = 2;
    blue.Weave = plainWeave();
    // The copies of blue differ only in warp count. A 2-column picture plus 65535 warps gives the
    // 65537 quoted in the message.
    TClothSide negative = blue;
    negative.Warps = -1;
    TClothSide wide = blue;
    wide.Warps = 65535;
    const struct {
        const char *what;
        TClothSide left, right;
        // When set, the picture uses every entry of a palette without black, so a side with a
        // weave finds no entry to add black to.
        bool fullPalette;
        QString message;
    } cases[] = {
        { "a side with warps and no colour", TClothSide(), noColor, false,
            GetUiMessage(UiKey::String::ClothSideNoColor).arg(GetUiMessage(UiKey::String::Right_Side)) },
        { "a negative warp count", negative, TClothSide(), false,
            GetUiMessage(UiKey::String::ClothSideBadWarps) },
        { "wider than 65,535", wide, TClothSide(), false,
            GetUiMessage(UiKey::String::ClothSideTooWide).arg(65537).arg(65535) },
        { "no room for black", blue, TClothSide(), true, GetUiMessage(UiKey::String::TileNoEntryForBlack) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = c.fullPalette ? EveryEntryPicture(FullPaletteWithoutBlack())
                                            : MakePicture({ { 1, 2 }, { 3, 4 } });
        TPatternGrid grid;
        show(grid, before);
        const TPalette256 palette = grid.Palette();
        QString error;
        EXPECT_FALSE(AddClothSides(grid, c.left, c.right, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(PictureRows(grid.Picture()), PictureRows(before));
        EXPECT_EQ(grid.Palette(), palette);
        // Each refusal must leave the picture, the palette and the undo store as they were.
        EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
    }
}
