/*
 * Holds the behaviour that tool windows share. The constructor sets the flags, deletion on close
 * and a warning-box message handler. addOkCancel makes the buttons and, unless told otherwise, the
 * Enter action. keyPressEvent routes keys through that action, and changeEvent captions the
 * buttons again on a language switch. ApplyLanguage only captions buttons that addOkCancel has
 * made.
 */
#include "core/ui/toolwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/toolwindowkeys.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

TToolWindow::TToolWindow(const char *objectName, QWidget *parent, Qt::WindowFlags extraFlags)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | extraFlags)
{
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    m_showMessage = [this](const QString &text) {
        QMessageBox::warning(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    };
}

QHBoxLayout *TToolWindow::addOkCancel(QBoxLayout *layout, std::function<void()> accept, TOkCancel options)
{
    m_ok = NewNamed<QPushButton>(QString::fromLatin1(options.OkName), this);
    m_ok->setDefault(true);
    m_cancel = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), this);
    auto *buttons = new QHBoxLayout;
    if (options.Stretch)
        buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, std::move(accept));
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    if (options.EnterAccepts)
        m_enter = [ok = m_ok] { ok->click(); };
    return buttons;
}

void TToolWindow::ApplyLanguage()
{
    if (m_ok)
        m_ok->setText(GetUiString(UiKey::General::BtnOK));
    if (m_cancel)
        m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
}

void TToolWindow::showMessage(const QString &text) const
{
    if (m_showMessage)
        m_showMessage(text);
}

void TToolWindow::keyPressEvent(QKeyEvent *event)
{
    // With an Enter action set, HandleToolWindowKey decides which keys it takes; Escape is closed
    // here only when no action is set.
    if (m_enter && HandleToolWindowKey(*this, *event, m_enter))
        return;
    if (!m_enter && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TToolWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QWidget::changeEvent(event);
}
