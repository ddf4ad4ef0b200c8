#include "editor/technique/shading.h"

#include "core/base/error.h"
#include "core/base/progress.h"
#include "core/settings/uitexts.h"
#include "core/undo/undorecord.h"
#include "editor/grid/cellstep.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>

namespace {

bool validParam(const TShadowParam &param, QString *error)
{
    if (param.SatinSize < MinSatinSize || param.SatinSize > MaxSatinSize)
        return Fail(error, GetUiMessage(UiKey::String::ShadowSatinOutOfRange));
    if (param.Step != 3 && param.Step != 5)
        return Fail(error, GetUiMessage(UiKey::String::ShadowStepInvalid));
    return true;
}

} // namespace

int ShadowExtraPoints(const TShadowParam &param, int position, int span)
{
    const int n = param.SatinSize;
    const int band = span > (n - 1) * n ? span / (n - 1) : n;
    const int passed = position / band;
    if (param.Direction == TShadowDirection::WeftToWarp)
        return std::min(passed, n - 2);
    return std::max(0, n - 2 - passed);
}

std::vector<std::vector<bool>> ShadowSatin(const TShadowParam &param, int extraPoints)
{
    const int n = param.SatinSize, d = param.Step;
    std::vector<std::vector<bool>> satin(std::size_t(n), std::vector<bool>(std::size_t(n), false));
    for (int a = 0; a < n; ++a)
        for (int j = 0; j <= extraPoints; ++j) {
            if (param.Method == TShadowMethod::Weft)
                satin[std::size_t(a)][std::size_t((a * d + j) % n)] = true;
            else
                satin[std::size_t((a + j) % n)][std::size_t(a * d % n)] = true;
        }
    return satin;
}

bool ShadowCells(const QImage &picture, const QRegion &selection, const TShadowParam &param,
    TLineArray &cells, QString *error)
{
    if (!validParam(param, error))
        return false;
    cells = {};
    if (picture.isNull() || selection.isEmpty())
        return true;
    const QRect box = selection.boundingRect();
    const int left = box.x(), top = box.y();
    const long long right = (long long)left + box.width(), bottom = (long long)top + box.height();
    const bool alongRows = param.Method == TShadowMethod::Warp;
    const int span = int(alongRows ? bottom - top : right - left);
    const int n = param.SatinSize;
    // One satin per band: k only changes from band to band.
    std::vector<std::vector<std::vector<bool>>> satins(std::size_t(n - 1));
    for (int k = 0; k <= n - 2; ++k)
        satins[std::size_t(k)] = ShadowSatin(param, k);

    const QRegion inside = selection.intersected(QRect(0, 0, picture.width(), picture.height()));
    std::vector<TPoint> found;
    ShowProgressGauge();
    TProgressSteps progress(inside.boundingRect().height());
    const int firstRow = inside.boundingRect().y();
    for (const QRect &r : inside) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::size_t satinRow = std::size_t((bottom - y) % n);
            for (int x = r.left(); x <= r.right(); ++x) {
                const int k = ShadowExtraPoints(param, alongRows ? y - top : x - left, span);
                if (satins[std::size_t(k)][satinRow][std::size_t((x - left) % n)])
                    found.push_back({ x, y });
            }
            progress.step(y - firstRow + 1);
        }
    }
    progress.finish();
    cells = TLineArray(qsizetype(found.size()));
    std::copy(found.begin(), found.end(), cells.begin());
    return true;
}

namespace {

// The satin points of the selection's rows as masks over the columns of the part of the
// selection inside the picture (1: a point), the same cells ShadowCells lists. 横丝's extra
// points change from column to column, so its N row masks are made once; 直丝's change from
// row to row, so its mask is made for each row from one satin row.
class TShadowMasks {
public:
    TShadowMasks(const TShadowParam &param, const QRect &box, const QRect &inside)
        : m_param(param)
        , m_n(param.SatinSize)
        , m_box(box)
        , m_left(inside.left())
        , m_width(inside.width())
        , m_alongRows(param.Method == TShadowMethod::Warp)
        , m_span(int(m_alongRows ? box.height() : box.width()))
    {
        for (int k = 0; k <= m_n - 2; ++k)
            m_satins.push_back(ShadowSatin(param, k));
        m_masks.assign(std::size_t(m_alongRows ? 1 : m_n) * std::size_t(m_width), 0);
        if (m_alongRows)
            return;
        for (int r = 0; r < m_n; ++r)
            for (int i = 0; i < m_width; ++i) {
                const int x = m_left + i;
                const int k = ShadowExtraPoints(param, x - box.left(), m_span);
                m_masks[std::size_t(r) * std::size_t(m_width) + std::size_t(i)]
                    = m_satins[std::size_t(k)][std::size_t(r)][std::size_t((x - box.left()) % m_n)];
            }
    }

    // Row y's mask; the cell of column x is at [x - inside's left].
    const std::uint8_t *Row(int y)
    {
        const long long bottom = (long long)m_box.top() + m_box.height();
        const std::size_t satinRow = std::size_t((bottom - y) % m_n);
        if (!m_alongRows)
            return m_masks.data() + satinRow * std::size_t(m_width);
        const int k = ShadowExtraPoints(m_param, y - m_box.top(), m_span);
        const std::vector<bool> &points = m_satins[std::size_t(k)][satinRow];
        for (int i = 0; i < m_width; ++i)
            m_masks[std::size_t(i)] = points[std::size_t((m_left + i - m_box.left()) % m_n)];
        return m_masks.data();
    }

private:
    TShadowParam m_param;
    int m_n;
    QRect m_box;
    int m_left;
    int m_width;
    bool m_alongRows;
    int m_span;
    std::vector<std::vector<std::vector<bool>>> m_satins;
    std::vector<std::uint8_t> m_masks;
};

// The points painted in index straight into the picture, row by row, as ShadowCells lists
// them; the number of points and their box (inclusive; Right < Left when there is none).
long long paintShadow(
    QImage &picture, const QRegion &selection, const TShadowParam &param, std::uint8_t index, TRect &painted)
{
    painted = TRect { picture.width(), picture.height(), -1, -1 };
    const QRegion inside = selection.intersected(QRect(0, 0, picture.width(), picture.height()));
    if (inside.isEmpty())
        return 0;
    const QRect insideBox = inside.boundingRect();
    TShadowMasks masks(param, selection.boundingRect(), insideBox);
    long long count = 0;
    ShowProgressGauge();
    TProgressSteps progress(insideBox.height());
    for (const QRect &r : inside) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::uint8_t *mask = masks.Row(y) + (r.left() - insideBox.left());
            std::uint8_t *row = picture.scanLine(y) + r.left();
            int points = 0, first = -1, last = -1;
            for (int i = 0, w = r.width(); i < w; ++i) {
                const std::uint8_t m = mask[i];
                row[i] = m ? index : row[i];
                points += m;
            }
            if (points > 0) {
                for (first = 0; !mask[first]; ++first) { }
                for (last = r.width() - 1; !mask[last]; --last) { }
                painted.Left = std::min(painted.Left, r.left() + first);
                painted.Right = std::max(painted.Right, r.left() + last);
                painted.Top = std::min(painted.Top, y);
                painted.Bottom = std::max(painted.Bottom, y);
                count += points;
            }
            progress.step(y - insideBox.top() + 1);
        }
    }
    progress.finish();
    return count;
}

} // namespace

// A shading paints a large share of the selection's cells: they are painted in place and
// recorded as their box, without a list of every cell. A shading of few points (the list
// form of the step keeps them one by one) goes the listed way, painting them again.
bool RunShadow(TPatternGrid &grid, const TShadowParam &param, QString *error)
{
    if (grid.SelectionRegion().isEmpty())
        return Fail(error, GetUiMessage(UiKey::String::ShadowNoRegion));
    if (!validParam(param, error))
        return false;
    const std::uint8_t index = std::uint8_t(grid.Colors().ForeIndex());
    if (grid.Picture().isNull()) {
        PaintCellsAsStep(grid, {}, index);
        return true;
    }
    TRect box;
    if (paintShadow(grid.Picture(), grid.SelectionRegion(), param, index, box) >= PackedStepMinCells) {
        PaintedBoxAsStep(grid, box);
        return true;
    }
    TLineArray cells;
    if (!ShadowCells(grid.Picture(), grid.SelectionRegion(), param, cells, error))
        return false;
    PaintCellsAsStep(grid, cells, index);
    return true;
}
