#include "editor/technique/bindingpoints.h"

#include "core/base/error.h"
#include "core/base/numutils.h"
#include "core/base/progress.h"
#include "core/base/rowchunks.h"
#include "core/settings/uitexts.h"
#include "editor/grid/cellcompare.h"
#include "editor/grid/cellstep.h"
#include "editor/grid/patterngrid.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The run state of one line (a column or a row) as its cells come in order.
struct TLineRuns {
    int Start = 0;
    int TopLength = 0; // the run that touched the line's first cell, once it ended
    bool InRun = false;
};

class TBindingScan {
public:
    TBindingScan(int height, TBindingStyle style, TBindingWay way, int limit, std::vector<TPoint> &points)
        : m_height(height)
        , m_style(style)
        , m_way(way)
        , m_limit(limit)
        , m_points(points)
    {
    }

    // Cell p of line (in order from 0) is of the colour or not.
    void Feed(TLineRuns &s, int line, int p, bool inColor)
    {
        if (inColor) {
            if (!s.InRun) {
                s.InRun = true;
                s.Start = p;
            }
            return;
        }
        if (!s.InRun)
            return;
        s.InRun = false;
        const int length = p - s.Start;
        if (s.Start == 0)
            s.TopLength = length; // kept for a run that wraps round from the end
        else if (length > m_limit)
            bind(line, s.Start, length, p);
    }

    // The line's cells are all in; lineLength cells.
    void End(TLineRuns &s, int line, int lineLength)
    {
        if (s.InRun) {
            const int length = s.Start == 0 ? lineLength : s.TopLength + lineLength - s.Start;
            if (length > m_limit)
                bind(line, s.Start, length, lineLength);
        } else if (s.TopLength > m_limit) {
            // A run from the first cell that no run at the end continues is a float too.
            bind(line, 0, s.TopLength, lineLength);
        }
    }

private:
    TPoint cell(int line, int p) const
    {
        return m_way == TBindingWay::Warp ? TPoint { line, p } : TPoint { p, line };
    }

    void bind(int line, int start, int length, int lineLength)
    {
        int m = int((start + BindingMiddle(length)) % lineLength);
        TPoint c = cell(line, m);
        if (!MeetsBindingParity(c.X, c.Y, m_height, m_style))
            c = cell(line, (m + lineLength - 1) % lineLength);
        m_points.push_back(c);
    }

    int m_height;
    TBindingStyle m_style;
    TBindingWay m_way;
    int m_limit;
    std::vector<TPoint> &m_points;
};

// The points of a warp scan, found row by row, put in column order. Within a column they
// come in row order already, except the last point of a run that wraps round the column's
// end, found at its end: it goes first when it lies above the column's other points. A
// counting pass by column keeps this linear where a sort would cost more than the scan.
std::vector<TPoint> byColumn(const std::vector<TPoint> &found, int width)
{
    std::vector<std::size_t> start(std::size_t(width) + 1, 0);
    for (const TPoint &p : found)
        ++start[std::size_t(p.X) + 1];
    for (std::size_t x = 1; x < start.size(); ++x)
        start[x] += start[x - 1];
    std::vector<TPoint> out(found.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const TPoint &p : found)
        out[next[std::size_t(p.X)]++] = p;
    for (std::size_t x = 0; x + 1 < start.size(); ++x) {
        const auto first = out.begin() + std::ptrdiff_t(start[x]),
                   last = out.begin() + std::ptrdiff_t(start[x + 1]);
        if (last - first >= 2 && (last - 1)->Y < (last - 2)->Y)
            std::rotate(first, last - 1, last);
    }
    return out;
}

// The warp scan of columns x0 .. x1 - 1, every column at once row by row, so that the picture
// is read in its own order. A column's run can only start or end where its cell's colour
// test differs from the column's state: the row's tests are made in one plain pass, and
// only the cells where they differ are looked at, eight at a time.
void scanColumns(const QImage &picture, const std::array<std::uint8_t, 256> &inColor, TBindingScan &scan,
    int x0, int x1, TProgressSteps *progress)
{
    const int n = x1 - x0, h = picture.height();
    std::vector<TLineRuns> columns(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> state(std::size_t(n), 0), now(std::size_t(n), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = picture.constScanLine(y) + x0;
        // Cells equal to the ones above leave their columns as they are: a flat picture
        // skips most of every row.
        const int from = y == 0 ? 0 : FirstDifference(row, picture.constScanLine(y - 1) + x0, 0, n);
        std::uint8_t *__restrict test = now.data();
        for (int i = from; i < n; ++i)
            test[i] = inColor[row[i]];
        for (int i = FirstDifference(test, state.data(), from, n); i < n;
             i = FirstDifference(test, state.data(), i + 1, n)) {
            scan.Feed(columns[std::size_t(i)], x0 + i, y, test[i] != 0);
            state[std::size_t(i)] = test[i];
        }
        if (progress)
            progress->step(y + 1);
    }
    for (int i = 0; i < n; ++i)
        scan.End(columns[std::size_t(i)], x0 + i, h);
}

} // namespace

bool MeetsBindingParity(int column, int row, int height, TBindingStyle style)
{
    const bool even = ((column + 1 + height - row) & 1) == 0;
    return even == (style == TBindingStyle::Single);
}

int BindingMiddle(int length)
{
    return int(Round(length / 2.0 + 0.5)) - 1;
}

bool AutoBindingPoints(const QImage &picture, const TPalette256 &palette, TColor foreColor,
    TBindingStyle style, TBindingWay way, int floatLimit, TLineArray &points, QString *error)
{
    if (floatLimit < MinFloatLimit)
        return Fail(error, GetUiMessage(UiKey::String::BindingLimitOutOfRange));
    points = {};
    if (picture.isNull())
        return true;
    std::array<std::uint8_t, 256> inColor {};
    for (int i = 0; i < 256; ++i)
        inColor[std::size_t(i)] = PlainColor(palette[i]) == foreColor ? 1 : 0;
    const int w = picture.width(), h = picture.height();
    std::vector<TPoint> found;
    TBindingScan scan(h, style, way, floatLimit, found);
    ShowProgressGauge();
    TProgressSteps progress(h);
    // A cell can only start or end a run where its index differs from the cell before it
    // on the line: only those cells are looked at.
    if (way == TBindingWay::Warp) {
        // Columns are independent: bands of them on several threads, each with its own list,
        // joined in column order; the calling thread's band moves the gauge.
        const int threads = RowChunkThreads(w, h);
        const int bandWidth = (w + threads - 1) / threads;
        std::vector<std::vector<TPoint>> bands(static_cast<std::size_t>(threads));
        std::vector<std::thread> helpers;
        const auto run = [&](int t) {
            TBindingScan own(h, style, way, floatLimit, bands[std::size_t(t)]);
            scanColumns(picture, inColor, own, std::min(w, t * bandWidth), std::min(w, (t + 1) * bandWidth),
                t == 0 ? &progress : nullptr);
        };
        for (int t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(run, t);
            } catch (const std::system_error &) {
                run(t);
            }
        }
        run(0);
        for (std::thread &t : helpers)
            t.join();
        for (const std::vector<TPoint> &band : bands)
            found.insert(found.end(), band.begin(), band.end());
        found = byColumn(found, w);
    } else {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t *row = picture.constScanLine(y);
            TLineRuns runs;
            scan.Feed(runs, y, 0, inColor[row[0]]);
            for (int i = FirstDifference(row + 1, row, 0, w - 1); i < w - 1;
                 i = FirstDifference(row + 1, row, i + 1, w - 1))
                if (inColor[row[i + 1]] != runs.InRun)
                    scan.Feed(runs, y, i + 1, inColor[row[i + 1]]);
            scan.End(runs, y, w);
            progress.step(y + 1);
        }
    }
    progress.finish();
    points = TLineArray(qsizetype(found.size()));
    std::copy(found.begin(), found.end(), points.begin());
    return true;
}

bool RunAutoBinding(TPatternGrid &grid, TColor foreColor, int backIndex, TBindingStyle style, TBindingWay way,
    int floatLimit, QString *error)
{
    TLineArray points;
    if (!AutoBindingPoints(grid.Picture(), grid.Palette(), foreColor, style, way, floatLimit, points, error))
        return false;
    PaintCellsAsStep(grid, points, std::uint8_t(std::clamp(backIndex, 0, 255)));
    return true;
}

TBindingPointFlags BindingPointFlagsFor(TBindingStyle style, TBindingWay way, bool autoFill, int height)
{
    // X + Y odd <=> column + row odd exactly when 1 + height is even.
    const bool sameParity = (height & 1) != 0;
    // 合单 moves the cells whose X + Y is odd, 合双 those whose X + Y is even.
    const bool moveRawOdd = (style == TBindingStyle::Single) == sameParity;
    TBindingPointFlags flags;
    flags.OddShift = moveRawOdd;
    flags.EvenShift = !moveRawOdd;
    flags.Horizontal = way == TBindingWay::Weft;
    flags.Vertical = !flags.Horizontal;
    flags.GapFill = flags.Horizontal && autoFill;
    return flags;
}
