/*
 * File and weave-joining commands of TfrmWeaveDesign. They go through the window's replaceable
 * functions (AskSave, ChooseOpenFile, ChooseSaveFile, ShowMessage and RunDialog) rather than
 * calling Qt dialogs directly. Commands that replace the current weave first pass QuerySave, and a
 * false result stops them. A successful open or save adds the file to the recent list and renames
 * the window. Added weaves go through combineWith, which offers only the places m_design reports
 * as possible.
 */
#include "weave/ui/weavedesignwindow.h"

#include "core/settings/recentfiles.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/recentmenu.h"
#include "weave/ui/newweavedialog.h"
#include "weave/ui/ovwdialog.h"
#include "weave/ui/warpweftdialog.h"
#include "weave/ui/weavecombinedialog.h"
#include "weave/ui/weavelayersdialog.h"
#include "weave/weavefile.h"

#include <QMenu>

#include <algorithm>

// The design window's file commands and the dialogs that add to or change its weave.

namespace {

QString DesignCaption()
{
    return GetUiString(UiKey::MainMenu::Design_Weave);
}

} // namespace

void TfrmWeaveDesign::rebuildRecentMenu(const QString &added)
{
    // The entries go before Quit; the entries already there are replaced.
    int position = 0;
    // Counts the File menu actions before Quit that are not recent entries. The result is the spot
    // where the recent entries begin, whatever entries are there now.
    for (QAction *a : FileMenu->actions()) {
        if (a == Action(QStringLiteral("ActFileQuit")))
            break;
        if (!a->property("dorwenRecentEntry").toBool())
            ++position;
    }
    // The list keeps as many weaves as the main window's recent list keeps files.
    if (!added.isEmpty())
        AddToRecentList(added, QLatin1String(WeaveRecentSection), ReadMaxRecentFile());
    RefreshRecentMenu(
        added, FileMenu, QLatin1String(WeaveRecentSection), true,
        [this](const QString &path) { openRecent(path); }, position);
}

bool TfrmWeaveDesign::QuerySave()
{
    // SaveQuery gets the question, the file chooser and an error reporter. A false result means
    // the caller must not go on.
    return m_design.SaveQuery(AskSave, ChooseSaveFile, [this](const QString &why) {
        ShowMessage(GetUiString(UiKey::WeaveDesign::Save_Failed).arg(why), DesignCaption());
    });
}

bool TfrmWeaveDesign::OpenFile(const QString &fileName)
{
    QString error;
    if (!m_design.Open(fileName, &error)) {
        ShowMessage(error, DesignCaption());
        return false;
    }
    // Only a file that opened is added to the recent list.
    rebuildRecentMenu(fileName);
    updateCaption();
    return true;
}

bool TfrmWeaveDesign::SaveFile(const QString &fileName)
{
    QString error;
    if (!m_design.Save(fileName, &error)) {
        ShowMessage(GetUiString(UiKey::WeaveDesign::Save_Failed).arg(error), DesignCaption());
        return false;
    }
    rebuildRecentMenu(fileName);
    updateCaption();
    return true;
}

bool TfrmWeaveDesign::FileSave()
{
    // An untitled weave has no name to save under, so it takes the Save As path.
    if (m_design.Untitled())
        return FileSaveAs();
    return SaveFile(m_design.FileName());
}

bool TfrmWeaveDesign::FileSaveAs()
{
    const QString name = ChooseSaveFile();
    // An empty name means the save dialog was cancelled, and that counts as not saved.
    return !name.isEmpty() && SaveFile(name);
}

void TfrmWeaveDesign::newWeave()
{
    if (!QuerySave())
        return;
    TFrmNewWeave dialog(this);
    // The new weave is made from the counts chosen in the dialog.
    if (RunDialog(dialog) == QDialog::Accepted)
        m_design.NewWeave(dialog.Weave().WarpCount(), dialog.Weave().WeftCount());
}

void TfrmWeaveDesign::openWeave()
{
    if (!QuerySave())
        return;
    const QString name = ChooseOpenFile();
    if (!name.isEmpty())
        OpenFile(name);
}

void TfrmWeaveDesign::openRecent(const QString &fileName)
{
    if (QuerySave())
        OpenFile(fileName);
}

void TfrmWeaveDesign::addFile()
{
    const QString name = ChooseOpenFile();
    if (name.isEmpty())
        return;
    TWeaveArray cells;
    // An empty weave also counts as a failed load, so combineWith never gets empty cells.
    if (!LoadWeaveFile(name, cells) || cells.isEmpty()) {
        ShowMessage(GetUiString(UiKey::WeaveDesign::Open_Failed),
            GetUiString(UiKey::WeaveDesign::Open_Failed_Caption));
        return;
    }
    combineWith(cells);
}

void TfrmWeaveDesign::addNew()
{
    TFrmNewWeave dialog(this);
    dialog.setWindowTitle(GetUiString(UiKey::WeaveDesign::Add_New));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Nothing is combined when the dialog is cancelled.
    combineWith(dialog.Weave().Cells());
}

void TfrmWeaveDesign::combineWith(const TWeaveArray &other)
{
    const std::vector<TCombineMode> modes = m_design.CombineModes();
    TFrmWeaveCombine dialog(this);
    // Only the places the weave can take now; item i is then modes[i].
    dialog.KeepItems([&modes](int item) {
        return std::find(modes.begin(), modes.end(), TCombineMode(item)) != modes.end();
    });
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const int index = dialog.ItemIndex();
    // The index is checked against modes, so no choice (-1) or any index outside the list does
    // nothing.
    if (index >= 0 && index < int(modes.size()))
        m_design.Combine(other, modes[std::size_t(index)]);
}

void TfrmWeaveDesign::saveBlock()
{
    // Nothing is asked when the design reports that saving a block is not possible now.
    if (!m_design.Enabled(TWeaveAction::SaveBlock))
        return;
    const QString name = ChooseSaveFile();
    if (name.isEmpty())
        return;
    QString error;
    if (!m_design.SaveBlock(name, &error))
        ShowMessage(GetUiString(UiKey::WeaveDesign::Save_Failed).arg(error), DesignCaption());
}

void TfrmWeaveDesign::layersDialog()
{
    TFrmLayers dialog(m_design.Weave(), this);
    // On OK the design is only told that the layers changed. On cancel nothing is done.
    if (RunDialog(dialog) == QDialog::Accepted)
        m_design.LayersChanged();
}

void TfrmWeaveDesign::runTiled()
{
    TFrmWarpWeft dialog(this);
    dialog.setWindowTitle(GetUiString(UiKey::WeaveDesign::Tile_Caption));
    // The weave is tiled to the counts read in the dialog, which are set only after OK.
    if (RunDialog(dialog) == QDialog::Accepted)
        m_design.TileWeave(dialog.Warps(), dialog.Wefts());
}
