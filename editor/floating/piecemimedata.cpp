/*
 * The piece's block and shape formats are encoded only when retrieveData first asks for each, and
 * the bytes are then kept; every other format falls through to QMimeData. The shape format is
 * offered only while a shape image exists.
 */
#include "editor/floating/piecemimedata.h"

#include "core/picture/clipboardpicture.h"
#include "core/settings/sharedstate.h"

namespace {

QString blockType()
{
    return ClipboardMimeType(CF_BMP);
}

QString shapeType()
{
    return ClipboardMimeType(CF_BMP_Shape);
}

} // namespace

TPieceMimeData::TPieceMimeData(TFloatingBlock block, QImage shape)
    : m_block(std::move(block))
    , m_shape(std::move(shape))
{
}

std::unique_ptr<TPieceMimeData> TPieceMimeData::Clone() const
{
    auto copy = std::make_unique<TPieceMimeData>(m_block, m_shape);
    // Only the base class's formats are copied as plain data, so the block and shape types stay
    // lazily made in the copy.
    for (const QString &format : QMimeData::formats())
        copy->setData(
            format, QMimeData::retrieveData(format, QMetaType(QMetaType::QByteArray)).toByteArray());
    // Bytes already made carry over, so the copy does not encode them again.
    copy->m_blockBytes = m_blockBytes;
    copy->m_shapeBytes = m_shapeBytes;
    copy->m_blockWritten = m_blockWritten;
    copy->m_shapeWritten = m_shapeWritten;
    return copy;
}

bool TPieceMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == blockType() || (!m_shape.isNull() && mimeType == shapeType())
        || QMimeData::hasFormat(mimeType);
}

QStringList TPieceMimeData::formats() const
{
    QStringList list { blockType() };
    if (!m_shape.isNull())
        list << shapeType();
    return list + QMimeData::formats();
}

QVariant TPieceMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType == blockType()) {
        // The first request encodes the block; later ones return the kept bytes. Both members are
        // mutable because this method is const.
        if (!m_blockWritten) {
            m_blockBytes = EncodeFloatingBlock(m_block);
            m_blockWritten = true;
        }
        return m_blockBytes;
    }
    if (mimeType == shapeType() && !m_shape.isNull()) {
        if (!m_shapeWritten) {
            m_shapeBytes = EncodeFloatingShape(m_shape);
            m_shapeWritten = true;
        }
        return m_shapeBytes;
    }
    return QMimeData::retrieveData(mimeType, type);
}
