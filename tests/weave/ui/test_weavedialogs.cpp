// The weave parameter dialogs as a user meets them: opened, filled, confirmed or cancelled,
// and what they give back; a refused input keeps the dialog open.
#include "core/ui/numberedit.h"
#include "shippedlanguage.h"
#include "weave/ui/addrowcoldialog.h"
#include "weave/ui/newweavedialog.h"
#include "weave/ui/radiogroup.h"
#include "weave/ui/rotateangledialog.h"
#include "weave/ui/swapparamdialog.h"
#include "weave/ui/symmetrydialog.h"
#include "weave/ui/warpweftdialog.h"
#include "weave/ui/weavecombinedialog.h"
#include "weave/ui/weavelayersdialog.h"
#include "weave/weave.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Uses the first button box found in the dialog. A missing box fails the test and returns only
// from this helper.
void ClickButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Types into a box as a user does: everything selected, then the keys.
void Type(QLineEdit *box, const QString &text)
{
    // Focus first, so the keys go to this box and focus-based behaviour such as Return handling
    // applies.
    box->setFocus();
    box->selectAll();
    // An empty string sends no keys, so Delete clears the selected text instead.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Clicks a choice on its indicator, where a user aims.
void Choose(QRadioButton *button)
{
    // Clicks 6 pixels from the left at mid-height, on the indicator rather than far out on the
    // label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A refused OK leaves the dialog shown with its result still at Rejected.
bool StaysOpen(const QDialog &dialog)
{
    return dialog.isVisible() && dialog.result() == QDialog::Rejected;
}

// Hidden with an Accepted result, meaning OK got through the checks.
bool Accepted(const QDialog &dialog)
{
    return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
}

} // namespace

TEST(WeaveDialogs, NewWeaveMakesAnEmptyWeaveOfTheSizeTyped)
{
    TShippedLanguageScope language(TShippedLanguage::English);
    struct Case {
        const char *warps, *wefts;
        bool ok;
    };
    // 1 and 1500 are accepted at the edges; 0 and 1501 just past them are refused.
    const std::vector<Case> cases = {
        { "12", "5", true },
        { "1", "1500", true },
        { "0", "8", false },
        { "8", "1501", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.warps) + "x" + c.wefts);
        TFrmNewWeave dialog;
        // Each dialog starts at 8 warps, both in its weave and in the box.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Weave..."));
        EXPECT_EQ(dialog.Weave().WarpCount(), 8);
        EXPECT_EQ(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtPWWarp"))->text(), QStringLiteral("8"));
        dialog.show();
        Type(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtPWWarp")), QString::fromUtf8(c.warps));
        Type(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtPWWeft")), QString::fromUtf8(c.wefts));
        ClickButton(dialog, QDialogButtonBox::Ok);
        if (c.ok) {
            EXPECT_TRUE(Accepted(dialog));
            EXPECT_EQ(dialog.Weave().WarpCount(), QString::fromUtf8(c.warps).toInt());
            EXPECT_EQ(dialog.Weave().WeftCount(), QString::fromUtf8(c.wefts).toInt());
            // The new weave is empty: equal to a fresh array of the typed size.
            EXPECT_EQ(dialog.Weave().Cells(),
                MakeWeaveArray(dialog.Weave().WarpCount(), dialog.Weave().WeftCount()));
        } else {
            EXPECT_TRUE(StaysOpen(dialog));
            // A refused OK leaves the weave at the starting 8; Cancel then closes the dialog.
            EXPECT_EQ(dialog.Weave().WarpCount(), 8);
            ClickButton(dialog, QDialogButtonBox::Cancel);
            EXPECT_FALSE(dialog.isVisible());
        }
    }

    // Text the program puts in without the key filter: blank and not a number.
    for (const char *text : { "", "1e3", "-3" }) {
        TFrmNewWeave dialog;
        dialog.show();
        // setText skips the typing filter, and accept() is called directly, so the dialog's own
        // check must refuse blank, exponent and negative text.
        dialog.findChild<TNumricEdit *>(QStringLiteral("EdtPWWeft"))->setText(QString::fromUtf8(text));
        dialog.accept();
        EXPECT_TRUE(StaysOpen(dialog)) << text;
    }
}

TEST(WeaveDialogs, WarpWeftRefusesWithTheMessage)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    struct Case {
        const char *warps, *wefts;
        bool ok;
    };
    // Unlike the new-weave dialog, here 1 is refused: 2 to 1500 is accepted.
    const std::vector<Case> cases = {
        { "2", "1500", true },
        { "1", "8", false },
        { "8", "1501", false },
        { "0", "0", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.warps) + "x" + c.wefts);
        TFrmWarpWeft dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("经线纬线设置"));
        // The tile command's longer caption still fits.
        const int narrow = dialog.minimumWidth();
        dialog.setWindowTitle(QStringLiteral("组织平铺经纬线设置"));
        EXPECT_GT(dialog.minimumWidth(), narrow);
        QStringList shown;
        // The hook collects the message instead of showing a box; refused input gives the same
        // single message whatever was wrong.
        dialog.ShowMessage = [&shown](const QString &text) { shown << text; };
        dialog.show();
        Type(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWarp")), QString::fromUtf8(c.warps));
        Type(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWeft")), QString::fromUtf8(c.wefts));
        ClickButton(dialog, QDialogButtonBox::Ok);
        if (c.ok) {
            EXPECT_TRUE(Accepted(dialog));
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(dialog.Warps(), 2);
            EXPECT_EQ(dialog.Wefts(), 1500);
        } else {
            EXPECT_TRUE(StaysOpen(dialog));
            EXPECT_EQ(shown, QStringList { QStringLiteral("经线纬线数必须在2-1500以内!") });
        }
    }
}

TEST(WeaveDialogs, SwapMovesOnEnterAndConfirmsInTheSecondBox)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TFrmSwapParam dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置转换参数"));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("0"));
    // Return in the first box moves focus to the second and does not close the dialog.
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Return);
    EXPECT_TRUE(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    Type(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2")), QStringLiteral("5"));
    // Return in the second box tries to confirm; a first value of 0 keeps the dialog open.
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2")), Qt::Key_Return);
    EXPECT_TRUE(StaysOpen(dialog)); // the first line may not be 0

    Type(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), QString());
    ClickButton(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(StaysOpen(dialog)); // nor blank

    Type(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("3"));
    // The keypad Enter acts as Return. The second box still holds the 5 typed earlier, so
    // confirming gives 3 and 5.
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2")), Qt::Key_Enter);
    EXPECT_TRUE(Accepted(dialog));
    EXPECT_EQ(dialog.First(), 3);
    EXPECT_EQ(dialog.Second(), 5);
}

TEST(WeaveDialogs, RowsAndColumnsAgainstTheDesignWeave)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TWeave weave;
    // 4 warps by 3 wefts, which the delete cases are checked against.
    weave.SetCells(MakeWeaveArray(4, 3), false);
    struct Case {
        TRowColEdit edit;
        const char *start, *count;
        const TWeave *weave;
        bool ok;
        const char *message; // shown when the weave could not take the edit
    };
    // Starts count from 1. Deleting columns 3–4 of 4 leaves 2 and is accepted; start 0, a run past
    // column 4, and a row add at 9 are refused silently. Leaving fewer than two columns or rows is
    // refused with a message, and with no weave a row add at 9 is accepted.
    const std::vector<Case> cases = {
        { ColumnsDelete, "0", "1", &weave, false, nullptr },
        { ColumnsDelete, "3", "2", &weave, true, nullptr },
        { ColumnsDelete, "4", "2", &weave, false, nullptr },
        { ColumnsDelete, "1", "3", &weave, false, "组织至少保留两列：其 4 列中最多可删除 2 列。" },
        { RowsDelete, "2", "2", &weave, false, "组织至少保留两行：其 3 行中最多可删除 1 行。" },
        { RowsAdd, "9", "1", &weave, false, nullptr },
        { RowsAdd, "9", "1", nullptr, true, nullptr },
        { ColumnsAdd, "0", "0", nullptr, false, nullptr },
    };
    for (const auto &c : cases) {
        // The enum is cast to a number only to label the case.
        SCOPED_TRACE(std::to_string(c.edit) + ":" + c.start + "+" + c.count);
        TFrmAddDelRowCol dialog(c.weave);
        QStringList shown;
        dialog.ShowMessage = [&shown](const QString &text) { shown << text; };
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("添加/删除行(列)"));
        // The dialog starts on adding rows, at row 1, count 1.
        EXPECT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpAddDel"))->ItemIndex(), RowsAdd);
        EXPECT_EQ(
            dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpAddDel"))->Item(ColumnsDelete)->text(),
            QStringLiteral("列删除"));
        EXPECT_EQ(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtStart"))->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtNum"))->text(), QStringLiteral("1"));
        dialog.show();
        Choose(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpAddDel"))->Item(c.edit));
        Type(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtStart")), QString::fromUtf8(c.start));
        Type(dialog.findChild<TNumricEdit *>(QStringLiteral("EdtNum")), QString::fromUtf8(c.count));
        ClickButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(Accepted(dialog), c.ok);
        EXPECT_EQ(StaysOpen(dialog), !c.ok);
        // A message appears only when the weave cannot take the edit; other refusals are silent.
        EXPECT_EQ(shown, c.message ? QStringList { QString::fromUtf8(c.message) } : QStringList());
        if (c.ok) {
            EXPECT_EQ(dialog.Edit(), c.edit);
            EXPECT_EQ(dialog.Start(), QString::fromUtf8(c.start).toInt());
            EXPECT_EQ(dialog.Count(), QString::fromUtf8(c.count).toInt());
        }
    }
}

TEST(WeaveDialogs, SymmetryAxesFromTheGrid)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TFrmSymmParam dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("指定对称轴变换设置"));
    EXPECT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadioGroup1"))->Item(1)->text(),
        QStringLiteral("纬向"));
    EXPECT_EQ(dialog.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->value(), 1);
    // The axis count runs up to 50; setting it to 2 makes the table 2 columns wide, one per axis.
    EXPECT_EQ(dialog.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->maximum(), 50);
    dialog.show();
    dialog.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(2);
    ASSERT_EQ(dialog.findChild<QTableWidget *>(QStringLiteral("StringGrid1"))->columnCount(), 2);
    Choose(dialog.findChild<TRadioGroup *>(QStringLiteral("RadioGroup1"))->Item(1));
    auto put = [&](int row, int column, const char *text) {
        dialog.findChild<QTableWidget *>(QStringLiteral("StringGrid1"))
            ->setItem(row, column, new QTableWidgetItem(QString::fromUtf8(text)));
    };
    // Row 0 holds each axis's position and row 1 its amount.
    put(0, 0, "3");
    put(1, 0, "2");
    put(0, 1, "6");
    ClickButton(dialog, QDialogButtonBox::Ok);
    // With one amount blank, OK is refused; non-numeric text such as "x" is refused too.
    EXPECT_TRUE(StaysOpen(dialog)); // the second amount is blank
    put(1, 1, "x");
    ClickButton(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(StaysOpen(dialog));
    put(1, 1, "1");
    ClickButton(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(Accepted(dialog));
    EXPECT_EQ(dialog.Positions(), (TIntegerArray { 3, 6 }));
    EXPECT_EQ(dialog.Amounts(), (TIntegerArray { 2, 1 }));
    // Choosing item 1, the weft direction, makes AlongWarps false.
    EXPECT_FALSE(dialog.AlongWarps());
}

TEST(WeaveDialogs, RotationAndCombineGiveTheChosenItem)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    {
        TFrmRotateAngle dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置旋转角度"));
        // The dialog starts on item 0; after choosing item 2 in the combo box, ItemIndex returns
        // 2.
        EXPECT_EQ(dialog.ItemIndex(), 0);
        EXPECT_EQ(
            dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->itemText(3), QStringLiteral("270度"));
        dialog.show();
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
        ClickButton(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(Accepted(dialog));
        EXPECT_EQ(dialog.ItemIndex(), 2);
    }
    {
        TFrmRotateAngle dialog;
        dialog.show();
        ClickButton(dialog, QDialogButtonBox::Cancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        // Without a block the caller removes the last two places.
        TFrmWeaveCombine dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("加入组织的位置"));
        // The dialog has 7 places before the caller removes any.
        ASSERT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Count(), 7);
        EXPECT_EQ(dialog.ItemIndex(), 0);
        // Deleting from the end first keeps the lower indices in place, leaving 5.
        dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->DeleteItem(6);
        dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->DeleteItem(5);
        EXPECT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Count(), 5);
        dialog.show();
        Choose(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Item(4));
        EXPECT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Item(4)->text(),
            QStringLiteral("现有组织中平铺"));
        ClickButton(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(Accepted(dialog));
        // Item 4, tiling within the current weave, equals CombineTileAll.
        EXPECT_EQ(dialog.ItemIndex(), CombineTileAll);
    }
    {
        // While layers are edited the first four go: the items left renumber from 0.
        TFrmWeaveCombine dialog;
        // With 5 chosen, deleting item 0 four times moves the choice down to 1: the choice stays
        // on its item.
        dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->SetItemIndex(5);
        for (int k = 0; k < 4; ++k)
            dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->DeleteItem(0);
        EXPECT_EQ(dialog.ItemIndex(), 1);
        EXPECT_EQ(dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->Item(1)->text(),
            QStringLiteral("块所在位置"));
        dialog.findChild<TRadioGroup *>(QStringLiteral("RadGrpPos"))->DeleteItem(1);
        // Deleting the chosen item leaves nothing chosen, so ItemIndex is -1.
        EXPECT_EQ(dialog.ItemIndex(), -1);
    }
}

TEST(WeaveDialogs, LayersAreStoredIntoTheWeaveOnlyWhenBothAreValid)
{
    TShippedLanguageScope language(TShippedLanguage::SimplifiedChinese);
    TWeave weave;
    ASSERT_TRUE(weave.SetLayers(TIntegerArray { 1, 2, 1, 2 }, true));
    TFrmLayers dialog(weave);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("多层组织设置"));
    // Warp layers 1,2,1,2 appear as 2(1,2), a repeat count over a group; the untouched wefts show
    // 1.
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWarp"))->text(), QStringLiteral("2(1,2)"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWeft"))->text(), QStringLiteral("1"));
    dialog.show();
    // Each bad weft entry keeps the dialog open and leaves the weave's weft layers at {1}: a gap
    // in the layers, a 0, ten entries, an unclosed bracket, and a blank.
    for (const char *bad : { "1,3", "0,1", "1,2,3,4,5,6,7,8,9,10", "2(1,2", "" }) {
        SCOPED_TRACE(bad);
        Type(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWeft")), QString::fromUtf8(bad));
        ClickButton(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(StaysOpen(dialog));
        EXPECT_EQ(weave.WeftLayers(), TIntegerArray { 1 });
    }
    Type(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWarp")), QStringLiteral("2(1,2),3"));
    // Nine entries are accepted where ten were refused; the warp text expands 2(1,2),3 to
    // 1,2,1,2,3.
    Type(dialog.findChild<QLineEdit *>(QStringLiteral("EdtWeft")), QStringLiteral("1,2,3,4,5,6,7,8,9"));
    ClickButton(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(Accepted(dialog));
    EXPECT_EQ(weave.WarpLayers(), (TIntegerArray { 1, 2, 1, 2, 3 }));
    EXPECT_EQ(weave.WarpLayerMax(), 3);
    // The highest layer in each direction is the largest entry: 3 for warps and 9 for wefts.
    EXPECT_EQ(weave.WeftLayerMax(), 9);
}
