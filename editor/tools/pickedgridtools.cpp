/*
 * Stores the pick handed to each tool and passes each press to the tiling routines, reporting the
 * outcome through the tool box.
 */
#include "editor/tools/pickedgridtools.h"

#include "editor/grid/patterngrid.h"
#include "editor/technique/pickedtools.h"
#include "editor/tools/toolbox.h"
#include "weave/weavearray.h"

void TPickedWeaveTool::Pick(const TWeaveArray &weave, const QString &fileName)
{
    // A copy of its own: the browser's weave may change or go while the tool keeps it.
    m_weave = TWeaveArray();
    CopyWeaveArray(weave, m_weave);
    // A file name is kept only with a non-empty weave, so dropping the pick also drops its name.
    m_fileName = weave.isEmpty() ? QString() : fileName;
}

void TPickedWeaveTool::Press(const TCellEvent &e)
{
    QString message;
    TFloatMarking marking;
    // On success the marking's notice replaces the message; the marking itself is reported only
    // when it holds floats.
    if (TilePickedWeave(m_grid, m_weave, e.Cell, e.Button == TMouseButton::Right, marking, &message))
        message = marking.Notice;
    m_grid.Tools().ReportPickedTool(marking.Floats.isEmpty() ? nullptr : &marking, message);
}

void TPickedPatternTool::Pick(const QImage &pattern, const QString &fileName)
{
    m_pattern = pattern.isNull() ? QImage() : pattern.copy();
    m_fileName = pattern.isNull() ? QString() : fileName;
}

void TPickedPatternTool::Press(const TCellEvent &e)
{
    QString message;
    // The pattern is tiled by its file name, not by the kept picture; success clears the message,
    // so only a failure reports text.
    if (TilePickedPattern(m_grid, m_fileName, e.Cell, e.Button == TMouseButton::Right, &message))
        message.clear();
    m_grid.Tools().ReportPickedTool(nullptr, message);
}
