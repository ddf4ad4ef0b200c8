// Packing and unpacking cell planes in bands of rows with zstd, bands in parallel.
#include "core/undo/undopack.h"

#include "core/picture/picturelimits.h"

#include <zstd.h>

#include <QBuffer>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// About 256 KB of cells per band: small enough to stay in the cache while it is packed,
// large enough that zstd finds the runs of a row in the rows above it.
constexpr int BandCells = 1 << 18;
// Fast packing: the plane must be packed within a few copies of the cells. zstd's fast
// levels still pack point paper's runs to a fraction and pass noise at memory speed.
constexpr int PackLevel = -3;
// Cells that look like noise (a sample packs to more than half its size at PackLevel) pack
// at a level that hardly looks for matches: such cells cannot be packed much by any fast
// level, and that level passes them several times faster while keeping the checksums.
constexpr int NoiseLevel = -1000;
constexpr std::size_t SampleCells = 16 * 1024;

// The packers' own threads: they never expire, so each keeps its zstd contexts and
// scratch buffers from one plane to the next instead of taking fresh memory every time.
QThreadPool &packPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setExpiryTimeout(-1);
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        return p;
    }();
    return *pool;
}

// Calls work(band) for every band on the pool and the calling thread; a plane of one band
// runs on the calling thread alone. Only the GUI thread packs, one plane at a time. The
// helpers' end is awaited on a count of their own: the pool's waitForDone would end its
// threads too, and every plane would start them anew.
void forEachBand(int bands, const std::function<void(int)> &work)
{
    std::atomic<int> next { 0 };
    auto loop = [&] {
        for (int band = next++; band < bands; band = next++)
            work(band);
    };
    const int helpers = std::min(packPool().maxThreadCount(), bands - 1);
    int running = helpers;
    std::mutex finishing;
    std::condition_variable finished;
    for (int t = 0; t < helpers; ++t)
        packPool().start([&] {
            loop();
            const std::lock_guard lock(finishing);
            --running;
            finished.notify_one();
        });
    loop();
    std::unique_lock lock(finishing);
    finished.wait(lock, [&running] { return running == 0; });
}

struct TCCtxFree {
    void operator()(ZSTD_CCtx *c) const { ZSTD_freeCCtx(c); }
};
struct TDCtxFree {
    void operator()(ZSTD_DCtx *c) const { ZSTD_freeDCtx(c); }
};

// Per thread: the band's cells and the frame being made or read, kept between calls.
struct TBandScratch {
    std::vector<std::uint8_t> Cells;
    std::vector<char> Frame;
    std::unique_ptr<ZSTD_CCtx, TCCtxFree> Packer;
    std::unique_ptr<ZSTD_DCtx, TDCtxFree> Unpacker;
};

TBandScratch &scratch()
{
    thread_local TBandScratch s;
    return s;
}

// The cells of one band of a box of a (XORed with b when given), row after row.
void fillBand(const QImage &a, const QImage *b, const QRect &box, int firstRow, int rows, std::uint8_t *cells)
{
    const std::size_t w = std::size_t(box.width());
    for (int r = 0; r < rows; ++r) {
        const int y = box.top() + firstRow + r;
        const std::uint8_t *pa = a.constScanLine(y) + box.left();
        std::uint8_t *out = cells + std::size_t(r) * w;
        if (!b) {
            std::memcpy(out, pa, w);
            continue;
        }
        const std::uint8_t *pb = b->constScanLine(y) + box.left();
        for (std::size_t x = 0; x < w; ++x)
            out[x] = pa[x] ^ pb[x];
    }
}

// Packs the band of width x rows cells that fill writes into the thread's scratch.
QByteArray packBand(std::size_t width, int rows, const TBandFill &fill, int firstRow)
{
    TBandScratch &s = scratch();
    s.Cells.resize(width * std::size_t(rows));
    fill(firstRow, rows, s.Cells.data());
    if (!s.Packer) {
        s.Packer.reset(ZSTD_createCCtx());
        ZSTD_CCtx_setParameter(s.Packer.get(), ZSTD_c_checksumFlag, 1);
    }
    s.Frame.resize(ZSTD_compressBound(s.Cells.size()));
    ZSTD_CCtx_setParameter(s.Packer.get(), ZSTD_c_compressionLevel, PackLevel);
    bool noise = false;
    if (s.Cells.size() > 2 * SampleCells) {
        const std::size_t sample
            = ZSTD_compress2(s.Packer.get(), s.Frame.data(), s.Frame.size(), s.Cells.data(), SampleCells);
        noise = !ZSTD_isError(sample) && sample > SampleCells / 2;
        if (noise)
            ZSTD_CCtx_setParameter(s.Packer.get(), ZSTD_c_compressionLevel, NoiseLevel);
    }
    // A band that hardly packs goes straight into its own bytes, which a copy would only
    // repeat; one that packs well goes into the scratch and is copied out at its packed size.
    QByteArray own;
    if (noise)
        own = QByteArray(qsizetype(s.Frame.size()), Qt::Uninitialized);
    char *frame = noise ? own.data() : s.Frame.data();
    const std::size_t n
        = ZSTD_compress2(s.Packer.get(), frame, s.Frame.size(), s.Cells.data(), s.Cells.size());
    if (ZSTD_isError(n))
        return {};
    if (!noise)
        return QByteArray(frame, qsizetype(n));
    own.truncate(qsizetype(n));
    return own;
}

// The band's rows of a box of a (XOR b when given), packed; empty when zstd failed.
QByteArray packBoxBand(const QImage &a, const QImage *b, const QRect &box, int firstRow, int rows)
{
    return packBand(
        std::size_t(box.width()), rows,
        [&](int first, int count, std::uint8_t *cells) { fillBand(a, b, box, first, count, cells); },
        firstRow);
}

// Unpacks one band into the thread's scratch; null when the frame is damaged or does not
// hold exactly the band's cells.
const std::uint8_t *unpackBand(const TPackedPlane &plane, int band, int rows)
{
    TBandScratch &s = scratch();
    if (!s.Unpacker)
        s.Unpacker.reset(ZSTD_createDCtx());
    const QByteArray &frame = plane.Bands[std::size_t(band)];
    const std::size_t expected = std::size_t(plane.Width) * std::size_t(rows);
    if (ZSTD_getFrameContentSize(frame.constData(), std::size_t(frame.size())) != expected)
        return nullptr;
    s.Cells.resize(expected);
    const std::size_t n = ZSTD_decompressDCtx(
        s.Unpacker.get(), s.Cells.data(), expected, frame.constData(), std::size_t(frame.size()));
    return ZSTD_isError(n) || n != expected ? nullptr : s.Cells.data();
}

int bandRows(const TPackedPlane &plane, int band)
{
    return std::min(plane.RowsPerBand, plane.Height - band * plane.RowsPerBand);
}

// The rows of the band in `from` copied into `to` over the box's columns.
void copyBandRows(
    const QImage &from, std::uint8_t *to, qsizetype toStride, const QRect &box, int firstRow, int rows)
{
    const std::size_t w = std::size_t(box.width());
    for (int r = 0; r < rows; ++r) {
        const int y = box.top() + firstRow + r;
        std::memcpy(to + y * toStride + box.left(), from.constScanLine(y) + box.left(), w);
    }
}

} // namespace

namespace {
int rowsPerBand(int rows, int width)
{
    return std::clamp(BandCells / width, 1, rows);
}
} // namespace

int RowBandCount(int rows, int width)
{
    if (rows <= 0 || width <= 0)
        return 0;
    const int perBand = rowsPerBand(rows, width);
    return (rows + perBand - 1) / perBand;
}

int ForEachRowBand(int rows, int width, const std::function<void(int band, int firstRow, int rowCount)> &work)
{
    const int bands = RowBandCount(rows, width);
    if (bands == 0)
        return 0;
    const int perBand = rowsPerBand(rows, width);
    forEachBand(bands, [&](int band) {
        const int first = band * perBand;
        work(band, first, std::min(perBand, rows - first));
    });
    return bands;
}

std::size_t TPackedPlane::PackedBytes() const
{
    std::size_t n = 0;
    for (const QByteArray &b : Bands)
        n += std::size_t(b.size());
    return n;
}

TPackedPlane PlaneSides(int width, int height)
{
    TPackedPlane plane;
    if (width <= 0 || height <= 0)
        return plane;
    plane.Width = width;
    plane.Height = height;
    plane.RowsPerBand = rowsPerBand(height, width);
    return plane;
}

int PlaneBandCount(const TPackedPlane &sides)
{
    return RowBandCount(sides.Height, sides.Width);
}

namespace {
// A plane of width x height cells with room for its bands, none packed yet.
TPackedPlane planeOfSize(int width, int height)
{
    TPackedPlane plane = PlaneSides(width, height);
    plane.Bands.resize(std::size_t(PlaneBandCount(plane)));
    return plane;
}
} // namespace

TPackedPlane PackPlaneRows(int width, int height, const TBandFill &fill)
{
    if (width <= 0 || height <= 0)
        return {};
    TPackedPlane plane = planeOfSize(width, height);
    const int bands = plane.BandCount();
    forEachBand(bands, [&](int band) {
        const int first = band * plane.RowsPerBand;
        plane.Bands[std::size_t(band)]
            = packBand(std::size_t(plane.Width), bandRows(plane, band), fill, first);
    });
    return plane;
}

bool PackPlaneInOrder(int width, int height, const TBandFill &fill, const TBandTake &take)
{
    const TPackedPlane sides = PlaneSides(width, height);
    const int bands = PlaneBandCount(sides);
    // Bands end out of order on the packing threads; each waits here until those above it
    // were taken. A take that waits (a full write queue) holds the others back with it.
    std::mutex handing;
    std::vector<QByteArray> waiting(static_cast<std::size_t>(bands));
    int next = 0;
    std::atomic<bool> stopped { false };
    forEachBand(bands, [&](int band) {
        if (stopped)
            return;
        QByteArray frame
            = packBand(std::size_t(sides.Width), bandRows(sides, band), fill, band * sides.RowsPerBand);
        const std::lock_guard lock(handing);
        if (frame.isEmpty())
            stopped = true;
        waiting[std::size_t(band)] = std::move(frame);
        while (!stopped && next < bands && !waiting[std::size_t(next)].isEmpty()) {
            if (!take(std::exchange(waiting[std::size_t(next)], QByteArray())))
                stopped = true;
            ++next;
        }
    });
    return !stopped;
}

TBandFill PictureBandFill(const QImage &a, const QImage *b, const QRect &box)
{
    return [&a, b, box](
               int firstRow, int rows, std::uint8_t *cells) { fillBand(a, b, box, firstRow, rows, cells); };
}

TPackedPlane PackPlane(const QImage &a, const QImage *b, const QRect &box)
{
    return PackPlaneRows(box.width(), box.height(), PictureBandFill(a, b, box));
}

namespace {
bool unpackBands(const TPackedPlane &plane,
    const std::function<void(int firstRow, int rows, const std::uint8_t *cells)> &apply,
    const std::vector<bool> *only, std::vector<bool> &done);
} // namespace

bool PackPlaneTaking(const QImage &a, QImage &b, const QRect &box, TPackedPlane &plane)
{
    plane = TPackedPlane();
    if (box.isEmpty())
        return true;
    plane = planeOfSize(box.width(), box.height());
    const int bands = plane.BandCount();
    // Detached once here: the bands write through these pointers from several threads.
    std::uint8_t *bBits = b.bits();
    const qsizetype bStride = b.bytesPerLine();
    std::vector<bool> taken(std::size_t(bands), false);
    std::vector<char> packed(std::size_t(bands), 0); // char: written by several threads
    // Each band's rows are copied while they are still in the cache from the packing; a band
    // that did not pack keeps b's rows.
    forEachBand(bands, [&](int band) {
        const int first = band * plane.RowsPerBand, rows = bandRows(plane, band);
        QByteArray frame = packBoxBand(a, &b, box, first, rows);
        if (frame.isEmpty())
            return;
        copyBandRows(a, bBits, bStride, box, first, rows);
        plane.Bands[std::size_t(band)] = std::move(frame);
        packed[std::size_t(band)] = 1;
    });
    bool all = true;
    for (int band = 0; band < bands; ++band) {
        taken[std::size_t(band)] = packed[std::size_t(band)] != 0;
        all = all && taken[std::size_t(band)];
    }
    if (all)
        return true;
    // The bands already taken get b's cells back from their frames: a XOR b XOR a.
    std::vector<bool> done;
    unpackBands(
        plane,
        [&](int firstRow, int rows, const std::uint8_t *cells) {
            const std::size_t w = std::size_t(plane.Width);
            for (int r = 0; r < rows; ++r) {
                const int y = box.top() + firstRow + r;
                std::uint8_t *row = bBits + y * bStride + box.left();
                const std::uint8_t *pa = a.constScanLine(y) + box.left();
                const std::uint8_t *xr = cells + std::size_t(r) * w;
                for (std::size_t x = 0; x < w; ++x)
                    row[x] = pa[x] ^ xr[x];
            }
        },
        &taken, done);
    plane = TPackedPlane();
    return false;
}

namespace {
// Unpacks the bands for which only is true (all without it); done marks the bands applied.
bool unpackBands(const TPackedPlane &plane,
    const std::function<void(int firstRow, int rows, const std::uint8_t *cells)> &apply,
    const std::vector<bool> *only, std::vector<bool> &done)
{
    done.assign(plane.Bands.size(), false);
    if (plane.RowsPerBand <= 0 || plane.Width <= 0)
        return plane.Bands.empty();
    std::atomic<bool> ok { true };
    std::vector<char> applied(plane.Bands.size(), 0); // char: written by several threads
    forEachBand(plane.BandCount(), [&](int band) {
        if ((only && !(*only)[std::size_t(band)]) || !ok)
            return;
        const int rows = bandRows(plane, band);
        const std::uint8_t *cells = rows > 0 ? unpackBand(plane, band, rows) : nullptr;
        if (!cells) {
            ok = false;
            return;
        }
        apply(band * plane.RowsPerBand, rows, cells);
        applied[std::size_t(band)] = 1;
    });
    for (std::size_t i = 0; i < applied.size(); ++i)
        done[i] = applied[i] != 0;
    return ok;
}
} // namespace

bool UnpackPlane(const TPackedPlane &plane,
    const std::function<void(int firstRow, int rows, const std::uint8_t *cells)> &apply,
    std::vector<bool> *bandsDone)
{
    std::vector<bool> done;
    const bool ok = unpackBands(plane, apply, nullptr, done);
    if (bandsDone)
        *bandsDone = done;
    return ok;
}

namespace {
// A row of cells XORed in place, with its own pointers and count: stores through a byte
// pointer could otherwise change a count read through a reference, and the loop would
// not run as vector code.
void xorRow(std::uint8_t *__restrict row, const std::uint8_t *__restrict cells, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        row[i] ^= cells[i];
}
} // namespace

bool XorPlaneInto(const TPackedPlane &plane, QImage &dest, const QPoint &at, QImage *copyTo)
{
    const QRect box(at, QSize(plane.Width, plane.Height));
    if (dest.format() != QImage::Format_Indexed8 || !dest.rect().contains(box)
        || (copyTo && (copyTo->size() != dest.size() || copyTo->format() != dest.format())))
        return false;
    // Detached once here: the bands write through these pointers from several threads.
    std::uint8_t *bits = dest.bits();
    const qsizetype stride = dest.bytesPerLine();
    const std::size_t w = std::size_t(plane.Width);
    auto apply = [&](int firstRow, int rows, const std::uint8_t *cells) {
        for (int r = 0; r < rows; ++r) {
            std::uint8_t *row = bits + (box.top() + firstRow + r) * stride + box.left();
            xorRow(row, cells + std::size_t(r) * w, w);
        }
    };
    std::vector<bool> done;
    if (!unpackBands(plane, apply, nullptr, done)) {
        // XOR is its own inverse: the bands already applied are applied once more.
        std::vector<bool> again;
        unpackBands(plane, apply, &done, again);
        return false;
    }
    // Only once every band came through does the copy follow, band by band on the same
    // threads: one thread alone does not reach the memory's speed.
    if (copyTo) {
        std::uint8_t *copyBits = copyTo->bits();
        const qsizetype copyStride = copyTo->bytesPerLine();
        forEachBand(plane.BandCount(), [&](int band) {
            const int first = box.top() + band * plane.RowsPerBand;
            const int last = std::min(box.bottom() + 1, first + plane.RowsPerBand);
            for (int y = first; y < last; ++y)
                std::memcpy(copyBits + y * copyStride + box.left(), bits + y * stride + box.left(), w);
        });
    }
    return true;
}

namespace {
constexpr char PlaneMagic[4] = { 'D', 'W', 'P', 'P' };
constexpr qsizetype PlaneHeaderSize = 4 + 4 * 4;

void putU32(QByteArray &out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray PackedPlaneHead(const TPackedPlane &sides)
{
    QByteArray head;
    head.reserve(PlaneHeaderSize);
    head.append(PlaneMagic, 4);
    putU32(head, std::uint32_t(sides.Width));
    putU32(head, std::uint32_t(sides.Height));
    putU32(head, std::uint32_t(sides.RowsPerBand));
    putU32(head, std::uint32_t(PlaneBandCount(sides)));
    return head;
}

QByteArray PackedPlaneSizes(const std::vector<qsizetype> &frameSizes)
{
    QByteArray sizes;
    sizes.reserve(4 * qsizetype(frameSizes.size()));
    for (const qsizetype n : frameSizes)
        putU32(sizes, std::uint32_t(n));
    return sizes;
}

bool WritePackedPlane(const TPackedPlane &plane, const std::function<bool(const char *, qint64)> &sink)
{
    // The header, the frames as they are kept, then their sizes.
    const QByteArray head = PackedPlaneHead(plane);
    if (!sink(head.constData(), head.size()))
        return false;
    std::vector<qsizetype> frameSizes;
    frameSizes.reserve(plane.Bands.size());
    for (const QByteArray &b : plane.Bands) {
        if (!sink(b.constData(), b.size()))
            return false;
        frameSizes.push_back(b.size());
    }
    const QByteArray sizes = PackedPlaneSizes(frameSizes);
    return sink(sizes.constData(), sizes.size());
}

QByteArray EncodePackedPlane(const TPackedPlane &plane)
{
    QByteArray out;
    out.reserve(PlaneHeaderSize + 4 * qsizetype(plane.Bands.size()) + qsizetype(plane.PackedBytes()));
    WritePackedPlane(plane, [&out](const char *data, qint64 size) {
        out.append(data, qsizetype(size));
        return true;
    });
    return out;
}

namespace {
// Exactly n bytes from in, or false.
bool readExactly(QIODevice &in, char *to, qint64 n)
{
    while (n > 0) {
        const qint64 got = in.read(to, n);
        if (got <= 0)
            return false;
        to += got;
        n -= got;
    }
    return true;
}
} // namespace

bool ReadPackedPlaneSlices(QIODevice &in, TPackedPlane &sides, int bandsPerSlice,
    const std::function<bool(const TPackedPlane &slice, int firstRow)> &take)
{
    char head[PlaneHeaderSize];
    if (bandsPerSlice <= 0 || !readExactly(in, head, PlaneHeaderSize)
        || std::memcmp(head, PlaneMagic, 4) != 0)
        return false;
    const auto u32 = [](const char *at) { return qFromLittleEndian<std::uint32_t>(at); };
    const std::uint32_t w = u32(head + 4), h = u32(head + 8);
    const std::uint32_t rowsPerBand = u32(head + 12), bands = u32(head + 16);
    // The sides a picture can have, and exactly the bands those rows need.
    if (w == 0 || h == 0 || w > std::uint32_t(MaxPictureSide) || h > std::uint32_t(MaxPictureSide)
        || qint64(w) * h > PictureMemoryBudget || rowsPerBand == 0 || rowsPerBand > h
        || bands != (h + rowsPerBand - 1) / rowsPerBand)
        return false;
    // The frames' sizes stand at the very end, after the frames.
    const qint64 start = in.pos();
    const qint64 left = in.size() - start;
    if (left / 4 < qint64(bands))
        return false;
    QByteArray sizeBytes(qsizetype(bands) * 4, Qt::Uninitialized);
    if (!in.seek(in.size() - sizeBytes.size()) || !readExactly(in, sizeBytes.data(), sizeBytes.size())
        || !in.seek(start))
        return false;
    std::vector<qint64> sizes(bands);
    qint64 total = 0;
    for (std::uint32_t i = 0; i < bands; ++i) {
        sizes[i] = u32(sizeBytes.constData() + 4 * i);
        total += sizes[i];
    }
    if (left - sizeBytes.size() != total)
        return false;
    sides = TPackedPlane { int(w), int(h), int(rowsPerBand), {} };
    for (std::uint32_t first = 0; first < bands; first += std::uint32_t(bandsPerSlice)) {
        const std::uint32_t count = std::min(bands - first, std::uint32_t(bandsPerSlice));
        const std::uint32_t firstRow = first * rowsPerBand;
        TPackedPlane slice { int(w), int(std::min(h - firstRow, count * rowsPerBand)), int(rowsPerBand), {} };
        slice.Bands.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            QByteArray &frame = slice.Bands[i];
            frame.resize(qsizetype(sizes[first + i]));
            // Each frame says how many cells it holds: exactly its band's, or the plane is
            // refused before anything the size of the plane is made.
            const std::uint32_t rows = std::min(rowsPerBand, h - (first + i) * rowsPerBand);
            if (!readExactly(in, frame.data(), sizes[first + i])
                || ZSTD_getFrameContentSize(frame.constData(), std::size_t(frame.size()))
                    != std::uint64_t(w) * rows)
                return false;
        }
        if (!take(slice, int(firstRow)))
            return false;
    }
    return true;
}

bool ReadPackedPlane(QIODevice &in, TPackedPlane &plane)
{
    TPackedPlane p;
    const bool ok
        = ReadPackedPlaneSlices(in, p, std::numeric_limits<int>::max(), [&p](const TPackedPlane &slice, int) {
              p.Bands = slice.Bands;
              return true;
          });
    if (ok)
        plane = std::move(p);
    return ok;
}

bool DecodePackedPlane(const QByteArray &bytes, qsizetype offset, TPackedPlane &plane)
{
    if (offset < 0 || offset > bytes.size())
        return false;
    QBuffer in;
    in.setData(bytes);
    return in.open(QIODevice::ReadOnly) && in.seek(offset) && ReadPackedPlane(in, plane);
}
