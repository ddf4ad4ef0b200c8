// The floating text on the pattern grid: its stamp into the picture, its turns with the
// whole-picture commands, and its drawing.
#include "editor/grid/patterngrid.h"

#include "core/base/cursors.h"
#include "editor/floating/insertword.h"

#include <algorithm>

bool TPatternGrid::stampFloatingText(bool record)
{
    TInsertWord *text = m_floatingText;
    if (!text || m_floatingHidden || m_picture.isNull())
        return false;
    if (text->ShowHandles() == 0)
        text->SetShowHandles(1); // a drag still under way ends where it is
    text->SetPictureCanvas(&m_picture);
    if (!text->Stamp())
        return false;
    if (!record)
        return true;
    recordStampedBox(text->TextBox());
    return true;
}

bool TPatternGrid::turnFloatingText(double delta)
{
    checkFloatingObjects();
    if (!m_floatingText)
        return false;
    m_floatingText->SetAngle(m_floatingText->Angle() + delta);
    m_floatingText->Rebuild();
    Repaint();
    return true;
}

void TPatternGrid::paintFloatingText() const
{
    if (!m_floatingText || m_floatingHidden || m_view.PictureSource())
        return;
    m_floatingText->SetWorkCanvas(m_view.CellImage());
    m_floatingText->SetPreviewOrigin({ -m_view.LeftCol(), -m_view.TopRow() });
    m_floatingText->SetScaleX(m_view.ScaleX());
    m_floatingText->SetScaleY(m_view.ScaleY());
    m_floatingText->Paint();
}
