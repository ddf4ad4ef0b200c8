/*
 * Builds and sizes the arrays of a TMesh record. It makes rectangular byte matrices, the three
 * per-entry row tables with their default values, the technical and colour weave slot lists with
 * their matching name lists, and the first state of a new document. CheckMeshRepeats guards the
 * colour-weave sizing, so a large repeat count fails with a message instead of allocating.
 * InitNewDocument first sets the size, densities and colours, then builds the row tables, then the
 * technical slots, then the colour weaves, since those read the fields set before them.
 */
#include "core/base/document.h"

#include "core/base/error.h"
#include "core/settings/uitexts.h"

TWeaveArray MakeWeaveArray(int outer, int inner, std::uint8_t value)
{
    // Negative sizes clamp to zero: MakeWeaveArray(-1, 5) is empty, and (3, -2) gives three empty
    // rows.
    TWeaveArray a(std::max(outer, 0));
    for (auto &row : a) {
        row.setLength(std::max(inner, 0));
        row.fill(value);
    }
    return a;
}

// Shuttle numbers and weft-density steps choose one of the 16 entries of the pick and
// weft-density tables, so the defaults cycle 1..16: entry e gets e mod 16 + 1.
static std::uint8_t defaultTableValue(int entry)
{
    // Entry 0 gives 1, entry 15 gives 16, and entry 16 wraps back to 1.
    return static_cast<std::uint8_t>(entry % 16 + 1);
}

void InitPickRowTables(TMesh &mesh)
{
    // There is always at least one entry, even when WeftRepeat is 0 or negative. Each entry has
    // one byte per weft row.
    const int entries = std::max(mesh.WeftRepeat, 1);
    const int rows = std::max(mesh.Wefts, 0);
    mesh.PickRows = MakeWeaveArray(entries, rows);
    mesh.RegulatorRows = MakeWeaveArray(entries, rows);
    for (int e = 0; e < entries; ++e) {
        mesh.PickRows[e].fill(defaultTableValue(e));
        mesh.RegulatorRows[e].fill(e == 0 ? 1 : 0);
    }
}

void InitLayerRowTable(TMesh &mesh)
{
    const int entries = std::max(mesh.WeftRepeat, 1);
    mesh.WeftDensRows = MakeWeaveArray(entries, std::max(mesh.Wefts, 0));
    for (int e = 0; e < entries; ++e)
        mesh.WeftDensRows[e].fill(defaultTableValue(e));
}

void InitRowTables(TMesh &mesh)
{
    InitPickRowTables(mesh);
    InitLayerRowTable(mesh);
}

static void ensureNames(std::shared_ptr<QStringList> &names)
{
    if (!names)
        names = std::make_shared<QStringList>();
}

void InitTechWeaveSlots(TMesh &mesh)
{
    // Each entry has three slots, one per TTechKind, at index entry * 3 + kind. WeftRepeat 2 asks
    // for 6 slots.
    const int wanted = 3 * std::max(mesh.WeftRepeat, 1);
    ensureNames(mesh.TechWeaveNames);
    const int have = mesh.TechWeaves.length();
    // The list only grows: slots past the wanted count, and their weaves, stay.
    if (have < wanted) {
        mesh.TechWeaves.setLength(wanted);
        for (int s = have; s < wanted; ++s)
            mesh.TechWeaves[s] = MakeWeaveArray(2, 2, 0);
    }
    // Names are padded to the weave count. A names list that is already longer is not trimmed.
    while (mesh.TechWeaveNames->size() < mesh.TechWeaves.length())
        mesh.TechWeaveNames->append(QString());
}

void InitWeaveSlots(TMesh &mesh)
{
    ensureNames(mesh.ColorWeaveNames);
    InitTechWeaveSlots(mesh);
}

TWeaveArray DefaultColorWeave(TColor colour)
{
    // Red is in the low byte. For example, 0x001E0000 has blue 30, counts as light and gets a
    // weave of ones.
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    const bool light = red >= 30 || green >= 30 || blue >= 30;
    return MakeWeaveArray(2, 2, light ? 1 : 0);
}

int ColorWeaveSlot(const TMesh &mesh, int colour, int warpRepeat, int entry)
{
    // Slots are ordered by entry, then colour, then warp repeat. With 3 colours and WarpRepeat 2,
    // perEntry is 6, so colour 1, warp repeat 1 and entry 1 give 6 + 2 + 1 = 9.
    const int perEntry = mesh.Colors.length() * std::max(mesh.WarpRepeat, 1);
    return entry * perEntry + colour * std::max(mesh.WarpRepeat, 1) + warpRepeat;
}

bool CheckMeshRepeats(const TMesh &mesh, QString *error)
{
    if (mesh.WarpRepeat < 1 || mesh.WarpRepeat > MaxMeshRepeat || mesh.WeftRepeat < 1
        || mesh.WeftRepeat > MaxMeshRepeat)
        return Fail(error,
            GetUiMessage(UiKey::String::MeshRepeatsRange)
                .arg(mesh.WarpRepeat)
                .arg(mesh.WeftRepeat)
                .arg(MaxMeshRepeat));
    // The product is taken in qint64 because 65535 x 65535 already exceeds int.
    const qint64 slots = qint64(mesh.Colors.length()) * mesh.WarpRepeat * mesh.WeftRepeat;
    if (slots > MaxColourWeaveSlots)
        return Fail(error,
            GetUiMessage(UiKey::String::MeshColorWeavesOver)
                .arg(mesh.Colors.length())
                .arg(mesh.WarpRepeat)
                .arg(mesh.WeftRepeat));
    // The limit is per row table; each of the three tables holds WeftRepeat x Wefts bytes.
    if (qint64(mesh.WeftRepeat) * std::max(mesh.Wefts, 0) > MaxRowTableCells)
        return Fail(
            error, GetUiMessage(UiKey::String::MeshWeftEntriesOver).arg(mesh.WeftRepeat).arg(mesh.Wefts));
    return true;
}

bool SetDefaultColourWeaves(TMesh &mesh)
{
    // The check comes first, so counts that are too large return false before anything is cleared
    // or resized.
    if (!CheckMeshRepeats(mesh))
        return false;
    const int c = mesh.Colors.length();
    const int r = std::max(mesh.WarpRepeat, 1);
    const int slots = c * r * std::max(mesh.WeftRepeat, 1);
    ensureNames(mesh.ColorWeaveNames);
    // The names are rebuilt from empty, one per slot, so the two lists end the same length.
    mesh.ColorWeaveNames->clear();
    mesh.ColorWeaves.setLength(slots);
    for (int s = 0; s < slots; ++s) {
        // s % (c * r) drops the entry and / r gives the colour. With c = 3 and r = 2, slot 9 gives
        // 3 / 2 = colour 1, matching ColorWeaveSlot. With no colours, slots is 0 and the loop
        // never divides.
        mesh.ColorWeaves[s] = DefaultColorWeave(mesh.Colors[(s % (c * r)) / r]);
        mesh.ColorWeaveNames->append(QString());
    }
    return true;
}

bool CopyWithDefaultColourWeaves(const TMesh &mesh, TMesh &card)
{
    TMesh copy = mesh;
    // A copy shares the record's lists: the colour weaves get lists of their own first.
    copy.ColorWeaves = TWeaveList();
    copy.ColorWeaveNames = std::make_shared<QStringList>();
    if (!SetDefaultColourWeaves(copy))
        return false;
    // The card is assigned only on success; on failure it keeps its old value.
    card = copy;
    return true;
}

void InitNewDocument(TMesh &mesh, QImage *picture, double warpDensity, double weftDensity, int layerCount,
    const TColorArray &colors)
{
    mesh.Picture = picture;
    // Without a picture the size is 0 x 0, so each row table gets at least one entry of zero rows.
    mesh.Warps = picture ? picture->width() : 0;
    mesh.Wefts = picture ? picture->height() : 0;
    mesh.WarpDensity = warpDensity;
    mesh.WeftDensity = weftDensity;
    mesh.Colors = colors;
    InitRowTables(mesh);
    InitTechWeaveSlots(mesh);
    SetDefaultColourWeaves(mesh);
    // The layer count is never below 1.
    mesh.LayerCount = std::max(layerCount, 1);
}
