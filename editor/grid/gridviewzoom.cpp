// Zoom arithmetic of the pattern grid: cell sizes per level, grid lines, the reduced view
// below one pixel per cell and the cell counts it shows.
#include "editor/grid/gridview.h"

#include "editor/grid/patterngrid.h"

#include "core/base/numutils.h"
#include "core/picture/imageproc.h"
#include "core/picture/picturecells.h"
#include "core/picture/picturelimits.h"
#include "editor/shapes/rectangletool.h"

#include <algorithm>
#include <cmath>

namespace {
// The densities only set the cell aspect when both are positive finite numbers; anything
// else (0, negative, not a number) counts as square cells, so nothing divides by zero.
bool densitiesUsable(double warp, double weft)
{
    return warp > 0.0 && weft > 0.0 && std::isfinite(warp) && std::isfinite(weft);
}

// The largest count of a reduced view's side: an extreme density ratio (a damaged
// document) still gives a view that can be laid out and scrolled.
constexpr std::int64_t MaxReducedCount = std::int64_t(16) * MaxPictureSide;
} // namespace

void TGridView::calcCellSize()
{
    const int level = m_zoomLevel;
    const int g = m_grid.GridLineWidth;
    m_grid.DefaultColWidth = std::max(1, level - 9 + 1 - g);
    if (level < BaseZoomLevel || !densitiesUsable(m_owner.Density().Warp, m_owner.Density().Weft)) {
        m_grid.DefaultRowHeight = 1;
        return;
    }
    // Pitch times warp density first, then the division: a ratio that is a half lands
    // exactly on the half and rounds to even.
    const double pitch = double(m_grid.DefaultColWidth + g) * m_owner.Density().Warp / m_owner.Density().Weft;
    // The row height of an extreme ratio is kept to what a screen can show.
    const std::int64_t h = Round(std::min(pitch, 65536.0)) - g;
    m_grid.DefaultRowHeight = int(std::max<std::int64_t>(1, h));
}

void TGridView::SetGridLineWidth(int value)
{
    if (m_zoomLevel <= BaseZoomLevel && m_grid.GridLineWidth == 0)
        return;
    m_grid.GridLineWidth = std::max(0, value);
    calcCellSize();
    m_owner.NotifyRefreshView(0);
    LayoutChanged();
    Repaint();
}

double TGridView::CalcReducedScaleX()
{
    m_scaleX = m_zoomLevel >= BaseZoomLevel ? 1.0 : double((m_zoomLevel & 127) + 1) / 10.0;
    return m_scaleX;
}

double TGridView::CalcReducedScaleY()
{
    const double x = m_zoomLevel >= BaseZoomLevel ? 1.0 : double((m_zoomLevel & 127) + 1) / 10.0;
    if (m_zoomLevel >= BaseZoomLevel)
        m_scaleY = 1.0;
    else if (!densitiesUsable(m_owner.Density().Warp, m_owner.Density().Weft))
        m_scaleY = x;
    else
        m_scaleY = x * m_owner.Density().Warp / m_owner.Density().Weft;
    return m_scaleY;
}

void TGridView::ApplyZoomCounts()
{
    const QImage &picture = shownPicture();
    const int w = picture.isNull() ? 0 : picture.width();
    const int h = picture.isNull() ? 0 : picture.height();
    if (m_zoomLevel >= BaseZoomLevel) {
        m_grid.SetCountsDirect(w, h);
        m_reducedCols.clear();
        m_reducedRows.clear();
        return;
    }
    // Width x (level + 1) / 10 and height x that x warp / weft, truncated. Both are worked
    // out from the level's tenths rather than from the rounded factors, so that 90 cells
    // at 0.7 give 63, not 62.
    const int tenths = (m_zoomLevel & 127) + 1;
    const std::int64_t cols = std::int64_t(w) * tenths / 10;
    const std::int64_t rows = densitiesUsable(m_owner.Density().Warp, m_owner.Density().Weft)
        ? Trunc(double(h) * tenths * m_owner.Density().Warp / (10.0 * m_owner.Density().Weft))
        : std::int64_t(h) * tenths / 10;
    // At least one cell of a non-empty picture stays in view.
    auto fit = [](int side, std::int64_t count) {
        return side == 0 ? 0 : int(std::clamp<std::int64_t>(count, 1, MaxReducedCount));
    };
    m_grid.SetCountsDirect(fit(w, cols), fit(h, rows));
    RebuildReducedView();
}

void TGridView::RebuildReducedView()
{
    if (m_zoomLevel >= BaseZoomLevel) {
        m_reducedCols.clear();
        m_reducedRows.clear();
        return;
    }
    buildReducedMaps();
}

void TGridView::buildReducedMaps()
{
    const QImage &picture = m_owner.Picture();
    const int w = picture.isNull() ? 0 : picture.width();
    const int h = picture.isNull() ? 0 : picture.height();
    const int cols = w == 0 ? 0 : ColCount(), rows = h == 0 ? 0 : RowCount();
    m_reducedCols.resize(cols);
    m_reducedRows.resize(rows);
    // The picture resampled as ResamplePicture stretches it: rows and columns are dropped
    // or repeated, colours never blended.
    for (int x = 0; x < cols; ++x)
        m_reducedCols[x] = ResampleSourceLine(x, w, cols);
    for (int y = 0; y < rows; ++y)
        m_reducedRows[y] = ResampleSourceLine(y, h, rows);
}

int TGridView::ReducedSourceCol(int x) const
{
    if (m_zoomLevel >= BaseZoomLevel || x < 0 || x >= int(m_reducedCols.size()))
        return x;
    return m_reducedCols[x];
}

int TGridView::ReducedSourceRow(int y) const
{
    if (m_zoomLevel >= BaseZoomLevel || y < 0 || y >= int(m_reducedRows.size()))
        return y;
    return m_reducedRows[y];
}

QImage TGridView::ReducedBitmap() const
{
    const QImage &picture = m_owner.Picture();
    if (m_zoomLevel >= BaseZoomLevel || picture.isNull() || ColCount() == 0 || RowCount() == 0)
        return {};
    QImage out = NewIndexedPicture(ColCount(), RowCount());
    if (out.isNull())
        return out;
    SetBitmapPalette(out, m_owner.Palette());
    // Cells whose picture cell is missing (a picture changed behind the grid's back) stay 0.
    const int w = picture.width(), h = picture.height();
    out.fill(0);
    for (int y = 0; y < RowCount(); ++y) {
        const int sy = ReducedSourceRow(y);
        if (sy < 0 || sy >= h)
            continue;
        const uchar *src = picture.constScanLine(sy);
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < ColCount(); ++x) {
            const int sx = ReducedSourceCol(x);
            if (sx >= 0 && sx < w)
                dst[x] = src[sx];
        }
    }
    return out;
}

void TGridView::applyZoomLevel(int level)
{
    level = std::clamp(level, 0, MaxZoomLevel);
    m_prevZoomLevel = m_zoomLevel;
    m_zoomLevel = std::uint8_t(level);
    m_grid.GridLineWidth = 0;
    calcCellSize();
    if (level <= BaseZoomLevel) {
        m_grid.GridLineWidth = 0;
    } else if (m_grid.DefaultRowHeight > 1 && m_grid.DefaultColWidth > 1) {
        // A level whose cells would be 1 pixel in either direction keeps no grid lines.
        m_grid.GridLineWidth = 1;
        calcCellSize();
    }
    CalcReducedScaleX();
    CalcReducedScaleY();
    // The unit outline is painted in the view's cells, so it follows the view's scale.
    m_owner.m_repeatFrameObject->SetScaleX(m_scaleX);
    m_owner.m_repeatFrameObject->SetScaleY(m_scaleY);
    // Every piece the store keeps shows at the view's scale, so that one taken up again by
    // undo or redo needs nothing more.
    m_owner.Floating().ApplyViewScales();
    ApplyZoomCounts();
}

void TGridView::SetZoom(int level)
{
    applyZoomLevel(level);
    m_owner.NotifyRefreshView(0);
    LayoutChanged();
    Repaint();
    if (m_owner.m_ownsPicture) {
        m_owner.NotifyMainWindow();
        m_owner.notifyZoom();
        m_owner.NotifyPatternSize(m_owner.Picture().width(), m_owner.Picture().height());
    }
    TopLeftChanged();
}

// A zoom step changes how the cells are shown and nothing of the document: the undo,
// edit, repeat and merge states stay as they were, so only the zoom state and the cell
// size go to the main window. Above all the clipboard is not asked whether it holds a
// picture: on X11 each such question is a round trip to the server, and to the program
// that owns the clipboard, which would cost more than painting the view.
void TGridView::ZoomTo(int level)
{
    applyZoomLevel(level);
    LayoutChanged();
    if (m_owner.m_ownsPicture) {
        m_owner.notifyZoom();
        m_owner.NotifyPatternSize(m_owner.Picture().width(), m_owner.Picture().height());
    }
    // The navigator's frame follows and the view is painted once.
    TopLeftChanged();
}

void TGridView::ZoomIn()
{
    ZoomTo(std::min(MaxZoomLevel, m_zoomLevel + 3));
}

void TGridView::ZoomOut()
{
    ZoomTo(std::max(int(BaseZoomLevel), m_zoomLevel - 3));
}
