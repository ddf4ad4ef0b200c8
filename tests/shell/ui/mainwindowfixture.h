#pragma once
// A real main window for the window tests: fake questions answer it, the test's picture lies
// in a temporary folder, and its documents close without asking when the test ends.

#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include "../fakequestions.h"
#include "core/base/toolid.h"
#include "core/palette/palette.h"
#include "core/picture/bmpfile.h"
#include "core/settings/sharedstate.h"
#include "editor/grid/patterngrid.h"
#include "shell/pictureformats.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct TMainWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    TFakeQuestions ask;
    std::unique_ptr<TMainForm> form;
    QString picture;

    // The shared state started afresh, without the settings file an earlier test left.
    static void StartFreshSettings()
    {
        QString error;
        ASSERT_TRUE(InitSharedState(QString(), &error)) << error.toStdString();
        QFile::remove(Folders().ConfigIniPath);
    }
    // The fresh settings of the drawing tests: the move tool, lines one cell wide, twenty undo
    // steps and the picture formats registered.
    static void StartDrawingSettings()
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        StartSettings().MaxUndoCount = 20;
        RunState().CurrentToolId = TToolId::Move;
        RunState().HorzWidth = RunState().VertWidth = 1;
        RegisterPictureFormats();
    }
    // Writes the test's picture as an 8-bit bitmap named name in dir.
    bool SavePicture(const QString &name, const QImage &image)
    {
        picture = dir.filePath(name);
        return SaveBmp8File(image, picture);
    }
    // Fresh settings with the picture formats registered, and the test's picture saved as
    // name: warps by wefts cells of colour 1 but for one warp of colour 2 (0-based).
    void StartWithStripedPicture(const QString &name, int warps, int wefts, int stripe)
    {
        ASSERT_NO_FATAL_FAILURE(StartFreshSettings());
        RegisterPictureFormats();
        QImage image = NewPicture(warps, wefts, GreyPalette());
        image.fill(1);
        for (int y = 0; y < wefts; ++y)
            image.setPixel(stripe, y, 2);
        ASSERT_TRUE(SavePicture(name, image));
    }
    // Shows the main window answered by ask; a valid size is set before it shows.
    void ShowMainWindow(QSize size = QSize())
    {
        form = std::make_unique<TMainForm>();
        form->SetQuestions(&ask);
        if (size.isValid())
            form->resize(size);
        form->show();
    }
    void TearDown() override
    {
        // Nothing may ask while the window goes.
        if (form)
            for (TMDIChild *c : form->Children())
                c->PatternGrid().ClearModified();
        form.reset();
        UnregisterPictureFormats();
    }
    QAction *action(const char *name) const { return form->Action(name); }
    // Triggers the action and gives the window of type T it opened inside the main window;
    // null when none did.
    template <class T> T *openedBy(const char *actionName)
    {
        action(actionName)->trigger();
        return form->findChild<T *>();
    }
    template <class T> static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    // Clicks the button of that object name inside w.
    static void click(QWidget *w, const char *name)
    {
        auto *button = child<QAbstractButton>(w, name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // How many cells of an 8-bit picture hold the colour index.
    static int cellsOf(const QImage &picture, int index)
    {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.constScanLine(y)[x] == index;
        return n;
    }
    // The test's picture opened in a maximized window; null when it did not open.
    TMDIChild *OpenMaximized()
    {
        TMDIChild *opened = form->OpenChild(picture);
        if (opened)
            opened->showMaximized();
        return opened;
    }
    // The centre of a cell in the grid window's viewport.
    static QPoint at(TMDIChild *child, int col, int row)
    {
        const TRect r = child->PatternGrid().View().Grid().CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};
