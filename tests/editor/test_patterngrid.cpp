// The pattern grid model: zoom arithmetic, the reduced view, loading and saving, palette
// changes and resizing.
#include "editor/grid/patterngrid.h"

#include "card/cardfile.h"
#include "core/picture/bmpfile.h"
#include "core/picture/imageproc.h"
#include "core/picture/pcxfile.h"
#include "core/settings/sharedstate.h"
#include "shippedlanguage.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Prepares a grid in a fixed order: density, a 200 by 200 client area, the picture, its palette
// and the display bitmap, and only then the zoom level. Cell sizes and counts are read afterwards,
// so they reflect the density and picture given here. Warp and weft both default to 1, which gives
// square cells.
void Show(TPatternGrid &g, const QImage &picture, int level, double warp = 1.0, double weft = 1.0)
{
    g.SetDensity({ warp, weft });
    g.View().SetClientSize(200, 200);
    g.SetPicture(picture);
    g.ReadPaletteFromPicture();
    g.RebuildDisplayBitmap();
    g.View().SetZoom(level);
}

// Builds a w by h picture on the grey palette in which every cell holds the same palette index, 0
// unless one is given.
QImage Blank(int w, int h, int index = 0)
{
    QImage img = NewPicture(w, h, GreyPalette());
    img.fill(index);
    return img;
}

} // namespace

// From level 9 up the column pitch grows by one pixel a level. Below 9 every cell is one pixel
// with no grid lines. Row height is the column pitch times warp over weft, rounded, less the grid
// line. Example at level 12 with warp 60 and weft 30: pitch 4, so 4 × 60 / 30 = 8 and the row
// height is 7. A zero density on either side gives 1-pixel rows and no grid lines.
TEST(PatternGrid, CellSizeAndGridLinesPerZoomLevel)
{
    // One zoom case: the level, the two densities, and the expected column width, row height and
    // grid line width in pixels.
    struct Case {
        int level;
        double warp, weft;
        int colWidth, rowHeight, lineWidth;
    } cases[] = {
        { 9, 1, 1, 1, 1, 0 }, { 10, 1, 1, 1, 1, 1 }, { 12, 1, 1, 3, 3, 1 }, { 24, 1, 1, 15, 15, 1 },
        { 12, 60, 30, 3, 7, 1 }, // round(4 x 2) - 1
        { 13, 30, 60, 4, 1, 1 }, // round(5 x 0.5) = 2, halves to even
        { 24, 1, 0, 16, 1, 0 }, // no weft density: rows of 1 pixel, no grid lines
        { 24, 0, 1, 16, 1, 0 }, { 5, 60, 30, 1, 1, 0 }, { 0, 1, 1, 1, 1, 0 },
        { 15, 29, 14, 6, 13, 1 }, // 7 x 29 / 14 = 14.5 exactly: 14, less the line
    };
    // Each case uses a fresh grid on a 20 by 20 blank picture, so no state carries over from the
    // case before.
    for (const Case &c : cases) {
        TPatternGrid g;
        Show(g, Blank(20, 20), c.level, c.warp, c.weft);
        EXPECT_EQ(g.View().DefaultColWidth(), c.colWidth) << "level " << c.level;
        EXPECT_EQ(g.View().DefaultRowHeight(), c.rowHeight) << "level " << c.level;
        EXPECT_EQ(g.View().GridLineWidth(), c.lineWidth) << "level " << c.level;
        // Above level 8, cell plus line equals the level less 8. At level 10 that is 1 + 1 = 2; at
        // level 24 it is 15 + 1 = 16. The weft-free case at 24 shows the same sum as 16 + 0.
        if (c.level >= 9) {
            EXPECT_EQ(g.View().DefaultColWidth() + g.View().GridLineWidth(), c.level - 8);
        }
    }
}

// Below level 9 the horizontal factor is (level + 1) tenths: 0.5 at level 4 and 0.1 at level 0.
// The vertical factor is that value times warp over weft, so warp 60 and weft 30 at level 4 give
// 1.0. On the 100 by 50 picture this is 50 columns by 50 rows. A zero weft leaves rows scaled like
// columns. From level 9 on both factors are 1.
TEST(PatternGrid, ReducedViewCountsAndCells)
{
    // One reduced-view case: the level, the densities, the expected factors and the resulting
    // column and row counts.
    struct Case {
        int level;
        double warp, weft;
        double scaleX, scaleY;
        int cols, rows;
    } cases[] = {
        { 4, 1, 1, 0.5, 0.5, 50, 25 },
        { 0, 1, 1, 0.1, 0.1, 10, 5 },
        { 8, 1, 1, 0.9, 0.9, 90, 45 },
        { 4, 60, 30, 0.5, 1.0, 50, 50 },
        { 1, 60, 30, 0.2, 0.4, 20, 20 },
        { 4, 60, 0, 0.5, 0.5, 50, 25 },
        { 9, 60, 30, 1.0, 1.0, 100, 50 },
        { 12, 60, 30, 1.0, 1.0, 100, 50 },
    };
    for (const Case &c : cases) {
        TPatternGrid g;
        Show(g, Blank(100, 50), c.level, c.warp, c.weft);
        EXPECT_DOUBLE_EQ(g.View().ScaleX(), c.scaleX) << "level " << c.level;
        EXPECT_DOUBLE_EQ(g.View().ScaleY(), c.scaleY) << "level " << c.level;
        EXPECT_EQ(g.View().ColCount(), c.cols) << "level " << c.level;
        EXPECT_EQ(g.View().RowCount(), c.rows) << "level " << c.level;
    }
    // The counts are exact tenths of the picture, whatever the factors' rounding.
    {
        TPatternGrid g;
        // Level 6 is seven tenths, and 90 × 7 / 10 = 63 in both directions.
        Show(g, Blank(90, 90), 6);
        EXPECT_EQ(g.View().ColCount(), 63);
        EXPECT_EQ(g.View().RowCount(), 63);
    }
    // Extreme densities of a damaged document keep the view to a size it can lay out.
    for (const double warp : { 1e12, 1e300 }) {
        TPatternGrid g;
        // Ten columns at 0.9 give 9. The rows stop at 16 per picture row, 16 × 65535 = 1,048,560,
        // however large the warp-to-weft ratio becomes.
        Show(g, Blank(10, 65535), 8, warp, 1e-300);
        EXPECT_EQ(g.View().ColCount(), 9);
        EXPECT_EQ(g.View().RowCount(), 16 * 65535);
        QImage buffer;
        // Scrolls to the last possible top row, so painting has to lay out the far end of that
        // very tall grid and not only its start.
        g.View().SetTopRow(g.View().Grid().MaxTopRow());
        g.View().Paint(buffer);
        EXPECT_EQ(buffer.pixel(0, 0), qRgb(0, 0, 0)) << "cell colour 0 of the grey palette";
    }
    // The reduced view drops rows and columns and never blends; it shows the cells that
    // resampling the picture to the reduced size keeps, the one under each cell's centre.
    TPatternGrid g;
    // The 4 by 4 picture at level 4 halves to 2 by 2. The reduced bitmap keeps columns and rows 0
    // and 2, which are the cells 1, 3, 9 and 11.
    Show(g, MakePicture({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 }, { 13, 14, 15, 16 } }), 4);
    EXPECT_EQ(PictureRows(g.View().ReducedBitmap()), (std::vector<std::vector<int>> { { 1, 3 }, { 9, 11 } }));
    // From level 9 there is no reduced bitmap, and the counts are the picture's own 4 columns.
    g.View().SetZoom(9);
    EXPECT_TRUE(g.View().ReducedBitmap().isNull());
    EXPECT_EQ(g.View().ColCount(), 4);
    // Ten cells at level 2 (three tenths) reduce to 3 columns holding 1, 4 and 8, and the single
    // row stays.
    Show(g, MakePicture({ { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } }), 2);
    EXPECT_EQ(PictureRows(g.View().ReducedBitmap()), (std::vector<std::vector<int>> { { 1, 4, 8 } }));
    // Each cell holds (7x + 11y) mod 256, so neighbouring cells always differ and any dropped or
    // repeated cell shows up in the comparison.
    QImage numbered = NewPicture(37, 23, GreyPalette());
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            numbered.scanLine(y)[x] = uchar((7 * x + 11 * y) % 256);
    // The counts are truncated: 37 × 0.6 = 22.2 gives 22 columns, and 23 × 1.2 = 27.6 gives 27
    // rows.
    Show(g, numbered, 5, 60, 30); // 0.6 across, 1.2 down: rows are repeated
    ASSERT_EQ(g.View().ColCount(), 22);
    ASSERT_EQ(g.View().RowCount(), 27);
    QImage resampled;
    // The reduced bitmap must match, cell for cell, what the shared resampler gives at the same 22
    // by 27 size.
    ASSERT_TRUE(ResamplePicture(resampled, numbered, 22, 27, GreyPalette(), true));
    EXPECT_EQ(PictureRows(g.View().ReducedBitmap()), PictureRows(resampled));
}

// Zooming in or out moves three levels, clamped to 9..24. Zoom-out from a reduced level such as 4
// goes straight to 9. The level before the step is recorded even when the level does not change,
// as with 24 in or 9 out.
TEST(PatternGrid, ZoomInAndOutStopAtTheirLimits)
{
    struct Case {
        int from;
        bool in;
        int to;
    } cases[] = { { 9, true, 12 }, { 22, true, 24 }, { 24, true, 24 }, { 9, false, 9 }, { 11, false, 9 },
        { 24, false, 21 }, { 4, false, 9 } };
    for (const Case &c : cases) {
        TPatternGrid g;
        Show(g, Blank(10, 10), c.from);
        c.in ? g.View().ZoomIn() : g.View().ZoomOut();
        EXPECT_EQ(g.View().ZoomLevel(), c.to) << c.from << (c.in ? " in" : " out");
        EXPECT_EQ(g.View().PrevZoomLevel(), c.from);
    }
    TPatternGrid g;
    // SetZoom clamps any level above the top to 24.
    Show(g, Blank(10, 10), 200);
    EXPECT_EQ(g.View().ZoomLevel(), 24);
}

// Setting a picture recomputes the counts and the reduced bitmap with no zoom call. At level 4 a 6
// by 4 picture becomes 3 by 2 cells of index 3. At level 12 the counts are the picture size, and
// an empty image gives none.
TEST(PatternGrid, ANewPictureSetsTheCountsAtOnce)
{
    TPatternGrid g;
    Show(g, Blank(40, 30), 4);
    g.SetPicture(Blank(6, 4, 3));
    EXPECT_EQ(g.View().ColCount(), 3);
    EXPECT_EQ(g.View().RowCount(), 2);
    EXPECT_EQ(
        PictureRows(g.View().ReducedBitmap()), (std::vector<std::vector<int>> { { 3, 3, 3 }, { 3, 3, 3 } }));
    g.View().SetZoom(12);
    g.SetPicture(Blank(5, 7));
    EXPECT_EQ(g.View().ColCount(), 5);
    EXPECT_EQ(g.View().RowCount(), 7);
    g.SetPicture(QImage());
    EXPECT_EQ(g.View().ColCount(), 0);
    EXPECT_EQ(g.View().RowCount(), 0);
}

// A grid that has never had a picture has no cells at a full or a reduced level. Painting still
// fills a buffer of the client size.
TEST(PatternGrid, EmptyPictureHasNoCells)
{
    TPatternGrid g;
    g.View().SetZoom(12);
    EXPECT_EQ(g.View().ColCount(), 0);
    EXPECT_EQ(g.View().RowCount(), 0);
    QImage buffer;
    g.View().SetClientSize(30, 20);
    g.View().Paint(buffer);
    EXPECT_EQ(buffer.size(), QSize(30, 20));
    g.View().SetZoom(3);
    EXPECT_EQ(g.View().ColCount(), 0);
}

// Entry 7 is made red so the test can tell whether the palette was loaded along with the cells.
TEST(PatternGrid, LoadTakesPictureAndPaletteAndAFailedLoadChangesNothing)
{
    QTemporaryDir dir;
    TPalette256 pal = GreyPalette();
    pal[7] = { 200, 10, 10, 0 };
    const QString good = dir.filePath("good.bmp");
    ASSERT_TRUE(SaveBmp8File(MakePicture({ { 7, 1, 2 }, { 3, 4, 5 } }, pal), good));

    TPatternGrid g;
    g.View().SetZoom(12);
    g.Colors().SetForeColorIndex(4);
    g.Colors().SetBackColorIndex(5);
    // Before loading, the fore and back indices are set to 4 and 5 so that the load's reset to
    // index 0 can be seen.
    ASSERT_TRUE(g.LoadPictureFile(good));
    EXPECT_EQ(PictureRows(g.Picture()), (std::vector<std::vector<int>> { { 7, 1, 2 }, { 3, 4, 5 } }));
    EXPECT_EQ(PictureRows(g.RefBitmap()), PictureRows(g.Picture()));
    EXPECT_EQ(g.Palette()[7], pal[7]);
    EXPECT_EQ(g.DisplayPalette(), g.Palette());
    EXPECT_EQ(g.View().ColCount(), 3);
    EXPECT_EQ(g.View().RowCount(), 2);
    EXPECT_EQ(g.Colors().ForeIndex(), 0);
    EXPECT_EQ(g.Colors().BackIndex(), 0);
    // The pens take their colours from the new palette.
    EXPECT_EQ(g.Colors().ForeColor(), PlainColor(pal[0]));
    EXPECT_EQ(g.Colors().BackColor(), PlainColor(pal[0]));
    // The repeat unit's width follows the width of the loaded picture, which is 3.
    EXPECT_EQ(g.RepeatInfo().UnitWidth, 3);

    const QByteArray bytes = ReadAll(good);
    // Four files that cannot load: one never written, the good file cut to 60 bytes, an empty
    // file, and a PNG signature followed by junk.
    struct Bad {
        const char *name;
        QByteArray content;
    } bad[] = {
        { "missing.bmp", {} },
        { "short.bmp", bytes.left(60) },
        { "empty.bmp", QByteArray() },
        { "noise.png", QByteArray("\x89PNG\r\n\x1a\nrubbish", 16) },
    };
    for (const Bad &b : bad) {
        const QString path = dir.filePath(b.name);
        // The missing file is never written, so the load has to fail on opening it.
        if (QString(b.name) != "missing.bmp") {
            ASSERT_TRUE(WriteAll(path, b.content));
        }
        // The fore index is set to 2 before each attempt, so a failed load that reset it to 0
        // would be caught.
        g.Colors().SetForeColorIndex(2);
        QString error;
        // Each failure must return false and fill the error text. Picture, palette, counts and
        // fore index must all stay as they were after the good load.
        EXPECT_FALSE(g.LoadPictureFile(path, &error)) << b.name;
        EXPECT_FALSE(error.isEmpty()) << b.name;
        EXPECT_EQ(PictureRows(g.Picture()), (std::vector<std::vector<int>> { { 7, 1, 2 }, { 3, 4, 5 } }))
            << b.name;
        EXPECT_EQ(g.Palette()[7], pal[7]);
        EXPECT_EQ(g.View().ColCount(), 3);
        EXPECT_EQ(g.Colors().ForeIndex(), 2);
    }
}

TEST(PatternGrid, SaveWritesBmpAndRefusesUnknownTypes)
{
    QTemporaryDir dir;
    TPatternGrid g;
    Show(g, MakePicture({ { 1, 2 }, { 3, 250 } }), 9);
    // The extension is in capitals and the save still writes a BMP, which reads back with the same
    // cells.
    const QString bmp = dir.filePath("out.BMP");
    ASSERT_TRUE(g.SaveToFile(bmp));
    QImage back;
    ASSERT_TRUE(LoadBmp8File(bmp, back));
    EXPECT_EQ(PictureRows(back), PictureRows(g.Picture()));
    const QString pcx = dir.filePath("out.pcx");
    ASSERT_TRUE(g.SaveToFile(pcx));
    QImage fromPcx;
    ASSERT_TRUE(DecodePcx8(ReadAll(pcx), fromPcx));
    EXPECT_EQ(PictureRows(fromPcx), PictureRows(g.Picture()));
    // A weave file: cells of the back colour are empty.
    TPatternGrid w;
    // Index 0 is the back colour here. The card is read column first: Card[x][y] is 1 where the
    // picture holds 5 and 0 where it holds 0.
    Show(w, MakePicture({ { 0, 5 }, { 5, 0 } }), 9);
    const QString ovw = dir.filePath("out.ovw");
    ASSERT_TRUE(w.SaveToFile(ovw));
    TWenBanIO io;
    ASSERT_TRUE(io.LoadFromFile(ovw));
    ASSERT_EQ(io.Content, TWenBanIO::WeaveContent);
    EXPECT_EQ(io.Card[0][0], 0);
    EXPECT_EQ(io.Card[1][0], 1);
    EXPECT_EQ(io.Card[0][1], 1);
    EXPECT_EQ(io.Card[1][1], 0);
    QString error;
    // An unknown extension fails with an error text, and no file is created.
    EXPECT_FALSE(g.SaveToFile(dir.filePath("out.xyz"), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("out.xyz")));
}

// A pattern saved as a QS card whose needle count is not 144 is written, and the caller
// gets the warning to show; a 144-needle card or another card type gives none.
TEST(PatternGrid, SaveAsQSReturnsTheNeedleWarning)
{
    const TShippedLanguageScope chinese(TShippedLanguage::SimplifiedChinese); // the texts read below
    QTemporaryDir dir;
    const struct {
        int width;
        const char *file;
        bool warned;
    } cases[] = {
        { 2, "two.QS", true },
        { 144, "full.qs", false },
        { 137, "pad.QS", false }, // 18 bytes a row: 144 needles
        { 2, "two.EP", false },
    };
    for (const auto &c : cases) {
        TPatternGrid g;
        Show(g, MakePicture({ std::vector<int>(std::size_t(c.width), 1) }), 9);
        QStringList warnings;
        QString error;
        // Every case must save successfully, the warned ones included. The warning only comes back
        // through the list for the caller to show.
        ASSERT_TRUE(g.SaveToFile(dir.filePath(c.file), &warnings, &error)) << error.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(c.file))) << c.file;
        EXPECT_EQ(
            warnings, c.warned ? QStringList { QString::fromUtf8("纹针数不等于 144 ! ") } : QStringList())
            << c.file;
    }
}

TEST(PatternGrid, AddBlackToPalette)
{
    // The palette step keeps its files in the private temporary folder.
    ASSERT_TRUE(InitSharedState());
    // Black present: its index (the lowest among equals).
    {
        // Entry 0 is near-black (1, 1, 1), so it does not count. Entries 9 and 12 are exact black,
        // and the lower index, 9, is returned with nothing changed.
        TPatternGrid g;
        TPalette256 pal = GreyPalette();
        pal[0] = { 1, 1, 1, 0 };
        pal[9] = { 0, 0, 0, 0 };
        pal[12] = { 0, 0, 0, 0 };
        Show(g, MakePicture({ { 1, 2 } }, pal), 9);
        EXPECT_EQ(g.Colors().AddBlackToPalette(), 9);
        EXPECT_FALSE(g.Modified());
    }
    // No black: the first entry no cell uses becomes black, in the pictures too.
    {
        // The cells use indices 0 to 3, so entry 4 is the first unused one. It becomes black in
        // the palette, the display palette and both bitmaps' colour tables, as one undoable step.
        TPatternGrid g;
        TPalette256 pal = GreyPalette();
        pal[0] = { 5, 5, 5, 0 };
        Show(g, MakePicture({ { 0, 1 }, { 3, 2 } }, pal), 9);
        EXPECT_EQ(g.Colors().AddBlackToPalette(), 4);
        EXPECT_EQ(g.Palette()[4], (TPaletteEntry { 0, 0, 0, 0 }));
        EXPECT_EQ(g.DisplayPalette(), g.Palette());
        EXPECT_EQ(g.Picture().color(4), qRgb(0, 0, 0));
        EXPECT_EQ(g.RefBitmap().color(4), qRgb(0, 0, 0));
        EXPECT_TRUE(g.Modified());
        // The palette step undoes the change and redoes it.
        ASSERT_EQ(g.UndoStore().UndoCount(), 1);
        ASSERT_TRUE(g.UndoStore().Undo());
        // Undo brings back the grey palette's own value for entry 4.
        EXPECT_EQ(g.Palette()[4], (TPaletteEntry { 4, 4, 4, 0 }));
        EXPECT_EQ(g.Picture().color(4), qRgb(4, 4, 4));
        ASSERT_TRUE(g.UndoStore().Redo());
        EXPECT_EQ(g.Palette()[4], (TPaletteEntry { 0, 0, 0, 0 }));
    }
    // No black and every entry in use: nothing changes.
    {
        // All 256 indices appear in the picture and none is black, so no entry is free. The call
        // returns -1 and leaves the palette and the modified flag alone.
        TPatternGrid g;
        TPalette256 pal = GreyPalette();
        pal[0] = { 5, 5, 5, 0 };
        QImage full = NewPicture(256, 1, pal);
        for (int x = 0; x < 256; ++x)
            full.scanLine(0)[x] = uchar(x);
        Show(g, full, 9);
        EXPECT_EQ(g.Colors().AddBlackToPalette(), -1);
        EXPECT_EQ(g.Palette(), pal);
        EXPECT_FALSE(g.Modified());
        std::uint8_t index = 77;
        // In this state GetBackColorEntry leaves the index passed to it untouched.
        g.Colors().GetBackColorEntry(index);
        EXPECT_EQ(index, 77);
    }
}

TEST(PatternGrid, ResizingAddsCellsInTheBackColour)
{
    TPatternGrid g;
    Show(g, MakePicture({ { 1, 2 }, { 3, 4 } }), 9);
    // Back index 9 is the colour the added cells must take, and it differs from every cell already
    // in the picture.
    g.Colors().SetBackColorIndex(9);
    g.SetColCount(3);
    g.SetRowCount(3);
    const std::vector<std::vector<int>> want { { 1, 2, 9 }, { 3, 4, 9 }, { 9, 9, 9 } };
    EXPECT_EQ(PictureRows(g.Picture()), want);
    EXPECT_EQ(PictureRows(g.RefBitmap()), want);
    // Shrinking drops the bottom rows and keeps the top one.
    g.SetRowCount(1);
    EXPECT_EQ(PictureRows(g.Picture()), (std::vector<std::vector<int>> { { 1, 2, 9 } }));
    // A width beyond the limit is cut to 65535 columns.
    g.SetColCount(100000);
    EXPECT_EQ(g.Picture().width(), 65535);
    // Below level 9 the counts stay those of the reduced view.
    Show(g, Blank(4, 4), 4);
    // Below level 9 the picture itself resizes to 8 by 6. The view and the reduced bitmap are half
    // of that, 4 by 3.
    g.SetColCount(8);
    g.SetRowCount(6);
    EXPECT_EQ(g.Picture().size(), QSize(8, 6));
    EXPECT_EQ(g.View().ColCount(), 4);
    EXPECT_EQ(g.View().RowCount(), 3);
    EXPECT_EQ(g.View().ReducedBitmap().size(), QSize(4, 3));
}

TEST(PatternGrid, ColourIndicesAndColourSet)
{
    TPatternGrid g;
    TPalette256 pal = GreyPalette();
    pal[3] = { 10, 20, 30, 0 };
    Show(g, MakePicture({ { 0 } }, pal), 9);
    // Setting the fore index also sets the text index, and the fore colour comes from that palette
    // entry.
    g.Colors().SetForeColorIndex(3);
    EXPECT_EQ(g.Colors().ForeColor(), PlainColor(pal[3]));
    EXPECT_EQ(g.Colors().TextIndex(), 3);
    // The text index and the fore index are the same value, so setting the text index to 5 changes
    // the fore index too.
    g.Colors().SetTextColorIndex(5);
    EXPECT_EQ(g.Colors().ForeIndex(), 5);
    g.Colors().IncludeColorIndex(7);
    // Indices outside 0..255, here 300 and -1, are ignored, so the set holds only 7.
    g.Colors().IncludeColorIndex(300);
    g.Colors().IncludeColorIndex(-1);
    EXPECT_EQ(g.ColorSet().count(), 1u);
    g.Colors().ExcludeColorIndex(7);
    EXPECT_TRUE(g.ColorSet().none());
}

// A vertical shift of 1 moves every row up one and wraps the top row to the bottom. A horizontal
// shift does the same with columns to the left. A count equal to the size (3) or a negative count
// changes nothing.
TEST(PatternGrid, CyclicShiftsOfTheWholePicture)
{
    struct Case {
        bool rows;
        int count;
        std::vector<std::vector<int>> want;
    } cases[] = {
        { true, 1, { { 4, 5, 6 }, { 7, 8, 9 }, { 1, 2, 3 } } },
        { true, 2, { { 7, 8, 9 }, { 1, 2, 3 }, { 4, 5, 6 } } },
        { false, 1, { { 2, 3, 1 }, { 5, 6, 4 }, { 8, 9, 7 } } },
        { false, 3, { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } } }, // out of range: unchanged
        { true, -1, { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } } },
    };
    for (const Case &c : cases) {
        TPatternGrid g;
        Show(g, MakePicture({ { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } }), 9);
        g.RebuildDisplayBitmap();
        c.rows ? g.ShiftPictureVert(c.count) : g.ShiftPictureHorz(c.count);
        EXPECT_EQ(PictureRows(g.Picture()), c.want) << c.rows << " " << c.count;
        EXPECT_EQ(PictureRows(g.RefBitmap()), c.want);
    }
}

// Zooming out, resizing or replacing the picture shrinks the counts under the current
// cell; it is pulled back inside every time.
TEST(PatternGrid, CountChangesKeepTheCurrentCellInside)
{
    struct Case {
        const char *what;
        void (*change)(TPatternGrid &);
        int cols, rows;
    } cases[] = {
        { "zoom 0", [](TPatternGrid &g) { g.View().SetZoom(0); }, 20, 5 },
        { "narrower", [](TPatternGrid &g) { g.SetColCount(100); }, 100, 50 },
        { "shorter", [](TPatternGrid &g) { g.SetRowCount(10); }, 200, 10 },
        { "smaller picture", [](TPatternGrid &g) { g.SetPicture(Blank(30, 3)); }, 30, 3 },
        { "no picture", [](TPatternGrid &g) { g.SetPicture(QImage()); }, 0, 0 },
    };
    for (const Case &c : cases) {
        TPatternGrid g;
        // The 200 by 50 grid at level 12, with the current cell at (150, 45), near the far corner.
        // Each change then shrinks the counts below that cell.
        Show(g, Blank(200, 50), 12);
        g.View().Grid().SetCurrentCell(150, 45);
        c.change(g);
        ASSERT_EQ(g.View().ColCount(), c.cols) << c.what;
        ASSERT_EQ(g.View().RowCount(), c.rows) << c.what;
        // The bound is at least 1, so with no cells at all the only accepted position is 0.
        EXPECT_LT(g.View().Grid().Col(), std::max(1, c.cols)) << c.what;
        EXPECT_LT(g.View().Grid().Row(), std::max(1, c.rows)) << c.what;
        // The anchor is pulled inside as well as the current cell, so a later shift-extended
        // selection cannot start outside the grid.
        EXPECT_LT(g.View().Grid().Anchor().X, std::max(1, c.cols)) << c.what;
        EXPECT_LT(g.View().Grid().Anchor().Y, std::max(1, c.rows)) << c.what;
    }
}

// The setters keep what belongs together: an index with its palette colour, a level
// with its cell sizes and factors.
TEST(PatternGrid, SettersKeepTheStateTogether)
{
    TPatternGrid g;
    TPalette256 pal = GreyPalette();
    pal[7] = TPaletteEntry { 10, 20, 30, 0 };
    Show(g, Blank(8, 8), 12);
    // The palette is set after Show, so entry 7 is used in its changed colour of (10, 20, 30).
    g.SetPalette(pal);
    g.Colors().SetForeColorIndex(7);
    EXPECT_EQ(g.Colors().ForeIndex(), 7);
    EXPECT_EQ(g.Colors().ForeColor(), PlainColor(pal[7]));
    EXPECT_EQ(g.Colors().TextIndex(), 7);
    g.Colors().SetBackColorIndex(7);
    EXPECT_EQ(g.Colors().BackColor(), PlainColor(pal[7]));
    // Index 300 is out of range. Index and colour both stay at 7.
    g.Colors().SetForeColorIndex(300); // ignored
    EXPECT_EQ(g.Colors().ForeIndex(), 7);

    g.View().SetZoom(4);
    EXPECT_EQ(g.View().ZoomLevel(), 4);
    EXPECT_DOUBLE_EQ(g.View().ScaleX(), 0.5);
    EXPECT_EQ(g.View().DefaultColWidth(), 1);
    // A level above the maximum is clamped. Both the cell width and the factor are those of the
    // top level.
    g.View().SetZoom(100);
    EXPECT_EQ(g.View().ZoomLevel(), TPatternGrid::MaxZoomLevel);
    EXPECT_EQ(g.View().DefaultColWidth(), 15);
    EXPECT_DOUBLE_EQ(g.View().ScaleX(), 1.0);
}
