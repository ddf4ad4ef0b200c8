#pragma once
// TFrmSetPage: the page setup (页面设置) dialog: the four page margins in millimetres.
// The caller fills it and reads the margins back; OK refuses margins that leave too little
// of the page and keeps the dialog open.

#include "core/settings/settings.h"
#include "core/ui/recorddialog.h"

class TFrmSetPage : public TRecordDialog<TPageOption> {
    Q_OBJECT
public:
    explicit TFrmSetPage(QWidget *parent = nullptr);

    void accept() override;
};
