// The development cartridge's world: the ids, places and helpers its
// modules share (tileset, maps, people, scripts, encounters, weather).
#pragma once
#include <string>
#include <vector>

#include "vnt/types.h"

struct ScriptAsm;

namespace devcart_world {

// --- Maps ---
// The outdoor maps are group 3, the rooms group 4; the new game's first map
// (the player's home, group 4 map 1) is fixed by the game.
constexpr u8 kOutdoorGroup = 3;
constexpr u8 kTown = 0;
constexpr u8 kRoute = 1;
constexpr u8 kRoomGroup = 4;
constexpr u8 kHealHouse = 0;
constexpr u8 kHome = 1;
constexpr u8 kShop = 2;
constexpr u8 kPcHouse = 3;

// The route lies north of the town; its column 0 meets the town's column 4.
constexpr s32 kRouteOffset = 4;
// The town's doors (warps 0-3 in this order) and the rooms' exit mat.
struct Door
{
    s16 x, y;
    u8 room;
};
constexpr Door kTownDoors[4] = {{4, 4, kHealHouse}, {18, 4, kShop}, {4, 11, kPcHouse}, {18, 11, kHome}};
constexpr s16 kMatX = 5, kMatY = 8;
constexpr s16 kTownSignX = 14, kTownSignY = 7;
constexpr s16 kRouteSignX = 5, kRouteSignY = 21;

// --- People ---
// Object graphics ids: the player (both looks) and the little boy come from
// the game's constants; the attendant and the clerk take ids of their own.
constexpr u8 kGfxHealer = 30;
constexpr u8 kGfxClerk = 31;
// Movement types 7-10 stand facing south, north, west and east.
constexpr u8 kMovementFaceSouth = 7;
constexpr u8 kMovementFaceNorth = 8;
constexpr u8 kMovementFaceWest = 9;
constexpr u8 kMovementFaceEast = 10;
constexpr u8 kHealerLocalId = 1;
constexpr s16 kHealerX = 8, kHealerY = 3;
constexpr u8 kClerkLocalId = 1;
constexpr s16 kClerkX = 1, kClerkY = 3;
constexpr u8 kTrainerLocalId = 1;
constexpr s16 kTrainerX = 12, kTrainerY = 8;
constexpr u8 kTrainerSight = 5;
constexpr u16 kTrainerId = 1;   // the route's trainer in the trainer table
// The pair on the route's east side, looking west along row 18: they battle
// two on two, and only a player with two creatures that can fight.
constexpr u8 kPairLocalId = 2;
constexpr s16 kPairX = 14, kPairY = 18;
constexpr u8 kPairSight = 4;
constexpr u16 kPairId = 2;
// The meadow's warden below the route's west grass, looking east: talked to,
// the grass becomes a safari for the player, with its balls and steps.
constexpr u8 kWardenLocalId = 3;
constexpr s16 kWardenX = 2, kWardenY = 7;
// The player's brother at home gives the first creature.
constexpr u8 kBrotherLocalId = 1;
constexpr s16 kBrotherX = 2, kBrotherY = 4;
constexpr u16 kGiftSpecies = 1;
constexpr u8 kGiftLevel = 5;

// --- Healing ---
// Heal location 1 stands outside the healing house; a white-out wakes the
// player inside it, before the attendant.
constexpr u8 kHealLocation = 1;

// --- Shop ---
constexpr u16 kItemRepel = 86;   // the item the field's item use treats as a repel

// --- Map sections (names shown when a map is entered) ---
constexpr u8 kSectionTown = 88;
constexpr u8 kSectionRoute = 89;

// --- Sources ---
// Lines of a source text without comments and blank lines, each with its
// line number; PcFatal names the source and line of anything malformed.
struct SourceLine
{
    int number;
    std::string text;
};
std::vector<SourceLine> SourceLines(const char *text);
std::vector<std::string> Words(const std::string &line);
[[noreturn]] void SourceError(const char *source, int line, const char *what);

// --- Tileset ---
void InstallTileset();
// The metatile a layout key draws, with its collision; false for an
// unknown key.
bool MetatileOfKey(char key, u16 *metatile, bool *solid);
// The doors' opening frames (after the scripts: the palette lists of the
// doors lie in the map script data).
void InstallDoors();

// --- Text ---
// A text in game character codes: '\n' a new line, '\f' a new box after a
// button, '\v' a scroll after a button, "{PLAYER}" the player's name.
void AsmText(ScriptAsm *a, const char *text);

// --- Modules ---
// Scripts and texts go to the map script data, one assembler per part,
// each after the last; ScriptAddr gives a label's address once assembled.
void InstallScripts(int edition);
u32 ScriptAddr(const char *label);
void InstallMaps(int edition);
void InstallPeople();
void InstallEncounters(int edition);
// The items the shop stocks and the battle uses.
void InstallItems();
// The shop's buy screen.
void InstallShop();
// The TM case's screen.
void InstallTmCase();
// The berry pouch's screen.
void InstallBerryPouch();
// The route's passing clouds.
void InstallWeather();

}   // namespace devcart_world
