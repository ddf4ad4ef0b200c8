// The pattern grid's side of the project file: writing the document and taking in what
// a project file gave.
#include "editor/grid/patterngridproject.h"

#include "core/base/error.h"
#include "core/base/filewrite.h"
#include "core/base/messages.h"
#include "core/settings/uitexts.h"
#include "editor/grid/patterngrid.h"

const TMesh &TPatternGrid::DocumentRecord() const
{
    static const TMesh noDocument;
    return m_documentRecord ? *m_documentRecord : noDocument;
}

namespace {

// A file holds one repeat unit: the tiled view is never written.
bool readyToWrite(TPatternGrid &grid, QString *error)
{
    if (grid.Picture().isNull())
        return Fail(error, GetUiMessage(UiKey::String::ProjectNoPicture));
    return grid.Repeat().SetRepeatView(false, error);
}

} // namespace

// Streamed from the picture's rows: no buffer of the whole file is made.
bool WriteProjectFile(TPatternGrid &grid, const QString &fileName, QString *error)
{
    if (!readyToWrite(grid, error))
        return false;
    return WriteFileStreamed(
        fileName,
        [&](const TFileSink &sink, QString *why) {
            return WriteProjectContent(
                grid.DocumentRecord(), grid.Picture(), grid.RepeatDisplayValues(), sink, why);
        },
        error);
}

bool EncodeGridProject(TPatternGrid &grid, const TMesh &mesh, QByteArray &bytes, QString *error)
{
    return readyToWrite(grid, error)
        && EncodeProjectFile(mesh, grid.Picture(), grid.RepeatDisplayValues(), bytes, error);
}

bool WriteGridProject(TPatternGrid &grid, const TMesh &mesh, const TFileSink &sink, QString *error)
{
    return readyToWrite(grid, error)
        && WriteProjectContent(mesh, grid.Picture(), grid.RepeatDisplayValues(), sink, error);
}

void ApplyProjectRecord(const TProjectRecord &record, TPatternGrid &grid, TMesh &document)
{
    grid.SetDensity({ record.Mesh.WarpDensity, record.Mesh.WeftDensity });
    grid.takeLoadedPicture(record.Picture);
    grid.SetRepeatDisplayValues(record.PieceLayout);
    if (grid.OwnsPicture())
        SendPatternMergeState();
    document = record.Mesh;
    document.Picture = &grid.Picture();
    document.LayerCount = std::max(record.PieceLayout[2], 1);
}
