/*
 * Builds the starting values of the new-pattern dialog and checks the values entered before a
 * pattern is made. The start values come from the saved defaults, except that a clipboard picture
 * with a non-empty size supplies the warp and weft counts. CheckNewPatternValues tests the fields
 * in a fixed order and reports only the first failure, through Fail with an interface-text
 * message.
 */
#include "shell/newpattern.h"

#include "core/base/error.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

TNewPatternValues NewPatternStartValues(const TGrossOption &defaults, const QSize &clipboardSize)
{
    // An invalid size or one with a zero side falls back to the defaults. Example: a 300×200
    // clipboard picture gives 300 warps and 200 wefts.
    const bool fromClipboard = clipboardSize.isValid() && !clipboardSize.isEmpty();
    return { .Warps = fromClipboard ? clipboardSize.width() : defaults.Warp,
        .Wefts = fromClipboard ? clipboardSize.height() : defaults.Weft,
        .ColCount = defaults.GridColCount,
        .RowCount = defaults.GridRowCount,
        .WarpDensity = defaults.WarpDensity,
        .WeftDensity = defaults.WeftDensity,
        .CompartLineColor = defaults.CompartLineColor,
        .GridLineColor = defaults.GridLineColor,
        .SpaceCount = defaults.SpaceCount };
}

bool CheckNewPatternValues(const TNewPatternValues &values, QString *error)
{
    // The message names the limit and both counts that were entered.
    if (values.Warps < 1 || values.Warps > MaxPictureSide || values.Wefts < 1
        || values.Wefts > MaxPictureSide)
        return Fail(error,
            GetUiMessage(UiKey::String::NewPatternSizeRange)
                .arg(MaxPictureSide)
                .arg(values.Warps)
                .arg(values.Wefts));
    if (!CheckPatternSize(values.Warps, values.Wefts, error))
        return false;
    if (!(values.WarpDensity > 0) || !(values.WeftDensity > 0))
        return Fail(error, GetUiMessage(UiKey::String::NewPatternDensityRange));
    if (values.LayerCount < 1 || values.LayerCount > MaxNewPatternLayers)
        return Fail(error, GetUiMessage(UiKey::String::NewPatternLayerRange).arg(MaxNewPatternLayers));
    if (values.ColCount < 1 || values.RowCount < 1)
        return Fail(error, GetUiMessage(UiKey::String::NewPatternCompartRange));
    return true;
}
