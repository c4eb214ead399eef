// The overworld loop: the field callbacks as a table and the credits pan's
// control codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

namespace {

// Names of the calls in the order they happened, filled by the trace hook and by the test's own
// callbacks.
std::vector<std::string> sCalls;
int sCallback2Answers;

// Installed as gFieldCallTrace, it lets the first case see that the default exit ran, although no
// callback of the test was set.
void Record(const char *name)
{
    sCalls.push_back(name);
}

void ArrivalCallback()
{
    sCalls.push_back("arrival");
}

bool8 WaitingCallback2()
{
    sCalls.push_back("wait");
    // The count drops before it is compared: starting from 4, the calls see 3, 2 and 1 and answer
    // false, then 0 and answer true.
    return --sCallback2Answers <= 0;
}

TEST(OverworldLoop, RunFieldCallbackAsATable)
{
    struct Case
    {
        const char *name;
        bool set1;
        bool set2;
        int answers;
        std::vector<bool> results;
        std::vector<std::string> calls;
        bool keeps1;
    };
    const Case cases[] = {
        {"none runs the default exit", false, false, 0, {true}, {"QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode"}, false},
        {"the arrival runs once", true, false, 0, {true}, {"arrival"}, false},
        {"callback 2 waits three frames, then clears both", true, true, 4, {false, false, false, true}, {"wait", "wait", "wait", "wait"}, false},
    };
    // The default exit reads the player's place and plays the map music.
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    // The pointer has to be set before the first case, whose default exit reads the save block
    // through it.
    gSaveBlock1Ptr = &gSaveBlock1;
    gFieldCallTrace = Record;
    for (const Case &c : cases)
    {
        sCalls.clear();
        gFieldCallback = c.set1 ? ArrivalCallback : nullptr;
        gFieldCallback2 = c.set2 ? WaitingCallback2 : nullptr;
        sCallback2Answers = c.answers;
        // One call is made for each expected result, so the length of results also sets how many
        // frames a case lasts.
        for (size_t i = 0; i < c.results.size(); i++)
        {
            EXPECT_EQ(RunFieldCallback() != 0, c.results[i]) << c.name << " call " << i;
            if (!c.results[i])
            {
                // While callback 2 waits, neither pointer may be dropped, or the next frame would
                // run the default exit instead.
                EXPECT_TRUE(gFieldCallback2 != nullptr && (gFieldCallback != nullptr) == c.set1) << c.name;
            }
        }
        // In the third case the arrival is set but missing from the expected calls: callback 2
        // takes its place, and the arrival is cleared without having run.
        EXPECT_EQ(sCalls, c.calls) << c.name;
        EXPECT_EQ(gFieldCallback, nullptr) << c.name;
        EXPECT_EQ(gFieldCallback2, nullptr) << c.name;
    }
    // The hook is global, so it is removed before other tests run.
    gFieldCallTrace = nullptr;
}

TEST(OverworldLoop, CreditsPanControlCodes)
{
    struct Case
    {
        const char *name;
        CreditsOverworldCmd next;
        s32 sx, sy;
        bool keepsCallback;
        int framesLeft;   // frames the command still pans before the script ends
        bool fades;
    };
    const Case cases[] = {
        {"0xFB ends the pan", {0xFB, 0, 0}, 0, 0, false, 0, false},
        {"0xFC waits a frame", {0xFC, 0, 0}, 5, 6, true, 0, false},
        {"0xFD ends the pan", {0xFD, 0, 0}, 0, 0, false, 0, false},
        {"0xFE waits a frame", {0xFE, 0, 0}, 5, 6, true, 0, false},
        {"0xFF ends the pan and fades", {0xFF, 0, 0}, 0, 0, false, 0, true},
        {"a plain command pans", {2, -1, 5}, 2, -1, true, 4, false},
    };
    for (const Case &c : cases)
    {
        // A fade-out task left by one case would make the next case's check for no fade fail.
        ResetTasks();
        // Entry 1 pans (5, 6) for one frame; the next frame reads the command.
        const CreditsOverworldCmd script[3] = {{0, 0, 0}, {5, 6, 1}, c.next};
        u8 state = 0;
        Overworld_DoScrollSceneForCredits(&state, script, 3, 0);   // clears index and length
        CameraObject camera = {CameraCB_CreditsPan, CAMERA_SPRITE_NONE, 0, 0, 0, 0};
        CameraCB_CreditsPan(&camera);
        EXPECT_EQ(camera.movementSpeedX, 5) << c.name;
        CameraCB_CreditsPan(&camera);
        // A waiting code leaves the speed of entry 1 at (5, 6), an ending code zeroes it, and a
        // plain command brings its own speed.
        EXPECT_EQ(camera.movementSpeedX, c.sx) << c.name;
        EXPECT_EQ(camera.movementSpeedY, c.sy) << c.name;
        EXPECT_EQ(camera.callback != nullptr, c.keepsCallback) << c.name;
        EXPECT_EQ(FuncIsActiveTask(Task_OvwldCredits_FadeOut) != 0, c.fades) << c.name;
        // The script has no entry past this one: the pan goes on at the
        // command's speed for the rest of its length and then stops.
        int framesLeft = 0;
        // The limit of 16 turns a pan that never stops into a failed count instead of an endless
        // loop.
        while (camera.callback != nullptr && framesLeft < 16)
        {
            // The plain command has length 5. The frame that read it used one, so four more frames
            // keep the callback and the fifth clears it. After a waiting code the very next call
            // finds no entry and clears it, which gives 0.
            CameraCB_CreditsPan(&camera);
            if (camera.callback != nullptr)
            {
                framesLeft++;
                EXPECT_EQ(camera.movementSpeedX, c.sx) << c.name;
            }
        }
        EXPECT_EQ(framesLeft, c.framesLeft) << c.name;
    }
}

TEST(OverworldLoop, CreditsScriptRunningPastItsEndStopsThePan)
{
    // With two entries the last valid index is 1. The second call moves to index 2 and must stop
    // the camera without reading a command there.
    const CreditsOverworldCmd script[2] = {{0, 0, 0}, {5, 6, 1}};
    u8 state = 0;
    Overworld_DoScrollSceneForCredits(&state, script, 2, 0);
    CameraObject camera = {CameraCB_CreditsPan, CAMERA_SPRITE_NONE, 3, 4, 0, 0};
    CameraCB_CreditsPan(&camera);   // onto entry 1
    CameraCB_CreditsPan(&camera);   // past the end
    EXPECT_EQ(camera.callback, nullptr);
    EXPECT_EQ(camera.movementSpeedX, 0);
    EXPECT_EQ(camera.movementSpeedY, 0);
}

}   // namespace
