#pragma once
// NewNamed: a new object made with args and given its object name at once, the name by which
// tests, the help and the layout code find it.

#include <QList>
#include <QString>

#include <utility>

template <class T, class... TArgs> T *NewNamed(const QString &name, TArgs &&...args)
{
    auto *object = new T(std::forward<TArgs>(args)...);
    object->setObjectName(name);
    return object;
}

// The one of objects named name; null when none is.
template <class T> T *FindNamed(const QList<T *> &objects, const char *name)
{
    for (T *object : objects)
        if (object->objectName() == QLatin1String(name))
            return object;
    return nullptr;
}

class QDoubleSpinBox;
class QSpinBox;
class QWidget;

// A spin box named name taking min to max (a double one with decimals places).
QSpinBox *NewSpinBox(const char *name, int min, int max, QWidget *parent = nullptr);
QDoubleSpinBox *NewDoubleSpinBox(
    const char *name, int decimals, double min, double max, QWidget *parent = nullptr);
