// New 8-bit pictures: small ones from Qt's own allocation, large ones in huge pages, both
// pictures like any other: their own cells, written and read back, shared and separated
// on the first write, and freed with the last holder (the sanitizer build sees a leak).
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
