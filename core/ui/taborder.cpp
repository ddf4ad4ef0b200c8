#include "core/ui/taborder.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

void collect(QLayout *layout, std::vector<QWidget *> &fields);

// The field of one layout item, or the fields of its nested layout.
void collectItem(QLayoutItem *item, std::vector<QWidget *> &fields)
{
    if (!item)
        return;
    if (QLayout *nested = item->layout()) {
        collect(nested, fields);
        return;
    }
    QWidget *widget = item->widget();
    if (!widget)
        return;
    if (widget->layout() && !(widget->focusPolicy() & Qt::TabFocus))
        collect(widget->layout(), fields); // a group or a plain panel holding fields
    else if (widget->focusPolicy() & Qt::TabFocus)
        fields.push_back(widget);
}

// A grid's items row by row, then column by column; other layouts' items in their order.
void collect(QLayout *layout, std::vector<QWidget *> &fields)
{
    std::vector<std::tuple<int, int, QLayoutItem *>> items;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = i, rowSpan = 0, columnSpan = 0;
        if (grid)
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.emplace_back(row, column, layout->itemAt(i));
    }
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto &item : items)
        collectItem(std::get<2>(item), fields);
}

} // namespace

void OrderTabsAsLaidOut(QWidget &window)
{
    if (!window.layout())
        return;
    std::vector<QWidget *> fields;
    collect(window.layout(), fields);
    for (std::size_t i = 1; i < fields.size(); ++i)
        QWidget::setTabOrder(fields[i - 1], fields[i]);
}
