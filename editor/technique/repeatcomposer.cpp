// Composing a repeat layout from its unit, and the glyph preview of the layout.
#include "editor/technique/repeatcomposer.h"

#include "core/base/error.h"
#include "core/picture/picturecells.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Returns the flip code of repeat (row, col), or 0 when the array has no such row or column. The
// double modulo folds any stored value into 0 .. 3, negatives included: -1 gives ((-1 % 4) + 4) %
// 4 = 3, and 5 gives 1.
int flipCode(const TRotateArray &rotations, int row, int col)
{
    if (row < 0 || row >= rotations.length())
        return 0;
    const auto &line = rotations[row];
    if (col < 0 || col >= line.length())
        return 0;
    return ((line[col] % 4) + 4) % 4;
}

// Copies unit row src (w cells, mirrored when mirror) into dst starting at x0, what passes
// the end of the row of rowWidth cells continuing at its start.
void copyRow(std::uint8_t *dst, int rowWidth, int x0, const std::uint8_t *src, int w, bool mirror)
{
    // first is how many cells fit before the end of the row and rest how many wrap to its start.
    // For example, with rowWidth 10, x0 7 and w 5, first is 3 and rest is 2. This relies on x0 <
    // rowWidth and w <= rowWidth, which Compose keeps because rw is w times Across.
    const int first = std::min(w, rowWidth - x0);
    const int rest = w - first;
    if (!mirror) {
        std::memcpy(dst + x0, src, std::size_t(first));
        if (rest > 0)
            std::memcpy(dst, src + first, std::size_t(rest));
    } else {
        // Mirrored, dst[7..9] takes src[4], src[3], src[2] and the wrapped dst[0..1] takes src[1],
        // src[0], so the reversed row continues across the seam.
        std::reverse_copy(src + (w - first), src + w, dst + x0);
        if (rest > 0)
            std::reverse_copy(src, src + rest, dst);
    }
}

} // namespace

TMergePic::TMergePic()
{
    // Gives the fresh composer its single 1 x 1 glyph. OnPreviewResize is still empty here, so
    // nothing is called.
    LayoutPreview(true);
}

void TMergePic::SetUnitPicture(const QImage &picture)
{
    // A null picture empties the unit but leaves m_palette as it was; Compose then refuses until a
    // unit is set.
    if (picture.isNull()) {
        m_unit = QImage();
        m_unitWidth = m_unitHeight = 0;
        return;
    }
    GetBitmapPalette(picture, m_palette);
    BuildDisplayBitmap(m_unit, picture, m_palette);
    m_unitWidth = m_unit.width();
    m_unitHeight = m_unit.height();
}

void TMergePic::SetStyle(int style)
{
    m_style = style == RowsStepped || style == ColumnsStepped ? style : PlainGrid;
}

// Style 2 steps rows by whole multiples of the offset inside the unit's width, style 3
// columns inside its height: an offset of 0 or beyond the unit would give no steps.
int TMergePic::clampedOffset(int style, int offset) const
{
    // The plain grid gets 0; the stepped styles get a value in 1 .. MaxOffset. With a unit width
    // of 40, an offset of 50 becomes 40 and an offset of 0 becomes 1.
    const int most = MaxOffset(style);
    return most > 0 ? std::clamp(offset, 1, most) : 0;
}

int TMergePic::MaxOffset(int style) const
{
    if (style == RowsStepped)
        return std::max(1, m_unitWidth);
    if (style == ColumnsStepped)
        return std::max(1, m_unitHeight);
    return 0;
}

void TMergePic::SetOffset(int offset)
{
    m_offset = clampedOffset(m_style, offset);
    // Scales the offset to glyph pixels: an offset of 10 in a unit 40 wide gives 10 / 40 x 100 =
    // 25. A stepped style with an empty unit falls to 1.
    if (m_style == RowsStepped && m_unitWidth > 0)
        m_glyphOffset = std::max(1, int(std::trunc(double(m_offset) / m_unitWidth * GlyphWidth)));
    else if (m_style == ColumnsStepped && m_unitHeight > 0)
        m_glyphOffset = std::max(1, int(std::trunc(double(m_offset) / m_unitHeight * GlyphHeight)));
    else
        m_glyphOffset = m_style == PlainGrid ? 0 : 1;
    // Rebuilding sets every flip code back to 0, so codes must be given after SetOffset.
    LayoutPreview(true);
}

// Only m_glyphOffset is stored here; the returned offset is not kept and the preview is not laid
// out again. Ratio 0.25 on width 40 returns 10 and sets the glyph offset to 25.
int TMergePic::OffsetFromRatio(int style, double ratio)
{
    if (style == RowsStepped) {
        m_glyphOffset = std::max(1, int(std::trunc(GlyphWidth * ratio)));
        return clampedOffset(style, int(std::trunc(m_unitWidth * ratio)));
    }
    if (style == ColumnsStepped) {
        m_glyphOffset = std::max(1, int(std::trunc(GlyphHeight * ratio)));
        return clampedOffset(style, int(std::trunc(m_unitHeight * ratio)));
    }
    m_glyphOffset = 0;
    return 0;
}

void TMergePic::SetAcross(int count)
{
    m_across = std::max(1, count);
}

void TMergePic::SetDown(int count)
{
    m_down = std::max(1, count);
}

void TMergePic::SetRepeatInfo(const TRepeatPic &info)
{
    // Counts and style come first because SetOffset clamps by style and its rebuild sizes the
    // glyph list to Across x Down, which the loop below indexes.
    SetAcross(info.HorzCount);
    SetDown(info.VertCount);
    SetStyle(info.Value1);
    m_offsets = info.Offsets.copy();
    SetOffset(info.Value2);
    for (int r = 0; r < m_down; ++r)
        for (int c = 0; c < m_across; ++c)
            m_glyphs[std::size_t(glyphIndex(r, c))].Code = flipCode(info.Rotate, r, c);
    // Recomputes the rectangles for the new style and offset while keeping the codes just set,
    // since the list size already matches.
    LayoutPreview(false);
}

void TMergePic::GetRepeatInfo(TRepeatPic &info) const
{
    info.UnitWidth = m_unitWidth;
    info.UnitHeight = m_unitHeight;
    info.HorzCount = m_across;
    info.VertCount = m_down;
    info.Rotate = glyphCodes();
    info.Value1 = m_style;
    info.Offsets = m_offsets.copy();
    info.Value2 = m_offset;
}

int TMergePic::glyphIndex(int row, int col) const
{
    // Row-major in styles 1 and 2, column-major in style 3. With Across 3 and Down 2, repeat (row
    // 1, column 2) is item 3 x 1 + 2 = 5 in both orders. Repeat (row 1, column 0) is item 3 in
    // style 1 but 2 x 0 + 1 = 1 in style 3.
    return m_style == ColumnsStepped ? m_down * col + row : m_across * row + col;
}

TRotateArray TMergePic::glyphCodes() const
{
    TRotateArray codes(m_down);
    for (int r = 0; r < m_down; ++r) {
        TDynArray<std::int8_t> line(m_across);
        for (int c = 0; c < m_across; ++c) {
            // The glyph list can be shorter than Across x Down after SetAcross or SetDown without
            // a layout; those repeats read as 0.
            const std::size_t i = std::size_t(glyphIndex(r, c));
            line[c] = std::int8_t(i < m_glyphs.size() ? m_glyphs[i].Code : 0);
        }
        codes[r] = line;
    }
    return codes;
}

// Every tile is copied straight from the unit, mirrored on the way where its code says,
// so the work is one pass over the result whatever the number of tiles.
bool TMergePic::Compose(int style, int offset, const TRotateArray &rotations, QString *error)
{
    const int w = m_unitWidth;
    const int h = m_unitHeight;
    // The products are taken in qint64 so that a large unit times a large count cannot overflow
    // before the size check.
    const qint64 resultWidth = qint64(w) * m_across;
    const qint64 resultHeight = qint64(h) * m_down;
    if (m_unit.isNull() || resultWidth < 1 || resultHeight < 1 || resultWidth > MaxPictureSide
        || resultHeight > MaxPictureSide)
        return Fail(error,
            GetUiMessage(UiKey::String::RepeatSizeRefused)
                .arg(resultWidth)
                .arg(resultHeight)
                .arg(MaxPictureSide));
    if (!CheckPatternSize(resultWidth, resultHeight, error))
        return false;
    // Not cleared first: the tiles of every layout cover each cell of the result once.
    QImage result = NewIndexedPicture(int(resultWidth), int(resultHeight));
    if (!result.isNull())
        SetBitmapPalette(result, m_palette);
    if (result.isNull())
        return Fail(error,
            GetUiMessage(UiKey::String::PictureTooLarge)
                .arg(resultWidth)
                .arg(resultHeight)
                .arg(PictureMemoryBudget >> 20));
    // The style is normalised as SetStyle does. The offset is clamped so it is at least 1 in both
    // stepped styles, which keeps w / offset and h / offset defined.
    if (style != RowsStepped && style != ColumnsStepped)
        style = PlainGrid;
    offset = clampedOffset(style, offset);
    const int rw = int(resultWidth);
    const int rh = int(resultHeight);

    TPicOffSetArray offsets(style == ColumnsStepped ? m_across : m_down);
    if (style != ColumnsStepped) {
        // Rows shift by (r % steps) x offset. With w 40 and offset 10 there are 4 steps, so the
        // shifts run 0, 10, 20, 30, 0, and so on. An offset above w / 2 gives one step, so no row
        // shifts.
        const int steps = style == RowsStepped ? std::max(1, w / offset) : 1;
        for (int r = 0; r < m_down; ++r) {
            const int shift = style == RowsStepped ? (r % steps) * offset : 0;
            offsets[r] = shift;
            for (int c = 0; c < m_across; ++c) {
                const int code = flipCode(rotations, r, c);
                // With w 40, Across 3 (rw 120), c 2 and shift 10, x0 is 90: 30 cells go to 90 ..
                // 119 and 10 wrap to 0 .. 9.
                const int x0 = int((qint64(w) * c + shift) % rw);
                for (int y = 0; y < h; ++y) {
                    const int srcRow = (code & FlipTopBottom) ? h - 1 - y : y;
                    copyRow(result.scanLine(h * r + y), rw, x0, m_unit.constScanLine(srcRow), w,
                        (code & FlipLeftRight) != 0);
                }
            }
        }
    } else {
        const int steps = std::max(1, h / offset);
        for (int c = 0; c < m_across; ++c) {
            const int shift = (c % steps) * offset;
            offsets[c] = shift;
            for (int r = 0; r < m_down; ++r) {
                const int code = flipCode(rotations, r, c);
                for (int y = 0; y < h; ++y) {
                    const int srcRow = (code & FlipTopBottom) ? h - 1 - y : y;
                    // Column tiles wrap downwards through the row modulo rh; across, each tile
                    // sits exactly at w x c, so copyRow never wraps here.
                    const int dstRow = int((qint64(h) * r + y + shift) % rh);
                    copyRow(result.scanLine(dstRow), rw, w * c, m_unit.constScanLine(srcRow), w,
                        (code & FlipLeftRight) != 0);
                }
            }
        }
    }
    // The result, offsets and rotations change only on success; every refusal above leaves them
    // untouched.
    m_result = result;
    m_offsets = offsets;
    m_rotations = rotations;
    return true;
}

bool TMergePic::BuildResult(QString *error)
{
    return Compose(m_style, m_offset, glyphCodes(), error);
}

QImage TMergePic::TakeResult()
{
    QImage out = m_result;
    m_result = QImage();
    return out;
}

void TMergePic::LayoutPreview(bool rebuild)
{
    const std::size_t count = std::size_t(m_across) * std::size_t(m_down);
    // Without rebuild, the existing codes survive only when the list already has Across x Down
    // items; otherwise all are reset to 0.
    if (rebuild || m_glyphs.size() != count)
        m_glyphs.assign(count, TGlyph {});
    m_previewWidth = m_across * GlyphWidth;
    m_previewHeight = m_down * GlyphHeight;
    const int step = m_style == RowsStepped ? std::max(1, m_glyphOffset)
        : m_style == ColumnsStepped         ? std::max(1, m_glyphOffset)
                                            : 0;
    for (int r = 0; r < m_down; ++r) {
        for (int c = 0; c < m_across; ++c) {
            TGlyph &g = m_glyphs[std::size_t(glyphIndex(r, c))];
            g.Wrap = TRect {};
            int x = GlyphWidth * c;
            int y = GlyphHeight * r;
            if (m_style == RowsStepped) {
                // With a glyph offset of 25 there are 100 / 25 = 4 steps, so glyph rows shift by
                // 0, 25, 50, 75.
                const int steps = std::max(1, GlyphWidth / step);
                x += (r % steps) * step;
                // Place still runs past the right edge. Wrap covers the overflow at the left: with
                // Across 3 (preview 300) and x 225, Wrap spans 0 .. 25.
                if (x + GlyphWidth > m_previewWidth)
                    g.Wrap = TRect { 0, y, x + GlyphWidth - m_previewWidth, y + GlyphHeight };
            } else if (m_style == ColumnsStepped) {
                const int steps = std::max(1, GlyphHeight / step);
                y += (c % steps) * step;
                if (y + GlyphHeight > m_previewHeight)
                    g.Wrap = TRect { x, 0, x + GlyphWidth, y + GlyphHeight - m_previewHeight };
            }
            g.Place = TRect { x, y, x + GlyphWidth, y + GlyphHeight };
        }
    }
    if (rebuild && OnPreviewResize)
        OnPreviewResize();
}

bool TMergePic::ClickPreview(TPoint p)
{
    auto inside
        = [p](const TRect &r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; };
    // Starts at 1 because item 0 is repeat (row 0, column 0) in every glyph order. Only the first
    // glyph hit advances, and code 3 wraps back to 0.
    for (std::size_t i = 1; i < m_glyphs.size(); ++i) {
        TGlyph &g = m_glyphs[i];
        if (inside(g.Place) || inside(g.Wrap)) {
            g.Code = (g.Code + 1) % 4;
            return true;
        }
    }
    return false;
}
