/*
 * Drives TNumricEdit through every way text can enter it: AcceptsChar directly, key events, paste,
 * insert, drop and input-method commits. Each path must keep only the characters the key filter
 * accepts at the insertion point. Values are clamped at key release, on focus loss and in
 * SetIntValue. Both limits 0 means no limits. A positive MinValue with MaxValue 0 sets only a
 * lower limit. A negative MinValue with MaxValue 0 gives a range up to 0. Empty or unconvertible
 * text reads as NumForEmpty, and Exit follows each validation.
 */
#include "core/ui/numberedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Sends a FocusOut event straight to the edit, so the validation that runs on focus loss can be
// tested without showing or focusing the widget.
void loseFocus(TNumricEdit &edit)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &event);
}

// A case's edit: its style, lower limit and length limit (0: none), its text and the caret
// at `cursor` (-1: the whole text selected).
void setUpEdit(TNumricEdit &edit, TNumStyle style, int minValue, int maxLength, const char *text, int cursor)
{
    // MaxLength is set only when nonzero and keeps the edit's default otherwise. Text goes in
    // after the style and limits. The caret or selection is placed last, because setText moves the
    // caret to the end of the text.
    edit.SetNumStyle(style);
    edit.SetMinValue(minValue);
    if (maxLength)
        edit.setMaxLength(maxLength);
    edit.setText(text);
    if (cursor < 0)
        edit.selectAll();
    else
        edit.setCursorPosition(cursor);
}
} // namespace

// Each case gets a fresh edit and asks AcceptsChar directly, so no key event, clamping or focus
// handling runs. For example, in "digit over selection at MaxLength" the text "123" is fully
// selected, so typing replaces it and '4' stays within MaxLength 3. In "third decimal" the caret
// after "1.25" with DotLength 2 refuses '9', while the caret at 0 puts the digit before the dot
// and accepts it.
TEST(NumricEdit, KeyFilterTable)
{
    struct Case {
        const char *name;
        TNumStyle style;
        int minValue, dotLength, maxLength;
        const char *text;
        int cursor; // caret position; -1 selects the whole text
        char typed;
        bool accepted;
    } cases[] = {
        { "digit", TNumStyle::nsInt, 0, 2, 0, "12", 2, '3', true },
        { "letter", TNumStyle::nsInt, 0, 2, 0, "12", 2, 'a', false },
        { "blank", TNumStyle::nsInt, 0, 2, 0, "12", 2, ' ', false },
        { "backspace", TNumStyle::nsInt, 0, 2, 3, "123", 3, '\b', true },
        { "fourth digit over MaxLength 3", TNumStyle::nsInt, 0, 2, 3, "123", 3, '4', false },
        { "digit over selection at MaxLength", TNumStyle::nsInt, 0, 2, 3, "123", -1, '4', true },
        { "dot in float", TNumStyle::nsFloat, 0, 2, 0, "1", 1, '.', true },
        { "dot into empty", TNumStyle::nsFloat, 0, 2, 0, "", 0, '.', false },
        { "second dot", TNumStyle::nsFloat, 0, 2, 0, "1.2", 3, '.', false },
        { "dot in int", TNumStyle::nsInt, 0, 2, 0, "1", 1, '.', false },
        { "third decimal", TNumStyle::nsFloat, 0, 2, 0, "1.25", 4, '9', false },
        { "second decimal", TNumStyle::nsFloat, 0, 2, 0, "1.2", 3, '9', true },
        { "digit before the dot", TNumStyle::nsFloat, 0, 2, 0, "1.25", 0, '9', true },
        { "DotLength 0", TNumStyle::nsFloat, 0, 0, 0, "1.", 2, '5', false },
        { "colon in scale", TNumStyle::nsScale, 0, 2, 0, "1", 1, ':', true },
        { "colon at first position", TNumStyle::nsScale, 0, 2, 0, "1", 0, ':', false },
        { "colon after colon", TNumStyle::nsScale, 0, 2, 0, "1:", 2, ':', false },
        { "colon in int", TNumStyle::nsInt, 0, 2, 0, "1", 1, ':', false },
        { "minus with negative MinValue", TNumStyle::nsInt, -5, 2, 0, "3", 0, '-', true },
        { "minus without negative MinValue", TNumStyle::nsInt, 0, 2, 0, "3", 0, '-', false },
        { "minus not at start", TNumStyle::nsInt, -5, 2, 0, "3", 1, '-', false },
        { "second minus", TNumStyle::nsInt, -5, 2, 0, "-3", 0, '-', false },
        { "minus over whole selection", TNumStyle::nsInt, -5, 2, 0, "3", -1, '-', true },
    };
    for (const Case &c : cases) {
        TNumricEdit edit;
        // DotLength is set here because setUpEdit takes no decimal length.
        edit.SetDotLength(c.dotLength);
        setUpEdit(edit, c.style, c.minValue, c.maxLength, c.text, c.cursor);
        EXPECT_EQ(edit.AcceptsChar(QChar(c.typed)), c.accepted) << c.name;
    }
}

TEST(NumricEdit, TypingThroughKeyEvents)
{
    TNumricEdit edit;
    edit.setMaxLength(3);
    // keyClicks presses and releases each character in turn. 'a' is refused, and '4' would be a
    // fourth character over MaxLength 3, so "123" is left. No limits are set, so nothing is
    // clamped.
    QTest::keyClicks(&edit, "12a34");
    EXPECT_EQ(edit.text(), "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12");

    TNumricEdit scale;
    scale.SetNumStyle(TNumStyle::nsScale);
    QTest::keyClicks(&scale, "1:2");
    EXPECT_EQ(scale.text(), "1:2") << "a scale can be typed";
    // setText bypasses the key filter, which lets a trailing colon exist for the focus loss to
    // strip.
    scale.setText("3:");
    loseFocus(scale);
    EXPECT_EQ(scale.text(), "3") << "one trailing colon goes on focus loss";
}

TEST(NumricEdit, ClampAtKeyReleaseAndLimits)
{
    TNumricEdit box;
    // With limits 10..100, typing '5' briefly gives "5", and the key release raises it to the
    // lower limit 10.
    box.SetMinValue(10);
    box.SetMaxValue(100);
    QTest::keyClick(&box, '5');
    EXPECT_EQ(box.text(), "10") << "clamped at key release";

    // A positive MinValue with MaxValue 0: no upper limit (MinValue..0 would hold nothing).
    TNumricEdit minOnly;
    // With no upper limit, 250 stays as it is, while 3 is raised to MinValue 10.
    minOnly.SetMinValue(10);
    minOnly.setText("250");
    loseFocus(minOnly);
    EXPECT_EQ(minOnly.text(), "250");
    minOnly.setText("3");
    loseFocus(minOnly);
    EXPECT_EQ(minOnly.text(), "10");

    TNumricEdit maxOnly;
    // MaxValue 100 with the default MinValue gives the range 0..100. So 250 becomes 100 and -4
    // becomes 0.
    maxOnly.SetMaxValue(100);
    maxOnly.setText("250");
    loseFocus(maxOnly);
    EXPECT_EQ(maxOnly.text(), "100");
    maxOnly.setText("-4");
    loseFocus(maxOnly);
    EXPECT_EQ(maxOnly.text(), "0") << "MinValue 0 is the lower limit of a box with an upper one";

    TNumricEdit floatBox;
    // A float box over its limit is written back as the bare limit "5", without decimals.
    floatBox.SetNumStyle(TNumStyle::nsFloat);
    floatBox.SetMaxValue(5);
    floatBox.setText("5.5");
    loseFocus(floatBox);
    EXPECT_EQ(floatBox.text(), "5");
}

TEST(NumricEdit, NegativeMinimumWithZeroMaximumIsARangeUpToZero)
{
    // With the range -10..0, the typed 5 drops to 0, -3 stays and -20 rises to -10. After clearing
    // the text, '-' is accepted at the start because MinValue is negative, and the following '4'
    // reads as -4, which is inside the range.
    TNumricEdit box;
    box.SetMinValue(-10);
    box.SetMaxValue(0);
    QTest::keyClick(&box, '5');
    EXPECT_EQ(box.text(), "0") << "5 is above the range -10..0";
    box.setText("-3");
    loseFocus(box);
    EXPECT_EQ(box.text(), "-3");
    box.setText("-20");
    loseFocus(box);
    EXPECT_EQ(box.text(), "-10");
    box.SetIntValue(7);
    EXPECT_EQ(box.text(), "0") << "SetIntValue holds the upper limit 0";
    box.setText("");
    QTest::keyClick(&box, '-');
    QTest::keyClick(&box, '4');
    EXPECT_EQ(box.GetIntValue(), -4);

    // Both limits 0: no limits at all.
    TNumricEdit open;
    // A default box has MinValue and MaxValue both 0, so neither focus loss nor SetIntValue clamps
    // a negative or a large value.
    open.setText("-8");
    loseFocus(open);
    EXPECT_EQ(open.text(), "-8");
    open.SetIntValue(123456);
    EXPECT_EQ(open.text(), "123456");
}

// Every case runs through three paths: the Ctrl+V shortcut, the Paste action of the context menu,
// and insert(). Each path must keep only the characters the key filter would accept, taken one by
// one at the moving insertion point. For example, in "scale" the text ":1::2" goes into an empty
// box: the leading colon is refused at position 0, '1' is taken, the colon after it is taken, the
// second colon is refused and '2' is taken, giving "1:2".
TEST(NumricEdit, PastedAndInsertedTextMeetsTheKeyFilter)
{
    struct Case {
        const char *name;
        TNumStyle style;
        int minValue, maxLength;
        const char *text;
        int cursor; // caret position; -1 selects the whole text
        const char *pasted;
        const char *expected;
    } cases[] = {
        { "letters refused", TNumStyle::nsInt, 0, 0, "12", 2, "abc", "12" },
        { "only the digits go in", TNumStyle::nsInt, 0, 0, "12", 2, "3a 4", "1234" },
        { "digits in the middle", TNumStyle::nsInt, 0, 0, "19", 1, "2x3", "1239" },
        { "minus only at the start", TNumStyle::nsInt, -100, 0, "5", 0, "-7-", "-75" },
        { "no minus without a negative MinValue", TNumStyle::nsInt, 0, 0, "5", 0, "-7", "75" },
        { "second dot refused", TNumStyle::nsFloat, 0, 0, "1", 1, ".5.2", "1.52" },
        { "decimals beyond DotLength refused", TNumStyle::nsFloat, 0, 0, "1.2", 3, "345", "1.23" },
        { "colon only in a scale", TNumStyle::nsInt, 0, 0, "1", 1, ":2", "12" },
        { "scale", TNumStyle::nsScale, 0, 0, "", 0, ":1::2", "1:2" },
        { "over a selection", TNumStyle::nsInt, 0, 0, "999", -1, "4x2", "42" },
        { "nothing accepted keeps the selection", TNumStyle::nsInt, 0, 0, "999", -1, "xyz", "999" },
        { "MaxLength", TNumStyle::nsInt, 0, 3, "12", 2, "345", "123" },
        { "control characters", TNumStyle::nsInt, 0, 0, "1", 1, "2\b\t3\n", "123" },
        { "full-width digit", TNumStyle::nsInt, 0, 0, "1", 1,
            "\xEF\xBC\x92"
            "2",
            "12" },
    };
    enum class Path { Shortcut, ContextMenu, Insert };
    for (const Path path : { Path::Shortcut, Path::ContextMenu, Path::Insert }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " (path " << int(path) << ")");
            TNumricEdit edit;
            setUpEdit(edit, c.style, c.minValue, c.maxLength, c.text, c.cursor);
            const QString pasted = QString::fromUtf8(c.pasted);
            // The clipboard is application-wide, so it is filled again for each case and path.
            QGuiApplication::clipboard()->setText(pasted);
            switch (path) {
            case Path::Shortcut:
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
                break;
            case Path::ContextMenu: {
                // The event makes the edit build its menu as a child. The Paste action is found by
                // its mnemonic text and triggered, and the menu is then deleted before the edit
                // goes out of scope.
                QContextMenuEvent event(
                    QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(&edit, &event);
                QMenu *menu = edit.findChild<QMenu *>();
                ASSERT_NE(menu, nullptr);
                QAction *paste = nullptr;
                for (QAction *action : menu->actions())
                    if (action->text().startsWith("&Paste"))
                        paste = action;
                ASSERT_NE(paste, nullptr);
                paste->trigger();
                delete menu;
                break;
            }
            case Path::Insert:
                edit.insert(pasted);
                break;
            }
            EXPECT_EQ(edit.text(), c.expected);
        }
    }

    // The reported case: pasted letters never reach the value.
    TNumricEdit edit;
    // With NumForEmpty -1, letters that reached the text would make it unconvertible. GetIntValue
    // would then give -1 instead of 12.
    edit.SetNumForEmpty(-1);
    edit.setText("12");
    edit.setCursorPosition(2);
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetIntValue(), 12);
}

TEST(NumricEdit, DroppedTextMeetsTheKeyFilterAtTheDropPoint)
{
    TNumricEdit edit;
    // The edit is 200 wide, so x 195 falls after the text and x 0 before it, and the drop point
    // decides where the filter places the characters.
    edit.resize(200, 30);
    edit.SetMinValue(-10);
    edit.setText("5");
    const auto drop = [&](const QString &text, int x) {
        QMimeData mime;
        mime.setText(text);
        // A drop reaches only a widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(x, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &enter);
        QDropEvent event(QPointF(x, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &event);
        return event.isAccepted();
    };
    // A drop that yields no accepted character is itself refused. For "a1-" at the end only '1'
    // passes, giving "-51", which validation raises to the lower limit -10.
    EXPECT_FALSE(drop("-", 195)) << "a minus after the digits";
    EXPECT_EQ(edit.text(), "5");
    EXPECT_FALSE(drop("abc", 195));
    EXPECT_EQ(edit.text(), "5");
    EXPECT_TRUE(drop("-x", 0));
    EXPECT_EQ(edit.text(), "-5");
    EXPECT_TRUE(drop("a1-", 195));
    EXPECT_EQ(edit.text(), "-10") << "-51 validated to the lower limit";
}

TEST(NumricEdit, TypedTextUnderAltOrOfSeveralCharactersMeetsTheFilter)
{
    TNumricEdit edit;
    edit.setText("1");
    edit.setCursorPosition(1);
    // Text carried by an Alt key event still meets the filter. A single event carrying several
    // characters is filtered character by character, so "2b3" adds "23".
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, "a");
    QCoreApplication::sendEvent(&edit, &alt);
    EXPECT_EQ(edit.text(), "1");
    QKeyEvent several(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "2b3");
    QCoreApplication::sendEvent(&edit, &several);
    EXPECT_EQ(edit.text(), "123");
    QKeyEvent format(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x200D)));
    QCoreApplication::sendEvent(&edit, &format);
    EXPECT_EQ(edit.text(), "123") << "a zero-width joiner";
}

TEST(NumricEdit, NumForEmptyAndUnconvertibleText)
{
    // Select-all plus Backspace empties the box, and the key release then writes NumForEmpty into
    // it.
    TNumricEdit edit;
    edit.SetNumForEmpty(7);
    edit.setText("42");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "7") << "an emptied box shows NumForEmpty after the key release";

    // A lone minus is being typed: it stays until the focus leaves, and never raises.
    TNumricEdit signedBox;
    // A lone minus survives the key release so a negative number can be typed. Reading the value
    // of a lone minus, though, gives NumForEmpty 1 and also writes "1" into the box.
    signedBox.SetMinValue(-10);
    signedBox.SetMaxValue(10);
    signedBox.SetNumForEmpty(1);
    QTest::keyClick(&signedBox, '-');
    EXPECT_EQ(signedBox.text(), "-");
    QTest::keyClick(&signedBox, '5');
    EXPECT_EQ(signedBox.text(), "-5");
    EXPECT_EQ(signedBox.GetIntValue(), -5);
    signedBox.setText("-");
    EXPECT_EQ(signedBox.GetIntValue(), 1) << "a lone minus counts as empty";
    EXPECT_EQ(signedBox.text(), "1");

    TNumricEdit scale;
    // In a scale box with a limit, "1:2" is treated as empty on focus loss and replaced by
    // NumForEmpty 2.
    scale.SetNumStyle(TNumStyle::nsScale);
    scale.SetMaxValue(100);
    scale.SetNumForEmpty(2);
    scale.setText("1:2");
    loseFocus(scale);
    EXPECT_EQ(scale.text(), "2") << "a scale in a box with limits counts as empty";

    // GetTextAsInt returns false and gives NumForEmpty for "x". It accepts "0x10" as 16, because
    // text set with setText never met the filter.
    int v = 0;
    scale.setText("x");
    EXPECT_FALSE(scale.GetTextAsInt(v));
    EXPECT_EQ(v, 2);
    scale.setText("0x10");
    EXPECT_TRUE(scale.GetTextAsInt(v));
    EXPECT_EQ(v, 16);
}

TEST(NumricEdit, ArrowKeysAndSetters)
{
    // Up adds 1 and writes the result with two decimals, "2.50". After SetDotLength(1), Down
    // writes one decimal, "1.5".
    TNumricEdit f;
    f.SetNumStyle(TNumStyle::nsFloat);
    f.setText("1.5");
    QTest::keyClick(&f, Qt::Key_Up);
    EXPECT_EQ(f.text(), "2.50");
    f.SetDotLength(1);
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(f.text(), "1.5");
    f.setText("");
    EXPECT_DOUBLE_EQ(f.GetFloatValue(), 0.0);
    f.SetNumForEmpty(7);
    f.setText("-");
    EXPECT_DOUBLE_EQ(f.GetFloatValue(), 0.0) << "text that does not convert counts as empty";

    TNumricEdit i;
    // Up at the upper limit 10 changes nothing, and SetIntValue(50) is held at 10. With both
    // limits 0 again, Up at the largest int leaves the text unchanged rather than wrapping round.
    i.SetMaxValue(10);
    i.setText("10");
    QTest::keyClick(&i, Qt::Key_Up);
    EXPECT_EQ(i.text(), "10");
    QTest::keyClick(&i, Qt::Key_Down);
    EXPECT_EQ(i.text(), "9");
    i.SetIntValue(50);
    EXPECT_EQ(i.text(), "10") << "SetIntValue holds the upper limit";
    i.SetMaxValue(0);
    i.SetMinValue(5);
    i.SetIntValue(50);
    EXPECT_EQ(i.text(), "50") << "with only a lower limit, nothing is held";
    i.SetMinValue(0);
    i.setText("2147483647");
    QTest::keyClick(&i, Qt::Key_Up);
    EXPECT_EQ(i.text(), "2147483647");

    TNumricEdit s;
    // Arrow keys leave scale text alone. SetFloatValue on a scale box rounds halves to even, as
    // the table shows: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    s.SetNumStyle(TNumStyle::nsScale);
    s.setText("1:2");
    QTest::keyClick(&s, Qt::Key_Up);
    EXPECT_EQ(s.text(), "1:2");
    struct {
        double value;
        const char *shown;
    } rounding[] = { { 2.5, "2" }, { 3.5, "4" }, { -2.5, "-2" }, { 7.49, "7" } };
    for (const auto &r : rounding) {
        s.SetFloatValue(r.value);
        EXPECT_EQ(s.text(), r.shown) << r.value;
    }
}

TEST(NumricEdit, ExitAfterEveryValidationWithoutRecursion)
{
    // Exit is expected once per validation: after the release of '4' and again on focus loss. The
    // handler calls GetIntValue, which validates once more, and the count staying at 1 shows no
    // second Exit comes from inside the handler.
    TNumricEdit edit;
    int exits = 0, value = -1;
    QObject::connect(&edit, &TNumricEdit::Exit, [&] {
        ++exits;
        value = edit.GetIntValue(); // validates again inside the handler
    });
    QTest::keyClick(&edit, '4');
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(value, 4);
    loseFocus(edit);
    EXPECT_EQ(exits, 2);
}

TEST(NumricEdit, InputMethodTextMeetsTheKeyFilter)
{
    TNumricEdit edit;
    // Input methods are off on the edit, yet a commit sent directly still goes through the filter.
    // The full-width two, 'a' and '-' are refused, the last because MinValue is 0, so only "23" is
    // added.
    EXPECT_FALSE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    edit.setText("1");
    edit.setCursorPosition(1);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xEF\xBC\x92"
                                             "2a-3")); // a full-width two first
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), "123");

    TNumricEdit limited;
    limited.SetMinValue(10);
    limited.SetMaxValue(100);
    // A committed "5" in a 10..100 box is clamped to 10, just as after a key release.
    QInputMethodEvent five;
    five.setCommitString("5");
    QCoreApplication::sendEvent(&limited, &five);
    EXPECT_EQ(limited.text(), "10") << "validated as after a key release";
}
