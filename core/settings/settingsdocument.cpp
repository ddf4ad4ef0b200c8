// Settings store: the document-wide groups (grid, page, tiling, borders, rotation,
// insert/delete, protected colours) and the shared records they fill.
#include "core/settings/settings.h"
#include "core/settings/settingsfields.h"
#include "core/settings/settingsgroup.h"

namespace {
// A negative margin is no choice anyone made and takes the default; one of more than
// 100 mm is clamped to 100, leaving a printable area on an A4 page.
void holdMargin(double &margin, double def)
{
    if (margin < 0.0)
        margin = def;
    margin = std::min(margin, 100.0);
}

} // namespace

// Each record's keys stand above its reader and writer; a const at file scope is this file's own.
const auto pageFields = SETTINGS_FIELDS(LeftMargin, TopMargin, RightMargin, BottomMargin);
void ReadPageOption(TPageOption &option)
{
    ReadSettingsRecord("PageOption", option, pageFields);
    const TPageOption defaults;
    holdMargin(option.LeftMargin, defaults.LeftMargin);
    holdMargin(option.TopMargin, defaults.TopMargin);
    holdMargin(option.RightMargin, defaults.RightMargin);
    holdMargin(option.BottomMargin, defaults.BottomMargin);
}
void WritePageOption(const TPageOption &option)
{
    WriteSettingsRecord("PageOption", option, pageFields);
}

// The eight keys the tiling readers read back.
const auto tileMarginFields = SETTINGS_FIELDS(
    IsLeftLeft, IsRightLeft, IsTopLeft, IsBottomLeft, LeftLength, RightLength, TopLength, BottomLength);

// FloatLength and ChangeColorHint are not read back: the record's defaults (0, false) stay.
void ReadTilePatternParam(TTilePatternParam &param)
{
    ReadSettingsRecord("TilePatternParam", param, tileMarginFields);
}
void WriteTilePatternParam(const TTilePatternParam &param)
{
    WriteSettingsRecord("TilePatternParam", param, [](const auto &r, auto f) {
        tileMarginFields(r, f);
        f("FloatLength", r.FloatLength);
    });
}

void ReadTileWeaveParam(TTileWeaveParam &param)
{
    ReadSettingsRecord("TileWeaveParam", param, [](auto &r, auto f) {
        tileMarginFields(r, f);
        f("FindHigh", r.FindHigh);
    });
}
void WriteTileWeaveParam(const TTileWeaveParam &param)
{
    WriteSettingsRecord("TileWeaveParam", param, [](const auto &r, auto f) {
        tileMarginFields(r, f);
        f("FloatLength", r.FloatLength);
        f("ChangeColorHint", r.ChangeColorHint);
        f("FindHigh", r.FindHigh);
    });
}

const auto grossFields = SETTINGS_FIELDS(Warp, Weft, WarpDensity, WeftDensity, CompartLineColor,
    GridLineColor, ExistLine, GridRowCount, GridColCount, SpaceCount);

// The record's Reserved field is not in the file and keeps its value.
void ReadGrossOption(TGrossOption &option)
{
    const double reserved = option.Reserved;
    ReadSettingsRecord("GrossOption", option, grossFields);
    option.Reserved = reserved;
}
void WriteGrossOption(const TGrossOption &option)
{
    WriteSettingsRecord("GrossOption", option, grossFields);
}

const auto modiGrossFields = SETTINGS_FIELDS(IsDelete, IsWeft, StartPos, OffSet);
void ReadModiGrossOption(TModiGrossOption &option)
{
    ReadSettingsRecord("ModiGrossOption", option, modiGrossFields);
}
void WriteModiGrossOption(const TModiGrossOption &option)
{
    WriteSettingsRecord("ModiGrossOption", option, modiGrossFields);
}

const auto bordureFields = SETTINGS_FIELDS(LeftBordure, RightBordure, TopBordure, BottomBordure, LeftLength,
    RightLength, TopLength, BottomLength, IsOutBordure, BordureWeftWidth, BordureWarpWidth);
void ReadBordureOption(TBordureOption &option)
{
    ReadSettingsRecord("BordureOption", option, bordureFields);
}
void WriteBordureOption(const TBordureOption &option)
{
    WriteSettingsRecord("BordureOption", option, bordureFields);
}

const auto rotateFields = SETTINGS_FIELDS(RotateAngle, IsReverse);
void ReadRotateOption(TRotateOption &option)
{
    ReadSettingsRecord("RotateOption", option, rotateFields);
}
void WriteRotateOption(const TRotateOption &option)
{
    WriteSettingsRecord("RotateOption", option, rotateFields);
}

void ReadCheckOption(bool &protectColor)
{
    protectColor = TSettingsSection("CheckOption").readBool("ProtectColor", true);
}
void WriteCheckOption(bool protectColor)
{
    TSettingsSection("CheckOption").write("ProtectColor", protectColor);
}
