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
    ExpectPictureWrittenBackOrError(bytes, error, &DecodePcx8, &EncodePcx);
    return 0;
}
