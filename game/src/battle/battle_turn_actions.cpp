// The battle's turn actions: the table of action functions the turn runs in
// order, and the move, item, switch, run, safari and tutorial actions.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_ai_script_commands.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle/safari_zone.h"
#include "battle_anim/battle_anim.h"
#include "system/random.h"
#include "system/sound.h"

#include "battle_main_internal.h"

// --- The turn actions ---

#define ABILITY_LIGHTNING_ROD 31
#define TYPE_ELECTRIC 13
#define MOVE_TARGET_SELECTED 0
#define MOVE_TARGET_RANDOM 0x4
#define MOVE_TARGET_USER 0x10
#define ACTIONS_COUNT 14
#define ITEM_SAFARI_BALL 5
#define ITEM_CRITTER_DOLL 80
#define ITEM_FLUFFY_TAIL 81
#define ITEM_CRITTER_FLUTE 350
#define SE_FLEE 17
#define LAST_BALL_ITEM 12
#define AI_ITEM_CURE_CONDITION 3
#define AI_ITEM_X_STAT 4
#define AI_ITEM_GUARD_SPECS 5
#define AI_ITEM_FLAG_SHIFTS 8
#define STRINGID_DEFENDERSSTATROSE 210
// Bits that NextAction drops from gHitMarker when the turn moves to its next position; marker bits
// outside this mask outlive the action.
#define HITMARKER_ACTION_CLEARED 0x0E176D50u

static void HandleAction_UseMove(void);
static void HandleAction_UseItem(void);
static void HandleAction_Switch(void);
static void HandleAction_Run(void);
static void HandleAction_WatchesCarefully(void);
static void HandleAction_SafariZoneBallThrow(void);
static void HandleAction_ThrowBait(void);
static void HandleAction_ThrowRock(void);
static void HandleAction_SafariZoneRun(void);
static void HandleAction_OldManBallThrow(void);
static void HandleAction_TryFinish(void);
static void HandleAction_ActionFinished(void);
static void HandleAction_NothingIsFainted(void);

// gCurrentActionFuncId indexes this table directly, so an entry's position is its action id.
// Reorder or insert entries only together with the B_ACTION constants and ACTIONS_COUNT.
static void (*const sTurnActionsFuncsTable[ACTIONS_COUNT])(void) = {
    HandleAction_UseMove,
    HandleAction_UseItem,
    HandleAction_Switch,
    HandleAction_Run,
    HandleAction_WatchesCarefully,
    HandleAction_SafariZoneBallThrow,
    HandleAction_ThrowBait,
    HandleAction_ThrowRock,
    HandleAction_SafariZoneRun,
    HandleAction_OldManBallThrow,
    HandleAction_RunBattleScript,
    HandleAction_TryFinish,
    HandleAction_ActionFinished,
    HandleAction_NothingIsFainted,
};

// Runs one action function per call and then looks at how far it moved gCurrentTurnActionNumber.
// An action that needs several calls leaves the number alone; one that ends the turn sets it to
// gBattlersCount, and the end-turn function is then picked in the same call.
void RunTurnActionsFunctions(void)
{
    // With an outcome already set, whatever action was pending is replaced by the finishing one,
    // so the remaining positions are only stepped through and nobody else acts.
    if (gBattleOutcome != 0)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    // Guards the table lookup below: ids 0 to 13 pass, 14 and above finish the action.
    if (gCurrentActionFuncId >= ACTIONS_COUNT)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    u8 before = gCurrentTurnActionNumber;
    // Stored before the action runs, because the action may advance the number.
    gBattleStruct->savedTurnActionNumber = gCurrentTurnActionNumber;
    sTurnActionsFuncsTable[gCurrentActionFuncId]();
    if (gCurrentTurnActionNumber >= gBattlersCount)
    {
        gHitMarker &= ~HITMARKER_PASSIVE_DAMAGE;
        // The top bit is masked off before the lookup, so an outcome of 0x81 selects entry 1, just
        // as 0x01 does.
        u8 outcome = gBattleOutcome & 0x7F;
        if (outcome < sizeof(sEndTurnFuncsTable) / sizeof(sEndTurnFuncsTable[0]))
            gBattleMainFunc = sEndTurnFuncsTable[outcome];
        else
        {
            // An outcome no table entry names ends the battle without a
            // closing script.
            gCurrentActionFuncId = B_ACTION_FINISHED;
            gBattleMainFunc = HandleEndTurn_FinishBattle;
        }
    }
    else if (gCurrentTurnActionNumber != before)
    {
        // The position advanced but the turn goes on, so these two markers must not carry over to
        // the next battler's action.
        gHitMarker &= ~(HITMARKER_UNABLE_TO_USE_MOVE | HITMARKER_NO_ATTACKSTRING);
    }
}

static u8 ActingBattler(void)
{
    // Both the position and the stored battler are reduced below MAX_BATTLERS_COUNT, so callers
    // can index the per-battler arrays with the result without another check.
    return gBattlerByTurnOrder[gCurrentTurnActionNumber % MAX_BATTLERS_COUNT] % MAX_BATTLERS_COUNT;
}

static bool Absent(u8 battler)
{
    // Reads the global gAbsentBattlerFlags. HandleAction_UseMove tests the separate flags in
    // gBattleStruct instead, so the two are not interchangeable.
    return (gAbsentBattlerFlags & (1u << (battler % MAX_BATTLERS_COUNT))) != 0;
}

// The action runs its script; an absent script finishes it.
static void RunActionScript(PcAddr script)
{
    if (script == 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    // Nothing of the script runs here. Only the start address and the action id are set, and the
    // next pass of RunTurnActionsFunctions reaches HandleAction_RunBattleScript through the table.
    gBattlescriptCurrInstr = script;
    ResetBattleScriptBudget();
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
}

// Writes a five-byte text placeholder that ends in B_BUFF_EOS, so buff needs room for at least
// five bytes.
void BufferNick(u8 *buff, u8 battler, u8 partySlot)
{
    buff[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buff[1] = B_BUFF_NICK;
    buff[2] = battler;
    buff[3] = partySlot;
    buff[4] = B_BUFF_EOS;
}

static u8 MoveTargetKind(u16 move)
{
    // A move id past the table counts as target kind 0, which equals MOVE_TARGET_SELECTED.
    return move < MOVES_COUNT ? gBattleMoves[move].target : 0;
}

// Settles the move in a fixed order of precedence: Struggle when no move is usable, then a move
// the battler is locked into, then an encored move, and last the one picked in the menu.
// ChooseTargetForAction relies on the gCurrentMove and moveTarget left here.
static void ChooseMoveForAction(u8 attacker)
{
    BattleCritter &critter = gBattleCritters[attacker];
    DisableStruct &disable = gDisableStructs[attacker];
    u8 slot = gBattleStruct->chosenMovePositions[attacker] % MAX_CRITTER_MOVES;
    gChosenMovePos = gCurrMovePos = slot;
    if (gProtectStructs[attacker].noValidMoves)
    {
        // The flag is used up here, so it affects this action only; the marker below keeps
        // Struggle from costing PP.
        gProtectStructs[attacker].noValidMoves = FALSE;
        gHitMarker |= HITMARKER_NO_PPDEDUCT;
        gCurrentMove = gChosenMove = MOVE_STRUGGLE;
        gBattleStruct->moveTarget[attacker] = GetMoveTarget(MOVE_STRUGGLE, 0);
    }
    else if (critter.status2 & (STATUS2_RECHARGE | STATUS2_MULTIPLETURNS))
    {
        // moveTarget is left alone, so a move that spans turns keeps the target it already had.
        gCurrentMove = gChosenMove = gLockedMoves[attacker];
    }
    else if (disable.encoredMove != 0)
    {
        u8 encored = disable.encoredMovePos % MAX_CRITTER_MOVES;
        // If the slot no longer holds the encored move, the encore ends. The slot number was
        // copied to a local first, so clearing the fields does not change which slot is used
        // below.
        if (critter.moves[encored] != disable.encoredMove)
        {
            disable.encoreTimer = 0;
            disable.encoredMove = 0;
            disable.encoredMovePos = 0;
        }
        gCurrentMove = gChosenMove = critter.moves[encored];
        gChosenMovePos = gCurrMovePos = encored;
        gBattleStruct->moveTarget[attacker] = GetMoveTarget(gCurrentMove, 0);
    }
    else
    {
        gCurrentMove = gChosenMove = critter.moves[slot];
        // The stored target belongs to the move picked during selection. It is worked out again
        // only if the slot now holds a different move; otherwise the battler's own pick stands.
        if (gCurrentMove != gChosenMoveByBattler[attacker])
            gBattleStruct->moveTarget[attacker] = GetMoveTarget(gCurrentMove, 0);
    }
}

// The lightning-rod holder that acts first this turn among the attacker's
// foes other than the chosen target; MAX_BATTLERS_COUNT when none.
static u8 LightningRodRedirect(u8 attacker, u8 chosen)
{
    // MAX_BATTLERS_COUNT is no valid battler and so marks that none was found yet.
    u8 best = MAX_BATTLERS_COUNT;
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(attacker) || i == chosen ||
            gBattleCritters[i].ability != ABILITY_LIGHTNING_ROD)
            continue;
        // A lower turn position wins. If battlers 1 and 3 both qualify at positions 2 and 0,
        // battler 1 is taken first and then replaced by 3, since 0 < 2.
        if (best == MAX_BATTLERS_COUNT || GetBattlerTurnOrderNum(i) < GetBattlerTurnOrderNum(best))
            best = i;
    }
    return best;
}

// Tries redirections before the chosen target: first a foe drawing moves to itself, then a
// lightning-rod holder, then a random foe for moves of that kind. An absent target is replaced at
// the end. The first two are branches of one chain, so while the follow-me timer runs the
// lightning rod is not considered.
static void ChooseTargetForAction(u8 attacker)
{
    u8 foeSide = GetBattlerSide(attacker) ^ BIT_SIDE;
    const SideTimer &foeTimer = gSideTimers[foeSide];
    u8 kind = MoveTargetKind(gCurrentMove);
    u8 chosen = gBattleStruct->moveTarget[attacker] % MAX_BATTLERS_COUNT;
    bool doubles = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
    if (foeTimer.followmeTimer != 0 && kind == MOVE_TARGET_SELECTED)
    {
        u8 followMe = foeTimer.followmeTarget % MAX_BATTLERS_COUNT;
        // A holder that has fainted draws nothing; control then falls through to the random and
        // chosen targets below.
        if (GetBattlerSide(followMe) != GetBattlerSide(attacker) && gBattleCritters[followMe].hp != 0)
        {
            gBattlerTarget = followMe;
            return;
        }
    }
    else if (foeTimer.followmeTimer == 0 && doubles && gCurrentMove < MOVES_COUNT &&
             (gBattleMoves[gCurrentMove].power != 0 || kind != MOVE_TARGET_USER) &&
             gBattleCritters[chosen].ability != ABILITY_LIGHTNING_ROD && gBattleMoves[gCurrentMove].type == TYPE_ELECTRIC)
    {
        u8 rod = LightningRodRedirect(attacker, chosen);
        if (rod != MAX_BATTLERS_COUNT)
        {
            gBattlerTarget = rod;
            RecordAbilityBattle(rod, ABILITY_LIGHTNING_ROD);
            gSpecialStatuses[rod].lightningRodRedirected = TRUE;
            return;
        }
    }
    if (doubles && (MoveTargetKind(gChosenMove) & MOVE_TARGET_RANDOM))
    {
        u8 flank = (Random() & 1) ? B_FLANK_LEFT : B_FLANK_RIGHT;
        // The position joins the side bit and the flank bit: foe side 1 with flank value 1 gives
        // position 3.
        u8 target = GetBattlerAtPosition((u8)(foeSide | (flank << 1))) % MAX_BATTLERS_COUNT;
        // Flipping the flank bit of the battler id leads to the other battler of the same side.
        if (Absent(target))
            target ^= BIT_FLANK;
        gBattlerTarget = target;
        return;
    }
    u8 target = chosen;
    if (Absent(target))
    {
        // An absent foe is replaced by its partner. An absent battler on the attacker's own side
        // is replaced by the foe opposite the attacker, or by that foe's partner if the foe is
        // absent too.
        if (GetBattlerSide(target) != GetBattlerSide(attacker))
        {
            target ^= BIT_FLANK;
        }
        else
        {
            target = GetBattlerAtPosition(GetBattlerPosition(attacker) ^ BIT_SIDE) % MAX_BATTLERS_COUNT;
            if (Absent(target))
                target ^= BIT_FLANK;
        }
    }
    gBattlerTarget = target;
}

static void HandleAction_UseMove(void)
{
    u8 attacker = gBattlerAttacker = ActingBattler();
    // An absent battler still holds a place in the turn order, so its action is finished without
    // choosing a move or starting a script.
    if (gBattleStruct->absentBattlerFlags & (1u << attacker))
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    // These values describe a single move use and must be back at their starting values before the
    // script of this one begins.
    gCritMultiplier = 1;
    gBattleScripting.dmgMultiplier = 1;
    gBattleStruct->atkCancellerTracker = 0;
    gMoveResultFlags = 0;
    gMultiHitCounter = 0;
    gBattleCommunication[6] = 0;
    // Must come before the result records and the target choice, since both read gCurrentMove.
    ChooseMoveForAction(attacker);
    if (GetBattlerSide(attacker) == B_SIDE_PLAYER)
        gBattleResults.lastUsedMovePlayer = gCurrentMove;
    else
        gBattleResults.lastUsedMoveOpponent = gCurrentMove;
    ChooseTargetForAction(attacker);
    // A move id outside the table runs the script of effect 0.
    u8 effect = gCurrentMove < MOVES_COUNT ? gBattleMoves[gCurrentMove].effect : 0;
    RunActionScript(BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, effect));
}

// The AI's item: the message chooser and text buffers its script prints.
static void PrepareAiItem(u8 attacker)
{
    // Halving the battler id gives the index of the item data: battler 1 uses entry 0 and battler
    // 3 entry 1.
    u8 flank = attacker >> 1;
    u8 type = gBattleStruct->AI_itemType[flank];
    u8 flags = gBattleStruct->AI_itemFlags[flank];
    gBattleScripting.battler = attacker;
    switch (type)
    {
    case AI_ITEM_CURE_CONDITION:
        gBattleCommunication[5] = 0;
        if (flags & 1)
        {
            // Bit 0 alone gives message 0; together with any of bits 1 to 5 it gives message 5.
            if (flags & 0x3E)
                gBattleCommunication[5] = 5;
        }
        else
        {
            // Counts the shifts needed to bring the lowest set bit down to bit 0, so flags of 0x08
            // give message 3. The shift limit ends the loop when no bit is set. Only the local
            // copy of the flags changes.
            for (u8 shifts = 0; !(flags & 1) && shifts < AI_ITEM_FLAG_SHIFTS; shifts++)
            {
                flags >>= 1;
                gBattleCommunication[5]++;
            }
        }
        break;
    case AI_ITEM_X_STAT:
        gBattleCommunication[5] = 4;
        if (flags & 0x80)
        {
            gBattleCommunication[5] = 5;
        }
        else
        {
            u8 stat = STAT_ATK;
            // The position of the lowest set bit selects the stat: flags of 0x04 take two shifts
            // and yield STAT_ATK + 2.
            for (u8 shifts = 0; !(flags & 1) && shifts < AI_ITEM_FLAG_SHIFTS; shifts++)
            {
                flags >>= 1;
                stat++;
            }
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_BUFF_STAT;
            gBattleTextBuff1[2] = stat;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff2[1] = B_BUFF_STRING;
            // The string id is stored low byte first; 210 becomes 0xD2 followed by 0.
            gBattleTextBuff2[2] = (u8)STRINGID_DEFENDERSSTATROSE;
            gBattleTextBuff2[3] = (u8)(STRINGID_DEFENDERSSTATROSE >> 8);
            gBattleTextBuff2[4] = B_BUFF_EOS;
            gBattleScripting.animArg1 = (u8)(stat + 14);
            gBattleScripting.animArg2 = 0;
        }
        break;
    case AI_ITEM_GUARD_SPECS:
        gBattleCommunication[5] = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? 2 : 0;
        break;
    }
    // The item type doubles as the script index. Entry 0 is the one HandleAction_UseItem runs for
    // the player's side.
    RunActionScript(BattleScriptEntry(gBattlescriptsForUsingItem, USING_ITEM_SCRIPTS_COUNT, type));
}

static void HandleAction_UseItem(void)
{
    u8 battler = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    gBattlerAttacker = gBattlerTarget = battler;
    ClearFuryCutterDestinyBondGrudge(battler);
    // The item id arrives low byte first in reply bytes 1 and 2: 0x5E and 0x01 make 0x15E, which
    // is 350, the flute tested below.
    gLastUsedItem = (u16)(gBattleBufferB[battler][1] | (gBattleBufferB[battler][2] << 8));
    // Ids up to 12 index the ball scripts directly, so that table has to follow the item
    // numbering.
    if (gLastUsedItem <= LAST_BALL_ITEM)
        RunActionScript(BattleScriptEntry(gBattlescriptsForBallThrow, BALL_THROW_SCRIPTS_COUNT, gLastUsedItem));
    else if (gLastUsedItem == ITEM_CRITTER_DOLL || gLastUsedItem == ITEM_FLUFFY_TAIL)
        RunActionScript(BattleScriptEntry(gBattlescriptsForRunningByItem, RUNNING_BY_ITEM_SCRIPTS_COUNT, 0));
    else if (gLastUsedItem == ITEM_CRITTER_FLUTE)
        RunActionScript(BattleScriptEntry(gBattlescriptsForRunningByItem, RUNNING_BY_ITEM_SCRIPTS_COUNT, 1));
    else if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        RunActionScript(BattleScriptEntry(gBattlescriptsForUsingItem, USING_ITEM_SCRIPTS_COUNT, 0));
    else
        PrepareAiItem(battler);
}

static void HandleAction_Switch(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    // Another creature is about to take this battler's place, so the remembered cursor positions
    // no longer fit.
    gActionSelectionCursor[battler] = 0;
    gMoveSelectionCursor[battler] = 0;
    // Uses the party index that SendPartyMenu saved when the menu opened, which names the creature
    // that leaves.
    BufferNick(gBattleTextBuff1, battler, gBattleStruct->battlerPartyIndexes[battler]);
    gBattleScripting.battler = battler;
    RunActionScript(BattleScriptLabel(BattleScript_ActionSwitch));
    // Stops at 255 instead of wrapping back to 0.
    if (gBattleResults.playerSwitchesCounter < 0xFF)
        gBattleResults.playerSwitchesCounter++;
}

static void FailedToRun(u8 chooser)
{
    gBattleCommunication[5] = chooser;
    RunActionScript(BattleScriptLabel(BattleScript_PrintFailedToRunString));
}

static void HandleAction_Run(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        // Ends the turn for all battlers at once; RunTurnActionsFunctions sees the limit reached
        // as soon as this function returns.
        gCurrentTurnActionNumber = gBattlersCount;
        for (u8 b = 0; b < BattlersInUse(); b++)
        {
            if (gChosenActionByBattler[b] != B_ACTION_RUN)
                continue;
            // The results are ORed together, so runners on both sides leave both values in the
            // outcome.
            gBattleOutcome |= GetBattlerSide(b) == B_SIDE_OPPONENT ? B_OUTCOME_WON : B_OUTCOME_LOST;
        }
        gBattleOutcome |= B_OUTCOME_LINK_BATTLE_RAN;
        return;
    }
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        // On success TryRunFromBattle has already set the outcome and ended the turn; only a
        // failure needs a script.
        if (!TryRunFromBattle(battler))
        {
            ClearFuryCutterDestinyBondGrudge(battler);
            FailedToRun(3);
        }
        return;
    }
    // A fleeing opponent makes no roll: it gets away unless one of these statuses holds it, and
    // then message 4 is shown.
    if (!(gBattleCritters[battler].status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)))
    {
        gBattleOutcome = B_OUTCOME_CRITTER_FLED;
        gCurrentTurnActionNumber = gBattlersCount;
    }
    else
    {
        FailedToRun(4);
    }
}

static u8 WildCatchRate(void)
{
    const SpeciesInfo *info = SpeciesRecord(gBattleCritters[B_POSITION_OPPONENT_LEFT].species);
    // A species without a record counts as catch rate 0.
    return info != nullptr ? info->catchRate : 0;
}

static void HandleAction_WatchesCarefully(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    if (bs.safariRockThrowCounter != 0)
    {
        if (--bs.safariRockThrowCounter == 0)
        {
            // Once the rocks wear off, the factor returns to the species' own value: a catch rate
            // of 190 gives 19000 / 1275 = 14.
            bs.safariCatchFactor = (u8)(WildCatchRate() * 100 / 1275);
            gBattleCommunication[5] = 0;
        }
        else
        {
            gBattleCommunication[5] = 1;
        }
    }
    else if (bs.safariBaitThrowCounter != 0)
    {
        // Message 2 while bait turns remain, 0 when the last one is used up. The catch factor is
        // not touched here.
        gBattleCommunication[5] = --bs.safariBaitThrowCounter == 0 ? 0 : 2;
    }
    else
    {
        gBattleCommunication[5] = 0;
    }
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 0));
}

static void HandleAction_SafariZoneBallThrow(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    // The test keeps the count from going below zero.
    if (gNumSafariBalls != 0)
        gNumSafariBalls--;
    gLastUsedItem = ITEM_SAFARI_BALL;
    RunActionScript(BattleScriptEntry(gBattlescriptsForBallThrow, BALL_THROW_SCRIPTS_COUNT, ITEM_SAFARI_BALL));
}

#define SAFARI_COUNTER_MAX 6
#define SAFARI_FACTOR_MIN 3
#define SAFARI_FACTOR_MAX 20

static u8 AddThrows(u8 counter)
{
    // Adds 2 to 6 turns and caps the total: a counter of 3 with a remainder of 4 would be 9 and
    // becomes 6.
    u32 value = counter + Random() % 5 + 2;
    return (u8)(value > SAFARI_COUNTER_MAX ? SAFARI_COUNTER_MAX : value);
}

static void HandleAction_ThrowBait(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    // Bait and rock exclude each other, so a throw of one wipes the turns left from the other.
    bs.safariRockThrowCounter = 0;
    bs.safariBaitThrowCounter = AddThrows(bs.safariBaitThrowCounter);
    // Halves the factor but never leaves it below 3: 14 becomes 7, while 5 becomes 2 and is raised
    // to 3.
    bs.safariCatchFactor >>= 1;
    if (bs.safariCatchFactor < SAFARI_FACTOR_MIN)
        bs.safariCatchFactor = SAFARI_FACTOR_MIN;
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 2));
}

static void HandleAction_ThrowRock(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    bs.safariBaitThrowCounter = 0;
    bs.safariRockThrowCounter = AddThrows(bs.safariRockThrowCounter);
    // Doubled in a wider type so that the cap sees the full product: 14 gives 28 and is stored as
    // 20.
    u32 factor = bs.safariCatchFactor * 2u;
    bs.safariCatchFactor = (u8)(factor > SAFARI_FACTOR_MAX ? SAFARI_FACTOR_MAX : factor);
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 1));
}

// Leaving here involves no odds and no trapping check, unlike HandleAction_Run.
static void HandleAction_SafariZoneRun(void)
{
    gBattlerAttacker = ActingBattler();
    PlaySE(SE_FLEE);
    gBattleOutcome = B_OUTCOME_RAN;
    gCurrentTurnActionNumber = gBattlersCount;
}

static void HandleAction_OldManBallThrow(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BufferNick(gBattleTextBuff1, battler, (u8)gBattlerPartyIndexes[battler]);
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 3));
    // Turns the second position of the turn into a finished action, so the battler there does not
    // act.
    gActionsByTurnOrder[1] = B_ACTION_FINISHED;
}

static void HandleAction_TryFinish(void)
{
    // While this reports work in progress, the action id stays and the function runs again on the
    // next pass. The state is reset only at the end, ready for the next use.
    if (!HandleFaintedCritterActions())
    {
        gBattleStruct->faintedActionsState = 0;
        gCurrentActionFuncId = B_ACTION_FINISHED;
    }
}

static void NextAction(void)
{
    gCurrentTurnActionNumber++;
    // The array ends at MAX_BATTLERS_COUNT, so a position past it yields the finishing action
    // instead of a read beyond the end.
    gCurrentActionFuncId = gCurrentTurnActionNumber < MAX_BATTLERS_COUNT ? gActionsByTurnOrder[gCurrentTurnActionNumber]
                                                                         : B_ACTION_FINISHED;
    gHitMarker &= ~HITMARKER_ACTION_CLEARED;
}

// Steps to the next position without the cleanup that HandleAction_ActionFinished does.
static void HandleAction_NothingIsFainted(void)
{
    NextAction();
}

static void HandleAction_ActionFinished(void)
{
    u8 attacker = gBattlerAttacker % MAX_BATTLERS_COUNT;
    NextAction();
    // From here on, state that belongs to the finished action is cleared so that the next battler
    // starts without its damage, move type or move-end progress.
    SpecialStatusesClear();
    gCurrentMove = 0;
    gBattleScripting.animTurn = 0;
    gBattleScripting.animTargetsHit = 0;
    gBattleScripting.moveendState = 0;
    gBattleScripting.multihitMoveEffect = 0;
    gLastLandedMoves[attacker] = 0;
    gLastHitByType[attacker] = 0;
    gBattleStruct->dynamicMoveType = 0;
    gDynamicBasePower = 0;
    gBattleCommunication[3] = 0;
    gBattleCommunication[4] = 0;
    gBattleMoveDamage = 0;
    // Emptying the stack discards return addresses the finished script may have left, so the next
    // script cannot return into it.
    gBattleResources->battleScriptsStack->size = 0;
    gMoveResultFlags = 0;
}
