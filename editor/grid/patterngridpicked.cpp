// The weave and the pattern the library browsers hand to a grid: the picked-weave and
// picked-pattern tools keep them.
#include "editor/grid/patterngrid.h"

#include "editor/tools/pickedgridtools.h"
#include "editor/tools/toolbox.h"

// The weave and its file name go to the picked-weave tool before that tool becomes the drawing
// tool; PickedWeave and PickedWeaveFile read them back from the same tool.
void TPatternGrid::SelectTableTool(const TWeaveArray &weave, const QString &fileName)
{
    m_tools->As<TPickedWeaveTool>(TToolId::PickedWeave).Pick(weave, fileName);
    SetDrawTool(TToolId::PickedWeave);
}

void TPatternGrid::SelectStringTool(const QImage &pattern, const QString &fileName)
{
    m_tools->As<TPickedPatternTool>(TToolId::PickedPattern).Pick(pattern, fileName);
    SetDrawTool(TToolId::PickedPattern);
}

const TWeaveArray &TPatternGrid::PickedWeave() const
{
    return m_tools->As<TPickedWeaveTool>(TToolId::PickedWeave).Weave();
}

const QString &TPatternGrid::PickedWeaveFile() const
{
    return m_tools->As<TPickedWeaveTool>(TToolId::PickedWeave).FileName();
}

const QImage &TPatternGrid::PickedPattern() const
{
    return m_tools->As<TPickedPatternTool>(TToolId::PickedPattern).Pattern();
}

const QString &TPatternGrid::PickedPatternFile() const
{
    return m_tools->As<TPickedPatternTool>(TToolId::PickedPattern).FileName();
}

// The report callback runs only when it is set and there is a marking or a non-empty message.
void TPatternGrid::ReportPickedTool(const TFloatMarking *marking, const QString &message)
{
    if (m_pickedToolReport && (marking || !message.isEmpty()))
        m_pickedToolReport(marking, message);
}

// The whole-picture change count is saved with the marking so PutBackFloatMarking can tell whether
// the picture was replaced since; the marking number advances on every set or forget.
void TPatternGrid::SetFloatMarking(const TFloatsArray &floats)
{
    m_floatMarking = floats;
    m_floatMarkingWholeChanges = m_wholePictureChanges;
    ++m_floatMarkingNo;
}

void TPatternGrid::ForgetFloatMarking()
{
    m_floatMarking = TFloatsArray();
    ++m_floatMarkingNo;
}

void TPatternGrid::PutBackFloatMarking()
{
    if (m_floatMarking.isEmpty())
        return;
    // Cells come back from the recorded picture only if no whole-picture change followed the
    // marking and both pictures share one size; otherwise the marking is just forgotten.
    if (m_floatMarkingWholeChanges == m_wholePictureChanges && m_refBitmap.size() == m_picture.size()) {
        for (const TFloatRun &r : m_floatMarking) {
            // A run is column Line, rows Start to End; a run reaching outside the picture is
            // skipped whole.
            if (r.Line < 0 || r.Line >= m_picture.width() || r.Start < 0 || r.End >= m_picture.height())
                continue;
            for (int y = r.Start; y <= r.End; ++y)
                m_picture.scanLine(y)[r.Line] = m_refBitmap.constScanLine(y)[r.Line];
        }
        m_view.RebuildReducedView();
        Repaint();
    }
    // The marking is forgotten on both paths, then the gone callback, if set, is called.
    ForgetFloatMarking();
    if (m_floatMarkingGone)
        m_floatMarkingGone();
}
