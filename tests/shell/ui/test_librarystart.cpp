// The library browsers at the program's start: the main window comes up before the weave
// library reads its files and builds its thumbnails, and whatever asks the browser before
// then gets the folder listed at once, the same as if it had been listed from the start.
#include "shell/ui/browseview.h"
#include "shell/ui/libraryframe.h"
#include "shell/ui/mainwindow.h"

#include "freshhome.h"
#include "mainwindowfixture.h"
#include "shell/libraryfolders.h"
#include "shell/pictureformats.h"
#include "weave/weavearray.h"
#include "weave/weavefile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
struct LibraryStart : TMainWindowFixture {
    TFreshHome fresh;

    void SetUp() override { RegisterPictureFormats(); }
};

// Thumbnails that exist as widgets, counted without asking the browser (which would list
// the folder).
qsizetype builtThumbnails(const TBrowseImage &browse)
{
    return browse.findChildren<TDrawImage *>().size();
}

void writeWeaves(const QTemporaryDir &dir, const QStringList &names)
{
    TWeaveArray cells = MakeWeaveArray(2, 2, 0);
    cells[0][0] = 1;
    for (const QString &name : names)
        ASSERT_TRUE(WriteWeaveFile(dir.filePath(name), cells));
}
} // namespace

// Building the main window reads no thumbnail; once it is shown the weave library lists
// the starter weaves, the same files a browser listing the folder at once finds.
TEST_F(LibraryStart, WeaveThumbnailsAreBuiltAfterTheWindowShows)
{
    form = std::make_unique<TMainForm>();
    form->SetQuestions(&ask);
    TBrowseAll *weaves = form->LibraryBrowser()->BrowseWeave;
    EXPECT_TRUE(weaves->FillPending());
    EXPECT_EQ(builtThumbnails(*weaves), 0) << "no thumbnail before the window shows";

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !weaves->FillPending(); }))
        << "the thumbnails follow the window without anything asking for them";
    EXPECT_EQ(builtThumbnails(*weaves), qsizetype(StarterWeaveNames().size()));

    TBrowseAll direct;
    direct.SetThumbSize(weaves->Layout().ThumbWidth, weaves->Layout().ThumbHeight);
    direct.SetMargin(weaves->Layout().Margin);
    direct.SetCaptions(true);
    direct.show();
    direct.SetFolder(form->LibraryBrowser()->CurrentWeaveLibrary());
    EXPECT_FALSE(direct.FillPending()) << "a browser on screen lists a folder at once";
    EXPECT_EQ(weaves->Files(), direct.Files());
    ASSERT_EQ(weaves->Thumbnails().size(), direct.Thumbnails().size());
    for (qsizetype i = 0; i < direct.Thumbnails().size(); ++i)
        EXPECT_EQ(
            weaves->Thumbnails().at(i)->Thumbnail().Picture, direct.Thumbnails().at(i)->Thumbnail().Picture)
            << i;
}

// A browser not shown yet lists its folder on the first question, whichever it is, and
// answers it as a browser listed from the start does.
TEST(LibraryBrowserOnDemand, EveryQuestionListsTheFolderFirst)
{
    QTemporaryDir dir;
    // Seven weaves take four rows of two at this size: more than the height, so the list scrolls.
    writeWeaves(dir, { "a.ovw", "b.ovw", "c.ovw", "d.ovw", "e.ovw", "f.ovw", "g.ovw" });
    const QString added = dir.filePath("h.ovw");
    const struct {
        const char *question;
        std::function<bool(TBrowseAll &)> answered;
    } cases[] = {
        { "Files", [](TBrowseAll &b) { return b.Files().size() == 7; } },
        { "Thumbnails", [](TBrowseAll &b) { return b.Thumbnails().size() == 7; } },
        { "Selected", [](TBrowseAll &b) { return b.Selected() == nullptr; } },
        { "SelectedFile", [](TBrowseAll &b) { return b.SelectedFile().isEmpty(); } },
        { "Rows", [](TBrowseAll &b) { return b.Rows() == 4; } },
        { "Columns", [](TBrowseAll &b) { return b.Columns() == 2; } },
        { "ScrollBar",
            [](TBrowseAll &b) {
                return b.ScrollBar()->isEnabled() && b.ScrollBar()->maximum() == 4 * 123 - 300 + 3;
            } },
        { "ClearSelection",
            [](TBrowseAll &b) {
                b.ClearSelection();
                return true;
            } },
        // A file saved into the folder before it was listed shows, selected.
        { "ShowFile",
            [&added](TBrowseAll &b) {
                b.ShowFile(added);
                const bool shown = b.SelectedFile() == added && b.Files().size() == 8;
                QFile::remove(added);
                return shown;
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        if (QLatin1String(c.question) == QLatin1String("ShowFile"))
            writeWeaves(dir, { "h.ovw" });
        TBrowseAll browse;
        browse.resize(250, 300);
        browse.SetFolder(dir.path());
        EXPECT_TRUE(browse.FillPending());
        EXPECT_EQ(builtThumbnails(browse), 0);
        EXPECT_TRUE(c.answered(browse));
        EXPECT_FALSE(browse.FillPending());
        EXPECT_GE(builtThumbnails(browse), 7);
    }
}
