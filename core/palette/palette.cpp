/*
 * Moves colours between palette entries (red, green, blue and a flag byte), packed TColor values
 * (red in the low byte, then green, then blue), QColor and a QImage's colour table. It finds
 * nearest entries by squared RGB distance, builds index maps and rewrites indexed pixels through
 * them, and makes display copies of pictures in a given palette. A remap goes in a fixed order:
 * read the old table with GetBitmapPalette, build the map with BuildNearestMap, set the new table,
 * then RemapPixels.
 */
#include "core/palette/palette.h"
#include "core/picture/picturecells.h"

#include <algorithm>

// The flag byte is ignored, so entries that differ only in Flags count as the same colour.
static bool sameRgb(const TPaletteEntry &a, const TPaletteEntry &b)
{
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

// --- Colour values ---------------------------------------------------------------------

TColor PlainColor(const TPaletteEntry &e)
{
    // Example: red 0x12, green 0x34, blue 0x56 packs to 0x563412.
    return TColor(e.Red) | (TColor(e.Green) << 8) | (TColor(e.Blue) << 16);
}

TColor PaletteIndexToColor(const TPalette256 &pal, int index)
{
    // The index is masked to 0..255, so 256 reads entry 0 and 257 entry 1. The result carries
    // 0x02000000 on top of the packed colour, so it differs from PlainColor of the same entry.
    return 0x02000000 | PlainColor(pal[index & 0xFF]);
}

TColor GetPaletteColor(const TPalette256 &pal, int index)
{
    return PaletteIndexToColor(pal, index);
}
TColor EntryColor(const TPalette256 &pal, int index)
{
    return PaletteIndexToColor(pal, index);
}
TColor PairColor(const TPalettePairs &pairs, int i)
{
    return 0x02000000 | PlainColor(pairs[i & 0xFF].Color);
}

QColor ToQColor(TColor color)
{
    // Only the low three bytes are read, so a value from PaletteIndexToColor gives the same QColor
    // as PlainColor of that entry.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    // Alpha is dropped, and the high byte of the result is zero.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

TPaletteEntry ColorToEntry(TColor color)
{
    // The high byte of the colour is dropped and Flags is set to 0.
    return { std::uint8_t(color & 0xFF), std::uint8_t((color >> 8) & 0xFF),
        std::uint8_t((color >> 16) & 0xFF), 0 };
}

// --- Nearest colour ----------------------------------------------------------------------

int NearestColorIndex(const TPaletteEntry *entries, int count, int red, int green, int blue)
{
    // With count 0 the loop never runs and entry 0 is returned.
    int best = 0;
    int bestDist = INT32_MAX;
    for (int i = 0; i < count; ++i) {
        const int dr = entries[i].Red - red, dg = entries[i].Green - green, db = entries[i].Blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        // A strict comparison keeps the lowest index on a tie. Example: entries (0,0,0) and
        // (10,10,10) against (6,6,6) give distances 108 and 48, so index 1 wins.
        if (d < bestDist) {
            bestDist = d;
            best = i;
            // An exact match cannot be beaten, so the search stops early.
            if (d == 0)
                break;
        }
    }
    return best;
}

// --- Conversion and the logical palette ---------------------------------------------------

void GetBitmapPalette(const QImage &bmp, TPalette256 &palette)
{
    const QList<QRgb> table = bmp.colorTable();
    for (int i = 0; i < 256; ++i) {
        // A table shorter than 256 leaves the remaining entries black. For example, a two-colour
        // table fills entries 2..255 with (0,0,0).
        if (i < table.size())
            palette[i] = { std::uint8_t(qRed(table[i])), std::uint8_t(qGreen(table[i])),
                std::uint8_t(qBlue(table[i])), 0 };
        else
            palette[i] = { 0, 0, 0, 0 };
    }
}

void SetBitmapPalette(QImage &bmp, const TPalette256 &palette)
{
    // A full 256-entry table is always written, whatever size the picture's table had.
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(palette[i].Red, palette[i].Green, palette[i].Blue);
    // A picture that shares its cells makes a copy of them to take a new table: the same
    // table is not set again.
    if (bmp.colorTable() != table)
        bmp.setColorTable(table);
}

void GetGraphicPalette(const QImage &graphic, TPalette256 &palette)
{
    GetBitmapPalette(graphic, palette);
}

void SwapPaletteRB(TPalette256 &palette)
{
    for (auto &e : palette) {
        std::swap(e.Red, e.Blue);
        e.Flags = 0;
    }
}

TLogPalette CreatePaletteHandle(const TPalettePairs &pairs, int count)
{
    TLogPalette out;
    // Pairs are repeated cyclically over all 256 slots: with count 3, out[3] takes pairs[0]. Each
    // pair's Index field is not read.
    count = std::clamp(count, 1, 256);
    for (int i = 0; i < 256; ++i) {
        out[i] = pairs[i % count].Color;
        out[i].Flags = 0;
    }
    return out;
}

TLogPalette PaletteToHPalette(const TPalette256 &palette)
{
    TPalettePairs pairs;
    PaletteToPairs(palette, pairs);
    return CreatePaletteHandle(pairs, 256);
}

void PaletteToPairs(const TPalette256 &palette, TPalettePairs &pairs)
{
    // Identity pairs: pair i holds index i and entry i.
    for (int i = 0; i < 256; ++i)
        pairs[i] = { i, palette[i] };
}

void PairsToPalette(TPalette256 &palette, const TPalettePairs &pairs)
{
    // Pairs with an index outside 0..255 are skipped, and a later pair for the same index
    // overwrites an earlier one.
    for (const auto &p : pairs)
        if (p.Index >= 0 && p.Index < 256)
            palette[p.Index] = p.Color;
}

void SetPairColor(const TPalette256 &palette, int index, TPalettePairs &pairs)
{
    if (index < 0 || index > 255)
        return;
    // Only the first pair holding the index is updated; if none holds it, nothing changes.
    for (auto &p : pairs)
        if (p.Index == index) {
            p.Color = palette[index];
            return;
        }
}

void MoveColorEntry(TPalettePairs &pairs, int from, int to)
{
    // Nothing happens when to is from or from + 1, since the move would change nothing.
    if (from < 0 || to > 256 || from >= to - 1)
        return;
    // The entry at from moves to to - 1 and the ones between shift down one. Example: from 2, to 5
    // turns the order 2,3,4 into 3,4,2.
    std::rotate(pairs.begin() + from, pairs.begin() + from + 1, pairs.begin() + to);
}

bool ColorsWithinTolerance(const TPaletteEntry &a, const TPaletteEntry &b, int tolerance)
{
    // Each channel is checked on its own, inclusively, so tolerance 0 means an exact RGB match.
    return std::abs(a.Red - b.Red) <= tolerance && std::abs(a.Green - b.Green) <= tolerance
        && std::abs(a.Blue - b.Blue) <= tolerance;
}

bool PaletteHasColor(const TPalette256 &palette, const TPaletteEntry &color)
{
    return std::any_of(
        palette.begin(), palette.end(), [&](const TPaletteEntry &e) { return sameRgb(e, color); });
}

bool PairsHaveColor(const TPalettePairs &pairs, const TPaletteEntry &color)
{
    return std::any_of(
        pairs.begin(), pairs.end(), [&](const TPaletteItem &p) { return sameRgb(p.Color, color); });
}

bool PaletteHasBlackAndWhite(const TPalette256 &palette)
{
    return PaletteHasColor(palette, WhiteQuad) && PaletteHasColor(palette, BlackQuad);
}

bool PairsHaveBlack(const TPalettePairs &pairs)
{
    return PairsHaveColor(pairs, BlackQuad);
}
bool PairsHaveWhite(const TPalettePairs &pairs)
{
    return PairsHaveColor(pairs, WhiteQuad);
}

int FindPaletteColorIndex(TColor color, const TPalette256 &palette)
{
    if (color < 0)
        return -1;
    // Only the low three bytes are used, so the flag from PaletteIndexToColor does not stop a
    // match. The lowest matching index is returned.
    const TPaletteEntry c = ColorToEntry(color);
    for (int i = 0; i < 256; ++i)
        if (sameRgb(palette[i], c))
            return i;
    return -1;
}

int FirstPaletteDifference(const TPalette256 &a, const TPalette256 &b)
{
    for (int i = 0; i < 256; ++i)
        if (!sameRgb(a[i], b[i]))
            return i;
    // 0 is returned both when entry 0 differs and when all 256 entries match.
    return 0;
}

// --- Maps and remapping ------------------------------------------------------------------

void RemapPixels(QImage &bmp, const TPalettePairs &map)
{
    std::uint8_t lut[256];
    // map[i].Index is the new index for a pixel holding old index i, masked to one byte.
    for (int i = 0; i < 256; ++i)
        lut[i] = std::uint8_t(map[i].Index & 0xFF);
    const int w = bmp.width();
    for (int y = 0, h = bmp.height(); y < h; ++y) {
        std::uint8_t *row = bmp.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = lut[row[x]];
    }
}

void BuildNearestMap(const TLogPalette &hpal, const TPalette256 &palette, TPalettePairs &map)
{
    // Only the Index fields are set; each one is the index in hpal nearest to entry i of the
    // palette.
    for (int i = 0; i < 256; ++i)
        map[i].Index = NearestColorIndex(hpal, palette[i]);
}

void MapPaletteToPicture(const QImage &a, const QImage &b, TPalettePairs &map)
{
    TPalette256 pa, pb;
    GetBitmapPalette(a, pa);
    GetBitmapPalette(b, pb);
    // For each entry of b's table, the result is the index of the nearest entry in a's table.
    BuildNearestMap(PaletteToHPalette(pa), pb, map);
}

void RemapToHPalette(const TLogPalette &hpal, QImage &bmp, const TPalette256 &palette, TPalettePairs &map)
{
    TPalette256 current;
    GetBitmapPalette(bmp, current);
    // The map has to be built from the current table before SetBitmapPalette replaces it. The
    // pixels are then rewritten so each one keeps roughly its old colour.
    BuildNearestMap(hpal, current, map);
    SetBitmapPalette(bmp, palette);
    RemapPixels(bmp, map);
}

void AdoptPalette(const QImage &a, QImage &b)
{
    TPalettePairs map;
    // The Index fields start as identity, and the nearest map then overwrites all 256 of them.
    PaletteToPairs(TPalette256 {}, map);
    MapPaletteToPicture(a, b, map);
    TPalette256 pa;
    GetBitmapPalette(a, pa);
    SetBitmapPalette(b, pa);
    RemapPixels(b, map);
}

// --- Display copies ----------------------------------------------------------------------

void BuildDisplayBitmap(QImage &dest, const QImage &src, const TPalette256 &palette)
{
    if (src.format() != QImage::Format_Indexed8) {
        // A picture without a colour table: every pixel takes its nearest palette entry.
        const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
        dest = NewIndexedPicture(src.width(), src.height());
        SetBitmapPalette(dest, palette);
        const TLogPalette hpal = PaletteToHPalette(palette);
        for (int y = 0, h = rgb.height(); y < h; ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            std::uint8_t *out = dest.scanLine(y);
            // The last colour looked up is cached, so a run of one colour along a row costs one
            // search. The x == 0 test forces a lookup at the start of each row.
            QRgb last = 0;
            std::uint8_t lastIndex = 0;
            for (int x = 0, w = rgb.width(); x < w; ++x) {
                if (x == 0 || in[x] != last) {
                    last = in[x];
                    lastIndex = std::uint8_t(
                        NearestColorIndex(hpal.data(), 256, qRed(last), qGreen(last), qBlue(last)));
                }
                out[x] = lastIndex;
            }
        }
        return;
    }
    dest = src.copy();
    TPalette256 own;
    GetBitmapPalette(src, own);
    // Pixels are remapped only when the tables differ in RGB; otherwise the copied indexes already
    // show the right colours.
    bool same = true;
    for (int i = 0; i < 256 && same; ++i)
        same = sameRgb(own[i], palette[i]);
    SetBitmapPalette(dest, palette);
    if (!same) {
        TPalettePairs map;
        PaletteToPairs(palette, map);
        BuildNearestMap(PaletteToHPalette(palette), own, map);
        RemapPixels(dest, map);
    }
}

void CopyPictureWithOwnPalette(const QImage &src, QImage &dest)
{
    TPalette256 own;
    GetBitmapPalette(src, own);
    // For an indexed source the tables already match, so the pixels are copied unchanged.
    BuildDisplayBitmap(dest, src, own);
}

QImage NewPicture(int width, int height, const TPalette256 &palette)
{
    QImage img = NewIndexedPicture(width, height);
    // A null picture is returned as it is, with no table set.
    if (img.isNull())
        return img;
    SetBitmapPalette(img, palette);
    // Every cell starts at index 0, the first palette entry.
    img.fill(0);
    return img;
}
