// The asset pack file: "CRTR" 00 00 00 01 (a foreign pack: "CRTX"), the
// payload length and its FNV-1a 64 (both u64, little-endian), then the
// payload: the bytes of every range of the layer table, in table order.
#pragma once
#include <cstddef>

#include "orvane_exports.h"
#include "pc_layer_table.h"

enum
{
    PC_ROM_MAX_SIZE = 0x2000000,   // 32 MiB
    PC_PACK_HEADER = 24,           // magic, payload length, payload check
};

extern const u8 kPcPackMagic[8];          // "CRTR" 00 00 00 01
extern const u8 kPcForeignPackMagic[8];   // "CRTX" 00 00 00 01

// A malloc'd byte buffer (a pack, or a ROM image) that frees itself.
struct PcRomBuffer
{
    u8 *data = nullptr;
    size_t size = 0;

    PcRomBuffer() = default;
    ~PcRomBuffer() { reset(); }
    PcRomBuffer(const PcRomBuffer &) = delete;
    PcRomBuffer &operator=(const PcRomBuffer &) = delete;
    bool allocate(size_t bytes);   // false when the memory is not there
    void reset();
};

// True when the file's bytes are a pack of exactly 24 + total bytes with that
// magic, total and check, and the payload hashes to check.
bool PcPackCheck(const u8 *data, size_t size, const u8 magic[8], u64 total, u64 check);

// The image address of the byte at offset inside the registered entry of
// that name, 0 for none (PcGameEntryAddr, pc_addr.h, for the game's own).
typedef u32 PcLayerRefFn(const char *name, u32 offset);

// Identifies a ROM image by its SHA-1 digest and size among the table's ROM
// tables (the last that matches) and assembles the pack from its pieces:
// plain pieces are copied, address pieces translated, reference pieces
// written with the address `resolve` gives their entry's name and offset (0
// without one). Reports 45 and 60 around the digest and 60-90 every 2048
// pieces when a progress function is given. Fails on any piece outside the
// image (an address or reference piece also when it is not 4 bytes long, a
// reference piece whose entry the table lacks) and when the payload does not
// hash to the check.
bool PcPackAssemble(const u8 *image, size_t size, const u8 magic[8], const PcLayerTable &table,
                    PcRomBuffer *pack, OrvaneProgressFn progress, void *context, PcLayerRefFn *resolve = nullptr);
