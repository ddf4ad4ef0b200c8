// The pattern-size, grid-settings, rotation, insert/delete and repeat-layout commands of the
// main window, tried as a new user would: open a picture, open each window from its
// command, change the pattern, undo, save and open the file again.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/ui/editgrosswindow.h"
#include "editor/ui/mergepicdialog.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/picsizedialog.h"
#include "editor/ui/rotateangledialog.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"
#include "shell/ui/setpatterndialog.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
using Rows = std::vector<std::vector<int>>;

// Records the rectangle of every paint a widget receives.
struct TPaintCounter : QObject {
    // The counter starts watching the widget as soon as it is built, and it has no parent, so it
    // stops counting when the caller's scope ends.
    explicit TPaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        // Returning false lets every paint reach the widget, so counting never changes what is
        // drawn.
        return false;
    }
    std::vector<QRect> Rects;
};

// Each test starts from fresh settings and a saved 4 x 3 picture holding indexes 1 to 12 row by
// row, so the expected rows in the tests can be read straight off this grid.
struct GeometryFixture : TMainWindowFixture {
    void SetUp() override
    {
        // A fatal failure inside the helper only ends the helper; wrapping it ends set-up too,
        // before any window is shown.
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        ASSERT_TRUE(
            SavePicture("ground.bmp", MakePicture({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } })));
        ShowMainWindow();
    }
    // Typed into a box as a user does.
    static void type(QWidget *w, const char *name, const QString &text)
    {
        // Boxes are found by object name, and a missing one fails the test with that name rather
        // than crashing on a null pointer.
        auto *box = w->findChild<QLineEdit *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        // Selecting everything first makes the typed text replace the box's content instead of
        // being added to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void ok(QWidget *w)
    {
        auto *button = w->findChild<QPushButton *>(QStringLiteral("BtnOK"));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // Edit Pattern opened by its command, its messages kept in messages, and OK pressed on
    // the start and count given; null when the command opened no window.
    TFrmEditGross *editGross(int from, int count, QStringList &messages)
    {
        auto *window = openedBy<TFrmEditGross>("ActEditGross");
        if (!window)
            return nullptr;
        // The handler holds a reference to messages, so the caller's list must outlive every use
        // of this window.
        window->SetMessageHandler([&messages](const QString &text) { messages << text; });
        // Start and count are set directly on the spin boxes rather than typed.
        window->findChild<QSpinBox *>("NdtFrom")->setValue(from);
        window->findChild<QSpinBox *>("NdtOffSet")->setValue(count);
        // OK is pressed once; if the values are refused, the window stays open and is still
        // returned, so callers can check its messages and visibility.
        ok(window);
        return window;
    }
    TMDIChild *reopen(TMDIChild *child, const QString &file)
    {
        // The fake questions answer the Save As dialog: it is accepted, with this file and the
        // bitmap type.
        ask.DialogAccepts = true;
        ask.DialogFile = file;
        ask.DialogType = TSaveFileType::Bitmap;
        EXPECT_TRUE(child->SaveDocument(TSaveCommand::SaveAs));
        EXPECT_FALSE(child->Document().Modified());
        const QString saved = child->Caption(); // the type's extension is added
        child->close();
        // Closing only schedules the deletion; flushing posted DeferredDelete events destroys the
        // window before the file is opened again, so only the reopened window remains.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null when opening fails; callers assert on it.
        return form->OpenChild(saved);
    }
};
} // namespace

TEST_F(GeometryFixture, EachCommandOpensItsWindowAndCancelChangesNothing)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    const Rows before = PictureRows(grid.Picture());
    // Each of the four commands must be enabled once a picture is open.
    for (const char *name : { "ActSetPicSize", "ActSetGrid", "ActRotateRandom", "ActMergePic" })
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // The raw bytes of the settings file are kept so the end of the test can show that no
    // cancelled window wrote to it.
    const QByteArray settingsBefore = ReadAll(Folders().ConfigIniPath);

    std::vector<const char *> shown;
    // Records the class of each window it closes, so the count at the end shows that each command
    // opened a window.
    auto escape = [&shown](QWidget *d) {
        shown.push_back(d->metaObject()->className());
        QTest::keyClick(d, Qt::Key_Escape);
    };
    // Each window gets a changed value before it is cancelled, so a cancel that kept the value
    // would show in the picture, the undo count or the settings file.
    TModalScript script({ On<TFrmSetPicSize>([&](TFrmSetPicSize *d) {
                             type(d, "RdtPicWidth", "9");
                             escape(d);
                         }),
        On<TFrmSetPattern>([&](TFrmSetPattern *d) {
            d->findChild<QDoubleSpinBox *>("RdtHorzSize")->setValue(33);
            // This window is closed with its Cancel button instead of Escape, so it is logged by
            // hand.
            d->findChild<QPushButton *>("BtnCancel")->click();
            shown.push_back("TFrmSetPattern");
        }),
        On<TFrmSetRotateAngle>([&](TFrmSetRotateAngle *d) {
            type(d, "RdtRotateAngle", "45");
            escape(d);
        }),
        On<TFrmMergePic>([&](TFrmMergePic *d) {
            type(d, "RdtHNum", "3");
            escape(d);
        }) });
    // The commands run in the same order as the script's handlers; each handler answers the modal
    // window as it appears.
    for (const char *name : { "ActSetPicSize", "ActSetGrid", "ActRotateRandom", "ActMergePic" })
        action(name)->trigger();
    EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(PictureRows(grid.Picture()), before);
    // No undo step: a cancelled window records nothing.
    EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
    EXPECT_EQ(form->Children().size(), 1);
    EXPECT_EQ(ReadAll(Folders().ConfigIniPath), settingsBefore) << "nothing written";

    // The insert/delete window is a tool window: Escape closes it.
    auto *window = openedBy<TFrmEditGross>("ActEditGross");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // With the insert/delete window open, the grid's tool is expected to be Move.
    EXPECT_EQ(grid.ToolId(), TToolId::Move);
    QTest::keyClick(window, Qt::Key_Escape);
    // Escape closes the tool window through deferred deletion; flushing posted deletes makes the
    // findChild below return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmEditGross *>(), nullptr);
    EXPECT_EQ(PictureRows(grid.Picture()), before);
}

TEST_F(GeometryFixture, NewUserResizesSetsTheGridRotatesInsertsAndLaysOutARepeat)
{
    TMDIChild *child = OpenMaximized();
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    const Rows start = PictureRows(grid.Picture());

    // Twice the width with the ratio kept, stretched: every cell doubled.
    TModalScript resize({ On<TFrmSetPicSize>([](TFrmSetPicSize *d) {
        // With the ratio kept, a width going from 4 to 8 doubles the scale, so the height box must
        // read 3 x 2 = 6 before OK.
        type(d, "RdtPicWidth", "8");
        EXPECT_EQ(d->findChild<QLineEdit *>("RdtPicHeight")->text(), "6");
        ok(d);
    }) });
    action("ActSetPicSize")->trigger();
    EXPECT_TRUE(resize.Done()) << resize.Unexpected().join(",").toStdString();
    ASSERT_EQ(grid.Picture().size(), QSize(8, 6));
    // Stretching doubles every cell: source (3,2) holds 12 and covers (6..7, 4..5), so (7,5) is
    // 12.
    EXPECT_EQ(grid.Picture().pixelIndex(7, 5), 12);
    EXPECT_EQ(child->Document().Record().Wefts, 6) << "the row tables follow the height";
    // A single undo restores the 4 x 3 rows, so the resize and the row tables change together as
    // one step.
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), start);

    // The grid settings: a density and the layer count, one settings step.
    TModalScript settings({ On<TFrmSetPattern>([](TFrmSetPattern *d) {
        // The weft density of 45 is read back below from both the grid and the stored option, so
        // OK must apply and store it.
        d->findChild<QDoubleSpinBox *>("RdtVertSize")->setValue(45);
        d->findChild<QSpinBox *>("RxLayerCount")->setValue(2);
        ok(d);
    }) });
    action("ActSetGrid")->trigger();
    EXPECT_TRUE(settings.Done()) << settings.Unexpected().join(",").toStdString();
    EXPECT_EQ(grid.Density().Weft, 45);
    // The test expects the layer count set here at index 2 of the repeat display values.
    EXPECT_EQ(grid.RepeatDisplayValues()[2], 2);
    TGrossOption gross;
    ReadGrossOption(gross);
    EXPECT_EQ(gross.WeftDensity, 45);

    // A quarter turn clockwise, typed.
    TModalScript rotate({ On<TFrmSetRotateAngle>([](TFrmSetRotateAngle *d) {
        type(d, "RdtRotateAngle", "90");
        // Clockwise; the stored option must then have IsReverse false.
        d->findChild<QRadioButton *>("Clockwise")->click();
        ok(d);
    }) });
    action("ActRotateRandom")->trigger();
    EXPECT_TRUE(rotate.Done()) << rotate.Unexpected().join(",").toStdString();
    // A quarter turn clockwise turns 3 rows into 4: new row k is old column k read from bottom to
    // top, so row 0 is 9, 5, 1.
    EXPECT_EQ(PictureRows(grid.Picture()), (Rows { { 9, 5, 1 }, { 10, 6, 2 }, { 11, 7, 3 }, { 12, 8, 4 } }));
    TRotateOption turn;
    ReadRotateOption(turn);
    EXPECT_EQ(turn.RotateAngle, 90);
    EXPECT_FALSE(turn.IsReverse);
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), start);

    // Insert two warps before the clicked column with the window open; a start past the
    // pattern is refused first and leaves the window open.
    QStringList messages;
    // A start of 9 lies past the 4 warps, so the first OK gives one message and leaves the window
    // open.
    auto *window = editGross(9, 2, messages);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(window->isVisible());
    // Clicking the grid while the window is open sets the start box; the test expects column 2.
    QTest::mouseClick(child->GridView()->viewport(), Qt::LeftButton, {}, at(child, 2, 1));
    EXPECT_EQ(window->findChild<QSpinBox *>("NdtFrom")->value(), 2);
    // The second OK inserts 2 warps before column 2 and closes the window.
    ok(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<TFrmEditGross *>(), nullptr) << "closes once done";
    // 4 + 2 = 6 warps; old column 2, which holds 3, moves right by 2 to column 4.
    EXPECT_EQ(grid.Picture().width(), 6);
    EXPECT_EQ(grid.Picture().pixelIndex(4, 0), 3);
    TModiGrossOption modi;
    ReadModiGrossOption(modi);
    // The start and count used are kept in the stored options.
    EXPECT_EQ(modi.StartPos, 2);
    EXPECT_EQ(modi.OffSet, 2);
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), start);

    // A repeat of 2 x 1 into a new document with this grid's piece count.
    TModalScript repeat({ On<TFrmMergePic>([](TFrmMergePic *d) {
        // Only the horizontal count is typed: 2 across and 1 down, so the 4 x 3 unit gives 8 x 3.
        type(d, "RdtHNum", "2");
        ok(d);
    }) });
    action("ActMergePic")->trigger();
    EXPECT_TRUE(repeat.Done()) << repeat.Unexpected().join(",").toStdString();
    // The repeat went into a new document, so there are two children and the new one is active.
    ASSERT_EQ(form->Children().size(), 2);
    TMDIChild *made = form->ActiveChild();
    ASSERT_NE(made, child);
    const Rows twice { { 1, 2, 3, 4, 1, 2, 3, 4 }, { 5, 6, 7, 8, 5, 6, 7, 8 },
        { 9, 10, 11, 12, 9, 10, 11, 12 } };
    EXPECT_EQ(PictureRows(made->PatternGrid().Picture()), twice);
    // The layer count of 2 set earlier in this test is carried into the new document.
    EXPECT_EQ(made->PatternGrid().RepeatDisplayValues()[2], 2);
    EXPECT_EQ(made->PatternGrid().RepeatDisplayValues()[1], 4);
    EXPECT_EQ(made->PatternGrid().RepeatDisplayValues()[3], 0);
    // The new document has never been saved, so it starts modified.
    EXPECT_TRUE(made->Document().Modified());

    // Saved and opened again.
    TMDIChild *again = reopen(made, dir.filePath("twice.bmp"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PictureRows(again->PatternGrid().Picture()), twice);
}

TEST_F(GeometryFixture, RepeatInPlaceShowsTheLayoutAndUndoTakesItBack)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    const Rows start = PictureRows(grid.Picture());
    TModalScript repeat({ On<TFrmMergePic>([](TFrmMergePic *d) {
        type(d, "RdtVNum", "2");
        // Unticking this makes the repeat replace the open picture instead of opening a second
        // document.
        d->findChild<QCheckBox *>("CbxCreateNewPic")->setChecked(false);
        ok(d);
    }) });
    action("ActMergePic")->trigger();
    EXPECT_TRUE(repeat.Done()) << repeat.Unexpected().join(",").toStdString();
    EXPECT_EQ(form->Children().size(), 1);
    // Two down gives 3 x 2 = 6 wefts on the same 4 warps, and the row tables grow with it.
    EXPECT_EQ(grid.Picture().size(), QSize(4, 6));
    EXPECT_EQ(child->Document().Record().Wefts, 6);
    EXPECT_TRUE(action("ActRepeatDispPic")->isEnabled());
    EXPECT_EQ(grid.RepeatInfo().VertCount, 2);
    // One undo takes back the whole in-place repeat.
    action("ActUndo")->trigger();
    EXPECT_EQ(PictureRows(grid.Picture()), start);
}

TEST_F(GeometryFixture, RepeatLayoutRefusesAnOffsetOutsideTheUnit)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    QStringList messages;
    TModalScript repeat({ On<TFrmMergePic>([&](TFrmMergePic *d) {
        d->SetMessageHandler([&](const QString &text) { messages << text; });
        type(d, "RdtHNum", "2");
        // A 2 x 2 repeat of the 4 x 3 unit makes an 8 x 6 picture if it is accepted.
        type(d, "RdtVNum", "2");
        // The unit is 4 warps by 3 wefts: rows step along its width, columns along its height.
        struct Case {
            const char *style;
            const char *typed;
            // The largest offset accepted for the style: 4 when rows step along the width, 3 when
            // columns step along the height; 9, 0 and an empty box are all outside.
            int most;
        } cases[] = {
            { "RbnTwoStyle", "9", 4 },
            { "RbnTwoStyle", "0", 4 },
            { "RbnTwoStyle", "", 4 },
            { "RbnThreeStyle", "4", 3 },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.style) + " " + c.typed);
            d->findChild<QRadioButton *>(QLatin1String(c.style))->click();
            // The offset in use before the bad entry is kept, to show that a refused entry does
            // not overwrite it.
            const int used = d->Composer().Offset();
            auto *box = d->findChild<QLineEdit *>(QStringLiteral("NdtOffSetPixels"));
            // Cleared rather than selected, so the empty case really leaves the box empty.
            box->clear();
            QTest::keyClicks(box, QLatin1String(c.typed));
            messages.clear();
            ok(d);
            ASSERT_TRUE(d->isVisible()) << "stays open";
            ASSERT_EQ(messages.size(), 1);
            // The message is filled with the largest allowed value first and the typed text
            // second.
            EXPECT_EQ(messages[0], GetUiMessage(UiKey::String::RepeatOffsetRange).arg(c.most).arg(c.typed));
            EXPECT_EQ(d->Composer().Offset(), used) << "the offset in use is not replaced unseen";
        }
        // Rows stepped by one warp is taken.
        d->findChild<QRadioButton *>(QStringLiteral("RbnTwoStyle"))->click();
        // An offset of 1 lies within 1 to 4, so OK is taken without a message and the window
        // closes.
        type(d, "NdtOffSetPixels", "1");
        messages.clear();
        ok(d);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }) });
    action("ActMergePic")->trigger();
    EXPECT_TRUE(repeat.Done()) << repeat.Unexpected().join(",").toStdString();
    ASSERT_EQ(form->Children().size(), 2);
    const QImage made = form->ActiveChild()->PatternGrid().Picture();
    ASSERT_EQ(made.size(), QSize(8, 6));
    // Row 3 is the first row of the second band of repeats; stepping it by one warp makes 1 2 3 4
    // start at 4, giving 4 1 2 3 twice.
    EXPECT_EQ(PictureRows(made)[3], (std::vector<int> { 4, 1, 2, 3, 4, 1, 2, 3 }))
        << "second row of repeats stepped by one";
}

TEST_F(GeometryFixture, RepeatPreviewFollowsTypingWithOneRedraw)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TModalScript repeat({ On<TFrmMergePic>([&](TFrmMergePic *d) {
        QWidget *canvas = d->findChild<QWidget *>(QStringLiteral("ImgDrawWay"));
        ASSERT_NE(canvas, nullptr);
        TPaintCounter paints(canvas);
        // The redraw waits for the typing to pause; here it waits until it is let go.
        auto *pause = d->findChild<QTimer *>(QStringLiteral("TmrPreview"));
        if (pause)
            pause->setInterval(24 * 60 * 60 * 1000);
        QCoreApplication::processEvents();
        // Paints left over from showing the window are flushed and then forgotten, so only paints
        // caused by typing are counted.
        paints.Rects.clear();
        const QSize before = canvas->size();
        for (const char *name : { "RdtHNum", "RdtVNum" }) {
            auto *box = d->findChild<QLineEdit *>(QLatin1String(name));
            box->selectAll();
            // "99" typed into each of the two boxes makes four key presses in all.
            for (QChar key : QStringLiteral("99")) {
                QTest::keyClick(box, key.toLatin1());
                QCoreApplication::processEvents(); // the event loop runs between keys
            }
        }
        // 99 repeats across of the 4-warp unit gives 396, and this is updated at each key without
        // waiting for the timer.
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("NdtPicWidth"))->text(), "396")
            << "the sizes follow each key";
        EXPECT_EQ(paints.Rects.size(), 0) << "no redraw while typing";
        EXPECT_EQ(canvas->size(), before);
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->isActive());
        // Restarting with 0 ms makes the timer fire on the next pass of the event loop.
        pause->start(0);
        QCoreApplication::processEvents(); // the pause ends
        ASSERT_FALSE(pause->isActive());
        // A second pass delivers the paint that the timer's handler asked for.
        QCoreApplication::processEvents(); // the paint it asked for
        // Once the pause ends, the canvas is sized to 99 glyphs each way.
        EXPECT_EQ(canvas->size(), QSize(99 * TMergePic::GlyphWidth, 99 * TMergePic::GlyphHeight));
        ASSERT_EQ(paints.Rects.size(), 1) << "one redraw for four keys";
        // Only what the box shows is drawn, never the whole preview.
        const QSize shown = d->findChild<QScrollArea *>(QStringLiteral("ScrollBox"))->viewport()->size();
        // The one paint covers no more than the scroll box's viewport, not the whole enlarged
        // canvas.
        EXPECT_LE(paints.Rects[0].width(), shown.width());
        EXPECT_LE(paints.Rects[0].height(), shown.height());
        QTest::keyClick(d, Qt::Key_Escape);
    }) });
    action("ActMergePic")->trigger();
    EXPECT_TRUE(repeat.Done()) << repeat.Unexpected().join(",").toStdString();
    EXPECT_EQ(form->Children().size(), 1);
}

// A size the program could not save and open again is refused before anything is made:
// in Picture Size with the ratio unticked, in the grid settings and in File > New, a
// message names the size, the window stays open, and the pattern is as it was.
TEST_F(GeometryFixture, ASizeThatCouldNotBeOpenedAgainIsRefusedWithItsSize)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();
    const Rows before = PictureRows(grid.Picture());
    struct Case {
        const char *action;
        QSize size;
    } cases[] = {
        { "ActSetPicSize", { 33000, 33000 } },
        { "ActSetPicSize", { 65535, 65535 } },
        { "ActSetGrid", { 40000, 30000 } },
        { "ActFileNew", { 33000, 33000 } },
    };
    for (const Case &c : cases) {
        // The trace names the command and the size, so a failure shows which case broke.
        SCOPED_TRACE(testing::Message() << c.action << " " << c.size.width() << " x " << c.size.height());
        QStringList messages;
        QString stillOpen;
        // The case is copied into the lambda, so it stays valid when the lambda runs later from
        // the event loop.
        const auto typeSize = [c](QWidget *d) {
            // The ratio box is unticked where it exists, so the width and height are taken as
            // typed.
            if (auto *ratio = d->findChild<QCheckBox *>("Repress_Width_Hight_Ratio"))
                ratio->setChecked(false);
            // The new-pattern window has spin boxes for warps and wefts; the other windows take
            // the size in text boxes.
            if (auto *warps = d->findChild<QSpinBox *>("NdtWarpCount")) {
                warps->setValue(c.size.width());
                d->findChild<QSpinBox *>("NdtWeftCount")->setValue(c.size.height());
            } else {
                type(d, "RdtPicWidth", QString::number(c.size.width()));
                type(d, "RdtPicHeight", QString::number(c.size.height()));
            }
            auto *button = d->findChild<QPushButton *>(QStringLiteral("BtnOK"));
            if (button)
                button->click();
            else
                static_cast<QDialog *>(d)->accept(); // the new-pattern dialog's OK
        };
        const auto sizeWindow = [&](QWidget *w) {
            // Returning false leaves message boxes to the next handler.
            if (qobject_cast<QMessageBox *>(w))
                return false;
            // Typing and OK are queued with a zero timer on the window, so they run once the
            // window's own modal loop is running.
            QTimer::singleShot(0, w, [w, typeSize] { typeSize(w); });
            return true;
        };
        // The handlers follow the expected order of windows: the size window, the refusal message,
        // then the size window again.
        TModalScript script({ sizeWindow, On<QMessageBox>([&](QMessageBox *box) {
                                 messages << box->text();
                                 box->accept();
                             }),
            [&](QWidget *w) {
                if (qobject_cast<QMessageBox *>(w))
                    return false;
                stillOpen = w->metaObject()->className();
                // Seeing a size window after the message shows it stayed open; it is recorded and
                // then rejected through a queued call as well.
                QTimer::singleShot(0, w, [w] { static_cast<QDialog *>(w)->reject(); });
                return true;
            } });
        action(c.action)->trigger();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
        ASSERT_EQ(messages.size(), 1);
        // The message must name the refused size in the form "width x height".
        EXPECT_TRUE(messages[0].contains(QStringLiteral("%1 x %2").arg(c.size.width()).arg(c.size.height())))
            << messages[0].toStdString();
        EXPECT_FALSE(stillOpen.isEmpty()) << "the window stays open on its values";
        EXPECT_EQ(PictureRows(grid.Picture()), before);
        // A refused size leaves no undo step, no change to the document and no new child.
        EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
        EXPECT_FALSE(child->Document().Modified());
        EXPECT_EQ(form->Children().size(), 1);
    }
}

// With the budget lowered to 64 KiB (so that the limit is reached with a small picture):
// the insert window refuses warps that would pass it, and a PCX that Open would refuse is
// not written; the BMP of the same pattern saves and opens again.
TEST_F(GeometryFixture, UnderTheBudgetInsertRefusesAndPcxSaveWritesNothingOpenRefuses)
{
    // 1 << 16 is 65536 bytes.
    RunState().PictureBudget = qint64(1) << 16;
    // A 250 x 250 grey picture whose cells alternate between 200 and 201 in a checker pattern.
    QImage large = NewPicture(250, 250, GreyPalette());
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            large.scanLine(y)[x] = std::uint8_t(200 + (x + y) % 2);
    ASSERT_TRUE(SavePicture("large.bmp", large));
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TPatternGrid &grid = child->PatternGrid();

    QStringList messages;
    // Inserting 10 warps at 250 would make 260 x 250; the test expects a message naming that size
    // and no change to the picture.
    auto *window = editGross(250, 10, messages);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("260 x 250")) << messages[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(grid.Picture().size(), QSize(250, 250));
    EXPECT_EQ(grid.UndoStore().UndoCount(), 0);
    // Escape closes the insert window before saving.
    QTest::keyClick(window, Qt::Key_Escape);

    ask.DialogAccepts = true;
    ask.DialogFile = dir.filePath("large.pcx");
    ask.DialogType = TSaveFileType::Pcx;
    // Save As PCX must fail with a message naming the current 250 x 250 size and leave no file
    // behind.
    EXPECT_FALSE(child->SaveDocument(TSaveCommand::SaveAs));
    ASSERT_FALSE(ask.Messages.isEmpty());
    EXPECT_TRUE(ask.Messages.last().contains("250 x 250")) << ask.Messages.last().toStdString();
    EXPECT_FALSE(QFile::exists(ask.DialogFile));
    // The same pattern saved as BMP must reopen with the rows of the picture written at the start.
    TMDIChild *again = reopen(child, dir.filePath("again.bmp"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PictureRows(again->PatternGrid().Picture()), PictureRows(large));
}
