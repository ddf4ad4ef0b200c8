// Tiling a weave over chosen colours through the tile-weave window's routine: the cases of
// the tiling rules on small pictures, the refusals that change nothing, and the undo step.
#include "editor/technique/weavetiling.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TRows = std::vector<std::vector<int>>;

// Adds nothing to the fixture; the tests use its show() helper.
class WeaveTiling : public TPatternGridFixture { };

// Grey palette (black at 0) with entry 9 a second copy of entry 3's colour.
TPalette256 tilingPalette()
{
    TPalette256 p = GreyPalette();
    // Entry 9 copies entry 3's colour, so a cell of 9 shows the same colour as a cell of 3. One
    // case below expects both to be tiled when only 3 is chosen.
    p[9] = p[3];
    return p;
}

// The width is taken from rows[0], so every row given must be that wide.
QImage picture(const TRows &rows, const TPalette256 &palette)
{
    QImage img = NewPicture(int(rows[0].size()), int(rows.size()), palette);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            img.scanLine(int(y))[x] = std::uint8_t(rows[y][x]);
    return img;
}

TWeaveArray plainWeave() // points at [0][1] and [1][0]
{
    TWeaveArray w = MakeWeaveArray(2, 2);
    w[0][1] = 1;
    w[1][0] = 1;
    return w;
}

// Each pair adds the palette entry for its index, then sets that entry's float text, which the
// EqualTo rule reads as the lengths of the runs to keep.
TTileColorList colours(const TPalette256 &pal, std::initializer_list<std::pair<int, const char *>> list)
{
    TTileColorList out;
    for (const auto &[index, text] : list) {
        AddTileColor(out, pal, index);
        out.back().FloatText = QString::fromUtf8(text);
    }
    return out;
}

} // namespace

TEST_F(WeaveTiling, CasesOfTheTilingRules)
{
    const TPalette256 pal = tilingPalette();
    struct Case {
        const char *name;
        TRows rows;
        TWeaveArray weave;
        std::initializer_list<std::pair<int, const char *>> chosen;
        TTileWeaveParam param;
        TTileFloatRule rule;
        TRows expected;
    };
    // The comma operator sets both fields of each margin in one statement. 'none' keeps every
    // default, with float length 0.
    TTileWeaveParam none;
    TTileWeaveParam left2 = none;
    left2.IsLeftLeft = true, left2.LeftLength = 2;
    TTileWeaveParam bottom3 = none;
    bottom3.IsBottomLeft = true, bottom3.BottomLength = 3;
    TTileWeaveParam float4 = none;
    float4.FloatLength = 4;
    // A 1 x 1 weave whose one cell is a point makes every tiled cell black. The kept cells
    // therefore show exactly which runs the rules spared.
    const TWeaveArray all = MakeWeaveArray(1, 1, 1);
    // Trace of the "less than 4" case. In column 0 the run of 3 in rows 1 to 3 stays. Column 1's
    // run of 3 from row 1 to row 4 is four cells long, so it is tiled. Column 2's cells in rows
    // 0–1 and 4–5 join across the bottom edge into one run of 4, which is tiled too.
    const Case cases[] = {
        { "plain weave, no margins, float 0: checkerboard with the bottom-left cell black",
            { { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, { 3, 3, 3, 3 } }, plainWeave(), { { 3, "" } }, none,
            TTileFloatRule::LessThan, { { 0, 3, 0, 3 }, { 3, 0, 3, 0 }, { 0, 3, 0, 3 } } },
        { "left margin 2: a run at the edge is tiled whole, one away from it keeps two cells",
            { { 3, 3, 3, 3, 1, 3, 3, 3, 3 } }, all, { { 3, "" } }, left2, TTileFloatRule::LessThan,
            { { 0, 0, 0, 0, 1, 3, 3, 0, 0 } } },
        { "bottom margin 3: the bottom three rows of an area stay, the picture edge needs none",
            { { 1, 3 }, { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 1 } }, all, { { 3, "" } }, bottom3,
            TTileFloatRule::LessThan, { { 1, 0 }, { 0, 0 }, { 0, 3 }, { 0, 3 }, { 0, 3 }, { 0, 1 } } },
        { "less than 4: a run of 3 stays, a run of 4 and a run wrapped from the bottom to the top are tiled",
            { { 1, 1, 3 }, { 3, 3, 3 }, { 3, 3, 1 }, { 3, 3, 1 }, { 1, 3, 3 }, { 1, 1, 3 } }, all,
            { { 3, "" } }, float4, TTileFloatRule::LessThan,
            { { 1, 1, 0 }, { 3, 0, 0 }, { 3, 0, 1 }, { 3, 0, 1 }, { 1, 0, 0 }, { 1, 1, 0 } } },
        { "less than 4: a row one cell high gets nothing whatever its width",
            { { 1, 1, 1, 1, 1 }, { 3, 3, 3, 3, 3 }, { 1, 1, 1, 1, 1 } }, all, { { 3, "" } }, float4,
            TTileFloatRule::LessThan, { { 1, 1, 1, 1, 1 }, { 3, 3, 3, 3, 3 }, { 1, 1, 1, 1, 1 } } },
        { "equal to 3,5: runs of exactly 3 or 5 stay, runs of 4 and 6 are tiled",
            { { 1, 1, 1, 1 }, { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, { 1, 3, 3, 3 }, { 1, 1, 3, 3 },
                { 1, 1, 1, 3 }, { 1, 1, 1, 1 } },
            all, { { 3, "3, 5" } }, none, TTileFloatRule::EqualTo,
            { { 1, 1, 1, 1 }, { 3, 0, 3, 0 }, { 3, 0, 3, 0 }, { 3, 0, 3, 0 }, { 1, 0, 3, 0 }, { 1, 1, 3, 0 },
                { 1, 1, 1, 0 }, { 1, 1, 1, 1 } } },
        { "equal to with a blank text takes the float length: runs of 4 stay",
            { { 1, 1 }, { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 1 }, { 1, 1 } }, all, { { 3, " " } }, float4,
            TTileFloatRule::EqualTo, { { 1, 1 }, { 3, 0 }, { 3, 0 }, { 3, 0 }, { 3, 1 }, { 1, 1 } } },
        { "a colour held under two indexes is tiled under both", { { 3, 9, 1, 9, 3 } }, all, { { 3, "" } },
            none, TTileFloatRule::LessThan, { { 0, 0, 1, 0, 0 } } },
        { "two entries, each with the margins of its own index",
            { { 1, 1, 1 }, { 3, 5, 3 }, { 3, 5, 3 }, { 1, 1, 1 } }, all, { { 3, "" }, { 5, "" } }, left2,
            TTileFloatRule::LessThan, { { 1, 1, 1 }, { 0, 5, 3 }, { 0, 5, 3 }, { 1, 1, 1 } } },
    };
    for (const Case &c : cases) {
        TPatternGrid g;
        show(g, picture(c.rows, pal));
        QString error;
        ASSERT_TRUE(TileWeaveOverColors(g, c.weave, colours(pal, c.chosen), c.param, c.rule, &error))
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(PictureRows(g.Picture()), c.expected) << c.name;
        EXPECT_EQ(PictureRows(g.RefBitmap()), c.expected) << c.name << ": the step leaves RefBitmap equal";
        // An unchanged picture leaves nothing to check. Otherwise black is entry 0 of the grey
        // palette, so there is no palette step: exactly one cell step, and one Undo brings back
        // the starting rows.
        if (c.expected != c.rows) {
            ASSERT_EQ(g.UndoStore().UndoCount(), 1) << c.name << ": one cell step, black was there";
            ASSERT_TRUE(g.Undo());
            EXPECT_EQ(PictureRows(g.Picture()), c.rows) << c.name << ": undone";
        }
    }
}

TEST_F(WeaveTiling, RefusalsChangeNothing)
{
    // No black in the palette and one free entry: a refusal must not add black either.
    TPalette256 pal = tilingPalette();
    // With entry 0 now (1,1,1), the palette has no black. The checks below show a refusal does not
    // add black either.
    pal[0] = { 1, 1, 1, 0 };
    const TRows rows { { 3, 3 }, { 3, 1 } };
    const TWeaveArray all = MakeWeaveArray(1, 1, 1);
    struct Case {
        const char *name;
        TWeaveArray weave;
        std::initializer_list<std::pair<int, const char *>> chosen;
        TUiMessageKey messageKey;
    } cases[] = {
        { "no colour", all, {}, UiKey::String::TileNoColorChosen },
        { "no weave", TWeaveArray(), { { 3, "" } }, UiKey::String::TileNoWeaveChosen },
        { "a weave of no wefts", MakeWeaveArray(3, 0), { { 3, "" } }, UiKey::String::TileNoWeaveChosen },
        { "a bad text after a good one", all, { { 3, "2" }, { 1, "3,x" } },
            UiKey::String::TileFloatTextInvalid },
        { "a number too large", all, { { 3, "99999999999" } }, UiKey::String::TileFloatTextInvalid },
    };
    for (const auto &c : cases) {
        TPatternGrid g;
        show(g, picture(rows, pal));
        QString error;
        EXPECT_FALSE(
            TileWeaveOverColors(g, c.weave, colours(pal, c.chosen), {}, TTileFloatRule::EqualTo, &error))
            << c.name;
        // Only the text before the message's first '%' is compared, so arguments filled into the
        // message do not matter.
        EXPECT_TRUE(error.startsWith(GetUiMessage(c.messageKey).section('%', 0, 0))) << c.name;
        EXPECT_EQ(PictureRows(g.Picture()), rows) << c.name;
        EXPECT_EQ(g.Palette(), pal) << c.name;
        EXPECT_EQ(g.UndoStore().UndoCount(), 0) << c.name;
    }

    // A full palette without black: every entry used by a cell.
    const TPalette256 full = FullPaletteWithoutBlack();
    // EveryEntryPicture over a palette without black uses every entry in some cell, so no entry is
    // free to take black.
    const QImage all256 = EveryEntryPicture(full);
    TPatternGrid g;
    show(g, all256);
    QString error;
    EXPECT_FALSE(
        TileWeaveOverColors(g, all, colours(full, { { 5, "" } }), {}, TTileFloatRule::LessThan, &error));
    EXPECT_EQ(error, GetUiMessage(UiKey::String::TileNoEntryForBlack));
    EXPECT_EQ(g.Picture(), all256);
    EXPECT_EQ(g.UndoStore().UndoCount(), 0);
}

TEST_F(WeaveTiling, BlackIsAddedAsAPaletteStepBeforeTheCells)
{
    TPalette256 pal = tilingPalette();
    // Black goes into entry 0, the one no cell uses. That is a palette step, and the cell step
    // follows, so the store holds two steps. Two Undos restore the cells and the old entry 0.
    pal[0] = { 1, 1, 1, 0 }; // no black; entry 0 unused below
    const TRows rows { { 3, 3 }, { 3, 1 } };
    TPatternGrid g;
    show(g, picture(rows, pal));
    ASSERT_TRUE(TileWeaveOverColors(
        g, MakeWeaveArray(1, 1, 1), colours(pal, { { 3, "" } }), {}, TTileFloatRule::LessThan, nullptr));
    EXPECT_EQ(g.Palette()[0], (TPaletteEntry { 0, 0, 0, 0 }));
    EXPECT_EQ(PictureRows(g.Picture()), (TRows { { 0, 0 }, { 0, 1 } }));
    EXPECT_EQ(g.UndoStore().UndoCount(), 2);
    ASSERT_TRUE(g.Undo());
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), rows);
    EXPECT_EQ(g.Palette()[0], pal[0]);
}

// Entries 9 and 3 share a colour, yet both are accepted, so duplicates are not judged by colour. A
// second 9 is refused, as are the indexes 256 and -1. The list keeps the order of adding.
TEST(TileColorList, ColoursAreListedOnceInTheOrderChosen)
{
    const TPalette256 pal = tilingPalette();
    TTileColorList list;
    EXPECT_TRUE(AddTileColor(list, pal, 9));
    EXPECT_TRUE(AddTileColor(list, pal, 3));
    EXPECT_FALSE(AddTileColor(list, pal, 9));
    EXPECT_FALSE(AddTileColor(list, pal, 256));
    EXPECT_FALSE(AddTileColor(list, pal, -1));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Index, 9);
    EXPECT_EQ(list[1].Color, pal[3]);
    TIntegerArray lengths;
    // A blank field between commas is read as 0, and the spaces around numbers are ignored.
    EXPECT_TRUE(ParseFloatLengths(" 3, ,5", lengths));
    EXPECT_EQ(lengths, (TIntegerArray { 3, 0, 5 }));
}
