#pragma once
// TGridSelection: the selection of one pattern grid and the commands on it: selecting the
// whole picture, filling, outlining and shifting the selected cells, clearing colours in
// it. The area is kept here in cells; the undo store reads it through the grid
// (TUndoGridLink::SelectionRegion), and the selection tools draw its outline in the tool
// box's selection object, which this class clears with the area. Reached through
// TPatternGrid::Selection().

#include "core/base/geometry.h"

#include <QRegion>

#include <cstdint>
#include <vector>

class TPatternGrid;

class TGridSelection {
public:
    explicit TGridSelection(TPatternGrid &grid)
        : m_grid(grid)
    {
    }
    TGridSelection(const TGridSelection &) = delete;
    TGridSelection &operator=(const TGridSelection &) = delete;

    // The selection in cells; empty = none. The region tool fills it.
    void SetSelectionRegion(const QRegion &region) { m_region = region; }
    // Also lets go of the selection's outline.
    void ClearSelectionRegion();
    // The selection's area (a copy; empty without a selection).
    QRegion GetRegionHandle() const { return m_region; }
    // The selection cleared, with and without a repaint.
    void ClearRegion();
    void CancelRegionObject();
    // Floating objects dropped; the whole picture selected as a ready rectangle.
    void SelectAll();
    // The selection filled with index, as one area step. The index itself, not the first
    // entry of its colour: a palette may show one colour under several indexes that weave
    // differently.
    void FillRegion(std::uint8_t index);
    // The selection's outline drawn into the picture in the fore index, as one area step.
    void PaintRegionBorder();
    // The content of the selection's box shifted by one cell, cyclically inside the box:
    // 1 down, -1 up, 2 left, -2 right; 3 and -3 down and up over the picture's full
    // height in the box's columns. One area step over the box; false without a selection.
    bool MoveRegionContent(int code);
    // Every cell of the selection's box (the whole picture without a selection) whose
    // palette colour is the colour of one of the indexes takes BackIndex. Records nothing.
    void ClearColorsInSelection(const std::vector<std::uint8_t> &indexes);

private:
    // The selection's box inside the picture, inclusive; false without a picture or when
    // no selected cell lies in it.
    bool pictureBox(TRect &box) const;
    // The box's cells recorded as one area step under the recorder's rules; the view
    // follows.
    void recordBox(const TRect &box);

    TPatternGrid &m_grid;
    QRegion m_region;
};
