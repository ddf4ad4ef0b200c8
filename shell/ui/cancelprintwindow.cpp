/*
 * A frameless dialog with one button: the first click sets m_cancelled and disables the button, so
 * the cancel request is recorded only once.
 */
#include "shell/ui/cancelprintwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include <QPushButton>
#include <QVBoxLayout>

TFrmCancelPrint::TFrmCancelPrint(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFrmCancelPrint"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Print_Hint));
    m_button = NewNamed<QPushButton>(
        QStringLiteral("Cancel_Print"), GetUiString(UiKey::CancelPrint::Cancel_Print), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        // Disabled so that later clicks change nothing, and the flag stays set.
        m_button->setEnabled(false);
    });
}
