// The floating text's state: its font and measures, the frame and its handles, the end of
// a drag, and the "CF_WORD" block it travels in.
#include "editor/floating/insertword.h"

#include "core/base/error.h"
#include "core/base/numutils.h"
#include "core/picture/clipboardpicture.h"
#include "core/picture/imageproc.h"
#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// The text dialog's sizes are points; the pattern's cells are pixels at 96 an inch.
constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr int DefaultPixelSize = 16; // 12 points

// The clipboard exists only under a QGuiApplication; with a plain QCoreApplication, or no
// application at all, the cast gives null.
bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// A set pixel size wins; otherwise the point size is converted at 96 an inch, e.g. 9 points give
// 12 pixels, and never less than 1. With neither size set, the default of 16 is used.
int pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return std::max(1, int(Round(font.pointSizeF() * PixelsPerPoint)));
    return DefaultPixelSize;
}

// Tenths of a degree, counter-clockwise, as the font record keeps a turn.
std::int32_t escapementOf(double angle)
{
    // The angle is kept in radians, clockwise, so it is negated for the record: a quarter turn
    // (pi/2) becomes -90 degrees, -900 tenths.
    return std::int32_t(Trunc(-angle / Pi * 180.0 * 10.0));
}

} // namespace

// Takes the ratio of line height to em from one measure at 100 pixels. With a ratio of 1.25, a
// line height of 20 gives an em of 16. A ratio that is zero or not a number falls back to the line
// height itself. The result is clamped to 1..0x7FFF.
int WordEmForLineHeight(const QFont &base, double lineHeight)
{
    // Line heights grow in proportion to the em; one measure at a large size gives the
    // ratio without the rounding of small sizes.
    QFont f = base;
    f.setPixelSize(100);
    // Spacing and stretch are reset so that the ratio rests on the family and styles alone.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setStretch(100);
    const double ratio = QFontMetricsF(f).height() / 100.0;
    if (!(ratio > 0))
        return std::max(1, int(Round(lineHeight)));
    return int(std::clamp<std::int64_t>(Round(lineHeight / ratio), 1, 0x7FFF));
}

QFont WordDrawFont(const QFont &base, double lineHeight, double charWidth, double spacing)
{
    QFont f = base;
    f.setPixelSize(WordEmForLineHeight(base, lineHeight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setStretch(100);
    // Measured with the stretch back at 100, so the stretch below is a ratio against the
    // unstretched font.
    const double natural = QFontMetricsF(f).averageCharWidth();
    // A natural average width of 8 and a charWidth of 12 give a stretch of 150; a zero natural
    // width leaves 100.
    const std::int64_t stretch = natural > 0 ? Round(100.0 * charWidth / natural) : 100;
    f.setStretch(int(std::clamp<std::int64_t>(stretch, 1, 4000)));
    // Spacing is added only after the width was measured, so it never takes part in the stretch.
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // A cell is text or not: no smoothed edges in other colours.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    // Without kerning, each character keeps its own advance and the stretch alone sets the width.
    f.setKerning(false);
    return f;
}

TInsertWord::TInsertWord()
{
    m_font = QFont(DefaultFamily());
    m_font.setPixelSize(DefaultPixelSize);
}

QString TInsertWord::DefaultFamily()
{
    const QString simSun = QStringLiteral("宋体");
    if (QFontDatabase::families().contains(simSun))
        return simSun;
    // When the family is not installed, QFontInfo reports the family actually matched in its
    // place.
    return QFontInfo(QFont(simSun)).family();
}

int TInsertWord::FontPointSize() const
{
    // A line height of 20 with a ratio of 1.25 gives an em of 16 pixels, which is 12 points.
    return std::max(1, int(Round(WordEmForLineHeight(m_font, m_textHeight) / PixelsPerPoint)));
}

void TInsertWord::FireRelease()
{
    if (m_onRelease)
        m_onRelease(*this);
}

// The pixel size is fixed so that Measure's metrics come out in cells. Spacing and stretch are
// cleared because drawing adds them back from m_charSpacing and m_charWidth. Measure then resets
// the text height and character width, so any stretch made by the handles is lost.
void TInsertWord::SetFont(const QFont &font)
{
    QFont f = font;
    f.setPixelSize(pixelSizeOf(font));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setStretch(100);
    m_font = f;
    Measure();
}

void TInsertWord::SetFontColor(TColor color, int index)
{
    m_fontColor = color;
    // Any index outside 0..255 becomes -1, so stamping falls back to the font colour's index in
    // the picture.
    m_colorIndex = index >= 0 && index <= 255 ? index : -1;
}

void TInsertWord::SetText(const QString &text)
{
    // Skipping an unchanged text keeps a stretch made by the handles, which Measure would
    // overwrite.
    if (text == m_text)
        return;
    m_text = text;
    Measure();
}

void TInsertWord::SetAngle(double angle)
{
    // Only one turn is added or taken, so the input must lie in (-2 pi, 4 pi) to land in [0, 2
    // pi). For example, -pi/2 becomes 3 pi/2.
    if (angle < 0)
        angle += 2 * Pi;
    else if (angle >= 2 * Pi)
        angle -= 2 * Pi;
    m_angle = angle;
    // The handles come first, because the turned handles are computed from them.
    calcHandles();
    calcRotated();
}

void TInsertWord::SetCharSpacing(int spacing)
{
    m_charSpacing = spacing;
    Measure();
}

void TInsertWord::offsetOutlineBy(int dx, int dy)
{
    OffsetRectBy(m_frame, dx, dy);
    OffsetRectBy(m_textBox, dx, dy);
    OffsetPointBy(m_centre, dx, dy);
    for (TPoint &h : m_handles)
        OffsetPointBy(h, dx, dy);
    for (TPoint &h : m_rotated)
        OffsetPointBy(h, dx, dy);
}

void TInsertWord::SetPosition(TPoint p)
{
    // The move is relative to the current position: going from (3, 4) to (10, 4) shifts everything
    // 7 cells right.
    const int dx = p.X - m_position.X, dy = p.Y - m_position.Y;
    offsetOutlineBy(dx, dy);
    // The corner box moves here only; offsetOutlineBy leaves it alone.
    OffsetRectBy(m_cornerBox, dx, dy);
    m_position = p;
    // The rotation handle is placed anew, since its place depends on where the text lies against
    // the picture's edges.
    placeRotationHandle();
}

void TInsertWord::SetFrame(const TRect &frame)
{
    m_frame = frame;
    calcHandles();
    calcRotated();
}

void TInsertWord::SetShowHandles(std::uint8_t value)
{
    // Only a change from 0 to a nonzero value ends a drag. Only the value 1 ends a resize or a
    // turn; a move only has its mode cleared.
    const bool ending = m_showHandles == 0 && value != 0;
    if (ending && value == 1
        && (m_dragMode == TWordDragMode::Resize || m_dragMode == TWordDragMode::Rotate)) {
        if (m_dragMode == TWordDragMode::Resize) {
            // The frame as the handles left it, unturned about the middle of its diagonal.
            m_centre = { (m_rotated[2].X + m_rotated[6].X) / 2, (m_rotated[2].Y + m_rotated[6].Y) / 2 };
            m_frame = cornersTurnedBack(m_centre);
            SetAngle(m_angle);
        }
        std::array<TPoint, 4> corners {};
        RotateRectCorners(m_frame, m_centre, corners, m_angle);
        GetPointsBounds(corners.data(), int(corners.size()), m_textBox);
        // The text height follows the frame: Top 0 and Bottom 19 give a height of 20.
        m_textHeight = std::max(1, m_frame.Bottom - m_frame.Top + 1);
        m_averageCharWidth = m_charWidth;
        // Handle 0 is the top-left corner, turned.
        m_position = m_rotated[0];
    }
    if (ending)
        m_dragMode = TWordDragMode::None;
    m_showHandles = value;
    // Where the text came to rest, the rotation handle finds its place on the picture.
    if (ending)
        placeRotationHandle();
}

void TInsertWord::SetActive(bool value)
{
    const bool wasActive = m_active;
    m_active = value;
    // The state event fires only when an active text becomes inactive, not on any other change.
    if (wasActive && !value) {
        m_dragMode = TWordDragMode::None;
        if (m_onStateChange)
            m_onStateChange(*this);
    }
}

void TInsertWord::Measure()
{
    QFont f = m_font;
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_charSpacing);
    // Whole cells of the exact measures: the line height gives back the same em size.
    const QFontMetricsF fm(f);
    // The horizontal advance includes the spacing. Both measures are rounded and kept at least 1.
    m_extent = QSize(int(std::max<std::int64_t>(1, Round(fm.horizontalAdvance(m_text)))),
        int(std::max<std::int64_t>(1, Round(fm.height()))));
    m_textWidth = m_extent.width();
    m_textHeight = m_extent.height();
    // This uses integer metrics of the font without spacing.
    m_averageCharWidth = std::max(1, QFontMetrics(m_font).averageCharWidth());
    m_charWidth = m_averageCharWidth;
}

void TInsertWord::SetFirstFrame()
{
    m_position = { 0, 0 };
    // An extent of 50 by 20 gives the frame (0, 0) to (49, 19) and the centre (24, 9).
    m_textBox = { 0, 0, m_extent.width() - 1, m_extent.height() - 1 };
    m_frame = m_textBox;
    m_cornerBox = m_frame;
    m_centre = { (m_frame.Left + m_frame.Right) / 2, (m_frame.Top + m_frame.Bottom) / 2 };
    // Calling SetAngle with the current angle recomputes the handles for the new frame.
    SetAngle(m_angle);
}

void TInsertWord::Rebuild()
{
    // Relies on m_rotated being current; TurnFloatingText calls SetAngle before Rebuild.
    m_cornerBox = cornersTurnedBack(m_centre);
    m_textHeight = std::max(1, m_cornerBox.Bottom - m_cornerBox.Top + 1);
    m_charWidth = std::max(1, m_charWidth);
    m_position = m_rotated[0];
    // The text box holds the turned frame wherever the text was put.
    m_textBox = rotatedCornerBounds();
}

void TInsertWord::calcHandles()
{
    const TRect &f = m_frame;
    // Integer halves: Left 0 and Right 49 give a middle of 24.
    const int mx = (f.Left + f.Right) / 2, my = (f.Top + f.Bottom) / 2;
    m_handles = { { { f.Left, f.Top }, { mx, f.Top }, { f.Right, f.Top }, { f.Right, my },
        { f.Right, f.Bottom }, { mx, f.Bottom }, { f.Left, f.Bottom }, { f.Left, my },
        { f.Right + RotationHandleOffset, my } } };
}

void TInsertWord::calcRotated()
{
    const double c = std::cos(m_angle), s = std::sin(m_angle);
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        RotatePointSinCos(m_handles[i], m_centre, m_rotated[i], c, s);
    // Overwrites the turned handle 8 with the handle's placed point.
    placeRotationHandle();
}

void TInsertWord::placeRotationHandle()
{
    const bool turning = m_dragMode == TWordDragMode::Rotate && m_showHandles == 0;
    // During a turn by this handle with the squares hidden, the handle's unturned point is kept so
    // that it does not jump under the pointer. It is still turned by the current angle below.
    if (!turning)
        m_rotationHandle = PlaceRotationHandle(m_frame, m_centre, m_angle, RotationHandleOffset,
            m_pictureCanvas ? m_pictureCanvas->size() : QSize());
    RotatePointSinCos(m_rotationHandle.Point, m_centre, m_rotated[8], std::cos(m_angle), std::sin(m_angle));
}

void TInsertWord::SetPictureCanvas(QImage *canvas)
{
    m_pictureCanvas = canvas;
    placeRotationHandle();
}

TRect TInsertWord::cornersTurnedBack(TPoint centre) const
{
    std::array<TPoint, 4> corners {};
    // Turning by -angle undoes the turn. The even entries 0, 2, 4 and 6 are the corners.
    const double c = std::cos(-m_angle), s = std::sin(-m_angle);
    for (std::size_t i = 0; i < corners.size(); ++i)
        RotatePointSinCos(m_rotated[2 * i], centre, corners[i], c, s);
    TRect box;
    GetPointsBounds(corners.data(), int(corners.size()), box);
    return box;
}

TRect TInsertWord::rotatedCornerBounds() const
{
    const std::array<TPoint, 4> corners { m_rotated[0], m_rotated[2], m_rotated[4], m_rotated[6] };
    TRect box;
    GetPointsBounds(corners.data(), int(corners.size()), box);
    return box;
}

TWordBlock TInsertWord::ToBlock() const
{
    TWordBlock b;
    b.Text = m_text;
    TLogFontRecord &f = b.Font;
    // The font as the text is drawn: its line height and character width.
    f.Height = m_textHeight;
    f.Width = m_charWidth;
    f.Escapement = escapementOf(m_angle);
    f.Orientation = f.Escapement;
    // Weight 700 means bold and 400 normal; FromBlock treats 700 and above as bold.
    f.Weight = m_font.bold() ? 700 : 400;
    f.Italic = m_font.italic() ? 1 : 0;
    f.Underline = m_font.underline() ? 1 : 0;
    f.StrikeOut = m_font.strikeOut() ? 1 : 0;
    f.FaceName = m_font.family();
    b.FontColor = m_fontColor;
    b.Position = m_position;
    b.TextHeight = m_textHeight;
    b.TextWidth = m_textWidth;
    b.Angle = float(m_angle);
    b.TextBox = m_textBox;
    b.Frame = m_frame;
    b.Centre = m_centre;
    b.CharSpacing = m_charSpacing;
    return b;
}

void TInsertWord::FromBlock(const TWordBlock &b)
{
    QFont font(b.Font.FaceName);
    font.setBold(b.Font.Weight >= 700);
    font.setItalic(b.Font.Italic != 0);
    font.setUnderline(b.Font.Underline != 0);
    font.setStrikeOut(b.Font.StrikeOut != 0);
    // A negative height is the em, a positive one the line.
    const int em = b.Font.Height < 0 ? -b.Font.Height
        : b.Font.Height > 0          ? WordEmForLineHeight(font, b.Font.Height)
                                     : DefaultPixelSize;
    font.setPixelSize(std::max(1, em));
    m_font = font;
    m_text = b.Text;
    m_charSpacing = b.CharSpacing;
    // Measure runs before the block's sizes are copied, because it overwrites the text height and
    // character width that the block then sets.
    Measure();
    m_textHeight = b.TextHeight;
    m_textWidth = b.TextWidth;
    // A width of zero or less keeps the measured character width.
    if (b.Font.Width > 0)
        m_charWidth = b.Font.Width;
    m_averageCharWidth = m_charWidth;
    m_frame = b.Frame;
    m_textBox = b.TextBox;
    m_centre = b.Centre;
    // Runs after the frame and centre are set, so the handles are built from them.
    SetAngle(b.Angle);
    m_cornerBox = m_frame;
    m_position = b.Position;
    SetFontColor(b.FontColor, -1);
    m_dragMode = TWordDragMode::None;
    m_handleIndex = -1;
}

bool TInsertWord::CopyToClipboard(QString *error)
{
    QByteArray bytes;
    QString why;
    // Encoding comes first, so a refusal leaves the clipboard untouched.
    if (!EncodeWordBlock(ToBlock(), bytes, &why))
        return Fail(error, GetUiMessage(UiKey::String::WordCopyRefused).arg(why));
    if (!haveGui())
        return Fail(error, GetUiMessage(UiKey::String::WordBlockMissing));
    auto *data = new QMimeData;
    data->setData(ClipboardMimeType(CF_WORD), bytes);
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool TInsertWord::PasteFromClipboard(QString *error)
{
    const QString type = ClipboardMimeType(CF_WORD);
    const QMimeData *data = haveGui() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!data || !data->hasFormat(type))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockMissing));
    TWordBlock b;
    // The decoder's message passes through as given; FromBlock runs only on success, so a failure
    // changes nothing.
    if (!DecodeWordBlock(data->data(type), b, error))
        return false;
    FromBlock(b);
    return true;
}

QFont InsertWordFont(const TInsertWordValues &v)
{
    QFont font(v.Family.isEmpty() ? TInsertWord::DefaultFamily() : v.Family);
    // The absolute size is used and at least 1: -10 gives 10 points and 0 gives 1.
    font.setPointSize(std::max(1, std::abs(v.Size)));
    font.setBold(v.Bold);
    font.setItalic(v.Italic);
    font.setUnderline(v.Underline);
    font.setStrikeOut(v.StrikeOut);
    return font;
}

QString InsertWordFirstLine(const QString &text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    // "ab\ncd" gives "ab"; a text without a newline is returned whole.
    return end < 0 ? text : text.left(end);
}

double InsertWordAngle(int degrees)
{
    // In C++, % keeps the sign: 999 gives 279 degrees, and -30 stays -30, whose negative radians
    // SetAngle then brings into range.
    return (degrees % 360) * Pi / 180.0;
}

TInsertWordValues InsertWordValuesOf(const TInsertWord &w)
{
    TInsertWordValues v;
    v.Family = w.Font().family();
    v.Size = w.FontPointSize();
    v.Spacing = w.CharSpacing();
    // Radians back to whole degrees: 3 pi/2 gives 270.
    v.Angle = int(Round(w.Angle() * 180.0 / Pi));
    v.Bold = w.Font().bold();
    v.Italic = w.Font().italic();
    v.Underline = w.Font().underline();
    v.StrikeOut = w.Font().strikeOut();
    v.Text = w.Text();
    v.X = w.Position().X;
    v.Y = w.Position().Y;
    return v;
}
