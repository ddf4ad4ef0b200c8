/*
 * Counts the cells of an 8-bit indexed picture per colour index and keeps one row for each used
 * colour, together with the picture's cell total. Each row can then be shown as a count and a
 * two-decimal share of that total, and the rows can be re-sorted by count or back into index
 * order.
 */
#include "editor/grid/colorpercent.h"

#include <algorithm>

void TColorPercentTable::Count(const QImage &picture)
{
    m_total = std::int64_t(picture.width()) * picture.height();
    m_rows.clear();
    // The total is set before this check, so a picture that is not indexed keeps its cell total
    // but gets no rows.
    if (picture.isNull() || picture.format() != QImage::Format_Indexed8)
        return;
    TColorCounts counts;
    CountColorUse(picture, counts);
    for (const auto &c : counts)
        if (c.Count > 0)
            m_rows.append({ int(c.Index), c.Count });
    SortByIndex();
}

// A stable sort of the rows of their own: the library's count sort does not keep the
// order of equal counts.
void TColorPercentTable::SortByCount()
{
    std::stable_sort(
        m_rows.begin(), m_rows.end(), [](const TRow &a, const TRow &b) { return a.Count > b.Count; });
}

void TColorPercentTable::SortByIndex()
{
    std::sort(m_rows.begin(), m_rows.end(), [](const TRow &a, const TRow &b) { return a.Index < b.Index; });
}

QString TColorPercentTable::CountText(const TRow &row)
{
    return QString::asprintf("%lld", static_cast<long long>(row.Count));
}

QString TColorPercentTable::PercentText(const TRow &row) const
{
    // A total of 0 gives 0.00% instead of dividing by zero; for example, 150 of 1280 cells gives
    // 11.72%.
    const double percent = m_total > 0 ? 100.0 * double(row.Count) / double(m_total) : 0.0;
    return QString::asprintf("%.2f%%", percent);
}
