// The hand-made field world: its records written into the game's map data
// objects by one setter.
#include "field_world.h"

#include <cstring>

#include "constants/field.h"
#include "overworld/cable_club.h"
#include "overworld/field_camera.h"
#include "overworld/field_screen_effect.h"
#include "overworld/heal_location.h"
#include "overworld/metatile_behavior.h"
#include "pc_addr.h"
#include "system/save_blocks.h"
#include "pc_asset.h"
#include "battle/safari_zone.h"
#include "script/script_asm.h"

namespace field_world {

// Builds a world of three small maps by writing straight into the game's own data arrays.
// InstallFieldWorld clears those arrays and then fills tilesets, layouts, events, connections,
// headers and number tables, in which the records refer to one another through PcAddrOf addresses
// of fixed array slots. Slots 0, 1 and 2 of the layout, event and header arrays stand for maps A,
// B and C throughout, so an index must mean the same map in each. InstallSafariScripts is a
// separate step that InstallFieldWorld does not run.
u8 kScriptSign[4] = {0x01, 0x02, 0x03, 0x02};
PC_GAME_RECORD(kScriptSign);
u8 kScriptCoord[4] = {0x01, 0x04, 0x05, 0x02};
PC_GAME_RECORD(kScriptCoord);
u8 kScriptNpcA[4] = {0x01, 0x06, 0x07, 0x02};
PC_GAME_RECORD(kScriptNpcA);
u8 kScriptTargetC[4] = {0x01, 0x08, 0x09, 0x02};
PC_GAME_RECORD(kScriptTargetC);
u8 kScriptClone[4] = {0x01, 0x0A, 0x0B, 0x02};
PC_GAME_RECORD(kScriptClone);

// Gives the metatile of a cell by a formula, so a cell's expected value can be worked out from its
// position. On map A cell (3, 4) is (3 + 8) % 8 = 3, and on map B cell (3, 6) is the secondary
// tileset's metatile 1. Any other map gets 12 to 15. Coordinates must not be negative, as the
// remainder would be too.
u16 CellId(u8 map, s32 x, s32 y)
{
    switch (map)
    {
    case kMapA:
        return (x == 5 && y == 5) ? kMetatileDoor : (u16)((x + 2 * y) % 8);
    case kMapB:
        return (u16)(NUM_METATILES_IN_PRIMARY + (x + y) % 8);
    default:
        return (u16)(12 + (x + y) % 4);
    }
}

// Wraps bytes in the GBA's LZ77 format without compressing them, and returns the length written.
// That is 4 bytes of header and 9 for each started group of eight, so 10 bytes become 4 + 18 = 22
// and out must have room for that. The size field has 24 bits.
u32 Lz77Literal(const u8 *bytes, u32 size, u8 *out)
{
    u32 n = 0;
    out[n++] = 0x10;
    out[n++] = (u8)size;
    out[n++] = (u8)(size >> 8);
    out[n++] = (u8)(size >> 16);
    for (u32 i = 0; i < size; i += 8)
    {
        // A zero flag byte marks the next eight items as plain bytes, with no back references.
        out[n++] = 0;
        // The last group is filled up with zeros; the header's size tells the decoder where the
        // real data ends.
        for (u32 j = i; j < i + 8; j++)
            out[n++] = j < size ? bytes[j] : 0;
    }
    return n;
}

// Has to run before the other setters, as it wipes whole arrays. What they leave unwritten stays
// zero, which later code relies on: gMapEvents[1] is never filled, so map B has no events.
static void ClearMapData()
{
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
    memset(gTilesets, 0, sizeof(gTilesets));
    memset(gMapCells, 0, sizeof(gMapCells));
    memset(gTilesetTiles, 0, sizeof(gTilesetTiles));
    memset(gTilesetPalettes, 0, sizeof(gTilesetPalettes));
    memset(gTilesetMetatiles, 0, sizeof(gTilesetMetatiles));
    memset(gTilesetMetatileAttributes, 0, sizeof(gTilesetMetatileAttributes));
}

// Tile m has both pixels of each byte set to colour m % 15 + 1, so tile 16 is filled with 0x22.
// The colour is never 0, the transparent one, apart from the tiles cleared on purpose.
static void InstallTilesets()
{
    // Tile graphics: one flat colour per tile.
    for (u32 m = 0; m < kPrimaryMetatiles; m++)
        memset(&gTilesetTiles[kPrimaryTilesAt + m * TILESET_TILE_BYTES], (int)(((m % 15) + 1) * 0x11),
               TILESET_TILE_BYTES);
    // Static keeps this large buffer off the stack; it is cleared on each call because it outlives
    // them.
    static u8 secondaryPlain[(NUM_TILES_TOTAL - NUM_TILES_IN_PRIMARY) * TILESET_TILE_BYTES];
    memset(secondaryPlain, 0, sizeof(secondaryPlain));
    // The colour follows the tile's number in the combined set, NUM_TILES_IN_PRIMARY + k, and not
    // k alone.
    for (u32 k = 0; k < kSecondaryMetatiles; k++)
        memset(&secondaryPlain[k * TILESET_TILE_BYTES], (int)((((NUM_TILES_IN_PRIMARY + k) % 15) + 1) * 0x11),
               TILESET_TILE_BYTES);
    // Packed because the secondary tileset is marked compressed below; the primary one is stored
    // plain.
    Lz77Literal(secondaryPlain, sizeof(secondaryPlain), &gTilesetTiles[kSecondaryTilesAt]);

    // The blank layer-3 entry names primary tile 0x14: left transparent.
    memset(&gTilesetTiles[kPrimaryTilesAt + (BLANK_LAYER3_ENTRY & 0x3FF) * TILESET_TILE_BYTES], 0, TILESET_TILE_BYTES);

    // Metatiles: tile m in all eight entries.
    for (u32 m = 0; m < kPrimaryMetatiles; m++)
        for (u32 i = 0; i < METATILE_TILE_ENTRIES; i++)
            gTilesetMetatiles[m * METATILE_TILE_ENTRIES + i] = (u16)(m | ((m % 7) << 12));
    // Bits 12 and up of an entry choose the palette: primary metatiles use 0 to 6 and secondary
    // ones 7 to 12, so k = 8 gets palette 7 + 2 = 9.
    for (u32 k = 0; k < kSecondaryMetatiles; k++)
        for (u32 i = 0; i < METATILE_TILE_ENTRIES; i++)
            gTilesetMetatiles[kSecondaryMetatilesAt + k * METATILE_TILE_ENTRIES + i] =
                (u16)((NUM_TILES_IN_PRIMARY + k) | ((7 + k % 6) << 12));

    // Palettes.
    for (u32 p = 0; p < NUM_PALS_TOTAL; p++)
        for (u32 c = 0; c < 16; c++)
        {
            // Both tilesets get a full set of palettes, including the rows that only the other
            // one's metatiles use.
            gTilesetPalettes[kPrimaryPalettesAt + p * 16 + c] = PrimaryColor(p, c);
            gTilesetPalettes[kSecondaryPalettesAt + p * 16 + c] = SecondaryColor(p, c);
        }
    // Holds just the six secondary palettes, so its first row is palette 7. The 192 bytes become
    // 220 once wrapped, which takes 110 u16 entries from kCompressedPalettesAt on.
    u16 compressed[6 * 16];
    for (u32 p = 0; p < 6; p++)
        for (u32 c = 0; c < 16; c++)
            compressed[p * 16 + c] = SecondaryColor(7 + p, c);
    Lz77Literal(reinterpret_cast<const u8 *>(compressed), sizeof(compressed),
                reinterpret_cast<u8 *>(&gTilesetPalettes[kCompressedPalettesAt]));

    // Attributes.
    auto word = [](u32 m, u8 behavior) {
        // The fields vary with m at different periods, so neighbouring metatiles differ. For m = 5
        // the parts are 1 << 9, 2 << 24 and 2 << 29, giving 0x42000200 with the behavior in the
        // low bits.
        return (u32)behavior | ((m % 4) << 9) | ((m % 3) << 24) | ((m % 3) << 29);
    };
    for (u32 m = 0; m < kPrimaryMetatiles; m++)
        gTilesetMetatileAttributes[m] = word(m, kPrimaryBehaviors[m]);
    // The pattern goes on from the combined metatile number, while the storage index starts again
    // at kSecondaryAttributesAt.
    for (u32 k = 0; k < kSecondaryMetatiles; k++)
        gTilesetMetatileAttributes[kSecondaryAttributesAt + k] = word(NUM_METATILES_IN_PRIMARY + k, kSecondaryBehaviors[k]);

    Tileset &primary = gTilesets[0];
    primary.isCompressed = FALSE;
    primary.isSecondary = 0;
    primary.tiles = PcAddrOf(&gTilesetTiles[kPrimaryTilesAt]);
    primary.palettes = PcAddrOf(&gTilesetPalettes[kPrimaryPalettesAt]);
    primary.metatiles = PcAddrOf(&gTilesetMetatiles[0]);
    primary.metatileAttributes = PcAddrOf(&gTilesetMetatileAttributes[0]);
    Tileset &secondary = gTilesets[1];
    secondary.isCompressed = TRUE;
    secondary.isSecondary = 1;
    secondary.tiles = PcAddrOf(&gTilesetTiles[kSecondaryTilesAt]);
    secondary.palettes = PcAddrOf(&gTilesetPalettes[kSecondaryPalettesAt]);
    secondary.metatiles = PcAddrOf(&gTilesetMetatiles[kSecondaryMetatilesAt]);
    secondary.metatileAttributes = PcAddrOf(&gTilesetMetatileAttributes[kSecondaryAttributesAt]);
    // A variant of the secondary tileset that shares its tiles, metatiles and attributes but has
    // packed palettes. It is copied after the secondary record is complete, and InstallLayout
    // gives it to no map.
    gTilesets[2] = secondary;
    gTilesets[2].isSecondary = 2;
    gTilesets[2].palettes = PcAddrOf(&gTilesetPalettes[kCompressedPalettesAt]);
}

// Fills one layout and the cells behind it. The border lies right after the cells, so a 10 by 8
// map would use entries 0 to 79 from cellsAt and 80 to 83 for the border. The start offsets of the
// maps must leave width * height + 4 entries each, or one map overwrites the next.
static void InstallLayout(u32 index, u8 map, s32 width, s32 height, u32 cellsAt, const u16 *border)
{
    for (s32 y = 0; y < height; y++)
        for (s32 x = 0; x < width; x++)
            gMapCells[cellsAt + x + y * width] = (u16)(CellId(map, x, y) | (kElevation << MAPGRID_ELEVATION_SHIFT));
    u32 borderAt = cellsAt + (u32)(width * height);
    // Four entries make the 2 by 2 border announced below; border must point to at least that
    // many.
    memcpy(&gMapCells[borderAt], border, 4 * sizeof(u16));
    MapLayout &layout = gMapLayoutRecords[index];
    layout.width = width;
    layout.height = height;
    layout.border = PcAddrOf(&gMapCells[borderAt]);
    layout.map = PcAddrOf(&gMapCells[cellsAt]);
    layout.primaryTileset = PcAddrOf(&gTilesets[0]);
    layout.secondaryTileset = PcAddrOf(&gTilesets[1]);
    layout.borderWidth = 2;
    layout.borderHeight = 2;
    gMapLayouts[index] = PcAddrOf(&layout);
}

static void InstallEvents()
{
    // Map A's templates start at slot 0 and map C's at slot 8, and the warps are split the same
    // way.
    ObjectEventTemplate *t = gMapObjectEventTemplates;
    // A: a character and a clone of C's template 1.
    t[0] = ObjectEventTemplate{};
    t[0].localId = kNpcALocalId;
    t[0].graphicsId = 3;
    t[0].x = 4;
    t[0].y = 9;
    t[0].objUnion[0] = 3;   // elevation
    t[0].objUnion[1] = 1;   // movement type
    t[0].script = PcAddrOf(kScriptNpcA);
    t[1] = ObjectEventTemplate{};
    t[1].localId = kCloneLocalId;
    t[1].graphicsId = 0;
    // The kind changes what objUnion means: for a clone it names the target instead of elevation
    // and movement. The values set here lead to local id 1 on map C, which is t[8].
    t[1].kind = OBJ_KIND_CLONE;
    t[1].x = kCloneX;
    t[1].y = kCloneY;
    t[1].objUnion[0] = 1;        // target local id
    t[1].objUnion[4] = kMapC;    // target map number
    t[1].objUnion[6] = kGroup;   // target group
    t[1].script = PcAddrOf(kScriptClone);
    t[1].flagId = 0x99;
    // C: the clone's target.
    t[8] = ObjectEventTemplate{};
    t[8].localId = 1;
    t[8].graphicsId = kTargetGraphicsId;
    t[8].x = 2;
    t[8].y = 2;
    t[8].objUnion[0] = 3;
    t[8].objUnion[1] = 2;
    t[8].script = PcAddrOf(kScriptTargetC);
    t[8].flagId = kTargetFlag;

    // Stands on (5, 5), the one cell that CellId makes a door, and leads to map C.
    gMapWarpEvents[0] = WarpEvent{5, 5, 3, 0, kMapC, kGroup};
    // Map C's way out names no fixed map, only the dynamic one.
    gMapWarpEvents[8] = WarpEvent{3, 5, 0, 0, MAP_NUM_DYNAMIC, MAP_NUM_DYNAMIC};
    gMapCoordEvents[0] = CoordEvent{};
    gMapCoordEvents[0].x = 6;
    gMapCoordEvents[0].y = 6;
    gMapCoordEvents[0].elevation = 3;
    gMapCoordEvents[0].trigger = 0x4050;
    gMapCoordEvents[0].index = 1;
    gMapCoordEvents[0].script = PcAddrOf(kScriptCoord);
    gMapBgEvents[0] = BgEvent{2, 2, 3, 0, {0, 0}, PcAddrOf(kScriptSign)};
    // The last word holds a script address for the sign above, but here it is plain item data.
    gMapBgEvents[1] = BgEvent{8, 3, 3, 7, {0, 0}, kHiddenItemWord};

    // The counts must match the records written above, since the address alone does not tell where
    // a map's run ends.
    MapEvents &a = gMapEvents[0];
    a.objectEventCount = 2;
    a.warpCount = 1;
    a.coordEventCount = 1;
    a.bgEventCount = 2;
    a.objectEvents = PcAddrOf(&t[0]);
    a.warps = PcAddrOf(&gMapWarpEvents[0]);
    a.coordEvents = PcAddrOf(&gMapCoordEvents[0]);
    a.bgEvents = PcAddrOf(&gMapBgEvents[0]);
    MapEvents &c = gMapEvents[2];
    c.objectEventCount = 1;
    c.warpCount = 1;
    c.objectEvents = PcAddrOf(&t[8]);
    c.warps = PcAddrOf(&gMapWarpEvents[8]);
}

static void InstallConnections()
{
    // Entries 0 and 1 belong to map A, 2 and 3 to map B. Each link is entered from both sides, A's
    // east with B's west and A's north with B's south, so a change to one needs its partner
    // changed too.
    MapConnection *e = gMapConnectionEntries;
    e[0] = MapConnection{CONNECTION_EAST, {0, 0, 0}, (u32)kOffsetAEastB, kGroup, kMapB, {0, 0}};
    e[1] = MapConnection{CONNECTION_NORTH, {0, 0, 0}, (u32)kOffsetANorthB, kGroup, kMapB, {0, 0}};
    e[2] = MapConnection{CONNECTION_WEST, {0, 0, 0}, (u32)kOffsetBWestA, kGroup, kMapA, {0, 0}};
    e[3] = MapConnection{CONNECTION_SOUTH, {0, 0, 0}, (u32)kOffsetBSouthA, kGroup, kMapA, {0, 0}};
    gMapConnectionLists[0] = MapConnections{2, PcAddrOf(&e[kConnectionIndexA])};
    gMapConnectionLists[1] = MapConnections{2, PcAddrOf(&e[kConnectionIndexB])};
}

// Ties a map's layout, events and header together through one index and lists the header in the
// group table. A connections value of 0 means the map has no neighbours.
static void InstallHeader(u32 index, u16 music, u8 section, u8 cave, u8 mapType, u8 biking, PcAddr connections)
{
    MapHeader &h = gMapHeaders[index];
    h.mapLayout = PcAddrOf(&gMapLayoutRecords[index]);
    h.events = PcAddrOf(&gMapEvents[index]);
    h.mapScripts = 0;
    h.connections = connections;
    h.music = music;
    // Layout ids count from 1, so id 1 is the layout that gMapLayouts holds at index 0.
    h.mapLayoutId = (u16)(index + 1);
    h.regionMapSectionId = section;
    h.cave = cave;
    h.weather = 2;
    h.mapType = mapType;
    h.bikingAllowed = biking;
    h.allowEscaping = 0;
    h.allowRunning = 1;
    h.showMapName = 0;   // no name pop-up over the scenes
    h.floorNum = 0;
    // Differs from map to map, which lets a test see whose header was read.
    h.battleType = (u8)index;
    gMapGroupHeaders[index] = PcAddrOf(&h);
}

static void InstallNumberTables()
{
    memcpy(sMetatileAttrMasks, kAttrMasks, sizeof(kAttrMasks));
    memcpy(sMetatileAttrShifts, kAttrShifts, sizeof(kAttrShifts));
    // Cleared first, so just the eleven behaviors set below count as surfable: 0x10 to 0x15, 0x19
    // and 0x50 to 0x53. Those between, such as 0x16, do not.
    memset(sBehaviorSurfable, 0, sizeof(u8) * NUM_METATILE_BEHAVIORS);
    for (u32 b = 0x10; b <= 0x15; b++)
        sBehaviorSurfable[b] = 1;
    sBehaviorSurfable[0x19] = 1;
    for (u32 b = 0x50; b <= 0x53; b++)
        sBehaviorSurfable[b] = 1;
    memset(sTileBitAttributes, 0, sizeof(u8) * NUM_TILE_BIT_ATTRIBUTES);
    sTileBitAttributes[1] = 0x01;
    sTileBitAttributes[2] = 0x02;
    sTileBitAttributes[3] = 0x06;
    // Indexed by direction: none, south, north, west, east. South is +1 because y grows downwards.
    const DirectionVector vectors[NUM_DIRECTION_VECTORS] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    memcpy(gDirectionToVectors, vectors, sizeof(vectors));
    for (u16 i = 0; i < NUM_BADGES; i++)
        sWhiteOutMoneyLossBadgeFlagIDs[i] = (u16)(kFirstBadgeFlag + i);
    memcpy(sWhiteOutMoneyLossMultipliers, kWhiteOutMultipliers, sizeof(kWhiteOutMultipliers));
    gMaxFlashLevel[0] = kMaxFlashLevel;
    memset(sHealLocations, 0, sizeof(HealLocation) * NUM_HEAL_LOCATIONS);
    // Only the first heal location is filled; the others stay zero.
    sHealLocations[0] = HealLocation{kGroup, kMapA, 4, 8};
    // Its white-out respawn is map A itself, with no healer of its own.
    memset(sWhiteoutRespawnHealCenterMapIdxs, 0, sizeof(HealCenterMap) * NUM_HEAL_LOCATIONS);
    memset(sWhiteoutRespawnHealerNpcIds, 0, sizeof(u8) * NUM_HEAL_LOCATIONS);
    sWhiteoutRespawnHealCenterMapIdxs[0] = HealCenterMap{kGroup, kMapA};
    // The field's layers: text windows on layer 0, the map on 1-3 with
    // layer 1 in front.
    for (u16 bg = 0; bg < 4; bg++)
    {
        // Reset first, so template fields not named below are zero and keep nothing from an
        // earlier setup.
        sOverworldBgTemplates[bg] = BgTemplate{};
        sOverworldBgTemplates[bg].bg = bg;
        // The text layer takes its tiles from character block 2, away from block 0 that the three
        // map layers share.
        sOverworldBgTemplates[bg].charBaseIndex = bg == 0 ? 2 : 0;
        sOverworldBgTemplates[bg].mapBaseIndex = kBgMapBase[bg];
        // A lower number is drawn in front, so layer 0 covers the map layers.
        sOverworldBgTemplates[bg].priority = bg;
    }
}

void InstallFieldWorld()
{
    // Points the save block pointers at the static blocks, so code that goes through them has
    // storage to work on.
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    ClearMapData();
    InstallTilesets();
    InstallLayout(0, kMapA, kWidthA, kHeightA, kCellsA, kBorderA);
    InstallLayout(1, kMapB, kWidthB, kHeightB, kCellsB, kBorderB);
    // Map C reuses map A's border.
    InstallLayout(2, kMapC, kWidthC, kHeightC, kCellsC, kBorderA);
    InstallEvents();
    InstallConnections();
    InstallHeader(0, kMusicA, kSectionA, 0, MAP_TYPE_TOWN, 1, PcAddrOf(&gMapConnectionLists[0]));
    InstallHeader(1, kMusicB, kSectionB, 0, MAP_TYPE_ROUTE, 1, PcAddrOf(&gMapConnectionLists[1]));
    InstallHeader(2, kMusicC, kSectionC, 1, MAP_TYPE_INDOOR, 0, 0);
    gMapGroups[kGroup] = PcAddrOf(&gMapGroupHeaders[0]);
    // Must equal the number of headers installed above.
    gMapGroupSizes[kGroup] = 3;
    InstallNumberTables();
    ClearLinkPlayerObjectEvents();   // no linked players stand in the world
}

}   // namespace field_world

namespace field_world {

// --- The safari scripts ---

static void AssembleSafariScript(u8 *storage, u32 size, u16 value, bool warp)
{
    // Writes over the game's script storage with a short script that stores value in
    // kSafariScriptVar, so a test can read which one ran. With warp set, the warp to map C is put
    // before the variable is written.
    ScriptAsm a;
    ScriptAsmBegin(&a, storage, size, "safari script");
    if (warp)
        SA_setwarp(&a, kGroup, kMapC, 0xFF, kSafariWarpX, kSafariWarpY);
    SA_setvar(&a, kSafariScriptVar, value);
    SA_end(&a);
    ScriptAsmFinish(&a);
}

// Each script gets its own value, and only the one for running out of balls in mid-battle also
// sets a warp.
void InstallSafariScripts()
{
    AssembleSafariScript(SafariZone_EventScript_TimesUp, SAFARI_SCRIPT_SIZE, kSafariTimesUp, false);
    AssembleSafariScript(SafariZone_EventScript_RetirePrompt, SAFARI_SCRIPT_SIZE, kSafariRetirePrompt, false);
    AssembleSafariScript(SafariZone_EventScript_OutOfBalls, SAFARI_SCRIPT_SIZE, kSafariOutOfBalls, false);
    AssembleSafariScript(SafariZone_EventScript_OutOfBallsMidBattle, SAFARI_SCRIPT_SIZE, kSafariOutOfBallsMidBattle,
                         true);
}

}   // namespace field_world
