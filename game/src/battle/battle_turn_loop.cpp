// The battle's turn loop: the turn order by priority and speed, escape, the
// action selection of every battler, the turn's start, and the end of a turn
// the battle goes on after.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "constants/abilities.h"
#include "link/wireless.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "script/event_data.h"
#include "system/random.h"

#include "battle_main_internal.h"

// --- Turn order ---

#define ABILITY_SWIFT_SWIM 33
#define ABILITY_CHLOROPHYLL 34
#define ABILITY_RUN_AWAY 50
#define ABILITY_SHADOW_TAG 23
#define ABILITY_ARENA_TRAP 71
#define ABILITY_LEVITATE 26
#define ABILITY_MAGNET_PULL 42
#define HOLD_EFFECT_MACHO_BRACE 24
#define HOLD_EFFECT_QUICK_CLAW 26
#define HOLD_EFFECT_CAN_ALWAYS_RUN 37
#define FLAG_SPEED_BADGE 0x822
#define TYPE_FLYING 2
#define TYPE_STEEL 8
#define MOVE_FOCUS_PUNCH 264
#define B_WEATHER_RAIN 0x7
// Serves both as the party menu's reply for leaving without a choice and as the argument saying
// that no slot is reserved.
#define PARTY_SLOT_NONE 6

// Works out the speed used for turn order only; the stored stat does not change. The steps run in
// a fixed order with integer division after each, so moving one can change the rounding.
static u32 BattlerSpeed(u8 battler)
{
    const BattleCritter &critter = gBattleCritters[battler];
    u32 weather = 1;
    // Weather doubles speed only while no battler with HP left has either of the two
    // weather-calming abilities.
    if (!AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CALM_A, 0, 0) &&
        !AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CALM_B, 0, 0))
    {
        if ((critter.ability == ABILITY_SWIFT_SWIM && (gBattleWeather & B_WEATHER_RAIN)) ||
            (critter.ability == ABILITY_CHLOROPHYLL && (gBattleWeather & B_WEATHER_SUN)))
            weather = 2;
    }
    u8 stage = (u8)critter.statStages[STAT_SPEED];
    // A stage outside the table, including a negative one that the cast turned into a large
    // number, is treated as neutral.
    const StatStageRatio &ratio = gStatStageRatios[stage < NUM_STAT_STAGES ? stage : STAT_STAGE_NEUTRAL];
    s32 denominator = ratio.denominator != 0 ? ratio.denominator : 1;
    // Multiplies before dividing to keep precision: speed 101 with doubling weather and a 3/2
    // ratio gives 606 / 2 = 303.
    u32 speed = (u32)((s32)(critter.speed * weather * ratio.numerator) / denominator);

    u8 holdEffect = GetBattlerHoldEffect(battler);
    u8 param = GetBattlerHoldEffectParam(battler);
    // The badge adds a tenth, rounded down, so 101 becomes 111. It counts only for the player's
    // side and never in a link battle.
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK) && FlagGet(FLAG_SPEED_BADGE) && GetBattlerSide(battler) == B_SIDE_PLAYER)
        speed = speed * 110 / 100;
    if (holdEffect == HOLD_EFFECT_MACHO_BRACE)
        speed /= 2;
    if (critter.status1 & STATUS1_PARALYSIS)
        speed /= 4;
    // A parameter of 20 gives a threshold of 13107, about one turn in five. The random number is
    // drawn once per turn in BattleTurnPassed, so repeated comparisons within a turn agree. The
    // maximum speed replaces the result of all earlier steps, paralysis included.
    if (holdEffect == HOLD_EFFECT_QUICK_CLAW && gRandomTurnNumber < (param * 0xFFFF) / 100)
        speed = 0xFFFFFFFF;
    return speed;
}

static u16 ChosenMoveOf(u8 battler)
{
    // Battlers doing anything other than a move compare with move 0.
    if (gChosenActionByBattler[battler] != B_ACTION_USE_MOVE)
        return 0;
    // Struggle replaces the menu slot here as it does in ChooseMoveForAction, so the order is
    // based on the move that will be used.
    if (gProtectStructs[battler].noValidMoves)
        return MOVE_STRUGGLE;
    return gBattleCritters[battler].moves[gBattleStruct->chosenMovePositions[battler] % MAX_CRITTER_MOVES];
}

static s8 MovePriority(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move].priority : 0;
}

// Returns 0 when battler1 goes first, 1 when battler2 goes first by priority or speed, and 2 when
// battler2 wins a tie. Callers that only need the order can test for nonzero. With
// ignoreChosenMoves both sides use move 0, so speed alone decides.
u8 GetWhoStrikesFirst(u8 battler1, u8 battler2, bool8 ignoreChosenMoves)
{
    battler1 %= MAX_BATTLERS_COUNT;
    battler2 %= MAX_BATTLERS_COUNT;
    u32 speed1 = BattlerSpeed(battler1);
    u32 speed2 = BattlerSpeed(battler2);
    u16 move1 = ignoreChosenMoves ? 0 : ChosenMoveOf(battler1);
    u16 move2 = ignoreChosenMoves ? 0 : ChosenMoveOf(battler2);
    s8 priority1 = MovePriority(move1);
    s8 priority2 = MovePriority(move2);
    // Priority outranks speed entirely; a slower battler with the higher priority still goes
    // first.
    if (priority1 != priority2)
        return priority1 < priority2 ? 1 : 0;
    // A random number is drawn only on an exact tie, so other comparisons leave the random
    // sequence alone.
    if (speed1 == speed2)
        return (u8)((Random() & 1) * 2);
    return speed1 < speed2 ? 1 : 0;
}

// The action and battler arrays are parallel: entry i of one belongs to entry i of the other, so
// they have to be swapped together.
void SwapTurnOrder(u8 id1, u8 id2)
{
    id1 %= MAX_BATTLERS_COUNT;
    id2 %= MAX_BATTLERS_COUNT;
    u8 action = gActionsByTurnOrder[id1];
    gActionsByTurnOrder[id1] = gActionsByTurnOrder[id2];
    gActionsByTurnOrder[id2] = action;
    u8 battler = gBattlerByTurnOrder[id1];
    gBattlerByTurnOrder[id1] = gBattlerByTurnOrder[id2];
    gBattlerByTurnOrder[id2] = battler;
}

u8 GetBattlerTurnOrderNum(u8 battler)
{
    // A battler missing from the order yields BattlersInUse(), one past the last position.
    u8 i = 0;
    while (i < BattlersInUse() && gBattlerByTurnOrder[i] != battler)
        i++;
    return i;
}

// Appends to both order arrays and advances the caller's count through the reference.
static void SetTurnEntry(u8 &count, u8 battler)
{
    gActionsByTurnOrder[count] = gChosenActionByBattler[battler];
    gBattlerByTurnOrder[count] = battler;
    count++;
}

// The runner first, the others in battler order.
static void RunnerFirst(u8 runner)
{
    u8 count = 0;
    SetTurnEntry(count, runner);
    for (u8 b = 0; b < BattlersInUse(); b++)
        if (b != runner)
            SetTurnEntry(count, b);
}

static bool ItemOrSwitch(u8 action)
{
    return action == B_ACTION_USE_ITEM || action == B_ACTION_SWITCH;
}

// Fills the turn order from the chosen actions. Safari battles use plain battler order, a runner
// goes ahead of everyone, and otherwise items and switches come before the remaining actions,
// which are sorted by priority and speed. It then hands over to the focus punch check.
void SetActionsAndBattlersTurnOrder(void)
{
    u8 count = 0;
    u8 battlers = BattlersInUse();
    bool done = false;
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
    {
        for (u8 b = 0; b < battlers; b++)
            SetTurnEntry(count, b);
        done = true;
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        for (u8 b = 0; b < battlers && !done; b++)
        {
            // In a link battle any battler may be the runner, and the lowest-numbered one is put
            // first. Outside link battles only battler 0 is checked.
            if (gChosenActionByBattler[b] == B_ACTION_RUN)
            {
                RunnerFirst(b);
                done = true;
            }
        }
    }
    else if (battlers != 0 && gChosenActionByBattler[0] == B_ACTION_RUN)
    {
        RunnerFirst(0);
        done = true;
    }
    if (!done)
    {
        // Two passes put items and switches in front, each group in battler order. If battlers 1
        // and 3 switch while 0 and 2 attack, the order starts as 1, 3, 0, 2.
        for (u8 b = 0; b < battlers; b++)
            if (ItemOrSwitch(gChosenActionByBattler[b]))
                SetTurnEntry(count, b);
        for (u8 b = 0; b < battlers; b++)
            if (!ItemOrSwitch(gChosenActionByBattler[b]))
                SetTurnEntry(count, b);
        for (u8 i = 0; i + 1 < count; i++)
        {
            for (u8 j = i + 1; j < count; j++)
            {
                // Items and switches keep their place; only pairs of other actions are compared,
                // so the example above can still end as 1, 3, 2, 0.
                if (ItemOrSwitch(gActionsByTurnOrder[i]) || ItemOrSwitch(gActionsByTurnOrder[j]))
                    continue;
                // Nonzero covers both the faster second battler and the one that won the tie.
                if (GetWhoStrikesFirst(gBattlerByTurnOrder[i], gBattlerByTurnOrder[j], FALSE) != 0)
                    SwapTurnOrder(i, j);
            }
        }
    }
    gBattleMainFunc = CheckFocusPunch_ClearVarsBeforeTurnStarts;
    // The check resumes from this index, so it has to start at the first battler each turn.
    gBattleStruct->focusPunchBattlerId = 0;
}

// --- Escape ---

u8 IsRunningFromBattleImpossible(void)
{
    // Answers for gActiveBattler, which the caller sets beforehand. The result is 0 when running
    // is allowed, 2 when an ability prevents it and 1 for other reasons; in the refusing cases
    // gBattleCommunication[5] selects the message.
    u8 b = gActiveBattler % MAX_BATTLERS_COUNT;
    const BattleCritter &critter = gBattleCritters[b];
    u8 holdEffect = GetBattlerHoldEffect(b);
    gPotentialItemEffectBattler = b;
    // These come first because they override any trapping ability or status.
    if (holdEffect == HOLD_EFFECT_CAN_ALWAYS_RUN || (gBattleTypeFlags & BATTLE_TYPE_LINK) ||
        critter.ability == ABILITY_RUN_AWAY)
        return 0;
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(b))
            continue;
        u8 ability = gBattleCritters[i].ability;
        // Shadow Tag holds any foe, while Arena Trap does not hold one with Levitate or a Flying
        // type.
        bool blocks = ability == ABILITY_SHADOW_TAG ||
                      (ability == ABILITY_ARENA_TRAP && critter.ability != ABILITY_LEVITATE &&
                       critter.type1 != TYPE_FLYING && critter.type2 != TYPE_FLYING);
        if (blocks)
        {
            gBattleScripting.battler = i;
            gLastUsedAbility = ability;
            gBattleCommunication[5] = 2;
            return 2;
        }
    }
    // The search returns the battler id plus one so that 0 can mean none; hence the subtraction
    // below.
    u8 found = AbilityBattleEffects(ABILITYEFFECT_CHECK_ON_FIELD, b, ABILITY_MAGNET_PULL, 0, 0);
    if (found != 0 && (critter.type1 == TYPE_STEEL || critter.type2 == TYPE_STEEL))
    {
        gBattleScripting.battler = (u8)(found - 1);
        gLastUsedAbility = gBattleCritters[(found - 1) % MAX_BATTLERS_COUNT].ability;
        gBattleCommunication[5] = 2;
        return 2;
    }
    if ((critter.status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)) || (gStatuses3[b] & STATUS3_ROOTED))
    {
        gBattleCommunication[5] = 0;
        return 1;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE)
    {
        gBattleCommunication[5] = 1;
        return 1;
    }
    return 0;
}

static bool8 Escape(void)
{
    gBattleOutcome = B_OUTCOME_RAN;
    // Skips the positions left in the turn, so no battler acts after a successful escape.
    gCurrentTurnActionNumber = gBattlersCount;
    return TRUE;
}

// Decides a run attempt, from certain escapes to the odds roll. On TRUE, outcome and turn position
// are already set; on FALSE, the caller has to show the failure.
bool8 TryRunFromBattle(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    u8 holdEffect = GetBattlerHoldEffect(battler);
    gPotentialItemEffectBattler = battler;
    if (holdEffect == HOLD_EFFECT_CAN_ALWAYS_RUN)
    {
        gLastUsedItem = gBattleCritters[battler].item;
        gProtectStructs[battler].fleeType = 1;
        return Escape();
    }
    if (gBattleCritters[battler].ability == ABILITY_RUN_AWAY)
    {
        gLastUsedAbility = ABILITY_RUN_AWAY;
        gProtectStructs[battler].fleeType = 2;
        return Escape();
    }
    // Holds only when the ghost flag is set without the legendary one. The player's side then
    // always gets away, and the other side never does at this point.
    if ((gBattleTypeFlags & (BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)) == BATTLE_TYPE_GHOST)
    {
        if (GetBattlerSide(battler) == B_SIDE_PLAYER)
            return Escape();
        return FALSE;
    }
    // The count is read before it goes up, so the first attempt gets no bonus. Attempts in double
    // battles count too, although they fail right after.
    u8 tries = gBattleStruct->runTries;
    gBattleStruct->runTries++;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        return FALSE;
    u16 speed = gBattleCritters[battler].speed;
    u16 foe = gBattleCritters[battler ^ BIT_SIDE].speed;
    // Also protects the division below: past this point the foe's speed is greater than ours and
    // cannot be zero.
    if (speed >= foe)
        return Escape();
    // Each earlier try adds 30. At speed 50 against 100 on the second attempt the odds are 64 + 30
    // = 94, which beats a random byte in 94 of 256 cases.
    u32 odds = (speed * 128u / foe + tries * 30u) % 256;
    if (odds > (Random() & 0xFF))
        return Escape();
    return FALSE;
}

// --- Action selection ---

#define SELECTION_STATE_ACTION 0
// These states are kept per battler in the first entries of gBattleCommunication. Entry 4 counts
// confirmed battlers and entry 5 holds the message number, so a battler index must not reach them.
#define SELECTION_STATE_WAIT_ACTION 1
#define SELECTION_STATE_WAIT_FOLLOW_UP 2
#define SELECTION_STATE_CHOSEN 3
#define SELECTION_STATE_CONFIRMED 4
#define SELECTION_STATE_SCRIPT 5
#define SELECTION_STATE_BOUNCE 6

// A selection script for the battler; an absent one sends the battler
// straight to the return state.

bool ControllersIdle(u8 battler)
{
    // True once none of the exec bits this battler waits for is set. Replies in gBattleBufferB are
    // read only after this holds.
    return (gBattleControllerExecFlags & BattlerExecWaitMask(battler)) == 0;
}

static void StartSelectionScript(u8 battler, PcAddr script, u8 returnState)
{
    if (script == 0)
    {
        gBattleCommunication[battler] = returnState;
        return;
    }
    // The script advances in SELECTION_STATE_SCRIPT, one call per pass, until its finished flag is
    // set; the battler then continues in returnState.
    gSelectionBattleScripts[battler] = script;
    gBattleStruct->selectionScriptFinished[battler] = FALSE;
    gBattleStruct->stateIdAfterSelScript[battler] = returnState;
    gBattleCommunication[battler] = SELECTION_STATE_SCRIPT;
}

// Logs a reply that is out of range and sends the battler back to the first state, where the
// action menu is requested again.
static void RefuseReply(u8 battler, const char *what, u32 value)
{
    fprintf(stderr, "battle: battler %u replied %s %u; it chooses again\n", battler, what, (unsigned)value);
    gBattleCommunication[battler] = SELECTION_STATE_ACTION;
}

// The link player whose game chooses for battler b.
static u8 LinkPlayerOfBattler(u8 b)
{
    u8 own = GetMultiplayerId();
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // In a multi battle each player's id is the battler he controls. If no entry matches, the
        // other player is assumed.
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
            if (gLinkPlayers[p].id == b)
                return p;
        return own ^ 1;
    }
    // Otherwise a game sees its own battlers on the player's side, so the opposite side belongs to
    // the other of the two players.
    return GetBattlerSide(b) == B_SIDE_PLAYER ? own : own ^ 1;
}

// The actions the menu of a link battle offers: fight, bag, creatures, run,
// and in doubles the partner's cancel. The safari and tutorial actions are
// never among them.
static bool IsLinkBattleAction(u8 action)
{
    return action <= B_ACTION_RUN || action == B_ACTION_CANCEL_PARTNER;
}

static void SendMoveMenu(u8 b)
{
    ChooseMoveStruct info = {};
    const BattleCritter &critter = gBattleCritters[b];
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        info.moves[i] = critter.moves[i];
        info.currentPp[i] = critter.pp[i];
        // The maximum depends on the bonuses of this particular slot, so the slot index is passed
        // along with the move.
        info.maxPp[i] = CalculatePPWithBonus(critter.moves[i], critter.ppBonuses, i);
    }
    info.species = critter.species;
    info.critterType1 = critter.type1;
    info.critterType2 = critter.type2;
    BtlController_EmitChooseMove(BUFFER_A, (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0, FALSE, &info);
    // Marking the battler busy after the request makes ControllersIdle hold back the next state
    // until the answer has arrived.
    MarkBattlerForControllerExec(b);
}

static void SendPartyMenu(u8 b)
{
    const BattleCritter &critter = gBattleCritters[b];
    const u8 *order = gBattleStruct->battlerPartyOrders[b];
    // Remembers who is in battle now; HandleAction_Switch later uses this to name the creature
    // that leaves.
    gBattleStruct->battlerPartyIndexes[b] = (u8)gBattlerPartyIndexes[b];
    // Held by a status, so the menu opens with mode 2 and no ability is looked up.
    if ((critter.status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)) || (gStatuses3[b] & STATUS3_ROOTED))
    {
        BtlController_EmitChooseCritter(BUFFER_A, 2, PARTY_SLOT_NONE, 0, order);
    }
    else
    {
        // The lookups run in turn and stop at the first hit, so found names one blocking battler,
        // again as id plus one.
        u8 found = AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, b, ABILITY_SHADOW_TAG, 0, 0);
        if (found == 0 && critter.ability != ABILITY_LEVITATE && critter.type1 != TYPE_FLYING &&
            critter.type2 != TYPE_FLYING)
            found = AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, b, ABILITY_ARENA_TRAP, 0, 0);
        if (found == 0 && (critter.type1 == TYPE_STEEL || critter.type2 == TYPE_STEEL))
            found = AbilityBattleEffects(ABILITYEFFECT_CHECK_ON_FIELD, b, ABILITY_MAGNET_PULL, 0, 0);
        if (found != 0)
        {
            // Packs the blocking battler into the high four bits and the mode into the low ones:
            // battler 3 is found as 4 and sent as 0x34.
            BtlController_EmitChooseCritter(BUFFER_A, (u8)(((found - 1) << 4) | 4), PARTY_SLOT_NONE,
                                            gLastUsedAbility, order);
        }
        else
        {
            // The second battler of a side is told which slot its partner has already picked, so
            // that both do not ask for the same creature.
            u8 keep = PARTY_SLOT_NONE;
            if (b == 2 && gChosenActionByBattler[0] == B_ACTION_SWITCH)
                keep = gBattleStruct->critterToSwitchIntoId[0];
            else if (b == 3 && gChosenActionByBattler[1] == B_ACTION_SWITCH)
                keep = gBattleStruct->critterToSwitchIntoId[1];
            BtlController_EmitChooseCritter(BUFFER_A, 0, keep, 0, order);
        }
    }
    MarkBattlerForControllerExec(b);
}

// State 0; FALSE ends the pass.
static void SelectionAskAction(u8 b)
{
    u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
    // PARTY_SIZE is no valid slot and means that no replacement has been chosen.
    gBattleStruct->critterToSwitchIntoId[b] = PARTY_SIZE;
    // The second battler of a side waits until its partner has confirmed. An absent partner never
    // will, and in a multi battle the partner is another player's, so neither case waits.
    if ((GetBattlerPosition(b) & BIT_FLANK) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI) &&
        !(gBattleStruct->absentBattlerFlags & (1u << partner)) &&
        gBattleCommunication[partner] != SELECTION_STATE_CONFIRMED)
        return;
    // An absent battler gets a placeholder action and no menu. In a multi battle it still passes
    // through the chosen state, which sends the standby message; otherwise it counts as confirmed
    // at once.
    if (gBattleStruct->absentBattlerFlags & (1u << b))
    {
        gChosenActionByBattler[b] = B_ACTION_NOTHING_FAINTED;
        gBattleCommunication[b] =
            (gBattleTypeFlags & BATTLE_TYPE_MULTI) ? SELECTION_STATE_CHOSEN : SELECTION_STATE_CONFIRMED;
        return;
    }
    // Recharging or in the middle of a move lasting several turns, the battler has no choice to
    // make; ChooseMoveForAction later takes the locked move.
    if (gBattleCritters[b].status2 & (STATUS2_MULTIPLETURNS | STATUS2_RECHARGE))
    {
        gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return;
    }
    BtlController_EmitChooseAction(BUFFER_A, gChosenActionByBattler[0],
                                   (u16)(gBattleBufferB[0][1] | (gBattleBufferB[0][2] << 8)));
    MarkBattlerForControllerExec(b);
    gBattleCommunication[b] = SELECTION_STATE_WAIT_ACTION;
}

// State 1; FALSE ends the pass.
static bool SelectionTakeAction(u8 b)
{
    // No answer yet. Returning true lets the pass go on to the other battlers.
    if (!ControllersIdle(b))
        return true;
    u8 action = gBattleBufferB[b][1];
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && !IsLinkBattleAction(action))
    {
        // No game sends this in a link battle: the link ends, and with it
        // the battle, before anything of the action is kept.
        char what[48];
        snprintf(what, sizeof(what), "battle action %u", (unsigned)action);
        RefuseLinkPeerData(LinkPlayerOfBattler(b), what);
        return false;
    }
    if (action > B_ACTION_OLD_MAN_THROW && action != B_ACTION_CANCEL_PARTNER)
    {
        RefuseReply(b, "action", action);
        return true;
    }
    gChosenActionByBattler[b] = action;
    switch (action)
    {
    case B_ACTION_USE_MOVE:
        if (AreAllMovesUnusable())
        {
            // Runs the script prepared for having no usable move, then goes to the chosen state
            // without opening the move menu.
            StartSelectionScript(b, gSelectionBattleScripts[b], SELECTION_STATE_CHOSEN);
            gBattleStruct->moveTarget[b] = gBattleBufferB[b][3];
            return false;
        }
        // The encore fixes the move, so slot and move are copied and the menu is skipped.
        if (gDisableStructs[b].encoredMove != 0)
        {
            gChosenMoveByBattler[b] = gDisableStructs[b].encoredMove;
            gBattleStruct->chosenMovePositions[b] = gDisableStructs[b].encoredMovePos;
            gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
            return false;
        }
        SendMoveMenu(b);
        break;
    case B_ACTION_USE_ITEM:
        // The bag is refused in these battles: a message is shown and the battler chooses its
        // action again.
        if (gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER))
        {
            StartSelectionScript(b, BattleScriptLabel(BattleScript_ActionSelectionItemsCantBeUsed),
                                 SELECTION_STATE_ACTION);
            return false;
        }
        BtlController_EmitChooseItem(BUFFER_A, gBattleStruct->battlerPartyOrders[b]);
        MarkBattlerForControllerExec(b);
        break;
    case B_ACTION_SWITCH:
        SendPartyMenu(b);
        break;
    case B_ACTION_SAFARI_BALL:
        // A caught creature would have nowhere to go, so the throw is refused before a ball is
        // spent.
        if (IsPlayerPartyAndCritterStorageFull())
        {
            StartSelectionScript(b, BattleScriptLabel(BattleScript_PrintFullBox), SELECTION_STATE_ACTION);
            return false;
        }
        break;
    case B_ACTION_CANCEL_PARTNER:
    {
        u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
        // Taking back the partner's choice reopens its menu. This battler returns to its first
        // state once its controller is idle and then waits for the partner to confirm again.
        gBattleCommunication[b] = SELECTION_STATE_BOUNCE;
        gBattleCommunication[partner] = SELECTION_STATE_ACTION;
        BtlController_EmitEndBounceEffect(BUFFER_A);
        MarkBattlerForControllerExec(b);
        return false;
    }
    }
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && !(gBattleTypeFlags & BATTLE_TYPE_LINK) &&
        action == B_ACTION_RUN)
    {
        PcAddr script = BattleScriptLabel(BattleScript_PrintCantRunFromTrainer);
        if (script != 0)
            BattleScriptExecute(script);
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return true;
    }
    // The check is called for other actions too, because it stands first in the condition, so its
    // writes to the message number and ability fields happen for those as well.
    if (IsRunningFromBattleImpossible() != 0 && action == B_ACTION_RUN)
    {
        StartSelectionScript(b, BattleScriptLabel(BattleScript_PrintCantEscapeFromBattle), SELECTION_STATE_ACTION);
        return false;
    }
    gBattleCommunication[b] = SELECTION_STATE_WAIT_FOLLOW_UP;
    return true;
}

// The move menu's reply; FALSE ends the pass.
static bool SelectionTakeMove(u8 b)
{
    // In a reply from the move menu, byte 1 can carry a different action that replaces the attack.
    u8 replaced = gBattleBufferB[b][1];
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && replaced > B_ACTION_RUN && replaced <= B_ACTION_OLD_MAN_THROW)
    {
        char what[48];
        snprintf(what, sizeof(what), "battle action %u", (unsigned)replaced);
        RefuseLinkPeerData(LinkPlayerOfBattler(b), what);
        return false;
    }
    // The state stays at the follow-up step, so the next pass handles the battler again under the
    // replaced action.
    if (replaced >= B_ACTION_RUN && replaced <= B_ACTION_OLD_MAN_THROW)
    {
        gChosenActionByBattler[b] = replaced;
        return false;
    }
    u16 value = (u16)(gBattleBufferB[b][2] | (gBattleBufferB[b][3] << 8));
    // Both bytes at 0xFF mean the menu was closed. This has to be tested before the slot check,
    // which would refuse 0xFF as an invalid slot.
    if (value == 0xFFFF)
    {
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return true;
    }
    u8 slot = gBattleBufferB[b][2];
    u8 target = gBattleBufferB[b][3];
    // An empty slot is refused like one out of range, so the move recorded below is never 0.
    if (slot >= MAX_CRITTER_MOVES || gBattleCritters[b].moves[slot] == 0)
    {
        RefuseReply(b, "move slot", slot);
        return true;
    }
    if (target >= MAX_BATTLERS_COUNT)
    {
        RefuseReply(b, "target", target);
        return true;
    }
    if (TrySetCantSelectMoveBattleScript())
    {
        // After the message the battler returns to the state that reads an action reply. Byte 1 is
        // rewritten as the fight action, so the move menu opens again instead of the action menu.
        StartSelectionScript(b, gSelectionBattleScripts[b], SELECTION_STATE_WAIT_ACTION);
        gBattleBufferB[b][1] = B_ACTION_USE_MOVE;
        return false;
    }
    gBattleStruct->chosenMovePositions[b] = slot;
    gChosenMoveByBattler[b] = gBattleCritters[b].moves[slot];
    gBattleStruct->moveTarget[b] = target;
    gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
    return true;
}

static void SelectionTakeSwitch(u8 b)
{
    u8 slot = gBattleBufferB[b][1];
    // Tested ahead of the range check, so that leaving the menu is not logged as a bad reply.
    if (slot == PARTY_SLOT_NONE)
    {
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return;
    }
    if (slot >= PARTY_SIZE)
    {
        RefuseReply(b, "party slot", slot);
        return;
    }
    gBattleStruct->critterToSwitchIntoId[b] = slot;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        u8 partner = b ^ BIT_FLANK;
        u8 *own = gBattleStruct->battlerPartyOrders[b];
        u8 *other = gBattleStruct->battlerPartyOrders[partner];
        // Each byte of the order holds two four-bit slots, and the partners keep the halves the
        // other way round. With reply byte 2 at 0x50, an own first byte of 0x01 becomes 0x51 and a
        // partner's 0x23 becomes 0x25. Reply byte 3 lands in byte 1 here and in byte 2 of the
        // partner's copy.
        own[0] = (u8)((own[0] & 0x0F) | (gBattleBufferB[b][2] & 0xF0));
        own[1] = gBattleBufferB[b][3];
        other[0] = (u8)((other[0] & 0xF0) | (gBattleBufferB[b][2] >> 4));
        other[2] = gBattleBufferB[b][3];
    }
    gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
}

// State 2; FALSE ends the pass.
static bool SelectionTakeFollowUp(u8 b)
{
    if (!ControllersIdle(b))
        return true;
    switch (gChosenActionByBattler[b])
    {
    case B_ACTION_USE_MOVE:
        return SelectionTakeMove(b);
    case B_ACTION_USE_ITEM:
    {
        u16 item = (u16)(gBattleBufferB[b][1] | (gBattleBufferB[b][2] << 8));
        // Item 0 means the bag was closed without a choice.
        if (item == 0)
        {
            gBattleCommunication[b] = SELECTION_STATE_ACTION;
        }
        else
        {
            gLastUsedItem = item;
            gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        }
        return true;
    }
    case B_ACTION_SWITCH:
        SelectionTakeSwitch(b);
        return true;
    case B_ACTION_RUN:
    case B_ACTION_SAFARI_RUN:
        // This marker makes CheckFocusPunch_ClearVarsBeforeTurnStarts skip its scan, so no focus
        // punch setup is shown in a turn with a runner.
        gHitMarker |= HITMARKER_RUN;
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return true;
    case B_ACTION_SAFARI_WATCH_CAREFULLY:
    case B_ACTION_SAFARI_BALL:
    case B_ACTION_SAFARI_BAIT:
    case B_ACTION_SAFARI_ROCK:
    case B_ACTION_OLD_MAN_THROW:
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return true;
    }
    return true;
}

// Advances the selection state of the battlers in use by one step per call. It is called
// repeatedly until all have confirmed, then passes on to the turn order.
void HandleTurnActionSelectionState(void)
{
    // Counted afresh on each pass, so a battler whose choice is taken back drops out of the total.
    gBattleCommunication[4] = 0;
    for (u8 b = 0; b < BattlersInUse(); b++)
    {
        gActiveBattler = b;
        bool goOn = true;
        switch (gBattleCommunication[b])
        {
        case SELECTION_STATE_ACTION:
            SelectionAskAction(b);
            break;
        case SELECTION_STATE_WAIT_ACTION:
            goOn = SelectionTakeAction(b);
            break;
        case SELECTION_STATE_WAIT_FOLLOW_UP:
            goOn = SelectionTakeFollowUp(b);
            break;
        case SELECTION_STATE_CHOSEN:
            if (ControllersIdle(b))
            {
                u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
                // Mode 1 goes to the first battler of a double battle whose present partner is
                // chosen for by the same player and has yet to choose.
                bool mode1 = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI) &&
                             !(GetBattlerPosition(b) & BIT_FLANK) &&
                             !(gBattleStruct->absentBattlerFlags & (1u << partner));
                BtlController_EmitLinkStandbyMsg(BUFFER_A, mode1 ? 1 : 0);
                MarkBattlerForControllerExec(b);
                gBattleCommunication[b] = SELECTION_STATE_CONFIRMED;
            }
            break;
        case SELECTION_STATE_CONFIRMED:
            if (ControllersIdle(b))
                gBattleCommunication[4]++;
            break;
        case SELECTION_STATE_SCRIPT:
            if (gBattleStruct->selectionScriptFinished[b])
            {
                gBattleCommunication[b] = gBattleStruct->stateIdAfterSelScript[b];
            }
            else
            {
                RunSelectionBattleScriptCommand(b);
            }
            break;
        case SELECTION_STATE_BOUNCE:
            if (ControllersIdle(b))
                gBattleCommunication[b] = SELECTION_STATE_ACTION;
            break;
        }
        // Ends the pass at once: later battlers wait for the next call, and the confirmed count is
        // not evaluated.
        if (!goOn)
            return;
    }
    if (gBattleCommunication[4] == gBattlersCount)
        gBattleMainFunc = SetActionsAndBattlersTurnOrder;
}

// --- The turn's start and the end of a turn the battle goes on after ---

void CheckFocusPunch_ClearVarsBeforeTurnStarts(void)
{
    // With a runner this turn the scan is skipped and the turn starts directly.
    if (!(gHitMarker & HITMARKER_RUN))
    {
        // The index lives in gBattleStruct and has already moved on when the function returns for
        // a script. The next call therefore continues with the following battler and shows no
        // setup twice.
        while (gBattleStruct->focusPunchBattlerId < BattlersInUse())
        {
            u8 b = gBattleStruct->focusPunchBattlerId++;
            // No setup for a battler that is asleep, loafing because of its ability or left
            // without a usable move.
            if (gChosenMoveByBattler[b] == MOVE_FOCUS_PUNCH && !(gBattleCritters[b].status1 & STATUS1_SLEEP) &&
                !gDisableStructs[b].truantCounter && !gProtectStructs[b].noValidMoves)
            {
                gActiveBattler = gBattlerAttacker = b;
                PcAddr script = BattleScriptLabel(BattleScript_FocusPunchSetUp);
                if (script != 0)
                {
                    BattleScriptExecute(script);
                    return;
                }
            }
        }
    }
    // Reached only when no setup script is left to run; from here the variables are prepared for
    // the first action of the turn.
    TryClearRageStatuses();
    gCurrentTurnActionNumber = 0;
    gCurrentActionFuncId = gActionsByTurnOrder[0];
    gDynamicBasePower = 0;
    gBattleStruct->dynamicMoveType = 0;
    gBattleCommunication[3] = 0;
    gBattleCommunication[4] = 0;
    gBattleScripting.multihitMoveEffect = 0;
    gBattleResources->battleScriptsStack->size = 0;
    gBattleMainFunc = RunTurnActionsFunctions;
}

static bool AnyControllerBusy(void)
{
    return gBattleControllerExecFlags != 0;
}

void HandleEndTurn_ContinueBattle(void)
{
    // Controllers may still be working on the turn's last commands, so nothing is reset until they
    // are done.
    if (AnyControllerBusy())
        return;
    gBattleMainFunc = BattleTurnPassed;
    // The zeros also put the battlers' selection states back to SELECTION_STATE_ACTION.
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    for (u8 b = 0; b < BattlersInUse(); b++)
    {
        BattleCritter &critter = gBattleCritters[b];
        critter.status2 &= ~STATUS2_FLINCHED;
        // A battler that fell asleep during a move lasting several turns loses it; otherwise it
        // would stay locked in.
        if ((critter.status1 & STATUS1_SLEEP) && (critter.status2 & STATUS2_MULTIPLETURNS))
            CancelMultiTurnMoves(b);
    }
    // BattleTurnPassed works through its effects step by step using these trackers, so they must
    // start from zero for the turn that just ended.
    gBattleStruct->turnEffectsTracker = 0;
    gBattleStruct->turnEffectsBattlerId = 0;
    gBattleStruct->wishPerishSongState = 0;
    gBattleStruct->wishPerishSongBattlerId = 0;
    gBattleStruct->turnCountersTracker = 0;
    gMoveResultFlags = 0;
}

// Called repeatedly: each stage that returns true still has work, and the function starts over on
// the next call. Only when all stages are through does the next turn begin.
void BattleTurnPassed(void)
{
    TurnValuesCleanUp(TRUE);
    // Once the battle is decided, field and battler effects are skipped, but fainted creatures are
    // still dealt with below.
    if (gBattleOutcome == 0)
    {
        if (DoFieldEndTurnEffects())
            return;
        if (DoBattlerEndTurnEffects())
            return;
    }
    if (HandleFaintedCritterActions())
        return;
    gBattleStruct->faintedActionsState = 0;
    if (HandleWishPerishSongOnTurnEnd())
        return;
    TurnValuesCleanUp(FALSE);
    gHitMarker &= ~(HITMARKER_NO_ATTACKSTRING | HITMARKER_UNABLE_TO_USE_MOVE | HITMARKER_PASSIVE_DAMAGE |
                    HITMARKER_PLAYER_FAINTED);
    gBattleScripting.animTurn = 0;
    gBattleScripting.animTargetsHit = 0;
    gBattleScripting.moveendState = 0;
    gBattleMoveDamage = 0;
    gMoveResultFlags = 0;
    // Clears only the first five bytes, unlike the full clear in HandleEndTurn_ContinueBattle.
    memset(gBattleCommunication, 0, 5);
    // The end-of-turn effects can decide the battle. The turn runner then finishes the action and
    // selects the end-turn function for that outcome.
    if (gBattleOutcome != 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        gBattleMainFunc = RunTurnActionsFunctions;
        return;
    }
    // Stays at 255 in a very long battle instead of starting again from 0.
    if (gBattleResults.battleTurnCounter < 0xFF)
        gBattleResults.battleTurnCounter++;
    ResetTurnChoices();
    gBattleMainFunc = HandleTurnActionSelectionState;
    // One draw for the whole coming turn; BattlerSpeed uses it for the Quick Claw.
    gRandomTurnNumber = Random();
}

// Records a switch in the battler's party order by loading it into the shared working copy,
// swapping the two slots there and storing it back.
void UpdatePartyOwnerOnSwitch_NonMulti(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    u8 *order = gBattleStruct->battlerPartyOrders[battler];
    // Must come first, because the result stored below is read back from this working copy.
    memcpy(gBattlePartyCurrentOrder, order, 3);
    u8 current = GetPartyIdFromBattlePartyId((u8)gBattlerPartyIndexes[battler]);
    u8 chosen = GetPartyIdFromBattlePartyId(gBattleStruct->critterToSwitchIntoId[battler]);
    SwitchPartyCritterSlots(current, chosen);
    memcpy(order, gBattlePartyCurrentOrder, 3);
    // Partners in a double battle share one party here, so both need the same order or the second
    // battler's menu would show the old one.
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        memcpy(gBattleStruct->battlerPartyOrders[battler ^ BIT_FLANK], gBattlePartyCurrentOrder, 3);
}
