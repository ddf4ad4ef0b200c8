#pragma once
// TFrmRemovewarp: the warp-removal (抽针) window.
// A tool window that follows the active document: odd or even warps (the choice kept in the
// settings) are taken out of the selection, or of the whole picture without one.

#include "editor/technique/warpremoval.h"
#include "editor/ui/documenttoolwindow.h"

class QRadioButton;
class TPatternGrid;

class TFrmRemovewarp : public TDocumentToolWindow {
    Q_OBJECT
public:
    explicit TFrmRemovewarp(QWidget *parent = nullptr);

    TRemoveWarpParity Parity() const;
    void SetParity(TRemoveWarpParity parity);
    // 确定: false when refused (the reason is shown).
    bool Ok();
    void ApplyLanguage() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QRadioButton *m_odd = nullptr, *m_even = nullptr;
};
