#include "core/base/cursors.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

namespace {
struct CursorDef {
    int id;
    const char *resource;
    int hotX, hotY;
};

constexpr CursorDef kCursors[] = {
    { crDefineArea, "DefineArea", 8, 8 },
    { crOnDefineArea, "OnDefineArea", 8, 8 },
    { crCutArea, "CutArea", 8, 8 },
    { crCanMoveArea, "CanMoveArea", 0, 0 },
    { crMovingArea, "MovingArea", 16, 16 },
    { crAbsorbColor, "AbsorbColor", 1, 30 },
    { crFillColor, "FillColor", 28, 27 },
    { crBeeLine, "BeeLine", 6, 6 },
    { crSpray, "Spray", 3, 3 },
    { crHandFinger, "HandFinger", 11, 2 },
    { crHandClose, "HandClose", 16, 16 },
    { crHandOpen, "HandOpen", 16, 16 },
    { crLasso, "Lasso", 8, 30 },
    { crPolygon, "Polygon", 5, 5 },
    { crMagicStick, "MagicStick", 2, 29 },
    { crInsertWord, "InsertWord", 16, 16 },
    { crHorzCut, "HorzCut", 16, 16 },
    { crVertCut, "VertCut", 16, 16 },
    { crRotate, "Rotate", 16, 16 },
    { crHandOpen2, "HandOpen", 16, 16 },
};

const CursorDef *definitionOf(int id)
{
    for (const CursorDef &c : kCursors)
        if (c.id == id)
            return &c;
    return nullptr;
}

QString resourcePath(const CursorDef &c)
{
    return QStringLiteral(":/cursors/%1.png").arg(QLatin1String(c.resource));
}

// Cursors are made from their images on first use, not at start-up: most sessions use a
// few of them.
bool g_registered = false;
QHash<int, QCursor> &made()
{
    static QHash<int, QCursor> t;
    return t;
}
} // namespace

void RegisterCursors()
{
    if (qGuiApp)
        g_registered = true;
}

bool IsCursorRegistered(int id)
{
    const CursorDef *c = definitionOf(id);
    return g_registered && c && QFile::exists(resourcePath(*c));
}

QCursor AppCursor(int id)
{
    if (auto it = made().constFind(id); it != made().constEnd())
        return *it;
    const CursorDef *c = definitionOf(id);
    if (!g_registered || !c)
        return QCursor(Qt::ArrowCursor);
    // Read as the PNG it is: a reader left to find the format asks every image-format
    // plugin first, loading them all, and the first cursor is set before the main window
    // shows.
    QImageReader reader(resourcePath(*c), "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap pm = QPixmap::fromImage(reader.read());
    if (pm.isNull())
        return QCursor(Qt::ArrowCursor);
    return *made().insert(id, QCursor(pm, c->hotX, c->hotY));
}

const char *CursorResourceName(int id)
{
    const CursorDef *c = definitionOf(id);
    return c ? c->resource : "";
}
