// The weave and the pattern the library browsers hand to a grid, which the picked-weave and
// picked-pattern tools keep, and the floats the picked-weave tool marks in the picture.
#include "editor/tools/toolbox.h"

#include "editor/grid/patterngrid.h"
#include "editor/tools/pickedgridtools.h"

void TGridToolBox::SelectTableTool(const TWeaveArray &weave, const QString &fileName)
{
    // The weave and its file are handed to the tool before it becomes the draw tool, so the tool
    // holds them from its first use.
    As<TPickedWeaveTool>(TToolId::PickedWeave).Pick(weave, fileName);
    SetDrawTool(TToolId::PickedWeave);
}

void TGridToolBox::SelectStringTool(const QImage &pattern, const QString &fileName)
{
    As<TPickedPatternTool>(TToolId::PickedPattern).Pick(pattern, fileName);
    SetDrawTool(TToolId::PickedPattern);
}

// These getters return references held by the tools themselves.
const TWeaveArray &TGridToolBox::PickedWeave()
{
    return As<TPickedWeaveTool>(TToolId::PickedWeave).Weave();
}

const QString &TGridToolBox::PickedWeaveFile()
{
    return As<TPickedWeaveTool>(TToolId::PickedWeave).FileName();
}

const QImage &TGridToolBox::PickedPattern()
{
    return As<TPickedPatternTool>(TToolId::PickedPattern).Pattern();
}

const QString &TGridToolBox::PickedPatternFile()
{
    return As<TPickedPatternTool>(TToolId::PickedPattern).FileName();
}

void TGridToolBox::ReportPickedTool(const TFloatMarking *marking, const QString &message)
{
    // Nothing is sent without a callback, or when there is neither a marking nor a message.
    if (m_pickedToolReport && (marking || !message.isEmpty()))
        m_pickedToolReport(marking, message);
}

void TGridToolBox::SetFloatMarking(const TFloatsArray &floats)
{
    m_floatMarking = floats;
    // This stores the whole-picture change count, which PutBackFloatMarking compares before
    // restoring any cell.
    m_floatMarkingWholeChanges = m_grid.WholePictureChanges();
    // The counter rises on every set and forget, so a reader can tell that the marking changed.
    ++m_floatMarkingNo;
}

void TGridToolBox::ForgetFloatMarking()
{
    m_floatMarking = TFloatsArray();
    ++m_floatMarkingNo;
}

void TGridToolBox::PutBackFloatMarking()
{
    if (m_floatMarking.isEmpty())
        return;
    QImage &picture = m_grid.Picture();
    const QImage &ref = m_grid.RefBitmap();
    // After a whole-picture change or a size mismatch, the reference pixels no longer match, so
    // nothing is copied, yet the marking is still forgotten.
    if (m_floatMarkingWholeChanges == m_grid.WholePictureChanges() && ref.size() == picture.size()) {
        for (const TFloatRun &r : m_floatMarking) {
            if (r.Line < 0 || r.Line >= picture.width() || r.Start < 0 || r.End >= picture.height())
                continue;
            for (int y = r.Start; y <= r.End; ++y)
                picture.scanLine(y)[r.Line] = ref.constScanLine(y)[r.Line];
        }
        m_grid.View().RebuildReducedView();
        m_grid.Repaint();
    }
    ForgetFloatMarking();
    if (m_floatMarkingGone)
        m_floatMarkingGone();
}
