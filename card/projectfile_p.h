#pragma once
// TStreamedPicture: the picture read ahead, and the constants and steps the project file's
// (.OVY) version readers and legacy reader share; not part of the file's interface.

#include "card/projectfile.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ProjectRead {

constexpr int HeaderSize = 8;
constexpr int BlockSize = 48;
constexpr qint64 LegacyTablesOffset = 132;

// Counts are kept through their low 16 bits.
qint64 count16(TByteReader &in);
// Fails with the message of a damaged file.
bool damaged(const TByteReader &, QString *error);

// A picture the file reader decoded straight from the file: the bytes handed to the
// layout readers then lack its image, which stood at Offset.
struct TStreamedPicture {
    qint64 Offset = -1;
    QImage Picture;
};

// The picture at the reader's position: the streamed one when it stood there.
bool takePicture(TByteReader &in, QImage &picture, QString *error, const TStreamedPicture *streamed);
// The 48-byte block of counts and densities.
void takeBlock(TByteReader &in, TMesh &m);
// The name lines of a text: lines end at CR LF, a lone CR or a lone LF; a final line break
// adds no empty line.
QStringList splitNameLines(const std::uint8_t *p, qint64 n);
// The repeat counts and sizes a document needs; densities that cannot give a cell shape
// become 32.0 both, as the legacy layout's missing densities do.
bool settleRecord(TProjectRecord &rec, QString *error);
// True when the table holds rows of the picture's height.
bool rowsFitPicture(const TWeaveArray &table, int height);

// The legacy layout from offset 0.
bool readLegacy(TByteReader &in, const QStringList &weaveFolders, TProjectRecord &record, QString *error,
    const TStreamedPicture *streamed);

} // namespace ProjectRead
