// Packing a large plane straight into a temporary file.
#include "core/undo/undostream.h"

#include "core/undo/undowrite.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Packed bytes waiting for the disk at most: a few dozen bands. The command packs on while
// the writer catches up, and waits for it only when the disk is slower than the packing.
constexpr std::size_t WriteQueueBytes = std::size_t(32) << 20;

bool anyBandMissing(const TPackedPlane &plane)
{
    return std::any_of(
        plane.Bands.begin(), plane.Bands.end(), [](const QByteArray &b) { return b.isEmpty(); });
}

} // namespace

bool PackPlaneToFile(int width, int height, const TBandFill &fill, const TPlaneDestination &to,
    TPackedPlane &plane, bool &inFile)
{
    const TPackedPlane sides = PlaneSides(width, height);
    TPackedPlane kept = sides;
    std::size_t keptBytes = 0;
    std::vector<qsizetype> frameSizes;
    std::unique_ptr<TQueuedFileWrite> write;
    const auto take = [&](QByteArray frame) {
        frameSizes.push_back(frame.size());
        if (!write && !to.FileName.isEmpty() && keptBytes + std::size_t(frame.size()) > to.KeepBytes) {
            // Past the limit: the file is started with the bands kept so far.
            write = std::make_unique<TQueuedFileWrite>(to.FileName, WriteQueueBytes);
            if (!write->Push(to.Head + PackedPlaneHead(sides)))
                return false;
            for (QByteArray &band : kept.Bands)
                if (!write->Push(std::exchange(band, QByteArray())))
                    return false;
            kept.Bands.clear();
        }
        if (write)
            return write->Push(std::move(frame));
        keptBytes += std::size_t(frame.size());
        kept.Bands.push_back(std::move(frame));
        return true;
    };
    const bool packed = PackPlaneInOrder(width, height, fill, take);
    if (!write) {
        if (!packed)
            return false;
        plane = std::move(kept);
        inFile = false;
        return true;
    }
    if (packed && write->Push(PackedPlaneSizes(frameSizes)) && write->Finish()) {
        plane = sides;
        inFile = true;
        return true;
    }
    // The file could not take the bands (or a band failed): they are packed again, kept.
    write.reset();
    TPackedPlane again = PackPlaneRows(width, height, fill);
    if (anyBandMissing(again))
        return false;
    plane = std::move(again);
    inFile = false;
    return true;
}
