// Target choice for a move, the obedience of traded and event creatures,
// and whether a side has any creature left to send in.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

#define MOVE_TARGET_SELECTED 0
#define MOVE_TARGET_DEPENDS 1
#define MOVE_TARGET_USER_OR_SELECTED 2
#define MOVE_TARGET_RANDOM 4
#define MOVE_TARGET_BOTH 8
#define MOVE_TARGET_USER 16
#define MOVE_TARGET_FOES_AND_ALLY 32
#define MOVE_TARGET_OPPONENTS_FIELD 64
#define ABILITY_MOVE_REDIRECT 31
#define SPECIES_EVENT_A 151
#define SPECIES_EVENT_B 410
#define FLAG_BADGE02_GET 0x821
#define FLAG_BADGE04_GET 0x823
#define FLAG_BADGE06_GET 0x825
#define FLAG_BADGE08_GET 0x827

// A battler number outside the battle counts as absent, and that test comes first so the shift
// only sees a valid number.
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

// Draws battler numbers until one is a present opponent. The test for any opponent has to come
// first: without one, the loop would never end.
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
    // When the other side has the redirecting ability but the drawn battler lacks it, the holder
    // has to be its partner, so the flank bit is flipped. A battler that holds the ability itself
    // keeps the move without being marked as redirected.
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
    // setTarget is a target kind plus one, which leaves 0 free to mean the move's own kind: 17
    // gives 16, MOVE_TARGET_USER.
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
        // These kinds need just one starting battler: the opposing left slot, or its partner if
        // that one is absent. The partner is not tested in turn.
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
            // A coin toss picks one of the two opposing positions, and an absent battler passes
            // the move to its partner. Unlike RandomOpponent, this path has no step for the
            // redirecting ability.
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

// Answers FALSE only for the two event species on the player's side when their flag is unset.
// IsCritterDisobedient then keeps an obedience level of 0 and skips the own-trainer and badge
// exits.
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

// Returns 0 when the creature obeys. Otherwise a script has been chosen: 1 for loafing, falling
// asleep or ignoring the order while asleep, 2 for a random other move or hitting itself, the two
// cases that also set gBattlerTarget.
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
    // With level 60 and obedience 50 the spread is 110, and 110 * rnd >> 8 stays below 50 for rnd
    // up to 116, so the creature obeys on 117 of 256 values. At obedience 0 the test can never
    // pass.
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
        // The chosen move is marked so that the draw looks for a different one. With all four bits
        // set nothing is left to draw, so the 0xF exit also keeps the loop below from running
        // forever.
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
    // With level 60 and obedience 50 the gap is 10: rolls 0 to 9 put the creature to sleep, 10 to
    // 19 make it hit itself, and higher ones make it loaf. If sleep is ruled out, 0 to 9 become
    // negative after the subtraction and also end in the self-hit.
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

bool8 HasNoCrittersToSwitch(u8 battler, u8 partyIdBattlerOn1, u8 partyIdBattlerOn2)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
        return FALSE;
    battler = Clamp(battler);
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // A flank past the second counts as the second.
        u8 flank = GetLinkTrainerFlankId(GetBattlerMultiplayerId(battler)) ? 1 : 0;
        // Each trainer of a multi battle owns three party slots, 0 to 2 or 3 to 5. The party index
        // arguments play no part here.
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
    // PARTY_SIZE asks for the party index now on the field.
    if (partyIdBattlerOn1 == PARTY_SIZE)
        partyIdBattlerOn1 = (u8)gBattlerPartyIndexes[id1];
    if (partyIdBattlerOn2 == PARTY_SIZE)
        partyIdBattlerOn2 = (u8)gBattlerPartyIndexes[id2];
    // Creatures already picked to come in are not free either. Without battle state PARTY_SIZE
    // stands in, which no loop index equals.
    u8 into1 = gBattleStruct != nullptr ? gBattleStruct->critterToSwitchIntoId[id1] : PARTY_SIZE;
    u8 into2 = gBattleStruct != nullptr ? gBattleStruct->critterToSwitchIntoId[id2] : PARTY_SIZE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (CanBeSentIn(&party[i]) && i != partyIdBattlerOn1 && i != partyIdBattlerOn2 && i != into1 && i != into2)
            return FALSE;
    }
    return TRUE;
}
