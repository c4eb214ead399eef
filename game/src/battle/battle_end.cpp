// The end of a battle: the closing script chosen by the outcome, the results,
// the evolutions after it, the return to the overworld, the teardown without
// the normal end, and the link battle's closing screens.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_bg.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_setup.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/display.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/string_util.h"
#include "link/wireless.h"
#include "overworld/rematch.h"
#include "overworld/roamer.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/map_music.h"
#include "system/sound.h"

#include "battle_main_internal.h"

// --- The end of the battle ---

#define SONG_LOW_HP 83

// Declared ahead because the table below takes their addresses. They work as a chain: a closing
// handler picks the script, HandleEndTurn_FinishBattle runs it and starts the fade, and each later
// step hands over by storing the next one in gBattleMainFunc.
static void HandleEndTurn_BattleWon(void);
static void HandleEndTurn_BattleLost(void);
static void HandleEndTurn_RanFromBattle(void);
static void HandleEndTurn_CritterFled(void);
static void FreeResetData_ReturnToOvOrDoEvolutions(void);
static void TryEvolveCritter(void);
static void WaitForEvoSceneToFinish(void);
static void ReturnFromBattleToOverworld(void);

// An entry's position is the outcome it serves, so entries cannot be reordered. Teleporting,
// catching and running out of balls go straight to HandleEndTurn_FinishBattle, with no closing
// script chosen here.
const BattleMainFunc sEndTurnFuncsTable[END_TURN_FUNCS_COUNT] = {
    HandleEndTurn_ContinueBattle,   // 0: the battle goes on
    HandleEndTurn_BattleWon,        // won
    HandleEndTurn_BattleLost,       // lost
    HandleEndTurn_BattleLost,       // drew
    HandleEndTurn_RanFromBattle,    // ran
    HandleEndTurn_FinishBattle,     // teleported
    HandleEndTurn_CritterFled,      // fled
    HandleEndTurn_FinishBattle,     // caught
    HandleEndTurn_FinishBattle,     // no safari balls
};

#define SONG_VICTORY_TRAINER 310
#define SONG_VICTORY_GYM_LEADER 312
#define TRAINER_CLASS_LEADER 84
#define TRAINER_CLASS_CHAMPION 90
// Tested as a mask, so one matching bit is enough. HandleEndTurn_BattleWon checks it before
// BATTLE_TYPE_TRAINER, which keeps these battles off the local trainer script.
#define BATTLE_TYPE_TOWER_LIKE (BATTLE_TYPE_TRAINER_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_BATTLE_TOWER)
// One of these bits is enough to leave the player's creatures out of gBattleResults.
#define BATTLE_TYPE_NO_RESULTS                                                                             \
    (BATTLE_TYPE_LINK | BATTLE_TYPE_FIRST_BATTLE | BATTLE_TYPE_SAFARI | BATTLE_TYPE_BATTLE_TOWER |        \
     BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_TRAINER_TOWER)
#define RIVAL_BATTLE_MODE 9

// The closing script chosen, to run through the end of the battle; an empty
// script object leaves it absent and the battle ends at once.
static void StartClosingScript(const u8 *label)
{
    // Clears a finish value left by the last action. Without this, HandleEndTurn_FinishBattle
    // would take the battle as finished and skip the script.
    gCurrentActionFuncId = 0;
    PcAddr script = BattleScriptLabel(label);
    if (script == 0)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    else
    {
        gBattlescriptCurrInstr = script;
        ResetBattleScriptBudget();
    }
    // Set in both cases: with a script the handler runs it first, and with B_ACTION_FINISHED it
    // goes on to the fade at its next call.
    gBattleMainFunc = HandleEndTurn_FinishBattle;
}

static void LinkBattleEnded(void)
{
    // Copied before the mask below, so the text buffer keeps bit 7. An outcome of 0x81 leaves 0x81
    // in the buffer and 1 in gBattleOutcome, which is the form later comparisons with the
    // B_OUTCOME values need.
    gBattleTextBuff1[0] = gBattleOutcome;
    gBattlerAttacker = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    gBattleOutcome &= 0x7F;
    StartClosingScript(BattleScript_LinkBattleWonOrLost);
}

static void HandleEndTurn_BattleWon(void)
{
    // The tests run from the most special type to the plainest, and the first match wins. A battle
    // without any of these bits gets the pay day and pick-up script.
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        LinkBattleEnded();
    else if (gBattleTypeFlags & BATTLE_TYPE_TOWER_LIKE)
    {
        BattleStopLowHpSound();
        PlayBGM(SONG_VICTORY_TRAINER);
        StartClosingScript(BattleScript_BattleTowerTrainerBattleWon);
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        BattleStopLowHpSound();
        StartClosingScript(BattleScript_LocalTrainerBattleWon);
        // The class only decides the song; leaders and the champion share one, and the other
        // classes get the trainer song.
        u8 trainerClass = GetTrainerClassOf(gTrainerBattleOpponent_A);
        PlayBGM(trainerClass == TRAINER_CLASS_LEADER || trainerClass == TRAINER_CLASS_CHAMPION
                    ? SONG_VICTORY_GYM_LEADER
                    : SONG_VICTORY_TRAINER);
    }
    else
        StartClosingScript(BattleScript_PayDayMoneyAndPickUpItems);
}

static void HandleEndTurn_BattleLost(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        LinkBattleEnded();
        return;
    }
    // Chooser for the lost script: 0 for an ordinary loss, 1 for a rival battle with bit 0 of its
    // flags set, 2 for a rival battle without it.
    gBattleCommunication[5] = 0;
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && GetTrainerBattleMode() == RIVAL_BATTLE_MODE)
    {
        gBattleCommunication[5] = (GetRivalBattleFlags() & 1) ? 1 : 2;
        gBattlerAttacker = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    }
    StartClosingScript(BattleScript_LocalBattleLost);
}

static void HandleEndTurn_RanFromBattle(void)
{
    // The flee type belongs to the battler that ran, so gBattlerAttacker must still name it here.
    // Types other than 1 and 2, including 0, get the plain escape message.
    switch (gProtectStructs[gBattlerAttacker % MAX_BATTLERS_COUNT].fleeType)
    {
    case 1:
        StartClosingScript(BattleScript_SmokeBallEscape);
        break;
    case 2:
        StartClosingScript(BattleScript_RanAwayUsingCritterAbility);
        break;
    default:
        StartClosingScript(BattleScript_GotAwaySafely);
        break;
    }
}

static void HandleEndTurn_CritterFled(void)
{
    u8 b = gBattlerAttacker % MAX_BATTLERS_COUNT;
    // The nickname has to be in the buffer before the script that prints it runs.
    BufferNick(gBattleTextBuff1, b, (u8)gBattlerPartyIndexes[b]);
    StartClosingScript(BattleScript_WildCritterFled);
}

// Species and nickname of the player's battlers, the first into the first
// pair of the results and every later one into the second.
static void SavePlayerCrittersToResults(void)
{
    for (u8 b = 0; b < gBattlersCount && b < MAX_BATTLERS_COUNT; b++)
    {
        if (GetBattlerSide(b) != B_SIDE_PLAYER)
            continue;
        Critter *critter = &gPlayerParty[gBattlerPartyIndexes[b] % PARTY_SIZE];
        // One byte longer than the longest name, so the terminator written below fits even when
        // the name fills all its characters.
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData2(critter, CRITTER_FIELD_NICKNAME, name);
        name[CRITTER_NAME_LENGTH] = EOS;
        // An empty first species means that the first pair is still free, so the results must
        // start with SPECIES_NONE there. Both this flag and dest are worked out before the species
        // is stored, because that store makes the first pair look taken.
        bool first = gBattleResults.playerCritter1Species == SPECIES_NONE;
        u8 *dest = first ? gBattleResults.playerCritter1Name : gBattleResults.playerCritter2Name;
        (first ? gBattleResults.playerCritter1Species : gBattleResults.playerCritter2Species) =
            gBattleCritters[b].species;
        StringCopy_Nickname(dest, name);
    }
}

void HandleEndTurn_FinishBattle(void)
{
    // While the script is running this handler stays in gBattleMainFunc and advances it at each
    // call. The code below runs once, after the script has set one of the two finishing actions.
    if (gCurrentActionFuncId != B_ACTION_TRY_FINISH && gCurrentActionFuncId != B_ACTION_FINISHED)
    {
        HandleAction_RunBattleScript();
        return;
    }
    if (!(gBattleTypeFlags & BATTLE_TYPE_NO_RESULTS))
        SavePlayerCrittersToResults();
    TrySetQuestLogBattleEvent();
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        ClearRematchStateByTrainerId();
    // Only starts the fade; the next handler waits until it has ended before it takes the graphics
    // down.
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    FadeOutMapMusic(5);
    gBattleMainFunc = FreeResetData_ReturnToOvOrDoEvolutions;
    // Where the evolution scene returns to. WaitForEvoSceneToFinish compares against the same
    // callback, so the two must stay equal.
    gCB2_AfterEvolution = BattleMainCB2;
}

static void FreeResetData_ReturnToOvOrDoEvolutions(void)
{
    // Sprites and windows are still on screen during the fade, so nothing may be freed until it is
    // over.
    if (gPaletteFade.active)
        return;
    ResetSpriteData();
    // Evolutions need both a level gained and a win. After a catch, for example, the outcome is
    // not B_OUTCOME_WON and the step is skipped even when creatures gained levels.
    gBattleMainFunc = (gLeveledUpInBattle != 0 && gBattleOutcome == B_OUTCOME_WON) ? TryEvolveCritter
                                                                                  : ReturnFromBattleToOverworld;
    FreeAllWindowBuffers();
    // A link battle does not free these here; EndLinkBattleInSteps frees the same three in its
    // last step.
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        FreeCritterSpritesGfx();
        FreeBattleSpritesData();
        FreeBattleResources();
    }
}

static void TryEvolveCritter(void)
{
    // One bit stands for one party slot. With 0b000101, slot 0 is handled first and leaves
    // 0b000100, then slot 2 leaves 0 and the loop ends.
    while (gLeveledUpInBattle != 0)
    {
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            if (!(gLeveledUpInBattle & (1u << i)))
                continue;
            // Cleared before the check, so a slot is offered once whether or not it evolves;
            // otherwise a creature without an evolution would keep the loop running forever.
            gLeveledUpInBattle &= (u8)~(1u << i);
            u16 species = GetEvolutionTargetSpecies(&gPlayerParty[i], 0, gLeveledUpInBattle);
            if (species != SPECIES_NONE)
            {
                gBattleMainFunc = WaitForEvoSceneToFinish;
                EvolutionScene(&gPlayerParty[i], species, 0x81, i);
                // Leaves the remaining bits set. WaitForEvoSceneToFinish puts this function back
                // when the scene is over, and the search carries on with them.
                return;
            }
        }
    }
    gBattleMainFunc = ReturnFromBattleToOverworld;
}

static void WaitForEvoSceneToFinish(void)
{
    // The scene runs under its own main callback, so seeing BattleMainCB2 again means that it has
    // ended.
    if (gMain.callback2 == BattleMainCB2)
        gBattleMainFunc = TryEvolveCritter;
}

static void ReturnFromBattleToOverworld(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        // Happens once per battle: only a link battle can be held by the return below, and it
        // skips this block.
        RandomlyGivePartyCritterpox(gPlayerParty);
        PartySpreadCritterpox(gPlayerParty);
    }
    // gBattleMainFunc is unchanged, so this function is called again until the link has closed.
    // Nothing of the overworld state is restored before that.
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && gReceivedRemoteLinkPlayers)
        return;
    gMain.inBattle = 0;
    // Hands the outcome to the overworld scripts.
    gSpecialVar_Result = gBattleOutcome;
    gMain.callback1 = gPreBattleCallback1;
    if (gBattleTypeFlags & BATTLE_TYPE_ROAMER)
    {
        // The roamer's HP and status are taken from the enemy party before it may be set inactive.
        // If the player ran or the roamer fled, it stays active with the damage it took.
        UpdateRoamerHPStatus(&gEnemyParty[0]);
        if (gBattleOutcome == B_OUTCOME_WON || gBattleOutcome == B_OUTCOME_DREW || gBattleOutcome == B_OUTCOME_CAUGHT)
            SetRoamerInactive();
    }
    sq4SongNumStop(SONG_LOW_HP);
    SetMainCallback2(gMain.savedCallback);
}

// --- The teardown without the normal end and the demo's early exit ---

void FreeRestoreBattleData(void)
{
    // Leaves callback2 alone, so the caller has to choose the next screen itself, as
    // CB2_QuitCritterdudeBattle does.
    gMain.callback1 = gPreBattleCallback1;
    gMain.inBattle = 0;
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
    ZeroEnemyPartyCritters();
    sq4SongNumStop(SONG_LOW_HP);
    FreeCritterSpritesGfx();
    FreeBattleSpritesData();
    FreeBattleResources();
}

void CB2_QuitCritterdudeBattle(void)
{
    // This callback replaces the battle's own, so it must advance the fade itself or the wait
    // below would never end.
    UpdatePaletteFade();
    if (gPaletteFade.active)
        return;
    FreeRestoreBattleData();
    FreeAllWindowBuffers();
    SetMainCallback2(gMain.savedCallback);
}

// --- The link battle's closing screens ---

// The VS screen's health flags of the two sides: data[3] the side of link
// ids 0 and 2 in multi battles, this machine's own party otherwise.
static void BufferPartyVsScreenHealth_AtEnd(u8 taskId)
{
    u16 player = PartyVsScreenHealthFlags(gPlayerParty);
    u16 enemy = PartyVsScreenHealthFlags(gEnemyParty);
    bool swap = false;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // The id modulo keeps the index inside gLinkPlayers. Machines with id 1 or 3 swap the two
        // values, so all machines in a multi battle show the same side in the same place.
        u8 id = gLinkPlayers[GetMultiplayerId() % MAX_LINK_PLAYERS].id;
        swap = id == 1 || id == 3;
    }
    gTasks[taskId].data[3] = (s16)(swap ? enemy : player);
    gTasks[taskId].data[4] = (s16)(swap ? player : enemy);
}

static void EndLinkBattleInSteps(void)
{
    // gBattleCommunication[0] is the step and [1] the delay counter: show the backgrounds, wait,
    // then fade and leave.
    switch (gBattleCommunication[0])
    {
    case 0:
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        // Step 1 counts down before testing, so the fade starts on its 255th call, a little over
        // four seconds at one call a frame.
        gBattleCommunication[1] = 255;
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if (--gBattleCommunication[1] == 0)
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gBattleCommunication[0] = 2;
        }
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        // With the callback replaced, this step is not entered a second time, so the resources
        // below are freed once.
        SetMainCallback2(gMain.savedCallback);
        TrySetQuestLogLinkBattleEvent();
        FreeCritterSpritesGfx();
        FreeBattleSpritesData();
        FreeBattleResources();
        break;
    }
}

static void CB2_EndLinkBattle(void)
{
    EndLinkBattleInSteps();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
    RunTasks();
}

void CB2_InitEndLinkBattle(void)
{
    // The interrupt handlers are removed before video memory is cleared and stay off until the
    // screen is rebuilt; a handler running in between would work on half-loaded graphics.
    SetHBlankCallback(nullptr);
    SetVBlankCallback(nullptr);
    ClearVideoMemory();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    // The window spans the full width but only one line at the middle of the screen, and with
    // WININ and WINOUT at 0 no layer shows while the graphics load.
    SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1));
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    // The battle's own copies of the window position must agree with the registers just written.
    gBattle_WIN0H = DISPLAY_WIDTH;
    gBattle_WIN0V = WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1);
    ResetPaletteFade();
    gBattle_BG0_X = gBattle_BG0_Y = gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = gBattle_BG3_X = gBattle_BG3_Y = 0;
    InitBattleBgsVideo();
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 64);
    LoadBattleMenuWindowGfx();
    ResetSpriteData();
    ResetTasks();
    DrawBattleEntryBackground();
    SetGpuReg(REG_OFFSET_WINOUT, 0x37);
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;
    SetVBlankCallback(VBlankCB_Battle);
    u8 taskId = CreateTask(InitLinkBattleVsScreen, 0);
    // Task creation can fail, and TASK_NONE is not an index into gTasks, so the data is filled
    // only for a real task.
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].data[1] = 270;
        gTasks[taskId].data[2] = 90;
        gTasks[taskId].data[5] = 1;
        BufferPartyVsScreenHealth_AtEnd(taskId);
    }
    SetMainCallback2(CB2_EndLinkBattle);
    // Other battle code uses this slot too, so it must be 0 before the first CB2_EndLinkBattle
    // call, or the closing steps would start in the middle.
    gBattleCommunication[0] = 0;
}
