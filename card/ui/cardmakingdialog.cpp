/*
 * Card-making dialog. It offers a read-only spin box for the hook count, seeded from the stored
 * default, an exclusive up/down pair of arrows that chooses the scan start, and a check box that
 * is passed on to the one-row sample card. accept first validates the count by building the sample
 * card into a local copy. Only after that succeeds does it store the count and the sample card.
 * When Build is set it then runs Build through the inherited runBuild. The result is ResultOK
 * after a successful build, or when there is no Build, and ResultCancel otherwise.
 */
#include "card/ui/cardmakingdialog.h"

#include "card/cardmaking.h"
#include "core/settings/settings.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TFrmSetYangKa::TFrmSetYangKa(QWidget *owner, int warps)
    : TCardBuildDialog(owner, ResultCancel)
    , m_warps(warps)
{
    setObjectName(QStringLiteral("FrmSetYangKa"));
    setWindowTitle(GetUiString(UiKey::MainMenu::Punch));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto *hooks = NewNamed<QLabel>(QStringLiteral("Hooks"), GetUiString(UiKey::Set_Pattern::Hooks), this);
    EdtWarps = NewNamed<QSpinBox>(QStringLiteral("EdtWarps"), this);
    // This range only bounds the spin box. Whether the count is enough for the pattern is decided
    // later by OneRowSampleCard against m_warps.
    EdtWarps->setRange(1, 65535);
    // The count is chosen with the arrows only, so that it is always a number.
    if (auto *edit = EdtWarps->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    EdtWarps->setValue(ReadDefaultWarps());
    grid->addWidget(hooks, 0, 0);
    grid->addWidget(EdtWarps, 0, 1);
    auto *direction
        = NewNamed<QLabel>(QStringLiteral("Direction"), GetUiString(UiKey::Set_Pattern::Direction), this);
    TbnUp = NewNamed<QToolButton>(QStringLiteral("TbnUp"), this);
    TbnUp->setArrowType(Qt::UpArrow);
    TbnUp->setCheckable(true);
    TbnDown = NewNamed<QToolButton>(QStringLiteral("TbnDown"), this);
    TbnDown->setArrowType(Qt::DownArrow);
    TbnDown->setCheckable(true);
    // Down starts checked, so GetScanStart returns 2 until Up is chosen.
    TbnDown->setChecked(true);
    auto *group = new QButtonGroup(this);
    // The group is exclusive, so checking one arrow unchecks the other; the group owns no state of
    // its own beyond that.
    group->setExclusive(true);
    group->addButton(TbnUp);
    group->addButton(TbnDown);
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(TbnUp);
    arrows->addWidget(TbnDown);
    arrows->addStretch();
    grid->addWidget(direction, 1, 0);
    grid->addLayout(arrows, 1, 1);
    layout->addLayout(grid);
    Shift_To_Right = NewNamed<QCheckBox>(
        QStringLiteral("Shift_To_Right"), GetUiString(UiKey::Set_Pattern::Shift_To_Right), this);
    layout->addWidget(Shift_To_Right);
    PanelGuage = NewNamed<TCardBuildPanel>(QStringLiteral("PanelGuage"), this);
    PanelGuage->hide();
    layout->addWidget(PanelGuage);
    BtnOK = NewNamed<QPushButton>(QStringLiteral("BtnOK"), GetUiString(UiKey::General::BtnOK), this);
    BtnOK->setDefault(true);
    auto *cancel
        = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), GetUiString(UiKey::General::BtnCancel), this);
    auto *buttons = NewButtonRow({ BtnOK, cancel });
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmSetYangKa::accept);
    connect(cancel, &QPushButton::clicked, this, &TFrmSetYangKa::reject);
}

int TFrmSetYangKa::GetScanStart() const
{
    // Only two corners are offered here: 0 when Up is checked, 2 in every other case.
    return TbnUp->isChecked() ? 0 : 2;
}

void TFrmSetYangKa::accept()
{
    // An OK pressed while a build runs is ignored; the dialog is closed when that build returns.
    if (PanelGuage->Running())
        return;
    // The hook count is checked before anything is kept, so a refused count changes
    // neither the setting nor any card.
    TYangkaImage sampleCard;
    const int hooks = EdtWarps->value();
    // The sample card is built into a local, so a refused count leaves m_sampleCard and the stored
    // default unchanged.
    if (!OneRowSampleCard(hooks, m_warps, Shift_To_Right->isChecked(), sampleCard)) {
        if (ShowMessage)
            ShowMessage(
                GetUiMessage(UiKey::String::HooksError), GetUiMessage(UiKey::String::ErrorCaption), false);
        return;
    }
    WriteDefaultWarps(hooks);
    // m_sampleCard is stored before Build runs because the build lambda reads it rather than a
    // copy.
    m_sampleCard.Assign(sampleCard);
    if (!Build) {
        // Without Build, OK only validates and stores, then closes with ResultOK.
        done(ResultOK);
        return;
    }
    const int corner = GetScanStart();
    const bool ok = runBuild(
        [this, corner](TMultiByteArray &rows, TCardBuildResult &r, const TCardProgress &progress) {
            return Build(m_sampleCard, corner, rows, r, progress);
        },
        BtnOK, true);
    done(ok ? ResultOK : ResultCancel);
}
