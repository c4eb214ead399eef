// The party menu's script specials run by number: the pick and the relearner
// pick on the field with the script resuming after the fade-in, the daycare
// choice, the move deleter's queries, names and forgetting, a slot past the
// party, and the zero-filled pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/daycare.h"
#include "field/field_weather.h"
#include "field_moves_world.h"
#include "gfx/palette.h"
#include "overworld/field_fadetransition.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu_input.h"
#include "party/party_menu_specials.h"
#include "party_specials_support.h"
#include "scene_harness.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

// Checks script specials by what they leave behind: special variables, the main and field
// callbacks, party data and text buffers. The field fixture assembles a short script around one
// special and runs it through a scene, where CB1_Scene enters the world on its first call and
// afterwards feeds keys to the menu. The second fixture calls RunSpecial directly, passing the
// party slot in 0x8004 and the move slot in 0x8005. The scene state at file scope is shared
// between RunOnField, CB1_Scene and the recorder, so RunOnField resets it before each scene.
constexpr u16 kChoosePartyCritter = 159;
constexpr u16 kChooseForRelearner = 219;
constexpr u16 kSelectDeleterMove = 220;
constexpr u16 kForgetMove = 221;
constexpr u16 kBufferNames = 222;
constexpr u16 kCountMoves = 223;
constexpr u16 kIsEgg = 328;
constexpr u16 kChooseForDaycare = 188;

// The script copies its results into these variables. kVarDone is written last, so 1 means the
// script ran through to its end.
constexpr u16 kVarSlot = 0x4000, kVarCount = 0x4001, kVarDone = 0x4002;

// What the script saw when it went on after the pick.
struct Resume
{
    // A count rather than a flag, so a script that resumed twice would show as 2.
    int calls = 0;
    bool onField = false;
    bool weatherDone = false;
    bool waitTaskGone = false;
};
Resume sResume;

}   // namespace

// Takes its readings at the moment the script goes on. Checked only after the scene, a script that
// resumed too early would look the same, because the fade and its task would have finished by
// then.
bool8 PartySpecialsTestResumed(void)
{
    sResume.calls++;
    sResume.onField = gMain.callback2 == CB2_Overworld;
    sResume.weatherDone = IsWeatherNotFadingIn() == TRUE;
    sResume.waitTaskGone = !FuncIsActiveTask(Task_PartyMenuWaitForFade);
    return TRUE;
}
PC_GAME_FUNC(PartySpecialsTestResumed);

namespace {

using party_specials::MoveSlot;
using party_specials::ReadSlot;

// --- On the field ---

// Keys given one every other frame once the menu takes input.
std::vector<u16> sKeys;
// Index of the next key to give. It equals sKeys.size() once the menu has been given them all.
size_t sNextKey;
bool sEntered;
int sFrame;
PcAddr sScript;

// The first call only enters the world, starts the script and hands over to the overworld. Every
// later call may inject a key and then runs the normal field callback.
void CB1_Scene()
{
    if (!sEntered)
    {
        sEntered = true;
        field_moves_world::Enter();
        ScriptContext_SetupScriptAt(sScript);
        SetMainCallback2(CB2_Overworld);
        return;
    }
    sFrame++;
    // A key goes in only while the menu runs, no fade is active and the input task exists, so none
    // is spent before the menu can read it. The odd-frame test leaves a frame without an injected
    // key between two presses.
    if (gMain.callback2 == CB2_UpdatePartyMenu && !gPaletteFade.active &&
        FuncIsActiveTask(Task_HandleChooseCritterInput) && sNextKey < sKeys.size() && (sFrame & 1) != 0)
    {
        // Both fields are set, so the press counts whether the menu reads new keys or repeated
        // ones.
        gMain.newKeys = gMain.newAndRepeatedKeys = sKeys[sNextKey++];
    }
    CB1_Overworld();
}

class PartyMenuSpecialsField : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_specials::InstallMoveData();
    }
    // Clears the globals a scene may leave set, so the next test does not start with a stale menu
    // pointer.
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = 0;
        sPartyMenuInternal = nullptr;
        PartyTest::TearDown();
    }

    // Runs `special n`, waits, then keeps what the pick left and calls the
    // recorder, on the field with the keys given to the menu.
    void RunOnField(u16 special, std::vector<u16> keys)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_special(a, special);
        // Holds the script until the pick is over. The recorder comes directly after it, so it
        // sees the first moment of the resumed script.
        SA_waitstate(a);
        SA_callnative(a, ScrNative(PartySpecialsTestResumed));
        SA_copyvar(a, kVarSlot, 0x8004);
        SA_copyvar(a, kVarCount, 0x8005);
        SA_setvar(a, kVarDone, 1);
        SA_end(a);
        Finish();
        sScript = At("start");
        sKeys = std::move(keys);
        sNextKey = 0;
        sEntered = false;
        sFrame = 0;
        sResume = Resume{};
        // A marker value: finding 0xBEEF in kVarCount afterwards shows the special never wrote
        // 0x8005, which differs from writing a count of 0.
        gSpecialVar_0x8005 = 0xBEEF;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_Scene;
        // Must cover entering the field, the fades, all the keys and the resumed script. If it ran
        // short, kVarDone would not be set by this run.
        o.frames = 300;
        orvane_test::RunScene(o);
    }
};

struct PickCase
{
    const char *name;
    u16 special;
    std::vector<u16> keys;
    u16 slot;
    u16 count;   // 0xBEEF: left alone
};

TEST_F(PartyMenuSpecialsField, APickReturnsTheSlotAndTheScriptGoesOnOnceTheFieldHasFadedIn)
{
    // The cursor starts on slot 0, so two downs and A give slot 2, and one down and A give slot 1,
    // the learner. Cancelling the relearner leaves 0x8005 alone, while picking a creature with
    // nothing to relearn writes 0.
    const PickCase cases[] = {
        {"an egg is picked like any other", kChoosePartyCritter, {DPAD_DOWN, DPAD_DOWN, A_BUTTON}, 2, 0xBEEF},
        {"cancel", kChoosePartyCritter, {B_BUTTON}, PARTY_SLOT_CANCEL, 0xBEEF},
        {"relearner, five moves to relearn", kChooseForRelearner, {DPAD_DOWN, A_BUTTON}, 1, 5},
        {"relearner, none to relearn", kChooseForRelearner, {A_BUTTON}, 0, 0},
        {"relearner cancel", kChooseForRelearner, {B_BUTTON}, PARTY_SLOT_CANCEL, 0xBEEF},
    };
    for (const PickCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The world is rebuilt for each case, so the egg and the learner have to be put back in
        // after it.
        field_moves_world::Install();
        u8 egg = TRUE;
        SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &egg);
        CreateCritter(&gPlayerParty[1], critter_world::kLearner, 10, 0, TRUE, 0x301, OT_ID_PLAYER_ID, 0);
        CalculatePlayerPartyCount();
        RunOnField(c.special, c.keys);

        // A menu that closed early would leave keys unused.
        EXPECT_EQ(sNextKey, c.keys.size());
        EXPECT_EQ(VarGet(kVarDone), 1);
        EXPECT_EQ(VarGet(kVarSlot), c.slot);
        EXPECT_EQ(VarGet(kVarCount), c.count);
        EXPECT_EQ(sResume.calls, 1);
        EXPECT_TRUE(sResume.onField);
        EXPECT_TRUE(sResume.weatherDone);
        EXPECT_TRUE(sResume.waitTaskGone);
        EXPECT_EQ(gMain.callback2, CB2_Overworld);
        EXPECT_EQ(gFieldCallback2, nullptr);
        EXPECT_EQ(sPartyMenuInternal, nullptr);
    }
}

// --- Off the field ---

class PartyMenuSpecials : public orvane_test::PartyTest
{
protected:
    // Slot 0 stays a plain creature as the bystander. Slot 1 gets the four known moves and the
    // nickname that the tests look for.
    void SetUp() override
    {
        PartyTest::SetUp();
        party_specials::InstallMoveData();
        AddToParty(critter_world::kPlain);
        AddToParty(critter_world::kPlain);
        party_specials::GiveFourMoves(&gPlayerParty[1]);
        orvane_test::SetText(sName, orvane_test::Text("DOZER"));
        SetCritterData(&gPlayerParty[1], CRITTER_FIELD_NICKNAME, sName);
    }
    void TearDown() override
    {
        sPartyMenuInternal = nullptr;
        sCritterSummaryScreen = nullptr;
        gFieldCallback = nullptr;
        gFieldCallback2 = nullptr;
        PartyTest::TearDown();
    }

    // Presets the result to 0xBEEF, so an expected 0 passes only if the special really wrote it.
    u16 Query(u16 special, u16 slot)
    {
        gSpecialVar_0x8004 = slot;
        gSpecialVar_Result = 0xBEEF;
        RunSpecial(special);
        return gSpecialVar_Result;
    }

    static inline u8 sName[CRITTER_NAME_LENGTH + 1];
};

TEST_F(PartyMenuSpecials, ForgettingAMoveClosesUpTheLaterOnesWithTheirPpAndBonuses)
{
    // Move, PP and bonuses for each slot. These must match what GiveFourMoves writes, since the
    // cases that change nothing expect all four back.
    const MoveSlot m[4] = {{10, 21, 1}, {11, 22, 2}, {12, 23, 3}, {13, 24, 0}};
    // An emptied slot takes the PP the move table lists for MOVE_NONE, which need not be 0.
    const MoveSlot none = {MOVE_NONE, (u8)GetBattleMove(MOVE_NONE)->pp, 0};
    struct Case
    {
        u16 creature, moveSlot;
        MoveSlot after[4];
    };
    // Forgetting slot 1 of moves 10, 11, 12, 13 leaves 10, 12, 13 and an empty slot, with PP 21,
    // 23, 24. Forgetting slot 3 moves nothing and only empties the end.
    const Case cases[] = {
        {1, 0, {m[1], m[2], m[3], none}},
        {1, 1, {m[0], m[2], m[3], none}},
        {1, 3, {m[0], m[1], m[2], none}},
        {1, 4, {m[0], m[1], m[2], m[3]}},                   // no such move slot
        {PARTY_SLOT_CANCEL, 1, {m[0], m[1], m[2], m[3]}},   // no creature
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "creature " << c.creature << " slot " << c.moveSlot);
        // The previous case may have removed a move, so the four are given again before the
        // snapshot is taken.
        party_specials::GiveFourMoves(&gPlayerParty[1]);
        Critter before[PARTY_SIZE];
        memcpy(before, gPlayerParty, sizeof(before));
        gSpecialVar_0x8004 = c.creature;
        gSpecialVar_0x8005 = c.moveSlot;
        RunSpecial(kForgetMove);
        for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
            EXPECT_EQ(ReadSlot(&gPlayerParty[1], slot), c.after[slot]) << "slot " << (int)slot;
        EXPECT_EQ(memcmp(&gPlayerParty[0], &before[0], sizeof(Critter)), 0);
        // Whichever move goes, the gap ends up in the last slot, so an empty slot 3 marks the
        // cases that delete. In the others the creature must stay identical byte for byte.
        bool changed = c.after[3] == none;
        EXPECT_EQ(memcmp(&gPlayerParty[1], &before[1], sizeof(Critter)) != 0, changed);
    }
}

TEST_F(PartyMenuSpecials, TheQueriesReadTheCreatureAt8004AndASlotPastThePartyReadsAsEmpty)
{
    u8 egg = TRUE;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_IS_EGG, &egg);
    u16 none = MOVE_NONE;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE2, &none);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE3, &none);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE4, &none);
    // The plain creature's first move comes from its own data, so the expected count is worked out
    // here: 1 if it has one, otherwise 0.
    u16 moves0 = (u16)Field(0, CRITTER_FIELD_MOVE1) != MOVE_NONE ? 1 : 0;

    EXPECT_EQ(Query(kCountMoves, 1), 4);
    EXPECT_EQ(Query(kCountMoves, 0), moves0);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1, &none);
    EXPECT_EQ(Query(kCountMoves, 0), 0);
    EXPECT_EQ(Query(kCountMoves, 5), 0);   // an empty party slot
    EXPECT_EQ(Query(kCountMoves, PARTY_SLOT_CANCEL), 0);
    EXPECT_EQ(Query(kCountMoves, 0xFFFF), 0);

    EXPECT_EQ(Query(kIsEgg, 0), 1);
    EXPECT_EQ(Query(kIsEgg, 1), 0);
    EXPECT_EQ(Query(kIsEgg, PARTY_SLOT_CANCEL), 0);
}

TEST_F(PartyMenuSpecials, TheDeleterNamesTheCreatureAndItsMoveOrNothing)
{
    struct Case
    {
        u16 creature, moveSlot;
        const char *nickname, *move;
    };
    // A bad creature or a bad move slot empties both strings. Move slot 4 therefore gives no
    // nickname either, although creature 1 exists.
    const Case cases[] = {
        {1, 2, "DOZER", "SPLASHDOWN"},
        {1, 0, "DOZER", "            "},   // a zero-filled name: its twelve bytes
        {PARTY_SLOT_CANCEL, 2, "", ""},
        {1, 4, "", ""},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "creature " << c.creature << " slot " << c.moveSlot);
        // Filled with a non-empty pattern, so an expected empty string shows the special wrote the
        // terminator itself.
        memset(gStringVar1, 0x11, sizeof(gStringVar1));
        memset(gStringVar2, 0x11, sizeof(gStringVar2));
        gSpecialVar_0x8004 = c.creature;
        gSpecialVar_0x8005 = c.moveSlot;
        RunSpecial(kBufferNames);
        EXPECT_EQ(orvane_test::UpToEos(gStringVar1), orvane_test::Text(c.nickname));
        EXPECT_EQ(orvane_test::UpToEos(gStringVar2), orvane_test::Text(c.move));
    }
}

TEST_F(PartyMenuSpecials, ChoosingTheMoveToForgetOpensTheSummaryInItsForgetMode)
{
    InitHeap(gHeap, HEAP_SIZE);
    gSpecialVar_0x8004 = 1;
    RunSpecial(kSelectDeleterMove);
    EXPECT_EQ(gMain.callback2, CB2_SetUpCRSS);
    ASSERT_NE(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(sCritterSummaryScreen->mode, CRSS_MODE_FORGET_MOVE);
    // The two callbacks work as a chain: leaving the summary returns to the field, and the field
    // callback then continues the script.
    EXPECT_EQ(sCritterSummaryScreen->savedCallback, CB2_ReturnToField);
    EXPECT_EQ(GetLastViewedCritterIndex(), 1);
    EXPECT_EQ(gFieldCallback, FieldCB_ContinueScriptHandleMusic);

    // No creature: the field comes back at once and the script goes on.
    InitHeap(gHeap, HEAP_SIZE);
    // Cleared so the checks below cannot pass on what the first half left.
    sCritterSummaryScreen = nullptr;
    gFieldCallback = nullptr;
    gSpecialVar_0x8004 = PARTY_SLOT_CANCEL;
    RunSpecial(kSelectDeleterMove);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_EQ(sCritterSummaryScreen, nullptr);
    EXPECT_EQ(gFieldCallback, FieldCB_ContinueScriptHandleMusic);
}

TEST_F(PartyMenuSpecials, TheDaycareOpensItsOwnMenuThatFadesTheFieldIn)
{
    InitHeap(gHeap, HEAP_SIZE);
    // Only the special runs here, not the main callback, so the checks see the menu as requested,
    // before its first frame.
    RunSpecial(kChooseForDaycare);
    EXPECT_EQ(gMain.callback2, CB2_InitPartyMenu);
    EXPECT_EQ(gMain.savedCallback, CB2_ReturnToField);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_DAYCARE);
    EXPECT_EQ(gPartyMenu.action, 0);
    EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToField);
    ASSERT_NE(sPartyMenuInternal, nullptr);
    EXPECT_EQ(sPartyMenuInternal->messageId, 15u);
    EXPECT_EQ(sPartyMenuInternal->task, Task_HandleChooseCritterInput);
    EXPECT_EQ(gFieldCallback2, CB2_FadeFromPartyMenu);
    // The menu never reaches its own exit in this test, so its memory is released by hand.
    FreePartyPointers();
}

TEST_F(PartyMenuSpecials, OverAZeroPackEachSpecialRuns)
{
    InitHeap(gHeap, HEAP_SIZE);
    memset(gPPUpGetMask, 0, sizeof(gPPUpGetMask));
    memset(gMoveNames, 0, sizeof(gMoveNames));
    party_world::ClearMenuData();
    // The queries come before kForgetMove, which takes move slot 1 from creature 1. That is the
    // only deletion the final checks count on.
    for (u16 special : {kCountMoves, kIsEgg, kBufferNames, kForgetMove, kSelectDeleterMove, kChoosePartyCritter,
                        kChooseForRelearner, kChooseForDaycare})
    {
        SCOPED_TRACE(special);
        gSpecialVar_0x8004 = 1;
        gSpecialVar_0x8005 = 1;
        RunSpecial(special);
        // Some of these specials open a menu or the summary and leave it half set up. Buffers,
        // tasks and heap are cleared each time so the next special starts fresh, and the summary
        // pointer is dropped because its heap is gone.
        FreePartyPointers();
        FreeAllWindowBuffers();
        ResetTasks();
        InitHeap(gHeap, HEAP_SIZE);
        sCritterSummaryScreen = nullptr;
    }
    // Without the masks the bonuses stay where they were; the moves still
    // close up.
    EXPECT_EQ(Field(1, CRITTER_FIELD_MOVE2), 12u);
    // Moves 10, 11, 12, 13 became 10, 12, 13 and none.
    EXPECT_EQ(Field(1, CRITTER_FIELD_MOVE4), (u32)MOVE_NONE);
}

}   // namespace
