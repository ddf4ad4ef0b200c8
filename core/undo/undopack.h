#pragma once
// Packed cell planes: a box of 8-bit cells (or the XOR of two pictures over a box) kept as
// zstd frames, one frame per band of rows. Point paper packs very well, and a band can be
// packed and unpacked on its own, so that large areas use all cores and no buffer the
// size of the box is ever made.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct TPackedPlane {
    int Width = 0; // cells per row
    int Height = 0; // rows
    int RowsPerBand = 0;
    std::vector<QByteArray> Bands; // zstd frames with checksums, top band first

    int BandCount() const { return int(Bands.size()); }
    // Bytes kept for the cells (the frames).
    std::size_t PackedBytes() const;
};

// Packs the cells of a inside box (which must lie inside a); with b given (same size as
// a), the XOR of a and b instead. Both pictures are 8-bit.
TPackedPlane PackPlane(const QImage &a, const QImage *b, const QRect &box);
// The XOR of a and b over box packed as PackPlane does, b taking a's cells over the box in
// the same pass, band by band. False when a band could not be packed: b is then as it was
// and plane empty.
bool PackPlaneTaking(const QImage &a, QImage &b, const QRect &box, TPackedPlane &plane);

// Splits rows of `width` cells into bands as the packer does and calls work(band,
// firstRow, rowCount) for each, on the packers' threads and the calling thread at once, so
// work must touch only its own rows; returns the number of bands (RowBandCount).
int RowBandCount(int rows, int width);
int ForEachRowBand(
    int rows, int width, const std::function<void(int band, int firstRow, int rowCount)> &work);

// Writes the cells of one band: rows x width cells, row after row, from firstRow on.
using TBandFill = std::function<void(int firstRow, int rows, std::uint8_t *cells)>;
// Packs a plane of width x height cells that fill makes band by band, so that cells that
// exist nowhere as a picture (a picture's XOR with a result not yet made) are packed
// without one. fill runs on several threads at once, each call for a band of its own.
TPackedPlane PackPlaneRows(int width, int height, const TBandFill &fill);

// Writes the cells of one band: rows x width cells, row after row, from firstRow on.
using TBandFill = std::function<void(int firstRow, int rows, std::uint8_t *cells)>;
// The fill that PackPlane packs: the cells of a inside box, XORed with b when given. Both
// pictures must outlive the fill.
TBandFill PictureBandFill(const QImage &a, const QImage *b, const QRect &box);
// Packs a plane of width x height cells that fill makes band by band, so that cells that
// exist nowhere as a picture (a picture's XOR with a result not yet made) are packed
// without one. fill runs on several threads at once, each call for a band of its own.
TPackedPlane PackPlaneRows(int width, int height, const TBandFill &fill);

// The sides of a plane of width x height cells (its rows per band), without bands; null
// sides for no cells.
TPackedPlane PlaneSides(int width, int height);
// The number of bands a plane of these sides has.
int PlaneBandCount(const TPackedPlane &sides);
// Takes one packed band; false stops the packing.
using TBandTake = std::function<bool(QByteArray frame)>;
// Packs as PackPlaneRows does, but hands every band to take as soon as it and the bands
// above it are packed, top band first, one at a time: the plane need not be held whole.
// False when a band could not be packed (no memory) or take stopped the packing.
bool PackPlaneInOrder(int width, int height, const TBandFill &fill, const TBandTake &take);

// Unpacks every band; apply(firstRow, rows, cells) gets the rows of one band (rows x Width
// cells, row after row) and may run on several threads at once for different bands, so it
// must write only those rows. False when a band is damaged: bandsDone then lists which
// bands were applied, so that the caller can take them back.
bool UnpackPlane(const TPackedPlane &plane,
    const std::function<void(int firstRow, int rows, const std::uint8_t *cells)> &apply,
    std::vector<bool> *bandsDone = nullptr);

// XORs the plane into dest at box.topLeft() (rows and columns of the box); with copyTo, the
// resulting rows of the box are copied there as well (same size as dest). All or nothing:
// on a damaged band dest and copyTo are left as they were and false is returned.
bool XorPlaneInto(const TPackedPlane &plane, QImage &dest, const QPoint &at, QImage *copyTo = nullptr);

// The plane as bytes (width, height, rows per band, number of bands, the bands, then the
// bands' sizes, so that a writer can hand on each band as it is packed) and back; the
// reader refuses anything that does not add up, leaving plane untouched.
QByteArray EncodePackedPlane(const TPackedPlane &plane);
bool DecodePackedPlane(const QByteArray &bytes, qsizetype offset, TPackedPlane &plane);
// The same bytes handed to sink piece by piece (no buffer of the whole plane); false when
// sink refused a piece.
bool WritePackedPlane(const TPackedPlane &plane, const std::function<bool(const char *, qint64)> &sink);
// The pieces of that form around the bands: the head for a plane of these sides, and the
// sizes of its frames, top band first.
QByteArray PackedPlaneHead(const TPackedPlane &sides);
QByteArray PackedPlaneSizes(const std::vector<qsizetype> &frameSizes);
// The same form read from in, from its position to its very end (a random-access device:
// a file or a buffer), a band at a time; the same checks as DecodePackedPlane.
bool ReadPackedPlane(QIODevice &in, TPackedPlane &plane);
// The same form and checks, handed over a slice of bands at a time so that no buffer of the
// whole plane is made: sides gets the plane's sides (no bands) before take is first called;
// each slice is a plane of the same width and rows per band whose first row is firstRow of
// the whole. False when the form does not add up or take returned false; the slices
// already taken stay taken.
bool ReadPackedPlaneSlices(QIODevice &in, TPackedPlane &sides, int bandsPerSlice,
    const std::function<bool(const TPackedPlane &slice, int firstRow)> &take);
