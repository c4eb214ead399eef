// Battle set-up from the field: the trainer battle a script configures (its
// mode, opponent, texts and scripts, decoded from the command's operands),
// the trainer flags, the battle start task with its transition, terrain and
// level sums, the callbacks a battle ends through, the special encounters'
// starters and the trainer specials.
#include "battle/battle_setup.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/safari_zone.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "field/script_movement.h"
#include "battle_scene/battle_transition.h"
#include "constants/battle.h"
#include "critter/critter_gfx.h"
#include "system/map_music.h"
#include "field/field_moves.h"
#include "field/object_movement.h"
#include "gfx/field_message_box.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script_critter_util.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "system/save_placement.h"
#include "critter/critter.h"
#include "constants/flags.h"
#include "field/event_objects.h"
#include "gfx/string_util.h"
#include "overworld/field_input.h"
#include "overworld/overworld.h"
#include "overworld/rematch.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"

// --- Configured trainer battle ---

// The event scripts a configuration continues with, and the empty text and
// script null pointers stand for (game data; capacities chosen).
PC_ASSET_DATA(u8, EventScript_TryDoNormalTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_DoNoIntroTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_TryDoDoubleTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_TryDoRematchBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_TryDoDoubleRematchBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, gString_Dummy, TRAINER_BATTLE_DUMMY_TEXT_CAPACITY);

// The tables' 8-bit load writes just one byte of this 16-bit variable, so the other byte keeps
// whatever was there. InitTrainerBattleVariables must therefore run before each load, or a stale
// byte would spoil the mode switch.
u16 sTrainerBattleMode;
// Zero means that the command named no object; SetMapVarsToTrainer then leaves the talked-to and
// selected object alone.
u16 sTrainerObjectEventLocalId;
// This and the addresses below hold 32-bit game addresses, not host pointers. The parameter tables
// load and clear them through u32 pointers, so PcAddr has to stay 32 bits wide. Zero stands for
// "not given".
PcAddr sTrainerAIntroSpeech;
PcAddr sTrainerADefeatSpeech;
PcAddr sTrainerVictorySpeech;
PcAddr sTrainerCannotBattleSpeech;
PcAddr sTrainerABattleScriptRetAddr;
PcAddr sTrainerBattleEndScript;
// Filled only by the early rival table, from the operand slot that the other tables read as the
// local object id. Bit 0 decides what happens after a loss; bit 0 or bit 1 marks a first battle.
u16 sRivalBattleFlags;

// What a table row does with its variable. The LOAD_VAL kinds consume operand bytes, the CLEAR_VAL
// kinds write zero and consume none, and the last kind stores the address reached so far and ends
// the run.
enum
{
    TRAINER_PARAM_LOAD_VAL_8BIT,
    TRAINER_PARAM_LOAD_VAL_16BIT,
    TRAINER_PARAM_LOAD_VAL_32BIT,
    TRAINER_PARAM_CLEAR_VAL_8BIT,
    TRAINER_PARAM_CLEAR_VAL_16BIT,
    TRAINER_PARAM_CLEAR_VAL_32BIT,
    TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR,
};

// One row of a parameter table. The pointer is untyped, so ptrType alone decides how many bytes
// are written; a kind wider than the variable would overwrite its neighbour.
struct TrainerBattleParameter
{
    void *varPtr;
    u8 ptrType;
};

// Each table has exactly this many rows and ends with the return-address row, because the loader
// stops there and takes the end script from the offset summed up to that point.
#define TRAINER_PARAMS_COUNT 9
// BattleSetup_ConfigureTrainerBattle gives TrainerBattleOperandWidths a buffer of
// TRAINER_BATTLE_MAX_OPERANDS bytes, and a table could at most put one width per row into it.
static_assert(TRAINER_BATTLE_MAX_OPERANDS >= TRAINER_PARAMS_COUNT);

// clang-format off
static const TrainerBattleParameter sOrdinaryBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerObjectEventLocalId,   TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};

// Differs from the ordinary table in loading the post-battle script address as well. The operands
// take 1 + 2 + 2 + 4 + 4 + 4 = 17 bytes, against 13 for the ordinary table.
static const TrainerBattleParameter sContinueScriptBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerObjectEventLocalId,   TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};

// The intro speech is cleared instead of loaded, so the command is shorter: 1 + 2 + 2 + 4 = 9
// bytes, and the first text operand is already the defeat speech.
static const TrainerBattleParameter sOrdinaryNoIntroBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerObjectEventLocalId,   TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};

// Adds the cannot-battle speech to the ordinary set, again 17 bytes. The length equals that of the
// continue-script table, but the last four bytes go to a different variable.
static const TrainerBattleParameter sDoubleBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerObjectEventLocalId,   TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};

// The longest operand run: three speeches and a script address, 1 + 2 + 2 + 4 + 4 + 4 + 4 = 21
// bytes.
static const TrainerBattleParameter sContinueScriptDoubleBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerObjectEventLocalId,   TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};

// The third operand lands in sRivalBattleFlags, so the local object id stays zero here. This is
// the only table that loads the victory speech; it has no intro speech, and its operands take 13
// bytes.
static const TrainerBattleParameter sEarlyRivalBattleParams[TRAINER_PARAMS_COUNT] = {
    {&sTrainerBattleMode,           TRAINER_PARAM_LOAD_VAL_8BIT},
    {&gTrainerBattleOpponent_A,     TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sRivalBattleFlags,            TRAINER_PARAM_LOAD_VAL_16BIT},
    {&sTrainerAIntroSpeech,         TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerADefeatSpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerVictorySpeech,        TRAINER_PARAM_LOAD_VAL_32BIT},
    {&sTrainerCannotBattleSpeech,   TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerABattleScriptRetAddr, TRAINER_PARAM_CLEAR_VAL_32BIT},
    {&sTrainerBattleEndScript,      TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR},
};
// clang-format on

static const TrainerBattleParameter *ParamsOfMode(u8 mode)
{
    // The mode alone fixes the layout of the operands. A new mode needs a case here and, unless
    // the default suits it, one in BattleSetup_ConfigureTrainerBattle too.
    switch (mode)
    {
    case TRAINER_BATTLE_CONTINUE_SCRIPT_NO_MUSIC:
    case TRAINER_BATTLE_CONTINUE_SCRIPT:
        return sContinueScriptBattleParams;
    case TRAINER_BATTLE_SINGLE_NO_INTRO_TEXT:
        return sOrdinaryNoIntroBattleParams;
    case TRAINER_BATTLE_DOUBLE:
    case TRAINER_BATTLE_REMATCH_DOUBLE:
        return sDoubleBattleParams;
    case TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE:
    case TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE_NO_MUSIC:
        return sContinueScriptDoubleBattleParams;
    case TRAINER_BATTLE_EARLY_RIVAL:
        return sEarlyRivalBattleParams;
    default:   // single, rematch and any value above 9
        return sOrdinaryBattleParams;
    }
}

// Bytes a parameter takes at the cursor.
static u8 ParamWidth(u8 ptrType)
{
    switch (ptrType)
    {
    case TRAINER_PARAM_LOAD_VAL_8BIT:
        return 1;
    case TRAINER_PARAM_LOAD_VAL_16BIT:
        return 2;
    case TRAINER_PARAM_LOAD_VAL_32BIT:
        return 4;
    // Clearing a variable or storing the return address reads nothing from the script, so the
    // cursor must not move.
    default:
        return 0;
    }
}

// Lists the operand sizes in script order and returns how many there are, skipping rows that read
// nothing. The early rival mode, for example, gives 1, 2, 2, 4, 4 and returns 5. The caller's
// buffer must have room for one entry per loading row.
u8 TrainerBattleOperandWidths(u8 mode, u8 *widths)
{
    const TrainerBattleParameter *params = ParamsOfMode(mode);
    u8 count = 0;
    for (u32 i = 0; i < TRAINER_PARAMS_COUNT; i++)
        if (ParamWidth(params[i].ptrType) != 0)
            widths[count++] = ParamWidth(params[i].ptrType);
    return count;
}

u16 TrainerBattleLoadArg8(const u8 *ptr)
{
    return ptr[0];
}

// Operands are little-endian and may start at odd addresses, so they are put together byte by
// byte: 0x9A, 0x01 gives 0x019A, which is 410.
u16 TrainerBattleLoadArg16(const u8 *ptr)
{
    return (u16)(ptr[0] | (ptr[1] << 8));
}

u32 TrainerBattleLoadArg32(const u8 *ptr)
{
    // Each byte is widened to u32 before its shift; as a promoted int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return (u32)ptr[0] | ((u32)ptr[1] << 8) | ((u32)ptr[2] << 16) | ((u32)ptr[3] << 24);
}

// Runs a parameter table over the operands at `data`, whose bytes lie at
// `bytes`; the end script is the address just behind them.
static void TrainerBattleLoadArgs(const TrainerBattleParameter *params, PcAddr data, const u8 *bytes)
{
    // Counts the bytes consumed so far. It indexes the host bytes and is also added to the game
    // address, which keeps the two views of the script in step.
    u32 offset = 0;
    for (u32 i = 0; i < TRAINER_PARAMS_COUNT; i++)
    {
        const TrainerBattleParameter *p = &params[i];
        switch (p->ptrType)
        {
        case TRAINER_PARAM_LOAD_VAL_8BIT:
            *static_cast<u8 *>(p->varPtr) = (u8)TrainerBattleLoadArg8(bytes + offset);
            break;
        case TRAINER_PARAM_LOAD_VAL_16BIT:
            *static_cast<u16 *>(p->varPtr) = TrainerBattleLoadArg16(bytes + offset);
            break;
        case TRAINER_PARAM_LOAD_VAL_32BIT:
            *static_cast<u32 *>(p->varPtr) = TrainerBattleLoadArg32(bytes + offset);
            break;
        case TRAINER_PARAM_CLEAR_VAL_8BIT:
            *static_cast<u8 *>(p->varPtr) = 0;
            break;
        case TRAINER_PARAM_CLEAR_VAL_16BIT:
            *static_cast<u16 *>(p->varPtr) = 0;
            break;
        case TRAINER_PARAM_CLEAR_VAL_32BIT:
            *static_cast<u32 *>(p->varPtr) = 0;
            break;
        // For an ordinary battle the offset is 13 by now, so the script resumes at data + 13,
        // right behind the last operand.
        default:   // TRAINER_PARAM_LOAD_SCRIPT_RET_ADDR
            *static_cast<PcAddr *>(p->varPtr) = data + offset;
            return;
        }
        offset += ParamWidth(p->ptrType);
    }
}

// Gives every configuration a clean start, so that no speech, script address or rival flag of the
// previous trainer survives in a variable that the next table doesn't mention.
void InitTrainerBattleVariables(void)
{
    sTrainerBattleMode = 0;
    gTrainerBattleOpponent_A = 0;
    sTrainerObjectEventLocalId = 0;
    sTrainerAIntroSpeech = 0;
    sTrainerADefeatSpeech = 0;
    sTrainerVictorySpeech = 0;
    sTrainerCannotBattleSpeech = 0;
    sTrainerABattleScriptRetAddr = 0;
    sTrainerBattleEndScript = 0;
    sRivalBattleFlags = 0;
}

// Points the script's talked-to variable and the selected object at the trainer. The object is
// looked up by local id on the player's current map, so this must run while that map is still the
// trainer's.
static void SetMapVarsToTrainer(void)
{
    if (sTrainerObjectEventLocalId != 0)
    {
        gSpecialVar_LastTalked = sTrainerObjectEventLocalId;
        gSelectedObjectEvent =
            GetObjectEventIdByLocalIdAndMap((u8)sTrainerObjectEventLocalId, (u8)gSaveBlock1Ptr->location.mapNum,
                                            (u8)gSaveBlock1Ptr->location.mapGroup);
    }
}

// Takes the address of the mode byte, decodes the operands behind it and returns the event script
// to go on with. A result of 0 means that the operands couldn't be read; the variables have been
// cleared by then, so the previous trainer is gone in that case too.
PcAddr BattleSetup_ConfigureTrainerBattle(PcAddr data)
{
    InitTrainerBattleVariables();
    // Just the mode byte is checked at first, since the length of the rest isn't known until the
    // mode has been read.
    const u8 *mode = static_cast<const u8 *>(PcPtrAtChecked(data, 1));
    if (mode == nullptr)
        return 0;
    const TrainerBattleParameter *params = ParamsOfMode(*mode);
    u8 widths[TRAINER_BATTLE_MAX_OPERANDS];
    u8 count = TrainerBattleOperandWidths(*mode, widths);
    u32 length = 0;
    for (u32 i = 0; i < count; i++)
        length += widths[i];
    // The whole operand run must lie inside the place holding the script.
    const u8 *bytes = static_cast<const u8 *>(PcPtrAtChecked(data, length));
    if (bytes == nullptr)
        return 0;
    // Runs before the operands are loaded, and for the two rematch modes only.
    if (*mode == TRAINER_BATTLE_REMATCH || *mode == TRAINER_BATTLE_REMATCH_DOUBLE)
        QL_FinishRecordingScene();
    TrainerBattleLoadArgs(params, data, bytes);
    switch (sTrainerBattleMode)
    {
    // These two modes leave the talked-to and selected object as they are. In early rival mode
    // there is no local id to use, as its slot holds the rival flags.
    case TRAINER_BATTLE_SINGLE_NO_INTRO_TEXT:
    case TRAINER_BATTLE_EARLY_RIVAL:
        return PcAddrOf(EventScript_DoNoIntroTrainerBattle);
    case TRAINER_BATTLE_DOUBLE:
    case TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE:
    case TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE_NO_MUSIC:
        SetMapVarsToTrainer();
        return PcAddrOf(EventScript_TryDoDoubleTrainerBattle);
    case TRAINER_BATTLE_REMATCH:
        SetMapVarsToTrainer();
        // The id from the script is replaced by the one to be fought now. Whatever reads the
        // opponent later, such as the transition choice and the trainer flag set after a win,
        // works with the replacement id.
        gTrainerBattleOpponent_A = GetRematchTrainerId(gTrainerBattleOpponent_A);
        return PcAddrOf(EventScript_TryDoRematchBattle);
    case TRAINER_BATTLE_REMATCH_DOUBLE:
        SetMapVarsToTrainer();
        gTrainerBattleOpponent_A = GetRematchTrainerId(gTrainerBattleOpponent_A);
        return PcAddrOf(EventScript_TryDoDoubleRematchBattle);
    default:
        SetMapVarsToTrainer();
        return PcAddrOf(EventScript_TryDoNormalTrainerBattle);
    }
}

// Returns the first speech address that is set but can't be resolved, or 0 if there is none. A
// zero address isn't reported, because speeches are optional and read as the dummy text.
PcAddr BattleSetup_FirstUnreadableText(void)
{
    const PcAddr texts[] = {sTrainerAIntroSpeech, sTrainerADefeatSpeech, sTrainerVictorySpeech,
                            sTrainerCannotBattleSpeech};
    for (PcAddr text : texts)
        if (text != 0 && ScriptTextAt(text) == nullptr)
            return text;
    return 0;
}

u16 GetRivalBattleFlags(void)
{
    return sRivalBattleFlags;
}

// Turns a speech address into a host pointer that is never null: a zero address and one that
// doesn't resolve both end at the dummy text, so callers can hand the result straight to the text
// code.
const u8 *ReturnEmptyStringIfNull(PcAddr text)
{
    const u8 *resolved = text != 0 ? ScriptTextAt(text) : nullptr;
    return resolved != nullptr ? resolved : gString_Dummy;
}

const u8 *GetIntroSpeechOfApproachingTrainer(void)
{
    return ReturnEmptyStringIfNull(sTrainerAIntroSpeech);
}

const u8 *GetTrainerCantBattleSpeech(void)
{
    return ReturnEmptyStringIfNull(sTrainerCannotBattleSpeech);
}

// Placeholders are expanded into gStringVar4, a buffer shared with GetTrainerWonSpeech. The text
// must be used before either function runs again.
const u8 *GetTrainerALoseText(void)
{
    StringExpandPlaceholders(gStringVar4, ReturnEmptyStringIfNull(sTrainerADefeatSpeech));
    return gStringVar4;
}

const u8 *GetTrainerWonSpeech(void)
{
    StringExpandPlaceholders(gStringVar4, ReturnEmptyStringIfNull(sTrainerVictorySpeech));
    return gStringVar4;
}

// Where the event script goes on once the battle is over. The fallback covers the time before any
// trainer was configured, so that the caller doesn't get address 0.
PcAddr BattleSetup_GetScriptAddrAfterBattle(void)
{
    return sTrainerBattleEndScript != 0 ? sTrainerBattleEndScript : PcAddrOf(EventScript_TestSignpostMsg);
}

// Only the continue-script tables load this address; in the other modes it is zero and the
// fallback script is returned.
PcAddr BattleSetup_GetTrainerPostBattleScript(void)
{
    return sTrainerABattleScriptRetAddr != 0 ? sTrainerABattleScriptRetAddr : PcAddrOf(EventScript_TestSignpostMsg);
}

// --- Trainer flags ---

bool8 HasTrainerBeenFought(u16 trainerId)
{
    // Trainer flags form one run in the flag space, indexed by trainer id: trainer 5 uses flag
    // TRAINER_FLAGS_START + 5.
    return FlagGet((u16)(TRAINER_FLAGS_START + trainerId));
}

void SetTrainerFlag(u16 trainerId)
{
    FlagSet((u16)(TRAINER_FLAGS_START + trainerId));
}

void ClearTrainerFlag(u16 trainerId)
{
    FlagClear((u16)(TRAINER_FLAGS_START + trainerId));
}

u16 GetTrainerAFlag(void)
{
    return (u16)(TRAINER_FLAGS_START + gTrainerBattleOpponent_A);
}

// Compares the enemy lead with the first party member able to fight. A tie counts as a strong
// enemy: level 40 against 45 gives the trail, 45 against 45 the big ball.
u8 BattleSetup_GetBattleTowerBattleTransition(void)
{
    u32 enemyLevel = GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr);
    return enemyLevel < GetSumOfPlayerPartyLevel(1) ? B_TRANSITION_CRITTERBALLS_TRAIL : B_TRANSITION_BIG_CRITTERBALL;
}

// --- Trainer battle mode ---

u16 GetTrainerBattleMode(void)
{
    return sTrainerBattleMode;
}

// --- Trainer battles from sight ---

PC_ASSET_DATA(u8, EventScript_DoTrainerBattleFromApproach, TRAINER_BATTLE_SCRIPT_CAPACITY);

// The trainer id sits at bytes 2 and 3 of the trainer-battle command; it is
// read only inside the place holding the script, and a script whose id lies
// outside counts as beaten, so no battle starts from it.
bool8 GetTrainerFlagFromScriptPointer(const u8 *data)
{
    // TRUE means "already beaten", so a missing script keeps the trainer from starting a battle.
    if (data == nullptr)
        return TRUE;
    // Four bytes are the least that covers the id: the command at byte 0, the mode at byte 1, the
    // id at bytes 2 and 3.
    const u8 *command = static_cast<const u8 *>(PcPtrAtChecked(PcAddrOf(data), 4));
    if (command == nullptr)
        return TRUE;
    return FlagGet((u16)(TRAINER_FLAGS_START + TrainerBattleLoadArg16(command + 2)));
}

// Prepares a battle with a trainer who approaches the player, instead of one being talked to: it
// selects the object, decodes that trainer's own command, then starts the approach script with the
// player's controls locked.
void ConfigureAndSetUpOneTrainerBattle(u8 trainerObjEventId, const u8 *trainerScript)
{
    if (trainerObjEventId >= OBJECT_EVENTS_COUNT || trainerScript == nullptr)
        return;
    gSelectedObjectEvent = trainerObjEventId;
    gSpecialVar_LastTalked = gObjectEvents[trainerObjEventId].localId;
    // The + 1 steps over the command byte, since the configuration expects the address of the mode
    // byte.
    BattleSetup_ConfigureTrainerBattle(PcAddrOf(trainerScript) + 1);
    ScriptContext_SetupScript(EventScript_DoTrainerBattleFromApproach);
    LockPlayerFieldControls();
}

// --- Battle entry: the start task, the transition and the level sums ---

PC_ASSET_DATA(u8, sBattleTransitionTable_Wild, TRANSITION_TYPE_COUNT * 2);
// Both tables hold two entries for each transition type, indexed by row * 2 + column. Column 0 is
// for an enemy weaker than the player, column 1 for an equal or stronger one; row 2, for instance,
// owns entries 4 and 5.
PC_ASSET_DATA(u8, sBattleTransitionTable_Trainer, TRANSITION_TYPE_COUNT * 2);

// These expand to data[n], so they work with a local pointer named data and also behind a task, as
// in gTasks[taskId].tTransition.
#define tState data[0]
#define tTransition data[1]
// An opponent id handled apart from the trainer table: it has a fixed transition, and after an
// ordinary or rematch battle it gets no trainer flag and causes no white-out.
#define SECRET_BASE_OPPONENT 1024
#define ITEM_ORRIN_SCOPE 359
#define TRAINER_CLASS_ELITE_FOUR 87
#define TRAINER_CLASS_CHAMPION 90
#define MAP_TYPE_UNDERGROUND 4
#define MAP_TYPE_UNDERWATER 5
#define MAP_TYPE_OCEAN_ROUTE 6
#define MAP_TYPE_INDOOR 8
#define MAP_TYPE_SECRET_BASE 9

// Runs once per frame as a task. State 0 waits for the poison effect and starts the transition;
// state 1 waits for the transition to finish and hands the main loop over to the battle.
void Task_BattleStart(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        if (FldEffPoison_IsActive())
            break;
        // The help system stays off while the transition runs and is turned on again in state 1,
        // so the two calls belong together.
        HelpSystem_Disable();
        BattleTransition_StartOnField((u8)tTransition);
        tState++;
        break;
    case 1:
        if (!IsBattleTransitionDone())
            break;
        HelpSystem_Enable();
        // The overworld's windows and tilemaps are released only now, because the transition still
        // plays over the field.
        CleanupOverworldWindowsAndTilemaps();
        SetMainCallback2(CB2_InitBattle);
        RestartWildEncounterImmunitySteps();
        ClearPoisonStepCounter();
        DestroyTask(taskId);
        break;
    }
}

// Every starter here ends up in this function. The end callback and battle type belong in place by
// the time the battle initialises, and the starters choose the transition from the enemy lead, so
// that critter has to exist before the call.
void CreateBattleStartTask(u8 transition, u16 song)
{
    u8 taskId = CreateTask(Task_BattleStart, 1);
    if (taskId != TASK_NONE)
        gTasks[taskId].tTransition = transition;
    else
        fprintf(stderr, "battle: no task for the battle's start; the battle starts at once\n");
    // The music is requested before either path changes the main callback, so it also starts when
    // no task could be created.
    PlayMapChosenOrBattleBGM(song);
    // Without a task nothing would ever leave the field, so the closing steps of Task_BattleStart
    // are done here directly, without a transition. A change to the steps in its state 1 has to be
    // repeated here.
    if (taskId == TASK_NONE)
    {
        CleanupOverworldWindowsAndTilemaps();
        SetMainCallback2(CB2_InitBattle);
        RestartWildEncounterImmunitySteps();
        ClearPoisonStepCounter();
    }
}

static u32 PlayerBehaviour(void)
{
    s16 x, y;
    // Reads the tile the player is heading for, which during a step can differ from the one being
    // left.
    PlayerGetDestCoords(&x, &y);
    return MapGridGetMetatileBehaviorAt(x, y);
}

// Picks the table row, the strongest condition first: a flash level beats water, and water beats
// the map type. A surfable tile on an underground map therefore gives the water type, not the cave
// type.
u8 GetBattleTransitionTypeByMap(void)
{
    u32 behaviour = PlayerBehaviour();
    if (Overworld_GetFlashLevel() != 0)
        return TRANSITION_TYPE_FLASH;
    if (MetatileBehavior_IsSurfable((u8)behaviour))
        return TRANSITION_TYPE_WATER;
    switch (gMapHeader.mapType)
    {
    case MAP_TYPE_UNDERGROUND:
        return TRANSITION_TYPE_CAVE;
    case MAP_TYPE_UNDERWATER:
        return TRANSITION_TYPE_WATER;
    default:
        return TRANSITION_TYPE_NORMAL;
    }
}

// Maps the player's tile and map type to a terrain id from 0 to 9. The first match wins, so the
// order of the tests matters: tall grass on an underground map gives 0, although that map type
// would otherwise give 5, 7 or 8.
u8 BattleSetup_GetTerrainId(void)
{
    u8 behaviour = (u8)PlayerBehaviour();
    if (MetatileBehavior_IsTallGrass(behaviour))
        return 0;
    if (MetatileBehavior_IsLongGrass(behaviour))
        return 1;
    if (MetatileBehavior_IsSandOrShallowFlowingWater(behaviour))
        return 2;
    // The map types listed here settle the id at once; any other type leaves the switch and is
    // decided by the tile tests below.
    switch (gMapHeader.mapType)
    {
    case MAP_TYPE_UNDERWATER:
        return 3;
    case MAP_TYPE_OCEAN_ROUTE:
        return MetatileBehavior_IsSurfable(behaviour) ? 4 : 9;
    case MAP_TYPE_UNDERGROUND:
        if (MetatileBehavior_IsIndoorEncounter(behaviour))
            return 8;
        return MetatileBehavior_IsSurfable(behaviour) ? 5 : 7;
    case MAP_TYPE_INDOOR:
    case MAP_TYPE_SECRET_BASE:
        return 8;
    }
    if (MetatileBehavior_IsDeepWaterTerrain(behaviour))
        return 4;
    if (MetatileBehavior_IsSurfable(behaviour))
        return 5;
    if (MetatileBehavior_IsMountain(behaviour))
        return 6;
    // Bridge tiles count only while the player is surfing; on foot they fall through to 9. The
    // bridge type is tested first, so a tile that passes both tests gives 5.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
    {
        if (MetatileBehavior_GetBridgeType(behaviour))
            return 5;
        if (MetatileBehavior_IsBridge(behaviour) == TRUE)
            return 4;
    }
    return 9;
}

// Adds up the levels of the first numCritters party members able to fight. Empty slots, eggs and
// fainted members are skipped without using up the count: with a fainted lead followed by levels
// 12 and 15, asking for 1 gives 12 and asking for 2 gives 27. The callers here ask for 1 or 2, so
// the u8 sum has room even for 100 + 100.
u8 GetSumOfPlayerPartyLevel(u8 numCritters)
{
    u8 sum = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == SPECIES_NONE || species == SPECIES_EGG ||
            GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_HP, nullptr) == 0)
            continue;
        sum += (u8)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_LEVEL, nullptr);
        if (--numCritters == 0)
            break;
    }
    return sum;
}

// An opponent past the trainer table reads as a record of zeros.
static Trainer TrainerRecordOf(u16 opponentId)
{
    Trainer trainer = {};
    if (opponentId < TRAINERS_COUNT)
        trainer = gTrainers[opponentId];
    return trainer;
}

// Adds up the levels of a trainer's first numCritters entries straight from the party data. An
// unknown format, an empty party or unreadable data gives 0, which a player with anyone able to
// fight exceeds, so such an opponent counts as the weaker side.
u8 GetSumOfEnemyPartyLevel(u16 opponentId, u8 numCritters)
{
    // Entry size in bytes for each party format. The formats differ in length, but all keep the
    // level at byte 2.
    static const u8 kEntrySize[4] = {6, 14, 8, 16};
    Trainer trainer = TrainerRecordOf(opponentId);
    u8 format = trainer.partyFlags;
    if (format > 3)
        return 0;
    // The trainer may own fewer critters than asked for; the smaller number keeps the loop inside
    // the party.
    u8 count = numCritters < trainer.partySize ? numCritters : trainer.partySize;
    if (count == 0)
        return 0;
    // The whole run is checked once, so the loop needs no checks. With format 1 and two critters
    // that is 28 bytes, and the levels are read at offsets 2 and 16.
    const u8 *entries = (const u8 *)PcPtrAtChecked(trainer.party, (u32)kEntrySize[format] * count);
    if (entries == nullptr)
        return 0;
    u8 sum = 0;
    for (u8 i = 0; i < count; i++)
        sum += entries[i * kEntrySize[format] + 2];
    return sum;
}

// The enemy must be strictly below the player's first able critter to get column 0; level 20
// against 20 gives column 1.
u8 GetWildBattleTransition(void)
{
    u8 row = GetBattleTransitionTypeByMap();
    u32 enemyLevel = GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr);
    return sBattleTransitionTable_Wild[row * 2 + (enemyLevel < GetSumOfPlayerPartyLevel(1) ? 0 : 1)];
}

// Special opponents get a fixed transition, whatever the map and the levels. All others use the
// table, comparing two critters a side for a double battle and one otherwise: 30 + 32 against 31 +
// 31 is a tie, so it takes column 1.
u8 GetTrainerBattleTransition(void)
{
    u16 opponent = gTrainerBattleOpponent_A;
    if (opponent == SECRET_BASE_OPPONENT)
        return B_TRANSITION_GARRON;
    Trainer trainer = TrainerRecordOf(opponent);
    if (trainer.trainerClass == TRAINER_CLASS_ELITE_FOUR)
    {
        // Each member is known by two trainer ids. Any other id of this class gets the same
        // transition as the champion.
        switch (opponent)
        {
        case 410:
        case 735:
            return B_TRANSITION_ISOLDE;
        case 411:
        case 736:
            return B_TRANSITION_BRANNOCK;
        case 412:
        case 737:
            return B_TRANSITION_MORWEN;
        case 413:
        case 738:
            return B_TRANSITION_DRAVEN;
        }
        return B_TRANSITION_GARRON;
    }
    if (trainer.trainerClass == TRAINER_CLASS_CHAMPION)
        return B_TRANSITION_GARRON;
    u8 count = trainer.doubleBattle == TRUE ? 2 : 1;
    u8 row = GetBattleTransitionTypeByMap();
    bool lower = GetSumOfEnemyPartyLevel(opponent, count) < GetSumOfPlayerPartyLevel(count);
    return sBattleTransitionTable_Trainer[row * 2 + (lower ? 0 : 1)];
}

// TRUE means that the scope is missing on one of maps 88 to 94 of group 1, not that it was found.
// StartWildBattle turns that answer into a ghost battle.
bool8 CheckOrrinScopeInCritterTower(s16 mapGroup, u16 mapNum)
{
    return mapGroup == 1 && mapNum >= 88 && mapNum <= 94 && !CheckBagHasItem(ITEM_ORRIN_SCOPE, 1);
}

// A draw counts as a defeat, so it leads to the same white-out as a loss. Every other outcome
// counts as not defeated.
bool8 IsPlayerDefeated(u32 outcome)
{
    return outcome == B_OUTCOME_LOST || outcome == B_OUTCOME_DREW;
}

// --- End callbacks ---

static void ClearFieldPalettesAndOam(void)
{
    // The wild end callbacks do this before choosing the next screen; the trainer end callbacks
    // don't.
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE / 2);
    ResetOamRange(0, 128);
}

void CB2_EndWildBattle(void)
{
    ClearFieldPalettesAndOam();
    if (IsPlayerDefeated(gBattleOutcome))
        SetMainCallback2(CB2_WhiteOut);
    else
    {
        SetMainCallback2(CB2_ReturnToField);
        gFieldCallback = FieldCB_SafariZoneRanOutOfBalls;
    }
}

void CB2_EndScriptedWildBattle(void)
{
    ClearFieldPalettesAndOam();
    SetMainCallback2(IsPlayerDefeated(gBattleOutcome) ? CB2_WhiteOut : CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

// Reports the outcome to the waiting script: 0 for a win, 1 for any other end that isn't a defeat.
// After a defeat the result variable stays untouched, as the script isn't continued.
void CB2_EndBonegrimBattle(void)
{
    ClearFieldPalettesAndOam();
    if (IsPlayerDefeated(gBattleOutcome))
    {
        SetMainCallback2(CB2_WhiteOut);
        return;
    }
    gSpecialVar_Result = gBattleOutcome == B_OUTCOME_WON ? 0 : 1;
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

// Counterpart of StartCritterdudeBattle, which saved the party. The player's own party has to be
// back before the shared wild ending leads to the field.
void EndCritterdudeBattle(void)
{
    LoadPlayerParty();
    CB2_EndWildBattle();
}

// Three cases can leave early; the rest meet at the end, where the script continues and the
// trainer is marked as fought. The early rival mode is tested first, so its rules hold whoever the
// opponent is.
void CB2_EndTrainerBattle(void)
{
    if (sTrainerBattleMode == TRAINER_BATTLE_EARLY_RIVAL)
    {
        if (IsPlayerDefeated(gBattleOutcome))
        {
            gSpecialVar_Result = 1;
            // Bit 0 allows the story to go on after a loss. With flags 1 the party is healed and
            // control reaches the common ending, which also sets the trainer flag; with flags 2
            // the player whites out. The result is 1 in both cases.
            if (!(sRivalBattleFlags & 1))
            {
                SetMainCallback2(CB2_WhiteOut);
                return;
            }
            HealPlayerParty();
        }
        else
            gSpecialVar_Result = 0;
    }
    else if (gTrainerBattleOpponent_A == SECRET_BASE_OPPONENT)
    {
        SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
        return;
    }
    else if (IsPlayerDefeated(gBattleOutcome))
    {
        SetMainCallback2(CB2_WhiteOut);
        return;
    }
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
    SetTrainerFlag(gTrainerBattleOpponent_A);
    QuestLogEvents_HandleEndTrainerBattle();
}

// Like the ordinary trainer ending but without the rival case. The opponent id is tested before
// the outcome, so losing to that opponent returns to the script too. The rematch state is cleared
// only when the player wasn't defeated, which leaves a lost rematch open.
void CB2_EndRematchBattle(void)
{
    if (gTrainerBattleOpponent_A == SECRET_BASE_OPPONENT)
        SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
    else if (IsPlayerDefeated(gBattleOutcome))
        SetMainCallback2(CB2_WhiteOut);
    else
    {
        SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
        SetTrainerFlag(gTrainerBattleOpponent_A);
        ClearRematchStateOfLastTalked();
        ResetDeferredLinkEvent();
    }
}

// --- The special encounters' starters ---

#define SPECIES_EVENT_GHOST 105
#define SPECIES_TUTORIAL_FOE 13
#define SONG_BATTLE_LEGEND 266
#define SONG_BATTLE_DEOX 339
#define SONG_BATTLE_MEW 340
#define SONG_BATTLE_BIRDS 341
#define GAME_STAT_TOTAL_BATTLES 7
#define GAME_STAT_WILD_BATTLES 8

static void CountWildBattle(void)
{
    IncrementGameStat(GAME_STAT_TOTAL_BATTLES);
    IncrementGameStat(GAME_STAT_WILD_BATTLES);
}

// Shared body of the encounters that a script starts. It locks the controls but doesn't freeze the
// objects as FreezeField does.
static void StartScriptedEncounter(u32 battleType, MainCallback end, u8 transition, u16 song)
{
    LockPlayerFieldControls();
    gMain.savedCallback = end;
    gBattleTypeFlags = battleType;
    CreateBattleStartTask(transition, song);
    CountWildBattle();
}

static void NameEnemyLeadGhost(void)
{
    // Runs after the start task is created, which is early enough: creating it only schedules the
    // battle, so the new name is in place when the battle is set up.
    SetCritterData(&gEnemyParty[0], CRITTER_FIELD_NICKNAME, gText_Ghost);
}

u16 StartReefholdBattle(void)
{
    StartScriptedEncounter(BATTLE_TYPE_LEGENDARY, CB2_EndScriptedWildBattle, GetWildBattleTransition(), 0);
    return 0;
}

// Only the song depends on the species; battle type, transition and ending are the same for all.
// The script must have put the enemy in the first slot already, as its species is read here.
u16 StartLegendaryBattle(void)
{
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    u16 song;
    switch (species)
    {
    case 150:
        song = SONG_BATTLE_MEW;
        break;
    case 144:
    case 145:
    case 146:
    case 249:
    case 250:
        song = SONG_BATTLE_BIRDS;
        break;
    case 410:
        song = SONG_BATTLE_DEOX;
        break;
    default:
        song = SONG_BATTLE_LEGEND;
        break;
    }
    StartScriptedEncounter(BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_LEGENDARY_EVENT, CB2_EndScriptedWildBattle,
                           B_TRANSITION_BLUR, song);
    return 0;
}

u16 StartTerroxTidalonBattle(void)
{
    StartScriptedEncounter(BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_TERROX_TIDALON, CB2_EndScriptedWildBattle,
                           B_TRANSITION_ANGLED_WIPES, SONG_BATTLE_LEGEND);
    return 0;
}

u16 StartGolmarBattle(void)
{
    StartScriptedEncounter(BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_GOLMAR, CB2_EndScriptedWildBattle, B_TRANSITION_BLUR,
                           SONG_BATTLE_LEGEND);
    return 0;
}

// With the scope in the bag the enemy is created here and the battle also counts as legendary;
// without it the enemy party stays as the script left it. Either way the enemy is shown under the
// ghost name.
u16 StartBonegrimBattle(void)
{
    LockPlayerFieldControls();
    if (CheckBagHasItem(ITEM_ORRIN_SCOPE, 1))
    {
        CreateCritterWithGenderNatureLetter(&gEnemyParty[0], SPECIES_EVENT_GHOST, 30, 31, 0xFE, 12, 0);
        gBattleTypeFlags = BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY;
    }
    else
        gBattleTypeFlags = BATTLE_TYPE_GHOST;
    gMain.savedCallback = CB2_EndBonegrimBattle;
    // Comes after the enemy is created, because the transition depends on the level of the enemy
    // lead.
    CreateBattleStartTask(GetWildBattleTransition(), 0);
    NameEnemyLeadGhost();
    CountWildBattle();
    return 0;
}

// The ending goes straight back to the script without looking at the outcome, so this battle can't
// cause a white-out. It isn't added to the battle statistics either.
u16 StartOldManTutorialBattle(void)
{
    CreateMaleCritter(&gEnemyParty[0], SPECIES_TUTORIAL_FOE, 5);
    LockPlayerFieldControls();
    gMain.savedCallback = CB2_ReturnToFieldContinueScriptPlayMapMusic;
    gBattleTypeFlags = BATTLE_TYPE_OLD_MAN_TUTORIAL;
    CreateBattleStartTask(B_TRANSITION_SLICE, 0);
    return 0;
}

// --- The field's wild starters ---

// What most starters do first: no input, no object moves, the player stops.
static void FreezeField(void)
{
    LockPlayerFieldControls();
    FreezeObjectEvents();
    StopPlayerAvatar();
}

static void DoStandardWildBattle(void)
{
    FreezeField();
    gMain.savedCallback = CB2_EndWildBattle;
    gBattleTypeFlags = 0;
    CreateBattleStartTask(GetWildBattleTransition(), 0);
    CountWildBattle();
}

// Has its own end callback and, unlike the other wild starters that freeze the field, leaves the
// wild battle counters alone, as the critterdude battle does.
static void DoSafariBattle(void)
{
    FreezeField();
    gMain.savedCallback = CB2_EndSafariBattle;
    gBattleTypeFlags = BATTLE_TYPE_SAFARI;
    CreateBattleStartTask(GetWildBattleTransition(), 0);
}

static void DoGhostBattle(void)
{
    FreezeField();
    gMain.savedCallback = CB2_EndWildBattle;
    gBattleTypeFlags = BATTLE_TYPE_GHOST;
    CreateBattleStartTask(GetWildBattleTransition(), 0);
    NameEnemyLeadGhost();
    CountWildBattle();
}

// The safari flag is tested first, so a safari battle never becomes a ghost battle.
void StartWildBattle(void)
{
    if (GetSafariZoneFlag())
        DoSafariBattle();
    else if (CheckOrrinScopeInCritterTower(gSaveBlock1Ptr->location.mapGroup, (u8)gSaveBlock1Ptr->location.mapNum))
        DoGhostBattle();
    else
        DoStandardWildBattle();
}

void StartRoamerBattle(void)
{
    FreezeField();
    gMain.savedCallback = CB2_EndWildBattle;
    gBattleTypeFlags = BATTLE_TYPE_ROAMER;
    CreateBattleStartTask(GetWildBattleTransition(), SONG_BATTLE_BIRDS);
    CountWildBattle();
}

void StartScriptedWildBattle(void)
{
    LockPlayerFieldControls();
    gMain.savedCallback = CB2_EndScriptedWildBattle;
    gBattleTypeFlags = BATTLE_TYPE_SCRIPTED_WILD;
    CreateBattleStartTask(GetWildBattleTransition(), 0);
    CountWildBattle();
}

void StartCritterdudeBattle(void)
{
    FreezeField();
    gMain.savedCallback = EndCritterdudeBattle;
    // The party must be saved before the next call sets up the one for this battle;
    // EndCritterdudeBattle loads it back.
    SavePlayerParty();
    InitCritterdudePartyAndOpponent();
    CreateBattleStartTask(GetWildBattleTransition(), 0);
}

// --- Trainer battles ---

#define GAME_STAT_TRAINER_BATTLES 9

// Starts the battle task for the battle kind and end callback already set.
void DoTrainerBattle(void)
{
    // The transition depends on gTrainerBattleOpponent_A, so a trainer must have been configured
    // before.
    CreateBattleStartTask(GetTrainerBattleTransition(), 0);
    IncrementGameStat(GAME_STAT_TOTAL_BATTLES);
    IncrementGameStat(GAME_STAT_TRAINER_BATTLES);
}

void StartTrainerBattle(void)
{
    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    // Either of the two low flag bits makes it a first battle, while the ending looks at bit 0
    // alone. Flags 2 therefore give a first battle that still whites out when lost.
    if (GetTrainerBattleMode() == TRAINER_BATTLE_EARLY_RIVAL && (GetRivalBattleFlags() & 3))
        gBattleTypeFlags |= BATTLE_TYPE_FIRST_BATTLE;
    gMain.savedCallback = CB2_EndTrainerBattle;
    DoTrainerBattle();
    // The script is halted while the battle runs; the end callback that returns to the field is
    // what continues it.
    ScriptContext_Stop();
}

u16 StartRematchBattle(void)
{
    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    gMain.savedCallback = CB2_EndRematchBattle;
    DoTrainerBattle();
    ScriptContext_Stop();
    return 0;
}

// --- Trainer specials ---

#define SONG_ENCOUNTER_BOY 283
#define SONG_ENCOUNTER_GIRL 284
#define SONG_ENCOUNTER_SUSPICIOUS 285

u16 ShowTrainerIntroSpeech(void)
{
    ShowFieldMessage(GetIntroSpeechOfApproachingTrainer());
    return 0;
}

u16 ShowTrainerCantBattleSpeech(void)
{
    ShowFieldMessage(GetTrainerCantBattleSpeech());
    return 0;
}

u16 Script_HasTrainerBeenFought(void)
{
    return HasTrainerBeenFought(gTrainerBattleOpponent_A);
}

u16 SetBattledTrainerFlag(void)
{
    SetTrainerFlag(gTrainerBattleOpponent_A);
    return 0;
}

void SetBattledTrainerFlag2(void)
{
    SetTrainerFlag(gTrainerBattleOpponent_A);
}

// Gives the trainer the movement type that matches the current facing, so the direction taken
// during the encounter is kept afterwards.
u16 SetUpTrainerMovement(void)
{
    // The remainder keeps the index inside the object table, whatever value gSelectedObjectEvent
    // holds.
    ObjectEvent *objectEvent = &gObjectEvents[gSelectedObjectEvent % OBJECT_EVENTS_COUNT];
    SetTrainerMovementType(objectEvent, GetTrainerFacingDirectionMovementType(objectEvent->facingDirection));
    return 0;
}

// Plays the theme heard before the fight, unless the quest log is in state 2 or 3 or the battle
// mode is 1 or 8; then the current music goes on.
u16 PlayTrainerEncounterMusic(void)
{
    if (gQuestLogState == 2 || gQuestLogState == 3)
        return 0;
    if (sTrainerBattleMode == 1 || sTrainerBattleMode == 8)
        return 0;
    u16 music = GetTrainerEncounterMusicId(gTrainerBattleOpponent_A);
    u16 song;
    switch (music)
    {
    case 0:
    case 4:
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
        song = SONG_ENCOUNTER_SUSPICIOUS;
        break;
    case 1:
    case 2:
    case 9:
        song = SONG_ENCOUNTER_GIRL;
        break;
    // Reached by encounter ids 3, 6 and 7 and by any id above 13.
    default:
        song = SONG_ENCOUNTER_BOY;
        break;
    }
    PlayNewMapMusic(song);
    return 0;
}
