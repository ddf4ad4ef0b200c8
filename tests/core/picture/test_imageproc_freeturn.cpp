// The free-angle turn against its definition worked cell by cell: every cell of the turned
// picture, the back colour around it and the row padding, over sizes, angles and thread
// counts that reach every part of the fast routine (rows in chunks, tiles of columns, runs
// of a few cells at the corners).
#include "core/base/numutils.h"
#include "core/picture/imageproc.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The turn as first written: each Dest cell centre turned back onto Src, floor of each
// coordinate, BackColor's entry where it lands outside. The angle is a free one.
QImage referenceTurn(const QImage &src, std::uint8_t back, double angle)
{
    double a = std::fmod(angle, 2 * Pi);
    if (a < 0)
        a += 2 * Pi;
    const int w = src.width(), h = src.height();
    const double c = std::cos(a), s = std::sin(a);
    const std::int64_t dw = std::max<std::int64_t>(1, Round(w * std::fabs(c) + h * std::fabs(s)));
    const std::int64_t dh = std::max<std::int64_t>(1, Round(w * std::fabs(s) + h * std::fabs(c)));
    QImage out(int(dw), int(dh), QImage::Format_Indexed8);
    std::memset(out.bits(), 0, std::size_t(out.sizeInBytes())); // the row padding too
    for (int q = 0; q < int(dh); ++q) {
        std::uint8_t *row = out.scanLine(q);
        const double dy = q + 0.5 - double(dh) / 2;
        const double sx0 = (0.5 - double(dw) / 2) * c - dy * s + w / 2.0;
        const double sy0 = (0.5 - double(dw) / 2) * s + dy * c + h / 2.0;
        for (int p = 0; p < int(dw); ++p) {
            const double sx = sx0 + p * c, sy = sy0 + p * s;
            const double fx = std::floor(sx), fy = std::floor(sy);
            if (fx >= 0 && fx < w && fy >= 0 && fy < h)
                row[p] = src.constScanLine(int(fy))[int(fx)];
            else
                row[p] = back;
        }
    }
    return out;
}

QImage patternedPicture(int w, int h)
{
    QImage src = NewPicture(w, h, GreyPalette());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            src.scanLine(y)[x] = std::uint8_t(1 + (x * 7 + y * 13 + (x * y >> 4)) % 250);
    return src;
}

// Cells that differ, padding included (the reference's padding is 0).
int differences(const QImage &turned, const QImage &reference)
{
    if (turned.size() != reference.size())
        return -1;
    int wrong = 0;
    for (int y = 0; y < turned.height(); ++y)
        wrong += std::memcmp(turned.constScanLine(y), reference.constScanLine(y),
                     std::size_t(std::min(turned.bytesPerLine(), reference.bytesPerLine())))
            != 0;
    return wrong;
}

} // namespace

TEST(PictureFreeTurn, EveryCellAsTheDefinitionAtManySizesAndAngles)
{
    const QSize sizes[] = { { 1, 1 }, { 2, 1 }, { 1, 5 }, { 3, 2 }, { 7, 9 }, { 33, 17 }, { 64, 64 },
        { 257, 31 }, { 31, 300 }, { 301, 203 } };
    const double angles[] = { 0.001, Pi / 6, -Pi / 6, Pi / 4, 1.0, 2.0, Pi - 0.01, Pi + 0.3, 4.5, 5.9,
        -0.0003, 2 * Pi - 0.2, Pi / 2 + 0.0002, 123.4 };
    // Black is entry 0; the back colour of the second run is a grey no cell holds.
    const TColor backs[] = { 0x000000, 0x00FEFEFE };
    for (const QSize size : sizes) {
        const QImage src = patternedPicture(size.width(), size.height());
        for (const double angle : angles)
            for (const TColor back : backs) {
                QImage turned;
                ASSERT_TRUE(RotateAboutCentre(turned, src, back, angle));
                const std::uint8_t entry = back == 0 ? 0 : 254;
                EXPECT_EQ(differences(turned, referenceTurn(src, entry, angle)), 0)
                    << size.width() << " x " << size.height() << " by " << angle;
            }
    }
}

// Large enough for several threads, with rows of odd length (padding) and tiles of columns
// cut at both ends of the turned rows.
TEST(PictureFreeTurn, LargePicturesOnSeveralThreadsMatchTheDefinition)
{
    const QImage src = patternedPicture(1517, 1203);
    for (const double angle : { Pi / 6, -2.5, 0.07 }) {
        QImage turned;
        ASSERT_TRUE(RotatePictureByAngle(turned, src, 0x00FEFEFE, angle));
        EXPECT_EQ(differences(turned, referenceTurn(src, 254, -angle)), 0) << angle;
    }
}
