/*
 * Holds the tools that define a selection outline in the tool box's region slot. The shape tools
 * pass press and move to the shared ShapeEditing routines and make the outline ready on release.
 * The band tools make a row or column outline across the whole picture. The magic stick makes a
 * rectangle around the pressed colour, or around a piece band with Shift, and the polygon tool
 * clicks corners. A press that lands on the existing outline or on one of its vertices edits that
 * outline instead of starting a new one.
 */
#include "editor/tools/selectiongridtools.h"

#include "core/picture/imageproc.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/customline.h"
#include "editor/tools/shapeediting.h"
#include "editor/tools/toolbox.h"

void TSelectionShapeTool::Press(const TCellEvent &e)
{
    ShapeEditing::Press(m_grid, m_id, m_grid.Tools().RegionObjectSlot(), e, true);
}

void TSelectionShapeTool::Move(const TCellEvent &e)
{
    ShapeEditing::Move(m_grid, m_id, *m_grid.Tools().RegionObjectSlot(), e);
}

void TSelectionShapeTool::Release(const TCellEvent &)
{
    TCustomLine &object = *m_grid.Tools().RegionObjectSlot();
    // A free-hand outline that was only clicked leaves no selection.
    const bool drawn = std::uint8_t(object.Mode()) >= std::uint8_t(TDrawMode::VertexTaken);
    ShapeEditing::Release(object);
    if (m_id == TToolId::DefineFreePointLine) {
        if (!drawn) {
            object.Clear();
            m_grid.Tools().SetCursor(Cursor());
        }
        // Free-hand outlines repaint here, and one that was only clicked is cleared and gets the
        // tool's cursor back.
        object.SetMode(TDrawMode::Ready);
        m_grid.Repaint();
        return;
    }
    object.SetMode(TDrawMode::Ready);
}

void TBandSelectionTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().RegionObjectSlot();
    // When GrabOrTakeVertex does not take the press, a new band replaces the outline.
    if (!ShapeEditing::GrabOrTakeVertex(*slot, e)) {
        m_grid.Tools().CreateDrawObject(slot, m_id, true);
        TCustomLine &band = *slot;
        const QImage &picture = m_grid.Picture();
        if (m_id == TToolId::DefineHorizontalLine) {
            // Example: a press at (12,30) on a picture 200 wide gives a band from (0,30) to
            // (199,30).
            band.AddPoint({ 0, e.Cell.Y });
            band.AddPoint({ picture.width() - 1, e.Cell.Y });
        } else {
            band.AddPoint({ e.Cell.X, 0 });
            band.AddPoint({ e.Cell.X, picture.height() - 1 });
        }
        band.SetMode(TDrawMode::VertexTaken);
        band.HitTest(e.Cell, true);
    }
    m_grid.Repaint();
}

namespace {
// The piece band holding cell; false in a gap or beyond the last band.
bool pieceBandAt(const TPatternGrid &grid, TPoint cell, TRect &box)
{
    const auto &values = grid.RepeatDisplayValues();
    const int width = values[1], count = values[2], gap = values[3];
    for (int i = 0; i < count && width > 0; ++i) {
        // Example: width 40, gap 10 and count 3 give bands at x 0 to 39, 50 to 89 and 100 to 139;
        // x 45 lies in a gap and yields false. A width of 0 skips the loop.
        const int left = (width + gap) * i, right = left + width - 1;
        if (cell.X >= left && cell.X <= right) {
            box = { left, 0, right, grid.Picture().height() - 1 };
            return true;
        }
    }
    return false;
}
} // namespace

void TMagicStickTool::Press(const TCellEvent &e)
{
    std::unique_ptr<TCustomLine> &slot = m_grid.Tools().RegionObjectSlot();
    TCustomLine &object = *slot;
    // A right press, or a press on the outline of a live object, edits that outline through the
    // shape tool instead of picking a new box.
    if (e.Button == TMouseButton::Right
        || (object.GetPointCount() > 0 && object.Mode() != TDrawMode::Idle
            && object.HitTest(e.Cell, false))) {
        TSelectionShapeTool::Press(e);
        return;
    }
    m_grid.Tools().CreateDrawObject(slot, m_id, true);
    const QImage &picture = m_grid.Picture();
    TRect box;
    bool found = false;
    if (!e.Shift) {
        // found is set without a check, because the pressed cell itself holds the index being
        // bounded.
        GetColorIndexBounds(picture, picture.constScanLine(e.Cell.Y)[e.Cell.X], box);
        found = true;
    } else {
        found = pieceBandAt(m_grid, e.Cell, box);
    }
    if (found) {
        // The rectangle tool keeps two corners: the third and fourth replace the second.
        slot->AddPoint({ box.Left, box.Top });
        slot->AddPoint({ box.Right, box.Top });
        slot->AddPoint({ box.Left, box.Bottom });
        slot->AddPoint({ box.Right, box.Bottom });
    }
    // When no band was found, the new outline has no points but still enters VertexTaken.
    slot->SetMode(TDrawMode::VertexTaken);
    slot->HitTest(e.Cell, true);
    m_grid.Repaint();
}

void TPolygonSelectionTool::Press(const TCellEvent &e)
{
    ShapeEditing::PolygonPress(m_grid, m_id, e);
}

void TPolygonSelectionTool::Move(const TCellEvent &e)
{
    ShapeEditing::VertexDragMove(m_grid, *m_grid.Tools().RegionObjectSlot(), e);
}

void TPolygonSelectionTool::Release(const TCellEvent &)
{
    ShapeEditing::PolygonRelease(*m_grid.Tools().RegionObjectSlot());
}
