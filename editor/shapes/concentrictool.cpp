/*
 * Draws concentric ellipses around vertex 0, one ring for each further vertex, stretched by the
 * ratio of warp density to weft density. RingRadii derives a ring's radii from its vertex's offset
 * in cell units, or in screen units for the preview. RingBox, Cells, GetUpdateRect and
 * CreateRegion all work from the cell radii, while PaintShape uses the screen radii. m_ratio is
 * set by SetDensities and copied by assignShape.
 */
#include "editor/shapes/concentrictool.h"

#include "core/base/numutils.h"
#include "editor/shapes/ellipsetool.h"
#include "editor/shapes/scanconvert.h"

#include <cmath>
#include <cstdlib>

void TConcentricCircle::SetDensities(double warpDensity, double weftDensity)
{
    // A density of 0 (an unset document) would make the ratio 0 or infinite and the rings
    // meaningless; such a cloth is drawn as if square.
    const double ratio = warpDensity / weftDensity;
    // For example, warp density 40 and weft density 20 give a ratio of 2.
    m_ratio = warpDensity > 0 && weftDensity > 0 && std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

void TConcentricCircle::RingRadii(int k, bool screen, int &rx, int &ry) const
{
    const TPoint c = vertexPoint(0), v = vertexPoint(k);
    // On the screen path the offsets are scaled before the radius is worked out.
    double dx = std::abs(c.X - v.X), dy = std::abs(c.Y - v.Y);
    if (screen) {
        dx = double(Trunc(dx * m_scaleX + 0.5));
        dy = double(Trunc(dy * m_scaleY + 0.5));
    }
    // Trunc(x + 0.5) rounds these non-negative values half up. With ratio 2 and offsets dx 4, dy
    // 3, ry is Trunc(sqrt(13) + 0.5) = 4 and rx is Trunc(8.5) = 8.
    ry = int(Trunc(std::sqrt(dx * dx / (m_ratio * m_ratio) + dy * dy) + 0.5));
    rx = int(Trunc(ry * m_ratio + 0.5));
}

TRect TConcentricCircle::RingBox(int k) const
{
    int rx = 0, ry = 0;
    RingRadii(k, false, rx, ry);
    const TPoint c = vertexPoint(0);
    // The box runs from centre minus radius to centre plus radius on each axis.
    return { c.X - rx, c.Y - ry, c.X + rx, c.Y + ry };
}

TCellList TConcentricCircle::Cells() const
{
    TCellList cells;
    // Vertex 0 is the centre, so rings start from vertex 1.
    for (int k = 1; k < GetPointCount(); ++k) {
        const TRect box = RingBox(k);
        ConcentricEllipseCells(
            { box.Left, box.Top }, { box.Right, box.Bottom }, m_horzWidth, m_vertWidth, cells);
    }
    return cells;
}

bool TConcentricCircle::GetUpdateRect(TRect &rect) const
{
    rect = {};
    if (GetPointCount() < 2)
        return false;
    for (int k = 1; k < GetPointCount(); ++k) {
        const TRect box = RingBox(k);
        // The first box is kept, and any later box that is wider or taller replaces it.
        if (k == 1 || box.Right - box.Left > rect.Right - rect.Left
            || box.Bottom - box.Top > rect.Bottom - rect.Top)
            rect = box;
    }
    // A margin of half the pen plus 2 cells is added on each side, and only the left and top edges
    // are clamped at 0.
    const int gx = m_horzWidth / 2 + 2, gy = m_vertWidth / 2 + 2;
    rect = { std::max(0, rect.Left - gx), std::max(0, rect.Top - gy), rect.Right + gx, rect.Bottom + gy };
    return true;
}

TCellMask TConcentricCircle::CreateRegion() const
{
    if (GetPointCount() < 2)
        return {};
    // The region is the box of the last vertex's ring, not of the largest ring.
    const TRect box = RingBox(GetPointCount() - 1);
    return TCellMask::FromRect({ box.Left, box.Top }, { box.Right, box.Bottom });
}

void TConcentricCircle::PaintShape(QImage &screen)
{
    // The preview is drawn in screen pixels, one per unit of the preview map's scale.
    const TCellToScreen pixels { 1.0, 1.0, m_previewOrigin };
    for (int k = 1; k < GetPointCount(); ++k) {
        int rx = 0, ry = 0;
        RingRadii(k, true, rx, ry);
        // Only the centre needs converting, because the radii are already in screen units.
        const TPoint c = CellToScreen(vertexPoint(0));
        TCellList ring;
        EllipseOutline({ c.X - rx, c.Y - ry }, { c.X + rx, c.Y + ry }, ring);
        const TCellMask mask = TCellMask::FromCells(ring);
        // A locked shape previews as dotted cells, otherwise through previewMask.
        if (m_locked)
            PaintDottedCells(screen, mask, pixels);
        else
            previewMask(screen, mask, pixels);
    }
}

void TConcentricCircle::commit(QImage &picture)
{
    paintCells(picture, Cells());
}

void TConcentricCircle::assignShape(const TCustomLine &source)
{
    // Only the density ratio is copied from another concentric circle.
    if (const auto *circle = dynamic_cast<const TConcentricCircle *>(&source))
        m_ratio = circle->m_ratio;
}
