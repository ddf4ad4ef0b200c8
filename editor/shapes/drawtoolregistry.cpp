/*
 * Maps each drawing-tool class name to a factory that default-constructs that class, and answers
 * three questions from it: which names exist, what object a name makes, and which class a tool
 * number's table row names. One function-local table backs both the name list and creation by
 * name, so the two always agree in content and order. Creation by name is a linear scan over the
 * table.
 */
#include "editor/shapes/drawtoolregistry.h"

#include "editor/shapes/areatool.h"
#include "editor/shapes/bandtool.h"
#include "editor/shapes/concentrictool.h"
#include "editor/shapes/curvetool.h"
#include "editor/shapes/ellipsetool.h"
#include "editor/shapes/freehandtool.h"
#include "editor/shapes/polylinetool.h"
#include "editor/shapes/rectangletool.h"
#include "editor/shapes/straightlinetool.h"
#include "editor/tools/tooltable.h"

#include <utility>
#include <vector>

namespace {

using TFactory = std::unique_ptr<TDrawObject> (*)();

// Each instantiation is a plain function whose address fits TFactory, so the table can hold one
// factory per class without any per-class code.
template <class T> std::unique_ptr<TDrawObject> make()
{
    return std::make_unique<T>();
}

// The class table, filled once, in registration order.
const std::vector<std::pair<QString, TFactory>> &registry()
{
    // A function-local static is built once, on the first call (thread-safe in C++11), and
    // returned by reference, so no caller copies it.
    static const std::vector<std::pair<QString, TFactory>> classes {
        { QStringLiteral("TDrawObject"), &make<TDrawObject> },
        { QStringLiteral("TCustomPoint"), &make<TCustomPoint> },
        { QStringLiteral("TCustomLine"), &make<TCustomLine> },
        { QStringLiteral("TCurveLine"), &make<TCurveLine> },
        { QStringLiteral("TRectangleLine"), &make<TRectangleLine> },
        { QStringLiteral("TFreeLine"), &make<TFreeLine> },
        { QStringLiteral("TBreakLine"), &make<TBreakLine> },
        { QStringLiteral("TCircleLine"), &make<TCircleLine> },
        { QStringLiteral("TFullLine"), &make<TFullLine> },
        { QStringLiteral("TBeeLine"), &make<TBeeLine> },
        { QStringLiteral("TDefineArea"), &make<TDefineArea> },
        { QStringLiteral("TRevise"), &make<TRevise> },
        { QStringLiteral("TConcentricCircle"), &make<TConcentricCircle> },
        { QStringLiteral("TConcentricRectangle"), &make<TConcentricRectangle> },
    };
    return classes;
}

} // namespace

QStringList RegisteredDrawObjectClasses()
{
    QStringList names;
    for (const auto &c : registry())
        names << c.first;
    return names;
}

std::unique_ptr<TDrawObject> CreateDrawObjectOfClass(const QString &className)
{
    // Exact, case-sensitive comparison, and the first match wins; each name appears once, so at
    // most one entry can match.
    for (const auto &c : registry())
        if (c.first == className)
            return c.second();
    // Any unregistered name, the empty one included, gives null, so callers must check the result
    // before using it.
    return nullptr;
}

QString DrawObjectClassForTool(TToolId id)
{
    // The class name is read from the tool table's row for id as a Latin-1 C string and converted
    // here on each call.
    return QString::fromLatin1(ToolRow(id).DrawObjectClass);
}
