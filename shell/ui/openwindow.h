#pragma once
// A tool window a main-window part keeps while it is open: one that closed waits to be
// deleted and counts as none.

#include <QPointer>

template <class T> T *OpenWindow(const QPointer<T> &window)
{
    return window && window->isVisible() ? window.data() : nullptr;
}

// The open window of slot when it was made for the document of grid. A window is made for
// one document: one open on another is closed, and null tells the caller to make a new one.
template <class T, class TGrid> T *OpenWindowFor(const QPointer<T> &slot, const TGrid &grid)
{
    T *window = OpenWindow(slot);
    if (window && window->Grid() != &grid) {
        window->close();
        return nullptr;
    }
    return window;
}
