// Fuzz target for the readers of layer tables and asset packs: any input, as
// a table ending a library file, as a table buffer, as a pack, and as the
// pieces of a pack assembled from a ROM image, is refused or read without a
// read outside its buffer.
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
    static u8 image[4096];
    for (size_t i = 0; i < sizeof(image); i++)
        image[i] = (u8)(i * 31 + 7);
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
        PcLayerTable table;
        if (PcLayerParse(kind, std::vector<u8>(data, data + size), kBounds, &table))
            Assemble(&table, kind == PC_LAYER_MAIN ? kPcPackMagic : kPcForeignPackMagic);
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
