// TWeaveDesign: the window's actions on the weave being edited (the whole weave, or the
// layer sub-weave whose cells go back into it afterwards).
#include "weave/weavedesign.h"

#include "weave/weavearray.h"

#include <algorithm>
#include <iterator>

namespace {

// What each action that needs no dialog does to the weave it edits.
struct TWeaveActionStep {
    TWeaveAction Action;
    void (*Apply)(TWeave &w);
};

// Run finds an entry by linear search; actions not listed here (SaveBlock, Undo, Redo and those
// with routines of their own) do nothing when passed to Run.
const TWeaveActionStep ActionSteps[] = {
    { TWeaveAction::FillAll, [](TWeave &w) { w.FillAll(1); } },
    { TWeaveAction::ClearAll, [](TWeave &w) { w.FillAll(0); } },
    { TWeaveAction::FillBlock, [](TWeave &w) { w.FillBlock(1); } },
    { TWeaveAction::ClearBlock, [](TWeave &w) { w.FillBlock(0); } },
    { TWeaveAction::Invert, [](TWeave &w) { w.InvertBlock(); } },
    { TWeaveAction::SwapUpDown, [](TWeave &w) { w.MirrorWefts(::SwapUpDown); } },
    { TWeaveAction::UpToDown, [](TWeave &w) { w.MirrorWefts(::UpToDown); } },
    { TWeaveAction::DownToUp, [](TWeave &w) { w.MirrorWefts(::DownToUp); } },
    { TWeaveAction::SwapLeftRight, [](TWeave &w) { w.MirrorWarps(::SwapLeftRight); } },
    { TWeaveAction::LeftToRight, [](TWeave &w) { w.MirrorWarps(::LeftToRight); } },
    { TWeaveAction::RightToLeft, [](TWeave &w) { w.MirrorWarps(::RightToLeft); } },
    { TWeaveAction::SwapUpleftDownright, [](TWeave &w) { w.ReflectAntiDiagonal(::SwapUpleftDownright); } },
    { TWeaveAction::UpleftToDownright, [](TWeave &w) { w.ReflectAntiDiagonal(::UpleftToDownright); } },
    { TWeaveAction::DownrightToUpleft, [](TWeave &w) { w.ReflectAntiDiagonal(::DownrightToUpleft); } },
    { TWeaveAction::SwapUprightDownleft, [](TWeave &w) { w.ReflectMainDiagonal(::SwapUprightDownleft); } },
    { TWeaveAction::UprightToDownleft, [](TWeave &w) { w.ReflectMainDiagonal(::UprightToDownleft); } },
    { TWeaveAction::DownleftToUpright, [](TWeave &w) { w.ReflectMainDiagonal(::DownleftToUpright); } },
    { TWeaveAction::LeftToRightInvertOut, [](TWeave &w) { w.DoubleWarpsInverted(); } },
    { TWeaveAction::UpToDownInvertOut, [](TWeave &w) { w.DoubleWeftsInverted(); } },
    { TWeaveAction::LeftToRightInvertIn, [](TWeave &w) { w.InvertMirrorWarps(); } },
    { TWeaveAction::UpToDownInvertIn, [](TWeave &w) { w.InvertMirrorWefts(); } },
    { TWeaveAction::WarpHillOut, [](TWeave &w) { w.WarpHillOut(); } },
    { TWeaveAction::WeftHillOut, [](TWeave &w) { w.WeftHillOut(); } },
    { TWeaveAction::WarpHillIn, [](TWeave &w) { w.WarpHillIn(); } },
    { TWeaveAction::WeftHillIn, [](TWeave &w) { w.WeftHillIn(); } },
    { TWeaveAction::ShiftUp1, [](TWeave &w) { w.ShiftBlock(ShiftUp, 1); } },
    { TWeaveAction::ShiftUp8, [](TWeave &w) { w.ShiftBlock(ShiftUp, 8); } },
    { TWeaveAction::ShiftDown1, [](TWeave &w) { w.ShiftBlock(ShiftDown, 1); } },
    { TWeaveAction::ShiftDown8, [](TWeave &w) { w.ShiftBlock(ShiftDown, 8); } },
    { TWeaveAction::ShiftLeft1, [](TWeave &w) { w.ShiftBlock(ShiftLeft, 1); } },
    { TWeaveAction::ShiftLeft8, [](TWeave &w) { w.ShiftBlock(ShiftLeft, 8); } },
    { TWeaveAction::ShiftRight1, [](TWeave &w) { w.ShiftBlock(ShiftRight, 1); } },
    { TWeaveAction::ShiftRight8, [](TWeave &w) { w.ShiftBlock(ShiftRight, 8); } },
    { TWeaveAction::BackWeave, [](TWeave &w) { w.BackSide(); } },
};

} // namespace

bool TWeaveDesign::Enabled(TWeaveAction action) const
{
    switch (action) {
    case TWeaveAction::FillBlock:
    case TWeaveAction::ClearBlock:
    case TWeaveAction::SaveBlock:
        return targetHasBlock();
    case TWeaveAction::Undo:
        // Undo and Redo look at the edited weave, not at target(), because the history belongs to
        // m_weave even while a layer is being edited.
        return m_weave.CanUndo();
    case TWeaveAction::Redo:
        return m_weave.CanRedo();
    // They change the number of warps or wefts, which the layer write-back cannot follow.
    case TWeaveAction::LeftToRightInvertOut:
    case TWeaveAction::UpToDownInvertOut:
    case TWeaveAction::WarpHillOut:
    case TWeaveAction::WeftHillOut:
    case TWeaveAction::TileWeave:
    case TWeaveAction::AddDelRowCol:
        return sizeActionsAllowed();
    default:
        return true;
    }
}

void TWeaveDesign::Run(TWeaveAction action)
{
    // Disabled actions and any action during a drag are ignored, which also keeps the drag's
    // m_dragBase matching the weave.
    if (!Enabled(action) || m_dragging)
        return;
    TWeave &w = target();
    const auto step = std::find_if(std::begin(ActionSteps), std::end(ActionSteps),
        [action](const TWeaveActionStep &s) { return s.Action == action; });
    if (step == std::end(ActionSteps))
        return;
    // Apply edits the target in place; finish then writes a layer sub-weave back into the edited
    // weave and refreshes the view.
    step->Apply(w);
    finish();
}

TWeave &TWeaveDesign::target()
{
    if (!m_layerEditing)
        return m_weave;
    rebuildLayers();
    return m_layer;
}

void TWeaveDesign::finish()
{
    if (m_layerEditing) {
        // The sub-weave's cells go back to their places, as one change of the edited weave.
        const TWeaveArray &sub = m_layer.Cells();
        // The write-back happens only while the sub-weave still holds exactly one cell for each
        // layer warp and layer weft; otherwise it is skipped and the edit is not kept.
        if (WeaveWarps(sub) == int(m_layerWarps.size()) && WeaveWefts(sub) == int(m_layerWefts.size())
            && !sub.isEmpty()) {
            TWeaveArray cells;
            m_weave.GetCells(cells);
            bool differs = false;
            for (std::size_t i = 0; i < m_layerWarps.size(); ++i)
                for (std::size_t j = 0; j < m_layerWefts.size(); ++j) {
                    // Example: with layer warps {0, 2} and layer wefts {5, 1}, sub[1][0] goes to
                    // cells[2][5].
                    std::uint8_t &cell = cells[m_layerWarps[i]][m_layerWefts[j]];
                    differs = differs || cell != sub[int(i)][int(j)];
                    cell = sub[int(i)][int(j)];
                }
            // Recording only when a cell really differs keeps actions that change nothing off the
            // undo history.
            if (differs)
                m_weave.SetCells(cells, true);
        }
    }
    // The layers are rebuilt in both modes, so the view, the sub-weave and its block follow the
    // new cells.
    rebuildLayers();
    changed();
}

void TWeaveDesign::SwapWarps(int a, int b)
{
    // The user counts warps from 1 and the weave from 0, so warp 1 is index 0.
    target().SwapWarps(a - 1, b - 1);
    finish();
}

void TWeaveDesign::SwapWefts(int a, int b)
{
    TWeave &w = target();
    const int h = w.WeftCount();
    // Wefts are counted from the bottom: with h = 8, user weft 1 is index 7 and weft 8 is index 0.
    w.SwapWefts(h - a, h - b);
    finish();
}

void TWeaveDesign::Rotate(int item)
{
    // Only items 1 to 3 are turned into a TRotateMode by a plain cast; anything else is ignored.
    if (item < 1 || item > 3)
        return;
    target().RotateBlock(TRotateMode(item));
    finish();
}

void TWeaveDesign::Symmetrize(const TIntegerArray &positions, const TIntegerArray &amounts, bool alongWarps)
{
    target().Symmetrize(positions, amounts, alongWarps);
    finish();
}

void TWeaveDesign::TileWeave(int warps, int wefts)
{
    if (!sizeActionsAllowed())
        return;
    // This works on m_weave directly because the action is refused while layer editing is on, so
    // finish only rebuilds and notifies.
    m_weave.ResizeTiled(warps, wefts);
    finish();
}

void TWeaveDesign::AddDelRowCol(TRowColEdit edit, int start, int count)
{
    if (!sizeActionsAllowed())
        return;
    const int h = m_weave.WeftCount();
    switch (edit) {
    case RowsAdd:
        // Rows are numbered from the bottom: with h = 10 and start 3, the wefts go in at index 7,
        // and RowsDelete removes from the same index.
        m_weave.InsertWefts(h - start, count);
        break;
    case ColumnsAdd:
        // Columns are numbered from 1 at the left, so start 3 means warp index 2.
        m_weave.InsertWarps(start - 1, count);
        break;
    case RowsDelete:
        m_weave.DeleteWefts(h - start, count);
        break;
    case ColumnsDelete:
        m_weave.DeleteWarps(start - 1, count);
        break;
    }
    finish();
}

std::vector<TCombineMode> TWeaveDesign::CombineModes() const
{
    std::vector<TCombineMode> modes;
    // Joining beside the weave changes its size, which the layer write-back cannot follow.
    if (!m_layerEditing)
        modes = { CombineAbove, CombineBelow, CombineLeft, CombineRight };
    // Tiling over the whole target keeps its size, so this mode is offered in both modes.
    modes.push_back(CombineTileAll);
    // The block modes are offered only when the weave the actions change has a block (while layer
    // editing, one that covers layer lines).
    if (targetHasBlock()) {
        modes.push_back(CombineAtBlock);
        modes.push_back(CombineTileBlock);
    }
    return modes;
}

void TWeaveDesign::Combine(const TWeaveArray &other, TCombineMode mode)
{
    const std::vector<TCombineMode> modes = CombineModes();
    // A mode the dialog would not offer now, such as CombineAbove while layer editing, is ignored.
    if (std::find(modes.begin(), modes.end(), mode) == modes.end())
        return;
    target().Combine(other, mode);
    // Modes at or before CombineRight in TCombineMode clear the edited weave's block after
    // combining.
    if (mode <= CombineRight)
        m_weave.ClearBlock();
    finish();
}
