// The summary screen's stepping run as scenes: eggs skipped off the info
// page in a party and in a box (and empty box positions), a linked multi
// battle's order, and keys ignored while the switch task runs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "link/link.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/summary_page_flip.h"
#include "party/summary_sprites.h"
#include "summary_support.h"
#include "system/main.h"

namespace {

BoxCritter sBox[SUMMARY_BOX_RECORDS];
constexpr u32 kMultiBattle = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER | BATTLE_TYPE_MULTI;

// Keys pressed whenever the main input waits (no flip, no switch), each
// on its own frame unless `together`; the shown index after each key.
struct StepRun
{
    void *list = gPlayerParty;
    u8 mode = CRSS_MODE_NORMAL;
    u8 lastIndex = 5;
    std::vector<u16> keys;
    bool together = false;   // the second key the frame after the first
    int frames = 400;

    size_t pressed = 0;
    bool pressedLastFrame = false;
    std::vector<u8> shown;
};

StepRun *sRun;

void CB2_Back() {}

void CB2_Open()
{
    ResetTasks();
    ShowCritterSummaryScreen(sRun->list, 0, sRun->lastIndex, CB2_Back, sRun->mode);
}

void CB1_Keys()
{
    StepRun &run = *sRun;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    gMain.newKeys = 0;
    if (s == nullptr || gMain.callback2 != CB2_RunCritterSummaryScreen)
        return;
    bool quick = run.together && run.pressed == 1 && run.pressedLastFrame;
    if (run.pressedLastFrame && !quick)
    {
        run.pressedLastFrame = false;
        return;
    }
    bool waits = gTasks[s->inputHandlerTaskId].func == Task_InputHandler_Info &&
                 s->state3270 == CRSS_STATE3270_HANDLEINPUT && !FuncIsActiveTask(Task_CritterSum_FlipPages) &&
                 !FuncIsActiveTask(Task_CritterSum_SwitchDisplayedCritter);
    if (!waits && !quick)
        return;
    if (run.shown.size() < run.pressed)
        run.shown.push_back(GetLastViewedCritterIndex());
    if (run.pressed >= run.keys.size())
        return;
    gMain.newKeys = run.keys[run.pressed++];
    run.pressedLastFrame = true;
}

void RunSteps(StepRun &run)
{
    sRun = &run;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Keys;
    scene.callback2 = CB2_Open;
    scene.frames = run.frames;
    orvane_test::RunScene(scene);
    sRun = nullptr;
    gMain.newKeys = 0;
    summary_world::CloseRecords();
}

class SummaryStepping : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        gBattleTypeFlags = 0;
    }
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = 0;
        gBattleTypeFlags = 0;
    }
};

std::vector<u16> Repeat(std::vector<u16> prefix, u16 key, int times)
{
    for (int i = 0; i < times; i++)
        prefix.push_back(key);
    return prefix;
}

// Only the indexes shown after the keys that step.
std::vector<u8> After(const StepRun &run, size_t skip)
{
    return std::vector<u8>(run.shown.begin() + (long)skip, run.shown.end());
}

TEST_F(SummaryStepping, OffTheInfoPageEggsAreSkippedInThePartyAndInABox)
{
    // Party and box: plain, egg, plain, egg, plain; the box also has empty
    // positions between them.
    const bool eggs[5] = {false, true, false, true, false};
    for (u8 i = 0; i < 5; i++)
        gPlayerParty[i] = eggs[i] ? summary_world::Egg() : critter_world::MakeCritter(critter_world::kPlain, 10);
    memset(sBox, 0, sizeof(sBox));
    for (u8 i = 0; i < 5; i++)
        sBox[2 * i] = gPlayerParty[i].box;
    struct Case
    {
        const char *name;
        bool box;
        std::vector<u16> prefix;   // pages turned first
        int downs;
        std::vector<u8> shown;
    } cases[] = {
        {"party, info page", false, {}, 5, {1, 2, 3, 4, 4}},
        {"party, skills page", false, {DPAD_RIGHT}, 3, {2, 4, 4}},
        {"box, info page", true, {}, 5, {2, 4, 6, 8, 8}},
        {"box, skills page", true, {DPAD_RIGHT}, 3, {4, 8, 8}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StepRun run;
        run.list = c.box ? (void *)sBox : gPlayerParty;
        run.mode = c.box ? CRSS_MODE_BOX : CRSS_MODE_NORMAL;
        run.lastIndex = c.box ? 29 : 4;
        run.keys = Repeat(c.prefix, DPAD_DOWN, c.downs);
        RunSteps(run);
        ASSERT_EQ(run.shown.size(), run.keys.size());
        EXPECT_EQ(After(run, c.prefix.size()), c.shown);
    }
    // And back up on the skills page.
    StepRun up;
    up.keys = Repeat(Repeat({DPAD_RIGHT}, DPAD_DOWN, 2), DPAD_UP, 3);
    up.lastIndex = 4;
    RunSteps(up);
    EXPECT_EQ(After(up, 1), (std::vector<u8>{2, 4, 2, 0, 0}));
}

TEST_F(SummaryStepping, ALinkedMultiBattleStepsThroughItsOwnOrder)
{
    const u8 order[PARTY_SIZE] = {0, 2, 3, 1, 4, 5};
    memcpy(sMultiBattlePartyOrder, order, sizeof(order));
    for (u8 i = 0; i < PARTY_SIZE; i++)
        gPlayerParty[i] = critter_world::MakeCritter(critter_world::kPlain, (u8)(10 + i));
    gPlayerPartyCount = PARTY_SIZE;
    struct Case
    {
        const char *name;
        bool multi;
        std::vector<u16> keys;
        std::vector<u8> shown;
    } cases[] = {
        {"linked multi battle, down", true, Repeat({}, DPAD_DOWN, 6), {2, 3, 1, 4, 5, 5}},
        {"linked multi battle, down then up", true, {DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, DPAD_UP, DPAD_UP}, {2, 3, 1, 3, 2}},
        {"not linked", false, Repeat({}, DPAD_DOWN, 3), {1, 2, 3}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gReceivedRemoteLinkPlayers = c.multi;
        gBattleTypeFlags = c.multi ? kMultiBattle : 0;
        StepRun run;
        run.keys = c.keys;
        RunSteps(run);
        EXPECT_EQ(run.shown, c.shown);
    }
}

TEST_F(SummaryStepping, KeysAreIgnoredWhileTheSwitchRuns)
{
    StepRun run;
    run.lastIndex = 2;
    run.keys = {DPAD_DOWN, DPAD_DOWN};
    run.together = true;
    RunSteps(run);
    EXPECT_EQ(run.pressed, 2u);
    EXPECT_EQ(GetLastViewedCritterIndex(), 1);
}

}   // namespace
