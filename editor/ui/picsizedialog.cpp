/*
 * Asks for a new picture size in a dialog made of a TPicSizeGroup and OK/Cancel buttons. On OK the
 * typed size is checked. A size equal to the starting size closes the dialog as a cancel.
 * Otherwise the size and the stretch choice go to the m_apply callback when one is set, and only
 * an accepted size is stored before the dialog closes.
 */
#include "editor/ui/picsizedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/ui/picturesizegroup.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSetPicSize::TFrmSetPicSize(int width, int height, QWidget *parent)
    : QDialog(parent)
    , m_width(width)
    , m_height(height)
{
    setObjectName(QStringLiteral("TFrmSetPicSize"));
    setWindowTitle(GetUiString(UiKey::Set_Pattern::Set_Pattern_Caption));
    m_showMessage = [this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    };
    m_group = new TPicSizeGroup(width, height, true, true, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addWidget(NewNamedOkCancelButtons(this));
}

bool TFrmSetPicSize::Stretch() const
{
    return m_group->Stretch();
}

void TFrmSetPicSize::accept()
{
    int w = 0, h = 0;
    if (!m_group->BoxSize(w, h)) {
        m_showMessage(GetUiMessage(UiKey::String::InputDateError));
        return;
    }
    // The size the group started with counts as no change. The dialog rejects, so the caller sees
    // Cancel and nothing is applied.
    if (w == m_group->Rules().StartWidth() && h == m_group->Rules().StartHeight()) {
        reject();
        return;
    }
    QString error;
    // When the callback refuses, the dialog stays open with the callback's message, and m_width
    // and m_height keep their old values.
    if (m_apply && !m_apply(w, h, Stretch(), &error)) {
        m_showMessage(error);
        return;
    }
    m_width = w;
    m_height = h;
    QDialog::accept();
}
