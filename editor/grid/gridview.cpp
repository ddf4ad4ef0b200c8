// The view of a pattern grid: its link to the window, the cell layout, scrolling, the line
// colours and the cross-hair.
#include "editor/grid/gridview.h"

#include "editor/grid/patterngrid.h"

TGridView::TGridView(TPatternGrid &grid)
    : m_owner(grid)
{
    // The layout starts with no columns or rows; nothing is shown until counts are set from the
    // shown picture.
    m_grid.SetCountsDirect(0, 0);
}

void TGridView::LayoutChanged()
{
    // Without an attached window the change is simply dropped.
    if (m_viewport)
        m_viewport->LayoutChanged();
}

void TGridView::Repaint()
{
    if (m_viewport)
        m_viewport->Repaint();
}

void TGridView::SetLeftCol(int value)
{
    // Notifies only when the layout reports that the column actually moved, so a repeated or
    // unchanged value sends no refresh.
    if (m_grid.SetLeftCol(value))
        TopLeftChanged();
}

void TGridView::SetTopRow(int value)
{
    if (m_grid.SetTopRow(value))
        TopLeftChanged();
}

void TGridView::SetClientSize(int width, int height)
{
    // Resizing the client can move the scroll position; the values from before it tell whether a
    // refresh is due.
    const int left = LeftCol(), top = TopRow();
    m_grid.SetClientSize(width, height);
    if (left != LeftCol() || top != TopRow())
        TopLeftChanged();
}

void TGridView::TopLeftChanged()
{
    // Refresh code 0 lets a navigator frame follow the new position before the repaint.
    m_owner.NotifyRefreshView(0);
    Repaint();
}

void TGridView::SetLineColor(TColor value)
{
    m_grid.SetLineColor(value);
    Repaint();
}

void TGridView::SetCompartLineColor(TColor value)
{
    m_grid.SetCompartLineColor(value);
    Repaint();
}

void TGridView::SetNavigatorFrame(const TRect &frame)
{
    m_navigatorFrame = frame;
    Repaint();
}

void TGridView::SetCrossHair(const TCursorStyleOption &style)
{
    m_crossHair = style;
    Repaint();
}
