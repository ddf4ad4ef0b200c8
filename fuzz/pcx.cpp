// Any bytes given to the 8-bit PCX reader end in a picture or a clear error.
#include "core/picture/pcxfile.h"
#include "fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QString error;
    ExpectPictureOrError(
        error, [&](QImage &picture, QString *e) { return DecodePcx8(bytes, picture, e); },
        [](const QImage &picture) {
            ExpectSamePictureWrittenBack(
                picture, [](const QByteArray &b, QImage &p) { return DecodePcx8(b, p); }, &EncodePcx);
        });
    return 0;
}
