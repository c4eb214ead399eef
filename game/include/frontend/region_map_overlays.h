// The overlays of the region map screen: the switch-map menu, the dungeon
// map preview, and the opening and closing animation of the map's edges.
#pragma once
#include "frontend/map_preview_screen.h"
#include "frontend/region_map.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Game data ---

#define SWITCH_MAP_GFX_CAPACITY 0x1400         // chosen: 4096 bytes of tiles, compressed
#define SWITCH_MAP_CURSOR_GFX_CAPACITY 0x500   // chosen: 1024 bytes of tiles, compressed
#define MAP_EDGE_GFX_CAPACITY 0x500            // chosen: 1024 bytes of tiles, compressed
#define DUNGEON_INFO_COUNT 19

typedef u8 SwitchMapCursorGfx[SWITCH_MAP_CURSOR_GFX_CAPACITY];
typedef u8 MapEdgeGfx[MAP_EDGE_GFX_CAPACITY];
typedef PcAddr DungeonInfoTexts[2];   // name, flavour text

PC_ASSET_EXTERN(u8, sSwitchMapMenu_Gfx, SWITCH_MAP_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, sSwitchMapMenu_FourEntriesTilemap, REGION_MAP_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, sSwitchMapMenu_TwoEntriesTilemap, REGION_MAP_TILEMAP_CAPACITY);
// The left and right cursor halves.
PC_ASSET_EXTERN(SwitchMapCursorGfx, sSwitchMapCursor_Gfx, 2);
PC_ASSET_EXTERN(u16, sSwitchMapCursor_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_SwitchMapCursor, 1);
PC_ASSET_EXTERN(MapEdgeGfx, sMapEdge_Gfx, 6);
PC_ASSET_EXTERN(u16, sMapEdge_Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_MapEdge, 1);
// The first dungeon's section, and every dungeon's two texts.
PC_ASSET_EXTERN(u8, sDungeonInfoFirstMapsec, 1);
PC_ASSET_EXTERN(DungeonInfoTexts, sDungeonInfoTexts, DUNGEON_INFO_COUNT);

// --- Switch-map menu ---

struct SwitchMapMenuCursorSubsprite
{
    u8 tiles[1024];
    Sprite *sprite;
    u16 tileTag;
    u16 palTag;
    s16 x;
};

struct SwitchMapMenu
{
    u8 switchMapTiles[4096];
    u16 switchMapTilemap[REGION_MAP_LAYOUT_SIZE];
    SwitchMapMenuCursorSubsprite cursorSubsprite[2];
    u8 mainState;
    u8 cursorLoadState;
    u8 currentSelection;
    u8 chosenRegion;
    u8 maxSelection;
    u8 alpha;
    u16 yOffset;
    TaskFunc exitTask;
    GpuWindowParams highlight;
    u16 blendY;
};

// Null while the menu is closed.
extern SwitchMapMenu *sSwitchMapMenu;

void InitSwitchMapMenu(u8 whichMap, u8 taskId, TaskFunc exitTask);
void Task_SwitchMapMenu(u8 taskId);
bool8 HandleSwitchMapInput(void);
bool8 CreateSwitchMapCursor(void);
void FreeSwitchMapCursor(void);
void FreeSwitchMapMenu(u8 taskId);
void ResetGpuRegsForSwitchMapMenu(void);
bool8 FadeSwitchMapMenuIn(void);
bool8 FadeSwitchMapMenuOut(void);
void SetGpuRegsToDimScreen(void);
bool8 DimScreenForSwitchMapMenu(void);
bool8 BrightenScreenForSwitchMapMenu(void);
void LoadSwitchMapTilemap(u8 bg, const u16 *map);
void SpriteCB_SwitchMapCursor(Sprite *sprite);

// --- Dungeon map preview ---

struct DungeonMapPreview
{
    u16 tiles[7200];
    u16 tilemap[640];
    const MapPreviewScreen *mapPreviewInfo;
    TaskFunc savedTask;
    u8 mainState;
    u8 drawState;
    u8 loadState;
    u8 updateCounter;
    u8 timer;
    u16 palette[48];
    u16 red;
    u16 green;
    u16 blue;
    u16 blendY;
    u16 left;
    u16 top;
    u16 right;
    u16 bottom;
    u16 leftIncrement;
    u16 topIncrement;
    u16 rightIncrement;
    u16 bottomIncrement;
};

extern DungeonMapPreview *sDungeonMapPreview;

void InitDungeonMapPreview(u8 ignored, u8 taskId, TaskFunc exitTask);
void Task_DungeonMapPreview(u8 taskId);
void Task_DrawDungeonMapPreviewFlavorText(u8 taskId);
bool8 LoadMapPreviewGfx(void);
void InitScreenForDungeonMapPreview(void);
bool8 UpdateDungeonMapPreview(bool8 closing);
void CopyMapPreviewTilemapToBgTilemapBuffer(u8 bg, const u16 *tilemap);
void FreeDungeonMapPreview(u8 taskId);
// A section's area name and flavour text; gText_RegionMap_NoData for a
// section without an entry (or whose text names nothing).
const u8 *GetDungeonName(u16 mapsec);
const u8 *GetDungeonFlavorText(u16 mapsec);

// --- Opening and closing animation ---

#define MAPEDGE_TOP_LEFT 0
#define MAPEDGE_MID_LEFT 1
#define MAPEDGE_BOT_LEFT 2
#define MAPEDGE_TOP_RIGHT 3
#define MAPEDGE_MID_RIGHT 4
#define MAPEDGE_BOT_RIGHT 5
#define MAPEDGE_COUNT 6
#define MAPEDGE_ALL 6

struct MapEdge
{
    u16 tiles[512];
    Sprite *sprite;
    s16 x;
    s16 y;
    u16 tileTag;
    u16 palTag;
};

struct MapOpenCloseAnim
{
    MapEdge *mapEdges[MAPEDGE_COUNT];
    u16 tiles[1024];
    u16 tilemap[REGION_MAP_LAYOUT_SIZE];
    TaskFunc exitTask;
    u8 openState;
    u8 loadGfxState;
    u8 moveState;
    u8 closeState;
    u8 blendY;
};

extern MapOpenCloseAnim *sMapOpenCloseAnim;

void InitMapOpenAnim(u8 taskId, TaskFunc exitTask);
void Task_MapOpenAnim(u8 taskId);
void Task_MapCloseAnim(u8 taskId);
void DoMapCloseAnim(u8 taskId);
bool8 LoadMapEdgeGfx(void);
void CreateMapEdgeSprite(u8 index, u16 tileTag, u16 palTag);
void CreateMapEdgeSprites(void);
void SetMapEdgeInvisibility(u8 index, bool8 invisible);
bool8 MoveMapEdgesOutward(void);
bool8 MoveMapEdgesInward(void);
void SetGpuWindowDimsToMapEdges(void);
void InitScreenForMapOpenAnim(void);
void InitScreenForMapCloseAnim(void);
void SetGpuRegsToFadeMapToWhite(void);
void FinishMapOpenAnim(u8 taskId);
void FreeMapEdgeSprites(void);
void FreeMapOpenCloseAnim(void);
void SpriteCB_MapEdge(Sprite *sprite);
