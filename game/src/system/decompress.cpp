// Compressed graphics loading: LZ77 data into the shared buffer, a caller's
// buffer or a heap block and on to the sprite loaders, and the creature
// pictures with their letter forms, two-frame species and placeholder.
#include "system/decompress.h"

#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "gfx/palette.h"
#include "system/bios.h"
#include "system/heap.h"

#define GLYPHET_FORM_COUNT 28
#define GLYPHET_FIRST_FORM_ENTRY 413   // form 1; forms 2-27 follow
#define CRITTER_PIC_FRAME_SIZE 0x800

alignas(4) u8 gDecompressionBuffer[DECOMPRESSION_BUFFER_SIZE];

// --- Plain decompression ---

void LZDecompressWram(const void *src, void *dest)
{
    LZ77UnCompWram(src, dest);
}

void LZDecompressVram(const void *src, void *dest)
{
    LZ77UnCompVram(src, dest);
}

u32 GetDecompressedDataSize(const void *data)
{
    const u8 *header = (const u8 *)data;
    return header[1] | (header[2] << 8) | ((u32)header[3] << 16);
}

// The decompressed size of data behind a native pointer; 0 when there is no
// readable header.
static u32 HeaderSize(const void *data)
{
    if (data == nullptr || PcDecompressRoom(data) < COMPRESSED_DATA_HEADER_SIZE)
        return 0;
    return GetDecompressedDataSize(data);
}

// Decompresses into a buffer of `room` bytes; the input stops at its place.
static u32 DecompressBounded(const void *src, void *dest, u32 room)
{
    return PcLZ77UnComp(src, PcDecompressRoom(src), dest, room);
}

static u16 Min16(u32 a, u32 b)
{
    u32 m = a < b ? a : b;
    return (u16)(m > 0xFFFF ? 0xFFFF : m);
}

// --- Sheets and palettes through a buffer ---

// Loads what `room` bytes of buffer hold under the sheet's tag.
static u16 LoadSheetFrom(const CompressedSpriteSheet *src, const void *buffer, u32 room)
{
    SpriteSheet sheet = {buffer, Min16(src->size, room), src->tag};
    return LoadSpriteSheet(&sheet);
}

static u8 LoadPaletteFrom(u16 tag, const void *buffer)
{
    SpritePalette palette = {(const u16 *)buffer, tag};
    return LoadSpritePalette(&palette);
}

u16 LoadCompressedSpriteSheet(const CompressedSpriteSheet *src)
{
    u32 size = HeaderSize(src->data);
    if (size == 0 || size > DECOMPRESSION_BUFFER_SIZE)
        return 0;
    DecompressBounded(src->data, gDecompressionBuffer, DECOMPRESSION_BUFFER_SIZE);
    return LoadSheetFrom(src, gDecompressionBuffer, DECOMPRESSION_BUFFER_SIZE);
}

// Through gDecompressionBuffer, the input read only within `room` bytes.
static u8 LoadPaletteThroughBuffer(const void *data, u32 room, u16 tag)
{
    if (data == nullptr || room < COMPRESSED_DATA_HEADER_SIZE)
        return 0xFF;
    u32 size = GetDecompressedDataSize(data);
    if (size == 0 || size > DECOMPRESSION_BUFFER_SIZE)
        return 0xFF;
    PcLZ77UnComp(data, room, gDecompressionBuffer, DECOMPRESSION_BUFFER_SIZE);
    return LoadPaletteFrom(tag, gDecompressionBuffer);
}

u8 LoadCompressedSpritePalette(const CompressedSpritePalette *src)
{
    return LoadPaletteThroughBuffer(src->data, src->data != nullptr ? PcDecompressRoom(src->data) : 0, src->tag);
}

u8 LoadCompressedSpritePalette(const StoredSpritePalette *src)
{
    const void *data = PcPtrAtChecked(src->data, COMPRESSED_DATA_HEADER_SIZE);
    return LoadPaletteThroughBuffer(data, data != nullptr ? PcPlaceRoom(src->data) : 0, src->tag);
}

u16 LoadCompressedSpriteSheetOverrideBuffer(const CompressedSpriteSheet *src, void *buffer)
{
    if (HeaderSize(src->data) == 0)
        return 0;
    u32 room = PcDecompressRoom(buffer);
    DecompressBounded(src->data, buffer, room);
    return LoadSheetFrom(src, buffer, room);
}

u8 LoadCompressedSpritePaletteOverrideBuffer(const CompressedSpritePalette *src, void *buffer)
{
    if (HeaderSize(src->data) == 0 || PcDecompressRoom(buffer) < PLTT_SIZE_4BPP)
        return 0xFF;
    DecompressBounded(src->data, buffer, PcDecompressRoom(buffer));
    return LoadPaletteFrom(src->tag, buffer);
}

bool8 LoadCompressedSpriteSheetUsingHeap(const CompressedSpriteSheet *src)
{
    u32 size = HeaderSize(src->data);
    void *buffer = AllocZeroed(size);
    if (buffer == nullptr)
        return TRUE;
    DecompressBounded(src->data, buffer, size);
    LoadSheetFrom(src, buffer, size);
    Free(buffer);
    return FALSE;
}

bool8 LoadCompressedSpritePaletteUsingHeap(const CompressedSpritePalette *src)
{
    // At least one palette's room, so that loading reads only the block.
    u32 size = HeaderSize(src->data);
    void *buffer = AllocZeroed(size > PLTT_SIZE_4BPP ? size : PLTT_SIZE_4BPP);
    if (buffer == nullptr)
        return TRUE;
    DecompressBounded(src->data, buffer, size);
    LoadPaletteFrom(src->tag, buffer);
    Free(buffer);
    return FALSE;
}

// --- Creature pictures ---

// The LZ77 data a table entry names and the room left in its place; null
// when the address names no place that holds a header.
static const void *EntryData(const StoredSpriteSheet *entry, u32 *room)
{
    if (entry == nullptr)
        return nullptr;
    const void *data = PcPtrAtChecked(entry->data, COMPRESSED_DATA_HEADER_SIZE);
    if (data != nullptr)
        *room = PcPlaceRoom(entry->data);
    return data;
}

// Decompresses an entry's picture, or the placeholder when the entry names
// no data; the bytes written.
static u32 DecompressEntry(const StoredSpriteSheet *entry, void *dest)
{
    u32 room = 0;
    const void *data = EntryData(entry, &room);
    if (data == nullptr)
        data = EntryData(&gCritterFrontPicTable[0], &room);
    if (data == nullptr)
        return 0;
    return PcLZ77UnComp(data, room, dest, PcDecompressRoom(dest));
}

static u32 DecompressPlaceholder(void *dest)
{
    return DecompressEntry(&gCritterFrontPicTable[0], dest);
}

// The two-frame species shows its second frame: it goes over the first,
// when both were written.
static void UseSecondFrame(void *buffer, u32 written)
{
    if (written >= 2 * CRITTER_PIC_FRAME_SIZE)
        CpuCopy32((const u8 *)buffer + CRITTER_PIC_FRAME_SIZE, buffer, CRITTER_PIC_FRAME_SIZE);
}

void DecompressPicFromTable(const StoredSpriteSheet *src, void *buffer, s32 species)
{
    if (species > SPECIES_EGG)
    {
        DecompressPlaceholder(buffer);
        return;
    }
    u32 written = DecompressEntry(src, buffer);
    if (species == SPECIES_QUADRIX)
        UseSecondFrame(buffer, written);
}

// The letter form of a personality: two bits from each byte.
static u32 GlyphetFormValue(u32 personality)
{
    return ((personality >> 18) & 0xC0) | ((personality >> 12) & 0x30) | ((personality >> 6) & 0x0C) |
           (personality & 3);
}

static void LoadSpecialPic(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality,
                           bool8 isFrontPic, bool quadrixFrames)
{
    if (species == SPECIES_GLYPHET)
    {
        u32 form = GlyphetFormValue(personality) % GLYPHET_FORM_COUNT;
        u32 entry = form == 0 ? (u32)SPECIES_GLYPHET : GLYPHET_FIRST_FORM_ENTRY + form - 1;
        DecompressEntry(isFrontPic ? &gCritterFrontPicTable[entry] : &gCritterBackPicTable[entry], dest);
    }
    else if (species > SPECIES_EGG)
    {
        DecompressPlaceholder(dest);
    }
    else
    {
        u32 written = DecompressEntry(src, dest);
        if (quadrixFrames && species == SPECIES_QUADRIX)
            UseSecondFrame(dest, written);
    }
    DrawDizzpawSpots((u16)species, personality, (u8 *)dest, isFrontPic);
}

static bool8 IsOwnFrontEntry(const StoredSpriteSheet *src, s32 species)
{
    return species >= 0 && species < NUM_CRITTER_PIC_ENTRIES && src == &gCritterFrontPicTable[species];
}

void LoadSpecialCritterPic(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality, bool8 isFrontPic)
{
    LoadSpecialPic(src, dest, species, personality, isFrontPic, true);
}

void LoadSpecialCritterPic_DontHandleQuadrix(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality,
                                             bool8 isFrontPic)
{
    LoadSpecialPic(src, dest, species, personality, isFrontPic, false);
}

void HandleLoadSpecialCritterPic(const StoredSpriteSheet *src, void *dest, s32 species, u32 personality)
{
    LoadSpecialCritterPic(src, dest, species, personality, IsOwnFrontEntry(src, species));
}

void HandleLoadSpecialCritterPic_DontHandleQuadrix(const StoredSpriteSheet *src, void *dest, s32 species,
                                                   u32 personality)
{
    LoadSpecialCritterPic_DontHandleQuadrix(src, dest, species, personality, IsOwnFrontEntry(src, species));
}
