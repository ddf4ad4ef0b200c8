#include "core/ui/windowframe.h"

#include <QWidget>

#include <algorithm>

QMargins WindowFrameMargins(const QWidget *window)
{
    if (!window || !window->isVisible())
        return {};
    const QRect inside = window->geometry(), frame = window->frameGeometry();
    return { inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom() };
}

QRect KeepOnScreen(QRect frame, const QRect &screen)
{
    frame.setWidth(std::min(frame.width(), screen.width()));
    frame.setHeight(std::min(frame.height(), screen.height()));
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() - frame.height() + 1));
    return frame;
}

namespace {
// The screen below the menu bar; the whole screen when the menu bar lies off it or leaves
// less than half of it (a main window dragged to the screen's foot).
QRect roomBelowMenu(const TWindowRoom &room)
{
    QRect below = room.Screen;
    if (room.MenuBottom > below.top() && room.MenuBottom - below.top() < below.height() / 2)
        below.setTop(room.MenuBottom);
    return below;
}

// At the document area's top right, below the tool windows already there while it fits.
QRect besideDocument(QRect frame, const TWindowRoom &room, const QRect &area)
{
    frame.moveTopRight(QPoint(room.Document.right(), std::max(room.Document.top(), area.top())));
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect &taken : room.Taken) {
            if (!taken.intersects(frame) || taken.bottom() + frame.height() > area.bottom())
                continue;
            frame.moveTop(taken.bottom() + 1);
            moved = true;
        }
    }
    return frame;
}
} // namespace

QRect PlaceWindowFrame(QRect frame, const TWindowRoom &room, TWindowPlace place)
{
    const QRect area = roomBelowMenu(room);
    if (place == TWindowPlace::BesideDocument && room.Document.isValid())
        frame = besideDocument(frame, room, area);
    return KeepOnScreen(frame, area);
}
