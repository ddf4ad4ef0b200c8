/*
 * Provides a dialog that builds a list of picture file paths: the user types a path or browses to
 * one, adds it, or deletes selected rows, and a fixed-size preview widget shows a scaled picture.
 * TPictureListPreview keeps a scaled copy made by PicturePreviewImage and paints it centred in a
 * box one pixel wider on each side. The dialog calls the hooks takeFile, removedAt, listChanged
 * and clickedAt when a file is about to be added, a row is removed, the list has changed, or a row
 * is clicked. Questions and errors go through the TDocumentQuestions passed to the constructor,
 * and the empty layout m_extra sits between the list and the OK row.
 */
#include "shell/ui/picturelistdialog.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "editor/technique/picturejoin.h"
#include "shell/documentquestions.h"
#include "shell/pictureformats.h"
#include "shell/ui/openpicturedialog.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize PreviewBox(131, 161);

} // namespace

TPictureListPreview::TPictureListPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImgPreview"));
    // Two extra pixels give the box a one-pixel border on each side.
    setFixedSize(PreviewBox + QSize(2, 2));
}

void TPictureListPreview::SetPicture(const QImage &picture)
{
    // The scaled copy is made once here rather than on every paint.
    m_shown = PicturePreviewImage(picture);
    update();
}

QRect TPictureListPreview::ShownRect() const
{
    if (m_shown.isNull())
        return QRect();
    // Centring uses integer halves. For example, a 100-pixel-wide image in the 133-pixel widget
    // starts at x = 16.
    return QRect(QPoint((width() - m_shown.width()) / 2, (height() - m_shown.height()) / 2), m_shown.size());
}

void TPictureListPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_shown.isNull())
        painter.drawImage(ShownRect().topLeft(), m_shown);
}

TPictureListDialog::TPictureListDialog(TDocumentQuestions &questions, QWidget *parent)
    : QDialog(parent)
    , m_questions(questions)
{
    m_list = NewNamed<QListWidget>(QStringLiteral("LbxPath"), this);
    // Extended selection lets DeleteSelected remove several rows in one pass.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_path = NewNamed<QLineEdit>(QStringLiteral("EdtPath"), this);
    m_browse = NewDialogButton(this, "BtnBrowse");
    // The browse button keeps "..." because applyListTexts does not set its text.
    m_browse->setText(QStringLiteral("..."));
    m_add = NewDialogButton(this, "Add");
    m_del = NewDialogButton(this, "Del");
    m_previewButton = NewDialogButton(this, "BtnPreview");
    const TOkCancelRow buttons = NewOkCancelRow(this);
    m_ok = buttons.Ok;
    m_cancel = buttons.Cancel;
    m_preview = new TPictureListPreview(this);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    pathRow->addWidget(m_add);
    pathRow->addWidget(m_del);
    auto *right = new QVBoxLayout;
    right->addWidget(m_preview);
    right->addWidget(m_previewButton);
    right->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addLayout(right);
    m_extra = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(middle, 1);
    layout->addLayout(m_extra);
    layout->addLayout(buttons.Row);

    connect(m_browse, &QPushButton::clicked, this, &TPictureListDialog::chooseFile);
    connect(m_add, &QPushButton::clicked, this, &TPictureListDialog::AddTypedFile);
    connect(m_del, &QPushButton::clicked, this, &TPictureListDialog::DeleteSelected);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { clickedAt(m_list->row(item)); });
}

void TPictureListDialog::applyListTexts()
{
    m_add->setText(GetUiString(UiKey::General::Add));
    m_del->setText(GetUiString(UiKey::General::Del));
    m_previewButton->setText(GetUiString(UiKey::General::BtnPreview));
    m_ok->setText(GetUiString(UiKey::General::BtnOK));
    m_cancel->setText(GetUiString(UiKey::General::BtnCancel));
}

void TPictureListDialog::showError(const QString &text, const QString &caption)
{
    m_questions.ShowMessage(text, caption, TMessageKind::Error);
}

QStringList TPictureListDialog::Paths() const
{
    QStringList out;
    // The item texts are the paths exactly as added, already trimmed.
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

bool TPictureListDialog::AddTypedFile()
{
    return AddFile(m_path->text());
}

bool TPictureListDialog::AddFile(const QString &typed)
{
    // Trimming makes " a.bmp " and "a.bmp" the same path for both the existence and the duplicate
    // checks.
    const QString path = typed.trimmed();
    const QString errorCaption = GetUiMessage(UiKey::String::ErrorHint);
    if (path.isEmpty()) {
        showError(GetUiMessage(UiKey::String::FileNameIsEmpty), errorCaption);
        return false;
    }
    // isFile is false both for a missing path and for a folder, and both cases get the
    // FileNotExist message.
    if (!QFileInfo(path).isFile()) {
        showError(GetUiMessage(UiKey::String::FileNotExist), errorCaption);
        return false;
    }
    // A duplicate is only refused if the user cancels; choosing OK adds the same path a second
    // time.
    if (Paths().contains(path)
        && !m_questions.AskOkCancel(
            GetUiMessage(UiKey::String::FileNameHasAdd), GetUiMessage(UiKey::String::ConfigHint)))
        return false;
    // takeFile can veto the file, in which case nothing is added and no message is shown here.
    if (!takeFile(path))
        return false;
    m_list->addItem(path);
    // The list's minimum width follows the widest path plus 16, capped at 480. For example, a
    // widest path of 200 pixels gives 216, and one of 600 pixels gives 480.
    int widest = 0;
    const QFontMetrics metrics(m_list->font());
    for (const QString &p : Paths())
        widest = std::max(widest, metrics.horizontalAdvance(p));
    m_list->setMinimumWidth(std::min(widest + 16, 480));
    listChanged();
    return true;
}

void TPictureListDialog::DeleteSelected()
{
    bool changed = false;
    // Rows are walked from the end so that removing one does not shift the rows still to be
    // visited. Each selected row is confirmed separately, and cancelling keeps only that row.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        if (!m_list->item(row)->isSelected())
            continue;
        if (!m_questions.AskOkCancel(
                GetUiMessage(UiKey::String::DeleteFileHint), GetUiMessage(UiKey::String::ConfigHint)))
            continue;
        delete m_list->takeItem(row);
        // removedAt receives the row the item occupied before it was taken out.
        removedAt(row);
        changed = true;
    }
    // listChanged fires once per pass, and only if something was removed.
    if (changed)
        listChanged();
}

void TPictureListDialog::chooseFile()
{
    QString file;
    // When set, m_choose replaces the picture open dialog.
    if (m_choose) {
        file = m_choose();
    } else {
        TOpenPictureDialog dialog(this);
        dialog.SetPipeFilter(OpenPictureFilterShown());
        dialog.setDirectory(Folders().PictureDir);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    // Browsing only fills the path field; the file is added when Add is pressed.
    if (!file.isEmpty())
        m_path->setText(file);
}
