// Settings store: the numeric-shape, paste, copy-area, cursor and spray dialogs.
#include "core/settings/settings.h"
#include "core/settings/settingsfields.h"
#include "core/settings/settingsgroup.h"

#include <algorithm>

// Each record's keys stand above its reader and writer; a const at file scope is this file's own.
const auto circleFields = SETTINGS_FIELDS(LeftBottomX, LeftBottomY, RightTopX, RightTopY, CenterPointX,
    CenterPointY, Radius, Width, Height, IsSetWidthAndHeight, IsFilled, IsSetOutRectangle, IsDefineArea);
// Reads section "CircleInfo" with the same key list that WriteCircleInfo writes, so every key
// written is read back; each key is its field's own name, such as "CenterPointX".
void ReadCircleInfo(TCircleInfo &info)
{
    ReadSettingsRecord("CircleInfo", info, circleFields);
}
void WriteCircleInfo(const TCircleInfo &info)
{
    WriteSettingsRecord("CircleInfo", info, circleFields);
}

// Unlike circleFields, this list has no centre or radius keys, so a rectangle's section holds nine
// keys.
const auto rectangleFields = SETTINGS_FIELDS(LeftBottomX, LeftBottomY, RightTopX, RightTopY, Width, Height,
    IsSetWidthAndHeight, IsFilled, IsDefineArea);
void ReadRectangleInfo(TRectangleInfo &info)
{
    ReadSettingsRecord("RectangleInfo", info, rectangleFields);
}
void WriteRectangleInfo(const TRectangleInfo &info)
{
    WriteSettingsRecord("RectangleInfo", info, rectangleFields);
}

const auto beeLineFields = SETTINGS_FIELDS(OnePointX, OnePointY, TwoPointX, TwoPointY);
void ReadBeeLineInfo(TBeeLineInfo &info)
{
    ReadSettingsRecord("BeeLineInfo", info, beeLineFields);
}
void WriteBeeLineInfo(const TBeeLineInfo &info)
{
    WriteSettingsRecord("BeeLineInfo", info, beeLineFields);
}

const auto pasteFields = SETTINGS_FIELDS(LeftTopX, LeftTopY);
void ReadPasteInfo(TPasteInfo &info)
{
    ReadSettingsRecord("PasteInfo", info, pasteFields);
}
void WritePasteInfo(const TPasteInfo &info)
{
    WriteSettingsRecord("PasteInfo", info, pasteFields);
}

// The section name is "CopyArea", which differs from the record's name; the reader and writer must
// keep the same one.
const auto copyAreaFields = SETTINGS_FIELDS(LeftBottomX, LeftBottomY, Width, Height);
void ReadCopyAreaInfo(TCopyAreaInfo &info)
{
    ReadSettingsRecord("CopyArea", info, copyAreaFields);
}
void WriteCopyAreaInfo(const TCopyAreaInfo &info)
{
    WriteSettingsRecord("CopyArea", info, copyAreaFields);
}

const auto cursorFields = SETTINGS_FIELDS(NoCursor, LargeCursor, SmallCursor, CursorSize);
void ReadCursorStyle(TCursorStyleOption &option)
{
    ReadSettingsRecord("CursorStyle", option, cursorFields);
}
void WriteCursorStyle(const TCursorStyleOption &option)
{
    WriteSettingsRecord("CursorStyle", option, cursorFields);
}

const auto sprayFields = SETTINGS_FIELDS(Radius, PointCount);
// ReadMainWindowSettings calls this to fill the start settings' spray record. The values are
// limited here, after reading.
void ReadSprayOption(TSprayOption &option)
{
    ReadSettingsRecord("SprayOption", option, sprayFields);
    // A hand-edited file may hold any number: the tool sprays what the dialog could give.
    option.PointCount = std::clamp(option.PointCount, 1, TSprayOption::MaxPointCount);
    // For example, a Radius of 0 in the file becomes 1, and one above TSprayOption::MaxRadius
    // becomes that maximum.
    option.Radius = std::clamp(option.Radius, 1, TSprayOption::MaxRadius);
}
// Writes the values as given, without the clamp the reader applies; the next read limits them
// again.
void WriteSprayOption(const TSprayOption &option)
{
    WriteSettingsRecord("SprayOption", option, sprayFields);
}
