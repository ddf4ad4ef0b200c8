// The sample-card and row-table commands of the main window, as a new user takes them:
// open a pattern, design its card, fill its row tables, save the project, open it again.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "card/samplecardcheck.h"
#include "card/samplecardediting.h"
#include "card/ui/needletabledialog.h"
#include "card/ui/ruleinputdialog.h"
#include "card/ui/samplecardview.h"
#include "card/ui/samplecardwindow.h"
#include "core/base/messages.h"
#include "core/picture/bmpfile.h"
#include "core/settings/recentfiles.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The first visible top-level window of type T, or null.
template <class T> T *Shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Runs work on the modal window of type T once it is shown by the command that follows.
template <class T> void WhenShown(std::function<void(T &)> work)
{
    QTimer::singleShot(0, [work] {
        if (T *t = Shown<T>())
            work(*t);
    });
}

struct SampleCardCommands : TMainWindowFixture {
    void SetUp() override
    {
        // 18 warps by 6 wefts: the default card's 144 jacquard needles are 8 repeats.
        ASSERT_NO_FATAL_FAILURE(StartWithStripedPicture("ribbon.bmp", 18, 6, 3));
        ShowMainWindow();
    }
};

} // namespace

TEST_F(SampleCardCommands, DesignFillSaveAndReopen)
{
    for (const char *name : { "ActDesignCard", "ActSetPick", "ActSetWeftDensity", "ActSetPicTable",
             "ActSetWeftDensityTable", "ActRegulatorInput", "ActSelColorPick" })
        EXPECT_FALSE(action(name)->isEnabled()) << name << ": no document, no command";
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TDocument &doc = child->Document();
    for (const char *name : { "ActDesignCard", "ActSetPick", "ActRegulatorInput" })
        EXPECT_TRUE(action(name)->isEnabled()) << name;

    // Output > sample card: the editor opens on the document's card; the user leaves 72
    // jacquard needles (4 repeats of 18), saves the card and presses OK.
    const QString cardFile = dir.filePath("ribbon.OVYK");
    bool editorShown = false;
    WhenShown<TFrmYangKa>([&](TFrmYangKa &editor) {
        editorShown = true;
        EXPECT_EQ(editor.FileName(), QStringLiteral("Untitled*"));
        editor.findChild<QLineEdit *>(QStringLiteral("EditJacquard"))->setText(QStringLiteral("72"));
        editor.ApplyJacquardCount();
        editor.ChooseSaveFile = [&] { return cardFile; };
        editor.ShowMessage = [](const QString &) { ADD_FAILURE() << "no message expected"; };
        EXPECT_TRUE(editor.FileSave());
        editor.accept();
    });
    action("ActDesignCard")->trigger();
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(doc.SampleCard().JacquardCount(), 72);
    EXPECT_EQ(doc.Record().SampleCardFile, cardFile);
    EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join('\n').toStdString();

    // The card command of card output: the card is confirmed without showing the editor.
    WhenShown<TFrmYangKa>([&](TFrmYangKa &) { ADD_FAILURE() << "the editor is not shown"; });
    EXPECT_TRUE(form->DesignSampleCard(*child, false));
    EXPECT_EQ(doc.Record().SampleCardFile, cardFile) << "confirmed before the editor is renamed";

    // The rule input: shuttle 1 and no pick in turn, from the bottom row up.
    action("ActRegulatorInput")->trigger();
    TFrmInput *input = Shown<TFrmInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->findChild<QSpinBox *>(QStringLiteral("EditEndRow"))->maximum(), 6);
    input->findChild<QLineEdit *>(QStringLiteral("EditRule"))->setText(QStringLiteral("2(1A1Q)"));
    input->findChild<QPushButton *>(QStringLiteral("BtnApply"))->click();
    const std::vector<int> entered { 0, 1, 0, 1, 0, 1 }; // top row first
    EXPECT_EQ(std::vector<int>(doc.Record().PickRows[0].begin(), doc.Record().PickRows[0].end()), entered);
    EXPECT_TRUE(doc.Modified());
    input->close();

    // The pick table: three shuttle needles.
    WhenShown<TFrmPickWeftDensTable>([](TFrmPickWeftDensTable &table) {
        table.findChild<QSpinBox *>(QStringLiteral("RSEditPickNum"))->setValue(3);
        table.accept();
    });
    action("ActSetPicTable")->trigger();
    EXPECT_EQ(CardTables().PickTable[2], 4u);
    EXPECT_EQ(CardTables().PickTable[3], 0u);

    // The row-table mode: one check mark at a time.
    action("ActSetWeftDensity")->trigger();
    EXPECT_EQ(doc.RowTableMode(), TRowTableMode::WeftDensity);
    action("ActSetPick")->trigger();
    EXPECT_EQ(doc.RowTableMode(), TRowTableMode::Shuttle);
    EXPECT_TRUE(action("ActSetPick")->isChecked());
    EXPECT_FALSE(action("ActSetWeftDensity")->isChecked());
    action("ActSelColorPick")->trigger();
    ASSERT_NE(child->PickWithColorWindow(), nullptr);
    EXPECT_TRUE(child->PickWithColorWindow()->isVisible());
    // A colour picked in the pattern is the one the window applies; a background pick is not.
    SendColorPicked(0x0000FF, TColorPickInfo { 0x0000FF, 2, 2 });
    EXPECT_EQ(doc.LastPickedIndex(), 2);
    EXPECT_EQ(child->PickWithColorWindow()->Target().PickedIndex, 2);
    SendColorPicked(0, TColorPickInfo { 0, 7, 4 });
    EXPECT_EQ(doc.LastPickedIndex(), 2);

    // The next preparation keeps what was entered.
    ASSERT_TRUE(doc.PrepareDocumentRecord(TPrepareMode::KeepColorWeaves));
    EXPECT_EQ(std::vector<int>(doc.Record().PickRows[0].begin(), doc.Record().PickRows[0].end()), entered);

    // Save the project; another card becomes the editor's most recent one meanwhile.
    ask.DialogAccepts = true;
    ask.DialogType = TSaveFileType::Project;
    ask.DialogFile = dir.filePath("ribbon");
    ASSERT_TRUE(child->SaveDocument(TSaveCommand::SaveAs));
    const QString project = dir.filePath("ribbon.Ovy");
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TYangkaImage other;
    const QString otherFile = dir.filePath("other.OVYK");
    ASSERT_TRUE(other.SaveToFile(otherFile));
    AddToRecentList(otherFile, QLatin1String(CardFormRecentSection));

    TMDIChild *again = form->OpenChild(project);
    ASSERT_NE(again, nullptr) << ask.Messages.join('\n').toStdString();
    TDocument &reopened = again->Document();
    EXPECT_EQ(reopened.Record().SampleCardFile, cardFile);
    EXPECT_EQ(reopened.SampleCard().JacquardCount(), 72) << "the project's own card, not the most recent one";
    EXPECT_EQ(std::vector<int>(reopened.Record().PickRows[0].begin(), reopened.Record().PickRows[0].end()),
        entered);
    EXPECT_EQ(CardTables().PickTable[2], 4u);
}

// A card that does not fit: without the editor the refusal is shown and the document keeps
// its card; with the editor, OK stays refused until the card fits.
TEST_F(SampleCardCommands, CardThatDoesNotFit)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TDocument &doc = child->Document();
    doc.Record().WarpRepeat = 3; // 144 is no multiple of 18 x 3
    const int before = doc.SampleCard().JacquardCount();
    EXPECT_FALSE(form->DesignSampleCard(*child, false));
    QString expected;
    CheckCardForDesign(18, 3, 144, &expected);
    EXPECT_EQ(ask.Messages, QStringList { expected });
    EXPECT_EQ(doc.SampleCard().JacquardCount(), before);

    QStringList refusals;
    WhenShown<TFrmYangKa>([&](TFrmYangKa &editor) {
        editor.ShowRefusal = [&](const QString &text) { refusals << text; };
        editor.accept();
        EXPECT_TRUE(editor.isVisible());
        editor.findChild<QLineEdit *>(QStringLiteral("EditJacquard"))->setText(QStringLiteral("108"));
        editor.ApplyJacquardCount();
        editor.accept();
    });
    action("ActDesignCard")->trigger();
    EXPECT_EQ(refusals, QStringList { expected });
    EXPECT_EQ(doc.SampleCard().JacquardCount(), 108);
}

// A value typed in the editor's size fields is taken when the designer leaves the field,
// by Tab, a click on the card or OK, as on Enter; a value out of range is refused with a
// message; one that would erase needles drawn on the card asks first, and No keeps it.
TEST_F(SampleCardCommands, TypedSizesAreTakenOnLeavingTheField)
{
    enum class Field { Rows, Jacquard };
    enum class Leave { Tab, ClickCard, Ok };
    enum class Box { None, Message, AnswerNo, AnswerYes };
    struct Case {
        const char *name;
        Field field;
        const char *typed;
        Leave leave;
        bool selvedgeDrawn; // eight selvedge needles down the first column
        Box box;
        int rows, jacquard, selvedge; // the card afterwards
    };
    const Case cases[] = {
        { "jacquard count, Tab", Field::Jacquard, "72", Leave::Tab, false, Box::None, 8, 72, 0 },
        { "rows, click on the card", Field::Rows, "16", Leave::ClickCard, false, Box::None, 16, 288, 0 },
        { "jacquard count, OK", Field::Jacquard, "72", Leave::Ok, false, Box::None, 8, 72, 0 },
        { "count beyond the card", Field::Jacquard, "400", Leave::Tab, false, Box::Message, 8, 144, 0 },
        { "rows beyond the card", Field::Rows, "40", Leave::Tab, false, Box::Message, 8, 144, 0 },
        { "drawn needles kept on No", Field::Jacquard, "72", Leave::Tab, true, Box::AnswerNo, 8, 136, 8 },
        { "drawn needles erased on Yes", Field::Jacquard, "72", Leave::Tab, true, Box::AnswerYes, 8, 72, 0 },
        { "drawn needles kept on No, rows", Field::Rows, "16", Leave::ClickCard, true, Box::AnswerNo, 8, 136,
            8 },
    };
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TDocument &doc = child->Document();
    const TYangkaImage start = [&] {
        TYangkaImage card;
        card.Assign(doc.SampleCard());
        return card;
    }();
    ASSERT_EQ(start.JacquardCount(), 144);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc.SampleCard().Assign(start);
        QString boxText;
        TYangkaImage after;
        QString fieldAfter;
        std::vector<TModalScript::Step> steps;
        steps.push_back(On<TFrmYangKa>([&](TFrmYangKa *editor) {
            if (c.selvedgeDrawn)
                FillCardCells(editor->Card(), 0, 0, 0, 7, Needle::Selvedge);
            QLineEdit *field = c.field == Field::Rows
                ? editor->findChild<QLineEdit *>(QStringLiteral("EditRows"))
                : editor->findChild<QLineEdit *>(QStringLiteral("EditJacquard"));
            editor->activateWindow();
            QApplication::setActiveWindow(editor);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            switch (c.leave) {
            case Leave::Tab:
                QTest::keyClick(field, Qt::Key_Tab);
                break;
            case Leave::ClickCard:
                QTest::mouseClick(editor->View(), Qt::LeftButton, {}, QPoint(2, 2));
                break;
            case Leave::Ok:
                for (QPushButton *b : editor->findChildren<QPushButton *>())
                    if (b->text() == GetUiString(UiKey::General::BtnOK))
                        QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
        }));
        if (c.box != Box::None)
            steps.push_back(On<QMessageBox>([&](QMessageBox *box) {
                boxText = box->text();
                box->button(c.box == Box::AnswerNo   ? QMessageBox::No
                           : c.box == Box::AnswerYes ? QMessageBox::Yes
                                                     : QMessageBox::Ok)
                    ->click();
            }));
        if (c.leave != Leave::Ok)
            steps.push_back(On<TFrmYangKa>([&](TFrmYangKa *editor) {
                after.Assign(editor->Card());
                fieldAfter = c.field == Field::Rows
                    ? editor->findChild<QLineEdit *>(QStringLiteral("EditRows"))->text()
                    : editor->findChild<QLineEdit *>(QStringLiteral("EditJacquard"))->text();
                editor->reject();
            }));
        TModalScript script(std::move(steps));
        action("ActDesignCard")->trigger();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
        if (c.leave == Leave::Ok)
            after.Assign(doc.SampleCard());
        const TNeedleCounts counts = CountNeedles(after);
        EXPECT_EQ(after.RowCount(), c.rows);
        EXPECT_EQ(counts.Jacquard, c.jacquard);
        EXPECT_EQ(counts.Kinds[Needle::Selvedge - Needle::HealdRod], c.selvedge);
        if (c.leave != Leave::Ok) {
            EXPECT_EQ(fieldAfter, QString::number(c.field == Field::Rows ? c.rows : c.jacquard))
                << "the field shows the card";
        }
        switch (c.box) {
        case Box::None:
            EXPECT_TRUE(boxText.isEmpty()) << boxText.toStdString();
            break;
        case Box::Message:
            EXPECT_EQ(boxText,
                c.field == Field::Rows ? GetUiString(UiKey::SampleCard::Rows_Range).arg(8).arg(32)
                                       : GetUiString(UiKey::SampleCard::Jacquard_Range).arg(0).arg(144));
            break;
        case Box::AnswerNo:
        case Box::AnswerYes:
            EXPECT_EQ(boxText, GetUiString(UiKey::SampleCard::Ask_Erase));
            break;
        }
    }
}
