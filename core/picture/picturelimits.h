#pragma once
// Limits on the pictures the program reads and makes.

#include <QString>
#include <QtGlobal>

// The largest picture the program handles: each side is held as a 16-bit value in the
// project file and the undo records.

constexpr int MaxPictureSide = 65535;

// The memory one decoded picture may take. A picture file is small for the picture it
// announces (a few hundred bytes of PCX or PSD runs, or a PostScript bounding box, can
// claim 65,535 x 65,535 cells), so every decoder compares the size the file declares,
// in the form it decodes to, against this budget before it allocates anything, and
// refuses a larger picture with a message that names its size.
constexpr qint64 PictureMemoryBudget = qint64(1) << 30;

// The budget in force: PictureMemoryBudget, or less where a test lowered it
// (RunState().PictureBudget), so that a picture at the limit stays small.
qint64 PictureBudget();
// The longest picture file Open reads: MaxPictureFileSize, lowered with the budget.
qint64 PictureFileLimit();

// True when a picture of width x height cells at bytesPerCell bytes a cell fits the
// budget; otherwise false with a message that names the size.
bool CheckPictureBudget(qint64 width, qint64 height, int bytesPerCell, QString *error = nullptr);

// True when a pattern of width x height cells may be made: each side 1 to MaxPictureSide,
// its cells within the budget, and its 8-bit BMP file no longer than Open reads, so that
// whatever a command makes is saved and opened again. Every command that makes or enlarges
// a picture asks this before it allocates; false with a message that names the size.
bool CheckPatternSize(qint64 width, qint64 height, QString *error = nullptr);
