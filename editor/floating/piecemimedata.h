#pragma once
// TPieceMimeData: the floating picture as this program puts it on the clipboard. It holds
// the piece itself, its cells shared rather than copied, and writes the "CF_BMP" block and
// its shape entry only when they are asked for: by another program that reads the
// clipboard, or by a reader here that asks for the bytes. A paste in this program takes
// the piece straight from it, without the bytes, so that a large piece is neither written
// out nor read back. The bytes, once made, are kept.

#include "core/picture/floatingblock.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include <memory>

class TPieceMimeData : public QMimeData {
    Q_OBJECT
public:
    // block: the piece, its companion an 8-bit picture; shape: its mask, null when every
    // cell of the piece is in it.
    TPieceMimeData(TFloatingBlock block, QImage shape);

    const TFloatingBlock &Block() const { return m_block; }
    const QImage &Shape() const { return m_shape; }
    // A copy that shares the piece, the formats set on it and any bytes already made.
    std::unique_ptr<TPieceMimeData> Clone() const;
    // Whether the block's bytes have been made.
    bool BlockWritten() const { return m_blockWritten; }

    bool hasFormat(const QString &mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    TFloatingBlock m_block;
    QImage m_shape;
    mutable QByteArray m_blockBytes, m_shapeBytes;
    mutable bool m_blockWritten = false, m_shapeWritten = false;
};
