// The development cartridge's maps: the layouts read from world/maps.txt,
// the map headers and groups, the events (people, warps, signs), the
// connection between the town and the route, the heal location with the
// white-out's respawn, the map names, and the number tables the field
// reads.
#include <cstdlib>
#include <cstring>
#include <string>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/field_weather.h"
#include "field/object_ground_effects.h"
#include "frontend/main_menu.h"
#include "frontend/region_map.h"
#include "overworld/field_input.h"
#include "overworld/field_screen_effect.h"
#include "overworld/fieldmap.h"
#include "overworld/heal_location.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/trainer_see.h"
#include "pc_addr.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

static const char kMapsSource[] =
#include "world/maps.txt"
    ;

// --- The maps ---

struct MapEntry
{
    const char *layout;   // its name in maps.txt
    u8 group, num;
    u8 mapType;
    u8 section;
    bool outdoor;
    u8 weather;   // the route's clouds pass over it; the town is sunny
};

// In layout order: layout id n + 1 is kMaps[n]; header n is kMaps[n] too.
static const MapEntry kMaps[] = {
    {"town", kOutdoorGroup, kTown, MAP_TYPE_TOWN, kSectionTown, true, WEATHER_SUNNY},
    {"route", kOutdoorGroup, kRoute, MAP_TYPE_ROUTE, kSectionRoute, true, WEATHER_SUNNY_CLOUDS},
    {"healhouse", kRoomGroup, kHealHouse, MAP_TYPE_INDOOR, kSectionTown, false, WEATHER_NONE},
    {"home", kRoomGroup, kHome, MAP_TYPE_INDOOR, kSectionTown, false, WEATHER_NONE},
    {"shop", kRoomGroup, kShop, MAP_TYPE_INDOOR, kSectionTown, false, WEATHER_NONE},
    {"pchouse", kRoomGroup, kPcHouse, MAP_TYPE_INDOOR, kSectionTown, false, WEATHER_NONE},
};
constexpr u32 kMapCount = sizeof(kMaps) / sizeof(kMaps[0]);
constexpr u16 kElevation = 3;

static u32 MapIndex(u8 group, u8 num)
{
    for (u32 i = 0; i < kMapCount; i++)
        if (kMaps[i].group == group && kMaps[i].num == num)
            return i;
    PcFatal("development cartridge: no map %u/%u", group, num);
}

static u16 Cell(char key, int line)
{
    u16 metatile;
    bool solid;
    if (!MetatileOfKey(key, &metatile, &solid))
        SourceError("maps.txt", line, "a key metatiles.txt does not give");
    return (u16)(metatile | ((solid ? 1 : 0) << MAPGRID_COLLISION_SHIFT) | (kElevation << MAPGRID_ELEVATION_SHIFT));
}

// Reads every layout of maps.txt into the cells and the layout records.
static void InstallLayouts()
{
    std::vector<SourceLine> lines = SourceLines(kMapsSource);
    bool found[kMapCount] = {};
    u32 cellsAt = 0;
    for (size_t i = 0; i < lines.size();)
    {
        std::vector<std::string> w = Words(lines[i].text);
        int line = lines[i].number;
        if (w.size() != 5 || w[0] != "layout" || w[4].size() != 1)
            SourceError("maps.txt", line, "expected: layout NAME WIDTH HEIGHT BORDER");
        u32 index = kMapCount;
        for (u32 m = 0; m < kMapCount; m++)
            if (w[1] == kMaps[m].layout)
                index = m;
        if (index == kMapCount || found[index])
            SourceError("maps.txt", line, "a layout no map uses, or one given twice");
        found[index] = true;
        int width = std::atoi(w[2].c_str()), height = std::atoi(w[3].c_str());
        if (width < 1 || height < 1 || width > 255 || height > 255 || i + 1 + (size_t)height > lines.size())
            SourceError("maps.txt", line, "a layout's size is 1-255 and its rows follow");
        u32 need = (u32)(width * height) + 4;
        if (cellsAt + need > MAP_CELLS_CAPACITY)
            SourceError("maps.txt", line, "the layouts overflow the map cells");
        for (int y = 0; y < height; y++)
        {
            const SourceLine &row = lines[i + 1 + (size_t)y];
            if ((int)row.text.size() != width)
                SourceError("maps.txt", row.number, "a row is not the layout's width");
            for (int x = 0; x < width; x++)
                gMapCells[cellsAt + (u32)(y * width + x)] = Cell(row.text[(size_t)x], row.number);
        }
        u32 borderAt = cellsAt + (u32)(width * height);
        for (u32 k = 0; k < 4; k++)
            gMapCells[borderAt + k] = Cell(w[4][0], line);
        MapLayout &layout = gMapLayoutRecords[index];
        layout.width = width;
        layout.height = height;
        layout.border = PcAddrOf(&gMapCells[borderAt]);
        layout.map = PcAddrOf(&gMapCells[cellsAt]);
        layout.primaryTileset = PcAddrOf(&gTilesets[0]);
        layout.secondaryTileset = 0;
        layout.borderWidth = 2;
        layout.borderHeight = 2;
        gMapLayouts[index] = PcAddrOf(&layout);
        cellsAt += need;
        i += 1 + (size_t)height;
    }
    for (u32 m = 0; m < kMapCount; m++)
        if (!found[m])
            PcFatal("development cartridge: world/maps.txt has no layout %s", kMaps[m].layout);
}

// --- Events ---

// Hands out consecutive records of an event object.
template <typename T, size_t N>
struct Records
{
    T(&table)
    [N];
    u32 next = 0;
    T *Take(u32 count, const char *what)
    {
        if (next + count > N)
            PcFatal("development cartridge: the maps' %s overflow their table", what);
        T *first = &table[next];
        next += count;
        return first;
    }
};

static ObjectEventTemplate Person(u8 localId, u8 graphicsId, s16 x, s16 y, u8 movementType, const char *script)
{
    ObjectEventTemplate t{};
    t.localId = localId;
    t.graphicsId = graphicsId;
    t.kind = OBJ_KIND_NORMAL;
    t.x = x;
    t.y = y;
    t.objUnion[0] = (u8)kElevation;
    t.objUnion[1] = movementType;
    t.script = ScriptAddr(script);
    return t;
}

static void InstallEvents()
{
    Records<ObjectEventTemplate, MAP_OBJECT_TEMPLATES_CAPACITY> objects{gMapObjectEventTemplates};
    Records<WarpEvent, MAP_WARPS_CAPACITY> warps{gMapWarpEvents};
    Records<BgEvent, MAP_BG_EVENTS_CAPACITY> signs{gMapBgEvents};

    // The town: a door into each room, the town's sign.
    MapEvents &town = gMapEvents[MapIndex(kOutdoorGroup, kTown)];
    WarpEvent *doors = warps.Take(4, "warps");
    for (u32 d = 0; d < 4; d++)
        doors[d] = WarpEvent{kTownDoors[d].x, kTownDoors[d].y, 0, 0, kTownDoors[d].room, kRoomGroup};
    town.warpCount = 4;
    town.warps = PcAddrOf(doors);
    BgEvent *townSign = signs.Take(1, "signs");
    *townSign = BgEvent{(u16)kTownSignX, (u16)kTownSignY, 0, BG_EVENT_PLAYER_FACING_ANY, {0, 0}, ScriptAddr("town_sign")};
    town.bgEventCount = 1;
    town.bgEvents = PcAddrOf(townSign);

    // The route: the trainer looking west over the path, the pair looking
    // west along the grass south of it, the meadow's warden, the route's
    // sign.
    MapEvents &route = gMapEvents[MapIndex(kOutdoorGroup, kRoute)];
    ObjectEventTemplate *trainer = objects.Take(3, "objects");
    *trainer = Person(kTrainerLocalId, OBJ_EVENT_GFX_LITTLE_BOY, kTrainerX, kTrainerY, kMovementFaceWest, "route_trainer");
    trainer->objUnion[4] = TRAINER_TYPE_NORMAL;
    trainer->objUnion[6] = kTrainerSight;
    trainer[1] = Person(kPairLocalId, OBJ_EVENT_GFX_LITTLE_BOY, kPairX, kPairY, kMovementFaceWest, "route_pair");
    trainer[1].objUnion[4] = TRAINER_TYPE_NORMAL;
    trainer[1].objUnion[6] = kPairSight;
    trainer[2] = Person(kWardenLocalId, kGfxClerk, kWardenX, kWardenY, kMovementFaceEast, "route_warden");
    route.objectEventCount = 3;
    route.objectEvents = PcAddrOf(trainer);
    BgEvent *routeSign = signs.Take(1, "signs");
    *routeSign =
        BgEvent{(u16)kRouteSignX, (u16)kRouteSignY, 0, BG_EVENT_PLAYER_FACING_ANY, {0, 0}, ScriptAddr("route_sign")};
    route.bgEventCount = 1;
    route.bgEvents = PcAddrOf(routeSign);

    // The rooms: the mat back out to the door of the town, and who is there.
    for (u32 d = 0; d < 4; d++)
    {
        MapEvents &room = gMapEvents[MapIndex(kRoomGroup, kTownDoors[d].room)];
        WarpEvent *mat = warps.Take(1, "warps");
        *mat = WarpEvent{kMatX, kMatY, 0, (u8)d, kTown, kOutdoorGroup};
        room.warpCount = 1;
        room.warps = PcAddrOf(mat);
        ObjectEventTemplate *person = nullptr;
        if (kTownDoors[d].room == kHealHouse)
        {
            person = objects.Take(1, "objects");
            *person = Person(kHealerLocalId, kGfxHealer, kHealerX, kHealerY, kMovementFaceSouth, "healer");
        }
        else if (kTownDoors[d].room == kShop)
        {
            person = objects.Take(1, "objects");
            *person = Person(kClerkLocalId, kGfxClerk, kClerkX, kClerkY, kMovementFaceSouth, "clerk");
        }
        else if (kTownDoors[d].room == kHome)
        {
            person = objects.Take(1, "objects");
            *person = Person(kBrotherLocalId, OBJ_EVENT_GFX_LITTLE_BOY, kBrotherX, kBrotherY, kMovementFaceEast,
                             "home_brother");
        }
        if (person != nullptr)
        {
            room.objectEventCount = 1;
            room.objectEvents = PcAddrOf(person);
        }
    }
}

// --- Headers, groups and connections ---

static void InstallHeaders()
{
    MapConnection *north = &gMapConnectionEntries[0];
    *north = MapConnection{CONNECTION_NORTH, {0, 0, 0}, (u32)kRouteOffset, kOutdoorGroup, kRoute, {0, 0}};
    MapConnection *south = &gMapConnectionEntries[1];
    *south = MapConnection{CONNECTION_SOUTH, {0, 0, 0}, (u32)-kRouteOffset, kOutdoorGroup, kTown, {0, 0}};
    gMapConnectionLists[0] = MapConnections{1, PcAddrOf(north)};
    gMapConnectionLists[1] = MapConnections{1, PcAddrOf(south)};

    for (u32 m = 0; m < kMapCount; m++)
    {
        const MapEntry &e = kMaps[m];
        MapHeader &h = gMapHeaders[m];
        h.mapLayout = PcAddrOf(&gMapLayoutRecords[m]);
        h.events = PcAddrOf(&gMapEvents[m]);
        h.mapScripts = 0;
        h.connections = e.group == kOutdoorGroup ? PcAddrOf(&gMapConnectionLists[e.num]) : 0;
        h.music = 0;
        h.mapLayoutId = (u16)(m + 1);
        h.regionMapSectionId = e.section;
        h.cave = 0;
        h.weather = e.weather;
        h.mapType = e.mapType;
        h.bikingAllowed = e.outdoor ? 1 : 0;
        h.allowEscaping = 0;
        h.allowRunning = 1;
        h.showMapName = e.outdoor ? 1 : 0;
        h.floorNum = 0;
        h.battleType = 0;
    }
    // Group lists: the outdoor maps, then the rooms, each in map number order.
    u32 at = 0;
    for (u8 group : {kOutdoorGroup, kRoomGroup})
    {
        u8 count = 0;
        gMapGroups[group] = PcAddrOf(&gMapGroupHeaders[at]);
        for (u8 num = 0;; num++)
        {
            u32 m = kMapCount;
            for (u32 i = 0; i < kMapCount; i++)
                if (kMaps[i].group == group && kMaps[i].num == num)
                    m = i;
            if (m == kMapCount)
                break;
            gMapGroupHeaders[at++] = PcAddrOf(&gMapHeaders[m]);
            count++;
        }
        gMapGroupSizes[group] = count;
    }
}

// --- Healing and names ---

static void InstallHealing()
{
    memset(sHealLocations, 0, sizeof(sHealLocations));
    memset(sWhiteoutRespawnHealCenterMapIdxs, 0, sizeof(sWhiteoutRespawnHealCenterMapIdxs));
    memset(sWhiteoutRespawnHealerNpcIds, 0, sizeof(sWhiteoutRespawnHealerNpcIds));
    const Door &healDoor = kTownDoors[0];
    sHealLocations[kHealLocation - 1] = HealLocation{(s8)kOutdoorGroup, (s8)kTown, healDoor.x, (s16)(healDoor.y + 1)};
    sWhiteoutRespawnHealCenterMapIdxs[kHealLocation - 1] = HealCenterMap{kRoomGroup, kHealHouse};
    sWhiteoutRespawnHealerNpcIds[kHealLocation - 1] = kHealerLocalId;
}

static void InstallMapNames()
{
    memset(sMapNames, 0, sizeof(sMapNames));
    sMapNames[kSectionTown - MAPSEC_FIRST] = ScriptAddr("name_town");
    sMapNames[kSectionRoute - MAPSEC_FIRST] = ScriptAddr("name_route");
}

// --- Number tables of the field ---

static void InstallNumberTables()
{
    // Metatile attributes: behaviour, terrain, two unused fields, encounter
    // type, one unused field, layer type, one unused bit.
    const u32 masks[METATILE_ATTRIBUTE_COUNT] = {0x000001FF, 0x00003E00, 0x0003C000, 0x00FC0000,
                                                 0x07000000, 0x18000000, 0x60000000, 0x80000000};
    const u8 shifts[METATILE_ATTRIBUTE_COUNT] = {0, 9, 14, 18, 24, 27, 29, 31};
    memcpy(sMetatileAttrMasks, masks, sizeof(masks));
    memcpy(sMetatileAttrShifts, shifts, sizeof(shifts));
    // Water one surfs on: ponds, fast, deep and ocean water, waterfalls, the
    // surface above diving water and the currents.
    memset(sBehaviorSurfable, 0, sizeof(sBehaviorSurfable));
    for (u32 b = 0x10; b <= 0x15; b++)
        sBehaviorSurfable[b] = 1;
    sBehaviorSurfable[0x19] = 1;
    for (u32 b = 0x50; b <= 0x53; b++)
        sBehaviorSurfable[b] = 1;
    // Terrain to tile bits: grass, water, waterfall (water too).
    memset(sTileBitAttributes, 0, sizeof(sTileBitAttributes));
    sTileBitAttributes[TILE_TERRAIN_GRASS] = 0x01;
    sTileBitAttributes[TILE_TERRAIN_WATER] = 0x02;
    sTileBitAttributes[TILE_TERRAIN_WATERFALL] = 0x06;
    const DirectionVector vectors[NUM_DIRECTION_VECTORS] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    memcpy(gDirectionToVectors, vectors, sizeof(vectors));
    // A white-out costs more money the more badges the player has.
    const u8 multipliers[NUM_BADGES + 1] = {2, 4, 6, 9, 12, 16, 20, 25, 30};
    for (u16 i = 0; i < NUM_BADGES; i++)
        sWhiteOutMoneyLossBadgeFlagIDs[i] = (u16)(FLAG_BADGE01_GET + i);
    memcpy(sWhiteOutMoneyLossMultipliers, multipliers, sizeof(multipliers));
    gMaxFlashLevel[0] = 4;
    const u16 radii[NUM_FLASH_LEVELS] = {200, 72, 64, 56, 48, 40};
    memcpy(sFlashLevelToRadius, radii, sizeof(radii));
    // The field's layers: text windows on layer 0 (tiles of block 2), the
    // map on 1-3 with layer 1 in front.
    const u8 mapBase[4] = {31, 29, 28, 30};
    for (u16 bg = 0; bg < 4; bg++)
    {
        sOverworldBgTemplates[bg] = BgTemplate{};
        sOverworldBgTemplates[bg].bg = bg;
        sOverworldBgTemplates[bg].charBaseIndex = bg == 0 ? 2 : 0;
        sOverworldBgTemplates[bg].mapBaseIndex = mapBase[bg];
        sOverworldBgTemplates[bg].priority = bg;
    }
    // The world has one ground level: people at every height draw in front
    // of the map's middle and lowest layers and behind its upper layer and
    // the text windows (priority 2 against the layers' 0-3 above).
    memset(sElevationToPriority, 2, sizeof(sElevationToPriority));
}

void InstallMaps(int edition)
{
    (void)edition;   // both editions share the region
    memset(gMapGroups, 0, sizeof(gMapGroups));
    memset(gMapGroupSizes, 0, sizeof(gMapGroupSizes));
    memset(gMapGroupHeaders, 0, sizeof(gMapGroupHeaders));
    memset(gMapHeaders, 0, sizeof(gMapHeaders));
    memset(gMapLayouts, 0, sizeof(gMapLayouts));
    memset(gMapEvents, 0, sizeof(gMapEvents));
    memset(gMapObjectEventTemplates, 0, sizeof(gMapObjectEventTemplates));
    memset(gMapWarpEvents, 0, sizeof(gMapWarpEvents));
    memset(gMapCoordEvents, 0, sizeof(gMapCoordEvents));
    memset(gMapBgEvents, 0, sizeof(gMapBgEvents));
    memset(gMapConnectionLists, 0, sizeof(gMapConnectionLists));
    memset(gMapConnectionEntries, 0, sizeof(gMapConnectionEntries));
    memset(gMapLayoutRecords, 0, sizeof(gMapLayoutRecords));
    memset(gMapCells, 0, sizeof(gMapCells));
    InstallLayouts();
    InstallEvents();
    InstallHeaders();
    InstallHealing();
    InstallMapNames();
    InstallNumberTables();
}

}   // namespace devcart_world
