#pragma once
// What the main window reads about each grid tool: the action that chooses it, the caption
// of that action in the interface texts, its icon, and whether the tool has work on the grid
// (an inert tool has none: it does nothing on the grid and is not offered as working).

#include "core/base/toolid.h"

struct TToolInfo {
    TToolId Id = TToolId::NoTool;
    const char *ActionName = nullptr; // null: no action chooses the tool
    const char *CaptionSection = nullptr; // section of the interface texts
    const char *CaptionKey = nullptr;
    const char *Icon = nullptr; // an icon theme's name or ":/" path; null: none
    bool Built = false; // false: inert
};

// Every tool id has one; ids outside the table give the row of NoTool.
TToolInfo ToolInfo(TToolId id);
