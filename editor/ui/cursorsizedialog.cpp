/*
 * Cursor dialog: three radio buttons (hide, large, small) and a size from 1 to MaxCursorSize. The
 * stored cursor style is read at construction and written back only on accept, so Cancel stores
 * nothing.
 */
#include "editor/ui/cursorsizedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "core/ui/titlewidth.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TFrmSetCursorSize::TFrmSetCursorSize(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSetCursorSize"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Set_Cursor_Size));
    const auto radio = [this](const char *name, const QString &text) {
        auto *button = NewNamed<QRadioButton>(QLatin1String(name), text, this);
        return button;
    };
    m_hide = radio("Hide_Cursor", GetUiString(UiKey::SetCursorSize::Hide_Cursor));
    m_large = radio("Display_Large_Cursor", GetUiString(UiKey::SetCursorSize::Display_Large_Cursor));
    m_small = radio("Display_Small_Cursor", GetUiString(UiKey::SetCursorSize::Display_Small_Cursor));
    // Hide is checked before the stored values are read; SetValues then picks the button it names.
    m_hide->setChecked(true);
    m_size = NewNamed<QSpinBox>(QStringLiteral("RdtSize"), this);
    m_size->setRange(1, MaxCursorSize);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(UiKey::SetCursorSize::Cursor_Size), m_size);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_hide);
    layout->addWidget(m_large);
    layout->addWidget(m_small);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this));
    TCursorStyleOption option;
    ReadCursorStyle(option);
    SetValues(option);
    FitWidthToTitle(this);
}

void TFrmSetCursorSize::SetValues(const TCursorStyleOption &option)
{
    // NoCursor wins over both sizes, and large wins over small. Example: LargeCursor and NoCursor
    // both set checks Hide.
    if (option.LargeCursor && !option.NoCursor)
        m_large->setChecked(true);
    else if (option.SmallCursor && !option.NoCursor)
        m_small->setChecked(true);
    else
        m_hide->setChecked(true);
    // A stored size outside the range is shown clamped: 0 becomes 1, and anything above
    // MaxCursorSize becomes MaxCursorSize.
    m_size->setValue(std::clamp(option.CursorSize, 1, MaxCursorSize));
}

TCursorStyleOption TFrmSetCursorSize::Values() const
{
    TCursorStyleOption option;
    // The three radio buttons share a parent and exclude each other, so one flag is true and the
    // other two are false.
    option.NoCursor = m_hide->isChecked();
    option.LargeCursor = m_large->isChecked();
    option.SmallCursor = m_small->isChecked();
    option.CursorSize = m_size->value();
    return option;
}

void TFrmSetCursorSize::accept()
{
    // The style is stored before the dialog closes, so a caller reading it after exec sees the new
    // values.
    WriteCursorStyle(Values());
    QDialog::accept();
}
