#pragma once
// TFrmSetPattern: the grid settings of a document (意匠设置).
// The pattern's size (with the kept ratio, unticked, the percentage and the stretch box),
// the compartment intervals, the layer count, the densities and the two line colours; two
// hidden boxes carry the record's repeat counts. OK applies them to the document
// (ApplyGridSettings); a refusal is shown and the dialog stays open.

#include "core/ui/fieldlinks.h"
#include "shell/gridsettings.h"

#include <QDialog>

#include <functional>

class TDocument;
class TPicSizeGroup;

class TFrmSetPattern : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSetPattern(TDocument &document, QWidget *parent = nullptr);

    void SetMessageHandler(std::function<void(const QString &)> handler)
    {
        m_showMessage = std::move(handler);
    }
    const TGridSettings &StartValues() const { return m_start; }
    // What the controls hold now.
    TGridSettings Values() const;

    void accept() override;

private:
    void applyTexts();

    TDocument &m_document;
    TGridSettings m_start;
    TPicSizeGroup *m_size = nullptr;
    // The other boxes and lists, each linked to its setting; the boxes of the repeat counts
    // are hidden.
    TFieldLinks<TGridSettings> m_links;
    std::function<void(const QString &)> m_showMessage;
};
