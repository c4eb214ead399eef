// Fuzz target for the ROM-table part of the layer table: the input gives the
// number of ROM tables, the payload length and check, and the bytes of the
// ROM tables themselves, behind the header and one range of a main table.
// A refused table is cleared; a table that parses reads back as the same
// bytes, and every ROM table in it, made the one that matches a small ROM
// image, either assembles a pack that passes the pack check and holds the
// image bytes its pieces name, or gives no pack at all.
#include <cstring>
#include <vector>

#include "fuzz_common.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_sha1.h"

enum
{
    INPUT_HEADER = 11,   // ROM table count (1), payload length (2), check (8)
    ROM_IMAGE_SIZE = FUZZ_ROM_SIZE,
    RANGE_RVA = 0x100,
    ADDRESS_PIECE = 0x80000000u,   // bit 31 of `rom`: not a plain offset
};

static const PcLayerBounds kBounds = {0x100, 0x100000};
static u8 sRom[ROM_IMAGE_SIZE];
static u8 sRomDigest[PC_SHA1_SIZE];

static void Put32(std::vector<u8> *out, u32 v)
{
    const u8 *p = (const u8 *)&v;
    out->insert(out->end(), p, p + 4);
}

static void Put64(std::vector<u8> *out, u64 v)
{
    const u8 *p = (const u8 *)&v;
    out->insert(out->end(), p, p + 8);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (u32 i = 0; i < ROM_IMAGE_SIZE; i++)
        sRom[i] = FuzzRomByte(i);
    PcSha1Digest(sRom, sizeof(sRom), sRomDigest);
    return 0;
}

// The table as the writer would make it from what was parsed.
static std::vector<u8> Reserialize(const PcLayerTable &table)
{
    PcLayerSpec layer;
    layer.kind = PC_LAYER_MAIN;
    layer.total = table.total;
    layer.check = table.check;
    layer.ranges.assign(table.ranges, table.ranges + table.nranges);
    for (u32 i = 0; i < table.parsedTables(); i++)
    {
        PcLayerRomSpec rom;
        memcpy(rom.sha1, table.tables[i].sha1, sizeof(rom.sha1));
        rom.romsize = table.tables[i].romsize;
        rom.pieces.assign(table.tables[i].pieces, table.tables[i].pieces + table.tables[i].count);
        layer.roms.push_back(rom);
    }
    return PcLayerSerialize(layer);
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < INPUT_HEADER)
        return 0;
    const u32 ntables = data[0];
    u16 total;
    u64 check;
    memcpy(&total, data + 1, 2);
    memcpy(&check, data + 3, 8);

    std::vector<u8> buffer = {'O', 'V', 'L', 'A'};
    Put32(&buffer, 1);
    Put32(&buffer, ntables);
    Put32(&buffer, 1);
    Put64(&buffer, total);
    Put64(&buffer, check);
    Put32(&buffer, RANGE_RVA);
    Put32(&buffer, total);
    buffer.insert(buffer.end(), data + INPUT_HEADER, data + size);
    Put32(&buffer, (u32)(buffer.size() + PC_LAYER_TRAILER));
    for (char c : {'O', 'V', 'L', 'A', 'E', 'N', 'D', '!'})
        buffer.push_back((u8)c);
    const std::vector<u8> original = buffer;

    PcLayerTable table;
    if (!PcLayerParse(PC_LAYER_MAIN, std::move(buffer), kBounds, &table))
    {
        FuzzRequire(!table.present && table.buffer.empty() && table.nranges == 0 && table.parsedTables() == 0,
                    "a refused table is not cleared");
        return 0;
    }
    FuzzRequire(table.present && table.ntables == ntables && table.total == total && table.check == check,
                "the header reads back wrong");

    // Bytes past the last ROM table that is read are ignored, and so are
    // the tables beyond the fourth; what is read is written back the same.
    std::vector<u8> again = Reserialize(table);
    const size_t body = again.size() - PC_LAYER_TRAILER;
    FuzzRequire(body <= original.size() - PC_LAYER_TRAILER, "the tables read run past the buffer");
    FuzzRequire(memcmp(again.data() + 12, original.data() + 12, body - 12) == 0,
                "the table does not read back as its bytes");

    for (u32 i = 0; i < table.parsedTables(); i++)
    {
        // This table, and no other, names the image.
        for (u32 j = 0; j < table.parsedTables(); j++)
            memset(table.tables[j].sha1, 0, PC_SHA1_SIZE);
        memcpy(table.tables[i].sha1, sRomDigest, PC_SHA1_SIZE);
        const u32 romsize = table.tables[i].romsize;
        table.tables[i].romsize = ROM_IMAGE_SIZE;

        PcRomBuffer pack;
        if (PcPackAssemble(sRom, sizeof(sRom), kPcPackMagic, table, &pack, nullptr, nullptr))
        {
            FuzzRequire(pack.data != nullptr && PcPackCheck(pack.data, pack.size, kPcPackMagic, total, check),
                        "an assembled pack fails the pack check");
            u64 at = 0;
            for (u32 k = 0; k < table.tables[i].count; k++)
            {
                const PcLayerPiece &piece = table.tables[i].pieces[k];
                FuzzRequire(at + piece.len <= total, "the pieces run past the payload");
                if ((piece.rom & ADDRESS_PIECE) == 0)
                    FuzzRequire(piece.rom + (u64)piece.len <= ROM_IMAGE_SIZE &&
                                    memcmp(pack.data + PC_PACK_HEADER + at, sRom + piece.rom, piece.len) == 0,
                                "a piece does not hold the image bytes it names");
                at += piece.len;
            }
            FuzzRequire(at == total, "the pieces do not fill the payload");
        }
        else
            FuzzRequire(pack.data == nullptr && pack.size == 0, "a refused assembly leaves a pack");
        table.tables[i].romsize = romsize;
    }
    return 0;
}
