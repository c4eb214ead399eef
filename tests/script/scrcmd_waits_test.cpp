// The script commands that wait: a script stops at fadescreen until the
// fade is over and at waitfanfare until the fanfare's frames have run, and
// goes on at once from waitse, waitfanfare, waitdooranim and waitfieldeffect
// when there is nothing to wait for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "script_support.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/sound.h"

namespace {

constexpr u16 kDoneVar = 0x8000;
constexpr u16 kFanfareSong = 0x123;
constexpr u16 kFanfareFrames = 8;

class ScriptWaitsTest : public orvane_test::ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ResetTasks();
        ResetPaletteFade();
        WeatherProcessingIdle();
        memcpy(mSavedFanfares, sFanfares, sizeof(mSavedFanfares));
        memcpy(mSavedFades, sFadeScreenModeFadesOut, sizeof(mSavedFades));
        sFanfares[0] = {kFanfareSong, kFanfareFrames};
        sFadeScreenModeFadesOut[FADE_TO_BLACK] = TRUE;
        VarSet(kDoneVar, 0);
    }
    void TearDown() override
    {
        memcpy(sFanfares, mSavedFanfares, sizeof(mSavedFanfares));
        memcpy(sFadeScreenModeFadesOut, mSavedFades, sizeof(mSavedFades));
        ResetTasks();
        ResetPaletteFade();
        ScriptTest::TearDown();
    }

    // Starts the script the body emits, followed by `setvar kDoneVar 1`.
    template <typename Body>
    void Start(Body body)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        body(a);
        SA_setvar(a, kDoneVar, 1);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
    }

    // Frames (the script, the tasks, the fade) until the script passed its
    // wait; the frame it did, -1 when it never did.
    static int FramesUntilDone(int limit = 120)
    {
        for (int frame = 1; frame <= limit; frame++)
        {
            ScriptContext_RunScript();
            if (VarGet(kDoneVar) == 1)
                return frame;
            RunTasks();
            UpdatePaletteFade();
            TransferPlttBuffer();   // the vertical blank's copy, which the fade's next step waits for
        }
        return -1;
    }

    Fanfare mSavedFanfares[FANFARE_COUNT];
    u8 mSavedFades[FADE_MODE_COUNT];
};

// The fade to black runs over several frames; the script waits it out.
TEST_F(ScriptWaitsTest, FadescreenWaitsForTheFade)
{
    Start([](ScriptAsm *a) { SA_fadescreen(a, FADE_TO_BLACK); });
    ScriptContext_RunScript();
    EXPECT_TRUE(gPaletteFade.active);
    EXPECT_EQ(VarGet(kDoneVar), 0);
    int frames = FramesUntilDone();
    ASSERT_GT(frames, 2);
    EXPECT_FALSE(gPaletteFade.active);
}

// The fanfare holds the script for its frames, then lets it go on.
TEST_F(ScriptWaitsTest, WaitfanfareWaitsForTheFanfaresFrames)
{
    Start([](ScriptAsm *a) {
        SA_playfanfare(a, kFanfareSong);
        SA_waitfanfare(a);
    });
    int frames = FramesUntilDone();
    EXPECT_GE(frames, kFanfareFrames);
    EXPECT_LE(frames, kFanfareFrames + 3);
    EXPECT_TRUE(IsFanfareTaskInactive());
}

// With nothing playing, opening or running, each wait passes at once.
TEST_F(ScriptWaitsTest, WaitsForNothingPassAtOnce)
{
    constexpr u16 kNotRunningEffect = 7;
    struct
    {
        const char *name;
        void (*emit)(ScriptAsm *a);
    } const cases[] = {
        {"waitse", [](ScriptAsm *a) { SA_waitse(a); }},
        {"waitfanfare", [](ScriptAsm *a) { SA_waitfanfare(a); }},
        {"waitdooranim", [](ScriptAsm *a) { SA_waitdooranim(a); }},
        {"waitfieldeffect", [](ScriptAsm *a) { SA_waitfieldeffect(a, kNotRunningEffect); }},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        VarSet(kDoneVar, 0);
        Start(c.emit);
        EXPECT_LE(FramesUntilDone(), 3);   // the native check runs in the frame after the command
        EXPECT_EQ(VarGet(kDoneVar), 1);
    }
}

}   // namespace
