/*
 * Tests the pick and weft-density table dialog, the shuttle-by-colour window and its swatch
 * against a throwaway settings file. The table dialog starts from the table in the settings and
 * edits its own copy. Only the OK branch of RunTableDialog copies that copy into CardTables(), and
 * after OK the settings read back the new table. The colour window fills one entry of a mesh
 * through a target that carries the picked colour, the shuttle number and a change callback.
 */
#include "card/ui/needletabledialog.h"
#include "card/ui/shuttlebycolorwindow.h"
#include "shippedlanguage.h"

#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "weave/weavefile.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Points the settings at a fresh "Config.Ini" for one test.
class PickDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialogs read their tables from this file, so it must be set before any dialog is built.
        Folders().ConfigIniPath = m_dir.filePath(QStringLiteral("Config.Ini"));
        // The texts these tests read are the Simplified Chinese ones the loom's people know.
        ChooseShippedLanguage(TShippedLanguage::SimplifiedChinese);
    }
    QTemporaryDir m_dir;
};

// The caller's side of the table dialog: the program's tables take the dialog's result
// on OK only.
bool RunTableDialog(TFrmPickWeftDensTable &dlg, bool ok)
{
    // accept() and reject() set result() without an event loop, so the caller's branch can be
    // driven directly.
    ok ? dlg.accept() : dlg.reject();
    if (dlg.result() != QDialog::Accepted)
        return false;
    CardTables() = dlg.Tables();
    return true;
}

} // namespace

TEST_F(PickDialogs, TableDialogOkStoresAndCancelRestores)
{
    TNeedleMaskTable masks;
    // The three entries written under "Pick" are what the dialog must show. CardTables() is filled
    // with 9s so that any write from the dialog into it would show.
    ResetNeedleTable(masks, 3);
    WriteNeedleTable(masks, 3, QStringLiteral("Pick"));
    CardTables().PickTable.fill(9);
    const TNeedleMaskTable nines = CardTables().PickTable;

    {
        TFrmPickWeftDensTable dlg(nullptr, 0, CardTables());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("投梭表"));
        EXPECT_EQ(dlg.Tables().PickTable, masks); // loaded from the settings
        EXPECT_EQ(dlg.findChild<QSpinBox *>(QStringLiteral("RSEditPickNum"))->value(), 3);
        EXPECT_EQ(dlg.findChild<QTableWidget *>(QStringLiteral("DGridPickTable"))->columnCount(), 3);
        // The bottom row is entry 0: its first cell is black.
        EXPECT_EQ(dlg.findChild<QTableWidget *>(QStringLiteral("DGridPickTable"))
                      ->item(15, 0)
                      ->background()
                      .color(),
            QColor(Qt::black));
        // Row 15 is entry 0 and row 14 is entry 1. The black cell shows that entry 0 already holds
        // needle 0, so adding needle 2 gives 0b101.
        Q_EMIT dlg.findChild<QTableWidget *>(QStringLiteral("DGridPickTable"))
            ->cellClicked(15, 2); // entry 0, needle 2
        EXPECT_EQ(dlg.Tables().PickTable[0], 0b101u);
        EXPECT_EQ(CardTables().PickTable, nines) << "the dialog edits its own copy";
        // Cancel drops the copy, so the 9s and a needle count of 0 remain.
        EXPECT_FALSE(RunTableDialog(dlg, false));
    }
    EXPECT_EQ(CardTables().PickTable, nines);
    EXPECT_EQ(CardTables().PickNeedleCount, 0) << "Cancel keeps no needle count either";

    {
        TFrmPickWeftDensTable dlg(nullptr, 0, CardTables());
        dlg.findChild<QSpinBox *>(QStringLiteral("RSEditPickNum"))
            ->setValue(2); // a new count resets the table to the diagonal
        // Entry 2 lies past the new count of two, so it is cleared.
        EXPECT_EQ(dlg.Tables().PickTable[2], 0u);
        Q_EMIT dlg.findChild<QTableWidget *>(QStringLiteral("DGridPickTable"))
            ->cellClicked(14, 0); // entry 1, needle 0
        // On the diagonal, entry 1 held 0b10. The click adds needle 0, so OK stores 0b11 and a
        // count of 2 in both places.
        EXPECT_TRUE(RunTableDialog(dlg, true));
    }
    TNeedleMaskTable stored;
    EXPECT_EQ(ReadNeedleTable(stored, QStringLiteral("Pick")), 2);
    EXPECT_EQ(stored[1], 0b11u);
    EXPECT_EQ(stored, CardTables().PickTable);
    EXPECT_EQ(CardTables().PickNeedleCount, 2);

    // The count last shown stays for the running program, over the settings' one.
    WriteNeedleTable(masks, 3, QStringLiteral("Pick"));
    TFrmPickWeftDensTable again(nullptr, 0, CardTables());
    EXPECT_EQ(again.NeedleCount(), 2);
}

TEST_F(PickDialogs, TableDialogLoadsAWeave)
{
    CardTables().WeftDensTable.fill(6);
    TFrmPickWeftDensTable dlg(nullptr, 1, CardTables());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("纬密表"));
    // The first index is the warp and the second is the weft, with 0 on top. Each weft, bottom
    // first, becomes one entry with bit n set for each raised warp n. The bottom weft gives 1, the
    // top weft's warp 3 gives 8, and entry 2 stays 0. The 4 warps become the needle count.
    TWeaveArray w = MakeWeaveArray(4, 2);
    w[0][1] = 1; // bottom weft, warp 0
    w[3][0] = 1; // top weft, warp 3
    const QString path = m_dir.filePath(QStringLiteral("w.OVW"));
    ASSERT_TRUE(WriteWeaveFile(path, w));
    dlg.ChooseWeaveFile = [&] { return path; };
    dlg.findChild<QPushButton *>(QStringLiteral("BtnLoadWeave"))->click();
    EXPECT_EQ(dlg.NeedleCount(), 4);
    EXPECT_EQ(dlg.findChild<QSpinBox *>(QStringLiteral("RSEditPickNum"))->value(), 4);
    EXPECT_EQ(dlg.Tables().WeftDensTable[0], 1u);
    EXPECT_EQ(dlg.Tables().WeftDensTable[1], 8u);
    EXPECT_EQ(dlg.Tables().WeftDensTable[2], 0u);
    EXPECT_EQ(dlg.Tables().WeftDensNeedleCount, 4);
    EXPECT_FALSE(RunTableDialog(dlg, false));
    EXPECT_EQ(CardTables().WeftDensTable[1], 6u); // the table the program had is unchanged
}

TEST_F(PickDialogs, ShuttleByColourWindow)
{
    QImage pic = MakePicture({ { 5, 1 }, { 1, 1 } });
    TMesh mesh;
    InitNewDocument(mesh, &pic, 0, 0, 1, TColorArray {});
    int changes = 0;
    TFrmSetPickWithColor win;
    win.show();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("设置投梭"));

    TPickWithColorTarget target { &mesh, &pic, -1, QColor(), 3, false, [&] { ++changes; } };
    win.SetTarget(target);
    win.SetEntry(2);
    // PickedIndex -1 means no colour is picked, so Apply refuses and the weft repeat stays 1.
    EXPECT_FALSE(win.Apply()); // no colour picked yet: nothing happens
    EXPECT_EQ(mesh.WeftRepeat, 1);

    target.PickedIndex = 5;
    target.PickedColor = QColor(5, 5, 5);
    win.SetTarget(target);
    // With index 5 picked, entry 2 is filled: weft 0 takes shuttle 3 and weft 1 takes 0. The
    // repeat becomes 3 and the callback runs once.
    win.findChild<QPushButton *>(QStringLiteral("BtnApply"))->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mesh.WeftRepeat, 3);
    EXPECT_EQ(mesh.PickRows[2][0], 3);
    EXPECT_EQ(mesh.PickRows[2][1], 0);

    target.WeftDensMode = true;
    win.SetTarget(target);
    EXPECT_EQ(win.windowTitle(), QStringLiteral("设置纬密"));
    win.findChild<QPushButton *>(QStringLiteral("BtnClose"))->click();
    EXPECT_FALSE(win.isVisible());
}

TEST_F(PickDialogs, ShuttleSwatchShowsTheCurrentShuttleNumber)
{
    // The table holds colours in blue-green-red order, while the swatch writes #rrggbb, so shuttle
    // 3's 0xFF0000 appears as #0000ff.
    CardTables().ColorTable[1] = 0x0000FF; // red
    CardTables().ColorTable[3] = 0xFF0000; // blue
    QImage pic = MakePicture({ { 5 } });
    TMesh mesh;
    InitNewDocument(mesh, &pic, 0, 0, 1, TColorArray {});
    TFrmSetPickWithColor win;
    win.SetEntry(0);
    win.SetTarget(TPickWithColorTarget { &mesh, &pic, 5, QColor(5, 5, 5), 3, false, {} });
    // Shuttle number 3 is shown in colour 3, whichever weft entry is selected.
    EXPECT_TRUE(win.findChild<QLabel *>(QStringLiteral("ShuttleSwatch"))
                    ->styleSheet()
                    .contains(QStringLiteral("#0000ff")));
    // Shuttle 17 leaves the swatch with no background style.
    win.SetTarget(TPickWithColorTarget { &mesh, &pic, 5, QColor(5, 5, 5), 17, false, {} });
    EXPECT_FALSE(win.findChild<QLabel *>(QStringLiteral("ShuttleSwatch"))
                     ->styleSheet()
                     .contains(QStringLiteral("background")));
}
