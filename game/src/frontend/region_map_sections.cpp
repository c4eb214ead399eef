// The region map's geography and pointer: the section grids of the four
// regions, section types from the world-map flags, the cursor with its input
// and snapping, the player's cell and icon, and the fly and dungeon icons.
#include <cstring>

#include "constants/field.h"
#include "constants/songs.h"
#include "frontend/region_map.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// --- Game data ---

typedef u8 RegionMapGrid[MAP_GRID_HEIGHT][MAP_GRID_WIDTH];

// Each grid is read as [layer][y][x], with the map layer first and the dungeon layer second. The
// cells hold one-byte section ids, so GetSelectedMapSection must check all three indices before it
// reads here.
PC_ASSET_DATA(RegionMapGrid, sRegionMapSections_Varda, 2);
PC_ASSET_DATA(RegionMapGrid, sRegionMapSections_Quenby123, 2);
PC_ASSET_DATA(RegionMapGrid, sRegionMapSections_Quenby45, 2);
PC_ASSET_DATA(RegionMapGrid, sRegionMapSections_Quenby67, 2);
// This table and the dimensions table below are indexed by section id minus MAPSEC_FIRST, not by
// the raw id.
PC_ASSET_DATA(RegionMapCell, sMapSectionTopLeftCorners, MAPSEC_COUNT);
PC_ASSET_DATA(RegionMapCell, sMapSectionDimensions, MAPSEC_COUNT);

// Compressed graphics; the capacities hold the sizes they decompress to
// with room for an uncompressible stream.
#define REGION_MAP_ICON_GFX_CAPACITY 0x200
PC_ASSET_DATA(u8, sMapCursor_Gfx, REGION_MAP_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u16, sMapCursor_Pal, 16);
PC_ASSET_DATA(u8, sPlayerIcon_MaleGfx, REGION_MAP_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u8, sPlayerIcon_FemaleGfx, REGION_MAP_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u16, sPlayerIcon_MalePal, 16);
PC_ASSET_DATA(u16, sPlayerIcon_FemalePal, 16);
PC_ASSET_DATA(u8, sDungeonIcon_Gfx, REGION_MAP_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u8, sFlyIcon_Gfx, REGION_MAP_ICON_GFX_CAPACITY);
PC_ASSET_DATA(u16, sMiscIcon_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_MapCursor, 1);
PC_ASSET_DATA(OamData, sOamData_PlayerIcon, 1);
PC_ASSET_DATA(OamData, sOamData_FlyIcon, 1);
PC_ASSET_DATA(OamData, sOamData_DungeonIcon, 1);

// The cursor blinks between its two frames; the fly icon blinks; the
// dungeon icon has a visited and a not-visited look.
static const AnimCmd sAnim_MapCursor[] = {ANIM_FRAME(0, 20), ANIM_FRAME(4, 20), ANIM_JUMP(0)};
static const AnimSeq sAnims_MapCursor[] = {sAnim_MapCursor};
static const AnimCmd sAnim_PlayerIcon[] = {ANIM_FRAME(0, 5), ANIM_END};
static const AnimSeq sAnims_PlayerIcon[] = {sAnim_PlayerIcon};
// The first and last frames show the same tiles, so once the loop is running each look holds for
// 60 ticks: 30 + 30 across the jump, then 60 on tile offset 4.
static const AnimCmd sAnim_FlyIcon[] = {ANIM_FRAME(0, 30), ANIM_FRAME(4, 60), ANIM_FRAME(0, 30), ANIM_JUMP(0)};
static const AnimSeq sAnims_FlyIcon[] = {sAnim_FlyIcon};
static const AnimCmd sAnim_DungeonVisited[] = {ANIM_FRAME(0, 5), ANIM_END};
static const AnimCmd sAnim_DungeonNotVisited[] = {ANIM_FRAME(1, 5), ANIM_END};
// The order matters: a sprite starts on entry 0, the visited look, and CreateDungeonIconSprite
// switches to entry 1 for the rest.
static const AnimSeq sAnims_DungeonIcon[] = {sAnim_DungeonVisited, sAnim_DungeonNotVisited};

// These three pointers are null while their part of the map does not exist. The Free functions set
// them back to null, and the public getters and visibility setters rely on that to do nothing or
// return 0.
MapCursor *sMapCursor;
PlayerIcon *sPlayerIcon;
MapIcons *sMapIcons;

// Templates stay alive as long as their sprites.
static SpriteTemplate sMapCursorTemplate;
static SpriteTemplate sPlayerIconTemplate;
static SpriteTemplate sFlyIconTemplates[MAP_ICON_MAX];
static SpriteTemplate sDungeonIconTemplates[MAP_ICON_MAX];

#define MAP_ICON_PAL_TAG 10
// Fly icon n takes tile tag 10 + n and dungeon icon n takes 35 + n, so the two ranges stay apart
// while MAP_ICON_MAX is at most 25. Raising it beyond that needs a new dungeon base.
#define FLY_ICON_TAG_BASE 10
#define DUNGEON_ICON_TAG_BASE 35
#define SE_MAP_BUTTON 240

static s16 CellToScreen(s16 cell)
{
    // Cells are 8 pixels wide and high, and the same offset serves both axes: cell 0 lands at 36
    // and cell 4 at 8 * 4 + 36 = 68.
    return (s16)(8 * cell + 36);
}

// --- Sections and types ---

u8 GetSelectedMapSection(u8 region, u8 layer, s16 y, s16 x)
{
    // Coordinates are signed, so both ends need a test. Callers may pass any cell and get
    // MAPSEC_NONE for one outside the grid, as they do for an unknown region.
    if (layer > LAYER_DUNGEON || y < 0 || y >= MAP_GRID_HEIGHT || x < 0 || x >= MAP_GRID_WIDTH)
        return MAPSEC_NONE;
    switch (region)
    {
    case REGIONMAP_VARDA:
        return sRegionMapSections_Varda[layer][y][x];
    case REGIONMAP_QUENBY123:
        return sRegionMapSections_Quenby123[layer][y][x];
    case REGIONMAP_QUENBY45:
        return sRegionMapSections_Quenby45[layer][y][x];
    case REGIONMAP_QUENBY67:
        return sRegionMapSections_Quenby67[layer][y][x];
    default:
        return MAPSEC_NONE;
    }
}

// The world-map flag of a section on the layer, or 0 for none.
static u16 WorldMapFlag(u8 layer, u16 mapsec)
{
    // The flags form one unbroken run from 0x890 to 0x8C2, but the section ids do not follow it in
    // order. On the map layer 88 to 98 give 0x890 to 0x89A, 143 to 149 give 0x89B to 0x8A1, and 99
    // and 100 give 0x8A2 and 0x8A3.
    if (layer == LAYER_MAP)
    {
        if (mapsec >= 88 && mapsec <= 98)
            return (u16)(0x890 + (mapsec - 88));
        if (mapsec == 99)
            return 0x8A2;
        if (mapsec == 100)
            return 0x8A3;
        if (mapsec >= 143 && mapsec <= 149)
            return (u16)(0x89B + (mapsec - 143));
        return 0;
    }
    // Dungeon sections carry on where the map layer ends: 126 gives 0x8A4, 142 gives 0x8B4, and
    // 174 picks up at 0x8B5. An id from the wrong layer matches no range here and returns 0.
    if (mapsec >= 126 && mapsec <= 142)
        return (u16)(0x8A4 + (mapsec - 126));
    if (mapsec >= 174 && mapsec <= 187)
        return (u16)(0x8B5 + (mapsec - 174));
    return 0;
}

// Also covers the case of no cursor, so callers may dereference sMapCursor once this returns true.
static bool8 CursorInGrid(void)
{
    return sMapCursor != nullptr && sMapCursor->x >= 0 && sMapCursor->x < MAP_GRID_WIDTH && sMapCursor->y >= 0 &&
           sMapCursor->y < MAP_GRID_HEIGHT;
}

// Reads the map layer at the cursor's cell, but reports the two event islands as empty until their
// flags are set, so the cursor gives no hint of them.
u16 GetMapsecUnderCursor(void)
{
    if (!CursorInGrid())
        return MAPSEC_NONE;
    u8 mapsec = GetSelectedMapSection(GetSelectedRegionMap(), LAYER_MAP, sMapCursor->y, sMapCursor->x);
    if (mapsec == MAPSEC_EVENT_ISLAND_1 && !FlagGet(FLAG_WORLD_MAP_EVENT_ISLAND_1))
        return MAPSEC_NONE;
    if (mapsec == MAPSEC_EVENT_ISLAND_2 && !FlagGet(FLAG_WORLD_MAP_EVENT_ISLAND_2))
        return MAPSEC_NONE;
    return mapsec;
}

// The dungeon layer's counterpart: one section stays hidden until FLAG_NATIONAL_LINKS is set.
// CreateDungeonIcons applies the same test, which keeps icons and cursor in agreement; change both
// together.
u16 GetDungeonMapsecUnderCursor(void)
{
    if (!CursorInGrid())
        return MAPSEC_NONE;
    u8 mapsec = GetSelectedMapSection(GetSelectedRegionMap(), LAYER_DUNGEON, sMapCursor->y, sMapCursor->x);
    if (mapsec == MAPSEC_DUNGEON_PROGRESS && !FlagGet(FLAG_NATIONAL_LINKS))
        return MAPSEC_NONE;
    return mapsec;
}

// A section without a world-map flag counts as a route; one with a flag is visited or not by that
// flag's state. Section 88, for example, is visited once flag 0x890 is set.
u8 GetMapsecType(u16 mapsec)
{
    if (mapsec == MAPSEC_NONE)
        return MAPSECTYPE_NONE;
    // Tested ahead of the flag, so without fly destinations this section has no type even if it
    // has been visited.
    if (mapsec == MAPSEC_ROUTE_HEAL_1 && !GetRegionMapPermission(MAPPERM_HAS_FLY_DESTINATIONS))
        return MAPSECTYPE_NONE;
    u16 flag = WorldMapFlag(LAYER_MAP, mapsec);
    if (flag == 0)
        return MAPSECTYPE_ROUTE;
    return FlagGet(flag) ? MAPSECTYPE_VISITED : MAPSECTYPE_NOT_VISITED;
}

u8 GetDungeonMapsecType(u16 mapsec)
{
    if (mapsec == MAPSEC_NONE)
        return MAPSECTYPE_NONE;
    u16 flag = WorldMapFlag(LAYER_DUNGEON, mapsec);
    if (flag == 0)
        return MAPSECTYPE_ROUTE;
    return FlagGet(flag) ? MAPSECTYPE_VISITED : MAPSECTYPE_NOT_VISITED;
}

// Returns the types cached in the cursor rather than working them out again, so they are as fresh
// as the last UpdateSelectedSections or CreateMapCursor call.
u16 GetSelectedMapsecType(u8 layer)
{
    if (sMapCursor == nullptr)
        return MAPSECTYPE_NONE;
    return layer == LAYER_DUNGEON ? sMapCursor->selectedDungeonType : sMapCursor->selectedMapsecType;
}

static void UpdateSelectedSections(void)
{
    // The section must be stored first because the next line derives its type from the stored
    // value.
    sMapCursor->selectedMapsec = GetMapsecUnderCursor();
    sMapCursor->selectedMapsecType = GetMapsecType(sMapCursor->selectedMapsec);
    sMapCursor->selectedDungeonType = GetDungeonMapsecType(GetDungeonMapsecUnderCursor());
}

// --- Player position ---

u8 GetPlayerCurrentMapSectionId(void)
{
    // Looks the header up from the saved location instead of using gMapHeader. Without a header
    // the player counts as being in no section.
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u16)gSaveBlock1Ptr->location.mapGroup,
                                                                 (u16)gSaveBlock1Ptr->location.mapNum);
    return header != nullptr ? header->regionMapSectionId : (u8)MAPSEC_NONE;
}

// The section and layout size of a map named by a warp.
static void WarpMapSection(const WarpData *warp, u16 *mapsec, u16 *width, u16 *height)
{
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u16)warp->mapGroup, (u16)warp->mapNum);
    *mapsec = header != nullptr ? header->regionMapSectionId : MAPSEC_NONE;
    // The header's layout reference is resolved through a checked lookup for a whole MapLayout.
    // With no layout, or a size that is not positive, each dimension falls back to 1, so the
    // results are always usable as sizes.
    const MapLayout *layout =
        header != nullptr ? (const MapLayout *)PcPtrAtChecked(header->mapLayout, sizeof(MapLayout)) : nullptr;
    *width = layout != nullptr && layout->width > 0 ? (u16)layout->width : 1;
    *height = layout != nullptr && layout->height > 0 ? (u16)layout->height : 1;
}

static void CurrentMapSize(u16 *width, u16 *height)
{
    const MapLayout *layout = (const MapLayout *)PcPtrAtChecked(gMapHeader.mapLayout, sizeof(MapLayout));
    *width = layout != nullptr && layout->width > 0 ? (u16)layout->width : 1;
    *height = layout != nullptr && layout->height > 0 ? (u16)layout->height : 1;
}

// Scales a position on a map to a cell within its section. With pos 45, a layout 60 wide and a
// section 3 cells wide, div is 20 and the cell is 2.
static u16 CellWithin(u16 pos, u16 layoutSize, u16 sectionSize)
{
    if (sectionSize == 0)
        sectionSize = 1;
    u16 div = layoutSize / sectionSize;
    // A layout smaller than its section would give a divisor of 0; using 1 makes each map unit
    // count as a cell.
    if (div == 0)
        div = 1;
    u16 cell = pos / div;
    // Rounding down can push a valid position past the last cell: layout 50 over 3 cells gives div
    // 16, and pos 49 yields 3, which is held at 2.
    return cell >= sectionSize ? (u16)(sectionSize - 1) : cell;
}

// Places the cursor on the player's cell in three steps: choose a section, map size and position
// that suit the map type, scale the position to a cell within the section, then add the section's
// top-left corner. On maps without a place of their own in the region, the position comes from a
// saved warp.
void GetPlayerPositionOnRegionMap(void)
{
    if (sMapCursor == nullptr)
        return;
    u16 mapsec, width, height, px, py;
    const SaveBlock1 *sb = gSaveBlock1Ptr;
    switch (gMapHeader.mapType)
    {
    case MAP_TYPE_UNDERGROUND:
    case MAP_TYPE_UNKNOWN:
        // These maps take everything from the escape warp: section, size and position, so the
        // cursor shows where that warp leads and not the player's spot underground.
        WarpMapSection(&sb->escapeWarp, &mapsec, &width, &height);
        px = (u16)sb->escapeWarp.x;
        py = (u16)sb->escapeWarp.y;
        break;
    case MAP_TYPE_SECRET_BASE:
        WarpMapSection(&sb->dynamicWarp, &mapsec, &width, &height);
        px = (u16)sb->dynamicWarp.x;
        py = (u16)sb->dynamicWarp.y;
        break;
    case MAP_TYPE_INDOOR:
        mapsec = gMapHeader.regionMapSectionId;
        // An indoor map with the dynamic section has no fixed place, so the section itself has to
        // come from the dynamic warp too.
        if (mapsec == MAPSEC_DYNAMIC)
        {
            WarpMapSection(&sb->dynamicWarp, &mapsec, &width, &height);
            px = (u16)sb->dynamicWarp.x;
            py = (u16)sb->dynamicWarp.y;
        }
        else
        {
            // The indoor map keeps its own section; the escape warp supplies size and position,
            // and the section it names is dropped.
            u16 warpSec;
            WarpMapSection(&sb->escapeWarp, &warpSec, &width, &height);
            px = (u16)sb->escapeWarp.x;
            py = (u16)sb->escapeWarp.y;
        }
        break;
    default:
        mapsec = gMapHeader.regionMapSectionId;
        CurrentMapSize(&width, &height);
        px = (u16)sb->pos.x;
        py = (u16)sb->pos.y;
        break;
    }
    // Negative positions (a warp's "no position") count as cell 0.
    if ((s16)px < 0)
        px = 0;
    // The positions are held as u16, so -1 is stored as 65535 and needs the cast back to s16 to be
    // seen as negative.
    if ((s16)py < 0)
        py = 0;
    // Guards the two table lookups below, whose index would otherwise run outside the tables for
    // MAPSEC_NONE and other special ids.
    if (mapsec < MAPSEC_FIRST || mapsec > MAPSEC_LAST)
    {
        sMapCursor->x = 0;
        sMapCursor->y = 0;
        return;
    }
    u16 i = (u16)(mapsec - MAPSEC_FIRST);
    u16 x = CellWithin(px, width, sMapSectionDimensions[i].x);
    u16 y = CellWithin(py, height, sMapSectionDimensions[i].y);
    u32 cx = (u32)x + sMapSectionTopLeftCorners[i].x;
    u32 cy = (u32)y + sMapSectionTopLeftCorners[i].y;
    // Corner plus offset may pass the edge of the grid, so the sum is made in 32 bits and held at
    // the last column and row.
    sMapCursor->x = (s16)(cx < MAP_GRID_WIDTH ? cx : MAP_GRID_WIDTH - 1);
    sMapCursor->y = (s16)(cy < MAP_GRID_HEIGHT ? cy : MAP_GRID_HEIGHT - 1);
}

// Fixed cells for sections of the player's current map; mapNum -1 applies
// on every map of the section.
struct MapCellOverride
{
    u8 mapsec;
    s8 mapNum;
    u8 x;
    u8 y;
};

// The first match wins, so an entry for one map must stand before the -1 entry of the same
// section. Section 129 on map 30 goes to (14, 5), and on its other maps to (14, 7); swapped, the
// first entry would never be reached.
static const MapCellOverride sCellOverrides[] = {
    {102, 0, 4, 7},   {102, 3, 4, 5},   {105, 1, 14, 5},  {106, 0, 14, 7},  {107, 0, 13, 6},  {108, 0, 15, 6},
    {121, 39, 4, 12}, {121, 40, 4, 13}, {126, -1, 4, 6},  {128, -1, 14, 9}, {129, 30, 14, 5}, {129, -1, 14, 7},
    {130, 35, 15, 6}, {130, -1, 12, 6}, {133, -1, 11, 6}, {134, -1, 14, 6}, {135, -1, 4, 14}, {136, -1, 12, 12},
    {137, -1, 2, 3},  {175, -1, 2, 3},  {140, -1, 18, 6}, {142, -1, 18, 4}, {174, -1, 10, 8}, {176, -1, 14, 12},
    {178, -1, 17, 11}, {179, -1, 5, 6}, {180, -1, 16, 8}, {182, -1, 17, 3}, {184, -1, 9, 12}, {188, -1, 9, 12},
    {189, -1, 9, 12}, {190, -1, 9, 12}, {191, -1, 9, 12}, {192, -1, 9, 12}, {193, -1, 9, 12}, {194, -1, 9, 12},
    {187, -1, 18, 13},
};

// Searches the fixed cells by the player's section and map number, and works the cell out from the
// position if none matches. Either way it writes to the cursor, so it moves the cursor as well as
// locating the player.
void GetPlayerPositionOnRegionMap_HandleOverrides(void)
{
    if (sMapCursor == nullptr)
        return;
    u8 mapsec = GetPlayerCurrentMapSectionId();
    s8 mapNum = gSaveBlock1Ptr->location.mapNum;
    bool8 found = FALSE;
    for (const MapCellOverride &o : sCellOverrides)
    {
        if (o.mapsec == mapsec && (o.mapNum == -1 || o.mapNum == mapNum))
        {
            sMapCursor->x = o.x;
            sMapCursor->y = o.y;
            found = TRUE;
            break;
        }
    }
    // Section 121 off its two maps keeps the cell it had.
    if (!found && mapsec != 121)
        GetPlayerPositionOnRegionMap();
    sMapCursor->selectedMapsec =
        GetSelectedMapSection(GetSelectedRegionMap(), LAYER_MAP, sMapCursor->y, sMapCursor->x);
}

// --- Cursor ---

void CreateMapCursor(u16 tileTag, u16 palTag)
{
    // Zeroed memory matters: the sprite pointer starts null, no step is in progress and the snap
    // cycle starts at 0.
    sMapCursor = (MapCursor *)AllocZeroed(sizeof(MapCursor));
    if (sMapCursor == nullptr)
        return;
    DecompressIntoBuffer(sMapCursor_Gfx, sMapCursor->tiles, sizeof(sMapCursor->tiles));
    sMapCursor->tileTag = tileTag;
    sMapCursor->palTag = palTag;
    // Must run before the lines below, which turn the cell into sprite coordinates and the
    // selected section into its type.
    GetPlayerPositionOnRegionMap_HandleOverrides();
    sMapCursor->spriteX = (u16)CellToScreen(sMapCursor->x);
    sMapCursor->spriteY = (u16)CellToScreen(sMapCursor->y);
    sMapCursor->inputHandler = HandleRegionMapInput;
    sMapCursor->selectedMapsecType = GetMapsecType(sMapCursor->selectedMapsec);
    sMapCursor->selectedDungeonType = GetDungeonMapsecType(GetDungeonMapsecUnderCursor());
    CreateMapCursorSprite();
}

// Needs an existing sMapCursor with its tiles, tags and sprite position filled in, as
// CreateMapCursor leaves it; there is no null check here.
void CreateMapCursorSprite(void)
{
    SpriteSheet sheet = {sMapCursor->tiles, sizeof(sMapCursor->tiles), sMapCursor->tileTag};
    SpritePalette pal = {sMapCursor_Pal, sMapCursor->palTag};
    sMapCursorTemplate = {sMapCursor->tileTag, sMapCursor->palTag, sOamData_MapCursor, sAnims_MapCursor, nullptr,
                          gDummySpriteAffineAnimTable, SpriteCB_MapCursor};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 id = CreateSprite(&sMapCursorTemplate, (s16)sMapCursor->spriteX, (s16)sMapCursor->spriteY, 0);
    // With no free sprite slot the pointer stays null, which is why the functions that touch the
    // sprite outside its callback test it first.
    if (id == MAX_SPRITES)
        return;
    sMapCursor->sprite = &gSprites[id];
    sMapCursor->sprite->oam.priority = 2;
    // Starts hidden; SetMapCursorInvisibility(FALSE) brings it into view.
    sMapCursor->sprite->invisible = TRUE;
}

void SetMapCursorInvisibility(bool8 invisible)
{
    if (sMapCursor != nullptr && sMapCursor->sprite != nullptr)
        sMapCursor->sprite->invisible = invisible ? 1 : 0;
}

void ResetCursorSnap(void)
{
    // SnapToIconOrButton advances before it looks, so after a reset the next press goes to stop 1:
    // the switch button where there is one, otherwise cancel.
    if (sMapCursor != nullptr)
        sMapCursor->snapId = 0;
}

// Destroys a cursor's or icon's sprite with its tagged sheet and palette.
static void DestroyTaggedSprite(Sprite *sprite, u16 tileTag, u16 palTag)
{
    if (sprite == nullptr)
        return;
    // The sprite goes before the tiles and palette it draws with, so it never shows released
    // graphics.
    DestroySprite(sprite);
    FreeSpriteTilesByTag(tileTag);
    FreeSpritePaletteByTag(palTag);
}

void FreeMapCursor(void)
{
    if (sMapCursor == nullptr)
        return;
    // The tags live in the cursor struct, so this has to come before the Free.
    DestroyTaggedSprite(sMapCursor->sprite, sMapCursor->tileTag, sMapCursor->palTag);
    Free(sMapCursor);
    sMapCursor = nullptr;
}

u16 GetMapCursorX(void)
{
    return sMapCursor != nullptr ? (u16)sMapCursor->x : 0;
}

u16 GetMapCursorY(void)
{
    return sMapCursor != nullptr ? (u16)sMapCursor->y : 0;
}

// Passes control to the cursor's current handler: HandleRegionMapInput while it rests on a cell,
// MoveMapCursor during a step. The two handlers swap themselves through inputHandler and depend on
// the null check made here.
u8 GetRegionMapInput(void)
{
    if (sMapCursor == nullptr || sMapCursor->inputHandler == nullptr)
        return MAP_INPUT_NONE;
    return sMapCursor->inputHandler();
}

void SpriteCB_MapCursor(Sprite *sprite)
{
    if (sMapCursor == nullptr)
        return;
    // A step is split between this callback, which slides the sprite and counts down, and
    // MoveMapCursor, which waits for the count to reach 0 before it changes the cell.
    if (sMapCursor->moveCounter != 0)
    {
        sprite->x = (s16)(sprite->x + sMapCursor->horizontalMove);
        sprite->y = (s16)(sprite->y + sMapCursor->verticalMove);
        sMapCursor->moveCounter--;
    }
    else
    {
        // At rest the position is rebuilt from the cell. MoveMapCursor must therefore advance the
        // cell before the first callback after the count reaches 0, or the sprite would jump back
        // to the old cell.
        sprite->x = CellToScreen(sMapCursor->x);
        sprite->y = CellToScreen(sMapCursor->y);
    }
}

static bool8 OnCell(s16 x, s16 y)
{
    return sMapCursor->x == x && sMapCursor->y == y;
}

// Reads the keys while the cursor rests on a cell and returns what the screen should do. One
// vertical and one horizontal direction can combine into a diagonal step, and each is ignored at
// its edge of the grid.
u8 HandleRegionMapInput(void)
{
    u8 input = MAP_INPUT_NONE;
    sMapCursor->horizontalMove = 0;
    sMapCursor->verticalMove = 0;
    u16 held = gMain.heldKeys;
    if ((held & DPAD_UP) && sMapCursor->y > 0)
    {
        sMapCursor->verticalMove = -2;
        input = MAP_INPUT_MOVE_START;
    }
    // Tested after up, so with both held down wins wherever it can move; left likewise overrides
    // right.
    if ((held & DPAD_DOWN) && sMapCursor->y < MAP_GRID_HEIGHT - 1)
    {
        sMapCursor->verticalMove = 2;
        input = MAP_INPUT_MOVE_START;
    }
    if ((held & DPAD_RIGHT) && sMapCursor->x < MAP_GRID_WIDTH - 1)
    {
        sMapCursor->horizontalMove = 2;
        input = MAP_INPUT_MOVE_START;
    }
    if ((held & DPAD_LEFT) && sMapCursor->x > 0)
    {
        sMapCursor->horizontalMove = -2;
        input = MAP_INPUT_MOVE_START;
    }

    // The buttons come after the directions and replace their result, so pressing one while a
    // direction is held starts no step on this call.
    if ((gMain.newKeys & A_BUTTON))
    {
        input = MAP_INPUT_A_BUTTON;
        // The cancel cell works on every map; the switch cell needs its permission, and without it
        // a press there is reported as a plain A press.
        if (OnCell(MAP_CANCEL_BUTTON_X, MAP_CANCEL_BUTTON_Y))
        {
            PlaySE(SE_MAP_BUTTON);
            input = MAP_INPUT_CANCEL;
        }
        else if (OnCell(MAP_SWITCH_BUTTON_X, MAP_SWITCH_BUTTON_Y) && GetRegionMapPermission(MAPPERM_HAS_SWITCH_BUTTON))
        {
            PlaySE(SE_MAP_BUTTON);
            input = MAP_INPUT_SWITCH;
        }
    }
    else if ((gMain.newKeys & B_BUTTON))
    {
        input = MAP_INPUT_CANCEL;
    }
    else if ((gMain.newAndRepeatedKeys & START_BUTTON))
    {
        // Repeated keys count here, so holding Start keeps cycling through the stops. A snap is
        // finished at once and is reported as the end of a move.
        SnapToIconOrButton();
        UpdateSelectedSections();
        input = MAP_INPUT_MOVE_END;
    }
    else if ((gMain.newKeys & SELECT_BUTTON) && GetRegionMapSavedCallback() == CB2_ReturnToField)
    {
        // Select closes the map when leaving it leads straight back to the field; opened from
        // elsewhere, it does nothing.
        input = MAP_INPUT_CANCEL;
    }

    if (input == MAP_INPUT_MOVE_START)
    {
        // Four callbacks of 2 pixels make one 8-pixel cell: a step right from cell 4 takes the
        // sprite from 68 to 76, which is CellToScreen(5).
        sMapCursor->moveCounter = 4;
        sMapCursor->inputHandler = MoveMapCursor;
    }
    return input;
}

// Ends a step begun by HandleRegionMapInput. The move values still hold its direction because that
// handler does not run in between, and their signs alone decide the new cell; the grid edges were
// checked when the step began.
u8 MoveMapCursor(void)
{
    if (sMapCursor->moveCounter != 0)
        return MAP_INPUT_MOVE_CONT;
    if (sMapCursor->horizontalMove > 0)
        sMapCursor->x++;
    if (sMapCursor->horizontalMove < 0)
        sMapCursor->x--;
    if (sMapCursor->verticalMove > 0)
        sMapCursor->y++;
    if (sMapCursor->verticalMove < 0)
        sMapCursor->y--;
    // Refreshed after the cell has changed, so a caller that sees MAP_INPUT_MOVE_END reads the new
    // section.
    UpdateSelectedSections();
    sMapCursor->inputHandler = HandleRegionMapInput;
    return MAP_INPUT_MOVE_END;
}

void SnapToIconOrButton(void)
{
    s16 x, y;
    if (GetRegionMapPermission(MAPPERM_HAS_SWITCH_BUTTON))
    {
        // Three stops in turn: player icon, switch button, cancel button. From 0 the ids run 1, 2,
        // 0.
        sMapCursor->snapId = (u8)((sMapCursor->snapId + 1) % 3);
        // The player's cell means nothing on another region's map, so that stop is skipped and the
        // cycle goes from cancel to the switch button.
        if (sMapCursor->snapId == 0 && GetSelectedRegionMap() != GetRegionMapPlayerIsOn())
            sMapCursor->snapId = 1;
        switch (sMapCursor->snapId)
        {
        case 0:
        default:
            x = (s16)GetPlayerIconX();
            y = (s16)GetPlayerIconY();
            break;
        case 1:
            x = MAP_SWITCH_BUTTON_X;
            y = MAP_SWITCH_BUTTON_Y;
            break;
        case 2:
            x = MAP_CANCEL_BUTTON_X;
            y = MAP_CANCEL_BUTTON_Y;
            break;
        }
    }
    else
    {
        // Without a switch button the cycle just alternates between cancel and the player icon.
        sMapCursor->snapId = (u8)((sMapCursor->snapId + 1) % 2);
        if (sMapCursor->snapId == 0)
        {
            x = (s16)GetPlayerIconX();
            y = (s16)GetPlayerIconY();
        }
        else
        {
            x = MAP_CANCEL_BUTTON_X;
            y = MAP_CANCEL_BUTTON_Y;
        }
    }
    sMapCursor->x = x;
    sMapCursor->y = y;
    if (sMapCursor->sprite != nullptr)
    {
        // The sprite is moved at once instead of waiting for its callback to pick up the new cell.
        sMapCursor->sprite->x = CellToScreen(x);
        sMapCursor->sprite->y = CellToScreen(y);
    }
    // HandleRegionMapInput calls UpdateSelectedSections right after this, which applies the event
    // island flags and refreshes both types.
    sMapCursor->selectedMapsec = GetSelectedMapSection(GetSelectedRegionMap(), LAYER_MAP, y, x);
}

// --- Player icon ---

void CreatePlayerIcon(u16 tileTag, u16 palTag)
{
    sPlayerIcon = (PlayerIcon *)AllocZeroed(sizeof(PlayerIcon));
    if (sPlayerIcon == nullptr)
        return;
    bool8 female = gSaveBlock2Ptr->playerGender != 0;
    DecompressIntoBuffer(female ? sPlayerIcon_FemaleGfx : sPlayerIcon_MaleGfx, sPlayerIcon->tiles,
                         sizeof(sPlayerIcon->tiles));
    sPlayerIcon->tileTag = tileTag;
    sPlayerIcon->palTag = palTag;
    // The icon takes the cursor's cell, so the cursor must be created first and still stand on the
    // player's position; after it has moved, the icon would land in the wrong place.
    sPlayerIcon->x = (s16)GetMapCursorX();
    sPlayerIcon->y = (s16)GetMapCursorY();
    CreatePlayerIconSprite();
}

void CreatePlayerIconSprite(void)
{
    // The gender is read again for the palette and must agree with the tiles chosen in
    // CreatePlayerIcon.
    bool8 female = gSaveBlock2Ptr->playerGender != 0;
    SpriteSheet sheet = {sPlayerIcon->tiles, sizeof(sPlayerIcon->tiles), sPlayerIcon->tileTag};
    SpritePalette pal = {female ? sPlayerIcon_FemalePal : sPlayerIcon_MalePal, sPlayerIcon->palTag};
    sPlayerIconTemplate = {sPlayerIcon->tileTag, sPlayerIcon->palTag, sOamData_PlayerIcon, sAnims_PlayerIcon,
                           nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 id = CreateSprite(&sPlayerIconTemplate, CellToScreen(sPlayerIcon->x), CellToScreen(sPlayerIcon->y), 2);
    if (id == MAX_SPRITES)
        return;
    sPlayerIcon->sprite = &gSprites[id];
    sPlayerIcon->sprite->invisible = TRUE;
}

void SetPlayerIconInvisibility(bool8 invisible)
{
    if (sPlayerIcon != nullptr && sPlayerIcon->sprite != nullptr)
        sPlayerIcon->sprite->invisible = invisible ? 1 : 0;
}

void FreePlayerIcon(void)
{
    if (sPlayerIcon == nullptr)
        return;
    DestroyTaggedSprite(sPlayerIcon->sprite, sPlayerIcon->tileTag, sPlayerIcon->palTag);
    Free(sPlayerIcon);
    sPlayerIcon = nullptr;
}

// The getters for the icon's cell give SnapToIconOrButton its way back to the player after the
// cursor has moved off.
u16 GetPlayerIconX(void)
{
    return sPlayerIcon != nullptr ? (u16)sPlayerIcon->x : 0;
}

u16 GetPlayerIconY(void)
{
    return sPlayerIcon != nullptr ? (u16)sPlayerIcon->y : 0;
}

// --- Map icons ---

void InitMapIcons(u8 region, u8 taskId, TaskFunc exitTask)
{
    sMapIcons = (MapIcons *)AllocZeroed(sizeof(MapIcons));
    if (sMapIcons == nullptr)
    {
        // Without memory the task goes straight to its exit function, so the screen continues
        // without map icons and is not left waiting.
        gTasks[taskId].func = exitTask;
        return;
    }
    sMapIcons->region = region;
    sMapIcons->exitTask = exitTask;
    // Each icon image is unpacked once here and then serves as the source for every icon's own
    // sheet.
    DecompressIntoBuffer(sDungeonIcon_Gfx, sMapIcons->dungeonIconTiles, sizeof(sMapIcons->dungeonIconTiles));
    DecompressIntoBuffer(sFlyIcon_Gfx, sMapIcons->flyIconTiles, sizeof(sMapIcons->flyIconTiles));
    // Takes over the caller's task; FinishMapIconLoad hands it on to exitTask when loading ends.
    gTasks[taskId].func = LoadMapIcons;
}

void LoadMapIcons(u8 taskId)
{
    // Does one step per task run, which spreads the work over several frames. Callbacks are off
    // from state 0 until state 4 restores them, so the icons and palettes are set up in between
    // without them.
    switch (sMapIcons->state)
    {
    case 0:
        NullVBlankHBlankCallbacks();
        break;
    case 1:
        CreateDungeonIcons();
        break;
    case 2:
        CreateFlyIcons();
        break;
    case 3:
        // The palettes are made fully black first and the fade then runs from 16 down to 0, so the
        // screen opens from black with no flash of full colour.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        break;
    case 4:
        SetRegionMapVBlankCB();
        break;
    default:
        // Sprites are switched on last, once all icons exist.
        SetGpuRegBits(REG_OFFSET_DISPCNT, 0x1000);   // sprites on
        FinishMapIconLoad(taskId);
        return;
    }
    sMapIcons->state++;
}

void FinishMapIconLoad(u8 taskId)
{
    // sMapIcons stays allocated after the hand-over, since the visibility setters still need it;
    // FreeMapIcons releases it.
    gTasks[taskId].func = sMapIcons->exitTask;
}

// Here x and y are grid cells, not pixels. The region is kept for later filtering by
// SetFlyIconInvisibility and the tags for FreeMapIcons.
void CreateFlyIconSprite(u8 region, u8 index, u16 x, u16 y, u16 tileTag, u16 palTag)
{
    // The index selects both the static template and the icon slot, so a bad one must be refused
    // before either is written.
    if (index >= MAP_ICON_MAX)
        return;
    SpriteSheet sheet = {sMapIcons->flyIconTiles, sizeof(sMapIcons->flyIconTiles), tileTag};
    SpritePalette pal = {sMiscIcon_Pal, palTag};
    sFlyIconTemplates[index] = {tileTag, palTag, sOamData_FlyIcon, sAnims_FlyIcon, nullptr,
                                gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    MapIconSprite &icon = sMapIcons->flyIcons[index];
    icon.region = region;
    icon.tileTag = tileTag;
    icon.palTag = palTag;
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 id = CreateSprite(&sFlyIconTemplates[index], CellToScreen((s16)x), CellToScreen((s16)y), 1);
    if (id == MAX_SPRITES)
        return;
    icon.sprite = &gSprites[id];
    icon.sprite->invisible = TRUE;
}

void CreateDungeonIconSprite(u8 region, u8 index, u16 x, u16 y, u16 tileTag, u16 palTag)
{
    if (index >= MAP_ICON_MAX)
        return;
    SpriteSheet sheet = {sMapIcons->dungeonIconTiles, sizeof(sMapIcons->dungeonIconTiles), tileTag};
    SpritePalette pal = {sMiscIcon_Pal, palTag};
    sDungeonIconTemplates[index] = {tileTag, palTag, sOamData_DungeonIcon, sAnims_DungeonIcon, nullptr,
                                    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    MapIconSprite &icon = sMapIcons->dungeonIcons[index];
    icon.region = region;
    icon.tileTag = tileTag;
    icon.palTag = palTag;
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    s16 px = CellToScreen((s16)x);
    s16 py = CellToScreen((s16)y);
    u8 mapType = GetMapsecType(GetSelectedMapSection(region, LAYER_MAP, (s16)y, (s16)x));
    u8 mapsec = GetSelectedMapSection(region, LAYER_MAP, (s16)y, (s16)x);
    // A dungeon that shares its cell with a section that has a world-map flag is shifted 2 pixels
    // right and down, which leaves part of the marking below visible. In cell (4, 6) the icon
    // moves from (68, 84) to (70, 86).
    if ((mapType == MAPSECTYPE_VISITED || mapType == MAPSECTYPE_NOT_VISITED) && mapsec != MAPSEC_ROUTE_HEAL_2)
    {
        px += 2;
        py += 2;
    }
    u8 id = CreateSprite(&sDungeonIconTemplates[index], px, py, 3);
    if (id == MAX_SPRITES)
        return;
    icon.sprite = &gSprites[id];
    icon.sprite->invisible = TRUE;
    u8 dungeon = GetSelectedMapSection(region, LAYER_DUNGEON, (s16)y, (s16)x);
    // Anything but a visited dungeon gets the second look, including sections with no flag at all.
    if (GetDungeonMapsecType(dungeon) != MAPSECTYPE_VISITED)
        StartSpriteAnim(icon.sprite, 1);
}

// Scans the regions row by row and gives each visited section's cell the next free index, so
// indices and tags have no gaps. Without fly destinations no icon is made.
void CreateFlyIcons(void)
{
    if (!GetRegionMapPermission(MAPPERM_HAS_FLY_DESTINATIONS))
        return;
    u8 n = 0;
    for (u8 region = 0; region < REGIONMAP_COUNT; region++)
        for (u8 y = 0; y < MAP_GRID_HEIGHT; y++)
            for (u8 x = 0; x < MAP_GRID_WIDTH; x++)
            {
                // Both icon lists stop when full; cells later in the scan get no icon.
                if (n >= MAP_ICON_MAX)
                    return;
                if (GetMapsecType(GetSelectedMapSection(region, LAYER_MAP, y, x)) == MAPSECTYPE_VISITED)
                {
                    CreateFlyIconSprite(region, n, x, y, (u16)(n + FLY_ICON_TAG_BASE), MAP_ICON_PAL_TAG);
                    n++;
                }
            }
}

void CreateDungeonIcons(void)
{
    u8 n = 0;
    for (u8 region = 0; region < REGIONMAP_COUNT; region++)
        for (u8 y = 0; y < MAP_GRID_HEIGHT; y++)
            for (u8 x = 0; x < MAP_GRID_WIDTH; x++)
            {
                if (n >= MAP_ICON_MAX)
                    return;
                u8 mapsec = GetSelectedMapSection(region, LAYER_DUNGEON, y, x);
                // The scan goes cell by cell, so a dungeon that covers several cells gets an icon
                // on each one.
                if (mapsec == MAPSEC_NONE)
                    continue;
                if (mapsec == MAPSEC_DUNGEON_PROGRESS && !FlagGet(FLAG_NATIONAL_LINKS))
                    continue;
                CreateDungeonIconSprite(region, n, x, y, (u16)(n + DUNGEON_ICON_TAG_BASE), MAP_ICON_PAL_TAG);
                n++;
            }
}

static void SetIconInvisibility(MapIconSprite *icons, u8 region, u8 index, bool8 invisible)
{
    // Region and index are two filters that must both match, each with its own value for "any".
    // Slots whose sprite was not created are passed over.
    for (u8 i = 0; i < MAP_ICON_MAX; i++)
    {
        if (index != MAP_ICON_ALL && index != i)
            continue;
        if (icons[i].sprite == nullptr)
            continue;
        if (region == MAP_ICON_ANY_REGION || icons[i].region == region)
            icons[i].sprite->invisible = invisible ? 1 : 0;
    }
}

void SetFlyIconInvisibility(u8 region, u8 index, bool8 invisible)
{
    if (sMapIcons != nullptr)
        SetIconInvisibility(sMapIcons->flyIcons, region, index, invisible);
}

void SetDungeonIconInvisibility(u8 region, u8 index, bool8 invisible)
{
    if (sMapIcons != nullptr)
        SetIconInvisibility(sMapIcons->dungeonIcons, region, index, invisible);
}

void FreeMapIcons(void)
{
    if (sMapIcons == nullptr)
        return;
    for (u8 i = 0; i < MAP_ICON_MAX; i++)
    {
        MapIconSprite *lists[2] = {&sMapIcons->flyIcons[i], &sMapIcons->dungeonIcons[i]};
        for (MapIconSprite *icon : lists)
        {
            // Every slot is tested instead of stopping at the first empty one, because a failed
            // CreateSprite can leave a gap and the two lists differ in length.
            if (icon->sprite == nullptr)
                continue;
            DestroySprite(icon->sprite);
            FreeSpriteTilesByTag(icon->tileTag);
            FreeSpritePaletteByTag(icon->palTag);
            icon->sprite = nullptr;
        }
    }
    Free(sMapIcons);
    sMapIcons = nullptr;
}
