#pragma once
// The OK and Cancel buttons at the foot of a plain dialog: captioned from the interface
// texts (so they follow the chosen language) and wired to the dialog's accept and reject.

#include <initializer_list>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

QDialogButtonBox *NewOkCancelButtons(QDialog *dialog);
// The same, the buttons named BtnOK and BtnCancel, for the dialogs whose tests and help find
// them by name.
QDialogButtonBox *NewNamedOkCancelButtons(QDialog *dialog);

// A push button with its object name that Enter does not press (only the default one does).
QPushButton *NewDialogButton(QWidget *parent, const char *name);

// OK (BtnOK, the default button) and Cancel (BtnCancel) at the right of a row: OK accepts
// the dialog and Cancel rejects it. The captions are the dialog's to set.
struct TOkCancelRow {
    QHBoxLayout *Row = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr;
};
TOkCancelRow NewOkCancelRow(QDialog *dialog);

// OK (BtnOK, the default button) and Cancel (BtnCancel) in a button box that accepts and
// rejects the dialog. They are buttons of the box's own rather than standard ones: the box
// would give standard buttons its own texts back on every language change. The captions
// are the dialog's to set.
struct TOkCancelBox {
    QDialogButtonBox *Box = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr;
};
TOkCancelBox NewOkCancelBox(QDialog *dialog);

// A new row with the buttons at its right, in order.
QHBoxLayout *NewButtonRow(std::initializer_list<QWidget *> buttons);
