// Resampling, shifts and moving the cells of a box.
#include "core/picture/imageproc.h"
#include "core/picture/picturecells.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

using Rows = std::vector<std::vector<int>>;

namespace {

// The move of a box of cells by MoveRegionPixels, as a case's operation (it always succeeds).
std::function<bool(QImage &, const QImage &)> moveBox(TRect box, int code)
{
    // The lambda keeps its own copies of the box and code, so each case can be run after moveBox
    // has returned; it ignores the source picture and moves cells inside the destination itself.
    return [box, code](QImage &d, const QImage &) {
        // Any result of MoveRegionPixels is dropped, so every case built by moveBox expects true
        // and is judged only by the cells it leaves.
        MoveRegionPixels(d, box, code);
        return true;
    };
}

} // namespace

// Resampling covers two modes: a stretch samples the source to fill the new size, while a copy
// keeps the cells at their places and cuts or pads.
TEST(PictureResample, StretchAndCopy)
{
    const QImage src = MakePicture({ { 1, 2, 3 }, { 4, 5, 6 } });
    TPalette256 other = GreyPalette();
    // Entry 1 is changed so the checks below can show that the output takes its colour table from
    // the palette argument rather than from src, which has a grey table.
    other[1] = { 10, 20, 30, 0 };
    struct Case {
        const char *name;
        int w, h;
        bool stretch;
        Rows expected;
    };
    const Case cases[] = {
        { "same size is exact", 3, 2, true, { { 1, 2, 3 }, { 4, 5, 6 } } },
        { "twice as large repeats every cell", 6, 4, true,
            { { 1, 1, 2, 2, 3, 3 }, { 1, 1, 2, 2, 3, 3 }, { 4, 4, 5, 5, 6, 6 }, { 4, 4, 5, 5, 6, 6 } } },
        { "three times as wide", 9, 1, true, { { 1, 1, 1, 2, 2, 2, 3, 3, 3 } } },
        { "half keeps the first of each pair", 2, 1, true, { { 1, 3 } } },
        { "a third keeps the middle", 1, 2, true, { { 2 }, { 5 } } },
        { "five to three columns", 5, 1, true, { { 1, 1, 2, 3, 3 } } },
        { "copy grows with index 0", 4, 3, false, { { 1, 2, 3, 0 }, { 4, 5, 6, 0 }, { 0, 0, 0, 0 } } },
        { "copy cuts", 2, 1, false, { { 1, 2 } } },
    };
    // Dest starts as a 2 x 1 picture of 9s in every case, so each expected size and content can
    // only come from src.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage dest = MakePicture({ { 9, 9 } });
        // The shrinking expectations all match taking, for each new column x, the old column
        // (2x+1)*oldW/(2*newW) rounded down: for five to three, x = 0..4 give 3/10, 9/10, 15/10,
        // 21/10 and 27/10, which are columns 0, 0, 1, 2, 2 and the values 1, 1, 2, 3, 3.
        ASSERT_TRUE(ResamplePicture(dest, src, c.w, c.h, other, c.stretch));
        EXPECT_EQ(PictureRows(dest), c.expected);
        EXPECT_EQ(dest.colorTable().size(), 256);
        EXPECT_EQ(dest.colorTable()[1], qRgb(10, 20, 30));
    }
    // Sizes outside 1..65535 are refused and leave Dest alone.
    QImage dest = MakePicture({ { 7 } });
    // These calls use the 1 x 1 dest of 7, so a refused call that changed it would show below.
    EXPECT_FALSE(ResamplePicture(dest, src, 0, 2, other, true));
    EXPECT_FALSE(ResamplePicture(dest, src, 3, MaxPictureSide + 1, other, false));
    EXPECT_EQ(PictureRows(dest), (Rows { { 7 } }));
    // Dest may be Src.
    QImage same = src.copy();
    // Dest and src are one picture here, so src has to be fully read before dest is replaced;
    // otherwise the second half of the row would repeat already doubled cells.
    ASSERT_TRUE(ResamplePicture(same, same, 6, 2, GreyPalette(), true));
    EXPECT_EQ(PictureRows(same), (Rows { { 1, 1, 2, 2, 3, 3 }, { 4, 4, 5, 5, 6, 6 } }));
}

// A stretch that keeps or enlarges both sides is read back exactly, whatever the factors,
// with the stretched picture's colour table and into a picture given for reuse; one that
// makes a side smaller cannot be.
TEST(PictureResample, EnlargingStretchReadsBack)
{
    // Every cell gets a different value from 1 to 91, so any cell that lands in the wrong place
    // after the round trip shows up in the comparison.
    QImage src = NewPicture(13, 7, GreyPalette());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            src.scanLine(y)[x] = std::uint8_t(1 + x + 13 * y);
    // The sizes are unchanged, one column wider, exactly double, the non-whole factors 20/13 and
    // 11/7, and two very uneven ones.
    const QSize sizes[] = { { 13, 7 }, { 14, 7 }, { 26, 14 }, { 20, 11 }, { 13, 500 }, { 4000, 8 } };
    for (const QSize to : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(to.width()).arg(to.height()).toStdString());
        ASSERT_TRUE(StretchIsReversible(src.size(), to));
        QImage stretched;
        ASSERT_TRUE(StretchPicture(stretched, src, to.width(), to.height()));
        EXPECT_EQ(stretched.colorTable(), src.colorTable());
        // The copy gets its own table with entry 1 changed, so the table check on back proves that
        // it comes from the stretched picture passed in and not from src.
        QImage bent = stretched.copy();
        QList<QRgb> table = src.colorTable();
        table[1] = qRgb(9, 8, 7);
        bent.setColorTable(table);
        // Cells of the test's own, which no other picture can be given while they live.
        std::vector<uchar> lent;
        QImage reuse = PictureOverCells(lent, 13, 7, GreyPalette());
        QImage back;
        ASSERT_TRUE(UnstretchPicture(back, bent, 13, 7, &reuse));
        EXPECT_EQ(PictureRows(back), PictureRows(src));
        EXPECT_EQ(back.colorTable(), bent.colorTable());
        // Back has to end up on the cells lent through reuse, and reuse has to be left null, so
        // those cells have passed to back and no picture shares them.
        EXPECT_EQ(back.constBits(), lent.data());
        EXPECT_TRUE(reuse.isNull());
    }
    QImage smaller;
    // 12 columns are fewer than 13, so a side shrinks even though the height grows from 7 to 9.
    ASSERT_TRUE(StretchPicture(smaller, src, 12, 9));
    EXPECT_FALSE(StretchIsReversible(src.size(), smaller.size()));
    QImage back = MakePicture({ { 7 } });
    // Back starts as a single 7, so the row check afterwards shows that the refused call left it
    // unchanged.
    EXPECT_FALSE(UnstretchPicture(back, smaller, 13, 7));
    EXPECT_EQ(PictureRows(back), (Rows { { 7 } }));
}

TEST(PictureShift, WholePictureAndBox)
{
    // The expectations show that a shift by n puts old row or column (i + n) mod side at place i:
    // rows by 1 puts row 1 on top, and columns by 2 puts column 2, the value 3, first. Only n from
    // 1 to side - 1 is accepted.
    const Rows grid = { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } };
    struct Case {
        const char *name;
        std::function<bool(QImage &, const QImage &)> op;
        bool result;
        Rows expected;
    };
    const Case cases[] = {
        { "rows by 1", [](QImage &d, const QImage &s) { return ShiftPictureRows(d, s, 1); }, true,
            { { 4, 5, 6 }, { 7, 8, 9 }, { 1, 2, 3 } } },
        { "rows by H-1", [](QImage &d, const QImage &s) { return ShiftPictureRows(d, s, 2); }, true,
            { { 7, 8, 9 }, { 1, 2, 3 }, { 4, 5, 6 } } },
        { "rows by 0 refused", [](QImage &d, const QImage &s) { return ShiftPictureRows(d, s, 0); }, false,
            grid },
        { "rows by H refused", [](QImage &d, const QImage &s) { return ShiftPictureRows(d, s, 3); }, false,
            grid },
        { "columns by 2", [](QImage &d, const QImage &s) { return ShiftPictureColumns(d, s, 2); }, true,
            { { 3, 1, 2 }, { 6, 4, 5 }, { 9, 7, 8 } } },
        { "columns by -1 refused", [](QImage &d, const QImage &s) { return ShiftPictureColumns(d, s, -1); },
            false, grid },
        { "box down", moveBox({ 1, 0, 3, 3 }, 1), true, { { 1, 8, 9 }, { 4, 2, 3 }, { 7, 5, 6 } } },
        { "box up", moveBox({ 0, 1, 2, 3 }, -1), true, { { 1, 2, 3 }, { 7, 8, 6 }, { 4, 5, 9 } } },
        // The horizontal codes leave row Top alone.
        { "box left", moveBox({ 0, 0, 3, 2 }, 2), true, { { 1, 2, 3 }, { 5, 6, 4 }, { 7, 8, 9 } } },
        { "box right", moveBox({ 0, 0, 3, 3 }, 5), true, { { 1, 2, 3 }, { 6, 4, 5 }, { 9, 7, 8 } } },
        { "one-row box down changes nothing", moveBox({ 0, 1, 3, 2 }, 1), true, grid },
        { "box clamped to the picture", moveBox({ -4, -1, 10, 100 }, 1), true,
            { { 7, 8, 9 }, { 1, 2, 3 }, { 4, 5, 6 } } },
        { "box outside the picture", moveBox({ 5, 0, 10, 3 }, 1), true, grid },
        { "box of the whole int range", moveBox({ INT_MIN, INT_MIN, INT_MAX, INT_MAX }, -1), true,
            { { 4, 5, 6 }, { 7, 8, 9 }, { 1, 2, 3 } } },
        { "copy if same size",
            [](QImage &d, const QImage &) {
                // The source picture is built inside the lambda, so the call's own src argument
                // plays no part in this case.
                return CopyBitmapIfSameSize(d, MakePicture({ { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 } }));
            },
            true, { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 } } },
        { "copy refused for another size",
            [](QImage &d, const QImage &) { return CopyBitmapIfSameSize(d, MakePicture({ { 0 } })); }, false,
            grid },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh src and a copy of it, so refused cases can be checked
        // against the unchanged grid.
        const QImage src = MakePicture({ { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } });
        QImage dest = src.copy();
        EXPECT_EQ(c.op(dest, src), c.result);
        EXPECT_EQ(PictureRows(dest), c.expected);
    }
}

// The shift over the picture's own cells gives what the copying shift gives, on sides whose
// cycles of rows are one (prime to the count) or several (sharing a factor with it), with
// padded rows, and refuses what the copying shift refuses, the cells untouched.
TEST(PictureShift, InPlaceMatchesTheCopyingShift)
{
    // A width of 7 leaves each row shorter than its 8 bytes per line, while 12 and 16 fill the
    // line exactly.
    for (const auto &[w, h] : { std::pair { 7, 12 }, std::pair { 12, 7 }, std::pair { 16, 9 } }) {
        QImage src = NewIndexedPicture(w, h);
        ASSERT_FALSE(src.isNull());
        // Filling with 0 first clears the padding bytes past the width, so the two ways of
        // shifting start from the same bytes.
        src.fill(0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                src.scanLine(y)[x] = uchar(y * 16 + x);
        for (const bool rows : { true, false }) {
            const int side = rows ? h : w;
            // n runs from -1 to side, so both refused ends (-1, 0 and side) are tried along with
            // every accepted shift.
            for (int n = -1; n <= side; ++n) {
                SCOPED_TRACE(
                    testing::Message() << w << " x " << h << (rows ? " rows by " : " columns by ") << n);
                QImage expected;
                const bool copied
                    = rows ? ShiftPictureRows(expected, src, n) : ShiftPictureColumns(expected, src, n);
                QImage inPlace = src.copy();
                ASSERT_EQ(ShiftPictureInPlace(inPlace, n, rows), copied);
                // When both shifts refuse, the in-place picture is compared with src, which shows
                // that its cells were not touched.
                EXPECT_EQ(PictureRows(inPlace), PictureRows(copied ? expected : src));
            }
        }
    }
}
