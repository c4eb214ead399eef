// The asset pack format: checking a pack, and assembling one from a ROM
// image and a layer table.
#include "pc_pack_format.h"

#include <cstdlib>
#include <cstring>

#include "pc_bytes.h"
#include "pc_fnv.h"
#include "pc_sha1.h"

const u8 kPcPackMagic[8] = {'C', 'R', 'T', 'R', 0, 0, 0, 1};
const u8 kPcForeignPackMagic[8] = {'C', 'R', 'T', 'X', 0, 0, 0, 1};

static const u32 kProgressStride = 2048;

bool PcRomBuffer::allocate(size_t bytes)
{
    reset();
    data = (u8 *)malloc(bytes > 0 ? bytes : 1);
    if (data == nullptr)
        return false;
    size = bytes;
    return true;
}

void PcRomBuffer::reset()
{
    free(data);
    data = nullptr;
    size = 0;
}

static void Report(OrvaneProgressFn progress, void *context, int percent)
{
    if (progress != nullptr)
        progress(percent, context);
}

bool PcPackCheck(const u8 *data, size_t size, const u8 magic[8], u64 total, u64 check)
{
    return total <= SIZE_MAX - PC_PACK_HEADER && size == total + PC_PACK_HEADER && memcmp(data, magic, 8) == 0 &&
           PcLe64(data + 16) == check && PcLe64(data + 8) == total &&
           PcFnv1a64(data + PC_PACK_HEADER, (size_t)total) == check;
}

bool PcPackAssemble(const u8 *image, size_t size, const u8 magic[8], const PcLayerTable &table,
                    PcRomBuffer *pack, OrvaneProgressFn progress, void *context)
{
    pack->reset();
    u8 digest[PC_SHA1_SIZE];
    Report(progress, context, 45);
    PcSha1Digest(image, size, digest);
    Report(progress, context, 60);

    const PcLayerRomTable *rom = nullptr;
    for (u32 i = 0; i < table.parsedTables(); i++)
        if (memcmp(table.tables[i].sha1, digest, PC_SHA1_SIZE) == 0 && table.tables[i].romsize == size)
            rom = &table.tables[i];
    if (rom == nullptr || table.total > SIZE_MAX - PC_PACK_HEADER ||
        !pack->allocate((size_t)table.total + PC_PACK_HEADER))
        return false;
    memcpy(pack->data, magic, 8);
    PcPutLe64(pack->data + 8, table.total);
    PcPutLe64(pack->data + 16, table.check);

    u8 *payload = pack->data + PC_PACK_HEADER;
    u64 at = 0;
    for (u32 j = 0; j < rom->count; j++)
    {
        const PcLayerPiece &piece = rom->pieces[j];
        if ((u64)piece.rom + piece.len > size || at + piece.len > table.total)
        {
            pack->reset();
            return false;
        }
        memcpy(payload + at, image + piece.rom, piece.len);
        at += piece.len;
        if (j % kProgressStride == 0)
            Report(progress, context, (int)(60 + (30ull * j) / rom->count));
    }
    if (at != table.total || PcFnv1a64(payload, (size_t)table.total) != table.check)
    {
        pack->reset();
        return false;
    }
    return true;
}
