#pragma once
// TFrmSetSpray: the spray settings (喷雾器) dialog.
// How many points one spray burst sets and how far from the pointer they may fall. The
// caller fills it from its spray settings and, on OK, stores what it reads back.

#include "core/settings/settings.h"
#include "core/ui/recorddialog.h"

class TFrmSetSpray : public TRecordDialog<TSprayOption> {
    Q_OBJECT
public:
    static constexpr int MaxPointCount = TSprayOption::MaxPointCount;
    static constexpr int MaxRadius = TSprayOption::MaxRadius;

    // SetValues brings values outside 1 .. 900 points and 1 .. 500 cells within them.
    explicit TFrmSetSpray(QWidget *parent = nullptr);
};
