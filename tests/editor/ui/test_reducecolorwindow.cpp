// The colour reduction window on its own: the stored colour difference in and out, the
// expanding button, the mouse on its colour grids, Escape and the end of its document.
#include "editor/ui/reducecolorwindow.h"

#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/colorcellgrid.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {
// Each test starts from shared state with the config file removed, so no colour difference is
// stored from an earlier test, and from a 2 x 3 grey picture whose display bitmap is already
// built.
struct ReduceWindowFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        QFile::remove(Folders().ConfigIniPath);
        grid.View().SetClientSize(100, 100);
        // Grey 1 (3 cells), 2 (2 cells), 200 (1 cell).
        grid.SetPicture(MakePicture({ { 1, 1, 1 }, { 2, 2, 200 } }, GreyPalette()));
        grid.ReadPaletteFromPicture();
        grid.RebuildDisplayBitmap();
    }
    // Windows that free themselves on close are only gone once the posted deferred deletions are
    // sent; the QPointer checks below depend on this flush.
    static void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Clicks at the middle of a cell's rectangle, by integer halving, so they land inside it
    // whatever the cell size: a cell from 10 to 29 gives 19.
    static QPoint cellCentre(TColorCellGrid *g, int col, int row)
    {
        const TRect r = g->CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    TPatternGrid grid;
};

// Clicks the second radio button of the named group, which the mouse test takes as the manual
// choice. ASSERT_NE here returns only from this helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void manual(QWidget *window, const char *group)
{
    auto *box = window->findChild<QGroupBox *>(QString::fromLatin1(group));
    ASSERT_NE(box, nullptr);
    box->findChildren<QRadioButton *>().at(1)->click();
}
} // namespace

// Cases: nothing stored shows 90, 40 shows as stored, 5000 is held at 999 and -7 at 0.
TEST_F(ReduceWindowFixture, ColourDifferenceComesFromTheSettingsAndGoesBackAtClose)
{
    struct Case {
        int stored; // -1: none stored
        int shown;
    } cases[] = { { -1, 90 }, { 40, 40 }, { 5000, 999 }, { -7, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case removes the config file again, so the -1 case really has nothing stored and
        // the other cases write to a fresh file.
        QFile::remove(Folders().ConfigIniPath);
        if (c.stored != -1)
            WriteColorLeft(c.stored);
        QObject owner;
        QPointer<TFrmReduceColor> window = TFrmReduceColor::CreateWithGrid(&grid, &owner, nullptr);
        auto *left = window->findChild<QSpinBox *>("RdtColorLeft");
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->value(), c.shown);
        EXPECT_EQ(window->Model().Mode(), TReduceMode::Automatic);
        EXPECT_EQ(window->Model().ColorLeft(), c.shown);
        // Setting the spin box is enough to change the model's colour difference; the value stored
        // at close is this last one, 120, and not the shown start value.
        left->setValue(120);
        EXPECT_EQ(window->Model().ColorLeft(), 120) << "a change re-enters the mode";
        window->show();
        QTest::keyClick(window, Qt::Key_Escape);
        deferredDeletes();
        EXPECT_TRUE(window.isNull()) << "freed on close";
        EXPECT_EQ(ReadColorLeft(), 120);
    }
}

TEST_F(ReduceWindowFixture, ExpandingTogglesTheHeightAndItsCaption)
{
    QObject owner;
    QPointer<TFrmReduceColor> window = TFrmReduceColor::CreateWithGrid(&grid, &owner, nullptr);
    window->show();
    auto *expanding = window->findChild<QPushButton *>("BtnExpanding");
    ASSERT_NE(expanding, nullptr);
    // A new window starts collapsed, and each click on the expanding button switches between the
    // two heights.
    EXPECT_EQ(window->height(), TFrmReduceColor::CollapsedHeight);
    expanding->click();
    EXPECT_TRUE(window->Expanded());
    EXPECT_EQ(window->height(), TFrmReduceColor::ExpandedHeight);
    EXPECT_EQ(expanding->text(), GetUiString(UiKey::ReduceColor::Truncate));
    expanding->click();
    EXPECT_EQ(window->height(), TFrmReduceColor::CollapsedHeight);
    // Nothing closed this window, so the test frees it itself.
    delete window;
}

TEST_F(ReduceWindowFixture, MouseOnTheGridsMakesHeadsMovesColoursAndDropsHeads)
{
    QObject owner;
    QPointer<TFrmReduceColor> window = TFrmReduceColor::CreateWithGrid(&grid, &owner, nullptr);
    window->show();
    // Expanding shows the colour grids; one colour leaves all three colours in a single group,
    // which is checked below.
    window->findChild<QPushButton *>("BtnExpanding")->click();
    window->findChild<QSpinBox *>("RdtColorCount")->setValue(1);
    ASSERT_NO_FATAL_FAILURE(manual(window, "RgpReduceColor"));
    // Manual in both groups gives the manual combine mode, the only one in which the grids take
    // these clicks.
    ASSERT_NO_FATAL_FAILURE(manual(window, "RgpCombineStyle"));
    ASSERT_EQ(window->Model().Mode(), TReduceMode::ManualCombine);
    auto *heads = window->findChild<TColorCellGrid *>("GrdSelectedColor");
    auto *groups = window->findChild<TColorCellGrid *>("GrdCombineColor");
    auto *rest = window->findChild<TColorCellGrid *>("GrdNoSelectedColor");
    ASSERT_TRUE(heads && groups && rest);
    ASSERT_EQ(window->Model().Groups()[0].size(), 3);

    // A double click on the third member (grey 200) sends it to the unassigned colours.
    QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {}, cellCentre(groups, 4, 0));
    ASSERT_EQ(window->Model().Unassigned().size(), 1);
    EXPECT_EQ(window->Model().Unassigned()[0].Index, 200);
    // A right click on it makes it a head, with a group of its own.
    QTest::mouseClick(rest->viewport(), Qt::RightButton, {}, cellCentre(rest, 0, 0));
    EXPECT_EQ(window->Model().GroupCount(), 2);
    EXPECT_TRUE(window->Model().Unassigned().isEmpty());
    EXPECT_EQ(heads->ColCount(), 2);
    EXPECT_EQ(groups->RowCount(), 2);
    // A double click on the new head drops it again: its colour waits unassigned.
    QTest::mouseDClick(heads->viewport(), Qt::LeftButton, {}, cellCentre(heads, 1, 0));
    EXPECT_EQ(window->Model().GroupCount(), 1);
    ASSERT_EQ(window->Model().Unassigned().size(), 1);

    // OK asks about it; Cancel keeps the picture.
    int asked = 0;
    // The handler counts each question and answers false, as Cancel would.
    window->SetQuestionHandler([&] { return ++asked, false; });
    window->findChild<QPushButton *>("BtnOk")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PictureRows(grid.Picture()), (std::vector<std::vector<int>> { { 1, 1, 1 }, { 2, 2, 200 } }));

    // The window goes with its document.
    QPointer<QObject> ownerGone = new QObject;
    // Giving the window a new document and deleting that document is enough to delete the window
    // once the deferred deletions are sent.
    window->SetGrid(&grid, ownerGone);
    delete ownerGone.data();
    deferredDeletes();
    EXPECT_TRUE(window.isNull());
}

// A number painted on any swatch, bright, dark or mid grey, must stand out from it.
TEST(ColorCellNumbers, NumberStandsOutFromEverySwatch)
{
    const QColor swatches[] = { Qt::red, QColor(200, 20, 20), Qt::black, Qt::darkBlue, Qt::yellow, Qt::white,
        QColor(128, 128, 128) };
    for (const QColor &swatch : swatches) {
        SCOPED_TRACE(swatch.name().toStdString());
        QImage cell(40, 40, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        TColorCellGrid::PaintNumberedCell(p, cell.rect(), &swatch, 88, false);
        p.end();
        // The number is the only thing drawn inside the margin: some of it must differ in
        // brightness from the swatch by far.
        int most = 0;
        // A 4-pixel margin of the 40 x 40 cell is skipped. On the white swatch (grey 255) a black
        // digit gives 255; the test asks only for some pixel more than 100 away.
        for (int y = 4; y < 36; ++y)
            for (int x = 4; x < 36; ++x)
                most = std::max(most, std::abs(qGray(cell.pixel(x, y)) - qGray(swatch.rgb())));
        EXPECT_GT(most, 100);
    }
}
