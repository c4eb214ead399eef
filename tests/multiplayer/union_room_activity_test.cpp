// Starting an activity once the link is up: the rooms and their link
// services, healing before the battles, the card view, the minigames, the
// hand-over from the group screens, and an activity with nothing to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "constants/field.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_activity.h"
#include "multiplayer/union_room_battle.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "union_room_world.h"

namespace {

using namespace union_room_world;

class UnionRoomActivity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom({12, 10}, DIR_NORTH);
        ResetTasks();
        InitStandardTextBoxWindows();
        gSpecialVar_Result = 0;
        gSpecialVar_0x8004 = 0;
        VarSet(0x406F, 0);
        SetMainCallback2(nullptr);
        ZeroPlayerPartyCritters();
        CreateCritter(&gPlayerParty[0], 1, 20, 0, FALSE, 0, 0, 0);
        CalculatePlayerPartyCount();
    }
    static void Hurt()
    {
        u16 hp = 1;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &hp);
    }
    static u16 Hp() { return (u16)GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr); }
};

TEST_F(UnionRoomActivity, EachActivityGoesToItsPlace)
{
    struct Case
    {
        u8 activity;
        MainCallback callback;
        u16 service;        // variable 0x406F
        u16 var8004;        // the cable-club rooms only
        s8 mapNum;          // -1: the current map
        s16 x, y;
        bool heals;
    };
    const Case kCases[] = {
        {ACTIVITY_BATTLE_SINGLE, CB2_TransitionToCableClub, 1, 1, 0, 6, 8, true},
        {ACTIVITY_BATTLE_DOUBLE, CB2_TransitionToCableClub, 2, 2, 0, 6, 8, true},
        {ACTIVITY_BATTLE_MULTI, CB2_TransitionToCableClub, 5, 5, 3, 5, 8, true},
        {ACTIVITY_TRADE, CB2_TransitionToCableClub, 3, 3, 1, 5, 8, false},
        {ACTIVITY_CARD, CB2_ShowCard, 0, 0, -2, 0, 0, false},
        {IN_UNION_ROOM | ACTIVITY_CARD, CB2_ShowCard, 0, 0, -2, 0, 0, false},
        {ACTIVITY_JUMP, CB2_LoadMap, 8, 0, -1, 5, 1, false},
        {ACTIVITY_VEZEV, CB2_LoadMap, 7, 0, -1, 9, 1, false},
        {ACTIVITY_BERRY_PICK, CB2_LoadMap, 8, 0, -1, 5, 1, false},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "activity " << (int)c.activity);
        SetUp();
        Hurt();
        sPlayerCurrActivity = c.activity;
        LockPlayerFieldControls();
        CreateTask_StartActivity();
        RunTasks();
        EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
        EXPECT_EQ(gSpecialVar_Result, 1);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gMain.callback2, c.callback);
        EXPECT_EQ(VarGet(0x406F), c.service);
        EXPECT_EQ(gSpecialVar_0x8004, c.var8004);
        if (c.mapNum >= 0)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, 0);
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.mapNum);
        }
        else if (c.mapNum == -1)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, MAP_GROUP_UNION_ROOM);
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, MAP_NUM_UNION_ROOM);
        }
        if (c.mapNum != -2)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.x, c.x);
            EXPECT_EQ(gSaveBlock1Ptr->location.y, c.y);
        }
        EXPECT_EQ(Hp() > 1, c.heals);
    }
}

TEST_F(UnionRoomActivity, AUnionRoomBattleChoosesTwoCreaturesFirst)
{
    for (u8 activity : {(u8)(IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE), (u8)ACTIVITY_ACCEPT})
    {
        SCOPED_TRACE((int)activity);
        SetUp();
        Hurt();
        sPlayerCurrActivity = activity;
        CreateTask_StartActivity();
        RunTasks();
        EXPECT_EQ(gMain.savedCallback, CB2_UnionRoomBattle);
        EXPECT_NE(gMain.callback2, nullptr);
        EXPECT_EQ(Hp(), 1);   // healed only once the battle is set up
    }
}

TEST_F(UnionRoomActivity, AnActivityWithNothingToStartReturnsToTheField)
{
    for (u8 activity : {(u8)13, (u8)14, (u8)0x30})
    {
        SCOPED_TRACE((int)activity);
        SetUp();
        sPlayerCurrActivity = activity;
        LockPlayerFieldControls();
        testing::internal::CaptureStderr();
        CreateTask_StartActivity();
        RunTasks();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("no activity"), std::string::npos);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        EXPECT_EQ(gSpecialVar_Result, 1);
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gMain.callback2, nullptr);
    }
}

TEST_F(UnionRoomActivity, TheHandOverReleasesTheScriptThenFades)
{
    sPlayerCurrActivity = ACTIVITY_CARD;
    CreateTask_RunScriptAndFadeToActivity();
    u8 taskId = FindTaskIdByFunc(Task_RunScriptAndFadeToActivity);
    ASSERT_NE(taskId, TASK_NONE);
    RunTasks();
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_TRUE(ScriptContext_IsEnabled());
    // The fade waits for the released script to end.
    RunTasks();
    EXPECT_EQ(gTasks[taskId].data[0], 1);
    ScriptContext_Stop();
    RunTasks();
    EXPECT_EQ(gTasks[taskId].data[0], 2);   // the fade began
    EXPECT_TRUE(FuncIsActiveTask(Task_RunScriptAndFadeToActivity));
    EXPECT_FALSE(FuncIsActiveTask(Task_StartActivity));
}

}   // namespace
