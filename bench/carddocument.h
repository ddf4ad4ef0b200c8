#pragma once
// The card benchmark's document, shared with the test that holds the builder to its
// reference on documents like it: 640 design columns with WarpRepeat 8 in four colours, and
// a sample card of 5120 jacquard needles in one block or split by a technical needle every 15.

#include "card/cardbuild.h"
#include "core/palette/palette.h"

#include <QImage>

#include <cstdint>

namespace bench {

enum TCardWeaves { DefaultWeaves, SatinWeaves };
enum TNeedleLayout { ContiguousNeedles, SplitNeedles };

constexpr int JacquardNeedles = 5120;

inline constexpr std::uint8_t TechCodes[] = { Needle::HealdRod, Needle::Selvedge, Needle::Shuttle,
    Needle::HealdFrame, Needle::WasteSelvedge, Needle::WeftDensity, Needle::StopMotion, Needle::LacingHole };

// 16 rows. Contiguous: 320 columns of jacquard needles, then 10 columns of technical
// needles. Split: 15 jacquard needles and one technical needle in every column.
inline TMultiByteArray MakeSampleCells(TNeedleLayout layout)
{
    if (layout == ContiguousNeedles) {
        TMultiByteArray cells = MakeWeaveArray(330, 16, Needle::Jacquard);
        for (int c = 320; c < 330; ++c)
            for (int r = 0; r < 16; ++r)
                cells[c][r] = TechCodes[(c * 16 + r) % 8];
        return cells;
    }
    const int columns = (JacquardNeedles + 14) / 15;
    TMultiByteArray cells = MakeWeaveArray(columns, 16, Needle::Jacquard);
    int jacquard = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < 16; ++r) {
            if (r < 15 && jacquard < JacquardNeedles)
                ++jacquard;
            else
                cells[c][r] = TechCodes[(c * 16 + r) % 8];
        }
    return cells;
}

// `rows` picture rows of four colours, one of them near-black, drawn in runs so that the
// rows look like a design rather than noise; the mesh refers to `picture`, which must
// outlive it.
inline void MakeCardDocument(
    QImage &picture, TMesh &mesh, TYangkaImage &card, TCardWeaves weaves, TNeedleLayout layout, int rows)
{
    TPalette256 pal {};
    pal[0] = { 0, 0, 0, 0 };
    pal[1] = { 255, 255, 255, 0 };
    pal[2] = { 200, 30, 30, 0 };
    pal[3] = { 30, 30, 200, 0 };
    picture = NewPicture(640, rows, pal);
    std::uint32_t seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t *row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (x % 8 == 0)
                seed = seed * 1664525u + 1013904223u;
            row[x] = std::uint8_t((seed >> 24) & 3);
        }
    }
    InitNewDocument(mesh, &picture, 0, 0, 1, TColorArray { 0x000000, 0xFFFFFF, 0x1E1EC8, 0xC81E1E });
    mesh.WarpRepeat = 8;
    PrepareCardDocument(mesh);
    // Technical weaves: a 2 x 2 twill for each kind.
    for (int k = 0; k < 3; ++k) {
        TWeaveArray w = MakeWeaveArray(2, 2);
        w[0][0] = w[1][1] = 1;
        mesh.TechWeaves[k] = w;
    }
    if (weaves == SatinWeaves) {
        // 5 x 5 satins, shifted from slot to slot: no weft row is one value across.
        for (int s = 0; s < mesh.ColorWeaves.length(); ++s) {
            TWeaveArray w = MakeWeaveArray(5, 5);
            for (int i = 0; i < 5; ++i)
                w[i][(i * 2 + s) % 5] = 1;
            mesh.ColorWeaves[s] = w;
        }
    }
    card.SetCells(MakeSampleCells(layout));
}

} // namespace bench
