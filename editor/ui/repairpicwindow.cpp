/*
 * Builds the picture-repair window for one document's grid. A radio group picks clear mottle,
 * repair or clear thorn, and a spin box sets the distance. Window actions run either the chosen
 * function (Start, reached by Enter and the OK button) or one named function directly. Every run
 * goes through run, which reads the grid at that moment, calls RunPictureRepair with the distance
 * and emits applied. Because the window is tied to gridOwner, it closes when that document ends.
 */
#include "editor/ui/repairpicwindow.h"

#include "core/settings/uitexts.h"
#include "core/ui/helpkey.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/grid/patterngrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {
namespace Texts = UiKey::RemoveAssortedPoint;

// An action's shortcut only fires once the action is added to a widget, so this is what lets keys
// such as Ctrl+W work even though no menu shows the actions.
QAction *newAction(QWidget *owner, const char *name, const QString &text)
{
    auto *action = NewNamed<QAction>(QLatin1String(name), text, owner);
    owner->addAction(action);
    return action;
}
} // namespace

TFrmRepairPic::TFrmRepairPic(TPatternGrid *grid, QObject *gridOwner, QWidget *parent)
    : TDocumentToolWindow("FrmRepairPic", parent, TOwnerEnd::ClosesWindow)
{
    setWindowTitle(GetUiString(Texts::Repair_Caption));
    SetHelpKey(this, THelpContext::RepairPicture);
    // The window's picture is the document's: it goes with the document.
    SetGrid(grid, gridOwner);
    // Escape closes the window, whichever control has the focus; Enter starts.
    setEnterAction([this] { Start(); });

    auto *functions
        = NewNamed<QGroupBox>(QStringLiteral("RgpFunction"), GetUiString(Texts::Function_Hint), this);
    auto *row = new QHBoxLayout(functions);
    m_function = new QButtonGroup(this);
    const std::array<QString, 3> items { GetUiString(Texts::Clear_Mottle), GetUiString(Texts::Repair),
        GetUiString(Texts::Clear_Thorn) };
    // Button ids are the loop index 0..2, and Function and SetFunction cast them straight to
    // TRepairFunction, so the order of items has to follow that enum's values.
    for (int i = 0; i < int(items.size()); ++i) {
        auto *button = NewNamed<QRadioButton>(
            QStringLiteral("RgpFunctionItem%1").arg(i), items[std::size_t(i)], functions);
        m_function->addButton(button, i);
        row->addWidget(button);
    }
    // With the first button checked here, checkedId is never -1 after construction.
    m_function->button(0)->setChecked(true);

    m_distance = NewNamed<QSpinBox>(QStringLiteral("RdtDistance"), this);
    m_distance->setRange(MinRepairDistance, MaxRepairDistance);
    m_distance->setValue(2);
    auto *form = new QFormLayout;
    form->addRow(GetUiString(Texts::Distance), m_distance);

    QAction *start = newAction(this, "ActStart", GetUiString(Texts::Start));
    QAction *clearMottle = newAction(this, "ActClearMottle", GetUiString(Texts::Clear_Mottle));
    QAction *repair = newAction(this, "ActRepair", GetUiString(Texts::Repair));
    QAction *clearThorn = newAction(this, "ActClearThorn", GetUiString(Texts::Clear_Thorn));
    QAction *closeAction = newAction(this, "ActClose", GetUiString(UiKey::General::BtnClose));
    // WindowShortcut makes Ctrl+W act while the focus is anywhere inside this window, but not in
    // other windows.
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(start, &QAction::triggered, this, [this] { Start(); });
    connect(clearMottle, &QAction::triggered, this, [this] { run(TRepairFunction::ClearMottle); });
    connect(repair, &QAction::triggered, this, [this] { run(TRepairFunction::Repair); });
    connect(clearThorn, &QAction::triggered, this, [this] { run(TRepairFunction::ClearThorn); });
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    // The buttons only trigger the actions, so the button, the shortcut and Enter all share one
    // path; OK takes its text from the Start action.
    auto *ok = NewNamed<QPushButton>(QStringLiteral("BtnOK"), start->text(), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, start, &QAction::trigger);
    auto *close = NewNamed<QPushButton>(QStringLiteral("BtnClose"), closeAction->text(), this);
    connect(close, &QPushButton::clicked, closeAction, &QAction::trigger);
    auto *buttons = NewButtonRow({ ok, close });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(functions);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Fixing the size to the laid-out hint keeps the window from being resized.
    setFixedSize(sizeHint());
}

TRepairFunction TFrmRepairPic::Function() const
{
    // std::max turns checkedId's -1 (no button checked) into id 0, which is clear mottle.
    return TRepairFunction(std::max(0, m_function->checkedId()));
}

void TFrmRepairPic::SetFunction(TRepairFunction function)
{
    // An id with no button, outside 0..2, leaves the current choice unchanged.
    if (QAbstractButton *button = m_function->button(int(function)))
        button->setChecked(true);
}

int TFrmRepairPic::Distance() const
{
    return m_distance->value();
}

void TFrmRepairPic::SetDistance(int distance)
{
    // QSpinBox clamps a value outside MinRepairDistance..MaxRepairDistance to the nearest bound.
    m_distance->setValue(distance);
}

bool TFrmRepairPic::Start()
{
    return run(Function());
}

bool TFrmRepairPic::run(TRepairFunction function)
{
    TPatternGrid *grid = Grid();
    // Without a grid nothing runs and applied is not emitted.
    if (!grid)
        return false;
    // The direct actions pass their own function here, and the radio choice stays as it was.
    RunPictureRepair(*grid, function, Distance());
    Q_EMIT applied();
    return true;
}
