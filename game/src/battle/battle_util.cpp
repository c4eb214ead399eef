// The battle engine's rule helpers: which moves a battler can choose and the
// refusal of a forbidden one, the pressure ability's PP cost, multi-turn
// moves, the record of which creatures faced which foe, the friendship
// change on fainting, the end-of-turn steps, the move canceller, target
// choice, obedience and switch availability, the ability effects and weather
// forms, and the held item effects.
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
            if (AbilityBattleEffects(ABILITYEFFECT_INTIMIDATE1, 0, 0, 0, 0) != 0 ||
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

// --- Shared helpers of the rules below ---

#include "battle/battle_ai_script_commands.h"
#include "critter/battle_critter.h"
#include "field/field_weather.h"
#include "script/event_data.h"
#include "system/util.h"

#define MULTISTRING_CHOOSER 5
#define MOVE_EFFECT_BYTE 3
#define HITMARKER_OTHER_MOVE_USED 0x200000
#define STRINGID_ITEM_STAT_RAISE_A 209
#define STRINGID_ITEM_STAT_RAISE_B 210

static const BattleMove *MoveOf(u16 move)
{
    static const BattleMove kNone = {};
    return move < MOVES_COUNT ? &gBattleMoves[move] : &kNone;
}

static PcAddr Label(const u8 *label)
{
    return BattleScriptLabel(label);
}

static void JumpToScript(const u8 *label)
{
    gBattlescriptCurrInstr = Label(label);
}

static void InsertScript(const u8 *label)
{
    BattleScriptPushCursor();
    gBattlescriptCurrInstr = Label(label);
}

static void SendStatus1(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &gBattleCritters[battler].status1);
    MarkBattlerForControllerExec(battler);
}

static bool InRange(u8 battler)
{
    return battler < BattlersCount();
}

// The party creature behind a battler.
static Critter *PartyCritterOf(u8 battler)
{
    u16 slot = gBattlerPartyIndexes[Clamp(battler)];
    if (slot >= PARTY_SIZE)
        slot = 0;
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[slot] : &gEnemyParty[slot];
}

// A status condition's name into a text buffer: up to its end mark, within
// both the object and the buffer, always ended.
static void CopyConditionText(u8 *dest, const u8 *text)
{
    u32 n = 0;
    while (n + 1 < TEXT_BUFF_ARRAY_COUNT && n < STATUS_CONDITION_TEXT_CAPACITY && text[n] != B_BUFF_EOS)
    {
        dest[n] = text[n];
        n++;
    }
    dest[n] = B_BUFF_EOS;
}

static s32 AtLeastOne(s32 value)
{
    return value != 0 ? value : 1;
}

// The damage a battler does to itself in confusion or disobedience.
static s32 SelfHitDamage(u8 battler)
{
    BattleCritter *mon = &gBattleCritters[battler];
    return CalculateBaseDamage(mon, mon, 1, 0, 40, 0, battler, battler);
}

// --- The move canceller ---

static bool8 sUproarWakeUpForTest;

#define CANCELLER_FLAGS 0
#define CANCELLER_ASLEEP 1
#define CANCELLER_FROZEN 2
#define CANCELLER_TRUANT 3
#define CANCELLER_RECHARGE 4
#define CANCELLER_FLINCH 5
#define CANCELLER_DISABLED 6
#define CANCELLER_TAUNTED 7
#define CANCELLER_IMPRISONED 8
#define CANCELLER_CONFUSED 9
#define CANCELLER_PARALYSED 10
#define CANCELLER_GHOST 11
#define CANCELLER_IN_LOVE 12
#define CANCELLER_BIDE 13
#define CANCELLER_THAW 14
#define CANCELLER_END 15

#define ABILITY_EARLY_WAKE 48
#define ABILITY_TRUANT 54
#define MOVE_SNORE 173
#define MOVE_SLEEP_TALK 214
#define MOVE_RAGE 99
#define MOVE_BIDE 117
#define MOVE_NO_RANDOM_OTHER 264
#define EFFECT_THAW_HIT 125
#define STATUS2_BIDE_TURN 0x100
#define BATTLE_TYPE_GHOST_UNVEILED_MASK (BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)

static bool GhostNotUnveiled(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_GHOST_UNVEILED_MASK) == BATTLE_TYPE_GHOST;
}

static bool AsleepUsable(u16 move)
{
    return move == MOVE_SNORE || move == MOVE_SLEEP_TALK;
}

// The sleep stage: 2 when the attacker woke or cannot act, 0 to go on.
static u8 CancellerAsleep(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    if (UproarWakeUpCheck(a))
    {
        mon.status1 &= ~(u32)STATUS1_SLEEP;
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        BattleScriptPushCursor();
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        JumpToScript(BattleScript_MoveUsedWokeUp);
        return 2;
    }
    u8 drop = mon.ability == ABILITY_EARLY_WAKE ? 2 : 1;
    u8 counter = mon.status1 & STATUS1_SLEEP;
    counter = counter < drop ? 0 : (u8)(counter - drop);
    mon.status1 = (mon.status1 & ~(u32)STATUS1_SLEEP) | counter;
    if (counter == 0)
    {
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        BattleScriptPushCursor();
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(BattleScript_MoveUsedWokeUp);
        return 2;
    }
    if (!AsleepUsable(gCurrentMove))
    {
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpToScript(BattleScript_MoveUsedIsAsleep);
        return 2;
    }
    return 0;
}

static u8 CancellerFrozen(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    if (Random() % 5 == 0)
    {
        mon.status1 &= ~(u32)STATUS1_FREEZE;
        BattleScriptPushCursor();
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(BattleScript_MoveUsedUnfroze);
        return 2;
    }
    if (MoveOf(gCurrentMove)->effect == EFFECT_THAW_HIT)
        return 0;
    gHitMarker |= HITMARKER_NO_ATTACKSTRING;
    JumpToScript(BattleScript_MoveUsedIsFrozen);
    return 2;
}

// A stage that stops the move: multi-turn state ends, the move is not used.
static u8 StopMove(u8 a, const u8 *label)
{
    CancelMultiTurnMoves(a);
    gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
    JumpToScript(label);
    return 1;
}

static u8 CancellerConfused(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    mon.status2--;
    if (mon.status2 & STATUS2_CONFUSION)
    {
        if (Random() & 1)
        {
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
            BattleScriptPushCursor();
        }
        else
        {
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
            gBattlerTarget = a;
            gBattleMoveDamage = SelfHitDamage(a);
            gProtectStructs[a].confusionSelfDmg = 1;
            gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        }
        JumpToScript(BattleScript_MoveUsedIsConfused);
    }
    else
    {
        BattleScriptPushCursor();
        JumpToScript(BattleScript_MoveUsedIsConfusedNoMore);
    }
    return 1;
}

static u8 CancellerInLove(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    gBattleScripting.battler = CountTrailingZeroBits((mon.status2 & STATUS2_INFATUATION) >> 16);
    if (Random() & 1)
    {
        BattleScriptPushCursor();
    }
    else
    {
        BattleScriptPush(Label(BattleScript_MoveUsedIsInLoveCantAttack));
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        gProtectStructs[a].loveImmobility = 1;
        CancelMultiTurnMoves(a);
    }
    JumpToScript(BattleScript_MoveUsedIsInLove);
    return 1;
}

static u8 CancellerBide(u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    mon.status2 -= STATUS2_BIDE_TURN;
    if (mon.status2 & STATUS2_BIDE)
    {
        JumpToScript(BattleScript_BideStoringEnergy);
    }
    else if (gTakenDmg[a] != 0)
    {
        gCurrentMove = MOVE_BIDE;
        gBattleScripting.bideDmg = gTakenDmg[a] * 2;
        gBattlerTarget = gTakenDmgByBattler[a];
        // A target past the battlers counts as absent.
        if (!InRange(gBattlerTarget) || (gAbsentBattlerFlags & (1u << gBattlerTarget)))
            gBattlerTarget = GetMoveTarget(MOVE_BIDE, 1);
        JumpToScript(BattleScript_BideAttack);
    }
    else
    {
        JumpToScript(BattleScript_BideNoEnergyToAttack);
    }
    return 1;
}

// One stage: its effect, 0 when it did not apply.
static u8 CancellerStage(u8 stage, u8 a)
{
    BattleCritter &mon = gBattleCritters[a];
    DisableStruct &disable = gDisableStructs[a];
    switch (stage)
    {
    case CANCELLER_FLAGS:
        mon.status2 &= ~(u32)STATUS2_DESTINY_BOND;
        gStatuses3[a] &= ~(u32)STATUS3_GRUDGE;
        return 0;
    case CANCELLER_ASLEEP:
        return (mon.status1 & STATUS1_SLEEP) ? CancellerAsleep(a) : 0;
    case CANCELLER_FROZEN:
        return (mon.status1 & STATUS1_FREEZE) ? CancellerFrozen(a) : 0;
    case CANCELLER_TRUANT:
        if (mon.ability != ABILITY_TRUANT || disable.truantCounter != 1)
            return 0;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        return StopMove(a, BattleScript_MoveUsedLoafingAround);
    case CANCELLER_RECHARGE:
        if (!(mon.status2 & STATUS2_RECHARGE))
            return 0;
        mon.status2 &= ~(u32)STATUS2_RECHARGE;
        disable.rechargeTimer = 0;
        return StopMove(a, BattleScript_MoveUsedMustRecharge);
    case CANCELLER_FLINCH:
        if (!(mon.status2 & STATUS2_FLINCHED))
            return 0;
        mon.status2 &= ~(u32)STATUS2_FLINCHED;
        gProtectStructs[a].flinchImmobility = 1;
        return StopMove(a, BattleScript_MoveUsedFlinched);
    case CANCELLER_DISABLED:
        if (disable.disabledMove == 0 || disable.disabledMove != gCurrentMove)
            return 0;
        gProtectStructs[a].usedDisabledMove = 1;
        gBattleScripting.battler = a;
        return StopMove(a, BattleScript_MoveUsedIsDisabled);
    case CANCELLER_TAUNTED:
        if (disable.tauntTimer == 0 || MoveOf(gCurrentMove)->power != 0)
            return 0;
        gProtectStructs[a].usedTauntedMove = 1;
        return StopMove(a, BattleScript_MoveUsedIsTaunted);
    case CANCELLER_IMPRISONED:
        if (GetImprisonedMovesCount(a, gCurrentMove) == 0)
            return 0;
        gProtectStructs[a].usedImprisonedMove = 1;
        return StopMove(a, BattleScript_MoveUsedIsImprisoned);
    case CANCELLER_CONFUSED:
        return (mon.status2 & STATUS2_CONFUSION) ? CancellerConfused(a) : 0;
    case CANCELLER_PARALYSED:
        // Full paralysis keeps the multi-turn state.
        if (!(mon.status1 & STATUS1_PARALYSIS) || (Random() & 3) != 0)
            return 0;
        gProtectStructs[a].prlzImmobility = 1;
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpToScript(BattleScript_MoveUsedIsParalyzed);
        return 1;
    case CANCELLER_GHOST:
        if (!GhostNotUnveiled())
            return 0;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpToScript(GetBattlerSide(a) == B_SIDE_PLAYER ? BattleScript_TooScaredToMove
                                                        : BattleScript_GhostGetOutGetOut);
        return 1;
    case CANCELLER_IN_LOVE:
        return (mon.status2 & STATUS2_INFATUATION) ? CancellerInLove(a) : 0;
    case CANCELLER_BIDE:
        return (mon.status2 & STATUS2_BIDE) ? CancellerBide(a) : 0;
    case CANCELLER_THAW:
        if (!(mon.status1 & STATUS1_FREEZE))
            return 0;
        if (MoveOf(gCurrentMove)->effect == EFFECT_THAW_HIT)
        {
            mon.status1 &= ~(u32)STATUS1_FREEZE;
            BattleScriptPushCursor();
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
            JumpToScript(BattleScript_MoveUsedUnfroze);
        }
        return 2;
    default:
        return 0;
    }
}

u8 AtkCanceller_UnableToUseMove(void)
{
    if (gBattleStruct == nullptr)
        return 0;
    u8 a = Clamp(gBattlerAttacker);
    u8 effect = 0;
    // The tracker also passes the stage that acted, so a script returning
    // here resumes at the next one; a value past the end does nothing.
    while (effect == 0 && gBattleStruct->atkCancellerTracker < CANCELLER_END)
    {
        effect = CancellerStage(gBattleStruct->atkCancellerTracker, a);
        gBattleStruct->atkCancellerTracker++;
    }
    if (effect == 2)
        SendStatus1(a);
    return effect;
}

bool8 UproarWakeUpCheck(u8 battler)
{
    battler = Clamp(battler);
    u8 count = BattlersCount();
    u8 i = 0;
    if (gBattleCritters[battler].ability == ABILITY_SOUND_BLOCK)
        i = count;
    while (i < count && !(gBattleCritters[i].status2 & STATUS2_UPROAR))
        i++;
    if (i >= count)
        return sUproarWakeUpForTest;
    gBattleScripting.battler = i;
    if (gBattlerTarget == 0xFF)
        gBattlerTarget = i;
    else
        gBattleCommunication[MULTISTRING_CHOOSER] = gBattlerTarget != i ? 1 : 0;
    return TRUE;
}

void SetUproarWakeUpForTest(bool8 awake)
{
    sUproarWakeUpForTest = awake;
}

void TryClearRageStatuses(void)
{
    for (u8 i = 0; i < BattlersCount(); i++)
        if ((gBattleCritters[i].status2 & STATUS2_RAGE) && gChosenMoveByBattler[i] != MOVE_RAGE)
            gBattleCritters[i].status2 &= ~(u32)STATUS2_RAGE;
}

void ClearFuryCutterDestinyBondGrudge(u8 battler)
{
    battler = Clamp(battler);
    gStatuses3[battler] &= ~(u32)STATUS3_GRUDGE;
    gDisableStructs[battler].furyCutterCounter = 0;
    gBattleCritters[battler].status2 &= ~(u32)STATUS2_DESTINY_BOND;
}

// --- Target choice, obedience and switch availability ---

#define MOVE_TARGET_SELECTED 0
#define MOVE_TARGET_DEPENDS 1
#define MOVE_TARGET_USER_OR_SELECTED 2
#define MOVE_TARGET_RANDOM 4
#define MOVE_TARGET_BOTH 8
#define MOVE_TARGET_USER 16
#define MOVE_TARGET_FOES_AND_ALLY 32
#define MOVE_TARGET_OPPONENTS_FIELD 64
#define ABILITY_MOVE_REDIRECT 31
#define TYPE_ELECTRIC_MOVE 13
#define SPECIES_EVENT_A 151
#define SPECIES_EVENT_B 410
#define FLAG_BADGE02_GET 0x821
#define FLAG_BADGE04_GET 0x823
#define FLAG_BADGE06_GET 0x825
#define FLAG_BADGE08_GET 0x827

static bool IsAbsent(u8 battler)
{
    return !InRange(battler) || (gAbsentBattlerFlags & (1u << battler));
}

// The opposing side's follow-me battler that draws the move, or 0xFF.
static u8 FollowMeTarget(u8 attacker)
{
    const SideTimer &t = gSideTimers[(GetBattlerSide(attacker) ^ BIT_SIDE) & BIT_SIDE];
    if (t.followmeTimer == 0 || t.followmeTarget >= MAX_BATTLERS_COUNT || gBattleCritters[t.followmeTarget].hp == 0)
        return 0xFF;
    return t.followmeTarget;
}

static u8 OpposingLeft(u8 attacker)
{
    return GetBattlerAtPosition((u8)((GetBattlerPosition(attacker) & BIT_SIDE) ^ BIT_SIDE));
}

static bool AnyOpponentPresent(u8 attacker)
{
    for (u8 i = 0; i < BattlersCount(); i++)
        if (i != attacker && GetBattlerSide(i) != GetBattlerSide(attacker) && !IsAbsent(i))
            return true;
    return false;
}

static u8 RandomOpponent(u16 move, u8 attacker)
{
    // With nobody to draw, the opposing left slot.
    if (!AnyOpponentPresent(attacker))
        return OpposingLeft(attacker);
    u8 target;
    do
    {
        target = (u8)(Random() % gBattlersCount);
    } while (target == attacker || GetBattlerSide(target) == GetBattlerSide(attacker) || IsAbsent(target));
    if (MoveOf(move)->type == TYPE_ELECTRIC_MOVE &&
        AbilityBattleEffects(ABILITYEFFECT_COUNT_OTHER_SIDE, attacker, ABILITY_MOVE_REDIRECT, 0, 0) != 0 &&
        gBattleCritters[target].ability != ABILITY_MOVE_REDIRECT)
    {
        target ^= BIT_FLANK;
        RecordAbilityBattle(target, gBattleCritters[Clamp(target)].ability);
        gSpecialStatuses[Clamp(target)].lightningRodRedirected = 1;
    }
    return target;
}

u8 GetMoveTarget(u16 move, u8 setTarget)
{
    u8 a = Clamp(gBattlerAttacker);
    u8 kind = setTarget != 0 ? (u8)(setTarget - 1) : MoveOf(move)->target;
    u8 target = 0;
    u8 followMe = FollowMeTarget(a);
    switch (kind)
    {
    case MOVE_TARGET_SELECTED:
        target = followMe != 0xFF ? followMe : RandomOpponent(move, a);
        break;
    case MOVE_TARGET_DEPENDS:
    case MOVE_TARGET_BOTH:
    case MOVE_TARGET_FOES_AND_ALLY:
    case MOVE_TARGET_OPPONENTS_FIELD:
        target = OpposingLeft(a);
        if (IsAbsent(target))
            target ^= BIT_FLANK;
        break;
    case MOVE_TARGET_USER_OR_SELECTED:
    case MOVE_TARGET_USER:
        target = a;
        break;
    case MOVE_TARGET_RANDOM:
        if (followMe != 0xFF)
            target = followMe;
        else if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            bool left = (Random() & 1) != 0;
            if (GetBattlerSide(a) == B_SIDE_PLAYER)
                target = GetBattlerAtPosition(left ? B_POSITION_OPPONENT_LEFT : B_POSITION_OPPONENT_LEFT + BIT_FLANK);
            else
                target = GetBattlerAtPosition(left ? 0 : BIT_FLANK);
            if (IsAbsent(target))
                target ^= BIT_FLANK;
        }
        else
            target = OpposingLeft(a);
        break;
    default:
        break;
    }
    if (gBattleStruct != nullptr)
        gBattleStruct->moveTarget[a] = target;
    return target;
}

bool8 IsBattlerModernFatefulEncounter(u8 battler)
{
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
        return TRUE;
    Critter *critter = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    if (species == SPECIES_EVENT_A || species == SPECIES_EVENT_B)
        return GetCritterData3(critter, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr) != 0;
    return TRUE;
}

static bool AnyUproar(void)
{
    for (u8 i = 0; i < BattlersCount(); i++)
        if (gBattleCritters[i].status2 & STATUS2_UPROAR)
            return true;
    return false;
}

static u8 LoafAround(void)
{
    gBattleCommunication[MULTISTRING_CHOOSER] = Random() & 3;
    JumpToScript(BattleScript_MoveUsedLoafingAround);
    return 1;
}

u8 IsCritterDisobedient(void)
{
    if (gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_CRITTERDUDE))
        return 0;
    u8 a = Clamp(gBattlerAttacker);
    if (GetBattlerSide(a) == B_SIDE_OPPONENT)
        return 0;
    BattleCritter &mon = gBattleCritters[a];
    s32 obedienceLevel = 0;
    if (IsBattlerModernFatefulEncounter(a))
    {
        if (!IsOtherTrainer(mon.otId, mon.otName) || FlagGet(FLAG_BADGE08_GET))
            return 0;
        obedienceLevel = 10;
        if (FlagGet(FLAG_BADGE02_GET))
            obedienceLevel = 30;
        if (FlagGet(FLAG_BADGE04_GET))
            obedienceLevel = 50;
        if (FlagGet(FLAG_BADGE06_GET))
            obedienceLevel = 70;
    }
    if (mon.level <= obedienceLevel)
        return 0;
    s32 spread = mon.level + obedienceLevel;
    s32 rnd = Random() & 0xFF;
    if (((spread * rnd) >> 8) < obedienceLevel)
        return 0;
    if (gCurrentMove == MOVE_RAGE)
        mon.status2 &= ~(u32)STATUS2_RAGE;
    if ((mon.status1 & STATUS1_SLEEP) && AsleepUsable(gCurrentMove))
    {
        JumpToScript(BattleScript_IgnoresWhileAsleep);
        return 1;
    }
    rnd = Random() & 0xFF;
    if (((spread * rnd) >> 8) < obedienceLevel && gCurrentMove != MOVE_NO_RANDOM_OTHER)
    {
        u8 chosenBit = gCurrMovePos < MAX_CRITTER_MOVES ? (u8)(1u << gCurrMovePos) : 0;
        u8 unusable = CheckMoveLimitations(a, chosenBit, MOVE_LIMITATIONS_ALL);
        if (unusable == 0xF)
            return LoafAround();
        do
        {
            gCurrMovePos = gChosenMovePos = Random() & 3;
        } while (unusable & (1u << gCurrMovePos));
        gCalledMove = mon.moves[gCurrMovePos];
        JumpToScript(BattleScript_IgnoresAndUsesRandomMove);
        gBattlerTarget = GetMoveTarget(gCalledMove, 0);
        gHitMarker |= HITMARKER_OTHER_MOVE_USED;
        return 2;
    }
    s32 gap = (u8)(mon.level - obedienceLevel);
    rnd = Random() & 0xFF;
    if (rnd < gap && (mon.status1 & 0xFF) == 0 && mon.ability != ABILITY_SLEEPLESS_B &&
        mon.ability != ABILITY_SLEEPLESS_A && !AnyUproar())
    {
        JumpToScript(BattleScript_IgnoresAndFallsAsleep);
        return 1;
    }
    rnd -= gap;
    if (rnd < gap)
    {
        gBattleMoveDamage = SelfHitDamage(a);
        gBattlerTarget = a;
        JumpToScript(BattleScript_IgnoresAndHitsItself);
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        return 2;
    }
    return LoafAround();
}

static bool CanBeSentIn(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0 && species != SPECIES_NONE &&
           species != SPECIES_EGG;
}

static u8 sNoCrittersToSwitchForTest;

void SetNoCrittersToSwitchForTest(u8 battlerMask)
{
    sNoCrittersToSwitchForTest = battlerMask;
}

bool8 HasNoCrittersToSwitch(u8 battler, u8 partyIdBattlerOn1, u8 partyIdBattlerOn2)
{
    if (sNoCrittersToSwitchForTest != 0)
        return battler < MAX_BATTLERS_COUNT && (sNoCrittersToSwitchForTest & (1u << battler)) ? TRUE : FALSE;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
        return FALSE;
    battler = Clamp(battler);
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // A flank past the second counts as the second.
        u8 flank = GetLinkTrainerFlankId(GetBattlerMultiplayerId(battler)) ? 1 : 0;
        for (u8 i = (u8)(flank * 3); i < flank * 3 + 3; i++)
            if (CanBeSentIn(&party[i]))
                return FALSE;
        return TRUE;
    }
    u8 id1, id2;
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        id1 = Clamp(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
        id2 = Clamp(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT + BIT_FLANK));
    }
    else
    {
        id1 = Clamp(GetBattlerAtPosition(0));
        id2 = Clamp(GetBattlerAtPosition(BIT_FLANK));
    }
    if (partyIdBattlerOn1 == PARTY_SIZE)
        partyIdBattlerOn1 = (u8)gBattlerPartyIndexes[id1];
    if (partyIdBattlerOn2 == PARTY_SIZE)
        partyIdBattlerOn2 = (u8)gBattlerPartyIndexes[id2];
    u8 into1 = gBattleStruct != nullptr ? gBattleStruct->critterToSwitchIntoId[id1] : PARTY_SIZE;
    u8 into2 = gBattleStruct != nullptr ? gBattleStruct->critterToSwitchIntoId[id2] : PARTY_SIZE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (CanBeSentIn(&party[i]) && i != partyIdBattlerOn1 && i != partyIdBattlerOn2 && i != into1 && i != into2)
            return FALSE;
    }
    return TRUE;
}

// --- Ability effects ---

PC_ASSET_DATA(u16, sSoundMovesTable, SOUND_MOVES_TABLE_COUNT);
PC_ASSET_DATA(u8, gStatusConditionString_PoisonJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_SleepJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_ParalysisJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_BurnJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_IceJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_ConfusionJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStatusConditionString_LoveJpn, STATUS_CONDITION_TEXT_CAPACITY);

#define ABILITY_RAIN_START 2
#define ABILITY_SPEED_UP 3
#define ABILITY_PARALYSIS_IMMUNE 7
#define ABILITY_TOUCH_PARALYSE 9
#define ABILITY_ELECTRIC_ABSORB 10
#define ABILITY_WATER_ABSORB 11
#define ABILITY_LOVE_IMMUNE 12
#define ABILITY_CALM_A 13
#define ABILITY_CHANGES_COLOUR 16
#define ABILITY_POISON_IMMUNE 17
#define ABILITY_FIRE_ABSORB 18
#define ABILITY_CONFUSION_IMMUNE 20
#define ABILITY_INTIMIDATE 22
#define ABILITY_ROUGH 24
#define ABILITY_TOUCH_SPORES 27
#define ABILITY_SYNCHRONISE 28
#define ABILITY_TRACE 36
#define ABILITY_TOUCH_POISON 38
#define ABILITY_FREEZE_IMMUNE 40
#define ABILITY_BURN_IMMUNE 41
#define ABILITY_RAIN_HEAL 44
#define ABILITY_SAND_START 45
#define ABILITY_TOUCH_BURN 49
#define ABILITY_TOUCH_LOVE 56
#define ABILITY_WEATHER_FORM 59
#define ABILITY_SHEDS_STATUS 61
#define ABILITY_SUN_START 70
#define ABILITY_CALM_B 77
#define SPECIES_WEATHER_FORM 385
#define MOVE_NO_COLOUR_CHANGE 165
#define TYPE_NORMAL_FORM 0
#define TYPE_FIRE_FORM 10
#define TYPE_WATER_FORM 11
#define TYPE_ICE_FORM 15
#define TYPE_FIRE_MOVE 10
#define TYPE_WATER_MOVE 11
#define GENDERLESS 255
#define FLAG_MAKES_CONTACT 0x1
#define FLAG_FLINCH_ITEM_AFFECTED 0x20
#define WEATHER_FORM_MASK (WEATHER_RAIN_ANY | WEATHER_SUN_TEMPORARY | WEATHER_SUN_PERMANENT | WEATHER_HAIL)
#define WEATHER_SUN_ANY (WEATHER_SUN_TEMPORARY | WEATHER_SUN_PERMANENT)
#define WEATHER_RAIN_TEMPORARY_AND_PERMANENT 0x5
#define OW_WEATHER_RAIN 3
#define OW_WEATHER_RAIN_THUNDERSTORM 5
#define OW_WEATHER_DOWNPOUR 13
#define OW_WEATHER_SANDSTORM 8
#define OW_WEATHER_DROUGHT 12
#define B_ANIM_RAIN_CONTINUES 10
#define B_ANIM_SUN_CONTINUES 11
#define STAT_ANIM_SPEED_UP 0x11

// No battler with hit points has a weather-calming ability.
static bool WeatherHasEffect(void)
{
    return AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_CALM_A, 0, 0) == 0 &&
           AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_CALM_B, 0, 0) == 0;
}

static bool HasType(const BattleCritter &mon, u8 type)
{
    return mon.type1 == type || mon.type2 == type;
}

static void SetTypes(BattleCritter &mon, u8 type)
{
    mon.type1 = type;
    mon.type2 = type;
}

u8 SkyformDataTypeChange(u8 battler)
{
    battler = Clamp(battler);
    BattleCritter &mon = gBattleCritters[battler];
    if (mon.species != SPECIES_WEATHER_FORM || mon.ability != ABILITY_WEATHER_FORM || mon.hp == 0)
        return SKYFORM_NO_CHANGE;
    if (!WeatherHasEffect() || !(gBattleWeather & WEATHER_FORM_MASK))
    {
        if (HasType(mon, TYPE_NORMAL_FORM))
            return SKYFORM_NO_CHANGE;
        SetTypes(mon, TYPE_NORMAL_FORM);
        return SKYFORM_TO_NORMAL;
    }
    u8 form = SKYFORM_NO_CHANGE;
    if ((gBattleWeather & WEATHER_SUN_ANY) && !HasType(mon, TYPE_FIRE_FORM))
    {
        SetTypes(mon, TYPE_FIRE_FORM);
        form = SKYFORM_TO_FIRE;
    }
    if ((gBattleWeather & WEATHER_RAIN_ANY) && !HasType(mon, TYPE_WATER_FORM))
    {
        SetTypes(mon, TYPE_WATER_FORM);
        form = SKYFORM_TO_WATER;
    }
    if ((gBattleWeather & WEATHER_HAIL) && !HasType(mon, TYPE_ICE_FORM))
    {
        SetTypes(mon, TYPE_ICE_FORM);
        form = SKYFORM_TO_ICE;
    }
    return form;
}

// The first battler from first to last (only those with the weather-form
// ability when formAbilityOnly) whose weather form changes shows it; the
// form, or 0.
static u8 ShowWeatherForm(u8 first, u8 last, bool formAbilityOnly)
{
    for (u8 i = first; i < last && i < BattlersCount(); i++)
    {
        if (formAbilityOnly && gBattleCritters[i].ability != ABILITY_WEATHER_FORM)
            continue;
        u8 form = SkyformDataTypeChange(i);
        if (form != SKYFORM_NO_CHANGE)
        {
            BattleScriptPushCursorAndCallback(Label(BattleScript_SkyformChange));
            gBattleScripting.battler = i;
            if (gBattleStruct != nullptr)
                gBattleStruct->formToChangeInto = (u8)(form - 1);
            return form;
        }
    }
    return 0;
}

static u8 StartWeather(u8 battler, u16 blockedBy, u16 weather, const u8 *label)
{
    if (gBattleWeather & blockedBy)
        return 0;
    gBattleWeather = weather;
    BattleScriptPushCursorAndCallback(Label(label));
    gBattleScripting.battler = battler;
    return 1;
}

static u8 OverworldWeather(u8 battler)
{
    u8 weather = GetCurrentWeather();
    u8 effect = 0;
    switch (weather)
    {
    case OW_WEATHER_RAIN:
    case OW_WEATHER_RAIN_THUNDERSTORM:
    case OW_WEATHER_DOWNPOUR:
        if (!(gBattleWeather & WEATHER_RAIN_ANY))
        {
            gBattleWeather = WEATHER_RAIN_TEMPORARY_AND_PERMANENT;
            gBattleScripting.animArg1 = B_ANIM_RAIN_CONTINUES;
            effect = 1;
        }
        break;
    case OW_WEATHER_SANDSTORM:
        if (!(gBattleWeather & WEATHER_SANDSTORM_ANY))
        {
            gBattleWeather = WEATHER_SANDSTORM_ANY;
            gBattleScripting.animArg1 = B_ANIM_SANDSTORM_CONTINUES;
            effect = 1;
        }
        break;
    case OW_WEATHER_DROUGHT:
        if (!(gBattleWeather & WEATHER_SUN_ANY))
        {
            gBattleWeather = WEATHER_SUN_ANY;
            gBattleScripting.animArg1 = B_ANIM_SUN_CONTINUES;
            effect = 1;
        }
        break;
    default:
        break;
    }
    if (effect != 0)
    {
        gBattleScripting.battler = battler;
        gBattleCommunication[MULTISTRING_CHOOSER] = weather;
        BattleScriptPushCursorAndCallback(Label(BattleScript_OverworldWeatherStarts));
    }
    return effect;
}

static u8 SwitchInAbility(u8 battler)
{
    if (!InRange(gBattlerAttacker))
        gBattlerAttacker = battler;
    switch (gLastUsedAbility)
    {
    case ABILITYEFFECT_SWITCH_IN_WEATHER:
        return OverworldWeather(battler);
    case ABILITY_RAIN_START:
        return StartWeather(battler, WEATHER_RAIN_PERMANENT, WEATHER_RAIN_TEMPORARY_AND_PERMANENT,
                            BattleScript_DrizzleActivates);
    case ABILITY_SAND_START:
        return StartWeather(battler, WEATHER_SANDSTORM_PERMANENT, WEATHER_SANDSTORM_ANY,
                            BattleScript_SandstreamActivates);
    case ABILITY_SUN_START:
        return StartWeather(battler, WEATHER_SUN_PERMANENT, WEATHER_SUN_ANY, BattleScript_DroughtActivates);
    case ABILITY_INTIMIDATE:
        if (!gSpecialStatuses[battler].intimidatedCritter)
        {
            gStatuses3[battler] |= STATUS3_INTIMIDATE_CRITTERS;
            gSpecialStatuses[battler].intimidatedCritter = 1;
        }
        return 0;
    case ABILITY_TRACE:
        if (!gSpecialStatuses[battler].traced)
        {
            gStatuses3[battler] |= STATUS3_TRACE;
            gSpecialStatuses[battler].traced = 1;
        }
        return 0;
    case ABILITY_CALM_A:
    case ABILITY_CALM_B:
        return ShowWeatherForm(0, MAX_BATTLERS_COUNT, false);
    case ABILITY_WEATHER_FORM:
        return ShowWeatherForm(battler, (u8)(battler + 1), false);
    default:
        return 0;
    }
}

// The name of the first-listed condition of status1 that is present, the
// last match winning, into gBattleTextBuff1.
static void ShedSkinText(u32 status1)
{
    if (status1 & (STATUS1_POISON | STATUS1_TOXIC_POISON))
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_PoisonJpn);
    if (status1 & STATUS1_SLEEP)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_SleepJpn);
    if (status1 & STATUS1_PARALYSIS)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ParalysisJpn);
    if (status1 & STATUS1_BURN)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_BurnJpn);
    if (status1 & STATUS1_FREEZE)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_IceJpn);
}

static u8 EndTurnAbility(u8 battler)
{
    BattleCritter &mon = gBattleCritters[battler];
    if (mon.hp == 0)
        return 0;
    gBattlerAttacker = battler;
    switch (gLastUsedAbility)
    {
    case ABILITY_RAIN_HEAL:
        if (WeatherHasEffect() && (gBattleWeather & WEATHER_RAIN_ANY) && mon.hp < mon.maxHP)
        {
            gLastUsedAbility = ABILITY_RAIN_HEAL;
            BattleScriptPushCursorAndCallback(Label(BattleScript_RainDishActivates));
            gBattleMoveDamage = -AtLeastOne(mon.maxHP / 16);
            return 1;
        }
        return 0;
    case ABILITY_SHEDS_STATUS:
        if ((mon.status1 & 0xFF) && Random() % 3 == 0)
        {
            ShedSkinText(mon.status1);
            mon.status1 = 0;
            mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
            gBattleScripting.battler = gActiveBattler = battler;
            BattleScriptPushCursorAndCallback(Label(BattleScript_ShedSkinActivates));
            SendStatus1(battler);
            return 1;
        }
        return 0;
    case ABILITY_SPEED_UP:
        if (mon.statStages[STAT_SPEED] < STAT_STAGE_MAX && gDisableStructs[battler].isFirstTurn != 2)
        {
            mon.statStages[STAT_SPEED]++;
            gBattleScripting.animArg1 = STAT_ANIM_SPEED_UP;
            gBattleScripting.animArg2 = 0;
            BattleScriptPushCursorAndCallback(Label(BattleScript_SpeedBoostActivates));
            gBattleScripting.battler = battler;
            return 1;
        }
        return 0;
    case ABILITY_TRUANT:
        gDisableStructs[battler].truantCounter ^= 1;
        return 0;
    default:
        return 0;
    }
}

// The sound-move table holds the move, ended by 0xFFFF or its object's end.
static bool IsSoundMove(u16 move)
{
    for (u32 i = 0; i < SOUND_MOVES_TABLE_COUNT && sSoundMovesTable[i] != 0xFFFF; i++)
        if (sSoundMovesTable[i] == move)
            return true;
    return false;
}

static u8 AbsorbingAbility(u8 battler, u16 move, u8 moveType)
{
    if (move == 0)
        return 0;
    BattleCritter &mon = gBattleCritters[battler];
    bool notFirst = gProtectStructs[Clamp(gBattlerAttacker)].notFirstStrike != 0;
    switch (gLastUsedAbility)
    {
    case ABILITY_ELECTRIC_ABSORB:
    case ABILITY_WATER_ABSORB:
    {
        u8 absorbed = gLastUsedAbility == ABILITY_ELECTRIC_ABSORB ? TYPE_ELECTRIC_MOVE : TYPE_WATER_MOVE;
        if (moveType != absorbed || MoveOf(move)->power == 0)
            return 0;
        if (mon.hp == mon.maxHP)
        {
            JumpToScript(notFirst ? BattleScript_CritterMadeMoveUseless : BattleScript_CritterMadeMoveUseless_PPLoss);
        }
        else
        {
            JumpToScript(notFirst ? BattleScript_MoveHPDrain : BattleScript_MoveHPDrain_PPLoss);
            gBattleMoveDamage = -AtLeastOne(mon.maxHP / 4);
        }
        return 1;
    }
    case ABILITY_FIRE_ABSORB:
        if (moveType != TYPE_FIRE_MOVE || (mon.status1 & STATUS1_FREEZE))
            return 0;
        if (gBattleResources != nullptr && gBattleResources->flags != nullptr)
        {
            u32 &flags = gBattleResources->flags->flags[battler];
            gBattleCommunication[MULTISTRING_CHOOSER] = (flags & RESOURCE_FLAG_FLASH_FIRE) ? 1 : 0;
            flags |= RESOURCE_FLAG_FLASH_FIRE;
        }
        JumpToScript(notFirst ? BattleScript_FlashFireBoost : BattleScript_FlashFireBoost_PPLoss);
        return 2;
    default:
        return 0;
    }
}

static bool TargetTurnDamaged(void)
{
    const SpecialStatus &s = gSpecialStatuses[Clamp(gBattlerTarget)];
    return s.physicalDmg != 0 || s.specialDmg != 0;
}

// The contact effect's move effect on the attacker.
static u8 ApplyContactEffect(u8 moveEffect)
{
    gBattleCommunication[MOVE_EFFECT_BYTE] = moveEffect;
    BattleScriptPushCursor();
    JumpToScript(BattleScript_ApplySecondaryEffect);
    gHitMarker |= HITMARKER_IGNORE_SAFEGUARD;
    return 1;
}

static u8 GenderOf(u8 battler)
{
    Critter *critter = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    return GetGenderFromSpeciesAndPersonality(species, personality);
}

static u8 AfterHitAbility(u8 battler, u16 move, u8 moveType)
{
    u8 attacker = Clamp(gBattlerAttacker);
    u8 target = Clamp(gBattlerTarget);
    BattleCritter &atk = gBattleCritters[attacker];
    BattleCritter &mon = gBattleCritters[battler];
    bool hitLanded = !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT);
    bool contact = hitLanded && atk.hp != 0 && !gProtectStructs[attacker].confusionSelfDmg && TargetTurnDamaged() &&
                   (MoveOf(move)->flags & FLAG_MAKES_CONTACT);
    switch (gLastUsedAbility)
    {
    case ABILITY_CHANGES_COLOUR:
        if (hitLanded && move != MOVE_NO_COLOUR_CHANGE && MoveOf(move)->power != 0 && TargetTurnDamaged() &&
            !HasType(mon, moveType) && mon.hp != 0)
        {
            SetTypes(mon, moveType);
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_TEXTBUF_TYPE;
            gBattleTextBuff1[2] = moveType;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            InsertScript(BattleScript_ColorChangeActivates);
            return 1;
        }
        return 0;
    case ABILITY_ROUGH:
        if (!contact)
            return 0;
        gBattleMoveDamage = AtLeastOne(atk.maxHP / 16);
        InsertScript(BattleScript_RoughSkinActivates);
        return 1;
    case ABILITY_TOUCH_SPORES:
        if (!contact || Random() % 10 != 0)
            return 0;
        {
            u8 pick;
            do
                pick = Random() & 3;
            while (pick == 0);
            static const u8 kSporeEffects[4] = {0, MOVE_EFFECT_SLEEP, MOVE_EFFECT_POISON, MOVE_EFFECT_PARALYSIS};
            return ApplyContactEffect((u8)(kSporeEffects[pick] | MOVE_EFFECT_AFFECTS_USER));
        }
    case ABILITY_TOUCH_POISON:
    case ABILITY_TOUCH_PARALYSE:
    case ABILITY_TOUCH_BURN:
        if (!contact || Random() % 3 != 0)
            return 0;
        return ApplyContactEffect((u8)((gLastUsedAbility == ABILITY_TOUCH_POISON     ? MOVE_EFFECT_POISON
                                        : gLastUsedAbility == ABILITY_TOUCH_PARALYSE ? MOVE_EFFECT_PARALYSIS
                                                                                     : MOVE_EFFECT_BURN) |
                                       MOVE_EFFECT_AFFECTS_USER));
    case ABILITY_TOUCH_LOVE:
    {
        if (!contact || gBattleCritters[target].hp == 0 || Random() % 3 != 0)
            return 0;
        u8 atkGender = GenderOf(attacker);
        u8 defGender = GenderOf(target);
        if (atk.ability == ABILITY_LOVE_IMMUNE || atkGender == defGender || (atk.status2 & STATUS2_INFATUATION) ||
            atkGender == GENDERLESS || defGender == GENDERLESS)
            return 0;
        atk.status2 |= STATUS2_INFATUATED_WITH(target);
        InsertScript(BattleScript_CuteCharmActivates);
        return 1;
    }
    default:
        return 0;
    }
}

// The status immunities: the first battler whose ability forbids a
// condition it has is cured; the effect, or 0.
static u8 ImmunityAbilities(void)
{
    for (u8 b = 0; b < BattlersCount(); b++)
    {
        BattleCritter &mon = gBattleCritters[b];
        const u8 *text = nullptr;
        u8 effect = 0;
        switch (mon.ability)
        {
        case ABILITY_PARALYSIS_IMMUNE:
            if (mon.status1 & STATUS1_PARALYSIS)
                text = gStatusConditionString_ParalysisJpn, effect = 1;
            break;
        case ABILITY_SLEEPLESS_A:
        case ABILITY_SLEEPLESS_B:
            if (mon.status1 & STATUS1_SLEEP)
            {
                mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
                text = gStatusConditionString_SleepJpn, effect = 1;
            }
            break;
        case ABILITY_POISON_IMMUNE:
            if (mon.status1 & STATUS1_PSN_ANY)
                text = gStatusConditionString_PoisonJpn, effect = 1;
            break;
        case ABILITY_FREEZE_IMMUNE:
            if (mon.status1 & STATUS1_FREEZE)
                text = gStatusConditionString_IceJpn, effect = 1;
            break;
        case ABILITY_BURN_IMMUNE:
            if (mon.status1 & STATUS1_BURN)
                text = gStatusConditionString_BurnJpn, effect = 1;
            break;
        case ABILITY_CONFUSION_IMMUNE:
            if (mon.status2 & STATUS2_CONFUSION)
                text = gStatusConditionString_ConfusionJpn, effect = 2;
            break;
        case ABILITY_LOVE_IMMUNE:
            if (mon.status2 & STATUS2_INFATUATION)
                text = gStatusConditionString_LoveJpn, effect = 3;
            break;
        default:
            break;
        }
        if (effect == 0)
            continue;
        if (effect == 1)
            mon.status1 = 0;
        else if (effect == 2)
            mon.status2 &= ~(u32)STATUS2_CONFUSION;
        else
            mon.status2 &= ~(u32)STATUS2_INFATUATION;
        CopyConditionText(gBattleTextBuff1, text);
        gBattleScripting.battler = gActiveBattler = b;
        InsertScript(BattleScript_AbilityCuredStatus);
        SendStatus1(b);
        return effect;
    }
    return 0;
}

static u8 Synchronise(u8 caseId)
{
    if (gLastUsedAbility != ABILITY_SYNCHRONISE || !(gHitMarker & HITMARKER_SYNCHRONISE_EFFECT) ||
        gBattleStruct == nullptr)
        return 0;
    gHitMarker &= ~(u32)HITMARKER_SYNCHRONISE_EFFECT;
    u8 e = gBattleStruct->synchronizeMoveEffect & 0x3F;
    if (e == MOVE_EFFECT_TOXIC)
        e = MOVE_EFFECT_POISON;
    gBattleStruct->synchronizeMoveEffect = e;
    if (caseId == ABILITYEFFECT_SYNCHRONIZE)
    {
        gBattleCommunication[MOVE_EFFECT_BYTE] = (u8)(e + MOVE_EFFECT_AFFECTS_USER);
        gBattleScripting.battler = gBattlerTarget;
    }
    else
    {
        gBattleCommunication[MOVE_EFFECT_BYTE] = e;
        gBattleScripting.battler = gBattlerAttacker;
    }
    InsertScript(BattleScript_SynchronizeActivates);
    gHitMarker |= HITMARKER_IGNORE_SAFEGUARD;
    return 1;
}

static u8 Intimidate(u8 caseId)
{
    for (u8 i = 0; i < BattlersCount(); i++)
    {
        if (gBattleCritters[i].ability != ABILITY_INTIMIDATE || !(gStatuses3[i] & STATUS3_INTIMIDATE_CRITTERS))
            continue;
        gLastUsedAbility = ABILITY_INTIMIDATE;
        gStatuses3[i] &= ~(u32)STATUS3_INTIMIDATE_CRITTERS;
        if (caseId == ABILITYEFFECT_INTIMIDATE1)
            BattleScriptPushCursorAndCallback(Label(BattleScript_IntimidateActivatesEnd3));
        else
            InsertScript(BattleScript_IntimidateActivates);
        if (gBattleStruct != nullptr)
            gBattleStruct->intimidateBattler = i;
        return 1;
    }
    return 0;
}

static bool CanBeTraced(u8 battler)
{
    return InRange(battler) && gBattleCritters[battler].ability != 0 && gBattleCritters[battler].hp != 0;
}

static u8 Trace(void)
{
    for (u8 i = 0; i < BattlersCount(); i++)
    {
        if (gBattleCritters[i].ability != ABILITY_TRACE || !(gStatuses3[i] & STATUS3_TRACE))
            continue;
        u8 side = (u8)((GetBattlerPosition(i) & BIT_SIDE) ^ BIT_SIDE);
        u8 left = GetBattlerAtPosition(side);
        u8 right = GetBattlerAtPosition((u8)(side + BIT_FLANK));
        u8 chosen = 0xFF;
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            if (CanBeTraced(left) && CanBeTraced(right))
                chosen = (Random() & 1) ? right : left;
            else if (CanBeTraced(left))
                chosen = left;
            else if (CanBeTraced(right))
                chosen = right;
        }
        else if (CanBeTraced(left))
            chosen = left;
        if (chosen == 0xFF)
            continue;
        gActiveBattler = chosen;
        gBattleCritters[i].ability = gLastUsedAbility = gBattleCritters[chosen].ability;
        gStatuses3[i] &= ~(u32)STATUS3_TRACE;
        gBattleScripting.battler = i;
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NICK_WITH_PREFIX;
        gBattleTextBuff1[2] = chosen;
        gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[chosen];
        gBattleTextBuff1[4] = B_BUFF_EOS;
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_TEXTBUF_ABILITY;
        gBattleTextBuff2[2] = gLastUsedAbility;
        gBattleTextBuff2[3] = B_BUFF_EOS;
        BattleScriptPushCursorAndCallback(Label(BattleScript_TraceActivates));
        return 1;
    }
    return 0;
}

// The query cases: a battler + 1 or a count, 0 when none.
static u8 AbilityQuery(u8 caseId, u8 battler, u8 ability, u8 special)
{
    u8 count = BattlersCount();
    u8 side = GetBattlerSide(battler);
    u8 found = 0;
    switch (caseId)
    {
    case ABILITYEFFECT_CHECK_OTHER_SIDE:
    case ABILITYEFFECT_CHECK_BATTLER_SIDE:
        for (u8 i = 0; i < count; i++)
        {
            bool wanted = caseId == ABILITYEFFECT_CHECK_OTHER_SIDE ? GetBattlerSide(i) != side : GetBattlerSide(i) == side;
            if (wanted && gBattleCritters[i].ability == ability)
                found = (u8)(i + 1);
        }
        break;
    case ABILITYEFFECT_FIELD_HAS_ABILITY:
        for (u8 i = 0; i < count; i++)
        {
            bool has = special == ABILITYEFFECT_MUD_SPORT     ? (gStatuses3[i] & STATUS3_MUD_SPORT) != 0
                       : special == ABILITYEFFECT_WATER_SPORT ? (gStatuses3[i] & STATUS3_WATER_SPORT) != 0
                                                              : gBattleCritters[i].ability == ability;
            if (has)
                found = (u8)(i + 1);
        }
        break;
    case ABILITYEFFECT_CHECK_ON_FIELD:
        for (u8 i = 0; i < count && found == 0; i++)
            if (GetBattlerSide(i) != side && gBattleCritters[i].ability == ability)
                found = (u8)(i + 1);
        if (found == 0)
            for (u8 i = 0; i < count; i++)
                if (i != battler && GetBattlerSide(i) == side && gBattleCritters[i].ability == ability)
                    found = (u8)(i + 1);
        break;
    case ABILITYEFFECT_COUNT_OTHER_SIDE:
    case ABILITYEFFECT_COUNT_BATTLER_SIDE:
    case ABILITYEFFECT_COUNT_ON_FIELD:
        for (u8 i = 0; i < count; i++)
        {
            bool sameSide = GetBattlerSide(i) == side;
            bool counts = caseId == ABILITYEFFECT_COUNT_OTHER_SIDE     ? !sameSide
                          : caseId == ABILITYEFFECT_COUNT_BATTLER_SIDE ? sameSide
                                                                       : i != battler;
            if (counts && gBattleCritters[i].ability == ability)
                found++;
        }
        break;
    case ABILITYEFFECT_CHECK_HAS_HP:
        for (u8 i = 0; i < count; i++)
            if (gBattleCritters[i].ability == ability && gBattleCritters[i].hp != 0)
                found = (u8)(i + 1);
        break;
    default:
        break;
    }
    if (found != 0)
        gLastUsedAbility = ability;
    return found;
}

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

u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 moveArg)
{
    if (StartEffectForTest(sAbilityEffectForTest, caseId, battler) != 0)
        return 1;
    u8 count = BattlersCount();
    if (gBattlerAttacker >= count)
        gBattlerAttacker = battler;
    if (gBattlerTarget >= count)
        gBattlerTarget = battler;
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        return 0;
    u8 b = Clamp(battler);
    gLastUsedAbility = special != 0 ? special : gBattleCritters[b].ability;
    u16 move = moveArg != 0 ? moveArg : gCurrentMove;
    u8 moveType = gBattleStruct != nullptr && gBattleStruct->dynamicMoveType != 0
                      ? (u8)(gBattleStruct->dynamicMoveType & 0x3F)
                      : MoveOf(move)->type;
    if (GhostNotUnveiled() && (gLastUsedAbility == ABILITY_INTIMIDATE || gLastUsedAbility == ABILITY_TRACE))
        return 0;
    u8 effect = 0;
    switch (caseId)
    {
    case ABILITYEFFECT_ON_SWITCHIN:
        effect = SwitchInAbility(b);
        break;
    case ABILITYEFFECT_ENDTURN:
        effect = EndTurnAbility(b);
        break;
    case ABILITYEFFECT_MOVES_BLOCK:
        if (gLastUsedAbility == ABILITY_SOUND_BLOCK && IsSoundMove(move))
        {
            if (gBattleCritters[Clamp(gBattlerAttacker)].status2 & STATUS2_MULTIPLETURNS)
                gHitMarker |= HITMARKER_NO_PPDEDUCT;
            JumpToScript(BattleScript_SoundproofProtected);
            effect = 1;
        }
        break;
    case ABILITYEFFECT_ABSORBING:
        effect = AbsorbingAbility(b, move, moveType);
        break;
    case ABILITYEFFECT_ON_DAMAGE:
        effect = AfterHitAbility(b, move, moveType);
        break;
    case ABILITYEFFECT_IMMUNITY:
        return ImmunityAbilities();
    case ABILITYEFFECT_FORECAST:
        return ShowWeatherForm(0, MAX_BATTLERS_COUNT, true);
    case ABILITYEFFECT_SYNCHRONIZE:
    case ABILITYEFFECT_ATK_SYNCHRONIZE:
        effect = Synchronise(caseId);
        break;
    case ABILITYEFFECT_INTIMIDATE1:
    case ABILITYEFFECT_INTIMIDATE2:
        effect = Intimidate(caseId);
        break;
    case ABILITYEFFECT_TRACE:
        effect = Trace();
        break;
    default:
        return AbilityQuery(caseId, b, ability, special);
    }
    if (effect != 0 && gLastUsedAbility != ABILITYEFFECT_SWITCH_IN_WEATHER)
        RecordAbilityBattle(battler, gLastUsedAbility);
    return effect;
}

// --- Held item effects ---

#define HOLD_EFFECT_RESTORE_HP 1
#define HOLD_EFFECT_CURE_PAR 2
#define HOLD_EFFECT_CURE_SLP 3
#define HOLD_EFFECT_CURE_PSN 4
#define HOLD_EFFECT_CURE_BRN 5
#define HOLD_EFFECT_CURE_FRZ 6
#define HOLD_EFFECT_RESTORE_PP 7
#define HOLD_EFFECT_CURE_CONFUSION 8
#define HOLD_EFFECT_CURE_STATUS 9
#define HOLD_EFFECT_CONFUSE_SPICY 10
#define HOLD_EFFECT_CONFUSE_SOUR 14
#define HOLD_EFFECT_ATTACK_BERRY 15
#define HOLD_EFFECT_SP_DEFENSE_BERRY 19
#define HOLD_EFFECT_CRITICAL_UP 20
#define HOLD_EFFECT_RANDOM_STAT_UP 21
#define HOLD_EFFECT_RESTORE_STATS 23
#define HOLD_EFFECT_CURE_ATTRACT 28
#define HOLD_EFFECT_FLINCH 30
#define HOLD_EFFECT_DOUBLE_PRIZE 32
#define HOLD_EFFECT_LEFTOVERS 43
#define HOLD_EFFECT_SHELL_BELL 62
#define STAT_ANIM_PLUS1 0x0E
#define STAT_ANIM_PLUS2 0x26
#define STAT_CHANGE_PLUS1 0x10
#define STAT_CHANGE_PLUS2 0x20
#define NUM_RAISABLE_STATS 5

static void StringEntry(u8 *dest, u16 stringId)
{
    dest[0] = B_BUFF_PLACEHOLDER_BEGIN;
    dest[1] = B_TEXTBUF_STRING;
    dest[2] = (u8)stringId;
    dest[3] = (u8)(stringId >> 8);
}

static void StatEntry(u8 stat)
{
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = stat;
    gBattleTextBuff1[3] = B_BUFF_EOS;
}

static void RunItemScript(const u8 *label)
{
    BattleScriptExecute(Label(label));
}

// Hit points at or below maxHP / divisor.
static bool HpAtMost(const BattleCritter &mon, u32 divisor)
{
    return divisor != 0 && mon.hp <= mon.maxHP / divisor;
}

// A heal of up to amount, within the missing hit points, as damage.
static void SetHeal(const BattleCritter &mon, s32 amount)
{
    s32 missing = (s32)mon.maxHP - (s32)mon.hp;
    gBattleMoveDamage = -(amount > missing ? missing : amount);
}

static bool ResetLoweredStats(BattleCritter &mon)
{
    bool changed = false;
    for (s8 &stage : mon.statStages)
    {
        if (stage < STAT_STAGE_NEUTRAL)
        {
            stage = STAT_STAGE_NEUTRAL;
            changed = true;
        }
    }
    return changed;
}

// The cure-all berry: every present condition's name in turn into
// gBattleTextBuff1; how many there were.
static u8 CureAll(BattleCritter &mon)
{
    u8 found = 0;
    if (mon.status1 & (STATUS1_POISON | STATUS1_TOXIC_POISON))
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_PoisonJpn), found++;
    if (mon.status1 & STATUS1_SLEEP)
    {
        mon.status2 &= ~(u32)STATUS2_NIGHTMARE;
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_SleepJpn), found++;
    }
    if (mon.status1 & STATUS1_PARALYSIS)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ParalysisJpn), found++;
    if (mon.status1 & STATUS1_BURN)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_BurnJpn), found++;
    if (mon.status1 & STATUS1_FREEZE)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_IceJpn), found++;
    if (mon.status2 & STATUS2_CONFUSION)
        CopyConditionText(gBattleTextBuff1, gStatusConditionString_ConfusionJpn), found++;
    mon.status1 = 0;
    mon.status2 &= ~(u32)STATUS2_CONFUSION;
    return found;
}

// The PP berry: the first slot of the party creature with a move and no PP
// gets up to param PP back; the slot, or MAX_CRITTER_MOVES.
static u8 RestorePp(u8 holder, u8 param, u8 *newPp)
{
    Critter *critter = PartyCritterOf(holder);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
        u8 pp = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slot, nullptr);
        if (move == 0 || pp != 0)
            continue;
        u8 bonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
        u8 maxPp = CalculatePPWithBonus(move, bonuses, slot);
        *newPp = (u8)(pp + param > maxPp ? maxPp : pp + param);
        PutEndTurnMoveEntry(move);
        return slot;
    }
    return MAX_CRITTER_MOVES;
}

// The berries that take one condition away: what they look for and clear
// in each status word, the effect they report, and their scripts at the end
// of a turn and after a move.
struct ConditionCureBerry
{
    u8 holdEffect;
    u32 status1Seen, status1Cleared;
    u32 status2Seen, status2Cleared;
    u8 effect;
    const u8 *endTurnScript;
    const u8 *afterMoveScript;
};

static const ConditionCureBerry sConditionCureBerries[] = {
    {HOLD_EFFECT_CURE_PAR, STATUS1_PARALYSIS, STATUS1_PARALYSIS, 0, 0, ITEM_STATUS_CHANGE,
     BattleScript_BerryCurePrlzEnd2, BattleScript_BerryCureParRet},
    {HOLD_EFFECT_CURE_SLP, STATUS1_SLEEP, STATUS1_SLEEP, 0, STATUS2_NIGHTMARE, ITEM_STATUS_CHANGE,
     BattleScript_BerryCureSlpEnd2, BattleScript_BerryCureSlpRet},
    {HOLD_EFFECT_CURE_PSN, STATUS1_POISON | STATUS1_TOXIC_POISON, STATUS1_PSN_ANY, 0, 0, ITEM_STATUS_CHANGE,
     BattleScript_BerryCurePsnEnd2, BattleScript_BerryCurePsnRet},
    {HOLD_EFFECT_CURE_BRN, STATUS1_BURN, STATUS1_BURN, 0, 0, ITEM_STATUS_CHANGE, BattleScript_BerryCureBrnEnd2,
     BattleScript_BerryCureBrnRet},
    {HOLD_EFFECT_CURE_FRZ, STATUS1_FREEZE, STATUS1_FREEZE, 0, 0, ITEM_STATUS_CHANGE, BattleScript_BerryCureFrzEnd2,
     BattleScript_BerryCureFrzRet},
    {HOLD_EFFECT_CURE_CONFUSION, 0, 0, STATUS2_CONFUSION, STATUS2_CONFUSION, ITEM_EFFECT_OTHER,
     BattleScript_BerryCureConfusionEnd2, BattleScript_BerryCureConfusionRet},
};

// A one-condition berry of hold effect `hold`: when its condition is there
// it is cleared and the berry's script runs (at the end of a turn) or is
// called (after a move); the effect, or ITEM_NO_EFFECT.
static u8 CureOneCondition(BattleCritter &mon, u8 hold, bool8 afterMove)
{
    for (const ConditionCureBerry &cure : sConditionCureBerries)
    {
        if (cure.holdEffect != hold)
            continue;
        if (!(mon.status1 & cure.status1Seen) && !(mon.status2 & cure.status2Seen))
            return ITEM_NO_EFFECT;
        mon.status1 &= ~cure.status1Cleared;
        mon.status2 &= ~cure.status2Cleared;
        if (afterMove)
            InsertScript(cure.afterMoveScript);
        else
            RunItemScript(cure.endTurnScript);
        return cure.effect;
    }
    return ITEM_NO_EFFECT;
}

static u8 OrdinaryItemCheck(u8 b, u8 hold, u8 param, bool8 moveTurn)
{
    BattleCritter &mon = gBattleCritters[b];
    u8 effect = ITEM_NO_EFFECT;
    u8 ppSlot = MAX_CRITTER_MOVES;
    u8 newPp = 0;
    switch (hold)
    {
    case HOLD_EFFECT_RESTORE_HP:
        if (HpAtMost(mon, 2) && !moveTurn)
        {
            SetHeal(mon, param);
            RunItemScript(BattleScript_ItemHealHP_RemoveItem);
            effect = ITEM_HP_CHANGE;
        }
        break;
    case HOLD_EFFECT_CURE_PAR:
    case HOLD_EFFECT_CURE_SLP:
    case HOLD_EFFECT_CURE_PSN:
    case HOLD_EFFECT_CURE_BRN:
    case HOLD_EFFECT_CURE_FRZ:
    case HOLD_EFFECT_CURE_CONFUSION:
        effect = CureOneCondition(mon, hold, FALSE);
        break;
    case HOLD_EFFECT_RESTORE_PP:
        if (!moveTurn)
        {
            ppSlot = RestorePp(b, param, &newPp);
            if (ppSlot != MAX_CRITTER_MOVES)
            {
                RunItemScript(BattleScript_BerryPPHealEnd2);
                // The new PP goes to the holder's own controller.
                gActiveBattler = b;
                BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + ppSlot), 0, 1, &newPp);
                MarkBattlerForControllerExec(b);
                effect = ITEM_PP_CHANGE;
            }
        }
        break;
    case HOLD_EFFECT_CURE_STATUS:
        if ((mon.status1 & 0xFF) || (mon.status2 & STATUS2_CONFUSION))
        {
            gBattleCommunication[MULTISTRING_CHOOSER] = CureAll(mon) > 1 ? 1 : 0;
            RunItemScript(BattleScript_BerryCureChosenStatusEnd2);
            effect = ITEM_STATUS_CHANGE;
        }
        break;
    case HOLD_EFFECT_CONFUSE_SPICY:
    case HOLD_EFFECT_CONFUSE_SPICY + 1:
    case HOLD_EFFECT_CONFUSE_SPICY + 2:
    case HOLD_EFFECT_CONFUSE_SPICY + 3:
    case HOLD_EFFECT_CONFUSE_SOUR:
        // A parameter of 0 would divide by zero: the berry does nothing.
        if (HpAtMost(mon, 2) && !moveTurn && param != 0)
        {
            u8 flavor = (u8)(hold - HOLD_EFFECT_CONFUSE_SPICY);
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_TEXTBUF_FLAVOR;
            gBattleTextBuff1[2] = flavor;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            SetHeal(mon, AtLeastOne(mon.maxHP / param));
            if (GetFlavorRelationByPersonality(mon.personality, flavor) < 0)
                RunItemScript(BattleScript_BerryConfuseHealEnd2);
            else
                RunItemScript(BattleScript_ItemHealHP_RemoveItem);
            effect = ITEM_HP_CHANGE;
        }
        break;
    case HOLD_EFFECT_ATTACK_BERRY:
    case HOLD_EFFECT_ATTACK_BERRY + 1:
    case HOLD_EFFECT_ATTACK_BERRY + 2:
    case HOLD_EFFECT_ATTACK_BERRY + 3:
    case HOLD_EFFECT_SP_DEFENSE_BERRY:
    {
        u8 stat = (u8)(STAT_ATK + hold - HOLD_EFFECT_ATTACK_BERRY);
        if (!moveTurn && HpAtMost(mon, param) && mon.statStages[stat] < STAT_STAGE_MAX)
        {
            StatEntry(stat);
            // Every stat berry names its message's second part, not only the first.
            StringEntry(gBattleTextBuff2, STRINGID_ITEM_STAT_RAISE_B);
            gBattleTextBuff2[4] = B_BUFF_EOS;
            gEffectBattler = b;
            gBattleScripting.statChanger = (u8)(STAT_CHANGE_PLUS1 + stat);
            gBattleScripting.animArg1 = (u8)(STAT_ANIM_PLUS1 + stat);
            gBattleScripting.animArg2 = 0;
            RunItemScript(BattleScript_BerryStatRaiseEnd2);
            effect = ITEM_STATS_CHANGE;
        }
        break;
    }
    case HOLD_EFFECT_CRITICAL_UP:
        if (!moveTurn && HpAtMost(mon, param) && !(mon.status2 & STATUS2_FOCUS_ENERGY))
        {
            mon.status2 |= STATUS2_FOCUS_ENERGY;
            RunItemScript(BattleScript_BerryFocusEnergyEnd2);
            effect = ITEM_EFFECT_OTHER;
        }
        break;
    case HOLD_EFFECT_RANDOM_STAT_UP:
    {
        if (moveTurn || !HpAtMost(mon, param))
            break;
        u8 i = 0;
        while (i < NUM_RAISABLE_STATS && mon.statStages[STAT_ATK + i] >= STAT_STAGE_MAX)
            i++;
        if (i == NUM_RAISABLE_STATS)
            break;
        do
            i = (u8)(Random() % NUM_RAISABLE_STATS);
        while (mon.statStages[STAT_ATK + i] >= STAT_STAGE_MAX);
        u8 stat = (u8)(STAT_ATK + i);
        StatEntry(stat);
        StringEntry(gBattleTextBuff2, STRINGID_ITEM_STAT_RAISE_A);
        StringEntry(gBattleTextBuff2 + 4, STRINGID_ITEM_STAT_RAISE_B);
        gBattleTextBuff2[8] = B_BUFF_EOS;
        gEffectBattler = b;
        gBattleScripting.statChanger = (u8)(STAT_CHANGE_PLUS2 + stat);
        gBattleScripting.animArg1 = (u8)(STAT_ANIM_PLUS2 + stat);
        gBattleScripting.animArg2 = 0;
        RunItemScript(BattleScript_BerryStatRaiseEnd2);
        effect = ITEM_STATS_CHANGE;
        break;
    }
    case HOLD_EFFECT_RESTORE_STATS:
        if (ResetLoweredStats(mon))
        {
            RunItemScript(BattleScript_WhiteHerbEnd2);
            effect = ITEM_STATS_CHANGE;
        }
        break;
    case HOLD_EFFECT_CURE_ATTRACT:
        if (mon.status2 & STATUS2_INFATUATION)
        {
            mon.status2 &= ~(u32)STATUS2_INFATUATION;
            CopyConditionText(gBattleTextBuff1, gStatusConditionString_LoveJpn);
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
            RunItemScript(BattleScript_BerryCureChosenStatusEnd2);
            effect = ITEM_EFFECT_OTHER;
        }
        break;
    case HOLD_EFFECT_LEFTOVERS:
        if (mon.hp < mon.maxHP && !moveTurn)
        {
            SetHeal(mon, AtLeastOne(mon.maxHP / 16));
            RecordItemEffectBattle(b, HOLD_EFFECT_LEFTOVERS);
            RunItemScript(BattleScript_ItemHealHP_End2);
            effect = ITEM_HP_CHANGE;
        }
        break;
    default:
        break;
    }
    if (effect == ITEM_NO_EFFECT)
        return effect;
    gBattleScripting.battler = b;
    gPotentialItemEffectBattler = b;
    gActiveBattler = gBattlerAttacker = b;
    if (effect == ITEM_STATUS_CHANGE)
        SendStatus1(b);
    else if (effect == ITEM_PP_CHANGE && PpWrittenBack(b, ppSlot))
        mon.pp[ppSlot] = newPp;
    return effect;
}

// After a move: the first battler whose item cures something; the effect.
static u8 MoveEndItems(void)
{
    for (u8 b = 0; b < BattlersCount(); b++)
    {
        BattleCritter &mon = gBattleCritters[b];
        gLastUsedItem = mon.item;
        u8 effect = ITEM_NO_EFFECT;
        switch (GetBattlerHoldEffect(b))
        {
        case HOLD_EFFECT_CURE_PAR:
        case HOLD_EFFECT_CURE_SLP:
        case HOLD_EFFECT_CURE_PSN:
        case HOLD_EFFECT_CURE_BRN:
        case HOLD_EFFECT_CURE_FRZ:
        case HOLD_EFFECT_CURE_CONFUSION:
            effect = CureOneCondition(mon, GetBattlerHoldEffect(b), TRUE);
            break;
        case HOLD_EFFECT_CURE_STATUS:
            if ((mon.status1 & 0xFF) || (mon.status2 & STATUS2_CONFUSION))
            {
                CureAll(mon);
                gBattleCommunication[MULTISTRING_CHOOSER] = 0;
                InsertScript(BattleScript_BerryCureChosenStatusRet);
                effect = ITEM_STATUS_CHANGE;
            }
            break;
        case HOLD_EFFECT_RESTORE_STATS:
            if (ResetLoweredStats(mon))
            {
                gBattleScripting.battler = b;
                gPotentialItemEffectBattler = b;
                InsertScript(BattleScript_WhiteHerbRet);
                return ITEM_STATS_CHANGE;
            }
            break;
        case HOLD_EFFECT_CURE_ATTRACT:
            if (mon.status2 & STATUS2_INFATUATION)
            {
                mon.status2 &= ~(u32)STATUS2_INFATUATION;
                CopyConditionText(gBattleTextBuff1, gStatusConditionString_LoveJpn);
                gBattleCommunication[MULTISTRING_CHOOSER] = 0;
                InsertScript(BattleScript_BerryCureChosenStatusRet);
                effect = ITEM_EFFECT_OTHER;
            }
            break;
        default:
            break;
        }
        if (effect != ITEM_NO_EFFECT)
        {
            gBattleScripting.battler = b;
            gPotentialItemEffectBattler = b;
            SendStatus1(b);
            return effect;
        }
    }
    return ITEM_NO_EFFECT;
}

// After damage, by the attacker's item.
static u8 AfterDamageItems(void)
{
    if (gBattleMoveDamage == 0)
        return ITEM_NO_EFFECT;
    u8 a = Clamp(gBattlerAttacker);
    u8 t = Clamp(gBattlerTarget);
    BattleCritter &atk = gBattleCritters[a];
    u8 param = GetBattlerHoldEffectParam(a);
    bool landed = !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT);
    switch (GetBattlerHoldEffect(a))
    {
    case HOLD_EFFECT_FLINCH:
        if (landed && TargetTurnDamaged() && Random() % 100 < param &&
            (MoveOf(gCurrentMove)->flags & FLAG_FLINCH_ITEM_AFFECTED) && gBattleCritters[t].hp != 0)
        {
            gBattleCommunication[MOVE_EFFECT_BYTE] = MOVE_EFFECT_FLINCH;
            BattleScriptPushCursor();
            SetMoveEffect(FALSE, FALSE);
            BattleScriptPop();
        }
        return ITEM_NO_EFFECT;
    case HOLD_EFFECT_SHELL_BELL:
    {
        s32 dmg = gSpecialStatuses[t].dmg;
        // A parameter of 0 would divide by zero: the item does nothing.
        if (!landed || dmg == 0 || dmg == 0xFFFF || gBattlerAttacker == gBattlerTarget || atk.hp == atk.maxHP ||
            atk.hp == 0 || param == 0)
            return ITEM_NO_EFFECT;
        gLastUsedItem = atk.item;
        gPotentialItemEffectBattler = a;
        gBattleScripting.battler = a;
        gBattleMoveDamage = -AtLeastOne(dmg / param);
        gSpecialStatuses[t].dmg = 0;
        InsertScript(BattleScript_ItemHealHP_Ret);
        return ITEM_STATUS_CHANGE;
    }
    default:
        return ITEM_NO_EFFECT;
    }
}

u8 ItemBattleEffects(u8 caseId, u8 battler, bool8 moveTurn)
{
    if (StartEffectForTest(sItemEffectForTest, caseId, battler) != 0)
        return 1;
    u8 b = Clamp(battler);
    BattleCritter &mon = gBattleCritters[b];
    u8 hold = GetBattlerHoldEffect(b);
    u8 param = GetBattlerHoldEffectParam(b);
    gLastUsedItem = mon.item;
    switch (caseId)
    {
    case ITEMEFFECT_ON_SWITCH_IN:
        if (hold == HOLD_EFFECT_DOUBLE_PRIZE)
        {
            if (gBattleStruct != nullptr)
                gBattleStruct->moneyMultiplier = 2;
        }
        else if (hold == HOLD_EFFECT_RESTORE_STATS && ResetLoweredStats(mon))
        {
            gBattleScripting.battler = b;
            gPotentialItemEffectBattler = b;
            gActiveBattler = gBattlerAttacker = b;
            RunItemScript(BattleScript_WhiteHerbEnd2);
            return ITEM_STATS_CHANGE;
        }
        return ITEM_NO_EFFECT;
    case ITEMEFFECT_NORMAL:
        if (mon.hp == 0)
            return ITEM_NO_EFFECT;
        return OrdinaryItemCheck(b, hold, param, moveTurn);
    case ITEMEFFECT_MOVE_END:
        return MoveEndItems();
    case ITEMEFFECT_KINGSROCK_SHELLBELL:
        return AfterDamageItems();
    default:
        return ITEM_NO_EFFECT;
    }
}
