// The quest log's screens on the field: a recorded scene played back (the
// header with the scenes left, each event's lines in the description window
// for their time, the window closed, the fade to the closing scene once the
// scene's actions end) and the closing scene (the recap header, the "saved
// at" line of the place, none when the recap ends with the place's pop-up,
// the wait for a key or 127 frames, then the log switched off, its windows
// gone and the player given back control and the help system).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame_support.h"
#include "constants/characters.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "field/field_weather.h"
#include "frontend/map_name_popup.h"
#include "object_world.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "printed_texts.h"
#include "quest_log_stream.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "script_support.h"
#include "system/main.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

class QuestLogScreensTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        object_world::InstallObjectWorld();
        object_world::EnterMapA();
        ResetTasks();
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1)));
        LoadStdWindowFrameGfx();
        SetDefaultFontsPointer();
        sQuestLogWindowTemplates[0] = {0, 0, 0, 30, 2, 15, 0x0E9};
        sQuestLogWindowTemplates[1] = {0, 0, 18, 30, 2, 15, 0x0AD};
        sQuestLogWindowTemplates[2] = {0, 0, 14, 30, 6, 15, 0x14C};
        SetText(gText_QuestLog_PreviouslyOnYourQuest, "PREVIOUSLY");
        SetText(gText_QuestLog_SavedGameAtLocation, "SAVED HERE");
        ResetPaletteFade();
        StartWeather();
        gMain.newKeys = 0;
        gHelpSystemEnabled = FALSE;
        // The number formatting's digit tables.
        for (u8 d = 0; d < 10; d++)
            sDigits[d] = (u8)(CHAR_0 + d);
        s32 power = 1;
        for (int i = 0; i < 10; i++)
        {
            sPowersOfTen[i] = power;
            if (i < 9)
                power *= 10;
        }
        gQuestLogState = QL_STATE_PLAYBACK_LAST;
        sPlaybackControl = {};
    }
    void TearDown() override
    {
        gMain.newKeys = 0;
        gQuestLogState = 0;
        sPlaybackControl = {};
        ResetTasks();
        FreeAllWindowBuffers();
        ScriptTest::TearDown();
    }
    template <size_t N>
    static void SetText(u8 (&dest)[N], const char *ascii)
    {
        std::vector<u8> text = Text(ascii);
        std::memset(dest, EOS, N);
        std::memcpy(dest, text.data(), text.size());
    }
    static void Frame(u16 keys = 0)
    {
        gMain.newKeys = keys;
        RunTasks();
        UpdatePaletteFade();
        TransferPlttBuffer();
        gMain.newKeys = 0;
    }
    static int OpenWindows()
    {
        int n = 0;
        for (int id = 1; id < WINDOWS_MAX; id++)
            n += gWindows[id].window.bg != 0xFF;
        return n;
    }
    // A field frame of the recap: the recorded actions, the log's callback,
    // then the tasks and the fades.
    static void PlaybackFrame()
    {
        QL_TryRunActions();
        RunQuestLogCB();
        Frame();
    }
    // Frames until the log is switched off (limit + 1 when it is not).
    static int FramesUntilOff(int limit, u16 keysFromFrame = 0, int keyFrame = -1)
    {
        for (int frame = 1; frame <= limit; frame++)
        {
            Frame(frame == keyFrame ? keysFromFrame : 0);
            if (gQuestLogState == QL_STATE_OFF)
                return frame;
        }
        return limit + 1;
    }
    static constexpr BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    static constexpr WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 0x180}, DUMMY_WIN_TEMPLATE};
};

TEST_F(QuestLogScreensTest, TheClosingSceneSaysWhereItWasSavedAndGivesTheFieldBack)
{
    PrintLog log;
    EXPECT_TRUE(FieldCB2_FinalScene());
    EXPECT_EQ(OpenWindows(), 3);
    EXPECT_EQ(log.Last(sWindowIds[0]), Text("PREVIOUSLY")) << "no scene number on the closing scene";
    EXPECT_TRUE(ArePlayerFieldControlsLocked());

    // Once the field has faded in, the place line; the log waits for a key
    // or 127 frames.
    int off = FramesUntilOff(400);
    ASSERT_LE(off, 400);
    EXPECT_EQ(log.Last(sWindowIds[2]), Text("SAVED HERE"));
    EXPECT_GE(off, 127);
    EXPECT_FALSE(gHelpSystemEnabled) << "not before the screen is restored";

    // The screen is restored over some fifty frames, the windows go and the
    // player moves again.
    int restored = 0;
    while (restored < 100 && !gHelpSystemEnabled)
    {
        Frame();
        restored++;
    }
    EXPECT_GE(restored, 45);
    EXPECT_LT(restored, 100);
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(FindTaskIdByFunc(Task_MapNamePopup), TASK_NONE) << "no pop-up";
    EXPECT_EQ(GetTaskCount(), 1) << "only the weather's task is left";
}

// A or B ends the wait at once.
TEST_F(QuestLogScreensTest, AKeyEndsTheWaitEarly)
{
    for (u16 key : {(u16)A_BUTTON, (u16)B_BUTTON})
    {
        SCOPED_TRACE(key);
        SetUp();
        FieldCB2_FinalScene();
        // The saved-at line first; then the key.
        int shown = -1;
        PrintLog log;
        for (int frame = 1; frame <= 200 && shown < 0; frame++)
        {
            Frame();
            if (!log.In(sWindowIds[2]).empty())
                shown = frame;
        }
        ASSERT_GE(shown, 0);
        EXPECT_EQ(FramesUntilOff(5, key, 2), 2);
        TearDown();
    }
}

// A recap ended by the place's pop-up shows no saved-at line, does not wait
// and ends with the pop-up.
TEST_F(QuestLogScreensTest, APopUpEndingShowsNoSavedAtLine)
{
    sPlaybackControl.endMode = 1;
    PrintLog log;
    FieldCB2_FinalScene();
    int off = FramesUntilOff(300);
    ASSERT_LE(off, 300);
    EXPECT_LT(off, 127);
    EXPECT_TRUE(log.In(sWindowIds[2]).empty());
    for (int i = 0; i < 100 && !gHelpSystemEnabled; i++)
        Frame();
    EXPECT_TRUE(gHelpSystemEnabled);
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_NE(FindTaskIdByFunc(Task_MapNamePopup), TASK_NONE) << "the place's pop-up";
}

// A scene of the champion's match played back: the header counts the scenes,
// the event's three lines follow each other in the description window, each
// for its time; when the scene's actions end the screen fades and the
// closing scene is next.
TEST_F(QuestLogScreensTest, ARecordedSceneShowsItsLinesInTurnThenGoesToTheClosingScene)
{
    SetText(gText_QuestLog_PlayerBattledChampionRival, "A");
    SetText(gText_QuestLog_PlayerSentOutCritter1RivalSentOutCritter2, "B");
    SetText(gText_QuestLog_WonTheMatchAsAResult, "C");   // without the margin's placeholder
    SetText(gText_QuestLog_Barely, "D");
    for (u8 i = 0; i < QL_SCENE_COUNT; i++)
        QuestLogStream(i, 0);
    QuestLogStream(0)
        .Words({QL_EVENT_DEFEATED_CHAMPION | (2 << 12), 0, 16, 25, 2})
        .Words({QL_CMD_WAIT, 100})
        .Words({QL_CMD_SCENE_END});
    gQuestLogState = QL_STATE_PLAYBACK;
    sCurrentSceneNum = 0;
    sNumScenes = 2;
    QL_InitSceneObjectsAndActions();
    ASSERT_NE(sEventData[0], nullptr);
    PrintLog log;
    EXPECT_TRUE(FieldCB2_QuestLogStartPlaybackStandingInPlace());
    EXPECT_EQ(gQuestLogState, QL_STATE_PLAYBACK);
    EXPECT_EQ(OpenWindows(), 3);
    EXPECT_EQ(log.Last(sWindowIds[0]), Text("PREVIOUSLY2")) << "the scenes left after the header";

    // Each line stays 95 frames (a short text), then the next one.
    std::vector<std::vector<u8>> lines;
    std::vector<int> at;
    size_t seen = 0;
    int frame = 0;
    for (; frame < 900 && gQuestLogState == QL_STATE_PLAYBACK; frame++)
    {
        PlaybackFrame();
        std::vector<std::vector<u8>> now = log.In(sWindowIds[2]);
        for (; seen < now.size(); seen++)
        {
            lines.push_back(now[seen]);
            at.push_back(frame);
        }
    }
    const std::vector<std::vector<u8>> expected = {Text("A"), Text("B"), Text("C")};
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 95);
    EXPECT_EQ(at[2] - at[1], 95);
    // The wait ran out, the screen faded: the closing scene is set up.
    EXPECT_EQ(gQuestLogState, QL_STATE_PLAYBACK_LAST);
    EXPECT_EQ(gFieldCallback2, FieldCB2_FinalScene);
    EXPECT_EQ(gMain.callback2, CB2_EnterFieldFromQuestLog);
    EXPECT_EQ(sCurrentSceneNum, 1);
    EXPECT_GT(frame, at[2] + 95) << "not before the last line's time";
    gFieldCallback2 = nullptr;
    gMain.callback2 = nullptr;
}

}   // namespace
