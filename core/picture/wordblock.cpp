/*
 * Writes and reads the floating-text clipboard block. EncodeWordBlock encodes the text and face
 * name to GBK, then appends the fields in their fixed order. DecodeWordBlock reads them in the
 * same order through TByteReader, checks every range once they are all read, and hands the record
 * to the caller only when every check passes. inRange, pointSound and rectSound hold the range
 * rules the checks share.
 */
#include "core/picture/wordblock.h"

#include "core/base/bytereader.h"
#include "core/base/error.h"
#include "core/base/filetext.h"
#include "core/picture/blockfields.h"
#include "core/settings/uitexts.h"

#include <cmath>
#include <cstring>

namespace {

constexpr qint64 FaceNameSize = 32;
constexpr std::int32_t MaxWordSize = 65535;

void putI32(QByteArray &out, std::int32_t v)
{
    PutU32le(out, std::uint32_t(v));
}

// The GBK form of a face name cut to 31 bytes at a character, so that the NUL fits.
bool faceNameBytes(const QString &name, QByteArray &bytes, QString *error)
{
    QString cut = name;
    QByteArray gbk;
    if (!EncodeFileText(cut, gbk, error))
        return false;
    while (gbk.size() > FaceNameSize - 1) {
        // Drops one character from the end and encodes again. A trailing low surrogate takes two
        // code units, so a surrogate pair is never split. For example, a 20-character name at two
        // GBK bytes each (40 bytes) is cut to 15 characters, which is 30 bytes.
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
        if (!EncodeFileText(cut, gbk, error))
            return false;
    }
    bytes = gbk;
    return true;
}

bool inRange(std::int32_t v, std::int32_t limit)
{
    // A symmetric range: a limit of 65535 accepts -65535 to 65535.
    return v >= -limit && v <= limit;
}

bool pointSound(const TPoint &p)
{
    return inRange(p.X, MaxWordCoordinate) && inRange(p.Y, MaxWordCoordinate);
}

// Every corner within reach and each side 1 to 65,535 cells.
bool rectSound(const TRect &r)
{
    if (!pointSound({ r.Left, r.Top }) || !pointSound({ r.Right, r.Bottom }))
        return false;
    // Right and Bottom are inclusive, so Left 0 and Right 0 give a width of 1. The 64-bit sums
    // cannot overflow.
    const qint64 w = qint64(r.Right) - r.Left + 1, h = qint64(r.Bottom) - r.Top + 1;
    return w >= 1 && w <= MaxWordSize && h >= 1 && h <= MaxWordSize;
}

bool readFont(TByteReader &in, TLogFontRecord &f, QString *error)
{
    f.Height = in.i32le();
    f.Width = in.i32le();
    f.Escapement = in.i32le();
    f.Orientation = in.i32le();
    f.Weight = in.i32le();
    f.Italic = in.u8();
    f.Underline = in.u8();
    f.StrikeOut = in.u8();
    f.CharSet = in.u8();
    f.OutPrecision = in.u8();
    f.ClipPrecision = in.u8();
    f.Quality = in.u8();
    f.PitchAndFamily = in.u8();
    // The caller has already checked that the whole fixed part is present, so these 32 bytes are
    // there.
    const char *face = reinterpret_cast<const char *>(in.take(FaceNameSize));
    const char *end = static_cast<const char *>(std::memchr(face, 0, std::size_t(FaceNameSize)));
    // A face name with no NUL in its 32 bytes is refused.
    if (!end)
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadFont));
    // The font height may be negative (the em height) within +-65535, while the width must be 0 to
    // 65535.
    if (!inRange(f.Height, MaxWordSize) || f.Width < 0 || f.Width > MaxWordSize)
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadFont));
    f.FaceName = DecodeFileText(QByteArray(face, end - face));
    return true;
}

} // namespace

bool EncodeWordBlock(const TWordBlock &b, QByteArray &bytes, QString *error)
{
    QByteArray text, face;
    if (!EncodeFileText(b.Text, text, error))
        return false;
    if (text.isEmpty() || text.size() > MaxWordTextBytes)
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadText));
    if (!faceNameBytes(b.Font.FaceName, face, error))
        return false;
    QByteArray out;
    out.reserve(WordBlockFixedSize + text.size());
    // The length counts GBK bytes, not characters.
    putI32(out, std::int32_t(text.size()));
    out.append(text);
    const TLogFontRecord &f = b.Font;
    for (std::int32_t v : { f.Height, f.Width, f.Escapement, f.Orientation, f.Weight })
        putI32(out, v);
    for (std::uint8_t v : { f.Italic, f.Underline, f.StrikeOut, f.CharSet, f.OutPrecision, f.ClipPrecision,
             f.Quality, f.PitchAndFamily })
        out.append(char(v));
    // The name is padded with NULs to 32 bytes. faceNameBytes keeps it to 31 bytes or fewer, so at
    // least one NUL ends it.
    face.resize(FaceNameSize, '\0');
    out.append(face);
    putI32(out, b.FontColor);
    PutPointLE(out, b.Position);
    putI32(out, b.TextHeight);
    putI32(out, b.TextWidth);
    std::uint32_t angle = 0;
    // The float's bits are copied as they are, so the angle survives the round trip exactly.
    std::memcpy(&angle, &b.Angle, sizeof angle);
    PutU32le(out, angle);
    PutRectLE(out, b.TextBox);
    PutRectLE(out, b.Frame);
    PutPointLE(out, b.Centre);
    putI32(out, b.CharSpacing);
    bytes = out;
    return true;
}

bool DecodeWordBlock(const QByteArray &bytes, TWordBlock &block, QString *error)
{
    TByteReader in(bytes);
    const std::int32_t length = in.i32le();
    if (!in.ok())
        return Fail(error, GetUiMessage(UiKey::String::WordBlockCut));
    if (length < 1 || length > MaxWordTextBytes)
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadText));
    // 128 bytes must follow the length field, plus the text. For example, L = 5 needs 133 more
    // bytes, which makes 137 in all, or 132 + L.
    if (!in.has(WordBlockFixedSize - 4 + length))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockCut));
    TWordBlock b;
    const std::uint8_t *text = in.take(length);
    // The text must decode into whole characters. A character cut short fails the block.
    if (!DecodeWholeFileText(QByteArray(reinterpret_cast<const char *>(text), length), b.Text))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadCharacters));
    if (!readFont(in, b.Font, error))
        return false;
    b.FontColor = in.i32le();
    b.Position = ReadPointLE(in);
    b.TextHeight = in.i32le();
    b.TextWidth = in.i32le();
    const std::uint32_t angle = in.u32le();
    std::memcpy(&b.Angle, &angle, sizeof angle);
    b.TextBox = ReadRectLE(in);
    b.Frame = ReadRectLE(in);
    b.Centre = ReadPointLE(in);
    b.CharSpacing = in.i32le();
    // One check after all the reads covers every field, because the reader remembers any read past
    // the end.
    if (!in.ok())
        return Fail(error, GetUiMessage(UiKey::String::WordBlockCut));
    if (b.TextHeight < 1 || b.TextHeight > MaxWordSize || b.TextWidth < 1 || b.TextWidth > MaxWordSize)
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadSize));
    if (!std::isfinite(b.Angle))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadAngle));
    if (!pointSound(b.Position) || !pointSound(b.Centre) || !rectSound(b.TextBox) || !rectSound(b.Frame))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadFrame));
    if (!inRange(b.CharSpacing, MaxWordSize))
        return Fail(error, GetUiMessage(UiKey::String::WordBlockBadSpacing));
    // The caller's block is replaced only here, after every check has passed.
    block = std::move(b);
    return true;
}
