/*
 * Insert or delete warps and wefts: the constructor loads the stored option, binds the grid and
 * suggests start and count from the selection. Apply checks the values against the picture, stores
 * them, edits the grid, emits linesChanged with the old row count and closes.
 */
#include "editor/ui/editgrosswindow.h"

#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/grid/warpweftedit.h"
#include "weave/ui/radiogroup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmEditGross::TFrmEditGross(TPatternGrid *grid, QObject *owner, QWidget *parent)
    : TDocumentToolWindow("FrmEditGross", parent, TOwnerEnd::LeavesWindow)
{
    // Refusals from Apply are shown in a critical message box under the error caption.
    SetMessageHandler([this](const QString &text) {
        QMessageBox::critical(this, GetUiMessage(UiKey::String::ErrorCaption), text);
    });
    m_mode = new TRadioGroup("RgpMode", 2, this);
    m_content = new TRadioGroup("RgpContent", 2, this);
    m_from = NewNamed<QSpinBox>(QStringLiteral("NdtFrom"), this);
    // Both boxes only bound the values to MaxPictureSide; the check against the actual picture is
    // left to CheckWarpWeftEdit.
    m_from->setRange(0, MaxPictureSide);
    m_count = NewNamed<QSpinBox>(QStringLiteral("NdtOffSet"), this);
    m_count->setRange(0, MaxPictureSide);

    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    groups->addWidget(m_mode);
    groups->addWidget(m_content);
    layout->addLayout(groups);
    auto *form = new QFormLayout;
    // These row labels are placeholders; ApplyLanguage finds them through labelForField and
    // replaces the text.
    form->addRow(QStringLiteral("From"), m_from);
    form->addRow(QStringLiteral("Value"), m_count);
    layout->addLayout(form);
    // Enter does not trigger OK in this window.
    addOkCancel(layout, [this] { Apply(); }, { .OkName = "BtnOK", .EnterAccepts = false });

    TModiGrossOption option;
    ReadModiGrossOption(option);
    m_mode->SetItemIndex(option.IsDelete ? 1 : 0);
    m_content->SetItemIndex(option.IsWeft ? 1 : 0);
    m_from->setValue(option.StartPos);
    m_count->setValue(option.OffSet);
    // The grid must be set before suggest, which reads Grid() and its selection.
    SetGrid(grid, owner);
    suggest();
    // These are connected only after setup, so the first suggestion comes from the explicit call
    // above.
    connect(m_mode, &TRadioGroup::itemChosen, this, &TFrmEditGross::suggest);
    connect(m_content, &TRadioGroup::itemChosen, this, &TFrmEditGross::suggest);
    ApplyLanguage();
}

void TFrmEditGross::ApplyLanguage()
{
    setWindowTitle(GetUiString(UiKey::EditPattern::Modify_Pattern_Caption));
    m_mode->SetTexts(GetUiString(UiKey::EditPattern::Modify_Style),
        { GetUiString(UiKey::General::Add), GetUiString(UiKey::General::Del) });
    m_content->SetTexts(GetUiString(UiKey::EditPattern::Modify_Content),
        { GetUiString(UiKey::EditPattern::Warp), GetUiString(UiKey::EditPattern::Weft) });
    if (auto *form = findChild<QFormLayout *>()) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_from)))
            label->setText(GetUiString(UiKey::EditPattern::From));
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_count)))
            label->setText(GetUiString(UiKey::EditPattern::Value));
    }
    TDocumentToolWindow::ApplyLanguage();
}

TModiGrossOption TFrmEditGross::Values() const
{
    TModiGrossOption v;
    // Index 1 means delete or wefts, and 0 means insert or warps, matching the order of the texts
    // given in ApplyLanguage.
    v.IsDelete = m_mode->ItemIndex() == 1;
    v.IsWeft = m_content->ItemIndex() == 1;
    v.StartPos = m_from->value();
    v.OffSet = m_count->value();
    return v;
}

// The selection's box, right and bottom one past its last cell.
void TFrmEditGross::suggest()
{
    TPatternGrid *grid = Grid();
    if (!grid || grid->SelectionRegion().isEmpty())
        return;
    const QRect r = grid->SelectionRegion().boundingRect();
    TModiGrossOption v = Values();
    // Example: a selection over columns 3 to 5 and rows 2 to 9 gives TRect {3, 2, 6, 10}.
    SuggestWarpWeftEdit(v, TRect { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    m_from->setValue(v.StartPos);
    m_count->setValue(v.OffSet);
}

void TFrmEditGross::CellClicked(int col, int row)
{
    m_from->setValue(WarpWeftClickStart(Values(), col, row));
}

bool TFrmEditGross::Apply()
{
    TPatternGrid *grid = Grid();
    if (!grid)
        return false;
    const TModiGrossOption v = Values();
    // The row count is read before the edit, so linesChanged can report the height the pattern had
    // before.
    const int oldHeight = grid->View().RowCount();
    QString error;
    // Values are checked against the picture's size before they are stored, so refused values are
    // never written to settings.
    if (!CheckWarpWeftEdit(v, grid->Picture().width(), grid->Picture().height(), &error)) {
        showMessage(error);
        return false;
    }
    // The option is stored before the edit, so it stays stored even when ApplyWarpWeftEdit then
    // refuses.
    WriteModiGrossOption(v);
    if (!ApplyWarpWeftEdit(*grid, v, &error)) {
        showMessage(error);
        return false;
    }
    Q_EMIT linesChanged(oldHeight);
    close();
    return true;
}
