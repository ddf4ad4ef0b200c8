/*
 * Keeps the size dialog's width, height and percent boxes in step. Start fixes the starting size
 * and ratio, and each typed value or mode change recomputes the other side from that ratio or from
 * the percent. Each side computed this way is rounded and clamped to 1 .. MaxPictureSide.
 */
#include "editor/grid/picturesizerules.h"

#include "core/base/numutils.h"
#include "core/picture/picturelimits.h"

#include <algorithm>

namespace {
// The number a box holds; false while it is empty, "0" or no number.
bool boxValue(const QString &text, int &value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return false;
    value = v;
    return true;
}

int side(double value)
{
    // A side that rounds below 1 becomes 1, so a 3-cell side at 10 percent stays 1 cell.
    return int(std::clamp<std::int64_t>(Round(value), 1, MaxPictureSide));
}
} // namespace

void TPicSizeRules::Start(int width, int height)
{
    m_startWidth = std::max(1, width);
    m_startHeight = std::max(1, height);
    // The ratio comes from the starting size only, so typing never changes it; 200 x 100 gives r =
    // 2.
    m_ratio = double(m_startWidth) / m_startHeight;
    m_width = m_startWidth;
    m_height = m_startHeight;
}

void TPicSizeRules::SetKeepRatio(bool keep)
{
    m_keepRatio = keep;
    if (keep)
        m_height = side(m_width / m_ratio);
}

void TPicSizeRules::SetPercentMode(bool on, int percent)
{
    m_percentMode = on;
    if (percent > 0)
        m_percent = percent;
    if (on)
        applyPercent();
}

void TPicSizeRules::applyPercent()
{
    m_width = side(double(m_startWidth) * m_percent / 100.0);
    m_height = side(double(m_startHeight) * m_percent / 100.0);
}

bool TPicSizeRules::WidthTyped(const QString &text)
{
    int value = 0;
    if (!boxValue(text, value))
        return false;
    m_width = std::min(value, MaxPictureSide);
    if (m_keepRatio)
        m_height = side(m_width / m_ratio);
    return true;
}

bool TPicSizeRules::HeightTyped(const QString &text)
{
    int value = 0;
    if (!boxValue(text, value))
        return false;
    m_height = std::min(value, MaxPictureSide);
    if (m_keepRatio)
        m_width = side(m_height * m_ratio);
    return true;
}

bool TPicSizeRules::PercentTyped(const QString &text)
{
    int value = 0;
    if (!boxValue(text, value))
        return false;
    m_percent = value;
    if (m_percentMode)
        applyPercent();
    // Outside percent mode the percent is still stored, but no side changes and the result is
    // false.
    return m_percentMode;
}
