// The game state a quest-log scene keeps from the time it was recorded and
// gives back when it is played: the flags and variables, the trainers ready
// for a rematch (any count recorded comes back as ready), the map layout and
// the scene's start type.
#include <gtest/gtest.h>

#include <cstring>

#include "overworld/overworld.h"
#include "quest_log_stream.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script_support.h"

using namespace orvane_test;

namespace {

constexpr u16 kFlag = 0x2A0, kVar = 0x4050;

class QuestLogSceneStateTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ResetQuestLog();
        sCurrentSceneNum = 0;
        std::memset(gSaveBlock1Ptr->trainerRematches, 0, sizeof(gSaveBlock1Ptr->trainerRematches));
    }
    void TearDown() override
    {
        gQuestLogState = 0;
        gQuestLogPlaybackState = 0;
        gQuestLogRecordingPointer = nullptr;
        sQuestLogCB = nullptr;
        ScriptTest::TearDown();
    }
};

TEST_F(QuestLogSceneStateTest, PlaybackGivesBackTheFlagsVarsAndRematchesOfTheRecording)
{
    FlagSet(kFlag);
    VarSet(kVar, 1234);
    gSaveBlock1Ptr->trainerRematches[0] = 1;
    gSaveBlock1Ptr->trainerRematches[17] = 30;
    gSaveBlock1Ptr->trainerRematches[63] = 255;
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    ASSERT_EQ(gQuestLogState, QL_STATE_RECORDING);
    QuestLog_CutRecording();

    // The game moves on after the recording.
    FlagClear(kFlag);
    VarSet(kVar, 7);
    std::memset(gSaveBlock1Ptr->trainerRematches, 0, sizeof(gSaveBlock1Ptr->trainerRematches));
    gSaveBlock1Ptr->trainerRematches[5] = 30;

    sCurrentSceneNum = 0;
    gQuestLogState = QL_STATE_PLAYBACK;
    EXPECT_EQ(GetQuestLogStartType(), 1);
    QL_CopySaveState();
    EXPECT_TRUE(FlagGet(kFlag));
    EXPECT_EQ(VarGet(kVar), 1234);
    for (u16 i = 0; i < 64; i++)
    {
        SCOPED_TRACE(i);
        bool ready = i == 0 || i == 17 || i == 63;
        EXPECT_EQ(gSaveBlock1Ptr->trainerRematches[i], ready ? 30 : 0);
    }
}

// The recorded layout comes back; with none recorded the map's own layout
// (none here: no map tables) is used.
TEST_F(QuestLogSceneStateTest, TheMapLayoutIsTheRecordedOne)
{
    gSaveBlock1Ptr->mapLayoutId = 12;
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    QuestLog_CutRecording();
    gSaveBlock1Ptr->mapLayoutId = 40;
    QL_RestoreMapLayoutId();
    EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, 12);

    std::memset(gMapGroups, 0, sizeof(gMapGroups));
    VarSet(VAR_QLBAK_MAP_LAYOUT, 0);
    gSaveBlock1Ptr->mapLayoutId = 40;
    QL_RestoreMapLayoutId();
    EXPECT_EQ(gSaveBlock1Ptr->mapLayoutId, 0);
}

// A scene opened by a creature-centre visit starts standing in place (1),
// one opened by a departure with a warp (2).
TEST_F(QuestLogSceneStateTest, TheStartTypeFollowsTheOpeningEvent)
{
    const struct
    {
        u16 event;
        u8 startType;
    } cases[] = {{QL_EVENT_USED_CRTR_CENTER, 1}, {QL_EVENT_DEPARTED, 2}, {QL_EVENT_USED_ITEM, 1}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.event);
        sCurrentSceneNum = 2;
        QL_StartRecordingAction(c.event);
        QuestLog_CutRecording();
        sCurrentSceneNum = 2;
        EXPECT_EQ(GetQuestLogStartType(), c.startType);
    }
}

}   // namespace
