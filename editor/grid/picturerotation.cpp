/*
 * Turns a typed angle into a rotation. ParseRotateAngle checks the text, SignedRotateAngle gives
 * it a sign, and RotateByDialogAngle uses ChooseRotateTarget to send it to the floating picture,
 * the floating text or the whole picture. Degrees become radians only at that last call. The
 * floating-picture and grid calls negate the angle, while the text adds it.
 */
#include "editor/grid/picturerotation.h"

#include "core/base/error.h"
#include "core/base/progress.h"
#include "core/settings/uitexts.h"
#include "editor/floating/floatingpicture.h"
#include "editor/floating/insertword.h"
#include "editor/grid/patterngrid.h"

#include <cmath>
#include <numbers>

bool ParseRotateAngle(const QString &text, double &degrees, QString *error)
{
    QString t = text.trimmed();
    // A comma decimal separator is accepted by turning it into a point, so "12,5" parses as 12.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Values outside -360 .. 360, such as 360.5, and any non-finite value are refused.
    if (!ok || !std::isfinite(value) || std::abs(value) > 360.0)
        return Fail(error, GetUiMessage(UiKey::String::InputDateError));
    degrees = value;
    return true;
}

double SignedRotateAngle(double degrees, bool clockwise)
{
    // Clockwise 30 gives -30; anticlockwise 30 gives 30.
    return clockwise ? -degrees : degrees;
}

TRotateTarget ChooseRotateTarget(bool hasFloatingPicture, bool hasFloatingText)
{
    if (hasFloatingPicture)
        return TRotateTarget::FloatingPicture;
    if (hasFloatingText)
        return TRotateTarget::FloatingText;
    return TRotateTarget::Picture;
}

bool RotateFloatingPicture(TBmp &bmp, double a, QString *error)
{
    return bmp.TurnBy(-a * std::numbers::pi / 180.0, error);
}

bool RotateGridPicture(TPatternGrid &grid, double a, QString *error)
{
    ShowProgressGauge();
    QString why;
    // The gauge is shown before the command and set to 100 after it, whether the command succeeds
    // or refuses.
    const bool ok = grid.Commands().RotatePictureByAngle(-a * std::numbers::pi / 180.0, &why);
    ReportProgress(100);
    return ok || Fail(error, why);
}

bool RotateByDialogAngle(TPatternGrid &grid, double a, QString *error)
{
    switch (ChooseRotateTarget(grid.Floating().HasFloatingBitmap(), grid.Floating().HasFloatingText())) {
    case TRotateTarget::FloatingPicture:
        if (!RotateFloatingPicture(*grid.Floating().FloatingBitmap(), a, error))
            return false;
        grid.Repaint();
        return true;
    case TRotateTarget::FloatingText: {
        // A text's angle runs the other way from a floating picture's, so adding a turns it
        // the same way on screen as the picture's Angle - a.
        TInsertWord &text = *grid.Floating().FloatingText();
        text.SetAngle(text.Angle() + a * std::numbers::pi / 180.0);
        text.Rebuild();
        grid.Repaint();
        return true;
    }
    case TRotateTarget::Picture:
        break;
    }
    return RotateGridPicture(grid, a, error);
}
