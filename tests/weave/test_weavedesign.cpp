// The weave design window's behaviour without the window: the grid's mouse (header
// clicks, blocks, drags), the actions' numbering, undo, saving and layer editing.
#include "weave/weavedesign.h"

#include "testutil.h"
#include "weave/weavearray.h"
#include "weave/weavefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The weave as the grid shows it: one string per weft, top row first.
std::vector<std::string> Rows(const TWeave &w)
{
    // Character i of row j is '0' plus the cell at warp i, weft j, so a set cell reads '1' and the
    // strings compare directly with literal patterns and with Mapped.
    std::vector<std::string> rows;
    for (int j = 0; j < w.WeftCount(); ++j) {
        std::string row;
        for (int i = 0; i < w.WarpCount(); ++i)
            row += char('0' + w.GetCell(i, j));
        rows.push_back(row);
    }
    return rows;
}

TWeaveArray FromRows(const std::vector<std::string> &rows)
{
    // The width comes from the first string, so rows must be non-empty and as long as the first;
    // any character but '1' clears the cell, and cells are indexed [warp][weft], the transpose of
    // the strings.
    TWeaveArray cells = MakeWeaveArray(int(rows[0].size()), int(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i)
            cells[int(i)][int(j)] = rows[j][i] == '1' ? 1 : 0;
    return cells;
}

// A weave in which every warp and every weft differs from every other: cell [i][j] is set
// for the bits of i + 1 at wefts 0..3 and of j + 1 at warps 0..3 (sizes up to 8 x 8 are
// told apart by both).
TWeaveArray Marked(int warps, int wefts)
{
    TWeaveArray cells = MakeWeaveArray(warps, wefts);
    for (int i = 0; i < warps; ++i)
        for (int j = 0; j < wefts; ++j)
            cells[i][j] = (((i + 1) >> (j % 4)) & 1) ^ (((j + 1) >> (i % 4)) & 1);
    return cells;
}

// The cells the original puts where the maps say: warp i of the result is warp warps[i] of
// the original (-1: an empty line), and likewise wefts.
std::vector<std::string> Mapped(
    const TWeaveArray &orig, const std::vector<int> &warps, const std::vector<int> &wefts)
{
    std::vector<std::string> rows;
    for (int weft : wefts) {
        std::string row;
        for (int warp : warps)
            row += warp < 0 || weft < 0 ? '0' : char('0' + orig[warp][weft]);
        rows.push_back(row);
    }
    return rows;
}

// Inclusive at both ends: Range(0, 3) is {0, 1, 2, 3}, and Range(3, 2) is empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int k = from; k <= to; ++k)
        v.push_back(k);
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int> &b)
{
    // a is taken by value, so the caller's vector is left alone and the joined copy is returned.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Click(TWeaveDesign &d, int col, int row, TWeaveKeys keys = {})
{
    // The press takes only the button; the modifier keys reach the design on the release.
    d.MouseDown(col, row, TWeaveButton::Left);
    d.MouseUp(col, row, keys);
}

// Presses on one cell, moves to the other and releases there.
void Drag(TWeaveDesign &d, int col1, int row1, int col2, int row2, TWeaveKeys keys = {})
{
    // The same keys go to the move and the release, because the block tests check the drag's
    // preview after the move and its result after the release.
    d.MouseDown(col1, row1, TWeaveButton::Left);
    d.MouseMove(col2, row2, keys);
    d.MouseUp(col2, row2, keys);
}

} // namespace

TEST(WeaveDesign, StartsAsAnUntitledEightByEightPlainWeave)
{
    TWeaveDesign d;
    EXPECT_EQ(d.FileName(), QStringLiteral("Untitled.OVW"));
    TWeave plain;
    plain.NewPlain(8, 8);
    EXPECT_EQ(Rows(d.Weave()), Rows(plain));
    EXPECT_FALSE(d.Weave().Modified());
    EXPECT_FALSE(d.Enabled(TWeaveAction::Undo));
    EXPECT_FALSE(d.Enabled(TWeaveAction::FillBlock));
    EXPECT_EQ(d.WarpLayer(), 1);
    EXPECT_EQ(d.WeftLayer(), 1);
}

TEST(WeaveDesign, HeaderClicksInsertAndDeleteTheLineClicked)
{
    // Column 0 and row 0 are the headers, and warp k sits at column k + 1 and weft k at row k + 1;
    // the maps give, for each line of the result, the original warp or weft it holds, with -1 for
    // an inserted empty one.
    struct Case {
        const char *what;
        int warps, wefts;
        int col, row;
        TWeaveButton button;
        std::vector<int> warpMap, weftMap;
    };
    const auto L = TWeaveButton::Left;
    const auto R = TWeaveButton::Right;
    const std::vector<Case> cases = {
        { "left on warp 2 adds an empty warp after it", 4, 4, 2, 0, L, { 0, 1, -1, 2, 3 }, Range(0, 3) },
        { "left on the last warp appends", 4, 4, 4, 0, L, { 0, 1, 2, 3, -1 }, Range(0, 3) },
        { "right on warp 3 removes it", 4, 4, 3, 0, R, { 0, 1, 3 }, Range(0, 3) },
        { "right on a 3-warp weave removes the warp", 3, 4, 1, 0, R, { 1, 2 }, Range(0, 3) },
        { "right on a 2-warp weave does nothing", 2, 4, 1, 0, R, { 0, 1 }, Range(0, 3) },
        { "left on the top row adds an empty weft above it", 4, 4, 0, 1, L, Range(0, 3), { -1, 0, 1, 2, 3 } },
        { "left on the bottom row adds above it", 4, 4, 0, 4, L, Range(0, 3), { 0, 1, 2, -1, 3 } },
        { "right on the second row removes it", 4, 4, 0, 2, R, Range(0, 3), { 0, 2, 3 } },
        { "the corner does nothing", 4, 4, 0, 0, L, Range(0, 3), Range(0, 3) },
        { "the corner does nothing (right)", 4, 4, 0, 0, R, Range(0, 3), Range(0, 3) },
        { "beyond the headers does nothing", 4, 4, 9, 0, L, Range(0, 3), Range(0, 3) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWeaveDesign d;
        const TWeaveArray orig = Marked(c.warps, c.wefts);
        d.Weave().SetCells(orig, false);
        // A block is set first so each case can check whether the click dropped it.
        d.Weave().SetBlock({ 0, 0, 1, 1 });
        d.MouseDown(c.col, c.row, c.button);
        d.MouseUp(c.col, c.row, {});
        EXPECT_EQ(Rows(d.Weave()), Mapped(orig, c.warpMap, c.weftMap));
        const bool changed
            = c.warpMap.size() != std::size_t(c.warps) || c.weftMap.size() != std::size_t(c.wefts);
        // A header click has exactly one of column and row at 0 and falls on an existing line: (9,
        // 0) on 4 warps and the corner (0, 0) both keep the block, while a right click on a 2-warp
        // weave counts as a header click and drops it though nothing is removed.
        const bool header = (c.col == 0) != (c.row == 0) && c.col <= c.warps && c.row <= c.wefts;
        EXPECT_EQ(d.Weave().HasBlock(), !header);
        EXPECT_EQ(d.Weave().WarpCount(), int(c.warpMap.size()));
        // Only a click that changed a size leaves something to undo.
        EXPECT_EQ(d.Enabled(TWeaveAction::Undo), changed);
    }
}

TEST(WeaveDesign, ClicksToggleCellsAndBlocksAreDefinedOnlyInBlockMode)
{
    TWeaveDesign d;
    d.Weave().SetCells(MakeWeaveArray(4, 3), false);
    Click(d, 2, 3); // warp 1, weft 2
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0000", "0100" }));
    Click(d, 2, 3);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0000", "0000" }));
    // Without block mode a drag neither defines a block nor toggles.
    Drag(d, 1, 1, 3, 2);
    EXPECT_FALSE(d.Weave().HasBlock());
    // Snapshot 2 is the two toggles; the drag added none.
    EXPECT_EQ(d.Weave().CurrentSnapshot(), 2);

    d.SetBlockDefineMode(true);
    // Dragged from the lower right to the upper left, past the edge: corners in order,
    // the far one held to the weave.
    d.MouseDown(3, 2, TWeaveButton::Left);
    d.MouseMove(-5, -5, {});
    TWeaveRect shown;
    // ShownBlock gives the block while the button is still down, before the release stores it in
    // the weave.
    ASSERT_TRUE(d.ShownBlock(shown));
    EXPECT_EQ((std::vector<int> { shown.LowWarp, shown.LowWeft, shown.HighWarp, shown.HighWeft }),
        (std::vector<int> { 0, 0, 2, 1 }));
    d.MouseUp(-5, -5, {});
    ASSERT_TRUE(d.Weave().HasBlock());
    const TWeaveRect b = d.Weave().Block();
    EXPECT_EQ((std::vector<int> { b.LowWarp, b.LowWeft, b.HighWarp, b.HighWeft }),
        (std::vector<int> { 0, 0, 2, 1 }));
    EXPECT_TRUE(d.Enabled(TWeaveAction::FillBlock));
    // Filling warps 0..2 on wefts 0..1 sets the first three cells of the top two rows.
    d.Run(TWeaveAction::FillBlock);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "1110", "1110", "0000" }));
    // A press outside the block does nothing; a click inside, off its corners, keeps it.
    Click(d, 4, 3);
    Click(d, 2, 1);
    EXPECT_TRUE(d.Weave().HasBlock());
    // A click on its second corner clears it and leaves the cell alone.
    Click(d, 3, 2);
    EXPECT_FALSE(d.Weave().HasBlock());
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "1110", "1110", "0000" }));
    // Switching the mode off clears a block.
    Drag(d, 1, 1, 2, 2);
    EXPECT_TRUE(d.Weave().HasBlock());
    d.SetBlockDefineMode(false);
    EXPECT_FALSE(d.Weave().HasBlock());
}

TEST(WeaveDesign, DraggedBlocksMoveCopyOrMergeAsOneStepAndStayInside)
{
    // The block dragged below covers warps 1..2 and wefts 1..2, holding "11" over "01".
    const std::vector<std::string> start = {
        "000000",
        "011000",
        "001100",
        "000000",
    };
    struct Case {
        const char *what;
        int toCol, toRow; // where the press on cell (2, 2) is released
        TWeaveKeys keys;
        std::vector<std::string> result;
        TWeaveRect block;
    };
    // A plain move empties the source and overwrites the target; Ctrl and Shift keep the source.
    // The two right-by-one cases differ only at warp 2, weft 2, where Ctrl's copy writes the
    // block's 0 and Shift's merge keeps the 1 already there.
    const std::vector<Case> cases = {
        { "move right by two", 4, 2, {}, { "000000", "000110", "000010", "000000" }, { 3, 1, 4, 2 } },
        { "Ctrl copies down", 2, 3, { true, false }, { "000000", "011000", "011100", "001000" },
            { 1, 2, 2, 3 } },
        { "Shift merges right by one", 3, 2, { false, true }, { "000000", "011100", "001100", "000000" },
            { 2, 1, 3, 2 } },
        { "Ctrl copies right by one", 3, 2, { true, false }, { "000000", "011100", "000100", "000000" },
            { 2, 1, 3, 2 } },
        { "past the right and bottom edges", 40, 40, {}, { "000000", "000000", "000111", "000001" },
            { 4, 2, 5, 3 } },
        { "past the left and top edges", -9, -9, {}, { "110000", "010000", "000100", "000000" },
            { 0, 0, 1, 1 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWeaveDesign d;
        d.Weave().SetCells(FromRows(start), true);
        d.SetBlockDefineMode(true);
        Drag(d, 2, 2, 3, 3); // the block: warps 1..2, wefts 1..2
        // The snapshot count before the press, to show the preview records nothing.
        const int before = d.Weave().CurrentSnapshot();
        d.MouseDown(2, 2, TWeaveButton::Left);
        d.MouseMove(c.toCol, c.toRow, c.keys);
        TWeaveRect dragged;
        ASSERT_TRUE(d.DraggedBlock(dragged));
        // Only two coordinates are checked here and the full block after the release; for (40, 40)
        // the 2 x 2 block stops at warps 4..5 and wefts 2..3, the last place it fits.
        EXPECT_EQ(dragged.LowWarp, c.block.LowWarp);
        EXPECT_EQ(dragged.HighWeft, c.block.HighWeft);
        // The preview shows the result and records nothing.
        EXPECT_EQ(Rows(d.Weave()), c.result);
        EXPECT_EQ(d.Weave().CurrentSnapshot(), before);
        d.MouseUp(c.toCol, c.toRow, c.keys);
        EXPECT_EQ(Rows(d.Weave()), c.result);
        // In every case, those past the edges included, the weave keeps its 6 x 4 size.
        EXPECT_EQ(d.Weave().WarpCount(), 6);
        EXPECT_EQ(d.Weave().WeftCount(), 4);
        const TWeaveRect b = d.Weave().Block();
        EXPECT_EQ((std::vector<int> { b.LowWarp, b.LowWeft, b.HighWarp, b.HighWeft }),
            (std::vector<int> { c.block.LowWarp, c.block.LowWeft, c.block.HighWarp, c.block.HighWeft }));
        // One undo restores the start, so the whole drag is a single step.
        d.Undo();
        EXPECT_EQ(Rows(d.Weave()), start);
    }
}

TEST(WeaveDesign, EscapeEndsADragWithoutTransfer)
{
    TWeaveDesign d;
    // Four warps and two wefts; the block below is warps 1..2 of the top weft.
    d.Weave().SetCells(FromRows({ "0110", "0000" }), true);
    d.SetBlockDefineMode(true);
    Drag(d, 2, 1, 3, 1);
    d.MouseDown(2, 1, TWeaveButton::Left);
    // Moving one warp right and one weft down previews the block at warps 2..3 of the bottom weft,
    // the source emptied.
    d.MouseMove(3, 2, {});
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0011" }));
    // Escape returns true because it had a drag to end, and the weave goes back to its state
    // before the press.
    EXPECT_TRUE(d.Escape());
    EXPECT_FALSE(d.Dragging());
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0110", "0000" }));
    // The release after Escape transfers nothing.
    d.MouseUp(3, 2, {});
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0110", "0000" }));
    EXPECT_FALSE(d.Escape()); // the window closes
}

TEST(WeaveDesign, RowsAndColumnsAreNumberedFromTheBottomAndFromOne)
{
    // start and count are as the user types them: rows are added above row start, at weft index 8
    // - start (1 gives 7, 0 gives 8, the end, and 8 gives 0); columns after column start, at index
    // start; deletes take count lines from start on, so rows 3 and 4 are wefts 5 and 4.
    struct Case {
        const char *what;
        TRowColEdit edit;
        int start, count;
        std::vector<int> warpMap, weftMap;
    };
    // H = 8: row s is weft 8 - s.
    const std::vector<Case> cases = {
        { "two rows above row 1", RowsAdd, 1, 2, Range(0, 7), Join(Range(0, 6), { -1, -1, 7 }) },
        { "a row below row 1", RowsAdd, 0, 1, Range(0, 7), Join(Range(0, 7), { -1 }) },
        { "a row above the top row", RowsAdd, 8, 1, Range(0, 7), Join({ -1 }, Range(0, 7)) },
        { "a column before column 1", ColumnsAdd, 0, 1, Join({ -1 }, Range(0, 7)), Range(0, 7) },
        { "two columns after column 3", ColumnsAdd, 3, 2, Join(Join(Range(0, 2), { -1, -1 }), Range(3, 7)),
            Range(0, 7) },
        { "row 1", RowsDelete, 1, 1, Range(0, 7), Range(0, 6) },
        { "rows 3 and 4", RowsDelete, 3, 2, Range(0, 7), Join(Range(0, 3), Range(6, 7)) },
        { "columns 2 to 4", ColumnsDelete, 2, 3, Join({ 0 }, Range(4, 7)), Range(0, 7) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWeaveDesign d;
        const TWeaveArray orig = Marked(8, 8);
        d.Weave().SetCells(orig, false);
        // Each case starts from the distinct Marked weave, so the check shows which lines moved,
        // not only how many.
        d.AddDelRowCol(c.edit, c.start, c.count);
        EXPECT_EQ(Rows(d.Weave()), Mapped(orig, c.warpMap, c.weftMap));
    }
}

TEST(WeaveDesign, SwapsTakeLinesAsTheUserNumbersThem)
{
    TWeaveDesign d;
    const TWeaveArray orig = Marked(5, 6);
    d.Weave().SetCells(orig, false);
    // Lines are numbered from 1, so warps 1 and 5 are indices 0 and 4.
    d.SwapWarps(1, 5);
    EXPECT_EQ(Rows(d.Weave()), Mapped(orig, { 4, 1, 2, 3, 0 }, Range(0, 5)));
    // Of six wefts, row 1 is index 5 and row 2 index 4.
    d.SwapWefts(1, 2); // the two bottom wefts
    EXPECT_EQ(Rows(d.Weave()), Mapped(orig, { 4, 1, 2, 3, 0 }, { 0, 1, 2, 3, 5, 4 }));
}

TEST(WeaveDesign, ZoomStopsAtOnePixelAndDropsGridLinesBelowThree)
{
    TWeaveDesign d;
    // The cell size is static, so it is kept here and restored at the end, leaving other tests
    // unaffected.
    const int saved = TWeaveDesign::CellSize();
    TWeaveDesign::SetCellSize(14);
    struct Step {
        int zoomOuts, size, line;
    };
    // Each zoom-out takes one pixel: 14 less 11 gives 3, one more gives 2 and the grid line drops
    // to 0, then 1, where five more change nothing.
    const std::vector<Step> steps = { { 0, 14, 1 }, { 11, 3, 1 }, { 1, 2, 0 }, { 1, 1, 0 }, { 5, 1, 0 } };
    for (const auto &s : steps) {
        for (int k = 0; k < s.zoomOuts; ++k)
            d.ZoomOut();
        EXPECT_EQ(TWeaveDesign::CellSize(), s.size);
        EXPECT_EQ(TWeaveDesign::GridLineWidth(), s.line);
    }
    d.ZoomIn();
    EXPECT_EQ(TWeaveDesign::CellSize(), 2);
    // Shared by every window.
    TWeaveDesign other;
    other.ZoomIn();
    // The other window's zoom-in starts from the 2 this one left.
    EXPECT_EQ(TWeaveDesign::CellSize(), 3);
    TWeaveDesign::SetCellSize(saved);
}

TEST(WeaveDesign, UndoGoesBackThreeStepsAndASaveEndsIt)
{
    QTemporaryDir dir;
    TWeaveDesign d;
    // states[k] is the weave after k clicks, each toggling warp k - 1 of the top weft.
    std::vector<std::vector<std::string>> states { Rows(d.Weave()) };
    for (int k = 0; k < 5; ++k) {
        Click(d, k + 1, 1);
        states.push_back(Rows(d.Weave()));
    }
    // Four undos after five clicks stop at states[2]: the third reaches it and the fourth finds
    // nothing left.
    for (int k = 0; k < 4; ++k)
        d.Undo();
    EXPECT_EQ(Rows(d.Weave()), states[2]);
    EXPECT_FALSE(d.Enabled(TWeaveAction::Undo));
    // Undoing to an earlier state still leaves the weave marked modified.
    EXPECT_TRUE(d.Weave().Modified());
    d.Redo();
    EXPECT_EQ(Rows(d.Weave()), states[3]);
    const QString path = dir.filePath(QStringLiteral("saved.OVW"));
    // Saving takes the path as the name, clears the modified mark and leaves neither undo nor redo
    // enabled.
    ASSERT_TRUE(d.Save(path));
    EXPECT_EQ(d.FileName(), path);
    EXPECT_FALSE(d.Weave().Modified());
    EXPECT_FALSE(d.Enabled(TWeaveAction::Undo));
    EXPECT_FALSE(d.Enabled(TWeaveAction::Redo));
    TWeaveArray back;
    ASSERT_TRUE(LoadWeaveFile(path, back));
    // Reading the file back gives the cells now shown.
    EXPECT_EQ(back, d.Weave().Cells());
}

TEST(WeaveDesign, FilesOpenNewAndRefuseBadOnesUnchanged)
{
    QTemporaryDir dir;
    TWeaveDesign d;
    Click(d, 1, 1);
    const std::vector<std::string> before = Rows(d.Weave());
    const QString bad = dir.filePath(QStringLiteral("bad.OVW"));
    // The bad file is a valid file cut to its first 250 bytes.
    ASSERT_TRUE(WriteAll(bad, WeaveFileBytes(Marked(3, 3)).left(250)));
    QString error;
    EXPECT_FALSE(d.Open(bad, &error));
    EXPECT_FALSE(error.isEmpty());
    // A refused open leaves the cells and the name as they were.
    EXPECT_EQ(Rows(d.Weave()), before);
    EXPECT_EQ(d.FileName(), QStringLiteral("Untitled.OVW"));

    const QString good = dir.filePath(QStringLiteral("good.OVW"));
    ASSERT_TRUE(WriteWeaveFile(good, Marked(3, 5)));
    d.SetBlockDefineMode(true);
    // A block is set so the open can be seen to clear it.
    Drag(d, 1, 1, 2, 2);
    ASSERT_TRUE(d.Open(good));
    EXPECT_EQ(d.FileName(), good);
    EXPECT_FALSE(d.Weave().HasBlock());
    EXPECT_EQ(d.Weave().Cells(), Marked(3, 5));
    EXPECT_FALSE(d.Weave().Modified());

    d.NewWeave(5, 2);
    EXPECT_EQ(d.FileName(), QStringLiteral("Untitled.OVW"));
    // A new weave comes filled, under the untitled name.
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "11111", "11111" }));
    d.Undo(); // to the empty weave the new one started from
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "00000", "00000" }));
}

TEST(WeaveDesign, SaveQueryGoesOnOnlyWhenTheWeaveIsSafeOrDropped)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/w.OVW"));
    struct Case {
        const char *what;
        bool modify;
        bool named; // saved once before the edit
        TSaveAnswer answer;
        const char *chosen; // what the save dialog gives (nullptr: cancelled)
        // goesOn is SaveQuery's result; asked, whether the answer callback ran; savedTo, whether
        // the target exists afterwards; reported, whether the report callback got a reason.
        bool goesOn, asked, savedTo, stillModified, reported;
    };
    const std::vector<Case> cases = {
        { "unmodified", false, false, TSaveAnswer::Cancel, nullptr, true, false, false, false, false },
        { "No drops the weave", true, false, TSaveAnswer::No, nullptr, true, true, false, true, false },
        { "Cancel stops", true, false, TSaveAnswer::Cancel, "x.OVW", false, true, false, true, false },
        { "Yes saves an untitled weave", true, false, TSaveAnswer::Yes, "x.OVW", true, true, true, false,
            false },
        { "Yes with the save dialog cancelled stops", true, false, TSaveAnswer::Yes, nullptr, false, true,
            false, true, false },
        { "Yes saves a named weave under its name", true, true, TSaveAnswer::Yes, nullptr, true, true, true,
            false, false },
        { "a failed save stops and says why", true, false, TSaveAnswer::Yes, "missing", false, true, false,
            true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWeaveDesign d;
        const QString target = dir.filePath(QStringLiteral("x.OVW"));
        // Removed first so the file's existence reflects only this case's save.
        QFile::remove(target);
        if (c.named) {
            // Saving once gives the design a name; the file is removed so only a later save can
            // bring it back.
            ASSERT_TRUE(d.Save(target));
            QFile::remove(target);
        }
        if (c.modify)
            Click(d, 1, 1);
        bool asked = false;
        QString report;
        // The three callbacks are the Yes/No/Cancel question, the save dialog (an empty path for
        // cancel) and the error report.
        const bool goesOn = d.SaveQuery(
            [&] {
                asked = true;
                return c.answer;
            },
            [&] {
                if (!c.chosen)
                    return QString();
                // The name "missing" is turned into a path under folders that do not exist, so
                // saving there fails.
                return QString::fromLatin1(c.chosen) == QLatin1String("missing") ? missingFolder : target;
            },
            [&](const QString &why) { report = why; });
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(asked, c.asked);
        // For "unmodified" no question is asked and nothing is written.
        EXPECT_EQ(QFile::exists(target), c.savedTo);
        EXPECT_EQ(d.Weave().Modified(), c.stillModified);
        EXPECT_EQ(!report.isEmpty(), c.reported);
    }
}

TEST(WeaveDesign, LayerEditingWritesTheLayerBackAsOneStepAndHoldsTheSize)
{
    TWeaveDesign d;
    d.Weave().SetCells(MakeWeaveArray(4, 4), false);
    // The sequence {1, 2} is given to the warps, then to the wefts, so each side alternates
    // between layers 1 and 2.
    ASSERT_TRUE(d.Weave().SetLayers({ 1, 2 }, true));
    ASSERT_TRUE(d.Weave().SetLayers({ 1, 2 }, false));
    // The design is told of the new layers before its layer views are read.
    d.LayersChanged();
    // Warps 0 and 2 are layer 1; wefts are counted from the bottom: 3 and 1 are layer 1.
    EXPECT_EQ(d.LayerViewColumns(),
        (std::vector<int> { 0, 2, -1, -1, -1, -1, -1, -1, 1, 3, -1, -1, -1, -1, -1, -1 }));
    EXPECT_EQ(
        d.LayerViewRows(), (std::vector<int> { -1, -1, -1, -1, -1, -1, 0, 2, -1, -1, -1, -1, -1, -1, 1, 3 }));
    // Layer 1, the pair chosen at the start, has warps 0 and 2 and wefts 1 and 3.
    EXPECT_EQ(d.LayerWarps(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(d.LayerWefts(), (std::vector<int> { 1, 3 }));

    d.SetLayerEditing(true);
    const int before = d.Weave().CurrentSnapshot();
    // With layer editing on, FillAll sets only layer 1's cells, warps 0 and 2 on wefts 1 and 3, as
    // one snapshot.
    d.Run(TWeaveAction::FillAll);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "1010", "0000", "1010" }));
    EXPECT_EQ(d.Weave().CurrentSnapshot(), before + 1);
    // The other pair, and a transformation of it: the top sub-weft onto the bottom one.
    d.SetLayerPair(2, 2);
    d.Weave().ToggleCell(1, 0);
    d.Run(TWeaveAction::UpToDown);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0100", "1010", "0100", "1010" }));
    // Undo reverts the transformation alone; the cell toggled directly on the weave stays.
    d.Undo();
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0100", "1010", "0000", "1010" }));

    // Nothing that changes the size while the layers are edited.
    for (TWeaveAction a : { TWeaveAction::TileWeave, TWeaveAction::AddDelRowCol, TWeaveAction::WarpHillOut,
             TWeaveAction::WeftHillOut, TWeaveAction::LeftToRightInvertOut,
             TWeaveAction::UpToDownInvertOut }) {
        // Each is reported disabled, and running it anyway changes nothing.
        EXPECT_FALSE(d.Enabled(a));
        d.Run(a);
    }
    // Header clicks, which would add a warp and remove a weft, are ignored too.
    d.MouseDown(1, 0, TWeaveButton::Left);
    d.MouseDown(0, 1, TWeaveButton::Right);
    d.AddDelRowCol(ColumnsAdd, 1, 1);
    d.TileWeave(8, 8);
    EXPECT_EQ(d.Weave().WarpCount(), 4);
    EXPECT_EQ(d.Weave().WeftCount(), 4);
    // Only tiling over the whole layer is offered; an unoffered mode such as CombineRight leaves
    // the size alone.
    EXPECT_EQ(d.CombineModes(), (std::vector<TCombineMode> { CombineTileAll }));
    d.Combine(FromRows({ "1" }), CombineRight);
    EXPECT_EQ(d.Weave().WarpCount(), 4);
    // Tiling over the layer keeps the other layers.
    d.Combine(FromRows({ "1" }), CombineTileAll);
    // The 1 x 1 tile sets every layer 2 cell, warps 1 and 3 on wefts 0 and 2, while layer 1's rows
    // from FillAll stay.
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0101", "1010", "0101", "1010" }));

    d.SetLayerEditing(false);
    EXPECT_TRUE(d.Enabled(TWeaveAction::TileWeave));
    EXPECT_EQ(d.CombineModes(),
        (std::vector<TCombineMode> {
            CombineAbove, CombineBelow, CombineLeft, CombineRight, CombineTileAll }));
    d.SetBlockDefineMode(true);
    Drag(d, 1, 1, 2, 2);
    // A block adds two more modes, seven in all.
    EXPECT_EQ(d.CombineModes().size(), 7u);
    d.Combine(FromRows({ "1" }), CombineBelow);
    // Combining below drops the block and adds the one weft, 4 becoming 5.
    EXPECT_FALSE(d.Weave().HasBlock());
    EXPECT_EQ(d.Weave().WeftCount(), 5);
}

// While the layers are edited, the block drawn on the weave is the layer's block: the layer's
// cells inside it; the block commands work on them and the block stays after each.
TEST(WeaveDesign, TheBlockDrawnServesTheLayerBeingEdited)
{
    TWeaveDesign d;
    d.Weave().SetCells(MakeWeaveArray(4, 4), false);
    ASSERT_TRUE(d.Weave().SetLayers({ 1, 2 }, true));
    ASSERT_TRUE(d.Weave().SetLayers({ 1, 2 }, false));
    d.LayersChanged();
    d.SetLayerEditing(true);
    d.SetBlockDefineMode(true);
    // Whether the three block commands are enabled, in a fixed order.
    const auto blockCommands = [&d] {
        return std::vector<bool> { d.Enabled(TWeaveAction::FillBlock), d.Enabled(TWeaveAction::ClearBlock),
            d.Enabled(TWeaveAction::SaveBlock) };
    };
    const std::vector<bool> enabled { true, true, true }, disabled { false, false, false };
    // No block yet, so all three are off.
    EXPECT_EQ(blockCommands(), disabled);

    // Warps 1 and 2, wefts 0 and 1: of layer 1 (warps 0 and 2, wefts 1 and 3) only cell (2, 1).
    Drag(d, 2, 1, 3, 2);
    EXPECT_EQ(blockCommands(), enabled);
    // With a block holding a layer cell, the at-block and tile-block modes join tiling the layer.
    EXPECT_EQ(
        d.CombineModes(), (std::vector<TCombineMode> { CombineTileAll, CombineAtBlock, CombineTileBlock }));
    d.Run(TWeaveAction::FillBlock);
    // Only the one layer cell is set, though the block spans four cells of the weave.
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0010", "0000", "0000" }));
    EXPECT_EQ(blockCommands(), enabled);
    EXPECT_EQ(d.CombineModes().size(), 3u);
    // Save Block writes the layer's block.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("block.OVW"));
    ASSERT_TRUE(d.SaveBlock(saved));
    TWeaveArray read;
    ASSERT_TRUE(LoadWeaveFile(saved, read));
    // The file holds the 1 x 1 layer block, not the 2 x 2 weave block.
    EXPECT_EQ(read, FromRows({ "1" }));
    // Tiling over the block reaches the same cell alone.
    d.Run(TWeaveAction::ClearBlock);
    // The tile covers the block's layer cells, here the single cell (2, 1).
    d.Combine(FromRows({ "1" }), CombineTileBlock);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0010", "0000", "0000" }));
    d.Run(TWeaveAction::ClearBlock);
    EXPECT_EQ(Rows(d.Weave()), (std::vector<std::string> { "0000", "0000", "0000", "0000" }));
    EXPECT_EQ(blockCommands(), enabled);

    // A block holding no warp of the layer gives it none.
    d.SetBlockDefineMode(false);
    d.SetBlockDefineMode(true);
    // Column 2 is warp 1, which is in layer 2, so this block over all four wefts holds no layer 1
    // cell.
    Drag(d, 2, 1, 2, 4);
    ASSERT_TRUE(d.Weave().HasBlock());
    // The weave has a block but the layer's is empty, so the block commands go off and only
    // whole-layer tiling is offered.
    EXPECT_EQ(blockCommands(), disabled);
    EXPECT_EQ(d.CombineModes(), (std::vector<TCombineMode> { CombineTileAll }));
}

TEST(WeaveDesign, LayerPairsAreHeldToTheLayersThereAre)
{
    TWeaveDesign d;
    // Over the 8 warps, {1, 2, 3} makes three warp layers, layer 3 getting warps 2 and 5.
    ASSERT_TRUE(d.Weave().SetLayers({ 1, 2, 3 }, true));
    d.LayersChanged();
    // Requests are held to range: 9 becomes 3 on the warp side and 1 on the weft side, which has
    // no layers set here.
    d.SetLayerPair(9, 9);
    EXPECT_EQ(d.WarpLayer(), 3);
    EXPECT_EQ(d.WeftLayer(), 1);
    EXPECT_EQ(d.LayerWarps(), (std::vector<int> { 2, 5 }));
    // Zero and negative requests go up to 1.
    d.SetLayerPair(0, -4);
    EXPECT_EQ(d.WarpLayer(), 1);
    // A layer without lines leaves an empty sub-weave that actions leave alone.
    ASSERT_TRUE(d.Weave().SetLayers({ 2 }, true));
    d.LayersChanged();
    d.SetLayerEditing(true);
    const std::vector<std::string> before = Rows(d.Weave());
    d.Run(TWeaveAction::FillAll);
    EXPECT_EQ(Rows(d.Weave()), before);
}

// The cell size grows to 200 pixels and no further: the grid's pixel sums stay in range.
TEST(WeaveDesign, ZoomInStopsAtTwoHundredPixels)
{
    const int start = TWeaveDesign::CellSize();
    TWeaveDesign design;
    TWeaveDesign::SetCellSize(199);
    // From 199 the first zoom-in reaches 200 and the second is held there.
    design.ZoomIn();
    design.ZoomIn();
    EXPECT_EQ(TWeaveDesign::CellSize(), 200);
    // Restores the shared size for the tests that follow.
    TWeaveDesign::SetCellSize(start);
}
