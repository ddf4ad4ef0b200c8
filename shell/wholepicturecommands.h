#pragma once
// The whole-picture commands of the main window by action name: each runs one routine of the
// active grid on the whole picture as one undoable step. The main window binds its actions
// from this table, and a check of the commands can walk the same table.

#include "editor/grid/picturecommands.h"

#include <array>

struct TWholePictureCommand {
    const char *Name; // the action's name
    bool (TPictureCommands::*Command)();
};

inline constexpr std::array<TWholePictureCommand, 15> kWholePictureCommands { {
    { "ActLeftImg", &TPictureCommands::MirrorLeftImage },
    { "ActRightImg", &TPictureCommands::MirrorRightImage },
    { "ActTopImg", &TPictureCommands::MirrorTopImage },
    { "ActBottomImg", &TPictureCommands::MirrorBottomImage },
    { "ActLeftRightLink", &TPictureCommands::LinkLeftRight },
    { "ActTopBottomLink", &TPictureCommands::LinkTopBottom },
    { "ActFlipLeftRight", &TPictureCommands::FlipLeftRight },
    { "ActFlipTopBottom", &TPictureCommands::FlipTopBottom },
    { "ActRotate90", &TPictureCommands::Rotate90 },
    { "ActRotate180", &TPictureCommands::Rotate180 },
    { "ActRotate270", &TPictureCommands::Rotate270 },
    { "ActJumpStart", &TPictureCommands::JumpStart },
    { "ActRemoveBlank", &TPictureCommands::RemoveBlank },
    { "ActClear", &TPictureCommands::ClearPicture },
    { "ActReduceArea", &TPictureCommands::CropToRegion },
} };
