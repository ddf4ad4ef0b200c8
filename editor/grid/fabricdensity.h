#pragma once
// TFabricDensity: the warp and weft densities of the fabric a pattern is woven into, kept
// with the document's settings. Their ratio is the aspect of a cell on screen and on paper.

struct TFabricDensity {
    double Warp = 1.0;
    double Weft = 1.0;
};
