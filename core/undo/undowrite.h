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
#include <functional>
#include <memory>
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
