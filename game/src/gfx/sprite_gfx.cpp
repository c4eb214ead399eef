// Sprite tiles, palettes and copy requests: the 1024 tiles of sprite tile
// memory and the 16 sprite palettes handed out by tag, and the queue of
// frame-image copies carried out in the next vertical blank.
#include "gfx/sprite.h"

#include <cstring>

#include "system/bios.h"
#include "gfx/palette.h"

// Answer of the tag and palette searches when nothing matches; test for it before using a result
// as an index.
#define TAG_INDEX_NONE 0xFF

// Both values count tiles, not bytes.
struct SpriteTileRange
{
    u16 start;
    u16 count;
};

// One bit per tile, set while the tile is taken: tile 13 is bit 5 of byte 1.
u8 gSpriteTileAllocBitmap[MAX_SPRITE_TILES / 8];
// AllocSpriteTiles neither hands out nor frees tiles below this number.
u16 gReservedSpriteTileCount;
u8 gReservedSpritePaletteCount;
// Only the first gSpriteCopyRequestCount entries are pending.
SpriteCopyRequest gSpriteCopyRequests[MAX_SPRITE_COPY_REQUESTS];
u8 gSpriteCopyRequestCount;
// Must be set before ProcessSpriteCopyRequests does anything, and again for each later batch.
bool8 gShouldProcessSpriteCopyRequests;

// Entry i pairs tag i with the range loaded under it; SPRITE_TAG_NONE is free.
static u16 sSpriteTileRangeTags[MAX_SPRITE_TILE_TAGS];
static SpriteTileRange sSpriteTileRanges[MAX_SPRITE_TILE_TAGS];
// The tag of each sprite palette; SPRITE_TAG_NONE is free.
static u16 sSpritePaletteTags[MAX_SPRITE_PALETTES];

// --- Tiles ---

#define FREE_TILE 0
#define ALLOC_TILE 1

// Clears, sets or, for any other op, reads the bit of one tile. A read gives the mask itself, so
// tile 13 answers 0x20 rather than 1; a tile out of range reads as free.
u8 SpriteTileAllocBitmapOp(u16 bit, u8 op)
{
    if (bit >= MAX_SPRITE_TILES)
        return 0;
    u8 mask = (u8)(1 << (bit & 7));
    u8 *byte = &gSpriteTileAllocBitmap[bit / 8];
    if (op == FREE_TILE)
    {
        *byte &= (u8)~mask;
        return 0;
    }
    if (op == ALLOC_TILE)
    {
        *byte |= mask;
        return 0;
    }
    return *byte & mask;
}

static bool TileAllocated(u32 tile)
{
    return SpriteTileAllocBitmapOp((u16)tile, 2) != 0;
}

static void FreeTileRange(u32 start, u32 count)
{
    // The second bound lets a caller pass a count that runs past the last tile, as
    // AllocSpriteTiles(0) does.
    for (u32 tile = start; tile < start + count && tile < MAX_SPRITE_TILES; tile++)
        SpriteTileAllocBitmapOp((u16)tile, FREE_TILE);
}

// Returns the first tile of a free run, or -1 when no run is long enough. A count of 0 is a
// different request: it frees everything from the reserved count on, so callers must rule it out
// when they mean to allocate.
s16 AllocSpriteTiles(u16 tileCount)
{
    if (tileCount == 0)
    {
        FreeTileRange(gReservedSpriteTileCount, MAX_SPRITE_TILES);
        return 0;
    }
    // First fit from the reserved count on.
    u32 tile = gReservedSpriteTileCount;
    for (;;)
    {
        while (tile < MAX_SPRITE_TILES && TileAllocated(tile))
            tile++;
        if (tile >= MAX_SPRITE_TILES)
            return -1;
        u32 start = tile;
        u32 found = 0;
        while (found < tileCount)
        {
            // The run began at the first free tile after a taken one, so if it reaches the end too
            // short, no longer run can follow.
            if (tile >= MAX_SPRITE_TILES)
                return -1;
            if (TileAllocated(tile))
                break;
            found++;
            tile++;
        }
        if (found == tileCount)
        {
            // Tiles are marked only once the whole run is found, so a failed search leaves the
            // bitmap as it was.
            for (u32 i = start; i < start + tileCount; i++)
                SpriteTileAllocBitmapOp((u16)i, ALLOC_TILE);
            return (s16)start;
        }
        // This tile is taken, so no run can include it. With tile 2 taken and 3 tiles wanted, the
        // run from 0 breaks at 2 and the search resumes at 3.
        tile++;
    }
}

// Image 0 stands for all of the sprite's images; without one the count is 0 and nothing is freed.
u8 GetSpriteOwnTileCount(const Sprite *sprite)
{
    const SpriteFrameImage *image = sprite->images.At(0);
    return image != nullptr ? (u8)(image->size / SPRITE_TILE_BYTES) : 0;
}

// Sheet tiles belong to their tag and may be shared by other sprites, so they are left for
// FreeSpriteTilesByTag.
void FreeSpriteTilesIfNotUsingSheet(Sprite *sprite)
{
    if (!sprite->usingSheet)
        FreeTileRange(sprite->oam.tileNum, GetSpriteOwnTileCount(sprite));
}

static u8 FreeTileTagEntry(void)
{
    for (u8 i = 0; i < MAX_SPRITE_TILE_TAGS; i++)
        if (sSpriteTileRangeTags[i] == SPRITE_TAG_NONE)
            return i;
    return TAG_INDEX_NONE;
}

// Copies size bytes to sprite tile memory at tile first, as 16-bit units;
// whatever would fall past its end is left out.
static void CopyToSpriteTiles(const void *src, u16 first, u32 size)
{
    // Needs first to be a tile inside sprite memory: the subtraction is unsigned and would wrap
    // beyond it.
    u32 room = SPRITE_TILES_SIZE - (u32)first * SPRITE_TILE_BYTES;
    if (size > room)
        size = room;
    CpuCopy16(src, SPRITE_TILES + (u32)first * SPRITE_TILE_BYTES, size);
}

// Returns the first tile. 0 is the answer to a failed load, but also a real position when no tiles
// are reserved.
u16 LoadSpriteSheet(const SpriteSheet *sheet)
{
    // A sheet of no whole tile would free every tile (AllocSpriteTiles(0));
    // a load that finds no free tag entry keeps no tiles it cannot name.
    u16 count = sheet->size / SPRITE_TILE_BYTES;
    if (sheet->data == nullptr || count == 0)
        return 0;
    u8 entry = FreeTileTagEntry();
    // A sheet without a tag has nothing to record, so it may load even when the tag table is full.
    if (entry == TAG_INDEX_NONE && sheet->tag != SPRITE_TAG_NONE)
        return 0;
    s16 first = AllocSpriteTiles(count);
    if (first < 0)
        return 0;
    if (entry != TAG_INDEX_NONE)
    {
        // For a sheet without a tag this writes the free marker, so the entry stays available.
        sSpriteTileRangeTags[entry] = sheet->tag;
        sSpriteTileRanges[entry] = SpriteTileRange{(u16)first, count};
    }
    CopyToSpriteTiles(sheet->data, (u16)first, sheet->size);
    return (u16)first;
}

// The list ends at the first entry with null data. A sheet that fails to load does not stop the
// ones after it.
void LoadSpriteSheets(const SpriteSheet *sheets)
{
    for (u32 i = 0; sheets[i].data != nullptr; i++)
        LoadSpriteSheet(&sheets[i]);
}

// Only names a range; the tiles are not marked as taken in the bitmap.
void AllocSpriteTileRange(u16 tag, u16 start, u16 count)
{
    u8 entry = FreeTileTagEntry();
    if (entry == TAG_INDEX_NONE)
        return;
    sSpriteTileRangeTags[entry] = tag;
    sSpriteTileRanges[entry] = SpriteTileRange{start, count};
}

void FreeSpriteTilesByTag(u16 tag)
{
    u8 entry = IndexOfSpriteTileTag(tag);
    if (entry == TAG_INDEX_NONE)
        return;
    FreeTileRange(sSpriteTileRanges[entry].start, sSpriteTileRanges[entry].count);
    sSpriteTileRangeTags[entry] = SPRITE_TAG_NONE;
}

// Forgets the names only. The tiles stay taken in the bitmap until they are freed there.
void FreeSpriteTileRanges(void)
{
    for (u8 i = 0; i < MAX_SPRITE_TILE_TAGS; i++)
    {
        sSpriteTileRangeTags[i] = SPRITE_TAG_NONE;
        sSpriteTileRanges[i] = SpriteTileRange{0, 0};
    }
}

// An unknown tag gives SPRITE_TAG_NONE rather than 0, because 0 is a valid start.
u16 GetSpriteTileStartByTag(u16 tag)
{
    u8 entry = IndexOfSpriteTileTag(tag);
    return entry != TAG_INDEX_NONE ? sSpriteTileRanges[entry].start : SPRITE_TAG_NONE;
}

// The none tag names no entry: free entries keep their old ranges.
u8 IndexOfSpriteTileTag(u16 tag)
{
    if (tag == SPRITE_TAG_NONE)
        return TAG_INDEX_NONE;
    for (u8 i = 0; i < MAX_SPRITE_TILE_TAGS; i++)
        if (sSpriteTileRangeTags[i] == tag)
            return i;
    return TAG_INDEX_NONE;
}

u16 GetSpriteTileTagByTileStart(u16 start)
{
    // Freed entries keep their old start, so the tag has to be checked as well.
    for (u8 i = 0; i < MAX_SPRITE_TILE_TAGS; i++)
        if (sSpriteTileRangeTags[i] != SPRITE_TAG_NONE && sSpriteTileRanges[i].start == start)
            return sSpriteTileRangeTags[i];
    return SPRITE_TAG_NONE;
}

// --- Palettes ---

// Slots below the reserved count are never searched or handed out.
static u8 FindPaletteSlot(u16 tag)
{
    for (u32 i = gReservedSpritePaletteCount; i < MAX_SPRITE_PALETTES; i++)
        if (sSpritePaletteTags[i] == tag)
            return (u8)i;
    return TAG_INDEX_NONE;
}

// The none tag is refused here because searching for it finds a free slot, which is how
// AllocSpritePalette uses FindPaletteSlot.
u8 IndexOfSpritePaletteTag(u16 tag)
{
    return tag != SPRITE_TAG_NONE ? FindPaletteSlot(tag) : TAG_INDEX_NONE;
}

// Claims a slot without writing colors, and does not check whether the tag already has one;
// LoadSpritePalette looks first.
u8 AllocSpritePalette(u16 tag)
{
    if (tag == SPRITE_TAG_NONE)
        return TAG_INDEX_NONE;
    u8 slot = FindPaletteSlot(SPRITE_TAG_NONE);
    if (slot != TAG_INDEX_NONE)
        sSpritePaletteTags[slot] = tag;
    return slot;
}

// The offset counts colors, 16 to a palette, so slot 3 starts at 48.
void DoLoadSpritePalette(const u16 *src, u16 paletteOffset)
{
    LoadPalette(src, OBJ_PLTT_OFFSET + paletteOffset, PLTT_SIZE_4BPP);
}

// A tag that is already loaded keeps its slot and its present colors; the new data is not copied.
u8 LoadSpritePalette(const SpritePalette *palette)
{
    u8 slot = IndexOfSpritePaletteTag(palette->tag);
    if (slot != TAG_INDEX_NONE)
        return slot;
    if (palette->data == nullptr)
        return TAG_INDEX_NONE;
    slot = AllocSpritePalette(palette->tag);
    if (slot != TAG_INDEX_NONE)
        DoLoadSpritePalette(palette->data, (u16)(slot * 16));
    return slot;
}

// Stops at the first palette that gets no slot, unlike LoadSpriteSheets.
void LoadSpritePalettes(const SpritePalette *palettes)
{
    for (u32 i = 0; palettes[i].data != nullptr; i++)
        if (LoadSpritePalette(&palettes[i]) == TAG_INDEX_NONE)
            break;
}

// Reads any slot, including the reserved ones that the searches skip.
u16 GetSpritePaletteTagByPaletteNum(u8 paletteNum)
{
    return paletteNum < MAX_SPRITE_PALETTES ? sSpritePaletteTags[paletteNum] : SPRITE_TAG_NONE;
}

void FreeSpritePaletteByTag(u16 tag)
{
    u8 slot = IndexOfSpritePaletteTag(tag);
    if (slot != TAG_INDEX_NONE)
        sSpritePaletteTags[slot] = SPRITE_TAG_NONE;
}

// Also drops the reservation, so a reserved count has to be set after this call.
void FreeAllSpritePalettes(void)
{
    gReservedSpritePaletteCount = 0;
    for (u8 i = 0; i < MAX_SPRITE_PALETTES; i++)
        sSpritePaletteTags[i] = SPRITE_TAG_NONE;
}

// --- Copy requests ---

void RequestSpriteCopy(const void *src, void *dest, u16 size)
{
    // A request that finds the queue full is dropped.
    if (gSpriteCopyRequestCount >= MAX_SPRITE_COPY_REQUESTS || src == nullptr)
        return;
    u8 *to = (u8 *)dest;
    if (to < gPcVram || to >= gPcVram + PC_VRAM_SIZE)
        return;
    u32 room = (u32)(gPcVram + PC_VRAM_SIZE - to);
    SpriteCopyRequest *request = &gSpriteCopyRequests[gSpriteCopyRequestCount++];
    request->src = (const u8 *)src;
    request->dest = to;
    // A copy that would run past the end of video memory is shortened to what fits.
    request->size = size > room ? (u16)room : size;
}

// With no such image nothing is queued, and the tiles keep what they show.
void RequestSpriteFrameImageCopy(u16 index, u16 tileNum, SpriteFrameImageTable images)
{
    const SpriteFrameImage *image = images.At(index);
    if (image == nullptr || tileNum >= MAX_SPRITE_TILES)
        return;
    RequestSpriteCopy(image->data, SPRITE_TILES + (u32)tileNum * SPRITE_TILE_BYTES, image->size);
}

// Sources are read here, not when requested, so they must stay valid until then. Copies run in
// request order: of two to the same place, the later one shows.
void ProcessSpriteCopyRequests(void)
{
    if (!gShouldProcessSpriteCopyRequests)
        return;
    for (u8 i = 0; i < gSpriteCopyRequestCount; i++)
    {
        const SpriteCopyRequest *request = &gSpriteCopyRequests[i];
        CpuCopy16(request->src, request->dest, request->size);
    }
    gSpriteCopyRequestCount = 0;
    gShouldProcessSpriteCopyRequests = FALSE;
}

// Pending copies are discarded without being carried out.
void ClearSpriteCopyRequests(void)
{
    gShouldProcessSpriteCopyRequests = FALSE;
    gSpriteCopyRequestCount = 0;
    memset(gSpriteCopyRequests, 0, sizeof(gSpriteCopyRequests));
}
