#pragma once
// TVertexLine: the common base of the lines drawn vertex by vertex (the curve and the
// polyline).
// Such a line is filled by a second step, is hit on its own cells, marks its vertices
// while locked, and is no line until its second vertex: a change before that would show
// a lone point as a finished shape.

#include "editor/shapes/customline.h"

class TVertexLine : public TCustomLine {
public:
    // Fires only from two vertices on.
    void Changed() override
    {
        if (GetPointCount() >= 2)
            TDrawObject::Changed();
    }

protected:
    bool hasFillStep() const override { return true; }
    bool hitsShape() const override { return true; }
    bool marksWhenLocked() const override { return true; }
};
