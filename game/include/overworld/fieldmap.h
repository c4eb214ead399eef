// The map grid: the map description records of the game data, the grid of
// cells built from a layout and the margins filled from connected maps, the
// cell and metatile attribute reads, the camera position's moves over map
// edges, the saved map view, the tileset loads into video and palette memory
// and the field's palette tint.
#pragma once
#include "constants/field.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define NUM_TILES_IN_PRIMARY 640
#define NUM_TILES_TOTAL 1024
#define NUM_METATILES_IN_PRIMARY 640
#define NUM_METATILES_TOTAL 1024
#define NUM_PALS_IN_PRIMARY 7
#define NUM_PALS_TOTAL 13
#define TILESET_TILE_BYTES 32
#define METATILE_TILE_ENTRIES 8   // 4 lower, 4 upper

#define MAX_MAP_DATA_SIZE 10240   // cells of the grid
#define MAP_OFFSET 7              // template coordinates + 7 = grid coordinates
#define MAP_OFFSET_W (MAP_OFFSET * 2 + 1)
#define MAP_OFFSET_H (MAP_OFFSET * 2)

// Cell format.
#define MAPGRID_METATILE_ID_MASK 0x03FF
#define MAPGRID_COLLISION_MASK 0x0C00
#define MAPGRID_ELEVATION_MASK 0xF000
#define MAPGRID_COLLISION_SHIFT 10
#define MAPGRID_ELEVATION_SHIFT 12
#define MAPGRID_UNDEFINED 0x03FF   // a cell no map filled

// Metatile attribute kinds.
#define METATILE_ATTRIBUTE_BEHAVIOR 0
#define METATILE_ATTRIBUTE_TERRAIN 1
#define METATILE_ATTRIBUTE_2 2
#define METATILE_ATTRIBUTE_3 3
#define METATILE_ATTRIBUTE_ENCOUNTER_TYPE 4
#define METATILE_ATTRIBUTE_5 5
#define METATILE_ATTRIBUTE_LAYER_TYPE 6
#define METATILE_ATTRIBUTE_7 7
#define METATILE_ATTRIBUTE_COUNT 8
#define METATILE_ATTRIBUTES_ALL 255
#define METATILE_ATTR_BEHAVIOR_MASK 0x1FF
#define METATILE_ATTR_LAYER_SHIFT 29

#define METATILE_LAYER_TYPE_NORMAL 0
#define METATILE_LAYER_TYPE_COVERED 1
#define METATILE_LAYER_TYPE_SPLIT 2

// Global field tints.
#define GLOBAL_FIELD_TINT_NONE 0
#define GLOBAL_FIELD_TINT_GRAYSCALE 1
#define GLOBAL_FIELD_TINT_SEPIA 2
#define GLOBAL_FIELD_TINT_QUEST_LOG 3

#define SAVED_MAP_VIEW_CELLS 256

// --- Map description records (game data; every address a PcAddr) ---

struct Tileset
{
    bool8 isCompressed;   // tiles are LZ77 data
    u8 isSecondary;       // 0 primary; 1 secondary, plain palettes; other: compressed palettes
    u8 padding[2];
    PcAddr tiles;
    PcAddr palettes;             // 16-colour palettes
    PcAddr metatiles;            // 8 tile entries (u16) per metatile
    PcAddr callback;             // animation set-up, a registered game function
    PcAddr metatileAttributes;   // one u32 per metatile
};
static_assert(sizeof(Tileset) == 24);
static_assert(offsetof(Tileset, tiles) == 4);
static_assert(offsetof(Tileset, metatileAttributes) == 20);

struct MapLayout
{
    s32 width;
    s32 height;
    PcAddr border;   // borderWidth x borderHeight cells, row-major
    PcAddr map;      // width x height cells, row-major
    PcAddr primaryTileset;
    PcAddr secondaryTileset;
    u8 borderWidth;
    u8 borderHeight;
    u8 padding[2];
};
static_assert(sizeof(MapLayout) == 28);
static_assert(offsetof(MapLayout, border) == 8);
static_assert(offsetof(MapLayout, borderWidth) == 24);

struct MapConnection
{
    u8 direction;
    u8 padding[3];
    u32 offset;   // used signed
    u8 mapGroup;
    u8 mapNum;
    u8 padding2[2];
};
static_assert(sizeof(MapConnection) == 12);

struct MapConnections
{
    s32 count;
    PcAddr connections;
};
static_assert(sizeof(MapConnections) == 8);

struct WarpEvent
{
    s16 x;
    s16 y;
    u8 elevation;
    u8 warpId;
    u8 mapNum;
    u8 mapGroup;
};
static_assert(sizeof(WarpEvent) == 8);

struct CoordEvent
{
    u16 x;
    u16 y;
    u8 elevation;
    u8 padding;
    u16 trigger;
    u16 index;
    u8 padding2[2];
    PcAddr script;
};
static_assert(sizeof(CoordEvent) == 16);
static_assert(offsetof(CoordEvent, script) == 12);

// A sign, an interaction or a hidden item; bgUnion is the script or the
// packed hidden-item word, as the kind says.
struct BgEvent
{
    u16 x;
    u16 y;
    u8 elevation;
    u8 kind;
    u8 padding[2];
    u32 bgUnion;
};
static_assert(sizeof(BgEvent) == 12);

struct MapEvents
{
    u8 objectEventCount;
    u8 warpCount;
    u8 coordEventCount;
    u8 bgEventCount;
    PcAddr objectEvents;   // ObjectEventTemplate[]
    PcAddr warps;          // WarpEvent[]
    PcAddr coordEvents;    // CoordEvent[]
    PcAddr bgEvents;       // BgEvent[]
};
static_assert(sizeof(MapEvents) == 20);

struct MapHeader
{
    PcAddr mapLayout;
    PcAddr events;
    PcAddr mapScripts;
    PcAddr connections;   // MapConnections, may be 0
    u16 music;
    u16 mapLayoutId;   // 1-based; 0 no layout
    u8 regionMapSectionId;
    u8 cave;
    u8 weather;
    u8 mapType;
    u8 bikingAllowed;
    u8 allowEscaping : 1;
    u8 allowRunning : 1;
    u8 showMapName : 6;
    s8 floorNum;
    u8 battleType;
};
static_assert(sizeof(MapHeader) == 28);
static_assert(offsetof(MapHeader, music) == 16);
static_assert(offsetof(MapHeader, bikingAllowed) == 24);

// --- The grid ---

struct BackupMapLayout
{
    s32 Xsize;
    s32 Ysize;
    u16 *map;
};

struct ConnectionFlags
{
    u8 south : 1;
    u8 north : 1;
    u8 west : 1;
    u8 east : 1;
};

struct Camera
{
    bool8 active : 1;
    s32 x;
    s32 y;
};

extern u16 gBackupMapData[MAX_MAP_DATA_SIZE];
extern BackupMapLayout VMap;
extern MapHeader gMapHeader;
extern ConnectionFlags gMapConnectionFlags;
extern Camera gCamera;
extern u8 gGlobalFieldTintMode;

// The layouts, tilesets and the arrays they name (game data). Capacities:
// 1024 layouts; 256 tilesets; 262,144 cells of layouts and borders; 1 MiB of
// tile graphics; 16,384 colours; 262,144 metatile tile entries (32,768
// metatiles); 65,536 attribute words.
#define MAP_LAYOUT_RECORDS_CAPACITY 1024
#define TILESETS_CAPACITY 256
#define MAP_CELLS_CAPACITY 0x40000
#define TILESET_TILES_CAPACITY 0x100000
#define TILESET_PALETTES_CAPACITY 0x4000
#define TILESET_METATILES_CAPACITY 0x40000
#define TILESET_ATTRIBUTES_CAPACITY 0x10000
PC_ASSET_EXTERN(MapLayout, gMapLayoutRecords, MAP_LAYOUT_RECORDS_CAPACITY);
PC_ASSET_EXTERN(Tileset, gTilesets, TILESETS_CAPACITY);
PC_ASSET_EXTERN(u16, gMapCells, MAP_CELLS_CAPACITY);
PC_ASSET_EXTERN(u8, gTilesetTiles, TILESET_TILES_CAPACITY);
PC_ASSET_EXTERN(u16, gTilesetPalettes, TILESET_PALETTES_CAPACITY);
PC_ASSET_EXTERN(u16, gTilesetMetatiles, TILESET_METATILES_CAPACITY);
PC_ASSET_EXTERN(u32, gTilesetMetatileAttributes, TILESET_ATTRIBUTES_CAPACITY);

// Kinds' masks and shifts of the attribute word (game data).
PC_ASSET_EXTERN(u32, sMetatileAttrMasks, METATILE_ATTRIBUTE_COUNT);
PC_ASSET_EXTERN(u8, sMetatileAttrShifts, METATILE_ATTRIBUTE_COUNT);

// Checked views of game data: the record at an address when it lies whole
// inside its place, else null. A layout is also refused when its size is not
// positive, its grid would exceed MAX_MAP_DATA_SIZE cells or its cells lie
// past their place.
const MapLayout *PcMapLayoutAt(PcAddr addr);
const Tileset *PcTilesetAt(PcAddr addr);
// The current map's layout (gMapHeader.mapLayout, checked).
const MapLayout *GetCurrentMapLayoutChecked(void);
// A map's connections, checked: the list and how many entries of it lie
// inside its place (0 when none).
const MapConnection *PcMapConnectionsOf(const MapHeader *header, s32 *count);

void InitMap(void);
void InitMapFromSavedGame(void);
void InitMapLayoutData(MapHeader *mapHeader);
void InitBackupMapLayoutData(const u16 *map, u16 width, u16 height);
void InitBackupMapLayoutConnections(MapHeader *mapHeader);
void FillSouthConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset);
void FillNorthConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset);
void FillWestConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset);
void FillEastConnection(MapHeader const *mapHeader, MapHeader const *connectedMapHeader, s32 offset);
void FillConnection(s32 x, s32 y, MapHeader const *connectedMapHeader, s32 x2, s32 y2, s32 width, s32 height);

u8 MapGridGetElevationAt(s32 x, s32 y);
u8 MapGridGetCollisionAt(s32 x, s32 y);
u32 MapGridGetMetatileIdAt(s32 x, s32 y);
u32 MapGridGetMetatileAttributeAt(s16 x, s16 y, u8 attributeType);
u32 MapGridGetMetatileBehaviorAt(s16 x, s16 y);
u8 MapGridGetMetatileLayerTypeAt(s16 x, s16 y);
void MapGridSetMetatileIdAt(s32 x, s32 y, u16 metatile);
void MapGridSetMetatileEntryAt(s32 x, s32 y, u16 metatile);
void MapGridSetMetatileImpassabilityAt(s32 x, s32 y, bool32 impassable);
u32 ExtractMetatileAttribute(u32 attributes, u8 attributeType);
u32 GetAttributeByMetatileIdAndMapLayout(const MapLayout *mapLayout, u16 metatile, u8 attributeType);
u16 PcFieldViewMetatileIdAt(s32 x, s32 y, u8 *layerType);

s32 GetMapBorderIdAt(s32 x, s32 y);
bool32 CanCameraMoveInDirection(s32 direction);
s32 GetPostCameraMoveMapBorderId(s32 x, s32 y);
bool8 CameraMove(s32 x, s32 y);
const MapConnection *GetIncomingConnection(u8 direction, s32 x, s32 y);
bool8 IsPosInIncomingConnectingMap(u8 direction, s32 x, s32 y, const MapConnection *connection);
bool8 IsCoordInIncomingConnectingMap(s32 coord, s32 srcMax, s32 destMax, s32 offset);
const MapConnection *GetMapConnectionAtPos(s16 x, s16 y);
bool32 IsPosInConnectingMap(const MapConnection *connection, s32 x, s32 y);
s32 IsCoordInConnectingMap(s32 coord, s32 max);
const MapHeader *GetMapHeaderFromConnection(const MapConnection *connection);
void SetCameraFocusCoords(u16 x, u16 y);
void GetCameraFocusCoords(u16 *x, u16 *y);
void SetCameraCoords(u16 x, u16 y);
void GetCameraCoords(u16 *x, u16 *y);

void SaveMapView(void);
bool32 SavedMapViewIsEmpty(void);
void ClearSavedMapView(void);
void LoadSavedMapView(void);
void MoveMapViewToBackup(u8 direction);

void CopyTilesetToVram(const Tileset *tileset, u16 numTiles, u16 offset);
void CopyTilesetToVramUsingHeap(const Tileset *tileset, u16 numTiles, u16 offset);
void CopyPrimaryTilesetToVram(const MapLayout *mapLayout);
void CopySecondaryTilesetToVram(const MapLayout *mapLayout);
void CopySecondaryTilesetToVramUsingHeap(const MapLayout *mapLayout);
void CopyMapTilesetsToVram(const MapLayout *mapLayout);
void LoadTilesetPalette(const Tileset *tileset, u16 destOffset, u16 size);
void LoadPrimaryTilesetPalette(const MapLayout *mapLayout);
void LoadSecondaryTilesetPalette(const MapLayout *mapLayout);
void LoadMapTilesetPalettes(const MapLayout *mapLayout);
void ApplyGlobalTintToPaletteEntries(u16 offset, u16 size);
void ApplyGlobalTintToPaletteSlot(u8 slot, u8 count);
