/*
 * Paints the repeat preview from the composer's glyph list. LayoutChanged sizes the widget to the
 * composer's preview size. paintArea fills the exposed rectangle with white, clips to it and draws
 * only the glyphs whose place or wrap part meets it. paintEvent and Render share paintArea, so an
 * image rendered offscreen matches the screen. Clicks go to OnClick in widget coordinates.
 */
#include "editor/ui/repeatpreview.h"

#include "editor/technique/repeatcomposer.h"
#include "editor/technique/wayglyph.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
QRect toQRect(const TRect &r)
{
    // TRect's Right and Bottom are exclusive, while QRect's two-corner form is inclusive: Left 0
    // and Right 10 give a QRect of width 10 that ends at x 9.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}
} // namespace

TRepeatPreview::TRepeatPreview(const TMergePic &composer, QWidget *parent)
    : QWidget(parent)
    , m_composer(composer)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    LayoutChanged();
}

void TRepeatPreview::LayoutChanged()
{
    // The widget is kept at least 1 by 1 pixel, even for an empty layout.
    resize(std::max(1, m_composer.PreviewWidth()), std::max(1, m_composer.PreviewHeight()));
    update();
}

// A glyph stepped past the edge is drawn once where it lies and once, for the part that
// re-enters, at the other side; each only where it meets area.
void TRepeatPreview::paintArea(QPainter &painter, const QRect &area) const
{
    const int gw = TMergePic::GlyphWidth, gh = TMergePic::GlyphHeight;
    const bool columns = m_composer.Style() == TMergePic::ColumnsStepped;
    TWayStyle glyph(gw, gh);
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);
    for (const TMergePic::TGlyph &g : m_composer.Glyphs()) {
        const QRect place = toQRect(g.Place);
        // A wrap rectangle with zero width or height means the glyph has no part that re-enters.
        const bool wraps = g.Wrap.Width() > 0 && g.Wrap.Height() > 0;
        const bool inPlace = place.intersects(area);
        const bool inWrap = wraps && toQRect(g.Wrap).intersects(area);
        if (!inPlace && !inWrap)
            continue;
        glyph.SetStyle(g.Code);
        if (inPlace)
            glyph.Draw(painter, place.topLeft());
        if (inWrap)
            glyph.Draw(painter,
                columns ? QPoint(g.Wrap.Left, g.Wrap.Bottom - gh) : QPoint(g.Wrap.Right - gw, g.Wrap.Top));
    }
}

QImage TRepeatPreview::Render(const QRect &area) const
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The translation puts preview point area.topLeft() at image pixel (0,0); for an area at
    // (100,50), a glyph at (110,60) lands at (10,10).
    painter.translate(-area.topLeft());
    paintArea(painter, area);
    return image;
}

void TRepeatPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintArea(painter, event->rect());
}

void TRepeatPreview::mousePressEvent(QMouseEvent *event)
{
    if (OnClick)
        OnClick(event->position().toPoint());
}
