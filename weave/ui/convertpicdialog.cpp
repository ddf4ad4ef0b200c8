/*
 * Builds the picture-to-weave dialog: a file line with a browse button that fills it through
 * AskWeaveFile, a note, and OK/Cancel buttons. The picture's colours are counted once, in the
 * constructor, into a TSpecifyWeave. OK runs ConvertToWeave, which loads the named weave into the
 * selected colour's slot and then calls ShadeColors. The result is kept only when every step
 * succeeds. Each refusal goes through ShowMessage and leaves the dialog open.
 */
#include "weave/ui/convertpicdialog.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "weave/ui/ovwdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

TFrmConvertPic::TFrmConvertPic(QWidget *owner, const QImage &picture)
    : QDialog(owner)
    , m_picture(picture)
{
    setObjectName(QStringLiteral("FrmConvertPic"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Convert_Weave));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ShowMessage = [this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ConvertHint), text);
    };
    AskWeaveFile
        = [](QWidget *parent, const QString &folder) { return TOvwDialog::GetWeaveFileName(parent, folder); };

    auto *layout = new QGridLayout(this);
    m_label = new QLabel(GetUiString(UiKey::TileWeave::Shading_Weave), this);
    layout->addWidget(m_label, 0, 0, 1, 2);
    EdtFileName = NewNamed<QLineEdit>(QStringLiteral("EdtFileName"), this);
    EdtFileName->setMinimumWidth(280);
    layout->addWidget(EdtFileName, 1, 0);
    SbnOpenDlg = NewNamed<QToolButton>(QStringLiteral("SbnOpenDlg"), this);
    SbnOpenDlg->setText(QStringLiteral("..."));
    layout->addWidget(SbnOpenDlg, 1, 1);
    m_note = new QLabel(GetUiString(UiKey::TileWeave::Shading_Weave_Note), this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note, 2, 0, 1, 2);
    Button1 = NewNamed<QPushButton>(QStringLiteral("Button1"), GetUiString(UiKey::General::BtnOK), this);
    Button1->setDefault(true);
    Button2 = NewNamed<QPushButton>(QStringLiteral("Button2"), GetUiString(UiKey::General::BtnCancel), this);
    auto *buttons = NewButtonRow({ Button1, Button2 });
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(SbnOpenDlg, &QToolButton::clicked, this, [this] {
        // Browsing starts in the shared weave folder; an empty answer, as from a cancelled dialog,
        // leaves the line as it was.
        const QString name = AskWeaveFile(this, Folders().WeaveDir);
        if (!name.isEmpty())
            EdtFileName->setText(name);
    });
    connect(Button1, &QPushButton::clicked, this, &TFrmConvertPic::accept);
    connect(Button2, &QPushButton::clicked, this, &TFrmConvertPic::reject); // Escape too

    // m_picture is a reference, so the counted colours stay valid only while the caller's picture
    // lives.
    m_specify.ReadColors(m_picture);
}

bool TFrmConvertPic::ConvertToWeave()
{
    // Trimmed so that spaces around a typed or pasted name are not taken as part of the file name.
    const QString name = EdtFileName->text().trimmed();
    // An empty name would be reported as a file that does not exist, with no name in it.
    if (name.isEmpty()) {
        ShowMessage(GetUiMessage(UiKey::String::FileNameIsEmpty));
        return false;
    }
    QString error;
    // The weave goes into the selected colour's slot; a file that cannot be read leaves that slot
    // unchanged.
    if (!m_specify.LoadSelectedWeave(name, &error)) {
        ShowMessage(error);
        return false;
    }
    QImage result;
    // The conversion says what is wrong: a weave that is no shading weave, or no memory.
    if (!m_specify.ShadeColors(m_picture, result, &error)) {
        // Falls back to the general incorrect-weave text when ShadeColors fails without giving a
        // message.
        ShowMessage(error.isEmpty() ? GetUiMessage(UiKey::String::WeaveIsInCorrect) : error);
        return false;
    }
    // Assigned only here, so a failed OK keeps ResultPicture as the previous result, or null.
    m_result = result;
    return true;
}

void TFrmConvertPic::accept()
{
    // The dialog closes only when a conversion has produced a result.
    if (ConvertToWeave())
        QDialog::accept();
}
