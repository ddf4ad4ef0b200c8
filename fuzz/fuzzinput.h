#pragma once
// What the fuzz targets of the picture readers share: the input as bytes, and the promise
// every reader keeps: a picture, or a clear error and no picture.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QByteArray FuzzBytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// read(picture, &error) either reads a picture, which check(picture) then checks further,
// or fails with a message in error and no picture; anything else aborts.
template <class Read, class Check> void ExpectPictureOrError(QString &error, Read read, Check check)
{
    QImage picture;
    if (read(picture, &error))
        check(picture);
    else if (error.isEmpty() || !picture.isNull())
        std::abort();
}

// A picture that was read writes back to the same cells and colours.
template <class Decode, class Encode>
void ExpectSamePictureWrittenBack(const QImage &picture, Decode decode, Encode encode)
{
    QImage again;
    if (!decode(encode(picture), again) || again != picture)
        std::abort();
}
