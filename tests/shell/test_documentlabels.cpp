// The names the open documents are listed by: the file name, or the whole path where two
// documents would share a name.
#include "shell/documentlabels.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(DocumentLabels, RepeatedNamesAreToldApartByTheirPath)
{
    const auto native = [](const char *path) { return QDir::toNativeSeparators(QLatin1String(path)); };
    const struct {
        const char *name;
        QStringList captions, labels;
    } cases[] = {
        { "unique names", { "/a/leaf.bmp", "/a/stem.pcx", "Untitled-1" }, { "leaf", "stem", "Untitled-1" } },
        { "one name in two folders", { "/a/leaf.bmp", "/b/leaf.bmp", "/a/stem.bmp" },
            { native("/a/leaf.bmp"), native("/b/leaf.bmp"), "stem" } },
        { "one name with two extensions", { "/a/leaf.bmp", "/a/leaf.pcx" },
            { native("/a/leaf.bmp"), native("/a/leaf.pcx") } },
        { "one path twice", { "/a/leaf.bmp", "/a/leaf.bmp", "/b/leaf.bmp" },
            { native("/a/leaf.bmp"), native("/a/leaf.bmp") + " (2)", native("/b/leaf.bmp") } },
        { "nothing open", {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DistinctDocumentLabels(c.captions), c.labels);
    }
}
