#pragma once
// NewNamed: a new object made with args and given its object name at once, the name by which
// tests, the help and the layout code find it.

#include <QString>

#include <utility>

template <class T, class... TArgs> T *NewNamed(const QString &name, TArgs &&...args)
{
    auto *object = new T(std::forward<TArgs>(args)...);
    object->setObjectName(name);
    return object;
}

class QDoubleSpinBox;
class QSpinBox;
class QWidget;

// A spin box named name taking min to max (a double one with decimals places).
QSpinBox *NewSpinBox(const char *name, int min, int max, QWidget *parent = nullptr);
QDoubleSpinBox *NewDoubleSpinBox(
    const char *name, int decimals, double min, double max, QWidget *parent = nullptr);
