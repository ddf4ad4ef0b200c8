#pragma once
// The handles of a floating object (a piece of pattern or a line of text): nine points in
// pattern cells, 0 to 7 clockwise round the frame from its top-left corner (even: corners,
// odd: edge middles) and 8 the rotation handle. Which handle a press takes, where the
// rotation handle goes so that it lies on the picture, and how it is drawn.

#include "core/base/curves.h"
#include "core/base/geometry.h"

#include <QSize>

#include <array>

class QPainter;

// The handle nearest to p and closer than radius cells; -1 when none is. Of handles equally
// near, a corner goes before an edge middle: on a small frame a corner and the edge middles
// beside it lie within a cell or two, and a press on the corner takes the corner.
int NearestHandle(const std::array<TPoint, 9> &handles, TPoint p, double radius);

// The rotation handle of an unturned frame: Point offset cells beyond the middle of one of
// its sides, Side the frame handle it hangs from (3 right, 7 left, 5 bottom, 1 top; -1 when
// it lies inside the frame), and Direction the unturned direction from the centre to it,
// from which a drag takes the angle it turns the object by.
struct TRotationHandle {
    TPoint Point;
    int Side = 3;
    TPointEx Direction { 1, 0 };
};

// Where the rotation handle goes so that a designer can see and reach it: offset cells
// beyond the right side's middle of frame (right and bottom inclusive) where that point,
// turned by angle about centre, lies on a picture of picture cells; else beyond the left,
// the bottom or the top side; else nearer a side (down to 3 cells, beyond the reach of the
// side's own handle); else inside the frame, halfway from the centre to the right side. An
// invalid picture size bounds nothing: the handle goes right.
TRotationHandle PlaceRotationHandle(
    const TRect &frame, TPoint centre, double angle, int offset, QSize picture);

// The handles as the view shows them: each cell coordinate times the view's scale on its
// axis, cut toward zero to a view pixel.
std::array<TPoint, 9> ShownHandles(const std::array<TPoint, 9> &handles, double scaleX, double scaleY);

// The turned rotation handle of frame points as the view shows them (one pixel a view
// cell): a 3 x 3 ring, black round a white cell so that it shows on any colour, joined to
// the frame handle it hangs from by the frame's line.
void DrawRotationHandle(QPainter &painter, const std::array<TPoint, 9> &shown, int side);
