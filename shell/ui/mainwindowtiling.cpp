/*
 * The main window's tiling commands: a tool bar with a float-length box and a checkable
 * colour-hint action, which edit the weave-tiling settings together; one tile-weave window, made
 * once and pointed again at each document it is opened for; and the pattern-tiling dialog. Changes
 * from both controls go through one store step, which writes the settings and then sets the
 * controls again with the box's signals blocked. ApplyTexts finds the bar and the label by their
 * object names, so it can only work once the constructor has built them.
 */
#include "shell/ui/mainwindowtiling.h"

#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "editor/grid/patterngrid.h"
#include "editor/technique/weavetiling.h"
#include "editor/tools/toolbox.h"
#include "editor/ui/queryfloatwindow.h"
#include "editor/ui/tilepatterndialog.h"
#include "editor/ui/tileweavewindow.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>

TMainWindowTiling::TMainWindowTiling(TMainForm &form)
    : m_form(form)
{
    // The float-length box: the float length of weave tiling, stored at once.
    auto *bar = m_form.addToolBar(QString());
    bar->setObjectName(QStringLiteral("TbrFloat"));
    auto *floatLabel = NewNamed<QLabel>(QStringLiteral("LblFloat"), bar);
    bar->addWidget(floatLabel);
    auto *floatBox = NewNamed<QSpinBox>(QStringLiteral("RxFloat"), bar);
    floatBox->setRange(0, 99);
    floatBox->setValue(StartSettings().TileWeaveParam.FloatLength);
    bar->addWidget(floatBox);

    QAction *hint = m_form.Action("ActChangeColorHint");
    hint->setCheckable(true);
    hint->setChecked(StartSettings().TileWeaveParam.ChangeColorHint);
    // Called only now, since it looks the bar and the label up by name.
    ApplyTexts();

    // Every change of the settings reaches the ini file, new documents, the active grid,
    // the open tile-weave window and both controls.
    auto store = [this, floatBox, hint](const TTileWeaveParam &param) {
        TMDIChild *child = m_form.ActiveChild();
        StoreTileWeaveParam(param, child ? &child->PatternGrid() : nullptr);
        // Without the blocker, setting the box would emit valueChanged and store the settings a
        // second time.
        const QSignalBlocker blockBox(floatBox);
        floatBox->setValue(param.FloatLength);
        hint->setChecked(param.ChangeColorHint);
        if (auto *window = m_form.findChild<TFrmTileWeave *>())
            window->SetParam(param);
    };
    connect(floatBox, &QSpinBox::valueChanged, this, [store](int value) {
        // Each change starts from the stored settings, so the field not changed keeps its stored
        // value.
        TTileWeaveParam param = StartSettings().TileWeaveParam;
        param.FloatLength = value;
        store(param);
    });
    m_form.SetActionHandler("ActChangeColorHint", [store, hint] {
        TTileWeaveParam param = StartSettings().TileWeaveParam;
        param.ChangeColorHint = hint->isChecked();
        store(param);
    });

    m_form.SetDocumentActionHandler("ActTileWeave", [this, floatBox, hint](TMDIChild &child) {
        auto *window = m_form.findChild<TFrmTileWeave *>();
        if (!window) {
            // Made on first use; every later use finds it by findChild, so its connections are
            // made only once.
            window = new TFrmTileWeave(&m_form, &m_form);
            window->SetParam(StartSettings().TileWeaveParam);
            connect(
                window, &TFrmTileWeave::settingsStored, this, [floatBox, hint](const TTileWeaveParam &param) {
                    // The window has stored the settings itself; only the controls follow, and the
                    // box stays quiet so nothing is stored again.
                    const QSignalBlocker blockBox(floatBox);
                    floatBox->setValue(param.FloatLength);
                    hint->setChecked(param.ChangeColorHint);
                });
            connect(window, &TFrmTileWeave::colorPickToolWanted, this, [this] {
                if (QAction *pick = m_form.Action("ActAbsorbColor"); pick && pick->isEnabled())
                    pick->trigger();
            });
        }
        // Each use points the window at the document the action was given.
        window->SetGrid(&child.PatternGrid(), &child);
        // The weave picked in the library (the grid's tiling weave) is the one to tile.
        window->TakePickedWeave();
        window->show();
        window->raise();
        // Only an enabled absorb-colour tool is chosen; otherwise the current tool stays.
        if (QAction *pick = m_form.Action("ActAbsorbColor"); pick && pick->isEnabled())
            pick->trigger();
    });

    // The listed colours' swatches follow the palette of the window's document.
    connect(&m_form, &TMainForm::PaletteSynced, this, [this](TMDIChild &child, bool) {
        // Only the document the window is working on concerns it; other documents' palettes are
        // ignored.
        if (auto *window = m_form.findChild<TFrmTileWeave *>();
            window && window->Grid() == &child.PatternGrid())
            window->SyncPalette();
    });

    // The pattern-tiling settings: stored on OK and copied into every open document.
    m_form.SetActionHandler("ActTilePattern", [this] {
        TFrmTilePattern dialog(&m_form);
        TTilePatternParam param;
        // The dialog starts from the stored settings; a cancel leaves the file and the documents
        // unchanged.
        ReadTilePatternParam(param);
        dialog.SetParam(param);
        if (dialog.exec() != QDialog::Accepted)
            return;
        param = dialog.Param();
        WriteTilePatternParam(param);
        for (TMDIChild *child : m_form.Children())
            child->PatternGrid().Tools().SetTilePatternParam(param);
    });
}

void TMainWindowTiling::ApplyTexts()
{
    const QString floatHint = GetUiString(UiKey::TileWeave::Float_Hint);
    if (auto *bar = m_form.findChild<QToolBar *>(QStringLiteral("TbrFloat"))) {
        bar->setWindowTitle(floatHint);
        if (auto *label = bar->findChild<QLabel *>(QStringLiteral("LblFloat")))
            label->setText(floatHint + QStringLiteral("："));
    }
    m_form.Action("ActChangeColorHint")->setText(GetUiString(UiKey::TileWeave::Change_Color_Hint));
    m_form.Action("ActTilePattern")->setText(GetUiMessage(UiKey::String::TilePatternCaption));
    if (auto *window = m_form.findChild<TFrmTileWeave *>())
        window->ApplyLanguage();
}

void TMainWindowTiling::GiveTileWindowPickedWeave(TMDIChild &child)
{
    // Only when the window shows this document's grid; otherwise the picked weave stays where it
    // is.
    if (auto *window = m_form.findChild<TFrmTileWeave *>(); window && window->Grid() == &child.PatternGrid())
        window->TakePickedWeave();
}

void TMainWindowTiling::ConnectPickedTools(TMDIChild *child)
{
    child->PatternGrid().Tools().SetPickedToolReport(
        [this, child](const TFloatMarking *marking, const QString &message) {
            // The message and the marking are independent: a report may carry either one, both, or
            // neither.
            if (!message.isEmpty())
                m_form.Questions().ShowMessage(
                    message, GetUiMessage(UiKey::String::TileErrorCaption), TMessageKind::Warning);
            if (marking)
                TFrmQueryFloat::ShowFloats(&child->PatternGrid(), child, *marking, &m_form);
        });
    // Undo took the marked floats back: the question about them is over.
    child->PatternGrid().Tools().SetFloatMarkingGone([child] {
        // Only a query on this document's grid is closed; one open on another document stays.
        if (TFrmQueryFloat *query = TFrmQueryFloat::Current();
            query && query->Query().Grid() == &child->PatternGrid())
            query->close();
    });
}
