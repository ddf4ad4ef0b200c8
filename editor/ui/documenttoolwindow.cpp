/*
 * Holds the grid and its owner, and ties a window made for one document to the owner's
 * destruction.
 */
#include "editor/ui/documenttoolwindow.h"

TDocumentToolWindow::TDocumentToolWindow(
    const char *objectName, QWidget *parent, TOwnerEnd ownerEnd, Qt::WindowFlags extraFlags)
    : TToolWindow(objectName, parent, extraFlags)
    , m_ownerEnd(ownerEnd)
{
}

void TDocumentToolWindow::SetGrid(TPatternGrid *grid, QObject *gridOwner)
{
    if (m_ownerEnd == TOwnerEnd::ClosesWindow) {
        // Changing owners drops every connection from the old owner to this window, so the old
        // owner's end no longer closes it.
        if (m_gridOwner && m_gridOwner != gridOwner)
            disconnect(m_gridOwner, nullptr, this, nullptr);
        if (gridOwner)
            connect(gridOwner, &QObject::destroyed, this, &QWidget::close, Qt::UniqueConnection);
    }
    m_grid = grid;
    m_gridOwner = gridOwner;
    // m_hasOwner tells "no owner given" (the grid stays usable) from "owner given and since
    // destroyed" (the QPointer has gone null).
    m_hasOwner = gridOwner != nullptr;
}

TPatternGrid *TDocumentToolWindow::Grid() const
{
    // The grid ends with its owner.
    return m_hasOwner && m_gridOwner.isNull() ? nullptr : m_grid;
}
