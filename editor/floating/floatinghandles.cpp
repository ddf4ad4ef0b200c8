#include "editor/floating/floatinghandles.h"

#include "core/base/numutils.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

// The handle's place, turned by angle about centre as the frame's points are turned,
// lies on a picture of size cells.
bool turnedOnPicture(TPoint p, TPoint centre, double c, double s, QSize picture)
{
    if (!picture.isValid())
        return true;
    const double dx = double(p.X) - centre.X, dy = double(p.Y) - centre.Y;
    const double x = std::floor(centre.X + dx * c - dy * s + 0.5);
    const double y = std::floor(centre.Y + dx * s + dy * c + 0.5);
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
}

} // namespace

int NearestHandle(const std::array<TPoint, 9> &handles, TPoint p, double radius)
{
    int best = -1;
    double bestDistance = radius;
    for (int i = 0; i < int(handles.size()); ++i) {
        const double dx = double(handles[std::size_t(i)].X) - p.X;
        const double dy = double(handles[std::size_t(i)].Y) - p.Y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Strictly nearer wins; at the same distance a corner takes the place of an edge
        // middle (an edge middle comes after the corner before it, a corner after the
        // middle before it).
        const bool cornerOverEdge = d == bestDistance && best >= 0 && best % 2 == 1 && i < 8 && i % 2 == 0;
        if (d < bestDistance || cornerOverEdge) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TRotationHandle PlaceRotationHandle(
    const TRect &frame, TPoint centre, double angle, int offset, QSize picture)
{
    const int midX = (frame.Left + frame.Right) / 2, midY = (frame.Top + frame.Bottom) / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    // Beyond the side's reach: a press between the two handles takes the nearer.
    constexpr int nearest = 3;
    for (int d = offset; d >= std::min(offset, nearest); --d) {
        const std::array<TRotationHandle, 4> sides { {
            { { frame.Right + d, midY }, 3, { 1, 0 } },
            { { frame.Left - d, midY }, 7, { -1, 0 } },
            { { midX, frame.Bottom + d }, 5, { 0, 1 } },
            { { midX, frame.Top - d }, 1, { 0, -1 } },
        } };
        for (const TRotationHandle &h : sides)
            if (turnedOnPicture(h.Point, centre, c, s, picture))
                return h;
    }
    return { { (centre.X + frame.Right + 1) / 2, midY }, -1, { 1, 0 } };
}

std::array<TPoint, 9> ShownHandles(const std::array<TPoint, 9> &handles, double scaleX, double scaleY)
{
    std::array<TPoint, 9> shown {};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = { std::int32_t(Trunc(handles[i].X * scaleX)), std::int32_t(Trunc(handles[i].Y * scaleY)) };
    return shown;
}

void DrawRotationHandle(QPainter &painter, const std::array<TPoint, 9> &shown, int side)
{
    const TPoint h = shown[8];
    if (side >= 0 && side < 8)
        DrawFrameLine(painter,
            QPolygon({ QPoint(shown[std::size_t(side)].X, shown[std::size_t(side)].Y), QPoint(h.X, h.Y) }));
    painter.fillRect(h.X - 1, h.Y - 1, 3, 3, Qt::black);
    painter.fillRect(h.X, h.Y, 1, 1, Qt::white);
}
