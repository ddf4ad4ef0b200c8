/*
 * Helpers for open dialogs that show a preview. AddPreviewColumn only places the column when the
 * dialog's layout is a grid, which the non-native dialog set up by SetUpPreviewFileDialog has.
 * ExecPreviewWindow shows a picture modally, and NamedFileFilters turns a bar-separated filter
 * string into Qt name filters.
 */
#include "core/ui/previewfiledialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

void SetUpPreviewFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
}

QVBoxLayout *AddPreviewColumn(QFileDialog &dialog)
{
    auto *area = NewNamed<QWidget>(QStringLiteral("PreviewArea"), &dialog);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    // The non-native dialog lays itself out on a grid: the preview takes a column of its own.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(area, 0, grid->columnCount(), grid->rowCount(), 1);
    return column;
}

void ExecPreviewWindow(QWidget *parent, const QPixmap &pixmap, const QSize &size, bool scaled)
{
    QDialog window(parent);
    window.setWindowTitle(GetUiString(UiKey::General::BtnPreview));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(&window);
    image->setPixmap(pixmap);
    image->setScaledContents(scaled);
    layout->addWidget(image);
    window.resize(size);
    window.exec();
}

QStringList NamedFileFilters(const QString &filter, TNameMasks nameMasks)
{
    const QStringList fields = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Fields are read in pairs, and a trailing name with no masks is skipped. For example,
    // "Pictures (*.png)|*.png;*.bmp" with Dropped trims the name to "Pictures" and gives "Pictures
    // (*.png *.bmp)".
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        QString masks = fields.at(i + 1);
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = fields.at(i);
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && nameMasks == TNameMasks::Dropped)
            name = name.left(open).trimmed();
        filters << name + QStringLiteral(" (") + masks + QLatin1Char(')');
    }
    return filters;
}
