// The background write of a large whole-picture step.
#include "core/undo/undowrite.h"

#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/settings/uitexts.h"

#include <QFile>

#include <system_error>
#include <utility>

// The after picture is written first and the before picture only if that succeeded, so a failure
// can leave at most one of the two files, which start then removes.
TStepFileWrite::TStepFileWrite(std::shared_ptr<const TPackedPicture> after, const QString &afterFile,
    std::shared_ptr<const TPackedPicture> before, const QString &beforeFile)
{
    // The lambda holds its own shared pointers, so the packed pictures stay alive for the thread
    // even after the step resets its own.
    start(
        [after = std::move(after), afterFile, before = std::move(before), beforeFile](
            const std::atomic<bool> *cancel) {
            return WritePackedUndoPicture(*after, afterFile, nullptr, cancel)
                && WritePackedUndoPicture(*before, beforeFile, nullptr, cancel);
        },
        { afterFile, beforeFile });
}

TStepFileWrite::TStepFileWrite(std::shared_ptr<const TPackedPlane> cells, const QString &cellsFile)
{
    start([cells = std::move(cells), cellsFile](
              const std::atomic<bool> *cancel) { return WriteUndoPlane(*cells, cellsFile, nullptr, cancel); },
        { cellsFile });
}

void TStepFileWrite::start(TWriteJob write, QStringList files)
{
    // The work captures this; the destructor cancels and joins, so the thread never runs past the
    // object's life.
    auto work = [this, write = std::move(write), files = std::move(files)] {
        const bool written = write(&m_cancel);
        // Half a pair is no step: the one file that went into place goes again.
        if (!written)
            for (const QString &file : files)
                QFile::remove(file);
        // m_written is set before the release store, so a caller that sees Finished() true, or
        // joins, reads the final value.
        m_written = written;
        m_finished.store(true, std::memory_order_release);
    };
    try {
        m_thread = std::thread(work);
    } catch (const std::system_error &) {
        // Run here, the thread is left unjoinable, and Wait just returns m_written.
        work(); // no thread to be had: the files are written here
    }
}

TStepFileWrite::~TStepFileWrite()
{
    Cancel();
}

bool TStepFileWrite::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_written;
}

void TStepFileWrite::Cancel()
{
    // A relaxed store is enough: the join in Wait orders everything the thread did.
    m_cancel.store(true, std::memory_order_relaxed);
    Wait();
}

TQueuedFileWrite::TQueuedFileWrite(const QString &fileName, std::size_t queueBytes)
    : m_limit(queueBytes)
{
    try {
        m_thread = std::thread([this, fileName] { run(fileName); });
    } catch (const std::system_error &) {
        m_ended = true; // no thread to be had: every piece is refused
    }
}

TQueuedFileWrite::~TQueuedFileWrite()
{
    {
        const std::lock_guard lock(m_lock);
        // After Finish the thread has already been joined, so only a write never finished is
        // marked abandoned.
        m_abandoned = !m_closed;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TQueuedFileWrite::run(const QString &fileName)
{
    const bool written = WriteFileStreamed(fileName, [this](const TFileSink &sink, QString *why) {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(m_lock);
                // Abandonment is checked before the queue, so pieces still waiting are dropped;
                // closed with an empty queue means every piece was written.
                m_changed.wait(lock, [this] { return !m_pieces.empty() || m_closed || m_abandoned; });
                if (m_abandoned)
                    return Fail(why, GetUiMessage(UiKey::String::UndoStepDamaged));
                if (m_pieces.empty())
                    return true;
                piece = std::move(m_pieces.front());
                m_pieces.pop_front();
            }
            // The sink runs outside the lock, so Push can queue the next piece while this one is
            // written.
            const bool ok = sink(piece.constData(), piece.size());
            {
                // The piece counts against the queue until it is written and let go.
                const std::lock_guard lock(m_lock);
                m_queued -= std::size_t(piece.size());
                piece = QByteArray();
            }
            m_changed.notify_all();
            if (!ok)
                return false;
        }
    });
    {
        const std::lock_guard lock(m_lock);
        m_written = written;
        // With m_ended set, any Push waiting or still to come returns false at once.
        m_ended = true;
        m_pieces.clear();
        m_queued = 0;
    }
    m_changed.notify_all();
}

bool TQueuedFileWrite::Push(QByteArray piece)
{
    {
        std::unique_lock lock(m_lock);
        // The limit is checked before the piece is added, so the queue can pass it by one piece:
        // at 31 MiB queued, a 2 MiB band is still taken.
        m_changed.wait(lock, [this] { return m_ended || m_queued < m_limit; });
        if (m_ended)
            return false;
        m_queued += std::size_t(piece.size());
        m_pieces.push_back(std::move(piece));
    }
    m_changed.notify_all();
    return true;
}

bool TQueuedFileWrite::Finish()
{
    {
        const std::lock_guard lock(m_lock);
        m_closed = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Read only after the join, so the thread's final m_written is seen.
    return m_written;
}
