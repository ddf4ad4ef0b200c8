// The background write of a large whole-picture step.
#include "core/undo/undowrite.h"

#include <QFile>

#include <system_error>
#include <utility>

TStepFileWrite::TStepFileWrite(std::shared_ptr<const TPackedPicture> after, const QString &afterFile,
    std::shared_ptr<const TPackedPicture> before, const QString &beforeFile)
{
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
    auto work = [this, write = std::move(write), files = std::move(files)] {
        const bool written = write(&m_cancel);
        // Half a pair is no step: the one file that went into place goes again.
        if (!written)
            for (const QString &file : files)
                QFile::remove(file);
        m_written = written;
        m_finished.store(true, std::memory_order_release);
    };
    try {
        m_thread = std::thread(work);
    } catch (const std::system_error &) {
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
    m_cancel.store(true, std::memory_order_relaxed);
    Wait();
}
