/*
 * Adds two document commands to the main form: one opens the weave-assignment tool window on a
 * document, and the other runs the picture-conversion dialog and opens its result as a new
 * document. The tool window gets three callbacks into this object: the form's message box, its
 * OK/Cancel question, and MakeLayerDocuments, which turns layer pictures into new documents named
 * after a base name. One tool window at a time is the rule. It is found on the form by findChild,
 * then closed and deleted before a new one is made. ApplyTexts passes a language change to that
 * window if one exists.
 */
#include "shell/ui/mainwindowweaves.h"

#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/dialogdocument.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/techtileweavewindow.h"
#include "weave/ui/convertpicdialog.h"

#include <QAction>

TMainWindowWeaves::TMainWindowWeaves(TMainForm &form)
    : QObject(&form)
    , m_form(form)
{
    m_form.SetDocumentActionHandler("ActTechTileWeave", [this](TMDIChild &child) { assignWeaves(child); });
    m_form.SetDocumentActionHandler("ActConvertWeave", [this](TMDIChild &child) { convertWeave(child); });
}

void TMainWindowWeaves::assignWeaves(TMDIChild &child)
{
    // Made anew by every command, on the active document.
    if (auto *old = m_form.findChild<TFrmTechTileWeave *>()) {
        // Asked like any close, so that a weave drawn in its design window is not lost.
        if (!old->close())
            return;
        // close may only hide the window. Deleting it keeps findChild from finding a stale window
        // on the next command or in ApplyTexts.
        delete old;
    }
    // The colour list follows the picture as it is now; assigned weaves stay while they
    // still fit the colours.
    QString error;
    // On failure the error is shown and no window is made.
    if (!child.Document().PrepareDocumentRecord(TPrepareMode::KeepColorWeaves, &error)) {
        m_form.Questions().ShowMessage(error, GetUiMessage(UiKey::String::ErrorHint), TMessageKind::Error);
        return;
    }
    // Parented to the form, so findChild on the form finds it later.
    auto *window = new TFrmTechTileWeave(&m_form, child);
    window->ShowMessage = [this](const QString &text) {
        m_form.Questions().ShowMessage(text, GetUiMessage(UiKey::String::ErrorHint), TMessageKind::Error);
    };
    window->AskOkCancel = [this](const QString &text) {
        return m_form.Questions().AskOkCancel(text, GetUiString(UiKey::MainMenu::Assign_Weave));
    };
    // The list of made documents is not passed back to the window.
    window->MakeLayerDocuments = [this](const QList<QImage> &layers, const QString &baseName) {
        MakeLayerDocuments(layers, baseName);
    };
    window->show();
    window->raise();
}

QList<TMDIChild *> TMainWindowWeaves::MakeLayerDocuments(const QList<QImage> &layers, const QString &baseName)
{
    // Every layer is checked before any document is made, so a bad layer leaves no partial set. A
    // null child stops the loop and returns the documents made so far.
    QList<TMDIChild *> made;
    for (const QImage &layer : layers) {
        QString error;
        if (!CheckDialogPicture(layer, &error)) {
            m_form.Questions().ShowMessage(
                error, GetUiMessage(UiKey::String::ErrorHint), TMessageKind::Error);
            return made;
        }
    }
    for (int i = 0; i < layers.size(); ++i) {
        TMDIChild *child = m_form.NewChildFromPicture(layers.at(i));
        if (!child)
            break;
        // For example, three layers with base name "cloth" become cloth_W1, cloth_W2 and cloth_W3.
        child->SetCaption(baseName + QStringLiteral("_W") + QString::number(i + 1));
        made.append(child);
    }
    // The new windows are tiled only when that action exists and is enabled.
    if (QAction *tile = m_form.Action("WindowTileHorizontal1"); tile && tile->isEnabled())
        tile->trigger();
    return made;
}

void TMainWindowWeaves::convertWeave(TMDIChild &child)
{
    TFrmConvertPic dialog(&m_form, child.PatternGrid().Picture());
    dialog.ShowMessage = [this](const QString &text) {
        m_form.Questions().ShowMessage(text, GetUiMessage(UiKey::String::ConvertHint), TMessageKind::Error);
    };
    // A cancelled dialog opens nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_form.NewChildFromPicture(dialog.ResultPicture());
}

void TMainWindowWeaves::ApplyTexts()
{
    if (auto *window = m_form.findChild<TFrmTechTileWeave *>())
        window->ApplyLanguage();
}
