// Metatile behaviours: one predicate per kind of ground, each taking a
// behaviour value (only its low 8 bits count) and, where it asks what the
// player faces, the facing direction; and the two bit tables of the game
// data they read.
#pragma once
#include "constants/metatile_behaviors.h"
#include "pc_asset.h"
#include "vnt/types.h"

// A u8 behaviour runs from 0 to 255, so a table of 256 rows has a row for every value a predicate
// can be handed, and a lookup by behaviour needs no range test. Lowering this count would leave
// the high behaviours without a row.
#define NUM_METATILE_BEHAVIORS 256
// Unlike the behaviour table, this one is shorter than the range of its u8 index: rows 0 to 31
// exist, while 32 to 255 can still be passed in. That is why the bit test has to refuse large
// values before it reads.
#define NUM_TILE_BIT_ATTRIBUTES 32

// Terrain values of the terrain attribute and encounter types.
#define TILE_TERRAIN_NORMAL 0
// Terrain values also serve as row numbers of sTileBitAttributes. To ask whether grass can be cut,
// pass value 1 and mask 1 to TestMetatileAttributeBit: row 1, bit 0. Renumbering a terrain
// therefore means moving its row in the game data too.
#define TILE_TERRAIN_GRASS 1
#define TILE_TERRAIN_WATER 2
// A waterfall has its own terrain value, so comparing a terrain with TILE_TERRAIN_WATER (2) misses
// it; code that means both has to test 2 and 3.
#define TILE_TERRAIN_WATERFALL 3
// Encounter types are a second numbering that starts again at 0. Values 0 to 2 look like the
// terrain values, but terrain 3 has no encounter counterpart, so one must not be passed where the
// other is expected.
#define TILE_ENCOUNTER_NONE 0
#define TILE_ENCOUNTER_LAND 1
#define TILE_ENCOUNTER_WATER 2

// Bit 0 of entry b: behaviour b is surfable.
PC_ASSET_EXTERN(u8, sBehaviorSurfable, NUM_METATILE_BEHAVIORS);
// Flag bits by terrain attribute value (bit 0: grass that can be cut).
PC_ASSET_EXTERN(u8, sTileBitAttributes, NUM_TILE_BIT_ATTRIBUTES);

// The answer comes from bit 0 of the behaviour's row in sBehaviorSurfable, so it follows the game
// data: a row of 0x01 says yes, a row of 0x02 says no. Callers may hold the behaviour in a wider
// type, as GetCenterScreenMetatileBehavior returns a u32; the u8 parameter drops the upper bits,
// so 0x0115 is looked up as 0x15.
bool8 MetatileBehavior_IsSurfable(u8 metatileBehavior);
// Use this rather than the plain surfable test where a waterfall must not count. The similarly
// named test for the Frostspray Islands is declared in overworld.h, not here.
bool8 MetatileBehavior_IsSurfableAndNotWaterfall(u8 metatileBehavior);
// FALSE for a value past the table (32 or more).
bool8 TestMetatileAttributeBit(u8 value, u8 mask);
bool8 MetatileBehavior_IsATile(u8 metatileBehavior);
// Returns a u8 kind, not a bool8 like its neighbours, so comparing the result with TRUE would
// match just one of the possible values.
u8 MetatileBehavior_GetBridgeType(u8 metatileBehavior);

bool8 MetatileBehavior_IsUnused01(u8 metatileBehavior);
bool8 MetatileBehavior_IsCritterGrass(u8 metatileBehavior);
bool8 MetatileBehavior_IsTallGrass(u8 metatileBehavior);
bool8 MetatileBehavior_UnusedIsTallGrass(u8 metatileBehavior);
bool8 MetatileBehavior_IsRunningDisallowed(u8 metatileBehavior);
bool8 MetatileBehavior_IsIndoorEncounter(u8 metatileBehavior);
bool8 MetatileBehavior_IsMountain(u8 metatileBehavior);
bool8 MetatileBehavior_IsReflective(u8 metatileBehavior);
bool8 MetatileBehavior_HasRipples(u8 metatileBehavior);
bool8 MetatileBehavior_IsWater(u8 metatileBehavior);
bool8 MetatileBehavior_IsFastWater(u8 metatileBehavior);
bool8 MetatileBehavior_IsDiveable(u8 metatileBehavior);
bool8 MetatileBehavior_IsDeepWaterTerrain(u8 metatileBehavior);
bool8 MetatileBehavior_IsWaterfall(u8 metatileBehavior);
// A yes tells that the ground moves the player but not which way; the direction has to come from
// the walk, slide, current and spin predicates.
bool8 MetatileBehavior_IsForcedMovementTile(u8 metatileBehavior);
bool8 MetatileBehavior_IsPuddle(u8 metatileBehavior);
bool8 MetatileBehavior_IsShallowFlowingWater(u8 metatileBehavior);
bool8 MetatileBehavior_IsSandOrShallowFlowingWater(u8 metatileBehavior);
bool8 MetatileBehavior_IsUnableToEmerge(u8 metatileBehavior);
bool8 MetatileBehavior_IsUnusedWater(u8 metatileBehavior);
bool8 MetatileBehavior_IsStrengthButton(u8 metatileBehavior);
bool8 MetatileBehavior_IsSand(u8 metatileBehavior);
bool8 MetatileBehavior_IsSeaweed(u8 metatileBehavior);
bool8 MetatileBehavior_IsIce(u8 metatileBehavior);
bool8 MetatileBehavior_IsIce_2(u8 metatileBehavior);
bool8 MetatileBehavior_IsThinIce(u8 metatileBehavior);
bool8 MetatileBehavior_IsCrackedIce(u8 metatileBehavior);
bool8 MetatileBehavior_IsHotSprings(u8 metatileBehavior);
bool8 MetatileBehavior_IsRockStairs(u8 metatileBehavior);
// Each blocked test sees one tile, yet a step crosses an edge that two tiles share. Checking both
// sides of a step east takes two calls: this one with the behaviour of the tile being left, and
// the west test with that of the tile being entered.
bool8 MetatileBehavior_IsEastBlocked(u8 metatileBehavior);
bool8 MetatileBehavior_IsWestBlocked(u8 metatileBehavior);
bool8 MetatileBehavior_IsNorthBlocked(u8 metatileBehavior);
bool8 MetatileBehavior_IsSouthBlocked(u8 metatileBehavior);
// The jump tests receive no movement direction, so the caller must pair the right one with the way
// the player is heading: a yes here says nothing about a player moving west.
bool8 MetatileBehavior_IsJumpEast(u8 metatileBehavior);
bool8 MetatileBehavior_IsJumpWest(u8 metatileBehavior);
bool8 MetatileBehavior_IsJumpNorth(u8 metatileBehavior);
bool8 MetatileBehavior_IsJumpSouth(u8 metatileBehavior);
bool8 MetatileBehavior_IsWalkEast(u8 metatileBehavior);
bool8 MetatileBehavior_IsWalkWest(u8 metatileBehavior);
bool8 MetatileBehavior_IsWalkNorth(u8 metatileBehavior);
bool8 MetatileBehavior_IsWalkSouth(u8 metatileBehavior);
bool8 MetatileBehavior_IsSlideEast(u8 metatileBehavior);
bool8 MetatileBehavior_IsSlideWest(u8 metatileBehavior);
bool8 MetatileBehavior_IsSlideNorth(u8 metatileBehavior);
bool8 MetatileBehavior_IsSlideSouth(u8 metatileBehavior);
bool8 MetatileBehavior_IsTrickHouseSlipperyFloor(u8 metatileBehavior);
bool8 MetatileBehavior_IsEastwardCurrent(u8 metatileBehavior);
bool8 MetatileBehavior_IsWestwardCurrent(u8 metatileBehavior);
bool8 MetatileBehavior_IsNorthwardCurrent(u8 metatileBehavior);
bool8 MetatileBehavior_IsSouthwardCurrent(u8 metatileBehavior);
bool8 MetatileBehavior_IsSpinRight(u8 metatileBehavior);
bool8 MetatileBehavior_IsSpinLeft(u8 metatileBehavior);
bool8 MetatileBehavior_IsSpinUp(u8 metatileBehavior);
bool8 MetatileBehavior_IsSpinDown(u8 metatileBehavior);
// The answer carries no direction; a caller that has to turn the player still needs the four spin
// tests above.
bool8 MetatileBehavior_IsSpinTile(u8 metatileBehavior);
bool8 MetatileBehavior_IsStopSpinning(u8 metatileBehavior);
bool8 MetatileBehavior_IsNonAnimDoor(u8 metatileBehavior);
bool8 MetatileBehavior_IsLadder(u8 metatileBehavior);
bool8 MetatileBehavior_IsEastArrowWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsWestArrowWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsNorthArrowWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsSouthArrowWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsArrowWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsFallWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsWarpPad(u8 metatileBehavior);
bool8 MetatileBehavior_IsCinderhollow1FWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsWarpDoor(u8 metatileBehavior);
bool8 MetatileBehavior_IsWarpDoor_2(u8 metatileBehavior);
bool8 MetatileBehavior_IsEscalator(u8 metatileBehavior);
// The stair tests take the behaviour alone, unlike the facing tests further down, so any match
// with the player's direction or key input is left to the caller.
bool8 MetatileBehavior_IsDirectionalUpRightStairWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsDirectionalUpLeftStairWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsDirectionalDownRightStairWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsDirectionalDownLeftStairWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsDirectionalStairWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsUnionRoomWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsCounter(u8 metatileBehavior);
bool8 MetatileBehavior_IsBookshelf(u8 metatileBehavior);
bool8 MetatileBehavior_IsCritterMartShelf(u8 metatileBehavior);
bool8 MetatileBehavior_IsPC(u8 metatileBehavior);
// This test and those after it, down to the cycling road ones, cannot tell the tile underfoot from
// the tile ahead. The answer concerns whichever tile's behaviour the caller looked up.
bool8 MetatileBehavior_IsSignpost(u8 metatileBehavior);
bool8 MetatileBehavior_IsRegionMap(u8 metatileBehavior);
bool8 MetatileBehavior_IsCabinet(u8 metatileBehavior);
bool8 MetatileBehavior_IsKitchen(u8 metatileBehavior);
bool8 MetatileBehavior_IsDresser(u8 metatileBehavior);
bool8 MetatileBehavior_IsSnacks(u8 metatileBehavior);
bool8 MetatileBehavior_IsQuestionnaire(u8 metatileBehavior);
bool8 MetatileBehavior_IsFood(u8 metatileBehavior);
bool8 MetatileBehavior_IsSummitryPlateauSign1(u8 metatileBehavior);
bool8 MetatileBehavior_IsSummitryPlateauSign2(u8 metatileBehavior);
bool8 MetatileBehavior_IsBlueprints(u8 metatileBehavior);
bool8 MetatileBehavior_IsPainting(u8 metatileBehavior);
bool8 MetatileBehavior_IsPowerPlantMachine(u8 metatileBehavior);
bool8 MetatileBehavior_IsTelephone(u8 metatileBehavior);
bool8 MetatileBehavior_IsComputer(u8 metatileBehavior);
bool8 MetatileBehavior_IsAdvertisingPoster(u8 metatileBehavior);
bool8 MetatileBehavior_IsTastyFood(u8 metatileBehavior);
bool8 MetatileBehavior_IsTrashBin(u8 metatileBehavior);
bool8 MetatileBehavior_IsCup(u8 metatileBehavior);
bool8 MetatileBehavior_IsBlinkingLights(u8 metatileBehavior);
bool8 MetatileBehavior_IsNeatlyLinedUpTools(u8 metatileBehavior);
bool8 MetatileBehavior_IsImpressiveMachine(u8 metatileBehavior);
bool8 MetatileBehavior_IsVideoGame(u8 metatileBehavior);
bool8 MetatileBehavior_IsBurglary(u8 metatileBehavior);
bool8 MetatileBehavior_IsTrainerTowerMonitor(u8 metatileBehavior);
bool8 MetatileBehavior_IsCyclingRoadPullDownTile(u8 metatileBehavior);
bool8 MetatileBehavior_IsCyclingRoadPullDownTileGrass(u8 metatileBehavior);
// TRUE only while the player faces north (direction 2) as well.
bool8 MetatileBehavior_IsPlayerFacingTVScreen(u8 metatileBehavior, u8 playerDirection);
// Both parameters are u8, so swapped arguments compile without complaint. The direction must use
// the numbering where north is 2; the itemfinder's arrows number north 1 and east 2, so an arrow
// value for east would be taken here as north.
bool8 MetatileBehavior_IsPlayerFacingCritterCenterSign(u8 metatileBehavior, u8 playerDirection);
bool8 MetatileBehavior_IsPlayerFacingCritterMartSign(u8 metatileBehavior, u8 playerDirection);
bool8 MetatileBehavior_IsPlayerFacingCableClubWirelessMonitor(u8 metatileBehavior, u8 playerDirection);
bool8 MetatileBehavior_IsPlayerFacingBattleRecords(u8 metatileBehavior, u8 playerDirection);
// No ground of this game has these kinds: always FALSE.
bool8 MetatileBehavior_IsDeepSand(u8 metatileBehavior);
// For this group the argument does not affect the result, so a branch guarded by one of these
// tests is not entered, whatever the ground.
bool8 MetatileBehavior_IsDeepSouthWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsLongGrass(u8 metatileBehavior);
bool8 MetatileBehavior_IsAshGrass(u8 metatileBehavior);
bool8 MetatileBehavior_IsFootprints(u8 metatileBehavior);
// A FALSE here is no statement about GetBridgeType, which is a separate question with its own u8
// result.
bool8 MetatileBehavior_IsBridge(u8 metatileBehavior);
bool8 MetatileBehavior_IsShortGrass(u8 metatileBehavior);
bool8 MetatileBehavior_IsCanopytonBridge(u8 metatileBehavior);
bool8 MetatileBehavior_IsRaftwickVerticalLogTop(u8 metatileBehavior);
bool8 MetatileBehavior_IsRaftwickVerticalLogBottom(u8 metatileBehavior);
bool8 MetatileBehavior_IsRaftwickHorizontalLogLeft(u8 metatileBehavior);
bool8 MetatileBehavior_IsRaftwickHorizontalLogRight(u8 metatileBehavior);
bool8 MetatileBehavior_IsRaftwickLog(u8 metatileBehavior);
bool8 MetatileBehavior_IsTrickHousePuzzleDoor(u8 metatileBehavior);
bool8 MetatileBehavior_IsRoulette(u8 metatileBehavior);
bool8 MetatileBehavior_IsCritterblockFeeder(u8 metatileBehavior);
bool8 MetatileBehavior_IsSecretBaseJumpMat(u8 metatileBehavior);
bool8 MetatileBehavior_IsSecretBaseSpinMat(u8 metatileBehavior);
bool8 MetatileBehavior_IsCinderhollowB1FWarp(u8 metatileBehavior);
bool8 MetatileBehavior_IsCrackedFloor(u8 metatileBehavior);
bool8 MetatileBehavior_IsBumpySlope(u8 metatileBehavior);
bool8 MetatileBehavior_IsIsolatedVerticalRail(u8 metatileBehavior);
bool8 MetatileBehavior_IsIsolatedHorizontalRail(u8 metatileBehavior);
bool8 MetatileBehavior_IsVerticalRail(u8 metatileBehavior);
bool8 MetatileBehavior_IsHorizontalRail(u8 metatileBehavior);
bool8 MetatileBehavior_IsPictureBookShelf(u8 metatileBehavior);
bool8 MetatileBehavior_UnknownDummy1(u8 metatileBehavior);
bool8 MetatileBehavior_UnknownDummy2(u8 metatileBehavior);
bool8 MetatileBehavior_UnknownDummy3(u8 metatileBehavior);
bool8 MetatileBehavior_UnknownDummy4(u8 metatileBehavior);
bool8 MetatileBehavior_IsPolishedWindow(u8 metatileBehavior);
bool8 MetatileBehavior_IsBeautifulSkyWindow(u8 metatileBehavior);
