// The pens and colour sets of the pattern grid: setting the fore, back and text index,
// handing the colours to the drawing objects, and adding black to the palette.
#include "editor/grid/gridcolors.h"

#include "editor/grid/patterngrid.h"
#include "editor/tools/toolbox.h"

#include <algorithm>

void TGridColors::setPenIndexes(int fore, int back)
{
    m_foreIndex = std::uint8_t(std::clamp(fore, 0, 255));
    m_backIndex = std::uint8_t(std::clamp(back, 0, 255));
    m_foreColor = GetForeColor();
    m_backColor = GetBackColor();
}

TColor TGridColors::GetForeColor() const
{
    return PlainColor(m_grid.m_palette[m_foreIndex]);
}
TColor TGridColors::GetBackColor() const
{
    return PlainColor(m_grid.m_palette[m_backIndex]);
}

void TGridColors::SetBackColorIndex(int index)
{
    if (index < 0 || index > 255 || index == m_backIndex)
        return;
    m_backIndex = std::uint8_t(index);
    m_backColor = GetBackColor();
    ApplyColorsToTools();
}

void TGridColors::SetForeColorIndex(int index)
{
    if (index < 0 || index > 255 || index == m_foreIndex)
        return;
    m_foreIndex = std::uint8_t(index);
    m_foreColor = GetForeColor();
    m_textIndex = m_foreIndex;
    ApplyColorsToTools();
}

void TGridColors::SetTextColorIndex(int index)
{
    if (index < 0 || index > 255)
        return;
    m_grid.Repaint();
    m_textIndex = std::uint8_t(index);
    SetForeColorIndex(index);
    // The same index may show another colour now (an edited palette entry).
    m_foreColor = GetForeColor();
    ApplyColorsToTools();
}

void TGridColors::IncludeColorIndex(int index)
{
    if (index >= 0 && index <= 255)
        m_colorSet.set(index);
}

void TGridColors::ExcludeColorIndex(int index)
{
    if (index >= 0 && index <= 255)
        m_colorSet.reset(index);
}

void TGridColors::SetTransColorSet(const TColorSet &colors)
{
    const TColorSet changed = colors ^ m_transColorSet;
    m_transColorSet = colors;
    m_grid.m_floating.FollowTransColors(changed, colors);
}

int TGridColors::AddBlackToPalette()
{
    // A piece still floating is stamped with the palette it was made for.
    m_grid.m_floating.ReleaseFloatingObjects();
    const TPaletteEntry black { 0, 0, 0, 0 };
    if (PaletteHasColor(m_grid.m_palette, black))
        return NearestColorIndex(m_grid.m_palette.data(), 256, 0, 0, 0);
    TColorCounts counts;
    const int index = m_grid.firstUnusedEntry(counts);
    if (index < 0)
        return -1;
    TPalette256 palette = m_grid.m_palette;
    palette[index] = black;
    m_grid.changePaletteAsStep(palette);
    return index;
}

// The drawing objects live in the tool box, which hands them the pens.
void TGridColors::ApplyColorsToTools()
{
    if (m_grid.m_tools)
        m_grid.m_tools->ApplyPenColors();
}

void TGridColors::ColorChosen(TColor color)
{
    m_grid.m_floating.FollowColorChoice(color);
    m_grid.Repaint();
}

void TGridColors::GetBackColorEntry(std::uint8_t &index)
{
    const int i = AddBlackToPalette();
    if (i >= 0)
        index = std::uint8_t(i);
}

void TGridColors::followPaletteEntry(int first)
{
    if (first >= 0 && first == m_textIndex)
        m_foreColor = GetForeColor();
    if (first >= 0 && first == m_backIndex)
        m_backColor = GetBackColor();
}
