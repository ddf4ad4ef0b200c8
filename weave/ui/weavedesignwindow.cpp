/*
 * A weave design window with a grid of the weave, a panel holding layer spin boxes and a second
 * grid for one warp/weft layer pair, a menu bar and a status bar of warp and weft counts. All
 * editing goes to m_design. The window passes grid mouse events and menu actions to it, and
 * m_design calls back through OnChanged to refresh everything and through OnUndoState to re-enable
 * actions. Actions are kept by name in m_actions, and m_enabledBy ties some of them to design
 * actions whose availability sets their enabled state. The answer to the save question on closing
 * is remembered in m_closeAgreed until the window is shown again.
 */
#include "weave/ui/weavedesignwindow.h"

#include "core/settings/recentfiles.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/previewfiledialog.h"
#include "core/ui/recentmenu.h"
#include "core/ui/savechangesquestion.h"
#include "core/ui/savedialogquestion.h"
#include "weave/ui/addrowcoldialog.h"
#include "weave/ui/newweavedialog.h"
#include "weave/ui/ovwdialog.h"
#include "weave/ui/radiogroup.h"
#include "weave/ui/rotateangledialog.h"
#include "weave/ui/swapparamdialog.h"
#include "weave/ui/symmetrydialog.h"
#include "weave/ui/warpweftdialog.h"
#include "weave/ui/weavecombinedialog.h"
#include "weave/ui/weavegrid.h"
#include "weave/ui/weavelayersdialog.h"
#include "weave/weavefile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString DesignCaption()
{
    return GetUiString(UiKey::MainMenu::Design_Weave);
}

// The folder the open dialogs start in: the weave-open folder once one is set.
QString OpenFolder()
{
    return Folders().WeaveOpenDir.isEmpty() ? Folders().CurrentDir : Folders().WeaveOpenDir;
}

} // namespace

TfrmWeaveDesign::TfrmWeaveDesign(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWeaveDesign"));
    setSizeGripEnabled(true);
    // The question functions must be set before anything else in the constructor can call them.
    setDefaultQuestions();

    GrdWeave = NewNamed<TWeaveGrid>(QStringLiteral("GrdWeave"), this);
    // The grid is given a pointer to the design's own cell array. It shows each change on its next
    // repaint without being handed the cells again.
    GrdWeave->SetWeave(&m_design.Weave().Cells());
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(GrdWeave);
    splitter->addWidget(buildLayerPanel());
    // The weave grid takes three parts of any spare width for each one part the layer panel takes.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusWarps = new QLabel(status);
    StatusWefts = new QLabel(status);
    StatusWarps->setObjectName(QStringLiteral("StatusWarps"));
    StatusWefts->setObjectName(QStringLiteral("StatusWefts"));
    status->addWidget(StatusWarps);
    status->addWidget(StatusWefts);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar goes in the layout's menu-bar slot, because a QDialog has no menu bar of its
    // own.
    layout->setMenuBar(buildMenus());
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
    // Must come after buildMenus, since it looks up actions by name in m_actions, and after
    // buildLayerPanel, since it uses the layer widgets.
    connectActions();

    connect(GrdWeave, &TWeaveGrid::CellPressed, this, [this](int col, int row, Qt::MouseButton button) {
        // Other mouse buttons are not passed on. The move cursor appears only when the design
        // reports that the press began a drag.
        if (button == Qt::LeftButton || button == Qt::RightButton)
            m_design.MouseDown(col, row, button == Qt::LeftButton ? TWeaveButton::Left : TWeaveButton::Right);
        if (m_design.Dragging())
            GrdWeave->viewport()->setCursor(Qt::DragMoveCursor);
    });
    // Turns Qt's modifier flags into the design's own pair of Control and Shift flags, used by
    // both move and release.
    const auto keys = [](Qt::KeyboardModifiers m) {
        return TWeaveKeys { m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier) };
    };
    connect(GrdWeave, &TWeaveGrid::CellMoved, this,
        [this, keys](int col, int row, Qt::KeyboardModifiers m) { m_design.MouseMove(col, row, keys(m)); });
    connect(
        GrdWeave, &TWeaveGrid::CellReleased, this, [this, keys](int col, int row, Qt::KeyboardModifiers m) {
            m_design.MouseUp(col, row, keys(m));
            // The cursor is reset on every release, whether or not a drag was running.
            GrdWeave->viewport()->unsetCursor();
        });
    // Every change to the design refreshes the whole window. A change in the undo state only
    // updates which actions are enabled.
    m_design.OnChanged = [this] { refresh(); };
    m_design.OnUndoState = [this] { updateActions(); };

    // An empty name only lays out the stored recent entries without adding one. It must follow
    // buildMenus, because it needs FileMenu and the Quit action.
    rebuildRecentMenu(QString());
    // The first refresh fills the status bar, the spin box ranges and the action states before the
    // window is shown.
    refresh();
    // Big enough for the 8 x 8 weave and its layer view, and on the screen.
    QSize size(760, 520);
    // The size is clipped to the screen's free area when the window has a screen. For example, 760
    // x 520 on a 1024 x 480 area becomes 760 x 480.
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableSize());
    resize(size);
}

TfrmWeaveDesign::~TfrmWeaveDesign()
{
    // The grid's last repaint must not reach a half-destroyed window.
    m_design.OnChanged = nullptr;
    m_design.OnUndoState = nullptr;
}

void TfrmWeaveDesign::setDefaultQuestions()
{
    // Each of these is a std::function member, so it can be replaced after construction. Here they
    // get the interactive versions.
    AskSave = [this] {
        return AskSaveInMessageBox(this, GetUiString(UiKey::WeaveDesign::Save_Query), DesignCaption());
    };
    // Opening uses the weave dialog with its preview column.
    ChooseOpenFile = [this] { return TOvwDialog::GetWeaveFileName(this, OpenFolder()); };
    ChooseSaveFile = [this] {
        // Saving starts in the weave folder, not the folder OpenFolder picks.
        QFileDialog dialog(this, GetUiString(UiKey::MainMenu::Save_As), Folders().WeaveDir);
        dialog.setNameFilters(NamedFileFilters(GetUiString(UiKey::WeaveDesign::Save_Filter)));
        // A name typed without a suffix gets .OVW added.
        dialog.setDefaultSuffix(QStringLiteral("OVW"));
        QString fileName;
        // The callback hands back the chosen name unchanged. An empty fileName is what callers
        // treat as cancel.
        ExecSaveDialog(
            dialog, [](const QString &chosen, const QString &) { return chosen; }, fileName);
        return fileName;
    };
    ShowMessage = [this](const QString &text, const QString &caption) {
        QMessageBox::information(this, caption, text);
    };
    // Returns the exec result, so callers compare it against QDialog::Accepted.
    RunDialog = [](QDialog &dialog) { return dialog.exec(); };
}

QAction *TfrmWeaveDesign::addAction(
    QMenu *menu, const char *name, const QString &text, const QKeySequence &keys, const char *icon)
{
    auto *action = NewNamed<QAction>(QLatin1String(name), text, this);
    // An empty key sequence leaves the action without a shortcut, and a null icon name leaves it
    // without an icon.
    if (!keys.isEmpty())
        action->setShortcut(keys);
    if (icon)
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    menu->addAction(action);
    // The same name is the action's object name and its key in m_actions.
    m_actions.insert(QLatin1String(name), action);
    return action;
}

QAction *TfrmWeaveDesign::Action(const QString &name) const
{
    // Returns null for a name that was never added.
    return m_actions.value(name);
}

QStringList TfrmWeaveDesign::ActionNames() const
{
    QStringList names = m_actions.keys();
    // Sorted so the list comes out in the same order every time.
    names.sort();
    return names;
}

QMenuBar *TfrmWeaveDesign::buildMenus()
{
    using namespace UiKey;
    auto *bar = new QMenuBar(this);
    // Kept as a member because rebuildRecentMenu places the recent entries in this menu.
    FileMenu = bar->addMenu(GetUiString(MainMenu::Menu_File));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    // Standard key sequences take each platform's usual keys.
    addAction(FileMenu, "ActFileNew", GetUiString(MainMenu::New), QKeySequence::New, "document-new");
    addAction(FileMenu, "ActFileOpen", GetUiString(MainMenu::Open), QKeySequence::Open, "document-open");
    addAction(FileMenu, "ActFileSave", GetUiString(MainMenu::Save), QKeySequence::Save, "document-save");
    addAction(
        FileMenu, "ActFileSaveAs", GetUiString(MainMenu::Save_As), QKeySequence::SaveAs, "document-save-as");
    FileMenu->addSeparator();
    addAction(FileMenu, "ActFileAdd", GetUiString(WeaveDesign::Add_File), {}, "list-add");
    addAction(FileMenu, "ActAddNew", GetUiString(WeaveDesign::Add_New));
    addAction(FileMenu, "ActSaveBlock", GetUiString(WeaveDesign::Save_Block));
    FileMenu->addSeparator();
    addAction(FileMenu, "ActFileBrowser", GetUiString(WeaveDesign::File_Browser));
    FileMenu->addSeparator();
    addAction(
        FileMenu, "ActFileQuit", GetUiString(MainMenu::Exit_Hint), QKeySequence::Quit, "application-exit");

    QMenu *edit = bar->addMenu(GetUiString(WeaveDesign::Menu_Edit));
    addAction(edit, "ActUndo", GetUiString(MainMenu::Undo), QKeySequence::Undo, "edit-undo");
    addAction(edit, "ActRedo", GetUiString(MainMenu::Redo), QKeySequence::Redo, "edit-redo");
    edit->addSeparator();
    addAction(edit, "ActFillAll", GetUiString(WeaveDesign::Fill_All));
    addAction(edit, "ActClearAll", GetUiString(WeaveDesign::Clear_All), {}, "edit-clear");
    addAction(
        edit, "ActInvert", GetUiString(WeaveDesign::Invert), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    addAction(edit, "ActBackWeave", GetUiString(WeaveDesign::Back_Weave));

    QMenu *block = bar->addMenu(GetUiString(WeaveDesign::Menu_Block));
    // Checkable, so it turns block-define mode on and off. connectActions listens to its toggled
    // signal, not triggered.
    addAction(block, "ActBlockDefine", GetUiString(WeaveDesign::Block_Define), {}, "edit-select")
        ->setCheckable(true);
    addAction(block, "ActFillBlock", GetUiString(WeaveDesign::Fill_Block));
    addAction(block, "ActClearBlock", GetUiString(WeaveDesign::Clear_Block));
    QMenu *shift = block->addMenu(GetUiString(WeaveDesign::Menu_Shift));
    addAction(shift, "ActShiftUp1", GetUiString(WeaveDesign::Shift_Up_1));
    addAction(shift, "ActShiftUp8", GetUiString(WeaveDesign::Shift_Up_8));
    addAction(shift, "ActShiftDown1", GetUiString(WeaveDesign::Shift_Down_1));
    addAction(shift, "ActShiftDown8", GetUiString(WeaveDesign::Shift_Down_8));
    addAction(shift, "ActShiftLeft1", GetUiString(WeaveDesign::Shift_Left_1));
    addAction(shift, "ActShiftLeft8", GetUiString(WeaveDesign::Shift_Left_8));
    addAction(shift, "ActShiftRight1", GetUiString(WeaveDesign::Shift_Right_1));
    addAction(shift, "ActShiftRight8", GetUiString(WeaveDesign::Shift_Right_8));

    QMenu *transform = bar->addMenu(GetUiString(WeaveDesign::Menu_Transform));
    addAction(transform, "ActSwapWarp", GetUiString(WeaveDesign::Swap_Warp));
    addAction(transform, "ActSwapWeft", GetUiString(WeaveDesign::Swap_Weft));
    transform->addSeparator();
    addAction(transform, "ActSwapUpDown", GetUiString(WeaveDesign::Swap_Up_Down));
    addAction(transform, "ActUpToDown", GetUiString(WeaveDesign::Up_To_Down));
    addAction(transform, "ActDownToUp", GetUiString(WeaveDesign::Down_To_Up));
    addAction(transform, "ActSwapLeftRight", GetUiString(WeaveDesign::Swap_Left_Right));
    addAction(transform, "ActLeftToRight", GetUiString(WeaveDesign::Left_To_Right));
    addAction(transform, "ActRightToLeft", GetUiString(WeaveDesign::Right_To_Left));
    addAction(transform, "ActSwapUpleftDownright", GetUiString(WeaveDesign::Swap_Upleft_Downright));
    addAction(transform, "ActUpleftToDownright", GetUiString(WeaveDesign::Upleft_To_Downright));
    addAction(transform, "ActDownrightToUpleft", GetUiString(WeaveDesign::Downright_To_Upleft));
    addAction(transform, "ActSwapUprightDownleft", GetUiString(WeaveDesign::Swap_Upright_Downleft));
    addAction(transform, "ActUprightToDownleft", GetUiString(WeaveDesign::Upright_To_Downleft));
    addAction(transform, "ActDownleftToUpright", GetUiString(WeaveDesign::Downleft_To_Upright));
    transform->addSeparator();
    // Icon names are looked up in the desktop icon theme. A name the theme lacks leaves the action
    // without an icon.
    addAction(transform, "ActRotate", GetUiString(WeaveDesign::Rotate), {}, "object-rotate-right");
    addAction(transform, "ActSymmetrize", GetUiString(WeaveDesign::Symmetrize));
    QMenu *twill = transform->addMenu(GetUiString(WeaveDesign::Menu_Twill));
    addAction(twill, "ActLeftToRightInvertOut", GetUiString(WeaveDesign::Warp_Broken_Out));
    addAction(twill, "ActUpToDownInvertOut", GetUiString(WeaveDesign::Weft_Broken_Out));
    addAction(twill, "ActLeftToRightInvertIn", GetUiString(WeaveDesign::Warp_Broken_In));
    addAction(twill, "ActUpToDownInvertIn", GetUiString(WeaveDesign::Weft_Broken_In));
    addAction(twill, "ActWarpHillOut", GetUiString(WeaveDesign::Warp_Hill_Out));
    addAction(twill, "ActWeftHillOut", GetUiString(WeaveDesign::Weft_Hill_Out));
    addAction(twill, "ActWarpHillIn", GetUiString(WeaveDesign::Warp_Hill_In));
    addAction(twill, "ActWeftHillIn", GetUiString(WeaveDesign::Weft_Hill_In));
    transform->addSeparator();
    addAction(transform, "ActTileWeave", GetUiString(WeaveDesign::Tile_Weave));
    addAction(transform, "ActAddDelRowCol", GetUiString(WeaveDesign::Add_Del_Row_Col));

    QMenu *view = bar->addMenu(GetUiString(WeaveDesign::Menu_View));
    QAction *zoomIn = addAction(view, "ActZoomIn", GetUiString(MainMenu::Zoom_In), {}, "zoom-in");
    // Ctrl+= comes first in the list, which makes it the shortcut shown. The standard Zoom In keys
    // still work as well.
    zoomIn->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QKeySequence::ZoomIn) });
    addAction(view, "ActZoomOut", GetUiString(MainMenu::Zoom_Out), QKeySequence::ZoomOut, "zoom-out");
    view->addSeparator();
    addAction(view, "ActWarpWeftLayers", GetUiString(WeaveDesign::Layers));
    // Checkable; its toggled state turns layer editing on and off in the design.
    addAction(view, "ActEditLayers", GetUiString(WeaveDesign::Edit_Layers))->setCheckable(true);
    // The shortcuts work wherever the focus is in the window.
    for (QAction *a : std::as_const(m_actions))
        a->setShortcutContext(Qt::WindowShortcut);
    // Adding every action to the window itself lets its shortcut fire while the window is active,
    // without the menus being involved.
    QWidget::addActions(m_actions.values());
    return bar;
}

QWidget *TfrmWeaveDesign::buildLayerPanel()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 0, 0, 0);
    // Two labelled spin boxes in a small grid, warp layer above weft layer.
    auto *pair = new QGridLayout;
    SpnWarpLayer = new QSpinBox(panel);
    SpnWeftLayer = new QSpinBox(panel);
    SpnWarpLayer->setObjectName(QStringLiteral("SpnWarpLayer"));
    SpnWeftLayer->setObjectName(QStringLiteral("SpnWeftLayer"));
    pair->addWidget(new QLabel(GetUiString(UiKey::WeaveDesign::Warp_Layer), panel), 0, 0);
    pair->addWidget(SpnWarpLayer, 0, 1);
    pair->addWidget(new QLabel(GetUiString(UiKey::WeaveDesign::Weft_Layer), panel), 1, 0);
    pair->addWidget(SpnWeftLayer, 1, 1);
    column->addLayout(pair);
    GrdLayers = NewNamed<TWeaveGrid>(QStringLiteral("GrdLayers"), panel);
    // Besides the cells, the layer grid gets the design's column and row lists for the current
    // layer view. It reads them through pointers, so it follows the design as it changes.
    GrdLayers->SetWeave(&m_design.Weave().Cells(), &m_design.LayerViewColumns(), &m_design.LayerViewRows());
    column->addWidget(GrdLayers, 1);
    // Either spin box sends both current values, so the design always gets the full pair.
    const auto pairChanged = [this] { m_design.SetLayerPair(SpnWarpLayer->value(), SpnWeftLayer->value()); };
    connect(SpnWarpLayer, &QSpinBox::valueChanged, this, pairChanged);
    connect(SpnWeftLayer, &QSpinBox::valueChanged, this, pairChanged);
    return panel;
}

void TfrmWeaveDesign::connectActions()
{
    // Helper that connects a named action's triggered signal with this window as the context, so
    // the connection ends when the window is destroyed.
    const auto on = [this](const char *name, auto &&fn) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, fn);
    };
    // Actions that only run one design action. Each is also put in m_enabledBy so the design
    // decides whether it is enabled.
    const struct {
        const char *name;
        TWeaveAction action;
    } plain[] = {
        { "ActFillAll", TWeaveAction::FillAll },
        { "ActClearAll", TWeaveAction::ClearAll },
        { "ActFillBlock", TWeaveAction::FillBlock },
        { "ActClearBlock", TWeaveAction::ClearBlock },
        { "ActInvert", TWeaveAction::Invert },
        { "ActSwapUpDown", TWeaveAction::SwapUpDown },
        { "ActUpToDown", TWeaveAction::UpToDown },
        { "ActDownToUp", TWeaveAction::DownToUp },
        { "ActSwapLeftRight", TWeaveAction::SwapLeftRight },
        { "ActLeftToRight", TWeaveAction::LeftToRight },
        { "ActRightToLeft", TWeaveAction::RightToLeft },
        { "ActSwapUpleftDownright", TWeaveAction::SwapUpleftDownright },
        { "ActUpleftToDownright", TWeaveAction::UpleftToDownright },
        { "ActDownrightToUpleft", TWeaveAction::DownrightToUpleft },
        { "ActSwapUprightDownleft", TWeaveAction::SwapUprightDownleft },
        { "ActUprightToDownleft", TWeaveAction::UprightToDownleft },
        { "ActDownleftToUpright", TWeaveAction::DownleftToUpright },
        { "ActLeftToRightInvertOut", TWeaveAction::LeftToRightInvertOut },
        { "ActUpToDownInvertOut", TWeaveAction::UpToDownInvertOut },
        { "ActLeftToRightInvertIn", TWeaveAction::LeftToRightInvertIn },
        { "ActUpToDownInvertIn", TWeaveAction::UpToDownInvertIn },
        { "ActWarpHillOut", TWeaveAction::WarpHillOut },
        { "ActWeftHillOut", TWeaveAction::WeftHillOut },
        { "ActWarpHillIn", TWeaveAction::WarpHillIn },
        { "ActWeftHillIn", TWeaveAction::WeftHillIn },
        { "ActShiftUp1", TWeaveAction::ShiftUp1 },
        { "ActShiftUp8", TWeaveAction::ShiftUp8 },
        { "ActShiftDown1", TWeaveAction::ShiftDown1 },
        { "ActShiftDown8", TWeaveAction::ShiftDown8 },
        { "ActShiftLeft1", TWeaveAction::ShiftLeft1 },
        { "ActShiftLeft8", TWeaveAction::ShiftLeft8 },
        { "ActShiftRight1", TWeaveAction::ShiftRight1 },
        { "ActShiftRight8", TWeaveAction::ShiftRight8 },
        { "ActBackWeave", TWeaveAction::BackWeave },
    };
    for (const auto &p : plain) {
        // The action is copied into the lambda, because p does not outlive the loop.
        const TWeaveAction action = p.action;
        on(p.name, [this, action] { m_design.Run(action); });
        m_enabledBy.insert(Action(QLatin1String(p.name)), action);
    }
    // Actions whose enabled state comes from the design but which run their own handlers below.
    const struct {
        const char *name;
        TWeaveAction action;
    } gated[] = {
        { "ActSaveBlock", TWeaveAction::SaveBlock },
        { "ActUndo", TWeaveAction::Undo },
        { "ActRedo", TWeaveAction::Redo },
        { "ActTileWeave", TWeaveAction::TileWeave },
        { "ActAddDelRowCol", TWeaveAction::AddDelRowCol },
    };
    for (const auto &g : gated)
        m_enabledBy.insert(Action(QLatin1String(g.name)), g.action);

    on("ActFileNew", [this] { newWeave(); });
    on("ActFileOpen", [this] { openWeave(); });
    on("ActFileSave", [this] { FileSave(); });
    on("ActFileSaveAs", [this] { FileSaveAs(); });
    on("ActFileAdd", [this] { addFile(); });
    on("ActAddNew", [this] { addNew(); });
    on("ActSaveBlock", [this] { saveBlock(); });
    // Quit goes through close, so closeEvent asks about saving as usual.
    on("ActFileQuit", [this] { close(); });
    on("ActUndo", [this] { m_design.Undo(); });
    on("ActRedo", [this] { m_design.Redo(); });
    // toggled passes the new checked state, and that state becomes the block-define mode.
    connect(Action(QStringLiteral("ActBlockDefine")), &QAction::toggled, this,
        [this](bool on) { m_design.SetBlockDefineMode(on); });
    on("ActSwapWarp", [this] {
        TFrmSwapParam dialog(this);
        if (RunDialog(dialog) == QDialog::Accepted)
            m_design.SwapWarps(dialog.First(), dialog.Second());
    });
    on("ActSwapWeft", [this] {
        TFrmSwapParam dialog(this);
        if (RunDialog(dialog) == QDialog::Accepted)
            m_design.SwapWefts(dialog.First(), dialog.Second());
    });
    on("ActRotate", [this] {
        TFrmRotateAngle dialog(this);
        if (RunDialog(dialog) == QDialog::Accepted)
            m_design.Rotate(dialog.ItemIndex());
    });
    on("ActSymmetrize", [this] {
        TFrmSymmParam dialog(this);
        if (RunDialog(dialog) == QDialog::Accepted)
            m_design.Symmetrize(dialog.Positions(), dialog.Amounts(), dialog.AlongWarps());
    });
    on("ActTileWeave", [this] { runTiled(); });
    on("ActAddDelRowCol", [this] {
        // The dialog is given the current weave, and on OK its edit, start and count go to the
        // design.
        TFrmAddDelRowCol dialog(&m_design.Weave(), this);
        if (RunDialog(dialog) == QDialog::Accepted)
            m_design.AddDelRowCol(dialog.Edit(), dialog.Start(), dialog.Count());
    });
    on("ActZoomIn", [this] { m_design.ZoomIn(); });
    on("ActZoomOut", [this] { m_design.ZoomOut(); });
    on("ActWarpWeftLayers", [this] { layersDialog(); });
    connect(Action(QStringLiteral("ActEditLayers")), &QAction::toggled, this,
        [this](bool on) { m_design.SetLayerEditing(on); });
}

void TfrmWeaveDesign::refresh()
{
    const TWeave &weave = m_design.Weave();
    // The cell size comes from a static of TWeaveDesign, so both grids show the same zoom.
    GrdWeave->SetCellSize(TWeaveDesign::CellSize());
    GrdLayers->SetCellSize(TWeaveDesign::CellSize());
    TWeaveRect block, dragged;
    std::optional<TWeaveRect> shown, moved;
    // When there is no block or no drag, the optional stays empty and the grid draws no frame for
    // it.
    if (m_design.ShownBlock(block))
        shown = block;
    if (m_design.DraggedBlock(dragged))
        moved = dragged;
    GrdWeave->SetFrames(shown, moved);
    GrdLayers->Refresh();
    // The status texts are rewritten only when a count differs from the one last shown. For
    // example, going from 8 x 8 to 16 x 8 rewrites both labels.
    if (weave.WarpCount() != m_shownWarps || weave.WeftCount() != m_shownWefts) {
        m_shownWarps = weave.WarpCount();
        m_shownWefts = weave.WeftCount();
        StatusWarps->setText(GetUiMessage(UiKey::String::ColName) + QString::number(m_shownWarps));
        StatusWefts->setText(GetUiMessage(UiKey::String::RowName) + QString::number(m_shownWefts));
    }
    {
        // Signals are blocked so that setting ranges and values does not call SetLayerPair back
        // into the design during its own refresh.
        const QSignalBlocker a(SpnWarpLayer), b(SpnWeftLayer);
        // A weave with no layers still gets a valid range of 1 to 1, because the maximum is at
        // least 1.
        SpnWarpLayer->setRange(1, std::max(weave.WarpLayerMax(), 1));
        SpnWeftLayer->setRange(1, std::max(weave.WeftLayerMax(), 1));
        SpnWarpLayer->setValue(m_design.WarpLayer());
        SpnWeftLayer->setValue(m_design.WeftLayer());
    }
    // Enabled states and the title are brought up to date on every change as well.
    updateActions();
    updateCaption();
}

void TfrmWeaveDesign::updateActions()
{
    // Each action in m_enabledBy follows its design action's availability. Actions not in the map
    // keep whatever state they have.
    for (auto it = m_enabledBy.cbegin(); it != m_enabledBy.cend(); ++it)
        it.key()->setEnabled(m_design.Enabled(it.value()));
}

void TfrmWeaveDesign::updateCaption()
{
    // The title is the design caption, a dash, and the design's file name.
    setWindowTitle(DesignCaption() + QLatin1Char('-') + m_design.FileName());
}

void TfrmWeaveDesign::reject()
{
    // Escape reaches a QDialog's reject, so whatever the design has in progress is cancelled
    // first. The window closes only when there was nothing to cancel.
    if (m_design.Escape()) {
        GrdWeave->viewport()->unsetCursor();
        return;
    }
    // Once closing has been agreed, the save question is not asked again.
    if (!m_closeAgreed && !QuerySave())
        return;
    m_closeAgreed = true;
    QDialog::reject();
}

void TfrmWeaveDesign::closeEvent(QCloseEvent *event)
{
    if (!m_closeAgreed && !QuerySave()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent may call reject on a visible dialog, and the flag set here stops reject
    // from asking a second time.
    m_closeAgreed = true;
    QDialog::closeEvent(event);
}

void TfrmWeaveDesign::showEvent(QShowEvent *event)
{
    // Reset on every show, so a window shown again asks again before closing.
    m_closeAgreed = false;
    QDialog::showEvent(event);
}

TfrmWeaveDesign *OpenWeaveDesign(QWidget *parent, const QString &fileName, bool modal)
{
    auto *window = new TfrmWeaveDesign(parent);
    // If the file fails to open, the window is deleted and null is returned. OpenFile has already
    // shown the error.
    if (!fileName.isEmpty() && !window->OpenFile(fileName)) {
        delete window;
        return nullptr;
    }
    if (modal) {
        // A modal window is deleted once exec returns, so this path also returns null.
        window->exec();
        delete window;
        return nullptr;
    }
    // A modeless window deletes itself when closed. The returned pointer is good only until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
