// One palette for several pictures, and the multi-layer merge.
#include "editor/technique/picturemerge.h"

#include "core/base/error.h"
#include "core/picture/picturelimits.h"
#include "core/settings/uitexts.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Packs a colour into 24 bits, red highest: red 255, green 0, blue 1 gives 0xFF0001. The fourth
// byte of the entry is left out, so entries that differ only there share one key.
std::uint32_t rgbKey(const TPaletteEntry &e)
{
    return (std::uint32_t(e.Red) << 16) | (std::uint32_t(e.Green) << 8) | e.Blue;
}

// The reverse of rgbKey, with the fourth byte set to 0.
TPaletteEntry keyEntry(std::uint32_t key)
{
    return { std::uint8_t(key >> 16), std::uint8_t(key >> 8), std::uint8_t(key), 0 };
}

// One used colour of all the pictures: its red, green and blue and how many cells hold it.
struct TUsedColor {
    std::uint32_t Key = 0;
    std::int64_t Count = 0;
};

// Needs at least one picture, since it reads the front one; UnitePictureColors returns on an empty
// list before calling it.
bool sharePalette(const QList<QImage> &pictures)
{
    TPalette256 first, other;
    GetBitmapPalette(pictures.front(), first);
    for (qsizetype i = 1; i < pictures.size(); ++i) {
        GetBitmapPalette(pictures[i], other);
        if (other != first)
            return false;
    }
    return true;
}

// The kept colours when more than 256 are used: black and white, and the 254 most used of
// the others (the first met among equals).
std::vector<std::uint32_t> keepMostUsed(std::vector<TUsedColor> used)
{
    // Black and white are taken out here and added back as entries 254 and 255, so both are in the
    // palette even when no cell uses them.
    constexpr std::uint32_t black = 0, white = 0xFFFFFF;
    std::erase_if(used, [](const TUsedColor &c) { return c.Key == black || c.Key == white; });
    std::stable_sort(
        used.begin(), used.end(), [](const TUsedColor &a, const TUsedColor &b) { return a.Count > b.Count; });
    used.resize(std::min<std::size_t>(used.size(), 254));
    std::vector<std::uint32_t> kept;
    for (const TUsedColor &c : used)
        kept.push_back(c.Key);
    kept.resize(254, black);
    kept.push_back(black);
    kept.push_back(white);
    return kept;
}

} // namespace

void UnitePictureColors(const QList<QImage> &pictures, TUnitedColors &united, bool keepBlack)
{
    united = TUnitedColors();
    if (pictures.isEmpty())
        return;
    // With one shared palette and no black to add, the palette is kept as it is and Maps stays
    // empty. Callers read an empty Maps as "indexes unchanged". UsedColors counts the indexes used
    // in any of the pictures.
    if (!keepBlack && sharePalette(pictures)) {
        GetBitmapPalette(pictures.front(), united.Palette);
        TColorCounts counts {};
        int used = 0;
        for (const QImage &p : pictures) {
            TColorCounts own;
            CountColorUse(p, own);
            for (int v = 0; v < 256; ++v)
                counts[std::size_t(v)].Count += own[std::size_t(v)].Count;
        }
        for (const TColorCount &c : counts)
            used += c.Count > 0 ? 1 : 0;
        united.UsedColors = used;
        return;
    }

    // The used colours in the order met, with their cell counts.
    std::vector<TUsedColor> used;
    std::unordered_map<std::uint32_t, std::size_t> where;
    std::vector<TPalette256> palettes(std::size_t(pictures.size()));
    // The first picture to use a colour fixes its place in the order; later pictures only add to
    // its count.
    auto meet = [&](std::uint32_t key, std::int64_t count) {
        const auto [it, isNew] = where.try_emplace(key, used.size());
        if (isNew)
            used.push_back({ key, 0 });
        used[it->second].Count += count;
    };
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        GetBitmapPalette(pictures[i], palettes[std::size_t(i)]);
        TColorCounts counts;
        CountColorUse(pictures[i], counts);
        for (int v = 0; v < 256; ++v)
            if (counts[std::size_t(v)].Count > 0)
                meet(rgbKey(palettes[std::size_t(i)][std::size_t(v)]), counts[std::size_t(v)].Count);
    }
    // A zero count puts black in the list only when no picture uses it yet. That black is then
    // counted in UsedColors and takes a palette entry.
    if (keepBlack)
        meet(0, 0);
    united.UsedColors = int(used.size());

    std::vector<std::uint32_t> kept;
    // Up to 256 colours keep the order they were met in. Entries past the last one are left black.
    if (used.size() <= 256) {
        for (const TUsedColor &c : used)
            kept.push_back(c.Key);
    } else {
        united.Reduced = true;
        kept = keepMostUsed(used);
    }
    united.Palette.fill(BlackQuad);
    for (std::size_t e = 0; e < kept.size(); ++e)
        united.Palette[e] = keyEntry(kept[e]);

    // Each picture's used indexes go to their colour's entry, or to the nearest kept colour.
    std::unordered_map<std::uint32_t, std::uint8_t> entryOf;
    for (std::size_t e = kept.size(); e-- > 0;)
        entryOf[kept[e]] = std::uint8_t(e); // the first entry wins
    united.Maps.assign(std::size_t(pictures.size()), TIndexMap {});
    for (std::size_t i = 0; i < palettes.size(); ++i)
        for (int v = 0; v < 256; ++v) {
            const TPaletteEntry &c = palettes[i][std::size_t(v)];
            const auto found = entryOf.find(rgbKey(c));
            // An index maps to its own colour's entry when that colour was kept. Otherwise it goes
            // to the nearest of all 256 entries, which can only happen after reduction. Unused
            // indexes are mapped too, so each map covers all 256 values.
            united.Maps[i][std::size_t(v)] = found != entryOf.end()
                ? found->second
                : std::uint8_t(NearestColorIndex(united.Palette.data(), 256, c.Red, c.Green, c.Blue));
        }
}

bool MergeLayerPictures(const QList<QImage> &layers, QImage &result, QString *error)
{
    const QString refused = GetUiMessage(UiKey::String::SelectedNoPictureOrSizeNoSame);
    if (layers.isEmpty())
        return Fail(error, refused);
    const QSize size = layers.front().size();
    for (const QImage &layer : layers)
        if (layer.isNull() || layer.format() != QImage::Format_Indexed8 || layer.size() != size)
            return Fail(error, refused);
    // The result is as wide as all the layers together. For example, three layers 30000 wide make
    // 90000, which is over the limit and refused before anything is allocated.
    if (static_cast<long long>(size.width()) * layers.size() > MaxPictureSide)
        return Fail(error, GetUiMessage(UiKey::String::MergeTooWide));
    if (!CheckPatternSize(qint64(size.width()) * layers.size(), size.height(), error))
        return false;
    TUnitedColors united;
    UnitePictureColors(layers, united);
    // The united palette and the per-layer maps go into the interleaving. When that fails, the
    // same message as for mismatched layers is returned.
    if (!InterleavePictureColumns(result, layers, united.Palette, united.Maps))
        return Fail(error, refused);
    return true;
}
