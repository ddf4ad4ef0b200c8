/*
 * A dialog asking for a rotation angle and direction, both loaded from the stored rotate option.
 * accept parses the text and passes the signed angle to the apply callback when one is set. Only
 * after both steps succeed does it save the option and close. Any error keeps the dialog open and
 * goes to m_showMessage, which shows a critical message box unless it is replaced.
 */
#include "editor/ui/rotateangledialog.h"

#include "core/settings/settings.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/grid/picturerotation.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmSetRotateAngle::TFrmSetRotateAngle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmSetRotateAngle"));
    m_showMessage = [this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    };
    m_angle = NewNamed<QLineEdit>(QStringLiteral("RdtRotateAngle"), this);
    // At most six characters, such as "-123.5"; the validator below also lets through partial
    // input like "-" or ".", and accept leaves rejecting that to ParseRotateAngle.
    m_angle->setMaxLength(6);
    // A decimal number; what it is worth is checked on OK.
    m_angle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*[.,]?[0-9]*")), m_angle));
    m_clockwise = NewNamed<QRadioButton>(QStringLiteral("Clockwise"), this);
    m_antiClockwise = NewNamed<QRadioButton>(QStringLiteral("Anti_Clockwise"), this);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = NewNamed<QLabel>(QStringLiteral("Rotate_Picture_Angle"), this);
    label->setBuddy(m_angle);
    row->addWidget(label);
    row->addWidget(m_angle);
    layout->addLayout(row);
    layout->addWidget(m_clockwise);
    layout->addWidget(m_antiClockwise);
    layout->addWidget(NewNamedOkCancelButtons(this));

    TRotateOption option;
    ReadRotateOption(option);
    m_angle->setText(QString::number(option.RotateAngle));
    // Anticlockwise (逆时针) is the reversed direction.
    (option.IsReverse ? m_antiClockwise : m_clockwise)->setChecked(true);
    ApplyLanguage();
}

void TFrmSetRotateAngle::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::RotatePicture::Rotate_Picture));
    // The label is looked up by its object name because no member keeps a pointer to it.
    if (auto *label = findChild<QLabel *>(QStringLiteral("Rotate_Picture_Angle")))
        label->setText(GetUiString(UiKey::RotatePicture::Rotate_Picture_Angle));
    m_clockwise->setText(GetUiString(UiKey::RotatePicture::Clockwise));
    m_antiClockwise->setText(GetUiString(UiKey::RotatePicture::Anti_Clockwise));
}

void TFrmSetRotateAngle::accept()
{
    double degrees = 0;
    QString error;
    if (!ParseRotateAngle(m_angle->text(), degrees, &error)) {
        m_showMessage(error);
        return;
    }
    const bool clockwise = m_clockwise->isChecked();
    // Without an apply callback, the angle is only parsed and then saved.
    if (m_apply && !m_apply(SignedRotateAngle(degrees, clockwise), &error)) {
        m_showMessage(error);
        return;
    }
    // The option is written only after a successful apply, so a refused angle is not remembered;
    // IsReverse true stands for anticlockwise.
    TRotateOption option;
    option.RotateAngle = degrees;
    option.IsReverse = !clockwise;
    WriteRotateOption(option);
    QDialog::accept();
}
