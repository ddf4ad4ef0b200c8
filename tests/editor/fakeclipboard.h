#pragma once
// A clipboard of the tests' own in place of the system's: what a grid copies stays here for
// the test to read, and nothing another program does reaches it.

#include "editor/floating/gridclipboard.h"
#include "editor/grid/palettechoice.h"
#include "editor/grid/patterngrid.h"

#include <QMimeData>

#include <initializer_list>
#include <memory>

struct TFakeClipboard : TGridClipboard {
    std::unique_ptr<QMimeData> Data;
    const QMimeData *MimeData() const override { return Data.get(); }
    void SetMimeData(QMimeData *data) override { Data.reset(data); }
};

// Grids that copy to and paste from one clipboard, as documents open side by side do: each
// keeps up to 20 steps and asks asker what a pasted palette does.
inline void ShareClipboard(
    std::initializer_list<TPatternGrid *> grids, TFakeClipboard &clip, TPaletteChoiceAsker &asker)
{
    for (TPatternGrid *g : grids) {
        g->UndoStore().MaxCount = 20;
        g->Floating().SetClipboard(&clip);
        g->Floating().SetPaletteChoiceAsker(&asker);
    }
}
