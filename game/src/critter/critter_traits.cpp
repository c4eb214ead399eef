// Nature, gender, flavor liking and first owner of a creature; friendship
// and effort-value changes; the virus tests; evolution targets.
#include "critter/critter_traits.h"

#include "battle/battle.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "constants/hold_effects.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_placement.h"

// Answers questions about a creature's nature, gender, tastes and owner, and applies changes to
// its friendship and effort values. Most functions read fields through the data accessors, combine
// them with a table row and return the result or store it back. Friendship and effort gains both
// depend on the held item's effect, which is looked up in one shared helper. The evolution lookup
// returns a target species without changing the species itself, but in trade mode it can use up
// the held item.
PC_ASSET_DATA(FriendshipDeltaRow, sFriendshipEventDeltas, NUM_FRIENDSHIP_EVENTS);
PC_ASSET_DATA(FlavorRow, sCritterblockFlavorCompatibilityTable, NUM_NATURES);
PC_ASSET_DATA(EvolutionRow, gEvolutionTable, NUM_SPECIES_INFO);

// Trainer classes whose battles count as a league battle for friendship.
static const u8 sLeagueTrainerClasses[] = {0x54, 0x57, 0x5A};

u8 GetNature(Critter *critter)
{
    return GetNatureFromPersonality(GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr));
}

u8 GetBoxCritterGender(BoxCritter *boxCritter)
{
    u16 species = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetBoxCritterData3(boxCritter, CRITTER_FIELD_PERSONALITY, nullptr);
    // A bad egg reads species 412, which has no record: it reads as male.
    return GetGenderFromSpeciesAndPersonality(species, personality);
}

u8 GetCritterGender(Critter *critter)
{
    return GetBoxCritterGender(&critter->box);
}

s8 GetFlavorRelationByPersonality(u32 personality, u8 flavor)
{
    // An unknown flavor gives 0 instead of reading past the row.
    if (flavor >= NUM_FLAVORS)
        return 0;
    return sCritterblockFlavorCompatibilityTable[GetNatureFromPersonality(personality)][flavor];
}

s8 GetCritterFlavorRelation(Critter *critter, u8 flavor)
{
    return GetFlavorRelationByPersonality(GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr), flavor);
}

bool8 IsOtherTrainer(u32 otId, const u8 *otName)
{
    const SaveBlock2 *save = gSaveBlock2Ptr;
    // The id is stored low byte first: bytes 39 30 00 00 in hex make 0x3039, or 12345.
    u32 playerId = (u32)save->playerTrainerId[0] | ((u32)save->playerTrainerId[1] << 8) |
                   ((u32)save->playerTrainerId[2] << 16) | ((u32)save->playerTrainerId[3] << 24);
    if (otId != playerId)
        return TRUE;
    // Names are compared only when the ids match, and no further than the EOS of otName.
    for (u32 i = 0; i < PLAYER_NAME_LENGTH + 1 && otName[i] != EOS; i++)
        if (otName[i] != save->playerName[i])
            return TRUE;
    return FALSE;
}

bool8 IsTradedCritter(Critter *critter)
{
    u8 otName[PLAYER_NAME_LENGTH + 1];
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    // The name arrives through the buffer, not the return value; it has room for the terminator as
    // well.
    GetCritterData3(critter, CRITTER_FIELD_OT_NAME, otName);
    return IsOtherTrainer(otId, otName);
}

// The record berry has no fixed effect, so its effect comes from the battle copy during battle and
// from the save block otherwise. The battle copy read is entry 0, whichever creature holds the
// item.
u8 GetHeldItemHoldEffect(u16 item)
{
    if (item == ITEM_RECORD_BERRY)
        return gMain.inBattle ? gEnigmaBerries[0].holdEffect : gSaveBlock1Ptr->enigmaBerry.holdEffect;
    return ItemId_GetHoldEffect(item);
}

static bool IsLeagueBattle(void)
{
    // The opponent's class is looked up only in trainer battles.
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
        return false;
    u8 trainerClass = GetTrainerClassOf(gTrainerBattleOpponent_A);
    for (u8 c : sLeagueTrainerClasses)
        if (c == trainerClass)
            return true;
    return false;
}

void AdjustFriendship(Critter *critter, u8 event)
{
    if (event >= NUM_FRIENDSHIP_EVENTS)
        return;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    u16 heldItem = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    u8 holdEffect = GetHeldItemHoldEffect(heldItem);
    if (species == SPECIES_NONE || species >= NUM_SPECIES_INFO)
        return;
    s32 friendship = (s32)GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr);
    // The tier is chosen from the value before the change: 99 uses column 0, 100 to 199 column 1,
    // and 200 upward column 2.
    u8 tier = friendship < 100 ? 0 : friendship < 200 ? 1
                                                      : 2;
    // About half of the walking events are dropped. The order of the tests matters: Random() runs
    // for walking events alone, so other events do not advance the random sequence.
    if (event == FRIENDSHIP_EVENT_WALKING && (Random() & 1))
        return;
    if (event == FRIENDSHIP_EVENT_LEAGUE_BATTLE && !IsLeagueBattle())
        return;
    s32 delta = sFriendshipEventDeltas[event][tier];
    if (delta > 0 && holdEffect == HOLD_EFFECT_FRIENDSHIP_UP)
        delta = delta * 150 / 100;
    friendship += delta;
    // The extra points are for gains only and come after the item's increase, so they are not
    // scaled. A delta of 3 with the item, the ball and the matching location adds 4 + 1 + 1 = 6.
    if (delta > 0)
    {
        if (GetCritterData3(critter, CRITTER_FIELD_CRITTERBALL, nullptr) == ITEM_CAPTURE_BALL_11)
            friendship++;
        if (GetCritterData3(critter, CRITTER_FIELD_MET_LOCATION, nullptr) == GetCurrentRegionMapSectionId())
            friendship++;
    }
    // The sum is signed and wider than the field, so it has to be brought into range before it is
    // stored as a byte.
    if (friendship < 0)
        friendship = 0;
    if (friendship > MAX_FRIENDSHIP)
        friendship = MAX_FRIENDSHIP;
    u8 stored = (u8)friendship;
    SetCritterData(critter, CRITTER_FIELD_FRIENDSHIP, &stored);
}

// The case order must follow the effort-value fields from CRITTER_FIELD_HP_EV, as CritterGainEVs
// uses one index for both.
static u8 EvYield(const SpeciesInfo *info, u8 stat)
{
    switch (stat)
    {
    case 0:
        return info->evYield_HP;
    case 1:
        return info->evYield_Attack;
    case 2:
        return info->evYield_Defense;
    case 3:
        return info->evYield_Speed;
    case 4:
        return info->evYield_SpAttack;
    default:
        return info->evYield_SpDefense;
    }
}

u16 GetCritterEVCount(Critter *critter)
{
    u16 total = 0;
    for (u8 stat = 0; stat < NUM_STATS; stat++)
        total += (u16)GetCritterData3(critter, CRITTER_FIELD_HP_EV + stat, nullptr);
    return total;
}

void CritterGainEVs(Critter *critter, u16 defeatedSpecies)
{
    u8 evs[NUM_STATS];
    u16 total = 0;
    for (u8 stat = 0; stat < NUM_STATS; stat++)
    {
        evs[stat] = (u8)GetCritterData3(critter, CRITTER_FIELD_HP_EV + stat, nullptr);
        total += evs[stat];
    }
    if (total >= MAX_TOTAL_EVS)
        return;
    const SpeciesInfo *info = GetSpeciesInfo(defeatedSpecies);
    // Selection 0 examines just the creature pointed to, so a single creature can be passed as the
    // party.
    bool hadVirus = CheckPartyHasHadCritterpox(critter, 0) != 0;
    u8 holdEffect = GetHeldItemHoldEffect((u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr));
    for (u8 stat = 0; stat < NUM_STATS; stat++)
    {
        u16 gain = EvYield(info, stat);
        if (hadVirus)
            gain *= 2;
        // The two doublings stack, giving four times the yield when both apply.
        if (holdEffect == HOLD_EFFECT_DOUBLE_EVS)
            gain *= 2;
        // Both limits cut the gain instead of refusing it. A yield of 2 doubled twice is 8; with 3
        // points left in the total and 5 in the stat, 3 are added. Stats are served in index
        // order, so early ones use up the last points.
        if (total + gain > MAX_TOTAL_EVS)
            gain = MAX_TOTAL_EVS - total;
        if (evs[stat] + gain > MAX_PER_STAT_EVS)
            gain = MAX_PER_STAT_EVS - evs[stat];
        evs[stat] = (u8)(evs[stat] + gain);
        total += gain;
        SetCritterData(critter, CRITTER_FIELD_HP_EV + stat, &evs[stat]);
        // Once the total is full the remaining stats need no write.
        if (total >= MAX_TOTAL_EVS)
            return;
    }
}

// The result has two forms. Selection 0 tests the first creature and gives 0 or 1; otherwise bits
// choose party slots and the result has the same bit layout. Selection 5 with a match in slot 2
// alone gives 4.
static u8 CheckVirus(Critter *party, u8 selection, u8 mask)
{
    if (selection == 0)
        return (GetCritterData3(&party[0], CRITTER_FIELD_CRITTERPOX, nullptr) & mask) != 0;
    u8 result = 0;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        if ((selection & (1u << slot)) && (GetCritterData3(&party[slot], CRITTER_FIELD_CRITTERPOX, nullptr) & mask))
            result |= 1u << slot;
    return result;
}

u8 CheckPartyCritterpox(Critter *party, u8 selection)
{
    // Tests the low four bits only, while CheckPartyHasHadCritterpox accepts any bit of the byte;
    // a value of 0x10 therefore passes that test and fails this one.
    return CheckVirus(party, selection, 0x0F);
}

u8 CheckPartyHasHadCritterpox(Critter *party, u8 selection)
{
    return CheckVirus(party, selection, 0xFF);
}

void RandomlyGivePartyCritterpox(Critter *party)
{
    (void)party;
}

void UpdatePartyCritterpoxTime(u16 days)
{
    (void)days;
}

void PartySpreadCritterpox(Critter *party)
{
    (void)party;
}

// Covers the methods that need no trade or item; any other method is false here and is left to the
// other modes of GetEvolutionTargetSpecies.
static bool LevelUpConditionHolds(const Evolution &evo, u8 level, u8 friendship, u16 personalityHigh,
                                  u16 attack, u16 defense, u8 beauty)
{
    switch (evo.method)
    {
    case EVO_FRIENDSHIP:
        return friendship >= 220;
    case EVO_LEVEL:
    case EVO_LEVEL_SPLIT:
        return level >= evo.param;
    case EVO_LEVEL_ATK_GT_DEF:
        return level >= evo.param && attack > defense;
    case EVO_LEVEL_ATK_EQ_DEF:
        return level >= evo.param && attack == defense;
    case EVO_LEVEL_ATK_LT_DEF:
        return level >= evo.param && attack < defense;
    case EVO_LEVEL_PERSONALITY_LOW:
        // The last decimal digit splits creatures into 0 to 4 and 5 to 9, so exactly one of the
        // two personality methods can hold. A high half of 4660 ends in 0 and takes the low
        // branch.
        return level >= evo.param && personalityHigh % 10 <= 4;
    case EVO_LEVEL_PERSONALITY_HIGH:
        return level >= evo.param && personalityHigh % 10 >= 5;
    case EVO_BEAUTY:
        return beauty >= evo.param;
    default:
        return false;
    }
}

// Returns SPECIES_NONE when nothing applies. Trade mode is not a plain query, because it may clear
// the held item, so it should not be called just to look.
u16 GetEvolutionTargetSpecies(Critter *critter, u8 mode, u16 evolutionItem)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u16 heldItem = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    u8 beauty = (u8)GetCritterData3(critter, CRITTER_FIELD_BEAUTY, nullptr);
    if (species >= NUM_SPECIES_INFO)
        return SPECIES_NONE;
    u8 holdEffect = heldItem == ITEM_RECORD_BERRY ? gSaveBlock1Ptr->enigmaBerry.holdEffect
                                                  : ItemId_GetHoldEffect(heldItem);
    // The item blocks evolution by level, trade and item use, but the item check mode still
    // reports the target.
    if (holdEffect == HOLD_EFFECT_PREVENT_EVOLVE && mode != EVO_MODE_ITEM_CHECK)
        return SPECIES_NONE;
    const EvolutionRow &evos = gEvolutionTable[species];
    u16 target = SPECIES_NONE;
    switch (mode)
    {
    case EVO_MODE_NORMAL:
    {
        u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
        u8 friendship = (u8)GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr);
        u16 attack = (u16)GetCritterData3(critter, CRITTER_FIELD_ATTACK, nullptr);
        u16 defense = (u16)GetCritterData3(critter, CRITTER_FIELD_DEFENSE, nullptr);
        // There is no break, so when several entries hold, the last one in the row wins; the item
        // modes below stop at the first match.
        for (const Evolution &evo : evos)
            if (LevelUpConditionHolds(evo, level, friendship, (u16)(personality >> 16), attack, defense, beauty))
                target = evo.targetSpecies;
        break;
    }
    case EVO_MODE_TRADE:
        for (const Evolution &evo : evos)
        {
            if (evo.method == EVO_TRADE)
            {
                target = evo.targetSpecies;
            }
            else if (evo.method == EVO_TRADE_ITEM && evo.param == heldItem)
            {
                target = evo.targetSpecies;
                // The target is returned either way; this decides only whether the held item is
                // consumed. Without the national mode, a target above TRADE_ITEM_KEEP_ABOVE leaves
                // the item in place.
                if (IsNationalCritterdexEnabled() || target <= TRADE_ITEM_KEEP_ABOVE)
                {
                    heldItem = ITEM_NONE;
                    SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &heldItem);
                }
            }
        }
        break;
    case EVO_MODE_ITEM_USE:
    case EVO_MODE_ITEM_CHECK:
        for (const Evolution &evo : evos)
        {
            if (evo.method == EVO_ITEM && evo.param == evolutionItem)
            {
                target = evo.targetSpecies;
                break;
            }
        }
        break;
    default:
        break;
    }
    return target;
}
