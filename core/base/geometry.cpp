/*
 * Rotates integer points with rounding half away from zero, builds the rectangles that place two
 * pictures or two controls inside one frame, and draws the two-pass frame line of floating
 * objects. Every layout function builds its three rectangles with MakeRect: the joined span first,
 * then A's place, then B's. The outline helpers collect polygon points and pass them to
 * DrawFrameLine. The file also copies rotation-code tables to a uniform row length and offsets
 * points and rectangles.
 */
#include "core/base/geometry.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Half away from zero, as the rotation of points requires (unlike the program's Round);
// held to the int range so that a far-off point cannot overflow.
int RoundAway(double v)
{
    // For example, 2.5 gives 3 and -2.5 gives -3, where floor(v + 0.5) alone would give -2.
    // Clamping in double before the int cast keeps the conversion defined for values beyond the
    // int range.
    const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    return int(
        std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

TRect MakeRect(int l, int t, int r, int b)
{
    return TRect { l, t, r, b };
}

} // namespace

void DrawFrameLine(QPainter &painter, const QPolygon &line)
{
    // Save and restore leave the caller's pen, brush, composition mode and render hints as they
    // were after both passes.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Source mode without antialiasing sets each pixel of the line to the pen colour outright, so
    // the white dots of the second pass replace black pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawPolyline(line);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawPolyline(line);
    painter.restore();
}

void RotatePointSinCos(TPoint p, TPoint centre, TPoint &r, double cosA, double sinA)
{
    // The whole coordinate is rounded, not the offset from the centre: rounding the offset
    // would send a half away from the centre instead of away from zero.
    const double dx = double(p.X) - centre.X;
    // Taking the offsets in double keeps the difference of two far-apart int32 coordinates from
    // overflowing.
    const double dy = double(p.Y) - centre.Y;
    r.X = RoundAway(centre.X + dx * cosA - dy * sinA);
    r.Y = RoundAway(centre.Y + dx * sinA + dy * cosA);
}

void RotatePoint(TPoint p, TPoint centre, TPoint &r, double angle)
{
    RotatePointSinCos(p, centre, r, std::cos(angle), std::sin(angle));
}

TPictureLayout LayoutLeftRight(QSize a, QSize b)
{
    // For example, a 100x50 beside a 60x80 gives Bounds (0,0,160,80), RectA (0,0,100,50) and RectB
    // (100,0,160,80).
    return { MakeRect(0, 0, a.width() + b.width(), std::max(a.height(), b.height())),
        MakeRect(0, 0, a.width(), a.height()), MakeRect(a.width(), 0, a.width() + b.width(), b.height()) };
}

TPictureLayout LayoutTopBottom(QSize a, QSize b)
{
    return { MakeRect(0, 0, std::max(a.width(), b.width()), a.height() + b.height()),
        MakeRect(0, 0, a.width(), a.height()), MakeRect(0, a.height(), b.width(), a.height() + b.height()) };
}

TPictureLayout LayoutLeftRightOffset(QSize a, int topA, int cutA, QSize b, int topB, int cutB)
{
    // Both pictures move up by the smaller top, so the higher one starts at row 0. For example, a
    // 100x50 at topA 10 with cutA 20, and b 60x40 at topB 30 with cutB 0, give top 10, wa 80 and
    // wb 60. The result is Bounds (0,0,140,60), RectA (0,0,80,50) and RectB (80,20,140,60).
    const int top = std::min(topA, topB);
    const int wa = a.width() - cutA;
    const int wb = b.width() - cutB;
    return { MakeRect(0, 0, wa + wb, std::max(a.height() + topA, b.height() + topB) - top),
        MakeRect(0, topA - top, wa, topA - top + a.height()),
        MakeRect(wa, topB - top, wa + wb, topB - top + b.height()) };
}

TPictureLayout LayoutTopBottomOffset(QSize a, int leftA, int cutA, QSize b, int leftB, int cutB)
{
    // This is the same scheme as the side-by-side offset layout with the axes swapped. The smaller
    // left becomes column 0, and B starts where A's cut height ends.
    const int left = std::min(leftA, leftB);
    const int ha = a.height() - cutA;
    const int hb = b.height() - cutB;
    return { MakeRect(0, 0, std::max(a.width() + leftA, b.width() + leftB) - left, ha + hb),
        MakeRect(leftA - left, 0, leftA - left + a.width(), ha),
        MakeRect(leftB - left, ha, leftB - left + b.width(), ha + hb) };
}

TPictureLayout LayoutControlsLeftRight(const QRect &a, const QRect &b, int offset)
{
    // Only A is narrowed, by offset. B's width includes its own left coordinate, so that space
    // counts as part of B's run after w1 rather than as a shift.
    const int top = std::min(a.top(), b.top());
    const int w1 = a.width() - offset;
    const int w2 = b.width() + b.left();
    return { MakeRect(0, 0, w1 + w2, std::max(a.top() + a.height(), b.top() + b.height()) - top),
        MakeRect(0, a.top() - top, w1, a.top() - top + a.height()),
        MakeRect(w1, b.top() - top, w1 + w2, b.top() - top + b.height()) };
}

TPictureLayout LayoutControlsTopBottom(const QRect &a, const QRect &b, int offset)
{
    const int left = std::min(a.left(), b.left());
    const int h1 = a.height() - offset;
    const int h2 = b.height() + b.top();
    return { MakeRect(0, 0, std::max(a.left() + a.width(), b.left() + b.width()) - left, h1 + h2),
        MakeRect(a.left() - left, 0, a.left() - left + a.width(), h1),
        MakeRect(b.left() - left, h1, b.left() - left + b.width(), h1 + h2) };
}

void CopyRotateArray(const TRotateArray &src, TRotateArray &dest)
{
    TRotateArray out(src.size());
    // Every row takes the length of the first row, and longer rows are cut to it. An empty src
    // gives an empty dest.
    const qsizetype width = src.isEmpty() ? 0 : src[0].size();
    for (qsizetype r = 0; r < src.size(); ++r) {
        out[r].setLength(width);
        std::copy_n(src[r].begin(), std::min(width, src[r].size()), out[r].begin());
    }
    // The result is built in out and assigned only at the end, so src and dest may be the same
    // array.
    dest = out;
}

void DrawDashedOutline(QPainter &painter, const TPoint points[9])
{
    QPolygon line;
    // Points 0 to 7 form an open polyline; the ninth point is left out, and the line is not closed
    // back to point 0.
    for (int i = 0; i <= 7; ++i)
        line << QPoint(points[i].X, points[i].Y);
    DrawFrameLine(painter, line);
}

void DrawClosedSelectionFrame(QPainter &painter, const TPoint points[9])
{
    QPolygon line;
    // Every other point is taken, so four points form an open polyline.
    for (int i = 0; i <= 6; i += 2)
        line << QPoint(points[i].X, points[i].Y);
    DrawFrameLine(painter, line);
}

void PointDelta(TPoint a, TPoint b, int &dx, int &dy)
{
    dx = b.X - a.X;
    dy = b.Y - a.Y;
}

void OffsetRectBy(TRect &r, int dx, int dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void OffsetPointBy(TPoint &p, int dx, int dy)
{
    p.X += dx;
    p.Y += dy;
}

void NurbsCurvePoints(const TPointEx *points, int pointCount, int &curveCount, std::vector<TPointEx> &curve)
{
    curve.clear();
    // A null array or a non-positive count leaves curve empty and curveCount at 0.
    if (points && pointCount > 0)
        curve = PolyNurbs(std::vector<TPointEx>(points, points + pointCount), 30);
    curveCount = int(curve.size());
}
