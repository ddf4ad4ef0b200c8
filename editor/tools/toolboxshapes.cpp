// What the tools do to the grid's drawing objects: a shape committed into the picture and
// recorded, and the selection's object replaced or its curve shown and hidden.
#include "editor/tools/toolbox.h"

#include "core/base/messages.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/curvetool.h"
#include "editor/shapes/freehandtool.h"

#include <QRegion>

#include <algorithm>

// A free-hand stroke is recorded as the list of its cells (so that a stroke costs what the
// stroke costs), every other shape as the cells that changed inside its box.
void TGridToolBox::FinishDrawObject(TCustomLine &object)
{
    if (object.Locked()) {
        object.Finish();
        return;
    }
    TRect box;
    bool any = object.GetUpdateRect(box);
    if (object.Filled()) {
        const TCellMask area = object.CreateRegion();
        if (!area.IsEmpty()) {
            const TRect a = area.Bounds();
            box = any ? TRect { std::min(box.Left, a.Left), std::min(box.Top, a.Top),
                std::max(box.Right, a.Right), std::max(box.Bottom, a.Bottom) }
                      : a;
            any = true;
        }
    }
    const bool listed = !object.Filled() && dynamic_cast<TFreeLine *>(&object) != nullptr;
    TCellList cells;
    if (listed) {
        // The binding points' gap fill adds cells as the stroke is committed: they are
        // recorded with the rest.
        static_cast<TFreeLine &>(object).ApplyGapFill();
        cells = object.Cells();
    }
    QImage &picture = m_grid.Picture();
    object.SetPictureCanvas(&picture);
    object.SetPenIndex(m_grid.Colors().ForeIndex());
    object.Finish();
    if (picture.isNull() || !any)
        return;
    if (listed) {
        TLineArray points(qsizetype(cells.size()));
        std::copy(cells.begin(), cells.end(), points.begin());
        m_grid.RecordUndoStep(points);
    } else {
        box.Left = std::max(0, box.Left);
        box.Top = std::max(0, box.Top);
        box.Right = std::min(picture.width() - 1, box.Right);
        box.Bottom = std::min(picture.height() - 1, box.Bottom);
        if (box.Left <= box.Right && box.Top <= box.Bottom)
            m_grid.RecordRectUndoStep(box, false, false);
    }
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
    m_grid.NotifyMainWindow();
}

void TGridToolBox::NotifyShapeStarted()
{
    if (m_grid.OwnsPicture())
        SendUndoState(0, 0);
}

void TGridToolBox::ToggleSelectionCurve()
{
    if (auto *curve = dynamic_cast<TCurveLine *>(m_regionObject.get()); curve && curve->GetPointCount() > 0)
        curve->SetVisible(!curve->GetVisible());
}

// A new object in the selection's slot: an outline it replaces takes its selection along,
// so that no selection is left that the user cannot see.
void TGridToolBox::ReplaceSelectionObject(TToolId id)
{
    const bool outlined = m_regionObject && m_regionObject->GetPointCount() > 0;
    m_grid.CreateDrawObject(m_regionObject, id, true);
    if (outlined)
        m_grid.SetSelectionRegion(QRegion());
}
