/*
 * Builds the warp-removal tool window. Two radio buttons pick odd or even warps, and the choice is
 * loaded from the stored setting and written back when the window closes. OK passes the grid's
 * selection region and the chosen parity to RemoveAlternateWarps. It shows any error text that
 * call returns and emits applied only on success.
 */
#include "editor/ui/removewarpwindow.h"

#include "core/settings/settings.h"
#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"

#include <QCloseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmRemovewarp::TFrmRemovewarp(QWidget *parent)
    : TDocumentToolWindow("FrmRemovewarp", parent, TOwnerEnd::LeavesWindow)
{
    SetHelpKey(this, THelpContext::RemoveWarp);
    auto *layout = new QVBoxLayout(this);
    m_odd = NewNamed<QRadioButton>(QStringLiteral("Remove_Odd_Warp_In_Area"), this);
    m_even = NewNamed<QRadioButton>(QStringLiteral("Remove_Even_Warp_In_Area"), this);
    layout->addWidget(m_odd);
    layout->addWidget(m_even);
    addOkCancel(layout, [this] { Ok(); }, { .OkName = "BtnOK", .Stretch = false });
    // This checks exactly one button from the start, so Parity never sees neither one checked; a
    // false stored flag selects even.
    SetParity(ReadRemoveOddWarp() ? TRemoveWarpParity::Odd : TRemoveWarpParity::Even);
    ApplyLanguage();
}

void TFrmRemovewarp::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::MainMenu::Remove_Warp));
    m_odd->setText(GetUiString(UiKey::RemoveWarp::Remove_Odd_Warp_In_Area));
    m_even->setText(GetUiString(UiKey::RemoveWarp::Remove_Even_Warp_In_Area));
    TDocumentToolWindow::ApplyLanguage();
}

TRemoveWarpParity TFrmRemovewarp::Parity() const
{
    return m_odd->isChecked() ? TRemoveWarpParity::Odd : TRemoveWarpParity::Even;
}

void TFrmRemovewarp::SetParity(TRemoveWarpParity parity)
{
    (parity == TRemoveWarpParity::Odd ? m_odd : m_even)->setChecked(true);
}

bool TFrmRemovewarp::Ok()
{
    TPatternGrid *grid = Grid();
    if (!grid)
        return false;
    QString error;
    if (!RemoveAlternateWarps(*grid, grid->SelectionRegion(), Parity(), &error)) {
        // A refusal that comes with empty error text is silent; in either case applied is not
        // emitted.
        if (!error.isEmpty())
            showMessage(error);
        return false;
    }
    Q_EMIT applied();
    return true;
}

void TFrmRemovewarp::closeEvent(QCloseEvent *event)
{
    // The choice is saved on every close, whether or not OK ran before it.
    WriteRemoveOddWarp(Parity() == TRemoveWarpParity::Odd);
    QWidget::closeEvent(event);
}
