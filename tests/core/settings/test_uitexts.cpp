#include "bench/biglanguagefile.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include "testutil.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
// A private language folder and settings file.
struct LanguageFixture : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        QDir(dir.path()).mkdir("Language");
        Folders().LanguageDir = dir.filePath("Language") + "/";
        Folders().ConfigIniPath = dir.filePath("Config.Ini");
    }
    void language(const char *name, const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteAll(Folders().LanguageDir + name, bytes));
    }
};
} // namespace

// The built-in texts are English.ini's lines, made into a table when the program is built.
TEST(UiTexts, BuiltInDefaults)
{
    ASSERT_GE(BuiltInUiTexts().size(), 669u);
    EXPECT_STREQ(BuiltInUiTexts().front().Section, "MainMenu");
    EXPECT_STREQ(BuiltInUiTexts().front().Key, "Menu_File");
    struct Case {
        const char *key, *text;
    } cases[] = {
        { "Fill_Area", "Fill Area" },
        { "Zoom_In", "Zoom In" },
        { "zoom_in", "Zoom In" },
        { "MENU_FILE", "File(&F)" },
        { "New", "New" },
        { "Save", "Save..." },
        { "Window_MinimizeAll", "Minimize All" },
        { "Anti_Clockwise_90__Degrees", "90(Anti-Clockwise) Degrees" },
        { "Dispaly_Navigator", "Display Navigator" },
        { "PatternCellVertSize", " Vertically:" },
        { "FileNameIsEmpty", "The path must not be empty." },
        { "BmpDifferent", "The pictures differ in size, so they cannot be merged." },
        { "FileHasModified", "Save the changes to %1 before closing?" },
        { "UnilitedName", "Untitled-" },
        { "Ruber", "Rubber" },
        { "Set_TWAIN", "" },
        { "", "" },
        { "NoSuchKey", "" },
        { "ApplicationName", "Dorwen CAD" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuiltInUiText(c.key), QString::fromUtf8(c.text)) << c.key;

    QSet<QString> seen; // every key once in its section, whatever its case
    for (const TUiTextDefault &t : BuiltInUiTexts()) {
        const QString name = QString("%1/%2").arg(t.Section, t.Key).toLower();
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }

    // A key standing in several sections has each section's text; elsewhere the first.
    const struct {
        const char *section, *key, *text;
    } inSections[] = {
        { "MainMenu", "Open", "Open" },
        { "SampleCard", "Open", "Open(&O)" },
        { "samplecard", "OPEN", "Open(&O)" },
        { "CardViewer", "Open", "Open Card" },
        { "NoSuchSection", "Open", "Open" },
        { "SampleCard", "Zoom_In", "Zoom In" },
        { "SampleCard", "NoSuchKey", "" },
    };
    for (const auto &c : inSections)
        EXPECT_EQ(BuiltInUiText(c.section, c.key), QString::fromUtf8(c.text)) << c.section << "/" << c.key;
}

// What an English user reads is spelt right and written in whole sentences: none of the
// slips the texts once had, no sentence run into the next without its space, and a weaver's
// words rather than the loan words and program names the texts once had (Jiansi for binding
// points, sketch for an outline, shadow for shading, TWAIN_32 for the scanner).
TEST(UiTexts, EnglishIsSpeltRight)
{
    static const QRegularExpression slips(
        QStringLiteral("Untiled|Ruber\\b|Pallete|Libaray|WantOnly|Wantonly|MinimizeAll|Hight|Eual|sucessful|["
                       "Ss]pecied|[Mm]aped|"
                       "Poitn|not can |has Opened|Path not Null|Jiansi|Sketch|sketch|Shadow|TWAIN|"
                       "Word Margin|UnderLine|StrikeOut|Of Page|Are you sure you want to save"));
    static const QRegularExpression runOn(QStringLiteral("[a-z][?!.][A-Z]"));
    for (const TUiTextDefault &t : BuiltInUiTexts()) {
        const QString text = QString::fromUtf8(t.Text);
        EXPECT_FALSE(slips.match(text).hasMatch()) << t.Section << "/" << t.Key << ": " << t.Text;
        EXPECT_FALSE(runOn.match(text).hasMatch()) << t.Section << "/" << t.Key << ": " << t.Text;
    }
}

TEST_F(LanguageFixture, LookupWithoutAFileGivesTheBuiltInTexts)
{
    OpenLanguageFile(); // the folder is empty: no file is chosen
    EXPECT_TRUE(Folders().LanguageFileName.isEmpty());
    EXPECT_EQ(Folders().LanguageIni, nullptr);
    EXPECT_EQ(GetUiString(UiKey::MainMenu::Menu_Edit), "Edit(&E)");
    EXPECT_EQ(GetUiMessage(UiKey::String::ColName), "Warps:");
    const QString unknownKey = QStringLiteral("Unknown_Key");
    EXPECT_EQ(GetUiString(QStringLiteral("Any"), unknownKey), "");
    EXPECT_EQ(Folders().CurrentDir, Folders().LanguageDir)
        << "relative names resolve from the language folder";
}

TEST_F(LanguageFixture, FileOverridesAndFallBacks)
{
    language("Alpha.ini",
        "[MainMenu]\nZoom_In=Plus grand\nUndo='Annuler'\nOwn_Key=it's mine\n"
        "Save=\"  Enregistrer  \"\n[String]\nColName=Chaînes:\n");
    OpenLanguageFile();
    ASSERT_EQ(Folders().LanguageFileName, "Alpha.ini");
    struct Case {
        const char *section, *key, *text;
    } cases[] = {
        { "MainMenu", "Zoom_In", "Plus grand" },
        { "mainmenu", "ZOOM_IN", "Plus grand" },
        { "MainMenu", "Undo", "Annuler" }, // quotes removed
        { "MainMenu", "Own_Key", "its mine" }, // every single quote removed
        { "MainMenu", "Save", "  Enregistrer  " },
        { "MainMenu", "Zoom_Out", "Zoom Out" }, // key missing: built-in
        { "Tools", "Zoom_In", "Zoom In" }, // section missing: built-in
        { "String", "ColName", "Chaînes:" },
        { "String", "Nothing", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetUiString(c.section, c.key), QString::fromUtf8(c.text)) << c.section << "/" << c.key;
}

TEST_F(LanguageFixture, SortedChoiceAndIndexOutOfRange)
{
    language("b.ini", "[S]\nk=b\n");
    language("A.ini", "[S]\nk=A\n");
    language("c.INI", "[S]\nk=c\n");
    language("notes.txt", "");
    QDir(Folders().LanguageDir).mkdir("d.ini"); // a folder is not a language file
    EXPECT_EQ(ListLanguageFiles(), (QStringList { "A.ini", "b.ini", "c.INI" }));
    const QString ownKey = QStringLiteral("k"); // a key of these files only
    struct Case {
        int index;
        const char *file;
    } cases[] = { { 0, "A.ini" }, { 1, "b.ini" }, { 2, "c.INI" }, { 3, "" }, { -1, "" }, { 99, "" } };
    for (const Case &c : cases) {
        WriteLanguageIndex(c.index);
        OpenLanguageFile();
        EXPECT_EQ(Folders().LanguageFileName, c.file) << c.index;
        EXPECT_EQ(GetUiString(QStringLiteral("S"), ownKey), QString(c.file).left(1)) << c.index;
    }
    EXPECT_TRUE(ReadAll(Folders().ConfigIniPath).contains("[Language]\nLanuage=99\n"));
}

TEST_F(LanguageFixture, MissingFolderKeepsThePreviousChoice)
{
    language("One.ini", "[S]\nk=one\n");
    OpenLanguageFile();
    ASSERT_EQ(Folders().LanguageFileName, "One.ini");
    const QString current = Folders().CurrentDir;
    Folders().LanguageDir = dir.filePath("Gone") + "/";
    WriteLanguageIndex(5);
    SelectLanguageFile(5);
    EXPECT_EQ(Folders().LanguageFileName, "One.ini");
    EXPECT_EQ(Folders().CurrentDir, current);
}

TEST_F(LanguageFixture, ShippedFilesCoverEveryKey)
{
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    const QStringList files = ListLanguageFiles();
    ASSERT_EQ(files, (QStringList { "English.ini", "Zhongwen-Fanti.ini", "Zhongwen-Jianti.ini" }));
    QSet<QString> all;
    for (const TUiTextDefault &t : BuiltInUiTexts())
        all.insert(QString(t.Key).toLower());
    for (const QString &file : files) {
        const QString text = TIniFile::DecodeText(ReadAll(Folders().LanguageDir + file));
        QSet<QString> keys;
        for (const QString &line : text.split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq <= 0 || line.startsWith(';'))
                continue;
            const QString key = line.left(eq);
            ASSERT_TRUE(all.contains(key.toLower())) << file.toStdString() << ": " << key.toStdString();
            keys.insert(key.toLower());
        }
        EXPECT_EQ(keys, all) << file.toStdString();
    }
    // The menu's positions: 0 English, 1 Traditional Chinese, 2 Simplified Chinese.
    const struct {
        int index;
        const char *menuFile;
    } cases[] = { { 0, "File(&F)" }, { 1, "文件(&F)" }, { 2, "文件(&F)" } };
    for (const auto &c : cases) {
        WriteLanguageIndex(c.index);
        OpenLanguageFile();
        EXPECT_EQ(GetUiString(UiKey::MainMenu::Menu_File), QString::fromUtf8(c.menuFile));
    }
    WriteLanguageIndex(1);
    OpenLanguageFile();
    EXPECT_EQ(GetUiMessage(UiKey::String::ErrorHint), QStringLiteral("錯誤提示"));
    WriteLanguageIndex(2);
    OpenLanguageFile();
    EXPECT_EQ(GetUiMessage(UiKey::String::ErrorHint), QStringLiteral("错误提示"));
    EXPECT_EQ(GetUiMessage(UiKey::String::FileNameIsEmpty), QStringLiteral("    路径不能为空    "));
}

// Windows look their texts up in their own sections (the main window in "MainMenu" and
// "Tools", the card-making dialog in "Set_Pattern", the rotation dialog in
// "RotatePicture"): every shipped file holds the same keys in the same sections, and the
// Chinese files translate the keys those windows ask for there.
TEST_F(LanguageFixture, ShippedFilesHoldTheKeysWhereTheWindowsLookThemUp)
{
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    const auto pairs = [](const QString &file) {
        QStringList out;
        QString section;
        for (const QString &line : TIniFile::DecodeText(ReadAll(Folders().LanguageDir + file)).split('\n')) {
            if (line.startsWith('['))
                section = line.mid(1, line.indexOf(']') - 1);
            else if (line.indexOf('=') > 0 && !line.startsWith(';'))
                out << section + "/" + line.left(line.indexOf('='));
        }
        return out;
    };
    const QStringList english = pairs("English.ini");
    EXPECT_EQ(pairs("Zhongwen-Fanti.ini"), english);
    EXPECT_EQ(pairs("Zhongwen-Jianti.ini"), english);

    const struct {
        const char *section, *key, *simplified;
    } cases[] = {
        { "MainMenu", "Clear_All", "清空" },
        { "ReduceColor", "Clear_All", "清空" },
        { "Set_Pattern", "Hooks", "针数" },
        { "Set_Pattern", "Direction", "方向" },
        { "Set_Pattern", "Shift_To_Right", "靠向右边" },
        { "RotatePicture", "Clockwise", "度(顺时针)" },
        { "RotatePicture", "Anti_Clockwise", "度(逆时针)" },
    };
    WriteLanguageIndex(2);
    OpenLanguageFile();
    ASSERT_EQ(Folders().LanguageFileName, "Zhongwen-Jianti.ini");
    for (const auto &c : cases)
        EXPECT_EQ(GetUiString(c.section, c.key), QString::fromUtf8(c.simplified))
            << c.section << "/" << c.key;
    WriteLanguageIndex(1);
    OpenLanguageFile();
    for (const auto &c : cases)
        EXPECT_NE(GetUiString(c.section, c.key), BuiltInUiText(c.key)) << c.section << "/" << c.key;
}

// A translated message keeps the placeholders of the built-in text: a lost or extra %N
// would show the number or put a value in the wrong place once the text is filled in.
TEST_F(LanguageFixture, ShippedMessagesKeepTheirPlaceholders)
{
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    const auto placeholders = [](const QString &text) {
        QSet<QString> out;
        static const QRegularExpression re(QStringLiteral("%[1-9]"));
        for (auto it = re.globalMatch(text); it.hasNext();)
            out.insert(it.next().captured());
        return out;
    };
    for (int index : { 0, 1, 2 }) {
        WriteLanguageIndex(index);
        OpenLanguageFile();
        ASSERT_FALSE(Folders().LanguageFileName.isEmpty());
        for (const TUiTextDefault &t : BuiltInUiTexts())
            EXPECT_EQ(placeholders(GetUiString(QString::fromUtf8(t.Section), t.Key)),
                placeholders(QString::fromUtf8(t.Text)))
                << Folders().LanguageFileName.toStdString() << ": " << t.Section << "/" << t.Key;
    }
    // Messages come in the chosen language; a text that starts with a quote keeps it.
    WriteLanguageIndex(2);
    OpenLanguageFile();
    EXPECT_EQ(
        GetUiMessage(UiKey::String::CardHeaderShort).arg("EP"), QStringLiteral("EP文件比其文件头还短。"));
    EXPECT_EQ(GetUiMessage(UiKey::String::NotControllerCardFormat).arg(".ABC"),
        QStringLiteral("“.ABC”不是控制器的纹板格式。"));
    WriteLanguageIndex(0);
    OpenLanguageFile();
    EXPECT_EQ(GetUiMessage(UiKey::String::NotControllerCardFormat).arg(".ABC"),
        "\".ABC\" is not a controller card format.");
}

// The texts a designer reads in the three shipped files, by key: the weaver's English of the
// technique commands and the text dialog, page n of N, the cell count of the statistics, error
// boxes that say Error and questions that ask; in Chinese card making (制版) apart from card
// generation (生成纹板), the guide-line fault said the right way round, and the windows' own
// names on the commands that open them (降色, 叠色, 显示颜色比例, 回位模式).
TEST_F(LanguageFixture, ShippedTextsByKey)
{
    Folders().LanguageDir = QStringLiteral(DORWEN_SOURCE_RESOURCES) + "/Language/";
    const struct {
        const char *section, *key, *english, *traditional, *simplified;
    } cases[] = {
        { "MainMenu", "Manual_Jiansi", "Manual Binding Points", "手動間絲", "手动间丝" },
        { "MainMenu", "Auto_Jiansi", "Automatic Binding Points", "自動間絲", "自动间丝" },
        { "MainMenu", "Tabby_Sketch", "Plain-weave Outline", "平紋勾邊", "平纹勾边" },
        { "MainMenu", "Multi_Sketch", "Multi-needle Outline", "多重勾邊", "多重勾边" },
        { "MainMenu", "Shadow", "Shading", "陰影", "阴影" },
        { "String", "TabbySketchCaption", "Plain-weave Outline", "平紋勾邊", "平纹勾边" },
        { "String", "MultiSketchCaption", "Multi-needle Outline", "多針梭勾邊", "多针梭勾边" },
        { "String", "ShadowCaption", "Shading", "影光", "影光" },
        { "MainMenu", "Select_TWAIN_32_Source", "Select Scanner Source", "選擇TWAIN_32掃描源",
            "选择TWAIN_32扫描源" },
        { "Insert_Word", "Word_Margin", "Character Spacing", "字間距", "字间距" },
        { "Insert_Word", "UnderLine", "Underline", "下劃線", "下划线" },
        { "Insert_Word", "StrikeOut", "Strikeout", "刪除線", "删除线" },
        { "PrintPreview", "Page_Number", "Page", "第", "第" },
        { "PrintPreview", "Page", "of %1", "頁，共 %1 頁", "页，共 %1 页" },
        { "String", "ColorPointCount", "Cell Count", "總點數", "总点数" },
        { "String", "FileHasModified", "Save the changes to %1 before closing?",
            "「%1」已修改，關閉前是否保存？", "“%1”已修改，关闭前是否保存？" },
        { "String", "ErrorCaption", "Error", "錯誤", "错误" },
        { "String", "ConfigHint", "Confirm", "確認", "确认" },
        { "String", "WarningCaption", "Warning", "警告", "警告" },
        { "MainMenu", "Punch", "Punch", "製版", "制版" },
        { "MainMenu", "Build_Card", "Build Card", "生成紋板", "生成纹板" },
        { "String", "TwoPoitnNotInOneRect", "The two points are not in one picture.", "兩點不在同一圖像中",
            "两点不在同一图像中" },
        { "MainMenu", "Reduce_Color", "Reduce Color", "降色", "降色" },
        { "ReduceColor", "Reduce_Color_Caption", "Reduce Color", "降色", "降色" },
        { "ReduceColor", "Covering_Color", "Covering Color", "疊色", "叠色" },
        { "String", "ManualCombineColor", "Manual Covered Color", "手動疊色", "手动叠色" },
        { "String", "AutomaticCombineColor", "Auto Covered Color", "自動疊色", "自动叠色" },
        { "MainMenu", "Total_Color_Percent", "Total Color Percent", "顯示顏色比例", "显示颜色比例" },
        { "MainMenu", "Repeat_Layout", "Repeat Layout", "回位模式", "回位模式" },
        { "MergePic", "Caption", "Repeat Layout", "回位模式", "回位模式" },
    };
    for (int index : { 0, 1, 2 }) {
        WriteLanguageIndex(index);
        OpenLanguageFile();
        ASSERT_FALSE(Folders().LanguageFileName.isEmpty());
        for (const auto &c : cases) {
            const char *expected[] = { c.english, c.traditional, c.simplified };
            EXPECT_EQ(GetUiString(c.section, c.key), QString::fromUtf8(expected[index]))
                << Folders().LanguageFileName.toStdString() << ": " << c.section << "/" << c.key;
        }
    }
}

// Lookups parse the language file once, and still see a change to it.
TEST_F(LanguageFixture, LookupsParseTheFileOnceAndSeeItsChanges)
{
    language("Alpha.ini", "[MainMenu]\nZoom_In=Plus grand\n[String]\nColName=Chaines:\n");
    OpenLanguageFile();
    const IniCounts counts;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(GetUiString(UiKey::MainMenu::Zoom_In), "Plus grand");
        EXPECT_EQ(GetUiString(UiKey::MainMenu::Zoom_Out), "Zoom Out");
        EXPECT_EQ(GetUiMessage(UiKey::String::ColName), "Chaines:");
    }
    EXPECT_EQ(counts.parsed(), 1u);
    language("Alpha.ini", "[MainMenu]\nZoom_In=Plus petit\n[String]\nColName=Chaines:\n");
    EXPECT_EQ(GetUiString(UiKey::MainMenu::Zoom_In), "Plus petit");
}

// Texts are looked up on worker threads too (a card band's failure, a step file's write):
// while the file changes under them and the language is chosen anew, every lookup gives
// one of the file's texts or the built-in one.
TEST_F(LanguageFixture, LookupsFromSeveralThreadsWhileTheFileChanges)
{
    language("Alpha.ini", "[MainMenu]\nZoom_In=Plus grand 0\n");
    OpenLanguageFile();
    std::atomic<bool> stop { false };
    std::atomic<int> odd { 0 };
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                const QString text = GetUiString(UiKey::MainMenu::Zoom_In);
                if (!text.startsWith(QStringLiteral("Plus grand")) && text != QStringLiteral("Zoom In"))
                    ++odd;
            }
        });
    for (int i = 1; i <= 60; ++i) {
        language("Alpha.ini", "[MainMenu]\nZoom_In=Plus grand " + QByteArray::number(i) + "\n");
        if (i % 10 == 0)
            OpenLanguageFile();
    }
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(odd.load(), 0);
}

// A 15 MB language file (5,000 sections of 100 texts), installed some time ago: a hundred
// lookups parse it once.
TEST_F(LanguageFixture, LargeLanguageFile)
{
    int keys = 0;
    const QByteArray text = bench::BigLanguageText(keys);
    ASSERT_GE(text.size(), 15 * 1024 * 1024);
    ASSERT_LT(text.size(), TIniFile::MaxLanguageFileSize);
    language("Big.ini", text);
    ASSERT_TRUE(AgeFile(Folders().LanguageDir + "Big.ini", 3600));
    OpenLanguageFile();
    ASSERT_EQ(Folders().LanguageFileName, "Big.ini");
    const IniCounts counts;
    for (int i = 0; i < 100; ++i) {
        const int key = int(std::int64_t(i) * (keys - 1) / 99);
        const QString section = QStringLiteral("section%1").arg(key / 100);
        const QString name = QStringLiteral("KEY_%1").arg(key);
        EXPECT_EQ(GetUiString(section, name), QString("Caption text of key number %1").arg(key));
    }
    const QString zoomIn = QStringLiteral("Zoom_In"); // a built-in key in a section of the file
    EXPECT_EQ(GetUiString(QStringLiteral("Section0"), zoomIn), "Zoom In");
    EXPECT_EQ(counts.parsed(), 1u);
}
