// The protected and transparent colour lists of a grid: picks join the chosen set, clicks
// make a colour current, and removals leave the grid's set exactly the list.
#include "editor/grid/protecttranscolors.h"

#include "editor/grid/patterngrid.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a grid showing a 2 by 4 grey picture, with both lists bound to that grid.
class ProtectTransColors : public TPatternGridFixture {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs before the grid is shown and the lists bound to it.
        TPatternGridFixture::SetUp();
        show(grid, MakePicture({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 } }, GreyPalette()));
        lists.SetGrid(&grid);
    }
    // Gives the palette index of each list item, in the list's own order, so index order can be
    // checked.
    std::vector<int> listed(TColorSetKind kind) const
    {
        std::vector<int> out;
        for (const auto &item : lists.List(kind))
            out.push_back(item.Index);
        return out;
    }
    // Scans all 256 bits of the set and gives the members in ascending order.
    static std::vector<int> members(const TColorSet &set)
    {
        std::vector<int> out;
        for (int i = 0; i < 256; ++i)
            if (set.test(std::size_t(i)))
                out.push_back(i);
        return out;
    }
    TPatternGrid grid;
    TProtectTransColors lists;
};

} // namespace

TEST_F(ProtectTransColors, RemovingOneTwoAndAllLeavesTheGridSetEqualToTheList)
{
    // Added out of order (40, 3, 200) so that the list's index order is really tested.
    for (int index : { 40, 3, 200 })
        ASSERT_TRUE(lists.Add(TColorSetKind::Protected, index));
    EXPECT_FALSE(lists.Add(TColorSetKind::Protected, 3)) << "listed already";
    EXPECT_EQ(listed(TColorSetKind::Protected), (std::vector<int> { 3, 40, 200 })) << "index order";
    EXPECT_EQ(lists.List(TColorSetKind::Protected)[1].Color, GreyPalette()[40]);
    EXPECT_EQ(members(grid.ColorSet()), (std::vector<int> { 3, 40, 200 }));

    // The text colour is made current by a click; removing it drops that very colour, and
    // then the one after it, while every other colour stays protected.
    ASSERT_TRUE(lists.SetCurrent(TColorSetKind::Protected, 1));
    EXPECT_EQ(grid.Colors().TextIndex(), 40);
    ASSERT_TRUE(lists.RemoveCurrent(TColorSetKind::Protected));
    EXPECT_EQ(members(grid.ColorSet()), (std::vector<int> { 3, 200 }));
    lists.Rebuild(); // as after the palette notification
    // The list was 3, 40, 200 with item 1 current; once 40 is gone the list is 3, 200, and current
    // stays 1, which is now 200, so the next removal takes 200.
    EXPECT_EQ(lists.Current(TColorSetKind::Protected), 1) << "the entry kept steps back inside";
    ASSERT_TRUE(lists.RemoveCurrent(TColorSetKind::Protected));
    EXPECT_EQ(members(grid.ColorSet()), (std::vector<int> { 3 }));
    EXPECT_EQ(listed(TColorSetKind::Protected), (std::vector<int> { 3 }));
    ASSERT_TRUE(lists.Add(TColorSetKind::Protected, 9));
    ASSERT_TRUE(lists.RemoveAll(TColorSetKind::Protected));
    EXPECT_TRUE(grid.ColorSet().none());
    EXPECT_TRUE(lists.List(TColorSetKind::Protected).isEmpty());
    // An empty list has no current entry, so removal reports failure.
    EXPECT_FALSE(lists.RemoveCurrent(TColorSetKind::Protected));
}

TEST_F(ProtectTransColors, TransparentSetIsMirroredAndKeptApartFromTheProtectedOne)
{
    ASSERT_TRUE(lists.Add(TColorSetKind::Transparent, 7));
    ASSERT_TRUE(lists.Add(TColorSetKind::Transparent, 2));
    EXPECT_EQ(members(grid.Colors().TransColorSet()), (std::vector<int> { 2, 7 }));
    EXPECT_TRUE(grid.ColorSet().none());
    ASSERT_TRUE(lists.SetCurrent(TColorSetKind::Transparent, 1));
    // Removing item 1 of the list 2, 7 takes the last item, so current steps back to 0.
    ASSERT_TRUE(lists.RemoveCurrent(TColorSetKind::Transparent));
    EXPECT_EQ(members(grid.Colors().TransColorSet()), (std::vector<int> { 2 }));
    EXPECT_EQ(lists.Current(TColorSetKind::Transparent), 0);
    EXPECT_FALSE(lists.SetCurrent(TColorSetKind::Transparent, 1)) << "past the list";
    ASSERT_TRUE(lists.RemoveAll(TColorSetKind::Transparent));
    EXPECT_TRUE(grid.Colors().TransColorSet().none());

    // A new grid brings its own sets.
    TPatternGrid other;
    show(other, MakePicture({ { 1 } }, GreyPalette()));
    other.Colors().IncludeColorIndex(5);
    // Rebinding reads the other grid's sets: its protected 5 is listed and its transparent list is
    // empty.
    lists.SetGrid(&other);
    EXPECT_EQ(listed(TColorSetKind::Protected), (std::vector<int> { 5 }));
    EXPECT_TRUE(lists.List(TColorSetKind::Transparent).isEmpty());
    // With no grid bound, Add fails.
    lists.SetGrid(nullptr);
    EXPECT_FALSE(lists.Add(TColorSetKind::Protected, 1));
}

// The expected entries fit row * 32 + col. For example, column 8 of row 1 is 32 + 8 = 40, and
// column 31 of row 7 is 224 + 31 = 255, the last entry.
TEST(ProtectTransColorCells, EntriesFillTheGridRowByRow)
{
    struct Case {
        int col, row, entry;
    } cases[] = { { 0, 0, 0 }, { 31, 0, 31 }, { 8, 1, 40 }, { 31, 7, 255 } };
    for (const Case &c : cases)
        EXPECT_EQ(ColorSetEntryAt(c.col, c.row), c.entry);
}
