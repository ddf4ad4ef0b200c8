/*
 * A dialog that asks for the name of a new library folder under root and creates it when OK is
 * pressed. accept() hands the trimmed name, the root and the browse mode to CreateLibraryFolder.
 * On failure it shows the error as a warning and the dialog stays open; the caption says the name
 * is a duplicate when the folder already existed. On success the folder's path is kept in
 * m_created and the dialog closes with Accepted.
 */
#include "shell/ui/librarynamedialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/okcancelbuttons.h"
#include "shell/documentquestions.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TLibraryNameDialog::TLibraryNameDialog(
    TBrowseMode mode, const QString &root, TDocumentQuestions &questions, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_root(root)
    , m_questions(questions)
{
    // Both dialogs carry the one caption of the interface texts.
    setWindowTitle(GetUiString(UiKey::TileWeave::New_Weave_Library));
    auto *form = new QFormLayout(this);
    m_name = NewNamed<QLineEdit>(QStringLiteral("EdtName"), this);
    form->addRow(GetUiString(UiKey::TileWeave::Library_Name), m_name);
    auto *buttons = NewOkCancelButtons(this);
    form->addRow(buttons);
}

void TLibraryNameDialog::SetLibraryName(const QString &name)
{
    m_name->setText(name);
}

QString TLibraryNameDialog::LibraryName() const
{
    // Spaces around the name are dropped, so "  Silk " asks for the folder "Silk".
    return m_name->text().trimmed();
}

void TLibraryNameDialog::accept()
{
    QString error;
    bool exists = false;
    QString path;
    if (!CreateLibraryFolder(m_root, LibraryName(), m_mode, path, &exists, &error)) {
        m_questions.ShowMessage(error,
            exists ? GetUiMessage(UiKey::String::DuplicateNameCaption)
                   : GetUiMessage(UiKey::String::ErrorCaption),
            TMessageKind::Warning);
        return; // the dialog stays open for another name
    }
    // The path is kept only once the folder exists; a cancelled dialog leaves m_created as it was.
    m_created = path;
    QDialog::accept();
}
