#pragma once
// What the benchmarks of the main window's work share: the window shown with the largest
// pattern open in a maximised document window.

#include "benchsetup.h"
#include "core/settings/sharedstate.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QSize>

#include <memory>

namespace bench {

// The application and its main window, in a private home and on the offscreen platform
// unless another was chosen.
class TBigPatternWindow {
public:
    TBigPatternWindow(int &argc, char **argv)
        : m_app(OffscreenFirst(argc), argv)
    {
    }

    // Shows the main window at `size` with BigPattern() open in a maximised document
    // window; null when the shared state or the document could not be made.
    TMDIChild *Open(QSize size)
    {
        if (!InitSharedState())
            return nullptr;
        m_form = std::make_unique<TMainForm>();
        m_form->resize(size);
        m_form->show();
        TMDIChild *child = m_form->NewChildFromPicture(BigPattern());
        if (child)
            child->showMaximized();
        return child;
    }
    TMainForm &Form() { return *m_form; }

private:
    TPrivateHome m_home; // made first: the shared state reads the folders it sets
    QApplication m_app;
    std::unique_ptr<TMainForm> m_form; // closed before the application ends
};

} // namespace bench
