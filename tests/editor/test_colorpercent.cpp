// The colour statistics: cell counts and percentages per used colour, sorted by count with
// equal counts in index order, and back to index order.
#include "editor/grid/colorpercent.h"

#include "testutil.h"

#include <gtest/gtest.h>

namespace {
std::vector<int> indexes(const TColorPercentTable &t)
{
    std::vector<int> out;
    for (const auto &row : t.Rows())
        out.push_back(row.Index);
    return out;
}
} // namespace

TEST(ColorPercent, CountsAndSharesPerUsedColour)
{
    struct Case {
        QImage picture;
        std::vector<int> indexes;
        QStringList percents;
    } cases[] = {
        { MakePicture({ { 1, 1 }, { 1, 7 } }), { 1, 7 }, { "75.00%", "25.00%" } },
        { MakePicture({ { 4, 4, 4 } }), { 4 }, { "100.00%" } },
        // A share of 0.125 of the cells reads as a percentage, not as a fraction of 1.
        { MakePicture({ { 2, 3, 3, 3, 3, 3, 3, 3 } }), { 2, 3 }, { "12.50%", "87.50%" } },
    };
    for (const Case &c : cases) {
        TColorPercentTable table;
        table.Count(c.picture);
        EXPECT_EQ(table.Total(), c.picture.width() * c.picture.height());
        ASSERT_EQ(indexes(table), c.indexes);
        for (int r = 0; r < c.percents.size(); ++r)
            EXPECT_EQ(table.PercentText(table.Rows()[r]), c.percents[r]);
    }
    TColorPercentTable table;
    table.Count(MakePicture({ { 1, 1, 1, 7 } }));
    EXPECT_EQ(TColorPercentTable::CountText(table.Rows()[0]), "3");
}

TEST(ColorPercent, SortByCountKeepsIndexOrderAmongEqualCountsAndIndexOrderComesBack)
{
    // Counts {0: 1, 1: 1, 2: 2}: the library's count sort gives 2, 1, 0.
    TColorPercentTable table;
    table.Count(MakePicture({ { 0, 1, 2, 2 } }));
    table.SortByCount();
    EXPECT_EQ(indexes(table), (std::vector<int> { 2, 0, 1 }));
    table.SortByCount();
    EXPECT_EQ(indexes(table), (std::vector<int> { 2, 0, 1 }));
    table.SortByIndex();
    EXPECT_EQ(indexes(table), (std::vector<int> { 0, 1, 2 }));
}
