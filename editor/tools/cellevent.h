#pragma once
// TCellEvent: a press, move or release on the pattern grid as the window hands it to the
// tool box. The window turns the pointer into picture cells (below zoom level 9 through the
// reduced view, once), so every tool works headless on the model and sees the same cell at
// every zoom level. ViewCell is the cell of the window's own grid (the reduced cell below
// level 9), which only the view drag reads.

#include "core/base/geometry.h"

#include <cstdint>

enum class TMouseButton : std::uint8_t { Left, Right };

struct TCellEvent {
    TPoint Cell; // picture cell
    TMouseButton Button = TMouseButton::Left;
    bool Shift = false;
    bool Ctrl = false;
    TPoint ViewCell { -1, -1 }; // (-1, -1): the same as Cell
};
