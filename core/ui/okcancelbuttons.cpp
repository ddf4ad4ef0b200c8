/*
 * Gives four ways to put OK and Cancel at a dialog's foot, each connecting OK to accept and Cancel
 * to reject: a standard button box captioned from the interface texts, the same box with its
 * buttons named, a plain layout row of push buttons, and a box of role buttons whose captions the
 * dialog sets. NewButtonRow builds the plain row and can also be used on its own.
 */
#include "core/ui/okcancelbuttons.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

QDialogButtonBox *NewOkCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(GetUiString(UiKey::General::BtnOK));
    buttons->button(QDialogButtonBox::Cancel)->setText(GetUiString(UiKey::General::BtnCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QDialogButtonBox *NewNamedOkCancelButtons(QDialog *dialog)
{
    QDialogButtonBox *buttons = NewOkCancelButtons(dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    return buttons;
}

QPushButton *NewDialogButton(QWidget *parent, const char *name)
{
    auto *button = NewNamed<QPushButton>(QLatin1String(name), parent);
    // With autoDefault on, a focused push button in a dialog would take Enter for itself; with it
    // off, Enter goes to the default button.
    button->setAutoDefault(false);
    return button;
}

TOkCancelRow NewOkCancelRow(QDialog *dialog)
{
    // Row is filled in after the buttons exist, because NewButtonRow needs them; both buttons are
    // parented to the dialog straight away.
    TOkCancelRow row { nullptr, NewDialogButton(dialog, "BtnOK"), NewDialogButton(dialog, "BtnCancel") };
    row.Ok->setDefault(true);
    row.Row = NewButtonRow({ row.Ok, row.Cancel });
    QObject::connect(row.Ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

TOkCancelBox NewOkCancelBox(QDialog *dialog)
{
    TOkCancelBox box;
    box.Box = new QDialogButtonBox(dialog);
    box.Ok = box.Box->addButton(QString(), QDialogButtonBox::AcceptRole);
    box.Ok->setObjectName(QStringLiteral("BtnOK"));
    box.Ok->setDefault(true);
    box.Cancel = box.Box->addButton(QString(), QDialogButtonBox::RejectRole);
    box.Cancel->setObjectName(QStringLiteral("BtnCancel"));
    QObject::connect(box.Box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box.Box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QHBoxLayout *NewButtonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first, so the buttons gather at the right in the order they are given.
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}
