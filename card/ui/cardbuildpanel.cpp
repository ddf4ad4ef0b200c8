/*
 * Runs a card computation with this panel as its progress target and shows the two card events on
 * two labels and a bounded progress bar. Run refuses to start again while m_running is set, and it
 * gives the build a cancel check that reads m_cancel. CancelIfRunning and RefuseClose set m_cancel
 * while the build is still on the stack. RunShown wraps Run for a dialog: it disables the dialog's
 * button, runs the build, then reports the error or the warnings through the caller's message
 * function.
 */
#include "card/ui/cardbuildpanel.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

TCardBuildPanel::TCardBuildPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Label4 = NewNamed<QLabel>(QStringLiteral("Label4"), this);
    Label5 = NewNamed<QLabel>(QStringLiteral("Label5"), this);
    Gauge1 = NewNamed<QProgressBar>(QStringLiteral("Gauge1"), this);
    // Until WM_CARDCOUNT arrives the bar has a one-step range of 1..1, and event() never lets the
    // maximum fall below that minimum.
    Gauge1->setMinimum(1);
    Gauge1->setMaximum(1);
    Gauge1->setValue(1);
    layout->addWidget(Label4);
    layout->addWidget(Gauge1, 1);
    layout->addWidget(Label5);
}

bool TCardBuildPanel::Run(const TCardBuildFunction &build, TMultiByteArray &card, TCardBuildResult &result)
{
    // A nested call (for example one made from an event handled during a build) or an empty build
    // function returns false and leaves both card and result untouched.
    if (m_running || !build)
        return false;
    m_running = true;
    m_cancel = false;
    TCardProgress progress;
    progress.Target = this;
    progress.Cancelled = [this] { return m_cancel; };
    // The card goes to the caller only when the whole build succeeded.
    TMultiByteArray built;
    // The result is reset so that no error or warning from an earlier run survives into this one.
    result = TCardBuildResult();
    // A build that returns true after a cancel was requested still counts as failed, so `card` is
    // left as it was.
    const bool ok = build(built, result, progress) && !m_cancel;
    if (m_cancel)
        result.Cancelled = true;
    m_running = false;
    if (ok)
        card = built;
    return ok;
}

bool TCardBuildPanel::CancelIfRunning()
{
    if (!m_running)
        return false;
    RequestCancel();
    return true;
}

void TCardBuildPanel::Report(
    const TCardBuildResult &result, bool built, const TCardMessageFunction &showMessage)
{
    if (!showMessage)
        return;
    if (!result.Error.isEmpty())
        showMessage(result.Error, result.Caption, result.Information);
    if (built)
        for (const QString &warning : result.Warnings)
            showMessage(warning, GetUiMessage(CardBuildMsg::OutputCaption), true);
}

bool TCardBuildPanel::event(QEvent *event)
{
    const int type = int(event->type());
    // Both event types are read as TCardProgressEvent and consumed here; every other event goes to
    // QWidget.
    if (type == WM_CARDCOUNT || type == WM_CARDPROGRESS) {
        const auto *e = static_cast<TCardProgressEvent *>(event);
        if (type == WM_CARDCOUNT) {
            Label4->setText(QString::number(e->Count));
            // With Count 0 the range stays 1..1, so the bar never gets a maximum below its
            // minimum.
            Gauge1->setMaximum(std::max(1, e->Count));
        } else {
            Label5->setText(GetUiString(UiKey::CardGenerate::Cards_Done).arg(e->Current));
            // The value is clamped into the range: Current 0 with a range of 1..50 shows 1, and
            // Current 60 shows 50.
            Gauge1->setValue(std::clamp(e->Current, Gauge1->minimum(), Gauge1->maximum()));
        }
        return true;
    }
    return QWidget::event(event);
}

bool TCardBuildPanel::RunShown(const TCardBuildFunction &build, TMultiByteArray &card, QWidget *button,
    bool reenable, const TCardMessageFunction &showMessage)
{
    show();
    button->setEnabled(false);
    TCardBuildResult result;
    TMultiByteArray built;
    const bool ok = Run(build, built, result);
    // With reenable false the button stays disabled, which suits a dialog that closes right after
    // the build.
    if (reenable)
        button->setEnabled(true);
    Report(result, ok, showMessage);
    if (ok)
        card = built;
    return ok;
}

bool TCardBuildPanel::RefuseClose(QCloseEvent *event)
{
    if (!CancelIfRunning())
        return false;
    // Ignoring the event keeps the dialog open. Only the cancel request is made here, and the
    // dialog closes once Run has returned.
    event->ignore();
    return true;
}
