// The area markers of the creature index's area page: the marker sprite
// with its subsprite buffer on the game heap, the object window and blend
// set-up that shows background 1 through the markers, and their undoing.
#include "critter/critterdex_area_markers.h"

#include <cstring>

#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "overworld/wild_encounter.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

// --- Tables from the game data ---

PC_ASSET_DATA(PcAddr, sSubsprites, MARKER_SHAPE_COUNT);
PC_ASSET_ADDRS(sSubsprites, 0, sizeof(PcAddr));
PC_ASSET_DATA(Subsprite, sSubsprite_Circular, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_SmallHorizontal, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_SmallVertical, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_MediumHorizontal, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_MediumVertical, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_LargeHorizontal, 1);
PC_ASSET_DATA(Subsprite, sSubsprite_LargeVertical, 1);
PC_ASSET_DATA(AreaMarker, sAreaMarkers, DEX_AREA_COUNT);
PC_ASSET_DATA(u32, sMarkerTiles, AREA_MARKER_TILES_CAPACITY / 4);
PC_ASSET_DATA(u16, sMarkerPal, 16);

// --- Task data ---

// The heap block: the sprite's subsprite table, then the 120 subsprites it
// names. The task holds the block's address and the buffer's.
#define tTable 0    // words 0-1
#define tBuffer 2   // words 2-3
#define tUnused 4
#define tSpriteId 5
#define tTilesTag 6
#define tPaletteTag 7

#define MARKER_SPRITE_X 104
#define MARKER_SPRITE_Y 32
#define DISPCNT_OBJWIN_ON 0x8000
#define MARKER_BLDCNT 0x2F42
#define MARKER_BLDALPHA 0x080C   // EVA 12, EVB 8
#define MARKER_WININ 0x1F1F
// Outside the object window the low byte 0x3D leaves out bit 1, so background 1 is hidden; inside
// it the high byte 0x2F has that bit, so background 1 shows through the markers.
#define MARKER_WINOUT 0x2F3D
#define INDEX_WINDOWS 0x1F1F   // everything shows, inside and out
#define MARKER_BG 1
#define MARKER_BG_TILE 15
#define INDEX_BG1_CHARBASE 2
#define OBJ_MODE_WINDOW 2

// Table and subsprites share one allocation and the table points into it, so the block must keep
// its address while the sprite lives, and one Free releases both.
struct AreaMarkerBlock
{
    SubspriteTable table;
    Subsprite subsprites[AREA_MARKER_MAX];
};

// Static, so its address stays valid after CreateCritterdexAreaMarkers returns.
static SpriteTemplate sMarkerSpriteTemplate;

// The range test turns away TASK_NONE before gTasks is indexed, and the function test turns away a
// slot since taken over by another task.
static bool8 IsMarkerTask(u8 taskId)
{
    return taskId < NUM_TASKS && gTasks[taskId].isActive && gTasks[taskId].func == Task_ShowAreaMarkers;
}

static AreaMarkerBlock *MarkerBlock(u8 taskId)
{
    return (AreaMarkerBlock *)PcPtrAtChecked(PcGetWords32(&gTasks[taskId].data[tTable]), sizeof(AreaMarkerBlock));
}

// --- Creating and destroying ---

u8 CreateCritterdexAreaMarkers(u16 species, u16 tilesTag, u8 palIdx, u8 y)
{
    CompressedSpriteSheet sheet = {sMarkerTiles, AREA_MARKER_TILES_SIZE, tilesTag};
    LoadCompressedSpriteSheet(&sheet);
    if (palIdx < MAX_SPRITE_PALETTES)
        LoadPalette(sMarkerPal, (u16)(OBJ_PLTT_OFFSET + palIdx * 16), PLTT_SIZE_4BPP);

    // The block is taken before the task, so that either failing leaves no
    // task touched.
    AreaMarkerBlock *block = (AreaMarkerBlock *)AllocZeroed(sizeof(AreaMarkerBlock));
    u8 taskId = block != nullptr ? CreateTask(Task_ShowAreaMarkers, 0) : TASK_NONE;
    if (taskId == TASK_NONE)
    {
        if (block != nullptr)
            Free(block);
        // The sheet was loaded before the block was taken, so its tiles must go too.
        FreeSpriteTilesByTag(tilesTag);
        return TASK_NONE;
    }
    s16 *data = gTasks[taskId].data;
    data[tTilesTag] = (s16)tilesTag;
    data[tPaletteTag] = (s16)SPRITE_TAG_NONE;
    data[tUnused] = 0;
    PcSetWordsPtr(&data[tTable], block);
    PcSetWordsPtr(&data[tBuffer], block->subsprites);

    // Fills the block in place, so AREA_MARKER_MAX subsprites are all the room there is; the
    // stored count is clamped to match.
    u8 count = GetSpeciesCritterdexAreaMarkers(species, block->subsprites);
    block->table.subspriteCount = count < AREA_MARKER_MAX ? count : AREA_MARKER_MAX;
    block->table.subsprites = block->subsprites;

    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
    SetGpuReg(REG_OFFSET_BLDCNT, MARKER_BLDCNT);
    SetGpuReg(REG_OFFSET_BLDALPHA, MARKER_BLDALPHA);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WININ, MARKER_WININ);
    SetGpuReg(REG_OFFSET_WINOUT, MARKER_WINOUT);

    sMarkerSpriteTemplate = gDummySpriteTemplate;
    sMarkerSpriteTemplate.tileTag = tilesTag;
    u8 spriteId = CreateSprite(&sMarkerSpriteTemplate, MARKER_SPRITE_X, (s16)(y + MARKER_SPRITE_Y), 0);
    data[tSpriteId] = spriteId;
    // Without a free sprite the task and the register set-up remain, and the id kept in the task
    // makes the later steps skip the sprite.
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        SetSubspriteTables(sprite, SubspriteTableList(&block->table, 1));
        sprite->subspriteTableNum = 0;
        // Hidden until Task_ShowAreaMarkers first runs, by when the table, window and background
        // are all in place.
        sprite->invisible = TRUE;
        // In this mode the sprite's pixels are not drawn but mark out the object window.
        sprite->oam.objMode = OBJ_MODE_WINDOW;
        sprite->oam.paletteNum = palIdx;
    }

    // Hidden while its tile base and map change, so that no half-changed picture shows.
    HideBg(MARKER_BG);
    SetBgAttribute(MARKER_BG, BG_ATTR_CHARBASEINDEX, 0);
    FillBgTilemapBufferRect_Palette0(MARKER_BG, MARKER_BG_TILE, 0, 0, 30, 20);
    CopyBgTilemapBufferToVram(MARKER_BG);
    ShowBg(MARKER_BG);
    return taskId;
}

// Undoes the sprite, the registers and background 1; an empty or stale id does nothing. The task
// is destroyed last because its data holds the tag, sprite id and block address used here.
void DestroyCritterdexAreaMarkers(u8 taskId)
{
    if (!IsMarkerTask(taskId))
        return;
    s16 *data = gTasks[taskId].data;
    FreeSpriteTilesByTag((u16)data[tTilesTag]);
    u8 spriteId = (u8)data[tSpriteId];
    if (spriteId < MAX_SPRITES)
        DestroySprite(&gSprites[spriteId]);
    // Freed after the sprite, whose subsprite table lies in this block.
    if (AreaMarkerBlock *block = MarkerBlock(taskId))
        Free(block);

    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WININ, INDEX_WINDOWS);
    SetGpuReg(REG_OFFSET_WINOUT, INDEX_WINDOWS);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);

    HideBg(MARKER_BG);
    // The markers moved background 1 to tile base 0; the rest of the index draws it from base 2.
    SetBgAttribute(MARKER_BG, BG_ATTR_CHARBASEINDEX, INDEX_BG1_CHARBASE);
    FillBgTilemapBufferRect_Palette0(MARKER_BG, 0, 0, 0, 30, 20);
    CopyBgTilemapBufferToVram(MARKER_BG);
    ShowBg(MARKER_BG);
    DestroyTask(taskId);
}

u8 GetNumCritterdexAreaMarkers(u8 taskId)
{
    if (!IsMarkerTask(taskId))
        return 0;
    const AreaMarkerBlock *block = MarkerBlock(taskId);
    return block != nullptr ? block->table.subspriteCount : 0;
}

// --- Markers ---

bool8 GetAreaMarkerSubsprite(s32 i, s32 dexArea, Subsprite *subsprites)
{
    // The index i is also the place written in subsprites, so the caller's array must reach that
    // far.
    if (i < 0 || i >= AREA_MARKER_MAX || dexArea < 0 || dexArea >= DEX_AREA_COUNT)
        return FALSE;
    const AreaMarker *marker = &sAreaMarkers[dexArea];
    if (marker->shape < 0 || marker->shape >= MARKER_SHAPE_COUNT)
        return FALSE;
    const Subsprite *shape = (const Subsprite *)PcPtrAtChecked(sSubsprites[marker->shape], sizeof(Subsprite));
    if (shape == nullptr)
        return FALSE;
    // The shape is copied whole and then moved to the marker's place, so several areas can share
    // one shape.
    subsprites[i] = *shape;
    subsprites[i].x = marker->x;
    subsprites[i].y = marker->y;
    return TRUE;
}

// Runs on each task update but only makes the sprite visible; the task exists mainly to hold the
// data that the destroy and count functions read.
void Task_ShowAreaMarkers(u8 taskId)
{
    u8 spriteId = (u8)gTasks[taskId].data[tSpriteId];
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].invisible = FALSE;
}
