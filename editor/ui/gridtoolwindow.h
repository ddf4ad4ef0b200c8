#pragma once
// TGridToolWindow: a document tool window whose OK is one piece of work on the grid, with
// the window's controls above OK and Cancel. The outline and shading windows are made so;
// Enter is theirs to use (only Escape closes), and a refusal is shown with its own caption.

#include "editor/ui/documenttoolwindow.h"

#include <functional>

class QVBoxLayout;
class TPatternGrid;

class TGridToolWindow : public TDocumentToolWindow {
    Q_OBJECT
public:
    // Who shows a refusal (a message box unless replaced, as tests do): text and caption.
    using TMessageHandler = std::function<void(const QString &text, const QString &caption)>;
    void SetMessageHandler(TMessageHandler handler) { m_showMessage = std::move(handler); }

    void ApplyLanguage() override;
    // OK: the window's work on the grid with the grid's indexes as they are now; false
    // when refused (shown) or when there is no grid.
    bool Run();

protected:
    TGridToolWindow(const char *objectName, QWidget *parent);
    // The window's controls go in here, above the buttons; call finishLayout once they are.
    QVBoxLayout *body() const { return m_body; }
    void finishLayout();
    // The work of OK on a live grid; a refusal sets error and caption.
    virtual bool runOn(TPatternGrid &grid, QString &error, QString &caption) = 0;
    virtual QString caption() const = 0;

private:
    TMessageHandler m_showMessage;
    QVBoxLayout *m_body = nullptr;
};
