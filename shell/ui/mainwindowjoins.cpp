/*
 * Builds the main window's commands that make new documents out of pictures. The constructor binds
 * each action name to a handler; each handler runs a modal dialog on the stack or in a unique_ptr,
 * and an accepted result is handed back to the form, which opens it as one new document, or as
 * several for a split. Nothing here keeps state between commands beyond the reference to the form.
 */
#include "shell/ui/mainwindowjoins.h"

#include "core/picture/imageproc.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/ui/autolinkpicturewindow.h"
#include "shell/ui/directmergedialog.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/linkpicturewindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splitpicturedialog.h"
#include "shell/ui/unitepicturedialog.h"

#include <memory>

TMainWindowJoins::TMainWindowJoins(TMainForm &form)
    : QObject(&form)
    , m_form(form)
{
    m_form.SetActionHandler("ActUnitePic", [this] { unitePictures(); });
    m_form.SetActionHandler("ActDirectMerge", [this] { mergePictures(); });
    // Only the split works on an open document; the other commands build their pictures inside
    // their own dialogs.
    m_form.SetDocumentActionHandler("ActSplitePicture", [this](TMDIChild &child) { splitPicture(child); });
    m_form.SetActionHandler("ActLeftLink", [this] { linkByHand(TJoinDirection::LeftRight); });
    // ActLeftLink and ActManualLink run the same left-right manual link.
    m_form.SetActionHandler("ActManualLink", [this] { linkByHand(TJoinDirection::LeftRight); });
    m_form.SetActionHandler("ActTopLink", [this] { linkByHand(TJoinDirection::TopBottom); });
    m_form.SetActionHandler("ActAutoLeftLink", [this] { linkByLines(TJoinDirection::LeftRight); });
    m_form.SetActionHandler("ActAutoTopLink", [this] { linkByLines(TJoinDirection::TopBottom); });
}

void TMainWindowJoins::unitePictures()
{
    TFrmUnitePic dialog(m_form.Questions(), &m_form);
    // A dialog accepted without a result opens nothing.
    if (dialog.exec() == QDialog::Accepted && dialog.HasResult())
        m_form.NewChildFromPicture(dialog.GetUnitedPicture());
}

void TMainWindowJoins::mergePictures()
{
    TFrmDirectMerge dialog(m_form.Questions(), &m_form);
    if (dialog.exec() == QDialog::Accepted)
        m_form.NewChildFromPicture(dialog.Result());
}

void TMainWindowJoins::splitPicture(TMDIChild &child)
{
    const QImage &picture = child.PatternGrid().Picture();
    TFrmSplitePicture dialog(picture.width(), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int count = dialog.SpliteNumber();
    TBmpArray pieces;
    QString error;
    // On failure the message is shown and no document opens.
    if (!SplitPicture(pieces, count, picture, &error)) {
        m_form.Questions().ShowMessage(error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Error);
        return;
    }
    const QList<QImage> parts(pieces.begin(), pieces.end());
    // Each part keeps the pattern's height; its width is every count-th warp.
    const TSplitPieces layout { picture.height(), (picture.width() - 1) / count + 1, count };
    m_form.NewChildrenFromSplit(parts, layout);
}

void TMainWindowJoins::linkByHand(TJoinDirection direction)
{
    openLinked(std::make_unique<TFrmManualLinkPic>(direction, m_form.Questions(), &m_form));
}

void TMainWindowJoins::linkByLines(TJoinDirection direction)
{
    openLinked(std::make_unique<TFrmGuidedLinkPic>(direction, m_form.Questions(), &m_form));
}

void TMainWindowJoins::openLinked(std::unique_ptr<TLinkWindow> window)
{
    // The window is destroyed when this call returns, after its result has been handed on.
    if (window->exec() == QDialog::Accepted && !window->Result().isNull())
        m_form.NewChildFromPicture(window->Result());
}
