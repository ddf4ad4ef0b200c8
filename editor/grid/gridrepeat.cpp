// The repeat view of the pattern grid: the picture shown tiled by its repeat layout, the
// outline of one unit, and the repeat state the main window shows.
#include "editor/grid/gridrepeat.h"

#include "editor/grid/patterngrid.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"
#include "editor/shapes/rectangletool.h"
#include "editor/technique/repeatcomposer.h"

#include <algorithm>
#include <cstring>

namespace {

// True when every cell of old is shown unchanged at the same place in composed: switching
// from old to composed then loses nothing.
bool reproduces(const QImage &old, const QImage &composed)
{
    if (old.isNull())
        return true;
    if (composed.isNull() || old.width() > composed.width() || old.height() > composed.height())
        return false;
    for (int y = 0; y < old.height(); ++y)
        if (std::memcmp(old.constScanLine(y), composed.constScanLine(y), std::size_t(old.width())) != 0)
            return false;
    return true;
}

} // namespace

TRepeatPic &TGridRepeat::repeat() const
{
    return m_grid.m_repeatInfo;
}

void TGridRepeat::SetRepeatInfo(const TRepeatPic &info)
{
    repeat().UnitWidth = info.UnitWidth;
    repeat().UnitHeight = info.UnitHeight;
    repeat().HorzCount = info.HorzCount;
    repeat().VertCount = info.VertCount;
    CopyRotateArray(info.Rotate, repeat().Rotate);
    repeat().Offsets = info.Offsets.copy();
    repeat().Value1 = info.Value1;
    repeat().Value2 = info.Value2;
}

void TGridRepeat::SetRepeatDisplayOn(bool on)
{
    repeat().Flags[0] = on ? 1 : 0;
    SetRepeatDisplay(repeat().Flags[2] != 0);
}

int TGridRepeat::RepeatState() const
{
    if (!repeat().Flags[0])
        return 0;
    return (repeat().Flags[1] ? 2 : 3) + (repeat().Flags[2] ? 2 : 4);
}

void TGridRepeat::clearRepeatFrame()
{
    m_grid.m_repeatFrameObject->Clear();
}

bool TGridRepeat::RepeatViewShown() const
{
    return repeat().Flags[1] != 0;
}

const TRectangleLine &TGridRepeat::RepeatFrameObject() const
{
    return *m_grid.m_repeatFrameObject;
}

TRect TGridRepeat::RepeatFrame() const
{
    const TRectangleLine &frame = *m_grid.m_repeatFrameObject;
    if (frame.GetPointCount() < 2)
        return {};
    const TPoint a = frame.Vertex(0).Point(), b = frame.Vertex(1).Point();
    return { a.X, a.Y, b.X, b.Y };
}

void TGridRepeat::SetRepeatDisplay(bool show)
{
    repeat().Flags[2] = show ? 1 : 0;
    clearRepeatFrame();
    if (show && repeat().Flags[0] && repeat().UnitWidth > 0 && repeat().UnitHeight > 0) {
        // The vertices are cells, but AddPoint takes points of the (possibly reduced)
        // view: they go in at the scale 1, so that no rounding moves the corners.
        TRectangleLine &frame = *m_grid.m_repeatFrameObject;
        frame.SetScaleX(1.0);
        frame.SetScaleY(1.0);
        frame.AddPoint({ 0, 0 });
        frame.AddPoint({ repeat().UnitWidth - 1, repeat().UnitHeight - 1 });
        frame.SetScaleX(m_grid.View().ScaleX());
        frame.SetScaleY(m_grid.View().ScaleY());
        frame.SetMode(TDrawMode::Ready);
    }
    m_grid.Repaint();
    m_grid.NotifyMainWindow();
}

void TGridRepeat::ResetRepeatInfo()
{
    ResetRepeatSize();
    repeat().Value1 = TMergePic::PlainGrid;
    repeat().Rotate = TRotateArray();
    repeat().Offsets = TPicOffSetArray();
    repeat().Value2 = 0;
    m_grid.Repaint();
    m_grid.NotifyMainWindow();
}

void TGridRepeat::ResetRepeatSize()
{
    UpdateRepeatSize();
    repeat().HorzCount = 1;
    repeat().VertCount = 1;
    repeat().Flags[0] = repeat().Flags[1] = repeat().Flags[2] = 0;
    clearRepeatFrame();
}

void TGridRepeat::UpdateRepeatSize()
{
    repeat().UnitWidth = m_grid.m_picture.width();
    repeat().UnitHeight = m_grid.m_picture.height();
}

// The unit is the top-left block of the recorded picture, cut to the picture where the
// layout names a larger unit.
QImage TGridRepeat::repeatUnit() const
{
    const int w = std::clamp(int(repeat().UnitWidth), 1, std::max(1, m_grid.m_refBitmap.width()));
    const int h = std::clamp(int(repeat().UnitHeight), 1, std::max(1, m_grid.m_refBitmap.height()));
    return m_grid.m_refBitmap.copy(0, 0, w, h);
}

bool TGridRepeat::composeRepeat(const QImage &unit, QImage &composed, QString *error)
{
    TMergePic composer;
    composer.SetUnitPicture(unit);
    composer.SetRepeatInfo(repeat());
    if (!composer.Compose(repeat().Value1, repeat().Value2, repeat().Rotate, error))
        return false;
    // The recorder copies edits into the repeats by these offsets: they follow the
    // picture actually shown.
    repeat().Offsets = composer.Offsets().copy();
    composed = composer.TakeResult();
    return true;
}

bool TGridRepeat::SetRepeatView(bool show, QString *error)
{
    TRepeatPic &rep = repeat();
    if ((rep.Flags[1] != 0) == show)
        return true;
    if (show && rep.HorzCount <= 1 && rep.VertCount <= 1) {
        rep.Flags[1] = 1;
        SetRepeatDisplay(rep.Flags[2] != 0);
        return true;
    }
    if (m_grid.m_refBitmap.isNull()) {
        rep.Flags[1] = show ? 1 : 0;
        return true;
    }
    m_grid.Floating().DropFloatingObjects();
    const QImage unit = repeatUnit();
    QImage composed;
    QString why;
    const bool composedOk = composeRepeat(unit, composed, &why);
    if (show && !composedOk)
        return Fail(error, why);

    // The picture shown now must come back from the new one, or be kept in an undo step:
    // a layout composed in place and then edited outside its first unit holds cells
    // that neither the unit nor a new composition gives back.
    const bool keepOld = !composedOk || !reproduces(m_grid.m_refBitmap, composed);
    const QImage oldPicture = m_grid.m_picture;
    m_grid.m_picture = show ? composed : unit;
    if (keepOld && !m_grid.SaveImageUndoStep(error)) {
        m_grid.m_picture = oldPicture;
        return false;
    }
    rep.Flags[1] = show ? 1 : 0;
    if (keepOld)
        m_grid.m_undoStore->UpdateTopState();
    else if (show)
        m_grid.m_modified = true; // the document now holds the composed picture
    m_grid.RebuildDisplayBitmap();
    m_grid.RefreshView();
    SetRepeatDisplay(rep.Flags[2] != 0);
    return true;
}

bool TGridRepeat::ApplyRepeatLayout(const QImage &composed, const TRepeatPic &layout, QString *error)
{
    if (composed.isNull() || composed.format() != QImage::Format_Indexed8 || m_grid.m_picture.isNull())
        return Fail(error, GetUiMessage(UiKey::String::InputDateError));
    m_grid.Floating().DropFloatingObjects();
    const bool settingsStep = repeat().Flags[1] == 0 && reproduces(m_grid.m_picture, composed);
    const QImage oldPicture = m_grid.m_picture;
    if (settingsStep) {
        // With the view hidden the picture is the unit: Undo takes it back by this size.
        UpdateRepeatSize();
        m_grid.m_undoStore->SaveStateStep();
        m_grid.m_picture = composed;
    } else {
        m_grid.m_picture = composed;
        if (!m_grid.SaveImageUndoStep(error)) {
            m_grid.m_picture = oldPicture;
            return false;
        }
    }
    SetRepeatInfo(layout);
    repeat().Flags[0] = 1;
    repeat().Flags[1] = 1;
    m_grid.RebuildDisplayBitmap();
    m_grid.RefreshView();
    SetRepeatDisplayOn(true);
    m_grid.m_undoStore->UpdateTopState();
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
    return true;
}
