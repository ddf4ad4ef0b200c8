/*
 * Runs the commands that change a pattern's size or layout: picture size, pattern settings,
 * rotation, gross editing and picture merging. Afterwards it brings the document's row tables,
 * view and rulers into line. Each command notes the row count before it runs and passes it to
 * followChange once a change is accepted. followChange lets the document follow a new height and
 * reports dropped rows on the status bar. The gross-editing window is modeless and found among the
 * form's direct children. It is created once, pointed at each new front document and closed with
 * the last document.
 */
#include "shell/ui/mainwindowgeometry.h"

#include "core/base/error.h"
#include "core/base/toolid.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "editor/grid/picturerotation.h"
#include "editor/ui/editgrosswindow.h"
#include "editor/ui/mergepicdialog.h"
#include "editor/ui/patterngridview.h"
#include "editor/ui/picsizedialog.h"
#include "editor/ui/rotateangledialog.h"
#include "shell/repeatlayout.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/setpatterndialog.h"

#include <QStatusBar>

TMainWindowGeometry::TMainWindowGeometry(TMainForm &form)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("MainWindowGeometry"));
    form.SetDocumentActionHandler("ActSetPicSize", [this](TMDIChild &child) { setPicSize(child); });
    form.SetDocumentActionHandler("ActSetGrid", [this](TMDIChild &child) { setGrid(child); });
    form.SetDocumentActionHandler("ActRotateRandom", [this](TMDIChild &child) { rotate(child); });
    form.SetDocumentActionHandler("ActEditGross", [this](TMDIChild &child) { showEditGross(child); });
    form.SetDocumentActionHandler("ActMergePic", [this](TMDIChild &child) { mergePicture(child); });

    // Grid clicks reach the gross-editing window only while it exists.
    connect(&form, &TMainForm::GrossPosClicked, this, [this](int col, int row) {
        if (TFrmEditGross *window = editGrossWindow())
            window->CellClicked(col, row);
    });
    connect(&form, &TMainForm::ActiveChildChanged, this, [this](TMDIChild *child) {
        // A null child leaves the window on its current grid.
        if (TFrmEditGross *window = editGrossWindow(); window && child)
            window->SetGrid(&child->PatternGrid(), child);
    });
    connect(&form, &TMainForm::LastDocumentClosing, this, [this] {
        if (TFrmEditGross *window = editGrossWindow())
            window->close();
    });
}

void TMainWindowGeometry::ApplyTexts()
{
    if (TFrmEditGross *window = editGrossWindow())
        window->ApplyLanguage();
}

TFrmEditGross *TMainWindowGeometry::editGrossWindow() const
{
    return m_form.findChild<TFrmEditGross *>(QString(), Qt::FindDirectChildrenOnly);
}

void TMainWindowGeometry::followChange(TMDIChild &child, int oldHeight)
{
    const int height = child.PatternGrid().View().RowCount();
    // The document is asked to follow only when the height changed, and a message appears only if
    // rows were dropped. For example, going from 200 to 150 rows with 10 dropped fills the message
    // with 200, 150 and 10.
    if (height != oldHeight) {
        if (const int dropped = child.Document().FollowPatternHeight(); dropped > 0)
            m_form.statusBar()->showMessage(
                GetUiMessage(UiKey::String::RowTablesRowsDropped).arg(oldHeight).arg(height).arg(dropped));
    }
    // Layout and rulers are refreshed even when the height is unchanged.
    child.GridView()->LayoutChanged();
    child.UpdateRulers();
}

void TMainWindowGeometry::setPicSize(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    const int oldHeight = grid.View().RowCount();
    TFrmSetPicSize dialog(grid.View().ColCount(), grid.View().RowCount(), &m_form);
    // The dialog calls this before accepting. The reason given for a refusal is ResizePicture's
    // own, else the grid's last undo error, else a generic input-error text.
    dialog.SetApply([&grid](int width, int height, bool stretch, QString *error) {
        QString refused;
        if (grid.Commands().ResizePicture(width, height, stretch ? 1 : 0, &refused))
            return true;
        const QString why = refused.isEmpty() ? grid.LastUndoError() : refused;
        return Fail(error, why.isEmpty() ? GetUiMessage(UiKey::String::InputDateError) : why);
    });
    if (dialog.exec() == QDialog::Accepted)
        followChange(child, oldHeight);
}

void TMainWindowGeometry::setGrid(TMDIChild &child)
{
    const int oldHeight = child.PatternGrid().View().RowCount();
    TFrmSetPattern dialog(child.Document(), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The caption is taken from the document again after the dialog is accepted.
    child.SetCaption(child.Document().Caption());
    followChange(child, oldHeight);
}

void TMainWindowGeometry::rotate(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    const int oldHeight = grid.View().RowCount();
    TFrmSetRotateAngle dialog(&m_form);
    // The rotation is applied from inside the dialog by RotateByDialogAngle, which reports any
    // refusal through error.
    dialog.SetApply([&grid](double a, QString *error) { return RotateByDialogAngle(grid, a, error); });
    if (dialog.exec() == QDialog::Accepted)
        followChange(child, oldHeight);
}

void TMainWindowGeometry::showEditGross(TMDIChild &child)
{
    TFrmEditGross *window = editGrossWindow();
    if (!window) {
        window = new TFrmEditGross(&child.PatternGrid(), &child, &m_form);
        // This is connected only when the window is created. It follows whichever document is
        // active when the lines change, not the one the window was made for.
        connect(window, &TFrmEditGross::linesChanged, this, [this](int oldHeight) {
            if (TMDIChild *active = m_form.ActiveChild())
                followChange(*active, oldHeight);
        });
    } else {
        window->SetGrid(&child.PatternGrid(), &child);
    }
    // Showing the window always switches to the Move tool.
    m_form.ActFreeLineExecute(int(TToolId::Move));
    window->show();
    window->raise();
}

void TMainWindowGeometry::mergePicture(TMDIChild &child)
{
    TPatternGrid &grid = child.PatternGrid();
    // A piece floating over the pattern is part of the picture laid out.
    grid.Floating().DropFloatingObjects();
    const int oldHeight = grid.View().RowCount();
    TFrmMergePic dialog(grid.Picture(), grid.RepeatInfo(), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QImage result = dialog.TakeResult();
    // When the result becomes a new picture, its repeat pieces are worked out from the source's
    // values and the result's width. The new document is marked modified, and the source document
    // and its rows stay untouched.
    if (dialog.CreateNewPicture()) {
        const std::array<std::int32_t, 4> pieces
            = RepeatLayoutPieces(grid.RepeatDisplayValues(), result.width());
        if (TMDIChild *made = m_form.NewChildFromPicture(result)) {
            made->PatternGrid().SetRepeatDisplayValues(pieces);
            made->PatternGrid().SetModified();
        }
        return;
    }
    QString error;
    // The layout is applied in place. A failure is shown as a warning, and followChange still
    // runs.
    if (!grid.Repeat().ApplyRepeatLayout(result, dialog.ResultLayout(), &error))
        m_form.Questions().ShowMessage(
            error, GetUiMessage(UiKey::String::ErrorCaption), TMessageKind::Warning);
    followChange(child, oldHeight);
}
