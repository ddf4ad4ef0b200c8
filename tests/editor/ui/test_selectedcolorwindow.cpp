// The selected-colours window: picks in order (a repeated pick moves to the end), the
// complement when Selected is down, a cut of one colour in a box as one step with the piece
// floating, and the refusal when every colour is left out.
#include "editor/ui/selectedcolorwindow.h"

#include "../fakeclipboard.h"
#include "../patterngridfixture.h"
#include "testutil.h"

#include "core/base/toolid.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/gridclipboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMimeData>
#include <QPushButton>

#include <memory>

namespace {
// A 3 x 4 picture of colours 3, 5 and 1 whose cuts go into a fake clipboard, with room for 20 undo
// steps.
class SelectedColorFixture : public TPatternGridFixture {
protected:
    void SetUp() override
    {
        TPatternGridFixture::SetUp();
        grid.UndoStore().MaxCount = 20;
        grid.Floating().SetClipboard(&clip);
        show(grid, MakePicture({ { 3, 5, 3, 1 }, { 5, 3, 5, 1 }, { 1, 1, 1, 1 } }));
        // Background 0 is what a cut leaves behind, so cut cells read 0 in the expected pictures.
        grid.Colors().SetBackColorIndex(0);
    }
    TFakeClipboard clip;
    TPatternGrid grid;
};
} // namespace

TEST_F(SelectedColorFixture, PicksKeepTheirOrderAndSelectedTakesTheRest)
{
    // Opening the window switches the grid to the colour-absorbing tool.
    TFrmSelectedColor *w = TFrmSelectedColor::CreateWithGrid(&grid, TFrmSelectedColor::TMode::Copy, nullptr);
    EXPECT_EQ(grid.ToolId(), TToolId::AbsorbColor);
    // The repeated 3 moves behind 5, and 300 and -1, outside 0..255, are ignored, giving 5 then 3.
    for (int pick : { 3, 5, 3, 300, -1 })
        w->Pick(pick);
    EXPECT_EQ(w->Chosen(), (std::vector<std::uint8_t> { 5, 3 }));
    EXPECT_EQ(w->KeptColors(), w->Chosen());
    auto *selected = w->findChild<QPushButton *>(QStringLiteral("Selected"));
    ASSERT_NE(selected, nullptr);
    const QString up = selected->text();
    selected->click();
    EXPECT_TRUE(w->SelectedDown());
    EXPECT_NE(selected->text(), up) << "the caption says the colours are left out";
    const std::vector<std::uint8_t> kept = w->KeptColors();
    // With Selected down, the kept colours are all 256 indices but the two picks: 254.
    EXPECT_EQ(kept.size(), 254u);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 3), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 5), 0);
    w->findChild<QPushButton *>(QStringLiteral("Reset_Two"))->click();
    EXPECT_TRUE(w->Chosen().empty());
    delete w;
}

TEST_F(SelectedColorFixture, CutOfOneColourIsOneStepAndFloats)
{
    // The box covers columns 0 to 2 of rows 0 and 1; its cells of colour 3 are (0,0), (2,0) and
    // (1,1), and column 3 lies outside.
    grid.Selection().SetSelectionRegion(QRegion(0, 0, 3, 2));
    TFrmSelectedColor *w = TFrmSelectedColor::CreateWithGrid(&grid, TFrmSelectedColor::TMode::Cut, nullptr);
    w->show();
    w->Pick(3);
    // Counted after the pick, so only the steps Apply adds are measured.
    const int steps = grid.UndoStore().UndoCount();
    QString message;
    ASSERT_TRUE(w->Apply(&message)) << message.toStdString();
    EXPECT_EQ(PictureRows(grid.Picture()),
        (std::vector<std::vector<int>> { { 0, 5, 0, 1 }, { 5, 0, 5, 1 }, { 1, 1, 1, 1 } }));
    // The cut cells, then the piece pasted as a floating picture.
    EXPECT_EQ(grid.UndoStore().UndoCount(), steps + 2);
    ASSERT_TRUE(grid.Floating().HasFloatingBitmap());
    EXPECT_TRUE(grid.Floating().FloatingBitmap()->ColorFilter());
    EXPECT_EQ(grid.ToolId(), TToolId::Move);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SelectedColorFixture, NothingLeftToCopyIsSaidAndNothingChanges)
{
    grid.Selection().SetSelectionRegion(QRegion(0, 0, 3, 2));
    TFrmSelectedColor *w = TFrmSelectedColor::CreateWithGrid(&grid, TFrmSelectedColor::TMode::Cut, nullptr);
    // Picking every index and then pressing Selected leaves no colour to cut.
    for (int i = 0; i < 256; ++i)
        w->Pick(i);
    w->SetSelectedDown(true);
    const int steps = grid.UndoStore().UndoCount();
    QString message;
    EXPECT_FALSE(w->Apply(&message));
    EXPECT_FALSE(message.isEmpty());
    // The refusal adds no undo step and puts nothing in the clipboard.
    EXPECT_EQ(grid.UndoStore().UndoCount(), steps);
    EXPECT_EQ(clip.Data, nullptr);
    // The copy-all button copies the whole selection.
    ASSERT_TRUE(w->ApplyAll(&message));
    EXPECT_EQ(PictureRows(grid.Picture()),
        (std::vector<std::vector<int>> { { 0, 0, 0, 1 }, { 0, 0, 0, 1 }, { 1, 1, 1, 1 } }));
    delete w;
}
