// The floating text on the pattern grid: its stamp into the picture, its turns with the
// whole-picture commands, and its drawing.
#include "editor/floating/gridfloating.h"

#include "editor/floating/insertword.h"
#include "editor/grid/patterngrid.h"

bool TGridFloating::stampFloatingText(bool record)
{
    TInsertWord *text = m_floatingText;
    QImage &picture = m_grid.Picture();
    if (!text || m_floatingHidden || picture.isNull())
        return false;
    if (text->ShowHandles() == 0)
        text->SetShowHandles(1); // a drag still under way ends where it is
    text->SetPictureCanvas(&picture);
    if (!text->Stamp())
        return false;
    if (record)
        recordStampedBox(text->TextBox());
    return true;
}

bool TGridFloating::TurnFloatingText(double delta)
{
    checkFloatingObjects();
    if (!m_floatingText)
        return false;
    m_floatingText->SetAngle(m_floatingText->Angle() + delta);
    m_floatingText->Rebuild();
    m_grid.Repaint();
    return true;
}

void TGridFloating::paintFloatingText() const
{
    const TGridView &view = m_grid.View();
    if (!m_floatingText || m_floatingHidden || view.PictureSource())
        return;
    m_floatingText->SetWorkCanvas(view.CellImage());
    m_floatingText->SetPreviewOrigin({ -view.LeftCol(), -view.TopRow() });
    m_floatingText->SetScaleX(view.ScaleX());
    m_floatingText->SetScaleY(view.ScaleY());
    m_floatingText->Paint();
}
