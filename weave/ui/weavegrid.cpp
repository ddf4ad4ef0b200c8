/*
 * Paints the cells of a weave in a scroll area and turns mouse positions into grid cells.
 * Everything counts in the pitch, which is the cell size plus a one-pixel line from size 3:
 * headers, scroll ranges, CellAt and CellRect all use it with the scroll bar values, so scrolling
 * only repaints. Each paint builds one image of the visible cells from a table of what every pixel
 * column shows, copying alike pixel rows in runs; headers and the block frames are drawn over it.
 * The line counts are cached, so Refresh must follow any change to the weave or the maps.
 */
#include "weave/ui/weavegrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb kPoint = qRgb(0, 0, 0);
constexpr QRgb kEmpty = qRgb(255, 255, 255);
constexpr QRgb kGridLine = qRgb(192, 192, 192); // the fixed colour of the grid, silver
constexpr QRgb kEighth = qRgb(0, 128, 0); // every eighth line, green
constexpr QRgb kPadding = qRgb(224, 224, 224);

// What a column or row of pixels shows.
enum : int { kLine = -2, kEighthLine = -3, kOutside = -4, kNone = -1 };

QFont HeaderFont(const QFont &base)
{
    QFont f = base;
    f.setPointSizeF(5);
    return f;
}

} // namespace

TWeaveGrid::TWeaveGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The paint covers every viewport pixel (cells, the background past them and both header
    // strips), so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
}

void TWeaveGrid::SetWeave(
    const TWeaveArray *cells, const std::vector<int> *columns, const std::vector<int> *rows)
{
    m_cells = cells;
    m_colMap = columns;
    m_rowMap = rows;
    Refresh();
}

void TWeaveGrid::SetCellSize(int size)
{
    // A size below 1 becomes 1, so the pitch is never zero where it divides.
    m_cell = std::max(size, 1);
    Refresh();
}

void TWeaveGrid::SetFrames(std::optional<TWeaveRect> block, std::optional<TWeaveRect> dragged)
{
    m_block = block;
    m_dragged = dragged;
    viewport()->update();
}

void TWeaveGrid::Refresh()
{
    const int warps = m_cells ? WeaveWarps(*m_cells) : 0;
    const int wefts = m_cells ? WeaveWefts(*m_cells) : 0;
    // The counts come from the maps when they are set, so the layer view can show more or fewer
    // lines than the weave; they stay as they are until the next Refresh.
    m_cols = m_colMap ? int(m_colMap->size()) : warps;
    m_rows = m_rowMap ? int(m_rowMap->size()) : wefts;
    updateScrollBars();
    viewport()->update();
}

int TWeaveGrid::lineWidth() const
{
    // Below a cell size of 3 there are no grid lines: cell 2 gives pitch 2, cell 14 gives pitch
    // 15.
    return m_cell >= 3 ? 1 : 0;
}

int TWeaveGrid::pitch() const
{
    return m_cell + lineWidth();
}

int TWeaveGrid::headerWidth() const
{
    // Wide enough for five digits, whatever the cell size.
    const QFontMetrics fm(HeaderFont(font()));
    return std::max(m_cell, fm.horizontalAdvance(QStringLiteral("00000")) + 4);
}

int TWeaveGrid::headerHeight() const
{
    const QFontMetrics fm(HeaderFont(font()));
    return std::max(m_cell, fm.height() + 2);
}

int TWeaveGrid::warpOf(int col) const
{
    if (col < 0 || col >= m_cols)
        return kOutside;
    return m_colMap ? (*m_colMap)[std::size_t(col)] : col;
}

int TWeaveGrid::weftOf(int row) const
{
    if (row < 0 || row >= m_rows)
        return kOutside;
    return m_rowMap ? (*m_rowMap)[std::size_t(row)] : row;
}

void TWeaveGrid::updateScrollBars()
{
    const QSize view = viewport()->size();
    // Content sizes are taken in 64 bits, since many lines times the pitch may pass the int range.
    // Example: 100 warps at pitch 15 are 1500 pixels; with 600 pixels beside the header the range
    // is 0 to 900.
    const qint64 width = qint64(m_cols) * pitch();
    const qint64 height = qint64(m_rows) * pitch();
    const int cellsWidth = std::max(view.width() - headerWidth(), 0);
    const int cellsHeight = std::max(view.height() - headerHeight(), 0);
    horizontalScrollBar()->setRange(0, int(std::max<qint64>(width - cellsWidth, 0)));
    verticalScrollBar()->setRange(0, int(std::max<qint64>(height - cellsHeight, 0)));
    horizontalScrollBar()->setPageStep(std::max(cellsWidth, 1));
    verticalScrollBar()->setPageStep(std::max(cellsHeight, 1));
    horizontalScrollBar()->setSingleStep(pitch());
    verticalScrollBar()->setSingleStep(pitch());
}

QPoint TWeaveGrid::CellAt(QPoint p) const
{
    // A line pixel counts with the cell before it. Example: header 30, pitch 15, no scroll: x 50
    // gives (50 - 30) / 15 + 1 = 2, the first warp's column being 1; x 29 gives 0.
    const auto line = [this](int pos, int header, int scroll) {
        if (pos < header)
            return 0;
        return int((qint64(pos) - header + scroll) / pitch()) + 1;
    };
    return { line(p.x(), headerWidth(), horizontalScrollBar()->value()),
        line(p.y(), headerHeight(), verticalScrollBar()->value()) };
}

QRect TWeaveGrid::CellRect(int col, int row) const
{
    // Column and row 0 are the fixed headers; other cells move with the scroll bars, and the
    // rectangle leaves out the grid line after the cell.
    const int x = col == 0 ? 0 : headerWidth() + (col - 1) * pitch() - horizontalScrollBar()->value();
    const int y = row == 0 ? 0 : headerHeight() + (row - 1) * pitch() - verticalScrollBar()->value();
    return { x, y, col == 0 ? headerWidth() : m_cell, row == 0 ? headerHeight() : m_cell };
}

void TWeaveGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    paint(p, event->rect());
}

QImage TWeaveGrid::Render()
{
    QImage image(viewport()->size(), QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, image.rect());
    return image;
}

void TWeaveGrid::paint(QPainter &p, const QRect &area)
{
    // Headers are painted after the cells so they cover them, and the frames last.
    paintCells(p, area);
    paintHeaders(p, area);
    if (m_block)
        paintFrame(p, *m_block, Qt::red);
    if (m_dragged)
        paintFrame(p, *m_dragged, Qt::blue);
}

// What each pixel column of the area shows: a warp, a line or nothing.
std::vector<int> TWeaveGrid::columnKinds(const QRect &cellsArea) const
{
    const int pt = pitch(), sx = horizontalScrollBar()->value();
    std::vector<int> columns(std::size_t(cellsArea.width()));
    for (int x = 0; x < cellsArea.width(); ++x) {
        // Content pixels: the cells area starts at the header width, so pos is never negative. A
        // pixel past the cell width within a pitch is the line after column col, green after every
        // eighth column from the left.
        const qint64 pos = qint64(cellsArea.left() + x - headerWidth()) + sx;
        const int col = int(pos / pt);
        if (col >= m_cols)
            columns[std::size_t(x)] = kOutside;
        else if (pos % pt >= m_cell)
            columns[std::size_t(x)] = (col + 1) % 8 == 0 ? kEighthLine : kLine;
        else
            columns[std::size_t(x)] = warpOf(col);
    }
    return columns;
}

// A pixel row on the line below grid row `row`: every eighth weft counted from the bottom is
// drawn stronger.
void TWeaveGrid::fillLineRow(QRgb *line, const std::vector<int> &columns, int row, QRgb background) const
{
    // Eighth lines count from the bottom: with 16 rows, the line under row 7 has 8 rows below it
    // and is green; the line under the last row has none and stays silver.
    const int below = m_rows - 1 - row;
    const QRgb rowColour = below > 0 && below % 8 == 0 ? kEighth : kGridLine;
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const int c = columns[x];
        // A green column line stays green across a row line; past the last column the window
        // colour shows.
        line[x] = c == kOutside ? background : c == kEighthLine ? kEighth : rowColour;
    }
}

// A pixel row through the cells of grid row `row`.
void TWeaveGrid::fillCellRow(QRgb *line, const std::vector<int> &columns, int row, QRgb background) const
{
    const int weft = weftOf(row);
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const int c = columns[x];
        if (c >= 0)
            line[x] = weft < 0 ? kPadding : (*m_cells)[c][weft] == 1 ? kPoint : kEmpty;
        else if (c == kNone)
            line[x] = kPadding;
        else
            line[x] = c == kOutside ? background : c == kEighthLine ? kEighth : kGridLine;
    }
}

void TWeaveGrid::paintCells(QPainter &p, const QRect &area)
{
    const int hw = headerWidth(), hh = headerHeight();
    const QRect cellsArea
        = area.intersected(QRect(hw, hh, viewport()->width() - hw, viewport()->height() - hh));
    if (cellsArea.isEmpty())
        return;
    const QRgb background = palette().color(QPalette::Window).rgb();
    const int pt = pitch(), sy = verticalScrollBar()->value();
    const std::vector<int> columns = columnKinds(cellsArea);
    QImage image(cellsArea.size(), QImage::Format_RGB32);
    const int width = cellsArea.width(), height = cellsArea.height();
    int y = 0;
    while (y < height) {
        const qint64 pos = qint64(cellsArea.top() + y - hh) + sy;
        const int row = int(pos / pt);
        const int within = int(pos % pt);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The pixel rows that look alike: all below the last row, the rest of the cell, or the line.
        int run = 1;
        if (row >= m_rows) {
            std::fill(line, line + width, background);
            // All rows past the last line are background, so one fill ends the loop.
            run = height - y;
        } else if (within >= m_cell) {
            // A line row is one pixel high, since lineWidth is at most 1.
            fillLineRow(line, columns, row, background);
        } else {
            fillCellRow(line, columns, row, background);
            // Example: cell 14, a first pixel 3 rows into the cell: one row is filled and copied
            // to the next 10, run 11.
            run = std::min(m_cell - within, height - y);
        }
        for (int k = 1; k < run; ++k)
            std::memcpy(image.scanLine(y + k), line, std::size_t(width) * sizeof(QRgb));
        y += run;
    }
    p.drawImage(cellsArea.topLeft(), image);
}

void TWeaveGrid::paintHeaders(QPainter &p, const QRect &area)
{
    const int hw = headerWidth(), hh = headerHeight(), pt = pitch();
    const QColor face = palette().color(QPalette::Button);
    const QRect top(0, 0, viewport()->width(), hh);
    const QRect left(0, 0, hw, viewport()->height());
    // A damaged area that misses both header strips needs no header paint.
    if (!area.intersects(top) && !area.intersects(left))
        return;
    p.save();
    p.fillRect(top.intersected(area), face);
    p.fillRect(left.intersected(area), face);
    p.setPen(QColor(kGridLine));
    p.drawLine(0, hh - 1, viewport()->width(), hh - 1);
    p.drawLine(hw - 1, 0, hw - 1, viewport()->height());
    p.setFont(HeaderFont(font()));
    p.setPen(Qt::black);
    // Numbers on every line when the longest fits a cell, else on every 8th, 16th, ...
    // line, as often as they fit.
    const int warps = m_cells ? WeaveWarps(*m_cells) : 0;
    const int wefts = m_cells ? WeaveWefts(*m_cells) : 0;
    // The width of the largest warp number plus 2 pixels is the room each column number needs; row
    // numbers need the text height.
    const int digits = p.fontMetrics().horizontalAdvance(QString::number(std::max(warps, 1))) + 2;
    const int textHeight = p.fontMetrics().height();
    // Every line gets a number when a pitch gives the room, else the smallest of 8, 16, 32, ...
    // lines whose span does. Example: pitch 4 and room 14 give 8 (32 pixels); pitch 1 gives 16.
    const auto stepFor = [pt](int room) {
        if (pt >= room)
            return 1;
        int step = 8;
        while (qint64(step) * pt < room)
            step *= 2;
        return step;
    };
    const int colStep = stepFor(digits);
    const int rowStep = stepFor(textHeight);
    // The clip keeps column numbers out of the corner above the row numbers.
    p.setClipRect(QRect(hw, 0, viewport()->width() - hw, hh));
    const int firstCol = horizontalScrollBar()->value() / pt;
    // Only the columns in view are visited: scroll / pitch is the first, partly shown, and one
    // more than a viewport's width of them ends it.
    const int lastCol = std::min(m_cols - 1, firstCol + viewport()->width() / std::max(pt, 1) + 1);
    for (int col = firstCol; col <= lastCol; ++col) {
        const int warp = warpOf(col);
        // Column numbers are warp + 1; with a step only warps numbered 8, 16, ... get one, and a
        // padding column none.
        if (warp < 0 || (colStep > 1 && (warp + 1) % colStep != 0))
            continue;
        const QRect r = CellRect(col + 1, 0);
        const QRect text(r.left() + r.width() / 2 - digits / 2, 0, digits, hh);
        p.drawText(text, Qt::AlignCenter, QString::number(warp + 1));
    }
    p.setClipRect(QRect(0, hh, hw, viewport()->height() - hh));
    const int firstRow = verticalScrollBar()->value() / pt;
    const int lastRow = std::min(m_rows - 1, firstRow + viewport()->height() / std::max(pt, 1) + 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int weft = weftOf(row);
        // Row numbers run from wefts at the top down to 1 at the bottom weft, and a step keeps
        // those that are its multiples.
        if (weft < 0 || (rowStep > 1 && (wefts - weft) % rowStep != 0))
            continue;
        const QRect r = CellRect(0, row + 1);
        p.drawText(QRect(0, r.top() + r.height() / 2 - textHeight / 2, hw - 2, textHeight),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(wefts - weft));
    }
    p.restore();
}

void TWeaveGrid::paintFrame(QPainter &p, const TWeaveRect &r, const QColor &colour)
{
    // Along the border cells, inside them, 2 pixels wide.
    const QRect first = CellRect(r.LowWarp + 1, r.LowWeft + 1);
    const QRect last = CellRect(r.HighWarp + 1, r.HighWeft + 1);
    QRect frame(first.topLeft(), last.bottomRight());
    p.save();
    // The clip keeps a frame scrolled under the headers from being drawn over them.
    p.setClipRect(QRect(headerWidth(), headerHeight(), viewport()->width(), viewport()->height()));
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    p.restore();
}

void TWeaveGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size.
    updateScrollBars();
}

void TWeaveGrid::scrollContentsBy(int, int)
{
    // Painting reads the scroll bar values itself, so a scroll needs only a repaint and nothing is
    // moved.
    viewport()->update();
}

void TWeaveGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = CellAt(event->position().toPoint());
    // Any button is reported, a header giving 0 and a point past the end a cell beyond the counts;
    // only a left press starts the moves and the release that follow.
    m_pressed = event->button() == Qt::LeftButton;
    Q_EMIT CellPressed(cell.x(), cell.y(), event->button());
}

void TWeaveGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Moves are reported only while a left press lasts.
    if (!m_pressed)
        return;
    const QPoint cell = CellAt(event->position().toPoint());
    Q_EMIT CellMoved(cell.x(), cell.y(), event->modifiers());
}

void TWeaveGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of another button, or one without a left press, is ignored.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    const QPoint cell = CellAt(event->position().toPoint());
    Q_EMIT CellReleased(cell.x(), cell.y(), event->modifiers());
}
