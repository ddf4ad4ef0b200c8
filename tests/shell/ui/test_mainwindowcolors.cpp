// The colour windows of the main window, tried as a new user would: open a picture, reduce
// its colours by hand with a pick in the pattern, undo, redo, save and open it again; protect
// two colours and remove them; read the colour statistics sorted by a header; and the last
// document closing closes the tool windows.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "core/base/messages.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/colorcellgrid.h"
#include "editor/ui/colorpercentdialog.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/protecttranscolorwindow.h"
#include "editor/ui/reducecolorwindow.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/ui/palettebarpanel.h"
#include "shell/ui/techtileweavewindow.h"
#include "testutil.h"
#include "weave/weaveslots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

using Rows = std::vector<std::vector<int>>;
// Palette indexes of the four test colours; the picture, the expected rows and the protected-set
// checks all use these numbers.
enum : int { Red = 0, Blue = 1, NearRed = 2, NearBlue = 3 };

// Builds a palette whose four test colours sit at indexes 0 to 3, with black at 254 and white at
// 255; the other entries get a ramp so that each differs from its neighbours.
TPalette256 fourColorPalette()
{
    TPalette256 pal;
    // Ramp for the remaining entries: the first field rises with i and the third falls, so for
    // example entries 40, 120 and 7 differ enough to stay apart when colours are reduced.
    for (int i = 0; i < 256; ++i)
        pal[i] = { std::uint8_t(i), 100, std::uint8_t(255 - i), 0 };
    pal[Red] = { 255, 0, 0, 0 };
    pal[Blue] = { 0, 0, 255, 0 };
    pal[NearRed] = { 230, 20, 20, 0 };
    pal[NearBlue] = { 20, 20, 230, 0 };
    pal[254] = BlackQuad;
    pal[255] = WhiteQuad;
    return pal;
}

// 4 x 10 cells: red 16, blue 12, near red 8, near blue 4 (one colour a band of rows).
QImage fourColorPicture()
{
    // Each scan line byte is one cell's palette index, so writing bytes sets the cells directly.
    QImage img = NewPicture(4, 10, fourColorPalette());
    // Bands by row: rows 0 to 3 are red (4 x 4 = 16 cells), rows 4 to 6 blue (12), rows 7 and 8
    // near red (8), and row 9 near blue (4).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x)
            img.scanLine(y)[x] = std::uint8_t(y < 4 ? Red : y < 7 ? Blue : y < 9 ? NearRed : NearBlue);
    return img;
}

// The picture's rows after the bands were mapped to these indexes.
Rows bands(int red, int blue, int nearRed, int nearBlue)
{
    // Uses the same row thresholds as fourColorPicture. For example, bands(0, 1, 0, 2) means near
    // red was merged into index 0 and near blue moved to index 2.
    Rows rows;
    for (int y = 0; y < 10; ++y)
        rows.push_back(std::vector<int>(4, y < 4 ? red : y < 7 ? blue : y < 9 ? nearRed : nearBlue));
    return rows;
}

// Returns the second radio button of the named group box only when it has exactly two buttons, and
// otherwise null, so the ASSERT_NE on it catches a changed layout; the tests treat that button as
// the manual choice.
QRadioButton *manualButton(QWidget *window, const char *group)
{
    auto *box = window->findChild<QGroupBox *>(QString::fromLatin1(group));
    const auto buttons = box ? box->findChildren<QRadioButton *>() : QList<QRadioButton *>();
    return buttons.size() == 2 ? buttons[1] : nullptr;
}

// Each test starts from fresh settings, registers the picture formats, saves the four-band picture
// and shows the main window at 1000 x 700. A test that saves another picture, as the statistics
// test does, then opens that one through picture.
struct ColorWindows : TMainWindowFixture {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        // A failing save stops SetUp before the window is shown.
        ASSERT_TRUE(SavePicture("scan.bmp", fourColorPicture()));
        ShowMainWindow(QSize(1000, 700));
    }
};

} // namespace

TEST_F(ColorWindows, NewUserReducesColoursByHandUndoesSavesAndReopens)
{
    // The document opens on the four-band picture, which the next assertion confirms before any
    // window changes it.
    TMDIChild *child = OpenMaximized();
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    ASSERT_EQ(PictureRows(grid.Picture()), bands(Red, Blue, NearRed, NearBlue));

    ASSERT_TRUE(action("ActReduceColor")->isEnabled());
    auto *window = openedBy<TFrmReduceColor>("ActReduceColor");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Grid(), &grid);
    // The window reads the used colours from the document's grid: red, blue, near red and near
    // blue make 4.
    EXPECT_EQ(window->Model().UsedCount(), 4);
    auto *moveLeft = window->findChild<QPushButton *>("BbnMoveLeft");
    ASSERT_NE(moveLeft, nullptr);
    EXPECT_FALSE(moveLeft->isEnabled()) << "moves only in manual combining";

    // Two colours, then manual reduction and manual combining, which takes the pick tool; the
    // status bar says what to do in each mode.
    const auto *hint = window->findChild<QLabel *>("LblModeHint");
    ASSERT_NE(hint, nullptr);
    QStringList hints { hint->text() };
    // Asking for two colours groups the four into two, as the next line checks.
    window->findChild<QSpinBox *>("RdtColorCount")->setValue(2);
    EXPECT_EQ(window->Model().GroupCount(), 2);
    ASSERT_NE(manualButton(window, "RgpReduceColor"), nullptr);
    // Clicks manual reduction, then manual combining; the hint label is read after each click so
    // the three texts can be compared in order.
    manualButton(window, "RgpReduceColor")->click();
    hints << hint->text();
    manualButton(window, "RgpCombineStyle")->click();
    hints << hint->text();
    EXPECT_EQ(hints,
        (QStringList { GetUiMessage(UiKey::String::ReduceColorAutoHint),
            GetUiMessage(UiKey::String::ReduceColorManualHint),
            GetUiMessage(UiKey::String::ReduceColorHint) }));
    EXPECT_EQ(window->Model().Mode(), TReduceMode::ManualCombine);
    EXPECT_TRUE(moveLeft->isEnabled());
    // Manual combining switches the pattern's tool to colour absorbing, so the next click in the
    // pattern picks a colour instead of drawing.
    EXPECT_EQ(grid.ToolId(), TToolId::AbsorbColor);

    // Near blue picked in the pattern keeps its own colour.
    QTest::mouseClick(child->GridView()->viewport(), Qt::LeftButton, {}, at(child, 1, 9));
    // The click at column 1, row 9 lies in the near-blue band, so near blue gets a group of its
    // own and the count goes from 2 to 3.
    ASSERT_EQ(window->Model().GroupCount(), 3);
    QStringList messages;
    // The handlers collect messages and answer questions with yes, so no modal box stops the test.
    window->SetMessageHandler([&](const QString &text) { messages << text; });
    window->SetQuestionHandler([] { return true; });
    window->findChild<QPushButton *>("BtnOk")->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // After OK, red and near red share index 0 and blue keeps 1. Near blue moves to index 2 and
    // takes its colour there, so three colours remain used.
    const Rows reduced = bands(0, 1, 0, 2);
    ASSERT_EQ(PictureRows(grid.Picture()), reduced);
    EXPECT_EQ(grid.Palette()[2], fourColorPalette()[NearBlue]);
    // The palette bar's model must hold the same palette as the grid after the reduction.
    EXPECT_EQ(form->PaletteBar()->Model().Palette(), grid.Palette()) << "the palette bar follows";
    EXPECT_EQ(window->Model().UsedCount(), 3);

    // One Undo brings picture and palette back, and the window reads them again.
    action("ActUndo")->trigger();
    // Index 2 held near red before the reduction and near blue after it, so a single undo has to
    // restore the palette entry as well as the cells.
    EXPECT_EQ(PictureRows(grid.Picture()), bands(Red, Blue, NearRed, NearBlue));
    EXPECT_EQ(grid.Palette()[NearRed], fourColorPalette()[NearRed]);
    EXPECT_EQ(window->Model().UsedCount(), 4);
    action("ActRedo")->trigger();
    ASSERT_EQ(PictureRows(grid.Picture()), reduced);

    // Saves to the same file, so the later reopen reads the reduced picture from disk.
    ASSERT_TRUE(child->SaveDocument(TSaveCommand::Save));
    child->close();
    // Run twice so that deletions queued while the first pass ran are also delivered before the
    // window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmReduceColor *>(), nullptr) << "closed with its document";

    // The reopened file keeps the reduced rows, and index 1 still holds blue, so the palette was
    // saved with the cells.
    TMDIChild *again = form->OpenChild(picture);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PictureRows(again->PatternGrid().Picture()), reduced);
    EXPECT_EQ(again->PatternGrid().Palette()[1], fourColorPalette()[Blue]);
}

namespace {
// The palette indexes of every group's members, then those of the unassigned colours.
std::vector<std::vector<int>> groupIndexes(const TColorReduction &model)
{
    // Puts one vector per group, in group order, then one more for the unassigned colours; that
    // last entry is present even when empty, as in the { ..., {} } expectation.
    std::vector<std::vector<int>> out;
    for (const TOnePaletteArray &group : model.Groups()) {
        out.emplace_back();
        for (const TPaletteItem &item : group)
            out.back().push_back(item.Index);
    }
    out.emplace_back();
    for (const TPaletteItem &item : model.Unassigned())
        out.back().push_back(item.Index);
    return out;
}

// Gives the middle of a cell in the grid's own coordinates, which is what the mouse calls on its
// viewport expect; the halves use integer division.
QPoint cellCentre(TColorCellGrid *grid, int col, int row)
{
    const TRect r = grid->CellRect(col, row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}
} // namespace

TEST_F(ColorWindows, DoubleClickOnAnEmptyCellMovesNoColour)
{
    // Uses the same setup as the first test: two colours, manual reduction and manual combining.
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    auto *window = openedBy<TFrmReduceColor>("ActReduceColor");
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton *>("BtnExpanding")->click();
    window->findChild<QSpinBox *>("RdtColorCount")->setValue(2);
    manualButton(window, "RgpReduceColor")->click();
    manualButton(window, "RgpCombineStyle")->click();
    ASSERT_EQ(window->Model().Mode(), TReduceMode::ManualCombine);
    auto *groups = window->findChild<TColorCellGrid *>("GrdCombineColor");
    auto *rest = window->findChild<TColorCellGrid *>("GrdNoSelectedColor");
    ASSERT_TRUE(groups && rest);
    // Near red leaves the red group: that row has an empty member cell, and the unassigned
    // list one colour followed by empty cells.
    ASSERT_EQ(groupIndexes(window->Model()),
        (std::vector<std::vector<int>> { { Red, NearRed }, { Blue, NearBlue }, {} }));
    // Column 3 of row 0 holds near red, the second member of the red group; double-clicking it
    // moves near red to the unassigned list and leaves that cell empty.
    QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {}, cellCentre(groups, 3, 0));
    // This is the state that every empty-cell double-click below must leave unchanged.
    const std::vector<std::vector<int>> before { { Red }, { Blue, NearBlue }, { NearRed } };
    ASSERT_EQ(groupIndexes(window->Model()), before);

    // Each case names an empty cell to double-click: the freed member cell, the cell just past the
    // single unassigned colour, and column 5, the last unassigned cell of the row.
    struct Case {
        const char *name;
        TColorCellGrid *grid;
        int col, row;
    } cases[] = {
        { "member cell past the red group's end", groups, 3, 0 },
        { "unassigned cell past the list's end", rest, 1, 0 },
        { "last unassigned cell of the row", rest, 5, 0 },
    };
    // Before each double-click, a filled member cell and the filled unassigned cell are made
    // current, so an empty target cannot fall back on a current colour to move.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The filled cells are made current first, as a designer's earlier clicks would.
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, cellCentre(groups, 2, 0));
        QTest::mouseClick(rest->viewport(), Qt::LeftButton, {}, cellCentre(rest, 0, 0));
        QTest::mouseDClick(c.grid->viewport(), Qt::LeftButton, {}, cellCentre(c.grid, c.col, c.row));
        EXPECT_EQ(groupIndexes(window->Model()), before);
    }
}

TEST_F(ColorWindows, ProtectTwoColoursAndRemoveThemWithThePaletteBarAgreeing)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    auto *window = openedBy<TFrmDispProtATransColor>("ActDispProtATransColor");
    ASSERT_NE(window, nullptr);
    const TPaletteBarModel &bar = form->PaletteBar()->Model();
    // Checks all 256 indexes against both the grid's protected set and the palette bar, then the
    // window's protected list size. ASSERT inside the lambda only leaves the lambda, so each call
    // is wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto agree = [&](std::vector<int> expected) {
        for (int i = 0; i < 256; ++i) {
            const bool on = std::find(expected.begin(), expected.end(), i) != expected.end();
            ASSERT_EQ(grid.ColorSet().test(std::size_t(i)), on) << i;
            ASSERT_EQ(bar.Protected(i), on) << i;
        }
        ASSERT_EQ(window->Model().List(TColorSetKind::Protected).size(), qsizetype(expected.size()));
    };

    // Two colours clicked on the palette bar join the protected set.
    SendColorPicked(0, TColorPickInfo { 0, Blue, 3 });
    // A second pick adds near blue, so the protected set is { Blue, NearBlue }, in the order
    // picked.
    SendColorPicked(0, TColorPickInfo { 0, NearBlue, 3 });
    ASSERT_NO_FATAL_FAILURE(agree({ Blue, NearBlue }));

    // The first one clicked in the window is the current colour, then removed.
    window->ClickEntry(TColorSetKind::Protected, 0);
    // Entry 0 of the protected list is blue, the first picked, and clicking it makes blue current
    // in both the grid and the palette bar.
    EXPECT_EQ(grid.Colors().TextIndex(), Blue);
    EXPECT_EQ(bar.CurrentIndex(), Blue);
    // Removing one entry removes the current colour, blue, and leaves near blue.
    window->findChild<QAction *>("ActRemoveOneProtectColor")->trigger();
    ASSERT_NO_FATAL_FAILURE(agree({ NearBlue }));
    EXPECT_FALSE(action("ActProtectColor")->isChecked()) << "the current colour is no longer protected";
    // Removing all empties the set in the grid, the bar and the window list together.
    window->findChild<QAction *>("ActRemoveAllProtectColor")->trigger();
    ASSERT_NO_FATAL_FAILURE(agree({}));

    // A transparent colour: the set chosen by its radio button.
    window->findChild<QRadioButton *>("RbnTransparentColor")->click();
    // With the transparent radio button chosen, the same kind of pick goes to the transparent set,
    // and the protected set stays empty.
    SendColorPicked(0, TColorPickInfo { 0, Red, 3 });
    EXPECT_TRUE(grid.Colors().TransColorSet().test(Red));
    EXPECT_TRUE(bar.Transparent(Red));
    EXPECT_TRUE(grid.ColorSet().none());

    // The last document closing closes the window.
    grid.ClearModified();
    // The modified flag was cleared just before, so the close is not held up by a save question.
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmDispProtATransColor *>(), nullptr);
}

TEST_F(ColorWindows, StatisticsSortedByTheCountHeaderAndBack)
{
    // The one-row picture { 0, 1, 2, 2 } gives indexes 0 and 1 a quarter each and index 2 a half,
    // so two counts tie.
    ASSERT_TRUE(SavePicture("ties.bmp", MakePicture({ { 0, 1, 2, 2 } }, fourColorPalette())));
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    QStringList seen;
    // The script's handler runs while the statistics dialog is modal; the check at the end
    // confirms it ran and that nothing unexpected opened.
    TModalScript script({ On<TFrmShowColorPercent>([&](TFrmShowColorPercent *dialog) {
        auto *rows = dialog->findChild<QTableWidget *>("SgdColorInfo");
        ASSERT_NE(rows, nullptr);
        // Joins the texts of column c, from top to bottom, with single spaces.
        const auto column = [rows](int c) {
            QStringList out;
            for (int r = 0; r < rows->rowCount(); ++r)
                out << rows->item(r, c)->text();
            return out.join(' ');
        };
        // The label counts the cells, and every header is shown whole, as is every column.
        EXPECT_EQ(dialog->findChild<QLabel *>("LabelCount")->text(), "Cell Count: 4");
        const QHeaderView *header = rows->horizontalHeader();
        // Each column is at least as wide as its header's size hint, and the whole header fits the
        // viewport, so no caption is clipped and no sideways scrolling is needed.
        for (int c = 0; c < rows->columnCount(); ++c)
            EXPECT_GE(rows->columnWidth(c), header->sectionSizeHint(c))
                << rows->horizontalHeaderItem(c)->text().toStdString();
        EXPECT_LE(header->length(), rows->viewport()->width());
        seen << column(TFrmShowColorPercent::ColPercent);
        // Clicking the percent header orders by count, largest first: index 2 (50%) leads, and the
        // tie keeps 0 before 1, giving "2 0 1"; clicking the index header then gives "0 1 2"
        // again.
        rows->horizontalHeader()->sectionClicked(TFrmShowColorPercent::ColPercent);
        seen << column(TFrmShowColorPercent::ColIndex);
        rows->horizontalHeader()->sectionClicked(TFrmShowColorPercent::ColIndex);
        seen << column(TFrmShowColorPercent::ColIndex);
        // Escape closes the dialog and ends its modal run, so the trigger below returns.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }) });
    action("ActColorRatio")->trigger();
    EXPECT_TRUE(script.Done()) << script.Unexpected().join(' ').toStdString();
    EXPECT_EQ(seen, (QStringList { "25.00% 25.00% 50.00%", "2 0 1", "0 1 2" }));
}

TEST_F(ColorWindows, ColourDifferenceOverItsMostIsRefusedWithAMessage)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    auto *window = openedBy<TFrmReduceColor>("ActReduceColor");
    ASSERT_NE(window, nullptr);
    QStringList messages;
    window->SetMessageHandler([&](const QString &text) { messages << text; });
    auto *box = window->findChild<QSpinBox *>("RdtColorLeft");
    ASSERT_NE(box, nullptr);
    // The limit is read from the reduction so that the expected message uses the same number the
    // code checks.
    const int most = TColorReduction::MaxColorLeft;
    struct Case {
        const char *typed;
        int used; // the value the box and the reduction keep
        const char *refused; // the number the message names, or null
    } cases[] = {
        { "5000", 500, "5000" },
        { "1000", 100, "1000" },
        { "999", 999, nullptr },
        { "40", 40, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no messages and the whole value selected, so typing replaces the
        // previous case's value.
        messages.clear();
        box->selectAll();
        // Keys arrive one at a time, so the box keeps the longest accepted prefix. For "5000", 500
        // is accepted, the last 0 is refused, the value stays 500 and the message names 5000.
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_EQ(box->value(), c.used);
        EXPECT_EQ(window->Model().ColorLeft(), c.used);
        if (c.refused)
            EXPECT_EQ(messages,
                QStringList { GetUiMessage(UiKey::String::ColorDifferenceRange)
                                  .arg(most)
                                  .arg(QLatin1String(c.refused)) });
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

namespace {
// The middle of a cell as the grid shows it, inside the frames of a current cell.
QImage cellMiddle(QWidget *viewport, const QRect &cell)
{
    // Cuts 6 pixels from each side so that the frame drawn around a current cell is left out. The
    // grab is converted to RGB32 to match paintedMiddle's format.
    return viewport->grab(cell.adjusted(6, 6, -6, -6)).toImage().convertToFormat(QImage::Format_RGB32);
}
// The same middle of a cell painted on its own.
QImage paintedMiddle(const QWidget *viewport, QSize size, const std::function<void(QPainter &, QRect)> &paint)
{
    // Paints the cell on its own, on white and with the viewport's font, then cuts the same
    // 6-pixel margin so both images have the same size and text rendering.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(viewport->font());
    paint(p, image.rect());
    p.end();
    return image.copy(image.rect().adjusted(6, 6, -6, -6));
}
QRect toQRect(const TRect &r)
{
    // Built from the left and top corner and the width and height of the TRect.
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
} // namespace

TEST_F(ColorWindows, ColourNumbersAreThePaletteIndexesTheStatusBarShows)
{
    // Palette entries 40 (six cells), 120 (four) and 7 (two), far enough apart to stay
    // three colours.
    QImage img = NewPicture(4, 3, fourColorPalette());
    // Index 40 has six cells, 120 has four and 7 has two, so ordered by count the colours are 40,
    // 120, 7, as in byCount.
    const int cells[3][4] = { { 40, 40, 40, 40 }, { 40, 40, 120, 120 }, { 120, 120, 7, 7 } };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            img.scanLine(y)[x] = std::uint8_t(cells[y][x]);
    ASSERT_TRUE(SavePicture("numbers.bmp", img));
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    // Colours are taken from the palette the opened document loaded.
    const TPalette256 &palette = child->PatternGrid().Palette();
    const auto colorOf
        = [&](int index) { return QColor(palette[index].Red, palette[index].Green, palette[index].Blue); };
    const int byCount[] = { 40, 120, 7 };

    auto *window = openedBy<TFrmReduceColor>("ActReduceColor");
    ASSERT_NE(window, nullptr);
    // A colour difference of 0 merges nothing, so the three colours stay three groups.
    window->findChild<QSpinBox *>("RdtColorLeft")->setValue(0);
    ASSERT_EQ(window->Model().GroupCount(), 3);
    auto *heads = window->findChild<TColorCellGrid *>("GrdSelectedColor");
    ASSERT_NE(heads, nullptr);
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(col);
        // Each head cell must look exactly like a numbered cell painted with its colour and its
        // palette index (not its column), with only the current group painted as current.
        const QRect cell = toQRect(heads->CellRect(col, 0));
        const QColor color = colorOf(byCount[col]);
        EXPECT_EQ(cellMiddle(heads->viewport(), cell),
            paintedMiddle(heads->viewport(), cell.size(), [&](QPainter &p, QRect r) {
                TColorCellGrid::PaintNumberedCell(
                    p, r, &color, byCount[col], col == window->Model().CurGroup());
            }));
    }
    window->close();

    // The tile weave grid has one column per colour, in the same count order. Each cell is its
    // colour with the palette index centred, in white or black as HeaderTextIsWhite chooses for
    // that colour.
    auto *assign = openedBy<TFrmTechTileWeave>("ActTechTileWeave");
    ASSERT_NE(assign, nullptr);
    TIDrawGrid *grid = assign->DrawGridWeave();
    ASSERT_EQ(grid->ColCount(), 3);
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(col);
        const QRect cell = toQRect(grid->CellRect(col, 0));
        const QColor color = colorOf(byCount[col]);
        EXPECT_EQ(cellMiddle(grid->viewport(), cell),
            paintedMiddle(grid->viewport(), cell.size(), [&](QPainter &p, QRect r) {
                p.fillRect(r, color);
                p.setPen(HeaderTextIsWhite(FromQColor(color)) ? Qt::white : Qt::black);
                p.drawText(r, Qt::AlignCenter, QString::number(byCount[col]));
            }));
    }
    // The status bar gives a cell of the pattern the same number.
    SendColorIndex(byCount[2]);
    // Panel 4 ends with ":7" for index 7, the same number the head cells show.
    EXPECT_TRUE(form->StatusPanel(4)->text().endsWith(QStringLiteral(":7")));
}
