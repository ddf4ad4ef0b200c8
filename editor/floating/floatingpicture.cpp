// The floating picture's state: taking a picture, its frame, activation, shape and colours,
// and its flips and turns.
#include "editor/floating/floatingpicture.h"

#include "core/base/error.h"
#include "core/base/numutils.h"
#include "core/decode/pictureconvert.h"
#include "core/decode/pictureload.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/imageproc.h"
#include "core/settings/uitexts.h"

#include <cmath>
#include <numbers>

namespace {
// One full turn in radians. SetAngle adds or takes away at most one such turn, so an angle passed
// in within one turn of the range ends up in [0, TwoPi).
constexpr double TwoPi = 2 * std::numbers::pi;
} // namespace

TBmp::TBmp()
{
    // Until a picture is taken, every palette entry is black.
    m_palette.fill(BlackQuad);
}

bool TBmp::Assign(const QImage &source, QString *error)
{
    // The empty and oversized checks come before anything is assigned, so a refused picture leaves
    // the piece as it was.
    if (source.isNull() || source.width() < 1 || source.height() < 1)
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    if (source.width() > MaxPictureSide || source.height() > MaxPictureSide)
        return Fail(
            error, GetUiMessage(UiKey::String::FloatTurnTooLarge).arg(source.width()).arg(source.height()));
    QImage picture;
    if (source.format() == QImage::Format_Indexed8) {
        picture = source;
        // An 8-bit picture with a table of some other size has its palette read into a 256-entry
        // TPalette256 and set back on it.
        if (picture.colorCount() != 256) {
            TPalette256 pal;
            GetBitmapPalette(source, pal);
            SetBitmapPalette(picture, pal);
        }
    } else {
        ConvertPictureTo8Bit(source, picture);
    }
    if (picture.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    // Companion and shown picture start as the same picture, with no masks and no shape, so the
    // piece is unshaped and unscaled.
    m_companion = picture;
    m_companionMask = QImage();
    m_image = picture;
    m_imageMask = QImage();
    m_region = QRegion();
    GetBitmapPalette(picture, m_palette);
    m_position = { 0, 0 };
    m_selRect = { 0, 0, picture.width() - 1, picture.height() - 1 };
    m_bounds = m_selRect;
    // The frame covers the whole picture. For 100 x 60 cells it is (0, 0, 99, 59), and the centre
    // is (49, 29) after integer division.
    m_centre = { (m_selRect.Left + m_selRect.Right) / 2, (m_selRect.Top + m_selRect.Bottom) / 2 };
    return true;
}

bool TBmp::LoadFromFile(const QString &fileName, QString *error)
{
    QImage picture;
    // Assign runs only when the file has loaded, so a failed load changes nothing.
    return LoadPictureAs8Bit(fileName, picture, error) && Assign(picture, error);
}

bool TBmp::ResetBounds(QString *error)
{
    QImage picture;
    if (!PastePictureFromClipboard(picture))
        return Fail(error, GetUiMessage(UiKey::String::FloatNoClipboardPicture));
    // The old frame, companion and mask are saved so that a failed render can put them back.
    const TFrameState before = frameState();
    const QImage oldCompanion = m_companion, oldMask = m_companionMask;
    m_companion = picture;
    m_companionMask = QImage();
    GetBitmapPalette(picture, m_palette);
    m_bounds = { 0, 0, picture.width() - 1, picture.height() - 1 };
    m_position = { 0, 0 };
    // The frame follows the new picture, so that it is rendered at its own size.
    m_selRect = m_bounds;
    // Left and Top are 0 here, so halving Right and Bottom gives the middle.
    m_centre = { m_selRect.Right / 2, m_selRect.Bottom / 2 };
    if (!UpdateTransformedImage(error)) {
        m_companion = oldCompanion;
        m_companionMask = oldMask;
        restoreFrame(before);
        // The palette is read back from the restored companion instead of being saved separately.
        GetBitmapPalette(m_companion, m_palette);
        return false;
    }
    // The key is chosen only once the new picture has rendered.
    UpdateColorKey();
    return true;
}

// --- Frame ------------------------------------------------------------------------------

void TBmp::CalcHandlePoints()
{
    const TRect &r = m_selRect;
    // The middles are truncated by integer division. For Left 0 and Right 9, midX is 4.
    const std::int32_t midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    m_handlePoints = { { { r.Left, r.Top }, { midX, r.Top }, { r.Right, r.Top }, { r.Right, midY },
        { r.Right, r.Bottom }, { midX, r.Bottom }, { r.Left, r.Bottom }, { r.Left, midY },
        { r.Right + RotationHandleOffset, midY } } };
}

void TBmp::SetAngle(double angle)
{
    if (angle < 0)
        angle += TwoPi;
    else if (angle >= TwoPi)
        angle -= TwoPi;
    m_angle = angle;
    CalcHandlePoints();
    const double c = std::cos(m_angle), s = std::sin(m_angle);
    for (std::size_t i = 0; i < m_handlePoints.size(); ++i) {
        // Each handle is turned about the centre, and the 0.5 rounds before Trunc. With centre
        // (49, 29) and angle pi/2, handle 2 at (99, 0) has dx 50 and dy -29, so it lands at (49 +
        // 29, 29 + 50) = (78, 79).
        const double dx = m_handlePoints[i].X - m_centre.X, dy = m_handlePoints[i].Y - m_centre.Y;
        m_framePoints[i] = { std::int32_t(Trunc(m_centre.X + dx * c - dy * s + 0.5)),
            std::int32_t(Trunc(m_centre.Y + dx * s + dy * c + 0.5)) };
    }
    // Point 8 from the loop above is overwritten by the placed rotation handle.
    placeRotationHandle();
}

void TBmp::placeRotationHandle()
{
    // While a turn by the handle is under way (frame hidden, mode Rotate), the unturned handle
    // stays where it was. Only its turned point is recomputed.
    const bool turning = m_dragMode == TFloatDragMode::Rotate && !m_showFrame;
    if (!turning)
        m_rotationHandle = PlaceRotationHandle(m_selRect, m_centre, m_angle, RotationHandleOffset,
            m_pictureCanvas ? m_pictureCanvas->size() : QSize());
    const double c = std::cos(m_angle), s = std::sin(m_angle);
    const double dx = m_rotationHandle.Point.X - m_centre.X, dy = m_rotationHandle.Point.Y - m_centre.Y;
    m_framePoints[8] = { std::int32_t(Trunc(m_centre.X + dx * c - dy * s + 0.5)),
        std::int32_t(Trunc(m_centre.Y + dx * s + dy * c + 0.5)) };
}

void TBmp::SetPictureCanvas(QImage *canvas)
{
    m_pictureCanvas = canvas;
    // A new canvas can change which side the handle fits on.
    placeRotationHandle();
}

void TBmp::SetBounds(const TRect &r)
{
    m_bounds = r;
    // Position is the bounds' top-left, which for a turned frame is the turned box, not the frame.
    m_position = { r.Left, r.Top };
}

TRect TBmp::turnedBounds() const
{
    std::array<TPoint, 4> corners {};
    RotateRectCorners(m_selRect, m_centre, corners, m_angle);
    TRect r;
    // The bounds are the box round the four turned corners of the unturned frame.
    GetPointsBounds(corners.data(), int(corners.size()), r);
    return r;
}

void TBmp::UpdateFrame(TPoint topLeft)
{
    // With the frame at (0, 0) and topLeft (10, 5), frame and centre move by (10, 5). SetAngle
    // then recomputes every handle at the same angle.
    const int dx = topLeft.X - m_selRect.Left, dy = topLeft.Y - m_selRect.Top;
    OffsetRectBy(m_selRect, dx, dy);
    OffsetPointBy(m_centre, dx, dy);
    SetAngle(m_angle);
    SetBounds(turnedBounds());
}

TBmp::TFrameState TBmp::frameState() const
{
    return { m_angle, m_centre, m_position, m_selRect, m_bounds, m_handlePoints, m_framePoints,
        m_rotationHandle };
}

void TBmp::restoreFrame(const TFrameState &s)
{
    m_angle = s.Angle;
    m_centre = s.Centre;
    m_position = s.Position;
    m_selRect = s.SelRect;
    m_bounds = s.Bounds;
    m_handlePoints = s.HandlePoints;
    m_framePoints = s.FramePoints;
    m_rotationHandle = s.Rotation;
}

// --- Activation ---------------------------------------------------------------------------

void TBmp::SetShowFrame(bool value)
{
    // A drag ends when the frame comes back: the piece takes what the drag made of it.
    const bool ending = !m_showFrame && value && m_dragMode != TFloatDragMode::None;
    if (ending) {
        // ApplyDrag runs while the drag mode is still set, so it knows which drag to finish.
        ApplyDrag();
        m_dragMode = TFloatDragMode::None;
    }
    // With the mode now None, placeRotationHandle below places the handle anew instead of holding
    // it.
    m_showFrame = value;
    // Where the piece came to rest, the rotation handle finds its place on the picture.
    if (ending)
        placeRotationHandle();
}

void TBmp::SetActive(bool value)
{
    // On deactivation the drag is dropped and the handler sees Active() false.
    if (m_active && !value) {
        m_active = false;
        m_dragMode = TFloatDragMode::None;
        if (m_onDeactivate)
            m_onDeactivate(*this);
    } else if (!m_active && value) {
        // OnActivate runs before m_active is set, so the handler still sees Active() false.
        if (m_onActivate)
            m_onActivate(*this);
    }
    m_active = value;
}

void TBmp::fireHandleChange(int index)
{
    if (m_onHandleChange)
        m_onHandleChange(*this, index);
}

// --- Shape and colours ----------------------------------------------------------------------

bool TBmp::UpdateRegion(const QRegion &rgn, QString *error)
{
    if (m_companion.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    const QRect box = rgn.boundingRect();
    const QRegion whole(0, 0, m_companion.width(), m_companion.height());
    // The selection is shifted so that its box starts at (0, 0). XOR with the whole picture and
    // then cutting back to it leaves the picture's cells outside the selection. For a 4 x 4
    // companion and rgn (10, 10, 4, 2), outside is rows 2 and 3.
    const QRegion outside = rgn.translated(-box.topLeft()).xored(whole).intersected(whole);
    QImage mask;
    if (!outside.isEmpty()) {
        // The mask starts opaque everywhere. Only the outside cells are set to 0.
        mask = NewOpaqueMask(m_companion.width(), m_companion.height());
        if (mask.isNull())
            return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
        FillRegionWithIndex(mask, outside, 0);
    }
    // What a failed render puts back. Cells outside the shape take the key in a copy made
    // before the key is chosen (on the same cells), so that the key's table copies nothing;
    // a piece without such cells only changes its table, and only that is kept.
    const QImage oldCompanion = outside.isEmpty() ? QImage() : m_companion, oldMask = m_companionMask;
    const QList<QRgb> oldTable = m_companion.colorTable();
    const TPalette256 oldPalette = m_palette;
    const int oldKey = m_keyIndex;
    const TColor oldKeyColor = m_keyColor;
    m_companionMask = mask;
    if (!outside.isEmpty())
        m_companion = m_companion.copy();
    UpdateColorKey();
    // When all 256 entries are used (key -1), the outside cells keep their colours and only the
    // mask hides them.
    if (m_keyIndex >= 0 && !outside.isEmpty())
        FillRegionWithIndex(m_companion, outside, std::uint8_t(m_keyIndex));
    if (!UpdateTransformedImage(error)) {
        if (oldCompanion.isNull())
            m_companion.setColorTable(oldTable);
        else
            m_companion = oldCompanion;
        m_companionMask = oldMask;
        m_palette = oldPalette;
        m_keyIndex = oldKey;
        m_keyColor = oldKeyColor;
        return false;
    }
    // The shape is stored only after a successful render.
    m_region = outside;
    // The transparent set becomes the key alone, dropping colours made transparent before.
    if (m_keyIndex >= 0) {
        m_transparentColors.reset();
        m_transparentColors.set(std::size_t(m_keyIndex));
    }
    return true;
}

void TBmp::UpdateColorKey()
{
    if (m_companion.isNull())
        return;
    // AllocFreePaletteColor also sets m_keyColor and m_palette, which SetBitmapPalette below gives
    // to the pictures.
    m_keyIndex = AllocFreePaletteColor(m_companion, m_keyColor, m_palette);
    // A shown picture that is the companion itself (no turn, no scale) stays one picture:
    // were both to take the table, the cells would be copied for it.
    const bool same = !m_image.isNull() && m_image.constBits() == m_companion.constBits();
    if (same)
        m_image = QImage();
    SetBitmapPalette(m_companion, m_palette);
    if (same)
        m_image = m_companion;
    else if (!m_image.isNull())
        SetBitmapPalette(m_image, m_palette);
}

void TBmp::ApplyTransparentColors()
{
    if (m_keyIndex < 0 || m_image.isNull())
        return;
    // Only colours other than the key itself change anything.
    TColorSet others = m_transparentColors;
    others.reset(std::size_t(m_keyIndex));
    if (others.none())
        return;
    // Each transparent entry other than the key maps to the key, and every other entry maps to
    // itself. With set {3, 7} and key 250, cells of 3 and 7 become 250. This rewrites the shown
    // picture in place, and only a new render undoes it.
    std::array<std::uint8_t, 256> map {};
    for (int i = 0; i < 256; ++i)
        map[std::size_t(i)] = others[std::size_t(i)] ? std::uint8_t(m_keyIndex) : std::uint8_t(i);
    for (int y = 0; y < m_image.height(); ++y) {
        std::uint8_t *row = m_image.scanLine(y);
        for (int x = 0; x < m_image.width(); ++x)
            row[x] = map[row[x]];
    }
}

void TBmp::SetTransparentColors(const TColorSet &colors)
{
    // An unchanged set costs no pass over the cells.
    if (colors == m_transparentColors)
        return;
    m_transparentColors = colors;
    ApplyTransparentColors();
}

void TBmp::AddTransparentColor(std::uint8_t index)
{
    m_transparentColors.set(index);
    ApplyTransparentColors();
}

void TBmp::RemoveTransparentColor(std::uint8_t index)
{
    // The key stays in the set, or the cells outside the shape would show.
    if (int(index) != m_keyIndex)
        m_transparentColors.reset(index);
    // A fresh render brings back the cells earlier mapped to the key. The remaining set is then
    // applied again.
    UpdateTransformedImage();
    ApplyTransparentColors();
}

void TBmp::IncludeKeptColor(std::uint8_t index)
{
    // This only records the colour; the picture is not changed until UpdateTransparentFromUsage or
    // UpdateKeptColorSet runs.
    m_keptColors.set(index);
}

void TBmp::UpdateTransparentFromUsage()
{
    TColorCounts counts {};
    CountColorUse(m_image, counts);
    TColorSet used;
    // Counts outside 0 to 255 are skipped, so only valid set positions are touched.
    for (const TColorCount &c : counts)
        if (c.Count > 0 && c.Index >= 0 && c.Index < 256 && !m_keptColors[std::size_t(c.Index)])
            used.set(std::size_t(c.Index));
    SetTransparentColors(used);
}

bool TBmp::UpdateKeptColorSet(QString *error)
{
    if (m_image.isNull() || m_companion.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    TPalette256 palette;
    // The new palette is the shown picture's table, which the caller (MapToPalette) has just
    // changed.
    GetBitmapPalette(m_image, palette);
    // The companion takes the new palette cell by cell and the picture is rendered from it,
    // so that the frame keeps describing the untransformed picture.
    QImage companion;
    BuildDisplayBitmap(companion, m_companion, palette);
    if (companion.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    const QImage oldCompanion = m_companion;
    const int oldKey = m_keyIndex;
    const TColor oldKeyColor = m_keyColor;
    m_companion = companion;
    // A cell may now take the key's entry: the key moves to an entry the piece leaves free.
    UpdateColorKey();
    if (!UpdateTransformedImage(error)) {
        m_companion = oldCompanion;
        m_keyIndex = oldKey;
        m_keyColor = oldKeyColor;
        // The palette is read back from the restored companion, as in ResetBounds.
        GetBitmapPalette(m_companion, m_palette);
        return false;
    }
    if (m_colorFilter) {
        m_keptColors.reset();
        // Kept colours are stored as colour values, so after the palette changes they are matched
        // again to the nearest entries.
        const TLogPalette hpal = PaletteToHPalette(m_palette);
        for (qsizetype i = 0; i < m_keptColorValues.size(); ++i)
            m_keptColors.set(std::size_t(NearestColorIndex(hpal, ColorToEntry(m_keptColorValues[i]))));
        UpdateTransparentFromUsage();
    }
    return true;
}

bool TBmp::MapToPalette(const TPalette256 &palette, QString *error)
{
    if (m_image.isNull())
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    // If UpdateKeptColorSet fails, the shown picture gets its old table back.
    const QImage old = m_image;
    SetBitmapPalette(m_image, palette);
    if (UpdateKeptColorSet(error))
        return true;
    m_image = old;
    return false;
}

// --- Flips and turns ------------------------------------------------------------------------

namespace {
using TFlip = void (*)(QImage &, const TRect &);

// The region's cells mirrored across a w x h box, left to right or top to bottom.
QRegion mirrored(const QRegion &region, int w, int h, bool leftRight)
{
    QRegion out;
    for (const QRect &r : region)
        out += leftRight ? QRect(w - 1 - r.right(), r.top(), r.width(), r.height())
                         : QRect(r.left(), h - 1 - r.bottom(), r.width(), r.height());
    return out;
}

bool flipBoth(QImage &picture, QImage &mask, TFlip flip)
{
    // The flips work on copies, so picture and mask change only when both copies exist.
    QImage p = picture.copy(), m = mask.isNull() ? QImage() : mask.copy();
    if (p.isNull() || (!mask.isNull() && m.isNull()))
        return false;
    flip(p, { 0, 0, p.width(), p.height() });
    if (!m.isNull())
        flip(m, { 0, 0, m.width(), m.height() });
    picture = p;
    mask = m;
    return true;
}
} // namespace

bool TBmp::flip(bool leftRight, QString *error)
{
    const QImage oldCompanion = m_companion, oldMask = m_companionMask;
    if (!flipBoth(m_companion, m_companionMask, leftRight ? FlipRectLeftRight : FlipRectTopBottom))
        return Fail(error, GetUiMessage(UiKey::String::FloatPictureEmpty));
    if (UpdateTransformedImage(error)) {
        // The flip keeps the companion's size, so the shape is mirrored across the same box, after
        // the render has succeeded.
        m_region = mirrored(m_region, m_companion.width(), m_companion.height(), leftRight);
        // The fresh render holds the original indices again, so the transparent colours are mapped
        // anew.
        ApplyTransparentColors();
        return true;
    }
    m_companion = oldCompanion;
    m_companionMask = oldMask;
    return false;
}

bool TBmp::FlipHorizontal(QString *error)
{
    return flip(true, error);
}

bool TBmp::FlipVertical(QString *error)
{
    return flip(false, error);
}

bool TBmp::TurnBy(double delta, QString *error)
{
    // The current frame becomes the drag origin, so that ApplyDrag can put it back on failure.
    m_dragOrigin = frameState();
    m_hasDragOrigin = true;
    const TFloatDragMode mode = m_dragMode;
    // The mode is set to Rotate for the length of ApplyDrag, so the turn is applied like a turn by
    // the handle. The caller's mode is restored afterwards.
    m_dragMode = TFloatDragMode::Rotate;
    SetAngle(m_angle + delta);
    const bool ok = ApplyDrag(error);
    m_dragMode = mode;
    return ok;
}
