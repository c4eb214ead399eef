// Metatile behaviours: the ground-kind predicates and the two bit tables
// of the game data they read.
#include "overworld/metatile_behavior.h"

#include "constants/field.h"

// Answers questions about a tile's behaviour value, an 8-bit number that says what kind of ground
// it is. Two answers come from bit tables; the others are comparisons with the MB_ constants,
// written as one-line macro uses that each expand to a whole function. Nothing here keeps state or
// looks at the map, so the caller fetches the value and may ask in any order. The kinds are not
// exclusive: one value can satisfy several predicates, and a caller that tests them in turn
// decides by its own order which one wins.
PC_ASSET_DATA(u8, sBehaviorSurfable, NUM_METATILE_BEHAVIORS);
// Indexed by an attribute value, with one set of bits per entry; TestMetatileAttributeBit picks
// the bits by mask.
PC_ASSET_DATA(u8, sTileBitAttributes, NUM_TILE_BIT_ATTRIBUTES);

bool8 MetatileBehavior_IsSurfable(u8 metatileBehavior)
{
    // Only bit 0 of the entry counts, so the result is exactly 0 or 1 whatever the other bits
    // hold.
    return sBehaviorSurfable[metatileBehavior] & 1;
}

bool8 MetatileBehavior_IsSurfableAndNotWaterfall(u8 metatileBehavior)
{
    // A waterfall is left out here even if its table entry says surfable, so callers can treat it
    // apart from open water.
    return MetatileBehavior_IsSurfable(metatileBehavior) && metatileBehavior != MB_WATERFALL;
}

// The value is an index and the mask selects bits of its entry. One shared bit is enough: an entry
// of 5 gives TRUE for mask 4 or mask 6 and FALSE for mask 2. A mask of 0 always gives FALSE.
bool8 TestMetatileAttributeBit(u8 value, u8 mask)
{
    // Values past the table have no attributes and must not reach the look-up below.
    if (value >= NUM_TILE_BIT_ATTRIBUTES)
        return FALSE;
    // The comparison brings the result to 0 or 1. The bare masked value could be 4, say, which
    // would fail a caller's comparison with TRUE.
    return (sTileBitAttributes[value] & mask) != 0;
}

// Gives the same answer for every value. The parameter keeps the signature in line with the other
// predicates, and the cast to void marks it as unused on purpose.
bool8 MetatileBehavior_IsATile(u8 metatileBehavior)
{
    (void)metatileBehavior;
    return TRUE;
}

// Returns type 0 for every value, which agrees with IsBridge below, a predicate that is always
// FALSE.
u8 MetatileBehavior_GetBridgeType(u8 metatileBehavior)
{
    (void)metatileBehavior;
    return 0;
}

// Each predicate compares the 8-bit value with its constants.
#define MB_PREDICATE(name, test)        \
    bool8 MetatileBehavior_##name(u8 b) \
    {                                   \
        return (test) ? TRUE : FALSE;   \
    }
// For things that can be read from one side only. The value must match and the player must face
// north, that is, stand below the tile and look up at it; from the side the same tile gives FALSE.
// A new entry needs just the name and the constant, as the direction is fixed in the macro.
#define MB_FACING_PREDICATE(name, value)                     \
    bool8 MetatileBehavior_##name(u8 b, u8 playerDirection)  \
    {                                                        \
        return b == (value) && playerDirection == DIR_NORTH; \
    }
// Defines a predicate that is FALSE for every value, so a branch that depends on it alone does not
// run. The signature is the same as that of MB_PREDICATE, so a kind can be given a real test by
// moving its name to that macro without touching the callers. The name must then leave the
// MB_NEVER list, since two definitions of one function do not compile.
#define MB_NEVER(name)                  \
    bool8 MetatileBehavior_##name(u8 b) \
    {                                   \
        (void)b;                        \
        return FALSE;                   \
    }

// The test is an expression on b, the macro's parameter name. Tests with >= and <=, such as
// IsWater, IsForcedMovementTile, IsSpinTile and IsArrowWarp, depend on the numeric order of the
// MB_ constants: a value inserted between the two ends joins the group. Similar names can differ
// in reach: IsSand includes MB_SAND_CAVE, while IsSandOrShallowFlowingWater does not. Corner tiles
// block two sides, so MB_IMPASSABLE_NORTHEAST satisfies both IsNorthBlocked and IsEastBlocked.
// MB_ICE is reflective, ice and forced movement at once.
MB_PREDICATE(IsUnused01, b == MB_UNUSED_01)
MB_PREDICATE(IsCritterGrass, b == MB_TALL_GRASS || b == MB_CYCLING_ROAD_PULL_DOWN_GRASS)
MB_PREDICATE(IsTallGrass, b == MB_TALL_GRASS || b == MB_CYCLING_ROAD_PULL_DOWN_GRASS)
MB_PREDICATE(UnusedIsTallGrass, b == MB_TALL_GRASS)
MB_PREDICATE(IsRunningDisallowed, b == MB_RUNNING_DISALLOWED)
MB_PREDICATE(IsIndoorEncounter, b == MB_INDOOR_ENCOUNTER)
MB_PREDICATE(IsMountain, b == MB_MOUNTAIN)
MB_PREDICATE(IsReflective, b == MB_POND_WATER || b == MB_PUDDLE || b == MB_UNUSED_WATER || b == MB_REFLECTIVE_FLOOR || b == MB_ICE)
MB_PREDICATE(HasRipples, b == MB_POND_WATER || b == MB_PUDDLE)
MB_PREDICATE(IsWater, (b >= MB_POND_WATER && b <= MB_DEEP_WATER) || b == MB_OCEAN_WATER || (b >= MB_EASTWARD_CURRENT && b <= MB_SOUTHWARD_CURRENT))
MB_PREDICATE(IsFastWater, b == MB_FAST_WATER)
MB_PREDICATE(IsDiveable, b == MB_FAST_WATER || b == MB_DEEP_WATER)
MB_PREDICATE(IsDeepWaterTerrain, b == MB_FAST_WATER || b == MB_DEEP_WATER || b == MB_OCEAN_WATER)
MB_PREDICATE(IsWaterfall, b == MB_WATERFALL)
MB_PREDICATE(IsForcedMovementTile, b == MB_WATERFALL || b == MB_ICE || (b >= MB_WALK_EAST && b <= MB_TRICK_HOUSE_PUZZLE_8_FLOOR) || (b >= MB_EASTWARD_CURRENT && b <= MB_SPIN_DOWN))
MB_PREDICATE(IsPuddle, b == MB_PUDDLE)
MB_PREDICATE(IsShallowFlowingWater, b == MB_SHALLOW_WATER)
MB_PREDICATE(IsSandOrShallowFlowingWater, b == MB_SHALLOW_WATER || b == MB_SAND)
MB_PREDICATE(IsUnableToEmerge, b == MB_UNDERWATER_BLOCKED_ABOVE)
MB_PREDICATE(IsUnusedWater, b == MB_UNUSED_WATER)
MB_PREDICATE(IsStrengthButton, b == MB_STRENGTH_BUTTON)
MB_PREDICATE(IsSand, b == MB_SAND || b == MB_SAND_CAVE)
MB_PREDICATE(IsSeaweed, b == MB_SEAWEED)
MB_PREDICATE(IsIce, b == MB_ICE)
MB_PREDICATE(IsIce_2, b == MB_ICE)
MB_PREDICATE(IsThinIce, b == MB_THIN_ICE)
MB_PREDICATE(IsCrackedIce, b == MB_CRACKED_ICE)
MB_PREDICATE(IsHotSprings, b == MB_HOT_SPRINGS)
MB_PREDICATE(IsRockStairs, b == MB_ROCK_STAIRS)
MB_PREDICATE(IsEastBlocked, b == MB_IMPASSABLE_EAST || b == MB_IMPASSABLE_NORTHEAST || b == MB_IMPASSABLE_SOUTHEAST)
MB_PREDICATE(IsWestBlocked, b == MB_IMPASSABLE_WEST || b == MB_IMPASSABLE_NORTHWEST || b == MB_IMPASSABLE_SOUTHWEST)
MB_PREDICATE(IsNorthBlocked, b == MB_IMPASSABLE_NORTH || b == MB_IMPASSABLE_NORTHEAST || b == MB_IMPASSABLE_NORTHWEST)
MB_PREDICATE(IsSouthBlocked, b == MB_IMPASSABLE_SOUTH || b == MB_IMPASSABLE_SOUTHEAST || b == MB_IMPASSABLE_SOUTHWEST)
MB_PREDICATE(IsJumpEast, b == MB_JUMP_EAST)
MB_PREDICATE(IsJumpWest, b == MB_JUMP_WEST)
MB_PREDICATE(IsJumpNorth, b == MB_JUMP_NORTH)
MB_PREDICATE(IsJumpSouth, b == MB_JUMP_SOUTH)
MB_PREDICATE(IsWalkEast, b == MB_WALK_EAST)
MB_PREDICATE(IsWalkWest, b == MB_WALK_WEST)
MB_PREDICATE(IsWalkNorth, b == MB_WALK_NORTH)
MB_PREDICATE(IsWalkSouth, b == MB_WALK_SOUTH)
MB_PREDICATE(IsSlideEast, b == MB_SLIDE_EAST)
MB_PREDICATE(IsSlideWest, b == MB_SLIDE_WEST)
MB_PREDICATE(IsSlideNorth, b == MB_SLIDE_NORTH)
MB_PREDICATE(IsSlideSouth, b == MB_SLIDE_SOUTH)
MB_PREDICATE(IsTrickHouseSlipperyFloor, b == MB_TRICK_HOUSE_PUZZLE_8_FLOOR)
MB_PREDICATE(IsEastwardCurrent, b == MB_EASTWARD_CURRENT)
MB_PREDICATE(IsWestwardCurrent, b == MB_WESTWARD_CURRENT)
MB_PREDICATE(IsNorthwardCurrent, b == MB_NORTHWARD_CURRENT)
MB_PREDICATE(IsSouthwardCurrent, b == MB_SOUTHWARD_CURRENT)
MB_PREDICATE(IsSpinRight, b == MB_SPIN_RIGHT)
MB_PREDICATE(IsSpinLeft, b == MB_SPIN_LEFT)
MB_PREDICATE(IsSpinUp, b == MB_SPIN_UP)
MB_PREDICATE(IsSpinDown, b == MB_SPIN_DOWN)
MB_PREDICATE(IsSpinTile, b >= MB_SPIN_RIGHT && b <= MB_SPIN_DOWN)
MB_PREDICATE(IsStopSpinning, b == MB_STOP_SPINNING)
MB_PREDICATE(IsNonAnimDoor, b == MB_CAVE_DOOR)
MB_PREDICATE(IsLadder, b == MB_LADDER)
MB_PREDICATE(IsEastArrowWarp, b == MB_EAST_ARROW_WARP)
MB_PREDICATE(IsWestArrowWarp, b == MB_WEST_ARROW_WARP)
MB_PREDICATE(IsNorthArrowWarp, b == MB_NORTH_ARROW_WARP)
MB_PREDICATE(IsSouthArrowWarp, b == MB_SOUTH_ARROW_WARP)
MB_PREDICATE(IsArrowWarp, b >= MB_EAST_ARROW_WARP && b <= MB_SOUTH_ARROW_WARP)
MB_PREDICATE(IsFallWarp, b == MB_FALL_WARP)
MB_PREDICATE(IsWarpPad, b == MB_WARP_PAD)
MB_PREDICATE(IsCinderhollow1FWarp, b == MB_GYM_FLOOR_WARP)
MB_PREDICATE(IsWarpDoor, b == MB_WARP_DOOR)
MB_PREDICATE(IsWarpDoor_2, b == MB_WARP_DOOR)
MB_PREDICATE(IsEscalator, b == MB_UP_ESCALATOR || b == MB_DOWN_ESCALATOR)
MB_PREDICATE(IsDirectionalUpRightStairWarp, b == MB_UP_RIGHT_STAIR_WARP)
MB_PREDICATE(IsDirectionalUpLeftStairWarp, b == MB_UP_LEFT_STAIR_WARP)
MB_PREDICATE(IsDirectionalDownRightStairWarp, b == MB_DOWN_RIGHT_STAIR_WARP)
MB_PREDICATE(IsDirectionalDownLeftStairWarp, b == MB_DOWN_LEFT_STAIR_WARP)
MB_PREDICATE(IsDirectionalStairWarp, b >= MB_UP_RIGHT_STAIR_WARP && b <= MB_DOWN_LEFT_STAIR_WARP)
MB_PREDICATE(IsUnionRoomWarp, b == MB_UNION_ROOM_WARP)
MB_PREDICATE(IsCounter, b == MB_COUNTER)
MB_PREDICATE(IsBookshelf, b == MB_BOOKSHELF)
MB_PREDICATE(IsCritterMartShelf, b == MB_CRITTER_MART_SHELF)
MB_PREDICATE(IsPC, b == MB_PC)
MB_PREDICATE(IsSignpost, b == MB_SIGNPOST)
MB_PREDICATE(IsRegionMap, b == MB_REGION_MAP)
MB_PREDICATE(IsCabinet, b == MB_CABINET)
MB_PREDICATE(IsKitchen, b == MB_KITCHEN)
MB_PREDICATE(IsDresser, b == MB_DRESSER)
MB_PREDICATE(IsSnacks, b == MB_SNACKS)
MB_PREDICATE(IsQuestionnaire, b == MB_QUESTIONNAIRE)
MB_PREDICATE(IsFood, b == MB_FOOD)
MB_PREDICATE(IsSummitryPlateauSign1, b == MB_PLATEAU_SIGN_1)
MB_PREDICATE(IsSummitryPlateauSign2, b == MB_PLATEAU_SIGN_2)
MB_PREDICATE(IsBlueprints, b == MB_BLUEPRINTS)
MB_PREDICATE(IsPainting, b == MB_PAINTING)
MB_PREDICATE(IsPowerPlantMachine, b == MB_POWER_PLANT_MACHINE)
MB_PREDICATE(IsTelephone, b == MB_TELEPHONE)
MB_PREDICATE(IsComputer, b == MB_COMPUTER)
MB_PREDICATE(IsAdvertisingPoster, b == MB_ADVERTISING_POSTER)
MB_PREDICATE(IsTastyFood, b == MB_FOOD_SMELLS_TASTY)
MB_PREDICATE(IsTrashBin, b == MB_TRASH_BIN)
MB_PREDICATE(IsCup, b == MB_CUP)
MB_PREDICATE(IsBlinkingLights, b == MB_BLINKING_LIGHTS)
MB_PREDICATE(IsNeatlyLinedUpTools, b == MB_NEATLY_LINED_UP_TOOLS)
MB_PREDICATE(IsImpressiveMachine, b == MB_IMPRESSIVE_MACHINE)
MB_PREDICATE(IsVideoGame, b == MB_VIDEO_GAME)
MB_PREDICATE(IsBurglary, b == MB_BURGLARY)
MB_PREDICATE(IsTrainerTowerMonitor, b == MB_TRAINER_TOWER_MONITOR)
MB_PREDICATE(IsCyclingRoadPullDownTile, b == MB_CYCLING_ROAD_PULL_DOWN || b == MB_CYCLING_ROAD_PULL_DOWN_GRASS)
MB_PREDICATE(IsCyclingRoadPullDownTileGrass, b == MB_CYCLING_ROAD_PULL_DOWN_GRASS)

MB_FACING_PREDICATE(IsPlayerFacingTVScreen, MB_TELEVISION)
MB_FACING_PREDICATE(IsPlayerFacingCritterCenterSign, MB_CRITTER_CENTER_SIGN)
MB_FACING_PREDICATE(IsPlayerFacingCritterMartSign, MB_CRITTER_MART_SIGN)
MB_FACING_PREDICATE(IsPlayerFacingCableClubWirelessMonitor, MB_CABLE_CLUB_WIRELESS_MONITOR)
MB_FACING_PREDICATE(IsPlayerFacingBattleRecords, MB_BATTLE_RECORDS)

MB_NEVER(IsDeepSand)
MB_NEVER(IsDeepSouthWarp)
MB_NEVER(IsLongGrass)
MB_NEVER(IsAshGrass)
MB_NEVER(IsFootprints)
MB_NEVER(IsBridge)
MB_NEVER(IsShortGrass)
MB_NEVER(IsCanopytonBridge)
MB_NEVER(IsRaftwickVerticalLogTop)
MB_NEVER(IsRaftwickVerticalLogBottom)
MB_NEVER(IsRaftwickHorizontalLogLeft)
MB_NEVER(IsRaftwickHorizontalLogRight)
MB_NEVER(IsRaftwickLog)
MB_NEVER(IsTrickHousePuzzleDoor)
MB_NEVER(IsRoulette)
MB_NEVER(IsCritterblockFeeder)
MB_NEVER(IsSecretBaseJumpMat)
MB_NEVER(IsSecretBaseSpinMat)
MB_NEVER(IsCinderhollowB1FWarp)
MB_NEVER(IsCrackedFloor)
MB_NEVER(IsBumpySlope)
MB_NEVER(IsIsolatedVerticalRail)
MB_NEVER(IsIsolatedHorizontalRail)
MB_NEVER(IsVerticalRail)
MB_NEVER(IsHorizontalRail)
MB_NEVER(IsPictureBookShelf)
MB_NEVER(UnknownDummy1)
MB_NEVER(UnknownDummy2)
MB_NEVER(UnknownDummy3)
MB_NEVER(UnknownDummy4)
MB_NEVER(IsPolishedWindow)
MB_NEVER(IsBeautifulSkyWindow)
