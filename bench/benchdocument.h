#pragma once
// A pattern document opened from a file as File > Open opens it, for the benchmarks that
// start from a freshly opened document: its picture is the one the decoder made, and no
// command has used its memory yet.

#include "editor/grid/patterngrid.h"
#include "shell/document.h"

#include <QString>

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {

// A document window's grid and document.
struct TOpenDocument {
    TPatternGrid Grid;
    TDocument Document { Grid };
};

// The document of fileName in a 1920 x 1080 window; null, error saying why, when the file
// does not open.
inline std::unique_ptr<TOpenDocument> OpenDocument(const QString &fileName, QString *error)
{
    auto doc = std::make_unique<TOpenDocument>();
    doc->Grid.View().SetClientSize(1920, 1080);
    if (!doc->Grid.LoadPictureFile(fileName, error))
        return nullptr;
    return doc;
}

// Hands the memory the allocator keeps free back to the system, so that the next document
// is opened into memory the process has not touched, as in a program just started.
inline void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace bench
