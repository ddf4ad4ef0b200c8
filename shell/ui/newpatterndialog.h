#pragma once
// TFrmSetPara: the new-pattern (新建意匠) dialog.
// The dialog of File > New: size, layer count, compartment intervals, densities and the
// two line colours of the new pattern. The caller fills it and reads it back; OK refuses
// values a pattern cannot have and keeps the dialog open.

#include "core/ui/recorddialog.h"
#include "shell/newpattern.h"

class TFrmSetPara : public TRecordDialog<TNewPatternValues> {
    Q_OBJECT
public:
    explicit TFrmSetPara(QWidget *parent = nullptr);

    void accept() override;

private:
    void applyTexts();
};
