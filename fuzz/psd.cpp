// Any bytes given to the Photoshop reader end in a picture or a clear error.
#include "core/decode/psdfile.h"
#include "fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QString error;
    int bits = 0;
    ExpectPictureOrError(
        error, [&](QImage &picture, QString *e) { return DecodePsd(bytes, picture, bits, e); },
        [&bits](const QImage &picture) {
            if (picture.isNull() || (bits != 1 && bits != 8 && bits != 24))
                std::abort();
        });
    return 0;
}
