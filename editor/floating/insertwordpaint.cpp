// Drawing a floating text on the grid's view image and stamping it into the pattern. Both
// go through one mask of the text's cells, so the pattern takes exactly the cells shown.
#include "editor/floating/insertword.h"

#include "core/base/error.h"
#include "core/base/numutils.h"
#include "core/palette/palette.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Pi in this file is std::numbers::pi; angles reach it in radians and turnDegrees converts them
// for the font and the painter.
constexpr double Pi = std::numbers::pi;

// A turn as the font takes it: whole tenths of a degree, clockwise on screen.
double turnDegrees(double angle)
{
    // Radians go to tenths of a degree and Trunc drops the rest: 0.5 rad is 28.6478 degrees,
    // 286.478 tenths, kept as 286, so 28.6 degrees.
    return double(Trunc(angle / Pi * 180.0 * 10.0)) / 10.0;
}

// Calls set(x, y) for every text cell of mask (top-left at (mx, my)) that falls inside
// [left, right) x [top, bottom).
template <class F>
void visitCells(
    const QImage &mask, qint64 mx, qint64 my, qint64 left, qint64 top, qint64 right, qint64 bottom, F set)
{
    // Only the overlap of the mask's own rectangle and the clip is walked; when they do not meet,
    // x0 >= x1 or y0 >= y1 and nothing is visited. The bounds are qint64 so that adding the mask
    // size to a far offset cannot overflow.
    const qint64 x0 = std::max(left, mx), x1 = std::min(right, mx + mask.width());
    const qint64 y0 = std::max(top, my), y1 = std::min(bottom, my + mask.height());
    for (qint64 y = y0; y < y1; ++y) {
        const std::uint8_t *row = mask.constScanLine(int(y - my));
        for (qint64 x = x0; x < x1; ++x)
            if (row[x - mx])
                set(int(x), int(y));
    }
}

} // namespace

// Every input that shapes the raster is compared with the cached copy, so a repaint with nothing
// changed reuses the last mask and offset without drawing again.
bool TInsertWord::textMask(double scaleX, double scaleY, QImage &mask, TPoint &offset, QString *error) const
{
    TMaskCache &c = m_cache;
    if (c.Valid && c.Text == m_text && c.Font == m_font && c.TextHeight == m_textHeight
        && c.CharWidth == m_charWidth && c.Spacing == m_charSpacing && c.Angle == m_angle
        && c.ScaleX == scaleX && c.ScaleY == scaleY) {
        mask = c.Mask;
        offset = c.Offset;
        return true;
    }
    // Height scales with scaleY, while character width and spacing scale with scaleX, so a view
    // stretched on one axis draws the text stretched the same way.
    const QFont font
        = WordDrawFont(m_font, m_textHeight * scaleY, m_charWidth * scaleX, m_charSpacing * scaleX);
    const QFontMetricsF fm(font);
    // At least 1 on each side, so empty text or a zero-height font still gives a box that can be
    // turned and allocated.
    const double width = std::max(1.0, fm.horizontalAdvance(m_text));
    const double height = std::max(1.0, fm.height());
    // Room for what a glyph draws outside its advance (slanted and overhanging letters).
    const double pad = std::max(2.0, height / 2);
    const double degrees = turnDegrees(m_angle);
    QTransform turn;
    turn.rotate(degrees);
    // The padded box of the upright text is turned about the text origin and rounded outward to
    // whole cells; its top-left is usually negative and becomes the mask's offset from the origin.
    const QRect box = turn.mapRect(QRectF(-pad, -pad, width + 2 * pad, height + 2 * pad)).toAlignedRect();
    // Both limits are checked before any image is allocated, so a turned box that is too large
    // fails with a message instead of an allocation.
    if (box.width() > 2 * MaxPictureSide || box.height() > 2 * MaxPictureSide)
        return Fail(error, GetUiMessage(UiKey::String::FloatTurnTooLarge).arg(box.width()).arg(box.height()));
    if (!CheckPictureBudget(box.width(), box.height(), 1, error))
        return false;
    QImage image(box.size(), QImage::Format_Grayscale8);
    // A null image here means the allocation itself failed.
    if (image.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatTurnTooLarge).arg(box.width()).arg(box.height()));
    image.fill(0);
    {
        // The painter lives only in this block, so it has finished drawing before the pixels are
        // thresholded below. Antialiasing is off so most cells come out fully 0 or 255.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Translating by the box's top-left and then rotating maps the text the same way mapRect
        // mapped the box, so every glyph lands inside the image.
        painter.translate(-box.x(), -box.y());
        painter.rotate(degrees);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255));
        // The baseline sits at the ascent, so the upright text fills 0 .. height, the rectangle
        // the box was built from.
        painter.drawText(QPointF(0, fm.ascent()), m_text);
    }
    // Whatever the rasteriser left between the two extremes counts by its nearer one.
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            row[x] = row[x] >= 128 ? 1 : 0;
    }
    // The inputs are stored with the result so that the next call's comparison can tell whether
    // this mask still holds.
    c.Text = m_text;
    c.Font = m_font;
    c.TextHeight = m_textHeight;
    c.CharWidth = m_charWidth;
    c.Spacing = m_charSpacing;
    c.Angle = m_angle;
    c.ScaleX = scaleX;
    c.ScaleY = scaleY;
    c.Mask = image;
    c.Offset = { box.x(), box.y() };
    c.Valid = true;
    mask = image;
    offset = c.Offset;
    return true;
}

// The cached mask is placed at the text's scaled position, and only the cells inside the rotated
// frame's bounds are kept. The result has the raw mask's size, and origin is where its top-left
// falls in scaled cells.
bool TInsertWord::RenderMask(double scaleX, double scaleY, QImage &mask, TPoint &origin, QString *error) const
{
    QImage raw;
    TPoint offset;
    if (!textMask(scaleX, scaleY, raw, offset, error))
        return false;
    // The position is scaled and truncated first, then the turned box's offset is added, so the
    // mask's top-left may lie left of or above the position.
    const qint64 mx = Trunc(m_position.X * scaleX) + offset.X;
    const qint64 my = Trunc(m_position.Y * scaleY) + offset.Y;
    const TRect clip = rotatedCornerBounds();
    QImage out(raw.size(), QImage::Format_Grayscale8);
    if (out.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatTurnTooLarge).arg(raw.width()).arg(raw.height()));
    out.fill(0);
    // Clip edges are inclusive, and the +1 makes the exclusive right and bottom that visitCells
    // takes: clip.Right 9 at scale 2 becomes 19.
    visitCells(raw, mx, my, Trunc(clip.Left * scaleX), Trunc(clip.Top * scaleY),
        Trunc(clip.Right * scaleX) + 1, Trunc(clip.Bottom * scaleY) + 1,
        [&](int x, int y) { out.scanLine(int(y - my))[x - mx] = 1; });
    mask = out;
    origin = { std::int32_t(mx), std::int32_t(my) };
    return true;
}

void TInsertWord::Paint()
{
    // Cells are written directly as 32-bit pixels, so any other canvas depth is left untouched.
    if (!m_workCanvas || m_workCanvas->isNull() || m_workCanvas->depth() != 32)
        return;
    QImage &canvas = *m_workCanvas;
    QImage mask;
    TPoint offset;
    if (!m_text.isEmpty() && textMask(m_scaleX, m_scaleY, mask, offset, nullptr)) {
        // The text stays inside its frame, on the canvas.
        const qint64 ox = m_previewOrigin.X, oy = m_previewOrigin.Y;
        const TRect clip = rotatedCornerBounds();
        // The frame's bounds, scaled and moved by the preview origin, are clamped to the canvas so
        // every write stays inside a scanline.
        const qint64 left = std::max<qint64>(0, Trunc(clip.Left * m_scaleX) + ox);
        const qint64 top = std::max<qint64>(0, Trunc(clip.Top * m_scaleY) + oy);
        const qint64 right = std::min<qint64>(canvas.width(), Trunc(clip.Right * m_scaleX) + ox + 1);
        const qint64 bottom = std::min<qint64>(canvas.height(), Trunc(clip.Bottom * m_scaleY) + oy + 1);
        const QRgb rgb = ToQColor(m_fontColor).rgb();
        // The mask goes where RenderMask would put it, moved by the preview origin, and each text
        // cell becomes one canvas pixel of the font colour.
        visitCells(mask, Trunc(m_position.X * m_scaleX) + offset.X + ox,
            Trunc(m_position.Y * m_scaleY) + offset.Y + oy, left, top, right, bottom,
            [&](int x, int y) { reinterpret_cast<QRgb *>(canvas.scanLine(y))[x] = rgb; });
    }
    if (!m_active)
        return;
    const std::array<TPoint, 9> shown = ShownHandles(m_rotated, m_scaleX, m_scaleY);
    QPainter painter(&canvas);
    painter.translate(m_previewOrigin.X, m_previewOrigin.Y);
    // A value of 1 draws a dashed outline; any other value draws the closed frame. Drag sets 0,
    // which keeps the frame but hides the handles below.
    if (m_showHandles == 1)
        DrawDashedOutline(painter, shown.data());
    else
        DrawClosedSelectionFrame(painter, shown.data());
    if (m_showHandles == 0)
        return;
    // Handles 0 .. 7 are 3 by 3 black squares centred on their points; handle 8 is drawn as the
    // rotation handle.
    for (int i = 0; i <= 7; ++i)
        painter.fillRect(shown[std::size_t(i)].X - 1, shown[std::size_t(i)].Y - 1, 3, 3, Qt::black);
    DrawRotationHandle(painter, shown, m_rotationHandle.Side);
}

bool TInsertWord::Stamp(QString *error)
{
    // Stamping writes palette indices, so only an 8-bit indexed picture is accepted.
    if (!m_pictureCanvas || m_pictureCanvas->isNull() || m_pictureCanvas->format() != QImage::Format_Indexed8)
        return Fail(error, GetUiMessage(UiKey::String::WordNoPicture));
    QImage &picture = *m_pictureCanvas;
    int index = m_colorIndex;
    // A negative colour index means the picture's palette entry nearest to the font colour is
    // used.
    if (index < 0) {
        TPalette256 palette;
        GetBitmapPalette(picture, palette);
        const QColor c = ToQColor(m_fontColor);
        index = NearestColorIndex(palette.data(), 256, c.red(), c.green(), c.blue());
    }
    QImage mask;
    TPoint offset;
    // Empty text stamps nothing and still succeeds.
    if (m_text.isEmpty())
        return true;
    // Scale 1 makes mask cells the picture's own cells, and the clip below is clamped to the
    // picture's size.
    if (!textMask(1.0, 1.0, mask, offset, error))
        return false;
    const TRect clip = rotatedCornerBounds();
    const qint64 left = std::max<qint64>(0, clip.Left), top = std::max<qint64>(0, clip.Top);
    const qint64 right = std::min<qint64>(picture.width(), qint64(clip.Right) + 1);
    const qint64 bottom = std::min<qint64>(picture.height(), qint64(clip.Bottom) + 1);
    const auto value = std::uint8_t(index);
    visitCells(mask, qint64(m_position.X) + offset.X, qint64(m_position.Y) + offset.Y, left, top, right,
        bottom, [&](int x, int y) { picture.scanLine(y)[x] = value; });
    return true;
}
