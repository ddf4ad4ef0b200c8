/*
 * Wraps a maker function in a QIcon engine that calls it once, at the first question put to the
 * icon, and then answers every drawing, size and name question from the icon it made. LazyIcon
 * hands such an engine to a QIcon; LazyFileIcon builds the maker from a file name once it has
 * checked that the file exists.
 */
#include "core/ui/lazyicon.h"

#include <QFile>
#include <QIconEngine>

namespace {

class TLazyIconEngine : public QIconEngine {
public:
    explicit TLazyIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The size asked for is in device pixels: 32x32 at scale 2 asks the made icon for 16x16
        // logical pixels at scale 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Before it is made, the icon reports itself as not null, so callers treat it as present
    // without making it; after that, it reports what the made icon reports.
    bool isNull() override { return m_made && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("dorwen-lazy"); }
    // A clone copies the maker, the made icon and the flag, so a clone taken before first use
    // makes its own icon separately.
    QIconEngine *clone() const override { return new TLazyIconEngine(*this); }

private:
    TLazyIconEngine(const TLazyIconEngine &other) = default;

    QIcon &icon()
    {
        if (!m_made) {
            m_icon = m_make();
            m_made = true;
            // The maker is dropped once it has been used, which frees whatever it captured; m_made
            // keeps it from being called again.
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make)
{
    return QIcon(new TLazyIconEngine(std::move(make)));
}

QIcon LazyFileIcon(const QString &fileName)
{
    // Whether the file is there is cheap to know (a resource is looked up in memory); what
    // it holds is read when the icon is first drawn.
    if (!QFile::exists(fileName))
        return QIcon();
    return LazyIcon([fileName] { return QIcon(fileName); });
}
