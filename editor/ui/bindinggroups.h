#pragma once
// The binding style (single or double) and way (warp or weft) groups both binding dialogs
// open with, and the dialogs' OK and Cancel buttons named for tests.

#include "editor/technique/bindingpoints.h"

#include <functional>

class QDialog;
class QDialogButtonBox;
class QWidget;
class TRadioGroup;

class TBindingGroups {
public:
    // The groups' object names differ between the dialogs.
    TBindingGroups(QWidget *parent, const char *styleName, const char *wayName);
    // The groups' titles and items in the language chosen.
    void ApplyTexts() const;
    TBindingStyle Style() const;
    TBindingWay Way() const;
    void Set(TBindingStyle style, TBindingWay way) const;
    TRadioGroup *StyleGroup() const { return m_style; }
    TRadioGroup *WayGroup() const { return m_way; }

private:
    TRadioGroup *m_style;
    TRadioGroup *m_way;
};

// OK (BtnOk) runs onOk, Cancel (BtnCancel) rejects the dialog.
QDialogButtonBox *NewBindingButtons(QDialog *dialog, const std::function<void()> &onOk);
