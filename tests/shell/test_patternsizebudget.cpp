// Whatever a command makes, the program saves and opens again: every command that makes or
// enlarges a picture holds the picture budget of the readers (CheckPatternSize) before it
// allocates, refuses a larger result with a message that names its size and changes
// nothing, and what it does make is written as an 8-bit BMP that Open reads back cell for
// cell; a PCX save either does the same or refuses, writing no file. The budget is lowered
// to 64 KiB (cells and picture files alike), so that a picture at the limit stays small.
#include "core/palette/palette.h"
#include "core/palette/palettejoin.h"
#include "core/picture/bmpfile.h"
#include "core/picture/imageproc.h"
#include "core/picture/pcxfile.h"
#include "core/picture/picturelimits.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/grid/warpweftedit.h"
#include "editor/technique/picturejoin.h"
#include "editor/technique/picturemerge.h"
#include "editor/technique/repeatcomposer.h"
#include "editor/technique/selvedges.h"
#include "shell/dialogdocument.h"
#include "shell/document.h"
#include "shell/gridsettings.h"
#include "shell/pictureformats.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <numbers>

namespace {

constexpr qint64 Budget = qint64(1) << 16;

// Cells of 200 and 201 in turn: values of 192 and above without runs, the PCX writer's
// worst case (two bytes a cell).
QImage worstCase(int w, int h)
{
    QImage img = NewPicture(std::max(1, w), std::max(1, h), GreyPalette());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.scanLine(y)[x] = std::uint8_t(200 + (x + y) % 2);
    return img;
}

// What a command made of a wanted size, or why it refused; Skipped where the command
// cannot make that size at all (a quadrilateral one cell wide has no area).
struct TOutcome {
    bool Made = false;
    QImage Picture;
    QString Error;
    QSize Size; // the size it makes or would have made
    bool Skipped = false;
};

const TOutcome skipped { false, {}, {}, {}, true };

TOutcome made(const QImage &picture)
{
    return { true, picture, {}, picture.size() };
}

TOutcome refused(const QString &error, QSize size)
{
    return { false, {}, error, size };
}

// A command run on a grid showing source: what it made; when it refused, the grid must be
// as it was (same cells, no step, not modified).
TOutcome onGrid(
    const QImage &source, QSize size, const std::function<bool(TPatternGrid &, QString *)> &command)
{
    TPatternGrid g;
    g.View().SetClientSize(200, 200);
    g.SetPicture(source);
    g.ReadPaletteFromPicture();
    g.RebuildDisplayBitmap();
    g.ClearModified();
    QString error;
    if (command(g, &error))
        return made(g.Picture());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(source)) << "a refused command changes nothing";
    EXPECT_EQ(g.UndoStore().UndoCount(), 0);
    EXPECT_FALSE(g.Modified());
    return refused(error.isEmpty() ? g.LastRefusal() : error, size);
}

// A two-picture command: A the left half of the wanted width (and the cell the seam runs
// through), B the rest.
TOutcome twoPictures(QSize size,
    const std::function<bool(const QImage &a, const QImage &b, QImage &dest, QString *error)> &join)
{
    const int left = std::max(1, size.width() / 2), right = std::max(1, size.width() - left);
    QImage dest;
    QString error;
    if (join(worstCase(left, size.height()), worstCase(right, size.height()), dest, &error))
        return made(dest);
    return refused(error, QSize(left + right, size.height()));
}

struct TCommand {
    const char *Name;
    std::function<TOutcome(QSize)> Run;
};

std::vector<TCommand> commands(const QString &folder)
{
    using P = const QImage &;
    return {
        { "Picture Size",
            [](QSize s) {
                return onGrid(worstCase(10, 10), s, [s](TPatternGrid &g, QString *error) {
                    return g.Commands().ResizePicture(s.width(), s.height(), 0, error);
                });
            } },
        { "Picture Size stretching",
            [](QSize s) {
                return onGrid(worstCase(10, 10), s, [s](TPatternGrid &g, QString *error) {
                    return g.Commands().ResizePicture(s.width(), s.height(), 1, error);
                });
            } },
        { "insert warps",
            [](QSize s) {
                const int start = (s.width() + 1) / 2;
                if (s.width() < 2)
                    return skipped;
                return onGrid(worstCase(start, s.height()), s, [&](TPatternGrid &g, QString *error) {
                    TModiGrossOption edit;
                    edit.StartPos = start;
                    edit.OffSet = s.width() - start;
                    return ApplyWarpWeftEdit(g, edit, error);
                });
            } },
        { "insert wefts",
            [](QSize s) {
                const int start = (s.height() + 1) / 2;
                return onGrid(worstCase(s.width(), start), s, [&](TPatternGrid &g, QString *error) {
                    TModiGrossOption edit;
                    edit.IsWeft = true;
                    edit.StartPos = 0;
                    edit.OffSet = s.height() - start;
                    return ApplyWarpWeftEdit(g, edit, error);
                });
            } },
        { "quarter turn",
            [](QSize s) {
                return onGrid(worstCase(s.height(), s.width()), s,
                    [](TPatternGrid &g, QString *) { return g.Commands().Rotate90(); });
            } },
        { "turn by 30 degrees",
            [](QSize s) {
                const QImage source = worstCase(s.width() * 3 / 4, s.height() * 3 / 4);
                const double angle = std::numbers::pi / 6;
                return onGrid(source, TurnedPictureSize(source.size(), -angle),
                    [angle](TPatternGrid &g, QString *error) {
                        return g.Commands().RotatePictureByAngle(angle, error);
                    });
            } },
        { "mapped onto four corners",
            [](QSize s) {
                const int r = s.width() - 1, b = s.height() - 1;
                if (r < 1 || b < 1)
                    return skipped;
                return onGrid(worstCase(8, 8), s, [&](TPatternGrid &g, QString *) {
                    return g.Commands().WarpPictureToCorners({ { { 0, 0 }, { r, 0 }, { r, b }, { 0, b } } });
                });
            } },
        { "selvedges",
            [](QSize s) {
                const int side = std::max(1, s.width() / 4), middle = std::max(1, s.width() - 2 * side);
                const QSize size(middle + 2 * side, s.height());
                return onGrid(worstCase(middle, s.height()), size, [side](TPatternGrid &g, QString *error) {
                    TClothSide left, right;
                    left.Warps = right.Warps = side;
                    left.ColorIndex = right.ColorIndex = 7;
                    return AddClothSides(g, left, right, error);
                });
            } },
        { "repeat layout",
            [](QSize s) {
                TMergePic composer;
                composer.SetUnitPicture(worstCase(s.width(), (s.height() + 1) / 2));
                composer.SetAcross(1);
                composer.SetDown(2);
                const QSize size(s.width(), (s.height() + 1) / 2 * 2);
                QString error;
                if (composer.Compose(TMergePic::PlainGrid, 0, {}, &error))
                    return made(composer.TakeResult());
                return refused(error, size);
            } },
        { "direct merge",
            [](QSize s) {
                return twoPictures(s, [](P a, P b, QImage &dest, QString *error) {
                    return DirectMergePictures({ a, b }, true, dest, error);
                });
            } },
        { "multi-layer merge",
            [](QSize s) {
                const QImage layer = worstCase((s.width() + 1) / 2, s.height());
                QImage dest;
                QString error;
                if (MergeLayerPictures({ layer, layer }, dest, &error))
                    return made(dest);
                return refused(error, QSize(layer.width() * 2, layer.height()));
            } },
        { "join by hand",
            [](QSize s) {
                return twoPictures(s, [](P a, P b, QImage &dest, QString *error) {
                    return UnitePicturePalettes(a, b, TJoinDirection::LeftRight, 0, dest, error);
                });
            } },
        { "join taking one palette",
            [](QSize s) {
                return twoPictures(s, [](P a, P b, QImage &dest, QString *error) {
                    return UnitePalettesByChoice(a, b, TJoinDirection::LeftRight, 0, true, dest, error);
                });
            } },
        { "link arranged for guide lines",
            [](QSize s) {
                return twoPictures(s, [](P a, P b, QImage &dest, QString *error) {
                    QImage ja = a, jb = b;
                    TRect ra, rb;
                    return MergePalettesForLink(ja, jb, TJoinDirection::LeftRight, dest, ra, rb, error);
                });
            } },
        { "link along guide lines",
            [](QSize s) {
                return twoPictures(s, [](P a, P b, QImage &dest, QString *error) {
                    // A's line one column past its last cell would be outside: it runs
                    // through its last column, which B's first then replaces.
                    const QImage wider = worstCase(a.width() + 1, a.height());
                    const std::vector<TPoint> lines { { a.width(), 0 }, { a.width(), 1 }, { 0, 0 },
                        { 0, 1 } };
                    return AutoLinkByLines(wider, b, TJoinDirection::LeftRight, lines, dest, error);
                });
            } },
        { "grid settings",
            [](QSize s) {
                return onGrid(worstCase(10, 10), s, [s](TPatternGrid &g, QString *error) {
                    TDocument document(g);
                    document.InitDocument();
                    g.ClearModified();
                    const TGridSettings start = GridSettingsStartValues(document);
                    TGridSettings values = start;
                    values.Warps = s.width();
                    values.Wefts = s.height();
                    return ApplyGridSettings(document, start, values, error);
                });
            } },
        { "a document from a window's picture",
            [](QSize s) {
                TPatternGrid g;
                TDocument document(g);
                QString error;
                if (TakeDialogPicture(document, worstCase(s.width(), s.height()), &error))
                    return made(g.Picture());
                return refused(error, s);
            } },
        { "open a 1-bit bitmap",
            [folder](QSize s) {
                QImage mono(s, QImage::Format_Mono);
                mono.fill(1);
                const QString name = folder + QStringLiteral("/mono.bmp");
                EXPECT_TRUE(mono.save(name, "BMP"));
                // A file longer than Open reads is refused as a file, before its picture.
                if (QFileInfo(name).size() > PictureFileLimit())
                    return skipped;
                TPatternGrid g;
                QString error;
                if (g.LoadPictureFile(name, &error))
                    return made(g.Picture());
                return refused(error, s);
            } },
    };
}

// The 8-bit BMP of picture opens again cell for cell; its PCX does too, or is refused
// with a message and leaves no file. True when the PCX was written.
bool savedAndOpened(const QImage &picture, const QString &folder)
{
    const auto reopen = [&](const QString &name) {
        TPatternGrid g;
        QString error;
        EXPECT_TRUE(g.LoadPictureFile(name, &error)) << error.toStdString();
        EXPECT_EQ(PictureRows(g.Picture()), PictureRows(picture));
    };
    QString error;
    const QString bmp = folder + QStringLiteral("/made.bmp");
    EXPECT_TRUE(SaveBmp8File(picture, bmp, &error)) << error.toStdString();
    reopen(bmp);
    const QString pcx = folder + QStringLiteral("/made.pcx");
    QFile::remove(pcx);
    if (!SavePictureAsPcx(picture, pcx, &error)) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(pcx)) << "no file that Open refuses";
        return false;
    }
    reopen(pcx);
    return true;
}

} // namespace

TEST(PatternSizeBudget, WhateverACommandMakesIsSavedAndOpenedAgain)
{
    ASSERT_TRUE(InitSharedState());
    StartSettings().MaxUndoCount = 20;
    RegisterPictureFormats();
    RunState().PictureBudget = Budget;
    QTemporaryDir dir;
    // Sizes about the limit: within it, over it by its cells, and over it only by the
    // padding of the bitmap's rows (a 1-cell column takes 4 bytes a row).
    const QSize sizes[] = { { 100, 60 }, { 250, 250 }, { 253, 255 }, { 256, 256 }, { 257, 255 }, { 1, 16000 },
        { 2, 16300 }, { 1, 16400 }, { 300, 300 } };
    bool pcxWritten = false, pcxRefused = false;
    for (const TCommand &command : commands(dir.path())) {
        SCOPED_TRACE(command.Name);
        int madeCount = 0, refusedCount = 0;
        for (const QSize wanted : sizes) {
            SCOPED_TRACE(testing::Message() << wanted.width() << " x " << wanted.height());
            const TOutcome outcome = command.Run(wanted);
            if (outcome.Skipped)
                continue;
            const bool fits = CheckPatternSize(outcome.Size.width(), outcome.Size.height());
            if (outcome.Made) {
                ++madeCount;
                EXPECT_TRUE(fits) << "made " << outcome.Picture.width() << " x " << outcome.Picture.height();
                const bool written = savedAndOpened(outcome.Picture, dir.path());
                (written ? pcxWritten : pcxRefused) = true;
            } else {
                ++refusedCount;
                EXPECT_FALSE(fits) << "a size that fits is made";
                const QString named
                    = QStringLiteral("%1 x %2").arg(outcome.Size.width()).arg(outcome.Size.height());
                EXPECT_TRUE(outcome.Error.contains(named)) << outcome.Error.toStdString();
            }
        }
        // Each command was taken to both sides of the limit.
        EXPECT_GT(madeCount, 0);
        EXPECT_GT(refusedCount, 0);
    }
    EXPECT_TRUE(pcxWritten);
    EXPECT_TRUE(pcxRefused);
    UnregisterPictureFormats();
}

// The rule itself, at the program's own budget: the cells within 1 GiB and the 8-bit
// bitmap no longer than Open reads, each side at most 65,535.
TEST(PatternSizeBudget, CheckPatternSizeHoldsCellsSidesAndTheBitmapFile)
{
    struct Case {
        qint64 width, height;
        bool fits;
    } cases[] = {
        { 32768, 32768, false }, // 1 GiB of cells: its bitmap is longer than Open reads
        { 33000, 33000, false },
        { 65535, 65535, false },
        { 65535, 16384, false }, // within the cells, over by the rows' padding
        { 16384, 65535, true },
        { 65535, 16383, true },
        { 65536, 1, false },
        { 0, 10, false },
        { 1, 1, true },
    };
    ASSERT_EQ(PictureBudget(), qint64(1) << 30);
    ASSERT_EQ(PictureFileLimit(), qint64(1) << 30);
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(CheckPatternSize(c.width, c.height, &error), c.fits) << c.width << " x " << c.height;
        EXPECT_EQ(error.contains(QStringLiteral("%1 x %2").arg(c.width).arg(c.height)), !c.fits);
        if (c.fits) {
            EXPECT_LE(Bmp8FileSize(c.width, c.height), PictureFileLimit());
        }
    }
}
