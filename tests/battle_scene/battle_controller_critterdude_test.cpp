// The demo battles: the parties built from a demo's table, the voice-over
// trigger's order, the texts, and the simulated action and move choices.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "pc_addr.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "script/event_data.h"
#include "system/main.h"

namespace {

namespace bsw = battle_scene_world;

// The script tables hold callbacks as PcAddr values and not as plain pointers, so the callback has
// to be converted before it can be put in an entry.
PcAddr Plain()
{
    return PcAddrOf(reinterpret_cast<const void *>(&CritterdudeAction_PrintVoiceoverMessage));
}

// A function that exists but is not known to the address table, so a script entry naming it must
// behave like one without a callback.
void NotRegistered(void) {}

} // namespace

// A demo text as the asset pack would place it.
PC_ASSET_DATA(u8, sTestCritterdudeText, 2);

namespace {

// Each test starts with empty demo tables and fills in only the entries it needs. The battler
// states live in the fixture, and the game reaches them through its global pointers.
class Critterdude : public ::testing::Test
{
protected:
    CritterdudeBattlerState states[MAX_BATTLERS_COUNT] = {};
    void SetUp() override
    {
        bsw::SetUp(BATTLE_TYPE_CRITTERDUDE, 2);
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gCritterdudeBattlerStates[b] = &states[b];
        memset(sCritterdudeTextScripts_Battle, 0, sizeof(sCritterdudeTextScripts_Battle));
        memset(sCritterdudeTexts_Battle, 0, sizeof(sCritterdudeTexts_Battle));
        memset(sInputScripts_ChooseAction_Battle, 0, sizeof(sInputScripts_ChooseAction_Battle));
        memset(sInputScripts_ChooseMove_Battle, 0, sizeof(sInputScripts_ChooseMove_Battle));
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
    }
    void TearDown() override
    {
        // The states die with the fixture, so the global pointers to them must not outlive it. The
        // loop variable is a reference to each pointer; a copy would leave the globals as they
        // were.
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            state = nullptr;
        bsw::TearDown();
    }
    // Places a command as the battle engine would: the command in byte 0, the string's number in
    // bytes 2 and 3 with the low byte first (4 becomes 4, 0), and the battler's bit set to show
    // that the command is waiting.
    void Send(u8 battler, u8 command, u16 stringId = 0)
    {
        gBattleBufferA[battler][0] = command;
        gBattleBufferA[battler][2] = (u8)stringId;
        gBattleBufferA[battler][3] = (u8)(stringId >> 8);
        gBattleControllerExecFlags |= 1u << battler;
        gActiveBattler = battler;
    }
};

TEST_F(Critterdude, PartiesFillEachSideInOrderAndStopAtTheEndMark)
{
    sParties_Matchups[0] = {0, 5, battle_world::kSwift, {1, 2, 3, 4}, 0, 0};
    sParties_Matchups[1] = {1, 6, battle_world::kFlier, {5, 0, 0, 0}, 0, 0};
    sParties_Matchups[2] = {0, 7, battle_world::kSlow, {6, 7, 0, 0}, 0, 0};
    // The end mark is in the side field; the species beside it must not reach either party.
    sParties_Matchups[3] = {CRITTERDUDE_PARTY_END, 9, battle_world::kDiver, {}, 0, 0};
    // Picks the table: demo 2 reads the matchups, as demo 0 reads the battle's.
    gSpecialVar_0x8004 = 2;
    InitCritterdudePartyAndOpponent();
    EXPECT_EQ(gBattleTypeFlags, (u32)BATTLE_TYPE_CRITTERDUDE);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), battle_world::kSwift);
    // The fourth move of the first entry, to show that the whole list is copied and not just its
    // start.
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + 3, nullptr), 4u);
    // The third entry is the player's second creature: each side counts its own slots, whatever
    // the order in the table.
    EXPECT_EQ(GetCritterData2(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), battle_world::kSlow);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), battle_world::kFlier);
    EXPECT_EQ(GetCritterData2(&gEnemyParty[1], CRITTER_FIELD_SPECIES, nullptr), 0u);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), 0u);
}

TEST_F(Critterdude, ADemoIndexPastTheTablesReadsAsTheFirstDemo)
{
    memset(sParties_Battle, 0, sizeof(sParties_Battle));
    sParties_Battle[0] = {1, 5, battle_world::kDiver, {}, 0, 0};
    sParties_Battle[1].side = CRITTERDUDE_PARTY_END;
    // No demo has this number, so the tables of demo 0 must be used.
    gSpecialVar_0x8004 = 7;
    InitCritterdudePartyAndOpponent();
    EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), battle_world::kDiver);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), 0u);
}

TEST_F(Critterdude, TextScriptEntriesFireStrictlyInOrder)
{
    sTestCritterdudeText[0] = 0xBB;
    sTestCritterdudeText[1] = EOS;
    const u8 *kFirst = sTestCritterdudeText;
    sCritterdudeTextScripts_Battle[0] = {CONTROLLER_CHOOSEACTION, 0, 0, 0};       // passed silently
    sCritterdudeTextScripts_Battle[1] = {CONTROLLER_PRINTSTRING, 1, 4, Plain()};
    sCritterdudeTextScripts_Battle[2] = {CONTROLLER_CHOOSEACTION, 0, 0, PcAddrOf(reinterpret_cast<const void *>(&NotRegistered))};
    sCritterdudeTexts_Battle[1] = PcAddrOf(kFirst);
    // Element 2 of this array is the demo and element 3 the position in its text script.
    gBattleStruct->simulatedInputState[2] = 0;
    EXPECT_EQ(GetCritterdudeText()[0], EOS);   // nothing fired yet

    // The cases run in order on one shared position, and position is its value after the call. A
    // command that does not match leaves it alone; a match moves it on by one, whether or not a
    // callback fires.
    struct Case
    {
        u8 battler, command;
        u16 stringId;
        bool fires;
        u8 position;
    } const cases[] = {
        {0, CONTROLLER_PRINTSTRING, 4, false, 0},   // not the entry at the position
        {0, CONTROLLER_CHOOSEACTION, 0, false, 1},  // no callback: used up, command runs
        {0, CONTROLLER_PRINTSTRING, 4, false, 1},   // wrong battler
        {1, CONTROLLER_PRINTSTRING, 5, false, 1},   // wrong string
        {1, CONTROLLER_PRINTSTRING, 4, true, 2},
        {0, CONTROLLER_CHOOSEACTION, 0, false, 3},  // an unregistered callback is none
        {0, 0, 0, false, 4},                        // the zero entry, passed silently
    };
    for (const Case &c : cases)
    {
        Send(c.battler, c.command, c.stringId);
        // Put back before each case, so that a fired callback is seen to replace it.
        gBattlerControllerFuncs[c.battler] = CritterdudeBufferRunCommand;
        EXPECT_EQ(HandleCritterdudeVoiceoverEtc() != FALSE, c.fires) << (int)c.command << " " << (int)c.battler;
        EXPECT_EQ(gBattleStruct->simulatedInputState[3], c.position);
        if (c.fires)
        {
            EXPECT_EQ(gBattlerControllerFuncs[c.battler], &CritterdudeAction_PrintVoiceoverMessage);
            // The string number of the entry that fired, kept for the callback.
            EXPECT_EQ(states[c.battler].msg_idx, 4);
            // The position has already moved on to 2, so the text is the one before it, number 1,
            // which belongs to the entry just used.
            EXPECT_EQ(GetCritterdudeText(), kFirst);
        }
    }
    // Past the script's four entries nothing fires.
    gBattleStruct->simulatedInputState[3] = 4;
    Send(0, 0);
    EXPECT_FALSE(HandleCritterdudeVoiceoverEtc());
    EXPECT_EQ(gBattleStruct->simulatedInputState[3], 4);
}

TEST_F(Critterdude, SimulatedActionMovesTheCursorHalfwayAndChoosesOnTime)
{
    // The first braces hold the cursor for each battler, the second the delay for each. Battler 0
    // goes to 2 with a delay of 6, battler 1 to 1 with a delay of 4.
    sInputScripts_ChooseAction_Battle[0] = {{2, 1, 0, 0}, {6, 4, 0, 0}};
    sInputScripts_ChooseAction_Battle[1] = {{0, CRITTERDUDE_ACTION_END, 0, 0}, {2, 0, 0, 0}};
    gActionSelectionCursor[0] = 0;
    gActionSelectionCursor[1] = 1;
    // The opponent's battler: its entry already at the cursor, a delay of 4.
    Send(1, CONTROLLER_CHOOSEACTION);
    // A delay of 4 means four calls that only wait; the fifth chooses and clears the battler's
    // bit.
    for (int frame = 0; frame < 4; frame++)
    {
        CritterdudeSimulateInputChooseAction();
        ASSERT_TRUE(gBattleControllerExecFlags & 2u) << frame;
    }
    CritterdudeSimulateInputChooseAction();
    EXPECT_FALSE(gBattleControllerExecFlags & 2u);
    EXPECT_EQ(gBattleBufferB[1][1], 1);
    EXPECT_EQ(states[1].action_idx, 0);   // the next entry is its end mark
    // The player's battler: the cursor moves at frame 3 of 6.
    Send(0, CONTROLLER_CHOOSEACTION);
    for (int frame = 0; frame < 6; frame++)
    {
        CritterdudeSimulateInputChooseAction();
        // The count starts at 0, so the fourth call is the one that finds 3, half of 6, and moves
        // the cursor.
        EXPECT_EQ(gActionSelectionCursor[0], frame >= 3 ? 2 : 0) << frame;
    }
    EXPECT_TRUE(gBattleControllerExecFlags & 1u);
    CritterdudeSimulateInputChooseAction();
    EXPECT_FALSE(gBattleControllerExecFlags & 1u);
    EXPECT_EQ(gBattleBufferB[0][1], 2);
    // The next entry is not an end mark for this battler, so the script moves on where battler 1's
    // went back to 0.
    EXPECT_EQ(states[0].action_idx, 1);
    EXPECT_EQ(states[0].timer, 0);
}

TEST_F(Critterdude, SimulatedMoveTargetsTheFacingBattler)
{
    // Cursor 3 with a delay of 0, so the very first call chooses.
    sInputScripts_ChooseMove_Battle[0] = {{3, 2, 0, 0}, {0, 0, 0, 0}};
    sInputScripts_ChooseMove_Battle[1] = {{CRITTERDUDE_MOVE_END, 0, 0, 0}, {0, 0, 0, 0}};
    gMoveSelectionCursor[0] = 0;
    Send(0, CONTROLLER_CHOOSEMOVE);
    CritterdudeSimulateInputChooseMove();
    EXPECT_EQ(gBattleBufferB[0][1], 10);
    EXPECT_EQ(gBattleBufferB[0][2], 3);
    // The target is battler 1, who faces battler 0.
    EXPECT_EQ(gBattleBufferB[0][3], 1);
    // The second entry is the end mark, so the script starts over at 0.
    EXPECT_EQ(states[0].move_idx, 0);
}

TEST_F(Critterdude, APlainVoiceoverEndsOnANewAAndRestoresTheLowByteOfTheScroll)
{
    gBattleBgTemplates[0].screenSize = 2;
    memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
    // The message window takes 26 * 4 = 104 tiles from 0x090, up to 0x0F7. The small windows below
    // start at 0x101, so their tiles do not overlap it.
    sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
    // The loop stops short of the last entry, which keeps its 0xFF fill and so ends the window
    // list.
    for (u8 i = 1; i < B_WIN_COUNT && i < BATTLE_WINDOW_TEMPLATE_COUNT - 1; i++)
        sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
    InitBattleBgsVideo();
    sTestCritterdudeText[0] = 0xBB;
    sTestCritterdudeText[1] = EOS;
    sCritterdudeTexts_Battle[0] = PcAddrOf(sTestCritterdudeText);
    gBattleStruct->simulatedInputState[2] = 0;
    // Position 1 means that entry 0 has been used, so text 0 is the one shown.
    gBattleStruct->simulatedInputState[3] = 1;
    // 320 is 0x140, and its low byte is 0x40 = 64. The scroll is 0 while the text shows, and only
    // those 64 come back at the end.
    gBattle_BG0_Y = 320;
    Send(0, CONTROLLER_CHOOSEACTION);
    gBattlerControllerFuncs[0] = CritterdudeAction_PrintVoiceoverMessage;
    // One frame with the given new keys. They are set only while the controller runs and are
    // cleared before the text printers, so that the press reaches the voice-over alone.
    auto frame = [](u16 keys) {
        ProcessDma3Requests();
        gMain.newKeys = keys;
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
        gMain.newKeys = 0;
        RunTasks();
        AnimateSprites();
        RunTextPrinters();
        UpdatePaletteFade();
        TransferPlttBuffer();
    };
    // Plenty of time for the text to finish: without a press the voice-over must still be waiting.
    for (int n = 0; n < 200; n++)
        frame(0);
    EXPECT_EQ(gBattlerControllerFuncs[0], &CritterdudeAction_PrintVoiceoverMessage);
    EXPECT_EQ(gBattle_BG0_Y, 0);
    frame(A_BUTTON);
    // Closing takes some frames, so the loop runs until the controller is handed back, for 200
    // frames at most.
    for (int n = 0; n < 200 && gBattlerControllerFuncs[0] != &CritterdudeBufferRunCommand; n++)
        frame(0);
    EXPECT_EQ(gBattlerControllerFuncs[0], &CritterdudeBufferRunCommand);
    EXPECT_EQ(gBattle_BG0_Y, 64);
    EXPECT_TRUE(gBattleControllerExecFlags & 1u);   // the command still waits
}

TEST_F(Critterdude, ALitHealthboxVoiceoverWaitsForAAndLeavesTheScrollAlone)
{
    gBattleBgTemplates[0].screenSize = 2;
    memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
    sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
    for (u8 i = 1; i < B_WIN_COUNT && i < BATTLE_WINDOW_TEMPLATE_COUNT - 1; i++)
        sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
    InitBattleBgsVideo();
    // This voice-over changes the healthboxes' palettes, so the boxes must exist before it runs.
    bsw::MakeHealthboxes();
    gBattleStruct->simulatedInputState[3] = 1;
    gBattle_BG0_Y = 160;
    Send(0, CONTROLLER_PRINTSTRING, 4);
    gBattlerControllerFuncs[0] = CritterdudeAction_PrintMessageWithHealthboxPals;
    auto frame = [](u16 keys) {
        ProcessDma3Requests();
        gMain.newKeys = keys;
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
        gMain.newKeys = 0;
        RunTasks();
        AnimateSprites();
        RunTextPrinters();
        UpdatePaletteFade();
        TransferPlttBuffer();
    };
    for (int n = 0; n < 200; n++)
        frame(0);
    // The timer holds a step here and not a running count: after 200 frames it still stands at 4,
    // the step that waits for A.
    EXPECT_EQ(states[0].timer, 4);
    frame(A_BUTTON);
    for (int n = 0; n < 200 && gBattlerControllerFuncs[0] != &CritterdudeBufferRunCommand; n++)
        frame(0);
    EXPECT_EQ(gBattlerControllerFuncs[0], &CritterdudeBufferRunCommand);
    EXPECT_EQ(gBattle_BG0_Y, 160);
}

} // namespace
