// The tiling commands of the main window, tried as a new user would: open a picture, show
// the tile-weave window, take a weave file, pick a colour in the pattern, tile, undo and
// redo, save, and open the file again; the float-length box, the colour-change hint and the
// tile-pattern dialog with the settings they store.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "core/base/messages.h"
#include "core/picture/bmpfile.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/queryfloatwindow.h"
#include "editor/ui/tilepatterndialog.h"
#include "editor/ui/tileweavewindow.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"
#include "testutil.h"
#include "weave/weavefile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
struct TilingFixture : TMainWindowFixture {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        ASSERT_TRUE(
            SavePicture("ground.bmp", MakePicture({ { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, { 5, 5, 3, 3 } })));
        ShowMainWindow();
    }

    // A column of 20 cells of colour 3 opened as a document, the fore colour 3, the hint on
    // and float length 5: a weave whose point is on its last weft leaves runs of four between
    // its points, which the picked weave marks as floats.
    TPatternGrid *openFloatColumn()
    {
        const QString column = dir.filePath("column.bmp");
        QImage img = NewPicture(1, 20, GreyPalette());
        img.fill(3);
        if (!SaveBmp8File(img, column))
            return nullptr;
        TMDIChild *child = form->OpenChild(column);
        if (!child)
            return nullptr;
        TPatternGrid &grid = child->PatternGrid();
        grid.Colors().SetForeColorIndex(3);
        TTileWeaveParam param;
        param.FloatLength = 5;
        param.ChangeColorHint = true;
        grid.Tools().SetTileWeaveParam(param);
        return &grid;
    }
};
} // namespace

TEST_F(TilingFixture, NewUserTilesAWeaveOverAColourUndoesSavesAndReopens)
{
    // A plain weave in the weave folder, as the library would hold it.
    TWeaveArray plain = MakeWeaveArray(2, 2);
    plain[0][1] = plain[1][0] = 1;
    const QString weaveFile = dir.filePath("plain.ovw");
    ASSERT_TRUE(WriteWeaveFile(weaveFile, plain));

    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    QAction *tileWeave = form->Action("ActTileWeave");
    ASSERT_TRUE(tileWeave->isEnabled());
    tileWeave->trigger();
    auto *window = form->findChild<TFrmTileWeave *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QStringList messages;
    window->SetMessageHandler([&](const QString &text) { messages << text; });

    // OK before choosing anything: the first message, nothing changed.
    EXPECT_FALSE(window->Tile());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(child->PatternGrid().UndoStore().UndoCount(), 0);

    // A colour picked in the pattern reaches the window through the main window.
    SendColorPicked(0, TColorPickInfo { 0, 3, 3 });
    SendColorPicked(0, TColorPickInfo { 0, 3, 3 });
    ASSERT_EQ(window->Colors().size(), 1);
    EXPECT_FALSE(window->Tile()) << "no weave yet";
    ASSERT_EQ(messages.size(), 2);

    QString error;
    ASSERT_TRUE(window->LoadWeave(weaveFile, &error)) << error.toStdString();
    ASSERT_TRUE(window->Tile());
    TPatternGrid &grid = child->PatternGrid();
    // A weave picked in the library becomes the grid's tiling weave, which the window takes
    // when it is shown for the document.
    grid.Tools().SelectTableTool(MakeWeaveArray(1, 1, 1));
    tileWeave->trigger();
    EXPECT_EQ(window->Weave(), MakeWeaveArray(1, 1, 1));
    window->SetWeave(plain, "plain.ovw");
    // The weave is anchored at the bottom-left cell: its point falls on even columns there.
    const std::vector<std::vector<int>> tiled { { 0, 3, 0, 3 }, { 3, 0, 3, 0 }, { 5, 5, 0, 3 } };
    EXPECT_EQ(PictureRows(grid.Picture()), tiled);
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(PictureRows(grid.Picture()),
        (std::vector<std::vector<int>> { { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, { 5, 5, 3, 3 } }));
    ASSERT_TRUE(grid.Redo());

    ASSERT_TRUE(child->SaveDocument(TSaveCommand::Save));
    grid.ClearModified();
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Grid(), nullptr) << "the window lets go of a closed document";
    EXPECT_FALSE(window->Tile());

    TMDIChild *again = form->OpenChild(picture);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PictureRows(again->PatternGrid().Picture()), tiled);
}

TEST_F(TilingFixture, FloatBoxHintAndTilePatternStoreTheirSettings)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    auto *floatBox = form->findChild<QSpinBox *>("RxFloat");
    ASSERT_NE(floatBox, nullptr);
    floatBox->setValue(7);
    EXPECT_EQ(StartSettings().TileWeaveParam.FloatLength, 7);
    EXPECT_EQ(child->PatternGrid().Tools().TileWeaveParam().FloatLength, 7);
    QAction *hint = form->Action("ActChangeColorHint");
    ASSERT_TRUE(hint->isEnabled());
    hint->trigger();
    EXPECT_TRUE(StartSettings().TileWeaveParam.ChangeColorHint);
    EXPECT_TRUE(child->PatternGrid().Tools().TileWeaveParam().ChangeColorHint);
    // Written, but not read back.
    const QByteArray ini = ReadAll(Folders().ConfigIniPath);
    EXPECT_TRUE(ini.contains("FloatLength=7")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("ChangeColorHint=1"));
    TTileWeaveParam read;
    read.FloatLength = 3;
    read.ChangeColorHint = true;
    ReadTileWeaveParam(read);
    EXPECT_EQ(read.FloatLength, 0);
    EXPECT_FALSE(read.ChangeColorHint);

    // The tile-pattern dialog: OK stores its settings and every document takes them.
    TMDIChild *second = form->OpenChild(QString(), true);
    ASSERT_NE(second, nullptr);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TFrmTilePattern *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        TTilePatternParam p = dialog->Param();
        p.IsLeftLeft = true;
        p.LeftLength = 4;
        p.FloatLength = 6;
        dialog->SetParam(p);
        dialog->accept();
    });
    form->Action("ActTilePattern")->trigger();
    for (TMDIChild *c : { child, second }) {
        EXPECT_TRUE(c->PatternGrid().Tools().TilePatternParam().IsLeftLeft);
        EXPECT_EQ(c->PatternGrid().Tools().TilePatternParam().LeftLength, 4);
        EXPECT_EQ(c->PatternGrid().Tools().TilePatternParam().FloatLength, 6);
    }
    TTilePatternParam stored;
    ReadTilePatternParam(stored);
    EXPECT_TRUE(stored.IsLeftLeft);
    EXPECT_EQ(stored.LeftLength, 4);
    EXPECT_EQ(stored.FloatLength, 0) << "the float length is written only";
    EXPECT_TRUE(ReadAll(Folders().ConfigIniPath).contains("FloatLength=6"));
}

TEST_F(TilingFixture, PickedWeaveToolInTheGridOpensTheFloatQuery)
{
    // A column of 20 cells: the weave's point on its last weft blackens every fifth row
    // from the bottom; with the hint and float length 5 the runs of four left between are
    // marked and the float query opens on the document.
    TPatternGrid *opened = openFloatColumn();
    ASSERT_NE(opened, nullptr);
    TPatternGrid &grid = *opened;

    // No weave picked yet: the press is refused with a message.
    grid.Tools().SelectTableTool(TWeaveArray());
    grid.Tools().MouseDown({ { 0, 19 } });
    ASSERT_EQ(ask.Messages.size(), 1);
    EXPECT_EQ(TFrmQueryFloat::Current(), nullptr);

    TWeaveArray weave = MakeWeaveArray(1, 5);
    weave[0][4] = 1;
    grid.Tools().SelectTableTool(weave);
    EXPECT_EQ(grid.ToolId(), TToolId::PickedWeave);
    grid.Tools().MouseDown({ { 0, 19 } });
    grid.Tools().MouseUp({ { 0, 19 } });
    TFrmQueryFloat *query = TFrmQueryFloat::Current();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->Query().Floats().length(), 3);
    query->SetFloatText("4");
    ASSERT_TRUE(query->Ok());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFrmQueryFloat::Current(), nullptr);
    for (int y = 5; y < 19; ++y)
        EXPECT_EQ(grid.Picture().constScanLine(y)[0], y % 5 == 4 ? 0 : grid.Colors().ForeIndex()) << y;
}

TEST_F(TilingFixture, FloatQueryRefusesAnEmptyNumberAndChangesNothing)
{
    // The column of the test above: three floats of four marked by the picked weave.
    TPatternGrid *opened = openFloatColumn();
    ASSERT_NE(opened, nullptr);
    TPatternGrid &grid = *opened;
    TWeaveArray weave = MakeWeaveArray(1, 5);
    weave[0][4] = 1;
    grid.Tools().SelectTableTool(weave);
    grid.Tools().MouseDown({ { 0, 19 } });
    grid.Tools().MouseUp({ { 0, 19 } });
    QPointer<TFrmQueryFloat> query = TFrmQueryFloat::Current();
    ASSERT_FALSE(query.isNull());
    ASSERT_EQ(query->Query().Floats().length(), 3);
    const QImage marked = grid.Picture().copy();
    const int steps = grid.UndoStore().UndoCount();
    auto *edit = query->findChild<QLineEdit *>("EdtFloat");
    auto *ok = query->findChild<QPushButton *>("BtnOK");
    ASSERT_TRUE(edit && ok);

    for (const char *text : { ",4", "4,", "3,,4", "," }) {
        SCOPED_TRACE(text);
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(text));
        ASSERT_EQ(edit->text(), QLatin1String(text));
        QString shown;
        TModalScript script({ On<QMessageBox>([&](QMessageBox *box) {
            shown = box->text();
            box->close();
        }) });
        ok->click();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
        EXPECT_EQ(shown, GetUiMessage(UiKey::String::FloatQueryEmptyNumber).arg(QLatin1String(text)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(query.isNull()) << "the window stays for another answer";
        EXPECT_EQ(grid.Picture(), marked);
        EXPECT_EQ(grid.UndoStore().UndoCount(), steps);
    }
    // A list without a gap is taken.
    edit->clear();
    QTest::keyClicks(edit, "3,4");
    ok->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(query.isNull());
    EXPECT_EQ(grid.UndoStore().UndoCount(), steps + 1);
    EXPECT_EQ(grid.Picture().constScanLine(10)[0], grid.Colors().ForeIndex()) << "a float of four matches";
}
