#pragma once
// TFrmWeaveCombine: where an added weave joins the weave (加入组织的位置).
// The items follow TCombineMode; the caller may remove items before showing the dialog
// (those that need a block when there is none) and maps the chosen index back itself.

#include <QDialog>

#include <functional>

class TRadioGroup;

class TFrmWeaveCombine : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWeaveCombine(QWidget *parent = nullptr);

    int ItemIndex() const;
    // Removes the items keep refuses (by their first index); with the chosen one gone the
    // first left is chosen.
    void KeepItems(const std::function<bool(int item)> &keep);

private:
    TRadioGroup *RadGrpPos = nullptr;
};
