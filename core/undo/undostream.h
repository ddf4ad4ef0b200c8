#pragma once
// Packing a large plane straight into a temporary file: the bands stay in memory while they
// are few enough to be kept there; past that, all of them go to the file on a writer
// thread as they are packed, so that the packed plane is never held whole beside the
// pictures it was packed from.

#include "core/undo/undopack.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

struct TPlaneDestination {
    std::size_t KeepBytes = 0; // packed bytes kept in memory at most
    QString FileName; // where the bands go past KeepBytes; none: all stay in memory
    QByteArray Head; // what the file holds before the plane's own form
};

// Packs the width x height cells that fill makes (see PackPlaneInOrder) into plane. While the
// bands come to to.KeepBytes or less they stay in plane (inFile false); past that, with a file
// name given, every band goes to the file behind to.Head in the plane's own form, and plane
// keeps its sides only (inFile true). When the file cannot be written whole (the disk is
// full, the folder went away) the cells are packed once more, into memory: nothing is lost.
// False when a band could not be packed (no memory).
bool PackPlaneToFile(int width, int height, const TBandFill &fill, const TPlaneDestination &to,
    TPackedPlane &plane, bool &inFile);
