// What a grid tells the main window about itself in one go: edit state (selection and
// clipboard), undo counts, zoom (to its status window), repeat and pattern-merge state;
// a navigator grid tells nothing.
#include "editor/grid/patterngrid.h"

#include "core/base/messages.h"
#include "notificationrecorder.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

// NotifyMainWindow is checked across all four combinations of selection and clipboard content;
// each call must bring the whole state to the main window and the zoom to the status window.
TEST(PatternGridMainNotify, NotifyMainWindowSendsTheWholeState)
{
    MainWindowStandIn main;
    Recorder status;
    TPatternGrid grid;
    grid.SetStatusWnd(&status);
    grid.SetPicture(MakePicture({ { 1, 2 }, { 3, 4 } }, GreyPalette()));
    grid.View().SetZoom(15);
    struct Case {
        bool selection, picture;
        // flags is the edit-state word: 1 when there is a selection, plus 2 when the clipboard
        // holds a picture; cut is 1 just when there is a selection.
        qintptr flags, cut;
    } cases[] = {
        { false, false, 0, 0 },
        { true, false, 1, 1 },
        { false, true, 2, 0 },
        { true, true, 3, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        // Text on the clipboard leaves bit 2 clear, so the cases also show that only an image
        // counts.
        if (c.picture)
            QGuiApplication::clipboard()->setImage(MakePicture({ { 1 } }, GreyPalette()));
        else
            QGuiApplication::clipboard()->setText("text");
        if (c.selection)
            grid.Selection().SetSelectionRegion(QRegion(0, 0, 1, 1));
        else
            grid.Selection().ClearSelectionRegion();
        // Both recorders are emptied so that Has sees only this call's messages.
        main.recorder.got.clear();
        status.got.clear();
        grid.NotifyMainWindow();
        EXPECT_TRUE(main.recorder.Has(WM_EDITSTATE, c.flags, c.cut));
        // No edit was made since loading, so both undo counts are 0.
        EXPECT_TRUE(main.recorder.Has(WM_UNDOSTATE, 0, 0));
        EXPECT_TRUE(main.recorder.Has(WM_REPEATSTATE, grid.Repeat().RepeatState(), 0));
        EXPECT_TRUE(main.recorder.Has(WM_PATTERNMERGESTATE, 2, 0));
        EXPECT_TRUE(status.Has(WM_ZOOMSTATE, 15, 0));
    }

    // A grid that only shows another grid's picture stays silent, even through the direct notify
    // calls.
    TPatternGrid navigator;
    navigator.View().ShowPictureOf(&grid);
    main.recorder.got.clear();
    navigator.NotifyMainWindow();
    navigator.NotifyEditState();
    navigator.NotifyUndoState();
    EXPECT_TRUE(main.recorder.got.empty());
}
