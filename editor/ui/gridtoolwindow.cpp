/*
 * Base for grid tool windows: the subclass's controls go into the body layout above OK and Cancel.
 * OK calls Run, which takes the live grid, hands the work to runOn and shows any refusal through
 * the message handler.
 */
#include "editor/ui/gridtoolwindow.h"

#include "editor/grid/patterngrid.h"

#include <QMessageBox>
#include <QVBoxLayout>

TGridToolWindow::TGridToolWindow(const char *objectName, QWidget *parent)
    : TDocumentToolWindow(objectName, parent, TOwnerEnd::LeavesWindow)
{
    m_showMessage
        = [this](const QString &text, const QString &title) { QMessageBox::critical(this, title, text); };
    auto *layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    // Enter does not trigger OK, so the subclass's controls can use it.
    addOkCancel(layout, [this] { Run(); }, { .EnterAccepts = false });
}

void TGridToolWindow::finishLayout()
{
    // The texts are set before adjustSize, so the window is sized to the translated texts.
    ApplyLanguage();
    adjustSize();
}

void TGridToolWindow::ApplyLanguage()
{
    setWindowTitle(caption());
    TDocumentToolWindow::ApplyLanguage();
}

bool TGridToolWindow::Run()
{
    TPatternGrid *grid = Grid();
    // A missing grid or a null picture returns false and shows nothing.
    if (!grid || grid->Picture().isNull())
        return false;
    // The title starts as the window's caption; runOn may replace it for its refusal.
    QString error, title = caption();
    if (runOn(*grid, error, title))
        return true;
    // A refusal with an empty error returns false without showing any message.
    if (!error.isEmpty() && m_showMessage)
        m_showMessage(error, title);
    return false;
}
