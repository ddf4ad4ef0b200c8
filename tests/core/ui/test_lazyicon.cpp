// Icons made when first drawn: nothing is read before, and what is drawn is what the icon
// made at once would draw.
#include "core/ui/lazyicon.h"
#include "core/ui/lazyiconstyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Renders the icon at a square size through QIcon::pixmap and converts the result to a QImage, so
// the pixels of two icons can be compared with ==.
QImage drawn(const QIcon &icon, int side)
{
    return icon.pixmap(side, side).toImage();
}

// Draws through QIcon::paint instead of pixmap, onto a transparent 24x24 image, so the engine's
// paint path is checked apart from its pixmap path for the given state.
QImage painted(const QIcon &icon, QIcon::State state)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Normal, state);
    return image;
}
} // namespace

TEST(LazyIcon, MadeOnFirstUseOnceForEveryCopyAndDrawnAsTheIconItself)
{
    const QString file = QStringLiteral(":/toolicons/tileweave.svg");
    // Counts calls of the factory. The icon and its copy must share one made icon, so the count
    // goes from 0 to 1 on the first draw and stays at 1.
    int made = 0;
    const QIcon icon = LazyIcon([&] {
        ++made;
        return QIcon(file);
    });
    const QIcon copy = icon;
    // isNull must answer false without calling the factory, as the check that made is still 0
    // confirms.
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    const QIcon eager(file);
    // The first draw goes through the copy, which makes the icon. The later draw at 48, and
    // actualSize, go through the original and must reuse it.
    EXPECT_EQ(drawn(copy, 22), drawn(eager, 22));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(drawn(icon, 48), drawn(eager, 48));
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), eager.actualSize(QSize(32, 32)));
    EXPECT_EQ(made, 1);
}

TEST(LazyIcon, StatesAndPaintingFollowTheIconMade)
{
    const auto both = [] {
        QIcon lock;
        lock.addFile(QStringLiteral(":/toolicons/protectoff.svg"), QSize(), QIcon::Normal, QIcon::Off);
        lock.addFile(QStringLiteral(":/toolicons/protecton.svg"), QSize(), QIcon::Normal, QIcon::On);
        return lock;
    };
    const QIcon lazy = LazyIcon(both);
    const QIcon eager = both();
    // Each state is compared through both pixmap and paint. The check after the loop shows the two
    // states differ, so the loop cannot pass with one image for both states.
    for (QIcon::State state : { QIcon::Off, QIcon::On }) {
        SCOPED_TRACE(int(state));
        EXPECT_EQ(lazy.pixmap(20, QIcon::Normal, state).toImage(),
            eager.pixmap(20, QIcon::Normal, state).toImage());
        EXPECT_EQ(painted(lazy, state), painted(eager, state));
    }
    EXPECT_NE(painted(lazy, QIcon::Off), painted(lazy, QIcon::On));
}

TEST(LazyIcon, FileIconOfAMissingFileIsNullAndAnEmptyMadeIconIsNullOnceMade)
{
    EXPECT_TRUE(LazyFileIcon(QStringLiteral(":/toolicons/no-such-icon.svg")).isNull());
    const QIcon file = LazyFileIcon(QStringLiteral(":/toolicons/samplecard.svg"));
    EXPECT_FALSE(file.isNull());
    EXPECT_EQ(drawn(file, 22), drawn(QIcon(QStringLiteral(":/toolicons/samplecard.svg")), 22));
    // An icon whose factory returns an empty icon reports non-null until it is first used. The
    // pixmap call makes it, and after that isNull is true.
    const QIcon empty = LazyIcon([] { return QIcon(); });
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.pixmap(16, 16).isNull());
    EXPECT_TRUE(empty.isNull());
}

// The style defers the frame icons only, and draws each as the style it wraps does; the
// others it gives as they are.
TEST(LazyIconStyle, DeferredIconsAreDrawnAsTheBaseStyleDrawsThem)
{
    const QString name = QApplication::style()->name();
    // The base is a separate instance of the application's current style, created by name, so the
    // wrapped style's output is compared with unwrapped drawing.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    ASSERT_NE(base, nullptr);
    TLazyIconStyle style(QStyleFactory::create(name));
    int deferred = 0;
    // Every standard pixmap up to SP_LineEditClearButton is compared at 16 and 32, deferred or
    // not, while the deferred ones are counted. Exactly 11 deferred icons are expected in that
    // range.
    for (int i = 0; i <= int(QStyle::SP_LineEditClearButton); ++i) {
        const auto icon = QStyle::StandardPixmap(i);
        SCOPED_TRACE(i);
        deferred += TLazyIconStyle::IsDeferred(icon) ? 1 : 0;
        for (int side : { 16, 32 })
            EXPECT_EQ(drawn(style.standardIcon(icon), side), drawn(base->standardIcon(icon), side));
    }
    EXPECT_EQ(deferred, 11);
    for (auto icon : { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarCloseButton,
             QStyle::SP_DockWidgetCloseButton })
        EXPECT_TRUE(TLazyIconStyle::IsDeferred(icon)) << int(icon);
    // A message-box icon is expected to pass through undeferred.
    EXPECT_FALSE(TLazyIconStyle::IsDeferred(QStyle::SP_MessageBoxWarning));
}
