/*
 * Builds spin boxes through NewNamed. The decimal places are set before the range, so the range's
 * bounds are taken at that precision.
 */
#include "core/ui/namedwidget.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

QSpinBox *NewSpinBox(const char *name, int min, int max, QWidget *parent)
{
    auto *box = NewNamed<QSpinBox>(QLatin1String(name), parent);
    box->setRange(min, max);
    return box;
}

QDoubleSpinBox *NewDoubleSpinBox(const char *name, int decimals, double min, double max, QWidget *parent)
{
    auto *box = NewNamed<QDoubleSpinBox>(QLatin1String(name), parent);
    box->setDecimals(decimals);
    box->setRange(min, max);
    return box;
}
