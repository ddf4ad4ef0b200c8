// The weave design window as a user meets it offscreen: what it shows, the mouse on its
// grid, its actions and their dialogs, saving and the question before the weave is lost.
#include "weave/ui/weavedesignwindow.h"

#include "core/settings/recentfiles.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "shell/ui/modalscript.h"
#include "shippedlanguage.h"
#include "testutil.h"
#include "weave/ui/newweavedialog.h"
#include "weave/ui/radiogroup.h"
#include "weave/ui/warpweftdialog.h"
#include "weave/ui/weavecombinedialog.h"
#include "weave/ui/weavegrid.h"
#include "weave/ui/weavelayersdialog.h"
#include "weave/weavearray.h"
#include "weave/weavefile.h"

#include "core/ui/numberedit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The recent list ("Zedariva.ini") in a folder of the test's own.
struct TSettingsFolder {
    // The folder lives as long as the struct, so every recent-list write in a test lands in a
    // throwaway place and is gone when the test ends.
    QTemporaryDir dir;
    // TWindow derives from this struct, and base classes are built before members, so the settings
    // folder is already set when the window member is constructed.
    TSettingsFolder() { Folders().SettingsDir = dir.path() + QLatin1Char('/'); }
};

// A window shown as the user sees it, with every question answered by the test.
struct TWindow : TSettingsFolder {
    // Declared before the answer lists, so it is built first; its hooks are only replaced in the
    // constructor body, after every member exists.
    TfrmWeaveDesign w;
    // Taken from the front one per question; when the list runs dry the hook answers Cancel, so a
    // test that sets no answers gets a cancelled question.
    std::vector<TSaveAnswer> answers; // the save question's answers, in order
    // One entry per time the window puts the save question; tests check how often it was asked by
    // counting entries.
    QStringList asked;
    QStringList saveNames; // what the save dialog gives, in order (empty: cancelled)
    // Taken front first like saveNames; an empty list gives an empty string, which the window
    // receives as no file chosen.
    QStringList openNames;
    // Only the text of each message is kept; the caption argument is dropped.
    QStringList messages;
    // By default any dialog is rejected untouched; a test replaces this to fill in a dialog's
    // boxes and accept it.
    std::function<int(QDialog &)> dialogs = [](QDialog &) { return int(QDialog::Rejected); };

    // Replaces every hook that would block on the user (save question, file dialogs, messages,
    // modal dialogs), then shows the window and waits until it is exposed so clicks and renders
    // have real geometry.
    TWindow()
    {
        // Records the question, then pops the next answer. For example, with answers {Yes, No},
        // the first close gets Yes and the second gets No.
        w.AskSave = [this] {
            asked << QStringLiteral("save?");
            if (answers.empty())
                return TSaveAnswer::Cancel;
            const TSaveAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        w.ChooseSaveFile = [this] { return saveNames.isEmpty() ? QString() : saveNames.takeFirst(); };
        w.ChooseOpenFile = [this] { return openNames.isEmpty() ? QString() : openNames.takeFirst(); };
        w.ShowMessage = [this](const QString &text, const QString &) { messages << text; };
        // The lambda calls the dialogs member when the window runs a dialog, not when the hook is
        // set, so a test can reassign dialogs after construction and still take effect.
        w.RunDialog = [this](QDialog &d) { return dialogs(d); };
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    // Looks up the action by its object name. A missing name fails with the name in the output;
    // ASSERT returns only from this helper, so the calling test carries on.
    void Trigger(const char *name)
    {
        QAction *a = w.Action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // Column and row are grid indices that count the header at 0, so (1, 1) is the first warp and
    // weft, as ClickCell's callers note.
    QPoint Centre(int col, int row) const
    {
        return w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(col, row).center();
    }
    // Clicks the centre of the cell on the grid's viewport, where the grid takes its mouse events.
    void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->viewport(), button, keys,
            Centre(col, row));
    }
    // Presses on one cell and drags to the other as a hand does: moves, then the release.
    void DragCells(
        int col1, int row1, int col2, int row2, Qt::KeyboardModifiers keys = {}, bool release = true)
    {
        // Press, move and release all go to the viewport; the move is built by hand so that it
        // carries LeftButton as held.
        QWidget *vp = w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->viewport();
        QTest::mousePress(vp, Qt::LeftButton, keys, Centre(col1, row1));
        // With buttons set to LeftButton and no button changing, the grid sees a drag in progress
        // rather than a hover.
        QMouseEvent move(QEvent::MouseMove, Centre(col2, row2), vp->mapToGlobal(Centre(col2, row2)),
            Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(vp, &move);
        // Passing false leaves the button down, so the test can look at the drag preview or end
        // the drag some other way, such as Escape.
        if (release)
            QTest::mouseRelease(vp, Qt::LeftButton, keys, Centre(col2, row2));
    }
    // Returns the live weave, so each read after an action sees the state at that moment.
    const TWeave &Weave() { return w.Design().Weave(); }
};

// Fills a number box as a user does.
void Type(QLineEdit *box, const QString &text)
{
    // Selecting all first makes the typed keys replace the old number rather than add to it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Compares only 0xRRGGBB. For example, opaque black 0xff000000 masks to 0x000000, whatever alpha
// the rendered image holds.
QRgb PixelAt(const QImage &image, QPoint p)
{
    return image.pixel(p) & 0xffffff;
}

} // namespace

// With nothing loaded, the window starts on an 8 by 8 weave under an untitled name and registers
// exactly the listed actions, each with a text.
TEST(WeaveDesignWindow, OpensOnAnUntitledPlainWeaveWithEveryAction)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TWindow t;
    EXPECT_EQ(t.w.findChild<QLabel *>(QStringLiteral("StatusWarps"))->text(), QStringLiteral("经:8"));
    EXPECT_EQ(t.w.findChild<QLabel *>(QStringLiteral("StatusWefts"))->text(), QStringLiteral("纬:8"));
    EXPECT_EQ(t.w.windowTitle(), QStringLiteral("组织设计-Untitled.OVW"));
    // 9 columns is 8 warps plus the header column; the row count works the same way for wefts.
    EXPECT_EQ(t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->ColCount(), 9);
    EXPECT_EQ(t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->RowCount(), 9);
    const QStringList names = { "ActFileNew", "ActFileOpen", "ActFileSave", "ActFileSaveAs", "ActFileAdd",
        "ActAddNew", "ActSaveBlock", "ActFileQuit", "ActFileBrowser", "ActUndo", "ActRedo", "ActFillAll",
        "ActClearAll", "ActFillBlock", "ActClearBlock", "ActInvert", "ActBlockDefine", "ActSwapWarp",
        "ActSwapWeft", "ActSwapUpDown", "ActUpToDown", "ActDownToUp", "ActSwapLeftRight", "ActLeftToRight",
        "ActRightToLeft", "ActSwapUpleftDownright", "ActUpleftToDownright", "ActDownrightToUpleft",
        "ActSwapUprightDownleft", "ActUprightToDownleft", "ActDownleftToUpright", "ActRotate",
        "ActSymmetrize", "ActLeftToRightInvertOut", "ActUpToDownInvertOut", "ActLeftToRightInvertIn",
        "ActUpToDownInvertIn", "ActWarpHillOut", "ActWeftHillOut", "ActWarpHillIn", "ActWeftHillIn",
        "ActShiftUp1", "ActShiftUp8", "ActShiftDown1", "ActShiftDown8", "ActShiftLeft1", "ActShiftLeft8",
        "ActShiftRight1", "ActShiftRight8", "ActBackWeave", "ActTileWeave", "ActAddDelRowCol", "ActZoomIn",
        "ActZoomOut", "ActWarpWeftLayers", "ActEditLayers" };
    QStringList sorted = names;
    sorted.sort();
    // Comparing against the sorted list requires ActionNames to come back sorted, and equality
    // rules out both extra and missing actions.
    EXPECT_EQ(t.w.ActionNames(), sorted);
    for (const QString &name : names)
        EXPECT_FALSE(t.w.Action(name)->text().isEmpty()) << qPrintable(name);
    EXPECT_EQ(t.w.Action(QStringLiteral("ActFileNew"))->text(), QStringLiteral("新建"));
    EXPECT_EQ(t.w.Action(QStringLiteral("ActInvert"))->text(), QStringLiteral("经纬浮点互换"));
    EXPECT_EQ(
        t.w.Action(QStringLiteral("ActInvert"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    // New uses the platform's standard key, not a fixed string like the other shortcuts.
    EXPECT_EQ(t.w.Action(QStringLiteral("ActFileNew"))->shortcut(), QKeySequence(QKeySequence::New));
    EXPECT_TRUE(t.w.Action(QStringLiteral("ActZoomIn"))
                    ->shortcuts()
                    .contains(QKeySequence(QStringLiteral("Ctrl+="))));
    // A fresh window has nothing to undo and no block, so block fill and block save start
    // disabled.
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActUndo"))->isEnabled());
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActFillBlock"))->isEnabled());
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActSaveBlock"))->isEnabled());
    // The window is placed so that its frame's top-left corner lies on the screen's available
    // area.
    const QRect screen = t.w.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(t.w.frameGeometry().topLeft()));
}

TEST(WeaveDesignWindow, TheGridPaintsCellsLinesAndHeadersAndTakesTheMouse)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TWindow t;
    // The cell size is set through the class, not this window, so it carries over between tests;
    // the test puts it back to 14 at the end.
    TWeaveDesign::SetCellSize(14);
    t.w.Design().Weave().SetCells(MakeWeaveArray(9, 9), false);
    // One click sets warp 0, weft 0, which renders black, while its neighbour stays white.
    t.ClickCell(1, 1); // warp 0, weft 0
    QImage image = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->Render();
    EXPECT_EQ(PixelAt(image, t.Centre(1, 1)), 0x000000u);
    EXPECT_EQ(PixelAt(image, t.Centre(2, 1)), 0xffffffu);
    // The line right of warp 8 is green, the one right of warp 7 is not; the line above the
    // bottom 8 wefts (below the top row of a 9-weft weave) is green.
    const QRect c8 = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(8, 5);
    const QRect c7 = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(7, 5);
    // right() + 1 is the first pixel past the cell, which is the grid line between it and the next
    // column.
    EXPECT_EQ(PixelAt(image, QPoint(c8.right() + 1, c8.center().y())), 0x008000u);
    EXPECT_EQ(PixelAt(image, QPoint(c7.right() + 1, c7.center().y())), 0xc0c0c0u);
    const QRect top = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(3, 1);
    EXPECT_EQ(PixelAt(image, QPoint(top.center().x(), top.bottom() + 1)), 0x008000u);

    // A header click adds a warp; the status follows.
    t.ClickCell(2, 0);
    EXPECT_EQ(t.w.findChild<QLabel *>(QStringLiteral("StatusWarps"))->text(), QStringLiteral("经:10"));
    // A right click on a row header takes a weft away: the 9 wefts set above become 8.
    t.ClickCell(0, 2, Qt::RightButton);
    EXPECT_EQ(t.w.findChild<QLabel *>(QStringLiteral("StatusWefts"))->text(), QStringLiteral("纬:8"));
    EXPECT_TRUE(t.w.Action(QStringLiteral("ActUndo"))->isEnabled());

    // Below a cell size of 3 the cells touch: no grid lines.
    TWeaveDesign::SetCellSize(4);
    // Each zoom out lowers the cell size by one: 4, then 3, then 2.
    t.w.Action(QStringLiteral("ActZoomOut"))->trigger();
    t.w.Action(QStringLiteral("ActZoomOut"))->trigger();
    EXPECT_EQ(t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellSize(), 2);
    image = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->Render();
    const QRect a = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(1, 1),
                b = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(2, 1);
    // At size 2 the next cell starts on the pixel right after this one, so no line column lies
    // between them.
    EXPECT_EQ(b.left(), a.right() + 1);
    EXPECT_EQ(PixelAt(image, a.topLeft()), 0x000000u);
    EXPECT_EQ(PixelAt(image, b.topLeft()), 0xffffffu);
    // Restores the shared size so later tests start from 14.
    TWeaveDesign::SetCellSize(14);
}

TEST(WeaveDesignWindow, BlocksAreDraggedWithAPreviewAndEscapeEndsTheDrag)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    TWindow t;
    TWeaveDesign::SetCellSize(14);
    // A 6 by 6 weave, so the block and both drag targets fit inside it.
    t.w.Design().Weave().SetCells(MakeWeaveArray(6, 6), true);
    t.Trigger("ActBlockDefine");
    // In block-define mode, a drag from grid cell (2,2) to (3,3) marks weave cells 1 to 2 on both
    // axes as the block.
    t.DragCells(2, 2, 3, 3);
    ASSERT_TRUE(t.Weave().HasBlock());
    EXPECT_TRUE(t.w.Action(QStringLiteral("ActFillBlock"))->isEnabled());
    t.Trigger("ActFillBlock");
    // A drag shown in blue, then Escape: nothing moved, the window stays.
    t.DragCells(2, 2, 4, 4, {}, false);
    const QImage during = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->Render();
    // While the button is still down, the weave already holds the moved block at its new place.
    EXPECT_EQ(t.Weave().GetCell(4, 4), 1);
    const QRect moved = t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->CellRect(4, 4);
    // One pixel in from the corner, the moved cell shows the preview blue instead of plain black.
    EXPECT_EQ(PixelAt(during, moved.topLeft() + QPoint(1, 1)), 0x0000ffu);
    // Escape must not close the window; it ends the drag and puts the block back, so (4,4) clears
    // and (1,1) is set again.
    QTest::keyClick(&t.w, Qt::Key_Escape);
    EXPECT_TRUE(t.w.isVisible());
    EXPECT_EQ(t.Weave().GetCell(4, 4), 0);
    EXPECT_EQ(t.Weave().GetCell(1, 1), 1);
    // Releasing the button after Escape does not drop the block, because the drag is already over.
    QTest::mouseRelease(t.w.findChild<TWeaveGrid *>(QStringLiteral("GrdWeave"))->viewport(), Qt::LeftButton,
        {}, t.Centre(4, 4));
    EXPECT_EQ(t.Weave().GetCell(4, 4), 0);
    // Ctrl copies: both places set, one undo step.
    t.DragCells(2, 2, 4, 4, Qt::ControlModifier);
    EXPECT_EQ(t.Weave().GetCell(1, 1), 1);
    EXPECT_EQ(t.Weave().GetCell(4, 4), 1);
    // The copy is one undo step: a single undo clears the target and leaves the source.
    t.Trigger("ActUndo");
    EXPECT_EQ(t.Weave().GetCell(4, 4), 0);
    EXPECT_EQ(t.Weave().GetCell(2, 2), 1);
}

TEST(WeaveDesignWindow, DialogActionsChangeTheWeave)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    TWindow t;
    int combineItems = -1;
    QString tileCaption;
    // Each kind of dialog gets its boxes filled and is then accepted; any other dialog is
    // rejected. accept() sets the result returned to the window.
    t.dialogs = [&](QDialog &d) {
        if (auto *n = qobject_cast<TFrmNewWeave *>(&d)) {
            // A new weave of 2 warps by 3 wefts, to be added beside the current 8 by 8.
            Type(n->findChild<TNumricEdit *>(QStringLiteral("EdtPWWarp")), QStringLiteral("2"));
            Type(n->findChild<TNumricEdit *>(QStringLiteral("EdtPWWeft")), QStringLiteral("3"));
        } else if (auto *c = qobject_cast<TFrmWeaveCombine *>(&d)) {
            combineItems = c->findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Count();
            // Item 3 places the new weave to the right of the current one.
            c->findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->SetItemIndex(3); // right of the weave
        } else if (auto *w = qobject_cast<TFrmWarpWeft *>(&d)) {
            tileCaption = w->windowTitle();
            Type(w->findChild<QLineEdit *>(QStringLiteral("EdtWarp")), QStringLiteral("4"));
            Type(w->findChild<QLineEdit *>(QStringLiteral("EdtWeft")), QStringLiteral("4"));
        } else if (auto *l = qobject_cast<TFrmLayers *>(&d)) {
            l->findChild<QLineEdit *>(QStringLiteral("EdtWarp"))->setText(QStringLiteral("1,2"));
            l->findChild<QLineEdit *>(QStringLiteral("EdtWeft"))->setText(QStringLiteral("1,2"));
        } else {
            return int(QDialog::Rejected);
        }
        d.accept();
        return d.result();
    };
    t.Trigger("ActAddNew");
    // The combine dialog has 7 places; with no block, 2 of them are removed, leaving 5.
    EXPECT_EQ(combineItems, 5); // no block: the two block places are gone
    // To the right: 8 + 2 = 10 warps, while the wefts stay at 8.
    EXPECT_EQ(t.Weave().WarpCount(), 10);
    EXPECT_EQ(t.Weave().WeftCount(), 8);
    EXPECT_EQ(t.w.findChild<QLabel *>(QStringLiteral("StatusWarps"))->text(), QStringLiteral("Warps:10"));
    // Tiling resizes the weave to the 4 by 4 typed in its warp and weft dialog.
    t.Trigger("ActTileWeave");
    EXPECT_EQ(tileCaption, QStringLiteral("Tiled Weave Warps and Wefts"));
    EXPECT_EQ(t.Weave().WarpCount(), 4);

    // Two layers: the pair boxes reach 2; while the layers are edited nothing resizes.
    t.Trigger("ActWarpWeftLayers");
    // The layer dialog got 1,2 for each direction, so the layer spin box goes up to 2.
    EXPECT_EQ(t.w.findChild<QSpinBox *>(QStringLiteral("SpnWarpLayer"))->maximum(), 2);
    t.w.findChild<QSpinBox *>(QStringLiteral("SpnWarpLayer"))->setValue(2);
    // Layer 2 of the four warps laid out 1,2 is warps 1 and 3.
    EXPECT_EQ(t.w.Design().LayerWarps(), (std::vector<int> { 1, 3 }));
    // While layers are edited, tiling and the hill actions are disabled.
    t.Trigger("ActEditLayers");
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActTileWeave"))->isEnabled());
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActWarpHillOut"))->isEnabled());
    t.Trigger("ActAddNew");
    // While layers are edited, the combine dialog keeps only 1 place.
    EXPECT_EQ(combineItems, 1); // tiled over the layer only
    // While layers are edited, a header click adds no warp: the count stays 4.
    t.ClickCell(1, 0);
    EXPECT_EQ(t.Weave().WarpCount(), 4);
    t.Trigger("ActClearAll");
    // A second trigger leaves layer editing and enables tiling again.
    t.Trigger("ActEditLayers");
    EXPECT_TRUE(t.w.Action(QStringLiteral("ActTileWeave"))->isEnabled());
}

TEST(WeaveDesignWindow, SaveQueryAndFailedSavesKeepTheWeave)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    QTemporaryDir dir;
    struct Case {
        const char *what;
        std::vector<TSaveAnswer> answers;
        QStringList saveNames;
        bool closes;
        bool saved;
        bool message;
    };
    // good is in an existing folder; bad is under a subfolder that does not exist, so saving there
    // fails.
    const QString good = dir.filePath(QStringLiteral("kept.OVW"));
    const QString bad = dir.filePath(QStringLiteral("missing/kept.OVW"));
    const std::vector<Case> cases = {
        { "Cancel", { TSaveAnswer::Cancel }, {}, false, false, false },
        { "Yes, then the save dialog cancelled", { TSaveAnswer::Yes }, { QString() }, false, false, false },
        { "Yes, then a save that fails", { TSaveAnswer::Yes }, { bad }, false, false, true },
        { "No", { TSaveAnswer::No }, {}, true, false, false },
        { "Yes, saved", { TSaveAnswer::Yes }, { good }, true, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes any file from an earlier case, so the exists check reflects this case only.
        QFile::remove(good);
        // A fresh window each case, destroyed at the end of the loop body.
        TWindow t;
        // One click modifies the weave, so closing must ask before it is lost.
        t.ClickCell(1, 1);
        const TWeaveArray edited = t.Weave().Cells();
        t.answers = c.answers;
        t.saveNames = c.saveNames;
        // Closing asks exactly once. The window stays open unless the answer was No or the save
        // succeeded.
        t.w.close();
        EXPECT_EQ(t.asked.size(), 1);
        EXPECT_EQ(t.w.isVisible(), !c.closes);
        // In every case the cells are the edited ones: no answer drops or reloads the edit.
        EXPECT_EQ(t.Weave().Cells(), edited);
        EXPECT_EQ(t.Weave().Modified(), !c.saved);
        EXPECT_EQ(QFile::exists(good), c.saved);
        EXPECT_EQ(!t.messages.isEmpty(), c.message);
        // A failed save leaves no file behind at the bad path.
        EXPECT_FALSE(QFile::exists(bad));
        if (c.message) {
            EXPECT_TRUE(t.messages.first().startsWith(QStringLiteral("The weave was not saved")));
        }
    }
    // New and Open ask too, and a Cancel keeps the weave.
    TWindow t;
    t.ClickCell(1, 1);
    t.openNames << good;
    // The answers list is empty, so both Open and New get Cancel.
    t.Trigger("ActFileOpen");
    t.Trigger("ActFileNew");
    EXPECT_EQ(t.asked.size(), 2);
    // Because Open was cancelled at the question, its file name is never taken.
    EXPECT_EQ(t.openNames.size(), 1); // the open dialog never came
    EXPECT_TRUE(t.Weave().Modified());
}

TEST(WeaveDesignWindow, SavingNamesTheWeaveEndsUndoAndListsItAmongTheRecent)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    QTemporaryDir dir;
    TWindow t;
    t.ClickCell(3, 3);
    const QString path = dir.filePath(QStringLiteral("drawn.OVW"));
    t.saveNames << path;
    // An untitled weave makes Save ask for a name. After saving, the title shows the path and the
    // undo history is cleared.
    t.Trigger("ActFileSave");
    EXPECT_EQ(t.w.windowTitle(), QStringLiteral("Design Weave-") + path);
    EXPECT_FALSE(t.w.Action(QStringLiteral("ActUndo"))->isEnabled());
    TWeaveArray back;
    ASSERT_TRUE(LoadWeaveFile(path, back));
    EXPECT_EQ(back, t.Weave().Cells());
    // The saved path is the newest entry in the weave section of the recent list.
    EXPECT_EQ(ReadRecentList(QLatin1String(WeaveRecentSection)).value(0), path);
    bool listed = false;
    // The file menu lists the recent files, each action holding its path in its data.
    for (QAction *a : t.w.findChild<QMenu *>(QStringLiteral("FileMenu"))->actions())
        listed = listed || a->data().toString() == path;
    EXPECT_TRUE(listed);
    // The list keeps as many weaves as the main window's list keeps files.
    WriteMaxRecentFile(2);
    for (const char *name : { "a.OVW", "b.OVW" }) {
        t.saveNames << dir.filePath(QLatin1String(name));
        t.Trigger("ActFileSaveAs");
    }
    EXPECT_EQ(ReadRecentList(QLatin1String(WeaveRecentSection)),
        (QStringList { dir.filePath(QStringLiteral("b.OVW")), dir.filePath(QStringLiteral("a.OVW")) }));
    // Save As takes the path back, so the later Save goes to it.
    t.saveNames << path;
    t.Trigger("ActFileSaveAs");
    // A second save goes under the name without a dialog.
    t.ClickCell(3, 3);
    t.Trigger("ActFileSave");
    // The name list was already empty, so a dialog would have returned a cancel; the reload below
    // shows the save went to the path.
    EXPECT_TRUE(t.saveNames.isEmpty());
    ASSERT_TRUE(LoadWeaveFile(path, back));
    EXPECT_EQ(back, t.Weave().Cells());

    // A file that cannot be read leaves the weave as it was with the reader's message; an
    // added one that cannot be read says the file cannot be opened.
    const QString broken = dir.filePath(QStringLiteral("broken.OVW"));
    // The first 200 bytes of a valid file give a file the reader cannot finish.
    ASSERT_TRUE(WriteAll(broken, WeaveFileBytes(MakeWeaveArray(4, 4)).left(200)));
    const TWeaveArray before = t.Weave().Cells();
    // One name for Open and one for Add. The weave was just saved, so Open gets past the save
    // question even with no answers set.
    t.openNames << broken << broken;
    t.Trigger("ActFileOpen");
    t.Trigger("ActFileAdd");
    EXPECT_EQ(t.Weave().Cells(), before);
    ASSERT_EQ(t.messages.size(), 2);
    EXPECT_FALSE(t.messages[0].isEmpty());
    EXPECT_EQ(t.messages[1], QStringLiteral("The file cannot be opened"));
    // A failed Open leaves the title and file name as they were.
    EXPECT_EQ(t.w.windowTitle(), QStringLiteral("Design Weave-") + path);
}

TEST(WeaveDesignWindow, OneRoutineOpensItModalOrNotAndRefusesAFileItCannotRead)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    // No window here, but the recent list still needs its own folder.
    TSettingsFolder settings;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.OVW"));
    TWeaveArray cells = MakeWeaveArray(5, 3);
    // Sets the last cell of the 5 by 3 weave, so the round trip checks a set cell as well as the
    // size.
    cells[4][2] = 1;
    ASSERT_TRUE(WriteWeaveFile(good, cells));
    const QString bad = dir.filePath(QStringLiteral("bad.OVW"));
    // Cut to 250 bytes, so reading it fails.
    ASSERT_TRUE(WriteAll(bad, WeaveFileBytes(cells).left(250)));

    // Not modal: the window is shown and handed back, and freed when it closes.
    QPointer<TfrmWeaveDesign> window = OpenWeaveDesign(nullptr, good, false);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->Design().Weave().Cells(), cells);
    EXPECT_EQ(window->Design().FileName(), good);
    window->close();
    // Deleting on close is deferred; this delivers the pending delete events so the pointer can
    // turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // Modal: runs until closed; a file it cannot read is reported and no window stays.
    QString title;
    // The script answers each window as it appears, by type: the design window records its title
    // and closes, and a message box is accepted.
    TModalScript script({
        On<TfrmWeaveDesign>([&](TfrmWeaveDesign *w) {
            title = w->windowTitle();
            w->close();
        }),
        On<QMessageBox>([](QMessageBox *m) { m->accept(); }),
    });
    // Modal mode returns only after the window closes, and then returns nullptr.
    EXPECT_EQ(OpenWeaveDesign(nullptr, good, true), nullptr);
    EXPECT_EQ(title, QStringLiteral("Design Weave-") + good);
    // The unreadable file shows a message box, which the script accepts, and no window is
    // returned.
    EXPECT_EQ(OpenWeaveDesign(nullptr, bad, true), nullptr);
    // Done requires every scripted step to have run; Unexpected names any window the script had no
    // step for.
    EXPECT_TRUE(script.Done()) << qPrintable(script.Unexpected().join(QLatin1Char(',')));
    // No design window stays among the top-level widgets after either modal call.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmWeaveDesign *>(w), nullptr);
}
