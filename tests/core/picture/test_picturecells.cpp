// New 8-bit pictures: small ones from Qt's own allocation, large ones in huge pages, both
// pictures like any other: their own cells, written and read back, shared and separated
// on the first write, and freed with the last holder (the sanitizer build sees a leak);
// the cells of a large one freed, taken again only by a picture that asks for them.
#include "core/picture/picturecells.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PictureCells, NewIndexedPicturesOfEverySizeBehaveAlike)
{
    struct Case {
        const char *name;
        int w, h;
    };
    // 6001 x 5600 cells take 6004 x 5600 bytes, above the fresh-memory limit.
    const Case cases[] = { { "one cell", 1, 1 }, { "odd width", 5, 3 }, { "large, huge pages", 6001, 5600 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = NewIndexedPicture(c.w, c.h);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        EXPECT_EQ(picture.size(), QSize(c.w, c.h));
        EXPECT_EQ(picture.bytesPerLine(), (c.w + 3) & ~3);
        for (int y = 0; y < c.h; ++y)
            std::memset(picture.scanLine(y), y % 251, size_t(picture.bytesPerLine()));
        QImage shared = picture;
        shared.scanLine(c.h - 1)[c.w - 1] = 255;
        EXPECT_EQ(picture.constScanLine(c.h - 1)[c.w - 1], (c.h - 1) % 251);
        EXPECT_EQ(shared.constScanLine(c.h - 1)[c.w - 1], 255);
        EXPECT_EQ(shared.constScanLine(0)[0], c.w * c.h == 1 ? 255 : 0);
    }
    EXPECT_TRUE(NewIndexedPicture(0, 5).isNull());
    EXPECT_TRUE(NewIndexedPicture(5, -1).isNull());
}

// The cells a large picture leaves when freed go to the next large picture that asks for
// about as many and may take them, and to no other: not to one larger, not to a new
// picture that expects fresh cells. The picture over them is like any other.
TEST(PictureCells, FreedLargeCellsGoOnlyToAReusingPictureOfTheirSize)
{
    struct Case {
        const char *Name;
        int W, H;
        bool Reusing;
        bool Takes;
    } cases[] = {
        { "fresh picture of that size", 6001, 5600, false, false },
        { "a third larger", 6001, 7500, true, false },
        { "much smaller", 6001, 4000, true, false },
        { "same size", 6001, 5600, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const uchar *freed = nullptr;
        {
            const QImage first = NewIndexedPicture(6001, 5600);
            ASSERT_FALSE(first.isNull());
            freed = first.constBits();
        }
        QImage picture = c.Reusing ? ReusedIndexedPicture(c.W, c.H) : NewIndexedPicture(c.W, c.H);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.constBits() == freed, c.Takes);
        if (!c.Takes)
            continue;
        EXPECT_EQ(picture.size(), QSize(c.W, c.H));
        EXPECT_EQ(picture.bytesPerLine(), (c.W + 3) & ~3);
        std::memset(picture.scanLine(c.H - 1), 9, std::size_t(picture.bytesPerLine()));
        QImage shared = picture;
        shared.scanLine(c.H - 1)[0] = 1;
        EXPECT_EQ(picture.constScanLine(c.H - 1)[0], 9);
    }
    EXPECT_TRUE(ReusedIndexedPicture(0, 5).isNull());
    EXPECT_EQ(ReusedIndexedPicture(7, 3).size(), QSize(7, 3));
}
