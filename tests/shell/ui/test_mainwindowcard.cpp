// The main window's card commands, run as a new user would in one offscreen session: open
// a picture, generate its card, save it from the viewer as a card file, open that file in
// the viewer and save it again; make a card file for a one-row harness. Every file holds
// exactly the bytes of the built card written by the format's own writer.
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "card/builtcard.h"
#include "card/cardbuild.h"
#include "card/cardformats.h"
#include "card/cardmaking.h"
#include "card/samplecardcheck.h"
#include "card/ui/cardgeneratedialog.h"
#include "card/ui/cardmakingdialog.h"
#include "card/ui/cardviewerwindow.h"
#include "card/ui/samplecardwindow.h"
#include "core/picture/bmpfile.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "editor/ui/cellgrid.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"
#include "shell/ui/newpatterndialog.h"
#include "shell/ui/techtileweavewindow.h"
#include "testutil.h"
#include "weave/weavefile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

struct CardCommands : TMainWindowFixture {
    void SetUp() override
    {
        ASSERT_TRUE(InitSharedState());
        Folders().SettingsDir = dir.path() + "/";
        Folders().ConfigIniPath = dir.filePath("Config.Ini");
        RegisterPictureFormats();
        QDir().mkpath(dir.filePath("ref"));
        ASSERT_TRUE(SavePicture("pattern.bmp",
            MakePicture({ { 1, 0, 0, 1, 1, 0, 1, 0 }, { 0, 1, 1, 0, 0, 1, 0, 1 }, { 1, 1, 0, 0, 1, 1, 0, 0 },
                            { 0, 0, 0, 1, 1, 1, 1, 0 }, { 1, 0, 1, 0, 1, 0, 1, 1 } },
                GreyPalette())));
        ShowMainWindow();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(CardCommands, GenerateSaveFromTheViewerReopenAndSaveAgain)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    QDir().mkpath(path("gen"));
    QDir().mkpath(path("again"));
    const QString generated = path("gen/card.EP");
    const QString again = path("again/card.EP");
    TModalScript script({
        On<TfrmPutOut>([](TfrmPutOut *d) {
            d->findChild<QPushButton *>(QStringLiteral("BitBtnGenerateWenBan"))->click();
        }),
        // The new card is shown in the viewer: save it as EP.
        On<TFrmWenBan>([](TFrmWenBan *v) {
            EXPECT_EQ(v->FileName(), "Untitled*");
            EXPECT_FALSE(v->Saved());
            v->Action("ActSaveAs")->trigger();
        }),
        SaveAs(generated, "EP Files (*.EP)"),
        // Open the saved file in the viewer and save it again elsewhere.
        On<TFrmWenBan>([generated](TFrmWenBan *v) {
            if (!v->Saved())
                return;
            EXPECT_TRUE(v->LoadCardFile(generated));
            v->Action("ActSaveAs")->trigger();
        }),
        SaveAs(again, "EP Files (*.EP)"),
        On<TFrmWenBan>([](TFrmWenBan *v) {
            if (v->FileName().endsWith("again/card.EP"))
                v->close();
        }),
    });
    form->Action("ActBuildPick")->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(ask.Messages.isEmpty())
        << ask.Messages.join("\n").toStdString() << script.Unexpected().join(",").toStdString();

    // The card as the builder makes it, written by the EP writer.
    TDocument &doc = child->Document();
    TMultiByteArray built;
    TCardBuildResult result;
    ASSERT_TRUE(BuildCardData(doc.Record(), doc.SampleCard(), ReadScanStartSetting(), built, result));
    EXPECT_EQ(form->CardData().size(), 5);
    EXPECT_EQ(form->CardData().size(), built.size());
    TWenBanIO io;
    SetBuiltCard(io, built, doc.SampleCard());
    QDir().mkpath(path("ref/gen"));
    ASSERT_TRUE(WriteEPCard(io, path("ref/gen/card.EP")));
    EXPECT_EQ(ReadAll(generated), ReadAll(path("ref/gen/card.EP")));
    EXPECT_EQ(ReadAll(again), ReadAll(generated));
}

TEST_F(CardCommands, CancelledGenerateKeepsTheCardAndShowsNothing)
{
    ASSERT_NE(form->OpenChild(picture), nullptr);
    ask.SaveAnswer = TSaveAnswer::No; // the viewer closes without saving the first card
    TModalScript script({
        On<TfrmPutOut>([](TfrmPutOut *d) {
            d->findChild<QPushButton *>(QStringLiteral("BitBtnGenerateWenBan"))->click();
        }),
        On<TFrmWenBan>([](TFrmWenBan *v) { v->close(); }),
        On<TfrmPutOut>([](TfrmPutOut *d) {
            // Escape as soon as the build starts.
            QCoreApplication::postEvent(d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            d->findChild<QPushButton *>(QStringLiteral("BitBtnGenerateWenBan"))->click();
        }),
    });
    form->Action("ActBuildPick")->trigger();
    const TMultiByteArray first = form->CardData();
    ASSERT_EQ(first.size(), 5);
    form->Action("ActBuildPick")->trigger();
    EXPECT_TRUE(script.Done());
    // The second build was stopped: the first card stays, and no viewer came up for it.
    EXPECT_EQ(form->CardData().size(), first.size());
    EXPECT_EQ(form->CardData()[0].size(), first[0].size());
}

TEST_F(CardCommands, GenerateStopsOnASampleCardThatDoesNotFit)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TDocument &doc = child->Document();
    // Eight warps repeated five times: the sample card's 144 jacquard needles hold no
    // whole number of them.
    doc.Record().WarpRepeat = 5;
    QString expected;
    ASSERT_FALSE(CheckCardForDesign(8, 5, doc.SampleCard().JacquardCount(), &expected));
    TModalScript script({}); // the generate dialog must not come up
    form->Action("ActBuildPick")->trigger();
    EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
    EXPECT_EQ(ask.Messages, QStringList { expected });
    EXPECT_TRUE(form->CardData().isEmpty());

    // A card that fits again: the build goes on to the generate dialog.
    doc.Record().WarpRepeat = 2;
    ask.Messages.clear();
    bool shown = false;
    TModalScript again({ On<TfrmPutOut>([&shown](TfrmPutOut *d) {
        shown = true;
        d->close();
    }) });
    form->Action("ActBuildPick")->trigger();
    EXPECT_TRUE(again.Done()) << again.Unexpected().join(",").toStdString();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();
}

TEST_F(CardCommands, MakeACardFileForAOneRowHarness)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    const QString file = path("made.DAT");
    TModalScript script({
        On<TFrmSetYangKa>([](TFrmSetYangKa *d) {
            d->findChild<QSpinBox *>(QStringLiteral("EdtWarps"))->setValue(100);
            d->findChild<QCheckBox *>(QStringLiteral("Shift_To_Right"))->setChecked(true);
            d->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        }),
        SaveAs(file, "CEJ160 Files(*.DAT)"),
    });
    form->Action("ActSaveYarn")->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(ask.Messages.isEmpty())
        << ask.Messages.join("\n").toStdString() << script.Unexpected().join(",").toStdString();
    EXPECT_EQ(ReadDefaultWarps(), 100);

    TYangkaImage oneRow;
    ASSERT_TRUE(OneRowSampleCard(100, 8, true, oneRow));
    TMultiByteArray built;
    TCardBuildResult result;
    ASSERT_TRUE(BuildCardData(child->Document().Record(), oneRow, ScanTopLeft, built, result));
    TWenBanIO io;
    SetBuiltCard(io, built, oneRow);
    ASSERT_TRUE(WriteDatCard(io, DatCEJ160, path("ref/made.DAT")));
    EXPECT_EQ(ReadAll(file), ReadAll(path("ref/made.DAT")));
    // The document keeps the sample card laid out for it.
    EXPECT_EQ(child->Document().SampleCard().ColCount(), 18);
}

// Documents without a file are numbered from 1 whatever files are open, a closed one's
// number is taken again, and the sample-card editor and the card viewer name the document
// they work on, all in the chosen language.
TEST_F(CardCommands, UntitledDocumentsAndTheCardWindowsThatNameThem)
{
    const struct {
        const char *action;
        const char *untitled, *editor, *viewer; // as the designer reads them
    } languages[] = {
        { "ActEnglish", "Untitled-", "Sample Card - ", "Card Viewer - " },
        { "ActSimplified_Chinese", "未命名-", "样卡设置 - ", "纹板显示 - " },
    };
    ask.SaveAnswer = TSaveAnswer::No;
    const auto fileNew = [this] {
        TModalScript script({ On<TFrmSetPara>([](TFrmSetPara *d) {
            TNewPatternValues values = d->Values();
            values.Warps = 8; // the default card's 144 needles are 18 repeats
            values.Wefts = 5;
            d->SetValues(values);
            d->accept();
        }) });
        action("ActFileNew")->trigger();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
        return form->ActiveChild();
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(l.action);
        action(l.action)->trigger();
        const QString untitled = QString::fromUtf8(l.untitled);
        ASSERT_NE(form->OpenChild(picture), nullptr);
        TMDIChild *first = fileNew();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Caption(), untitled + "1") << "the first document without a file";
        TMDIChild *second = fileNew();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Caption(), untitled + "2");
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TMDIChild *third = fileNew();
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->Caption(), untitled + "1") << "the number no open document has";
        ASSERT_EQ(form->ActiveChild(), third);

        QString editorTitle;
        TModalScript design({ On<TFrmYangKa>([&](TFrmYangKa *editor) {
            editorTitle = editor->windowTitle();
            editor->reject();
        }) });
        action("ActDesignCard")->trigger();
        EXPECT_TRUE(design.Done()) << design.Unexpected().join(",").toStdString();
        EXPECT_EQ(editorTitle, QString::fromUtf8(l.editor) + untitled + "1");

        QString viewerTitle;
        TModalScript build({
            On<TfrmPutOut>([](TfrmPutOut *d) {
                d->findChild<QPushButton *>(QStringLiteral("BitBtnGenerateWenBan"))->click();
            }),
            On<TFrmWenBan>([&](TFrmWenBan *v) {
                viewerTitle = v->windowTitle();
                v->close();
            }),
        });
        action("ActBuildPick")->trigger();
        EXPECT_TRUE(build.Done()) << build.Unexpected().join(",").toStdString();
        EXPECT_EQ(viewerTitle, QString::fromUtf8(l.viewer) + untitled + "1");
        EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();

        for (TMDIChild *c : form->Children()) {
            c->PatternGrid().ClearModified();
            c->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form->Children().isEmpty());
    }
}

// Build Card and Punch build their cards on the default colour weaves, as they always have,
// while the weaves a designer assigned to the colours stay with the document and its project.
TEST_F(CardCommands, CardCommandsKeepTheWeavesAssignedToTheColours)
{
    TMDIChild *child = form->OpenChild(picture);
    ASSERT_NE(child, nullptr);
    TDocument &doc = child->Document();
    TWeaveArray twill = MakeWeaveArray(3, 3);
    for (int j = 0; j < 3; ++j)
        twill[j][j] = 1;
    const QString weaveFile = path("twill.OVW");
    ASSERT_TRUE(WriteWeaveFile(weaveFile, twill));
    form->Action("ActTechTileWeave")->trigger();
    auto *assign = form->findChild<TFrmTechTileWeave *>();
    ASSERT_NE(assign, nullptr);
    assign->DrawGridWeave()->SetCurrentCell(1, 1); // the second colour
    ASSERT_TRUE(assign->LoadIntoSelected(weaveFile));
    assign->close();
    const TMesh &mesh = doc.Record();
    ASSERT_EQ(mesh.ColorWeaves.length(), 2);

    // The card each command must give: the one built on the default colour weaves.
    const auto defaultCard = [&](const TYangkaImage &sampleCard, int scanStart) {
        TMesh card = mesh;
        card.ColorWeaves = TWeaveList();
        card.ColorWeaveNames = std::make_shared<QStringList>();
        EXPECT_TRUE(SetDefaultColourWeaves(card));
        TMultiByteArray built;
        TCardBuildResult result;
        EXPECT_TRUE(BuildCardData(card, sampleCard, scanStart, built, result));
        return built;
    };
    const QString punched = path("made.DAT");
    ask.SaveAnswer = TSaveAnswer::No; // the built card's viewer closes unsaved
    const struct {
        const char *Action;
        std::vector<TModalScript::Step> Steps;
        std::function<void()> CheckCard;
    } cases[] = {
        { "ActBuildPick",
            { On<TfrmPutOut>([](TfrmPutOut *d) {
                 d->findChild<QPushButton *>(QStringLiteral("BitBtnGenerateWenBan"))->click();
             }),
                On<TFrmWenBan>([](TFrmWenBan *v) { v->close(); }) },
            [&] {
                const TMultiByteArray expected = defaultCard(doc.SampleCard(), ReadScanStartSetting());
                ASSERT_EQ(form->CardData().size(), expected.size());
                for (qsizetype r = 0; r < expected.size(); ++r)
                    EXPECT_EQ(form->CardData()[r], expected[r]) << r;
            } },
        { "ActSaveYarn",
            { On<TFrmSetYangKa>([](TFrmSetYangKa *d) {
                 d->findChild<QSpinBox *>(QStringLiteral("EdtWarps"))->setValue(100);
                 d->findChild<QCheckBox *>(QStringLiteral("Shift_To_Right"))->setChecked(true);
                 d->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
             }),
                SaveAs(punched, "CEJ160 Files(*.DAT)") },
            [&] {
                TYangkaImage oneRow;
                ASSERT_TRUE(OneRowSampleCard(100, 8, true, oneRow));
                TWenBanIO io;
                SetBuiltCard(io, defaultCard(oneRow, ScanTopLeft), oneRow);
                ASSERT_TRUE(WriteDatCard(io, DatCEJ160, path("ref/made.DAT")));
                EXPECT_EQ(ReadAll(punched), ReadAll(path("ref/made.DAT")));
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Action);
        TModalScript script(c.Steps);
        form->Action(c.Action)->trigger();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(",").toStdString();
        EXPECT_TRUE(ask.Messages.isEmpty()) << ask.Messages.join("\n").toStdString();
        c.CheckCard();
        ASSERT_EQ(mesh.ColorWeaves.length(), 2);
        EXPECT_EQ(mesh.ColorWeaves[1], twill);
        EXPECT_EQ(mesh.ColorWeaveNames->value(1), weaveFile);
    }

    // A project saved afterwards keeps the weave and its name.
    ask.DialogAccepts = true;
    ask.DialogType = TSaveFileType::Project;
    ask.DialogFile = path("pattern.ovy");
    ASSERT_TRUE(child->SaveDocument(TSaveCommand::SaveAs));
    const QString saved = child->Caption();
    child->PatternGrid().ClearModified();
    ASSERT_TRUE(form->CloseAllDocuments());
    TMDIChild *again = form->OpenChild(saved);
    ASSERT_NE(again, nullptr);
    const TMesh &read = again->Document().Record();
    ASSERT_GE(read.ColorWeaves.length(), 2);
    EXPECT_EQ(read.ColorWeaves[1], twill);
    EXPECT_EQ(read.ColorWeaveNames->value(1), weaveFile);
}
