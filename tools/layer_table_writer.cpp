// The build's layer-table writer: run after a game library is linked. It
// lists the library's asset objects as the ranges of the main layer table,
// takes the ROM tables from one or more manifests (their addr lines become
// address pieces, their ref lines reference pieces with the names in the
// table's reference list), and appends the table to the library file
// (replacing a table appended before).
//   orvane_layer_table <library> <manifest>...
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "asset_objects.h"
#include "manifest.h"
#include "pc_layer_table.h"

static int Fail(const std::string &message)
{
    fprintf(stderr, "orvane_layer_table: %s\n", message.c_str());
    return 1;
}

// Turns a manifest's pieces into table pieces in address order and checks
// that they cover every range exactly, each piece inside one range, and that
// every declared address word is an address piece.
// The index of (name, offset) in the reference list, added when new.
static u32 RefIndex(std::vector<PcLayerRef> *refs, const std::string &name, u32 offset)
{
    for (u32 i = 0; i < refs->size(); i++)
        if (name == (*refs)[i].name && (*refs)[i].offset == offset)
            return i;
    PcLayerRef ref = {};
    memcpy(ref.name, name.data(), name.size());
    ref.offset = offset;
    refs->push_back(ref);
    return (u32)(refs->size() - 1);
}

static bool BuildRom(const AssetLibrary &library, const ManifestRom &rom, const std::string &where,
                     PcLayerRomSpec *out, std::vector<PcLayerRef> *refs, std::string *error)
{
    std::copy(rom.sha1, rom.sha1 + 20, out->sha1);
    out->romsize = rom.romsize;
    out->pieces.clear();
    for (const ManifestPiece &p : rom.pieces)
    {
        std::string at = where + ":" + std::to_string(p.line);
        const AssetObject *object = FindAssetObject(library, p.object);
        if (object == nullptr)
        {
            *error = at + ": no asset object " + p.object;
            return false;
        }
        const PcLayerRange *range = FindAssetRange(library, object->rva);
        u64 rva = object->rva + p.offset;
        if (p.ref)
        {
            if (rva + 4 > (u64)range->rva + range->len)
            {
                *error = at + ": reference word of " + p.object + " runs past its range";
                return false;
            }
            // The name is written whatever the library registers: the game
            // looks it up when the pack is assembled.
            const u32 index = RefIndex(refs, p.refName, (u32)p.refOffset);
            if (index > ~PC_LAYER_PIECE_KIND)
            {
                *error = at + ": more references than a table can name";
                return false;
            }
            out->pieces.push_back({(u32)rva, 4, PC_LAYER_REF_PIECE | index});
            continue;
        }
        if (p.len == 0 || rva + p.len > (u64)range->rva + range->len || p.rom + p.len > rom.romsize)
        {
            *error = at + ": piece of " + p.object + " runs past its range or the ROM image";
            return false;
        }
        if (p.rom > ~PC_LAYER_PIECE_KIND)
        {
            *error = at + ": piece of " + p.object + " beyond the ROM offsets a table can name";
            return false;
        }
        out->pieces.push_back({(u32)rva, (u32)p.len, (u32)p.rom | (p.address ? PC_LAYER_ADDR_PIECE : 0u)});
    }
    std::sort(out->pieces.begin(), out->pieces.end(),
              [](const PcLayerPiece &a, const PcLayerPiece &b) { return a.rva < b.rva; });

    size_t next = 0;
    for (const PcLayerRange &range : library.ranges)
    {
        u64 cursor = range.rva;
        while (cursor < (u64)range.rva + range.len)
        {
            if (next == out->pieces.size() || out->pieces[next].rva != cursor)
            {
                *error = where + ": the pieces leave a gap or overlap at offset " +
                         std::to_string(cursor - range.rva) + " of the range at " + std::to_string(range.rva);
                return false;
            }
            cursor += out->pieces[next++].len;
        }
    }
    if (next != out->pieces.size())
    {
        *error = where + ": pieces overlap";
        return false;
    }

    // A word the library declares as an address must come from an addr line,
    // and one it declares as a reference from a ref line, or the pack would
    // carry a cartridge address that names nothing here.
    auto pieceAt = [&](u32 word) -> const PcLayerPiece * {
        auto it = std::upper_bound(out->pieces.begin(), out->pieces.end(), word,
                                   [](u32 value, const PcLayerPiece &p) { return value < p.rva; });
        return it == out->pieces.begin() || (it - 1)->rva != word ? nullptr : &*(it - 1);
    };
    for (u32 word : library.addressWords)
    {
        const PcLayerPiece *p = pieceAt(word);
        if (p == nullptr || !PcLayerIsAddrPiece(*p))
        {
            *error = where + ": the address word at offset " + std::to_string(word) +
                     " of the image is not given by an addr line";
            return false;
        }
    }
    for (u32 word : library.refWords)
    {
        const PcLayerPiece *p = pieceAt(word);
        if (p == nullptr || !PcLayerIsRefPiece(*p))
        {
            *error = where + ": the reference word at offset " + std::to_string(word) +
                     " of the image is not given by a ref line";
            return false;
        }
    }
    return true;
}

// The length of the file without the tables appended to it before.
static u64 LengthWithoutTables(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    u64 end = PcLayerTablesStart(f);
    fclose(f);
    return end;
}

int main(int argc, char **argv)
{
    if (argc < 3)
        return Fail("usage: orvane_layer_table <library> <manifest>...");
    const std::string libraryPath = argv[1];
    AssetLibrary library;
    std::string error;
    if (!ReadAssetLibrary(libraryPath, &library, &error))
        return Fail(error);

    PcLayerSpec layout;
    layout.kind = PC_LAYER_MAIN;
    layout.ranges = library.ranges;
    for (const PcLayerRange &r : layout.ranges)
        layout.total += r.len;
    bool haveCheck = false;
    for (int i = 2; i < argc; i++)
    {
        Manifest manifest;
        if (!ReadManifest(argv[i], &manifest, &error))
            return Fail(error);
        if (!manifest.haveCheck)
            return Fail(std::string(argv[i]) + ": no check line");
        if (haveCheck && manifest.check != layout.check)
            return Fail(std::string(argv[i]) + ": its check differs from the other manifests'");
        layout.check = manifest.check;
        haveCheck = true;
        for (const ManifestRom &rom : manifest.roms)
        {
            PcLayerRomSpec table;
            if (!BuildRom(library, rom, argv[i], &table, &layout.refs, &error))
                return Fail(error);
            layout.roms.push_back(table);
        }
    }
    if (layout.roms.size() > PC_LAYER_MAX_ROM_TABLES)
        return Fail("more than " + std::to_string(PC_LAYER_MAX_ROM_TABLES) + " ROM tables");

    std::vector<u8> file;
    if (!ReadWholeFile(libraryPath, &file))
        return Fail("cannot read " + libraryPath);
    file.resize((size_t)LengthWithoutTables(libraryPath));
    std::vector<u8> table = PcLayerSerialize(layout);
    file.insert(file.end(), table.begin(), table.end());
    if (!WriteWholeFile(libraryPath, file))
        return Fail("cannot write " + libraryPath);
    return 0;
}
