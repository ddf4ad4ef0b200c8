// The background write of a large whole-picture step.
#include "core/undo/undowrite.h"

#include <QFile>

#include <utility>

TStepFileWrite::TStepFileWrite(std::shared_ptr<const TPackedPicture> after, const QString &afterFile,
    std::shared_ptr<const TPackedPicture> before, const QString &beforeFile)
{
    m_thread
        = std::thread([this, after = std::move(after), afterFile, before = std::move(before), beforeFile] {
              const bool written = WritePackedUndoPicture(*after, afterFile, nullptr, &m_cancel)
                  && WritePackedUndoPicture(*before, beforeFile, nullptr, &m_cancel);
              // Half a pair is no step: the one file that went into place goes again.
              if (!written) {
                  QFile::remove(afterFile);
                  QFile::remove(beforeFile);
              }
              m_written = written;
              m_finished.store(true, std::memory_order_release);
          });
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
