// The floating text's clipboard block: exact bytes, round trips, and every damaged or
// hostile block refused with a message and nothing changed.
#include "blockbytes.h"
#include "core/picture/wordblock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// The signed fields are given negative values and the face name is long, so sign handling and the
// fixed-width face field are both exercised.
TWordBlock sampleBlock(const QString &text = QStringLiteral("AB"))
{
    TWordBlock b;
    b.Text = text;
    b.Font.Height = 23;
    b.Font.Width = 9;
    b.Font.Escapement = -300;
    b.Font.Orientation = -300;
    b.Font.Weight = 700;
    b.Font.Underline = 1;
    b.Font.FaceName = QStringLiteral("Noto Sans CJK SC");
    b.FontColor = 0x00123456;
    b.Position = { 7, -8 };
    b.TextHeight = 23;
    b.TextWidth = 30;
    b.Angle = 0.5f;
    b.TextBox = { 1, -9, 40, 20 };
    b.Frame = { 5, -3, 34, 19 };
    b.Centre = { 19, 8 };
    b.CharSpacing = -2;
    return b;
}

// EXPECT_TRUE rather than ASSERT_TRUE is used here because gtest's ASSERT needs a void function; a
// failed encode is recorded and the caller gets whatever bytes were produced.
QByteArray encoded(const TWordBlock &b)
{
    QByteArray bytes;
    EXPECT_TRUE(EncodeWordBlock(b, bytes));
    return bytes;
}

// The float's bit pattern is copied into an int and written as one, so NaN and infinity can be put
// into a block as they are.
void putFloat(QByteArray &out, qint64 at, float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutI32(out, at, std::int32_t(bits));
}

// Offsets in a block whose text is two bytes long.
constexpr qint64 FontAt = 6, FaceAt = FontAt + 28, ColorAt = 66, PositionAt = 70, HeightAt = 78, WidthAt = 82,
                 AngleAt = 86, TextBoxAt = 90, FrameAt = 106, CentreAt = 122, SpacingAt = 130;

} // namespace

TEST(WordBlock, BytesOfATwoLetterText)
{
    const TWordBlock b = sampleBlock();
    const QByteArray bytes = encoded(b);
    // 134 is 132 fixed bytes plus the two text bytes; the four-byte text below gives 136.
    ASSERT_EQ(bytes.size(), 134);
    // The text length comes first as a little-endian 32-bit count, followed at once by the text
    // bytes with no terminator.
    EXPECT_EQ(bytes.left(6),
        QByteArray("\x02\x00\x00\x00"
                   "AB",
            6));
    EXPECT_EQ(I32At(bytes, FontAt), 23);
    EXPECT_EQ(I32At(bytes, FontAt + 4), 9);
    EXPECT_EQ(I32At(bytes, FontAt + 8), -300);
    EXPECT_EQ(I32At(bytes, FontAt + 16), 700);
    // Italic, underline, strike-out, character set, three precisions and pitch as bytes.
    EXPECT_EQ(bytes.mid(FontAt + 20, 8), QByteArray("\x00\x01\x00\x01\x00\x00\x00\x00", 8));
    // The face field is 32 bytes: the 16 characters, a NUL, and zero bytes to the end of the
    // field, which the next check confirms from FaceAt + 16.
    EXPECT_EQ(bytes.mid(FaceAt, 17), QByteArray("Noto Sans CJK SC\0", 17));
    EXPECT_EQ(bytes.mid(FaceAt + 16, 16), QByteArray(16, '\0'));
    EXPECT_EQ(I32At(bytes, ColorAt), 0x00123456);
    EXPECT_EQ(I32At(bytes, PositionAt), 7);
    EXPECT_EQ(I32At(bytes, PositionAt + 4), -8);
    EXPECT_EQ(I32At(bytes, HeightAt), 23);
    EXPECT_EQ(I32At(bytes, WidthAt), 30);
    float angle = 0;
    // The angle is stored as the raw bits of a 32-bit float, so it is read back through the same
    // bit copy.
    const std::uint32_t bits = std::uint32_t(I32At(bytes, AngleAt));
    std::memcpy(&angle, &bits, sizeof angle);
    EXPECT_EQ(angle, 0.5f);
    // The rectangles are stored as four ints each; offset +4 is the second field and +12 the
    // fourth, as sampleBlock's text box and frame show.
    EXPECT_EQ(I32At(bytes, TextBoxAt + 4), -9);
    EXPECT_EQ(I32At(bytes, FrameAt + 12), 19);
    EXPECT_EQ(I32At(bytes, CentreAt), 19);
    EXPECT_EQ(I32At(bytes, SpacingAt), -2);
}

TEST(WordBlock, RoundTripKeepsEveryField)
{
    // The texts include Chinese characters and leading and trailing spaces, and all of them must
    // come back unchanged.
    for (const QString &text : { QStringLiteral("AB"), QStringLiteral("AB 花样"), QStringLiteral(" x ") }) {
        const TWordBlock b = sampleBlock(text);
        const QByteArray bytes = encoded(b);
        TWordBlock read;
        QString error;
        ASSERT_TRUE(DecodeWordBlock(bytes, read, &error)) << error.toStdString();
        EXPECT_EQ(read, b) << text.toStdString();
    }
    // The text travels as GBK: two bytes a Chinese character.
    const QByteArray bytes = encoded(sampleBlock(QStringLiteral("花样")));
    // Two characters adding 4 bytes to the 132 fixed ones means each of them takes two bytes.
    EXPECT_EQ(bytes.size(), 132 + 4);
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("\xBB\xA8\xD1\xF9", 4));
    // A Chinese face name too, and bytes after the block (a padded clipboard block) are ignored.
    TWordBlock b = sampleBlock();
    b.Font.FaceName = QStringLiteral("宋体");
    TWordBlock read;
    // 1000 extra bytes follow the block, and decoding still succeeds with the same fields, so the
    // reader stops at the end of the block.
    ASSERT_TRUE(DecodeWordBlock(encoded(b) + QByteArray(1000, '\x7F'), read));
    EXPECT_EQ(read, b);
}

TEST(WordBlock, WriterRefusesWhatCannotTravel)
{
    // The output starts as kept, and the check after the three refusals shows that a failed encode
    // leaves it untouched.
    QByteArray bytes("kept");
    QString error;
    // The last character is outside GBK, so the text cannot be written.
    EXPECT_FALSE(EncodeWordBlock(sampleBlock(QString::fromUtf8("A\xF0\x9F\x98\x80")), bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(EncodeWordBlock(sampleBlock(QString()), bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    // One byte over MaxWordTextBytes is enough to be refused.
    EXPECT_FALSE(EncodeWordBlock(sampleBlock(QString(MaxWordTextBytes + 1, QLatin1Char('x'))), bytes));
    EXPECT_EQ(bytes, QByteArray("kept"));
    // A face name too long for its field is cut at a whole character, leaving room for the NUL.
    TWordBlock b = sampleBlock();
    // 40 characters take 80 bytes; 16 would fill all 32 bytes with no room for the NUL, so 15 (30
    // bytes) are kept and two zero bytes close the field.
    b.Font.FaceName = QString(40, QChar(0x82B1)); // 花: two bytes each
    ASSERT_TRUE(EncodeWordBlock(b, bytes));
    EXPECT_EQ(bytes.mid(FaceAt, 32), QByteArray("\xBB\xA8", 2).repeated(15) + QByteArray(2, '\0'));
    TWordBlock read;
    ASSERT_TRUE(DecodeWordBlock(bytes, read));
    EXPECT_EQ(read.Font.FaceName, QString(15, QChar(0x82B1)));
}

// Every damaged block must fail with a message and leave the block passed in exactly as it was.
TEST(WordBlock, ReaderRefusesDamagedBlocks)
{
    const QByteArray good = encoded(sampleBlock());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    const std::vector<Case> cases {
        { "text length 1,000,000 in 140 bytes",
            [](QByteArray &b) {
                // The length claims a million bytes but only 136 follow, so the reader has to
                // check the length against the data before using it.
                b.resize(140);
                PutI32(b, 0, 1000000);
            } },
        { "text length 0", [](QByteArray &b) { PutI32(b, 0, 0); } },
        { "negative text length", [](QByteArray &b) { PutI32(b, 0, -2); } },
        { "text longer than a block may carry",
            [](QByteArray &b) {
                // Enough bytes are appended to hold the claimed text, so this case is refused for
                // its length limit and not for running short.
                PutI32(b, 0, int(MaxWordTextBytes + 1));
                b.append(QByteArray(MaxWordTextBytes, 'x'));
            } },
        // GBK bytes that are no whole character: a lone lead byte read as an empty text, and
        // a cut last character lost its lead byte without a word.
        { "a GBK lead byte as the whole text",
            [](QByteArray &b) {
                // Removing a byte shifts every later field back by one, and the length is set to 1
                // to match the single byte left.
                b.remove(5, 1);
                b[4] = '\x85';
                PutI32(b, 0, 1);
            } },
        { "the last GBK character cut", [](QByteArray &b) { b[5] = '\x85'; } },
        { "a GBK lead byte before a byte that cannot end it",
            [](QByteArray &b) {
                b[4] = '\x85';
                b[5] = '\x7F';
            } },
        { "face name without its NUL", [](QByteArray &b) { b.replace(FaceAt, 32, QByteArray(32, 'F')); } },
        { "font height beyond a pattern", [](QByteArray &b) { PutI32(b, FontAt, -65536); } },
        { "negative font width", [](QByteArray &b) { PutI32(b, FontAt + 4, -1); } },
        { "text height 0", [](QByteArray &b) { PutI32(b, HeightAt, 0); } },
        { "text height 65,536", [](QByteArray &b) { PutI32(b, HeightAt, 65536); } },
        { "text width 0", [](QByteArray &b) { PutI32(b, WidthAt, 0); } },
        { "angle not a number", [nan](QByteArray &b) { putFloat(b, AngleAt, nan); } },
        { "angle infinite", [inf](QByteArray &b) { putFloat(b, AngleAt, -inf); } },
        { "frame turned inside out", [](QByteArray &b) { PutI32(b, FrameAt + 8, -4); } },
        { "frame wider than a pattern",
            [](QByteArray &b) {
                // The frame runs from -65535 to 1, which is 65536 wide.
                PutI32(b, FrameAt, -65535);
                PutI32(b, FrameAt + 8, 1);
            } },
        { "text box taller than a pattern",
            [](QByteArray &b) {
                PutI32(b, TextBoxAt + 4, 0);
                PutI32(b, TextBoxAt + 12, 65535);
            } },
        { "position out of reach", [](QByteArray &b) { PutI32(b, PositionAt, 131071); } },
        { "centre out of reach", [](QByteArray &b) { PutI32(b, CentreAt + 4, -131071); } },
        { "frame corner out of reach",
            [](QByteArray &b) {
                // Each of these values is one past a limit that an accepted value reaches: heights
                // and spacing stop at 65535, and coordinates stop at 131070.
                PutI32(b, FrameAt, 131071);
                PutI32(b, FrameAt + 8, 131072);
            } },
        { "spacing beyond a pattern", [](QByteArray &b) { PutI32(b, SpacingAt, 65536); } },
        { "negative spacing beyond a pattern", [](QByteArray &b) { PutI32(b, SpacingAt, -65536); } },
    };
    // A block with its own text is used for before, so the check after each case would catch even
    // a partial overwrite.
    const TWordBlock before = sampleBlock(QStringLiteral("before"));
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        TWordBlock block = before;
        QString error;
        EXPECT_FALSE(DecodeWordBlock(bytes, block, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(block, before) << c.name;
    }
    // The limits themselves are taken.
    QByteArray edge = good;
    // These are the outermost accepted values, one inside each case above that was refused.
    PutI32(edge, HeightAt, 65535);
    PutI32(edge, SpacingAt, -65535);
    PutI32(edge, PositionAt, -131070);
    TWordBlock block;
    EXPECT_TRUE(DecodeWordBlock(edge, block));
    // Only the spacing is compared here; what matters for the others is that the decode succeeds.
    EXPECT_EQ(block.CharSpacing, -65535);
}

// A text with two-byte characters means that some cuts fall inside a character as well as between
// fields.
TEST(WordBlock, EveryCutIsRefused)
{
    const QByteArray good = encoded(sampleBlock(QStringLiteral("AB 花样")));
    const TWordBlock before = sampleBlock(QStringLiteral("before"));
    // Every length from 0 up to one byte short of the whole block is tried, and all of them must
    // fail without touching the block.
    for (qsizetype n = 0; n < good.size(); ++n) {
        TWordBlock block = before;
        QString error;
        EXPECT_FALSE(DecodeWordBlock(good.left(n), block, &error)) << n;
        EXPECT_FALSE(error.isEmpty()) << n;
        EXPECT_EQ(block, before) << n;
    }
}
