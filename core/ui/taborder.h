#pragma once
// Tab order as the window is read: Qt moves the focus in the order the widgets were made,
// which is not the order on screen when a window makes its buttons before its fields.

class QWidget;

// Orders the Tab focus of window's fields as its layouts place them: each layout's items in
// turn, a grid row by row from left to right, nested layouts where they stand.
void OrderTabsAsLaidOut(QWidget &window);
