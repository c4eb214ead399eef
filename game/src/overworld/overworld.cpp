// The overworld's warps and maps: the warps it remembers and their
// application, the map data of the game and the map state after a warp,
// map music and the ambient cry, flash, the avatar's state after a warp,
// map queries, white-out and state resets and the game statistics. The
// main loop is in overworld_frame.cpp, the numbered map loads and entry
// callbacks in overworld_loads.cpp, the credits' scenes in
// overworld_credits.cpp.
#include "overworld/overworld.h"

#include <cstdio>
#include <cstring>

#include "critter/critter_stats.h"
#include "field/field_weather.h"
#include "frontend/map_name_popup.h"
#include "gfx/string_util.h"
#include "item/money.h"
#include "multiplayer/union_room.h"
#include "overworld/field_camera.h"
#include "overworld/field_input.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_tasks.h"
#include "overworld/heal_location.h"
#include "overworld/metatile_behavior.h"
#include "overworld/player_avatar.h"
#include "overworld/rematch.h"
#include "overworld/renewable_hidden_items.h"
#include "overworld/roamer.h"
#include "overworld/save_location.h"
#include "overworld/tileset_anims.h"
#include "overworld/wild_encounter.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_critter_util.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/save_placement.h"
#include "system/sound.h"

// Carries a warp from request to loaded map: setters fill a pending destination, ApplyCurrentWarp
// makes it the save block's current location, and the load functions turn that location into
// gMapHeader, the stored object templates and the player's position. Most look-ups run through
// Overworld_GetMapHeaderByGroupAndId, so a location without a map ends in a null header and a
// neutral answer. The order matters: music, escape warp and fade choices compare the current
// location with the pending one and must run before the warp is applied. The layout id lives in
// the save block apart from the header, so a map can keep a layout other than its header's own.
PC_ASSET_DATA(PcAddr, gMapGroups, MAP_GROUPS_COUNT);
PC_ASSET_ADDRS(gMapGroups, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gMapGroupSizes, MAP_GROUPS_COUNT);
PC_ASSET_DATA(PcAddr, gMapGroupHeaders, MAP_HEADERS_CAPACITY);
PC_ASSET_ADDRS(gMapGroupHeaders, 0, sizeof(PcAddr));
PC_ASSET_DATA(MapHeader, gMapHeaders, MAP_HEADERS_CAPACITY);
PC_ASSET_ADDRS(gMapHeaders, offsetof(MapHeader, mapLayout), sizeof(MapHeader));
PC_ASSET_ADDRS(gMapHeaders, offsetof(MapHeader, events), sizeof(MapHeader));
PC_ASSET_ADDRS(gMapHeaders, offsetof(MapHeader, mapScripts), sizeof(MapHeader));
PC_ASSET_ADDRS(gMapHeaders, offsetof(MapHeader, connections), sizeof(MapHeader));
PC_ASSET_DATA(PcAddr, gMapLayouts, MAP_LAYOUTS_COUNT);
PC_ASSET_ADDRS(gMapLayouts, 0, sizeof(PcAddr));
PC_ASSET_DATA(MapEvents, gMapEvents, MAP_HEADERS_CAPACITY);
PC_ASSET_ADDRS(gMapEvents, offsetof(MapEvents, objectEvents), sizeof(MapEvents));
PC_ASSET_ADDRS(gMapEvents, offsetof(MapEvents, warps), sizeof(MapEvents));
PC_ASSET_ADDRS(gMapEvents, offsetof(MapEvents, coordEvents), sizeof(MapEvents));
PC_ASSET_ADDRS(gMapEvents, offsetof(MapEvents, bgEvents), sizeof(MapEvents));
PC_ASSET_DATA(ObjectEventTemplate, gMapObjectEventTemplates, MAP_OBJECT_TEMPLATES_CAPACITY);
PC_ASSET_ADDRS(gMapObjectEventTemplates, offsetof(ObjectEventTemplate, script), sizeof(ObjectEventTemplate));
PC_ASSET_DATA(WarpEvent, gMapWarpEvents, MAP_WARPS_CAPACITY);
PC_ASSET_DATA(CoordEvent, gMapCoordEvents, MAP_COORD_EVENTS_CAPACITY);
PC_ASSET_ADDRS(gMapCoordEvents, offsetof(CoordEvent, script), sizeof(CoordEvent));
// A background event's word is a script or a packed hidden item by its
// kind, so it is not declared an address of its own here.
PC_ASSET_DATA(BgEvent, gMapBgEvents, MAP_BG_EVENTS_CAPACITY);
PC_ASSET_DATA(MapConnections, gMapConnectionLists, MAP_CONNECTION_LISTS_CAPACITY);
PC_ASSET_ADDRS(gMapConnectionLists, offsetof(MapConnections, connections), sizeof(MapConnections));
PC_ASSET_DATA(MapConnection, gMapConnectionEntries, MAP_CONNECTIONS_CAPACITY);
PC_ASSET_DATA(u8, gMapScriptData, MAP_SCRIPT_DATA_CAPACITY);
PC_ASSET_DATA(DirectionVector, gDirectionToVectors, NUM_DIRECTION_VECTORS);
PC_ASSET_DATA(u16, sWhiteOutMoneyLossBadgeFlagIDs, NUM_BADGES);
// Has one entry more than there are badges because it is indexed by the badge count itself, from 0
// up to and including NUM_BADGES.
PC_ASSET_DATA(u8, sWhiteOutMoneyLossMultipliers, NUM_BADGES + 1);
PC_ASSET_DATA(u16, sGymLeaderVictorySong, 1);
PC_ASSET_DATA(BgTemplate, sOverworldBgTemplates, 4);

u16 *gBGTilemapBuffers1;
u16 *gBGTilemapBuffers2;
u16 *gBGTilemapBuffers3;
// With 1 the music routines stop the map music, with 2 they leave whatever is playing untouched,
// and with other values they choose music normally. PlayAmbientCry obeys it too.
u8 gDisableMapMusicChangeOnMapLoad;

// Optional hook: while it is null, TraceFieldCall does nothing.
void (*gFieldCallTrace)(const char *name);

void TraceFieldCall(const char *name)
{
    if (gFieldCallTrace != nullptr)
        gFieldCallTrace(name);
}

bool8 IsUpdateLinkStateCBActive(void)
{
    return gMain.callback1 == CB1_UpdateLinkState;
}

// Statistics are stored XORed with the save's encryption key, so a raw array read is meaningless
// without this function. An index past the used range reads as 0.
u32 GetGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return 0;
    return gSaveBlock1Ptr->gameStats[index] ^ gSaveBlock2Ptr->encryptionKey;
}

// The count saturates instead of wrapping: a value at or above GAME_STAT_MAX is first lowered to
// GAME_STAT_MAX - 1, so adding one lands exactly on GAME_STAT_MAX.
void IncrementGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return;
    u32 value = GetGameStat(index);
    if (value > GAME_STAT_MAX - 1)
        value = GAME_STAT_MAX - 1;
    SetGameStat(index, value + 1);
}

// Writes the encoded form that GetGameStat undoes. It applies no upper limit of its own; only
// IncrementGameStat caps the value.
void SetGameStat(u8 index, u32 value)
{
    if (index < GAME_STAT_COUNT_USED)
        gSaveBlock1Ptr->gameStats[index] = value ^ gSaveBlock2Ptr->encryptionKey;
}

// Clears the stored words directly, so the key is not applied as it is in SetGameStat. The loop
// covers the whole array, not just the first GAME_STAT_COUNT_USED entries.
void ResetGameStats(void)
{
    for (u32 &stat : gSaveBlock1Ptr->gameStats)
        stat = 0;
}

// The stored words depend on the key, so a change of key has to convert them all, including
// entries that GetGameStat refuses to read.
void ApplyNewEncryptionKeyToGameStats(u32 newKey)
{
    for (u32 &stat : gSaveBlock1Ptr->gameStats)
        ApplyNewEncryptionKeyToWord(&stat, newKey);
}

// --- State ---

static const WarpData sDummyWarpData = {-1, -1, -1, 0, -1, -1};

// The location the player left at the latest ApplyCurrentWarp. It is not part of the save block.
WarpData gLastUsedWarp;
// The pending destination. Setting it moves nothing until ApplyCurrentWarp copies it into the save
// block, so until then a later setter simply replaces an earlier one.
static WarpData sWarpDestination;
// No map script has set a dive or hole warp before the first warp either.
static WarpData sFixedDiveWarp = sDummyWarpData;
// While this is the dummy warp, a fall through a hole leads back to gLastUsedWarp.
static WarpData sFixedHoleWarp = sDummyWarpData;
// Filled before a warp with how the player was moving, then adjusted to the new map by
// GetInitialPlayerAvatarState.
static InitialPlayerAvatarState sInitialPlayerAvatarState;
// Species 0 means the map has no ambient cry; UpdateAmbientCry then goes idle.
static u16 sAmbientCrySpecies;
static bool8 sIsAmbientCryWaterCritter;

// The section every map is in for which no header is found.
#define MAPSEC_OF_NO_MAP 0
#define MAP_GROUP_MAP_WITHOUT_ESCAPE 1
#define MAP_NUM_MAP_WITHOUT_ESCAPE 0
#define MAP_GROUP_FROSTSPRAY 1
#define MAP_NUM_FROSTSPRAY_B3F 86
#define MAP_NUM_FROSTSPRAY_B4F 87
#define MAP_GROUP_VICTORY_ROOM 1
#define MAP_NUM_VICTORY_ROOM 79
#define VICTORY_ROOM_MAX_Y 10

// --- Map data look-ups, checked ---

const MapHeader *Overworld_GetMapHeaderByGroupAndId(u16 mapGroup, u16 mapNum)
{
    // The group is tested first because it indexes gMapGroupSizes in the second half of the
    // condition.
    if (mapGroup >= MAP_GROUPS_COUNT || mapNum >= gMapGroupSizes[mapGroup])
        return nullptr;
    // A group is a table of 4-byte addresses, so the request covers all entries up to the wanted
    // one. For mapNum 2 that is 12 bytes, and the address is then read at offset 8.
    const u8 *group = static_cast<const u8 *>(PcPtrAtChecked(gMapGroups[mapGroup], (u32)(mapNum + 1) * 4));
    if (group == nullptr)
        return nullptr;
    return static_cast<const MapHeader *>(PcPtrAtChecked(PcLe32(group + mapNum * 4), sizeof(MapHeader)));
}

// Warps hold signed bytes, while the tables are indexed from 0 upwards. The casts turn a stored -1
// into 255 instead of a negative index, and the range checks of the look-up decide from there.
static const MapHeader *HeaderOfWarp(const WarpData *warp)
{
    return Overworld_GetMapHeaderByGroupAndId((u8)warp->mapGroup, (u8)warp->mapNum);
}

const MapHeader *GetDestinationWarpMapHeader(void)
{
    return HeaderOfWarp(&sWarpDestination);
}

// Passes a null header through as null, so the list functions below can be handed the result of a
// failed map look-up directly.
const MapEvents *PcMapEventsOf(const MapHeader *header)
{
    if (header == nullptr)
        return nullptr;
    return static_cast<const MapEvents *>(PcPtrAtChecked(header->events, sizeof(MapEvents)));
}

// An event list of `count` records of `size` bytes, lowered to the records
// that lie inside the list's place.
static const void *EventList(PcAddr list, u8 declared, u32 size, u8 *count)
{
    // A list that declares 10 records of 24 bytes with room for 160 bytes is cut to 160 / 24 = 6.
    // The cast to u8 cannot lose anything, because room is only used when it is no larger than the
    // declared count, which is itself a u8.
    u32 room = PcPlaceRoom(list) / size;
    *count = declared < room ? declared : (u8)room;
    // An empty list gives null, so callers must go by the count and not read the first record
    // unasked.
    return *count != 0 ? PcPtrAt(list) : nullptr;
}

// The count is written on each path, including the one without events, so a caller may loop over
// it without testing the pointer. The other three list functions keep the same rule.
const ObjectEventTemplate *PcMapObjectTemplates(const MapHeader *header, u8 *count)
{
    const MapEvents *events = PcMapEventsOf(header);
    *count = 0;
    if (events == nullptr)
        return nullptr;
    return static_cast<const ObjectEventTemplate *>(
        EventList(events->objectEvents, events->objectEventCount, sizeof(ObjectEventTemplate), count));
}

const WarpEvent *PcMapWarps(const MapHeader *header, u8 *count)
{
    const MapEvents *events = PcMapEventsOf(header);
    *count = 0;
    if (events == nullptr)
        return nullptr;
    return static_cast<const WarpEvent *>(EventList(events->warps, events->warpCount, sizeof(WarpEvent), count));
}

const CoordEvent *PcMapCoordEvents(const MapHeader *header, u8 *count)
{
    const MapEvents *events = PcMapEventsOf(header);
    *count = 0;
    if (events == nullptr)
        return nullptr;
    return static_cast<const CoordEvent *>(
        EventList(events->coordEvents, events->coordEventCount, sizeof(CoordEvent), count));
}

const BgEvent *PcMapBgEvents(const MapHeader *header, u8 *count)
{
    const MapEvents *events = PcMapEventsOf(header);
    *count = 0;
    if (events == nullptr)
        return nullptr;
    return static_cast<const BgEvent *>(EventList(events->bgEvents, events->bgEventCount, sizeof(BgEvent), count));
}

// The address of layout id n (1-based); 0 for id 0, an id past the table or
// a layout that is refused.
static PcAddr LayoutAddrById(u16 mapLayoutId)
{
    // Ids start at 1 and the table at 0: id 1 reads entry 0 and id MAP_LAYOUTS_COUNT reads the
    // last one.
    if (mapLayoutId == 0 || mapLayoutId > MAP_LAYOUTS_COUNT)
        return 0;
    PcAddr addr = gMapLayouts[mapLayoutId - 1];
    return PcMapLayoutAt(addr) != nullptr ? addr : 0;
}

// The current header's layout from the stored id; a layout id that names
// no usable layout leaves the map empty, with one line saying so.
static void PointHeaderAtStoredLayout(void)
{
    u16 id = gSaveBlock1Ptr->mapLayoutId;
    gMapHeader.mapLayout = LayoutAddrById(id);
    // Id 0 means that no layout was asked for, so it gives the empty map without a message.
    if (gMapHeader.mapLayout == 0 && id != 0)
        fprintf(stderr, "overworld: map %d.%d names layout %u, which is missing or unusable; loading an empty map\n",
                (u8)gSaveBlock1Ptr->location.mapGroup, (u8)gSaveBlock1Ptr->location.mapNum, id);
}

// Copies the header of the current location into gMapHeader; a location
// that names no map gives the empty map (no layout, no events).
static bool8 CopyCurrentHeader(void)
{
    const MapHeader *header = HeaderOfWarp(&gSaveBlock1Ptr->location);
    if (header == nullptr)
    {
        // Clearing the whole header also drops the old map's events, scripts and connections, so
        // nothing of the previous map is used under the new location.
        gMapHeader = MapHeader{};
        fprintf(stderr, "overworld: map %d.%d names no map data; loading an empty map\n",
                (u8)gSaveBlock1Ptr->location.mapGroup, (u8)gSaveBlock1Ptr->location.mapNum);
        return FALSE;
    }
    gMapHeader = *header;
    return TRUE;
}

// --- Warp destinations ---

void SetWarpData(WarpData *warp, s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    warp->mapGroup = mapGroup;
    warp->mapNum = mapNum;
    warp->warpId = warpId;
    warp->x = x;
    warp->y = y;
}

bool32 IsDummyWarp(const WarpData *warp)
{
    // All five fields must be -1. A warp with only its id or coordinates at -1 is an ordinary one
    // that SetPlayerCoordsFromWarp can resolve.
    return warp->mapGroup == -1 && warp->mapNum == -1 && warp->warpId == -1 && warp->x == -1 && warp->y == -1;
}

void SetWarpDestination(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&sWarpDestination, mapGroup, mapNum, warpId, x, y);
}

// With both coordinates at -1 the position comes from the target map's warp event. If that map has
// no such warp, the player lands in the middle of it.
void SetWarpDestinationToMapWarp(s8 mapGroup, s8 mapNum, s8 warpId)
{
    SetWarpDestination(mapGroup, mapNum, warpId, -1, -1);
}

// Stores the player's present position beside the given map and warp id. The coordinates count
// only if the warp id is negative or not found in that map, since a valid id takes precedence on
// arrival.
void SetDynamicWarp(s32 unused, s8 mapGroup, s8 mapNum, s8 warpId)
{
    (void)unused;
    SetWarpData(&gSaveBlock1Ptr->dynamicWarp, mapGroup, mapNum, warpId, (s8)gSaveBlock1Ptr->pos.x,
                (s8)gSaveBlock1Ptr->pos.y);
}

void SetDynamicWarpWithCoords(s32 unused, s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    (void)unused;
    SetWarpData(&gSaveBlock1Ptr->dynamicWarp, mapGroup, mapNum, warpId, x, y);
}

void SetWarpDestinationToDynamicWarp(u8 unused)
{
    (void)unused;
    sWarpDestination = gSaveBlock1Ptr->dynamicWarp;
}

// An unknown heal location leaves the earlier destination in place. The warp id is -1 so that the
// coordinates of the heal location are used.
void SetWarpDestinationToHealLocation(u8 healLocationId)
{
    const HealLocation *heal = GetHealLocation(healLocationId);
    if (heal != nullptr)
        SetWarpData(&sWarpDestination, heal->mapGroup, heal->mapNum, -1, (s8)heal->x, (s8)heal->y);
}

void SetLastHealLocationWarp(u8 healLocationId)
{
    const HealLocation *heal = GetHealLocation(healLocationId);
    if (heal != nullptr)
        SetWarpData(&gSaveBlock1Ptr->lastHealLocation, heal->mapGroup, heal->mapNum, -1, (s8)heal->x, (s8)heal->y);
}

void SetWarpDestinationToLastHealLocation(void)
{
    sWarpDestination = gSaveBlock1Ptr->lastHealLocation;
}

void Overworld_SetWhiteoutRespawnPoint(void)
{
    SetWhiteoutRespawnWarpAndHealerNpc(&sWarpDestination);
}

// Must run while the destination is still pending, since it compares the type of the current map
// with that of sWarpDestination. The escape point is stored only on the way from an outdoor map to
// one that is not outdoors, so moving deeper between indoor maps keeps the original entrance.
void UpdateEscapeWarp(s16 x, s16 y)
{
    u8 currMapType = GetCurrentMapType();
    u8 destMapType = GetMapTypeByGroupAndId(sWarpDestination.mapGroup, sWarpDestination.mapNum);
    const WarpData &location = gSaveBlock1Ptr->location;
    if (IsMapTypeOutdoors(currMapType) && IsMapTypeOutdoors(destMapType) != TRUE &&
        !(location.mapGroup == MAP_GROUP_MAP_WITHOUT_ESCAPE && location.mapNum == MAP_NUM_MAP_WITHOUT_ESCAPE))
    {
        // The incoming coordinates include the MAP_OFFSET border, which saved positions do not.
        // Unless the player faces south, the stored point is one tile further south than the given
        // one: y = MAP_OFFSET + 5 gives 6 when facing north and 5 when facing south.
        s32 dy = GetPlayerFacingDirection() == DIR_SOUTH ? MAP_OFFSET : MAP_OFFSET - 1;
        SetEscapeWarp(location.mapGroup, location.mapNum, -1, (s8)(x - MAP_OFFSET), (s8)(y - dy));
    }
}

void SetEscapeWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&gSaveBlock1Ptr->escapeWarp, mapGroup, mapNum, warpId, x, y);
}

void SetWarpDestinationToEscapeWarp(void)
{
    sWarpDestination = gSaveBlock1Ptr->escapeWarp;
}

void SetFixedDiveWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&sFixedDiveWarp, mapGroup, mapNum, warpId, x, y);
}

void SetFixedHoleWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&sFixedHoleWarp, mapGroup, mapNum, warpId, x, y);
}

void SetWarpDestinationToDiveWarp(void)
{
    sWarpDestination = sFixedDiveWarp;
}

void SetWarpDestinationToFixedHoleWarp(s16 x, s16 y)
{
    // Without a hole warp from a script the player returns to the previous location. With one,
    // only its map is used: the warp id is set to -1 so that x and y passed by the caller decide
    // where the player lands.
    if (IsDummyWarp(&sFixedHoleWarp) == TRUE)
        sWarpDestination = gLastUsedWarp;
    else
        SetWarpDestination(sFixedHoleWarp.mapGroup, sFixedHoleWarp.mapNum, -1, (s8)x, (s8)y);
}

void SetContinueGameWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&gSaveBlock1Ptr->continueGameWarp, mapGroup, mapNum, warpId, x, y);
}

void SetContinueGameWarpToHealLocation(u8 healLocationId)
{
    const HealLocation *heal = GetHealLocation(healLocationId);
    if (heal != nullptr)
        SetWarpData(&gSaveBlock1Ptr->continueGameWarp, heal->mapGroup, heal->mapNum, -1, (s8)heal->x, (s8)heal->y);
}

void SetContinueGameWarpToDynamicWarp(void)
{
    gSaveBlock1Ptr->continueGameWarp = gSaveBlock1Ptr->dynamicWarp;
}

void SetWarpDestinationToContinueGameWarp(void)
{
    sWarpDestination = gSaveBlock1Ptr->continueGameWarp;
}

void Overworld_SetWarpDestinationFromWarp(const WarpData *warp)
{
    sWarpDestination = *warp;
}

// Searches the loaded header, so it answers for the current map, not the pending one. If several
// connections share a direction, the first in the list wins.
const MapConnection *GetMapConnection(u8 direction)
{
    s32 count;
    const MapConnection *connection = PcMapConnectionsOf(&gMapHeader, &count);
    for (s32 i = 0; i < count; i++, connection++)
    {
        if (connection->direction == direction)
            return connection;
    }
    return nullptr;
}

// Returns TRUE when a destination was set. On FALSE the earlier sWarpDestination is unchanged, and
// the caller must not go on to apply it as a dive.
bool8 SetDiveWarp(u8 direction, u16 x, u16 y)
{
    const MapConnection *connection = GetMapConnection(direction);
    if (connection != nullptr)
    {
        // A connected map is entered at the same x and y; the warp id of -1 makes those
        // coordinates count.
        SetWarpDestination((s8)connection->mapGroup, (s8)connection->mapNum, -1, (s8)x, (s8)y);
        return TRUE;
    }
    // The script gets its chance to call SetFixedDiveWarp here, so the dummy test has to follow
    // it. ApplyCurrentWarp clears the fixed warp, which is why it is asked for again on each new
    // map.
    RunOnDiveWarpMapScript();
    if (IsDummyWarp(&sFixedDiveWarp))
        return FALSE;
    SetWarpDestinationToDiveWarp();
    return TRUE;
}

bool8 SetDiveWarpEmerge(u16 x, u16 y)
{
    return SetDiveWarp(CONNECTION_EMERGE, x, y);
}

bool8 SetDiveWarpDive(u16 x, u16 y)
{
    return SetDiveWarp(CONNECTION_DIVE, x, y);
}

// --- Applying a warp and loading ---

void ApplyCurrentWarp(void)
{
    // The old location has to be saved before the next line overwrites it.
    gLastUsedWarp = gSaveBlock1Ptr->location;
    gSaveBlock1Ptr->location = sWarpDestination;
    // Fixed dive and hole warps belong to the map being left. Kept any longer, they would send a
    // dive or fall on the new map to a target meant for the old one.
    sFixedDiveWarp = sDummyWarpData;
    sFixedHoleWarp = sDummyWarpData;
}

// Takes the layout id from the map's own header and stores it in the save block, discarding any
// layout chosen earlier with SetCurrentMapLayout. A missing map stores id 0.
void LoadCurrentMapData(void)
{
    if (CopyCurrentHeader())
    {
        gSaveBlock1Ptr->mapLayoutId = gMapHeader.mapLayoutId;
        PointHeaderAtStoredLayout();
    }
    else
    {
        gSaveBlock1Ptr->mapLayoutId = 0;
    }
}

// Unlike LoadCurrentMapData this keeps the stored layout id, so a layout that had been swapped
// before saving is resolved again instead of the header's default.
void LoadSaveblockMapHeader(void)
{
    if (CopyCurrentHeader())
        PointHeaderAtStoredLayout();
}

const MapLayout *GetMapLayout(void)
{
    return PcMapLayoutAt(LayoutAddrById(gSaveBlock1Ptr->mapLayoutId));
}

// Swaps only the layout: events, scripts and connections stay those of the current header. Nothing
// is redrawn here.
void SetCurrentMapLayout(u16 mapLayoutId)
{
    gSaveBlock1Ptr->mapLayoutId = mapLayoutId;
    PointHeaderAtStoredLayout();
}

// Needs gMapHeader to hold the new map already, because warp events and size are read from it. A
// valid warp id wins over coordinates, and coordinates win over the centre of the map.
void SetPlayerCoordsFromWarp(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    Coords16 &pos = gSaveBlock1Ptr->pos;
    u8 warpCount;
    const WarpEvent *warps = PcMapWarps(&gMapHeader, &warpCount);
    // Warp ids start at 0, so the count itself is already out of range. An id of -1 is the usual
    // way to ask for the coordinates instead.
    if (location.warpId >= 0 && location.warpId < warpCount)
    {
        pos.x = warps[location.warpId].x;
        pos.y = warps[location.warpId].y;
    }
    else if (location.x >= 0 && location.y >= 0)
    {
        pos.x = location.x;
        pos.y = location.y;
    }
    else
    {
        const MapLayout *layout = GetCurrentMapLayoutChecked();
        // Integer halves: a layout 25 wide puts the player at x = 12. The empty map puts the
        // player at 0, 0.
        pos.x = layout != nullptr ? (s16)(layout->width / 2) : 0;
        pos.y = layout != nullptr ? (s16)(layout->height / 2) : 0;
    }
}

void WarpIntoMap(void)
{
    // The union room's pre-entry search holds heap blocks and the wireless
    // layer: it ends with the map it was started on.
    EndUnionRoomSearch();
    // These three steps depend on each other: the header is found through the new location, and
    // the position through the new header.
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
}

// Resets shared by the warp, crossing and quest-log loads.
static void ResetForNewMap(void)
{
    // To be called after LoadCurrentMapData, since it works from the new location and header.
    // Calling it earlier would reset things for the map being left.
    TrySetMapSaveWarpStatus();
    ClearTempFieldEventData();
    ResetCyclingRoadChallengeData();
    RestartWildEncounterImmunitySteps();
    MapResetTrainerRematches((u8)gSaveBlock1Ptr->location.mapGroup, (u8)gSaveBlock1Ptr->location.mapNum);
    SetSavedWeatherFromCurrMapHeader();
    ChooseAmbientCrySpecies();
}

void LoadMapFromWarp(bool32 unused)
{
    (void)unused;
    // The location must already be the new one; this function does not apply the pending warp.
    // Loading the header again is harmless to the position, which is not touched here.
    LoadCurrentMapData();
    // The templates are copied before the transition script runs. In the other order the copy
    // would overwrite object positions and movement types the script had just set.
    LoadObjEventTemplatesFromHeader();
    ResetForNewMap();
    // Has to come before SetDefaultFlashLevel, which reads the flag. Going outdoors ends the lit
    // state, so the next cave starts dark again, while moving between indoor maps keeps it.
    if (IsMapTypeOutdoors(gMapHeader.mapType))
        FlagClear(FLAG_SYS_FLASH_ACTIVE);
    SetDefaultFlashLevel();
    // Cleared ahead of the script, so that a song the script saves for this map survives.
    Overworld_ClearSavedMusic();
    RunOnTransitionMapScript();
    TryRegenerateRenewableHiddenItems();
    UpdateLocationHistoryForRoamer();
    RoamerMoveToOtherLocationSet();
    QL_ResetDefeatedWildCritterRecord();
    InitMap();
}

// Loads the neighbour when the player walks across a map edge. No position is derived from the
// warp, because walking on keeps the player in motion; the warp id and coordinates are therefore
// all -1.
void LoadMapFromCameraTransition(u8 mapGroup, u8 mapNum)
{
    EndUnionRoomSearch();
    SetWarpDestination((s8)mapGroup, (s8)mapNum, -1, -1, -1);
    // Must precede ApplyCurrentWarp: it compares the playing song with that of the still pending
    // destination, and its surf test reads the section of the map being left.
    Overworld_TryMapConnectionMusicTransition();
    ApplyCurrentWarp();
    LoadCurrentMapData();
    LoadObjEventTemplatesFromHeader();
    ResetForNewMap();
    SetDefaultFlashLevel();
    Overworld_ClearSavedMusic();
    RunOnTransitionMapScript();
    TryRegenerateRenewableHiddenItems();
    InitMap();
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    // Only the secondary tileset and its palettes are exchanged; the primary ones on screen stay
    // as they are.
    CopySecondaryTilesetToVramUsingHeap(layout);
    LoadSecondaryTilesetPalette(layout);
    // The palettes just loaded carry no weather tint yet. The loop starts at the first secondary
    // palette, so the primary ones are not shifted a second time.
    for (u8 palette = NUM_PALS_IN_PRIMARY; palette < NUM_PALS_TOTAL; palette++)
        ApplyWeatherGammaShiftToPal(palette);
    InitSecondaryTilesetAnimation();
    UpdateLocationHistoryForRoamer();
    RoamerMove();
    QL_ResetDefeatedWildCritterRecord();
    DoCurrentWeather();
    ResetFieldTasksArgs();
    RunOnResumeMapScript();
    // gLastUsedWarp now holds the map just left, so the name appears only when the crossing leads
    // into another section, not between two maps of the same one.
    if (GetLastUsedWarpMapSectionId() != gMapHeader.regionMapSectionId)
        ShowMapNamePopup(TRUE);
}

// Loads a map without running its transition script or clearing saved music.
void QL_LoadMapNormal(void)
{
    LoadCurrentMapData();
    LoadObjEventTemplatesFromHeader();
    TrySetMapSaveWarpStatus();
    SetSavedWeatherFromCurrMapHeader();
    ChooseAmbientCrySpecies();
    SetDefaultFlashLevel();
    QL_ResetDefeatedWildCritterRecord();
    // The first load stored the header's own layout id. After this call the header is set up again
    // with LoadSaveblockMapHeader, which respects the stored id; LoadCurrentMapData would
    // overwrite it.
    QL_RestoreMapLayoutId();
    LoadSaveblockMapHeader();
    InitMap();
}

// Clone fields of a template (the clone view of objUnion).
#define CLONE_TARGET_LOCAL_ID 0
// Both the map number and the map group are 16-bit little-endian fields, side by side at bytes 4
// to 7. Only their low bytes are used for the look-up.
#define CLONE_TARGET_MAP_NUM 4
#define CLONE_TARGET_MAP_GROUP 6

// The template a clone stands for; null when its target map or template
// does not exist (local id 0 or past the target's count).
static const ObjectEventTemplate *CloneTarget(const ObjectEventTemplate *clone)
{
    u8 targetLocalId = clone->objUnion[CLONE_TARGET_LOCAL_ID];
    u8 targetMapNum = (u8)PcLe16(clone->objUnion + CLONE_TARGET_MAP_NUM);
    u8 targetMapGroup = (u8)PcLe16(clone->objUnion + CLONE_TARGET_MAP_GROUP);
    u8 count;
    const ObjectEventTemplate *templates =
        PcMapObjectTemplates(Overworld_GetMapHeaderByGroupAndId(targetMapGroup, targetMapNum), &count);
    // The local id is used as a 1-based position in the target map's list: id 3 takes
    // templates[2]. A missing target map has count 0, so it is refused by the same test.
    if (targetLocalId == 0 || targetLocalId > count)
        return nullptr;
    return &templates[targetLocalId - 1];
}

// The stored copy of a map template: the template itself, or for a clone its
// target with the clone's own local id, position, kind and clone fields.
static void StoreTemplate(ObjectEventTemplate *stored, const ObjectEventTemplate *own)
{
    // Only one step is followed: if the target is a clone itself, it is copied as it stands. A
    // clone without a target is stored unchanged.
    const ObjectEventTemplate *target = own->kind == OBJ_KIND_CLONE ? CloneTarget(own) : nullptr;
    if (target == nullptr)
    {
        *stored = *own;
        return;
    }
    *stored = *target;
    // The full copy brought in the target's identity and place, so the clone's own are put back.
    // Without the local id, later look-ups by id would miss the clone.
    stored->localId = own->localId;
    stored->x = own->x;
    stored->y = own->y;
    stored->kind = OBJ_KIND_CLONE;
    stored->objUnion[CLONE_TARGET_LOCAL_ID] = own->objUnion[CLONE_TARGET_LOCAL_ID];
    // The four bytes are the map number and group together, so the stored copy still names its
    // target.
    memcpy(stored->objUnion + CLONE_TARGET_MAP_NUM, own->objUnion + CLONE_TARGET_MAP_NUM, 4);
}

void LoadObjEventTemplatesFromHeader(void)
{
    u8 count;
    const ObjectEventTemplate *templates = PcMapObjectTemplates(&gMapHeader, &count);
    // The save block has a fixed number of places; templates beyond it are dropped. With fewer
    // templates than places, the remaining entries keep their earlier contents.
    if (count > OBJECT_EVENT_TEMPLATES_COUNT)
        count = OBJECT_EVENT_TEMPLATES_COUNT;
    for (u8 i = 0; i < count; i++)
        StoreTemplate(&gSaveBlock1Ptr->objectEventTemplates[i], &templates[i]);
}

// Refreshes only the script addresses from the map data and leaves the other saved fields alone,
// such as positions changed during play. Places past the map's count get address 0.
void LoadSaveblockObjEventScripts(void)
{
    u8 count;
    const ObjectEventTemplate *templates = PcMapObjectTemplates(&gMapHeader, &count);
    for (u32 i = 0; i < OBJECT_EVENT_TEMPLATES_COUNT; i++)
    {
        PcAddr script = 0;
        if (i < count)
        {
            const ObjectEventTemplate *target =
                templates[i].kind == OBJ_KIND_CLONE ? CloneTarget(&templates[i]) : nullptr;
            // A clone runs its target's script, matching what StoreTemplate saved. If the target
            // cannot be found, the clone's own script is used.
            script = target != nullptr ? target->script : templates[i].script;
        }
        gSaveBlock1Ptr->objectEventTemplates[i].script = script;
    }
}

// Returns the first match, or null when no stored template has the id; the two setters below then
// do nothing.
static ObjectEventTemplate *StoredTemplateByLocalId(u8 localId)
{
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
    {
        if (t.localId == localId)
            return &t;
    }
    return nullptr;
}

// Changes the stored copy, not the map data, so the change lasts until
// LoadObjEventTemplatesFromHeader copies the templates anew.
void SetObjEventTemplateCoords(u8 localId, s16 x, s16 y)
{
    if (ObjectEventTemplate *t = StoredTemplateByLocalId(localId))
    {
        t->x = x;
        t->y = y;
    }
}

// The movement type of the normal view of objUnion.
#define TEMPLATE_MOVEMENT_TYPE 1

void SetObjEventTemplateMovementType(u8 localId, u8 movementType)
{
    if (ObjectEventTemplate *t = StoredTemplateByLocalId(localId))
        t->objUnion[TEMPLATE_MOVEMENT_TYPE] = movementType;
}

void InitMapView(void)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    move_tilemap_camera_to_upper_left_corner();
    CopyMapTilesetsToVram(layout);
    LoadMapTilesetPalettes(layout);
    DrawWholeMapView();
    InitTilesetAnimations();
}

// Saved positions count from the map's own corner, while the grid has a border of MAP_OFFSET
// tiles, so both coordinates are shifted before the look-up.
u32 GetCenterScreenMetatileBehavior(void)
{
    return MapGridGetMetatileBehaviorAt(gSaveBlock1Ptr->pos.x + MAP_OFFSET, gSaveBlock1Ptr->pos.y + MAP_OFFSET);
}

// --- Avatar start state ---

void ResetInitialPlayerAvatarState(void)
{
    sInitialPlayerAvatarState.direction = DIR_SOUTH;
    sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_ON_FOOT;
    sInitialPlayerAvatarState.hasDirectionSet = FALSE;
}

// Setting hasDirectionSet makes the given direction hold on arrival unless the tile or map type
// demands another one.
void SetInitialPlayerAvatarStateWithDirection(u8 direction)
{
    sInitialPlayerAvatarState.direction = direction;
    sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_ON_FOOT;
    sInitialPlayerAvatarState.hasDirectionSet = TRUE;
}

// Reduces the avatar's flags to one way of moving, tested in a fixed order, because the adjustment
// after the warp compares the field with single flags for equality.
void StoreInitialPlayerAvatarState(void)
{
    sInitialPlayerAvatarState.direction = GetPlayerFacingDirection();
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE))
        sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_MACH_BIKE;
    else if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ACRO_BIKE))
        sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_ACRO_BIKE;
    else if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
        sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_SURFING;
    else if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_UNDERWATER))
        sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_UNDERWATER;
    else
        sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_ON_FOOT;
    // The stored direction is then used only for ladders and for changes between surfing and
    // diving; on plain ground the player arrives facing south.
    sInitialPlayerAvatarState.hasDirectionSet = FALSE;
}

// Call it once the new location and position are in place, since map type and tile are read from
// them. The result is written back to the shared state, so another call would start from the
// adjusted values.
InitialPlayerAvatarState *GetInitialPlayerAvatarState(void)
{
    InitialPlayerAvatarState *state = &sInitialPlayerAvatarState;
    u8 mapType = GetCurrentMapType();
    u16 behavior = (u16)GetCenterScreenMetatileBehavior();
    // Both adjustments look at the state stored before the warp.
    u8 flags = GetAdjustedInitialTransitionFlags(state, behavior, mapType);
    // Takes the new flags as well as the state that still holds the old ones; comparing the two is
    // how a dive or an emergence is recognised. Writing the state earlier would hide the change.
    u8 direction = GetAdjustedInitialDirection(state, flags, behavior, mapType);
    state->transitionFlags = flags;
    state->direction = direction;
    // A forced direction is good for one arrival only.
    state->hasDirectionSet = FALSE;
    return state;
}

// The first matching rule wins: the map and the tile underfoot come before the way the player
// moved earlier. A bike is kept only if the new map allows biking; surfing is never carried over
// but derived from the tile.
u8 GetAdjustedInitialTransitionFlags(const InitialPlayerAvatarState *playerStruct, u16 metatileBehavior, u8 mapType)
{
    if (mapType != MAP_TYPE_INDOOR && FlagGet(FLAG_SYS_ON_CYCLING_ROAD))
        return PLAYER_AVATAR_FLAG_ON_FOOT;
    if (mapType == MAP_TYPE_UNDERWATER)
        return PLAYER_AVATAR_FLAG_UNDERWATER;
    // Must stand before the general surf test, which the same tiles would also pass and which
    // would put the player on the water.
    if (MetatileBehavior_IsSurfableInFrostsprayIslands((u8)metatileBehavior) == TRUE)
        return PLAYER_AVATAR_FLAG_ON_FOOT;
    if (MetatileBehavior_IsSurfable((u8)metatileBehavior) == TRUE)
        return PLAYER_AVATAR_FLAG_SURFING;
    if (!Overworld_IsBikingAllowed())
        return PLAYER_AVATAR_FLAG_ON_FOOT;
    if (playerStruct->transitionFlags == PLAYER_AVATAR_FLAG_MACH_BIKE)
        return PLAYER_AVATAR_FLAG_MACH_BIKE;
    if (playerStruct->transitionFlags == PLAYER_AVATAR_FLAG_ACRO_BIKE)
        return PLAYER_AVATAR_FLAG_ACRO_BIKE;
    return PLAYER_AVATAR_FLAG_ON_FOOT;
}

// Arriving on a warp tile, the player faces away from the exit, so that the next step leads into
// the map. Tiles are tested before the stored direction, and south is the fallback.
u8 GetAdjustedInitialDirection(const InitialPlayerAvatarState *playerStruct, u8 transitionFlags, u16 metatileBehavior,
                               u8 mapType)
{
    u8 b = (u8)metatileBehavior;
    if (FlagGet(FLAG_SYS_ON_CYCLING_ROAD) && mapType == MAP_TYPE_OCEAN_ROUTE)
        return DIR_EAST;
    if (MetatileBehavior_IsWarpDoor(b) == TRUE || MetatileBehavior_IsNonAnimDoor(b) == TRUE)
        return DIR_SOUTH;
    // A south arrow leads out to the south, so the player comes in facing north; the other arrows
    // are turned round in the same way.
    if (MetatileBehavior_IsSouthArrowWarp(b) == TRUE)
        return DIR_NORTH;
    if (MetatileBehavior_IsNorthArrowWarp(b) == TRUE)
        return DIR_SOUTH;
    if (MetatileBehavior_IsWestArrowWarp(b) == TRUE)
        return DIR_EAST;
    if (MetatileBehavior_IsEastArrowWarp(b) == TRUE)
        return DIR_WEST;
    if (MetatileBehavior_IsDirectionalUpRightStairWarp(b) == TRUE ||
        MetatileBehavior_IsDirectionalDownRightStairWarp(b) == TRUE)
        return DIR_WEST;
    if (MetatileBehavior_IsDirectionalUpLeftStairWarp(b) == TRUE ||
        MetatileBehavior_IsDirectionalDownLeftStairWarp(b) == TRUE)
        return DIR_EAST;
    // Going under or coming up is one continuous movement, so the player keeps facing the same
    // way.
    if ((playerStruct->transitionFlags == PLAYER_AVATAR_FLAG_UNDERWATER &&
         transitionFlags == PLAYER_AVATAR_FLAG_SURFING) ||
        (playerStruct->transitionFlags == PLAYER_AVATAR_FLAG_SURFING &&
         transitionFlags == PLAYER_AVATAR_FLAG_UNDERWATER))
        return playerStruct->direction;
    if (MetatileBehavior_IsLadder(b) == TRUE)
        return playerStruct->direction;
    if (playerStruct->hasDirectionSet)
        return playerStruct->direction;
    return DIR_SOUTH;
}

// True only for surfable tiles on two particular maps. Elsewhere it is FALSE, even for water, so
// the caller goes on to the ordinary surf test.
bool8 MetatileBehavior_IsSurfableInFrostsprayIslands(u8 metatileBehavior)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    if (location.mapGroup != MAP_GROUP_FROSTSPRAY ||
        (location.mapNum != MAP_NUM_FROSTSPRAY_B3F && location.mapNum != MAP_NUM_FROSTSPRAY_B4F))
        return FALSE;
    return MetatileBehavior_IsSurfable(metatileBehavior);
}

// --- Music ---

u16 GetLocationMusic(const WarpData *warp)
{
    const MapHeader *header = HeaderOfWarp(warp);
    return header != nullptr ? header->music : 0;
}

u16 GetCurrLocationDefaultMusic(void)
{
    return GetLocationMusic(&gSaveBlock1Ptr->location);
}

u16 GetWarpDestinationMusic(void)
{
    return GetLocationMusic(&sWarpDestination);
}

void Overworld_ResetMapMusic(void)
{
    ResetMapMusic();
}

// The range check comes first because the song number indexes gSongTable. The song is recognised
// by its header's address in the player, so a paused or stopped track does not count.
static bool8 BgmPlaysSong(u16 song)
{
    return song < SONG_COUNT && IsBGMPlaying() && gMPlayInfo_BGM.songHeader == gSongTable[song].header;
}

static bool8 IsSurfing(void)
{
    return TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING) != 0;
}

void Overworld_PlaySpecialMapMusic(void)
{
    if (gDisableMapMusicChangeOnMapLoad == 1)
    {
        StopMapMusic();
        return;
    }
    if (gDisableMapMusicChangeOnMapLoad == 2)
        return;
    const WarpData &location = gSaveBlock1Ptr->location;
    // Keeps the victory song going when the map is entered again in its upper part, rows up to and
    // including 10. Elsewhere in the room the normal choice applies.
    if (location.mapGroup == MAP_GROUP_VICTORY_ROOM && location.mapNum == MAP_NUM_VICTORY_ROOM &&
        gSaveBlock1Ptr->pos.y <= VICTORY_ROOM_MAX_Y && BgmPlaysSong(sGymLeaderVictorySong[0]))
    {
        FadeInBGM(4);
        return;
    }
    // A saved song overrides both the map's default and the surf music; 0 stands for no saved
    // song.
    u16 music = gSaveBlock1Ptr->savedMusic;
    if (music == 0)
    {
        music = GetCurrLocationDefaultMusic();
        if (IsSurfing() && Overworld_MusicCanOverrideMapMusic(MUS_SURF))
            music = MUS_SURF;
    }
    // Playing the same song again would restart it from the beginning, so it is left running.
    if (music != GetCurrentMapMusic())
        PlayNewMapMusic(music);
}

void Overworld_SetSavedMusic(u16 songNum)
{
    gSaveBlock1Ptr->savedMusic = songNum;
}

void Overworld_ClearSavedMusic(void)
{
    gSaveBlock1Ptr->savedMusic = 0;
}

void Overworld_ChangeMusicToDefault(void)
{
    Overworld_ChangeMusicTo(GetCurrLocationDefaultMusic());
}

void Overworld_ChangeMusicTo(u16 newMusic)
{
    if (newMusic != GetCurrentMapMusic())
        FadeOutAndPlayNewMapMusic(newMusic, 8);
}

// Chosen by the map being entered, so it must be asked before the destination changes. A
// destination without a header counts as not indoors and gets 4.
u8 GetMapMusicFadeoutSpeed(void)
{
    const MapHeader *header = GetDestinationWarpMapHeader();
    return header != nullptr && IsMapTypeIndoors(header->mapType) ? 2 : 4;
}

void TryFadeOutOldMapMusic(void)
{
    // If the destination has the same song, it plays on through the warp without a fade.
    if (FlagGet(FLAG_DONT_TRANSITION_MUSIC) || GetWarpDestinationMusic() == GetCurrentMapMusic())
        return;
    FadeOutMapMusic(GetMapMusicFadeoutSpeed());
}

bool8 BGMusicStopped(void)
{
    return IsNotWaitingForBGMStop();
}

void Overworld_FadeOutMapMusic(void)
{
    FadeOutMapMusic(4);
}

void Overworld_TryMapConnectionMusicTransition(void)
{
    if (gDisableMapMusicChangeOnMapLoad == 1)
    {
        StopMapMusic();
        return;
    }
    if (gDisableMapMusicChangeOnMapLoad == 2 || FlagGet(FLAG_DONT_TRANSITION_MUSIC))
        return;
    u16 currentMusic = GetCurrentMapMusic();
    // Surf music carries on across the map edge, whatever the next map's own song is.
    if (currentMusic == MUS_SURF)
        return;
    u16 newMusic = GetWarpDestinationMusic();
    // gMapHeader is still the map being left at this point, so its section decides whether surfing
    // may override the music.
    if (IsSurfing() && Overworld_MusicCanOverrideMapMusic(MUS_SURF))
        newMusic = MUS_SURF;
    if (newMusic == currentMusic)
        return;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE))
        FadeOutAndFadeInNewMapMusic(newMusic, 4, 4);
    else
        FadeOutAndPlayNewMapMusic(newMusic, 8);
}

// Only the cycling and surf songs can be turned down, and only in the three listed sections of the
// loaded map.
bool8 Overworld_MusicCanOverrideMapMusic(u16 music)
{
    if (music != MUS_CYCLING && music != MUS_SURF)
        return TRUE;
    u8 section = gMapHeader.regionMapSectionId;
    return section != MAPSEC_SUMMITRY_PLATEAU && section != MAPSEC_ROUTE_23 && section != MAPSEC_VARDA_CRESTWAY;
}

// The look-up also reports whether the species lives in water, which PlayAmbientCry needs later,
// so the two values are always set as a pair.
void ChooseAmbientCrySpecies(void)
{
    sAmbientCrySpecies = GetLocalWildCritter(&sIsAmbientCryWaterCritter);
}

void PlayAmbientCry(void)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    // A water species is heard only when the tile the player is moving to is surfable. Otherwise
    // this turn passes in silence.
    if (sIsAmbientCryWaterCritter == TRUE && !MetatileBehavior_IsSurfable((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return;
    // The pan runs from -44 to 43 and the volume from 50 to 79. Both numbers are drawn before the
    // music switch is tested, so the random sequence advances even when no cry follows.
    s8 pan = (s8)((Random() % 88) - 44);
    s8 volume = (s8)((Random() % 30) + 50);
    if (gDisableMapMusicChangeOnMapLoad == 1)
    {
        StopMapMusic();
        return;
    }
    if (gDisableMapMusicChangeOnMapLoad == 2)
        return;
    PlayCry_NormalNoDucking(sAmbientCrySpecies, pan, volume, 1);
}

// State 0 decides whether there is anything to play, 1 and 2 set a delay, and 3 counts it down by
// one per call. State 4 has no case, so the cry stays off until the caller resets the state.
void UpdateAmbientCry(s16 *state, u16 *delayCounter)
{
    switch (*state)
    {
    case 0:
        *state = sAmbientCrySpecies == 0 ? 4 : 1;
        break;
    // The first cry waits 1200 to 3599 calls.
    case 1:
        *delayCounter = (Random() % 2400) + 1200;
        *state = 3;
        break;
    // Later cries wait 1200 to 2399 calls, so they can follow more closely than the first one.
    case 2:
        *delayCounter = (Random() % 1200) + 1200;
        *state = 3;
        break;
    // Both delays are at least 1200, so the counter enters this state above 0 and the decrement
    // does not wrap.
    case 3:
        (*delayCounter)--;
        if (*delayCounter == 0)
        {
            PlayAmbientCry();
            *state = 2;
        }
        break;
    }
}

// --- Flash ---

void SetDefaultFlashLevel(void)
{
    // Level 0 is the unobscured view. A cave gets the highest level unless the flash flag is set,
    // so the flag has to be settled before this is called.
    if (!gMapHeader.cave || FlagGet(FLAG_SYS_FLASH_ACTIVE))
        gSaveBlock1Ptr->flashLevel = 0;
    else
        gSaveBlock1Ptr->flashLevel = (u8)gMaxFlashLevel[0];
}

void SetFlashLevel(s32 flashLevel)
{
    // A level out of range is not clamped to the nearest limit: one above the maximum becomes 0,
    // just as a negative one does.
    if (flashLevel < 0 || flashLevel > gMaxFlashLevel[0])
        flashLevel = 0;
    gSaveBlock1Ptr->flashLevel = (u8)flashLevel;
}

u8 Overworld_GetFlashLevel(void)
{
    return gSaveBlock1Ptr->flashLevel;
}

// --- Map queries ---

u8 GetMapTypeByGroupAndId(s8 mapGroup, s8 mapNum)
{
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u8)mapGroup, (u8)mapNum);
    return header != nullptr ? header->mapType : MAP_TYPE_NONE;
}

u8 GetMapTypeByWarpData(const WarpData *warp)
{
    return GetMapTypeByGroupAndId(warp->mapGroup, warp->mapNum);
}

// Reads the save block's location rather than gMapHeader, so it already gives the new map's type
// between ApplyCurrentWarp and the loading of the header.
u8 GetCurrentMapType(void)
{
    return GetMapTypeByWarpData(&gSaveBlock1Ptr->location);
}

u8 GetLastUsedWarpMapType(void)
{
    return GetMapTypeByWarpData(&gLastUsedWarp);
}

static u8 SectionOfWarp(const WarpData *warp)
{
    const MapHeader *header = HeaderOfWarp(warp);
    return header != nullptr ? header->regionMapSectionId : MAPSEC_OF_NO_MAP;
}

u8 GetLastUsedWarpMapSectionId(void)
{
    return SectionOfWarp(&gLastUsedWarp);
}

// The section belongs to the dynamic warp, whichever map the player is on.
u8 GetSavedWarpRegionMapSectionId(void)
{
    return SectionOfWarp(&gSaveBlock1Ptr->dynamicWarp);
}

u8 GetCurrentRegionMapSectionId(void)
{
    return SectionOfWarp(&gSaveBlock1Ptr->location);
}

u8 GetCurrentMapBattleScene(void)
{
    return gMapHeader.battleType;
}

bool8 Overworld_IsBikingAllowed(void)
{
    return gMapHeader.bikingAllowed;
}

// Underwater maps count as outdoors here. That makes a dive from a route an outdoor-to-outdoor
// warp, which does not move the escape point.
bool8 IsMapTypeOutdoors(u8 mapType)
{
    return mapType == MAP_TYPE_ROUTE || mapType == MAP_TYPE_TOWN || mapType == MAP_TYPE_UNDERWATER ||
           mapType == MAP_TYPE_CITY || mapType == MAP_TYPE_OCEAN_ROUTE;
}

// The same types as IsMapTypeOutdoors except underwater.
bool8 Overworld_MapTypeAllowsTeleportAndFly(u8 mapType)
{
    return mapType == MAP_TYPE_ROUTE || mapType == MAP_TYPE_TOWN || mapType == MAP_TYPE_OCEAN_ROUTE ||
           mapType == MAP_TYPE_CITY;
}

// Not the opposite of IsMapTypeOutdoors: MAP_TYPE_NONE, for one, is in neither list, so test for
// the one you mean.
bool8 IsMapTypeIndoors(u8 mapType)
{
    return mapType == MAP_TYPE_INDOOR || mapType == MAP_TYPE_SECRET_BASE;
}

// --- White-out and state resets ---

u8 CountBadgesForOverworldWhiteOutLossCalculation(void)
{
    u8 count = 0;
    for (u16 flag : sWhiteOutMoneyLossBadgeFlagIDs)
    {
        if (FlagGet(flag))
            count++;
    }
    return count;
}

u32 ComputeWhiteOutMoneyLoss(void)
{
    // With a multiplier of 5 and a highest level of 20 the loss is 4 * 5 * 20 = 400. A player
    // holding 300 loses 300, so the amount never exceeds the money held.
    u32 loss = 4u * sWhiteOutMoneyLossMultipliers[CountBadgesForOverworldWhiteOutLossCalculation()] *
               GetPlayerPartyHighestLevel();
    u32 money = GetMoney(&gSaveBlock1Ptr->money);
    return loss < money ? loss : money;
}

// Leaves the amount in gStringVar1 for a message. Call it before DoWhiteOut takes the money,
// because the loss is worked out again from the current balance.
void OverworldWhiteOutGetMoneyLoss(void)
{
    u32 loss = ComputeWhiteOutMoneyLoss();
    u8 digits = 1;
    // Counts the digits so that the number is printed without padding: 1234 passes through 123, 12
    // and 1 and gives 4 digits. A loss of 0 skips the loop and keeps 1 digit.
    for (u32 rest = loss / 10; rest != 0; rest /= 10)
        digits++;
    ConvertIntToDecimalStringN(gStringVar1, (s32)loss, STR_CONV_MODE_LEFT_ALIGN, digits);
}

void DoWhiteOut(void)
{
    RunScriptImmediately(EventScript_ResetEliteFourEnd);
    RemoveMoney(&gSaveBlock1Ptr->money, ComputeWhiteOutMoneyLoss());
    HealPlayerParty();
    Overworld_ResetStateAfterTeleport();
    // The respawn point must be the pending destination before ApplyCurrentWarp, and the header
    // and position follow from it as in WarpIntoMap.
    Overworld_SetWhiteoutRespawnPoint();
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
}

// Puts the avatar on foot facing south and ends states tied to the place left behind. With the
// flash flag cleared, a later SetDefaultFlashLevel in a cave gives full darkness again.
void Overworld_ResetStateAfterTeleport(void)
{
    ResetInitialPlayerAvatarState();
    FlagClear(FLAG_SYS_UNKNOWN_830);
    FlagClear(FLAG_SYS_ON_CYCLING_ROAD);
    FlagClear(FLAG_SYS_SAFARI_MODE);
    FlagClear(FLAG_SYS_USE_STRENGTH);
    FlagClear(FLAG_SYS_FLASH_ACTIVE);
    FlagClear(FLAG_SYS_QL_DEPARTED);
    VarSet(VAR_MAP_SCENE_UNKNOWN_405E, 0);
    VarSet(VAR_MAP_SCENE_UNKNOWN_406E, 0);
    VarSet(VAR_MAP_SCENE_UNKNOWN_404D, 0);
}

void Overworld_ResetStateAfterFly(void)
{
    Overworld_ResetStateAfterTeleport();
}

void Overworld_ResetStateAfterDigEscRope(void)
{
    Overworld_ResetStateAfterTeleport();
}

void Overworld_ResetStateAfterWhitingOut(void)
{
    Overworld_ResetStateAfterTeleport();
}

// Resets less than a teleport does: the flash and cycling road flags stay as saved, since the
// player resumes in the same place.
void Overworld_ResetStateOnContinue(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
    VarSet(VAR_MAP_SCENE_UNKNOWN_406E, 0);
    // The species is kept in a static variable and not in the save block, so it has to be chosen
    // again for the current map.
    ChooseAmbientCrySpecies();
    UpdateLocationHistoryForRoamer();
    RoamerMoveToOtherLocationSet();
}
