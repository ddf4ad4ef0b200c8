/*
 * Extends QFileDialog with a preview column: a size label, a check box that turns previewing off,
 * a preview button and a TPicturePreviewBox. Each change of the current file runs
 * SelectionChanged, which reads a thumbnail capped at kPreviewSide on each side into m_picture.
 * That one picture feeds both the preview box and the separate preview window. TPicturePreviewBox
 * paints the picture into the rectangle PreviewPictureRect gives for its size, or a "no picture"
 * text when it has none.
 */
#include "shell/ui/openpicturedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/previewfiledialog.h"
#include "shell/browselayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The preview keeps a picture no larger than this: enough for the preview window, and a
// large picture file is decoded scaled down.
constexpr int kPreviewSide = 1600;
} // namespace

TPicturePreviewBox::TPicturePreviewBox(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(150, 150);
}

void TPicturePreviewBox::SetPicture(const QImage &picture)
{
    m_picture = picture;
    // Schedules a repaint so the box shows the new picture.
    update();
}

QRect TPicturePreviewBox::PictureRect() const
{
    return PreviewPictureRect(size(), m_picture.size());
}

void TPicturePreviewBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull()) {
        p.drawText(rect(), Qt::AlignCenter, GetUiMessage(UiKey::String::NoPictureShown));
        return;
    }
    // The picture is drawn into a rectangle that can differ from its own size, so scaling is
    // smoothed.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PictureRect(), m_picture);
}

TOpenPictureDialog::TOpenPictureDialog(QWidget *parent)
    : QFileDialog(parent)
{
    SetUpPreviewFileDialog(*this);
    QVBoxLayout *column = AddPreviewColumn(*this);
    // The new widgets are children of the column's own widget, inside the preview area.
    QWidget *area = column->parentWidget();
    m_pictureLabel = new QLabel(area);
    m_noPreview = new QCheckBox(GetUiMessage(UiKey::String::NoPicturePreview), area);
    m_previewButton = new QPushButton(GetUiString(UiKey::General::BtnPreview), area);
    m_paintPanel = new QWidget(area);
    auto *panelLayout = new QVBoxLayout(m_paintPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_paintBox = new TPicturePreviewBox(m_paintPanel);
    panelLayout->addWidget(m_paintBox);
    m_pictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    m_noPreview->setObjectName(QStringLiteral("CbxPrvewiPic"));
    m_previewButton->setObjectName(QStringLiteral("PreviewButton"));
    m_paintBox->setObjectName(QStringLiteral("PaintBox"));
    column->addWidget(m_pictureLabel);
    column->addWidget(m_noPreview);
    column->addWidget(m_previewButton);
    // Stretch factor 1 gives the leftover height of the column to the preview.
    column->addWidget(m_paintPanel, 1);

    connect(this, &QFileDialog::currentChanged, this, &TOpenPictureDialog::SelectionChanged);
    connect(m_previewButton, &QPushButton::clicked, this, &TOpenPictureDialog::ShowPreviewWindow);
    // An empty name puts the label, button and box into their no-picture state from the start.
    SelectionChanged(QString());
}

void TOpenPictureDialog::SetPipeFilter(const QString &filter)
{
    setNameFilters(NamedFileFilters(filter, TNameMasks::Kept));
}

void TOpenPictureDialog::SelectionChanged(const QString &fileName)
{
    TThumbnail thumbnail;
    // Short-circuit order: ReadThumbnail runs only for an existing file while previewing is on.
    const bool loaded = !fileName.isEmpty() && QFileInfo(fileName).isFile() && !m_noPreview->isChecked()
        && ReadThumbnail(fileName, QSize(kPreviewSide, kPreviewSide), thumbnail);
    if (loaded) {
        m_picture = thumbnail.Picture;
        // The label shows FileSize, the picture's size in the file, not the size of the kept
        // thumbnail.
        m_pictureLabel->setText(
            QStringLiteral(" (%1x%2)").arg(thumbnail.FileSize.width()).arg(thumbnail.FileSize.height()));
    } else {
        m_picture = QImage();
        m_pictureLabel->setText(GetUiMessage(UiKey::String::PictureLabel));
    }
    // The preview button is usable only while a picture is held, and ShowPreviewWindow checks
    // again.
    m_previewButton->setEnabled(loaded);
    m_paintBox->SetPicture(m_picture);
}

void TOpenPictureDialog::ShowPreviewWindow()
{
    if (m_picture.isNull())
        return;
    ExecPreviewWindow(this, QPixmap::fromImage(m_picture), m_picture.size(), true);
}
