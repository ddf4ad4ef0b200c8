/*
 * Checks the readers behind the weave dialogs: each takes the text the user typed, returns whether
 * it is acceptable and writes its out-parameters only on success, which the tests show by seeding
 * them with sentinels and checking those survive a refusal. Sizes are read for a new weave and for
 * tiling, layer sequences with a repeat form, pairs of lines to swap, symmetry axis lists and row
 * or column edits. The row and column reader is tried both alone and against a 4 x 3 weave, where
 * it also checks the weave's bounds and gives a message for some refusals.
 */
#include "weave/weavedialogrules.h"

#include "weave/weave.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(WeaveDialogRules, Sizes)
{
    struct Case {
        const char *text;
        bool asNew, asTile;
    };
    // A new weave takes 1 to 1500 lines and a tile 2 to 1500; spaces around the number are
    // allowed, while empty text, negatives, decimals, trailing letters and an int overflow are
    // refused.
    const std::vector<Case> cases = {
        { "0", false, false },
        { "1", true, false },
        { "2", true, true },
        { " 1500 ", true, true },
        { "1501", false, false },
        { "-8", false, false },
        { "", false, false },
        { "8x", false, false },
        { "1.5", false, false },
        { "99999999999", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Each text is tried as the warp count and as the weft count, the other side being 8.
        for (bool warpSide : { true, false }) {
            int warps = -1, wefts = -1;
            const QString w = warpSide ? text : QStringLiteral("8");
            const QString h = warpSide ? QStringLiteral("8") : text;
            EXPECT_EQ(ReadNewWeaveSize(w, h, warps, wefts), c.asNew);
            EXPECT_EQ(ReadTileWeaveSize(w, h, warps, wefts), c.asTile);
            // For "1" the tile read fails after the new read succeeded, so this also shows the
            // failed tile read kept the value the new read wrote.
            if (c.asNew)
                EXPECT_EQ(warpSide ? warps : wefts, text.trimmed().toInt());
            else
                EXPECT_EQ(warps, -1);
        }
    }
}

TEST(WeaveDialogRules, LayerSequences)
{
    struct Case {
        const char *text;
        std::optional<TIntegerArray> sequence;
    };
    // A sequence must use each layer from 1 up to its highest, with at most 9; n(...) repeats its
    // list n times, so "2(1,2),3" gives 1, 2, 1, 2, 3.
    const std::vector<Case> cases = {
        { "1,2,1,2", TIntegerArray { 1, 2, 1, 2 } },
        { "2(1,2),3", TIntegerArray { 1, 2, 1, 2, 3 } },
        { "1,2,3,4,5,6,7,8,9", TIntegerArray { 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "9,8,7,6,5,4,3,2,1", TIntegerArray { 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        { "1", TIntegerArray { 1 } },
        { "1,3", std::nullopt }, // 2 missing
        { "0,1", std::nullopt },
        { "1,2,3,4,5,6,7,8,9,10", std::nullopt },
        { "2(1,2", std::nullopt },
        { "2", std::nullopt }, // 1 missing
        { "", std::nullopt },
        { "1,,2", std::nullopt },
        { "a", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Seeded with {7} so a refusal can be seen to leave it unchanged.
        TIntegerArray seq { 7 };
        EXPECT_EQ(ReadLayerSequence(QString::fromUtf8(c.text), seq), c.sequence.has_value());
        EXPECT_EQ(seq, c.sequence.value_or(TIntegerArray { 7 }));
    }
    // The checker alone refuses an empty sequence and a negative entry.
    EXPECT_FALSE(IsValidLayerSequence(TIntegerArray()));
    EXPECT_FALSE(IsValidLayerSequence(TIntegerArray { 1, -1 }));
}

TEST(WeaveDialogRules, SwapLines)
{
    struct Case {
        const char *first, *second;
        bool ok;
    };
    // Negative numbers pass; a first field of 0 is refused, as are blank, non-numeric and decimal
    // fields.
    const std::vector<Case> cases = {
        { "1", "3", true },
        { "-2", "0", true },
        { "0", "3", false },
        { "", "3", false },
        { "1", "", false },
        { " ", "3", false },
        { "x", "3", false },
        { "1", "3.5", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        int a = 99, b = 99;
        EXPECT_EQ(ReadSwapLines(QString::fromUtf8(c.first), QString::fromUtf8(c.second), a, b), c.ok);
        if (c.ok) {
            EXPECT_EQ(a, QString::fromUtf8(c.first).toInt());
            EXPECT_EQ(b, QString::fromUtf8(c.second).toInt());
        } else {
            // On refusal only a is checked; it keeps its seed of 99.
            EXPECT_EQ(a, 99);
        }
    }
}

TEST(WeaveDialogRules, SymmetryAxes)
{
    TIntegerArray pos { 9 }, amt { 9 };
    // Entries are trimmed, and amounts may be negative.
    EXPECT_TRUE(ReadSymmetryAxes({ "3", " 5" }, { "1", "-2" }, pos, amt));
    EXPECT_EQ(pos, (TIntegerArray { 3, 5 }));
    EXPECT_EQ(amt, (TIntegerArray { 1, -2 }));
    // Refused: a blank entry, a non-numeric amount, a decimal position, lists of unequal length
    // and empty lists.
    for (const auto &[p, a] : std::vector<std::pair<QStringList, QStringList>> {
             { { "3", "" }, { "1", "1" } },
             { { "3" }, { "x" } },
             { { "3.0" }, { "1" } },
             { { "3" }, { "1", "1" } },
             { {}, {} },
         }) {
        SCOPED_TRACE(p.join('|').toStdString() + "/" + a.join('|').toStdString());
        TIntegerArray pos2 { 9 }, amt2 { 9 };
        EXPECT_FALSE(ReadSymmetryAxes(p, a, pos2, amt2));
        EXPECT_EQ(pos2, TIntegerArray { 9 });
    }
    QStringList many;
    // MaxSymmetryAxes + 1 entries are one too many; after dropping one, the same lists pass.
    for (int k = 0; k <= MaxSymmetryAxes; ++k)
        many << QStringLiteral("1");
    EXPECT_FALSE(ReadSymmetryAxes(many, many, pos, amt));
    many.removeLast();
    EXPECT_TRUE(ReadSymmetryAxes(many, many, pos, amt));
}

TEST(WeaveDialogRules, RowsAndColumns)
{
    // A weave of 4 warps and 3 wefts.
    TWeave weave;
    weave.SetCells(MakeWeaveArray(4, 3), false);
    // The messages quote the weave's counts: at most 1 of 3 rows and 2 of 4 columns can go, since
    // two of each must stay.
    const QString twoRows
        = QStringLiteral("A weave keeps at least two rows: at most 1 of its 3 rows can be deleted.");
    const QString twoColumns
        = QStringLiteral("A weave keeps at least two columns: at most 2 of its 4 columns can be deleted.");
    const QString tooMany = QStringLiteral("A weave has at most 65535 rows and 65535 columns.");
    struct Case {
        TRowColEdit edit;
        const char *start, *count;
        bool alone, withWeave;
        QString message; // why the weave refuses, empty for a silent refusal
    };
    // Alone, the reader needs only a start of 0 or more and a count of 1 or more; with the weave,
    // adds start from 0 to the line count and keep totals within 65535, so 3 + 65532 rows pass and
    // 3 + 65533 fail, while deletes start from 1, end by the last line and leave two.
    const std::vector<Case> cases = {
        { RowsAdd, "1", "1", true, true, {} },
        { RowsAdd, "0", "5", true, true, {} },
        { RowsAdd, "3", "1", true, true, {} },
        { RowsAdd, "4", "1", true, false, {} },
        { RowsAdd, "1", "65532", true, true, {} },
        { RowsAdd, "1", "65533", true, false, tooMany },
        { ColumnsAdd, "4", "2", true, true, {} },
        { ColumnsAdd, "4", "65532", true, false, tooMany },
        { ColumnsAdd, "5", "1", true, false, {} },
        { RowsDelete, "0", "1", true, false, {} },
        { RowsDelete, "3", "1", true, true, {} },
        { RowsDelete, "2", "2", true, false, twoRows }, // one weft would stay
        { RowsDelete, "1", "3", true, false, twoRows },
        { RowsDelete, "2", "3", true, false, {} }, // past the top weft
        { RowsDelete, "4", "1", true, false, {} },
        { ColumnsDelete, "0", "1", true, false, {} },
        { ColumnsDelete, "3", "2", true, true, {} },
        { ColumnsDelete, "1", "3", true, false, twoColumns },
        { ColumnsDelete, "1", "4", true, false, twoColumns },
        { ColumnsDelete, "3", "3", true, false, {} }, // past the last warp
        { ColumnsDelete, "5", "1", true, false, {} },
        { ColumnsAdd, "-1", "1", false, false, {} },
        { ColumnsAdd, "1", "0", false, false, {} },
        { RowsAdd, "", "1", false, false, {} },
        { RowsAdd, "1", "x", false, false, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + ":" + c.start + "+" + c.count);
        int start = -5, count = -5;
        EXPECT_EQ(ReadRowColEdit(
                      c.edit, QString::fromUtf8(c.start), QString::fromUtf8(c.count), nullptr, start, count),
            c.alone);
        if (c.alone) {
            EXPECT_EQ(start, QString::fromUtf8(c.start).toInt());
            EXPECT_EQ(count, QString::fromUtf8(c.count).toInt());
        } else {
            EXPECT_EQ(start, -5);
        }
        start = count = -5;
        QString error;
        EXPECT_EQ(ReadRowColEdit(c.edit, QString::fromUtf8(c.start), QString::fromUtf8(c.count), &weave,
                      start, count, &error),
            c.withWeave);
        // Successes and silent refusals leave the error empty; the two-line rules and the size
        // limit fill it.
        EXPECT_EQ(error, c.message);
        // With the weave, start is written only on success; otherwise it keeps -5.
        EXPECT_EQ(start, c.withWeave ? QString::fromUtf8(c.start).toInt() : -5);
    }
}
