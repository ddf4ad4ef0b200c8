#pragma once
// The body of the dialogs that ask for a weave's numbers of warps and wefts: two whole-number
// boxes starting at 8 in a form, OK and Cancel below, the dialog wide enough for its caption.

#include <QString>

class QDialog;
class TNumricEdit;

struct TWeaveSizeBoxes {
    TNumricEdit *Warps = nullptr;
    TNumricEdit *Wefts = nullptr;
};

// The side both boxes start with.
constexpr int InitialWeaveSide = 8;

// One box per row: its object name and its caption.
struct TWeaveSizeRow {
    const char *Name;
    QString Caption;
};

TWeaveSizeBoxes BuildWeaveSizeForm(QDialog &dialog, const TWeaveSizeRow &warps, const TWeaveSizeRow &wefts);
