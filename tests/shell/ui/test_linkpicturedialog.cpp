// The picture dialog that a link window opens for a side, in the shipped languages: its
// file types are named in the interface language.
#include "shell/ui/linkpicturewindow.h"

#include "core/settings/uitexts.h"
#include "mainwindowfixture.h"
#include "modalscript.h"
#include "shell/pictureformats.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>

#include <algorithm>

namespace {

struct LinkPictureDialog : TMainWindowFixture {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        ShowMainWindow();
    }
    void TearDown() override
    {
        form->SetLanguage(int(ListLanguageFiles().indexOf("English.ini")));
        TMainWindowFixture::TearDown();
    }
    // The file types the dialog of the window's first side lists; the dialog is cancelled.
    static QStringList shownTypes(QWidget &window)
    {
        QStringList types;
        TModalScript script({ On<QFileDialog>([&](QFileDialog *d) {
            types = d->nameFilters();
            d->reject();
        }) });
        auto *open = child<QAction>(&window, "ActOpenLeft");
        EXPECT_NE(open, nullptr);
        if (open)
            open->trigger();
        EXPECT_TRUE(script.Done()) << script.Unexpected().join(u' ').toStdString();
        return types;
    }
    static bool hasChinese(const QString &text)
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
    }
};

} // namespace

// In English no Chinese description is left in the list (the first type, the pattern and the
// weave files were listed in Chinese); in Chinese the list reads as before.
TEST_F(LinkPictureDialog, NamesItsFileTypesInTheChosenLanguage)
{
    TFrmManualLinkPic window(TJoinDirection::LeftRight, ask, form.get());
    window.show();

    QStringList types = shownTypes(window);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_TRUE(types.first().startsWith("All supported files (*.BMP *.JPG")) << types.first().toStdString();
    EXPECT_EQ(types.filter("Pattern files").size(), 1) << types.join(u'\n').toStdString();
    EXPECT_EQ(types.filter("Weave files").size(), 1);
    EXPECT_FALSE(std::any_of(types.begin(), types.end(), hasChinese)) << types.join(u'\n').toStdString();

    form->SetLanguage(int(ListLanguageFiles().indexOf("Zhongwen-Jianti.ini")));
    types = shownTypes(window);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_TRUE(types.first().startsWith(QString::fromUtf8("所有支持文件格式 (*.BMP")))
        << types.first().toStdString();
    EXPECT_EQ(types.filter(QString::fromUtf8("意匠文件")).size(), 1);
    EXPECT_EQ(types.filter(QString::fromUtf8("组织文件")).size(), 1);
}
