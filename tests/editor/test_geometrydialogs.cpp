// The rules behind the geometry dialogs, without windows: how the size boxes follow each
// other, what the insert/delete window suggests, accepts and does, turning by an angle,
// and the repeat preview's direction glyph.
#include "editor/floating/floatingpicture.h"
#include "editor/grid/patterngrid.h"
#include "editor/grid/picturerotation.h"
#include "editor/grid/picturesizerules.h"
#include "editor/grid/warpweftedit.h"
#include "editor/technique/repeatcomposer.h"
#include "editor/technique/wayglyph.h"

#include "core/picture/imageproc.h"
#include "core/settings/sharedstate.h"
#include "patterngridfixture.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <numbers>

namespace {
using Rows = std::vector<std::vector<int>>;

// Adds nothing to TPatternGridFixture; the TEST_F cases below use it to reach the fixture's setup
// and its show helper.
class GeometryRules : public TPatternGridFixture { };

// w x h cells numbered 1, 2, ... row by row (wrapping past 255).
QImage numbered(int w, int h)
{
    // Values run 1 to 250 and never 0, so a later write of 251 differs from every generated cell;
    // for example, in a 4-wide picture cell x=2, y=1 gets 1 + 6 = 7.
    QImage img = NewPicture(w, h, GreyPalette());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = std::uint8_t(1 + (y * w + x) % 250);
    return img;
}
} // namespace

// Every case starts from 100 x 50, a 2:1 ratio. Percent sizes follow the named rounding: 25 %
// gives 12.5 for the height, which becomes 12; 3 % gives 1.5, which becomes 2; 5 % gives 2.5,
// which becomes 2. At 99999 % each side is held on its own: the width stops at 65535, while the
// height of 49999.5 rounds to 50000, so the ratio is not kept there.
TEST(PicSizeRules, BoxesFollowByRatioAndPercentFromTheStartingSize)
{
    // act drives the rules after the shared setup; width and height are the expected box values,
    // and changed says whether they differ from the starting 100 x 50.
    struct Case {
        const char *name;
        std::function<void(TPicSizeRules &)> act;
        int width, height;
        bool changed;
    } cases[] = {
        { "ratio kept, width 30", [](TPicSizeRules &r) { r.WidthTyped("30"); }, 30, 15, true },
        { "ratio kept, height 20", [](TPicSizeRules &r) { r.HeightTyped("20"); }, 40, 20, true },
        { "ratio off, width only",
            [](TPicSizeRules &r) {
                r.SetKeepRatio(false);
                r.WidthTyped("30");
            },
            30, 50, true },
        { "ticking the ratio applies it from the width",
            [](TPicSizeRules &r) {
                // With the ratio off only the width moves, to 60. Ticking the ratio back on then
                // derives the height from that width: 60 / 2 = 30.
                r.SetKeepRatio(false);
                r.WidthTyped("60");
                r.SetKeepRatio(true);
            },
            60, 30, true },
        { "25 %: 12.5 rounds to even", [](TPicSizeRules &r) { r.SetPercentMode(true, 25); }, 25, 12, true },
        { "1 % never 0", [](TPicSizeRules &r) { r.SetPercentMode(true, 1); }, 1, 1, true },
        { "3 %", [](TPicSizeRules &r) { r.SetPercentMode(true, 3); }, 3, 2, true },
        { "5 %", [](TPicSizeRules &r) { r.SetPercentMode(true, 5); }, 5, 2, true },
        { "percent typed from the start, not the last size",
            [](TPicSizeRules &r) {
                // Percent is measured from the starting 100 x 50. After 50 % the size is 50 x 25,
                // yet 200 % still gives 200 x 100 and not 100 x 50.
                r.SetPercentMode(true, 50);
                r.PercentTyped("200");
            },
            200, 100, true },
        { "percent typed while percent is off", [](TPicSizeRules &r) { EXPECT_FALSE(r.PercentTyped("50")); },
            100, 50, false },
        { "empty, 0 and letters trigger nothing",
            [](TPicSizeRules &r) {
                EXPECT_FALSE(r.WidthTyped(""));
                EXPECT_FALSE(r.WidthTyped("0"));
                EXPECT_FALSE(r.HeightTyped("x"));
                EXPECT_FALSE(r.PercentTyped("0"));
            },
            100, 50, false },
        { "typed back to the start: unchanged",
            [](TPicSizeRules &r) {
                // Returning to the starting width clears Changed, even though an earlier edit
                // moved it.
                r.WidthTyped("30");
                r.WidthTyped("100");
            },
            100, 50, false },
        { "beyond the largest side held to it", [](TPicSizeRules &r) { r.SetPercentMode(true, 99999); },
            65535, 50000, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rules object per case keeps the ratio and percent state from leaking between
        // cases.
        TPicSizeRules rules;
        rules.Start(100, 50);
        rules.SetKeepRatio(true);
        c.act(rules);
        EXPECT_EQ(rules.Width(), c.width);
        EXPECT_EQ(rules.Height(), c.height);
        EXPECT_EQ(rules.Changed(), c.changed);
    }
}

TEST(WarpWeftEdit, SuggestionsAndClicksCountInsertFromZeroAndDeleteFromOne)
{
    // The expectations pair 4 and 9 with warps and 2 and 6 with wefts. Insert suggests the first
    // of each pair, 4 or 2, with a count of 5 or 4. Delete suggests one past it, 5 or 3, because
    // delete positions count from 1.
    const TRect box { 4, 2, 9, 6 };
    struct Case {
        bool isDelete, isWeft;
        int start, count, click;
    } cases[] = {
        { false, false, 4, 5, 12 },
        { true, false, 5, 5, 13 },
        { false, true, 2, 4, 30 },
        { true, true, 3, 4, 31 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "delete " << c.isDelete << " weft " << c.isWeft);
        TModiGrossOption edit;
        edit.IsDelete = c.isDelete;
        edit.IsWeft = c.isWeft;
        SuggestWarpWeftEdit(edit, box);
        EXPECT_EQ(edit.StartPos, c.start);
        EXPECT_EQ(edit.OffSet, c.count);
        // The click passes x = 12 and y = 30; warps take 12 and wefts take 30, and delete adds one
        // to give 13 or 31.
        EXPECT_EQ(WarpWeftClickStart(edit, 12, 30), c.click);
    }
    // A box starting left of the picture still suggests a position inside it.
    TModiGrossOption edge;
    edge.IsDelete = true;
    // The left side of -3 is held at the picture's first column, and the delete suggestion then
    // becomes 1 in its one-based count.
    SuggestWarpWeftEdit(edge, TRect { -3, 0, 2, 1 });
    EXPECT_EQ(edge.StartPos, 1);
}

// On a 10 x 4 picture, delete positions run 1 to 10, so 8 + 3 covers 8 to 10 and leaves 7. At
// least one warp must remain after a delete. Insert positions run 0 to 10, where 10 appends.
// Inserting 65526 warps would make 65536, which is one past the largest side.
TEST_F(GeometryRules, InsertDeleteIsCheckedAgainstTheLinesAndRefusalsChangeNothing)
{
    struct Case {
        const char *name;
        bool isDelete, isWeft;
        int start, count;
        bool valid;
        int cols, rows;
    } cases[] = {
        { "delete 8 + 3 ends at the last warp", true, false, 8, 3, true, 7, 4 },
        { "delete 9 + 3 passes it", true, false, 9, 3, false, 10, 4 },
        { "delete at 0", true, false, 0, 1, false, 10, 4 },
        { "delete every warp", true, false, 1, 10, false, 10, 4 },
        { "insert at 0", false, false, 0, 2, true, 12, 4 },
        { "insert at 10 appends", false, false, 10, 2, true, 12, 4 },
        { "insert at 11", false, false, 11, 1, false, 10, 4 },
        { "count 0", false, false, 3, 0, false, 10, 4 },
        { "past the largest side", false, false, 0, 65535 - 9, false, 10, 4 },
        { "insert wefts", false, true, 4, 3, true, 10, 7 },
        { "delete wefts past the rows", true, true, 3, 3, false, 10, 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPatternGrid g;
        show(g, numbered(10, 4));
        // The rows and the undo count are taken before the edit, so each branch below can show
        // exactly what the edit added or left alone.
        const Rows before = PictureRows(g.Picture());
        const int steps = g.UndoStore().UndoCount();
        TModiGrossOption edit { c.isDelete, c.isWeft, c.start, c.count };
        QString error;
        EXPECT_EQ(ApplyWarpWeftEdit(g, edit, &error), c.valid) << error.toStdString();
        EXPECT_EQ(g.Picture().width(), c.cols);
        EXPECT_EQ(g.Picture().height(), c.rows);
        // An accepted edit is a single undo step, and undoing it restores every cell, including
        // for a delete.
        if (c.valid) {
            EXPECT_EQ(g.UndoStore().UndoCount(), steps + 1);
            ASSERT_TRUE(g.Undo());
            EXPECT_EQ(PictureRows(g.Picture()), before);
        } else {
            // A refusal must explain itself with error text while leaving the picture and the undo
            // history as they were.
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(PictureRows(g.Picture()), before);
            EXPECT_EQ(g.UndoStore().UndoCount(), steps);
        }
    }
}

// The angle box accepts a comma as the decimal mark and allows negative values. Magnitudes up to
// 360 are accepted, so 360 passes and 360.1 is refused; nan and inf are refused as well.
TEST(PictureRotation, AngleBoxSignAndTarget)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    } cases[] = { { "30", true, 30 }, { "-12.5", true, -12.5 }, { "7,25", true, 7.25 }, { "360", true, 360 },
        { "360.1", false, 0 }, { "", false, 0 }, { "abc", false, 0 }, { "nan", false, 0 },
        { "inf", false, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Preset to -1 so that a parse which reported success without writing would be caught; the
        // value is checked only when ok.
        double degrees = -1;
        QString error;
        EXPECT_EQ(ParseRotateAngle(c.text, degrees, &error), c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(degrees, c.value);
        else
            EXPECT_FALSE(error.isEmpty());
    }
    // Clockwise negates the typed angle, so 90 degrees clockwise reaches the rotation code as -90.
    EXPECT_EQ(SignedRotateAngle(90, true), -90);
    EXPECT_EQ(SignedRotateAngle(90, false), 90);
    EXPECT_EQ(ChooseRotateTarget(true, true), TRotateTarget::FloatingPicture);
    EXPECT_EQ(ChooseRotateTarget(false, true), TRotateTarget::FloatingText);
    EXPECT_EQ(ChooseRotateTarget(false, false), TRotateTarget::Picture);
}

TEST_F(GeometryRules, TurningThePictureIsOneStepAndFloatingPiecesTurnAlone)
{
    // 90 degrees clockwise: the picture turns as the quarter turn does, in one step.
    TPatternGrid g;
    const QImage start = numbered(4, 3);
    show(g, start);
    const int steps = g.UndoStore().UndoCount();
    QString error;
    // -90 from the signed angle must match the quarter turn by -90. RefBitmap is expected to
    // follow the new picture too.
    ASSERT_TRUE(RotateGridPicture(g, SignedRotateAngle(90, true), &error)) << error.toStdString();
    QImage quarter;
    ASSERT_TRUE(RotatePictureQuarter(quarter, start, -90));
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(quarter));
    EXPECT_EQ(g.UndoStore().UndoCount(), steps + 1);
    EXPECT_EQ(PictureRows(g.RefBitmap()), PictureRows(g.Picture()));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(start));

    // A turn whose result would pass the largest side is refused, nothing changed.
    TPatternGrid wide;
    // Turning by 1 degree needs a width of about 65535 × cos 1° + 1000 × sin 1°, which is 65525.0
    // + 17.5 ≈ 65542. That passes 65535, so the turn is refused and nothing is recorded.
    show(wide, numbered(65535, 1000));
    const int wideSteps = wide.UndoStore().UndoCount();
    EXPECT_FALSE(RotateGridPicture(wide, 1, &error)) << "65,542 cells wide";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(wide.Picture().width(), 65535);
    EXPECT_EQ(wide.UndoStore().UndoCount(), wideSteps);

    // The floating piece: clockwise adds to its angle; the grid is not touched.
    TBmp piece;
    ASSERT_TRUE(piece.Assign(numbered(6, 2)));
    const double before = piece.Angle();
    // The piece's angle is kept in radians with the opposite sign: -90 degrees adds pi / 2. Its
    // image turns from 6 x 2 to 2 x 6.
    ASSERT_TRUE(RotateFloatingPicture(piece, SignedRotateAngle(90, true)));
    EXPECT_NEAR(piece.Angle(), before + std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(piece.Image().width(), 2);
    EXPECT_EQ(piece.Image().height(), 6);
}

TEST(WayStyle, FigurePointsAndClicks)
{
    using P = std::array<TPoint, 5>;
    struct Case {
        int w, h, style;
        P points;
    } cases[] = {
        { 100, 30, 0, { { { 5, 25 }, { 33, 5 }, { 33, 15 }, { 95, 15 }, { 95, 25 } } } },
        { 100, 30, 1, { { { 5, 5 }, { 33, 25 }, { 33, 15 }, { 95, 15 }, { 95, 5 } } } },
        { 100, 30, 2, { { { 95, 25 }, { 67, 5 }, { 67, 15 }, { 5, 15 }, { 5, 25 } } } },
        { 100, 30, 3, { { { 95, 5 }, { 67, 25 }, { 67, 15 }, { 5, 15 }, { 5, 5 } } } },
        { 200, 40, 0, { { { 5, 30 }, { 65, 10 }, { 65, 20 }, { 195, 20 }, { 195, 30 } } } },
        { 200, 40, 3, { { { 195, 10 }, { 135, 30 }, { 135, 20 }, { 5, 20 }, { 5, 10 } } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " style " << c.style);
        TWayStyle glyph(c.w, c.h);
        glyph.SetStyle(c.style);
        EXPECT_EQ(glyph.Points(), c.points);
    }

    TWayStyle glyph;
    glyph.SetRect({ 100, 30, 200, 60 });
    // Each click inside the rectangle steps the style 1, 2, 3 and then back to 0.
    for (int expected : { 1, 2, 3, 0 }) {
        EXPECT_TRUE(glyph.Click({ 150, 45 }));
        EXPECT_EQ(glyph.Style(), expected);
    }
    // The right edge at x = 200 is excluded. After the four clicks, misses leave the style at 0.
    EXPECT_FALSE(glyph.Click({ 200, 45 })) << "right edge is outside";
    EXPECT_FALSE(glyph.Click({ 50, 45 }));
    EXPECT_EQ(glyph.Style(), 0);

    // Drawn: white ground, black border, the figure black.
    QImage image(100, 30, QImage::Format_RGB32);
    // The red fill shows through any pixel that Draw leaves unpainted.
    image.fill(Qt::red);
    QPainter painter(&image);
    TWayStyle(100, 30).Draw(painter, QPoint(0, 0));
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(99, 29), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 8), qRgb(255, 255, 255));
    // The five points close into one filled shape. (60, 20) lies between its bar at y = 15 and its
    // base at y = 25, while (90, 10) sits above the bar on white ground.
    EXPECT_EQ(image.pixel(60, 20), qRgb(0, 0, 0)) << "inside the bar";
    EXPECT_EQ(image.pixel(90, 10), qRgb(255, 255, 255)) << "above the bar";
}

TEST_F(GeometryRules, RepeatLayoutInPlaceIsOneStepThatUndoGivesBack)
{
    TPatternGrid g;
    const QImage unit = numbered(37, 25);
    show(g, unit);
    // Clearing the undo store makes the counts below absolute, so the layout must add exactly one
    // step.
    g.UndoStore().Clear();
    TMergePic composer;
    composer.SetUnitPicture(unit);
    composer.SetAcross(3);
    composer.SetDown(4);
    composer.LayoutPreview(true);
    // This one click on the preview is what later shows up as Rotate[0][1] being 1 in the applied
    // layout.
    ASSERT_TRUE(composer.ClickPreview({ 150, 15 }));
    ASSERT_TRUE(composer.BuildResult());
    TRepeatPic layout;
    composer.GetRepeatInfo(layout);
    const QImage composed = composer.Result();

    // The picture is the first unit of the layout: a settings step.
    ASSERT_TRUE(g.Repeat().ApplyRepeatLayout(composed, layout));
    EXPECT_EQ(g.UndoStore().UndoCount(), 1);
    EXPECT_EQ(g.UndoStore().GetTopStep()->Kind, TUndoKind::State);
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(composed));
    EXPECT_EQ(PictureRows(g.RefBitmap()), PictureRows(composed));
    EXPECT_EQ(g.RepeatInfo().HorzCount, 3);
    EXPECT_EQ(g.RepeatInfo().VertCount, 4);
    // The layout's counts and turns are copied into the grid's repeat info, not only into its
    // picture.
    EXPECT_EQ(g.RepeatInfo().Rotate[0][1], 1);
    EXPECT_NE(g.Repeat().RepeatState(), 0) << "the repeat display is on";
    EXPECT_TRUE(g.Repeat().RepeatViewShown());
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(unit));
    ASSERT_TRUE(g.Redo());
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(composed));

    // An edit outside the first unit, then a new layout from the first unit: the edited
    // picture is kept in a whole-picture step.
    g.Picture().scanLine(60)[80] = 251;
    // Recording the one-cell change as its own step puts the edited pixel into the undo history
    // before the second layout is applied.
    g.RecordRectUndoStep({ 80, 60, 80, 60 }, true, true);
    const Rows edited = PictureRows(g.Picture());
    TMergePic again;
    again.SetUnitPicture(g.Picture().copy(0, 0, 37, 25));
    again.SetAcross(2);
    again.LayoutPreview(true);
    ASSERT_TRUE(again.BuildResult());
    TRepeatPic twice;
    again.GetRepeatInfo(twice);
    const int steps = g.UndoStore().UndoCount();
    ASSERT_TRUE(g.Repeat().ApplyRepeatLayout(again.Result(), twice));
    EXPECT_EQ(g.UndoStore().UndoCount(), steps + 1);
    EXPECT_EQ(g.UndoStore().GetTopStep()->Kind, TUndoKind::Image);
    // Two units across and the default one down give 2 × 37 by 25.
    EXPECT_EQ(g.Picture().size(), QSize(74, 25));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), edited);
    // Undo also restores the earlier layout's repeat info, not only the pixels.
    EXPECT_EQ(g.RepeatInfo().HorzCount, 3);
}

TEST_F(GeometryRules, TheDialogTurnsAFloatingPieceAloneElseThePicture)
{
    TPatternGrid g;
    const QImage start = numbered(20, 10);
    show(g, start);
    // The piece starts at 6 x 2, so after a quarter turn it should read 2 x 6.
    auto piece = std::make_unique<TBmp>();
    ASSERT_TRUE(piece->Assign(numbered(6, 2)));
    g.Floating().AttachFloatingBitmap(std::move(piece), { 3, 3 });
    ASSERT_TRUE(g.Floating().HasFloatingBitmap());
    const double before = g.Floating().FloatingBitmap()->Angle();
    const int steps = g.UndoStore().UndoCount();

    QString error;
    ASSERT_TRUE(RotateByDialogAngle(g, SignedRotateAngle(90, true), &error)) << error.toStdString();
    ASSERT_TRUE(g.Floating().HasFloatingBitmap());
    EXPECT_NEAR(g.Floating().FloatingBitmap()->Angle(), before + std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(g.Floating().FloatingBitmap()->Image().size(), QSize(2, 6));
    // Turning only the floating piece adds no undo step and leaves the grid's picture as it was.
    EXPECT_EQ(g.UndoStore().UndoCount(), steps) << "steps unchanged";
    EXPECT_EQ(PictureRows(g.Picture()), PictureRows(start)) << "the picture stays";

    // Once the piece is let go, the dialog turns the picture (with the piece stamped).
    g.Floating().DropFloatingObjects();
    const Rows stamped = PictureRows(g.Picture());
    // An unsigned 90 is the counter-clockwise value. With no piece floating, the 20 x 10 picture
    // turns to 10 x 20, and undo brings back the picture with the piece stamped in.
    ASSERT_TRUE(RotateByDialogAngle(g, 90, &error)) << error.toStdString();
    EXPECT_EQ(g.Picture().size(), QSize(10, 20));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(PictureRows(g.Picture()), stamped);
}
