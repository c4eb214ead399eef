// The battle engine's rule helpers: the ability queries, which moves a
// battler can choose and the refusal of a forbidden one, the pressure
// ability's PP cost, multi-turn moves, the record of which creatures faced
// which foe, the friendship change on fainting, the end-of-turn steps;
// placeholders for the rules still to come.
#include "battle/battle_util.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_anim/battle_anim.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "system/random.h"


static bool OnField(u8 battler)
{
    return battler < gBattlersCount && !(gAbsentBattlerFlags & (1u << battler));
}

// --- Placeholders of the ability and held-item effects ---

struct EffectForTest
{
    u8 battler;
    u8 caseId;
    PcAddr script;
};

static EffectForTest sAbilityEffectForTest;
static EffectForTest sItemEffectForTest;

// The entry (0) and end-of-turn (1) cases run their script as a callback of
// the battle's main function; the others continue the running script there.
static u8 StartEffectForTest(const EffectForTest &chosen, u8 caseId, u8 battler)
{
    if (chosen.script == 0 || chosen.caseId != caseId || chosen.battler != battler)
        return 0;
    if (caseId <= 1)
    {
        BattleScriptPushCursorAndCallback(chosen.script);
    }
    else
    {
        BattleScriptPushCursor();
        gBattlescriptCurrInstr = chosen.script;
    }
    return 1;
}

void SetAbilityEffectForTest(u8 battler, u8 caseId, PcAddr script)
{
    sAbilityEffectForTest = {battler, caseId, script};
}

void SetItemEffectForTest(u8 battler, u8 caseId, PcAddr script)
{
    sItemEffectForTest = {battler, caseId, script};
}

u8 ItemBattleEffects(u8 caseId, u8 battler, bool8 moveTurn)
{
    (void)moveTurn;
    FieldPlaceholderCalled("ItemBattleEffects");
    return StartEffectForTest(sItemEffectForTest, caseId, battler);
}

static u8 sNoCrittersToSwitchForTest;

void SetNoCrittersToSwitchForTest(u8 battlerMask)
{
    sNoCrittersToSwitchForTest = battlerMask;
}

bool8 HasNoCrittersToSwitch(u8 battler, u8 partyIdBattlerOn1, u8 partyIdBattlerOn2)
{
    (void)partyIdBattlerOn1;
    (void)partyIdBattlerOn2;
    FieldPlaceholderCalled("HasNoCrittersToSwitch");
    return battler < MAX_BATTLERS_COUNT && (sNoCrittersToSwitchForTest & (1u << battler)) ? TRUE : FALSE;
}

u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 move)
{
    (void)battler;
    (void)move;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    u8 found = 0;
    switch (caseId)
    {
    case ABILITYEFFECT_FIELD_HAS_ABILITY:
        break;
    case ABILITYEFFECT_CHECK_OTHER_SIDE:
        for (u8 i = 0; i < count; i++)
            if (GetBattlerSide(i) != GetBattlerSide(battler) && gBattleCritters[i].ability == ability)
                found = i + 1;
        if (found != 0)
            gLastUsedAbility = ability;
        return found;
    case ABILITYEFFECT_CHECK_ON_FIELD:
        for (u8 i = 0; i < count && found == 0; i++)
            if (GetBattlerSide(i) != GetBattlerSide(battler) && gBattleCritters[i].ability == ability)
                found = i + 1;
        if (found == 0)
            for (u8 i = 0; i < count; i++)
                if (i != battler && GetBattlerSide(i) == GetBattlerSide(battler) && gBattleCritters[i].ability == ability)
                    found = i + 1;
        if (found != 0)
            gLastUsedAbility = ability;
        return found;
    case ABILITYEFFECT_COUNT_OTHER_SIDE:
    case ABILITYEFFECT_COUNT_BATTLER_SIDE:
    case ABILITYEFFECT_COUNT_ON_FIELD:
        for (u8 i = 0; i < count; i++)
        {
            bool sameSide = GetBattlerSide(i) == GetBattlerSide(battler);
            bool counts = caseId == ABILITYEFFECT_COUNT_OTHER_SIDE    ? !sameSide
                          : caseId == ABILITYEFFECT_COUNT_BATTLER_SIDE ? sameSide
                                                                       : i != battler;
            if (counts && gBattleCritters[i].ability == ability)
                found++;
        }
        if (found != 0)
            gLastUsedAbility = ability;
        return found;
    case ABILITYEFFECT_MOVES_BLOCK:
    case ABILITYEFFECT_ABSORBING:
        FieldPlaceholderCalled("AbilityBattleEffects");
        return 0;
    case ABILITYEFFECT_CHECK_HAS_HP:
        for (u8 i = 0; i < count; i++)
            if (gBattleCritters[i].ability == ability && gBattleCritters[i].hp != 0)
                found = i + 1;
        if (found != 0)
            gLastUsedAbility = ability;
        return found;
    default:
        return StartEffectForTest(sAbilityEffectForTest, caseId, battler);
    }
    if (ability == 0 && (special == ABILITYEFFECT_MUD_SPORT || special == ABILITYEFFECT_WATER_SPORT))
    {
        u32 bit = special == ABILITYEFFECT_MUD_SPORT ? STATUS3_MUD_SPORT : STATUS3_WATER_SPORT;
        for (u8 i = 0; i < count; i++)
            if (gStatuses3[i] & bit)
                return i + 1;
        return 0;
    }
    for (u8 i = 0; i < count; i++)
    {
        if (OnField(i) && gBattleCritters[i].ability == ability)
        {
            gLastUsedAbility = ability;
            return i + 1;
        }
    }
    return 0;
}

// --- Move usability ---

static u8 Clamp(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

u8 GetBattlerHoldEffect(u8 battler)
{
    battler = Clamp(battler);
    u16 item = gBattleCritters[battler].item;
    return item == ITEM_ENIGMA_BERRY ? gEnigmaBerries[battler].holdEffect : ItemId_GetHoldEffect(item);
}

u8 GetBattlerHoldEffectParam(u8 battler)
{
    battler = Clamp(battler);
    u16 item = gBattleCritters[battler].item;
    return item == ITEM_ENIGMA_BERRY ? gEnigmaBerries[battler].holdEffectParam : ItemId_GetHoldEffectParam(item);
}

static u8 MovePower(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move].power : 0;
}

// The choice lock of hold effect 29: the locked move, or 0 when none holds.
static u16 ChoicedMoveOf(u8 battler)
{
    gPotentialItemEffectBattler = battler;
    if (GetBattlerHoldEffect(battler) != HOLD_EFFECT_CHOICE_BAND || gBattleStruct == nullptr)
        return 0;
    u16 choiced = gBattleStruct->choicedMove[battler];
    return choiced == 0xFFFF ? 0 : choiced;
}

u8 GetImprisonedMovesCount(u8 battler, u16 move)
{
    u8 count = 0;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(battler) || !(gStatuses3[i] & STATUS3_IMPRISONED_OTHERS))
            continue;
        for (u16 known : gBattleCritters[i].moves)
        {
            if (known == move)
            {
                count++;
                break;
            }
        }
    }
    return count;
}

u8 CheckMoveLimitations(u8 battler, u8 unusableMoves, u8 check)
{
    battler = Clamp(battler);
    const BattleCritter &critter = gBattleCritters[battler];
    const DisableStruct &disable = gDisableStructs[battler];
    u16 choiced = ChoicedMoveOf(battler);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = critter.moves[i];
        bool unusable = false;
        if ((check & MOVE_LIMITATION_ZEROMOVE) && move == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_PP) && critter.pp[i] == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_DISABLED) && move == disable.disabledMove)
            unusable = true;
        if ((check & MOVE_LIMITATION_TORMENTED) && move == gLastMoves[battler] && (critter.status2 & STATUS2_TORMENT))
            unusable = true;
        if ((check & MOVE_LIMITATION_TAUNT) && disable.tauntTimer != 0 && MovePower(move) == 0)
            unusable = true;
        if ((check & MOVE_LIMITATION_IMPRISON) && GetImprisonedMovesCount(battler, move) != 0)
            unusable = true;
        if (disable.encoreTimer != 0 && disable.encoredMove != move)
            unusable = true;
        if (choiced != 0 && choiced != move)
            unusable = true;
        if (unusable)
            unusableMoves |= (u8)(1u << i);
    }
    return unusableMoves;
}

bool8 AreAllMovesUnusable(void)
{
    u8 b = Clamp(gActiveBattler);
    u8 unusable = CheckMoveLimitations(b, 0, MOVE_LIMITATIONS_ALL);
    if (unusable == 0xF)
    {
        gProtectStructs[b].noValidMoves = TRUE;
        gSelectionBattleScripts[b] = BattleScriptLabel(BattleScript_NoMovesLeft);
        u8 target = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_SIDE);
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
            target |= (u8)(Random() & 2);
        gBattleBufferB[b][3] = target;
        return TRUE;
    }
    gProtectStructs[b].noValidMoves = FALSE;
    return FALSE;
}

static void SetSelectionScript(u8 battler, const u8 *label)
{
    gSelectionBattleScripts[battler] = BattleScriptLabel(label);
}

u8 TrySetCantSelectMoveBattleScript(void)
{
    u8 b = Clamp(gActiveBattler);
    u8 slot = gBattleBufferB[b][2] % MAX_CRITTER_MOVES;
    BattleCritter &critter = gBattleCritters[b];
    const DisableStruct &disable = gDisableStructs[b];
    u16 move = critter.moves[slot];
    u8 limitations = 0;
    if (move != 0 && move == disable.disabledMove)
    {
        gBattleScripting.battler = b;
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingDisabledMove);
        limitations++;
    }
    if (move == gLastMoves[b] && move != MOVE_STRUGGLE && (critter.status2 & STATUS2_TORMENT))
    {
        CancelMultiTurnMoves(b);
        SetSelectionScript(b, BattleScript_SelectingTormentedMove);
        limitations++;
    }
    if (disable.tauntTimer != 0 && MovePower(move) == 0)
    {
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingNotAllowedMoveTaunt);
        limitations++;
    }
    if (GetImprisonedMovesCount(b, move) != 0)
    {
        gCurrentMove = move;
        SetSelectionScript(b, BattleScript_SelectingImprisonedMove);
        limitations++;
    }
    u16 choiced = ChoicedMoveOf(b);
    if (choiced != 0 && choiced != move)
    {
        gCurrentMove = choiced;
        gLastUsedItem = critter.item;
        SetSelectionScript(b, BattleScript_SelectingNotAllowedMoveChoiceItem);
        limitations++;
    }
    if (critter.pp[slot] == 0)
    {
        SetSelectionScript(b, BattleScript_SelectingMoveWithNoPP);
        limitations++;
    }
    return limitations;
}

// --- The pressure ability's PP cost ---

static void SendMovePp(u8 attacker, u8 slot)
{
    gActiveBattler = attacker;
    BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1,
                                     &gBattleCritters[attacker].pp[slot]);
    MarkBattlerForControllerExec(attacker);
}

// The attacker's slot holding the move, or MAX_CRITTER_MOVES.
static u8 SlotOfMove(u8 attacker, u16 move)
{
    u8 slot = 0;
    while (slot < MAX_CRITTER_MOVES && gBattleCritters[attacker].moves[slot] != move)
        slot++;
    return slot;
}

// A transformed battler and a mimicked move lose PP in the battle copy only.
static bool PpWrittenBack(u8 attacker, u8 slot)
{
    return !(gBattleCritters[attacker].status2 & STATUS2_TRANSFORMED) &&
           !(gDisableStructs[attacker].mimickedMoves & (1u << slot));
}

void PressurePPLose(u8 target, u8 attacker, u16 move)
{
    target = Clamp(target);
    attacker = Clamp(attacker);
    if (gBattleCritters[target].ability != ABILITY_PRESSURE)
        return;
    u8 slot = SlotOfMove(attacker, move);
    if (slot == MAX_CRITTER_MOVES)
        return;
    if (gBattleCritters[attacker].pp[slot] != 0)
        gBattleCritters[attacker].pp[slot]--;
    if (PpWrittenBack(attacker, slot))
        SendMovePp(attacker, slot);
}

// One PP of the move per pressure holder that counts.
static void PressureOnMove(u8 attacker, u16 move, bool otherSideOnly)
{
    attacker = Clamp(attacker);
    u8 slot = SlotOfMove(attacker, move);
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        if (i == attacker || (otherSideOnly && GetBattlerSide(i) == GetBattlerSide(attacker)))
            continue;
        if (gBattleCritters[i].ability != ABILITY_PRESSURE || slot == MAX_CRITTER_MOVES)
            continue;
        if (gBattleCritters[attacker].pp[slot] != 0)
            gBattleCritters[attacker].pp[slot]--;
    }
    if (slot != MAX_CRITTER_MOVES && PpWrittenBack(attacker, slot))
        SendMovePp(attacker, slot);
}

void PressurePPLoseOnUsingImprison(u8 attacker)
{
    PressureOnMove(attacker, MOVE_IMPRISON, true);
}

void PressurePPLoseOnUsingPerishSong(u8 attacker)
{
    PressureOnMove(attacker, MOVE_PERISH_SONG, false);
}

// --- Turn bookkeeping ---

void CancelMultiTurnMoves(u8 battler)
{
    battler = Clamp(battler);
    gBattleCritters[battler].status2 &= ~(u32)(STATUS2_UPROAR | STATUS2_BIDE | STATUS2_LOCK_CONFUSE | STATUS2_MULTIPLETURNS);
    gStatuses3[battler] &= ~(u32)(STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER);
    gDisableStructs[battler].furyCutterCounter = 0;
    gDisableStructs[battler].rolloutTimer = 0;
}

bool8 WasUnableToUseMove(u8 battler)
{
    const ProtectStruct &p = gProtectStructs[Clamp(battler)];
    return p.prlzImmobility || p.confusionSelfDmg || p.targetNotAffected || p.usedImprisonedMove ||
           p.loveImmobility || p.usedDisabledMove || p.usedTauntedMove || p.flag2Unknown || p.flinchImmobility;
}

void PrepareStringBattle(u16 stringId, u8 battler)
{
    gActiveBattler = Clamp(battler);
    BtlController_EmitPrintString(BUFFER_A, stringId);
    MarkBattlerForControllerExec(gActiveBattler);
}

// --- Which player creatures faced which foe ---

static u8 PartyBit(u8 battler)
{
    u16 slot = gBattlerPartyIndexes[battler];
    return slot < PARTY_SIZE ? (u8)(1u << slot) : 0;
}

static bool FourBattlers(void)
{
    return gBattlersCount >= MAX_BATTLERS_COUNT;
}

static u8 PresentPlayerSideMask(void)
{
    u8 mask = 0;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        if (GetBattlerSide(i) == B_SIDE_PLAYER && !(gAbsentBattlerFlags & (1u << i)))
            mask |= PartyBit(i);
    return mask;
}

void ResetSentCrittersToOpponentValue(void)
{
    gSentCrittersToOpponent[0] = 0;
    gSentCrittersToOpponent[1] = 0;
    u8 mask = PartyBit(0);
    if (FourBattlers())
        mask |= PartyBit(2);
    gSentCrittersToOpponent[0] = mask;
    if (FourBattlers())
        gSentCrittersToOpponent[1] = mask;
}

void OpponentSwitchInResetSentCrittersToOpponentValue(u8 battler)
{
    battler = Clamp(battler);
    if (GetBattlerSide(battler) != B_SIDE_OPPONENT)
        return;
    u8 flank = (GetBattlerPosition(battler) & BIT_FLANK) >> 1;
    gSentCrittersToOpponent[flank] = PresentPlayerSideMask();
}

void UpdateSentCrittersToOpponentValue(u8 battler)
{
    battler = Clamp(battler);
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        OpponentSwitchInResetSentCrittersToOpponentValue(battler);
        return;
    }
    gSentCrittersToOpponent[0] |= PartyBit(battler);
    if (FourBattlers())
        gSentCrittersToOpponent[1] |= PartyBit(battler);
}

#define FRIENDSHIP_FAINT_LEVEL_GAP 30

void AdjustFriendshipOnBattleFaint(u8 battler)
{
    battler = Clamp(battler);
    u8 opponentLevel = gBattleCritters[GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT) % MAX_BATTLERS_COUNT].level;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        u8 right = gBattleCritters[GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) % MAX_BATTLERS_COUNT].level;
        if (right > opponentLevel)
            opponentLevel = right;
    }
    u16 slot = gBattlerPartyIndexes[battler];
    if (slot >= PARTY_SIZE)
        return;
    u8 level = gBattleCritters[battler].level;
    bool large = opponentLevel >= level && opponentLevel - level >= FRIENDSHIP_FAINT_LEVEL_GAP;
    AdjustFriendship(&gPlayerParty[slot], large ? FRIENDSHIP_EVENT_FAINT_LARGE : FRIENDSHIP_EVENT_FAINT_SMALL);
}

// --- Placeholders for the rules still to come ---

void TryClearRageStatuses(void)
{
    FieldPlaceholderCalled("TryClearRageStatuses");
}

void ClearFuryCutterDestinyBondGrudge(u8 battler)
{
    (void)battler;
    FieldPlaceholderCalled("ClearFuryCutterDestinyBondGrudge");
}

u8 GetMoveTarget(u16 move, u8 setTarget)
{
    (void)move;
    (void)setTarget;
    FieldPlaceholderCalled("GetMoveTarget");
    return gBattleStruct != nullptr ? gBattleStruct->moveTarget[Clamp(gBattlerAttacker)] : 0;
}

// --- End of turn ---

#include "battle/battle_main.h"
#include "battle/battle_message.h"

#define ENDTURN_ORDER 0
#define ENDTURN_REFLECT 1
#define ENDTURN_LIGHT_SCREEN 2
#define ENDTURN_MIST 3
#define ENDTURN_SAFEGUARD 4
#define ENDTURN_WISH 5
#define ENDTURN_RAIN 6
#define ENDTURN_SANDSTORM 7
#define ENDTURN_SUN 8
#define ENDTURN_HAIL 9
#define ENDTURN_FIELD_COUNT 10

#define ENDTURN_INGRAIN 0
#define ENDTURN_ABILITIES 1
#define ENDTURN_ITEMS1 2
#define ENDTURN_LEECH_SEED 3
#define ENDTURN_POISON 4
#define ENDTURN_BAD_POISON 5
#define ENDTURN_BURN 6
#define ENDTURN_NIGHTMARES 7
#define ENDTURN_CURSE 8
#define ENDTURN_WRAP 9
#define ENDTURN_UPROAR 10
#define ENDTURN_THRASH 11
#define ENDTURN_DISABLE 12
#define ENDTURN_ENCORE 13
#define ENDTURN_LOCK_ON 14
#define ENDTURN_CHARGE 15
#define ENDTURN_TAUNT 16
#define ENDTURN_YAWN 17
#define ENDTURN_ITEMS2 18
#define ENDTURN_BATTLER_COUNT 19

#define MOVE_REFLECT 115
#define MOVE_LIGHT_SCREEN 113
#define MOVE_MIST 54
#define MOVE_DOOM_DESIRE 248
#define ABILITY_SOUND_BLOCK 43
#define ABILITY_SLEEPLESS_A 15
#define ABILITY_SLEEPLESS_B 72
#define WEATHER_RAIN_ANY 0x7
#define WEATHER_RAIN_DOWNPOUR 0x2
#define WEATHER_RAIN_PERMANENT 0x4
#define WEATHER_SANDSTORM_ANY 0x18
#define WEATHER_SANDSTORM_TEMPORARY 0x8
#define WEATHER_SANDSTORM_PERMANENT 0x10
#define WEATHER_SUN_TEMPORARY 0x20
#define WEATHER_SUN_PERMANENT 0x40
#define WEATHER_HAIL 0x80
#define B_ANIM_SANDSTORM_CONTINUES 12
#define B_ANIM_HAIL_CONTINUES 13
#define STATUS1_TOXIC_TURN 0x100
#define STATUS2_UPROAR_TURN 0x10
#define STATUS2_LOCK_CONFUSE_TURN 0x400
#define STATUS2_WRAPPED_TURN 0x2000
#define STATUS3_LOCK_ON_TURN 0x8
#define STATUS3_YAWN_TURN 0x800
#define MOVE_EFFECT_THRASH_CONFUSION (MOVE_EFFECT_CONFUSION | MOVE_EFFECT_AFFECTS_USER)
#define ABILITYEFFECT_ENDTURN 1
#define ABILITYEFFECT_FORECAST 6
#define ABILITYEFFECT_INTIMIDATE2 9
#define ABILITYEFFECT_TRACE 11
#define ITEMEFFECT_NORMAL 1

static bool8 sUproarWakeUpForTest;

bool8 UproarWakeUpCheck(u8 battler)
{
    (void)battler;
    FieldPlaceholderCalled("UproarWakeUpCheck");
    return sUproarWakeUpForTest;
}

void SetUproarWakeUpForTest(bool8 awake)
{
    sUproarWakeUpForTest = awake;
}

static bool Absent(u8 battler)
{
    return (gAbsentBattlerFlags & (1u << Clamp(battler))) != 0;
}

static u8 BattlersCount(void)
{
    return gBattlersCount <= MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
}

static void PutEndTurnMoveEntry(u16 move)
{
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_BUFF_MOVE;
    gBattleTextBuff1[2] = (u8)move;
    gBattleTextBuff1[3] = (u8)(move >> 8);
    gBattleTextBuff1[4] = B_BUFF_EOS;
}

static void StartScript(const u8 *label)
{
    BattleScriptExecute(PcAddrOf(label));
}

// A fraction of the max HP, at least 1.
static s32 HpPart(u8 battler, u32 divisor)
{
    s32 part = gBattleCritters[battler].maxHP / divisor;
    return part != 0 ? part : 1;
}

static void SendEndTurnStatus1(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &gBattleCritters[battler].status1);
    MarkBattlerForControllerExec(battler);
}

// One side's timer of reflect, light screen, mist or safeguard; TRUE when
// it ran out and started its script.
static bool SideTimerRanOut(u8 side, u8 state)
{
    SideTimer &t = gSideTimers[side];
    u8 *timer;
    u16 status;
    switch (state)
    {
    case ENDTURN_REFLECT:
        gActiveBattler = gBattlerAttacker = t.reflectBattlerId;
        timer = &t.reflectTimer;
        status = SIDE_STATUS_REFLECT;
        break;
    case ENDTURN_LIGHT_SCREEN:
        gActiveBattler = gBattlerAttacker = t.lightscreenBattlerId;
        timer = &t.lightscreenTimer;
        status = SIDE_STATUS_LIGHTSCREEN;
        break;
    case ENDTURN_MIST:
        gActiveBattler = gBattlerAttacker = t.mistBattlerId;
        timer = &t.mistTimer;
        status = SIDE_STATUS_MIST;
        break;
    default:
        gActiveBattler = gBattlerAttacker = t.safeguardBattlerId;
        timer = &t.safeguardTimer;
        status = SIDE_STATUS_SAFEGUARD;
        break;
    }
    // Mist counts its timer down whether or not its bit is set.
    bool active = state == ENDTURN_MIST ? *timer != 0 : (gSideStatuses[side] & status) != 0;
    if (!active || --*timer != 0)
        return false;
    gSideStatuses[side] &= (u16)~status;
    switch (state)
    {
    case ENDTURN_REFLECT:
        // The shared expiry script reads the chooser: the side, as for the
        // other two screens.
        gBattleCommunication[5] = side;
        PutEndTurnMoveEntry(MOVE_REFLECT);
        StartScript(BattleScript_SideStatusWoreOff);
        break;
    case ENDTURN_LIGHT_SCREEN:
        gBattleCommunication[5] = side;
        PutEndTurnMoveEntry(MOVE_LIGHT_SCREEN);
        StartScript(BattleScript_SideStatusWoreOff);
        break;
    case ENDTURN_MIST:
        gBattleCommunication[5] = side;
        PutEndTurnMoveEntry(MOVE_MIST);
        StartScript(BattleScript_SideStatusWoreOff);
        break;
    default:
        StartScript(BattleScript_SafeguardEnds);
        break;
    }
    return true;
}

static bool WeatherEnds(void)
{
    return --gWishFutureKnock.weatherDuration == 0;
}

u8 DoFieldEndTurnEffects(void)
{
    BattleStruct *bs = gBattleStruct;
    u8 count = BattlersCount();
    u8 first = 0;
    while (first < count && Absent(first))
        first++;
    // With every battler absent both are the battler count.
    gBattlerAttacker = gBattlerTarget = first < count ? first : gBattlersCount;
    while (bs->turnCountersTracker < ENDTURN_FIELD_COUNT)
    {
        switch (bs->turnCountersTracker)
        {
        case ENDTURN_ORDER:
            for (u8 i = 0; i < count; i++)
                gBattlerByTurnOrder[i] = i;
            for (u8 i = 0; count != 0 && i < count - 1; i++)
                for (u8 j = (u8)(i + 1); j < count; j++)
                    if (GetWhoStrikesFirst(gBattlerByTurnOrder[i], gBattlerByTurnOrder[j], FALSE) != 0)
                        SwapTurnOrder(i, j);
            bs->turnSideTracker = 0;
            bs->turnCountersTracker++;
            break;
        case ENDTURN_REFLECT:
        case ENDTURN_LIGHT_SCREEN:
        case ENDTURN_MIST:
        case ENDTURN_SAFEGUARD:
            while (bs->turnSideTracker < NUM_BATTLE_SIDES)
            {
                u8 side = bs->turnSideTracker++;
                if (SideTimerRanOut(side, bs->turnCountersTracker))
                    return TRUE;
            }
            bs->turnSideTracker = 0;
            bs->turnCountersTracker++;
            break;
        case ENDTURN_WISH:
            while (bs->turnSideTracker < count)
            {
                u8 b = gBattlerByTurnOrder[bs->turnSideTracker] % MAX_BATTLERS_COUNT;
                gActiveBattler = b;
                bs->turnSideTracker++;
                if (gWishFutureKnock.wishCounter[b] != 0 && --gWishFutureKnock.wishCounter[b] == 0 &&
                    gBattleCritters[b].hp != 0)
                {
                    gBattlerTarget = b;
                    StartScript(BattleScript_WishComesTrue);
                    return TRUE;
                }
            }
            bs->turnCountersTracker++;
            break;
        case ENDTURN_RAIN:
            bs->turnCountersTracker++;
            if (gBattleWeather & WEATHER_RAIN_ANY)
            {
                if (!(gBattleWeather & WEATHER_RAIN_PERMANENT) && WeatherEnds())
                {
                    gBattleWeather &= ~(B_WEATHER_RAIN_TEMPORARY | WEATHER_RAIN_DOWNPOUR);
                    gBattleCommunication[5] = 2;
                }
                else
                {
                    gBattleCommunication[5] = (gBattleWeather & WEATHER_RAIN_DOWNPOUR) ? 1 : 0;
                }
                StartScript(BattleScript_RainContinuesOrEnds);
                return TRUE;
            }
            break;
        case ENDTURN_SANDSTORM:
            bs->turnCountersTracker++;
            if (gBattleWeather & WEATHER_SANDSTORM_ANY)
            {
                if (!(gBattleWeather & WEATHER_SANDSTORM_PERMANENT) && WeatherEnds())
                {
                    gBattleWeather &= ~WEATHER_SANDSTORM_TEMPORARY;
                    StartScript(BattleScript_SandStormHailEnds);
                }
                else
                {
                    StartScript(BattleScript_DamagingWeatherContinues);
                }
                gBattleScripting.animArg1 = B_ANIM_SANDSTORM_CONTINUES;
                gBattleCommunication[5] = 0;
                return TRUE;
            }
            break;
        case ENDTURN_SUN:
            bs->turnCountersTracker++;
            if (gBattleWeather & B_WEATHER_SUN)
            {
                if (!(gBattleWeather & WEATHER_SUN_PERMANENT) && WeatherEnds())
                {
                    gBattleWeather &= ~WEATHER_SUN_TEMPORARY;
                    StartScript(BattleScript_SunlightFaded);
                }
                else
                {
                    StartScript(BattleScript_SunlightContinues);
                }
                return TRUE;
            }
            break;
        case ENDTURN_HAIL:
            bs->turnCountersTracker++;
            if (gBattleWeather & WEATHER_HAIL)
            {
                if (WeatherEnds())
                {
                    gBattleWeather &= ~WEATHER_HAIL;
                    StartScript(BattleScript_SandStormHailEnds);
                }
                else
                {
                    StartScript(BattleScript_DamagingWeatherContinues);
                }
                gBattleScripting.animArg1 = B_ANIM_HAIL_CONTINUES;
                gBattleCommunication[5] = 1;
                return TRUE;
            }
            break;
        default:
            bs->turnCountersTracker = ENDTURN_FIELD_COUNT;
            break;
        }
    }
    return FALSE;
}

// The uproar of b: wakes one sleeper a call (2), else counts its turns down
// and prints them (1).
static u8 UproarTurn(u8 b)
{
    for (u8 s = 0; s < BattlersCount(); s++)
    {
        BattleCritter &sleeper = gBattleCritters[s];
        if ((sleeper.status1 & STATUS1_SLEEP) && sleeper.ability != ABILITY_SOUND_BLOCK)
        {
            gBattlerAttacker = s;
            sleeper.status1 &= ~STATUS1_SLEEP;
            sleeper.status2 &= ~STATUS2_NIGHTMARE;
            gBattleCommunication[5] = 1;
            StartScript(BattleScript_CritterWokeUpInUproar);
            SendEndTurnStatus1(s);
            return 2;
        }
    }
    gBattlerAttacker = b;
    BattleCritter &mon = gBattleCritters[b];
    mon.status2 -= STATUS2_UPROAR_TURN;
    if (WasUnableToUseMove(b))
    {
        CancelMultiTurnMoves(b);
        gBattleCommunication[5] = 1;
    }
    else if (mon.status2 & STATUS2_UPROAR)
    {
        mon.status2 |= STATUS2_MULTIPLETURNS;
        gBattleCommunication[5] = 0;
    }
    else
    {
        CancelMultiTurnMoves(b);
        gBattleCommunication[5] = 1;
    }
    StartScript(BattleScript_PrintUproarOverTurns);
    return 1;
}

// The rampage lock of b: 1 when its turns ran out (a script started when it
// got confused), 0 when nothing happened.
static u8 ThrashTurn(u8 b)
{
    BattleCritter &mon = gBattleCritters[b];
    mon.status2 -= STATUS2_LOCK_CONFUSE_TURN;
    if (WasUnableToUseMove(b))
    {
        CancelMultiTurnMoves(b);
        return 0;
    }
    if ((mon.status2 & STATUS2_LOCK_CONFUSE) || !(mon.status2 & STATUS2_MULTIPLETURNS))
        return 0;
    mon.status2 &= ~STATUS2_MULTIPLETURNS;
    if (!(mon.status2 & STATUS2_CONFUSION))
    {
        // The effect is applied outside a script: whatever it pushes or
        // moves is put back, so no stale return position is left behind.
        BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
        u8 size = stack->size;
        PcAddr position = gBattlescriptCurrInstr;
        gBattleCommunication[3] = MOVE_EFFECT_THRASH_CONFUSION;
        SetMoveEffect(TRUE, 0);
        stack->size = size;
        gBattlescriptCurrInstr = position;
        if (mon.status2 & STATUS2_CONFUSION)
            StartScript(BattleScript_ThrashConfuses);
    }
    return 1;
}

// The yawn of b: TRUE when it fell asleep (its script started).
static bool YawnTurn(u8 b)
{
    BattleCritter &mon = gBattleCritters[b];
    gStatuses3[b] -= STATUS3_YAWN_TURN;
    if ((gStatuses3[b] & STATUS3_YAWN) || (mon.status1 & 0xFF) || mon.ability == ABILITY_SLEEPLESS_B ||
        mon.ability == ABILITY_SLEEPLESS_A || UproarWakeUpCheck(b))
        return false;
    CancelMultiTurnMoves(b);
    mon.status1 |= 2 + (Random() & 3);
    SendEndTurnStatus1(b);
    gEffectBattler = b;
    StartScript(BattleScript_YawnMakesAsleep);
    return true;
}

// One state of b; 0 nothing started, else the value to return.
static u8 BattlerEndTurnState(u8 state, u8 b)
{
    BattleCritter &mon = gBattleCritters[b];
    DisableStruct &disable = gDisableStructs[b];
    u32 &status3 = gStatuses3[b];
    switch (state)
    {
    case ENDTURN_INGRAIN:
        if ((status3 & STATUS3_ROOTED) && mon.hp < mon.maxHP && mon.hp != 0)
        {
            gBattleMoveDamage = -(s32)(mon.maxHP / 16);
            if (gBattleMoveDamage == 0)
                gBattleMoveDamage = -1;
            StartScript(BattleScript_IngrainTurnHeal);
            return 1;
        }
        return 0;
    case ENDTURN_ABILITIES:
        return AbilityBattleEffects(ABILITYEFFECT_ENDTURN, b, 0, 0, 0) != 0 ? 1 : 0;
    case ENDTURN_ITEMS1:
        return ItemBattleEffects(ITEMEFFECT_NORMAL, b, FALSE) != 0 ? 1 : 0;
    case ENDTURN_ITEMS2:
        return ItemBattleEffects(ITEMEFFECT_NORMAL, b, TRUE) != 0 ? 1 : 0;
    case ENDTURN_LEECH_SEED:
    {
        u8 seeder = status3 & STATUS3_LEECHSEED_BATTLER;
        if ((status3 & STATUS3_LEECHSEED) && gBattleCritters[seeder].hp != 0 && mon.hp != 0)
        {
            gBattlerTarget = seeder;
            gBattleScripting.animArg1 = seeder;
            gBattleScripting.animArg2 = b;
            gBattleMoveDamage = HpPart(b, 8);
            StartScript(BattleScript_LeechSeedTurnDrain);
            return 1;
        }
        return 0;
    }
    case ENDTURN_POISON:
        if ((mon.status1 & STATUS1_POISON) && mon.hp != 0)
        {
            gBattleMoveDamage = HpPart(b, 8);
            StartScript(BattleScript_PoisonTurnDmg);
            return 1;
        }
        return 0;
    case ENDTURN_BAD_POISON:
        if ((mon.status1 & STATUS1_TOXIC_POISON) && mon.hp != 0)
        {
            if ((mon.status1 & STATUS1_TOXIC_COUNTER) != STATUS1_TOXIC_COUNTER)
                mon.status1 += STATUS1_TOXIC_TURN;
            gBattleMoveDamage = HpPart(b, 16) * (s32)((mon.status1 & STATUS1_TOXIC_COUNTER) >> 8);
            StartScript(BattleScript_PoisonTurnDmg);
            return 1;
        }
        return 0;
    case ENDTURN_BURN:
        if ((mon.status1 & STATUS1_BURN) && mon.hp != 0)
        {
            gBattleMoveDamage = HpPart(b, 8);
            StartScript(BattleScript_BurnTurnDmg);
            return 1;
        }
        return 0;
    case ENDTURN_NIGHTMARES:
        if ((mon.status2 & STATUS2_NIGHTMARE) && mon.hp != 0)
        {
            if (mon.status1 & STATUS1_SLEEP)
            {
                gBattleMoveDamage = HpPart(b, 4);
                StartScript(BattleScript_NightmareTurnDmg);
                return 1;
            }
            mon.status2 &= ~STATUS2_NIGHTMARE;
        }
        return 0;
    case ENDTURN_CURSE:
        if ((mon.status2 & STATUS2_CURSED) && mon.hp != 0)
        {
            gBattleMoveDamage = HpPart(b, 4);
            StartScript(BattleScript_CurseTurnDmg);
            return 1;
        }
        return 0;
    case ENDTURN_WRAP:
        if ((mon.status2 & STATUS2_WRAPPED) && mon.hp != 0)
        {
            mon.status2 -= STATUS2_WRAPPED_TURN;
            const u8 *wrapped = &gBattleStruct->wrappedMove[b * 2];
            PutEndTurnMoveEntry((u16)(wrapped[0] | wrapped[1] << 8));
            if (mon.status2 & STATUS2_WRAPPED)
            {
                gBattleScripting.animArg1 = wrapped[0];
                gBattleScripting.animArg2 = wrapped[1];
                gBattleMoveDamage = HpPart(b, 16);
                StartScript(BattleScript_WrapTurnDmg);
            }
            else
            {
                StartScript(BattleScript_WrapEnds);
            }
            return 1;
        }
        return 0;
    case ENDTURN_UPROAR:
        return (mon.status2 & STATUS2_UPROAR) ? UproarTurn(b) : 0;
    case ENDTURN_THRASH:
        return (mon.status2 & STATUS2_LOCK_CONFUSE) ? ThrashTurn(b) : 0;
    case ENDTURN_DISABLE:
        if (disable.disableTimer != 0)
        {
            u8 slot = 0;
            while (slot < MAX_CRITTER_MOVES && mon.moves[slot] != disable.disabledMove)
                slot++;
            if (slot == MAX_CRITTER_MOVES)
            {
                disable.disableTimer = 0;
                disable.disabledMove = 0;
            }
            else if (--disable.disableTimer == 0)
            {
                disable.disabledMove = 0;
                StartScript(BattleScript_DisabledNoMore);
                return 1;
            }
        }
        return 0;
    case ENDTURN_ENCORE:
        if (disable.encoreTimer != 0)
        {
            u8 slot = disable.encoredMovePos % MAX_CRITTER_MOVES;
            if (mon.moves[slot] != disable.encoredMove)
            {
                disable.encoreTimer = 0;
                disable.encoredMove = 0;
            }
            else if (--disable.encoreTimer == 0 || mon.pp[slot] == 0)
            {
                disable.encoreTimer = 0;
                disable.encoredMove = 0;
                StartScript(BattleScript_EncoredNoMore);
                return 1;
            }
        }
        return 0;
    case ENDTURN_LOCK_ON:
        if (status3 & STATUS3_ALWAYS_HITS)
            status3 -= STATUS3_LOCK_ON_TURN;
        return 0;
    case ENDTURN_CHARGE:
        if (disable.chargeTimer != 0 && --disable.chargeTimer == 0)
            status3 &= ~STATUS3_CHARGED_UP;
        return 0;
    case ENDTURN_TAUNT:
        if (disable.tauntTimer != 0)
            disable.tauntTimer--;
        return 0;
    case ENDTURN_YAWN:
        return (status3 & STATUS3_YAWN) && YawnTurn(b) ? 1 : 0;
    default:
        return 0;
    }
}

u8 DoBattlerEndTurnEffects(void)
{
    BattleStruct *bs = gBattleStruct;
    gHitMarker |= HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE;
    while (bs->turnEffectsBattlerId < BattlersCount() && bs->turnEffectsTracker <= ENDTURN_BATTLER_COUNT)
    {
        u8 b = gBattlerByTurnOrder[bs->turnEffectsBattlerId] % MAX_BATTLERS_COUNT;
        gActiveBattler = gBattlerAttacker = b;
        if (Absent(b))
        {
            bs->turnEffectsBattlerId++;
            continue;
        }
        u8 state = bs->turnEffectsTracker;
        if (state == ENDTURN_BATTLER_COUNT)
        {
            bs->turnEffectsTracker = 0;
            bs->turnEffectsBattlerId++;
            continue;
        }
        // An uproar's wake-up keeps the state, so the next call wakes the
        // next sleeper.
        u8 result = BattlerEndTurnState(state, b);
        if (result != 2)
            bs->turnEffectsTracker++;
        if (result != 0)
            return result;
    }
    gHitMarker &= ~(HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE);
    return 0;
}

bool8 HandleFaintedCritterActions(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        return FALSE;
    BattleStruct *bs = gBattleStruct;
    u8 count = BattlersCount();
    // Each pass moves the state on or returns; the states only go forward
    // apart from the loops over the battlers, which end at the count.
    for (;;)
    {
        switch (bs->faintedActionsState)
        {
        case 0:
            bs->faintedActionsBattlerId = 0;
            bs->faintedActionsState = 1;
            for (u8 i = 0; i < count; i++)
                if (Absent(i) && !HasNoCrittersToSwitch(i, 6, 6))
                    gAbsentBattlerFlags &= (u8) ~(1u << i);
            break;
        case 1:
            for (u8 i = bs->faintedActionsBattlerId; i < count; i++)
            {
                bs->faintedActionsBattlerId = i;
                u8 slotBit = (u8)(1u << (gBattlerPartyIndexes[i] % PARTY_SIZE));
                if (gBattleCritters[i].hp == 0 && !(bs->givenExpCritters & slotBit) && !Absent(i))
                {
                    gBattlerTarget = gBattlerFainted = i;
                    StartScript(BattleScript_GiveExp);
                    bs->faintedActionsState = 2;
                    return TRUE;
                }
            }
            bs->faintedActionsState = 4;
            bs->faintedActionsBattlerId = 0;
            break;
        case 2:
            OpponentSwitchInResetSentCrittersToOpponentValue(gBattlerFainted);
            if (++bs->faintedActionsBattlerId >= count)
            {
                bs->faintedActionsState = 4;
                bs->faintedActionsBattlerId = 0;
            }
            else
            {
                bs->faintedActionsState = 1;
            }
            break;
        case 3:
            bs->faintedActionsState = 4;
            bs->faintedActionsBattlerId = 0;
            break;
        case 4:
        {
            u8 i = bs->faintedActionsBattlerId;
            for (; i < count; i++)
            {
                bs->faintedActionsBattlerId = i;
                if (gBattleCritters[i].hp == 0 && !Absent(i))
                {
                    gBattlerTarget = gBattlerFainted = i;
                    StartScript(BattleScript_HandleFaintedCritter);
                    bs->faintedActionsState = 5;
                    return TRUE;
                }
            }
            gBattlerTarget = gBattlerFainted = bs->faintedActionsBattlerId;
            bs->faintedActionsState = 6;
            break;
        }
        case 5:
            if (++bs->faintedActionsBattlerId >= count)
                bs->faintedActionsState = 6;
            else
                bs->faintedActionsState = 4;
            break;
        case 6:
            if (AbilityBattleEffects(ABILITYEFFECT_INTIMIDATE2, 0, 0, 0, 0) != 0 ||
                AbilityBattleEffects(ABILITYEFFECT_TRACE, 0, 0, 0, 0) != 0 ||
                ItemBattleEffects(ITEMEFFECT_NORMAL, 0, TRUE) != 0 ||
                AbilityBattleEffects(ABILITYEFFECT_FORECAST, 0, 0, 0, 0) != 0)
                return TRUE;
            bs->faintedActionsState = 7;
            return FALSE;
        default:
            return FALSE;
        }
    }
}

bool8 HandleWishPerishSongOnTurnEnd(void)
{
    BattleStruct *bs = gBattleStruct;
    u8 count = BattlersCount();
    gHitMarker |= HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE;
    if (bs->wishPerishSongState == 0)
    {
        u8 last = gActiveBattler;
        for (u8 i = bs->wishPerishSongBattlerId; i < count; i++)
        {
            last = i;
            bs->wishPerishSongBattlerId = (u8)(i + 1);
            if (Absent(i))
                continue;
            if (gWishFutureKnock.futureSightCounter[i] != 0 && --gWishFutureKnock.futureSightCounter[i] == 0 &&
                gBattleCritters[i].hp != 0)
            {
                u16 move = gWishFutureKnock.futureSightMove[i];
                gActiveBattler = gBattlerTarget = i;
                gBattlerAttacker = gWishFutureKnock.futureSightAttacker[i];
                gBattleMoveDamage = gWishFutureKnock.futureSightDmg[i];
                gSpecialStatuses[i].dmg = 0xFFFF;
                PutEndTurnMoveEntry(move);
                gBattleCommunication[5] = move == MOVE_DOOM_DESIRE ? 0 : 1;
                StartScript(BattleScript_CritterTookFutureAttack);
                return TRUE;
            }
        }
        gActiveBattler = last;
        bs->wishPerishSongState = 1;
        bs->wishPerishSongBattlerId = 0;
    }
    if (bs->wishPerishSongState == 1)
    {
        u8 last = gActiveBattler;
        for (u8 i = bs->wishPerishSongBattlerId; i < count; i++)
        {
            u8 b = gBattlerByTurnOrder[i] % MAX_BATTLERS_COUNT;
            last = b;
            bs->wishPerishSongBattlerId = (u8)(i + 1);
            if (Absent(b) || !(gStatuses3[b] & STATUS3_PERISH_SONG))
                continue;
            gActiveBattler = gBattlerAttacker = b;
            DisableStruct &disable = gDisableStructs[b];
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_BUFF_NUMBER;
            gBattleTextBuff1[2] = 1;
            gBattleTextBuff1[3] = 1;
            gBattleTextBuff1[4] = disable.perishSongTimer;
            gBattleTextBuff1[5] = B_BUFF_EOS;
            if (disable.perishSongTimer != 0)
            {
                disable.perishSongTimer--;
                StartScript(BattleScript_PerishSongCountGoesDown);
            }
            else
            {
                gStatuses3[b] &= ~STATUS3_PERISH_SONG;
                gBattleMoveDamage = gBattleCritters[b].hp;
                StartScript(BattleScript_PerishSongTakesLife);
            }
            return TRUE;
        }
        gActiveBattler = gBattlerAttacker = last;
    }
    gHitMarker &= ~(HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE);
    return FALSE;
}

// --- Placeholder: the battle's low-HP music ---

// --- Placeholders of the attack pipeline ---

u8 AtkCanceller_UnableToUseMove(void)
{
    FieldPlaceholderCalled("AtkCanceller_UnableToUseMove");
    return 0;
}

u8 IsCritterDisobedient(void)
{
    FieldPlaceholderCalled("IsCritterDisobedient");
    return 0;
}

u8 AttacksThisTurn(u8 battler, u16 move)
{
    (void)battler;
    (void)move;
    FieldPlaceholderCalled("AttacksThisTurn");
    return 2;
}

void TrySetDestinyBondToHappen(void)
{
    FieldPlaceholderCalled("TrySetDestinyBondToHappen");
}
