// The drawing objects of the grid's tools: made for a tool with the grid's pens, a shape
// committed into the picture and recorded, the selection's object replaced or its curve
// shown and hidden, and the pending shape an undo step keeps.
#include "editor/tools/toolbox.h"

#include "core/base/messages.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "editor/shapes/bandtool.h"
#include "editor/shapes/concentrictool.h"
#include "editor/shapes/curvetool.h"
#include "editor/shapes/drawtoolregistry.h"
#include "editor/shapes/freehandtool.h"
#include "editor/shapes/polylinetool.h"
#include "editor/tools/tooltable.h"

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
    CreateDrawObject(m_regionObject, id, true);
    if (outlined)
        m_grid.Selection().SetSelectionRegion(QRegion());
}

void TGridToolBox::CreateDrawObject(std::unique_ptr<TCustomLine> &slot, TToolId id, bool keepPending)
{
    const TToolRow &row = ToolRow(id);
    const QString className = QString::fromLatin1(row.DrawObjectClass);
    if (className.isEmpty())
        return;
    if (slot) {
        if (!IsClearMottleTool(m_drawObjectTool) && !keepPending && !slot->Locked() && !slot->Cells().empty()
            && slot.get() == m_drawObject.get())
            FinishDrawObject(*slot);
        slot.reset();
    }
    if (&slot == &m_drawObject)
        m_drawObjectTool = id;
    std::unique_ptr<TDrawObject> made = CreateDrawObjectOfClass(className);
    auto *line = dynamic_cast<TCustomLine *>(made.get());
    if (!line)
        return;
    made.release();
    slot.reset(line);
    TCustomLine &o = *slot;
    // Cells go in as picture cells: the window converted the pointer already, so the
    // object works at the scale 1 and only painting maps its cells onto the view.
    o.SetScaleX(1.0);
    o.SetScaleY(1.0);
    o.SetShowMarker(row.ShowsMarker);
    o.SetPreviewCanvas(m_grid.View().CellImage());
    o.SetPictureCanvas(&m_grid.Picture());
    o.SetGrid(&m_grid.View().Grid());
    o.SetPenIndex(m_grid.Colors().ForeIndex());
    o.SetOnChange([this](TDrawObject &) { m_grid.Repaint(); });
    o.SetOnRefresh([this](TDrawObject &) { m_grid.Repaint(); });
    o.SetFilled(row.FillsArea);
    // The clear-mottle shape stays after each click: it cleans wherever it is put next.
    o.SetAutoClear(!IsClearMottleTool(id));
    o.SetLocked(row.MakesSelection);

    const TColor fore = m_grid.Colors().ForeColor();
    const int hw = RunState().HorzWidth, vw = RunState().VertWidth;
    switch (row.Pen) {
    case TToolPen::Outline:
        o.SetPenStyle(fore, fore, vw, hw, 1, TBrushStyle::Clear, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Solid:
        o.SetPenStyle(fore, fore, vw, hw, 1, TBrushStyle::Solid, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Cells:
        o.SetPenStyle(fore, fore, 1, 1, 1, TBrushStyle::Clear, TPenStyle::Solid, TPenMode::Copy);
        break;
    case TToolPen::Default:
        break;
    }
    if (auto *poly = dynamic_cast<TBreakLine *>(&o))
        poly->SetQuadrilateral(id == TToolId::BuildRectBmp);
    if (auto *band = dynamic_cast<TFullLine *>(&o))
        band->SetVertical(id == TToolId::DefineVerticalLine);
    if (auto *rings = dynamic_cast<TConcentricCircle *>(&o))
        rings->SetDensities(m_grid.Density().Warp, m_grid.Density().Weft);
}

// The drawing objects preview in the fore colour and commit the fore index: a new fore or
// back colour reaches the shape being drawn at once, so that its preview never shows the
// colour it would no longer write. The pen values are the ones the objects are made with.
void TGridToolBox::ApplyPenColors()
{
    const TColor foreColor = m_grid.Colors().ForeColor(), backColor = m_grid.Colors().BackColor();
    for (TCustomLine *o : { m_drawObject.get(), m_regionObject.get() })
        if (o) {
            o->SetPictureCanvas(&m_grid.Picture());
            o->SetPreviewCanvas(m_grid.View().CellImage());
            o->SetPenIndex(m_grid.Colors().ForeIndex());
        }
    if (m_regionObject)
        m_regionObject->SetColors(foreColor, backColor);
    if (!m_drawObject)
        return;
    TCustomLine &o = *m_drawObject;
    const TToolRow &row = ToolRow(m_drawObjectTool);
    const TColor fore = m_grid.Colors().GetForeColor();
    if (row.Pen == TToolPen::Solid) {
        o.SetPenStyle(
            fore, fore, o.VertWidth(), o.HorzWidth(), 1, TBrushStyle::Solid, o.PenStyle(), TPenMode::Copy);
        o.SetFilled(row.FillsArea);
    } else if (row.Pen == TToolPen::Outline) {
        o.SetPenStyle(fore, fore, o.VertWidth(), o.HorzWidth(), 1, TBrushStyle::Clear, TPenStyle::Solid,
            TPenMode::Copy);
        o.SetFilled(false);
    } else {
        o.SetColors(foreColor, backColor);
    }
}

// --- Shape copies kept with the steps of the shape tools --------------------------------

std::unique_ptr<TUndoObject> TGridToolBox::CopyDrawObject() const
{
    if (!m_drawObject || m_drawObject->GetPointCount() < 2)
        return nullptr;
    return m_drawObject->Clone();
}

void TGridToolBox::RestoreDrawObject(const TUndoObject &shape, TToolId toolId)
{
    m_toolId = toolId;
    const auto *source = dynamic_cast<const TDrawObject *>(&shape);
    if (!source)
        return;
    CreateDrawObject(m_drawObject, toolId, true);
    if (m_drawObject
        && QString::fromLatin1(m_drawObject->ClassName()) == QString::fromLatin1(source->ClassName())) {
        m_drawObject->AssignTool(*source);
        m_drawObject->SetPictureCanvas(&m_grid.Picture());
        m_drawObject->SetPreviewCanvas(m_grid.View().CellImage());
    }
    m_grid.Repaint();
}

void TGridToolBox::ResetDrawObject()
{
    if (m_drawObject)
        m_drawObject->Clear();
}
