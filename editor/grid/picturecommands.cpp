// The whole-picture commands of the pattern grid: mirrors, links, flips, quarter turns,
// resizing, cropping, removing blank columns, jump start, clearing, and inserting and
// deleting lines. Each works on one repeat unit (the repeat view is hidden first) and
// records one whole-picture step.
#include "editor/grid/picturecommands.h"

#include "editor/grid/patterngrid.h"

#include "core/base/error.h"
#include "core/palette/regions.h"
#include "core/picture/imageproc.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include "core/undo/undopack.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numbers>

// Recipe C from the notifications on: the whole-picture step holds what turns RefBitmap
// (the picture before) into Picture; then RefBitmap follows Picture and the step takes the
// settings after. A step that cannot be kept refuses the command: the picture comes back.
bool TPictureCommands::finishWholePictureCommand(bool sizeChanged, const TOperationRecord *operation)
{
    // A command that changed nothing (Clear on a blank picture, no blank column to remove)
    // keeps no step and leaves the document as it was.
    if (!sizeChanged && pictureMatchesRef()) {
        m_grid.Repaint();
        return true;
    }
    if (sizeChanged) {
        m_grid.RefreshView();
    } else {
        m_grid.Repaint();
        m_grid.NotifyRefreshView(1);
    }
    bool recorded = true;
    m_grid.m_lastUndoError.clear();
    if (operation && operation->Turn)
        m_grid.m_undoStore->SaveTurnStep(*operation->Turn, operation->Box);
    else if (operation && operation->Stretch)
        recorded = m_grid.m_undoStore->SaveStretchStep(&m_grid.m_lastUndoError);
    else if (operation && operation->Packed)
        m_grid.m_undoStore->SavePackedPictureStep(operation->Packed);
    else
        recorded = m_grid.SaveWholePictureUndoStep();
    if (!recorded && m_grid.RestorePictureFromRef())
        return false;
    m_grid.rebuildRefAfterResize();
    m_grid.Repeat().UpdateRepeatSize();
    // A step that could not be written must not give its settings to the step before.
    if (recorded)
        m_grid.m_undoStore->UpdateTopState();
    else
        m_grid.NotifyMainWindow();
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
    return true;
}

bool TPictureCommands::pictureMatchesRef() const
{
    if (m_grid.m_refBitmap.isNull() || m_grid.m_refBitmap.size() != m_grid.m_picture.size()
        || m_grid.m_refBitmap.format() != m_grid.m_picture.format()
        || m_grid.m_picture.format() != QImage::Format_Indexed8
        || m_grid.m_refBitmap.colorTable() != m_grid.m_picture.colorTable())
        return false;
    if (m_grid.m_refBitmap.constBits() == m_grid.m_picture.constBits())
        return true;
    const std::size_t w = std::size_t(m_grid.m_picture.width());
    for (int y = 0, h = m_grid.m_picture.height(); y < h; ++y)
        if (std::memcmp(m_grid.m_refBitmap.constScanLine(y), m_grid.m_picture.constScanLine(y), w) != 0)
            return false;
    return true;
}

bool TPictureCommands::checkResultSize(qint64 width, qint64 height, QString *error)
{
    m_grid.m_lastRefusal.clear();
    if (CheckPatternSize(width, height, &m_grid.m_lastRefusal))
        return true;
    return Fail(error, m_grid.m_lastRefusal);
}

bool TPictureCommands::transformPicture(const std::function<bool(QImage &picture)> &transform,
    const TOperationRecord *operation, const TRowMaker *makeRow)
{
    m_grid.m_lastRefusal.clear();
    m_grid.Floating().DropFloatingObjects();
    m_grid.Repeat().SetRepeatView(false);
    if (m_grid.m_picture.isNull())
        return false;
    // The last large step's write has had the user's pause; its memory goes before this
    // command takes its own.
    m_grid.m_undoStore->FinishFileWrites();
    const QImage &ref = m_grid.m_refBitmap;
    bool done = false;
    if (makeRow && m_grid.m_undoMode != UndoModeSuspended && ref.constBits() == m_grid.m_picture.constBits()
        && ref.format() == QImage::Format_Indexed8 && ref.size() == m_grid.m_picture.size()
        && transformInPlace(transform, *makeRow, done))
        return done;
    const QSize before = m_grid.m_picture.size();
    if (!transform(m_grid.m_picture))
        return false;
    return finishWholePictureCommand(m_grid.m_picture.size() != before, operation);
}

namespace {
// row := row XOR before; whether any cell differed.
bool xorRow(std::uint8_t *__restrict row, const std::uint8_t *__restrict before, int n)
{
    std::uint8_t any = 0;
    for (int x = 0; x < n; ++x) {
        row[x] ^= before[x];
        any |= row[x];
    }
    return any != 0;
}
} // namespace

// A document just opened (or a picture just given a new size) has one buffer of cells,
// shared by the picture and RefBitmap; writing the picture would first copy them all into
// fresh memory, which costs the system more than the command. The step needs only the XOR
// of the cells before and after: it is packed from the result made a band of rows at a
// time beside the unchanged picture. Then RefBitmap lets the cells go, the command runs in
// them, and RefBitmap shares the result again when the command finishes.
bool TPictureCommands::transformInPlace(
    const std::function<bool(QImage &picture)> &transform, const TRowMaker &makeRow, bool &done)
{
    const QImage &before = m_grid.m_picture;
    const int w = before.width();
    std::atomic<bool> changed { false };
    auto plane = std::make_shared<TPackedPlane>(
        PackPlaneRows(w, before.height(), [&](int firstRow, int rows, std::uint8_t *cells) {
            bool any = false;
            for (int r = 0; r < rows; ++r) {
                std::uint8_t *row = cells + std::size_t(r) * std::size_t(w);
                makeRow(before, firstRow + r, row);
                any |= xorRow(row, before.constScanLine(firstRow + r), w);
            }
            if (any)
                changed = true;
        }));
    if (std::any_of(
            plane->Bands.begin(), plane->Bands.end(), [](const QByteArray &b) { return b.isEmpty(); }))
        return false;
    // A command that would change no cell records nothing, as a recorded picture shows.
    if (!changed) {
        m_grid.Repaint();
        done = true;
        return true;
    }
    m_grid.m_refBitmap = QImage();
    done = transform(m_grid.m_picture);
    if (!done) {
        m_grid.m_refBitmap = m_grid.m_picture;
        return true;
    }
    TOperationRecord record;
    record.Packed = std::move(plane);
    done = finishWholePictureCommand(false, &record);
    return true;
}

bool TPictureCommands::transformRows(TRowCommand command)
{
    const TRowMaker makeRow = [command](const QImage &before, int y, std::uint8_t *out) {
        MakeCommandRow(command, before, y, out);
    };
    return transformPicture(
        [command](QImage &picture) { return RunRowCommand(command, picture); }, nullptr, &makeRow);
}

bool TPictureCommands::MirrorLeftImage()
{
    return transformRows(TRowCommand::MirrorLeftToRight);
}

bool TPictureCommands::MirrorRightImage()
{
    return transformRows(TRowCommand::MirrorRightToLeft);
}

bool TPictureCommands::MirrorTopImage()
{
    return transformRows(TRowCommand::MirrorTopToBottom);
}

bool TPictureCommands::MirrorBottomImage()
{
    return transformRows(TRowCommand::MirrorBottomToTop);
}

bool TPictureCommands::LinkLeftRight()
{
    return transformRows(TRowCommand::LinkLeftRight);
}

bool TPictureCommands::LinkTopBottom()
{
    return transformRows(TRowCommand::LinkTopBottom);
}

// The selection's box takes in the last column and row of the picture as well: the box is
// clamped to the picture, right and bottom exclusive. Flips and turns are recorded as
// themselves: they are their own (or each other's) inverse and need no cells kept.
// A floating picture takes the flips and turns itself, and nothing is recorded: the piece
// is not part of the picture until it is stamped.
bool TPictureCommands::FlipLeftRight()
{
    if (m_grid.Floating().FlipFloatingBitmap(true) || m_grid.Floating().TurnFloatingText(-std::numbers::pi))
        return true;
    return flipPicture(TPictureTurn::FlipLeftRight);
}

bool TPictureCommands::FlipTopBottom()
{
    if (m_grid.Floating().FlipFloatingBitmap(false) || m_grid.Floating().TurnFloatingText(-std::numbers::pi))
        return true;
    return flipPicture(TPictureTurn::FlipTopBottom);
}

bool TPictureCommands::flipPicture(TPictureTurn turn)
{
    TOperationRecord record { turn, {}, false, nullptr };
    return transformPicture(
        [&](QImage &picture) {
            record.Box = m_grid.SelectionRegion().isEmpty()
                ? TRect { 0, 0, picture.width(), picture.height() }
                : ClampedRegionBox(m_grid.SelectionRegion(), picture.width(), picture.height());
            if (record.Box.Width() <= 0 || record.Box.Height() <= 0)
                return false;
            if (!releaseSharedRef(picture, turn, record.Box))
                return true;
            if (turn == TPictureTurn::FlipLeftRight)
                FlipRectLeftRight(picture, record.Box);
            else
                FlipRectTopBottom(picture, record.Box);
            return true;
        },
        &record);
}

bool TPictureCommands::turnPicture(TPictureTurn turn)
{
    const double angle = turn == TPictureTurn::HalfTurn ? 180.0
        : turn == TPictureTurn::QuarterLeft             ? 90.0
                                                        : -90.0;
    const TOperationRecord record { turn, {}, false, nullptr };
    // A quarter turn swaps the sides: the turned picture may not be one the program can
    // save (its rows are padded differently).
    if (turn != TPictureTurn::HalfTurn && !m_grid.m_picture.isNull()
        && !checkResultSize(m_grid.m_picture.height(), m_grid.m_picture.width()))
        return false;
    return transformPicture(
        [&](QImage &picture) {
            // A half turn works in place and reads no other picture; quarter turns read
            // the recorded picture.
            if (turn == TPictureTurn::HalfTurn) {
                if (!releaseSharedRef(picture, turn, TRect { 0, 0, picture.width(), picture.height() }))
                    return true;
                return RotatePictureQuarter(picture, picture, angle);
            }
            const QImage source
                = m_grid.m_refBitmap.size() == picture.size() ? m_grid.m_refBitmap : picture.copy();
            if (!RotatePictureQuarter(picture, source, angle))
                return false;
            m_grid.Selection().ClearSelectionRegion();
            return true;
        },
        &record);
}

// A document just opened (or a picture just given a new size) has one buffer of cells,
// shared by the picture and RefBitmap; a write into the picture would first copy them into
// fresh memory, which costs the system more than the flip itself. A step that records the
// operation needs no cells from before, so RefBitmap lets them go and the picture is
// written in place; RefBitmap shares the result again when the command finishes. The
// cells are looked at first: an operation that would move no cell to another colour
// changes nothing and records nothing, as a recorded picture would show.
bool TPictureCommands::releaseSharedRef(const QImage &picture, TPictureTurn turn, const TRect &box)
{
    if (m_grid.m_refBitmap.constBits() != picture.constBits() || picture.format() != QImage::Format_Indexed8)
        return true;
    if (TurnKeepsCells(picture, turn, box))
        return false;
    m_grid.m_refBitmap = QImage();
    return true;
}

bool TPictureCommands::Rotate180()
{
    if (m_grid.Floating().TurnFloatingBitmap(-std::numbers::pi)
        || m_grid.Floating().TurnFloatingText(-std::numbers::pi))
        return true;
    return turnPicture(TPictureTurn::HalfTurn);
}

bool TPictureCommands::Rotate270()
{
    if (m_grid.Floating().TurnFloatingBitmap(std::numbers::pi / 2)
        || m_grid.Floating().TurnFloatingText(-std::numbers::pi / 2))
        return true;
    return turnPicture(TPictureTurn::QuarterRight);
}

bool TPictureCommands::Rotate90()
{
    if (m_grid.Floating().TurnFloatingBitmap(-std::numbers::pi / 2)
        || m_grid.Floating().TurnFloatingText(std::numbers::pi / 2))
        return true;
    return turnPicture(TPictureTurn::QuarterLeft);
}

// A stretch is recorded as itself: when it shows every cell, it is undone by reading the
// cells back and redone by stretching again, with no cells kept.
bool TPictureCommands::ResizePicture(int newWidth, int newHeight, std::uint8_t mode, QString *error)
{
    if (!checkResultSize(newWidth, newHeight, error))
        return false;
    m_grid.Selection().ClearSelectionRegion();
    TOperationRecord record;
    record.Stretch = mode != 0;
    const bool ok = transformPicture(
        [&](QImage &picture) {
            QImage resized;
            if (!ResamplePicture(
                    resized, m_grid.m_refBitmap, newWidth, newHeight, m_grid.m_palette, mode != 0))
                return false;
            picture = resized;
            return true;
        },
        &record);
    if (ok)
        m_grid.notifyPalette();
    return ok;
}

bool TPictureCommands::RotatePictureByAngle(double angle, QString *error)
{
    if (m_grid.m_picture.isNull())
        return Fail(error, GetUiMessage(UiKey::String::InputDateError));
    const QSize turned = TurnedPictureSize(m_grid.m_picture.size(), -angle);
    if (!checkResultSize(turned.width(), turned.height(), error))
        return false;
    m_grid.Selection().ClearSelectionRegion();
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
        tooLarge ? GetUiMessage(UiKey::String::InputDateError)
                 : (m_grid.m_lastUndoError.isEmpty() ? GetUiMessage(UiKey::String::InputDateError)
                                                     : m_grid.m_lastUndoError));
}

bool TPictureCommands::CropToRegion()
{
    m_grid.Floating().DropFloatingObjects();
    m_grid.Repeat().SetRepeatView(false);
    QImage cropped;
    if (m_grid.SelectionRegion().isEmpty()
        || !CopyRegionBoxToBitmap(m_grid.m_picture, cropped, m_grid.SelectionRegion()))
        return false;
    // The whole picture selected: nothing to crop, nothing recorded.
    const QImage before = m_grid.m_picture;
    m_grid.m_picture = cropped;
    if (pictureMatchesRef()) {
        m_grid.m_picture = before;
        return true;
    }
    m_grid.RefreshView();
    const bool recorded = m_grid.SaveWholePictureUndoStep();
    if (!recorded && m_grid.RestorePictureFromRef())
        return false;
    m_grid.Selection().ClearSelectionRegion();
    m_grid.rebuildRefAfterResize();
    m_grid.Repeat().ResetRepeatInfo();
    if (recorded)
        m_grid.m_undoStore->UpdateTopState();
    else
        m_grid.NotifyMainWindow();
    m_grid.View().RebuildReducedView();
    m_grid.Repaint();
    return true;
}

// The blank columns are found in RefBitmap and removed from both pictures, so that the
// step records the picture before and after in one. RefBitmap is only read: the removal
// makes new pictures, so it needs no copy of its own.
bool TPictureCommands::RemoveBlank()
{
    const QRegion region = !m_grid.SelectionRegion().isEmpty()
        ? m_grid.SelectionRegion()
        : QRegion(0, 0, std::max(1, int(m_grid.m_repeatInfo.UnitWidth)),
            std::max(1, int(m_grid.m_repeatInfo.UnitHeight)));
    return transformPicture([&](QImage &picture) {
        QImage test = m_grid.m_refBitmap.size() == picture.size() ? m_grid.m_refBitmap : picture;
        RemoveBlankColumnsInRegion(test, picture, region);
        return true;
    });
}

bool TPictureCommands::JumpStart()
{
    return transformRows(TRowCommand::JumpStart);
}

bool TPictureCommands::ClearPicture()
{
    const std::uint8_t back = m_grid.Colors().BackIndex();
    const TRowMaker makeRow = [back](const QImage &before, int, std::uint8_t *out) {
        std::memset(out, back, std::size_t(before.width()));
    };
    return transformPicture(
        [back](QImage &picture) {
            picture.fill(back);
            return true;
        },
        nullptr, &makeRow);
}

bool TPictureCommands::InsertDeleteLines(int mode, int pos, int count, bool rows, bool record, QString *error)
{
    if (m_grid.m_picture.isNull())
        return false;
    const qint64 added = mode == 0 ? qint64(count) : 0;
    if (!checkResultSize(m_grid.m_picture.width() + (rows ? 0 : added),
            m_grid.m_picture.height() + (rows ? added : 0), error))
        return false;
    m_grid.Floating().DropFloatingObjects();
    m_grid.Repeat().SetRepeatView(false);
    if (m_grid.m_picture.isNull())
        return false;
    m_grid.m_undoStore->FinishFileWrites(); // as for the other whole-picture commands
    // The lines are inserted into (or left out of) a new picture: the old one is only read.
    QImage changed = m_grid.m_picture;
    QImage work;
    const bool ok = mode == 0
        ? InsertPictureLines(changed, work, pos, m_grid.Colors().GetBackColor(), rows, count)
        : DeletePictureLines(changed, work, pos, m_grid.Colors().GetBackColor(), rows, count);
    if (!ok)
        return false;
    m_grid.m_picture = changed;
    const bool recorded = record && m_grid.SaveWholePictureUndoStep();
    if (record && !recorded && m_grid.RestorePictureFromRef())
        return false;
    // RefBitmap follows the new picture whether or not a step was recorded: the recorder
    // compares later edits with it, and a stale one would have the old size.
    m_grid.rebuildRefAfterResize();
    m_grid.RefreshView();
    m_grid.Repeat().UpdateRepeatSize();
    if (recorded)
        m_grid.m_undoStore->UpdateTopState();
    m_grid.NotifyRefreshView(0);
    m_grid.Repaint();
    return true;
}

bool TPictureCommands::RunWholePictureCommand(const std::function<bool(QImage &picture)> &transform)
{
    return transformPicture(transform);
}

// Like every whole-picture command: floating objects and the repeat view go first.
bool TPictureCommands::WarpPictureToCorners(const std::array<TPoint, 4> &corners)
{
    // The mapped picture takes the corners' box.
    const auto [left, right] = std::minmax({ corners[0].X, corners[1].X, corners[2].X, corners[3].X });
    const auto [top, bottom] = std::minmax({ corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y });
    if (!checkResultSize(qint64(right) - left + 1, qint64(bottom) - top + 1))
        return false;
    return transformPicture([&](QImage &picture) {
        const QImage source = m_grid.m_refBitmap.isNull() ? picture.copy() : m_grid.m_refBitmap.copy();
        return ::WarpPictureToCorners(source, picture, corners);
    });
}
