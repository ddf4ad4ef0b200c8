// The handles of a floating object: the rotation handle of a frame lying on the picture
// lies on the picture, turned or not, apart from the frame's own handles; a press takes the
// nearest handle, a corner before an edge middle.
#include "editor/floating/floatinghandles.h"

#include "core/base/numutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TPoint turned(TPoint p, TPoint centre, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.X - centre.X, dy = p.Y - centre.Y;
    return { std::int32_t(Trunc(centre.X + dx * c - dy * s + 0.5)),
        std::int32_t(Trunc(centre.Y + dx * s + dy * c + 0.5)) };
}

// The frame's handles 0 to 7, turned.
std::array<TPoint, 9> frameHandles(const TRect &f, TPoint centre, double angle)
{
    const int mx = (f.Left + f.Right) / 2, my = (f.Top + f.Bottom) / 2;
    const std::array<TPoint, 8> unturned { { { f.Left, f.Top }, { mx, f.Top }, { f.Right, f.Top },
        { f.Right, my }, { f.Right, f.Bottom }, { mx, f.Bottom }, { f.Left, f.Bottom }, { f.Left, my } } };
    std::array<TPoint, 9> out {};
    for (std::size_t i = 0; i < unturned.size(); ++i)
        out[i] = turned(unturned[i], centre, angle);
    return out;
}

} // namespace

TEST(FloatingHandles, TheRotationHandleOfAFrameOnThePictureLiesOnThePicture)
{
    const QSize picture(60, 40);
    int placedBeside = 0, placedInside = 0;
    for (const QSize size : { QSize(10, 6), QSize(24, 12), QSize(6, 30), QSize(60, 40) })
        for (int left = 0; left + size.width() <= picture.width(); left += 3)
            for (int top = 0; top + size.height() <= picture.height(); top += 3)
                for (int step = 0; step < 12; ++step) {
                    const TRect frame { left, top, left + size.width() - 1, top + size.height() - 1 };
                    const TPoint centre { (frame.Left + frame.Right) / 2, (frame.Top + frame.Bottom) / 2 };
                    const double angle = step * std::numbers::pi / 6;
                    const TRotationHandle h = PlaceRotationHandle(frame, centre, angle, 20, picture);
                    const TPoint at = turned(h.Point, centre, angle);
                    SCOPED_TRACE(testing::Message() << left << "," << top << " " << size.width() << "x"
                                                    << size.height() << " step " << step);
                    // A turned frame may leave the picture; its handle is placed only on it.
                    const std::array<TPoint, 9> handles = frameHandles(frame, centre, angle);
                    const bool frameOnPicture = std::all_of(handles.begin(), handles.begin() + 8,
                        [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < 60 && p.Y < 40; });
                    if (frameOnPicture || h.Side >= 0) {
                        EXPECT_TRUE(at.X >= 0 && at.Y >= 0 && at.X < 60 && at.Y < 40) << at.X << "," << at.Y;
                    }
                    // Beyond the reach of every frame handle, so that a press on it takes it.
                    if (h.Side >= 0) {
                        for (int i = 0; i < 8; ++i)
                            EXPECT_GE(std::hypot(
                                          handles[std::size_t(i)].X - at.X, handles[std::size_t(i)].Y - at.Y),
                                2.0)
                                << i;
                    }
                    // The direction points from the centre to the handle, unturned.
                    const double dx = h.Point.X - centre.X, dy = h.Point.Y - centre.Y;
                    EXPECT_GT(dx * h.Direction.X + dy * h.Direction.Y, 0);
                    (h.Side >= 0 ? placedBeside : placedInside)++;
                }
    EXPECT_GT(placedBeside, 0);
    EXPECT_GT(placedInside, 0);
}

TEST(FloatingHandles, APressTakesTheNearestHandleACornerBeforeAnEdgeMiddle)
{
    // A frame of 3 x 3 cells from (20, 20): corners and edge middles a cell apart.
    const std::array<TPoint, 9> handles { { { 20, 20 }, { 21, 20 }, { 22, 20 }, { 22, 21 }, { 22, 22 },
        { 21, 22 }, { 20, 22 }, { 20, 21 }, { 42, 21 } } };
    struct Case {
        TPoint press;
        int taken;
    } cases[] = {
        { { 22, 20 }, 2 }, // on the top-right corner
        { { 20, 22 }, 6 }, // on the bottom-left corner
        { { 21, 20 }, 1 }, // on the top edge's middle
        { { 23, 19 }, 2 }, // beside the corner
        { { 21, 19 }, 1 },
        { { 42, 22 }, 8 }, // the rotation handle
        { { 30, 30 }, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NearestHandle(handles, c.press, 2.0), c.taken) << c.press.X << "," << c.press.Y;
    // Equally near a corner and an edge middle: the corner.
    const std::array<TPoint, 9> apart { { { 0, 0 }, { 2, 0 }, { 4, 0 }, { 4, 2 }, { 4, 4 }, { 2, 4 },
        { 0, 4 }, { 0, 2 }, { 24, 2 } } };
    EXPECT_EQ(NearestHandle(apart, { 3, 0 }, 2.0), 2);
    EXPECT_EQ(NearestHandle(apart, { 1, 0 }, 2.0), 0);
}
