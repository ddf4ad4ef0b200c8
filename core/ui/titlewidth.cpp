#include "core/ui/titlewidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

int TitleFitWidth(const QWidget *window)
{
    // Window managers draw the caption in a bold face of about the desktop's size; the
    // icon and the three buttons each take about a square of the title bar's height, and
    // the gaps between them and at the bar's ends about one more (a dialog 200 pixels wide
    // once hid "Rotate Picture" behind its buttons).
    QFont titleFont = window->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barHeight = metrics.height() + 8;
    return metrics.horizontalAdvance(window->windowTitle()) + 5 * barHeight + 2 * metrics.averageCharWidth();
}

void FitWidthToTitle(QWidget *window)
{
    window->setMinimumWidth(std::max(window->minimumWidth(), TitleFitWidth(window)));
}
