// Tests of trainer rematches: the device's charge and the rematch window,
// the next rematch column and its story gates, the levels by local id and
// their bound, gathering the map's trainers, the on-screen window, the
// answers of the trainers on map A (two objects of one trainer answer
// alike, the 70 % draw) and the device's answer before use.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "battle/battle.h"
#include "critter_world.h"
#include "field/event_objects.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/rematch.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/random.h"
#include "pc_asset.h"

namespace {

constexpr u16 kRoRovuzeItem = 362;   // the rematch device

void SetNextRandom(u16 value)
{
    u32 inverse = 1103515245u;
    for (int i = 0; i < 5; i++)
        inverse *= 2 - 1103515245u * inverse;
    gRngValue = (((u32)value << 16) - 24691) * inverse;
}

void SetBeaten(u16 trainerId)
{
    FlagSet((u16)(0x500 + trainerId));
}

// The rematch rows: trainer 100 with rematches 101 and 102; 110 with none;
// 120 with a skipped first column and four more.
void InstallRematches()
{
    memset(sRematches, 0, sizeof(RematchData) * REMATCH_TABLE_ROWS);
    sRematches[0] = RematchData{{100, 101, 102, 0, 0, 0}, 0, 0};
    sRematches[1] = RematchData{{110, 0, 0, 0, 0, 0}, 0, 0};
    sRematches[2] = RematchData{{120, REMATCH_SKIP, 122, 123, 124, 125}, 0, 0};
    sRematches[3] = RematchData{{130, 131, 0, 0, 0, 0}, 0, 0};
}

// Trainer scripts: the battle command, its type and the trainer id.
u8 sScripts[4][4] = {{0x5C, 0, 100, 0}, {0x5C, 0, 110, 0}, {0x5C, 0, 130, 0}, {0x5C, 0, 120, 0}};
PC_GAME_RECORD(sScripts);
MapEvents sEvents;
PC_GAME_RECORD(sEvents);

// The player stands at template (10, 10). Trainers on map A, by local id:
// 1 and 2 are both trainer 100 (7 across and 5 up: on screen), 3 is trainer
// 110 eight across (off screen), 4 is trainer 130 six down (off screen).
struct TrainerSpec
{
    u8 localId;
    u8 script;
    s16 x, y;
    u8 graphicsId;
};
const TrainerSpec kTrainers[] = {
    {1, 0, 17, 10, 17},
    {2, 0, 10, 5, 36},
    {3, 1, 18, 10, 1},
    {4, 2, 10, 16, 1},
};

class Rematch : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        InitHeap(gHeap, HEAP_SIZE);
        InstallRematches();
        gSaveBlock1Ptr->location.mapGroup = 0;
        gSaveBlock1Ptr->location.mapNum = 0;
        // The device is a key item; the bag starts empty.
        gItems[kRoRovuzeItem].pocket = POCKET_KEY_ITEMS;
        SetBagPocketsPointers();
        ClearBag();
        ResetSpriteData();
        memset(gObjectEvents, 0, sizeof(gObjectEvents));
        // The player in slot 0.
        gPlayerAvatar = PlayerAvatar{};
        gPlayerAvatar.objectEventId = 0;
        Place(0, 0xFF, 10, 10);
        sEvents = MapEvents{};
        gMapHeader.events = PcAddrOf(&sEvents);
        for (const TrainerSpec &t : kTrainers)
            AddTrainer(t);
    }

    // An object in slot id whose sprite belongs to it, at template (x, y).
    static void Place(u8 id, u8 localId, s16 x, s16 y)
    {
        ObjectEvent &o = gObjectEvents[id];
        o = ObjectEvent{};
        o.active = TRUE;
        o.localId = localId;
        o.mapNum = 0;
        o.mapGroup = 0;
        o.spriteId = id;
        o.currentCoords = Coords16{(s16)(x + 7), (s16)(y + 7)};
        gSprites[id].data[0] = id;
    }

    static void AddTrainer(const TrainerSpec &t)
    {
        u8 n = sEvents.objectEventCount++;
        ObjectEventTemplate &tmpl = gSaveBlock1Ptr->objectEventTemplates[n];
        tmpl = ObjectEventTemplate{};
        tmpl.localId = t.localId;
        tmpl.graphicsId = t.graphicsId;
        tmpl.x = t.x;
        tmpl.y = t.y;
        tmpl.objUnion[4] = 1;   // a trainer
        tmpl.script = PcAddrOf(sScripts[t.script]);
        if (n + 1 < OBJECT_EVENTS_COUNT)
            Place((u8)(n + 1), t.localId, t.x, t.y);
    }

    static void Gather()
    {
        sRoRovuze = (RoRovuzeStruct *)AllocZeroed(sizeof(RoRovuzeStruct));
        ASSERT_NE(sRoRovuze, nullptr);
        GatherNearbyTrainerInfo();
    }

    void TearDown() override
    {
        Free(sRoRovuze);
        sRoRovuze = nullptr;
    }
};

// --- Step counters ---

TEST_F(Rematch, TheDeviceChargesInTheBagTo100)
{
    for (int i = 0; i < 10; i++)
        EXPECT_FALSE(UpdateRoRovuzeStepCounter());
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter, 0);   // not in the bag
    ASSERT_TRUE(AddBagItem(kRoRovuzeItem, 1));
    for (int i = 0; i < 99; i++)
        EXPECT_FALSE(UpdateRoRovuzeStepCounter());
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter & 0xFF, 99);
    EXPECT_TRUE(UpdateRoRovuzeStepCounter());
    EXPECT_FALSE(UpdateRoRovuzeStepCounter());
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter & 0xFF, 100);
}

TEST_F(Rematch, TheWindowClosesAfter100StepsAndClearsTheLevels)
{
    FlagSet(0x801);
    gSaveBlock1Ptr->trainerRematches[3] = 2;
    gSaveBlock1Ptr->trainerRematches[99] = 5;
    for (int i = 0; i < 99; i++)
        UpdateRoRovuzeStepCounter();
    EXPECT_TRUE(FlagGet(0x801));
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter >> 8, 99);
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[3], 2);
    UpdateRoRovuzeStepCounter();
    EXPECT_FALSE(FlagGet(0x801));
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter >> 8, 0);
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[3], 0);
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[99], 0);

    // A map change closes it at once.
    FlagSet(0x801);
    gSaveBlock1Ptr->trainerRematches[3] = 2;
    gSaveBlock1Ptr->trainerRematchStepCounter = 0x3264;
    MapResetTrainerRematches(0, 0);
    EXPECT_FALSE(FlagGet(0x801));
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematchStepCounter, 0x64);
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[3], 0);
}

// --- The rematch table ---

TEST_F(Rematch, TheNextRematchColumn)
{
    struct Case
    {
        const char *name;
        u16 trainer;
        std::vector<u16> beaten;
        u8 level;
        u8 row;
    };
    const Case cases[] = {
        {"first rematch", 100, {}, 1, 0},
        {"second", 100, {101}, 2, 0},
        {"row ends: the last column", 100, {101, 102}, 2, 0},
        {"only column 0", 110, {}, 0, 1},
        {"skipped column", 120, {}, 2, 2},
        {"all beaten: level 5", 120, {122, 123, 124, 125}, 5, 2},
        {"not in the table", 999, {}, 0, 0},
    };
    for (const Case &c : cases)
    {
        for (u16 id : {101, 102, 122, 123, 124, 125})
            FlagClear((u16)(0x500 + id));
        for (u16 id : c.beaten)
            SetBeaten(id);
        u8 row = 77;
        EXPECT_EQ(GetNextAvailableRematchTrainer(sRematches, c.trainer, &row), c.level) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
    EXPECT_EQ(GetRematchIdx(sRematches, 122), -1);
    EXPECT_EQ(LookupRoRovuzeOpponentInArray(sRematches, 122), 2);
    EXPECT_EQ(LookupRoRovuzeOpponentInArray(sRematches, REMATCH_SKIP), -1);
}

TEST_F(Rematch, AStoryGateFallsBackOneUsableColumnWithoutCheckingIt)
{
    // Trainer 120's next is level 2, gated by flag 0x896; level 1 is
    // skipped, so it falls back to column 0.
    EXPECT_EQ(GetRematchTrainerId(120), 120);
    FlagSet(0x896);
    EXPECT_EQ(GetRematchTrainerId(120), 122);
    // Trainer 100 beaten once: level 2 without its flag falls to level 1,
    // whose own flag 0x292 is not asked.
    FlagClear(0x896);
    SetBeaten(101);
    EXPECT_EQ(GetRematchTrainerId(100), 101);
    FlagSet(0x896);
    EXPECT_EQ(GetRematchTrainerId(100), 102);
    EXPECT_EQ(GetRematchTrainerId(110), 0);
}

TEST_F(Rematch, LevelsAreKeptForLocalIdsBelow100Only)
{
    u8 *past = (u8 *)gSaveBlock1Ptr + offsetof(SaveBlock1, trainerRematches) + 150;
    *past = 0xAB;
    EXPECT_EQ(GetTrainerRematchLevel(150), 0);
    gSpecialVar_LastTalked = 150;
    ClearRematchStateOfLastTalked();
    EXPECT_EQ(*past, 0xAB);
    gTrainerBattleOpponent_A = 100;
    EXPECT_FALSE(ShouldTryRematchBattle());   // neither a level nor beaten
    EXPECT_FALSE(IsTrainerReadyForRematch());
    gSpecialVar_LastTalked = 4;
    gSaveBlock1Ptr->trainerRematches[4] = 1;
    EXPECT_TRUE(ShouldTryRematchBattle());
    EXPECT_TRUE(IsTrainerReadyForRematch());
    gTrainerBattleOpponent_A = 101;   // a rematch trainer, not a first one
    EXPECT_FALSE(ShouldTryRematchBattle());
    EXPECT_TRUE(IsTrainerReadyForRematch());
    ClearRematchStateOfLastTalked();
    EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[4], 0);
}

// --- Trainers on the map ---

TEST_F(Rematch, GatheringStopsAt15TrainersAndSkipsUnreadableScripts)
{
    Gather();
    EXPECT_EQ(sRoRovuze->trainerInfo[0].trainerIdx, 100);
    EXPECT_EQ(sRoRovuze->trainerInfo[0].xCoord, 17);
    EXPECT_EQ(sRoRovuze->trainerInfo[0].objectEventId, 1);
    EXPECT_EQ(sRoRovuze->trainerInfo[2].trainerIdx, 110);
    EXPECT_EQ(sRoRovuze->trainerInfo[4].localId, RO_ROVUZE_NO_TRAINER);
    Free(sRoRovuze);

    // A template whose script names nothing is left out; then 20 trainers
    // give 15 entries and the end marker.
    gSaveBlock1Ptr->objectEventTemplates[0].script = 0x12345678;
    Gather();
    EXPECT_EQ(sRoRovuze->trainerInfo[0].localId, 2);
    Free(sRoRovuze);
    for (u8 i = 0; i < 16; i++)
        AddTrainer(TrainerSpec{(u8)(10 + i), 1, 0, 0, 1});
    Gather();
    EXPECT_EQ(sRoRovuze->trainerInfo[14].localId, 21);
    EXPECT_EQ(sRoRovuze->trainerInfo[15].localId, RO_ROVUZE_NO_TRAINER);
}

TEST_F(Rematch, OnlyTrainersWithinSevenAcrossAndFiveUpOrDownAreOnScreen)
{
    Gather();
    const bool visible[] = {true, true, false, false};
    for (u8 i = 0; i < 4; i++)
        EXPECT_EQ(IsTrainerVisibleOnScreen(&sRoRovuze->trainerInfo[i]), visible[i]) << (int)i;
    // An object whose sprite is not its own is not sane.
    gSprites[1].data[0] = 9;
    EXPECT_FALSE(IsTrainerVisibleOnScreen(&sRoRovuze->trainerInfo[0]));
}

TEST_F(Rematch, TheDevicesAnswerBeforeUse)
{
    s64 power = 1;
    for (s32 i = 0; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
    for (u8 d = 0; d < 10; d++)
        sDigits[d] = (u8)(0xA1 + d);   // the digit characters
    gSaveBlock1Ptr->trainerRematchStepCounter = 99;
    EXPECT_EQ(CanUseRoRovuze(), 0);
    EXPECT_EQ(gStringVar1[0], 0xA2);   // "1"
    EXPECT_EQ(gStringVar1[1], 0xFF);
    gSaveBlock1Ptr->trainerRematchStepCounter = 100;
    EXPECT_EQ(CanUseRoRovuze(), 2);   // trainer 100 not yet fought
    SetBeaten(100);
    SetBeaten(101);
    SetBeaten(102);
    sRematches[0].trainerIdxs[1] = 0;   // no rematch left for 100
    EXPECT_EQ(CanUseRoRovuze(), 1);
    EXPECT_EQ(sRoRovuze, nullptr);
}

TEST_F(Rematch, TwoObjectsOfOneTrainerAnswerAlikeAfterTheDraw)
{
    SetBeaten(100);
    struct Case
    {
        u16 draw;
        bool wants;
    };
    const Case cases[] = {{30, true}, {129, false}, {29, false}, {99, true}};
    for (const Case &c : cases)
    {
        gSaveBlock1Ptr->trainerRematches[1] = 0;
        gSaveBlock1Ptr->trainerRematches[2] = 0;
        FlagClear(0x801);
        Gather();
        SetNextRandom(c.draw);
        u8 response = GetRoRovuzeResponseInArea(sRematches);
        EXPECT_EQ(response, c.wants ? 2 : 0) << c.draw;
        EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[1], c.wants ? 1 : 0) << c.draw;
        EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[2], c.wants ? 1 : 0) << c.draw;
        EXPECT_EQ(FlagGet(0x801), c.wants) << c.draw;
        EXPECT_EQ(sRoRovuze->numRematchableTrainers, c.wants ? 2 : 0) << c.draw;
        if (c.wants)
        {
            EXPECT_EQ(sRoRovuze->runningBehaviourEtcArray[0], 78);   // graphics 17 jumps
            EXPECT_EQ(sRoRovuze->runningBehaviourEtcArray[1], 79);   // graphics 36 swims
        }
        Free(sRoRovuze);
        sRoRovuze = nullptr;
    }
}

TEST_F(Rematch, AnUnfoughtTrainerAnswersOne)
{
    Gather();
    EXPECT_EQ(GetRoRovuzeResponseInArea(sRematches), 1);
    EXPECT_TRUE(sRoRovuze->trainerHasNotYetBeenFought);
    EXPECT_FALSE(FlagGet(0x801));
}

TEST_F(Rematch, WaitingMovementsByGraphics)
{
    const u8 cases[][2] = {{17, 78}, {20, 78}, {21, 77}, {26, 78}, {27, 77}, {37, 78}, {38, 77}, {42, 78}, {45, 78}, {54, 78}, {56, 78}, {62, 78}, {36, 79}, {43, 79}, {44, 79}, {0, 77}};
    for (const auto &c : cases)
        EXPECT_EQ(GetRunningBehaviorFromGraphicsId(c[0]), c[1]) << (int)c[0];
}

}   // namespace
