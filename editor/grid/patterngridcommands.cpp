// The whole-picture commands of the pattern grid: mirrors, links, flips, quarter turns,
// resizing, cropping, removing blank columns, jump start, clearing, and inserting and
// deleting lines. Each works on one repeat unit (the repeat view is hidden first) and
// records one whole-picture step.
#include "editor/grid/patterngrid.h"

#include "core/base/error.h"
#include "core/palette/regions.h"
#include "core/picture/imageproc.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <cstring>
#include <numbers>

// Recipe C from the notifications on: the whole-picture step holds what turns RefBitmap
// (the picture before) into Picture; then RefBitmap follows Picture and the step takes the
// settings after. A step that cannot be kept refuses the command: the picture comes back.
bool TPatternGrid::finishWholePictureCommand(bool sizeChanged, const TOperationRecord *operation)
{
    // A command that changed nothing (Clear on a blank picture, no blank column to remove)
    // keeps no step and leaves the document as it was.
    if (!sizeChanged && pictureMatchesRef()) {
        Repaint();
        return true;
    }
    if (sizeChanged) {
        RefreshView();
    } else {
        Repaint();
        NotifyRefreshView(1);
    }
    bool recorded = true;
    m_lastUndoError.clear();
    if (operation && operation->Turn)
        m_undoStore->SaveTurnStep(*operation->Turn, operation->Box);
    else if (operation && operation->Stretch)
        recorded = m_undoStore->SaveStretchStep(&m_lastUndoError);
    else
        recorded = SaveWholePictureUndoStep();
    if (!recorded && restorePictureFromRef())
        return false;
    rebuildRefAfterResize();
    UpdateRepeatSize();
    // A step that could not be written must not give its settings to the step before.
    if (recorded)
        m_undoStore->UpdateTopState();
    else
        NotifyMainWindow();
    m_view.RebuildReducedView();
    Repaint();
    return true;
}

bool TPatternGrid::pictureMatchesRef() const
{
    if (m_refBitmap.isNull() || m_refBitmap.size() != m_picture.size()
        || m_refBitmap.format() != m_picture.format() || m_picture.format() != QImage::Format_Indexed8
        || m_refBitmap.colorTable() != m_picture.colorTable())
        return false;
    if (m_refBitmap.constBits() == m_picture.constBits())
        return true;
    const std::size_t w = std::size_t(m_picture.width());
    for (int y = 0, h = m_picture.height(); y < h; ++y)
        if (std::memcmp(m_refBitmap.constScanLine(y), m_picture.constScanLine(y), w) != 0)
            return false;
    return true;
}

bool TPatternGrid::checkResultSize(qint64 width, qint64 height, QString *error)
{
    m_lastRefusal.clear();
    if (CheckPatternSize(width, height, &m_lastRefusal))
        return true;
    return Fail(error, m_lastRefusal);
}

// A grid without a reference copy (one that never recorded a change) has nothing to put
// back: it keeps the change, unrecorded, and false is returned.
bool TPatternGrid::restorePictureFromRef()
{
    if (m_refBitmap.isNull())
        return false;
    const QSize size = m_picture.size();
    m_picture = m_refBitmap;
    RebuildDisplayBitmap();
    if (m_picture.size() != size)
        RefreshView();
    UpdateRepeatSize();
    NotifyMainWindow();
    m_view.RebuildReducedView();
    Repaint();
    return true;
}

bool TPatternGrid::transformPicture(
    const std::function<bool(QImage &picture)> &transform, const TOperationRecord *operation)
{
    m_lastRefusal.clear();
    DropFloatingObjects();
    SetRepeatView(false);
    if (m_picture.isNull())
        return false;
    const QSize before = m_picture.size();
    if (!transform(m_picture))
        return false;
    return finishWholePictureCommand(m_picture.size() != before, operation);
}

bool TPatternGrid::MirrorLeftImage()
{
    return transformPicture(MirrorLeftToRight);
}

bool TPatternGrid::MirrorRightImage()
{
    return transformPicture(MirrorRightToLeft);
}

bool TPatternGrid::MirrorTopImage()
{
    return transformPicture(MirrorTopToBottom);
}

bool TPatternGrid::MirrorBottomImage()
{
    return transformPicture(MirrorBottomToTop);
}

bool TPatternGrid::LinkLeftRight()
{
    return transformPicture(LinkPictureLeftRight);
}

bool TPatternGrid::LinkTopBottom()
{
    return transformPicture(LinkPictureTopBottom);
}

// The selection's box takes in the last column and row of the picture as well: the box is
// clamped to the picture, right and bottom exclusive. Flips and turns are recorded as
// themselves: they are their own (or each other's) inverse and need no cells kept.
// A floating picture takes the flips and turns itself, and nothing is recorded: the piece
// is not part of the picture until it is stamped.
bool TPatternGrid::FlipLeftRight()
{
    if (flipFloatingBitmap(true) || turnFloatingText(-std::numbers::pi))
        return true;
    return flipPicture(TPictureTurn::FlipLeftRight);
}

bool TPatternGrid::FlipTopBottom()
{
    if (flipFloatingBitmap(false) || turnFloatingText(-std::numbers::pi))
        return true;
    return flipPicture(TPictureTurn::FlipTopBottom);
}

bool TPatternGrid::flipPicture(TPictureTurn turn)
{
    TOperationRecord record { turn, {} };
    return transformPicture(
        [&](QImage &picture) {
            record.Box = m_selectionRegion.isEmpty()
                ? TRect { 0, 0, picture.width(), picture.height() }
                : ClampedRegionBox(m_selectionRegion, picture.width(), picture.height());
            if (record.Box.Width() <= 0 || record.Box.Height() <= 0)
                return false;
            if (turn == TPictureTurn::FlipLeftRight)
                FlipRectLeftRight(picture, record.Box);
            else
                FlipRectTopBottom(picture, record.Box);
            return true;
        },
        &record);
}

bool TPatternGrid::turnPicture(TPictureTurn turn)
{
    const double angle = turn == TPictureTurn::HalfTurn ? 180.0
        : turn == TPictureTurn::QuarterLeft             ? 90.0
                                                        : -90.0;
    const TOperationRecord record { turn, {} };
    // A quarter turn swaps the sides: the turned picture may not be one the program can
    // save (its rows are padded differently).
    if (turn != TPictureTurn::HalfTurn && !m_picture.isNull()
        && !checkResultSize(m_picture.height(), m_picture.width()))
        return false;
    return transformPicture(
        [&](QImage &picture) {
            // A half turn works in place; quarter turns read the recorded picture.
            const QImage source = m_refBitmap.size() == picture.size() ? m_refBitmap : picture.copy();
            if (!RotatePictureQuarter(picture, source, angle))
                return false;
            ClearSelectionRegion();
            return true;
        },
        &record);
}

bool TPatternGrid::Rotate180()
{
    if (turnFloatingBitmap(-std::numbers::pi) || turnFloatingText(-std::numbers::pi))
        return true;
    return turnPicture(TPictureTurn::HalfTurn);
}

bool TPatternGrid::Rotate270()
{
    if (turnFloatingBitmap(std::numbers::pi / 2) || turnFloatingText(-std::numbers::pi / 2))
        return true;
    return turnPicture(TPictureTurn::QuarterRight);
}

bool TPatternGrid::Rotate90()
{
    if (turnFloatingBitmap(-std::numbers::pi / 2) || turnFloatingText(std::numbers::pi / 2))
        return true;
    return turnPicture(TPictureTurn::QuarterLeft);
}

// A stretch is recorded as itself: when it shows every cell, it is undone by reading the
// cells back and redone by stretching again, with no cells kept.
bool TPatternGrid::ResizePicture(int newWidth, int newHeight, std::uint8_t mode, QString *error)
{
    if (!checkResultSize(newWidth, newHeight, error))
        return false;
    ClearSelectionRegion();
    TOperationRecord record;
    record.Stretch = mode != 0;
    const bool ok = transformPicture(
        [&](QImage &picture) {
            QImage resized;
            if (!ResamplePicture(resized, m_refBitmap, newWidth, newHeight, m_palette, mode != 0))
                return false;
            picture = resized;
            return true;
        },
        &record);
    if (ok)
        notifyPalette();
    return ok;
}

bool TPatternGrid::RotatePictureByAngle(double angle, QString *error)
{
    if (m_picture.isNull())
        return Fail(error, GetUiMessage(UiKey::String::InputDateError));
    const QSize turned = TurnedPictureSize(m_picture.size(), -angle);
    if (!checkResultSize(turned.width(), turned.height(), error))
        return false;
    ClearSelectionRegion();
    bool tooLarge = false;
    const bool ok = transformPicture([&](QImage &picture) {
        QImage turned;
        if (!::RotatePictureByAngle(turned, picture, 0, angle)) {
            tooLarge = true;
            return false;
        }
        picture = turned;
        return true;
    });
    if (ok)
        return true;
    return Fail(error,
        tooLarge
            ? GetUiMessage(UiKey::String::InputDateError)
            : (m_lastUndoError.isEmpty() ? GetUiMessage(UiKey::String::InputDateError) : m_lastUndoError));
}

bool TPatternGrid::CropToRegion()
{
    DropFloatingObjects();
    SetRepeatView(false);
    QImage cropped;
    if (m_selectionRegion.isEmpty() || !CopyRegionBoxToBitmap(m_picture, cropped, m_selectionRegion))
        return false;
    // The whole picture selected: nothing to crop, nothing recorded.
    const QImage before = m_picture;
    m_picture = cropped;
    if (pictureMatchesRef()) {
        m_picture = before;
        return true;
    }
    RefreshView();
    const bool recorded = SaveWholePictureUndoStep();
    if (!recorded && restorePictureFromRef())
        return false;
    ClearSelectionRegion();
    rebuildRefAfterResize();
    ResetRepeatInfo();
    if (recorded)
        m_undoStore->UpdateTopState();
    else
        NotifyMainWindow();
    m_view.RebuildReducedView();
    Repaint();
    return true;
}

// The blank columns are found in RefBitmap and removed from both pictures, so that the
// step records the picture before and after in one.
bool TPatternGrid::RemoveBlank()
{
    const QRegion region = !m_selectionRegion.isEmpty()
        ? m_selectionRegion
        : QRegion(0, 0, std::max(1, int(m_repeatInfo.UnitWidth)), std::max(1, int(m_repeatInfo.UnitHeight)));
    return transformPicture([&](QImage &picture) {
        QImage test = m_refBitmap.size() == picture.size() ? m_refBitmap.copy() : picture.copy();
        RemoveBlankColumnsInRegion(test, picture, region);
        return true;
    });
}

bool TPatternGrid::JumpStart()
{
    return transformPicture([this](QImage &picture) {
        const QImage src = m_refBitmap.size() == picture.size() ? m_refBitmap : picture.copy();
        return JumpStartPicture(picture, src);
    });
}

bool TPatternGrid::ClearPicture()
{
    return transformPicture([this](QImage &picture) {
        picture.fill(m_backIndex);
        return true;
    });
}

bool TPatternGrid::InsertDeleteLines(int mode, int pos, int count, bool rows, bool record, QString *error)
{
    if (m_picture.isNull())
        return false;
    const qint64 added = mode == 0 ? qint64(count) : 0;
    if (!checkResultSize(
            m_picture.width() + (rows ? 0 : added), m_picture.height() + (rows ? added : 0), error))
        return false;
    DropFloatingObjects();
    SetRepeatView(false);
    if (m_picture.isNull())
        return false;
    // The lines are inserted into (or left out of) a new picture: the old one is only read.
    QImage changed = m_picture;
    QImage work;
    const bool ok = mode == 0 ? InsertPictureLines(changed, work, pos, GetBackColor(), rows, count)
                              : DeletePictureLines(changed, work, pos, GetBackColor(), rows, count);
    if (!ok)
        return false;
    m_picture = changed;
    const bool recorded = record && SaveWholePictureUndoStep();
    if (record && !recorded && restorePictureFromRef())
        return false;
    // RefBitmap follows the new picture whether or not a step was recorded: the recorder
    // compares later edits with it, and a stale one would have the old size.
    rebuildRefAfterResize();
    RefreshView();
    UpdateRepeatSize();
    if (recorded)
        m_undoStore->UpdateTopState();
    NotifyRefreshView(0);
    Repaint();
    return true;
}

bool TPatternGrid::RunWholePictureCommand(const std::function<bool(QImage &picture)> &transform)
{
    return transformPicture(transform);
}
