// The battle AI: the record set-up, the move choice over the scripts of the
// AI flags, the 94 script commands, the script stack and the history of what
// the player's side showed.
#include "battle/battle_ai_script_commands.h"

#include <cstddef>
#include <cstdio>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "item/item.h"
#include "pc_bytes.h"
#include "system/random.h"

// The table is indexed by aiLogicId and gives each script's start address; an entry of 0 counts as
// an absent script. The discouraged effects are read up to 0xFFFF or the capacity, whichever comes
// first.
PC_ASSET_DATA(PcAddr, gBattleAI_ScriptsTable, AI_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gBattleAI_ScriptsTable, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gBattleAI_Scripts, AI_SCRIPTS_CAPACITY);
PC_ASSET_DATA(u16, sDiscouragedPowerfulMoveEffects, AI_DISCOURAGED_EFFECTS_CAPACITY);

// Pins the field offsets and the total size, so adding, removing or reordering a field that shifts
// them stops the build.
static_assert(offsetof(AI_ThinkingStruct, funcResult) == 8 && offsetof(AI_ThinkingStruct, aiAction) == 16 &&
              offsetof(AI_ThinkingStruct, simulatedRNG) == 24 && sizeof(AI_ThinkingStruct) == 28);
static_assert(offsetof(BattleHistory, abilities) == 32 && offsetof(BattleHistory, trainerItems) == 36 &&
              offsetof(BattleHistory, itemsNo) == 44 && sizeof(BattleHistory) == 46);

// Points at the opcode of the running command while its handler works, and moves on only when the
// handler calls Advance, JumpTo or AIStackPop. A new move slot sets it back to the script's start.
PcAddr sAIScriptPtr;
// Counts over all scripts and move slots of one choice, not per script;
// BattleAI_ChooseMoveOrAction sets it back to 0.
u32 gBattleAICommandsRun;

#define AI_STATE_SETUP 0
#define AI_STATE_PROCESSING 1
#define AI_STATE_FINISHED 2
#define AI_MAX_OPERANDS 4
#define BATTLE_TYPE_AI_NO_ITEMS 0x8098A
#define BATTLE_TYPE_AI_FIXED_FLAGS (BATTLE_TYPE_TRAINER_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_BATTLE_TOWER)
#define TRAINER_SECRET_BASE 1024
#define SPECIES_EGG_VALUE 412
// Abilities whose holder the player's side always shows.
#define ABILITY_TRAPS_A 23
#define ABILITY_TRAPS_STEEL 42
#define ABILITY_TRAPS_B 71

// --- The command table ---

typedef void (*AICmdFunc)(void);

// The declarations, the handler table, the name and kind table and the opcode list all expand from
// the same AI_SCRIPT_COMMANDS list, so a new command is added there and needs a Cmd_ function of
// the same name here.
#define AI_CMD_DECLARE(op, name, kinds) static void Cmd_##name(void);
AI_SCRIPT_COMMANDS(AI_CMD_DECLARE)
#undef AI_CMD_DECLARE

static AICmdFunc const sBattleAICmdTable[AI_SCRIPT_COMMANDS_COUNT] = {
#define AI_CMD_ENTRY(op, name, kinds) Cmd_##name,
    AI_SCRIPT_COMMANDS(AI_CMD_ENTRY)
#undef AI_CMD_ENTRY
};

// The kinds string has one letter per operand, in script order. It drives the assembler, the
// command length and the operand decoding, so changing a letter changes the script format in all
// three.
struct AICommandInfo
{
    const char *name;
    const char *kinds;
};

static const AICommandInfo sAICommandInfo[AI_SCRIPT_COMMANDS_COUNT] = {
#define AI_INFO_ENTRY(op, name, kinds) {#name, kinds},
    AI_SCRIPT_COMMANDS(AI_INFO_ENTRY)
#undef AI_INFO_ENTRY
};

// The list runs through the opcodes in order, one entry each.
#define AI_OPCODE_ENTRY(op, name, kinds) (op),
static constexpr u8 kAIOpcodes[] = {AI_SCRIPT_COMMANDS(AI_OPCODE_ENTRY)};
#undef AI_OPCODE_ENTRY
// The handler and info tables are filled by list position but indexed by opcode, so entry i must
// carry opcode i. A list running 0, 1, 3 would fail at i = 2. The size test at the end catches a
// list that is in order but too short or too long.
static constexpr bool OpcodesInOrder(void)
{
    for (u32 i = 0; i < sizeof(kAIOpcodes); i++)
        if (kAIOpcodes[i] != i)
            return false;
    return sizeof(kAIOpcodes) == AI_SCRIPT_COMMANDS_COUNT;
}
static_assert(OpcodesInOrder(), "the AI command list skips or repeats an opcode");

const char *BattleAIScriptCommandKinds(u8 opcode)
{
    return opcode < AI_SCRIPT_COMMANDS_COUNT ? sAICommandInfo[opcode].kinds : nullptr;
}

const char *BattleAIScriptCommandName(u8 opcode)
{
    return opcode < AI_SCRIPT_COMMANDS_COUNT ? sAICommandInfo[opcode].name : nullptr;
}

// The letters b and v fall to the default of one byte. A new wider kind needs a case here and in
// BattleAIScriptAsmCommand, or writer and reader would disagree on the length.
static u32 KindWidth(char kind)
{
    switch (kind)
    {
    case 'h':
        return 2;
    case 'w':
    case 'a':
        return 4;
    default:
        return 1;
    }
}

// The opcode byte plus the operand widths: kinds "vwa" would give 1 + 1 + 4 + 4 = 10. An unknown
// opcode gives 0, which no real command can have.
u32 BattleAIScriptCommandLength(u8 opcode)
{
    const char *kinds = BattleAIScriptCommandKinds(opcode);
    if (kinds == nullptr)
        return 0;
    u32 n = 1;
    for (const char *k = kinds; *k != '\0'; k++)
        n += KindWidth(*k);
    return n;
}

// --- Running state ---

static AI_ThinkingStruct sNoThinking;
static BattleHistory sNoHistory;
static BattleScriptsStack sNoStack;

static AI_ThinkingStruct *AI(void)
{
    return gBattleResources != nullptr && gBattleResources->ai != nullptr ? gBattleResources->ai : &sNoThinking;
}

static BattleHistory *History(void)
{
    return gBattleResources != nullptr && gBattleResources->battleHistory != nullptr ? gBattleResources->battleHistory
                                                                                      : &sNoHistory;
}

static BattleScriptsStack *Stack(void)
{
    return gBattleResources != nullptr && gBattleResources->AI_ScriptsStack != nullptr
               ? gBattleResources->AI_ScriptsStack
               : &sNoStack;
}

// The current command's operands and length.
static u32 sOp[AI_MAX_OPERANDS];
// Set by RunCommand before the handler is called. Advance adds it to the cursor, and Cmd_call uses
// it to find the return address.
static u32 sCmdLength;
// Cleared before each command. While it is set, Advance and JumpTo leave the cursor alone, so a
// handler may go on to its usual ending after a failure.
static bool sScriptFailed;
// Tells BattleAI_ChooseMoveOrAction to drop the remaining AI flags, since AI_STATE_FINISHED alone
// is also how an ordinary script run ends.
static bool sBudgetSpent;

// Ends the running script for the move being scored.
static void FailScript(const char *why)
{
    AI_ThinkingStruct *ai = AI();
    fprintf(stderr, "battle AI: script %u at 0x%08X ended for move slot %u: %s\n", (unsigned)ai->aiLogicId,
            (unsigned)sAIScriptPtr, (unsigned)ai->movesetIndex, why);
    sScriptFailed = true;
    // Only the current move slot is given up: BattleAI_DoAIProcessing sees the bit, clears it and
    // goes on with the next slot. Score changes made before the failure stay.
    ai->aiAction |= AI_ACTION_DONE;
}

static void Advance(void)
{
    if (!sScriptFailed)
        sAIScriptPtr += sCmdLength;
}

// Checks the target before the cursor moves, so the failure message still shows the address of the
// jumping command. A target of no room ends the script for this slot.
static void JumpTo(PcAddr target)
{
    if (sScriptFailed)
        return;
    if (PcObjectRoom(target) == 0)
    {
        FailScript("a jump leaves the scripts");
        return;
    }
    sAIScriptPtr = target;
}

static void JumpIf(bool cond, PcAddr target)
{
    if (cond)
        JumpTo(target);
    else
        Advance();
}

// Wraps the index into the battler arrays, so an out-of-range value such as MAX_BATTLERS_COUNT
// reads battler 0 instead of memory past the end.
static u8 Clamp(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

// Partners are found by flipping the flank bit, which keeps the side. Whatever matches no case is
// taken as the target; RunCommand has already refused operands above AI_USER_PARTNER.
static u8 WhoBattler(u32 who)
{
    switch (who)
    {
    case AI_USER:
        return Clamp(gBattlerAttacker);
    case AI_TARGET_PARTNER:
        return Clamp(gBattlerTarget ^ BIT_FLANK);
    case AI_USER_PARTNER:
        return Clamp(gBattlerAttacker ^ BIT_FLANK);
    default:
        return Clamp(gBattlerTarget);
    }
}

static BattleCritter *Mon(u8 battler)
{
    return &gBattleCritters[Clamp(battler)];
}

static bool IsPlayerSide(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_PLAYER;
}

// Gives one index per side, so both battlers of a side share an entry and the later record
// replaces the earlier.
static u8 HistoryIndex(u8 battler)
{
    return GetBattlerPosition(battler) & BIT_SIDE;
}

// After the fourth slot movesetIndex stands at 4, past the arrays; the modulo keeps an index taken
// then in bounds.
static u8 MoveSlot(void)
{
    return AI()->movesetIndex % MAX_CRITTER_MOVES;
}

// Empty slots, eggs and fainted members do not count. The species is read first so that the HP of
// an empty slot or an egg is not asked for.
static bool PartyMemberUsable(Critter *critter)
{
    u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    return species != 0 && species != SPECIES_EGG_VALUE && GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

static bool InDiscouragedEffects(u8 effect)
{
    for (u32 i = 0; i < AI_DISCOURAGED_EFFECTS_CAPACITY && sDiscouragedPowerfulMoveEffects[i] != 0xFFFF; i++)
        if (sDiscouragedPowerfulMoveEffects[i] == effect)
            return true;
    return false;
}

// The damage code reads these globals, which the last real move or estimate may have left changed.
// Without the reset a leftover multiplier or result flag would carry into the next estimate.
static void ResetDamageContext(void)
{
    gDynamicBasePower = 0;
    gBattleScripting.dmgMultiplier = 1;
    if (gBattleStruct != nullptr)
        gBattleStruct->dynamicMoveType = 0;
    gMoveResultFlags = 0;
    gCritMultiplier = 1;
}

// The damage of the move from the attacker to the target with the slot's
// assumed roll.
static s32 EstimateDamage(u16 move, u8 slot)
{
    // The order matters: the context is reset, AI_CalcDmg leaves its result in gBattleMoveDamage,
    // and TypeCalc then works on that value. The roll comes last, as a percentage: 60 damage with
    // a roll of 85 gives 60 * 85 / 100 = 51. Since the rolls are fixed at set-up, repeated
    // estimates for a slot agree.
    ResetDamageContext();
    gCurrentMove = move;
    AI_CalcDmg(gBattlerAttacker, gBattlerTarget);
    TypeCalc(move, gBattlerAttacker, gBattlerTarget);
    return gBattleMoveDamage * AI()->simulatedRNG[slot % MAX_CRITTER_MOVES] / 100;
}

// The type-effectiveness value of the move, with the result flags as they
// stand.
static u32 TypeEffectivenessValue(u16 move)
{
    // A fixed starting damage of 40 takes the place of a calculated one, so the result shows the
    // type factors alone: 80 for double, 160 for four times, 20 for half and 10 for a quarter.
    gBattleMoveDamage = 40;
    gCurrentMove = move;
    // The flags gather over the moves of one command, so a move that does not
    // affect the target makes every later one count 0.
    gMoveResultFlags |= TypeCalc(move, gBattlerAttacker, gBattlerTarget);
    u32 value = (u32)gBattleMoveDamage;
    // Each folded value is 1.5 times the one that replaces it, for example 120 = 80 * 1.5, so a
    // boosted super-effective move counts the same as an unboosted one.
    switch (value)
    {
    case 120:
        value = 80;
        break;
    case 240:
        value = 160;
        break;
    case 30:
        value = 20;
        break;
    case 15:
        value = 10;
        break;
    }
    // Tested on the gathered flags after the folding, so immunity overrides whatever number the
    // damage holds.
    if (gMoveResultFlags & MOVE_RESULT_DOESNT_AFFECT_FOE)
        value = 0;
    return value;
}

// --- History and stack ---

void RecordLastUsedMoveByTarget(void)
{
    u8 target = Clamp(gBattlerTarget);
    // Battlers 0 and 1 use row 0, battlers 2 and 3 use row 1. ClearBattlerMoveHistory and
    // KnownMoves must divide the same way.
    u16 *row = History()->usedMoves[target / 2];
    for (u32 i = 0; i < 8; i++)
    {
        if (row[i] == 0)
        {
            // The move goes in the first empty slot, with no check for one already listed, so a
            // repeated move takes several slots. Once all eight are filled, later moves are
            // dropped until the row is cleared.
            row[i] = gLastMoves[target];
            return;
        }
    }
}

void ClearBattlerMoveHistory(u8 battler)
{
    u16 *row = History()->usedMoves[Clamp(battler) / 2];
    for (u32 i = 0; i < 8; i++)
        row[i] = 0;
}

// Hold the arguments of the latest record call for either side, while the history takes the
// player's side only. The 0xFF pair stands until the first call.
AIRecordedCall gRecordedAbilityBattle = {0xFF, 0xFF};
AIRecordedCall gRecordedItemEffectBattle = {0xFF, 0xFF};

void RecordAbilityBattle(u8 battler, u8 abilityId)
{
    gRecordedAbilityBattle = {battler, abilityId};
    if (IsPlayerSide(Clamp(battler)))
        History()->abilities[HistoryIndex(Clamp(battler))] = abilityId;
}

void RecordItemEffectBattle(u8 battler, u8 itemEffect)
{
    gRecordedItemEffectBattle = {battler, itemEffect};
    if (IsPlayerSide(Clamp(battler)))
        History()->itemEffects[HistoryIndex(Clamp(battler))] = itemEffect;
}

// Checks the depth before writing, as ptr has BATTLE_SCRIPTS_STACK_SIZE places. A call too many
// fails the script, and the JumpTo that follows in Cmd_call then does nothing.
void AIStackPushVar(PcAddr ptr)
{
    BattleScriptsStack *s = Stack();
    if (s->size >= BATTLE_SCRIPTS_STACK_SIZE)
    {
        FailScript("calls nest too deep");
        return;
    }
    s->ptr[s->size++] = ptr;
}

void AIStackPushVar_cursor(void)
{
    AIStackPushVar(sAIScriptPtr);
}

// FALSE means there was no call to return from, which Cmd_end takes as the end of the whole
// script. A size beyond the stack is reset to 0 and reported the same way, so no entry outside the
// array is read.
bool8 AIStackPop(void)
{
    BattleScriptsStack *s = Stack();
    if (s->size == 0 || s->size > BATTLE_SCRIPTS_STACK_SIZE)
    {
        s->size = 0;
        return FALSE;
    }
    s->size--;
    sAIScriptPtr = s->ptr[s->size];
    return TRUE;
}

// --- Set-up and choice ---

void BattleAI_HandleItemUseBeforeAISetup(void)
{
    // Clears the whole history, so moves, abilities and item effects seen earlier are forgotten
    // along with the old trainer items. It has to come before the items are copied in.
    BattleHistory *h = History();
    *h = BattleHistory{};
    // The equality holds only if the trainer bit is set and every other bit of the mask is clear.
    // The range test on the opponent number guards the gTrainers lookup.
    if ((gBattleTypeFlags & BATTLE_TYPE_AI_NO_ITEMS) == BATTLE_TYPE_TRAINER &&
        gTrainerBattleOpponent_A != TRAINER_SECRET_BASE && gTrainerBattleOpponent_A < TRAINERS_COUNT)
    {
        const Trainer *trainer = &gTrainers[gTrainerBattleOpponent_A];
        for (u32 i = 0; i < TRAINER_ITEMS_COUNT && i < 4; i++)
        {
            // Empty slots are squeezed out: items 0, 5, 0, 9 are stored as 5, 9 with itemsNo 2.
            if (trainer->items[i] != 0)
                h->trainerItems[h->itemsNo++] = trainer->items[i];
        }
    }
    BattleAI_SetupAIData();
}

void BattleAI_SetupAIData(void)
{
    // Starts from a zeroed record, so the logic id, the slot index and the actions begin at 0, and
    // flags that no branch below sets stay 0, which means no script runs.
    AI_ThinkingStruct *ai = AI();
    *ai = AI_ThinkingStruct{};
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        ai->score[i] = 100;
    u8 active = Clamp(gActiveBattler);
    // The result has one bit per move slot. A slot whose bit is set starts at 0 instead of 100,
    // though the scripts still run for it and can add to its score if the move has PP left.
    u8 unusable = CheckMoveLimitations(active, 0, 0xFF);
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        if (unusable & (1u << i))
            ai->score[i] = 0;
        // Gives a roll from 85 to 100 for each slot. A number is drawn for unusable slots too, so
        // the count of draws does not depend on the moves.
        ai->simulatedRNG[i] = (u8)(100 - (Random() & 15));
    }
    Stack()->size = 0;
    gBattlerAttacker = active;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        // Picks 0 or BIT_FLANK, which are the two battlers with the side bit clear. If the one
        // drawn is absent the other is taken, without a second absence test.
        u8 r = Random() & BIT_FLANK;
        if (gAbsentBattlerFlags & (1u << r))
            r ^= BIT_FLANK;
        gBattlerTarget = r;
    }
    else
    {
        gBattlerTarget = active ^ BIT_SIDE;
    }
    // The first match wins, so the order decides when several type bits are set. Each set bit
    // selects the script of that number: 7 runs scripts 0, 1 and 2, and 0x40000000 runs script 30
    // alone.
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        ai->aiFlags = 0x40000000;
    else if (gBattleTypeFlags & BATTLE_TYPE_ROAMER)
        ai->aiFlags = 0x20000000;
    else if ((gBattleTypeFlags & BATTLE_TYPE_AI_FIXED_FLAGS) || gTrainerBattleOpponent_A == TRAINER_SECRET_BASE)
        ai->aiFlags = 7;
    else if (gBattleTypeFlags & BATTLE_TYPE_SCRIPTED_WILD)
        ai->aiFlags = 1;
    else if (gBattleTypeFlags & BATTLE_TYPE_LEGENDARY_EVENT)
        ai->aiFlags = 7;
    else if (gTrainerBattleOpponent_A < TRAINERS_COUNT)
        ai->aiFlags = gTrainers[gTrainerBattleOpponent_A].aiFlags;
}

// Runs one script per set flag bit, lowest bit first, over all move slots. The scores add up
// across the scripts. The flags are used up by the shifting, so BattleAI_SetupAIData must run
// again before the next choice.
u8 BattleAI_ChooseMoveOrAction(void)
{
    AI_ThinkingStruct *ai = AI();
    RecordLastUsedMoveByTarget();
    gBattleAICommandsRun = 0;
    sBudgetSpent = false;
    while (ai->aiFlags != 0 && !sBudgetSpent)
    {
        if (ai->aiFlags & 1)
        {
            ai->aiState = AI_STATE_SETUP;
            BattleAI_DoAIProcessing();
        }
        // The id goes up for clear bits as well, which keeps it equal to the bit number. The slot
        // index must return to 0, since the last run left it past the slots it handled.
        ai->aiFlags >>= 1;
        ai->aiLogicId++;
        ai->movesetIndex = 0;
    }
    // Flee and watch come before the scores, which mean nothing once a script has asked for
    // either. If both bits are set, flee wins.
    if (ai->aiAction & AI_ACTION_FLEE)
        return AI_CHOICE_FLEE;
    if (ai->aiAction & AI_ACTION_WATCH)
        return AI_CHOICE_WATCH;

    u8 list[MAX_CRITTER_MOVES * 2];
    u32 count = 1;
    u8 best = (u8)ai->score[0];
    list[0] = 0;
    for (u8 i = 1; i < MAX_CRITTER_MOVES; i++)
    {
        if ((s32)best < ai->score[i])
        {
            best = (u8)ai->score[i];
            count = 1;
            list[0] = i;
        }
        if ((s32)best == ai->score[i])
            list[count++] = i;
    }
    // Draws at random among the collected slots, so equal scores do not always lead to the first
    // move.
    return list[Random() % count];
}

// Runs the command at the cursor: its bytes within the scripts, its
// operands decoded, its "who" operands checked.
static void RunCommand(void)
{
    sScriptFailed = false;
    // An address outside the known objects gives a null cursor with no room. The peek then reports
    // a negative value, which becomes the script failure below.
    PcByteCursor c = PcCursorOver(PcObjectRoom(sAIScriptPtr) != 0 ? PcPtrAt(sAIScriptPtr) : nullptr,
                                  PcObjectRoom(sAIScriptPtr));
    int opcode = PcCursorPeek(&c);
    if (opcode < 0)
    {
        FailScript("the cursor is outside the scripts");
        return;
    }
    if (opcode >= AI_SCRIPT_COMMANDS_COUNT)
    {
        FailScript("unknown opcode");
        return;
    }
    PcCursorByte(&c);
    sCmdLength = BattleAIScriptCommandLength((u8)opcode);
    const char *kinds = sAICommandInfo[opcode].kinds;
    // Operands land in sOp in script order, widened to u32, so the handlers need not know their
    // widths. The bound matches the size of sOp.
    for (u32 i = 0; kinds[i] != '\0' && i < AI_MAX_OPERANDS; i++)
    {
        switch (KindWidth(kinds[i]))
        {
        case 1:
            sOp[i] = PcCursorByte(&c);
            break;
        case 2:
            sOp[i] = PcCursorHalf(&c);
            break;
        default:
            sOp[i] = PcCursorWord(&c);
            break;
        }
        // Checked here once, so the handlers can pass a v operand on to WhoBattler without a test
        // of their own.
        if (kinds[i] == 'v' && sOp[i] > AI_USER_PARTNER)
        {
            FailScript("a battler operand above 3");
            return;
        }
    }
    // Tested after all the reads and before the handler, so a command cut off by the end of its
    // script changes nothing in the battle state or the score.
    if (c.overrun)
    {
        FailScript("the command runs past its script");
        return;
    }
    sBattleAICmdTable[opcode]();
}

// Each pass either sets up a slot or runs one command, until the state is finished. Set-up picks
// the script from aiLogicId and the move from movesetIndex, so the caller must set both, and
// aiState, beforehand.
void BattleAI_DoAIProcessing(void)
{
    AI_ThinkingStruct *ai = AI();
    while (ai->aiState != AI_STATE_FINISHED)
    {
        switch (ai->aiState)
        {
        case AI_STATE_SETUP:
        {
            sAIScriptPtr = gBattleAI_ScriptsTable[ai->aiLogicId % AI_SCRIPTS_COUNT];
            u8 slot = MoveSlot();
            BattleCritter *mon = Mon(gBattlerAttacker);
            // A move without PP is treated as an empty slot: 0 here makes the processing state
            // zero its score and skip the script.
            ai->moveConsidered = mon->pp[slot] == 0 ? 0 : mon->moves[slot];
            ai->aiState = AI_STATE_PROCESSING;
            break;
        }
        case AI_STATE_PROCESSING:
            if (ai->moveConsidered == 0)
            {
                ai->score[MoveSlot()] = 0;
                ai->aiAction |= AI_ACTION_DONE;
            }
            else if (sAIScriptPtr == 0)
            {
                // An absent script ends at once.
                ai->aiAction |= AI_ACTION_DONE;
            }
            else if (++gBattleAICommandsRun > AI_SCRIPT_BUDGET)
            {
                fprintf(stderr, "battle AI: the move choice ran past its command budget\n");
                sBudgetSpent = true;
                ai->aiState = AI_STATE_FINISHED;
                return;
            }
            else
            {
                RunCommand();
            }
            if (ai->aiAction & AI_ACTION_DONE)
            {
                ai->movesetIndex++;
                // A script that asked not to attack ends the pass over the slots, because its
                // answer does not depend on the move. Later scripts in the same choice then run
                // for the first slot only, as that bit is not cleared.
                if (ai->movesetIndex <= 3 && !(ai->aiAction & AI_ACTION_DO_NOT_ATTACK))
                    ai->aiState = AI_STATE_SETUP;
                else
                    ai->aiState = AI_STATE_FINISHED;
                // Only the done bit is cleared, so flee and watch last until the choice reads
                // them. The stack is emptied because a failed or fleeing script may leave return
                // addresses on it.
                ai->aiAction &= ~AI_ACTION_DONE;
                Stack()->size = 0;
            }
            break;
        default:
            ai->aiState = AI_STATE_FINISHED;
            break;
        }
    }
}

// --- The commands ---

static bool Compare(u32 kind, u32 a, u32 b)
{
    // Unsigned on purpose of its callers' values: percentages, random bytes and results. Stat
    // stages are signed and are compared in StatCompare instead.
    switch (kind)
    {
    case 0:
        return a < b;
    case 1:
        return a > b;
    case 2:
        return a == b;
    default:
        return a != b;
    }
}

static void RandomCompare(u32 kind)
{
    // The draw is a byte from 0 to 255. With an operand of 128, less-than jumps for 128 of the 256
    // values, which is half the time.
    JumpIf(Compare(kind, Random() & 0xFF, sOp[0]), sOp[1]);
}
static void Cmd_if_random_less_than(void) { RandomCompare(0); }
static void Cmd_if_random_greater_than(void) { RandomCompare(1); }
static void Cmd_if_random_equal(void) { RandomCompare(2); }
static void Cmd_if_random_not_equal(void) { RandomCompare(3); }

static void Cmd_score(void)
{
    AI_ThinkingStruct *ai = AI();
    u8 slot = MoveSlot();
    // The sum is taken in a byte and read as signed, which lets the operand lower the score: 100
    // plus 0xFB wraps to 95, a change of -5. Below 0 it stops at 0. Scores must stay within 127,
    // as 100 + 30 = 130 reads as -126 and becomes 0.
    s8 score = (s8)(u8)((u8)ai->score[slot] + (u8)sOp[0]);
    ai->score[slot] = score < 0 ? 0 : score;
    Advance();
}

static void HpCompare(u32 kind)
{
    BattleCritter *mon = Mon(WhoBattler(sOp[0]));
    // Whole percent, rounded down: 50 of 120 HP gives 41. A maximum of 0 counts as 0 percent and
    // avoids the division.
    u32 percent = mon->maxHP != 0 ? mon->hp * 100u / mon->maxHP : 0;
    JumpIf(Compare(kind, percent, sOp[1]), sOp[2]);
}
static void Cmd_if_hp_less_than(void) { HpCompare(0); }
static void Cmd_if_hp_more_than(void) { HpCompare(1); }
static void Cmd_if_hp_equal(void) { HpCompare(2); }
static void Cmd_if_hp_not_equal(void) { HpCompare(3); }

// Any shared bit counts as set, so a mask of several conditions asks whether at least one holds,
// and the negated form whether none does.
static void StatusTest(u32 bits, bool wantSet)
{
    JumpIf(((bits & sOp[1]) != 0) == wantSet, sOp[2]);
}
static void Cmd_if_status(void) { StatusTest(Mon(WhoBattler(sOp[0]))->status1, true); }
static void Cmd_if_not_status(void) { StatusTest(Mon(WhoBattler(sOp[0]))->status1, false); }
static void Cmd_if_status2(void) { StatusTest(Mon(WhoBattler(sOp[0]))->status2, true); }
static void Cmd_if_not_status2(void) { StatusTest(Mon(WhoBattler(sOp[0]))->status2, false); }
static void Cmd_if_status3(void) { StatusTest(gStatuses3[WhoBattler(sOp[0])], true); }
static void Cmd_if_not_status3(void) { StatusTest(gStatuses3[WhoBattler(sOp[0])], false); }
static void Cmd_if_side_affecting(void)
{
    StatusTest(gSideStatuses[GetBattlerPosition(WhoBattler(sOp[0])) & BIT_SIDE], true);
}
static void Cmd_if_not_side_affecting(void)
{
    StatusTest(gSideStatuses[GetBattlerPosition(WhoBattler(sOp[0])) & BIT_SIDE], false);
}

static void ResultCompare(u32 kind)
{
    // Works on what the last get command stored in funcResult. The compare leaves it unchanged, so
    // a script can test one result several times in a row.
    JumpIf(Compare(kind, AI()->funcResult, sOp[0]), sOp[1]);
}
static void Cmd_if_less_than(void) { ResultCompare(0); }
static void Cmd_if_more_than(void) { ResultCompare(1); }
static void Cmd_if_equal(void) { ResultCompare(2); }
static void Cmd_if_not_equal(void) { ResultCompare(3); }
static void Cmd_if_equal_(void) { ResultCompare(2); }
static void Cmd_if_not_equal_(void) { ResultCompare(3); }

static void PtrCompare(u32 kind)
{
    // The operand is an address and the value is read when the command runs. The address is
    // checked for one readable byte first.
    const u8 *p = static_cast<const u8 *>(PcPtrAtChecked(sOp[0], 1));
    if (p == nullptr)
    {
        FailScript("a byte operand names no place");
        return;
    }
    JumpIf(Compare(kind, AI()->funcResult, *p), sOp[1]);
}
static void Cmd_if_less_than_ptr(void) { PtrCompare(0); }
static void Cmd_if_more_than_ptr(void) { PtrCompare(1); }
static void Cmd_if_equal_ptr(void) { PtrCompare(2); }
static void Cmd_if_not_equal_ptr(void) { PtrCompare(3); }

static void Cmd_if_move(void) { JumpIf(AI()->moveConsidered == sOp[0], sOp[1]); }
static void Cmd_if_not_move(void) { JumpIf(AI()->moveConsidered != sOp[0], sOp[1]); }

// Whether funcResult is in the list at the operand; the list ends at its
// terminator or at its place's end. -1 when the list names no place.
static int InList(u32 width)
{
    u32 room = PcPlaceRoom(sOp[0]);
    const u8 *p = room != 0 ? static_cast<const u8 *>(PcPtrAt(sOp[0])) : nullptr;
    if (p == nullptr)
    {
        FailScript("a list names no place");
        return -1;
    }
    u32 end = width == 1 ? 0xFF : 0xFFFF;
    // The bound needs a whole entry to fit, so a list of halves with an odd byte at its end is not
    // read past its room. The terminator is tested before the result, so a result equal to it
    // never counts as found.
    for (u32 at = 0; at + width <= room; at += width)
    {
        u32 v = width == 1 ? p[at] : PcLe16(p + at);
        if (v == end)
            break;
        if (v == AI()->funcResult)
            return 1;
    }
    return 0;
}
static void ListTest(u32 width, bool wantIn)
{
    int in = InList(width);
    // On -1 the script has already failed, and neither form of the test may jump.
    if (in >= 0)
        JumpIf((in == 1) == wantIn, sOp[1]);
}
static void Cmd_if_in_bytes(void) { ListTest(1, true); }
static void Cmd_if_not_in_bytes(void) { ListTest(1, false); }
static void Cmd_if_in_hwords(void) { ListTest(2, true); }
static void Cmd_if_not_in_hwords(void) { ListTest(2, false); }

static bool UserHasAttackingMove(void)
{
    BattleCritter *mon = Mon(gBattlerAttacker);
    // Any power other than 0 counts here, also a power of 1, which the damage commands below leave
    // out.
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        if (mon->moves[i] != 0 && GetBattleMove(mon->moves[i])->power != 0)
            return true;
    return false;
}
static void Cmd_if_user_has_attacking_move(void) { JumpIf(UserHasAttackingMove(), sOp[0]); }
static void Cmd_if_user_has_no_attacking_moves(void) { JumpIf(!UserHasAttackingMove(), sOp[0]); }

static void SetResult(u32 value)
{
    AI()->funcResult = value;
    Advance();
}

static void Cmd_get_turn_count(void) { SetResult(gBattleResults.battleTurnCounter); }

static void Cmd_get_type(void)
{
    AI_ThinkingStruct *ai = AI();
    switch (sOp[0])
    {
    case 0:
        ai->funcResult = Mon(gBattlerTarget)->type1;
        break;
    case 1:
        ai->funcResult = Mon(gBattlerAttacker)->type1;
        break;
    case 2:
        ai->funcResult = Mon(gBattlerTarget)->type2;
        break;
    case 3:
        ai->funcResult = Mon(gBattlerAttacker)->type2;
        break;
    case 4:
        ai->funcResult = GetBattleMove(ai->moveConsidered)->type;
        break;
    }
    Advance();
}

static void Cmd_get_considered_move_power(void) { SetResult(GetBattleMove(AI()->moveConsidered)->power); }

static void Cmd_get_how_powerful_move_is(void)
{
    AI_ThinkingStruct *ai = AI();
    const BattleMove *considered = GetBattleMove(ai->moveConsidered);
    // Result 0 means the move is not ranked: its effect is on the list, or its power of 0 or 1
    // gives no usable estimate.
    if (InDiscouragedEffects(considered->effect) || considered->power <= 1)
    {
        SetResult(0);
        return;
    }
    s32 damage[MAX_CRITTER_MOVES];
    BattleCritter *mon = Mon(gBattlerAttacker);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        const BattleMove *m = GetBattleMove(mon->moves[i]);
        if (mon->moves[i] == 0 || InDiscouragedEffects(m->effect) || m->power <= 1)
        {
            damage[i] = 0;
            continue;
        }
        // An estimate of 0 is raised to 1, which keeps a ranked move above the skipped ones at 0.
        damage[i] = EstimateDamage(mon->moves[i], i);
        if (damage[i] == 0)
            damage[i] = 1;
    }
    u8 slot = MoveSlot();
    // Result 2 is strongest or tied, 1 is beaten by another move. With damages 0, 40, 40, 12,
    // slots 1 and 2 give 2, because the test is strict, and slot 3 gives 1.
    u32 result = 2;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        if (i != slot && damage[slot] < damage[i])
            result = 1;
    SetResult(result);
}

static void Cmd_get_last_used_battler_move(void) { SetResult(gLastMoves[WhoBattler(sOp[0])]); }

static void Cmd_if_would_go_first(void)
{
    JumpIf(GetWhoStrikesFirst(gBattlerAttacker, gBattlerTarget, TRUE) == sOp[0], sOp[1]);
}
static void Cmd_if_would_not_go_first(void)
{
    JumpIf(GetWhoStrikesFirst(gBattlerAttacker, gBattlerTarget, TRUE) != sOp[0], sOp[1]);
}

// The do-nothing commands step over their opcode so a script using one
// still ends.
static void Cmd_nullsub_2A(void) { Advance(); }
static void Cmd_nullsub_2B(void) { Advance(); }
static void Cmd_nullsub_32(void) { Advance(); }
static void Cmd_nullsub_33(void) { Advance(); }
static void Cmd_nullsub_52(void) { Advance(); }
static void Cmd_nullsub_53(void) { Advance(); }
static void Cmd_nullsub_54(void) { Advance(); }
static void Cmd_nullsub_55(void) { Advance(); }
static void Cmd_nullsub_56(void) { Advance(); }
static void Cmd_nullsub_57(void) { Advance(); }

static void Cmd_count_alive_critter(void)
{
    u8 battler = WhoBattler(sOp[0]);
    Critter *party = IsPlayerSide(battler) ? gPlayerParty : gEnemyParty;
    u16 own = gBattlerPartyIndexes[battler];
    // In a single battle the partner index repeats the own one, so just one member is left out of
    // the count. In a double battle both members in play are left out.
    u16 partner = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? gBattlerPartyIndexes[battler ^ BIT_FLANK] : own;
    u32 count = 0;
    for (u16 i = 0; i < PARTY_SIZE; i++)
        if (i != own && i != partner && PartyMemberUsable(&party[i]))
            count++;
    SetResult(count);
}

static void Cmd_get_considered_move(void) { SetResult(AI()->moveConsidered); }
static void Cmd_get_considered_move_effect(void) { SetResult(GetBattleMove(AI()->moveConsidered)->effect); }

// For the opponent's own side the real ability is given. For the player's side it is what was
// recorded, then one of the three trapping abilities, and otherwise a guess from the species.
static void Cmd_get_ability(void)
{
    u8 battler = WhoBattler(sOp[0]);
    BattleCritter *mon = Mon(battler);
    if (!IsPlayerSide(battler))
    {
        SetResult(mon->ability);
        return;
    }
    u8 revealed = History()->abilities[HistoryIndex(battler)];
    if (revealed != 0)
    {
        SetResult(revealed);
        return;
    }
    if (mon->ability == ABILITY_TRAPS_A || mon->ability == ABILITY_TRAPS_STEEL || mon->ability == ABILITY_TRAPS_B)
    {
        SetResult(mon->ability);
        return;
    }
    const SpeciesInfo *info = GetSpeciesInfo(mon->species);
    // With a single ability the guess is certain and no random number is drawn. With two, each
    // call draws anew, so asking twice in one script can give different answers.
    if (info->abilities[1] == 0)
        SetResult(info->abilities[0]);
    else if (info->abilities[0] == 0)
        SetResult(info->abilities[1]);
    else
        SetResult((Random() & 1) ? info->abilities[0] : info->abilities[1]);
}

static void Cmd_get_highest_type_effectiveness(void)
{
    // Reset once before the loop and not for each move, since the flags are meant to gather across
    // the moves of this command.
    ResetDamageContext();
    u32 best = 0;
    BattleCritter *mon = Mon(gBattlerAttacker);
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        if (mon->moves[i] == 0)
            continue;
        u32 value = TypeEffectivenessValue(mon->moves[i]);
        if (value > best)
            best = value;
    }
    SetResult(best);
}

static void Cmd_if_type_effectiveness(void)
{
    ResetDamageContext();
    u32 value = TypeEffectivenessValue(AI()->moveConsidered);
    JumpIf((value & 0xFF) == sOp[0], sOp[1]);
}

static bool StatusInParty(void)
{
    // Only AI_USER selects the enemy party; every other operand selects the player's. The status
    // has to equal the operand exactly, not just share a bit with it.
    Critter *party = sOp[0] == AI_USER ? gEnemyParty : gPlayerParty;
    for (u32 i = 0; i < PARTY_SIZE; i++)
        if (PartyMemberUsable(&party[i]) && GetCritterData3(&party[i], CRITTER_FIELD_STATUS, nullptr) == sOp[1])
            return true;
    return false;
}
static void Cmd_if_status_in_party(void) { JumpIf(StatusInParty(), sOp[2]); }
static void Cmd_if_status_not_in_party(void) { JumpIf(!StatusInParty(), sOp[2]); }

static void Cmd_get_weather(void)
{
    AI_ThinkingStruct *ai = AI();
    // The tests are not exclusive, so if bits of several groups are set the last match decides.
    if (gBattleWeather & 0x7)
        ai->funcResult = 1;
    if (gBattleWeather & 0x18)
        ai->funcResult = 2;
    if (gBattleWeather & 0x60)
        ai->funcResult = 0;
    if (gBattleWeather & 0x80)
        ai->funcResult = 3;
    Advance();
}

static void Cmd_if_effect(void) { JumpIf(GetBattleMove(AI()->moveConsidered)->effect == sOp[0], sOp[1]); }
static void Cmd_if_not_effect(void) { JumpIf(GetBattleMove(AI()->moveConsidered)->effect != sOp[0], sOp[1]); }

static void StatCompare(u32 kind)
{
    // Guards the statStages index, as the operand is a plain byte that RunCommand does not check.
    if (sOp[1] >= NUM_BATTLE_STATS)
    {
        FailScript("a stat past the stat stages");
        return;
    }
    s32 stage = Mon(WhoBattler(sOp[0]))->statStages[sOp[1]];
    s32 level = (s32)sOp[2];
    bool cond = kind == 0 ? stage < level : kind == 1 ? stage > level : kind == 2 ? stage == level : stage != level;
    JumpIf(cond, sOp[3]);
}
static void Cmd_if_stat_level_less_than(void) { StatCompare(0); }
static void Cmd_if_stat_level_more_than(void) { StatCompare(1); }
static void Cmd_if_stat_level_equal(void) { StatCompare(2); }
static void Cmd_if_stat_level_not_equal(void) { StatCompare(3); }

// Falls through without a jump for a power of 0 or 1. Otherwise the estimate uses the slot's roll
// and counts as at least 1, and damage equal to the remaining HP is enough: 51 damage against 51
// HP jumps.
static void Cmd_if_can_faint(void)
{
    AI_ThinkingStruct *ai = AI();
    if (GetBattleMove(ai->moveConsidered)->power <= 1)
    {
        Advance();
        return;
    }
    s32 damage = EstimateDamage(ai->moveConsidered, MoveSlot());
    if (damage == 0)
        damage = 1;
    gBattleMoveDamage = damage;
    JumpIf(Mon(gBattlerTarget)->hp <= damage, sOp[0]);
}

// Not the plain opposite of the command above: a move with a power of 0 or 1 falls through here as
// well, so a script must handle such moves separately.
static void Cmd_if_cant_faint(void)
{
    AI_ThinkingStruct *ai = AI();
    if (GetBattleMove(ai->moveConsidered)->power <= 1)
    {
        Advance();
        return;
    }
    s32 damage = EstimateDamage(ai->moveConsidered, MoveSlot());
    gBattleMoveDamage = damage;
    JumpIf(Mon(gBattlerTarget)->hp > damage, sOp[0]);
}

// The moves a "who" operand looks at: the attacker's for 1 and 3, the
// target's history row for 0 and 2.
static const u16 *KnownMoves(u32 who, u32 *count)
{
    if (who == AI_USER || who == AI_USER_PARTNER)
    {
        *count = MAX_CRITTER_MOVES;
        return Mon(gBattlerAttacker)->moves;
    }
    *count = 8;
    return History()->usedMoves[Clamp(gBattlerTarget) / 2];
}

static bool HasMove(void)
{
    u32 count;
    const u16 *moves = KnownMoves(sOp[0], &count);
    for (u32 i = 0; i < count; i++)
        if (moves[i] == sOp[1])
            return true;
    return false;
}
static void Cmd_if_has_move(void) { JumpIf(HasMove(), sOp[2]); }
static void Cmd_if_doesnt_have_move(void) { JumpIf(!HasMove(), sOp[2]); }

static bool HasMoveWithEffect(void)
{
    u32 count;
    const u16 *moves = KnownMoves(sOp[0], &count);
    for (u32 i = 0; i < count; i++)
        if (moves[i] != 0 && GetBattleMove(moves[i])->effect == sOp[1])
            return true;
    return false;
}
static void Cmd_if_has_move_with_effect(void) { JumpIf(HasMoveWithEffect(), sOp[2]); }
static void Cmd_if_doesnt_have_move_with_effect(void) { JumpIf(!HasMoveWithEffect(), sOp[2]); }

static void Cmd_if_any_move_disabled_or_encored(void)
{
    DisableStruct *d = &gDisableStructs[WhoBattler(sOp[0])];
    // Operand 0 asks about a disabled move and 1 about an encored one. Other values do not jump.
    bool cond = sOp[1] == 0 ? d->disabledMove != 0 : sOp[1] == 1 ? d->encoredMove != 0 : false;
    JumpIf(cond, sOp[2]);
}

static void Cmd_if_curr_move_disabled_or_encored(void)
{
    // Looks at gActiveBattler, which set-up made the attacker, and asks whether the considered
    // move itself is the disabled or encored one.
    DisableStruct *d = &gDisableStructs[Clamp(gActiveBattler)];
    u16 move = AI()->moveConsidered;
    bool cond = sOp[0] == 0 ? d->disabledMove == move : sOp[0] == 1 ? d->encoredMove == move : false;
    JumpIf(cond, sOp[1]);
}

static void Cmd_flee(void)
{
    // Does not advance the cursor, because the done bit ends the script here. The do-not-attack
    // bit keeps the remaining slots from being tried, and the flee bit is read once all flags are
    // through.
    AI()->aiAction |= AI_ACTION_DONE | AI_ACTION_FLEE | AI_ACTION_DO_NOT_ATTACK;
}

static void Cmd_if_random_safari_flee(void)
{
    if (gBattleStruct == nullptr)
    {
        Advance();
        return;
    }
    // The factor counts in steps of 5 percent. A factor of 6 gives 30 percent; after a rock it
    // doubles to 12, or 60 percent, with 20 as the cap for 100 percent; after bait it is 6 / 4 =
    // 1, or 5 percent. The rock counter is tested first, so bait has no effect while it runs.
    u32 f = gBattleStruct->safariEscapeFactor;
    if (gBattleStruct->safariRockThrowCounter != 0)
    {
        f *= 2;
        if (f > 20)
            f = 20;
    }
    else if (gBattleStruct->safariBaitThrowCounter != 0)
    {
        f /= 4;
        if (f == 0)
            f = 1;
    }
    JumpIf(Random() % 100 < 5 * f, sOp[0]);
}

static void Cmd_watch(void)
{
    AI()->aiAction |= AI_ACTION_DONE | AI_ACTION_WATCH | AI_ACTION_DO_NOT_ATTACK;
}

static void Cmd_get_hold_effect(void)
{
    u8 battler = WhoBattler(sOp[0]);
    // For the player's side the answer is what RecordItemEffectBattle stored, and 0 until
    // something is stored; the held item itself is not looked at.
    if (IsPlayerSide(battler))
        SetResult(History()->itemEffects[HistoryIndex(battler)]);
    else
        SetResult(ItemId_GetHoldEffect(Mon(battler)->item));
}

static void Cmd_get_gender(void)
{
    BattleCritter *mon = Mon(WhoBattler(sOp[0]));
    SetResult(GetGenderFromSpeciesAndPersonality(mon->species, mon->personality));
}

static void Cmd_is_first_turn_for(void) { SetResult(gDisableStructs[WhoBattler(sOp[0])].isFirstTurn); }
static void Cmd_get_stockpile_count(void) { SetResult(gDisableStructs[WhoBattler(sOp[0])].stockpileCounter); }
static void Cmd_get_protect_count(void) { SetResult(gDisableStructs[WhoBattler(sOp[0])].protectUses); }
static void Cmd_is_double_battle(void) { SetResult(gBattleTypeFlags & BATTLE_TYPE_DOUBLE); }

static void Cmd_get_used_held_item(void)
{
    u8 battler = WhoBattler(sOp[0]);
    SetResult(gBattleStruct != nullptr ? (u8)gBattleStruct->usedHeldItems[battler] : 0);
}

// Takes the move number from funcResult and overwrites it with the answer. To read both type and
// power of a move, the script must fetch the move again in between.
static void Cmd_get_move_type_from_result(void) { SetResult(GetBattleMove((u16)AI()->funcResult)->type); }
static void Cmd_get_move_power_from_result(void) { SetResult(GetBattleMove((u16)AI()->funcResult)->power); }
static void Cmd_get_move_effect_from_result(void) { SetResult(GetBattleMove((u16)AI()->funcResult)->effect); }

static void Cmd_call(void)
{
    // The address after this command is pushed, so the end of the called part resumes there and
    // does not run the call again.
    AIStackPushVar(sAIScriptPtr + sCmdLength);
    JumpTo(sOp[0]);
}

static void Cmd_goto(void) { JumpTo(sOp[0]); }

static void Cmd_end(void)
{
    // Within a call this only returns, as the pop has already moved the cursor. With an empty
    // stack it finishes the script for the current move slot.
    if (!AIStackPop())
        AI()->aiAction |= AI_ACTION_DONE;
}

static void Cmd_if_level_compare(void)
{
    u8 a = Mon(gBattlerAttacker)->level;
    u8 t = Mon(gBattlerTarget)->level;
    // Operand 0 jumps if the attacker's level is higher, 1 if it is lower and 2 if both are equal;
    // other values fall through.
    bool cond = sOp[0] == 0 ? a > t : sOp[0] == 1 ? a < t : sOp[0] == 2 ? a == t : false;
    JumpIf(cond, sOp[1]);
}

static void Cmd_if_target_taunted(void) { JumpIf(gDisableStructs[Clamp(gBattlerTarget)].tauntTimer != 0, sOp[0]); }
static void Cmd_if_target_not_taunted(void)
{
    JumpIf(gDisableStructs[Clamp(gBattlerTarget)].tauntTimer == 0, sOp[0]);
}
