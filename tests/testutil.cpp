/*
 * Implements the test helpers: 8-bit pictures built from rows of indexes and read back, whole-file
 * reads and writes, backdated file times, and hex parsing. The Linux-only helpers read /proc to
 * tell whether a thread waits on a FIFO, mount a tiny tmpfs for full-disk saves, bind-mount files,
 * stop the program when a call overruns, and empty folders by raw bytes. ReturnsWithoutBlockingOn
 * and RunWithin both run the callable on a std::thread that captures locals by reference, so
 * neither may return before that thread ends. The mount helpers report failure through their
 * results and need root.
 */
#include "testutil.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

QImage MakePicture(std::initializer_list<std::vector<int>> rows, const TPalette256 &palette)
{
    const int h = int(rows.size());
    // The width comes from the first row: cells past it in longer rows are ignored, and a shorter
    // row makes at() throw.
    const int w = h ? int(rows.begin()->size()) : 0;
    QImage img = NewPicture(w, h, palette);
    int y = 0;
    for (const auto &row : rows) {
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = std::uint8_t(row.at(x));
        ++y;
    }
    return img;
}

QImage MakePicture(std::initializer_list<std::vector<int>> rows)
{
    return MakePicture(rows, GreyPalette());
}

QImage PictureOverCells(std::vector<uchar> &cells, int width, int height, const TPalette256 &palette)
{
    // Rounds the width up to a multiple of 4, e.g. width 5 gives a stride of 8, so every row
    // starts 4-byte aligned.
    const qsizetype stride = (qsizetype(width) + 3) / 4 * 4;
    // Every cell becomes index 0; the returned QImage only points at this storage and does not own
    // it.
    cells.assign(std::size_t(stride) * std::size_t(height), 0);
    QImage img(cells.data(), width, height, stride, QImage::Format_Indexed8);
    SetBitmapPalette(img, palette);
    return img;
}

std::vector<std::vector<int>> PictureRows(const QImage &img)
{
    std::vector<std::vector<int>> out(img.height(), std::vector<int>(img.width()));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out[y][x] = img.constScanLine(y)[x];
    return out;
}

TPalette256 GreyPalette()
{
    TPalette256 p;
    for (int i = 0; i < 256; ++i)
        p[i] = { std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0 };
    return p;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure even though the file was opened.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool AgeFile(const QString &path, int seconds)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Both the access time and the modification time become now minus `seconds`; flags 0 follows a
    // symbolic link.
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

namespace {
// Whether thread tid waits, in a call that only a writer can end, on the FIFO of the given
// name and identity: an open for reading without O_NONBLOCK while the FIFO has a reader
// (the one waiting in that open), or a read without O_NONBLOCK from a descriptor of the
// FIFO. The kernel shows the call a waiting thread is in, with its arguments; a thread
// that is not waiting shows "running".
bool waitsOnFifo(pid_t tid, const QByteArray &fifo, const struct stat &fifoId)
{
    QFile calls(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
    if (!calls.open(QIODevice::ReadOnly))
        return false;
    // The file holds the call number, then its arguments in hex, then two more fields; a thread
    // outside a call shows "running", so toLong fails and the function returns false.
    const QList<QByteArray> fields = calls.readAll().simplified().split(' ');
    bool ok = false;
    const long call = fields.value(0).toLong(&ok);
    if (!ok || fields.size() < 4)
        return false;
    // Base 0 accepts the "0x" prefix the kernel writes.
    auto argument = [&](int i) { return fields[1 + i].toULongLong(nullptr, 0); };
    if (call == SYS_read || call == SYS_readv || call == SYS_pread64 || call == SYS_preadv) {
        const int fd = int(argument(0));
        struct stat st { };
        // /proc/self/fd resolves the descriptor to its open file, so device and inode show whether
        // the read is on this FIFO.
        if (::stat(("/proc/self/fd/" + QByteArray::number(fd)).constData(), &st) != 0
            || st.st_dev != fifoId.st_dev || st.st_ino != fifoId.st_ino)
            return false;
        // A read's arguments carry no open flags, so non-blocking mode is read from the descriptor
        // itself.
        const int flags = ::fcntl(fd, F_GETFL);
        return flags >= 0 && !(flags & O_NONBLOCK);
    }
    unsigned long long flags = 0;
    if (call == SYS_openat)
        flags = argument(2);
#ifdef SYS_open
    else if (call == SYS_open)
        flags = argument(1);
#endif
    else
        return false;
    if ((flags & O_NONBLOCK) || (flags & O_ACCMODE) != O_RDONLY)
        return false;
    // Some file is being opened for reading: the FIFO, when the FIFO has a reader.
    const int probe = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A non-blocking write-only open of a FIFO fails when no reader has it open, so success means
    // some reader is present.
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}
} // namespace

bool ReturnsWithoutBlockingOn(const QString &fifo, const std::function<void()> &fn, int ms)
{
    const QByteArray name = QFile::encodeName(fifo);
    struct stat fifoId { };
    if (::stat(name.constData(), &fifoId) != 0 || !S_ISFIFO(fifoId.st_mode))
        return false;
    std::atomic<bool> returned { false };
    std::atomic<pid_t> tid { 0 };
    // Captures by reference; the join below keeps `returned`, `tid` and `fn` alive until the
    // thread ends.
    std::thread worker([&] {
        tid = ::gettid();
        fn();
        returned = true;
    });
    // The verdict is what the thread does, not how long it takes: the guard only ends a
    // call that hangs on something else than the FIFO.
    const QDeadlineTimer guard(ms);
    bool waits = false;
    while (!returned && !waits && !guard.hasExpired()) {
        QThread::msleep(5);
        // A tid of 0 means the thread has not yet recorded its id, so nothing can be checked.
        waits = tid != 0 && !returned && waitsOnFifo(tid, name, fifoId);
    }
    const bool inTime = returned && !waits;
    // Released as often as needed: a blocked reader may open the FIFO again.
    while (!returned) {
        // Opening for writing completes a blocked open for reading, and closing gives a blocked
        // read end of file; O_NONBLOCK keeps this loop from hanging when no reader is there.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QThread::msleep(5);
    }
    worker.join();
    return inTime;
}

QByteArray Hex(const char *text)
{
    QByteArray compact(text);
    compact.replace(' ', "");
    compact.replace('\n', "");
    return QByteArray::fromHex(compact);
}

TSmallDisk::TSmallDisk()
{
    QTemporaryDir parent;
    // The folder must outlive `parent` to serve as the mount point; the destructor removes it.
    parent.setAutoRemove(false);
    m_path = parent.path();
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        m_why = QStringLiteral("cannot mount a small tmpfs (%1); run the tests as root")
                    .arg(qt_error_string(errno));
        QDir().rmdir(m_path);
        return;
    }
    m_mounted = true;
}

TSmallDisk::~TSmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    QDir().rmdir(m_path);
}

QString TSmallDisk::FilePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool TSmallDisk::Fill()
{
    const QByteArray filler = QFile::encodeName(FilePath(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    bool full = false;
    // 1000 blocks of 4096 bytes exceed the 64 KiB disk many times over, so the loop ends on
    // ENOSPC; any other write error keeps it going until the count runs out.
    for (int i = 0; i < 1000 && !full; ++i)
        full = ::write(fd, block.constData(), std::size_t(block.size())) < 0 && errno == ENOSPC;
    // The last block may have fitted in part; fill what is left byte by byte.
    while (full && ::write(fd, "f", 1) == 1) { }
    ::close(fd);
    return full;
}

QStringList TSmallDisk::Entries() const
{
    return QDir(m_path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool BindMountFile(const QString &source, const QString &target)
{
    return ::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr,
               MS_BIND, nullptr)
        == 0;
}

void UnmountFile(const QString &target)
{
    ::umount2(QFile::encodeName(target).constData(), MNT_DETACH);
}

void RunWithin(int seconds, const char *what, const std::function<void()> &fn)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // `finished` is set under the mutex so that the waiting predicate cannot miss it.
    std::thread worker([&] {
        fn();
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        done.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    // If the time runs out, _Exit ends the process without unwinding, because the worker cannot be
    // joined and destroying a joinable std::thread would call std::terminate.
    if (!done.wait_for(lock, std::chrono::seconds(seconds), [&] { return finished; })) {
        std::fprintf(stderr, "FAILED: %s did not return within %d seconds\n", what, seconds);
        std::fflush(stderr);
        std::_Exit(1);
    }
    lock.unlock();
    worker.join();
}

namespace {
int removeEntry(const char *path, const struct stat *, int, struct FTW *ftw)
{
    // Level 0 is the folder itself, which stays; FTW_DEPTH visits a folder's entries before the
    // folder, so remove() finds subfolders already empty.
    if (ftw->level > 0)
        ::remove(path);
    return 0;
}
} // namespace

// FTW_PHYS removes symbolic links themselves rather than following them; the 16 caps the
// descriptors nftw keeps open, not the depth.
void EmptyFolderByBytes(const QString &folder)
{
    ::nftw(QFile::encodeName(folder).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}
