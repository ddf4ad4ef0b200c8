#pragma once
// HelpUrl: the program's help guide.
// The guide is one page of the program's own ("Help/index.html" among the read-only data),
// with an anchor per help context; the help window (core/ui/helpwindow.h) shows it.

#include <QString>
#include <QUrl>

#include <array>

// The help contexts the windows give: each is an anchor of the guide.
enum class THelpContext : int {
    Start = 0, // the top of the guide
    SystemSettings = 1,
    RepairPicture = 10,
    Spray = 11,
    CrepeWeave = 13,
    TabbySketch = 14, // the plain-weave outline window
    ManualBinding = 16, // the manual binding-point window
    InsertWord = 18,
    Bordure = 24,
    RemoveWarp = 25,
    PrintPreview = 31,
    PointStyle = 33,
    StraightLine = 37,
};

// Every context a window gives, each with its section in the guide.
inline constexpr std::array kWindowHelpContexts { THelpContext::SystemSettings, THelpContext::RepairPicture,
    THelpContext::Spray, THelpContext::CrepeWeave, THelpContext::TabbySketch, THelpContext::ManualBinding,
    THelpContext::InsertWord, THelpContext::Bordure, THelpContext::RemoveWarp, THelpContext::PrintPreview,
    THelpContext::PointStyle, THelpContext::StraightLine };

// The address of the guide at the context's anchor (the start: no anchor).
QUrl HelpUrl(THelpContext context);
// Whether the guide is there to be read; false with a message naming the file when it is
// missing or is no file.
bool HelpGuideReady(QString *error = nullptr);
