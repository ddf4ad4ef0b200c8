/*
 * Works out the limit on picture memory and on file length from the run state. It then checks
 * sizes against these limits by division, so large sides never overflow a product.
 */
#include "core/picture/picturelimits.h"

#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/picture/bmpfile.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include <algorithm>

qint64 PictureBudget()
{
    // Clamped to at least 1, so the divisions below never divide by zero.
    return std::clamp<qint64>(RunState().PictureBudget, 1, PictureMemoryBudget);
}

qint64 PictureFileLimit()
{
    return std::min(MaxPictureFileSize, PictureBudget());
}

bool CheckPictureBudget(qint64 width, qint64 height, int bytesPerCell, QString *error)
{
    const qint64 budget = PictureBudget();
    // Compares by division rather than multiplication. For example, with a budget of 2^30 at one
    // byte a cell and height 65535, the widest picture allowed is 16384.
    if (width <= 0 || height <= 0 || bytesPerCell <= 0 || width <= budget / bytesPerCell / height)
        return true;
    return Fail(error, GetUiMessage(UiKey::String::PictureTooLarge).arg(width).arg(height).arg(budget >> 20));
}

bool CheckPatternSize(qint64 width, qint64 height, QString *error)
{
    const qint64 budget = PictureBudget();
    const bool sides = width >= 1 && height >= 1 && width <= MaxPictureSide && height <= MaxPictureSide;
    // A pattern must also save as an 8-bit BMP file that is no longer than Open reads.
    if (sides && width <= budget / height && Bmp8FileSize(width, height) <= PictureFileLimit())
        return true;
    return Fail(error,
        GetUiMessage(UiKey::String::PatternTooLarge)
            .arg(width)
            .arg(height)
            .arg(MaxPictureSide)
            .arg(budget >> 20));
}
