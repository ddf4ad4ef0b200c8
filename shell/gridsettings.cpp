/*
 * Fills, checks and applies the grid-settings dialog's values for one document.
 * GridSettingsStartValues reads them from the grid, its view and the document's record.
 * CheckGridSettings hands them to the new-pattern check. ApplyGridSettings checks them again, then
 * changes the grid and the record in a fixed order. The start values must be kept from when the
 * dialog opens and passed back to ApplyGridSettings, which judges size, density and repeat changes
 * against them.
 */
#include "shell/gridsettings.h"

#include "core/base/error.h"
#include "core/base/messages.h"
#include "core/settings/settings.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"
#include "shell/document.h"
#include "shell/newpattern.h"

#include <algorithm>

TGridSettings GridSettingsStartValues(TDocument &document)
{
    const TPatternGrid &grid = document.Grid();
    const TGridView &view = grid.View();
    // A project of the first file version keeps no piece layout: its count reads 0, which
    // the dialog would refuse on OK although the user changed something else.
    const int layers = std::max(1, grid.RepeatDisplayValues()[2]);
    return { .Warps = view.ColCount(),
        .Wefts = view.RowCount(),
        .ColCompart = view.Grid().DefaultColCompart,
        .RowCompart = view.Grid().DefaultRowCompart,
        .LayerCount = layers,
        .WarpDensity = grid.Density().Warp,
        .WeftDensity = grid.Density().Weft,
        .CompartLineColor = view.CompartLineColor(),
        .GridLineColor = view.LineColor(),
        .WarpRepeat = document.Record().WarpRepeat,
        .WeftRepeat = document.Record().WeftRepeat };
}

bool CheckGridSettings(const TGridSettings &values, QString *error)
{
    // Compartment intervals are checked as the new pattern's ColCount and RowCount; repeats, line
    // colors and Stretch are not checked here.
    return CheckNewPatternValues({ .Warps = values.Warps,
                                     .Wefts = values.Wefts,
                                     .LayerCount = values.LayerCount,
                                     .ColCount = values.ColCompart,
                                     .RowCount = values.RowCompart,
                                     .WarpDensity = values.WarpDensity,
                                     .WeftDensity = values.WeftDensity },
        error);
}

namespace {
// The record made afresh from the dialog's values and the grid's picture.
void freshRecord(TDocument &document, const TGridSettings &values)
{
    TPatternGrid &grid = document.Grid();
    TMesh &record = document.Record();
    record.Warps = values.Warps;
    record.Wefts = values.Wefts;
    record.WarpRepeat = values.WarpRepeat;
    record.WeftRepeat = values.WeftRepeat;
    record.WarpDensity = values.WarpDensity;
    record.WeftDensity = values.WeftDensity;
    // The record points at the grid's own picture rather than holding one, and gets none when the
    // grid's is null; its colors are cleared first, so a null picture leaves no colors.
    record.Picture = grid.Picture().isNull() ? nullptr : &grid.Picture();
    record.Colors = TColorArray();
    if (record.Picture)
        GetUsedColorsByFrequency(grid.Picture(), grid.Palette(), record.Colors);
    InitPickRowTables(record);
    InitWeaveSlots(record);
    document.CreateSampleCard();
    InitLayerRowTable(record);
    document.SetCaption(QStringLiteral("Untitled*"));
}
} // namespace

bool ApplyGridSettings(
    TDocument &document, const TGridSettings &start, const TGridSettings &values, QString *error)
{
    if (!CheckGridSettings(values, error))
        return false;
    TPatternGrid &grid = document.Grid();
    // The size change is judged against the start values, but the density change against the
    // grid's present densities, so a density already stored needs no new step.
    const bool sizeChanged = values.Warps != start.Warps || values.Wefts != start.Wefts;
    const bool densityChanged
        = values.WarpDensity != grid.Density().Warp || values.WeftDensity != grid.Density().Weft;
    // 1-2: one step holds the change: a settings step for densities alone, the resize's
    // whole-picture step otherwise (its settings are brought up to date below).
    if (sizeChanged) {
        grid.Repeat().SetRepeatView(false);
        QString refused;
        // A refused resize returns false before any setting is applied; the message is the
        // refusal, else the undo store's last error, else the generic input message.
        if (!grid.Commands().ResizePicture(values.Warps, values.Wefts, values.Stretch ? 1 : 0, &refused)) {
            const QString why = refused.isEmpty() ? grid.LastUndoError() : refused;
            return Fail(error, why.isEmpty() ? GetUiMessage(UiKey::String::InputDateError) : why);
        }
    } else if (densityChanged) {
        grid.UndoStore().SaveStateStep();
    }
    // 3
    document.SetDensities(values.WeftDensity, values.WarpDensity);
    document.SetCompartIntervals(values.ColCompart, values.RowCompart);
    document.SetLineColors(values.CompartLineColor, values.GridLineColor);
    // 4
    if (sizeChanged || values.WarpDensity != start.WarpDensity || values.WeftDensity != start.WeftDensity)
        grid.UndoStore().UpdateTopState();
    // 5
    grid.View().SetZoom(grid.View().ZoomLevel());
    // The layer count is the third of the four repeat display values; the other three are kept,
    // and the record gets the same count.
    std::array<std::int32_t, 4> pieces = grid.RepeatDisplayValues();
    pieces[2] = values.LayerCount;
    grid.SetRepeatDisplayValues(pieces);
    document.Record().LayerCount = values.LayerCount;
    SendRefreshView(1);
    WriteGrossOption(StartSettings().GrossOption);
    // 6
    if (values.WarpRepeat > 0 && values.WeftRepeat > 0) {
        const bool startFilled = start.WarpRepeat != 0 && start.WeftRepeat != 0;
        const bool same
            = !sizeChanged && values.WarpRepeat == start.WarpRepeat && values.WeftRepeat == start.WeftRepeat;
        if (startFilled && !same)
            document.GrowPickTables(false, values.WeftRepeat - start.WeftRepeat);
        else if (!startFilled)
            freshRecord(document, values);
    } else {
        document.Record().Picture = nullptr;
    }
    // 7
    SendChildState(1);
    return true;
}
