#pragma once
// TDocumentToolWindow: a tool window that works on the picture of one document and follows
// the document that comes to the front (SetGrid). The grid is held weakly: once its owner
// (the document window) is gone, Grid() is null and OK does nothing, so a closed document is
// never written to. A window made for one document closes with it instead.

#include "core/ui/toolwindow.h"

#include <QPointer>

class TPatternGrid;

class TDocumentToolWindow : public TToolWindow {
    Q_OBJECT
public:
    // The document worked on; gridOwner is the object whose end ends the grid. Null: none.
    virtual void SetGrid(TPatternGrid *grid, QObject *gridOwner);
    TPatternGrid *Grid() const;

Q_SIGNALS:
    // The window's work changed the document (its picture, selection or size): the
    // document window follows.
    void applied();

protected:
    // What the end of the grid's owner does to the window.
    enum class TOwnerEnd { LeavesWindow, ClosesWindow };
    TDocumentToolWindow(
        const char *objectName, QWidget *parent, TOwnerEnd ownerEnd, Qt::WindowFlags extraFlags = {});

private:
    TPatternGrid *m_grid = nullptr;
    QPointer<QObject> m_gridOwner;
    bool m_hasOwner = false;
    TOwnerEnd m_ownerEnd;
};
