#pragma once
// The line-colour lists of the new-pattern and grid-settings dialogs: the sixteen basic
// colours, each with its swatch.

#include "core/base/document.h"
#include "core/ui/fieldlinks.h"

class QComboBox;

QComboBox *NewLineColorBox(const char *name);
// Chooses c, adding it to the list when it is none of the sixteen.
void SelectLineColor(QComboBox *box, TColor c);
TColor LineColorOf(const QComboBox *box);

// The link of a line-colour list to a colour field of a record.
template <class TRecord> TFieldLink<TRecord> LineColorLink(QComboBox *box, TColor TRecord::*field)
{
    return { field, [box](TColor c) { SelectLineColor(box, c); }, [box] { return LineColorOf(box); } };
}
