/*
 * Turns the ellipse tool's two corner vertices into cells for the preview and the commit. A solid
 * brush goes through the filled ellipse mask. Otherwise the cells are one ellipse outline per
 * inset box, or two outlines in ring mode. Preview and commit both draw from Cells(), so the two
 * always show the same cells.
 */
#include "editor/shapes/ellipsetool.h"

#include "editor/shapes/scanconvert.h"

#include <algorithm>

void ConcentricEllipseCells(TPoint a, TPoint b, int horzWidth, int vertWidth, TCellList &Out)
{
    // The corners are normalised first, so the inset loops work whichever way the box was dragged.
    const int l = std::min(a.X, b.X), r = std::max(a.X, b.X);
    const int t = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
    // Extents of at most 1, zero and negative ones included, give a single outline.
    if (horzWidth <= 1 && vertWidth <= 1) {
        EllipseOutline({ l, t }, { r, bottom }, Out);
        return;
    }
    // Example: box x 0..10 with horzWidth 3 gives insets i = 0, 1, 2. A loop stops early once l +
    // i would pass r - i. std::max(1, …) ensures at least one pass even for a zero extent.
    for (int j = 0; j < std::max(1, vertWidth) && t + j <= bottom - j; ++j)
        for (int i = 0; i < std::max(1, horzWidth) && l + i <= r - i; ++i)
            EllipseOutline({ l + i, t + j }, { r - i, bottom - j }, Out);
}

TCellList TCircleLine::Cells() const
{
    TCellList cells;
    if (!isComplete())
        return cells;
    const TPoint a = vertexPoint(0), b = vertexPoint(1);
    if (m_brushStyle == TBrushStyle::Solid)
        return EllipseMask(a, b).Cells();
    if (m_ring) {
        EllipseOutline(a, b, cells);
        // The inner outline is inset by the extent plus one. Example: box x 0..20 with horzWidth 2
        // gives an inner box from 3 to 17.
        const int l = std::min(a.X, b.X) + m_horzWidth + 1, r = std::max(a.X, b.X) - m_horzWidth - 1;
        const int t = std::min(a.Y, b.Y) + m_vertWidth + 1, bottom = std::max(a.Y, b.Y) - m_vertWidth - 1;
        // A box too small for the inset gets only the outer outline.
        if (l <= r && t <= bottom)
            EllipseOutline({ l, t }, { r, bottom }, cells);
        return cells;
    }
    ConcentricEllipseCells(a, b, m_horzWidth, m_vertWidth, cells);
    return cells;
}

TCellMask TCircleLine::CreateRegion() const
{
    return isComplete() ? EllipseMask(vertexPoint(0), vertexPoint(1)) : TCellMask();
}

void TCircleLine::PaintShape(QImage &screen)
{
    if (!isComplete() || m_mode == TDrawMode::Idle)
        return;
    // While locked, the preview shows only the plain outline, whatever the brush or pen extents.
    if (m_locked) {
        TCellList outline;
        EllipseOutline(vertexPoint(0), vertexPoint(1), outline);
        previewCells(screen, outline);
        return;
    }
    if (m_brushStyle == TBrushStyle::Solid)
        previewMask(screen, CreateRegion(), previewMap());
    else
        previewCells(screen, Cells());
}

void TCircleLine::commit(QImage &picture)
{
    if (!isComplete())
        return;
    if (m_brushStyle == TBrushStyle::Solid)
        paintMask(picture, CreateRegion());
    else
        paintCells(picture, Cells());
}
