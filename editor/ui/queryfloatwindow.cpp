/*
 * Keeps a single float-query window in a guarded pointer; a float check either creates it or
 * reuses it. Start hands the grid and marking to the TFloatQuery and ties the window to the
 * document owner that must outlive it. OK applies the typed lengths with the chosen rule and
 * closes the window. Every close goes through closeEvent, which asks the query to restore: OK,
 * Cancel and the owner's end alike.
 */
#include "editor/ui/queryfloatwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Because this is a QPointer it reads null once the window has been deleted on close, and the next
// ShowFloats then builds a new window.
QPointer<TFrmQueryFloat> g_current;
} // namespace

TFrmQueryFloat::TFrmQueryFloat(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("FrmQueryFloat"));
    // Closing deletes the window, which clears g_current.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetUiString(UiKey::TileWeave::Change_Color_Hint));
    m_label = new QLabel(GetUiString(UiKey::QueryFloat::ExChange_Color_By_Input_Float_Length), this);
    m_float = NewNamed<QLineEdit>(QStringLiteral("EdtFloat"), this);
    // Only digits and commas can be typed.
    m_float->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), m_float));
    m_atMost = NewNamed<QRadioButton>(
        QStringLiteral("Less_Than_Or_Eual_To"), GetUiString(UiKey::QueryFloat::Less_Than_Or_Eual_To), this);
    m_equal
        = NewNamed<QRadioButton>(QStringLiteral("Equal_To"), GetUiString(UiKey::TileWeave::Equal_To), this);
    m_equal->setChecked(true);
    m_ok = NewNamed<QPushButton>(QStringLiteral("BtnOK"), GetUiString(UiKey::General::BtnOK), this);
    m_ok->setDefault(true);
    m_cancel
        = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), GetUiString(UiKey::General::BtnCancel), this);

    auto *rules = new QHBoxLayout;
    rules->addWidget(m_atMost);
    rules->addWidget(m_equal);
    auto *buttons = NewButtonRow({ m_ok, m_cancel });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_float);
    layout->addLayout(rules);
    layout->addLayout(buttons);
    // The size is fixed to the layout's hint, so the window cannot be resized.
    setFixedSize(sizeHint());

    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

TFrmQueryFloat::~TFrmQueryFloat()
{
    // Dropping the owner's destroyed connection means a document closing after this window is gone
    // does not call into it.
    disconnect(m_ownerGone);
}

TFrmQueryFloat *TFrmQueryFloat::Current()
{
    return g_current.data();
}

TFrmQueryFloat *TFrmQueryFloat::ShowFloats(
    TPatternGrid *grid, QObject *gridOwner, const TFloatMarking &marking, QWidget *parent)
{
    if (!g_current)
        g_current = new TFrmQueryFloat(parent);
    // Start runs on a reused window too, replacing the earlier grid, marking and owner.
    g_current->Start(grid, gridOwner, marking);
    g_current->show();
    g_current->raise();
    return g_current.data();
}

void TFrmQueryFloat::Start(TPatternGrid *grid, QObject *gridOwner, const TFloatMarking &marking)
{
    m_query.Start(grid, marking);
    // The link to the previous owner is cut before the new one is made, so only the current
    // document's end closes the window.
    disconnect(m_ownerGone);
    m_gridOwner = gridOwner;
    if (gridOwner)
        m_ownerGone = connect(gridOwner, &QObject::destroyed, this, [this] {
            m_query.Forget();
            close();
        });
}

void TFrmQueryFloat::SetFloatText(const QString &text)
{
    m_float->setText(text);
}

void TFrmQueryFloat::SetRule(TFloatQueryRule rule)
{
    (rule == TFloatQueryRule::AtMost ? m_atMost : m_equal)->setChecked(true);
}

bool TFrmQueryFloat::Ok()
{
    QString error;
    // Equal-to is the rule unless the at-most button is checked.
    const TFloatQueryRule rule = m_atMost->isChecked() ? TFloatQueryRule::AtMost : TFloatQueryRule::EqualTo;
    if (!m_query.Apply(m_float->text(), rule, &error)) {
        // When Apply refuses the text, the window stays open and shows the query's message under
        // the window's title.
        QMessageBox::warning(this, windowTitle(), error);
        return false;
    }
    close();
    return true;
}

void TFrmQueryFloat::closeEvent(QCloseEvent *event)
{
    // Restore runs on every close: after OK, on Cancel and when the owner's end closes the window.
    m_query.Restore();
    QWidget::closeEvent(event);
}
