#pragma once
// The flood fill and the colour change: both recolour with the fore index at a click. The
// cells change through the routines of core/picture/floodfill.h and the area is recorded
// as one cell step, which the store keeps packed (box and cells) once the area is large.

#include "editor/tools/gridtool.h"

class TFillColorTool : public TGridTool {
public:
    using TGridTool::TGridTool;
    // The 4-connected cells holding the pressed cell's index take the fore index.
    void Press(const TCellEvent &e) override;
};

class TChangeColorTool : public TGridTool {
public:
    using TGridTool::TGridTool;
    // Inside the selection's box (the whole picture without one) every cell of the pressed
    // index takes the fore index.
    void Press(const TCellEvent &e) override;
};
