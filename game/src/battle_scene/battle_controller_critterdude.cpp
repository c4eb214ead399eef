// The scripted demo battles of the tutorial television: the demo tables, the
// party build, the voice-over trigger and its two actions, and the simulated
// action and move choices of the demo controller.
#include "battle_scene/battle_controller_critterdude.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "constants/characters.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "critter/critter.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/sound.h"

#define SE_SELECT 5
#define MUS_VICTORY_WILD 311
#define STRING_GAINED_EXP 13
#define WIN_VOICEOVER 24
#define DARKEN_MASK 0xFFFFFF7F   // every palette but background palette 7
#define DARKEN_DELAY 4
#define DARKEN_LEVEL 8
#define STATE_PAL_B 0
#define STATE_PAL_A 1
#define STATE_DEMO 2
#define STATE_TEXT_POS 3
#define REPLY_CHOSE_MOVE 10

// --- Demo data ---

PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Battle, 3);
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Status, 3);
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Matchups, 4);
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Catching, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Battle, 2);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Status, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Matchups, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Catching, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Battle, 2);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Status, 4);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Matchups, 4);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Catching, 3);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Battle, 4);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Status, 5);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Matchups, 7);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Catching, 6);
PC_ASSET_REFS(sCritterdudeTextScripts_Battle, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Status, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Matchups, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Catching, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Battle, 4);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Status, 5);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_TypeMatchup, 7);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Catching, 6);
PC_ASSET_ADDRS(sCritterdudeTexts_Battle, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_Status, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_TypeMatchup, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_Catching, 0, sizeof(PcAddr));

// The only controller functions a text-script header may name.
PC_GAME_FUNC(CritterdudeAction_PrintVoiceoverMessage);
PC_GAME_FUNC(CritterdudeAction_PrintMessageWithHealthboxPals);

template <typename T>
struct DemoTable
{
    const T *entries;
    u8 count;
};

template <typename T, size_t N>
static constexpr DemoTable<T> TableOf(T (&table)[N])
{
    return {table, (u8)N};
}

static const DemoTable<CritterdudeBattlePartyInfo> sCritterdudeBattlePartyPointers[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sParties_Battle), TableOf(sParties_Status), TableOf(sParties_Matchups), TableOf(sParties_Catching)};
static const DemoTable<CritterdudeInputScript> sInputScripts_ChooseAction[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sInputScripts_ChooseAction_Battle), TableOf(sInputScripts_ChooseAction_Status),
    TableOf(sInputScripts_ChooseAction_Matchups), TableOf(sInputScripts_ChooseAction_Catching)};
static const DemoTable<CritterdudeInputScript> sInputScripts_ChooseMove[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sInputScripts_ChooseMove_Battle), TableOf(sInputScripts_ChooseMove_Status),
    TableOf(sInputScripts_ChooseMove_Matchups), TableOf(sInputScripts_ChooseMove_Catching)};
static const DemoTable<CritterdudeTextScriptHeader> sCritterdudeTextScripts[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sCritterdudeTextScripts_Battle), TableOf(sCritterdudeTextScripts_Status),
    TableOf(sCritterdudeTextScripts_Matchups), TableOf(sCritterdudeTextScripts_Catching)};
static const DemoTable<PcAddr> sCritterdudeTexts[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sCritterdudeTexts_Battle), TableOf(sCritterdudeTexts_Status), TableOf(sCritterdudeTexts_TypeMatchup),
    TableOf(sCritterdudeTexts_Catching)};

// --- Shared helpers ---

static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

// The demo's working bytes; outside a battle a scratch copy that starts at
// zero each time.
static u8 *InputState(void)
{
    static u8 sNoBattle[4];
    if (gBattleStruct != nullptr)
        return gBattleStruct->simulatedInputState;
    sNoBattle[0] = sNoBattle[1] = sNoBattle[2] = sNoBattle[3] = 0;
    return sNoBattle;
}

// A battler's state; a scratch record when the battle allocated none.
static CritterdudeBattlerState *StateOf(u8 battler)
{
    static CritterdudeBattlerState sNoState;
    CritterdudeBattlerState *state = gCritterdudeBattlerStates[battler % MAX_BATTLERS_COUNT];
    if (state != nullptr)
        return state;
    sNoState = {};
    return &sNoState;
}

// Demo indices past the tables read as the first demo.
static u8 DemoIndex(u16 index)
{
    return index < CRITTERDUDE_DEMO_COUNT ? (u8)index : 0;
}

static u8 CurrentDemo(void)
{
    return DemoIndex(InputState()[STATE_DEMO]);
}

// --- Building the demo ---

void InitCritterdudePartyAndOpponent(void)
{
    gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE;
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    const DemoTable<CritterdudeBattlePartyInfo> &table = sCritterdudeBattlePartyPointers[DemoIndex(gSpecialVar_0x8004)];
    u8 playerSlot = 0;
    u8 enemySlot = 0;
    for (u8 i = 0; i < table.count; i++)
    {
        const CritterdudeBattlePartyInfo &entry = table.entries[i];
        if (i > 0 && entry.side == CRITTERDUDE_PARTY_END)
            break;
        Critter *critter = nullptr;
        if (entry.side == 0)
            critter = playerSlot < PARTY_SIZE ? &gPlayerParty[playerSlot++] : nullptr;
        else
            critter = enemySlot < PARTY_SIZE ? &gEnemyParty[enemySlot++] : nullptr;
        if (critter == nullptr)
            continue;
        CreateCritterWithGenderNatureLetter(critter, entry.species, entry.level, 0, entry.gender, entry.nature, 0);
        for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
            SetCritterMoveSlot(critter, entry.moves[slot], slot);
    }
}

// --- Voice-over trigger and texts ---

bool8 HandleCritterdudeVoiceoverEtc(void)
{
    u8 battler = Battler();
    u8 *state = InputState();
    const DemoTable<CritterdudeTextScriptHeader> &script = sCritterdudeTextScripts[CurrentDemo()];
    // A position past the script's entries fires nothing.
    if (state[STATE_TEXT_POS] >= script.count)
        return FALSE;
    const CritterdudeTextScriptHeader &entry = script.entries[state[STATE_TEXT_POS]];
    const u8 *command = gBattleBufferA[battler];
    if (command[0] != entry.btlcmd || battler != entry.side)
        return FALSE;
    if (command[0] == CONTROLLER_PRINTSTRING && (u16)(command[2] | (command[3] << 8)) != entry.stringid)
        return FALSE;
    void (*callback)(void) = PcGameFuncAs<void (*)(void)>(entry.callback);
    state[STATE_TEXT_POS]++;
    if (callback == nullptr)
        return FALSE;
    gBattlerControllerFuncs[battler] = callback;
    CritterdudeBattlerState *battlerState = StateOf(battler);
    battlerState->timer = 0;
    battlerState->msg_idx = (u8)entry.stringid;
    return TRUE;
}

static const u8 sEmptyText[] = {EOS};

const u8 *GetCritterdudeText(void)
{
    const DemoTable<PcAddr> &texts = sCritterdudeTexts[CurrentDemo()];
    u8 pos = InputState()[STATE_TEXT_POS];
    if (pos == 0 || pos > texts.count)
        return sEmptyText;
    PcAddr addr = texts.entries[pos - 1];
    u32 room = PcPlaceRoom(addr);
    const u8 *text = (const u8 *)PcPtrAtChecked(addr, room);
    if (text == nullptr)
        return sEmptyText;
    // Only a text that ends inside its place is shown.
    for (u32 i = 0; i < room; i++)
        if (text[i] == EOS)
            return text;
    return sEmptyText;
}

// --- Run-command and completion ---

// Command handlers of this controller, by command id; a missing one
// completes the command at once.
static void (*CritterdudeHandler(u8 command))(void)
{
    switch (command)
    {
    case CONTROLLER_CHOOSEACTION:
        return CritterdudeSimulateInputChooseAction;
    case CONTROLLER_CHOOSEMOVE:
        return CritterdudeSimulateInputChooseMove;
    default:
        return nullptr;
    }
}

void CritterdudeBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
    gBattleControllerExecFlags &= ~(1u << battler);
}

void CritterdudeBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 command = gBattleBufferA[battler][0];
    if (command >= CONTROLLER_CMDS_COUNT)
    {
        CritterdudeBufferExecCompleted();
        return;
    }
    if (HandleCritterdudeVoiceoverEtc())
        return;
    void (*handler)(void) = CritterdudeHandler(command);
    if (handler != nullptr)
        gBattlerControllerFuncs[battler] = handler;
    else
        CritterdudeBufferExecCompleted();
}

// --- Simulated choices ---

void CritterdudeSimulateInputChooseAction(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    const DemoTable<CritterdudeInputScript> &script = sInputScripts_ChooseAction[CurrentDemo()];
    if (state->action_idx >= script.count)
        state->action_idx = 0;
    const CritterdudeInputScript &entry = script.entries[state->action_idx];
    bool playerSide = GetBattlerSide(battler) == B_SIDE_PLAYER;
    if (playerSide)
    {
        DoBounceEffect(battler, 1, 7, 1);
        DoBounceEffect(battler, 0, 7, 1);
    }
    u8 cursorPos = entry.cursorPos[battler];
    u8 delay = entry.delay[battler];
    if (state->timer == delay)
    {
        if (playerSide)
            PlaySE(SE_SELECT);
        state->timer = 0;
        if (cursorPos <= 3)
            BtlController_EmitTwoReturnValues(BUFFER_B, cursorPos, 0);
        CritterdudeBufferExecCompleted();
        // The script repeats from its start at its end mark or its last entry.
        state->action_idx++;
        if (state->action_idx >= script.count ||
            script.entries[state->action_idx].cursorPos[battler] == CRITTERDUDE_ACTION_END)
            state->action_idx = 0;
        return;
    }
    if (cursorPos != gActionSelectionCursor[battler] && state->timer == delay / 2)
    {
        PlaySE(SE_SELECT);
        ActionSelectionDestroyCursorAt(gActionSelectionCursor[battler]);
        gActionSelectionCursor[battler] = cursorPos;
        ActionSelectionCreateCursorAt(cursorPos, 0);
    }
    state->timer++;
}

void CritterdudeSimulateInputChooseMove(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    const DemoTable<CritterdudeInputScript> &script = sInputScripts_ChooseMove[CurrentDemo()];
    if (state->move_idx >= script.count)
        state->move_idx = 0;
    const CritterdudeInputScript &entry = script.entries[state->move_idx];
    bool playerSide = GetBattlerSide(battler) == B_SIDE_PLAYER;
    u8 slot = entry.cursorPos[battler];
    u8 delay = entry.delay[battler];
    if (state->timer == delay)
    {
        if (playerSide)
            PlaySE(SE_SELECT);
        state->timer = 0;
        BtlController_EmitTwoReturnValues(BUFFER_B, REPLY_CHOSE_MOVE, (u16)(slot | ((battler ^ 1) << 8)));
        CritterdudeBufferExecCompleted();
        state->move_idx++;
        if (state->move_idx >= script.count ||
            script.entries[state->move_idx].cursorPos[battler] == CRITTERDUDE_MOVE_END)
            state->move_idx = 0;
        return;
    }
    if (slot != gMoveSelectionCursor[battler] && state->timer == delay / 2)
    {
        PlaySE(SE_SELECT);
        MoveSelectionDestroyCursorAt(gMoveSelectionCursor[battler]);
        gMoveSelectionCursor[battler] = slot;
        MoveSelectionCreateCursorAt(slot, 0);
    }
    state->timer++;
}

// --- Voice-over actions ---

static bool FadeOver(void)
{
    return !gPaletteFade.active;
}

static bool ANewlyPressed(void)
{
    return !IsTextPrinterActive(WIN_VOICEOVER) && (gMain.newKeys & A_BUTTON);
}

static void EndVoiceover(CritterdudeBattlerState *state)
{
    if (state->msg_idx == STRING_GAINED_EXP)
    {
        BattleStopLowHpSound();
        PlayBGM(MUS_VICTORY_WILD);
    }
}

void CritterdudeAction_PrintVoiceoverMessage(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    switch (state->timer)
    {
    case 0:
        if (FadeOver())
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 1:
        if (FadeOver())
        {
            state->saved_bg0y = (u8)gBattle_BG0_Y;
            BtlCtrl_DrawVoiceoverMessageFrame();
            state->timer++;
        }
        break;
    case 2:
        gBattle_BG0_Y = 0;
        BattleStringExpandPlaceholdersToDisplayedString(GetCritterdudeText());
        BattlePutTextOnWindow(gDisplayedStringBattle, WIN_VOICEOVER);
        state->timer++;
        break;
    case 3:
        if (ANewlyPressed())
        {
            PlaySE(SE_SELECT);
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 4:
        if (FadeOver())
        {
            EndVoiceover(state);
            gBattle_BG0_Y = state->saved_bg0y;
            BtlCtrl_RemoveVoiceoverMessageFrame();
            state->timer = 0;
            gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
        }
        break;
    }
}

static u32 HealthboxCopiesMask(void)
{
    const u8 *input = InputState();
    return ((1u << (input[STATE_PAL_A] & 31)) | (1u << (input[STATE_PAL_B] & 31))) << 16;
}

void CritterdudeAction_PrintMessageWithHealthboxPals(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    u8 *input = InputState();
    switch (state->timer)
    {
    case 0:
        if (FadeOver())
        {
            DoLoadHealthboxPalsForLevelUp(&input[STATE_PAL_A], &input[STATE_PAL_B],
                                          GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 1:
        if (FadeOver())
        {
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 2:
        if (FadeOver())
        {
            BtlCtrl_DrawVoiceoverMessageFrame();
            state->timer++;
        }
        break;
    case 3:
        BattleStringExpandPlaceholdersToDisplayedString(GetCritterdudeText());
        BattlePutTextOnWindow(gDisplayedStringBattle, WIN_VOICEOVER);
        state->timer++;
        break;
    case 4:
        if (ANewlyPressed())
        {
            PlaySE(SE_SELECT);
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 5:
        if (FadeOver())
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 6:
        if (FadeOver())
        {
            EndVoiceover(state);
            DoFreeHealthboxPalsForLevelUp(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
            BtlCtrl_RemoveVoiceoverMessageFrame();
            state->timer = 0;
            gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
        }
        break;
    }
}
