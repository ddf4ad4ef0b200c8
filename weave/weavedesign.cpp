// TWeaveDesign: the design's own state, the shared cell size, undo and the files. The grid's
// mouse, the actions and the layer view have files of their own.
#include "weave/weavedesign.h"

#include "core/base/messages.h"
#include "weave/weavearray.h"

#include <algorithm>

namespace {

// Shared by every design: CellSize and SetCellSize are static, so zooming in one window resizes
// the cells of all of them.
int g_cellSize = 14;

} // namespace

TWeaveDesign::TWeaveDesign()
    : m_fileName(QString::fromLatin1(UntitledWeaveName))
{
    m_weave.SetUndoEnabled(true);
    m_weave.NewPlain(8, 8);
    // Every change the weave reports reaches the window through OnChanged.
    m_weave.OnChange = [this](TWeave *) { changed(); };
    m_weave.OnUndoStateChange = [this](TWeave *) {
        if (OnUndoState)
            OnUndoState();
    };
    // Redo state changes run the same lambda, so the window watches both states through
    // OnUndoState alone.
    m_weave.OnRedoStateChange = m_weave.OnUndoStateChange;
    // Builds the layer view and sub-weave for the starting weave, so they match it before anything
    // is shown.
    rebuildLayers();
}

void TWeaveDesign::changed()
{
    if (OnChanged)
        OnChanged();
}

bool TWeaveDesign::Untitled() const
{
    return m_fileName == QLatin1String(UntitledWeaveName);
}

int TWeaveDesign::CellSize()
{
    return g_cellSize;
}

void TWeaveDesign::SetCellSize(int size)
{
    // Sizes below 1 become 1; for example, ZoomOut at size 1 asks for 0 and stays at 1.
    g_cellSize = std::max(size, 1);
}

int TWeaveDesign::GridLineWidth()
{
    return g_cellSize >= 3 ? 1 : 0;
}

void TWeaveDesign::ZoomIn()
{
    // A cell larger than a screen helps nobody and overflows the grid's pixel sums.
    SetCellSize(std::min(g_cellSize + 1, 200));
    changed();
}

void TWeaveDesign::ZoomOut()
{
    SetCellSize(g_cellSize - 1);
    changed();
}

void TWeaveDesign::Undo()
{
    replay(&TWeave::Undo);
}

void TWeaveDesign::Redo()
{
    replay(&TWeave::Redo);
}

void TWeaveDesign::replay(void (TWeave::*step)())
{
    // During a drag the weave holds unrecorded preview cells and m_dragBase holds the cells from
    // before it, so a step now is refused rather than undoing from the preview.
    if (m_dragging)
        return;
    (m_weave.*step)();
    // After the step the block is cleared and the layers are rebuilt, because the cells they were
    // measured on may have changed.
    m_weave.ClearBlock();
    rebuildLayers();
    changed();
}

void TWeaveDesign::SetBlockDefineMode(bool on)
{
    m_blockDefineMode = on;
    // A drag in progress keeps its block, because its moves and its release read BlockBounds.
    if (!on && !m_dragging) {
        m_weave.ClearBlock();
        changed();
    }
}

// --- Files.

void TWeaveDesign::NewWeave(int warps, int wefts)
{
    // Sizes outside 1 .. MaxWeaveSide are ignored, and the weave stays as it is.
    if (warps < 1 || wefts < 1 || warps > MaxWeaveSide || wefts > MaxWeaveSide)
        return;
    // A running drag or definition is dropped first, since its coordinates refer to the old cells.
    endDrag();
    m_defining = false;
    m_weave.SetCells(MakeWeaveArray(warps, wefts), false);
    m_fileName = QString::fromLatin1(UntitledWeaveName);
    m_weave.ClearBlock();
    m_weave.ResetUndo(true);
    // The fill comes after the undo reset, so the new weave starts as all weave points.
    m_weave.FillAll(1);
    rebuildLayers();
    changed();
}

bool TWeaveDesign::Open(const QString &fileName, QString *error)
{
    // A failed load returns before the name, the drag or the definition is touched.
    if (!m_weave.LoadFromFile(fileName, error))
        return false;
    endDrag();
    m_defining = false;
    m_fileName = fileName;
    m_weave.ClearBlock();
    rebuildLayers();
    changed();
    return true;
}

bool TWeaveDesign::Save(const QString &fileName, QString *error)
{
    if (!m_weave.SaveToFile(fileName, error))
        return false;
    m_fileName = fileName;
    SendWeaveFileSaved(fileName);
    changed();
    return true;
}

bool TWeaveDesign::SaveBlock(const QString &fileName, QString *error)
{
    // target() takes the layer sub-weave afresh while layer editing is on, so what is saved is the
    // layer's block.
    return target().SaveBlockToFile(fileName, error);
}

bool TWeaveDesign::SaveQuery(const std::function<TSaveAnswer()> &ask,
    const std::function<QString()> &chooseName, const std::function<void(const QString &)> &report)
{
    if (!m_weave.Modified())
        return true;
    switch (ask()) {
    case TSaveAnswer::No:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    case TSaveAnswer::Yes:
        break;
    }
    // A cancelled choice of name is a Cancel: the weave is neither saved nor dropped.
    const QString name = Untitled() ? chooseName() : m_fileName;
    if (name.isEmpty())
        return false;
    QString error;
    // On failure the message goes to report when one is given; either way the caller is told not
    // to go on.
    if (!Save(name, &error)) {
        if (report)
            report(error);
        return false;
    }
    return true;
}
