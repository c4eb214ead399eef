// Metatile behaviours: every behaviour value against every predicate, from a
// table of the values each predicate names, the facing predicates with each
// direction, and the two bit tables.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "field_world.h"
#include "overworld/metatile_behavior.h"

namespace {

// Checks the metatile behaviour predicates exhaustively: each function pointer is called with all
// 256 byte values and compared with the values listed beside it. Predicates that also take a
// direction have a table of their own and are tried with directions 0 to 4. Neither table test
// installs any world data, as the expected answers depend on the arguments alone. The last test
// does need the field world, because surfability and the attribute bits are read from tables that
// it then also changes.
struct Predicate
{
    // Printed on failure, since a function pointer would not tell which predicate was wrong.
    const char *name;
    bool8 (*test)(u8);
    // The complete list, not a sample: a value missing here is expected to give FALSE. An empty
    // set therefore states that the predicate is false for all 256 values.
    std::set<int> trueFor;
};

// One value may appear under several predicates. 0x34 blocks both east and north, 0x35 west and
// north, 0x36 east and south, 0x37 west and south. 0xD1 is tall grass and also a pull-down tile.
// Group predicates repeat their members' values, as IsSpinTile does with 0x54 to 0x57, so a new
// member must be added in both rows. Similar names need not share a set: IsSand has 0x2B, but
// IsSandOrShallowFlowingWater does not.
const std::vector<Predicate> kPredicates = {
    {"IsUnused01", MetatileBehavior_IsUnused01, {0x01}},
    {"IsCritterGrass", MetatileBehavior_IsCritterGrass, {0x02, 0xD1}},
    {"IsTallGrass", MetatileBehavior_IsTallGrass, {0x02, 0xD1}},
    {"UnusedIsTallGrass", MetatileBehavior_UnusedIsTallGrass, {0x02}},
    {"IsRunningDisallowed", MetatileBehavior_IsRunningDisallowed, {0x0A}},
    {"IsIndoorEncounter", MetatileBehavior_IsIndoorEncounter, {0x0B}},
    {"IsMountain", MetatileBehavior_IsMountain, {0x0C}},
    {"IsReflective", MetatileBehavior_IsReflective, {0x10, 0x16, 0x1A, 0x1B, 0x23}},
    {"HasRipples", MetatileBehavior_HasRipples, {0x10, 0x16}},
    {"IsWater", MetatileBehavior_IsWater, {0x10, 0x11, 0x12, 0x15, 0x50, 0x51, 0x52, 0x53}},
    {"IsFastWater", MetatileBehavior_IsFastWater, {0x11}},
    {"IsDiveable", MetatileBehavior_IsDiveable, {0x11, 0x12}},
    {"IsDeepWaterTerrain", MetatileBehavior_IsDeepWaterTerrain, {0x11, 0x12, 0x15}},
    {"IsWaterfall", MetatileBehavior_IsWaterfall, {0x13}},
    {"IsForcedMovementTile", MetatileBehavior_IsForcedMovementTile, {0x13, 0x23, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57}},
    {"IsPuddle", MetatileBehavior_IsPuddle, {0x16}},
    {"IsShallowFlowingWater", MetatileBehavior_IsShallowFlowingWater, {0x17}},
    {"IsSandOrShallowFlowingWater", MetatileBehavior_IsSandOrShallowFlowingWater, {0x17, 0x21}},
    {"IsUnableToEmerge", MetatileBehavior_IsUnableToEmerge, {0x19}},
    {"IsUnusedWater", MetatileBehavior_IsUnusedWater, {0x1A}},
    {"IsStrengthButton", MetatileBehavior_IsStrengthButton, {0x20}},
    {"IsSand", MetatileBehavior_IsSand, {0x21, 0x2B}},
    {"IsSeaweed", MetatileBehavior_IsSeaweed, {0x22}},
    {"IsIce", MetatileBehavior_IsIce, {0x23}},
    {"IsIce_2", MetatileBehavior_IsIce_2, {0x23}},
    {"IsThinIce", MetatileBehavior_IsThinIce, {0x26}},
    {"IsCrackedIce", MetatileBehavior_IsCrackedIce, {0x27}},
    {"IsHotSprings", MetatileBehavior_IsHotSprings, {0x28}},
    {"IsRockStairs", MetatileBehavior_IsRockStairs, {0x2A}},
    {"IsEastBlocked", MetatileBehavior_IsEastBlocked, {0x30, 0x34, 0x36}},
    {"IsWestBlocked", MetatileBehavior_IsWestBlocked, {0x31, 0x35, 0x37}},
    {"IsNorthBlocked", MetatileBehavior_IsNorthBlocked, {0x32, 0x34, 0x35}},
    {"IsSouthBlocked", MetatileBehavior_IsSouthBlocked, {0x33, 0x36, 0x37}},
    {"IsJumpEast", MetatileBehavior_IsJumpEast, {0x38}},
    {"IsJumpWest", MetatileBehavior_IsJumpWest, {0x39}},
    {"IsJumpNorth", MetatileBehavior_IsJumpNorth, {0x3A}},
    {"IsJumpSouth", MetatileBehavior_IsJumpSouth, {0x3B}},
    {"IsWalkEast", MetatileBehavior_IsWalkEast, {0x40}},
    {"IsWalkWest", MetatileBehavior_IsWalkWest, {0x41}},
    {"IsWalkNorth", MetatileBehavior_IsWalkNorth, {0x42}},
    {"IsWalkSouth", MetatileBehavior_IsWalkSouth, {0x43}},
    {"IsSlideEast", MetatileBehavior_IsSlideEast, {0x44}},
    {"IsSlideWest", MetatileBehavior_IsSlideWest, {0x45}},
    {"IsSlideNorth", MetatileBehavior_IsSlideNorth, {0x46}},
    {"IsSlideSouth", MetatileBehavior_IsSlideSouth, {0x47}},
    {"IsTrickHouseSlipperyFloor", MetatileBehavior_IsTrickHouseSlipperyFloor, {0x48}},
    {"IsEastwardCurrent", MetatileBehavior_IsEastwardCurrent, {0x50}},
    {"IsWestwardCurrent", MetatileBehavior_IsWestwardCurrent, {0x51}},
    {"IsNorthwardCurrent", MetatileBehavior_IsNorthwardCurrent, {0x52}},
    {"IsSouthwardCurrent", MetatileBehavior_IsSouthwardCurrent, {0x53}},
    {"IsSpinRight", MetatileBehavior_IsSpinRight, {0x54}},
    {"IsSpinLeft", MetatileBehavior_IsSpinLeft, {0x55}},
    {"IsSpinUp", MetatileBehavior_IsSpinUp, {0x56}},
    {"IsSpinDown", MetatileBehavior_IsSpinDown, {0x57}},
    {"IsSpinTile", MetatileBehavior_IsSpinTile, {0x54, 0x55, 0x56, 0x57}},
    {"IsStopSpinning", MetatileBehavior_IsStopSpinning, {0x58}},
    {"IsNonAnimDoor", MetatileBehavior_IsNonAnimDoor, {0x60}},
    {"IsLadder", MetatileBehavior_IsLadder, {0x61}},
    {"IsEastArrowWarp", MetatileBehavior_IsEastArrowWarp, {0x62}},
    {"IsWestArrowWarp", MetatileBehavior_IsWestArrowWarp, {0x63}},
    {"IsNorthArrowWarp", MetatileBehavior_IsNorthArrowWarp, {0x64}},
    {"IsSouthArrowWarp", MetatileBehavior_IsSouthArrowWarp, {0x65}},
    {"IsArrowWarp", MetatileBehavior_IsArrowWarp, {0x62, 0x63, 0x64, 0x65}},
    {"IsFallWarp", MetatileBehavior_IsFallWarp, {0x66}},
    {"IsWarpPad", MetatileBehavior_IsWarpPad, {0x67}},
    {"IsCinderhollow1FWarp", MetatileBehavior_IsCinderhollow1FWarp, {0x68}},
    {"IsWarpDoor", MetatileBehavior_IsWarpDoor, {0x69}},
    {"IsWarpDoor_2", MetatileBehavior_IsWarpDoor_2, {0x69}},
    {"IsEscalator", MetatileBehavior_IsEscalator, {0x6A, 0x6B}},
    {"IsDirectionalUpRightStairWarp", MetatileBehavior_IsDirectionalUpRightStairWarp, {0x6C}},
    {"IsDirectionalUpLeftStairWarp", MetatileBehavior_IsDirectionalUpLeftStairWarp, {0x6D}},
    {"IsDirectionalDownRightStairWarp", MetatileBehavior_IsDirectionalDownRightStairWarp, {0x6E}},
    {"IsDirectionalDownLeftStairWarp", MetatileBehavior_IsDirectionalDownLeftStairWarp, {0x6F}},
    {"IsDirectionalStairWarp", MetatileBehavior_IsDirectionalStairWarp, {0x6C, 0x6D, 0x6E, 0x6F}},
    {"IsUnionRoomWarp", MetatileBehavior_IsUnionRoomWarp, {0x71}},
    {"IsCounter", MetatileBehavior_IsCounter, {0x80}},
    {"IsBookshelf", MetatileBehavior_IsBookshelf, {0x81}},
    {"IsCritterMartShelf", MetatileBehavior_IsCritterMartShelf, {0x82}},
    {"IsPC", MetatileBehavior_IsPC, {0x83}},
    {"IsSignpost", MetatileBehavior_IsSignpost, {0x84}},
    {"IsRegionMap", MetatileBehavior_IsRegionMap, {0x85}},
    {"IsCabinet", MetatileBehavior_IsCabinet, {0x89}},
    {"IsKitchen", MetatileBehavior_IsKitchen, {0x8A}},
    {"IsDresser", MetatileBehavior_IsDresser, {0x8B}},
    {"IsSnacks", MetatileBehavior_IsSnacks, {0x8C}},
    {"IsQuestionnaire", MetatileBehavior_IsQuestionnaire, {0x8F}},
    {"IsFood", MetatileBehavior_IsFood, {0x90}},
    {"IsSummitryPlateauSign1", MetatileBehavior_IsSummitryPlateauSign1, {0x91}},
    {"IsSummitryPlateauSign2", MetatileBehavior_IsSummitryPlateauSign2, {0x92}},
    {"IsBlueprints", MetatileBehavior_IsBlueprints, {0x93}},
    {"IsPainting", MetatileBehavior_IsPainting, {0x94}},
    {"IsPowerPlantMachine", MetatileBehavior_IsPowerPlantMachine, {0x95}},
    {"IsTelephone", MetatileBehavior_IsTelephone, {0x96}},
    {"IsComputer", MetatileBehavior_IsComputer, {0x97}},
    {"IsAdvertisingPoster", MetatileBehavior_IsAdvertisingPoster, {0x98}},
    {"IsTastyFood", MetatileBehavior_IsTastyFood, {0x99}},
    {"IsTrashBin", MetatileBehavior_IsTrashBin, {0x9A}},
    {"IsCup", MetatileBehavior_IsCup, {0x9B}},
    {"IsBlinkingLights", MetatileBehavior_IsBlinkingLights, {0x9E}},
    {"IsNeatlyLinedUpTools", MetatileBehavior_IsNeatlyLinedUpTools, {0x9F}},
    {"IsImpressiveMachine", MetatileBehavior_IsImpressiveMachine, {0xA0}},
    {"IsVideoGame", MetatileBehavior_IsVideoGame, {0xA1}},
    {"IsBurglary", MetatileBehavior_IsBurglary, {0xA2}},
    {"IsTrainerTowerMonitor", MetatileBehavior_IsTrainerTowerMonitor, {0xA3}},
    {"IsCyclingRoadPullDownTile", MetatileBehavior_IsCyclingRoadPullDownTile, {0xD0, 0xD1}},
    {"IsCyclingRoadPullDownTileGrass", MetatileBehavior_IsCyclingRoadPullDownTileGrass, {0xD1}},
    {"IsDeepSand", MetatileBehavior_IsDeepSand, {}},
    {"IsDeepSouthWarp", MetatileBehavior_IsDeepSouthWarp, {}},
    {"IsLongGrass", MetatileBehavior_IsLongGrass, {}},
    {"IsAshGrass", MetatileBehavior_IsAshGrass, {}},
    {"IsFootprints", MetatileBehavior_IsFootprints, {}},
    {"IsBridge", MetatileBehavior_IsBridge, {}},
    {"IsShortGrass", MetatileBehavior_IsShortGrass, {}},
    {"IsCanopytonBridge", MetatileBehavior_IsCanopytonBridge, {}},
    {"IsRaftwickVerticalLogTop", MetatileBehavior_IsRaftwickVerticalLogTop, {}},
    {"IsRaftwickVerticalLogBottom", MetatileBehavior_IsRaftwickVerticalLogBottom, {}},
    {"IsRaftwickHorizontalLogLeft", MetatileBehavior_IsRaftwickHorizontalLogLeft, {}},
    {"IsRaftwickHorizontalLogRight", MetatileBehavior_IsRaftwickHorizontalLogRight, {}},
    {"IsRaftwickLog", MetatileBehavior_IsRaftwickLog, {}},
    {"IsTrickHousePuzzleDoor", MetatileBehavior_IsTrickHousePuzzleDoor, {}},
    {"IsRoulette", MetatileBehavior_IsRoulette, {}},
    {"IsCritterblockFeeder", MetatileBehavior_IsCritterblockFeeder, {}},
    {"IsSecretBaseJumpMat", MetatileBehavior_IsSecretBaseJumpMat, {}},
    {"IsSecretBaseSpinMat", MetatileBehavior_IsSecretBaseSpinMat, {}},
    {"IsCinderhollowB1FWarp", MetatileBehavior_IsCinderhollowB1FWarp, {}},
    {"IsCrackedFloor", MetatileBehavior_IsCrackedFloor, {}},
    {"IsBumpySlope", MetatileBehavior_IsBumpySlope, {}},
    {"IsIsolatedVerticalRail", MetatileBehavior_IsIsolatedVerticalRail, {}},
    {"IsIsolatedHorizontalRail", MetatileBehavior_IsIsolatedHorizontalRail, {}},
    {"IsVerticalRail", MetatileBehavior_IsVerticalRail, {}},
    {"IsHorizontalRail", MetatileBehavior_IsHorizontalRail, {}},
    {"IsPictureBookShelf", MetatileBehavior_IsPictureBookShelf, {}},
    {"UnknownDummy1", MetatileBehavior_UnknownDummy1, {}},
    {"UnknownDummy2", MetatileBehavior_UnknownDummy2, {}},
    {"UnknownDummy3", MetatileBehavior_UnknownDummy3, {}},
    {"UnknownDummy4", MetatileBehavior_UnknownDummy4, {}},
    {"IsPolishedWindow", MetatileBehavior_IsPolishedWindow, {}},
    {"IsBeautifulSkyWindow", MetatileBehavior_IsBeautifulSkyWindow, {}},
};

// Pairs a two-argument predicate with the one behaviour value it accepts; the direction it needs
// is the same for the whole table and stands in the test.
struct FacingPredicate
{
    const char *name;
    // The behaviour comes first and the direction second. Both are u8, so swapped arguments would
    // compile without complaint.
    bool8 (*test)(u8, u8);
    int value;
};

// These values, 0x86 to 0x88, 0x8D and 0x8E, are named by no row of kPredicates, so only this
// table covers them.
const std::vector<FacingPredicate> kFacingPredicates = {
    {"IsPlayerFacingTVScreen", MetatileBehavior_IsPlayerFacingTVScreen, 0x86},
    {"IsPlayerFacingCritterCenterSign", MetatileBehavior_IsPlayerFacingCritterCenterSign, 0x87},
    {"IsPlayerFacingCritterMartSign", MetatileBehavior_IsPlayerFacingCritterMartSign, 0x88},
    {"IsPlayerFacingCableClubWirelessMonitor", MetatileBehavior_IsPlayerFacingCableClubWirelessMonitor, 0x8D},
    {"IsPlayerFacingBattleRecords", MetatileBehavior_IsPlayerFacingBattleRecords, 0x8E},
};

TEST(MetatileBehavior, EveryValueAgainstEveryPredicate)
{
    for (const Predicate &p : kPredicates)
    {
        // The counter is an int because a u8 would wrap from 255 to 0 and the loop would never
        // end.
        for (int b = 0; b < 256; b++)
        {
            // A set holds a value at most once, so count gives 0 or 1 and serves as a membership
            // test.
            bool expected = p.trueFor.count(b) != 0;
            // The result is compared with TRUE itself, so a predicate returning some other
            // non-zero number fails. The value is printed in hexadecimal to match the table.
            EXPECT_EQ(p.test((u8)b), expected ? TRUE : FALSE) << p.name << " of 0x" << std::hex << b;
        }
    }
}

// The right behaviour alone is not enough: 0x86 passes with direction 2 and fails with 0, 1, 3 and
// 4.
TEST(MetatileBehavior, FacingPredicatesNeedTheNorthDirection)
{
    for (const FacingPredicate &p : kFacingPredicates)
    {
        for (int b = 0; b < 256; b++)
        {
            // Direction 0 is tried as well, so a predicate that ignored a missing direction would
            // be caught.
            for (u8 dir = 0; dir <= 4; dir++)
            {
                // North is 2 in this numbering. The itemfinder's arrow codes use 1 for north, so
                // the two must not be mixed.
                bool expected = b == p.value && dir == 2;
                // The direction is cast to int because a u8 streams as a character, and here that
                // would be an unprintable one.
                EXPECT_EQ(p.test((u8)b, dir), expected ? TRUE : FALSE)
                    << p.name << " of 0x" << std::hex << b << " facing " << (int)dir;
            }
        }
    }
}

TEST(MetatileBehavior, OnlyTheLowByteTakesPart)
{
    // A 9-bit behaviour from the attribute word compares as its low byte.
    u32 nineBits = 0x100 | 0x84;
    // 0x184 loses its ninth bit in the cast and arrives as 0x84, the signpost value.
    EXPECT_TRUE(MetatileBehavior_IsSignpost((u8)nineBits));
    // 0x187 becomes 0x87 in the same way; the direction is a separate argument and is not touched
    // by the cast.
    EXPECT_TRUE(MetatileBehavior_IsPlayerFacingCritterCenterSign((u8)(0x100 | 0x87), 2));
    // The matching behaviour with direction 3 is still refused.
    EXPECT_FALSE(MetatileBehavior_IsPlayerFacingCritterCenterSign(0x87, 3));
}

TEST(MetatileBehavior, TablePredicatesReadTheGameDataBits)
{
    // Fills the tables that the checks below read, so it has to come before the first call.
    field_world::InstallFieldWorld();
    for (int b = 0; b < 256; b++)
    {
        // This set is wider than IsWater's: it adds 0x13, 0x14 and 0x19. Surfability thus cannot
        // be derived from IsWater.
        bool surfable = (b >= 0x10 && b <= 0x15) || b == 0x19 || (b >= 0x50 && b <= 0x53);
        EXPECT_EQ(MetatileBehavior_IsSurfable((u8)b), surfable ? TRUE : FALSE) << b;
        // The waterfall value 0x13 counts as surfable in the table and is taken out only by this
        // second predicate. 0x12 is true for both, 0x13 for the first alone.
        EXPECT_EQ(MetatileBehavior_IsSurfableAndNotWaterfall((u8)b), surfable && b != 0x13 ? TRUE : FALSE) << b;
        // Holds for all 256 values, including those that no predicate names.
        EXPECT_TRUE(MetatileBehavior_IsATile((u8)b));
        // No value yields a bridge type other than 0, which agrees with IsBridge having an empty
        // set.
        EXPECT_EQ(MetatileBehavior_GetBridgeType((u8)b), 0);
    }
    // An unnamed value is surfable only through the table.
    sBehaviorSurfable[0x14] = 1;
    // The answer comes from the table entry, not from a list of values in the code.
    EXPECT_TRUE(MetatileBehavior_IsSurfable(0x14));
    // Confirms that 0x14 really is unnamed. Adding it to a predicate's set would break this loop
    // as well as need a new example value.
    for (const Predicate &p : kPredicates)
        EXPECT_FALSE(p.test(0x14)) << p.name;

    struct Case
    {
        // The value selects a table entry and the mask selects bits within it.
        u8 value, mask;
        bool8 expected;
    };
    // Values 1, 2 and 3 have the bits 1, 2 and 4, so value 3 passes with mask 4 and fails with
    // mask 1. A mask of 0xFF asks for any bit at all, so FALSE there means that the entry has
    // none. Values 32 and 255 must answer FALSE too, so large values need a defined result.
    const Case cases[] = {
        {1, 1, TRUE},
        {1, 2, FALSE},
        {2, 2, TRUE},
        {3, 4, TRUE},
        {3, 1, FALSE},
        {0, 0xFF, FALSE},
        {31, 0xFF, FALSE},
        {32, 0xFF, FALSE},
        {255, 0xFF, FALSE},
    };
    // Entry 31 is cleared by hand, which makes the row for 31 independent of what the installed
    // world put there.
    sTileBitAttributes[31] = 0;
    // Expecting TRUE also fixes the form of the result: value 3 with mask 4 leaves the bit 4, and
    // that has to come back as TRUE, not as 4.
    for (const Case &c : cases)
        EXPECT_EQ(TestMetatileAttributeBit(c.value, c.mask), c.expected) << (int)c.value << " " << (int)c.mask;
}

}   // namespace
