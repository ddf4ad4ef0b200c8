#pragma once
// What the fuzz targets share: the input as bytes, and for the picture readers the promise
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

// The promise of a reader whose writer is its inverse: decode(bytes, picture, &error) reads
// a picture that encode writes back to the same cells and colours, or fails clearly.
template <class Decode, class Encode>
void ExpectPictureWrittenBackOrError(const QByteArray &bytes, QString &error, Decode decode, Encode encode)
{
    ExpectPictureOrError(
        error, [&](QImage &picture, QString *e) { return decode(bytes, picture, e); },
        [&](const QImage &picture) {
            ExpectSamePictureWrittenBack(
                picture, [&](const QByteArray &b, QImage &p) { return decode(b, p, nullptr); }, encode);
        });
}
