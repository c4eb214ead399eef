// The end-of-turn steps: the field timers and weather, each battler's
// effects, the fainted creatures' replacement and the delayed attacks.
#include "battle/battle_util.h"

#include "battle_util_internal.h"

// Values of turnCountersTracker, in the order in which they run. The numbers must stay
// consecutive, since DoFieldEndTurnEffects moves on by adding one.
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

// Values of turnEffectsTracker, also consecutive. The order is the order of effects in a battle:
// healing from roots and items comes before the damage, and a second item pass comes after it.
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
#define B_ANIM_HAIL_CONTINUES 13
// These constants are one turn in counters packed into several bits of a status word. Adding or
// subtracting one moves only its counter, as long as a subtraction never starts from zero and an
// addition never starts from the full value; otherwise the neighbouring bits change.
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

void PutEndTurnMoveEntry(u16 move)
{
    // The move id is stored low byte first: 0x0123 becomes 0x23, 0x01. The text code needs the
    // opening and closing marks around it.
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
    // The division rounds down: 100 HP over 16 gives 6, while 7 HP over 8 gives 0 and is raised to
    // 1, so a tiny creature still takes damage.
    s32 part = gBattleCritters[battler].maxHP / divisor;
    return part != 0 ? part : 1;
}

// Sends the four bytes of status1 to the battler's controller. Call it after status1 has its new
// value, because the value is taken from there.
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
    // The switch picks the timer and status bit, and also makes the battler that set up the effect
    // the attacker. That happens before the timer test, so gActiveBattler and gBattlerAttacker
    // change even when nothing runs out.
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
    // The timer is counted down only when the effect is active, so an idle timer at 0 does not
    // wrap around. A timer of 5 gives false four times and expires on the fifth call.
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
        // Safeguard has a script of its own, so it needs neither the move name nor the chooser.
        StartScript(BattleScript_SafeguardEnds);
        break;
    }
    return true;
}

static bool WeatherEnds(void)
{
    // Counts one turn off at every call, so callers test for permanent weather first and let the
    // && skip this.
    return --gWishFutureKnock.weatherDuration == 0;
}

// Works through the field states and returns TRUE as soon as a script has started. The caller must
// run that script and call again; the trackers in gBattleStruct make the next call resume behind
// the effect just shown. FALSE means that the states are done. turnCountersTracker must be 0 at
// the first call of a turn.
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
            // Starts from the plain battler order and swaps each pair for which GetWhoStrikesFirst
            // is nonzero. The wish step, DoBattlerEndTurnEffects and the perish song count all
            // read this order, so it has to be built first.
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
                // Moved on before the check, so a return for side 0 resumes with side 1 and does
                // not count the same timer twice.
                u8 side = bs->turnSideTracker++;
                if (SideTimerRanOut(side, bs->turnCountersTracker))
                    return TRUE;
            }
            // Back to 0 for the next state, which starts again with the first side or, for wishes,
            // with the first battler.
            bs->turnSideTracker = 0;
            bs->turnCountersTracker++;
            break;
        case ENDTURN_WISH:
            while (bs->turnSideTracker < count)
            {
                // turnSideTracker counts places in the turn order here, not sides.
                u8 b = gBattlerByTurnOrder[bs->turnSideTracker] % MAX_BATTLERS_COUNT;
                gActiveBattler = b;
                bs->turnSideTracker++;
                // A counter of 2 goes to 1 on this turn and comes true on the next. If the battler
                // has no HP when it reaches 0, the wish is lost without a message.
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
            // Moved on before the weather is handled, because the branch returns; otherwise the
            // next call would count the same weather again. Sandstorm, sun and hail do the same.
            bs->turnCountersTracker++;
            if (gBattleWeather & WEATHER_RAIN_ANY)
            {
                // Permanent rain skips WeatherEnds, so its duration is not touched. The chooser is
                // 2 when the rain stops, 1 for a downpour and 0 for ordinary rain.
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
                // Set whether the storm goes on or ends. Sandstorm and hail share their scripts,
                // and the chooser tells them apart: 0 here, 1 for hail.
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
                // Hail has no permanent form here, so its duration is counted down on each turn.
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
    // Looks at all battlers, the noisy one included. Sleepers with ABILITY_SOUND_BLOCK are passed
    // over and stay asleep.
    for (u8 s = 0; s < BattlersCount(); s++)
    {
        BattleCritter &sleeper = gBattleCritters[s];
        if ((sleeper.status1 & STATUS1_SLEEP) && sleeper.ability != ABILITY_SOUND_BLOCK)
        {
            // The script names the attacker, so the sleeper takes that place for now; the next
            // call sets it again.
            gBattlerAttacker = s;
            sleeper.status1 &= ~STATUS1_SLEEP;
            // A nightmare lasts only while its victim sleeps, so both are cleared together.
            sleeper.status2 &= ~STATUS2_NIGHTMARE;
            gBattleCommunication[5] = 1;
            StartScript(BattleScript_CritterWokeUpInUproar);
            SendEndTurnStatus1(s);
            return 2;
        }
    }
    gBattlerAttacker = b;
    BattleCritter &mon = gBattleCritters[b];
    // Reached only when no sleeper is left to wake, so waking costs the uproar no turns. The
    // caller has checked that the counter is not 0, which the subtraction relies on.
    mon.status2 -= STATUS2_UPROAR_TURN;
    if (WasUnableToUseMove(b))
    {
        CancelMultiTurnMoves(b);
        gBattleCommunication[5] = 1;
    }
    else if (mon.status2 & STATUS2_UPROAR)
    {
        // Keeps the battler locked into its move while turns remain. The chooser is 0 when the
        // uproar goes on and 1 when it ends.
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
    // Takes one turn off; the caller enters only with a counter above 0.
    mon.status2 -= STATUS2_LOCK_CONFUSE_TURN;
    if (WasUnableToUseMove(b))
    {
        CancelMultiTurnMoves(b);
        return 0;
    }
    // Either turns remain, or the battler was no longer locked into the move, and then it ends
    // without confusion.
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
        // SetMoveEffect may leave the battler unconfused, so the status bit decides whether there
        // is anything to announce.
        if (mon.status2 & STATUS2_CONFUSION)
            StartScript(BattleScript_ThrashConfuses);
    }
    return 1;
}

// The yawn of b: TRUE when it fell asleep (its script started).
static bool YawnTurn(u8 b)
{
    BattleCritter &mon = gBattleCritters[b];
    // The caller has seen a nonzero yawn counter, so this does not borrow from other bits.
    gStatuses3[b] -= STATUS3_YAWN_TURN;
    // Nothing happens while turns remain. On the last turn, a status in the low byte, either of
    // the two sleepless abilities or an uproar prevents the sleep, and the yawn is simply over.
    if ((gStatuses3[b] & STATUS3_YAWN) || (mon.status1 & 0xFF) || mon.ability == ABILITY_SLEEPLESS_B ||
        mon.ability == ABILITY_SLEEPLESS_A || UproarWakeUpCheck(b))
        return false;
    CancelMultiTurnMoves(b);
    // The low byte was just found to be 0, so the OR stores exactly 2 to 5 as the sleep counter.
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
            // Negative damage heals. At 100 max HP this is -6; below 16 it would be 0, so it
            // becomes -1.
            gBattleMoveDamage = -(s32)(mon.maxHP / 16);
            if (gBattleMoveDamage == 0)
                gBattleMoveDamage = -1;
            StartScript(BattleScript_IngrainTurnHeal);
            return 1;
        }
        return 0;
    case ENDTURN_ABILITIES:
        // The result is reduced to 0 or 1 because DoBattlerEndTurnEffects reads 2 as a request to
        // stay in the same state. The item checks do it for the same reason.
        return AbilityBattleEffects(ABILITYEFFECT_ENDTURN, b, 0, 0, 0) != 0 ? 1 : 0;
    case ENDTURN_ITEMS1:
        return ItemBattleEffects(ITEMEFFECT_NORMAL, b, FALSE) != 0 ? 1 : 0;
    case ENDTURN_ITEMS2:
        return ItemBattleEffects(ITEMEFFECT_NORMAL, b, TRUE) != 0 ? 1 : 0;
    case ENDTURN_LEECH_SEED:
    {
        // The seeder's battler number sits in the low bits of the same word and only means
        // something when STATUS3_LEECHSEED is set. Both must have HP left, since one loses what
        // the other gains.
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
            // The counter rises before the damage and stops at its highest value instead of
            // running over into the next bits. At 160 max HP one part is 10, so from a counter of
            // 0 the turns cost 10, 20, 30 and so on.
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
            // An awake victim loses the nightmare without damage or message.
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
            // Counted down before the test, so the last turn brings the release and no damage: a
            // counter of 3 hurts twice and ends on the third turn.
            mon.status2 -= STATUS2_WRAPPED_TURN;
            // Two bytes for each battler, low byte first, so battler 2 uses bytes 4 and 5. The
            // animation arguments below receive the same two bytes.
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
            // Looks for the disabled move among the current ones. If it is gone, slot reaches
            // MAX_CRITTER_MOVES and the effect is dropped without a message.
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
            // If the slot now holds another move, the encore is dropped silently. Otherwise it
            // ends with a message when its turns are over or the move has no PP left, whichever
            // comes first.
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
        // Takes one turn off until the counter bits are 0 and the sure hit has lapsed.
        if (status3 & STATUS3_ALWAYS_HITS)
            status3 -= STATUS3_LOCK_ON_TURN;
        return 0;
    case ENDTURN_CHARGE:
        if (disable.chargeTimer != 0 && --disable.chargeTimer == 0)
            status3 &= ~STATUS3_CHARGED_UP;
        return 0;
    case ENDTURN_TAUNT:
        // Only counts down; the end of a taunt starts no script.
        if (disable.tauntTimer != 0)
            disable.tauntTimer--;
        return 0;
    case ENDTURN_YAWN:
        return (status3 & STATUS3_YAWN) && YawnTurn(b) ? 1 : 0;
    default:
        return 0;
    }
}

// Takes each battler in turn order through all its states before the next one. A nonzero result
// means stop, let a started script run and call again; 0 means that all battlers are done. The two
// hit marker bits stay set over those returns and are cleared only at the end.
u8 DoBattlerEndTurnEffects(void)
{
    BattleStruct *bs = gBattleStruct;
    gHitMarker |= HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE;
    // The tracker may equal ENDTURN_BATTLER_COUNT: that value is the step below that resets it and
    // goes on to the next battler.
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

// Deals with fainted battlers in stages: 0 prepares, 1 and 2 give experience, 4 and 5 handle the
// fainting itself, 6 runs the effects of creatures that came in, and 7 is done. TRUE means that
// something was started and the function must be called again; FALSE means that the turn can go
// on.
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
            // A battler marked absent comes back into play if it still has a creature to switch
            // in.
            for (u8 i = 0; i < count; i++)
                if (Absent(i) && !HasNoCrittersToSwitch(i, 6, 6))
                    gAbsentBattlerFlags &= (u8) ~(1u << i);
            break;
        case 1:
            for (u8 i = bs->faintedActionsBattlerId; i < count; i++)
            {
                bs->faintedActionsBattlerId = i;
                // One bit for the battler's party slot: slot 3 gives 0x08. The bit in
                // givenExpCritters keeps a fainted creature from giving its experience twice.
                u8 slotBit = (u8)(1u << (gBattlerPartyIndexes[i] % PARTY_SIZE));
                if (gBattleCritters[i].hp == 0 && !(bs->givenExpCritters & slotBit) && !Absent(i))
                {
                    gBattlerTarget = gBattlerFainted = i;
                    StartScript(BattleScript_GiveExp);
                    // State 2 runs at the next call, after the experience script, and needs
                    // gBattlerFainted as set here.
                    bs->faintedActionsState = 2;
                    return TRUE;
                }
            }
            bs->faintedActionsState = 4;
            bs->faintedActionsBattlerId = 0;
            break;
        case 2:
            OpponentSwitchInResetSentCrittersToOpponentValue(gBattlerFainted);
            // Steps past the battler just handled and returns to the search, or goes on to the
            // fainting stage when none is left.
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
            // Resumes at the stored battler, since state 5 has already moved it past the one
            // handled last.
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
            // The state stays at 6 after a TRUE, so the next call starts again with the first
            // check. The stage ends only when all four find nothing to do in the same call.
            if (AbilityBattleEffects(ABILITYEFFECT_INTIMIDATE1, 0, 0, 0, 0) != 0 ||
                AbilityBattleEffects(ABILITYEFFECT_TRACE, 0, 0, 0, 0) != 0 ||
                ItemBattleEffects(ITEMEFFECT_NORMAL, 0, TRUE) != 0 ||
                AbilityBattleEffects(ABILITYEFFECT_FORECAST, 0, 0, 0, 0) != 0)
                return TRUE;
            // Later calls land in the default case and return FALSE until the state is set back to
            // 0.
            bs->faintedActionsState = 7;
            return FALSE;
        default:
            return FALSE;
        }
    }
}

// First lands the delayed attacks, then counts the perish songs, returning TRUE for each script
// started. State and battler index carry the position between calls, and both must be 0 again at
// the first call of the next turn.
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
            // Stored before a possible return, so the next call goes on behind this battler and
            // does not count its timer down twice.
            bs->wishPerishSongBattlerId = (u8)(i + 1);
            if (Absent(i))
                continue;
            // The counter runs for the target's place. If nobody with HP stands there when it
            // reaches 0, the attack is dropped without a message.
            if (gWishFutureKnock.futureSightCounter[i] != 0 && --gWishFutureKnock.futureSightCounter[i] == 0 &&
                gBattleCritters[i].hp != 0)
            {
                u16 move = gWishFutureKnock.futureSightMove[i];
                gActiveBattler = gBattlerTarget = i;
                // Attacker, damage and move were recorded when the attack was used, so nothing is
                // calculated again here.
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
        // No return here: when no attack lands, the perish songs are handled in the same call.
        bs->wishPerishSongState = 1;
        bs->wishPerishSongBattlerId = 0;
    }
    if (bs->wishPerishSongState == 1)
    {
        u8 last = gActiveBattler;
        for (u8 i = bs->wishPerishSongBattlerId; i < count; i++)
        {
            // Perish songs follow the turn order, unlike the delayed attacks above, which go by
            // battler number.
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
            // Written before the timer is lowered, so the message shows the old number. A timer of
            // 3 shows 3, 2 and 1 on three turns, and on the fourth it shows 0 and the creature
            // faints.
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
                // Damage equal to the remaining HP takes exactly all of it.
                gBattleMoveDamage = gBattleCritters[b].hp;
                StartScript(BattleScript_PerishSongTakesLife);
            }
            return TRUE;
        }
        gActiveBattler = gBattlerAttacker = last;
    }
    // Reached only when both stages are finished; the TRUE returns above leave the bits set while
    // their scripts run.
    gHitMarker &= ~(HITMARKER_IGNORE_BIDE | HITMARKER_NO_GRUDGE);
    return FALSE;
}
