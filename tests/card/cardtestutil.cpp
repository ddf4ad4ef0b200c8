/*
 * Test fixtures for the card builder: picture colours are collected in first-use order and fed
 * into a new document record, which is then prepared for a card. Single-column sample cards and
 * byte rows convert to and from card arrays, alongside a sixteen-entry needle table and short
 * palettes.
 */
#include "cardtestutil.h"

#include "card/needletables.h"

TColorArray UsedColours(const QImage &pic)
{
    std::vector<TColor> colours;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb c = pic.color(pic.pixelIndex(x, y));
            // Red goes in the low byte, blue in the third: qRgb(255, 0, 0) packs to 0xFF.
            const TColor t = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
            // A linear search keeps each colour once, at its first position.
            if (std::find(colours.begin(), colours.end(), t) == colours.end())
                colours.push_back(t);
        }
    TColorArray list(qsizetype(colours.size()));
    std::copy(colours.begin(), colours.end(), list.begin());
    return list;
}

TMesh CardDoc(QImage &pic, int weftRepeat, int warpRepeat)
{
    TMesh mesh;
    InitNewDocument(mesh, &pic, 0, 0, 1, UsedColours(pic));
    // The repeats are set before PrepareCardDocument, so the preparation sees them.
    mesh.WeftRepeat = weftRepeat;
    mesh.WarpRepeat = warpRepeat;
    PrepareCardDocument(mesh);
    return mesh;
}

TYangkaImage ColumnCard(const std::vector<int> &codes)
{
    TMultiByteArray cells(1);
    cells[0].setLength(qsizetype(codes.size()));
    for (qsizetype i = 0; i < cells[0].size(); ++i)
        cells[0][i] = std::uint8_t(codes[i]);
    TYangkaImage y;
    y.SetCells(cells);
    return y;
}

std::vector<std::vector<int>> CardBytes(const TMultiByteArray &card)
{
    std::vector<std::vector<int>> out;
    for (const auto &row : card)
        out.emplace_back(row.begin(), row.end());
    return out;
}

TNeedleMaskTable Diagonal()
{
    TNeedleMaskTable t;
    ResetNeedleTable(t, 16);
    return t;
}

TPalette256 PaletteOf(std::initializer_list<QRgb> colours)
{
    // Value-initialised, so every entry after the listed colours stays zero, that is black.
    TPalette256 p {};
    int i = 0;
    for (QRgb c : colours)
        p[i++] = { std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c)), 0 };
    return p;
}
