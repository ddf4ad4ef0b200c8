#include "editor/grid/patterngrid.h"

#include "core/picture/picturecells.h"
#include "core/picture/picturelimits.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "editor/shapes/customline.h"
#include "editor/shapes/rectangletool.h"
#include "editor/tools/toolbox.h"

#include <algorithm>
#include <cstring>

namespace {

// The picture resized to width x height, keeping the top-left cells; added cells take
// fill. A null picture comes back as a new picture of that size.
QImage resizedPicture(const QImage &src, int width, int height, std::uint8_t fill, const TPalette256 &palette)
{
    QImage out = NewIndexedPicture(width, height);
    if (out.isNull())
        return out;
    SetBitmapPalette(out, palette);
    out.fill(fill);
    if (src.isNull() || src.format() != QImage::Format_Indexed8)
        return out;
    const int w = std::min(width, src.width());
    const int h = std::min(height, src.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), src.constScanLine(y), w);
    return out;
}

} // namespace

TPatternGrid::TPatternGrid()
{
    if (!LoadPaletteResource(m_palette))
        for (int i = 0; i < 256; ++i)
            m_palette[i] = TPaletteEntry { std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0 };
    m_displayPalette = m_palette;
    PaletteToPairs(m_palette, m_paletteItems);
    m_statusWnd = Hooks().MainFormHandle;
    m_density = { StartSettings().GrossOption.WarpDensity, StartSettings().GrossOption.WeftDensity };
    m_repeatInfo.UnitWidth = m_view.Grid().ClientWidth;
    m_repeatInfo.UnitHeight = m_view.Grid().ClientHeight;
    m_repeatInfo.HorzCount = 1;
    m_repeatInfo.VertCount = 1;
    m_repeatInfo.Value1 = 1;
    m_colors.setPenIndexes(0, 0);
    // The unit outline is drawn as a selection is (locked: dotted, no vertex markers),
    // over the cells of the view image.
    m_repeatFrameObject = std::make_unique<TRectangleLine>();
    m_repeatFrameObject->SetLocked(true);
    m_repeatFrameObject->SetPreviewCanvas(m_view.CellImage());
    m_undoStore = std::make_unique<TUndo>(*this);
    m_tools = std::make_unique<TGridToolBox>(*this);
}

TPatternGrid::~TPatternGrid() = default;

// ---- Layout ---------------------------------------------------------------------------

void TPatternGrid::Repaint()
{
    m_view.Repaint();
}

void TPatternGrid::SetColCount(int value)
{
    value = std::clamp(value, 1, MaxPictureSide);
    if (!m_picture.isNull() && value == m_picture.width())
        return;
    m_picture
        = resizedPicture(m_picture, value, std::max(1, m_picture.height()), m_colors.BackIndex(), m_palette);
    m_refBitmap = m_refBitmap.isNull()
        ? m_picture
        : resizedPicture(m_refBitmap, value, m_picture.height(), m_colors.BackIndex(), m_palette);
    // The counts follow the picture at the current zoom (below level 9 the reduced view).
    m_view.ApplyZoomCounts();
    ApplyPalette(true);
    layoutChanged();
}

void TPatternGrid::SetRowCount(int value)
{
    value = std::clamp(value, 1, MaxPictureSide);
    if (!m_picture.isNull() && value == m_picture.height())
        return;
    m_picture
        = resizedPicture(m_picture, std::max(1, m_picture.width()), value, m_colors.BackIndex(), m_palette);
    m_refBitmap = m_refBitmap.isNull()
        ? m_picture
        : resizedPicture(m_refBitmap, m_picture.width(), value, m_colors.BackIndex(), m_palette);
    m_view.ApplyZoomCounts();
    ApplyPalette(true);
    layoutChanged();
}

// ---- Picture --------------------------------------------------------------------------

void TPatternGrid::SetPicture(const QImage &bitmap)
{
    m_picture = bitmap;
    // The counts (and below level 9 the reduced view) follow the new picture at once, so
    // that no cell of the grid lies outside it.
    m_view.ApplyZoomCounts();
}

void TPatternGrid::SetPictureAndRefresh(const QImage &bitmap, bool saveUndo)
{
    SetPicture(bitmap);
    RefreshView();
    if (saveUndo)
        SaveImageUndoStep();
    else
        m_modified = true;
    notifyPalette();
    RebuildDisplayBitmap();
}

namespace {
// True when the picture's own colour table is the palette, so that the display copy is a
// plain copy of the cells.
bool tableIsPalette(const QImage &picture, const TPalette256 &palette)
{
    TPalette256 own;
    GetBitmapPalette(picture, own);
    for (int i = 0; i < 256; ++i)
        if (own[i].Red != palette[i].Red || own[i].Green != palette[i].Green
            || own[i].Blue != palette[i].Blue)
            return false;
    return true;
}
} // namespace

// RefBitmap keeps its buffer when the size stays: the cells are copied into memory the
// process already uses instead of a fresh picture-sized allocation per edit.
void TPatternGrid::RebuildDisplayBitmap()
{
    if (m_picture.isNull()) {
        m_refBitmap = QImage();
        return;
    }
    // A grid's first picture (a new document) is shared as a loaded one is, rather than
    // copied into fresh memory.
    if (m_refBitmap.isNull() && shareRefWithPicture())
        return;
    const bool reuse = m_refBitmap.size() == m_picture.size()
        && m_refBitmap.format() == QImage::Format_Indexed8 && m_picture.format() == QImage::Format_Indexed8
        && m_refBitmap.constBits() != m_picture.constBits() && tableIsPalette(m_picture, m_palette);
    if (!reuse) {
        BuildDisplayBitmap(m_refBitmap, m_picture, m_palette);
        return;
    }
    const std::size_t w = std::size_t(m_picture.width());
    for (int y = 0, h = m_picture.height(); y < h; ++y)
        std::memcpy(m_refBitmap.scanLine(y), m_picture.constScanLine(y), w);
    SetBitmapPalette(m_refBitmap, m_palette);
}

// A picture of a new size was made fresh by its command: RefBitmap shares it instead of
// taking a second fresh copy, as nothing can reuse the buffer of the old size. The first
// write into either picture separates them (the one written gets its own cells).
bool TPatternGrid::shareRefWithPicture()
{
    if (m_picture.isNull() || m_picture.format() != QImage::Format_Indexed8
        || !tableIsPalette(m_picture, m_palette))
        return false;
    m_refBitmap = m_picture;
    return true;
}

void TPatternGrid::rebuildRefAfterResize()
{
    if (m_refBitmap.size() == m_picture.size() || !shareRefWithPicture())
        RebuildDisplayBitmap();
}

bool TPatternGrid::RefreshView()
{
    NotifyRefreshView(1);
    m_view.SetZoom(m_view.ZoomLevel());
    layoutChanged();
    NotifyRefreshView(1);
    return true;
}

void TPatternGrid::takeLoadedPicture(const QImage &picture, bool refHoldsIt)
{
    ++m_wholePictureChanges;
    m_picture = picture;
    GetBitmapPalette(m_picture, m_palette);
    SetPalette(m_palette);
    // A loaded or replayed picture of another size is new: RefBitmap shares it.
    if (refHoldsIt && m_refBitmap.size() == m_picture.size()
        && m_refBitmap.format() == QImage::Format_Indexed8 && tableIsPalette(m_picture, m_palette))
        SetBitmapPalette(m_refBitmap, m_palette);
    else
        rebuildRefAfterResize();
    // The counts follow the zoom level, so that a reduced view stays consistent.
    m_view.ApplyZoomCounts();
    // The pens take their colours from the new palette.
    m_colors.setPenIndexes(0, 0);
    notifyPalette();
    m_repeat.ResetRepeatSize();
    if (m_ownsPicture)
        NotifyPatternSize(m_repeatInfo.UnitWidth, m_repeatInfo.UnitHeight);
    NotifyRefreshView(1);
    layoutChanged();
    Repaint();
}

// A grid without a reference copy (one that never recorded a change) has nothing to put
// back: it keeps the change, unrecorded, and false is returned.
bool TPatternGrid::RestorePictureFromRef()
{
    if (m_refBitmap.isNull())
        return false;
    const QSize size = m_picture.size();
    m_picture = m_refBitmap;
    RebuildDisplayBitmap();
    if (m_picture.size() != size)
        RefreshView();
    m_repeat.UpdateRepeatSize();
    NotifyMainWindow();
    m_view.RebuildReducedView();
    Repaint();
    return true;
}

// ---- Palette and colours -----------------------------------------------------------

void TPatternGrid::SetPalette(const TPalette256 &palette)
{
    m_palette = palette;
    PaletteToPairs(m_palette, m_paletteItems);
    m_displayPalette = palette;
}

void TPatternGrid::SetPaletteFromHandle(const TLogPalette &handle, TPalette256 &palette)
{
    for (int i = 0; i < 256; ++i)
        palette[i] = handle[i];
    PaletteToPairs(palette, m_paletteItems);
    m_displayPalette = palette;
}

void TPatternGrid::ReadPaletteFromPicture()
{
    GetBitmapPalette(m_picture, m_palette);
    PaletteToPairs(m_palette, m_paletteItems);
    m_displayPalette = m_palette;
    notifyPalette();
}

bool TPatternGrid::ApplyPalette(bool repaint)
{
    bool ok = m_picture.format() == QImage::Format_Indexed8;
    if (ok)
        SetBitmapPalette(m_picture, m_palette);
    const bool refOk = m_refBitmap.format() == QImage::Format_Indexed8;
    if (refOk)
        SetBitmapPalette(m_refBitmap, m_palette);
    ok = ok && refOk;
    if (repaint && ok)
        Repaint();
    return ok;
}

int TPatternGrid::firstUnusedEntry(TColorCounts &counts) const
{
    CountColorUse(m_picture, counts);
    return FindFirstUnusedEntry(counts);
}

void TPatternGrid::changePaletteAsStep(const TPalette256 &palette)
{
    // The display copy keeps the palette before the change until the palette step has
    // been recorded, so that the step can undo it.
    const TPalette256 before = m_displayPalette;
    m_palette = palette;
    PaletteToPairs(m_palette, m_paletteItems);
    ApplyPalette(true);
    notifyPalette();
    m_displayPalette = before;
    SaveLayerUndoStep();
    m_displayPalette = m_palette;
}
