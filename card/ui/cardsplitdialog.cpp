/*
 * Dialog that takes a JC5 file name, typed or browsed, and one of two piece sizes, and hands them
 * to SplitJC5File. Messages go through the replaceable ShowMessage. By default it opens a modal
 * message box: critical for kind 2, a warning for any other kind. Only a missing file keeps the
 * dialog open. Once a split has been attempted the dialog is accepted, whether or not the split
 * succeeded.
 */
#include "card/ui/cardsplitdialog.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"

#include "card/cardsplit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSplit::TFrmSplit(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmSplit"));
    setWindowTitle(GetUiString(UiKey::CardSplit::Caption));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(GetUiString(UiKey::CardSplit::Disk_Size), this), 0, 0);
    ComboBoxSize = NewNamed<QComboBox>(QStringLiteral("ComboBoxSize"), this);
    // The texts are for display only: PieceSize maps item 1 to SplitPieceSmall and every other
    // index to SplitPieceFloppy.
    ComboBoxSize->addItems({ QStringLiteral("1,457,664"), QStringLiteral("1,228,800") });
    grid->addWidget(ComboBoxSize, 0, 1);
    FilenameEdit = NewNamed<QLineEdit>(QStringLiteral("FilenameEdit"), this);
    BtnBrowse = NewNamed<QPushButton>(QStringLiteral("BtnBrowse"), QStringLiteral("..."), this);
    grid->addWidget(FilenameEdit, 1, 0, 1, 2);
    grid->addWidget(BtnBrowse, 1, 2);
    layout->addLayout(grid);
    BtnOK = NewNamed<QPushButton>(QStringLiteral("BtnOK"), GetUiString(UiKey::General::BtnOK), this);
    BtnCancel
        = NewNamed<QPushButton>(QStringLiteral("BtnCancel"), GetUiString(UiKey::General::BtnCancel), this);
    auto *buttons = NewButtonRow({ BtnOK, BtnCancel });
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmSplit::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmSplit::reject);
    connect(BtnBrowse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // ExistingFile mode allows only a file that already exists to be picked.
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({ QStringLiteral("JC5 Files(*.JC5)") });
        // A cancelled browse leaves the file name edit as it was.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            FilenameEdit->setText(dialog.selectedFiles().first());
    });
    ShowMessage = [this](const QString &text, const QString &caption, int kind) {
        QMessageBox box(
            kind == 2 ? QMessageBox::Critical : QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
        box.exec();
    };
}

qint64 TFrmSplit::PieceSize() const
{
    // An index of -1 (no item selected) also gives SplitPieceFloppy.
    return ComboBoxSize->currentIndex() == 1 ? SplitPieceSmall : SplitPieceFloppy;
}

void TFrmSplit::BtnOKClick()
{
    const QString fileName = FilenameEdit->text();
    // isFile is false for an empty name, a folder or a missing path, and each of these gets the
    // same missing-file warning.
    if (!QFileInfo(fileName).isFile()) {
        ShowMessage(
            GetUiString(UiKey::CardSplit::File_Missing), GetUiString(UiKey::CardViewer::Open_Caption), 1);
        return;
    }
    QString error;
    // On failure SplitJC5File fills error, which is shown on a line below the fixed split-error
    // text.
    if (!SplitJC5File(fileName, PieceSize(), nullptr, &error))
        ShowMessage(GetUiString(UiKey::CardSplit::Split_Error) + QLatin1Char('\n') + error,
            GetUiString(UiKey::CardSplit::Split_Caption), 2);
    // Reached after a successful split and after a reported failure alike.
    accept();
}
