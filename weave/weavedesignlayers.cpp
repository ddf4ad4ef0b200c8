// TWeaveDesign: the layer view. The weave's lines sorted by layer for the grid, and the
// sub-weave of one warp layer and one weft layer that the actions may edit instead.
#include "weave/weavedesign.h"

#include "weave/weavearray.h"

#include <algorithm>

namespace {

// The lines of one layer: the positions whose entry in the cyclic sequence is the layer.
// Lines are counted from first to last in the order given by index(k).
template <class Index>
std::vector<int> LayerLines(const TIntegerArray &sequence, int lines, int layer, Index index)
{
    std::vector<int> out;
    if (sequence.isEmpty())
        return out;
    for (int k = 0; k < lines; ++k)
        if (sequence[k % sequence.length()] == layer)
            out.push_back(index(k));
    return out;
}

// Every layer's lines, each padded with -1 to a multiple of 8.
template <class Index>
std::vector<int> LayerView(const TIntegerArray &sequence, int layerMax, int lines, Index index)
{
    std::vector<int> out;
    for (int layer = 1; layer <= layerMax; ++layer) {
        const std::vector<int> one = LayerLines(sequence, lines, layer, index);
        out.insert(out.end(), one.begin(), one.end());
        out.resize((out.size() + 7) / 8 * 8, -1);
    }
    return out;
}

} // namespace

void TWeaveDesign::SetLayerEditing(bool on)
{
    m_layerEditing = on;
    rebuildLayers();
    changed();
}

void TWeaveDesign::SetLayerPair(int warpLayer, int weftLayer)
{
    m_warpLayer = std::clamp(warpLayer, 1, std::max(m_weave.WarpLayerMax(), 1));
    m_weftLayer = std::clamp(weftLayer, 1, std::max(m_weave.WeftLayerMax(), 1));
    rebuildLayers();
    changed();
}

void TWeaveDesign::LayersChanged()
{
    SetLayerPair(1, 1);
}

void TWeaveDesign::rebuildLayers()
{
    const int warps = m_weave.WarpCount(), wefts = m_weave.WeftCount();
    m_warpLayer = std::clamp(m_warpLayer, 1, std::max(m_weave.WarpLayerMax(), 1));
    m_weftLayer = std::clamp(m_weftLayer, 1, std::max(m_weave.WeftLayerMax(), 1));
    const auto warpIndex = [](int k) { return k; };
    // Wefts are counted from the bottom, as the user numbers them: weft 1 is the last.
    const auto weftIndex = [wefts](int k) { return wefts - 1 - k; };
    m_viewCols = LayerView(m_weave.WarpLayers(), m_weave.WarpLayerMax(), warps, warpIndex);
    m_viewRows = LayerView(m_weave.WeftLayers(), m_weave.WeftLayerMax(), wefts, weftIndex);
    std::reverse(m_viewRows.begin(), m_viewRows.end());
    m_layerWarps = LayerLines(m_weave.WarpLayers(), warps, m_warpLayer, warpIndex);
    m_layerWefts = LayerLines(m_weave.WeftLayers(), wefts, m_weftLayer, weftIndex);
    std::reverse(m_layerWefts.begin(), m_layerWefts.end());
    TWeaveArray sub;
    if (!m_layerWarps.empty() && !m_layerWefts.empty()) {
        sub = MakeWeaveArray(int(m_layerWarps.size()), int(m_layerWefts.size()));
        for (std::size_t i = 0; i < m_layerWarps.size(); ++i)
            for (std::size_t j = 0; j < m_layerWefts.size(); ++j)
                sub[int(i)][int(j)] = m_weave.GetCell(m_layerWarps[i], m_layerWefts[j]);
    }
    m_layer.SetCells(sub, false);
    // The block drawn on the weave stays the layer's block through every rebuild.
    TWeaveRect block;
    if (layerBlock(block))
        m_layer.SetBlock(block);
    else
        m_layer.ClearBlock();
}

bool TWeaveDesign::layerBlock(TWeaveRect &rect) const
{
    if (!m_weave.HasBlock())
        return false;
    const TWeaveRect b = m_weave.BlockBounds();
    // The layer's lines are in ascending order: those inside the block are one run.
    const auto inside = [](const std::vector<int> &lines, int low, int high, int &first, int &last) {
        first = last = -1;
        for (int i = 0; i < int(lines.size()); ++i)
            if (lines[std::size_t(i)] >= low && lines[std::size_t(i)] <= high) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return first >= 0;
    };
    int warp1 = 0, warp2 = 0, weft1 = 0, weft2 = 0;
    if (!inside(m_layerWarps, b.LowWarp, b.HighWarp, warp1, warp2)
        || !inside(m_layerWefts, b.LowWeft, b.HighWeft, weft1, weft2))
        return false;
    rect = { warp1, weft1, warp2, weft2 };
    return true;
}

bool TWeaveDesign::targetHasBlock() const
{
    TWeaveRect rect;
    return m_layerEditing ? layerBlock(rect) : m_weave.HasBlock();
}
