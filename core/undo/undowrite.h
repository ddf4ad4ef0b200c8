#pragma once
// The background write of a large step: the two packed pictures of a whole-picture step of
// a new size, or the packed cells of a cell-difference step. They go to their temporary
// files on a thread of their own while the step keeps them in memory, so that the command
// does not wait for the disk and the step replays from memory meanwhile. A write that
// fails (the disk filled up, the folder went away) leaves no file: the step simply stays
// in memory, and nothing is lost. A step freed while its write runs stops the write at its
// next band and waits for it, so closing a document writes nothing more.

#include "core/undo/undofiles.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TStepFileWrite {
public:
    TStepFileWrite(std::shared_ptr<const TPackedPicture> after, const QString &afterFile,
        std::shared_ptr<const TPackedPicture> before, const QString &beforeFile);
    TStepFileWrite(std::shared_ptr<const TPackedPlane> cells, const QString &cellsFile);
    // Cancels the write and waits for its thread.
    ~TStepFileWrite();
    TStepFileWrite(const TStepFileWrite &) = delete;
    TStepFileWrite &operator=(const TStepFileWrite &) = delete;

    // True once the thread has ended, either way; never waits.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    // Waits for the thread; true when both files are whole in place.
    bool Wait();
    // Stops the write at its next band (a stopped write leaves no file) and waits.
    void Cancel();

private:
    // Runs write(cancel) on the thread; on failure every one of files is removed.
    using TWriteJob = std::function<bool(const std::atomic<bool> *cancel)>;
    void start(TWriteJob write, QStringList files);

    std::atomic<bool> m_cancel { false };
    std::atomic<bool> m_finished { false };
    bool m_written = false; // set by the thread before m_finished
    std::thread m_thread;
};

// A file written on a thread of its own from pieces handed over in order while they are
// still being made (the bands of a plane as they are packed), with no more than a bounded
// number of bytes waiting for the disk: a large file is made without ever being held whole.
// The file goes into place only when Finish is called and every piece was written; a
// write abandoned (freed before Finish) or failed leaves no file.
class TQueuedFileWrite {
public:
    TQueuedFileWrite(const QString &fileName, std::size_t queueBytes);
    ~TQueuedFileWrite();
    TQueuedFileWrite(const TQueuedFileWrite &) = delete;
    TQueuedFileWrite &operator=(const TQueuedFileWrite &) = delete;

    // Hands on the next piece, first waiting while the queue is full. False once the write
    // has failed: the piece is dropped, and so are all that follow.
    bool Push(QByteArray piece);
    // No more pieces: waits for the last to be written; true when the file is whole in place.
    bool Finish();

private:
    void run(const QString &fileName);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    std::size_t m_queued = 0; // bytes queued or being written
    const std::size_t m_limit;
    bool m_closed = false; // Finish was called
    bool m_abandoned = false; // freed before Finish
    bool m_ended = false; // the thread is done, either way
    bool m_written = false;
    std::thread m_thread;
};
