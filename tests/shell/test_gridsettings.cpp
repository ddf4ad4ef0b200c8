// The grid settings' OK without its window: which undo step it takes, what goes into the
// document and the new-pattern defaults, and what Undo brings back. Also the piece layout
// of a document made from a repeat layout.
#include "shell/gridsettings.h"

#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "shell/document.h"
#include "shell/repeatlayout.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {
// Each test gets a grid whose picture is 4 columns by 2 rows at density 120 by 60, and a document
// started over it, with no stored defaults left from an earlier run.
struct GridSettingsFixture : ::testing::Test {
    TPatternGrid grid;
    TDocument doc { grid };

    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        // Removing the settings file makes ReadGrossOption below see only what ApplyGridSettings
        // wrote during this test.
        QFile::remove(Folders().ConfigIniPath);
        StartSettings().MaxUndoCount = 20;
        grid.View().SetClientSize(200, 200);
        grid.SetPalette(GreyPalette());
        // The picture's 4 columns and 2 rows are the Warps and Wefts that GridSettingsStartValues
        // is expected to report.
        grid.SetPicture(MakePicture({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 } }, GreyPalette()));
        grid.RebuildDisplayBitmap();
        grid.SetDensity({ 120, 60 });
        // The document is started only after the grid has its picture and density, and the
        // modified flag is then cleared so the test begins from an unchanged document.
        doc.InitDocument();
        grid.ClearModified();
    }
};
} // namespace

TEST_F(GridSettingsFixture, DensitiesAloneAreASettingsStepAndSizeAResizeStepBothUndone)
{
    // The stepped field says whether one undo step is expected; kind is checked only when it is.
    // Changing only a density takes a State step, while changing the size takes an Image step.
    struct Case {
        const char *name;
        int warps, wefts;
        double warpDensity;
        TUndoKind kind;
        bool stepped;
    } cases[] = {
        { "density only", 4, 2, 100, TUndoKind::State, true },
        { "size and density", 6, 3, 90, TUndoKind::Image, true },
        { "nothing changed", 4, 2, 120, TUndoKind::State, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, so every case starts from the same 4 by 2 grid at
        // density 120.
        SetUp();
        // The undo store is cleared so the count below counts only the step this case takes.
        grid.UndoStore().Clear();
        const auto before = PictureRows(grid.Picture());
        const TGridSettings start = GridSettingsStartValues(doc);
        EXPECT_EQ(start.Warps, 4);
        EXPECT_EQ(start.Wefts, 2);
        EXPECT_EQ(start.WarpDensity, 120);
        TGridSettings v = start;
        v.Warps = c.warps;
        v.Wefts = c.wefts;
        v.WarpDensity = c.warpDensity;
        // Layers and column compartment are set in every case, so the checks below see them reach
        // the record, the repeat values and the defaults even in the case that takes no step.
        v.LayerCount = 3;
        v.ColCompart = 5;
        QString error;
        ASSERT_TRUE(ApplyGridSettings(doc, start, v, &error)) << error.toStdString();
        EXPECT_EQ(grid.UndoStore().UndoCount(), c.stepped ? 1 : 0);
        if (c.stepped) {
            EXPECT_EQ(grid.UndoStore().GetTopStep()->Kind, c.kind);
        }
        EXPECT_EQ(grid.View().ColCount(), c.warps);
        EXPECT_EQ(grid.View().RowCount(), c.wefts);
        EXPECT_EQ(grid.Density().Warp, c.warpDensity);
        EXPECT_EQ(grid.RepeatDisplayValues()[2], 3);
        EXPECT_EQ(doc.Record().LayerCount, 3);
        EXPECT_EQ(grid.View().Grid().DefaultColCompart, 5);
        TGrossOption stored;
        ReadGrossOption(stored);
        EXPECT_EQ(stored.WarpDensity, c.warpDensity) << "the defaults are written";
        EXPECT_EQ(stored.GridColCount, 5);
        // Undo must bring back both the picture rows and the old density of 120, and Redo must put
        // the new size and density back.
        if (c.stepped) {
            ASSERT_TRUE(grid.Undo());
            EXPECT_EQ(PictureRows(grid.Picture()), before);
            EXPECT_EQ(grid.Density().Warp, 120);
            ASSERT_TRUE(grid.Redo());
            EXPECT_EQ(grid.View().ColCount(), c.warps);
            EXPECT_EQ(grid.Density().Warp, c.warpDensity);
        }
    }
}

TEST_F(GridSettingsFixture, BadValuesAreRefusedAndChangeNothing)
{
    struct Case {
        const char *name;
        std::function<void(TGridSettings &)> spoil;
    } cases[] = {
        { "density 0", [](TGridSettings &v) { v.WeftDensity = 0; } },
        { "compartment 0", [](TGridSettings &v) { v.RowCompart = 0; } },
        { "layers 10", [](TGridSettings &v) { v.LayerCount = 10; } },
        { "layers 0", [](TGridSettings &v) { v.LayerCount = 0; } },
        { "width 0", [](TGridSettings &v) { v.Warps = 0; } },
        { "height past the largest side", [](TGridSettings &v) { v.Wefts = 65536; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TGridSettings start = GridSettingsStartValues(doc);
        TGridSettings v = start;
        // The warp density is changed along with the bad value, so the density check below shows
        // that a refused apply did not write even the valid fields.
        v.WarpDensity = 99;
        c.spoil(v);
        // The undo count is taken before the apply, so a refused apply must leave it where it was.
        const int steps = grid.UndoStore().UndoCount();
        QString error;
        EXPECT_FALSE(ApplyGridSettings(doc, start, v, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(grid.UndoStore().UndoCount(), steps);
        EXPECT_EQ(grid.Density().Warp, 120);
        EXPECT_EQ(grid.View().ColCount(), 4);
    }
}

// A document from an old project keeps no piece layout (count 0): the dialog starts at one
// layer, so that changing only a density is not refused.
TEST_F(GridSettingsFixture, NoPieceLayoutStartsAtOneLayer)
{
    grid.SetRepeatDisplayValues({ 0, 0, 0, 0 });
    const TGridSettings start = GridSettingsStartValues(doc);
    EXPECT_EQ(start.LayerCount, 1);
    TGridSettings v = start;
    v.WarpDensity = 90;
    QString error;
    EXPECT_TRUE(ApplyGridSettings(doc, start, v, &error)) << error.toStdString();
    EXPECT_EQ(grid.Density().Warp, 90);
}

// The expected count is raised to at least one (0 and -3 both become 1) and the gap is always 0.
// The second value matches the height divided by that count: 111/4 is 27, 111/1 is 111 and 50/1 is
// 50.
TEST(RepeatLayoutPieces, CountAtLeastOneHeightKeptNoGap)
{
    using A = std::array<std::int32_t, 4>;
    EXPECT_EQ(RepeatLayoutPieces(A { 7, 3, 4, 2 }, 111), (A { 7, 27, 4, 0 }));
    EXPECT_EQ(RepeatLayoutPieces(A { 1, 4, 0, 0 }, 111), (A { 1, 111, 1, 0 }));
    EXPECT_EQ(RepeatLayoutPieces(A { 1, 4, -3, 0 }, 50), (A { 1, 50, 1, 0 }));
}
