// TWeaveDesign: the grid's mouse. A press on a header inserts or deletes a line; a drag on
// the cells defines a block, and a drag inside the block moves, copies or merges it.
#include "weave/weavedesign.h"

#include "weave/weavearray.h"

#include <algorithm>

namespace {

// All four bounds are inclusive, so a one-cell block contains its own cell.
bool Inside(const TWeaveRect &r, int warp, int weft)
{
    return warp >= r.LowWarp && warp <= r.HighWarp && weft >= r.LowWeft && weft <= r.HighWeft;
}

TWeaveRect Ordered(int warp1, int weft1, int warp2, int weft2)
{
    // Any two corners give an ascending rectangle: (5, 2) and (1, 7) give low 1, 2 and high 5, 7.
    return { std::min(warp1, warp2), std::min(weft1, weft2), std::max(warp1, warp2), std::max(weft1, weft2) };
}

} // namespace

void TWeaveDesign::clampCell(int &warp, int &weft) const
{
    // For an empty weave the upper bound is held at 0, not -1, so std::clamp always gets low <=
    // high.
    warp = std::clamp(warp, 0, std::max(m_weave.WarpCount() - 1, 0));
    weft = std::clamp(weft, 0, std::max(m_weave.WeftCount() - 1, 0));
}

void TWeaveDesign::headerPress(int col, int row, TWeaveButton button)
{
    // The layer view's write-back needs the weave to keep its size.
    if (!sizeActionsAllowed())
        return;
    // The block is cleared first, because inserting or deleting a line would shift the cells under
    // its bounds.
    m_weave.ClearBlock();
    // Row 0 is the column header: the left button inserts a warp at index col - 1 and the right
    // button deletes that warp; the row header does the same with wefts at row - 1.
    if (row == 0) {
        if (button == TWeaveButton::Left)
            m_weave.InsertWarps(col - 1, 1);
        else
            m_weave.DeleteWarps(col - 1, 1);
    } else if (button == TWeaveButton::Left) {
        m_weave.InsertWefts(row - 1, 1);
    } else {
        m_weave.DeleteWefts(row - 1, 1);
    }
    rebuildLayers();
    changed();
}

void TWeaveDesign::MouseDown(int col, int row, TWeaveButton button)
{
    // A second press while a drag or a definition is running is ignored until the release ends it.
    if (m_dragging || m_defining)
        return;
    // col runs to WarpCount and row to WeftCount inclusive because column and row 0 are headers;
    // the shared corner does nothing.
    if (col < 0 || row < 0 || col > m_weave.WarpCount() || row > m_weave.WeftCount())
        return;
    if (col == 0 && row == 0)
        return;
    if (col == 0 || row == 0) {
        headerPress(col, row, button);
        return;
    }
    if (button != TWeaveButton::Left)
        return;
    const int warp = col - 1, weft = row - 1;
    // While a block exists, only a press inside it starts a drag and other presses do nothing, so
    // a new block cannot be started until the old one is cleared.
    if (m_weave.HasBlock()) {
        if (!Inside(m_weave.BlockBounds(), warp, weft))
            return;
        m_dragging = true;
        m_pressWarp = warp;
        m_pressWeft = weft;
        m_dx = m_dy = 0;
        // m_dragBase keeps the cells from before the drag; every preview and the final result
        // start from a copy of it.
        m_weave.GetCells(m_dragBase);
        return;
    }
    // Without a block, the press starts a definition at one cell, with anchor and corner the same.
    m_defining = true;
    m_anchorWarp = m_cornerWarp = warp;
    m_anchorWeft = m_cornerWeft = weft;
}

TWeaveRect TWeaveDesign::movedBlock() const
{
    TWeaveRect r = m_weave.BlockBounds();
    r.LowWarp += m_dx;
    r.HighWarp += m_dx;
    r.LowWeft += m_dy;
    r.HighWeft += m_dy;
    return r;
}

void TWeaveDesign::MouseMove(int col, int row, TWeaveKeys keys)
{
    int warp = col - 1, weft = row - 1;
    if (m_defining) {
        // Outside block-define mode the corner stays at the anchor, so the release toggles the
        // pressed cell instead of framing a block.
        if (!m_blockDefineMode)
            return;
        clampCell(warp, weft);
        if (warp == m_cornerWarp && weft == m_cornerWeft)
            return;
        m_cornerWarp = warp;
        m_cornerWeft = weft;
        changed();
        return;
    }
    if (!m_dragging)
        return;
    // The moved block stays inside the weave: its cells and corners never leave the matrix.
    const TWeaveRect b = m_weave.BlockBounds();
    // Example: a block over warps 2..4 in a 10-warp weave allows dx from -2 to 5.
    const int dx = std::clamp(warp - m_pressWarp, -b.LowWarp, m_weave.WarpCount() - 1 - b.HighWarp);
    const int dy = std::clamp(weft - m_pressWeft, -b.LowWeft, m_weave.WeftCount() - 1 - b.HighWeft);
    if (dx == m_dx && dy == m_dy)
        return;
    m_dx = dx;
    m_dy = dy;
    TWeaveArray preview;
    CopyWeaveArray(m_dragBase, preview);
    // Ctrl copies, Shift merges and no key moves; Ctrl wins when both are held.
    const int mode = keys.Ctrl ? WeaveCopy : keys.Shift ? WeaveMerge : WeaveMove;
    // The destination is passed weft first, then warp; Source and Dest are the same preview, which
    // the temporary in the transfer allows.
    TransferWeaveRect(preview, b, preview, mode, b.LowWeft + dy, b.LowWarp + dx);
    // The preview is set without recording, so only the release adds an undo step.
    m_weave.SetCells(preview, false);
}

void TWeaveDesign::endDrag()
{
    m_dragging = false;
    m_dx = m_dy = 0;
    m_dragBase = TWeaveArray();
}

void TWeaveDesign::MouseUp(int col, int row, TWeaveKeys keys)
{
    const int warp = col - 1, weft = row - 1;
    if (m_dragging) {
        const TWeaveRect b = m_weave.BlockBounds();
        if (m_dx == 0 && m_dy == 0) {
            // The cells may have been previewed elsewhere and brought back.
            m_weave.SetCells(m_dragBase, false);
            const TWeaveRect &set = m_weave.Block();
            // A click without movement on the block's low or high corner, as Block() holds them,
            // removes the block; a click elsewhere in it keeps the block.
            const bool corner = (warp == set.LowWarp && weft == set.LowWeft)
                || (warp == set.HighWarp && weft == set.HighWeft);
            endDrag();
            if (corner)
                m_weave.ClearBlock();
            changed();
            return;
        }
        TWeaveArray result;
        CopyWeaveArray(m_dragBase, result);
        const int mode = keys.Ctrl ? WeaveCopy : keys.Shift ? WeaveMerge : WeaveMove;
        TransferWeaveRect(result, b, result, mode, b.LowWeft + m_dy, b.LowWarp + m_dx);
        const TWeaveRect moved = movedBlock();
        // The ring takes the state before the drag, so one undo step goes back to it.
        m_weave.SetCells(m_dragBase, false);
        endDrag();
        m_weave.SetCells(result, true);
        // The block follows the cells to their new place, for copy and merge as well as move.
        m_weave.SetBlock(moved);
        rebuildLayers();
        changed();
        return;
    }
    if (!m_defining)
        return;
    m_defining = false;
    // Anchor equal to corner means no rectangle was pulled out, so the gesture is a click.
    const bool hasBlock = m_cornerWarp != m_anchorWarp || m_cornerWeft != m_anchorWeft;
    if (!hasBlock) {
        // The cell is toggled only when the release lands on the pressed cell; otherwise the click
        // just ends.
        if (warp == m_anchorWarp && weft == m_anchorWeft) {
            m_weave.ToggleCell(warp, weft);
            rebuildLayers();
        }
        changed();
        return;
    }
    // The block is stored in ascending order, whichever way the user pulled it.
    m_weave.SetBlock(Ordered(m_anchorWarp, m_anchorWeft, m_cornerWarp, m_cornerWeft));
    changed();
}

bool TWeaveDesign::Escape()
{
    if (!m_dragging)
        return false;
    // The cells go back to their state before the drag without recording, and the block stays
    // where it was.
    m_weave.SetCells(m_dragBase, false);
    endDrag();
    changed();
    return true;
}

bool TWeaveDesign::ShownBlock(TWeaveRect &rect) const
{
    if (m_defining) {
        // A definition still on one cell shows no frame.
        if (m_cornerWarp == m_anchorWarp && m_cornerWeft == m_anchorWeft)
            return false;
        rect = Ordered(m_anchorWarp, m_anchorWeft, m_cornerWarp, m_cornerWeft);
        return true;
    }
    if (!m_weave.HasBlock())
        return false;
    rect = m_weave.BlockBounds();
    return true;
}

bool TWeaveDesign::DraggedBlock(TWeaveRect &rect) const
{
    if (!m_dragging || (m_dx == 0 && m_dy == 0))
        return false;
    rect = movedBlock();
    return true;
}
