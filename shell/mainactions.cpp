/*
 * Describes the main window's menus and actions as constant tables and answers lookups into them.
 * Each fixed row of Actions gives, in order: the action's object name, the section and key of its
 * caption, its menu, whether it works (Built) or stays disabled (Inert), whether it needs a
 * document, the tool it chooses, the language it picks and its standard shortcut. A row that stops
 * early leaves the rest to the struct's defaults. allActions appends one row per tool action,
 * once, and MainActions, FindMainAction and MainActionIcon all read that combined list. Menus
 * names each menu and its parent, for MainMenus and FindMainMenu.
 */
#include "shell/mainactions.h"

#include "editor/tools/toolinfo.h"

#include <algorithm>
#include <vector>

namespace {

using enum TMainMenu;
using enum TActionStatus;
using T = TToolId;
using K = QKeySequence;
// Only the four rows of the language sub-menu give a language, 0 to 3. A row that needs a later
// field, such as a shortcut, spells out NoTool and NoLanguage to reach it, as the File rows do.
constexpr int NoLanguage = TMainActionInfo::NoLanguage;
// Doc and Free fill the flag after the status, so each row reads as what it needs. For example,
// Close_All is Doc, while the calculator and Exit run with no document open.
constexpr bool Doc = true; // works on the active document
constexpr bool Free = false; // runs with or without a document

// Within a menu the rows stand in menu order; sub-menus are listed apart from their parent.
// An Inert row is a command that has no function in this program: it keeps its place in its
// menu, disabled.
constexpr TMainActionInfo Actions[] = {
    // File menu.
    { "ActFileNew", "MainMenu", "New", File, Built, Free, T::NoTool, NoLanguage, K::New },
    { "ActBrowse", "MainMenu", "Open", File, Built, Free, T::NoTool, NoLanguage, K::Open },
    { "ActFileOpen", "MainMenu", "Open_File", File, Inert, Free },
    { "ActOpenPattern", "MainMenu", "Open_Pattern", File, Inert, Free },
    { "ActFileSave", "MainMenu", "Save", File, Built, Doc, T::NoTool, NoLanguage, K::Save },
    { "ActFileSaveAs", "MainMenu", "Save_As", File, Built, Doc, T::NoTool, NoLanguage, K::SaveAs },
    { "ActFileClose", "MainMenu", "Close_Child_Window", File, Built, Doc, T::NoTool, NoLanguage, K::Close },
    { "ActCloseAll", "MainMenu", "Close_All", File, Built, Doc },
    { "ActScan", "MainMenu", "Scan", File, Built, Free },
    { "ActSelectScan", "MainMenu", "Select_TWAIN_32_Source", File, Inert, Free },
    { "ActSetPage", "MainMenu", "Page_Option", File, Built, Free },
    { "ActPrintPreview", "MainMenu", "Print_Preview", File, Built, Doc },
    { "ActPrint", "MainMenu", "Print_Hint", File, Built, Doc, T::NoTool, NoLanguage, K::Print },
    { "ActSetSystem", "MainMenu", "System_Option", File, Built, Free },
    { "ActCalc", "MainMenu", "Calculator", File, Built, Free },
    // The recent files are listed here, between the calculator and exit.
    { "ActFileExit", "MainMenu", "Exit_Hint", File, Built, Free, T::NoTool, NoLanguage, K::Quit },

    // Edit menu.
    { "ActUndo", "MainMenu", "Undo", Edit, Built, Doc, T::NoTool, NoLanguage, K::Undo },
    { "ActRedo", "MainMenu", "Redo", Edit, Built, Doc, T::NoTool, NoLanguage, K::Redo },
    { "ActCopy", "MainMenu", "Copy_Hint", Edit, Built, Doc, T::NoTool, NoLanguage, K::Copy },
    { "ActCut", "MainMenu", "Cut", Edit, Built, Doc, T::NoTool, NoLanguage, K::Cut },
    { "ActPaste", "MainMenu", "Paste", Edit, Built, Doc, T::NoTool, NoLanguage, K::Paste },
    { "ActPasteTo", "MainMenu", "Paste_To", Edit, Built, Doc },
    { "ActDigitalCopy", "MainMenu", "Numeric_Copy", Edit, Built, Doc },
    { "ActCopyWithColor", "MainMenu", "Copy_With_Color", Edit, Built, Doc },
    { "ActSelectAll", "MainMenu", "Select_All", Edit, Built, Doc, T::NoTool, NoLanguage, K::SelectAll },
    { "ActCancelSelected", "MainMenu", "Cancel_Select", Edit, Built, Doc },
    { "ActFilledRGN", "MainMenu", "Fill_Area", Edit, Built, Doc },
    { "ActPaintBorder", "MainMenu", "Paint_Border", Edit, Built, Doc },
    { "ActClear", "MainMenu", "Clear_All", Edit, Built, Doc },
    { "ActDispProtATransColor", "MainMenu", "Set_Protect_Or_Transparent_Color", Edit, Built, Doc },

    // Pattern menu.
    { "ActZoomIn", "MainMenu", "Zoom_In", Pattern, Built, Doc, T::NoTool, NoLanguage, K::ZoomIn },
    { "ActZoomOut", "MainMenu", "Zoom_Out", Pattern, Built, Doc, T::NoTool, NoLanguage, K::ZoomOut },
    { "ActOrgSize", "MainMenu", "Restore", Pattern, Built, Doc },
    { "ActOldSize", "MainMenu", "Previous_Size", Pattern, Built, Doc },
    { "ActGridLine", "MainMenu", "Display_Separation_Line", Pattern, Built, Doc },
    { "ActSetGrid", "MainMenu", "Set_Pattern", Pattern, Built, Doc },
    { "ActSetPicSize", "MainMenu", "Set_Picture_Size", Pattern, Built, Doc },
    { "ActEditGross", "MainMenu", "Edit_Pattern", Pattern, Built, Doc },
    { "ActReduceArea", "MainMenu", "Reduce_To_Area_Size", Pattern, Built, Doc },
    { "ActRepeatDispPic", "MainMenu", "Repeat_Display", Pattern, Built, Doc },
    { "ActDispOneRepeatBorder", "MainMenu", "Display_One_Repeat_Border", Pattern, Built, Doc },
    { "ActMergePic", "MainMenu", "Repeat_Layout", Pattern, Built, Doc },
    { "ActJumpStart", "MainMenu", "Jump_Start", Pattern, Built, Doc },
    { "ActRemoveBlank", "MainMenu", "Remove_Blank_Warp", Pattern, Built, Doc },
    { "ActMoveWarp", "MainMenu", "Move_Warp", Pattern, Built, Doc },
    { "ActFlash", "MainMenu", "Light_Flash", Pattern, Built, Doc },
    { "ActSetCursorSize", "MainMenu", "Set_Cursor_Size", Pattern, Built, Free },
    { "ActSetSingleDoublePoint", "MainMenu", "Set_Single_Or_Double_Point", Pattern, Built, Doc },
    { "ActDigitalBeeLine", "MainMenu", "Numeric_Line", Pattern, Built, Doc },
    { "ActDigitalRectangle", "MainMenu", "Numeric_Rectangle", Pattern, Built, Doc },
    { "ActDigitalCircle", "MainMenu", "Numeric_Circle", Pattern, Built, Doc },
    { "ActColorRatio", "MainMenu", "Total_Color_Percent", Pattern, Built, Doc },
    { "ActUnitePic", "MainMenu", "Combine_Pattern", Pattern, Built, Free },

    // Picture menu.
    { "ActReduceColor", "MainMenu", "Reduce_Color", Picture, Built, Doc },
    { "ActRepairPic", "MainMenu", "Repair_Picture", Picture, Built, Doc },
    { "ActRotate90", "MainMenu", "Rotate_90_Anti_Clockwise_Degrees", Picture, Built, Doc },
    { "ActRotate180", "MainMenu", "Rotate_180_Degrees", Picture, Built, Doc },
    { "ActRotate270", "MainMenu", "Rotate_90_Clockwise_Degrees", Picture, Built, Doc },
    { "ActFlipLeftRight", "MainMenu", "Left_Right_Turning", Picture, Built, Doc },
    { "ActFlipTopBottom", "MainMenu", "Top_Bottom_Turning", Picture, Built, Doc },
    { "ActRotateRandom", "MainMenu", "Rotate_Other_Angle", Picture, Built, Doc },

    // Picture menu, horizontal mirror sub-menu.
    { "ActLeftImg", "MainMenu", "Left_Mirror", HorzMirror, Built, Doc },
    { "ActRightImg", "MainMenu", "Right_Mirror", HorzMirror, Built, Doc },

    // Picture menu, vertical mirror sub-menu.
    { "ActTopImg", "MainMenu", "Top_Mirror", VertMirror, Built, Doc },
    { "ActBottomImg", "MainMenu", "Bottom_Mirror", VertMirror, Built, Doc },

    // Picture menu.
    { "ActLeftRightLink", "MainMenu", "Left_Right_Seam", Picture, Built, Doc },
    { "ActTopBottomLink", "MainMenu", "Top_Bottom_Seam", Picture, Built, Doc },
    { "ActTopLink", "MainMenu", "Top_Seam", Picture, Built, Free },
    { "ActLeftLink", "MainMenu", "Left_Seam", Picture, Built, Free },
    { "ActManualLink", "MainMenu", "Manual_Seam", Picture, Built, Free },
    { "ActAutoLeftLink", "MainMenu", "Auto_Left_Seam", Picture, Built, Free },
    { "ActAutoTopLink", "MainMenu", "Auto_Top_Seam", Picture, Built, Free },
    { "ActDirectMerge", "MainMenu", "Combine_Picture", Picture, Built, Free },
    { "ActSplitePicture", "MainMenu", "Break_Picture", Picture, Built, Doc },
    { "ActRestoreOrgPic", "MainMenu", "Restore_Original_Picture", Picture, Inert, Free },
    { "ActInputPic", "MainMenu", "Input", Picture, Inert, Free },
    // No command has ever been given to the float check.
    { "ActFloatCheck", "MainMenu", "Float_Check", Picture, Inert, Free },

    // Technology menu.
    { "ActDesignWeave", "MainMenu", "Design_Weave", Technology, Built, Free },
    { "ActTileWeave", "MainMenu", "Tile_Weave", Technology, Built, Doc },
    { "ActTilePattern", "MainMenu", "Tile_Pattern", Technology, Built, Free },
    { "ActTechTileWeave", "MainMenu", "Assign_Weave", Technology, Built, Doc },
    { "ActConvertWeave", "MainMenu", "Convert_Weave", Technology, Built, Doc },
    { "ActTabbySketch", "MainMenu", "Tabby_Sketch", Technology, Built, Doc },
    { "ActMultiSketch", "MainMenu", "Multi_Sketch", Technology, Built, Doc },
    { "ActShadow", "MainMenu", "Shadow", Technology, Built, Doc },
    { "ActManualJianSi", "MainMenu", "Manual_Jiansi", Technology, Built, Doc },
    { "ActAutoJianSi", "MainMenu", "Auto_Jiansi", Technology, Built, Doc },
    { "ActCrepeWeave", "MainMenu", "Crepe_Weave", Technology, Built, Doc },
    { "ActRemoveWarp", "MainMenu", "Remove_Warp", Technology, Built, Doc },
    { "ActAddClothSide", "MainMenu", "Add_Side", Technology, Built, Doc },
    { "ActBaoBian", "MainMenu", "Bordure", Technology, Built, Doc },
    { "ActPatternMerge", "MainMenu", "Merge_Pattern", Technology, Built, Doc },
    { "ActSetPatternMerge", "MainMenu", "Set_Merge_Pattern", Technology, Inert, Free },
    { "ActMarkPoint", "MainMenu", "Search_Or_Add_Point", Technology, Built, Doc },
    { "ActPlaceWeaveWithPoint", "MainMenu", "Place_Weave_At_Point", Technology, Inert, Free },
    { "ActChangeColorHint", "TileWeave", "Change_Color_Hint", Technology, Built, Free },

    // Output menu.
    { "ActDesignCard", "MainMenu", "Design_Sample_Card", Output, Built, Doc },
    { "ActBuildPick", "MainMenu", "Build_Card", Output, Built, Doc },
    { "ActSaveYarn", "MainMenu", "Punch", Output, Built, Doc },
    { "ActBrowseWenban", "MainMenu", "Browse_Card", Output, Built, Free },
    { "ActSetPick", "MainMenu", "Set_Shuttle", Output, Built, Doc },
    { "ActSetPicTable", "MainMenu", "Shuttle_Table", Output, Built, Doc },
    { "ActSetWeftDensity", "MainMenu", "Set_Weft_Density", Output, Built, Doc },
    { "ActSetWeftDensityTable", "MainMenu", "Weft_Density_Table", Output, Built, Doc },
    { "ActRegulatorInput", "MainMenu", "Rule_Input", Output, Built, Doc },
    { "ActSelColorPick", "MainMenu", "Shuttle_By_Color", Output, Built, Doc },
    { "ActWarpWeftPointCount", "MainMenu", "Warp_Weft_Point_Count", Output, Inert, Free },
    { "ActPickStat", "MainMenu", "Shuttle_Statistics", Output, Inert, Free },

    // Window menu.
    { "WindowCascade1", "MainMenu", "Window_Cascade", Window, Built, Doc },
    { "WindowTileHorizontal1", "MainMenu", "Window_TileHorizontal", Window, Built, Doc },
    { "WindowTileVertical1", "MainMenu", "Window_TileVertical", Window, Built, Doc },
    { "WindowMinimizeAll1", "MainMenu", "Window_MinimizeAll", Window, Built, Doc },
    { "ActDisplayInfo", "MainMenu", "Dispaly_Navigator", Window, Built, Free },
    { "ActDisplayPalette", "MainMenu", "Display_Color_Pallete", Window, Built, Free },
    { "ActDisplayWeave", "MainMenu", "Display_Weave_Libaray", Window, Built, Free },
    { "ActDisplayTools", "MainMenu", "Display_Tools", Window, Inert, Free },
    // Only holds the language sub-menu, which it opens: the one inert row shown enabled.
    { "ActLanguage", "MainMenu", "Language", Window, Inert, Free },

    // Window menu, language sub-menu.
    { "ActEnglish", "MainMenu", "English", Language, Built, Free, T::NoTool, 0 },
    { "ActTraditional_Chinese", "MainMenu", "Traditional_Chinese", Language, Built, Free, T::NoTool, 1 },
    { "ActSimplified_Chinese", "MainMenu", "Simplified_Chinese", Language, Built, Free, T::NoTool, 2 },
    { "ActLocal_Language", "MainMenu", "Local_Language", Language, Built, Free, T::NoTool, 3 },

    // Help menu.
    { "ActHelp", "MainMenu", "Help_Hint", Help, Built, Free, T::NoTool, NoLanguage, K::HelpContents },
    { "ActAbout", "MainMenu", "About", Help, Built, Free },

    // In no menu: the palette bar's protect button and two unused actions.
    { "Action1", nullptr, nullptr, None, Inert, Free },
    { "Action3", nullptr, nullptr, None, Inert, Free },
    { "ActProtectColor", "Tools", "Selected_Protect_Color", None, Built, Free },

    // The tool-bar actions that are not a tool's own: the automatic area, which has no
    // function, and a second action choosing the rectangle's clear-mottle tool. The tools'
    // own actions follow from the tool table (allActions).
    { "ActAutoDefineArea", "Tools", "Define_Auto_Area", ToolBar, Inert, Free },
    { "ActRevise", "Tools", "Revise", ToolBar, Built, Free, T::ClearMottleByRect },
};

// The icons of the tool bars' commands; the tools' icons are in the tool table.
struct TMainActionIcon {
    // The object name of an action row, matched against the asked name as whole text with letter
    // case kept.
    const char *Name;
    // Either a plain name such as edit-undo or a path beginning with ":/", handed on as written.
    const char *Icon;
};
// Searched only for actions without a tool icon of their own. An action named neither here nor as
// a tool's own action has no icon.
constexpr TMainActionIcon kIcons[] = {
    { "ActBrowse", "document-open" },
    { "ActFileSave", "document-save" },
    { "ActUndo", "edit-undo" },
    { "ActRedo", "edit-redo" },
    { "ActZoomIn", "zoom-in" },
    { "ActZoomOut", "zoom-out" },
    { "ActTileWeave", ":/toolicons/tileweave.svg" },
    { "ActDesignCard", ":/toolicons/samplecard.svg" },
    { "ActBuildPick", ":/toolicons/cardbuild.svg" },
};

// A top-level menu has None as parent; the two mirror sub-menus hang under Picture and the
// language sub-menu under Window. The language menu's object name is ActLanguage, the same as the
// inert Window row that opens it. Each menu value appears once, and None and ToolBar have no
// entry.
constexpr TMainMenuInfo Menus[] = {
    { TMainMenu::File, "Mnu_File", "Menu_File", TMainMenu::None },
    { TMainMenu::Edit, "Mnu_Edit", "Menu_Edit", TMainMenu::None },
    { TMainMenu::Pattern, "Mnu_Pattern", "Menu_Pattern", TMainMenu::None },
    { TMainMenu::Picture, "Mnu_Picture", "Menu_Picture", TMainMenu::None },
    { TMainMenu::HorzMirror, "NHorzMirror", "Horizontally_Mirror", TMainMenu::Picture },
    { TMainMenu::VertMirror, "NVortMirror", "Vertically_Mirror", TMainMenu::Picture },
    { TMainMenu::Technology, "Mnu_Technology", "Menu_Technology", TMainMenu::None },
    { TMainMenu::Output, "Mnu_Output", "Menu_Output", TMainMenu::None },
    { TMainMenu::Window, "Mnu_Window", "Menu_Window", TMainMenu::None },
    { TMainMenu::Language, "ActLanguage", "Language", TMainMenu::Window },
    { TMainMenu::Help, "Mnu_Help", "Menu_Help", TMainMenu::None },
};

// The rows above, then one row for every tool an action chooses, in the order of the tool
// table: its name and caption are the tool table's, and it is Built exactly when the tool
// has work on the grid.
const std::vector<TMainActionInfo> &allActions()
{
    // Built once, on the first call, by a function-local static whose initialisation the language
    // makes thread-safe. The vector is const afterwards, so the span from MainActions and the
    // pointers from FindMainAction stay valid for the rest of the program.
    static const std::vector<TMainActionInfo> actions = [] {
        // The fixed rows come first and keep their order. A name that is also a tool's action name
        // is found among them first, because the search stops at the first match.
        std::vector<TMainActionInfo> rows(std::begin(Actions), std::end(Actions));
        // Every id from 0 to MaxToolId inclusive is asked, so the appended rows follow the tool
        // table's order.
        for (int i = 0; i <= MaxToolId; ++i) {
            const TToolInfo tool = ToolInfo(TToolId(i));
            // A tool without an action name gets no row. Each appended row is a ToolBar action
            // that needs no document, chooses its own tool and takes its name and caption from the
            // tool table; its language and shortcut are the struct's defaults.
            if (tool.ActionName)
                rows.push_back({ tool.ActionName, tool.CaptionSection, tool.CaptionKey, ToolBar,
                    tool.Built ? Built : Inert, Free, tool.Id });
        }
        return rows;
    }();
    return actions;
}

} // namespace

std::span<const TMainActionInfo> MainActions()
{
    // The span views the shared vector built by allActions; nothing is copied.
    return allActions();
}

const TMainActionInfo *FindMainAction(std::string_view name)
{
    // Linear search over the fixed rows and then the tool rows. Every row has a non-null Name: the
    // fixed ones by the table, the tool ones by the check in allActions. So the comparison never
    // meets a null pointer, and the result is null only when no row has the name.
    const std::vector<TMainActionInfo> &actions = allActions();
    const auto it = std::find_if(actions.begin(), actions.end(),
        [name](const TMainActionInfo &action) { return name == action.Name; });
    return it == actions.end() ? nullptr : &*it;
}

// The tool table of the grid says which tools have their grid side built.
bool ToolGridSideBuilt(TToolId tool)
{
    // The same flag decides, in allActions, whether the tool's own action row is Built or Inert,
    // so the two answers agree.
    return ToolInfo(tool).Built;
}

// A tool's own action takes the tool table's icon; any other action looks in kIcons. Example:
// ActUndo chooses no tool, so kIcons gives edit-undo. A row that chooses a tool under a name other
// than the tool's own ActionName does not take the tool's icon and, unless kIcons lists it, gets
// null.
const char *MainActionIcon(std::string_view name)
{
    if (const TMainActionInfo *action = FindMainAction(name); action && action->Tool != TToolId::NoTool)
        if (const TToolInfo tool = ToolInfo(action->Tool); tool.ActionName && name == tool.ActionName)
            return tool.Icon;
    for (const TMainActionIcon &icon : kIcons)
        if (name == icon.Name)
            return icon.Icon;
    // Null both for an unknown name and for a known action without an icon, so callers must check
    // the result.
    return nullptr;
}

std::span<const TMainMenuInfo> MainMenus()
{
    // The constant table itself, so the span stays valid for the whole program.
    return Menus;
}

const TMainMenuInfo *FindMainMenu(TMainMenu menu)
{
    // Returns the first entry with that menu. Looking up None, the parent of every top-level menu,
    // or ToolBar finds no entry and returns null.
    const auto it = std::find_if(
        std::begin(Menus), std::end(Menus), [menu](const TMainMenuInfo &info) { return info.Menu == menu; });
    return it == std::end(Menus) ? nullptr : &*it;
}
