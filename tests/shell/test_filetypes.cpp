#include "shell/filetypes.h"

#include "core/settings/inifile.h"
#include "testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A private data and config home, the program at a path of the test's choosing, and no MIME
// cache rebuild unless a test asks for one.
struct FileTypeFixture : ::testing::Test {
    QTemporaryDir dir;
    TFileTypeRoots roots;
    void SetUp() override
    {
        roots.DataHome = dir.filePath("data");
        roots.ConfigHome = dir.filePath("config");
        roots.ProgramPath = "/opt/dorwen cad/bin/dorwen-cad";
        roots.UpdateMimeDatabase.clear();
    }
    QString package() const { return roots.DataHome + "/mime/packages/dorwen-cad.xml"; }
    QString desktop() const { return roots.DataHome + "/applications/dorwen-cad.desktop"; }
    QString mimeApps() const { return roots.ConfigHome + "/mimeapps.list"; }
    QString defaultOf(const QString &type) const
    {
        return TIniFile(mimeApps()).ReadString("Default Applications", type, "-");
    }
    // Every file under the test's folder, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[path] = ReadAll(path);
        }
        return all;
    }
};
} // namespace

TEST_F(FileTypeFixture, RegisteringWritesOurPackageDesktopFileAndDefault)
{
    EXPECT_FALSE(IsFileTypeRegistered(".QS", roots));
    ASSERT_TRUE(RegisterFileType(".qs", true, roots));
    EXPECT_TRUE(IsFileTypeRegistered(".QS", roots));
    EXPECT_TRUE(IsFileTypeRegistered("qs", roots)) << "with or without the dot, any case";
    EXPECT_FALSE(IsFileTypeRegistered(".EP", roots));

    const QByteArray xml = ReadAll(package());
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-dorwen-qs\">")) << xml.constData();
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.qs\" weight=\"60\"/>")) << xml.constData();
    EXPECT_FALSE(xml.contains("case-sensitive"));
    EXPECT_EQ(defaultOf("application/x-dorwen-qs"), "dorwen-cad.desktop;");
    const QByteArray entry = ReadAll(desktop());
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/dorwen cad/bin/dorwen-cad\" %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-dorwen-qs;\n")) << entry.constData();

    // A second type joins the same package and desktop file.
    ASSERT_TRUE(RegisterFileType(".JC5", true, roots));
    EXPECT_TRUE(IsFileTypeRegistered(".QS", roots));
    EXPECT_TRUE(IsFileTypeRegistered(".JC5", roots));
    EXPECT_TRUE(
        ReadAll(desktop()).contains("\nMimeType=application/x-dorwen-jc5;application/x-dorwen-qs;\n"));
}

TEST_F(FileTypeFixture, UnregisteringTakesOutOnlyOurEntries)
{
    const QByteArray planted = "# the user's own\n[Default Applications]\n"
                               "application/x-dorwen-ep=other-cad.desktop;\n"
                               "text/plain=editor.desktop;\n\n[Added Associations]\n"
                               "application/x-dorwen-qs=viewer.desktop;\n";
    ASSERT_TRUE(QDir().mkpath(roots.ConfigHome));
    ASSERT_TRUE(WriteAll(mimeApps(), planted));

    ASSERT_TRUE(RegisterFileType(".QS", true, roots));
    ASSERT_TRUE(RegisterFileType(".QS", false, roots));
    EXPECT_FALSE(IsFileTypeRegistered(".QS", roots));
    EXPECT_EQ(ReadAll(mimeApps()), planted) << "every other line as it was";
    EXPECT_FALSE(QFile::exists(package())) << "no type of ours is left";
    EXPECT_FALSE(QFile::exists(desktop()));

    // Registering over another program's default puts ours first and keeps theirs behind;
    // unregistering gives theirs back.
    ASSERT_TRUE(RegisterFileType(".EP", true, roots));
    EXPECT_EQ(defaultOf("application/x-dorwen-ep"), "dorwen-cad.desktop;other-cad.desktop;");
    ASSERT_TRUE(RegisterFileType(".EP", false, roots));
    EXPECT_EQ(ReadAll(mimeApps()), planted);

    // Unregistering a type that is not ours leaves another program's default alone and
    // writes nothing.
    const QMap<QString, QByteArray> before = files();
    ASSERT_TRUE(RegisterFileType(".EP", false, roots));
    ASSERT_TRUE(RegisterFileType(".JC5", false, roots));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(defaultOf("application/x-dorwen-ep"), "other-cad.desktop;");
}

TEST_F(FileTypeFixture, AnExtensionWithoutARowIsNeitherReportedNorWritten)
{
    for (const char *ext : { ".XYZ", "", ".", ".qs.bak" }) {
        EXPECT_TRUE(RegisterFileType(ext, true, roots)) << ext;
        EXPECT_FALSE(IsFileTypeRegistered(ext, roots)) << ext;
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(FileTypeMimeType(".XYZ"), QString());
}

// The Exec line must start the program whatever its path holds: the desktop-entry rules
// quote the path, escape ", `, $ and \ inside the quotes, escape every backslash again as
// the value's own escape, and double %.
TEST(DesktopExecLine, QuotesAndEscapesThePath)
{
    const struct {
        const char *path;
        const char *line;
    } cases[] = {
        { "/usr/bin/dorwen-cad", R"("/usr/bin/dorwen-cad" %f)" },
        { "/home/a b/$HOME/cad", R"("/home/a b/\\$HOME/cad" %f)" },
        { R"(/x/say "hi"/cad)", R"("/x/say \\"hi\\"/cad" %f)" },
        { "/x/`id`/cad", R"("/x/\\`id\\`/cad" %f)" },
        { R"(/x/back\slash)", R"("/x/back\\\\slash" %f)" },
        { "/x/100%/cad", R"("/x/100%%/cad" %f)" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopExecLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.line)) << c.path;
}

// Our package and mimeapps.list may be damaged by hand or by another program: what can be
// read is kept, ours is written afresh, and what cannot be written is reported unchanged.
TEST_F(FileTypeFixture, DamagedFilesAreReadBoundedAndOursRewritten)
{
    ASSERT_TRUE(QDir().mkpath(roots.DataHome + "/mime/packages"));
    ASSERT_TRUE(QDir().mkpath(roots.ConfigHome));
    for (const QByteArray &damage :
        { QByteArray("<mime-info><mime-type type=\"application/x-dorwen-ep\"><glob pattern=\"*.ep\"/>"),
            QByteArray("\xff\xfe garbage \x00\x01", 14), QByteArray(2 * 1024 * 1024, 'x') }) {
        ASSERT_TRUE(WriteAll(package(), damage));
        ASSERT_TRUE(RegisterFileType(".QS", true, roots));
        EXPECT_TRUE(IsFileTypeRegistered(".QS", roots));
        const QByteArray xml = ReadAll(package());
        EXPECT_TRUE(xml.startsWith("<?xml")) << xml.left(40).constData();
        EXPECT_LT(xml.size(), 4096);
    }
    // The entry read before the damage stays ours.
    ASSERT_TRUE(WriteAll(
        package(), "<mime-info><mime-type type=\"application/x-dorwen-ep\"><glob pattern=\"*.ep\"/>"));
    ASSERT_TRUE(RegisterFileType(".QS", true, roots));
    EXPECT_TRUE(ReadAll(package()).contains("application/x-dorwen-ep"));

    // Lines of another encoding are kept (as text), ours added.
    QStringEncoder gbk("GBK");
    const QByteArray foreign
        = "[Default Applications]\n" + QByteArray(gbk(u"text/x-说明=看图.desktop;")) + "\n";
    ASSERT_TRUE(WriteAll(mimeApps(), foreign));
    ASSERT_TRUE(RegisterFileType(".JC5", true, roots));
    EXPECT_EQ(
        TIniFile(mimeApps()).ReadString("Default Applications", u"text/x-说明"_qs, "-"), u"看图.desktop;"_qs);
    EXPECT_TRUE(IsFileTypeRegistered(".JC5", roots));

    // A mimeapps.list beyond what a settings file can be is refused, reported, unchanged.
    const QByteArray huge = "[Default Applications]\n" + QByteArray(9 * 1024 * 1024, '#') + "\n";
    ASSERT_TRUE(WriteAll(mimeApps(), huge));
    QString error;
    EXPECT_FALSE(RegisterFileType(".EP", true, roots, &error));
    EXPECT_TRUE(error.contains(mimeApps())) << error.toStdString();
    EXPECT_EQ(ReadAll(mimeApps()), huge);
}

TEST_F(FileTypeFixture, TheMimeCacheIsRebuiltAndItsFailureReported)
{
    roots.UpdateMimeDatabase = "update-mime-database";
    QString error;
    ASSERT_TRUE(RegisterFileType(".QS", true, roots, &error)) << error.toStdString();
    // The cache the desktop reads now knows the type by its glob.
    EXPECT_TRUE(ReadAll(roots.DataHome + "/mime/globs2").contains("application/x-dorwen-qs:*.qs"));

    for (const char *program : { "false", "/no/such/update-mime-database" }) {
        roots.UpdateMimeDatabase = program;
        error.clear();
        EXPECT_FALSE(RegisterFileType(".EP", true, roots, &error)) << program;
        EXPECT_TRUE(error.contains(program)) << error.toStdString();
        // What could be written is written: registering again finds the package done.
        EXPECT_TRUE(IsFileTypeRegistered(".EP", roots)) << program;
        roots.UpdateMimeDatabase.clear();
        ASSERT_TRUE(RegisterFileType(".EP", false, roots)) << program;
    }
}

namespace {
// The shared MIME database of the system, rebuilt in a folder of the test's own with the
// packages given beside it, and the types a desktop program built on Qt reads from it.
struct TMimeDatabase {
    QTemporaryDir dir;
    QString SystemPackage = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");

    QString Share() const { return dir.filePath("share"); }
    // share/mime/packages holds the system's package and ours; false with the reason.
    bool Build(const QStringList &packages, QString &why) const
    {
        const QString folder = Share() + "/mime/packages";
        if (!QDir().mkpath(folder))
            return false;
        for (const QString &p : QStringList { SystemPackage } + packages)
            if (!QFile::copy(p, folder + "/" + QFileInfo(p).fileName())) {
                why = "cannot copy " + p;
                return false;
            }
        QProcess update;
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.start("update-mime-database", { Share() + "/mime" });
        if (!update.waitForFinished(60000) || update.exitCode() != 0) {
            why = QString::fromLocal8Bit(update.readAll()) + update.errorString();
            return false;
        }
        return true;
    }
    // "<file>: <by contents> <by name>", one line per file, in one string for a readable
    // failure.
    QString TypesOf(const QStringList &files, const QString &dataHome) const
    {
        QProcess ask;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_DIRS", Share());
        env.insert("XDG_DATA_HOME", dataHome);
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        ask.setProcessEnvironment(env);
        ask.start(MIMETYPEOF_EXE, files);
        if (!ask.waitForFinished(60000))
            return "no answer";
        QStringList lines = QString::fromUtf8(ask.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size() && i < files.size(); ++i)
            lines[i] = QFileInfo(files[i]).fileName() + ": " + lines[i];
        return lines.join('\n');
    }
};
} // namespace

// The shared database gives "*.qs" to SPARQL queries as well: our package, the system's one
// and the one registered for the user alike, must win a card file by its name and by its
// contents. A part of a split JC5 card has no JC5 name and is known by its first bytes.
TEST_F(FileTypeFixture, CardFilesKeepOurTypesBesideTheSharedDatabase)
{
    TMimeDatabase system;
    if (!QFile::exists(system.SystemPackage)
        || QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "no shared MIME database";
    const struct {
        const char *file;
        QByteArray bytes;
        const char *byContents;
        const char *byName;
    } cases[] = {
        { "card.qs", QByteArray("(u\0\0\0\0Card\0\0\0\0", 14), "application/x-dorwen-qs",
            "application/x-dorwen-qs" },
        { "CARD.QS", QByteArray(40, '\0'), "application/x-dorwen-qs", "application/x-dorwen-qs" },
        { "card.ep", QByteArray("\x01\0\0\x02\0\0Card", 10), "application/x-dorwen-ep",
            "application/x-dorwen-ep" },
        { "card.jc5", QByteArray("\x81\xfe\x01\x01\0\0\0\x02", 8), "application/x-dorwen-jc5",
            "application/x-dorwen-jc5" },
        { "card.J02", QByteArray("\x81\xfe\x01\x01\0\0\0\x04", 8), "application/x-dorwen-jc5",
            "application/octet-stream" },
    };
    QStringList files, expected;
    for (const auto &c : cases) {
        files << dir.filePath(c.file);
        ASSERT_TRUE(WriteAll(files.last(), c.bytes));
        expected << QString("%1: %2 %3").arg(c.file, c.byContents, c.byName);
    }

    // Installed: our package beside the system's.
    QString why;
    ASSERT_TRUE(system.Build({ QStringLiteral(DORWEN_SOURCE_RESOURCES "/desktop/dorwen-cad.xml") }, why))
        << why.toStdString();
    EXPECT_EQ(system.TypesOf(files, dir.filePath("nohome")).toStdString(), expected.join('\n').toStdString())
        << "the installed package";

    // Registered for the user alone, over a system that knows nothing of ours.
    TMimeDatabase bare;
    ASSERT_TRUE(bare.Build({}, why)) << why.toStdString();
    roots.UpdateMimeDatabase = "update-mime-database";
    for (const char *ext : { ".QS", ".EP", ".JC5" })
        ASSERT_TRUE(RegisterFileType(ext, true, roots, &why)) << ext << why.toStdString();
    EXPECT_EQ(bare.TypesOf(files, roots.DataHome).toStdString(), expected.join('\n').toStdString())
        << "the user's package";
}
