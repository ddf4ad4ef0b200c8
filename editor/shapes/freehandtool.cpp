/*
 * Builds the free-hand path one cell at a time as pointer positions arrive. Each point after the
 * first is rasterised as a one-cell line from the previous cell. The line is then added in one of
 * three ways: as-is when filled, filtered down to binding points when a shift flag is set, or
 * stamped with the pen block. The path can be offset in place and gap-filled before commit, and
 * assignShape copies the whole stroke state between objects.
 */
#include "editor/shapes/freehandtool.h"

#include <cstdlib>

void TFreeLine::AddPoint(TPoint p)
{
    const TPoint cell = ScreenToCell(p);
    // The first point only records the start cell: the path stays empty, so Changed is not fired,
    // though the view refreshes.
    if (!m_hasLast) {
        m_hasLast = true;
        m_last = cell;
        fire(m_onRefresh);
        return;
    }
    // RasterizeLine appends, so the reused scratch segment is emptied first.
    m_segment.clear();
    RasterizeLine(m_last, cell, 1, m_segment);
    m_last = cell;
    if (m_filled) {
        m_cellPath.insert(m_cellPath.end(), m_segment.begin(), m_segment.end());
    } else if (shifts()) {
        for (const TPoint &c : m_segment) {
            // The key is the column (X), or the row (Y) with the horizontal flag. A failed insert
            // means that column or row already has its point, so the cell is dropped.
            const int key = m_binding.Horizontal ? c.Y : c.X;
            if (!m_kept.insert(key).second)
                continue;
            // Example: cell (3,4) has the sum 7, which is odd. With OddShift and no horizontal
            // flag it is kept as (3,5).
            const bool odd = ((c.X + c.Y) & 1) != 0;
            TPoint kept = c;
            if ((m_binding.EvenShift && !odd) || (m_binding.OddShift && odd)) {
                if (m_binding.Horizontal)
                    ++kept.X;
                else
                    ++kept.Y;
            }
            m_cellPath.push_back(kept);
        }
    } else {
        for (const TPoint &c : m_segment)
            StampBlock(c, m_horzWidth, m_vertWidth, m_cellPath);
    }
    Changed();
    fire(m_onRefresh);
}

void TFreeLine::OffsetPoints(int dx, int dy)
{
    for (TPoint &c : m_cellPath)
        c = { c.X + dx, c.Y + dy };
    // The last cell moves with the path, so the next segment continues from the moved stroke
    // rather than the old position.
    m_last = { m_last.X + dx, m_last.Y + dy };
    Changed();
}

void TFreeLine::Changed()
{
    if (!m_cellPath.empty())
        TDrawObject::Changed();
}

void TFreeLine::Clear()
{
    // Resetting m_hasLast, m_segment and m_kept makes the next AddPoint start a new stroke, with
    // every column open for a binding point again.
    TCustomLine::Clear();
    m_hasLast = false;
    m_segment.clear();
    m_kept.clear();
}

void TFreeLine::Finish()
{
    TCustomLine::Finish();
    m_penMode = TPenMode::Copy;
}

void TFreeLine::fillGaps()
{
    TCellList filled;
    filled.reserve(m_cellPath.size());
    // Example: a=(2,5), b=(6,8) gives missing 3 and firstHalf 2, which adds (3,5), (4,5), (5,8).
    // Only X gaps are filled; a jump in Y between cells in adjacent columns is left as it is.
    for (std::size_t i = 0; i < m_cellPath.size(); ++i) {
        filled.push_back(m_cellPath[i]);
        if (i + 1 == m_cellPath.size())
            break;
        const TPoint a = m_cellPath[i], b = m_cellPath[i + 1];
        const int missing = std::abs(b.X - a.X) - 1;
        if (missing < 1)
            continue;
        const int step = b.X > a.X ? 1 : -1;
        // Halves round up, so an odd gap puts its middle cell on the first cell's row.
        const int firstHalf = (missing + 1) / 2;
        for (int k = 1; k <= missing; ++k)
            filled.push_back({ a.X + step * k, k <= firstHalf ? a.Y : b.Y });
    }
    m_cellPath = std::move(filled);
}

void TFreeLine::ApplyGapFill()
{
    if (shifts() && m_binding.GapFill)
        fillGaps();
}

void TFreeLine::commit(QImage &picture)
{
    // The fill rewrites m_cellPath itself. Running it again finds no gaps and changes nothing.
    ApplyGapFill();
    // A filled path is not painted by this commit.
    if (!m_filled)
        paintCells(picture, m_cellPath);
}

void TFreeLine::PaintShape(QImage &screen)
{
    previewCells(screen, m_cellPath);
}

void TFreeLine::assignShape(const TCustomLine &source)
{
    // A source of any other class leaves this object's stroke unchanged.
    const auto *line = dynamic_cast<const TFreeLine *>(&source);
    if (!line)
        return;
    m_cellPath = line->m_cellPath;
    m_hasLast = line->m_hasLast;
    m_last = line->m_last;
    m_segment = line->m_segment;
    m_kept = line->m_kept;
}
