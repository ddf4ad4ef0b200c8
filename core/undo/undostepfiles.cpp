// The undo store's temporary files: their names, the packed cells of large steps sent to
// a file, and the background writes settling into their final form.
#include "core/undo/undo.h"

#include "core/settings/sharedstate.h"
#include "core/undo/undowrite.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

QString TUndo::tempFileName(int stepNo, bool before) const
{
    // Without the private temporary folder there is no safe place: no name at all.
    if (Folders().ScanImgPath.isEmpty())
        return QString();
    // The document number and the step number are separated so that no two pairs give
    // the same name.
    return Folders().ScanImgPath + QString::number(m_docNo) + QLatin1Char('_') + QString::number(stepNo)
        + QLatin1Char(before ? '1' : '0') + QStringLiteral(".tmp");
}

QString TUndo::cellsFileName(std::uint64_t serial) const
{
    if (Folders().ScanImgPath.isEmpty())
        return QString();
    // The letter keeps these names apart from the pictures' and palettes' (digits only).
    return Folders().ScanImgPath + QString::number(m_docNo) + QLatin1Char('_') + QString::number(serial)
        + QStringLiteral("c.tmp");
}

void TUndo::fileLargeCells(TUndoData &step)
{
    if (!step.Packed || step.Packed->PackedBytes() <= MemoryStepBytes)
        return;
    // Named by the serial addStep is about to give the step: unique within the store.
    const QString file = cellsFileName(m_recorded + 1);
    // Without a folder the cells simply stay in memory.
    if (file.isEmpty())
        return;
    // As for pictures: no more than one large step is held in memory beyond the limit.
    FinishFileWrites();
    step.PackedFile = file;
    step.Writing = std::make_shared<TStepFileWrite>(step.Packed, file);
}

namespace {

// A step whose write has ended keeps its files and lets its pictures or packed cells go (the
// plane's sides stay, to tell the cells' box), or, when the write failed, stays in memory
// without files. True when it let them go.
bool settleWrite(TUndoData &step)
{
    const bool written = step.Writing->Wait();
    step.Writing.reset();
    if (!step.PackedFile.isEmpty()) {
        if (written) {
            auto sides = std::make_shared<TPackedPlane>();
            sides->Width = step.Packed->Width;
            sides->Height = step.Packed->Height;
            sides->RowsPerBand = step.Packed->RowsPerBand;
            step.Packed = std::move(sides);
        } else {
            step.PackedFile.clear();
        }
        return written;
    }
    if (written) {
        step.AfterPicture.reset();
        step.BeforePicture.reset();
    } else {
        step.AfterFile.clear();
        step.BeforeFile.clear();
    }
    return written;
}

// The packed bands are many blocks of a few hundred kilobytes, made on the packing threads:
// the allocator keeps them for reuse when they are freed, and the memory of a large step
// would stay with the process after its files took it. It goes back to the system here.
void handBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void TUndo::settleFileWrites(bool wait)
{
    bool freed = false;
    for (TUndoStepList *list : { &UndoSteps, &RedoSteps })
        for (TUndoStep &s : *list)
            if (s->Writing && (wait || s->Writing->Finished()))
                freed = settleWrite(*s) || freed;
    if (freed)
        handBackFreedMemory();
}

void TUndo::FinishFileWrites()
{
    settleFileWrites(true);
}
