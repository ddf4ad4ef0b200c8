// The floating picture on the clipboard: its "CF_BMP" block and shape entry, and making the
// piece anew from them.
#include "editor/floating/floatingpicture.h"

#include "core/base/error.h"
#include "core/picture/clipboardpicture.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>

namespace {

bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The shape of a block that came without one: the cells of the key colour are outside,
// when the key colour is in the palette and some cell has it. Null when every cell is in.
QImage shapeFromKey(const QImage &companion, TColor keyColor)
{
    TPalette256 pal;
    GetBitmapPalette(companion, pal);
    const int key = FindPaletteColorIndex(keyColor, pal);
    if (key < 0)
        return {};
    QImage mask;
    const std::size_t width = std::size_t(companion.width());
    for (int y = 0; y < companion.height(); ++y) {
        const std::uint8_t *row = companion.constScanLine(y);
        for (std::size_t x = 0; const void *at = std::memchr(row + x, key, width - x);) {
            x = std::size_t(static_cast<const std::uint8_t *>(at) - row);
            if (mask.isNull())
                mask = NewOpaqueMask(companion.width(), companion.height());
            if (mask.isNull())
                return {};
            mask.scanLine(y)[x] = 0;
            if (++x == width)
                break;
        }
    }
    return mask;
}

// Whether a cell of the picture that the mask (null: all) holds in has the key index.
bool keyInsideShape(const QImage &picture, const QImage &mask, std::uint8_t key)
{
    const std::size_t width = std::size_t(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t *row = picture.constScanLine(y);
        const std::uint8_t *in = mask.isNull() ? nullptr : mask.constScanLine(y);
        for (std::size_t x = 0; const void *at = std::memchr(row + x, key, width - x);) {
            x = std::size_t(static_cast<const std::uint8_t *>(at) - row);
            if (!in || in[x])
                return true;
            if (++x == width)
                break;
        }
    }
    return false;
}

} // namespace

bool TBmp::ToBlock(TFloatingBlock &b, QImage &shape)
{
    b.Companion = m_companion;
    b.HandlePoints = m_handlePoints;
    b.Angle = m_angle;
    b.Position = m_position;
    b.Centre = m_centre;
    b.SelRect = m_selRect;
    b.Bounds = m_bounds;
    b.KeyColor = m_keyColor;
    b.ColorFilter = m_colorFilter;
    // The kept colours travel with their colour values, so that another palette finds them.
    m_keptColorValues = TColorArray();
    std::vector<TColor> values;
    b.KeptIndexes.clear();
    for (int i = 0; i < 256; ++i)
        if (m_keptColors[std::size_t(i)]) {
            b.KeptIndexes.push_back(std::uint8_t(i));
            values.push_back(GetPaletteColor(m_palette, i));
        }
    m_keptColorValues.setLength(qsizetype(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        m_keptColorValues[qsizetype(i)] = values[i];
    b.KeptColors = values;
    shape = m_companionMask;
    // Only an 8-bit picture makes a block.
    return !m_companion.isNull() && m_companion.format() == QImage::Format_Indexed8;
}

void TBmp::WriteBlock(QByteArray &block, QByteArray &shape)
{
    TFloatingBlock b;
    QImage mask;
    ToBlock(b, mask);
    block = EncodeFloatingBlock(b);
    shape = mask.isNull() ? QByteArray() : EncodeFloatingShape(mask);
}

bool TBmp::ReadBlock(const QByteArray &bytes, const QByteArray *shape, QString *error)
{
    TFloatingBlock b;
    if (!DecodeFloatingBlock(bytes, b, error))
        return false;
    QImage mask;
    if (shape) {
        if (!DecodeFloatingShape(*shape, b.Companion.size(), mask, error))
            return false;
    } else {
        mask = shapeFromKey(b.Companion, b.KeyColor);
    }
    takeBlock(b, mask);
    return true;
}

bool TBmp::TakeBlock(const TFloatingBlock &block, const QImage &shape, QString *error)
{
    if (!CheckFloatingBlock(block, shape, error))
        return false;
    takeBlock(block, shape.isNull() ? shapeFromKey(block.Companion, block.KeyColor) : shape);
    return true;
}

void TBmp::takeBlock(const TFloatingBlock &b, const QImage &mask)
{
    m_companion = b.Companion;
    m_companionMask = mask;
    m_handlePoints = b.HandlePoints;
    m_angle = b.Angle;
    m_position = b.Position;
    m_centre = b.Centre;
    m_selRect = b.SelRect;
    m_bounds = b.Bounds;
    m_clipKeyColor = b.KeyColor;
    m_colorFilter = b.ColorFilter;
    m_keptColors.reset();
    for (std::uint8_t i : b.KeptIndexes)
        m_keptColors.set(i);
    m_keptColorValues.setLength(qsizetype(b.KeptColors.size()));
    for (std::size_t i = 0; i < b.KeptColors.size(); ++i)
        m_keptColorValues[qsizetype(i)] = b.KeptColors[i];
    GetBitmapPalette(m_companion, m_palette);
    SetBitmapPalette(m_companion, m_palette);
}

bool TBmp::RebuildAll(QString *error)
{
    if (m_companion.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    GetBitmapPalette(m_companion, m_palette);
    SetAngle(m_angle);
    SetBounds(turnedBounds());
    // The key colour of the block is the key again only where no cell of the piece shows
    // it: with a full palette it may name a colour of the piece, which must stay opaque.
    int key = FindPaletteColorIndex(m_clipKeyColor, m_palette);
    if (key >= 0 && keyInsideShape(m_companion, m_companionMask, std::uint8_t(key)))
        key = -1;
    if (key >= 0) {
        m_keyIndex = key;
        m_keyColor = m_clipKeyColor;
    } else {
        UpdateColorKey();
    }
    if (!UpdateTransformedImage(error))
        return false;
    if (m_keyIndex >= 0)
        AddTransparentColor(std::uint8_t(m_keyIndex));
    return true;
}

bool TBmp::CopyToClipboard()
{
    if (!haveGui() || m_companion.isNull())
        return false;
    QByteArray block, shape;
    WriteBlock(block, shape);
    if (block.isEmpty())
        return false;
    auto *data = new QMimeData;
    data->setData(ClipboardMimeType(CF_BMP), block);
    if (!shape.isEmpty())
        data->setData(ClipboardMimeType(CF_BMP_Shape), shape);
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool TBmp::PasteFromClipboard(QString *error)
{
    const QMimeData *data = haveGui() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    const QString type = ClipboardMimeType(CF_BMP);
    if (!data || !data->hasFormat(type))
        return Fail(error, GetUiMessage(UiKey::String::FloatBlockMissing));
    const QString shapeType = ClipboardMimeType(CF_BMP_Shape);
    const QByteArray shape = data->hasFormat(shapeType) ? data->data(shapeType) : QByteArray();
    return ReadBlock(data->data(type), data->hasFormat(shapeType) ? &shape : nullptr, error);
}
