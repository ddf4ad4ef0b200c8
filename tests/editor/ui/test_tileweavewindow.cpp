// The tile-weave window on its own: settings in and out, the colour list, the stored
// settings, refusals shown without a change, Reset and the end of its document.
#include "editor/ui/tileweavewindow.h"

#include "core/base/messages.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace {
// Each test starts from shared state with no config file and a 2 x 2 picture of three cells of 3
// and one of 1.
struct TileWindowFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        QFile::remove(Folders().ConfigIniPath);
        grid.View().SetClientSize(100, 100);
        grid.SetPicture(MakePicture({ { 3, 3 }, { 3, 1 } }));
        grid.ReadPaletteFromPicture();
        grid.RebuildDisplayBitmap();
    }
    TPatternGrid grid;
};
} // namespace

TEST_F(TileWindowFixture, SettingsGoInAndOutAndAreStored)
{
    QObject mainWindow;
    // Made on the heap with the main window as parent; it is freed by the deferred deletion
    // flushed at the end.
    auto *window = new TFrmTileWeave(&mainWindow);
    TTileWeaveParam p;
    p.IsLeftLeft = p.IsBottomLeft = true;
    p.LeftLength = 3;
    p.BottomLength = 2;
    p.FloatLength = 5;
    p.ChangeColorHint = true;
    p.FindHigh = false;
    window->SetParam(p);
    EXPECT_EQ(window->Param(), p);
    window->SetFloatRule(TTileFloatRule::EqualTo);
    EXPECT_EQ(window->FloatRule(), TTileFloatRule::EqualTo);

    window->SetGrid(&grid, nullptr);
    // The spy counts settingsStored signals.
    QSignalSpy stored(window, &TFrmTileWeave::settingsStored);
    window->SaveParameter();
    EXPECT_EQ(stored.size(), 1);
    EXPECT_EQ(StartSettings().TileWeaveParam, p);
    EXPECT_EQ(grid.Tools().TileWeaveParam(), p);
    TTileWeaveParam read;
    ReadTileWeaveParam(read);
    TTileWeaveParam expected = p;
    expected.FloatLength = 0;
    expected.ChangeColorHint = false;
    EXPECT_EQ(read, expected) << "the float length and the hint are not read back";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed: deleted
}

TEST_F(TileWindowFixture, ColoursFromPicksRefusalsAndReset)
{
    QObject mainWindow;
    QObject document;
    TFrmTileWeave window(&mainWindow);
    // The window lives on the stack here, so deleting itself on close is switched off.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.SetGrid(&grid, &document);
    QStringList messages;
    // Refusal texts are collected here instead of being shown.
    window.SetMessageHandler([&](const QString &text) { messages << text; });

    TColorPickInfo pick { 0, 3, 3 };
    // The event holds a pointer to pick, so changing pick.Index before sending it again changes
    // what the same event delivers.
    TMessageEvent event(WM_COLORPICKED, 0, reinterpret_cast<qintptr>(&pick));
    QCoreApplication::sendEvent(&mainWindow, &event);
    pick.Index = 1;
    QCoreApplication::sendEvent(&mainWindow, &event);
    // Index 1 sent twice still adds one entry: the list ends with two colours.
    QCoreApplication::sendEvent(&mainWindow, &event);
    ASSERT_EQ(window.Colors().size(), 2);
    EXPECT_EQ(window.Colors()[1].Index, 1);

    window.SetWeave(MakeWeaveArray(1, 1, 1), "all");
    window.SetFloatRule(TTileFloatRule::EqualTo);
    window.SetFloatText(1, "2,x");
    // The text 2,x is refused; the message quotes it and the picture stays as it was.
    EXPECT_FALSE(window.Tile());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("2,x"));
    EXPECT_EQ(PictureRows(grid.Picture()), (std::vector<std::vector<int>> { { 3, 3 }, { 3, 1 } }));

    QSignalSpy toolWanted(&window, &TFrmTileWeave::colorPickToolWanted);
    // Reset empties the colour list and asks once for the colour-pick tool; with no colours, Tile
    // then refuses with the no-colour message.
    window.Reset();
    EXPECT_TRUE(window.Colors().isEmpty());
    EXPECT_EQ(toolWanted.size(), 1);
    EXPECT_FALSE(window.Tile());
    EXPECT_EQ(messages.last(), GetUiMessage(UiKey::String::TileNoColorChosen));

    window.AddColor(3);
    ASSERT_TRUE(window.Tile());
    // Tiling with colour 3 turns its three cells to 0 and leaves the cell of colour 1 as it was.
    EXPECT_EQ(PictureRows(grid.Picture()), (std::vector<std::vector<int>> { { 0, 0 }, { 0, 1 } }));
}
