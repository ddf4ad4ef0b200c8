/*
 * A picture-list dialog that merges two or more pictures, either side by side or one above the
 * other. takeFile loads each added file as 8-bit. The first file's size becomes the base, and
 * m_largest grows to cover every picture taken. Clicking a row reloads that file to show its size
 * and preview. On accept, every listed path is loaded again and passed to DirectMergePictures with
 * the chosen direction. Any failure shows an error and keeps the dialog open; only success stores
 * m_result and closes it.
 */
#include "shell/ui/directmergedialog.h"

#include "core/decode/pictureload.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/technique/picturejoin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString sizeText(const QString &label, QSize size)
{
    // For example, a label "Size: " and a 640 by 480 picture give "Size: 640×480".
    return label + QString::number(size.width()) + QStringLiteral("×") + QString::number(size.height());
}

} // namespace

TFrmDirectMerge::TFrmDirectMerge(TDocumentQuestions &questions, QWidget *parent)
    : TPictureListDialog(questions, parent)
{
    setObjectName(QStringLiteral("FrmDirectMerge"));
    setWindowTitle(GetUiString(UiKey::CombinePicture::Direct_Merge_Caption));
    applyListTexts();
    // The preview button is hidden; the preview here follows takeFile and row clicks instead.
    previewButton()->hide();
    m_horizontal = NewNamed<QRadioButton>(
        QStringLiteral("Horizontally_Merge"), GetUiString(UiKey::CombinePicture::Horizontally_Merge), this);
    // Both radio buttons share this parent and so are mutually exclusive; with horizontal checked
    // first, accept always finds one direction chosen.
    m_horizontal->setChecked(true);
    m_vertical = NewNamed<QRadioButton>(
        QStringLiteral("Vertically_Merge"), GetUiString(UiKey::CombinePicture::Vertically_Merge), this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_horizontal);
    row->addWidget(m_vertical);
    row->addStretch(1);
    extraLayout()->addLayout(row);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_basePanel = NewNamed<QLabel>(QStringLiteral("BasePanel"), status);
    m_selectedPanel = NewNamed<QLabel>(QStringLiteral("SelectedPanel"), status);
    status->addWidget(m_basePanel, 1);
    status->addWidget(m_selectedPanel, 1);
    // The cast relies on the base dialog's top layout being a vertical box; the status bar is
    // appended below everything else.
    static_cast<QVBoxLayout *>(layout())->addWidget(status);
}

void TFrmDirectMerge::showSelected(const QImage &picture)
{
    m_selectedPanel->setText(
        sizeText(GetUiString(UiKey::CombinePicture::Selected_Picture_Size), picture.size()));
    Preview()->SetPicture(picture);
}

bool TFrmDirectMerge::takeFile(const QString &path)
{
    QImage picture;
    QString error;
    if (!LoadPictureAs8Bit(path, picture, &error)) {
        showError(error, GetUiMessage(UiKey::String::ErrorHint));
        return false;
    }
    // The list is still empty while its first file is taken, so only that file sets the base size.
    if (list()->count() == 0) {
        m_baseSize = picture.size();
        m_basePanel->setText(sizeText(GetUiString(UiKey::CombinePicture::Base_Picture_Size), m_baseSize));
    }
    // The size grows per dimension: 100×300 and then 200×50 give 200×300.
    m_largest = m_largest.expandedTo(picture.size());
    showSelected(picture);
    return true;
}

void TFrmDirectMerge::clickedAt(int row)
{
    QImage picture;
    // The row is bounds-checked, and a file that no longer loads is passed over silently, leaving
    // the previous preview.
    if (row >= 0 && row < list()->count() && LoadPictureAs8Bit(list()->item(row)->text(), picture))
        showSelected(picture);
}

void TFrmDirectMerge::accept()
{
    const QString caption = GetUiMessage(UiKey::String::MergeErrorCaption);
    const QStringList paths = Paths();
    if (paths.size() < 2) {
        showError(GetUiMessage(UiKey::String::MergeAtLeastTwoPictures), caption);
        return;
    }
    QList<QImage> pictures;
    // Every file is loaded anew rather than kept from takeFile, and the first path that fails
    // stops the merge with its own message.
    for (const QString &path : paths) {
        QImage picture;
        QString error;
        if (!LoadPictureAs8Bit(path, picture, &error)) {
            showError(error, caption);
            return;
        }
        pictures << picture;
    }
    QImage result;
    QString error;
    if (!DirectMergePictures(pictures, m_horizontal->isChecked(), result, &error)) {
        showError(error, caption);
        return;
    }
    m_result = result;
    QDialog::accept();
}
