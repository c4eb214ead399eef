// The overworld: the warps it remembers and their application, the map data
// of the game and the map loads after a warp, a crossing or quest-log
// playback, map music and the ambient cry, flash, the avatar's state after a
// warp, white-out and state resets and the game statistics; the field's
// per-frame callbacks with the command line's test requests, the entry
// callbacks and their numbered loads, the field screen's set-up and
// teardown, the field callbacks and the credits' scroll scenes. No
// cable-club room exchanges keys yet (the link checks answer what a test
// set, FALSE otherwise).
#include "overworld/overworld.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle/safari_zone.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "field/event_objects.h"
#include "field/script_movement.h"
#include "field/field_effect.h"
#include "field/field_moves.h"
#include "frontend/map_preview_screen.h"
#include "frontend/new_game.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "overworld/cable_club.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "online.h"
#include "overworld/field_fadetransition.h"
#include "party/pic_sprites.h"
#include "pc_host.h"
#include "pc_net.h"
#include "pc_options.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/play_time.h"
#include "travel.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "constants/field.h"
#include "critter/critter_stats.h"
#include "field/field_weather.h"
#include "frontend/map_name_popup.h"
#include "gfx/string_util.h"
#include "item/money.h"
#include "overworld/field_camera.h"
#include "overworld/field_input.h"
#include "overworld/player_avatar.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_tasks.h"
#include "overworld/heal_location.h"
#include "overworld/metatile_behavior.h"
#include "overworld/renewable_hidden_items.h"
#include "overworld/roamer.h"
#include "overworld/save_location.h"
#include "overworld/tileset_anims.h"
#include "overworld/rematch.h"
#include "overworld/wild_encounter.h"
#include "pc_bytes.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_critter_util.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "system/sound_driver.h"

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
PC_ASSET_DATA(u8, sWhiteOutMoneyLossMultipliers, NUM_BADGES + 1);
PC_ASSET_DATA(u16, sGymLeaderVictorySong, 1);
PC_ASSET_DATA(BgTemplate, sOverworldBgTemplates, 4);

u16 *gBGTilemapBuffers1;
u16 *gBGTilemapBuffers2;
u16 *gBGTilemapBuffers3;
u8 gDisableMapMusicChangeOnMapLoad;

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

u32 GetGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return 0;
    return gSaveBlock1Ptr->gameStats[index] ^ gSaveBlock2Ptr->encryptionKey;
}

void IncrementGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return;
    u32 value = GetGameStat(index);
    if (value > GAME_STAT_MAX - 1)
        value = GAME_STAT_MAX - 1;
    SetGameStat(index, value + 1);
}

void SetGameStat(u8 index, u32 value)
{
    if (index < GAME_STAT_COUNT_USED)
        gSaveBlock1Ptr->gameStats[index] = value ^ gSaveBlock2Ptr->encryptionKey;
}

void ResetGameStats(void)
{
    for (u32 &stat : gSaveBlock1Ptr->gameStats)
        stat = 0;
}

void ApplyNewEncryptionKeyToGameStats(u32 newKey)
{
    for (u32 &stat : gSaveBlock1Ptr->gameStats)
        ApplyNewEncryptionKeyToWord(&stat, newKey);
}

// --- State ---

static const WarpData sDummyWarpData = {-1, -1, -1, 0, -1, -1};

WarpData gLastUsedWarp;
static WarpData sWarpDestination;
// No map script has set a dive or hole warp before the first warp either.
static WarpData sFixedDiveWarp = sDummyWarpData;
static WarpData sFixedHoleWarp = sDummyWarpData;
static InitialPlayerAvatarState sInitialPlayerAvatarState;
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
    if (mapGroup >= MAP_GROUPS_COUNT || mapNum >= gMapGroupSizes[mapGroup])
        return nullptr;
    const u8 *group = static_cast<const u8 *>(PcPtrAtChecked(gMapGroups[mapGroup], (u32)(mapNum + 1) * 4));
    if (group == nullptr)
        return nullptr;
    return static_cast<const MapHeader *>(PcPtrAtChecked(PcLe32(group + mapNum * 4), sizeof(MapHeader)));
}

static const MapHeader *HeaderOfWarp(const WarpData *warp)
{
    return Overworld_GetMapHeaderByGroupAndId((u8)warp->mapGroup, (u8)warp->mapNum);
}

const MapHeader *GetDestinationWarpMapHeader(void)
{
    return HeaderOfWarp(&sWarpDestination);
}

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
    u32 room = PcPlaceRoom(list) / size;
    *count = declared < room ? declared : (u8)room;
    return *count != 0 ? PcPtrAt(list) : nullptr;
}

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
    return warp->mapGroup == -1 && warp->mapNum == -1 && warp->warpId == -1 && warp->x == -1 && warp->y == -1;
}

void SetWarpDestination(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y)
{
    SetWarpData(&sWarpDestination, mapGroup, mapNum, warpId, x, y);
}

void SetWarpDestinationToMapWarp(s8 mapGroup, s8 mapNum, s8 warpId)
{
    SetWarpDestination(mapGroup, mapNum, warpId, -1, -1);
}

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

void UpdateEscapeWarp(s16 x, s16 y)
{
    u8 currMapType = GetCurrentMapType();
    u8 destMapType = GetMapTypeByGroupAndId(sWarpDestination.mapGroup, sWarpDestination.mapNum);
    const WarpData &location = gSaveBlock1Ptr->location;
    if (IsMapTypeOutdoors(currMapType) && IsMapTypeOutdoors(destMapType) != TRUE &&
        !(location.mapGroup == MAP_GROUP_MAP_WITHOUT_ESCAPE && location.mapNum == MAP_NUM_MAP_WITHOUT_ESCAPE))
    {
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

bool8 SetDiveWarp(u8 direction, u16 x, u16 y)
{
    const MapConnection *connection = GetMapConnection(direction);
    if (connection != nullptr)
    {
        SetWarpDestination((s8)connection->mapGroup, (s8)connection->mapNum, -1, (s8)x, (s8)y);
        return TRUE;
    }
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
    gLastUsedWarp = gSaveBlock1Ptr->location;
    gSaveBlock1Ptr->location = sWarpDestination;
    sFixedDiveWarp = sDummyWarpData;
    sFixedHoleWarp = sDummyWarpData;
}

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

void LoadSaveblockMapHeader(void)
{
    if (CopyCurrentHeader())
        PointHeaderAtStoredLayout();
}

const MapLayout *GetMapLayout(void)
{
    return PcMapLayoutAt(LayoutAddrById(gSaveBlock1Ptr->mapLayoutId));
}

void SetCurrentMapLayout(u16 mapLayoutId)
{
    gSaveBlock1Ptr->mapLayoutId = mapLayoutId;
    PointHeaderAtStoredLayout();
}

void SetPlayerCoordsFromWarp(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    Coords16 &pos = gSaveBlock1Ptr->pos;
    u8 warpCount;
    const WarpEvent *warps = PcMapWarps(&gMapHeader, &warpCount);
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
        pos.x = layout != nullptr ? (s16)(layout->width / 2) : 0;
        pos.y = layout != nullptr ? (s16)(layout->height / 2) : 0;
    }
}

void WarpIntoMap(void)
{
    // The union room's pre-entry search holds heap blocks and the wireless
    // layer: it ends with the map it was started on.
    EndUnionRoomSearch();
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
}

// Resets shared by the warp, crossing and quest-log loads.
static void ResetForNewMap(void)
{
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
    LoadCurrentMapData();
    LoadObjEventTemplatesFromHeader();
    ResetForNewMap();
    if (IsMapTypeOutdoors(gMapHeader.mapType))
        FlagClear(FLAG_SYS_FLASH_ACTIVE);
    SetDefaultFlashLevel();
    Overworld_ClearSavedMusic();
    RunOnTransitionMapScript();
    TryRegenerateRenewableHiddenItems();
    UpdateLocationHistoryForRoamer();
    RoamerMoveToOtherLocationSet();
    QL_ResetDefeatedWildCritterRecord();
    InitMap();
}

void LoadMapFromCameraTransition(u8 mapGroup, u8 mapNum)
{
    EndUnionRoomSearch();
    SetWarpDestination((s8)mapGroup, (s8)mapNum, -1, -1, -1);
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
    CopySecondaryTilesetToVramUsingHeap(layout);
    LoadSecondaryTilesetPalette(layout);
    for (u8 palette = NUM_PALS_IN_PRIMARY; palette < NUM_PALS_TOTAL; palette++)
        ApplyWeatherGammaShiftToPal(palette);
    InitSecondaryTilesetAnimation();
    UpdateLocationHistoryForRoamer();
    RoamerMove();
    QL_ResetDefeatedWildCritterRecord();
    DoCurrentWeather();
    ResetFieldTasksArgs();
    RunOnResumeMapScript();
    if (GetLastUsedWarpMapSectionId() != gMapHeader.regionMapSectionId)
        ShowMapNamePopup(TRUE);
}

void QL_LoadMapNormal(void)
{
    LoadCurrentMapData();
    LoadObjEventTemplatesFromHeader();
    TrySetMapSaveWarpStatus();
    SetSavedWeatherFromCurrMapHeader();
    ChooseAmbientCrySpecies();
    SetDefaultFlashLevel();
    QL_ResetDefeatedWildCritterRecord();
    QL_RestoreMapLayoutId();
    LoadSaveblockMapHeader();
    InitMap();
}

// Clone fields of a template (the clone view of objUnion).
#define CLONE_TARGET_LOCAL_ID 0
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
    if (targetLocalId == 0 || targetLocalId > count)
        return nullptr;
    return &templates[targetLocalId - 1];
}

// The stored copy of a map template: the template itself, or for a clone its
// target with the clone's own local id, position, kind and clone fields.
static void StoreTemplate(ObjectEventTemplate *stored, const ObjectEventTemplate *own)
{
    const ObjectEventTemplate *target = own->kind == OBJ_KIND_CLONE ? CloneTarget(own) : nullptr;
    if (target == nullptr)
    {
        *stored = *own;
        return;
    }
    *stored = *target;
    stored->localId = own->localId;
    stored->x = own->x;
    stored->y = own->y;
    stored->kind = OBJ_KIND_CLONE;
    stored->objUnion[CLONE_TARGET_LOCAL_ID] = own->objUnion[CLONE_TARGET_LOCAL_ID];
    memcpy(stored->objUnion + CLONE_TARGET_MAP_NUM, own->objUnion + CLONE_TARGET_MAP_NUM, 4);
}

void LoadObjEventTemplatesFromHeader(void)
{
    u8 count;
    const ObjectEventTemplate *templates = PcMapObjectTemplates(&gMapHeader, &count);
    if (count > OBJECT_EVENT_TEMPLATES_COUNT)
        count = OBJECT_EVENT_TEMPLATES_COUNT;
    for (u8 i = 0; i < count; i++)
        StoreTemplate(&gSaveBlock1Ptr->objectEventTemplates[i], &templates[i]);
}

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
            script = target != nullptr ? target->script : templates[i].script;
        }
        gSaveBlock1Ptr->objectEventTemplates[i].script = script;
    }
}

static ObjectEventTemplate *StoredTemplateByLocalId(u8 localId)
{
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
    {
        if (t.localId == localId)
            return &t;
    }
    return nullptr;
}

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

void SetInitialPlayerAvatarStateWithDirection(u8 direction)
{
    sInitialPlayerAvatarState.direction = direction;
    sInitialPlayerAvatarState.transitionFlags = PLAYER_AVATAR_FLAG_ON_FOOT;
    sInitialPlayerAvatarState.hasDirectionSet = TRUE;
}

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
    sInitialPlayerAvatarState.hasDirectionSet = FALSE;
}

InitialPlayerAvatarState *GetInitialPlayerAvatarState(void)
{
    InitialPlayerAvatarState *state = &sInitialPlayerAvatarState;
    u8 mapType = GetCurrentMapType();
    u16 behavior = (u16)GetCenterScreenMetatileBehavior();
    // Both adjustments look at the state stored before the warp.
    u8 flags = GetAdjustedInitialTransitionFlags(state, behavior, mapType);
    u8 direction = GetAdjustedInitialDirection(state, flags, behavior, mapType);
    state->transitionFlags = flags;
    state->direction = direction;
    state->hasDirectionSet = FALSE;
    return state;
}

u8 GetAdjustedInitialTransitionFlags(const InitialPlayerAvatarState *playerStruct, u16 metatileBehavior, u8 mapType)
{
    if (mapType != MAP_TYPE_INDOOR && FlagGet(FLAG_SYS_ON_CYCLING_ROAD))
        return PLAYER_AVATAR_FLAG_ON_FOOT;
    if (mapType == MAP_TYPE_UNDERWATER)
        return PLAYER_AVATAR_FLAG_UNDERWATER;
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

u8 GetAdjustedInitialDirection(const InitialPlayerAvatarState *playerStruct, u8 transitionFlags, u16 metatileBehavior,
                               u8 mapType)
{
    u8 b = (u8)metatileBehavior;
    if (FlagGet(FLAG_SYS_ON_CYCLING_ROAD) && mapType == MAP_TYPE_OCEAN_ROUTE)
        return DIR_EAST;
    if (MetatileBehavior_IsWarpDoor(b) == TRUE || MetatileBehavior_IsNonAnimDoor(b) == TRUE)
        return DIR_SOUTH;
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
    if (location.mapGroup == MAP_GROUP_VICTORY_ROOM && location.mapNum == MAP_NUM_VICTORY_ROOM &&
        gSaveBlock1Ptr->pos.y <= VICTORY_ROOM_MAX_Y && BgmPlaysSong(sGymLeaderVictorySong[0]))
    {
        FadeInBGM(4);
        return;
    }
    u16 music = gSaveBlock1Ptr->savedMusic;
    if (music == 0)
    {
        music = GetCurrLocationDefaultMusic();
        if (IsSurfing() && Overworld_MusicCanOverrideMapMusic(MUS_SURF))
            music = MUS_SURF;
    }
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

u8 GetMapMusicFadeoutSpeed(void)
{
    const MapHeader *header = GetDestinationWarpMapHeader();
    return header != nullptr && IsMapTypeIndoors(header->mapType) ? 2 : 4;
}

void TryFadeOutOldMapMusic(void)
{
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
    if (currentMusic == MUS_SURF)
        return;
    u16 newMusic = GetWarpDestinationMusic();
    if (IsSurfing() && Overworld_MusicCanOverrideMapMusic(MUS_SURF))
        newMusic = MUS_SURF;
    if (newMusic == currentMusic)
        return;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE))
        FadeOutAndFadeInNewMapMusic(newMusic, 4, 4);
    else
        FadeOutAndPlayNewMapMusic(newMusic, 8);
}

bool8 Overworld_MusicCanOverrideMapMusic(u16 music)
{
    if (music != MUS_CYCLING && music != MUS_SURF)
        return TRUE;
    u8 section = gMapHeader.regionMapSectionId;
    return section != MAPSEC_SUMMITRY_PLATEAU && section != MAPSEC_ROUTE_23 && section != MAPSEC_VARDA_CRESTWAY;
}

void ChooseAmbientCrySpecies(void)
{
    sAmbientCrySpecies = GetLocalWildCritter(&sIsAmbientCryWaterCritter);
}

void PlayAmbientCry(void)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    if (sIsAmbientCryWaterCritter == TRUE && !MetatileBehavior_IsSurfable((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return;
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

void UpdateAmbientCry(s16 *state, u16 *delayCounter)
{
    switch (*state)
    {
    case 0:
        *state = sAmbientCrySpecies == 0 ? 4 : 1;
        break;
    case 1:
        *delayCounter = (Random() % 2400) + 1200;
        *state = 3;
        break;
    case 2:
        *delayCounter = (Random() % 1200) + 1200;
        *state = 3;
        break;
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
    if (!gMapHeader.cave || FlagGet(FLAG_SYS_FLASH_ACTIVE))
        gSaveBlock1Ptr->flashLevel = 0;
    else
        gSaveBlock1Ptr->flashLevel = (u8)gMaxFlashLevel[0];
}

void SetFlashLevel(s32 flashLevel)
{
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

bool8 IsMapTypeOutdoors(u8 mapType)
{
    return mapType == MAP_TYPE_ROUTE || mapType == MAP_TYPE_TOWN || mapType == MAP_TYPE_UNDERWATER ||
           mapType == MAP_TYPE_CITY || mapType == MAP_TYPE_OCEAN_ROUTE;
}

bool8 Overworld_MapTypeAllowsTeleportAndFly(u8 mapType)
{
    return mapType == MAP_TYPE_ROUTE || mapType == MAP_TYPE_TOWN || mapType == MAP_TYPE_OCEAN_ROUTE ||
           mapType == MAP_TYPE_CITY;
}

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
    u32 loss = 4u * sWhiteOutMoneyLossMultipliers[CountBadgesForOverworldWhiteOutLossCalculation()] *
               GetPlayerPartyHighestLevel();
    u32 money = GetMoney(&gSaveBlock1Ptr->money);
    return loss < money ? loss : money;
}

void OverworldWhiteOutGetMoneyLoss(void)
{
    u32 loss = ComputeWhiteOutMoneyLoss();
    u8 digits = 1;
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
    Overworld_SetWhiteoutRespawnPoint();
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
}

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

void Overworld_ResetStateOnContinue(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
    VarSet(VAR_MAP_SCENE_UNKNOWN_406E, 0);
    ChooseAmbientCrySpecies();
    UpdateLocationHistoryForRoamer();
    RoamerMoveToOtherLocationSet();
}

// ===================== The overworld loop and field callbacks =====================

MainCallback gFieldCallback;
bool8 (*gFieldCallback2)(void);
bool8 gExitStairsMovementDisabled;

static WarpData sWarpDestinationForWhiteOut;
static u8 sWhiteOutLoadState;
static const CreditsOverworldCmd *sCreditsOverworld_Script;
static s16 sCreditsOverworld_CmdIndex;
static s16 sCreditsOverworld_CmdLength;
static u32 sCreditsOverworld_CmdCount;

// --- Callbacks of the main loop ---

void SetMainCallback1(MainCallback cb)
{
    gMain.callback1 = cb;
}

bool8 PcFieldIsOnScreen(void)
{
    return gMain.callback2 == CB2_Overworld || gMain.callback2 == CB2_OverworldBasic;
}

void VBlankCB_Field(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    ScanlineEffect_InitHBlankDmaTransfer();
    FieldUpdateBgTilemapScroll();
    TransferPlttBuffer();
    TransferTilesetAnimsBuffer();
}

void SetFieldVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB_Field);
}

void FieldClearVBlankHBlankCallbacks(void)
{
    if (UsedCritterCenterWarp() == TRUE)
        CloseLink();
    if (gWirelessCommType != 0)
    {
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL);
        DisableInterrupts(INTR_FLAG_HBLANK);
    }
    else
    {
        DisableInterrupts(INTR_FLAG_HBLANK);
        EnableInterrupts(INTR_FLAG_VBLANK);
    }
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

bool8 RunFieldCallback(void)
{
    if (gFieldCallback2 != nullptr)
    {
        if (!gFieldCallback2())
            return FALSE;
        gFieldCallback2 = nullptr;
        gFieldCallback = nullptr;
        return TRUE;
    }
    if (gFieldCallback != nullptr)
        gFieldCallback();
    else
        FieldCB_DefaultWarpExit();
    gFieldCallback = nullptr;
    return TRUE;
}

// --- Test requests of the command line ---

static bool8 FieldIdleForRequests(void)
{
    return gMain.callback2 == CB2_Overworld && !ArePlayerFieldControlsLocked() && gQuestLogState == 0;
}

static u32 PlayerTrainerId(void)
{
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    return (u32)id[0] | ((u32)id[1] << 8) | ((u32)id[2] << 16) | ((u32)id[3] << 24);
}

// The creatures a run asks for join the party on the first idle frame of the
// field, before the online layer's messages and requests take it.
static void GiveTestCritters(void)
{
    if (gPcDebugGiveCritter[0].species != 0 && FieldIdleForRequests())
    {
        for (PcDebugGiveCritter &request : gPcDebugGiveCritter)
        {
            if (request.species == 0)
                break;
            bool8 fits = request.species > 0 && request.species < NUM_SPECIES_INFO && request.level > 0 &&
                         request.level <= MAX_LEVEL;
            if (!fits || ScriptGiveCritter((u16)request.species, (u8)request.level, 0, 0, 0, 0) == CRITTER_CANT_GIVE)
                fprintf(stderr, "give-creature request refused: species %d, level %d\n", request.species,
                        request.level);
            request.species = 0;
        }
    }
}

// Answers TRUE when the frame ends here.
static bool8 RunTestRequests(void)
{
    if (gPcDebugPlaySe != 0 && FieldIdleForRequests())
    {
        sq4MPlayStop(&gMPlayInfo_BGM);
        if (!PlayRequestedSE(gPcDebugPlaySe))
            fprintf(stderr, "sound request refused: no sound effect %d\n", gPcDebugPlaySe);
        gPcDebugPlaySe = 0;
    }
    if (gPcDebugWild.species != 0)
    {
        if (gMain.callback2 != CB2_Overworld)
            return TRUE;
        if (FieldIdleForRequests() && (gPcDebugNet.autojoin == 0 || PcNetConnected()))
        {
            int species = gPcDebugWild.species;
            int level = gPcDebugWild.level;
            bool8 shiny = gPcDebugWild.shiny != 0;
            gPcDebugWild.species = 0;
            if (species <= 0 || species >= NUM_SPECIES_INFO || level <= 0 || level > MAX_LEVEL)
            {
                fprintf(stderr, "wild battle request refused: species %d, level %d\n", species, level);
                return TRUE;
            }
            ZeroEnemyPartyCritters();
            CreateCritter(&gEnemyParty[0], (u16)species, (u8)level, CRITTER_RANDOM_IVS, shiny, PlayerTrainerId(),
                          OT_ID_PLAYER_ID, 0);
            StartScriptedWildBattle();
            return TRUE;
        }
    }
    if (gPcDebugGiveItem.item != 0 && FieldIdleForRequests())
    {
        bool8 fits = gPcDebugGiveItem.item > 0 && gPcDebugGiveItem.item < 0x10000 && gPcDebugGiveItem.count > 0 &&
                     gPcDebugGiveItem.count < 0x10000;
        if (!fits || !AddBagItem((u16)gPcDebugGiveItem.item, (u16)gPcDebugGiveItem.count))
            fprintf(stderr, "give-item request refused: item %d, count %d\n", gPcDebugGiveItem.item,
                    gPcDebugGiveItem.count);
        gPcDebugGiveItem.item = 0;
    }
    if (gPcDebugWarp.pending)
    {
        if (gMain.callback2 != CB2_Overworld)
            return TRUE;
        if (!ArePlayerFieldControlsLocked() && gQuestLogState == 0)
        {
            gPcDebugWarp.pending = 0;
            bool8 known = gPcDebugWarp.group >= 0 && gPcDebugWarp.num >= 0 &&
                          Overworld_GetMapHeaderByGroupAndId((u16)gPcDebugWarp.group, (u16)gPcDebugWarp.num) != nullptr;
            if (!known)
            {
                fprintf(stderr, "warp request refused: no map %d.%d\n", gPcDebugWarp.group, gPcDebugWarp.num);
                return TRUE;
            }
            SetWarpDestination((s8)gPcDebugWarp.group, (s8)gPcDebugWarp.num, -1, (s8)(u8)gPcDebugWarp.x,
                               (s8)(u8)gPcDebugWarp.y);
            DoWarp();
            ResetInitialPlayerAvatarState();
            return TRUE;
        }
    }
    return FALSE;
}

void CB1_Overworld(void)
{
    GiveTestCritters();
    Online_OverworldUpdate();
    if (RunTestRequests())
        return;
    if (gMain.callback2 != CB2_Overworld)
        return;
    if (QL_GetPlaybackState() == 1 || gQuestLogState == QL_STATE_PLAYBACK)
        DoCB1_Overworld_QuestLogPlayback();
    else
        DoCB1_Overworld(gMain.newKeys, gMain.heldKeys);
}

void DoCB1_Overworld(u16 newKeys, u16 heldKeys)
{
    QL_TryRunActions();
    UpdatePlayerAvatarTransitionState();
    FieldInput input = {};
    FieldGetPlayerInput(&input, newKeys, heldKeys);
    FieldInput_HandleCancelSignpost(&input);
    if (!ArePlayerFieldControlsLocked())
    {
        if (ProcessPlayerFieldInput(&input) == TRUE)
        {
            if (gQuestLogPlaybackState == 2)
                QL_RecordFieldInput(&input);
            LockPlayerFieldControls();
            DismissMapNamePopup();
        }
        else
        {
            player_step(input.dpadDirection, newKeys, heldKeys);
        }
    }
    RunQuestLogCB();
}

void DoCB1_Overworld_QuestLogPlayback(void)
{
    QL_TryRunActions();
    UpdatePlayerAvatarTransitionState();
    QL_HandleInput();
    FieldInput input = {};
    std::memcpy(&input, gQuestLogFieldInput, 3);
    FieldInput_HandleCancelSignpost(&input);
    if (ArePlayerFieldControlsLocked())
    {
        if (QuestLogScenePlaybackIsEnding() == TRUE)
            RunQuestLogCB();
    }
    else if (ProcessPlayerFieldInput(&input) == TRUE)
    {
        LockPlayerFieldControls();
        DismissMapNamePopup();
    }
    else
    {
        RunQuestLogCB();
    }
    std::memset(gQuestLogFieldInput, 0, sizeof(gQuestLogFieldInput));
}

void OverworldBasic(void)
{
    ScriptContext_RunScript();
    RunTasks();
    AnimateSprites();
    CameraUpdate();
    SetQuestLogEvent_Arrived();
    UpdateCameraPanning();
    BuildOamBuffer();
    UpdatePaletteFade();
    UpdateTilesetAnimations();
    DoScheduledBgTilemapCopiesToVram();
}

void CB2_OverworldBasic(void)
{
    OverworldBasic();
}

void CB2_Overworld(void)
{
    bool8 fading = gPaletteFade.active != 0;
    if (fading)
        SetVBlankCallback(nullptr);
    OverworldBasic();
    if (fading)
        SetFieldVBlankCallback();
}

// --- The field screen ---

void InitOverworldBgs_NoResetHeap(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sOverworldBgTemplates, 4);
    for (u8 layer = 1; layer <= 3; layer++)
        SetBgAttribute(layer, BG_ATTR_MOSAIC, 1);
    gPcBgWide = 0x0E;
    gBGTilemapBuffers2 = static_cast<u16 *>(AllocZeroed(0x1000));
    gBGTilemapBuffers1 = static_cast<u16 *>(AllocZeroed(0x1000));
    gBGTilemapBuffers3 = static_cast<u16 *>(AllocZeroed(0x1000));
    SetBgTilemapBuffer(1, gBGTilemapBuffers2);
    SetBgTilemapBuffer(2, gBGTilemapBuffers1);
    SetBgTilemapBuffer(3, gBGTilemapBuffers3);
    InitStandardTextBoxWindows();
    InitTextBoxGfxAndPrinters();
    InitFieldMessageBox();
}

void ResetScreenForMapLoad(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ScanlineEffect_Stop();
    DmaClear16(3, gPcPltt + 2, PC_PLTT_SIZE - 2);
    for (u32 at = 0; at < PC_VRAM_SIZE; at += 0x1000)
        DmaFill16(3, 0, gPcVram + at, 0x1000);
    ResetOamRange(0, 128);
    LoadOam();
}

void InitOverworldBgs(void)
{
    MoveSaveBlocks_ResetHeap();
    ResetScreenForMapLoad();
    InitOverworldBgs_NoResetHeap();
}

void CleanupOverworldWindowsAndTilemaps(void)
{
    FreeAllOverworldWindowBuffers();
    Free(gBGTilemapBuffers3);
    Free(gBGTilemapBuffers2);
    Free(gBGTilemapBuffers1);
    gBGTilemapBuffers3 = gBGTilemapBuffers2 = gBGTilemapBuffers1 = nullptr;
}

void InitOverworldGraphicsRegisters(void)
{
    ClearScheduledBgCopiesToVram();
    ResetTempTileDataBuffers();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    SetGpuReg(REG_OFFSET_WININ, 0x1F1F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x0101);
    SetGpuReg(REG_OFFSET_WIN0H, 0x00FF);
    SetGpuReg(REG_OFFSET_WIN0V, 0x00FF);
    SetGpuReg(REG_OFFSET_WIN1H, 0xFFFF);
    SetGpuReg(REG_OFFSET_WIN1V, 0xFFFF);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x1040);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x070D);
    ScheduleBgCopyTilemapToVram(1);
    ScheduleBgCopyTilemapToVram(2);
    ScheduleBgCopyTilemapToVram(3);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x7060);
    for (u8 layer = 0; layer < 4; layer++)
    {
        ShowBg(layer);
        ChangeBgX(layer, 0, BG_COORD_SET);
        ChangeBgY(layer, 0, BG_COORD_SET);
    }
}

void InitCurrentFlashLevelScanlineEffect(void)
{
    u8 flashLevel = gSaveBlock1Ptr->flashLevel;
    if (flashLevel == 0)
        return;
    WriteFlashScanlineEffectBuffer(flashLevel);
    ScanlineEffectParams params = {&gPcIo[REG_OFFSET_WIN0H], 0xA2600001, 1, 0};
    ScanlineEffect_SetParams(params);
}

void InitViewGraphics(void)
{
    InitCurrentFlashLevelScanlineEffect();
    InitOverworldGraphicsRegisters();
    move_tilemap_camera_to_upper_left_corner();
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    CopyMapTilesetsToVram(layout);
    LoadMapTilesetPalettes(layout);
    DrawWholeMapView();
    InitTilesetAnimations();
}

void ResumeMap(bool8 inLink)
{
    ResetTasks();
    ResetSpriteData();
    ResetPaletteFade();
    ScanlineEffect_Clear();
    ResetAllPicSprites();
    ResetCameraUpdateInfo();
    InstallCameraPanAheadCallback();
    InitObjectEventPalettes(inLink ? 1 : 0);
    FieldEffectActiveListClear();
    StartWeather();
    ResumePausedWeather();
    if (!inLink)
        SetUpFieldTasks();
    RunOnResumeMapScript();
}

static void InitObjectEventsWithoutPlayer(void)
{
    gTotalCameraPixelOffsetX = 0;
    gTotalCameraPixelOffsetY = 0;
    ResetObjectEvents();
}

void InitObjectEventsLocal(void)
{
    InitObjectEventsWithoutPlayer();
    u16 x, y;
    GetCameraFocusCoords(&x, &y);
    const InitialPlayerAvatarState *state = GetInitialPlayerAvatarState();
    InitPlayerAvatar((s16)x, (s16)y, state->direction, gSaveBlock2Ptr->playerGender);
    SetPlayerAvatarTransitionFlags(state->transitionFlags);
    ResetInitialPlayerAvatarState();
    TrySpawnObjectEvents(0, 0);
    TryRunOnWarpIntoMapScript();
}

void InitObjectEventsLink(void)
{
    InitObjectEventsWithoutPlayer();
    TrySpawnObjectEvents(0, 0);
    TryRunOnWarpIntoMapScript();
}

void ReloadObjectsAndRunReturnToFieldMapScript(void)
{
    SpawnObjectEventsOnReturnToField(0, 0);
    RunOnReturnToFieldMapScript();
}

// The camera follows the avatar: its object is the tracked one (its steps
// stop where the camera cannot go), and the camera's callback its sprite.
void SetCameraToTrackPlayer(void)
{
    if (ObjectEvent *avatar = PlayerAvatarObject())
        avatar->trackedByCamera = TRUE;
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

void SetCameraToTrackGuestPlayer(void)
{
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

void SetCameraToTrackGuestPlayer_2(void)
{
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
}

void OffsetCameraFocusByLinkPlayerId(void)
{
    u16 x, y;
    GetCameraFocusCoords(&x, &y);
    SetCameraFocusCoords((u16)(x + gLocalLinkPlayerId), y);
}

// --- The loads ---

static void LoadFlashAndGraphicsRegisters(void)
{
    InitCurrentFlashLevelScanlineEffect();
    InitOverworldGraphicsRegisters();
}

static bool8 LoadTilesetStep(u8 *state, u8 kind)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    switch (kind)
    {
    case 0:
        CopyPrimaryTilesetToVram(layout);
        break;
    case 1:
        CopySecondaryTilesetToVram(layout);
        break;
    default:
        if (FreeTempTileDataBuffersIfPossible() == TRUE)
            return FALSE;
        LoadMapTilesetPalettes(layout);
        break;
    }
    (*state)++;
    return FALSE;
}

bool8 LoadMapInStepsLocal(u8 *state, bool8 inLink)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        LoadMapFromWarp(inLink);
        (*state)++;
        break;
    case 1:
        QuestLog_InitPalettesBackup();
        (*state)++;
        break;
    case 2:
        ResumeMap(inLink);
        (*state)++;
        break;
    case 3:
        if (QuestLog_ShouldEndSceneOnMapChange() == TRUE)
            return TRUE;
        (*state)++;
        break;
    case 4:
        InitObjectEventsLocal();
        SetCameraToTrackPlayer();
        if (gQuestLogState != QL_STATE_PLAYBACK)
        {
            QuestLog_CheckDepartingIndoorsMap();
            QuestLog_TryRecordDepartedLocation();
        }
        SetHelpContextForMap();
        (*state)++;
        break;
    case 5:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 6:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 7:
        return LoadTilesetStep(state, 0);
    case 8:
        return LoadTilesetStep(state, 1);
    case 9:
        return LoadTilesetStep(state, 2);
    case 10:
        DrawWholeMapView();
        (*state)++;
        break;
    case 11:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 12:
    {
        u8 section = gMapHeader.regionMapSectionId;
        if (GetLastUsedWarpMapSectionId() != section && MapHasPreviewScreen_HandleQLState2(section, 1) == TRUE)
        {
            MapPreview_LoadGfx(section);
            MapPreview_StartForestTransition(section);
        }
        else if (gMapHeader.showMapName == 1)
        {
            ShowMapNamePopup(FALSE);
        }
        (*state)++;
        break;
    }
    case 13:
        if (RunFieldCallback())
            (*state)++;
        break;
    case 14:
        return TRUE;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 LoadMapInStepsLink(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        (*state)++;
        break;
    case 1:
        LoadMapFromWarp(TRUE);
        (*state)++;
        break;
    case 2:
        ResumeMap(TRUE);
        (*state)++;
        break;
    case 3:
        OffsetCameraFocusByLinkPlayerId();
        InitObjectEventsLink();
        SpawnLinkPlayers();
        SetCameraToTrackGuestPlayer();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 4:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 5:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 6:
        return LoadTilesetStep(state, 0);
    case 7:
        return LoadTilesetStep(state, 1);
    case 8:
        return LoadTilesetStep(state, 2);
    case 9:
        DrawWholeMapView();
        (*state)++;
        break;
    case 10:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 11:
        if (gWirelessCommType != 0)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        (*state)++;
        break;
    case 12:
        if (RunFieldCallback())
            (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 ReturnToFieldLocal(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        QuestLog_InitPalettesBackup();
        ResumeMap(FALSE);
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackPlayer();
        (*state)++;
        break;
    case 1:
        (*state)++;
        break;
    case 2:
        InitViewGraphics();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 3:
        if (RunFieldCallback())
            (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 ReturnToFieldLink(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        (*state)++;
        break;
    case 1:
        QuestLog_InitPalettesBackup();
        ResumeMap(TRUE);
        (*state)++;
        break;
    case 2:
        CreateLinkPlayerSprites();
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackGuestPlayer_2();
        SetHelpContextForMap();
        (*state)++;
        break;
    case 3:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 4:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 5:
        return LoadTilesetStep(state, 0);
    case 6:
        return LoadTilesetStep(state, 1);
    case 7:
        return LoadTilesetStep(state, 2);
    case 8:
        DrawWholeMapView();
        (*state)++;
        break;
    case 9:
        InitTilesetAnimations();
        (*state)++;
        break;
    case 10:
        (*state)++;
        break;
    case 11:
        if (gWirelessCommType != 0)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        (*state)++;
        break;
    case 12:
        if (RunFieldCallback())
            (*state)++;
        break;
    case 13:
        SetFieldVBlankCallback();
        (*state)++;
        return TRUE;
    default:
        return TRUE;
    }
    return FALSE;
}

bool8 LoadMap_QLPlayback(u8 *state)
{
    switch (*state)
    {
    case 0:
        InitOverworldBgs();
        FieldClearVBlankHBlankCallbacks();
        QuestLog_InitPalettesBackup();
        QL_CopySaveState();
        QL_ResetPartyAndPC();
        if (GetQuestLogStartType() == 2)
        {
            gExitStairsMovementDisabled = FALSE;
            LoadMapFromWarp(FALSE);
        }
        else
        {
            gExitStairsMovementDisabled = TRUE;
            QL_LoadMapNormal();
        }
        (*state)++;
        break;
    case 1:
        QL_InitSceneObjectsAndActions();
        (*state)++;
        break;
    case 2:
        ResumeMap(FALSE);
        (*state)++;
        break;
    case 3:
        ReloadObjectsAndRunReturnToFieldMapScript();
        SetCameraToTrackPlayer();
        (*state)++;
        break;
    case 4:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 5:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 6:
        return LoadTilesetStep(state, 0);
    case 7:
        return LoadTilesetStep(state, 1);
    case 8:
        return LoadTilesetStep(state, 2);
    case 9:
        DrawWholeMapView();
        (*state)++;
        break;
    case 10:
        InitTilesetAnimations();
        QL_TryStopSurfing();
        (*state)++;
        break;
    default:
        return RunFieldCallback();
    }
    return FALSE;
}

// A whole load in one call: a step that leaves the counter unchanged costs
// a frame.
static void RunLoadToEnd(u8 *state, bool8 (*step)(u8 *state, bool8 inLink), bool8 inLink)
{
    for (;;)
    {
        u8 before = *state;
        if (step(state, inLink))
            return;
        if (*state == before)
            PcWaitForInterrupt(1);
    }
}

static bool8 LocalStep(u8 *state, bool8 inLink)
{
    return LoadMapInStepsLocal(state, inLink);
}

static bool8 QuestLogStep(u8 *state, bool8 inLink)
{
    (void)inLink;
    return LoadMap_QLPlayback(state);
}

void DoMapLoadLoop(u8 *state)
{
    RunLoadToEnd(state, LocalStep, FALSE);
}

void DoLoadMap_QLPlayback(u8 *state)
{
    RunLoadToEnd(state, QuestLogStep, FALSE);
}

static void EnterOverworld(void)
{
    SetFieldVBlankCallback();
    SetMainCallback1(CB1_Overworld);
    SetMainCallback2(CB2_Overworld);
}

// --- Entry callbacks ---

void CB2_NewGame(void)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    NewGameInitData();
    ResetInitialPlayerAvatarState();
    PlayTimeCounter_Start();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    gFieldCallback = FieldCB_WarpExitFadeFromBlack;
    gFieldCallback2 = nullptr;
    PcTravelNewGame();
    DoMapLoadLoop(&gMain.state);
    EnterOverworld();
}

void CB2_WhiteOut(void)
{
    if (++gMain.state < 120)
        return;
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    RunScriptImmediately(EventScript_ResetEliteFourEnd);
    RemoveMoney(&gSaveBlock1Ptr->money, ComputeWhiteOutMoneyLoss());
    HealPlayerParty();
    Overworld_ResetStateAfterTeleport();
    SetWhiteoutRespawnWarpAndHealerNpc(&sWarpDestinationForWhiteOut);
    SetWarpDestination(sWarpDestinationForWhiteOut.mapGroup, sWarpDestinationForWhiteOut.mapNum, -1,
                       (s8)sWarpDestinationForWhiteOut.x, (s8)sWarpDestinationForWhiteOut.y);
    ApplyCurrentWarp();
    LoadCurrentMapData();
    SetPlayerCoordsFromWarp();
    SetInitialPlayerAvatarStateWithDirection(DIR_NORTH);
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    gFieldCallback = FieldCB_RushInjuredCritterToCenter;
    sWhiteOutLoadState = 0;
    DoMapLoadLoop(&sWhiteOutLoadState);
    QuestLog_CutRecording();
    EnterOverworld();
}

void CB2_LoadMap(void)
{
    FieldClearVBlankHBlankCallbacks();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_DoChangeMap);
    gMain.savedCallback = CB2_LoadMap2;
}

void CB2_LoadMap2(void)
{
    DoMapLoadLoop(&gMain.state);
    if (QuestLog_ShouldEndSceneOnMapChange() == TRUE)
    {
        QuestLog_AdvancePlayhead_();
        return;
    }
    EnterOverworld();
}

void CB2_ReturnToFieldLocal(void)
{
    if (ReturnToFieldLocal(&gMain.state))
    {
        SetFieldVBlankCallback();
        SetMainCallback2(CB2_Overworld);
    }
}

void CB2_ReturnToFieldLink(void)
{
    if (gMain.callback1 == CB1_UpdateLinkState)
    {
        if (Overworld_LinkRecvQueueLengthMoreThan2())
            return;
    }
    if (ReturnToFieldLink(&gMain.state))
        SetMainCallback2(CB2_Overworld);
}

void CB2_ReturnToField(void)
{
    if (IsUpdateLinkStateCBActive() == TRUE)
    {
        SetMainCallback2(CB2_ReturnToFieldLink);
    }
    else
    {
        FieldClearVBlankHBlankCallbacks();
        SetMainCallback2(CB2_ReturnToFieldLocal);
    }
}

void CB2_ReturnToFieldWithOpenMenu(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback2 = FieldCB_ReturnToFieldOpenStartMenu;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldContinueScript(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ContinueScript;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldContinueScriptPlayMapMusic(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldFromDiploma(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_WarpExitFadeFromBlack;
    CB2_ReturnToField();
}

void CB2_ReturnToFieldFromMultiplayer(void)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    gFieldCallback = gWirelessCommType != 0 ? FieldCB_ReturnToFieldWirelessLink : FieldCB_ReturnToFieldCableLink;
    SetMainCallback1(CB1_UpdateLinkState);
    ResetAllMultiplayerState();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    CB2_ReturnToField();
}

void CB2_LoadMapOnReturnToFieldCableClub(void)
{
    if (LoadMapInStepsLink(&gMain.state))
    {
        SetFieldVBlankCallback();
        SetMainCallback1(CB1_UpdateLinkState);
        ResetAllMultiplayerState();
        SetMainCallback2(CB2_Overworld);
    }
}

void CB2_ReturnToFieldCableClub(void)
{
    FieldClearVBlankHBlankCallbacks();
    gFieldCallback = FieldCB_ReturnToFieldWirelessLink;
    SetMainCallback2(CB2_LoadMapOnReturnToFieldCableClub);
}

void FieldCB_ShowMapNameOnContinue(void)
{
    if (gMapHeader.showMapName == 1)
        ShowMapNamePopup(FALSE);
    FieldCB_WarpExitFadeFromBlack();
}

static void ContinueSavedGame(bool8 fromQuestLog)
{
    FieldClearVBlankHBlankCallbacks();
    StopMapMusic();
    ResetSafariZoneFlag();
    LoadSaveblockMapHeader();
    LoadSaveblockObjEventScripts();
    UnfreezeObjectEvents();
    Overworld_ResetStateOnContinue();
    InitMapFromSavedGame();
    PlayTimeCounter_Start();
    ScriptContext_Init();
    if (!fromQuestLog)
    {
        UnlockPlayerFieldControls();
        gExitStairsMovementDisabled = TRUE;
        gFieldCallback2 = nullptr;
    }
    else
    {
        gExitStairsMovementDisabled = TRUE;
    }
    if (UseContinueGameWarp() == TRUE)
    {
        ClearContinueGameWarpStatus();
        SetWarpDestinationToContinueGameWarp();
        ApplyCurrentWarp();
        LoadCurrentMapData();
        SetPlayerCoordsFromWarp();
        SetMainCallback2(CB2_LoadMap);
        return;
    }
    if (!fromQuestLog)
        gFieldCallback = FieldCB_ShowMapNameOnContinue;
    SetMainCallback1(CB1_Overworld);
    FieldClearVBlankHBlankCallbacks();
    SetMainCallback2(CB2_ReturnToFieldLocal);
}

void CB2_ContinueSavedGame(void)
{
    ContinueSavedGame(FALSE);
}

void CB2_EnterFieldFromQuestLog(void)
{
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_QUEST_LOG;
    ContinueSavedGame(TRUE);
}

void CB2_LoadMapForQLPlayback(void)
{
    DoLoadMap_QLPlayback(&gMain.state);
    EnterOverworld();
}

void CB2_SetUpOverworldForQLPlaybackWithWarpExit(void)
{
    FieldClearVBlankHBlankCallbacks();
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_GRAYSCALE;
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_DoChangeMap);
    gMain.savedCallback = CB2_LoadMapForQLPlayback;
}

void CB2_SetUpOverworldForQLPlayback(void)
{
    FieldClearVBlankHBlankCallbacks();
    gGlobalFieldTintMode = GLOBAL_FIELD_TINT_GRAYSCALE;
    LoadSaveblockMapHeader();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback1(nullptr);
    SetMainCallback2(CB2_LoadMapForQLPlayback);
}

// Unused forwarders.
void ResetSafariZoneFlag_(void)
{
    ResetSafariZoneFlag();
}

void MoveSaveBlocks_ResetHeap_(void)
{
    MoveSaveBlocks_ResetHeap();
}

// --- Credits scroll scenes ---

#define CREDITS_CMD_END_FB 0xFB
#define CREDITS_CMD_SKIP_FC 0xFC
#define CREDITS_CMD_END_FD 0xFD
#define CREDITS_CMD_SKIP_FE 0xFE
#define CREDITS_CMD_FADE_FF 0xFF

static void Task_OvwldCredits_WaitFade(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    CleanupOverworldWindowsAndTilemaps();
    SetMainCallback2(CB2_LoadMap);
    DestroyTask(taskId);
}

void Task_OvwldCredits_FadeOut(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_OvwldCredits_WaitFade;
}

static void StopCreditsPan(CameraObject *camera)
{
    camera->movementSpeedX = 0;
    camera->movementSpeedY = 0;
    camera->callback = nullptr;
}

void CameraCB_CreditsPan(CameraObject *camera)
{
    const CreditsOverworldCmd *script = sCreditsOverworld_Script;
    if (script == nullptr)
    {
        StopCreditsPan(camera);
        return;
    }
    if (sCreditsOverworld_CmdLength == 0)
    {
        sCreditsOverworld_CmdIndex++;
        // A script that runs past its place ends the pan.
        if ((u32)sCreditsOverworld_CmdIndex >= sCreditsOverworld_CmdCount)
        {
            StopCreditsPan(camera);
            return;
        }
        const CreditsOverworldCmd &cmd = script[sCreditsOverworld_CmdIndex];
        switch (cmd.unk_0)
        {
        case CREDITS_CMD_END_FB:
        case CREDITS_CMD_END_FD:
            StopCreditsPan(camera);
            return;
        case CREDITS_CMD_SKIP_FC:
        case CREDITS_CMD_SKIP_FE:
            return;
        case CREDITS_CMD_FADE_FF:
            StopCreditsPan(camera);
            CreateTask(Task_OvwldCredits_FadeOut, 0);
            return;
        default:
            camera->movementSpeedX = cmd.unk_0;
            camera->movementSpeedY = cmd.unk_2;
            sCreditsOverworld_CmdLength = cmd.unk_4;
            break;
        }
    }
    else if (script[sCreditsOverworld_CmdIndex].unk_0 == CREDITS_CMD_FADE_FF)
    {
        camera->movementSpeedX = 0;
        camera->movementSpeedY = 0;
    }
    sCreditsOverworld_CmdLength--;
}

bool8 FieldCB2_Credits_WaitFade(void)
{
    return gPaletteFade.active ? TRUE : FALSE;
}

bool8 MapLdr_Credits(void)
{
    u8 *state = &gMain.state;
    switch (*state)
    {
    case 0:
        InitOverworldBgs_NoResetHeap();
        LoadMapFromWarp(FALSE);
        (*state)++;
        break;
    case 1:
        ScanlineEffect_Clear();
        ResetAllPicSprites();
        ResetCameraUpdateInfo();
        InstallCameraPanAheadCallback();
        FieldEffectActiveListClear();
        StartWeather();
        ResumePausedWeather();
        SetUpFieldTasks();
        RunOnResumeMapScript();
        (*state)++;
        break;
    case 2:
        LoadFlashAndGraphicsRegisters();
        (*state)++;
        break;
    case 3:
        move_tilemap_camera_to_upper_left_corner();
        (*state)++;
        break;
    case 4:
        return LoadTilesetStep(state, 0);
    case 5:
        return LoadTilesetStep(state, 1);
    case 6:
        return LoadTilesetStep(state, 2);
    case 7:
        DrawWholeMapView();
        (*state)++;
        break;
    case 8:
        InitTilesetAnimations();
        gPaletteFade.bufferTransferDisabled = FALSE;
        FadeSelectedPals(0, 0, 0x3FFFFFFF);
        (*state)++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

static bool8 SetUpScrollSceneForCredits(u8 *state)
{
    const CreditsOverworldCmd *script = sCreditsOverworld_Script;
    switch (*state)
    {
    case 0:
        sCreditsOverworld_CmdIndex = 0;
        sCreditsOverworld_CmdLength = 0;
        (*state)++;
        return FALSE;
    case 1:
        if (script == nullptr || sCreditsOverworld_CmdCount < 2)
            return TRUE;
        SetWarpDestination((s8)script[0].unk_2, (s8)script[0].unk_4, -1, (s8)script[1].unk_0, (s8)script[1].unk_2);
        sCreditsOverworld_CmdLength = script[1].unk_4;
        sCreditsOverworld_CmdIndex = 1;
        ApplyCurrentWarp();
        LoadCurrentMapData();
        SetPlayerCoordsFromWarp();
        gPaletteFade.bufferTransferDisabled = TRUE;
        ScriptContext_Init();
        UnlockPlayerFieldControls();
        gMain.state = 0;
        SetMainCallback1(nullptr);
        gFieldCallback2 = FieldCB2_Credits_WaitFade;
        (*state)++;
        return FALSE;
    case 2:
        if (MapLdr_Credits())
            (*state)++;
        return FALSE;
    case 3:
        gFieldCamera.callback = CameraCB_CreditsPan;
        SetFieldVBlankCallback();
        *state = 0;
        return TRUE;
    default:
        return TRUE;
    }
}

bool8 Overworld_DoScrollSceneForCredits(u8 *state, const CreditsOverworldCmd *script, u32 scriptLength, u8 tintMode)
{
    sCreditsOverworld_Script = script;
    sCreditsOverworld_CmdCount = script != nullptr ? scriptLength : 0;
    gGlobalFieldTintMode = tintMode;
    return SetUpScrollSceneForCredits(state);
}

void Overworld_CreditsMainCB(void)
{
    bool8 fading = gPaletteFade.active != 0;
    if (fading)
        SetVBlankCallback(nullptr);
    RunTasks();
    AnimateSprites();
    CameraUpdateNoObjectRefresh();
    UpdateCameraPanning();
    BuildOamBuffer();
    UpdatePaletteFade();
    UpdateTilesetAnimations();
    DoScheduledBgTilemapCopiesToVram();
    if (fading)
        SetFieldVBlankCallback();
}
