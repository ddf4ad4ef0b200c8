#pragma once
// The frame the window manager draws around a top-level window (title bar and borders), and
// where a window opens: wholly on the screen, below the main window's menu bar, tool windows
// beside the document.
// A window not shown yet has no frame: its frame is taken as large as that of a window
// already framed alike (the main window).

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <cstdint>

class QWidget;

// The frame of window as it stands: nothing for a window not shown or not framed.
QMargins WindowFrameMargins(const QWidget *window);

// frame moved (and, where it is larger, shrunk) so that it lies wholly on screen.
QRect KeepOnScreen(QRect frame, const QRect &screen);

// Where a window opening goes before it is kept on the screen.
enum class TWindowPlace : std::uint8_t {
    Kept, // where it stands (a dialog centred over its owner, a window shown again)
    BesideDocument, // a tool window: at the right edge of the document area, at its top
};

// The room windows open in, in screen coordinates.
struct TWindowRoom {
    QRect Screen; // the screen's available area (without the desktop's panels)
    int MenuBottom = 0; // the first line below the main window's menu bar
    QRect Document; // the document area a tool window opens beside
    QList<QRect> Taken; // the frames of the tool windows already open beside the document
};

// The frame of a window opening, title bar and borders included: placed as place says, then
// wholly within the screen and below the menu bar (smaller where it is larger than that).
// A tool window that would cover one already open beside the document goes below it while
// it fits there.
QRect PlaceWindowFrame(QRect frame, const TWindowRoom &room, TWindowPlace place);
