// Tests of the roaming creature: its species by starter, its jumps and moves
// between location sets, encounters on its map only, the hit points and
// status kept between battles, its map section and a malformed table.
#include <gtest/gtest.h>

#include <cstring>

#include "critter_world.h"
#include "overworld/overworld.h"
#include "overworld/roamer.h"
#include "script/field_specials.h"
#include "system/random.h"
#include "wild_world.h"
#include "pc_asset.h"

namespace {

// The next Random() answers `value`.
void SetNextRandom(u16 value)
{
    u32 inverse = 1103515245u;
    for (int i = 0; i < 5; i++)
        inverse *= 2 - 1103515245u * inverse;
    gRngValue = (((u32)value << 16) - 24691) * inverse;
}

// Location sets: set s has map 10 + s and moves to 10 + (s + 1) % 25 and
// 10 + (s + 2) % 25 in columns 1 and 4; the other columns are empty.
void InstallLocations()
{
    memset(sRoamerLocations, 0xFF, ROAMER_LOCATION_SETS * ROAMER_LOCATION_COLUMNS);
    for (u8 s = 0; s < ROAMER_LOCATION_SETS; s++)
    {
        sRoamerLocations[s * ROAMER_LOCATION_COLUMNS] = (u8)(10 + s);
        sRoamerLocations[s * ROAMER_LOCATION_COLUMNS + 1] = (u8)(10 + (s + 1) % 25);
        sRoamerLocations[s * ROAMER_LOCATION_COLUMNS + 4] = (u8)(10 + (s + 2) % 25);
    }
}

class Roamer : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        for (u16 species : {243, 244, 245})
            gSpeciesInfo[species] = gSpeciesInfo[critter_world::kPlain];
        InstallLocations();
        wild_world::SetStarterSpecies(7);
        InitRoamer();
        SetHere(3, 20);
    }

    static void SetHere(u8 group, u8 num)
    {
        gSaveBlock1Ptr->location.mapGroup = (s8)group;
        gSaveBlock1Ptr->location.mapNum = (s8)num;
    }

    static void PutRoamerOn(u8 num)
    {
        sRoamerLocation[0] = ROAMER_MAP_GROUP;
        sRoamerLocation[1] = num;
    }
};

TEST_F(Roamer, TheSpeciesFollowsTheStarterAndStartsAtFullHealth)
{
    const u16 cases[][2] = {{1, 244}, {4, 245}, {7, 243}, {0, 243}};
    for (const auto &c : cases)
    {
        wild_world::SetStarterSpecies(c[0]);
        InitRoamer();
        const ::Roamer &r = gSaveBlock1Ptr->roamer;
        EXPECT_EQ(r.species, c[1]);
        EXPECT_EQ(r.level, 50);
        EXPECT_TRUE(r.active);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.hp, GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_MAX_HP, nullptr));
        EXPECT_EQ(r.personality, GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_PERSONALITY, nullptr));
        u8 group, num;
        GetRoamerLocation(&group, &num);
        EXPECT_EQ(group, ROAMER_MAP_GROUP);
        EXPECT_GE(num, 10);
        EXPECT_LT(num, 35);
    }
    ClearRoamerData();
    EXPECT_FALSE(gSaveBlock1Ptr->roamer.active);
    EXPECT_EQ(GetRoamerLocationMapSectionId(), MAPSEC_NONE);
}

TEST_F(Roamer, OneMoveInSixteenJumpsToAnotherSet)
{
    PutRoamerOn(15);
    SetNextRandom(16);   // low four bits clear: a jump; the set draws follow
    RoamerMove();
    u8 group, num;
    GetRoamerLocation(&group, &num);
    EXPECT_NE(num, 15);
    EXPECT_EQ(group, ROAMER_MAP_GROUP);

    // A jump draws again while it lands on the current map.
    PutRoamerOn(10);
    gRngValue = 0;
    for (int i = 0; i < 40; i++)
    {
        RoamerMoveToOtherLocationSet();
        GetRoamerLocation(&group, &num);
        EXPECT_NE(num, 10);
        PutRoamerOn(10);
    }
}

TEST_F(Roamer, AMoveWithinTheSetAvoidsTheMapTwoBack)
{
    // From map 15 (set 5) the moves are 16 and 17; 16 was two maps back.
    UpdateLocationHistoryForRoamer();
    SetHere(3, 16);
    UpdateLocationHistoryForRoamer();
    SetHere(3, 40);
    UpdateLocationHistoryForRoamer();
    SetHere(3, 41);
    UpdateLocationHistoryForRoamer();   // history: 41, 40, 16
    EXPECT_EQ(sLocationHistory[2][1], 16);
    for (int i = 0; i < 30; i++)
    {
        PutRoamerOn(15);
        SetNextRandom((u16)(i * 16 + 1));   // never a jump
        RoamerMove();
        u8 group, num;
        GetRoamerLocation(&group, &num);
        EXPECT_EQ(num, 17);
    }
    // The map two back counts only in the roamer's group.
    sLocationHistory[2][0] = 0;
    bool sawSixteen = false;
    for (int i = 0; i < 60 && !sawSixteen; i++)
    {
        PutRoamerOn(15);
        SetNextRandom((u16)(17 + i * 2));
        RoamerMove();
        sawSixteen = sRoamerLocation[1] == 16;
    }
    EXPECT_TRUE(sawSixteen);
}

TEST_F(Roamer, OneInFourEncountersOnItsMapOnly)
{
    PutRoamerOn(20);
    SetNextRandom(4);
    EXPECT_TRUE(TryStartRoamerEncounter());
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), 243u);
    SetNextRandom(5);
    EXPECT_FALSE(TryStartRoamerEncounter());
    SetHere(3, 21);
    SetNextRandom(4);
    EXPECT_FALSE(TryStartRoamerEncounter());
    SetHere(2, 20);
    SetNextRandom(4);
    EXPECT_FALSE(TryStartRoamerEncounter());
    SetHere(3, 20);
    SetRoamerInactive();
    SetNextRandom(4);
    EXPECT_FALSE(TryStartRoamerEncounter());
    EXPECT_FALSE(IsRoamerAt(3, 20));
    // Inactive, it does not move either.
    RoamerMove();
    RoamerMoveToOtherLocationSet();
    EXPECT_EQ(sRoamerLocation[1], 20);
}

TEST_F(Roamer, HitPointsAndStatusLastFromBattleToBattle)
{
    PutRoamerOn(20);
    CreateRoamerCritterInstance();
    critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_HP, 7);
    critter_world::Set(&gEnemyParty[0], CRITTER_FIELD_STATUS, 0x1240 | 0x05);
    UpdateRoamerHPStatus(&gEnemyParty[0]);
    EXPECT_EQ(gSaveBlock1Ptr->roamer.hp, 7);
    EXPECT_EQ(gSaveBlock1Ptr->roamer.status, 0x45);
    EXPECT_NE(sRoamerLocation[1], 20);   // and it moved on
    gEnemyParty[0] = Critter{};
    CreateRoamerCritterInstance();
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_HP, nullptr), 7u);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_STATUS, nullptr), 0x45u);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_PERSONALITY, nullptr),
              gSaveBlock1Ptr->roamer.personality);
}

TEST_F(Roamer, TheMapSectionIsTheRoamersMapsOrNoneWhileInactive)
{
    static MapHeader headers[40];
    PC_GAME_RECORD(headers);
    static PcAddr group[40];
    PC_GAME_RECORD(group);
    for (u8 i = 0; i < 40; i++)
    {
        headers[i] = MapHeader{};
        headers[i].regionMapSectionId = (u8)(100 + i);
        group[i] = PcAddrOf(&headers[i]);
    }
    gMapGroups[ROAMER_MAP_GROUP] = PcAddrOf(group);
    gMapGroupSizes[ROAMER_MAP_GROUP] = 40;
    PutRoamerOn(22);
    EXPECT_EQ(GetRoamerLocationMapSectionId(), 122);
    SetRoamerInactive();
    EXPECT_EQ(GetRoamerLocationMapSectionId(), MAPSEC_NONE);
}

TEST_F(Roamer, AMalformedTableDoesNotHang)
{
    // Every set on one map with no move column: nothing to draw.
    memset(sRoamerLocations, 0xFF, ROAMER_LOCATION_SETS * ROAMER_LOCATION_COLUMNS);
    for (u8 s = 0; s < ROAMER_LOCATION_SETS; s++)
        sRoamerLocations[s * ROAMER_LOCATION_COLUMNS] = 12;
    PutRoamerOn(12);
    RoamerMoveToOtherLocationSet();
    EXPECT_EQ(sRoamerLocation[1], 12);
    for (u16 r = 0; r < 32; r++)
    {
        SetNextRandom(r);
        RoamerMove();
        EXPECT_EQ(sRoamerLocation[1], 12);
    }
    // The only move column is the map two back.
    sRoamerLocations[1] = 13;
    sLocationHistory[2][0] = ROAMER_MAP_GROUP;
    sLocationHistory[2][1] = 13;
    SetNextRandom(1);
    RoamerMove();
    EXPECT_EQ(sRoamerLocation[1], 12);
}

}   // namespace
