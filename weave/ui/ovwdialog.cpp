/*
 * A file-open dialog for weave files with an extra side column that shows the current file's size
 * in warps and wefts and a small picture of it. Each change of the current file reloads it into
 * m_cells and redraws m_preview. The Preview button opens a larger picture drawn again from the
 * same cells. GetWeaveFileName runs the dialog modally and returns the first selected path, or an
 * empty string when the dialog is cancelled.
 */
#include "weave/ui/ovwdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/previewfiledialog.h"
#include "weave/weavearray.h"
#include "weave/weavefile.h"
#include "weave/weavepreview.h"

#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOvwDialog::TOvwDialog(QWidget *parent, const QString &folder)
    : QFileDialog(parent, QString(), folder)
{
    SetUpPreviewFileDialog(*this);
    setNameFilters(NamedFileFilters(GetUiString(UiKey::WeaveDesign::Ovw_Filter)));

    QVBoxLayout *column = AddPreviewColumn(*this);
    QWidget *area = column->parentWidget();
    m_sizeLabel = NewNamed<QLabel>(QStringLiteral("PictureLabel"), area);
    m_previewButton = NewNamed<QPushButton>(
        QStringLiteral("PreviewButton"), GetUiString(UiKey::General::BtnPreview), area);
    m_previewBox = NewNamed<QLabel>(QStringLiteral("PaintBox"), area);
    m_previewBox->setFixedSize(WeavePreviewBox, WeavePreviewBox);
    m_previewBox->setAlignment(Qt::AlignCenter);
    column->addWidget(m_sizeLabel);
    column->addWidget(m_previewButton);
    column->addWidget(m_previewBox);
    column->addStretch(1);

    connect(this, &QFileDialog::currentChanged, this, &TOvwDialog::SelectionChanged);
    connect(m_previewButton, &QPushButton::clicked, this, &TOvwDialog::ShowPreviewWindow);
    // Called once with an empty name so the column starts empty, with the Preview button disabled,
    // before any file is current.
    SelectionChanged(QString());
}

void TOvwDialog::SelectionChanged(const QString &fileName)
{
    TWeaveArray cells;
    const QFileInfo info(fileName);
    // Each test short-circuits, so a folder, a missing file or a file over MaxPreviewedWeaveFile
    // is never read. A file also counts as not loaded when it fails to load or has no warps or no
    // wefts.
    const bool loaded = !fileName.isEmpty() && info.isFile() && info.size() <= MaxPreviewedWeaveFile
        && LoadWeaveFile(fileName, cells) && WeaveWarps(cells) > 0 && WeaveWefts(cells) > 0;
    if (loaded) {
        m_cells = cells;
        const int warps = WeaveWarps(cells);
        const int wefts = WeaveWefts(cells);
        // The picture is drawn at the size WeavePreviewShownSize picks for these counts, so it is
        // not a fixed image scaled down.
        m_preview = WeavePreviewImage(cells, WeavePreviewShownSize(warps, wefts));
        m_sizeLabel->setText(QStringLiteral(" (%1x%2)").arg(warps).arg(wefts));
        m_previewBox->setPixmap(QPixmap::fromImage(m_preview));
    } else {
        m_cells = TWeaveArray();
        m_preview = QImage();
        m_sizeLabel->setText(GetUiMessage(UiKey::String::NoPictureShown));
        m_previewBox->clear();
    }
    // The button is usable only while m_cells holds a loaded weave.
    m_previewButton->setEnabled(loaded);
}

void TOvwDialog::ShowPreviewWindow()
{
    // The last selection did not load, since SelectionChanged empties m_cells in that case.
    if (m_cells.isEmpty())
        return;
    // Larger than the preview, drawn for its size rather than scaled, so every line stays.
    const QSize natural = WeavePreviewNaturalSize(WeaveWarps(m_cells), WeaveWefts(m_cells));
    // The natural size is fitted inside 480 x 480 and keeps its proportions, so 960 x 480 becomes
    // 480 x 240. A smaller size is enlarged until one side reaches 480.
    const QSize shown = natural.scaled(QSize(480, 480), Qt::KeepAspectRatio);
    ExecPreviewWindow(this, QPixmap::fromImage(WeavePreviewImage(m_cells, shown)), shown, false);
}

QString TOvwDialog::GetWeaveFileName(QWidget *parent, const QString &folder)
{
    TOvwDialog dialog(parent, folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first path is returned, even if more than one is selected.
    return dialog.selectedFiles().constFirst();
}
