// Which file a start opens, and the message a second start hands over.
#include "shell/documentopen.h"
#include "shell/handover.h"

#include <QProcess>

#include <gtest/gtest.h>

// Each case passes the program name first; only the second entry counts, trimmed of spaces and
// tabs and resolved against "/work/dir", so "../b/c.ovy" becomes "/work/b/c.ovy", and any third
// entry is ignored.
TEST(Startup, ArgumentIsTrimmedAndMadeAbsolute)
{
    struct Case {
        QStringList args;
        const char *expected;
    } cases[] = {
        { { "dorwen-cad" }, "" },
        { { "dorwen-cad", "   " }, "" },
        { { "dorwen-cad", "  a.bmp  " }, "/work/dir/a.bmp" },
        { { "dorwen-cad", "../b/c.ovy" }, "/work/b/c.ovy" },
        { { "dorwen-cad", " /abs/d e.bmp\t" }, "/abs/d e.bmp" },
        { { "dorwen-cad", "first.bmp", "second.bmp" }, "/work/dir/first.bmp" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(StartupArgumentPath(c.args, "/work/dir"), QString::fromUtf8(c.expected))
            << c.args.join('|').toStdString();
}

TEST(Startup, AutoOpenRecentFile)
{
    // The stub reports only "/recent/there.bmp" as present, so the gone case checks that a missing
    // recent file yields an empty path.
    auto exists = [](const QString &name) { return name == "/recent/there.bmp"; };
    struct Case {
        const char *what;
        const char *argument;
        bool autoOpen;
        const char *recent;
        const char *expected;
    } cases[] = {
        { "argument wins over the recent file", "/arg.bmp", true, "/recent/there.bmp", "/arg.bmp" },
        { "argument without auto-open", "/arg.bmp", false, "", "/arg.bmp" },
        { "recent file when asked for", "", true, "/recent/there.bmp", "/recent/there.bmp" },
        { "no recent file when not asked for", "", false, "/recent/there.bmp", "" },
        { "a recent file that is gone opens nothing", "", true, "/recent/gone.bmp", "" },
        { "an empty recent list opens nothing", "", true, "", "" },
    };
    // An argument is taken whatever autoOpen says; the recent file is used only with no argument,
    // autoOpen true and the stub reporting it present.
    for (const Case &c : cases)
        EXPECT_EQ(
            StartupDocumentPath(c.argument, c.autoOpen, c.recent, exists), QString::fromUtf8(c.expected))
            << c.what;
}

TEST(Startup, ProjectFilesByExtensionInAnyCase)
{
    // Only the extension "ovy" counts, with case ignored; a longer extension, a bare name without
    // a dot, or a further extension after it is rejected.
    for (const char *name : { "/a/b.OVY", "/a/b.ovy", "/a/b.Ovy" })
        EXPECT_TRUE(IsProjectFileName(name)) << name;
    for (const char *name : { "/a/b.Ovw", "/a/b.Ovwb", "/a/ovy", "/a/b.ovy.bmp" })
        EXPECT_FALSE(IsProjectFileName(name)) << name;
}

TEST(HandOver, RoundTripAndMalformedMessages)
{
    QString path;
    // The path holds a non-ASCII character and a space, so the round trip covers multi-byte UTF-8
    // and an unquoted space.
    const QByteArray good = EncodeHandOver("/home/\u5f20/a b.bmp");
    EXPECT_EQ(DecodeHandOver(good, path), THandOverState::Complete);
    EXPECT_EQ(path, "/home/\u5f20/a b.bmp");
    // An empty path still decodes as Complete, with path left empty.
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(""), path), THandOverState::Complete);
    EXPECT_TRUE(path.isEmpty()) << "no file: only raise";
    // Every proper prefix of a good message, including zero bytes, must read as Incomplete, so a
    // partial read is never taken as Malformed.
    for (int cut = 0; cut < good.size(); ++cut)
        EXPECT_EQ(DecodeHandOver(good.left(cut), path), THandOverState::Incomplete) << cut;

    // Builds a message by hand, with a 4-byte length, least significant byte first, followed by
    // the body unchanged, so that lengths the encoder would never write can be tried.
    auto withLength = [](quint32 n, const QByteArray &body) {
        QByteArray m(4, '\0');
        for (int i = 0; i < 4; ++i)
            m[i] = char((n >> (8 * i)) & 0xFF);
        return m + body;
    };
    const struct {
        const char *what;
        QByteArray bytes;
    } bad[] = {
        { "length beyond the bound", withLength(MaxHandOverPathBytes + 1, "") },
        { "huge length", withLength(0xFFFFFFFFu, "/a") },
        { "bytes after the message", good + "x" },
        { "relative path", withLength(5, "a.bmp") },
        { "embedded NUL", withLength(4, QByteArray("/a\0b", 4)) },
    };
    for (const auto &b : bad) {
        // Besides being Malformed, each bad input must leave path empty.
        EXPECT_EQ(DecodeHandOver(b.bytes, path), THandOverState::Malformed) << b.what;
        EXPECT_TRUE(path.isEmpty()) << b.what;
    }
    // The longest accepted path is exactly MaxHandOverPathBytes bytes, a slash plus that many
    // minus one ASCII letters; one byte more is refused by CheckHandOverPath below.
    const QString longest = "/" + QString(MaxHandOverPathBytes - 1, 'a');
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(longest), path), THandOverState::Complete);
    EXPECT_EQ(path, longest);

    // A name that is not UTF-8 travels as its bytes: each part read as GBK when it is not
    // UTF-8, so that it finds the same file again.
    EXPECT_EQ(
        DecodeHandOver(withLength(12, "/u/\xB0\xB8/\xCD\xBC\xB0\xB8.b"), path), THandOverState::Complete);
    EXPECT_EQ(path, QString::fromUtf8("/u/案/图案.b"));
    // Bytes 0xFF 0xFE, not valid UTF-8, still decode as Complete with a non-empty path rather than
    // being refused.
    EXPECT_EQ(DecodeHandOver(withLength(3, "/\xff\xfe"), path), THandOverState::Complete);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_FALSE(CheckHandOverPath(longest + "a"));
    QString error;
    // The refusal message names the path's byte count, 20001 for a slash plus 20000 letters, and
    // the bound it exceeds.
    EXPECT_FALSE(CheckHandOverPath("/" + QString(20000, 'a'), &error));
    EXPECT_TRUE(error.contains("20001") && error.contains(QString::number(MaxHandOverPathBytes)))
        << error.toStdString();
    EXPECT_TRUE(CheckHandOverPath(longest));
}

TEST(HandOver, KeyNamesTheWindowClassAndTheUser)
{
    EXPECT_TRUE(SingleInstanceKey().startsWith("Velmora Quenvali-"));
    // The class name's length is pinned at 16 characters.
    EXPECT_EQ(QString(MainWindowClassName).size(), 16);
}

// The program's start loads neither the scanner library nor a network library: both are
// opened only when used (the scanner with the first scan; the hand-over uses the system's
// own sockets). Asked with LD_TRACE_LOADED_OBJECTS, the loader lists what a start loads
// and ends.
TEST(Startup, ScannerAndNetworkLibrariesAreNotLoadedAtStart)
{
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this variable set, the Linux dynamic loader prints the libraries the program would load
    // and exits without running it, so the 30-second wait covers only the listing.
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(env);
    loader.start(DORWEN_CAD_EXE, {});
    ASSERT_TRUE(loader.waitForFinished(30000));
    const QByteArray listed = loader.readAllStandardOutput();
    // The Qt widgets library must appear, showing that the listing worked before the absences
    // below are trusted.
    ASSERT_TRUE(listed.contains("libQt6Widgets")) << listed.constData();
    // Each name is matched as a substring, so any version suffix on these libraries still counts
    // as loaded.
    for (const char *library : { "libsane", "libQt6Network", "libusb", "libgssapi" })
        EXPECT_FALSE(listed.contains(library)) << library;
}
