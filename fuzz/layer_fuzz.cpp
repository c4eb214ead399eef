// Fuzz target for the readers of layer tables and asset packs: any input, as
// a table ending a library file, as a table buffer, as a pack, and as the
// pieces of a pack assembled from a ROM image (plain and address pieces,
// whose ROM words are cartridge addresses in and out of the image), is
// refused or read without a read outside its buffer.
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_sha1.h"

static const PcLayerBounds kBounds = {0x100, 0x100000};

// Assembles a pack from a small image whose digest and size the parsed
// table is made to carry, so the pieces themselves are exercised.
static void Assemble(PcLayerTable *table, const u8 *magic)
{
    // Every word is a cartridge address, some inside the image, some past it.
    static u8 image[4096];
    for (size_t i = 0; i < sizeof(image); i += 4)
    {
        u32 word = 0x08000000u + (u32)((i * 37) % 5000);
        memcpy(image + i, &word, 4);
    }
    if (table->parsedTables() == 0)
        return;
    PcSha1Digest(image, sizeof(image), table->tables[0].sha1);
    table->tables[0].romsize = sizeof(image);
    PcRomBuffer pack;
    if (PcPackAssemble(image, sizeof(image), magic, *table, &pack, nullptr, nullptr))
    {
        if (!PcPackCheck(pack.data, pack.size, magic, table->total, table->check))
            __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const PcLayerKind kinds[] = {PC_LAYER_MAIN, PC_LAYER_FOREIGN};
    for (PcLayerKind kind : kinds)
    {
        const u8 *magic = kind == PC_LAYER_MAIN ? kPcPackMagic : kPcForeignPackMagic;
        PcLayerTable table;
        if (!PcLayerParse(kind, std::vector<u8>(data, data + size), kBounds, &table))
            continue;
        Assemble(&table, magic);

        // The same table with the address bit of every piece of its first
        // ROM table flipped: plain pieces become address pieces (refused
        // unless 4 bytes long) and address pieces plain.
        if (table.parsedTables() == 0)
            continue;
        std::vector<u8> flipped(data, data + size);
        const u8 *first = reinterpret_cast<const u8 *>(table.tables[0].pieces);
        const size_t at = (size_t)(first - table.buffer.data());
        for (u32 j = 0; j < table.tables[0].count; j++)
        {
            u32 rom;
            memcpy(&rom, &flipped[at + 12 * j + 8], 4);
            rom ^= PC_LAYER_ADDR_PIECE;
            memcpy(&flipped[at + 12 * j + 8], &rom, 4);
        }
        PcLayerTable addressed;
        if (PcLayerParse(kind, flipped, kBounds, &addressed))
            Assemble(&addressed, magic);
    }

    // The input as the end of a library file.
    if (size > 0)
    {
        FILE *file = fmemopen(const_cast<u8 *>(data), size, "rb");
        if (file != nullptr)
        {
            std::vector<u8> raw;
            u64 end = size;
            if (PcLayerReadTail(file, end, PC_LAYER_FOREIGN, &raw))
                end -= raw.size();
            if (PcLayerReadTail(file, end, PC_LAYER_MAIN, &raw))
            {
                PcLayerTable table;
                PcLayerParse(PC_LAYER_MAIN, raw, kBounds, &table);
            }
            fclose(file);
        }
    }

    // The input as a pack, with the total and check its own header claims.
    if (size >= PC_PACK_HEADER)
    {
        u64 total, check;
        memcpy(&total, data + 8, 8);
        memcpy(&check, data + 16, 8);
        PcPackCheck(data, size, kPcPackMagic, total, check);
    }
    return 0;
}
