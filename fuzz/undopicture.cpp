// Any bytes given to the reader of the undo store's picture files end in a picture that
// writes back to the same cells and colours, or in a refusal that leaves the output alone.
// The same bytes read as a file of packed cells are refused, or write back to themselves.
#include "core/undo/undofiles.h"
#include "fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QImage picture;
    if (DecodeUndoPicture(bytes, picture)) {
        QImage again;
        if (!DecodeUndoPicture(EncodeUndoPicture(picture), again) || again != picture)
            std::abort();
    } else if (!picture.isNull()) {
        std::abort();
    }
    TPackedPlane plane;
    if (DecodePackedPlane(bytes, 0, plane) && EncodePackedPlane(plane) != bytes)
        std::abort();
    return 0;
}
