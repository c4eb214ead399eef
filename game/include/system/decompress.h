// Compressed graphics loading: LZ77 data decompressed into a buffer and
// handed to the sprite manager's loaders by tag, and the creature pictures
// with their letter forms, two-frame species and placeholder.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "vnt/types.h"

#define DECOMPRESSION_BUFFER_SIZE 0x4000
#define COMPRESSED_DATA_HEADER_SIZE 4

// The plain loaders' buffer; the hall-of-fame save uses it too.
extern u8 gDecompressionBuffer[DECOMPRESSION_BUFFER_SIZE];

// A picture or palette table entry as the game data stores it: the address
// of its LZ77 data, translated when the pack is assembled.
struct StoredSpriteSheet
{
    PcAddr data;
    u16 size;   // bytes once decompressed
    u16 tag;
};
static_assert(sizeof(StoredSpriteSheet) == 8);
static_assert(offsetof(StoredSpriteSheet, size) == 4);

struct StoredSpritePalette
{
    PcAddr data;
    u16 tag;
    u16 unused;
};
static_assert(sizeof(StoredSpritePalette) == 8);
static_assert(offsetof(StoredSpritePalette, tag) == 4);

// Decompression bounded by the places of both pointers.
void LZDecompressWram(const void *src, void *dest);
void LZDecompressVram(const void *src, void *dest);
// The 24-bit decompressed size in header bytes 1-3.
u32 GetDecompressedDataSize(const void *data);

// Through gDecompressionBuffer: data that would decompress to more than its
// 16 KiB loads nothing (0 tiles, palette slot 0xFF).
u16 LoadCompressedSpriteSheet(const CompressedSpriteSheet *src);
u8 LoadCompressedSpritePalette(const CompressedSpritePalette *src);
// A palette table entry; an entry whose address names no place loads
// nothing (0xFF).
u8 LoadCompressedSpritePalette(const StoredSpritePalette *src);
// Through the caller's buffer, bounded by the place that holds it.
u16 LoadCompressedSpriteSheetOverrideBuffer(const CompressedSpriteSheet *src, void *buffer);
u8 LoadCompressedSpritePaletteOverrideBuffer(const CompressedSpritePalette *src, void *buffer);
// Through a heap block of the header's size: 1 (nothing loaded) when it
// cannot be allocated, else 0.
bool8 LoadCompressedSpriteSheetUsingHeap(const CompressedSpriteSheet *src);
bool8 LoadCompressedSpritePaletteUsingHeap(const CompressedSpritePalette *src);

// Creature pictures into a buffer from a picture table entry. A species
// past the creature list (above 412) shows the placeholder, entry 0 of the
// front table, and so does an entry whose address names no place. The
// two-frame species ends with its second frame in the first 2 KiB.
void DecompressPicFromTable(const StoredSpriteSheet *src, void *buffer, s32 species);
// With the personality: the letter forms and the spotted species' spots.
// The front flag is set when src is the species' own front-table entry.
void HandleLoadSpecialCritterPic(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality);
void LoadSpecialCritterPic(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality, bool8 isFrontPic);
// The same without the two-frame step.
void HandleLoadSpecialCritterPic_DontHandleQuadrix(const StoredSpriteSheet *src, void *dest, s32 species,
                                                   u32 personality);
void LoadSpecialCritterPic_DontHandleQuadrix(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality,
                                             bool8 isFrontPic);
