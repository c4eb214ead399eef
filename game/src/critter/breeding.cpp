// Breeding and eggs: the pair's compatibility, the egg roll and egg cycles
// per step, the waiting egg, building an egg (species, individual values,
// moves), gift eggs and hatching.
#include "critter/breeding.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "critter/daycare.h"
#include "gfx/string_util.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/random.h"

// Runs an egg from the day care pair to a hatched party member. Each step ShouldEggHatch counts
// steps, may roll for an egg, and counts down the eggs in the party. A nonzero
// offspringPersonality means that an egg is waiting, and it later supplies the low half of the
// egg's personality. Handing the egg over fixes its species, then its individual values and moves,
// and only then clears the waiting state. When an egg is due, its slot goes through
// gSpecialVar_0x8004 to ScriptHatchCritter.
PC_ASSET_DATA(u16, gEggMoves, EGG_MOVES_COUNT);
PC_ASSET_DATA(u8, sJapaneseEggNickname, EGG_NICKNAME_CAPACITY);
PC_ASSET_DATA(u8, gDaycareText_GetAlongVeryWell, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gDaycareText_GetAlong, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gDaycareText_DontLikeOther, DAYCARE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gDaycareText_PlayOther, DAYCARE_MESSAGE_CAPACITY);

// These five lists are working space for BuildEggMoveset, which clears them on each call; nothing
// in them carries over to the next egg.
u16 sHatchedEggLevelUpMoves[EGG_LEVEL_UP_MOVES_COUNT];
u16 sHatchedEggFatherMoves[MAX_CRITTER_MOVES];
u16 sHatchedEggMotherMoves[MAX_CRITTER_MOVES];
u16 sHatchedEggFinalMoves[MAX_CRITTER_MOVES];
u16 sHatchedEggEggMoves[EGG_MOVES_ARRAY_COUNT];

// Ordered from the best match to the worst; SetDaycareCompatibilityString picks by index, so the
// two must change together.
static const u8 *const sCompatibilityMessages[] = {
    gDaycareText_GetAlongVeryWell,
    gDaycareText_GetAlong,
    gDaycareText_DontLikeOther,
    gDaycareText_PlayOther,
};

#define NICKNAME_BUFFER_SIZE 32

static u32 BoxField(BoxCritter *boxCritter, s32 field)
{
    return GetBoxCritterData3(boxCritter, field, nullptr);
}

static u32 Field(Critter *critter, s32 field)
{
    return GetCritterData3(critter, field, nullptr);
}

// Passes the address of a 32-bit copy, which suits numeric fields; names are handed to
// SetCritterData as text buffers instead.
static void SetField(Critter *critter, s32 field, u32 value)
{
    SetCritterData(critter, field, &value);
}

// --- Per step ---

bool8 ShouldEggHatch(void)
{
    // The single creature on this route only gathers steps; it takes no part in the egg roll.
    DaycareCritter *route5 = &gSaveBlock1Ptr->route5DayCareCritter;
    if (BoxField(&route5->critter, CRITTER_FIELD_HAS_SPECIES))
        route5->steps++;
    return TryProduceOrHatchEgg(&gSaveBlock1Ptr->daycare);
}

// Returns TRUE only when a party egg is due to hatch on this step. A newly produced egg is
// signalled through the waiting state, not through the result.
bool8 TryProduceOrHatchEgg(DayCare *daycare)
{
    u32 filled = 0;
    for (DaycareCritter &slot : daycare->critters)
    {
        if (BoxField(&slot.critter, CRITTER_FIELD_HAS_SPECIES))
        {
            slot.steps++;
            filled++;
        }
    }
    // The roll needs a full pair with no egg waiting. It comes when the low byte of the second
    // creature's steps is 0xFF, at 255, 511 and so on, which is once in 256 steps.
    if (daycare->offspringPersonality == 0 && filled == DAYCARE_CRITTER_COUNT &&
        (daycare->critters[1].steps & 0xFF) == 0xFF)
    {
        u8 score = GetDaycareCompatibilityScore(daycare);
        // The random number is scaled to a percentage, and the score must be strictly greater. A
        // draw of 32767 scales to 49, so a score of 50 wins and 49 does not; a score of 0 can't
        // win.
        if (score > ((u32)Random() * 100) / 0xFFFF)
            TriggerPendingDaycareEgg();
    }
    // Party eggs are looked at only on the step where the counter meets the boundary. Taking or
    // rejecting an egg sets the counter to 0 and so shifts that moment.
    if (++daycare->stepCounter != EGG_CYCLE_BOUNDARY)
        return FALSE;
    u8 count = gPlayerPartyCount < PARTY_SIZE ? gPlayerPartyCount : PARTY_SIZE;
    for (u8 i = 0; i < count; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (!Field(critter, CRITTER_FIELD_IS_EGG) || Field(critter, CRITTER_FIELD_IS_BAD_EGG))
            continue;
        // An egg keeps its remaining cycles in the friendship field. One that drops from 1 to 0
        // here hatches at the next boundary, not at once.
        u32 cycles = Field(critter, CRITTER_FIELD_FRIENDSHIP);
        if (cycles == 0)
        {
            // Leaves the slot for ScriptHatchCritter. The early return means that eggs in later
            // slots lose no cycle this time.
            gSpecialVar_0x8004 = i;
            return TRUE;
        }
        SetField(critter, CRITTER_FIELD_FRIENDSHIP, cycles - 1);
    }
    return FALSE;
}

// --- Compatibility ---

bool8 EggGroupsOverlap(u16 *eggGroups1, u16 *eggGroups2)
{
    // A creature with a single group may list it twice; comparing all four pairings handles that
    // without a special case.
    for (u32 i = 0; i < 2; i++)
        for (u32 j = 0; j < 2; j++)
            if (eggGroups1[i] == eggGroups2[j])
                return TRUE;
    return FALSE;
}

// The order of the tests is part of the rule: egg-less groups rule a pair out first, then the
// universal group is settled before gender, so gender can't bar a universal partner. Different
// trainers raise the score by one grade in each accepted case.
u8 GetDaycareCompatibilityScore(DayCare *daycare)
{
    u16 eggGroups[DAYCARE_CRITTER_COUNT][2];
    u16 species[DAYCARE_CRITTER_COUNT];
    u32 trainerIds[DAYCARE_CRITTER_COUNT];
    u8 genders[DAYCARE_CRITTER_COUNT];
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
    {
        BoxCritter *boxCritter = &daycare->critters[i].critter;
        species[i] = (u16)BoxField(boxCritter, CRITTER_FIELD_SPECIES);
        trainerIds[i] = BoxField(boxCritter, CRITTER_FIELD_OT_ID);
        // Gender is not read from a field of its own but worked out from species and personality.
        genders[i] = GetGenderFromSpeciesAndPersonality(species[i], BoxField(boxCritter, CRITTER_FIELD_PERSONALITY));
        eggGroups[i][0] = GetSpeciesInfo(species[i])->eggGroups[0];
        eggGroups[i][1] = GetSpeciesInfo(species[i])->eggGroups[1];
    }
    bool sameTrainer = trainerIds[0] == trainerIds[1];
    if (eggGroups[0][0] == EGG_GROUP_NO_EGGS || eggGroups[1][0] == EGG_GROUP_NO_EGGS)
        return COMPATIBILITY_NONE;
    // Two universal partners can't breed with each other; one of them with any other breeding
    // creature can.
    if (eggGroups[0][0] == EGG_GROUP_UNIVERSAL && eggGroups[1][0] == EGG_GROUP_UNIVERSAL)
        return COMPATIBILITY_NONE;
    if (eggGroups[0][0] == EGG_GROUP_UNIVERSAL || eggGroups[1][0] == EGG_GROUP_UNIVERSAL)
        return sameTrainer ? COMPATIBILITY_LOW : COMPATIBILITY_MEDIUM;
    if (genders[0] == CRITTER_GENDERLESS || genders[1] == CRITTER_GENDERLESS || genders[0] == genders[1])
        return COMPATIBILITY_NONE;
    if (!EggGroupsOverlap(eggGroups[0], eggGroups[1]))
        return COMPATIBILITY_NONE;
    if (species[0] == species[1])
        return sameTrainer ? COMPATIBILITY_MEDIUM : COMPATIBILITY_HIGH;
    // Different species that share a group score one grade below a pair of the same species.
    return sameTrainer ? COMPATIBILITY_LOW : COMPATIBILITY_MEDIUM;
}

u8 GetDaycareCompatibilityScoreFromSave(void)
{
    return GetDaycareCompatibilityScore(&gSaveBlock1Ptr->daycare);
}

void SetDaycareCompatibilityString(void)
{
    u8 which;
    switch (GetDaycareCompatibilityScoreFromSave())
    {
    case COMPATIBILITY_NONE:
        which = 3;
        break;
    case COMPATIBILITY_LOW:
        which = 2;
        break;
    case COMPATIBILITY_MEDIUM:
        which = 1;
        break;
    // Covers the high score; the indexes run opposite to the grades because the message list
    // starts with the best one.
    default:
        which = 0;
        break;
    }
    StringCopy(gStringVar4, sCompatibilityMessages[which]);
}

// --- The waiting egg ---

void _TriggerPendingDaycareEgg(DayCare *daycare)
{
    // The result lies between 1 and 0xFFFE. It must not be 0, since 0 stands for no egg.
    daycare->offspringPersonality = (u16)((Random() % 0xFFFE) + 1);
    FlagSet(FLAG_PENDING_DAYCARE_EGG);
}

void _TriggerPendingDaycareMaleEgg(DayCare *daycare)
{
    // Setting bit 15 keeps the value nonzero and selects the male or second species where
    // DetermineEggSpeciesAndParentSlots splits a line.
    daycare->offspringPersonality = (u16)(Random() | 0x8000);
    FlagSet(FLAG_PENDING_DAYCARE_EGG);
}

void TriggerPendingDaycareEgg(void)
{
    _TriggerPendingDaycareEgg(&gSaveBlock1Ptr->daycare);
}

void TriggerPendingDaycareMaleEgg(void)
{
    _TriggerPendingDaycareMaleEgg(&gSaveBlock1Ptr->daycare);
}

bool8 IsEggPending(DayCare *daycare)
{
    return daycare->offspringPersonality != 0;
}

void RemoveEggFromDayCare(DayCare *daycare)
{
    // Zero is the no-egg mark, so this allows the next roll.
    daycare->offspringPersonality = 0;
    daycare->stepCounter = 0;
}

void RejectEggFromDayCare(void)
{
    RemoveEggFromDayCare(&gSaveBlock1Ptr->daycare);
}

// --- Species ---

u16 GetEggSpecies(u16 species)
{
    // Walks the evolution table backwards, one stage per pass. If A becomes B and B becomes C,
    // then C turns into B in the first pass and A in the second. The fixed number of passes also
    // stops a circular table from looping forever.
    for (u32 pass = 0; pass < EVOS_PER_CRITTER; pass++)
    {
        bool found = false;
        // Index 0 is skipped because it is no real species. The lowest-numbered ancestor wins when
        // several lead to the same target.
        for (u16 candidate = 1; candidate < NUM_SPECIES_INFO && !found; candidate++)
        {
            for (u32 k = 0; k < EVOS_PER_CRITTER; k++)
            {
                if (gEvolutionTable[candidate][k].targetSpecies == species)
                {
                    species = candidate;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            break;
    }
    return species;
}

// Writes the mother's day care slot to parentSlots[0] and the father's to parentSlots[1], and
// returns the egg's species before any incense change.
u16 DetermineEggSpeciesAndParentSlots(DayCare *daycare, u8 *parentSlots)
{
    u16 species[DAYCARE_CRITTER_COUNT];
    // Without a female or the universal partner the rules set no roles:
    // slot 0 then lays the egg.
    parentSlots[0] = 0;
    parentSlots[1] = 1;
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
    {
        BoxCritter *boxCritter = &daycare->critters[i].critter;
        species[i] = (u16)BoxField(boxCritter, CRITTER_FIELD_SPECIES);
        if (species[i] == SPECIES_UNIVERSAL_PARTNER)
        {
            // The partner of the universal creature takes the mother's place even if male, so the
            // egg follows its species.
            parentSlots[0] = i ^ 1;
            parentSlots[1] = i;
        }
        else if (GetBoxCritterGender(boxCritter) == CRITTER_FEMALE)
        {
            parentSlots[0] = i;
            parentSlots[1] = i ^ 1;
        }
    }
    // Must be settled before the roles are swapped below; afterwards parentSlots[0] may point to
    // the universal partner.
    u16 eggSpecies = GetEggSpecies(species[parentSlots[0]]);
    // The same bit ends up in the egg's personality, so the species chosen here agrees with the
    // value the egg keeps.
    bool bit15 = (daycare->offspringPersonality & 0x8000) != 0;
    if (eggSpecies == SPECIES_SPLIT_LINE_FEMALE && bit15)
        eggSpecies = SPECIES_SPLIT_LINE_MALE;
    if (eggSpecies == SPECIES_SPLIT_PAIR_FIRST && bit15)
        eggSpecies = SPECIES_SPLIT_PAIR_SECOND;
    // The universal partner with a male or genderless creature: that
    // creature passes its moves on as the father.
    if (species[parentSlots[1]] == SPECIES_UNIVERSAL_PARTNER &&
        GetBoxCritterGender(&daycare->critters[parentSlots[0]].critter) != CRITTER_FEMALE)
    {
        u8 mother = parentSlots[0];
        parentSlots[0] = parentSlots[1];
        parentSlots[1] = mother;
    }
    return eggSpecies;
}

// These babies appear only if at least one parent holds the matching incense; otherwise the egg
// gets the parent species. Call it after the species is determined and before the egg is created
// from it.
void AlterEggSpeciesWithIncenseItem(u16 *species, DayCare *daycare)
{
    u16 items[DAYCARE_CRITTER_COUNT];
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
        items[i] = (u16)BoxField(&daycare->critters[i].critter, CRITTER_FIELD_HELD_ITEM);
    if (*species == SPECIES_INCENSE_BABY_B && items[0] != ITEM_INCENSE_B && items[1] != ITEM_INCENSE_B)
        *species = SPECIES_INCENSE_PARENT_B;
    if (*species == SPECIES_INCENSE_BABY_A && items[0] != ITEM_INCENSE_A && items[1] != ITEM_INCENSE_A)
        *species = SPECIES_INCENSE_PARENT_A;
}

// --- The egg record ---

// The egg's name as a nickname field value (ten characters, end-padded).
static void SetEggNickname(Critter *critter)
{
    u8 name[CRITTER_NAME_LENGTH + 1];
    memset(name, EOS, sizeof(name));
    // Characters not written stay end marks, so the field is padded even for a short name.
    for (u32 i = 0; i + 1 < EGG_NICKNAME_CAPACITY && sJapaneseEggNickname[i] != EOS; i++)
        name[i] = sJapaneseEggNickname[i];
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, name);
}

// What a new egg holds beyond its creation: ball, name, egg cycles, met
// level and the egg-name language.
static void SetEggFields(Critter *critter, u16 species)
{
    SetField(critter, CRITTER_FIELD_CRITTERBALL, CRITTER_STANDARD_BALL);
    SetEggNickname(critter);
    // Friendship doubles as the egg's cycle counter until it hatches, when CreatedHatchedCritter
    // gives it a true friendship value.
    SetField(critter, CRITTER_FIELD_FRIENDSHIP, GetSpeciesInfo(species)->eggCycles);
    SetField(critter, CRITTER_FIELD_MET_LEVEL, 0);
    SetField(critter, CRITTER_FIELD_LANGUAGE, CRITTER_LANGUAGE_SHORT_NAME);
}

void SetInitialEggData(Critter *critter, u16 species, DayCare *daycare)
{
    // Random high half, stored low half: 0x1234 with 0x8001 makes 0x12348001. The low half was
    // fixed when the egg was produced, so waiting doesn't change it.
    u32 personality = ((u32)Random() << 16) | daycare->offspringPersonality;
    CreateCritter(critter, species, EGG_HATCH_LEVEL, CRITTER_RANDOM_IVS, TRUE, personality, OT_ID_PLAYER_ID, 0);
    SetEggFields(critter, species);
}

// Removes by position, not by value, and closes the gap. Taking index 2 from 0,1,2,3,4,5 leaves
// 0,1,3,4,5 followed by a leftover 5, so callers must shorten the range they read. 0xFF is the
// removal mark and can't be a list value.
void RemoveIVIndexFromList(u8 *ivs, u8 selectedIv)
{
    if (selectedIv >= NUM_STATS)
        return;
    u8 temp[NUM_STATS];
    ivs[selectedIv] = 0xFF;
    memcpy(temp, ivs, NUM_STATS);
    u8 j = 0;
    for (u8 i = 0; i < NUM_STATS; i++)
        if (temp[i] != 0xFF)
            ivs[j++] = temp[i];
}

// Picks distinct stats first and parents afterwards, so one parent may supply all of them. The egg
// must already exist, because its random values are overwritten.
void InheritIVs(Critter *egg, DayCare *daycare)
{
    u8 available[NUM_STATS] = {0, 1, 2, 3, 4, 5};
    u8 selected[EGG_INHERITED_IV_COUNT];
    u8 parent[EGG_INHERITED_IV_COUNT];
    for (u8 i = 0; i < EGG_INHERITED_IV_COUNT; i++)
    {
        // The range shrinks by one per draw, matching the shortened list, so the leftover entries
        // at its end are never drawn.
        u8 index = (u8)(Random() % (NUM_STATS - i));
        selected[i] = available[index];
        RemoveIVIndexFromList(available, index);
    }
    for (u8 i = 0; i < EGG_INHERITED_IV_COUNT; i++)
        parent[i] = (u8)(Random() & 1);
    for (u8 i = 0; i < EGG_INHERITED_IV_COUNT; i++)
    {
        // Works because the individual value fields are consecutive from HP, in the order of the
        // stat indexes.
        s32 field = CRITTER_FIELD_HP_IV + selected[i];
        SetField(egg, field, BoxField(&daycare->critters[parent[i]].critter, field));
    }
}

// The table is one flat list: a marker made of the species plus an offset, then that species'
// moves, up to the next marker. Writes at most EGG_MOVES_ARRAY_COUNT moves and returns how many
// there are.
u8 GetEggMoves(Critter *critter, u16 *eggMoves)
{
    u16 marker = (u16)(Field(critter, CRITTER_FIELD_SPECIES) + EGG_MOVES_SPECIES_OFFSET);
    u32 start = 0;
    for (u32 i = 0; i < EGG_MOVES_COUNT - 1; i++)
    {
        if (gEggMoves[i] == marker)
        {
            start = i + 1;
            break;
        }
    }
    u8 count = 0;
    for (u32 i = 0; i < EGG_MOVES_ARRAY_COUNT && start + i < EGG_MOVES_COUNT; i++)
    {
        // A value above the offset is the next marker and so ends this species' list.
        if (gEggMoves[start + i] > EGG_MOVES_SPECIES_OFFSET)
            break;
        eggMoves[i] = gEggMoves[start + i];
        count++;
    }
    return count;
}

// Gives the egg a move; with four moves known the first is dropped.
static void GiveEggMove(Critter *egg, u16 move)
{
    if (GiveMoveToCritter(egg, move) == MOVE_GIVE_NO_ROOM)
        DeleteFirstMoveAndGiveMoveToCritter(egg, move);
}

// Adds the father's egg moves, then his machine moves, then level-up moves known to both parents.
// With four moves known, each new one pushes out the first, so later groups take precedence. The
// egg must already have its species and starting moves.
void BuildEggMoveset(Critter *egg, BoxCritter *father, BoxCritter *mother)
{
    memset(sHatchedEggLevelUpMoves, 0, sizeof(sHatchedEggLevelUpMoves));
    memset(sHatchedEggFatherMoves, 0, sizeof(sHatchedEggFatherMoves));
    memset(sHatchedEggMotherMoves, 0, sizeof(sHatchedEggMotherMoves));
    memset(sHatchedEggFinalMoves, 0, sizeof(sHatchedEggFinalMoves));
    memset(sHatchedEggEggMoves, 0, sizeof(sHatchedEggEggMoves));
    u8 numLevelUpMoves = GetLevelUpMovesBySpecies((u16)Field(egg, CRITTER_FIELD_SPECIES), sHatchedEggLevelUpMoves);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        sHatchedEggFatherMoves[i] = (u16)BoxField(father, CRITTER_FIELD_MOVE1 + i);
        sHatchedEggMotherMoves[i] = (u16)BoxField(mother, CRITTER_FIELD_MOVE1 + i);
    }
    u8 numEggMoves = GetEggMoves(egg, sHatchedEggEggMoves);

    // The father's list is taken to end at its first empty slot.
    for (u8 i = 0; i < MAX_CRITTER_MOVES && sHatchedEggFatherMoves[i] != MOVE_NONE; i++)
    {
        for (u8 j = 0; j < numEggMoves; j++)
        {
            if (sHatchedEggFatherMoves[i] == sHatchedEggEggMoves[j])
            {
                GiveEggMove(egg, sHatchedEggFatherMoves[i]);
                break;
            }
        }
    }
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        if (sHatchedEggFatherMoves[i] == MOVE_NONE)
            continue;
        // Machine items are numbered in a row from the first TM, so j serves both as item offset
        // and as machine index. The egg must be able to learn the move itself.
        for (u8 j = 0; j < NUM_MACHINE_ITEMS; j++)
            if (sHatchedEggFatherMoves[i] == ItemIdToBattleMoveId(ITEM_TM01 + j) && CanCritterLearnTMHM(egg, j))
                GiveEggMove(egg, sHatchedEggFatherMoves[i]);
    }
    // A record with repeated moves (a bad save) could pair more than four
    // times: the list keeps the first four.
    u8 numShared = 0;
    for (u8 i = 0; i < MAX_CRITTER_MOVES && sHatchedEggFatherMoves[i] != MOVE_NONE; i++)
        for (u8 j = 0; j < MAX_CRITTER_MOVES; j++)
            if (sHatchedEggFatherMoves[i] == sHatchedEggMotherMoves[j] && numShared < MAX_CRITTER_MOVES)
                sHatchedEggFinalMoves[numShared++] = sHatchedEggFatherMoves[i];
    for (u8 i = 0; i < MAX_CRITTER_MOVES && sHatchedEggFinalMoves[i] != MOVE_NONE; i++)
    {
        // A shared move counts only if the egg's species learns it by level; other shared moves
        // are dropped.
        for (u8 j = 0; j < numLevelUpMoves; j++)
        {
            if (sHatchedEggLevelUpMoves[j] != MOVE_NONE && sHatchedEggFinalMoves[i] == sHatchedEggLevelUpMoves[j])
            {
                GiveEggMove(egg, sHatchedEggFinalMoves[i]);
                break;
            }
        }
    }
}

void _GiveEggFromDaycare(DayCare *daycare)
{
    // The egg goes to the sixth party slot: with a full party it keeps
    // waiting rather than replace a creature there.
    if (Field(&gPlayerParty[PARTY_SIZE - 1], CRITTER_FIELD_SPECIES) != SPECIES_NONE)
        return;
    Critter egg;
    u8 parentSlots[DAYCARE_CRITTER_COUNT];
    // The parent slots filled in here are needed again for the moves, and the species passes
    // through the incense check before the egg is created.
    u16 species = DetermineEggSpeciesAndParentSlots(daycare, parentSlots);
    AlterEggSpeciesWithIncenseItem(&species, daycare);
    SetInitialEggData(&egg, species, daycare);
    InheritIVs(&egg, daycare);
    // The father comes first in the call but sits in parentSlots[1]; exchanging them would pass on
    // the mother's egg and machine moves instead.
    BuildEggMoveset(&egg, &daycare->critters[parentSlots[1]].critter, &daycare->critters[parentSlots[0]].critter);
    SetField(&egg, CRITTER_FIELD_IS_EGG, TRUE);
    gPlayerParty[PARTY_SIZE - 1] = egg;
    // Closes the gaps below the sixth slot, then the count is refreshed to include the egg.
    CompactPartySlots();
    CalculatePlayerPartyCount();
    // Cleared last, because the personality stored there is used both for the species and for the
    // egg.
    RemoveEggFromDayCare(daycare);
}

void GiveEggFromDaycare(void)
{
    _GiveEggFromDaycare(&gSaveBlock1Ptr->daycare);
}

// Makes an egg without parents, so the personality is random and no values or moves are inherited.
// The caller's record is overwritten.
void CreateEgg(struct Critter *critter, u16 species, bool8 setMetLocation)
{
    CreateCritter(critter, species, EGG_HATCH_LEVEL, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);
    SetEggFields(critter, species);
    if (setMetLocation)
        SetField(critter, CRITTER_FIELD_MET_LOCATION, EGG_GIFT_MET_LOCATION);
    SetField(critter, CRITTER_FIELD_IS_EGG, TRUE);
}

// --- Hatching ---

void CreatedHatchedCritter(Critter *egg, Critter *temp)
{
    // Everything to be kept is read out first and written over a fresh creature; anything not
    // listed here takes the value CreateCritter gives it. The personality is reused, so traits
    // derived from it survive hatching.
    u16 species = (u16)Field(egg, CRITTER_FIELD_SPECIES);
    u16 moves[MAX_CRITTER_MOVES];
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        moves[i] = (u16)Field(egg, CRITTER_FIELD_MOVE1 + i);
    u32 personality = Field(egg, CRITTER_FIELD_PERSONALITY);
    u32 ivs[NUM_STATS];
    for (u8 i = 0; i < NUM_STATS; i++)
        ivs[i] = Field(egg, CRITTER_FIELD_HP_IV + i);
    u32 metGame = Field(egg, CRITTER_FIELD_MET_GAME);
    u32 markings = Field(egg, CRITTER_FIELD_MARKINGS);
    u32 virus = Field(egg, CRITTER_FIELD_CRITTERPOX);
    u32 fateful = Field(egg, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER);

    CreateCritter(temp, species, EGG_HATCH_LEVEL, CRITTER_RANDOM_IVS, TRUE, personality, OT_ID_PLAYER_ID, 0);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        SetField(temp, CRITTER_FIELD_MOVE1 + i, moves[i]);
    for (u8 i = 0; i < NUM_STATS; i++)
        SetField(temp, CRITTER_FIELD_HP_IV + i, ivs[i]);
    // Replaces the special language an egg carries for its short name.
    SetField(temp, CRITTER_FIELD_LANGUAGE, gGameLanguage);
    SetField(temp, CRITTER_FIELD_MET_GAME, metGame);
    SetField(temp, CRITTER_FIELD_MARKINGS, markings);
    // The egg's value was a count of cycles, so it isn't carried over.
    SetField(temp, CRITTER_FIELD_FRIENDSHIP, EGG_HATCH_FRIENDSHIP);
    SetField(temp, CRITTER_FIELD_CRITTERPOX, virus);
    SetField(temp, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, fateful);
    *egg = *temp;
}

// The first enemy party slot serves as scratch space and loses its content, so this must not run
// while that creature is needed.
void AddHatchedCritterToParty(u8 id)
{
    if (id >= PARTY_SIZE)
        return;
    Critter *critter = &gPlayerParty[id];
    CreatedHatchedCritter(critter, &gEnemyParty[0]);
    SetField(critter, CRITTER_FIELD_IS_EGG, FALSE);
    u16 species = (u16)Field(critter, CRITTER_FIELD_SPECIES);
    u8 name[NICKNAME_BUFFER_SIZE];
    // The egg's name is replaced by the species name, which is then read back from the record for
    // gStringVar1.
    GetSpeciesName(name, species);
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, name);
    u16 nationalNum = SpeciesToNationalCritterdexNum(species);
    GetSetCritterdexFlag(nationalNum, FLAG_SET_SEEN);
    GetSetCritterdexFlag(nationalNum, FLAG_SET_CAUGHT);
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, name);
    StringCopy(gStringVar1, name);
    SetField(critter, CRITTER_FIELD_CRITTERBALL, CRITTER_STANDARD_BALL);
    SetField(critter, CRITTER_FIELD_MET_LEVEL, 0);
    // The place of hatching replaces the met location an egg had before.
    SetField(critter, CRITTER_FIELD_MET_LOCATION, GetCurrentRegionMapSectionId());
    CritterRestorePP(critter);
    // Stats come last, because the individual values were written after the creature was created.
    CalculateCritterStats(critter);
}

void ScriptHatchCritter(void)
{
    // Limits the value before it is narrowed: 256 would otherwise become slot 0. PARTY_SIZE is
    // passed on as an invalid slot, which AddHatchedCritterToParty ignores.
    AddHatchedCritterToParty((u8)(gSpecialVar_0x8004 < PARTY_SIZE ? gSpecialVar_0x8004 : PARTY_SIZE));
}
