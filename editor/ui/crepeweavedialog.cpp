/*
 * Crepe-ground settings dialog on TRecordDialog: forEachRow names the five spin boxes once, and
 * both building and relabelling walk it in the same order. linkFields ties each box to its
 * TCrepeWeaveOption field, and the option's defaults are shown at the end. A language change
 * relabels the dialog.
 */
#include "editor/ui/crepeweavedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The order of the calls is the order of the rows in the form.
void TFrmCrepeWeave::forEachRow(const std::function<void(QSpinBox *&, const char *, TUiMessageKey)> &visit)
{
    visit(m_width, "RdtCrepeWeaveWidth", UiKey::String::CrepeWeaveWidth);
    visit(m_height, "RdtCrepeWeaveHeight", UiKey::String::CrepeWeaveHeight);
    visit(m_horz, "RdtCrepeHorz", UiKey::String::CrepeHorz);
    visit(m_vert, "RdtCrepeVert", UiKey::String::CrepeVert);
    visit(m_total, "RdtCrepeTotalSize", UiKey::String::CrepeTotalSize);
}

TFrmCrepeWeave::TFrmCrepeWeave(QWidget *parent)
    : TRecordDialog(parent)
{
    setObjectName(QStringLiteral("FrmCrepeWeave"));
    SetHelpKey(this, THelpContext::CrepeWeave);
    m_form = new QFormLayout;
    // box is a reference to the member pointer, so the lambda fills m_width and the others. Each
    // label starts empty and gets its text in ApplyLanguage.
    forEachRow([this](QSpinBox *&box, const char *name, TUiMessageKey) {
        box = NewNamed<QSpinBox>(QString::fromLatin1(name), this);
        box->setRange(1, 99);
        m_form->addRow(new QLabel(this), box);
    });
    const TOkCancelBox buttons = NewOkCancelBox(this);
    m_buttons = buttons.Box;
    m_ok = buttons.Ok;
    m_cancel = buttons.Cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(m_buttons);
    using TOption = TCrepeWeaveOption;
    // The box pointers are filled only by the loop above, so the fields must be linked after it.
    linkFields({ { m_width, &TOption::Width }, { m_height, &TOption::Height }, { m_horz, &TOption::Horz },
        { m_vert, &TOption::Vert }, { m_total, &TOption::TotalSize } });
    // ApplyLanguage uses m_ok, m_cancel and the form's labels, so it runs only once all of them
    // exist.
    ApplyLanguage();
    SetValues(TCrepeWeaveOption());
}

void TFrmCrepeWeave::ApplyLanguage()
{
    setWindowTitle(GetUiMessage(UiKey::String::CrepeCaption));
    forEachRow([this](QSpinBox *&box, const char *, TUiMessageKey key) {
        // labelForField returns the empty label that was added with the box.
        if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(box)))
            label->setText(GetUiMessage(key));
    });
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
}

void TFrmCrepeWeave::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    // The event still goes on to QDialog after the texts are reset.
    QDialog::changeEvent(event);
}
