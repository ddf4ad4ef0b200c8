#pragma once
// Small helpers shared by the tests.

#include "core/palette/palette.h"
#include "core/settings/inifile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// A small repeatable noise source (a linear congruential generator): the same seed gives the
// same values on every machine and standard library, which the standard distributions do not.
class TTestNoise {
public:
    explicit TTestNoise(std::uint32_t seed)
        : m_state(seed)
    {
    }
    // The next whole 32-bit state; its high bits are the most random.
    std::uint32_t Word()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state;
    }
    // The next value 0 .. 255 (the top byte of the state).
    std::uint32_t operator()() { return Word() >> 24; }

private:
    std::uint32_t m_state;
};

// An 8-bit picture from rows of colour indexes (row 0 = top) with the given palette.
QImage MakePicture(std::initializer_list<std::vector<int>> rows, const TPalette256 &palette);
QImage MakePicture(std::initializer_list<std::vector<int>> rows);
// The rows of colour indexes of an 8-bit picture.
std::vector<std::vector<int>> PictureRows(const QImage &img);
// A palette where entry i is (i, i, i).
TPalette256 GreyPalette();
// An 8-bit picture of width x height cells of index 0 over cells the caller holds (rows
// 4-byte aligned): while `cells` lives, no other picture can be given their address, so a
// picture showing that address has these cells. `cells` must outlive the picture.
QImage PictureOverCells(std::vector<uchar> &cells, int width, int height, const TPalette256 &palette);
// Reads or writes a whole file.
QByteArray ReadAll(const QString &path);
bool WriteAll(const QString &path, const QByteArray &bytes);
// Sets a file's modification time to the given number of seconds ago.
bool AgeFile(const QString &path, int seconds);
// Runs fn in a thread and tells whether it returned without waiting on the FIFO. The
// result is false as soon as the thread waits in an open or a read of the FIFO that only a
// writer could end, however long fn would otherwise take; the FIFO is then opened and
// closed for writing, which frees the reader. ms only guards against a call that hangs on
// anything else: it is false too when fn has not returned by then.
bool ReturnsWithoutBlockingOn(const QString &fifo, const std::function<void()> &fn, int ms = 60000);
// Counts the parses and writes of ini files between its creation and a call.
struct IniCounts {
    std::uint64_t parses = TIniFile::ParseCount(), saves = TIniFile::SaveCount();
    std::uint64_t parsed() const { return TIniFile::ParseCount() - parses; }
    std::uint64_t saved() const { return TIniFile::SaveCount() - saves; }
};
// Hex bytes such as "0A 1B ff" to bytes.
QByteArray Hex(const char *text);

// A 64 KiB tmpfs mounted on a temporary folder, for saves on a full disk. Mounting needs
// root; when it cannot be mounted, IsMounted() is false and Why() says why.
class TSmallDisk {
public:
    TSmallDisk();
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk &) = delete;
    TSmallDisk &operator=(const TSmallDisk &) = delete;
    bool IsMounted() const { return m_mounted; }
    QString Why() const { return m_why; }
    QString FilePath(const QString &name) const;
    // Fills every free byte with a filler file; true when the disk is full.
    bool Fill();
    // The names in the disk's root folder.
    QStringList Entries() const;

private:
    QString m_path;
    bool m_mounted = false;
    QString m_why;
};

// Mounts the file `source` over the file `target` (a name that cannot be renamed or
// replaced while mounted); false when it cannot (not root). UnmountFile undoes it.
bool BindMountFile(const QString &source, const QString &target);
void UnmountFile(const QString &target);

// Runs fn on a thread and waits at most `seconds`; a call still running then (blocked on a
// FIFO, reading an endless device) stops the whole test program with a message, since
// such a call cannot be cancelled.
void RunWithin(int seconds, const char *what, const std::function<void()> &fn);

// Removes what folder holds, whatever the bytes of the names (QTemporaryDir cannot remove
// names that are not UTF-8); the folder itself stays.
void EmptyFolderByBytes(const QString &folder);
