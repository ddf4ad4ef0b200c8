#pragma once
// TGridColors: the pens of one pattern grid (fore, back and text index, each with the
// palette colour it had when it was set), the colours the palette bar marks and the
// transparent colours, and the palette entries the tools add (black, a marker colour).
// The picture and the palette stay the grid's. Reached through TPatternGrid::Colors().

#include "core/base/document.h"
#include "core/palette/palette.h"

#include <cstdint>

class TPatternGrid;

class TGridColors {
public:
    explicit TGridColors(TPatternGrid &grid)
        : m_grid(grid)
    {
    }
    TGridColors(const TGridColors &) = delete;
    TGridColors &operator=(const TGridColors &) = delete;

    int ForeIndex() const { return m_foreIndex; }
    int BackIndex() const { return m_backIndex; }
    int TextIndex() const { return m_textIndex; }
    TColor ForeColor() const { return m_foreColor; }
    TColor BackColor() const { return m_backColor; }
    // Indexes outside 0 .. 255 are ignored.
    void SetBackColorIndex(int index);
    void SetForeColorIndex(int index); // the text index follows
    void SetTextColorIndex(int index); // the fore index follows
    // The palette colour of the fore and back index now.
    TColor GetForeColor() const;
    TColor GetBackColor() const;
    // The drawing objects take the fore and back colour and the fore index (the colour
    // setters call it).
    void ApplyColorsToTools();
    // A colour chosen in the palette bar or picked from the picture, as the main window
    // passes it on: the floating text, once there is one, takes it as its font colour.
    void ColorChosen(TColor color);

    // The colours marked by the palette bar (the grid's ColorSet); indexes outside
    // 0 .. 255 are ignored.
    const TColorSet &ColorSet() const { return m_colorSet; }
    void IncludeColorIndex(int index);
    void ExcludeColorIndex(int index);
    // The transparent colours, which the palette bar shows with the document's palette.
    const TColorSet &TransColorSet() const { return m_transColorSet; }
    // The floating pictures the undo store keeps follow.
    void SetTransColorSet(const TColorSet &colors);

    // Makes sure pure black is a palette colour; returns its index, -1 when the palette
    // has no free entry for it.
    int AddBlackToPalette();
    // A free palette entry given a colour no used entry has, recorded as a palette step;
    // -1 when no entry is free. reserved (when 0 .. 255) counts as used although no cell may
    // use it yet: the black the tiling just added. The picked-weave tool marks floats in it
    // (editor/technique/pickedtools.cpp).
    int AddMarkerColorToPalette(int reserved = -1);
    void GetBackColorEntry(std::uint8_t &index);

private:
    // The grid sets the pens when it takes a new picture or replays a step, and has their
    // colours follow a replayed palette.
    friend class TPatternGrid;
    void setPenIndexes(int fore, int back);
    // The text and back colours follow the palette entry first when it is one of theirs.
    void followPaletteEntry(int first);

    TPatternGrid &m_grid;
    std::uint8_t m_foreIndex = 0;
    std::uint8_t m_backIndex = 0;
    std::uint8_t m_textIndex = 0;
    TColor m_foreColor = 0;
    TColor m_backColor = 0;
    TColorSet m_colorSet;
    TColorSet m_transColorSet;
};
