/*
 * A dialog that edits its own copy of a sample card, shown through a SampleCardView. Press, drag
 * and release signals from the view become either a filled rectangle of cells or added and removed
 * holes, depending on the needle kind chosen. Typed rows, columns and jacquard counts are applied
 * when the focus moves to another control of the window, or on OK. If needles drawn by hand would
 * be erased, the dialog asks first, and after a refusal the fields show the card's values again.
 * Message boxes and file dialogs go through replaceable std::function members. Opening and saving
 * update the title and the recent-files menu. OK applies the typed values and then checks the card
 * against the design's width and warp repeat.
 */
#include "card/ui/samplecardwindow.h"

#include "card/samplecardcheck.h"
#include "card/ui/divisiondialog.h"
#include "card/ui/samplecardview.h"
#include "core/settings/recentfiles.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/recentmenu.h"
#include "core/ui/savedialogquestion.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A file name equal to this counts as no file: it is left out of the title, and FileSave asks for
// a name.
const QString kUntitled = QStringLiteral("Untitled*");

// One per TNeedleKind, in order.
const TUiKey kKindNames[] = { UiKey::SampleCard::Kind_Jacquard, UiKey::SampleCard::Kind_Rod,
    UiKey::SampleCard::Kind_Selvedge, UiKey::SampleCard::Kind_Shuttle, UiKey::SampleCard::Kind_Heald,
    UiKey::SampleCard::Kind_Waste_Selvedge, UiKey::SampleCard::Kind_Weft_Density,
    UiKey::SampleCard::Kind_Regulator, UiKey::SampleCard::Kind_Empty, UiKey::SampleCard::Kind_Threading_Hole,
    UiKey::SampleCard::Kind_Locating_Hole };
// ApplyLanguage indexes this table by radio-button id, which is a TNeedleKind value, so the table
// must list every kind.
static_assert(std::size(kKindNames) == NeedleKindCount);

QString CardFilter()
{
    return GetUiString(UiKey::SampleCard::Card_Filter);
}

} // namespace

TFrmYangKa::TFrmYangKa(const TYangkaImage &card, int designWidth, int warpRepeat, QWidget *parent)
    : QDialog(parent)
    , m_designWidth(designWidth)
    , m_warpRepeat(warpRepeat)
{
    // Every edit goes to m_card; the card passed in is only read here.
    m_card.Assign(card);
    m_fileName = card.CardFileName;
    // The question hooks exist before any control could trigger one.
    setDefaultQuestions();

    ImgYangKa = new SampleCardView;
    // A click on the card takes the focus, so that a value typed in a size field is taken
    // before the card is drawn on.
    ImgYangKa->setFocusPolicy(Qt::ClickFocus);
    ScrollBox = NewNamed<QScrollArea>(QStringLiteral("ScrollBox"), this);
    ScrollBox->setWidget(ImgYangKa);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setMinimumSize(480, 200);
    CheckBoxTiQianSuo = NewNamed<QCheckBox>(QStringLiteral("CheckBoxTiQianSuo"), this);
    // Hidden, but its state is copied into the card's TiQianSuo on confirm and on save.
    CheckBoxTiQianSuo->setVisible(false);

    auto *side = new QVBoxLayout;
    side->addWidget(buildNeedleKinds());
    side->addWidget(buildStartCorner());
    side->addWidget(CheckBoxTiQianSuo);
    side->addWidget(buildCardStyles());
    side->addWidget(buildSizes());
    side->addStretch();
    buildButtons(side);
    auto *body = new QHBoxLayout;
    body->addWidget(ScrollBox, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenus());
    layout->addLayout(body, 1);
    layout->addWidget(buildStatusBar());

    // Whether the cell lies in a hole is not used: the needle kind alone decides the action.
    connect(ImgYangKa, &SampleCardView::CellPressed, this,
        [this](int col, int row, Qt::MouseButton button, bool) { cellPressed(col, row, button); });
    connect(ImgYangKa, &SampleCardView::CellDragged, this, &TFrmYangKa::cellDragged);
    connect(ImgYangKa, &SampleCardView::CellReleased, this, &TFrmYangKa::cellReleased);
    connect(ImgYangKa, &SampleCardView::CardChanged, this, [this] { cardChanged(); });
    // Hooked after the connections so that every card change reaches cardChanged through the view.
    ImgYangKa->SetCard(&m_card);

    // The fields and the status texts are filled from the card before the texts are set in the
    // current language.
    syncControls();
    cardChanged();
    ApplyLanguage();
    rebuildRecentMenu(QString());
}

void TFrmYangKa::setDefaultQuestions()
{
    // The boxes are captioned by the editor's name alone: a box is narrower than the
    // editor and would cut the document's name off.
    ShowMessage = [this](const QString &text) {
        QMessageBox::warning(this, GetUiString(UiKey::SampleCard::Caption), text);
    };
    AskErase = [this](const QString &text) {
        return QMessageBox::question(this, GetUiString(UiKey::SampleCard::Caption), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    ShowRefusal = [this](const QString &text) { QMessageBox::critical(this, CardForDesignCaption(), text); };
    ChooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(
            this, GetUiString(UiKey::SampleCard::Open_Caption), cardFolder(), CardFilter());
    };
    ChooseSaveFile = [this] {
        QFileDialog dialog(this, GetUiString(UiKey::SampleCard::Save_As_Caption), cardFolder(), CardFilter());
        // A name typed without an extension gets the card extension.
        dialog.setDefaultSuffix(QStringLiteral("OVYK"));
        QString fileName;
        ExecSaveDialog(
            dialog, [](const QString &chosen, const QString &) { return chosen; }, fileName);
        return fileName;
    };
    RunDivideDialog = [this](QString &rule) {
        // The rule is edited in the dialog; the caller's string changes only when the dialog is
        // accepted.
        TFrmDivide dialog(rule, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        rule = dialog.Rule();
        return true;
    };
}

void TFrmYangKa::ApplyLanguage()
{
    FileMenu->setTitle(GetUiString(UiKey::SampleCard::Menu_File));
    m_texts.Open->setText(GetUiString(UiKey::SampleCard::Open));
    m_texts.Save->setText(GetUiString(UiKey::SampleCard::Save));
    m_texts.SaveAs->setText(GetUiString(UiKey::SampleCard::Save_As));
    m_recentAnchor->setText(GetUiString(UiKey::SampleCard::Exit));
    m_texts.EditMenu->setTitle(GetUiString(UiKey::SampleCard::Menu_Edit));
    m_texts.Divide->setText(GetUiString(UiKey::SampleCard::Divide));
    m_texts.Kinds->setTitle(GetUiString(UiKey::SampleCard::Needle_Kind));
    // The button ids are the TNeedleKind values, in the same order as kKindNames.
    for (int i = 0; i < NeedleKindCount; ++i)
        RgpNeedle->button(i)->setText(GetUiString(kKindNames[i]));
    RbLeftTop->setText(GetUiString(UiKey::SampleCard::Left_Top));
    RbRightBottom->setText(GetUiString(UiKey::SampleCard::Right_Bottom));
    CheckBoxTiQianSuo->setText(GetUiString(UiKey::SampleCard::Early_Shuttle));
    m_texts.Styles->setTitle(GetUiString(UiKey::SampleCard::Card_Style));
    // Only the last item of the style list is translated here.
    CbxYKStyle->setItemText(CbxYKStyle->count() - 1, GetUiString(UiKey::SampleCard::Style_Continuous));
    m_texts.Rows->setText(GetUiString(UiKey::SampleCard::Rows));
    m_texts.Cols->setText(GetUiString(UiKey::SampleCard::Cols));
    m_texts.Jacquard->setText(GetUiString(UiKey::SampleCard::Jacquard_Count));
    m_texts.Ok->setText(GetUiString(UiKey::General::BtnOK));
    m_texts.Cancel->setText(GetUiString(UiKey::General::BtnCancel));
    // Rebuilds the title with the caption in the new language.
    SetFileName(m_fileName);
    textStatus();
}

void TFrmYangKa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

TFrmYangKa::~TFrmYangKa()
{
    // The view outlives this class's members: it must let go of the card first.
    ImgYangKa->SetCard(nullptr);
}

void TFrmYangKa::SetFileName(const QString &fileName)
{
    m_fileName = fileName;
    updateTitle();
}

void TFrmYangKa::SetDocumentName(const QString &name)
{
    m_documentName = name;
    updateTitle();
}

void TFrmYangKa::updateTitle()
{
    QStringList parts { GetUiString(UiKey::SampleCard::Caption) };
    if (!m_documentName.isEmpty())
        parts << m_documentName;
    // The title reads caption - document - file, and each empty part is left out.
    if (!m_fileName.isEmpty() && m_fileName != kUntitled)
        parts << m_fileName;
    setWindowTitle(parts.join(QStringLiteral(" - ")));
}

bool TFrmYangKa::eventFilter(QObject *watched, QEvent *event)
{
    // Only a move to another control of this window takes the value: not the window losing
    // the focus (another program, or a question of this one), nor a context menu.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Moving the focus to Cancel applies nothing, so cancelling never meets a refusal or a
        // question about a value typed before.
        const bool leftForCancel = QApplication::focusWidget() == m_texts.Cancel;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leftForCancel)
            // After the event that moved the focus: a question must not open in the middle
            // of a button's or the card's press.
            QTimer::singleShot(0, this, [this] { applyTypedValues(); });
    }
    // The focus event is only watched, never consumed.
    return QDialog::eventFilter(watched, event);
}

void TFrmYangKa::syncControls()
{
    RbLeftTop->setChecked(m_card.StartFlag() == 0);
    RbRightBottom->setChecked(m_card.StartFlag() == 1);
    if (m_card.StartFlag() > 1) {
        // Neither corner: exclusive radio buttons cannot all be cleared otherwise.
        for (QRadioButton *b : { RbLeftTop, RbRightBottom }) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    CheckBoxTiQianSuo->setChecked(m_card.TiQianSuo);
    // ysOther has no entry in the list, so the list keeps its current choice.
    if (m_card.YKStyle() < ysOther)
        CbxYKStyle->setCurrentIndex(int(m_card.YKStyle()));
    syncSizeFields();
}

void TFrmYangKa::syncSizeFields()
{
    EditRows->setText(QString::number(m_card.RowCount()));
    EditCols->setText(QString::number(m_card.ColCount()));
    EditJacquard->setText(QString::number(m_card.JacquardCount()));
}

void TFrmYangKa::cardChanged()
{
    const TNeedleCounts n = CountNeedles(m_card);
    textStatus(n);
    // The jacquard field starts from the count the card has now, unless a count typed
    // there waits to be taken.
    if (!EditJacquard->isModified())
        EditJacquard->setText(QString::number(n.Jacquard));
}

void TFrmYangKa::textStatus()
{
    textStatus(CountNeedles(m_card));
}

void TFrmYangKa::textStatus(const TNeedleCounts &n)
{
    StatusTotal->setText(GetUiString(UiKey::SampleCard::Status_Total).arg(n.Total));
    StatusJacquard->setText(GetUiString(UiKey::SampleCard::Status_Jacquard).arg(n.Jacquard));
    StatusEmpty->setText(GetUiString(UiKey::SampleCard::Status_Empty).arg(n.Empty));
}

QStringList TFrmYangKa::StatusTexts() const
{
    return { StatusTotal->text(), StatusJacquard->text(), StatusEmpty->text() };
}

TNeedleKind TFrmYangKa::NeedleKind() const
{
    // With no kind checked the id is -1, which maps to the first kind.
    return TNeedleKind(std::max(RgpNeedle->checkedId(), 0));
}

void TFrmYangKa::SetNeedleKind(TNeedleKind kind)
{
    RgpNeedle->button(int(kind))->setChecked(true);
}

void TFrmYangKa::cellPressed(int col, int row, Qt::MouseButton button)
{
    const TNeedleKind kind = NeedleKind();
    // A filling kind only starts a band with the left button. Other kinds add with the left button
    // and remove with the right.
    if (NeedleKindFills(kind)) {
        if (button != Qt::LeftButton)
            return;
        m_dragging = true;
        m_dragCol = col;
        m_dragRow = row;
        ImgYangKa->SetBand(col, row, col, row);
        return;
    }
    const bool add = button == Qt::LeftButton;
    if (!add && button != Qt::RightButton)
        return;
    if (kind == TNeedleKind::LacingHole) {
        add ? m_card.AddLacingHole(col, row) : m_card.RemoveLacingHole(col, row);
        return;
    }
    if (add) {
        m_card.AddPositionHole(col, row);
        return;
    }
    // A right click anywhere on a positioning hole removes its whole block.
    for (const TPoint &h : m_card.Holes)
        if (col >= h.X && col <= h.X + 1 && row >= h.Y && row <= h.Y + 1) {
            m_card.RemovePositionHole(h.X, h.Y);
            return;
        }
}

void TFrmYangKa::cellDragged(int col, int row)
{
    if (m_dragging)
        ImgYangKa->SetBand(m_dragCol, m_dragRow, col, row);
}

void TFrmYangKa::cellReleased(int col, int row, Qt::MouseButton button)
{
    // A release without a drag under way, or from another button, does nothing.
    if (!m_dragging || button != Qt::LeftButton)
        return;
    m_dragging = false;
    ImgYangKa->ClearBand();
    // The fill uses the needle kind checked at release time and covers the rectangle between the
    // press cell and the release cell.
    FillCardCells(m_card, m_dragCol, m_dragRow, col, row, NeedleKindCode(NeedleKind()));
}

namespace {
// The number a field holds; false for an empty or cut field.
bool FieldNumber(const QLineEdit *field, qint64 &value)
{
    bool ok = false;
    // Read as 64 bits, so a huge typed number fails the range check instead of wrapping around as
    // an int.
    value = field->text().toLongLong(&ok);
    return ok;
}
} // namespace

bool TFrmYangKa::ApplyCustomSize()
{
    // While a question or refusal box is open, calls made from its event loop apply nothing.
    if (m_applying)
        return false;
    qint64 rows = 0, cols = 0;
    const bool rowsRead = FieldNumber(EditRows, rows), colsRead = FieldNumber(EditCols, cols);
    // An unchanged size asks nothing and lays nothing out again.
    if (rowsRead && colsRead && rows == m_card.RowCount() && cols == m_card.ColCount())
        return true;
    // Rows are checked before columns, so only one refusal is shown at a time.
    if (!rowsRead || rows < MinCustomRows || rows > MaxCustomRows) {
        refuse(GetUiString(UiKey::SampleCard::Rows_Range).arg(MinCustomRows).arg(MaxCustomRows));
        return false;
    }
    if (!colsRead || cols < MinCustomCols || cols > MaxCustomCols) {
        refuse(GetUiString(UiKey::SampleCard::Cols_Range).arg(MinCustomCols).arg(MaxCustomCols));
        return false;
    }
    if (!mayErase())
        return false;
    SetCustomCardSize(m_card, int(rows), int(cols));
    // The model does not announce a size change, so the view must be refreshed by hand.
    ImgYangKa->Refresh();
    syncControls();
    cardChanged();
    // The new layout is shown from its top-left corner.
    ScrollBox->ensureVisible(0, 0);
    return true;
}

bool TFrmYangKa::ApplyJacquardCount()
{
    if (m_applying)
        return false;
    qint64 count = 0;
    const bool read = FieldNumber(EditJacquard, count);
    if (read && count == m_card.JacquardCount()) {
        // The fields go back to the card's text, which clears their modified state.
        syncSizeFields();
        return true;
    }
    // Computed in 64 bits. Example: 600 columns by 400 rows allow counts from 0 to 240000.
    const qint64 total = qint64(m_card.ColCount()) * m_card.RowCount();
    if (!read || count < 0 || count > total) {
        refuse(GetUiString(UiKey::SampleCard::Jacquard_Range).arg(0).arg(total));
        return false;
    }
    if (!mayErase())
        return false;
    m_card.SetJacquardCount(int(count));
    syncSizeFields();
    return true;
}

bool TFrmYangKa::applyTypedValues()
{
    // Columns and rows go first, since the jacquard range depends on them. If the size is refused
    // or declined, the count is not applied.
    return ApplyCustomSize() && ApplyJacquardCount();
}

// A typed value lays the whole card out afresh: needles and holes set by hand are lost
// unless the designer says so.
bool TFrmYangKa::mayErase()
{
    // A card with no needles drawn by hand is laid out again without asking.
    if (!CardHasDrawnNeedles(m_card))
        return true;
    // The box would take the mouse release, so the press and band are dropped first.
    cancelDrag();
    m_applying = true;
    // With no AskErase hook the answer is no.
    const bool yes = AskErase && AskErase(GetUiString(UiKey::SampleCard::Ask_Erase));
    m_applying = false;
    if (!yes)
        syncSizeFields();
    return yes;
}

// The fields go back to what the card has: what they show is what the card is.
void TFrmYangKa::refuse(const QString &text)
{
    cancelDrag();
    m_applying = true;
    if (ShowMessage)
        ShowMessage(text);
    m_applying = false;
    syncSizeFields();
}

void TFrmYangKa::cancelDrag()
{
    m_dragging = false;
    ImgYangKa->CancelPress();
}

void TFrmYangKa::SetStartCorner(int flag)
{
    m_card.SetStartFlag(flag);
    ImgYangKa->Refresh();
    syncControls();
}

void TFrmYangKa::ZoomBy(int step)
{
    // Unlike the wheel zoom, this keeps no point under the pointer.
    m_card.SetMinRad(m_card.MinRad() + step);
    ImgYangKa->Refresh();
}

void TFrmYangKa::DivideData()
{
    QString rule = m_card.Rules;
    if (RunDivideDialog && RunDivideDialog(rule))
        m_card.Rules = rule;
}

bool TFrmYangKa::Confirm(QString *error)
{
    // The early-shuttle state is written into the card only once the check passes.
    if (!CheckCardForDesign(m_designWidth, m_warpRepeat, m_card.JacquardCount(), error))
        return false;
    m_card.TiQianSuo = CheckBoxTiQianSuo->isChecked();
    return true;
}

void TFrmYangKa::accept()
{
    // A value still typed in a field is part of the card the designer confirms.
    if (!applyTypedValues())
        return;
    QString error;
    if (!Confirm(&error)) {
        if (ShowRefusal)
            ShowRefusal(error);
        return;
    }
    QDialog::accept();
}

QString TFrmYangKa::cardFolder() const
{
    // Folder order: the sample-card folder, else a YangKa subfolder of the data folder, else the
    // current folder.
    if (!Folders().YangKaDir.isEmpty())
        return Folders().YangKaDir;
    const QString folder
        = Folders().DataDir.isEmpty() ? QString() : GetAppSubDir(Folders().DataDir, QStringLiteral("YangKa"));
    return folder.isEmpty() ? Folders().CurrentDir : folder;
}

void TFrmYangKa::rebuildRecentMenu(const QString &added)
{
    // Recent files go in just before the Exit action.
    const int position = int(FileMenu->actions().indexOf(m_recentAnchor));
    RefreshRecentMenu(
        added, FileMenu, QLatin1String(CardFormRecentSection), added.isEmpty(),
        [this](const QString &path) { OpenCardFile(path); }, position);
}

bool TFrmYangKa::OpenCardFile(const QString &fileName)
{
    // Loaded into a separate card, so m_card is untouched when loading fails.
    TYangkaImage loaded;
    loaded.Assign(m_card);
    QString error;
    if (!loaded.LoadFromFile(fileName, &error)) {
        ShowMessage(error.isEmpty() ? fileName : error);
        return false;
    }
    // Redraws are held back while the loaded card is copied in, and a single Refresh then draws
    // the result.
    m_card.NeedRedraw = false;
    m_card.Assign(loaded);
    m_card.NeedRedraw = true;
    SetFileName(fileName);
    ImgYangKa->Refresh();
    syncControls();
    cardChanged();
    rebuildRecentMenu(fileName);
    return true;
}

bool TFrmYangKa::SaveCardFile(const QString &fileName)
{
    // The hidden checkbox's state is part of what is saved.
    m_card.TiQianSuo = CheckBoxTiQianSuo->isChecked();
    QString error;
    if (!m_card.SaveToFile(fileName, &error)) {
        ShowMessage(error);
        return false;
    }
    // The card's file name changes only after a successful save.
    m_card.CardFileName = fileName;
    SetFileName(fileName);
    rebuildRecentMenu(fileName);
    return true;
}

bool TFrmYangKa::FileOpen()
{
    // An empty name means the choice was cancelled or no chooser is set, and nothing is opened.
    const QString name = ChooseOpenFile ? ChooseOpenFile() : QString();
    return !name.isEmpty() && OpenCardFile(name);
}

bool TFrmYangKa::FileSave()
{
    if (m_fileName.isEmpty() || m_fileName == kUntitled)
        return FileSaveAs();
    return SaveCardFile(m_fileName);
}

bool TFrmYangKa::FileSaveAs()
{
    const QString name = ChooseSaveFile ? ChooseSaveFile() : QString();
    return !name.isEmpty() && SaveCardFile(name);
}
