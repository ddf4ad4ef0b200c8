#pragma once
// TInsertWordTool: the text tool. A click opens the text dialog on the pressed cell (or on
// the floating text when the click hits it); OK makes or changes the floating text, and
// the move tool follows to place it, released at the pressed cell.

#include "editor/tools/gridtool.h"

class TInsertWord;
struct TInsertWordValues;

class TInsertWordTool : public TGridTool {
public:
    using TGridTool::TGridTool;
    void Press(const TCellEvent &e) override;
    // The floating text stays: the click may be meant for it.
    bool KeepsFloatingObjects() const override { return true; }

private:
    // The grid's floating text while the undo store still holds its step (the dialog may
    // run the event loop, and an undo meanwhile takes the text away); else null.
    TInsertWord *heldText() const;
    // The dialog's values written into text (hit: the floating text the press hit, changed
    // in place; else a new text).
    void applyValues(TInsertWord &text, const TInsertWordValues &values, bool hit);
};
