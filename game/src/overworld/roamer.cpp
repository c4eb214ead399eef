// The roaming creature: its stored record, the location sets it moves
// through as the player changes maps, its encounters and the hit points and
// status a battle leaves it with.
#include "overworld/roamer.h"

#include <cstring>

#include "overworld/overworld.h"
#include "script/field_specials.h"
#include "system/random.h"
#include "system/save_blocks.h"

// Keeps one wandering creature as a saved record plus a current position, and moves that position
// from map to map. InitRoamer wipes the old state and builds the creature. Moves choose from a
// flat table where a row's first column is the set's own map and the later columns are the maps
// reachable from it. An encounter rebuilds the creature in the first enemy slot from the record,
// and UpdateRoamerHPStatus writes the battle's outcome back and relocates it.
PC_ASSET_DATA(u8, sRoamerLocations, ROAMER_LOCATION_SETS *ROAMER_LOCATION_COLUMNS);

// Map group, then map number; held outside the saved Roamer record.
u8 sRoamerLocation[2];
// The player's maps, newest first, each as a group and number pair.
u8 sLocationHistory[3][2];

#define ROAMER_LEVEL 50
#define RANDOM_IVS 32

static Roamer *SavedRoamer(void)
{
    return &gSaveBlock1Ptr->roamer;
}

static u8 LocationAt(u8 set, u8 column)
{
    return sRoamerLocations[set * ROAMER_LOCATION_COLUMNS + column];
}

u16 GetRoamerSpecies(void)
{
    // Starters 1 and 4 have their own species; any other value falls through to 243.
    switch (GetStarterSpecies())
    {
    case 1:
        return 244;
    case 4:
        return 245;
    default:
        return 243;
    }
}

// --- Creating and clearing ---

void ClearRoamerData(void)
{
    memset(sLocationHistory, 0, sizeof(sLocationHistory));
    memset(SavedRoamer(), 0, sizeof(Roamer));
    sRoamerLocation[0] = 0;
    sRoamerLocation[1] = 0;
}

// Enemy slot 0 is scratch space here, so its former contents are lost. The IVs and personality
// rolled for it go into the record, which lets CreateRoamerCritterInstance rebuild the same
// individual later.
void CreateInitialRoamerCritter(void)
{
    Roamer *roamer = SavedRoamer();
    Critter *critter = &gEnemyParty[0];
    u16 species = GetRoamerSpecies();
    CreateCritter(critter, species, ROAMER_LEVEL, RANDOM_IVS, FALSE, 0, 0, 0);
    roamer->species = species;
    roamer->level = ROAMER_LEVEL;
    roamer->status = 0;
    roamer->active = TRUE;
    roamer->ivs = GetCritterData2(critter, CRITTER_FIELD_IVS, nullptr);
    roamer->personality = GetCritterData2(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    roamer->hp = (u16)GetCritterData2(critter, CRITTER_FIELD_MAX_HP, nullptr);
    roamer->cool = (u8)GetCritterData2(critter, CRITTER_FIELD_COOL, nullptr);
    roamer->beauty = (u8)GetCritterData2(critter, CRITTER_FIELD_BEAUTY, nullptr);
    roamer->cute = (u8)GetCritterData2(critter, CRITTER_FIELD_CUTE, nullptr);
    roamer->smart = (u8)GetCritterData2(critter, CRITTER_FIELD_SMART, nullptr);
    roamer->tough = (u8)GetCritterData2(critter, CRITTER_FIELD_TOUGH, nullptr);
    sRoamerLocation[0] = ROAMER_MAP_GROUP;
    // Starting on a set's own map gives RoamerMove a row to match.
    sRoamerLocation[1] = LocationAt((u8)(Random() % ROAMER_LOCATION_SETS), 0);
}

u16 InitRoamer(void)
{
    // Clearing must come first, as it would otherwise wipe the new record and position.
    ClearRoamerData();
    CreateInitialRoamerCritter();
    return 0;
}

// --- Moving ---

void UpdateLocationHistoryForRoamer(void)
{
    // Shifts from the oldest end so no entry is overwritten before it is copied: A, B, C becomes
    // D, A, B when the player is on D.
    sLocationHistory[2][0] = sLocationHistory[1][0];
    sLocationHistory[2][1] = sLocationHistory[1][1];
    sLocationHistory[1][0] = sLocationHistory[0][0];
    sLocationHistory[1][1] = sLocationHistory[0][1];
    sLocationHistory[0][0] = (u8)gSaveBlock1Ptr->location.mapGroup;
    sLocationHistory[0][1] = (u8)gSaveBlock1Ptr->location.mapNum;
}

// Draws among the sets whose own map differs from the current one; with
// none the roamer stays where it is.
void RoamerMoveToOtherLocationSet(void)
{
    if (!SavedRoamer()->active)
        return;
    sRoamerLocation[0] = ROAMER_MAP_GROUP;
    // Counting first guarantees that the redraw loop below can end; with no eligible set it would
    // spin forever.
    u8 eligible = 0;
    for (u8 set = 0; set < ROAMER_LOCATION_SETS; set++)
    {
        if (LocationAt(set, 0) != sRoamerLocation[1])
            eligible++;
    }
    if (eligible == 0)
        return;
    for (;;)
    {
        u8 map = LocationAt((u8)(Random() % ROAMER_LOCATION_SETS), 0);
        if (map != sRoamerLocation[1])
        {
            sRoamerLocation[1] = map;
            return;
        }
    }
}

void RoamerMove(void)
{
    if (!SavedRoamer()->active)
        return;
    // One move in 16 leaves the neighbouring maps and jumps to another set.
    if ((Random() % 16) == 0)
    {
        RoamerMoveToOtherLocationSet();
        return;
    }
    // Bars the map in the oldest history entry. If that entry is in another map group,
    // ROAMER_NO_MAP stands in, which the tests below reject anyway, so nothing more is barred.
    u8 excluded = sLocationHistory[2][0] == ROAMER_MAP_GROUP ? sLocationHistory[2][1] : ROAMER_NO_MAP;
    // The first row whose own map is the current one decides the move; without such a row the
    // roamer stays put.
    for (u8 set = 0; set < ROAMER_LOCATION_SETS; set++)
    {
        if (LocationAt(set, 0) != sRoamerLocation[1])
            continue;
        // A set without a usable column keeps the roamer where it is.
        bool8 usable = FALSE;
        for (u8 column = 1; column < ROAMER_LOCATION_COLUMNS; column++)
        {
            u8 map = LocationAt(set, column);
            if (map != ROAMER_NO_MAP && map != excluded)
                usable = TRUE;
        }
        if (!usable)
            return;
        for (;;)
        {
            // Adding 1 skips column 0, the map the roamer is already on.
            u8 map = LocationAt(set, (u8)(1 + Random() % (ROAMER_LOCATION_COLUMNS - 1)));
            if (map != ROAMER_NO_MAP && map != excluded)
            {
                sRoamerLocation[1] = map;
                return;
            }
        }
    }
}

// --- Where it is ---

bool8 IsRoamerAt(u8 mapGroup, u8 mapNum)
{
    // The active test keeps a cleared or leftover position from matching a real map.
    return SavedRoamer()->active && mapGroup == sRoamerLocation[0] && mapNum == sRoamerLocation[1];
}

void GetRoamerLocation(u8 *mapGroup, u8 *mapNum)
{
    *mapGroup = sRoamerLocation[0];
    *mapNum = sRoamerLocation[1];
}

u8 GetRoamerLocationMapSectionId(void)
{
    if (!SavedRoamer()->active)
        return MAPSEC_NONE;
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId(sRoamerLocation[0], sRoamerLocation[1]);
    return header != nullptr ? header->regionMapSectionId : MAPSEC_NONE;
}

// --- Encounters and battles ---

void CreateRoamerCritterInstance(void)
{
    const Roamer *roamer = SavedRoamer();
    Critter *critter = &gEnemyParty[0];
    ZeroEnemyPartyCritters();
    CreateCritterWithIVsPersonality(critter, roamer->species, roamer->level, roamer->ivs, roamer->personality);
    // The setter takes a pointer, so the stored status is first widened into a 32-bit local.
    u32 status = roamer->status;
    SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    u16 hp = roamer->hp;
    SetCritterData(critter, CRITTER_FIELD_HP, &hp);
    SetCritterData(critter, CRITTER_FIELD_COOL, &roamer->cool);
    SetCritterData(critter, CRITTER_FIELD_BEAUTY, &roamer->beauty);
    SetCritterData(critter, CRITTER_FIELD_CUTE, &roamer->cute);
    SetCritterData(critter, CRITTER_FIELD_SMART, &roamer->smart);
    SetCritterData(critter, CRITTER_FIELD_TOUGH, &roamer->tough);
}

bool8 TryStartRoamerEncounter(void)
{
    if (!IsRoamerAt((u8)gSaveBlock1Ptr->location.mapGroup, (u8)gSaveBlock1Ptr->location.mapNum))
        return FALSE;
    // Even on the right map, one try in four succeeds; the enemy party is untouched otherwise.
    if ((Random() % 4) != 0)
        return FALSE;
    CreateRoamerCritterInstance();
    return TRUE;
}

void UpdateRoamerHPStatus(Critter *critter)
{
    Roamer *roamer = SavedRoamer();
    roamer->hp = (u16)GetCritterData2(critter, CRITTER_FIELD_HP, nullptr);
    roamer->status = (u8)GetCritterData2(critter, CRITTER_FIELD_STATUS, nullptr);
    // Does nothing once the roamer is inactive.
    RoamerMoveToOtherLocationSet();
}

void SetRoamerInactive(void)
{
    SavedRoamer()->active = FALSE;
}
