// The item-effect engine. The real run and the dry run share one walk over
// the effect string; the dry run forbids every change and only reports
// whether some effect would take place.
#include "critter/item_effects.h"

#include "battle/battle.h"
#include "battle/battle_message.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "constants/characters.h"
#include "constants/hold_effects.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/main.h"
#include "system/save_placement.h"

// Applies an item's effect string to one creature and prints the stat booster messages. The first
// bytes of a string are flags, and the amounts that some flags need follow them in flag order. A
// walk therefore tests the flags in a fixed sequence while a shared index moves through the
// amounts. The public entry points fill an EffectWalk and hand it to WalkItemEffects, which finds
// the battlers and the string, then calls one helper per effect. Results are inverted throughout:
// TRUE means that nothing took place.
PC_ASSET_DATA(PcAddr, gItemEffectTable, ITEM_EFFECT_TABLE_COUNT);
PC_ASSET_DATA(u8, gItemEffectStrings, ITEM_EFFECT_STRINGS_CAPACITY);
// Critter field ids indexed by effort bit: entries 0 and 1 serve the bits of byte 4, entries 2 to
// 5 those of byte 5.
PC_ASSET_DATA(u8, sGetCritterDataEVConstants, ITEM_EFFECT_EV_FIELDS);
PC_ASSET_DATA(u8, sStatsToRaise, STATS_TO_RAISE_COUNT);

#define ITEM_EFFECT_PARAMS_START ITEM_EFFECT_FLAG_BYTES
#define MIST_DURATION 5
#define MAX_EVS_FROM_ITEMS 100
// Highest effort value that still accepts a raise, one below MAX_EVS_FROM_ITEMS, so an accepted
// raise has at least one point of room in that stat.
#define ITEM_STAT_RAISE_LIMIT 99

// An item's effect string and the room it may be read in.
struct EffectString
{
    const u8 *bytes;
    u32 room;
};

// Finds the string for an item, or returns null bytes when the item lies outside the table's range
// or its data can't hold all the flag bytes. Callers may thus read the flags after a null check
// alone, but must test the room before reading amounts.
static EffectString GetEffectString(u16 item, u8 activeBattler)
{
    if (item < ITEM_EFFECT_FIRST_ITEM || item > ITEM_EFFECT_LAST_ITEM)
        return EffectString{nullptr, 0};
    if (item == ITEM_RECORD_BERRY)
    {
        // In battle each battler has its own berry data, so the same item id can act differently
        // by user. Outside battle the save block's berry is used.
        if (gMain.inBattle)
            return EffectString{gEnigmaBerries[activeBattler % MAX_BATTLERS_COUNT].itemEffect,
                                sizeof(gEnigmaBerries[0].itemEffect)};
        return EffectString{gSaveBlock1Ptr->enigmaBerry.itemEffect, sizeof(gSaveBlock1Ptr->enigmaBerry.itemEffect)};
    }
    PcAddr addr = gItemEffectTable[item - ITEM_EFFECT_FIRST_ITEM];
    u32 room = PcPlaceRoom(addr);
    const u8 *bytes = static_cast<const u8 *>(PcPtrAtChecked(addr, ITEM_EFFECT_FLAG_BYTES));
    if (bytes == nullptr || room < ITEM_EFFECT_FLAG_BYTES)
        return EffectString{nullptr, 0};
    return EffectString{bytes, room};
}

// One walk over a string: the dry run reads the same state in the same
// order but changes nothing.
struct EffectWalk
{
    Critter *critter;
    u16 item;
    u8 partyIndex;
    u8 moveSlot;
    bool usedByAI;
    bool dryRun;
    bool inBattle;
    // The battler whose menu is open, which may differ from the creature being treated. Stages,
    // critical hits and mist go to this one; cures and HP go to the battler field below.
    u8 activeBattler;
    u8 battler;   // the creature's battler, BATTLER_NONE off the field
    u8 holdEffect;
    EffectString string;
    u32 param;      // index of the next parameter
    bool8 result;   // TRUE while nothing took place
    // Keeps a second friendship band from firing after the first has moved the value into its
    // range.
    bool friendshipChanged;
};

// Peeks at the next amount without consuming it; the caller advances param. On failure the value
// is left unset, so it must not be used.
static bool NextParam(EffectWalk &w, u8 *value)
{
    if (w.param >= w.string.room)
        return false;
    *value = w.string.bytes[w.param];
    return true;
}

static u32 Get(EffectWalk &w, s32 field)
{
    return GetCritterData3(w.critter, field, nullptr);
}

// Party data writes pass through here and need no dry run check of their own. Writes to battle
// globals bypass it and must be guarded where they stand.
static void Set(EffectWalk &w, s32 field, u32 value)
{
    if (!w.dryRun)
        SetCritterData(w.critter, field, &value);   // little-endian: any width reads its low bytes
}

static void TookPlace(EffectWalk &w)
{
    w.result = FALSE;
}

// Raises the menu battler's stage by count, clamped to STAT_STAGE_MAX. A stage already at the top
// counts as no effect; one step below it, a count of 2 raises by 1 and still counts.
static void RaiseStage(EffectWalk &w, u8 stat, u8 count)
{
    if (count == 0 || !w.inBattle)
        return;
    s8 &stage = gBattleCritters[w.activeBattler].statStages[stat];
    if (stage >= STAT_STAGE_MAX)
        return;
    if (!w.dryRun)
        stage = (s8)(stage + count > STAT_STAGE_MAX ? STAT_STAGE_MAX : stage + count);
    TookPlace(w);
}

// The status is tested before healing, so a dry run gets the same answer without calling
// HealStatusConditions.
static void CureStatus(EffectWalk &w, u32 mask)
{
    if (!PartyCritterHasStatus(w.critter, w.partyIndex, mask, w.battler))
        return;
    if (!w.dryRun)
    {
        HealStatusConditions(w.critter, w.partyIndex, mask, w.battler);
        // Nightmare lasts only while its victim sleeps, so waking the creature must clear it too.
        if (mask == STATUS1_SLEEP && w.inBattle && w.battler != BATTLER_NONE)
            gBattleCritters[w.battler].status2 &= ~STATUS2_NIGHTMARE;
    }
    TookPlace(w);
}

// These conditions live in the battle structure alone, so a creature off the field can't be cured
// of them.
static void CureVolatile(EffectWalk &w, u32 mask)
{
    if (!w.inBattle || w.battler == BATTLER_NONE || !(gBattleCritters[w.battler].status2 & mask))
        return;
    if (!w.dryRun)
        gBattleCritters[w.battler].status2 &= ~mask;
    TookPlace(w);
}

// Bytes 0-3: stages, critical hits, mist, level gain and cures.
static void WalkBattleAndStatusBytes(EffectWalk &w)
{
    const u8 *s = w.string.bytes;
    if (s[0] & ITEM0_INFATUATION)
        CureVolatile(w, STATUS2_INFATUATION);
    if ((s[0] & ITEM0_HIGH_CRIT) && w.inBattle && !(gBattleCritters[w.activeBattler].status2 & STATUS2_FOCUS_ENERGY))
    {
        if (!w.dryRun)
            gBattleCritters[w.activeBattler].status2 |= STATUS2_FOCUS_ENERGY;
        TookPlace(w);
    }
    RaiseStage(w, STAT_ATK, s[0] & ITEM0_X_ATTACK);
    // This count sits in the upper half of the byte and is shifted down: a masked 0x20 becomes 2
    // stages.
    RaiseStage(w, STAT_DEF, (s[1] & ITEM1_X_DEFEND) >> 4);
    RaiseStage(w, STAT_SPEED, s[1] & ITEM1_X_SPEED);
    RaiseStage(w, STAT_ACC, (s[2] & ITEM2_X_ACCURACY) >> 4);
    RaiseStage(w, STAT_SPATK, s[2] & ITEM2_X_SPATK);

    if ((s[3] & ITEM3_MIST) && w.inBattle)
    {
        u8 &timer = gSideTimers[GetBattlerSide(w.activeBattler)].mistTimer;
        // A running mist isn't extended; the item has no effect until the timer is back at 0.
        if (timer == 0)
        {
            if (!w.dryRun)
                timer = MIST_DURATION;
            TookPlace(w);
        }
    }
    if (s[3] & ITEM3_LEVEL_UP)
    {
        u8 level = (u8)Get(w, CRITTER_FIELD_LEVEL);
        if (level < MAX_LEVEL)
        {
            if (!w.dryRun)
            {
                u16 species = (u16)Get(w, CRITTER_FIELD_SPECIES);
                // The level is raised through experience: a level 12 creature gets the total
                // required for level 13. This must precede the stat calculation, which works from
                // the stored data.
                Set(w, CRITTER_FIELD_EXPERIENCE, GetExperienceForLevel(GetSpeciesInfo(species)->growthRate, level + 1));
                CalculateCritterStats(w.critter);
            }
            TookPlace(w);
        }
    }
    if (s[3] & ITEM3_SLEEP)
        CureStatus(w, STATUS1_SLEEP);
    if (s[3] & ITEM3_POISON)
        CureStatus(w, STATUS1_PSN_ANY);
    if (s[3] & ITEM3_BURN)
        CureStatus(w, STATUS1_BURN);
    if (s[3] & ITEM3_FREEZE)
        CureStatus(w, STATUS1_FREEZE);
    if (s[3] & ITEM3_PARALYSIS)
        CureStatus(w, STATUS1_PARALYSIS);
    if (s[3] & ITEM3_CONFUSION)
        CureVolatile(w, STATUS2_CONFUSION);
}

enum WalkStep
{
    WALK_GO_ON,
    WALK_STOP,   // the walk ends with the result so far
};

// One effort bit: entry of sGetCritterDataEVConstants.
static WalkStep RaiseEffortValue(EffectWalk &w, u8 entry)
{
    u16 total = GetCritterEVCount(w.critter);
    if (total >= MAX_TOTAL_EVS)
        return WALK_STOP;
    u8 amount;
    if (!NextParam(w, &amount))
        return WALK_STOP;
    s32 field = sGetCritterDataEVConstants[entry];
    if (field < CRITTER_FIELD_HP_EV || field > CRITTER_FIELD_SP_DEFENSE_EV)
    {
        w.param++;   // not an effort value: the effect is absent
        return WALK_GO_ON;
    }
    u32 ev = Get(w, field);
    if (ev > ITEM_STAT_RAISE_LIMIT)
        return WALK_GO_ON;
    // With 95 in the stat and an amount of 10, the sum 105 passes 100, so only 5 are added. If the
    // total then has room for just 3, the next check cuts that to 3.
    u32 raised = ev + amount > MAX_EVS_FROM_ITEMS ? MAX_EVS_FROM_ITEMS - ev : amount;
    if (total + raised > MAX_TOTAL_EVS)
        raised = MAX_TOTAL_EVS - total;
    if (!w.dryRun)
    {
        Set(w, field, ev + raised);
        CalculateCritterStats(w.critter);
    }
    w.param++;
    TookPlace(w);
    return WALK_GO_ON;
}

// Restores HP, for fainted creatures if revive is set and for conscious ones otherwise. The amount
// is consumed before these tests, so later effects read the right byte even when no healing
// happens.
static void HealHitPoints(EffectWalk &w, bool revive)
{
    u8 value;
    if (!NextParam(w, &value))
        return;
    w.param++;
    u32 hp = Get(w, CRITTER_FIELD_HP);
    u32 maxHP = Get(w, CRITTER_FIELD_MAX_HP);
    if (revive ? hp != 0 : hp == 0)
        return;
    if (hp >= maxHP)
        return;
    u32 amount;
    switch (value)
    {
    case ITEM6_HEAL_HP_FULL:
        amount = maxHP - hp;
        break;
    case ITEM6_HEAL_HP_HALF:
        // A maximum of 1 halves to 0, so at least 1 HP is given.
        amount = maxHP / 2 != 0 ? maxHP / 2 : 1;
        break;
    case ITEM6_HEAL_HP_LVL_UP:
        amount = gBattleScripting.levelUpHP;
        break;
    default:
        amount = value;
        break;
    }
    // With 30 of 45 HP and an amount of 20, the sum would be 50, so the amount becomes 15.
    if (hp + amount > maxHP)
        amount = maxHP - hp;
    TookPlace(w);
    if (w.dryRun)
        return;
    // For the AI the party HP stays as it is; the healing is left in gBattleMoveDamage as negative
    // damage, -15 for 15 HP.
    if (w.usedByAI)
    {
        gBattleMoveDamage = -(s32)amount;
        return;
    }
    hp += amount;
    Set(w, CRITTER_FIELD_HP, hp);
    if (!w.inBattle)
        return;
    if (w.battler != BATTLER_NONE)
        gBattleCritters[w.battler].hp = (u16)hp;
    bool playerSide = GetBattlerSide(w.activeBattler) == B_SIDE_PLAYER;
    if (revive)
    {
        // The counter stops at 255 instead of growing further; the healing item counter below does
        // the same.
        if (playerSide && gBattleResults.numRevivesUsed < 255)
            gBattleResults.numRevivesUsed++;
        if (w.battler != BATTLER_NONE)
        {
            // A revived creature that still holds a battler slot is no longer absent, and its
            // battle data is reloaded from the party after the new HP was stored there.
            gAbsentBattlerFlags &= ~(1u << w.battler);
            CopyPlayerPartyCritterToBattleData(w.battler, GetPartyIdFromBattlePartyId(w.partyIndex));
        }
        else
        {
            // Flipping bit 1 pairs 0 with 2 and 1 with 3, so this clears the absent flag of the
            // menu battler's partner.
            gAbsentBattlerFlags &= ~(1u << (w.activeBattler ^ 2));
        }
    }
    else if (playerSide && gBattleResults.numHealingItemsUsed < 255)
    {
        gBattleResults.numHealingItemsUsed++;
    }
    if (w.battler != BATTLER_NONE)
    {
        // The active battler is switched only for this request and then put back, so the rest of
        // the code still sees the item's user.
        u8 saved = gActiveBattler;
        gActiveBattler = w.battler;
        BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0);
        MarkBattlerForControllerExec(w.battler);
        gActiveBattler = saved;
    }
}

// Raises one slot's PP by the amount, capped at its maximum; TRUE when it rose.
static bool RestoreSlotPP(EffectWalk &w, u8 slot, u8 amount)
{
    u16 move = (u16)Get(w, CRITTER_FIELD_MOVE1 + slot);
    u32 pp = Get(w, CRITTER_FIELD_PP1 + slot);
    u8 max = CalculatePPWithBonus(move, (u8)Get(w, CRITTER_FIELD_PP_BONUSES), slot);
    if (move == MOVE_NONE || pp >= max)
        return false;
    // With 7 PP, an amount of 10 and a maximum of 15, the slot ends at 15.
    pp = pp + amount > max ? max : pp + amount;
    if (!w.dryRun)
    {
        Set(w, CRITTER_FIELD_PP1 + slot, pp);
        // A transformed creature or a mimicked slot shows a borrowed move in battle. The battle PP
        // then belongs to that move, so only the party's PP is raised.
        if (w.inBattle && w.battler != BATTLER_NONE &&
            !(gBattleCritters[w.battler].status2 & STATUS2_TRANSFORMED) &&
            !(gDisableStructs[w.battler].mimickedMoves & (1u << slot)))
            gBattleCritters[w.battler].pp[slot] = (u8)pp;
    }
    return true;
}

// Restores the chosen slot or all of them. In the second case a single amount byte serves every
// slot, and one slot that rises is enough for the item to count as used.
static void RestorePP(EffectWalk &w, bool oneMove)
{
    u8 amount;
    if (!NextParam(w, &amount))
        return;
    if (oneMove)
    {
        if (w.moveSlot >= MAX_CRITTER_MOVES || !RestoreSlotPP(w, w.moveSlot, amount))
            return;
        w.param++;
        TookPlace(w);
        return;
    }
    w.param++;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        if (RestoreSlotPP(w, slot, amount))
            TookPlace(w);
}

// PP up (one more count) or PP max (count 3) on the chosen slot.
static void RaisePPBonus(EffectWalk &w, bool toMax)
{
    if (w.moveSlot >= MAX_CRITTER_MOVES)
        return;
    u8 slot = w.moveSlot;
    u8 bonuses = (u8)Get(w, CRITTER_FIELD_PP_BONUSES);
    u16 move = (u16)Get(w, CRITTER_FIELD_MOVE1 + slot);
    // Each slot owns two bits of the bonus byte. For slot 1 and a byte of 0x04 the count is 1; a
    // PP up makes it 2 and the byte 0x08.
    u8 count = (bonuses >> (2 * slot)) & 3;
    u8 oldMax = CalculatePPWithBonus(move, bonuses, slot);
    // A count of 3 is the most two bits can hold. A maximum of 4 or less is refused as well.
    if (count > 2 || oldMax <= 4)
        return;
    TookPlace(w);
    if (w.dryRun)
        return;
    u8 newCount = toMax ? 3 : count + 1;
    bonuses = (u8)((bonuses & ~(3u << (2 * slot))) | (newCount << (2 * slot)));
    u8 newMax = CalculatePPWithBonus(move, bonuses, slot);
    Set(w, CRITTER_FIELD_PP_BONUSES, bonuses);
    // Current PP grows by as much as the maximum: 3 PP left with a maximum going from 10 to 12
    // becomes 5. The PP already spent stays spent.
    Set(w, CRITTER_FIELD_PP1 + slot, Get(w, CRITTER_FIELD_PP1 + slot) + newMax - oldMax);
}

// Changes friendship if it lies within low to high. It is a side effect that needs another effect
// to have taken place first, and it never marks the item as used by itself.
static void ChangeFriendship(EffectWalk &w, s32 low, s32 high)
{
    u8 value;
    if (!NextParam(w, &value))
        return;
    w.param++;
    s32 friendship = (s32)Get(w, CRITTER_FIELD_FRIENDSHIP);
    if (friendship < low || friendship > high || w.result || w.friendshipChanged || w.dryRun)
        return;
    // The byte is signed, so 0xFB means -5 and lowers friendship.
    s32 amount = (s8)value;
    // Integer division rounds down: a gain of 5 becomes 750 / 100 = 7. The bonuses for ball and
    // place add 1 each on top, giving up to 9; losses get none of these.
    if (amount > 0 && w.holdEffect == HOLD_EFFECT_FRIENDSHIP_UP)
        amount = amount * 150 / 100;
    friendship += amount;
    if (amount > 0)
    {
        if (Get(w, CRITTER_FIELD_CRITTERBALL) == ITEM_CAPTURE_BALL_11)
            friendship++;
        if (Get(w, CRITTER_FIELD_MET_LOCATION) == GetCurrentRegionMapSectionId())
            friendship++;
    }
    friendship = friendship < 0 ? 0 : friendship > MAX_FRIENDSHIP ? MAX_FRIENDSHIP
                                                                  : friendship;
    Set(w, CRITTER_FIELD_FRIENDSHIP, (u32)friendship);
    w.friendshipChanged = true;
}

// Resolves held item, battlers and string, then runs the effects. The order of the steps from byte
// 4 on must match the order of the amounts, since each step takes its byte from wherever the
// previous ones left param.
static bool8 WalkItemEffects(EffectWalk &w)
{
    u16 heldItem = (u16)Get(w, CRITTER_FIELD_HELD_ITEM);
    u8 menuBattler = gBattlerInMenuId % MAX_BATTLERS_COUNT;
    w.inBattle = gMain.inBattle;
    if (heldItem == ITEM_RECORD_BERRY)
        w.holdEffect = w.inBattle ? gEnigmaBerries[menuBattler].holdEffect : gSaveBlock1Ptr->enigmaBerry.holdEffect;
    else
        w.holdEffect = ItemId_GetHoldEffect(heldItem);
    if (w.inBattle)
    {
        w.activeBattler = menuBattler;
        // The side number doubles as the index of that side's first battler, and its partner is 2
        // higher. The partner is checked only if gBattlersCount says it exists, so an unused entry
        // can't match.
        u8 first = GetBattlerSide(w.activeBattler);
        if (gBattlerPartyIndexes[first] == w.partyIndex)
            w.battler = first;
        else if (gBattlersCount > first + 2 && gBattlerPartyIndexes[first + 2] == w.partyIndex)
            w.battler = first + 2;
        else
            w.battler = BATTLER_NONE;
    }
    else
    {
        w.activeBattler = 0;
        w.battler = BATTLER_NONE;
    }
    // A dry run may be made just to ask about an item, so it leaves these battle globals alone.
    if (!w.dryRun)
    {
        gPotentialItemEffectBattler = gBattlerInMenuId;
        gActiveBattler = w.activeBattler;
    }

    w.string = GetEffectString(w.item, w.activeBattler);
    if (w.string.bytes == nullptr)
        return TRUE;
    w.result = TRUE;
    w.param = ITEM_EFFECT_PARAMS_START;
    w.friendshipChanged = false;
    const u8 *s = w.string.bytes;

    WalkBattleAndStatusBytes(w);

    if ((s[4] & ITEM4_EV_HP) && RaiseEffortValue(w, 0) == WALK_STOP)
        return w.result;
    if ((s[4] & ITEM4_EV_ATK) && RaiseEffortValue(w, 1) == WALK_STOP)
        return w.result;
    if (s[4] & ITEM4_HEAL_HP)
        HealHitPoints(w, (s[4] & ITEM4_REVIVE) != 0);
    if (s[4] & ITEM4_HEAL_PP)
        RestorePP(w, (s[4] & ITEM4_HEAL_PP_ONE) != 0);
    if (s[4] & ITEM4_PP_UP)
        RaisePPBonus(w, false);
    // An evolution ends the walk with FALSE at once, so byte 5 isn't processed. Without a matching
    // target the walk carries on.
    if (s[4] & ITEM4_EVO_STONE)
    {
        u16 target = GetEvolutionTargetSpecies(w.critter, EVO_MODE_ITEM_USE, w.item);
        if (target != SPECIES_NONE)
        {
            if (!w.dryRun)
                BeginEvolutionScene(w.critter, target, FALSE, w.partyIndex);
            return FALSE;
        }
    }

    static const u8 sByte5EvBits[] = {ITEM5_EV_THIRD, ITEM5_EV_FOURTH, ITEM5_EV_FIFTH, ITEM5_EV_SIXTH};
    for (u8 i = 0; i < sizeof(sByte5EvBits); i++)
        if ((s[5] & sByte5EvBits[i]) && RaiseEffortValue(w, (u8)(2 + i)) == WALK_STOP)
            return w.result;
    if (s[5] & ITEM5_PP_MAX)
        RaisePPBonus(w, true);
    if (s[5] & ITEM5_FRIENDSHIP_LOW)
        ChangeFriendship(w, 0, 99);
    if (s[5] & ITEM5_FRIENDSHIP_MID)
        ChangeFriendship(w, 100, 199);
    if (s[5] & ITEM5_FRIENDSHIP_HIGH)
        ChangeFriendship(w, 200, 255);
    return w.result;
}

// Real run. Returns FALSE if some effect took place and TRUE if none did. With usedByAI set,
// healing goes to gBattleMoveDamage instead of the creature's HP.
bool8 CritterUseItemEffects(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot, bool8 usedByAI)
{
    EffectWalk walk = {};
    walk.critter = critter;
    walk.item = item;
    walk.partyIndex = partyIndex;
    walk.moveSlot = moveSlot;
    walk.usedByAI = usedByAI;
    walk.dryRun = false;
    return WalkItemEffects(walk);
}

bool8 ExecuteTableBasedItemEffect(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot)
{
    return CritterUseItemEffects(critter, item, partyIndex, moveSlot, FALSE);
}

// Asks whether using the item would be pointless: TRUE means no effect would take place. The
// zeroed walk leaves usedByAI false.
bool8 CritterItemUseNoEffect(Critter *critter, u16 item, u8 partyIndex, u8 moveSlot)
{
    EffectWalk walk = {};
    walk.critter = critter;
    walk.item = item;
    walk.partyIndex = partyIndex;
    walk.moveSlot = moveSlot;
    walk.dryRun = true;
    return WalkItemEffects(walk);
}

// Finds where the amount of one flag lies by counting the set flags before it that own a byte. If
// ITEM4_EV_HP and ITEM4_HEAL_HP are the only ones set in byte 4, the latter's amount is at the
// start plus 1. Returns 0 if the flag isn't set or has no amount; a real offset is never 0 because
// the flag bytes come first.
u8 GetItemEffectParamOffset(u16 itemId, u8 effectByte, u8 effectBit)
{
    if (effectByte < 4 || effectByte > 5)
        return 0;
    EffectString string = GetEffectString(itemId, gActiveBattler);
    if (string.bytes == nullptr)
        return 0;
    // The order within each row must follow the order in which WalkItemEffects consumes amounts.
    // Flags without an amount, such as ITEM4_PP_UP, are left out so that they don't shift the
    // count.
    static const u8 sParamBits[2][7] = {
        {ITEM4_EV_HP, ITEM4_EV_ATK, ITEM4_HEAL_HP, ITEM4_HEAL_PP, 0, 0, 0},
        {ITEM5_EV_THIRD, ITEM5_EV_FOURTH, ITEM5_EV_FIFTH, ITEM5_EV_SIXTH, ITEM5_FRIENDSHIP_LOW, ITEM5_FRIENDSHIP_MID,
         ITEM5_FRIENDSHIP_HIGH},
    };
    u8 offset = ITEM_EFFECT_PARAMS_START;
    for (u8 byte = 4; byte <= 5; byte++)
    {
        for (u8 bit : sParamBits[byte - 4])
        {
            if (bit == 0 || !(string.bytes[byte] & bit))
                continue;
            if (byte == effectByte && bit == effectBit)
                return offset;
            offset++;
        }
    }
    return 0;
}

// Clears the masked status bits in the party data and, for a valid battler in battle, in the
// battle copy, so the two agree. Returns FALSE when something was healed and TRUE when no masked
// bit was set.
bool8 HealStatusConditions(Critter *critter, u32 partyIndex, u32 healMask, u8 battler)
{
    (void)partyIndex;
    u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
    if (!(status & healMask))
        return TRUE;
    status &= ~healMask;
    SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    if (gMain.inBattle && battler < MAX_BATTLERS_COUNT)
        gBattleCritters[battler].status1 &= ~healMask;
    return FALSE;
}

bool8 PartyCritterHasStatus(Critter *critter, u32 partyIndex, u32 mask, u8 battler)
{
    (void)partyIndex;
    (void)battler;
    return (GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) & mask) != 0;
}

// Copies a text into a placeholder buffer, ended within it.
static void CopyToTextBuff(u8 *dest, const u8 *src, u32 srcRoom)
{
    u32 i = 0;
    // The i + 1 test keeps one place free for the closing EOS, even when the source has no end
    // mark within its room.
    for (; i + 1 < TEXT_BUFF_ARRAY_COUNT && i < srcRoom && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

// Prints that a stat of the menu battler rose. The index is a position in sStatsToRaise, not a
// stat id; one out of range falls back to stat 0. Both text buffers must be filled before the
// string is expanded.
void BufferStatRoseMessage(s32 statIndex)
{
    gBattlerTarget = gBattlerInMenuId;
    u8 stat = statIndex >= 0 && statIndex < STATS_TO_RAISE_COUNT ? sStatsToRaise[statIndex] : 0;
    CopyToTextBuff(gBattleTextBuff1, gStatNamesTable[stat % NUM_STAT_NAMES], STAT_NAME_LENGTH);
    CopyToTextBuff(gBattleTextBuff2, gBattleText_Rose, BATTLE_TEXT_CAPACITY);
    BattleStringExpandPlaceholdersToDisplayedString(gText_DefendersStatRose);
}

// Prints the messages for a booster from its flags alone. It changes no stages and doesn't check
// whether one really rose.
void Battle_PrintStatBoosterEffectMessage(u16 item)
{
    EffectString string = GetEffectString(item, gBattlerInMenuId);
    if (string.bytes == nullptr)
        return;
    const u8 *s = string.bytes;
    if (s[0] & ITEM0_HIGH_CRIT)
    {
        gBattlerAttacker = gBattlerInMenuId;
        BattleStringExpandPlaceholdersToDisplayedString(gBattleText_GetPumped);
    }
    // Positions in sStatsToRaise: attack, defense, speed, accuracy, sp. attack.
    const u8 counts[STATS_TO_RAISE_COUNT] = {(u8)(s[0] & ITEM0_X_ATTACK), (u8)(s[1] & ITEM1_X_DEFEND),
                                             (u8)(s[1] & ITEM1_X_SPEED), (u8)(s[2] & ITEM2_X_ACCURACY),
                                             (u8)(s[2] & ITEM2_X_SPATK)};
    for (u8 i = 0; i < STATS_TO_RAISE_COUNT; i++)
        if (counts[i] != 0)
            BufferStatRoseMessage(i);
    if (s[3] & ITEM3_MIST)
    {
        gBattlerAttacker = gBattlerInMenuId;
        BattleStringExpandPlaceholdersToDisplayedString(gBattleText_MistShroud);
    }
}
