// The region map screen, its working record, the map section names, and the
// cursor, section grids, player position and icons the screen shows.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define REGIONMAP_TYPE_NORMAL 0
#define REGIONMAP_TYPE_WALL 1
#define REGIONMAP_TYPE_FLY 2
#define REGIONMAP_TYPE_COUNT 3

#define REGIONMAP_VARDA 0
#define REGIONMAP_QUENBY123 1
#define REGIONMAP_QUENBY45 2
#define REGIONMAP_QUENBY67 3
#define REGIONMAP_COUNT 4

#define MAPPERM_HAS_SWITCH_BUTTON 0
#define MAPPERM_HAS_MAP_PREVIEW 1
#define MAPPERM_HAS_OPEN_ANIM 2
#define MAPPERM_HAS_FLY_DESTINATIONS 3
#define MAPPERM_COUNT 4

#define MAPSEC_NAMES_COUNT 197   // sections 0-196; 197 names none
#define MAPSEC_NONE 197
#define MAPSEC_FIRST 88          // the first section the region map knows
#define MAPSEC_LAST 196
#define MAPSEC_COUNT 109         // sections 88-196
#define MAPSEC_NAME_LENGTH 18    // a name buffer holds 18 characters and the end

// Sections the screen treats specially.
#define MAPSEC_JADEFORD_CITY 94
#define MAPSEC_ROUTE_HEAL_1 99
#define MAPSEC_ROUTE_HEAL_2 100
#define MAPSEC_DUNGEON_PROGRESS 141
#define MAPSEC_EVENT_ISLAND_1 174
#define MAPSEC_EVENT_ISLAND_2 187
#define MAPSEC_DYNAMIC 196

// Flags the screen reads.
#define FLAG_NATIONAL_LINKS 0x844
#define FLAG_ISLAND_MAP_1 0x845   // the first island map: the switch button
#define FLAG_ISLAND_MAP_2 0x846
#define FLAG_WORLD_MAP_FIRST 0x890
#define FLAG_WORLD_MAP_EVENT_ISLAND_1 0x8B5
#define FLAG_WORLD_MAP_EVENT_ISLAND_2 0x8C2

#define LAYER_MAP 0
#define LAYER_DUNGEON 1
#define MAP_GRID_WIDTH 22
#define MAP_GRID_HEIGHT 15
#define MAP_SWITCH_BUTTON_X 21
#define MAP_SWITCH_BUTTON_Y 11
#define MAP_CANCEL_BUTTON_X 21
#define MAP_CANCEL_BUTTON_Y 13

#define MAPSECTYPE_NONE 0
#define MAPSECTYPE_ROUTE 1
#define MAPSECTYPE_VISITED 2
#define MAPSECTYPE_NOT_VISITED 3

#define MAP_INPUT_NONE 0
#define MAP_INPUT_MOVE_START 1
#define MAP_INPUT_MOVE_CONT 2
#define MAP_INPUT_MOVE_END 3
#define MAP_INPUT_A_BUTTON 4
#define MAP_INPUT_SWITCH 5
#define MAP_INPUT_CANCEL 6

#define MAP_ICON_MAX 25
#define MAP_ICON_ALL 25          // the index that names every icon of a region
#define MAP_ICON_ANY_REGION 0xFF

// --- Game data ---

struct RegionMapCell
{
    u16 x;
    u16 y;
};

extern u8 sRegionMapSections_Varda[2][MAP_GRID_HEIGHT][MAP_GRID_WIDTH];
extern u8 sRegionMapSections_Quenby123[2][MAP_GRID_HEIGHT][MAP_GRID_WIDTH];
extern u8 sRegionMapSections_Quenby45[2][MAP_GRID_HEIGHT][MAP_GRID_WIDTH];
extern u8 sRegionMapSections_Quenby67[2][MAP_GRID_HEIGHT][MAP_GRID_WIDTH];
extern RegionMapCell sMapSectionTopLeftCorners[MAPSEC_COUNT];
extern RegionMapCell sMapSectionDimensions[MAPSEC_COUNT];   // {width, height}
extern bool8 sRegionMapPermissions[REGIONMAP_TYPE_COUNT][MAPPERM_COUNT];
extern u8 sQuenbyMapsecs[3][30];
extern PcAddr sMapNames[MAPSEC_COUNT];   // texts; 0 names nothing
extern PcAddr sMapsecName_JADEFORD_DEPT_;

// --- Screen record ---

struct RegionMap
{
    u8 mapName[MAPSEC_NAME_LENGTH + 1];
    u8 dungeonName[MAPSEC_NAME_LENGTH + 1];
    u16 layouts[5][600];
    u16 bgTilemapBuffers[3][2048];
    u8 type;
    bool8 permissions[MAPPERM_COUNT];
    u8 selectedRegion;
    u8 playersRegion;
    u8 mainState;
    u8 openState;
    u8 loadGfxState;
    TaskFunc mainTask;
    MainCallback savedCallback;
};

// Null while the screen is closed.
extern RegionMap *sRegionMap;

// Windows of the screen, in the order of its window templates.
#define WIN_MAP_NAME 0
#define WIN_DUNGEON_NAME 1
#define WIN_MAP_PREVIEW 2
#define WIN_TOPBAR_LEFT 3
#define WIN_TOPBAR_RIGHT 4
#define REGION_MAP_WINDOW_COUNT 5

#define REGION_MAP_TEXT_CAPACITY 64         // chosen: a top-bar hint or a short name and its end
#define REGION_MAP_GFX_CAPACITY 0x4000      // chosen: a compressed tile block of the map
#define REGION_MAP_TILEMAP_CAPACITY 0x600   // chosen: a compressed 30 x 20 tilemap
#define REGION_MAP_LAYOUT_SIZE 600          // entries of a 30 x 20 tilemap

typedef u8 RegionMapTilemapData[REGION_MAP_TILEMAP_CAPACITY];

PC_ASSET_EXTERN(BgTemplate, sRegionMapBgTemplates, 4);
// Entry 5 is the end of the list.
PC_ASSET_EXTERN(WindowTemplate, sRegionMapWindowTemplates, REGION_MAP_WINDOW_COUNT + 1);
PC_ASSET_EXTERN(u8, sRegionMapTextColor_White, 3);
PC_ASSET_EXTERN(u8, sRegionMapTextColor_Green, 3);
PC_ASSET_EXTERN(u8, sRegionMapTextColor_Red, 3);
PC_ASSET_EXTERN(u8, sRegionMapTopBarTextColors, 3);
PC_ASSET_EXTERN(u8, sRegionMap_Gfx, REGION_MAP_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, sRegionMapFrame_Gfx, REGION_MAP_GFX_CAPACITY);
// The maps of regions 0-3, then the frame around the map.
PC_ASSET_EXTERN(RegionMapTilemapData, sRegionMap_Tilemaps, 4);
PC_ASSET_EXTERN(u8, sRegionMapFrame_Tilemap, REGION_MAP_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u16, sTopBar_Pal, 16);
PC_ASSET_EXTERN(u16, sRegionMap_Pal, 80);
PC_ASSET_EXTERN(u8, gText_RegionMap_DPadMove, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_Space, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_AButtonGuide, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_AButtonSwitch, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_AButtonCancel, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_AButtonCancel2, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_AButtonOK, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_UpDownPick, REGION_MAP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RegionMap_NoData, REGION_MAP_TEXT_CAPACITY);

// Open the region map of the type (leaving through the exit callback, or
// the main record's saved callback without one). When no memory is left
// the game goes back to the field instead.
void InitRegionMap(u8 type);
void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback);
// Picks the task, permissions and regions for the type.
void InitRegionMapType(void);
void CB2_OpenRegionMap(void);
void CB2_RegionMap(void);
// One loading step a call; TRUE once every graphic is in.
bool8 LoadRegionMapGfx(void);
// Copies a 30 x 20 map into the layer's buffer with the switch button and
// the covered event islands.
void BufferRegionMapBg(u8 bg, const u16 *map);
void Task_RegionMap(u8 taskId);
void PlaySEForSelectedMapsec(void);
void FreeRegionMap(u8 taskId);
void TintMapEdgesPalette(void);

void SetMainMapTask(TaskFunc func);
TaskFunc GetMainMapTask(void);
// Gives the task back to the screen's main task function.
void SaveMainMapTask(u8 taskId);

// Name boxes and the top bar.
void UpdateMapsecNameBox(void);
void DisplayCurrentMapName(void);
void DrawDungeonNameBox(void);
void DisplayCurrentDungeonName(void);
void ClearMapsecNameText(void);
void PrintTopBarTextLeft(const u8 *text);
void PrintTopBarTextRight(const u8 *text);
void ClearOrDrawTopBar(bool8 clear);

bool8 GetRegionMapPermission(u8 perm);
u8 GetSelectedRegionMap(void);
u8 GetRegionMapPlayerIsOn(void);
void SetSelectedRegionMap(u8 region);
void SetRegionMapPlayerIsOn(u8 region);
MainCallback GetRegionMapSavedCallback(void);

// --- Section names ---

// Copies the section's name, padded with spaces to `fill` characters when
// fill is not 0; a section without a name gives `fill` spaces (18 for 0).
// Returns the end of the text.
u8 *GetMapName(u8 *dest, u16 mapsec, u16 fill);
u8 *GetMapNameGeneric(u8 *dest, u16 mapSec);
u8 *GetMapNameGeneric_(u8 *dest, u16 mapSec);
bool8 IsJadefordDeptStoreMapsec(u16 mapsec);

// --- Sections, cursor, player icon and map icons ---

struct MapCursor
{
    s16 x;
    s16 y;
    u16 spriteX;
    u16 spriteY;
    s16 horizontalMove;
    s16 verticalMove;
    u16 moveCounter;
    u8 snapId;
    u8 (*inputHandler)(void);
    u16 selectedMapsec;
    u16 selectedMapsecType;
    u16 selectedDungeonType;
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
    u16 tiles[128];
};

struct PlayerIcon
{
    s16 x;
    s16 y;
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
    u16 tiles[64];
};

struct MapIconSprite
{
    u8 region;
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
};

struct MapIcons
{
    u8 dungeonIconTiles[64];
    u8 flyIconTiles[256];
    MapIconSprite dungeonIcons[MAP_ICON_MAX];
    MapIconSprite flyIcons[MAP_ICON_MAX];
    u8 region;
    u8 state;
    TaskFunc exitTask;
};

extern MapCursor *sMapCursor;
extern PlayerIcon *sPlayerIcon;
extern MapIcons *sMapIcons;

u8 GetSelectedMapSection(u8 region, u8 layer, s16 y, s16 x);
u16 GetMapsecUnderCursor(void);
u16 GetDungeonMapsecUnderCursor(void);
u8 GetMapsecType(u16 mapsec);
u8 GetDungeonMapsecType(u16 mapsec);
u16 GetSelectedMapsecType(u8 layer);

void CreateMapCursor(u16 tileTag, u16 palTag);
void CreateMapCursorSprite(void);
void SetMapCursorInvisibility(bool8 invisible);
void ResetCursorSnap(void);
void FreeMapCursor(void);
u16 GetMapCursorX(void);
u16 GetMapCursorY(void);
u8 GetRegionMapInput(void);
u8 HandleRegionMapInput(void);
u8 MoveMapCursor(void);
void SnapToIconOrButton(void);
void SpriteCB_MapCursor(Sprite *sprite);

u8 GetPlayerCurrentMapSectionId(void);
void GetPlayerPositionOnRegionMap(void);
void GetPlayerPositionOnRegionMap_HandleOverrides(void);

void CreatePlayerIcon(u16 tileTag, u16 palTag);
void CreatePlayerIconSprite(void);
void SetPlayerIconInvisibility(bool8 invisible);
void FreePlayerIcon(void);
u16 GetPlayerIconX(void);
u16 GetPlayerIconY(void);

void InitMapIcons(u8 region, u8 taskId, TaskFunc exitTask);
void LoadMapIcons(u8 taskId);
void FinishMapIconLoad(u8 taskId);
void CreateFlyIcons(void);
void CreateDungeonIcons(void);
void CreateFlyIconSprite(u8 region, u8 index, u16 x, u16 y, u16 tileTag, u16 palTag);
void CreateDungeonIconSprite(u8 region, u8 index, u16 x, u16 y, u16 tileTag, u16 palTag);
void SetFlyIconInvisibility(u8 region, u8 index, bool8 invisible);
void SetDungeonIconInvisibility(u8 region, u8 index, bool8 invisible);
void FreeMapIcons(void);

// The screen's vertical-blank callback, installed when the icons are loaded.
void SetRegionMapVBlankCB(void);
void NullVBlankHBlankCallbacks(void);

// --- Graphics registers ---

struct GpuWindowParams
{
    u16 left;
    u16 top;
    u16 right;
    u16 bottom;
};

// Three slots, each holding a saved set of the blend and window registers.
// Saving answers FALSE for a slot in use or when no memory is left;
// restoring answers FALSE for an empty slot, and frees the slot.
bool8 SaveRegionMapGpuRegs(u8 slot);
bool8 SetRegionMapGpuRegs(u8 slot);
void FreeRegionMapGpuRegs(void);
void FreeAndResetGpuRegs(void);
// Blend, brightness, both windows' bounds and window inside to 0, both
// window enable bits cleared.
void ResetGpuRegs(void);
void SetBldCnt(u8 target2, u16 target1, u16 effect);
void SetBldY(u16 y);
void SetBldAlpha(u16 a, u16 b);
void SetWinIn(u16 a, u16 b);
void SetWinOut(u16 value);
void SetDispCnt(u8 window, bool8 clear);
void SetGpuWindowDims(u8 window, const GpuWindowParams *rect);
// Each 5-bit component c becomes ((c * 256) / 100 * tint) >> 8.
void RegionMap_DarkenPalette(u16 *colors, u16 count, u16 tint);
