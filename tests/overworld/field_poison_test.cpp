// Field poison on a built party, the white-out recovery's message choice, the
// respawn of a white-out and the save-location marks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "critter_world.h"
#include "gfx/field_message_box.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "overworld/field_poison.h"
#include "overworld/field_screen_effect.h"
#include "overworld/heal_location.h"
#include "overworld/save_location.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/save_blocks.h"
#include "warp_world.h"

namespace {

using critter_world::MakeCritter;

// Status bits as the party data stores them. The burn is the control: a 5 HP creature with it must
// still have 5 HP after a poison step.
constexpr u32 kPoison = 0x08, kBadPoison = 0x80, kBurn = 0x10;

// One row of a test party. The case tables fill it by position, so the order hp, status, egg must
// stay as it is.
struct Member
{
    u16 hp;
    u32 status;
    bool egg;
};

// Build turns a list of rows into the global party, the code under test works on that party, and
// Hp and Status read it back. Tasks and the script context are reset before a test because the
// white-out check runs as a task and ends by waking the script.
class FieldPoison : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        ResetTasks();
        ScriptContext_Init();
    }
    // The party: creature i is named {0x21 + i}.
    static void Build(const std::vector<Member> &members)
    {
        // Cases run one after another on the same party. Without this a two-member case would keep
        // slot 2 of the three-member case before it.
        ZeroPlayerPartyCritters();
        for (size_t i = 0; i < members.size(); i++)
        {
            gPlayerParty[i] = MakeCritter(critter_world::kTarget, 20);
            // The first byte identifies the slot and 0xFF ends the name, so slot 2 is {0x23,
            // 0xFF}. The message test reads that byte back to learn whose name was shown.
            u8 name[CRITTER_NAME_LENGTH + 1] = {(u8)(0x21 + i), 0xFF};
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_NICKNAME, name);
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_HP, &members[i].hp);
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_STATUS, &members[i].status);
            if (members[i].egg)
            {
                u8 isEgg = TRUE;
                SetCritterData(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, &isEgg);
            }
        }
        // The slots are written directly, which does not update the count, so it is set by hand.
        gPlayerPartyCount = (u8)members.size();
    }
    static u32 Hp(u32 slot) { return GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HP, nullptr); }
    static u32 Status(u32 slot) { return GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_STATUS, nullptr); }
};

// Every case is one poison step on a fresh party. A faint outranks mere damage: with 30 and 1 HP,
// both poisoned, the party ends at 29 and 0 and the result is FLDPSN_FNT, not FLDPSN_PSN.
TEST_F(FieldPoison, EachPoisonedCreatureLosesOneHitPointAndNoneGoesBelowZero)
{
    struct Case
    {
        const char *name;
        std::vector<Member> party;
        u8 result;
        // One entry per member in party order. The check runs over this list, so a short list
        // would leave the last slots unchecked.
        std::vector<u32> hpAfter;
    };
    const Case cases[] = {
        {"nobody poisoned", {{30, 0, false}, {5, kBurn, false}}, FLDPSN_NONE, {30, 5}},
        {"poison and bad poison hurt", {{30, kPoison, false}, {12, kBadPoison, false}, {9, 0, false}}, FLDPSN_PSN, {29, 11, 9}},
        {"one at 1 faints", {{30, kPoison, false}, {1, kPoison, false}}, FLDPSN_FNT, {29, 0}},
        {"one already at 0 stays at 0 and counts as fainted", {{0, kPoison, false}}, FLDPSN_FNT, {0}},
    };
    for (const Case &c : cases)
    {
        Build(c.party);
        EXPECT_EQ(DoPoisonFieldEffect(), c.result) << c.name;
        for (size_t i = 0; i < c.hpAfter.size(); i++)
            EXPECT_EQ(Hp((u32)i), c.hpAfter[i]) << c.name << " slot " << i;
    }
}

// The task walks the party, shows a message for a creature that is both at 0 HP and poisoned, then
// stores whether nobody is left standing and wakes the script. The test plays the part of the
// message box, frame by frame.
TEST_F(FieldPoison, FaintingMessagesInPartyOrderThenTheWhiteOutAnswer)
{
    struct Case
    {
        const char *name;
        std::vector<Member> party;
        std::vector<u8> named;   // first nickname byte of each message
        u16 result;
    };
    // In the first case slot 1 still has 10 HP, so slots 0 and 2 are named and the answer is
    // FALSE. In the second the egg gets no message and does not count as standing either, so the
    // answer is TRUE.
    const Case cases[] = {
        {"two fainted, one standing",
         {{0, kPoison, false}, {10, kPoison, false}, {0, kPoison, false}},
         {0x21, 0x23},
         FALSE},
        {"all fainted; an egg does not count", {{0, kPoison, false}, {0, kPoison, true}}, {0x21}, TRUE},
        {"fainted but not poisoned: no message", {{0, 0, false}, {0, kPoison, false}}, {0x22}, TRUE},
    };
    for (const Case &c : cases)
    {
        Build(c.party);
        ResetTasks();
        // Stopped here so that the enabled check at the end can only pass if the task woke the
        // script.
        ScriptContext_Stop();
        // Neither TRUE nor FALSE, so a result that was not written fails the comparison.
        gSpecialVar_Result = 0xFFFF;
        TryFieldPoisonWhiteOut();
        u8 task = FindTaskIdByFunc(Task_TryFieldPoisonWhiteOut);
        ASSERT_NE(task, TASK_NONE) << c.name;
        std::vector<u8> named;
        // Slot 0 must count as new, so the marker starts at a value no slot has.
        s16 shownSlot = -1;
        // The frame limit keeps a task that does not finish from hanging the test.
        for (int frame = 0; frame < 50 && FuncIsActiveTask(Task_TryFieldPoisonWhiteOut); frame++)
        {
            RunTasks();
            // Each message is noted once, when the task starts waiting on it
            // (a message printed at once may already be done).
            if (gTasks[task].isActive && gTasks[task].data[0] == 1 && gTasks[task].data[1] != shownSlot)
            {
                shownSlot = gTasks[task].data[1];
                named.push_back(gStringVar1[0]);
                EXPECT_EQ(Status((u32)gTasks[task].data[1]), 0u) << c.name << ": the poison is cleared";
                // The loop runs tasks and nothing else, so the message is closed by hand to let
                // the task move on to the next slot.
                HideFieldMessageBox();
            }
        }
        EXPECT_EQ(named, c.named) << c.name;
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.name;
        EXPECT_TRUE(ScriptContext_IsEnabled()) << c.name;
    }
}

// Respawn tests need both the creature data and the warp maps. The tower variable and the
// last-talked id start at 0, so neither the override nor an old id leaks in from another test.
class WhiteOut : public testing::Test
{
protected:
    void SetUp() override
    {
        critter_world::Install();
        warp_world::InstallWarpWorld();
        VarSet(0x4082, 0);
        gSpecialVar_LastTalked = 0;
    }
};

// The last heal location picks the respawn warp and the healer to face. A tower variable of 1
// overrides it: the heal map (1, 3) normally leads to (13, 0) with healer 12, but then leads to
// (2, 10) with id 1.
TEST_F(WhiteOut, RespawnByTheLastHealLocationAndTheTowerOverride)
{
    struct Case
    {
        const char *name;
        WarpData lastHeal;
        u16 towerVar;
        u32 challenge;
        bool spokeToOwner;
        WarpData expected;
        u16 lastTalked;
        u16 towerVarAfter;
    };
    // The warp is preset to these odd values, so a heal map without a heal location shows up as a
    // warp left alone.
    const WarpData kUnchanged = {9, 9, 9, 0, 9, 9};
    // Two rows reach (2, 10) at the same spot, and the last-talked id tells them apart: 13 for the
    // ordinary centre with variable 7, 1 for the override. With the override the variable drops to
    // 0 if the owner was not met and stays 1 if he was. Challenge id 4 also leaves it at 1,
    // although the flag is false.
    const Case cases[] = {
        {"centre (4, 0)", {0, 0, -1, 0, 4, 8}, 0, 0, false, {4, 0, -1, 0, 8, 5}, 11, 0},
        {"centre (13, 0)", {1, 3, -1, 0, 5, 5}, 0, 0, false, {13, 0, -1, 0, 13, 12}, 12, 0},
        {"centre (2, 10) clears the tower variable", {1, 4, 0, 0, 0, 0}, 7, 0, false, {2, 10, -1, 0, 4, 11}, 13, 0},
        {"any other centre", {1, 5, -1, 0, 7, 7}, 0, 0, false, {5, 5, -1, 0, 7, 4}, 14, 0},
        {"a map without a heal location", {3, 3, -1, 0, 1, 1}, 0, 0, false, kUnchanged, 0, 0},
        {"a tower challenge whose owner was not met", {1, 3, -1, 0, 5, 5}, 1, 2, false, {2, 10, -1, 0, 4, 11}, 1, 0},
        {"a tower challenge whose owner was met", {1, 3, -1, 0, 5, 5}, 1, 2, true, {2, 10, -1, 0, 4, 11}, 1, 1},
        {"a challenge id past the tower reads no record", {1, 3, -1, 0, 5, 5}, 1, 4, false, {2, 10, -1, 0, 4, 11}, 1, 1},
    };
    for (const Case &c : cases)
    {
        gSaveBlock1Ptr->lastHealLocation = c.lastHeal;
        VarSet(0x4082, c.towerVar);
        gSaveBlock1Ptr->towerChallengeId = c.challenge;
        // The same flag goes into every record, so the result does not depend on which record the
        // challenge id selects.
        for (TrainerTower &t : gSaveBlock1Ptr->trainerTower)
            t.spokeToOwner = c.spokeToOwner;
        gSpecialVar_LastTalked = 0;
        WarpData warp = kUnchanged;
        SetWhiteoutRespawnWarpAndHealerNpc(&warp);
        // The whole struct is compared, including the fourth value that the failure message does
        // not print.
        EXPECT_EQ(memcmp(&warp, &c.expected, sizeof warp), 0)
            << c.name << ": " << (int)warp.mapGroup << "/" << (int)warp.mapNum << " (" << warp.x << ", " << warp.y
            << ") warp " << (int)warp.warpId;
        EXPECT_EQ(gSpecialVar_LastTalked, c.lastTalked) << c.name;
        EXPECT_EQ(VarGet(0x4082), c.towerVarAfter) << c.name;
    }
}

// Heal location ids count from 1 while the table counts from 0: id 2 is entry 1, and map (1, 5) at
// entry 3 has id 4. Id 0 means none, so a failed index search returns 0 and a failed pointer
// search returns null.
TEST_F(WhiteOut, HealLocationLookUps)
{
    EXPECT_EQ(GetHealLocation(0), nullptr);
    EXPECT_EQ(GetHealLocation(21), nullptr);
    EXPECT_EQ(GetHealLocation(2), &sHealLocations[1]);
    EXPECT_EQ(GetHealLocationIndexFromMapGroupAndNum(1, 4), 3u);
    EXPECT_EQ(GetHealLocationIndexFromMapGroupAndNum(1, 9), 0u);
    EXPECT_EQ(GetHealLocationPointerFromMapGroupAndNum(1, 5), &sHealLocations[3]);
    EXPECT_EQ(GetHealLocationPointerFromMapGroupAndNum(2, 2), nullptr);
    SetWhiteoutRespawnHealerNpcAsLastTalked(2);
    EXPECT_EQ(gSpecialVar_LastTalked, 12);
}

TEST_F(WhiteOut, RecoveryMessageSaysHomeOnlyForHealLocationOneExactly)
{
    // One marker byte and the 0xFF end mark stand in for the texts, so the first byte of the
    // expanded string tells which one was chosen.
    const u8 center[] = {0xBB, 0xFF}, home[] = {0xBC, 0xFF};
    memcpy(gText_PlayerScurriedToCenter, center, sizeof center);
    memcpy(gText_PlayerScurriedBackHome, home, sizeof home);
    struct Case
    {
        const char *name;
        WarpData lastHeal;
        u8 text;
    };
    // Home needs the map, warp id and position to match together. A warp id of 0 instead of -1, or
    // y 9 instead of 8, already gives the centre text.
    const Case cases[] = {
        {"heal location 1 with warp id -1", {0, 0, -1, 0, 4, 8}, 0xBC},
        {"the same map with a warp id", {0, 0, 0, 0, 4, 8}, 0xBB},
        {"another position", {0, 0, -1, 0, 4, 9}, 0xBB},
        {"another heal location", {1, 3, -1, 0, 5, 5}, 0xBB},
    };
    for (const Case &c : cases)
    {
        // A case stops after two frames with its task possibly still waiting, so leftovers are
        // dropped before the next one starts.
        ResetTasks();
        gSaveBlock1Ptr->lastHealLocation = c.lastHeal;
        // Cleared so that the text of the case before cannot satisfy the check.
        gStringVar4[0] = 0;
        FieldCB_RushInjuredCritterToCenter();
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        RunTasks();
        RunTasks();
        EXPECT_EQ(gStringVar4[0], c.text) << c.name;
    }
}

TEST(SaveLocation, CentreMarkAndTheEndOfGameFlags)
{
    memset(&gSaveBlock1, 0, sizeof gSaveBlock1);
    memset(&gSaveBlock2, 0, sizeof gSaveBlock2);
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(sSaveLocationCritterCenterList, 0, sizeof sSaveLocationCritterCenterList);
    // An entry is the group in the high byte and the number in the low byte, so 0x0203 is group 2,
    // map 3. The zeros behind the end mark would match map (0, 0) if the search ran past 0xFFFF.
    const u16 list[] = {0x0105, 0x0203, 0xFFFF};
    memcpy(sSaveLocationCritterCenterList, list, sizeof list);
    struct Case
    {
        const char *name;
        s8 group, num;
        bool center;
    };
    const Case cases[] = {
        {"a listed centre", 2, 3, true},
        {"the first listed centre", 1, 5, true},
        {"a map after the end mark", 0, 0, false},
        {"group and number swapped", 3, 2, false},
    };
    for (const Case &c : cases)
    {
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        // The centre bit 0x02 starts as the opposite of what is expected, so it must really
        // change. A centre goes from 0x0D to 0x03 and another map from 0x0F to 0x01: 0x0C is
        // cleared and 0x01 is kept.
        gSaveBlock2Ptr->specialSaveWarpFlags = 0x0C | (c.center ? 0 : 0x02) | 0x01;
        EXPECT_EQ(IsCurMapCritterCenter(), c.center) << c.name;
        TrySetMapSaveWarpStatus();
        EXPECT_EQ(gSaveBlock2Ptr->specialSaveWarpFlags, 0x01 | (c.center ? 0x02 : 0)) << c.name;
    }
    SetUnlockedCritterdexFlags();
    EXPECT_EQ(gSaveBlock2Ptr->tsrnLinkFlags, 0x31u);
    // The postgame flags are added to the ones already there, giving 0x803F, and bit 0x80 is set
    // in the save warp flags as well.
    SetPostgameFlags();
    EXPECT_EQ(gSaveBlock2Ptr->tsrnLinkFlags, 0x31u | 0x800Eu);
    EXPECT_EQ(gSaveBlock2Ptr->specialSaveWarpFlags & 0x80, 0x80);
}

}   // namespace
