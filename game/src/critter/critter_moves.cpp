// Giving and forgetting moves, the initial move set, level-up learning, PP
// and PP bonuses, the TM/HM sets and the lists of learnable moves.
#include "critter/critter_moves.h"

#include "battle/battle.h"

// Edits the move slots of boxed, party and battle creatures and answers which moves a species or
// creature can learn. Party functions mostly pass their embedded box record to the box versions,
// while battle creatures are changed directly in their arrays. Move, PP and PP bonus belong
// together by slot, with two bonus bits per slot packed in one byte. Level-up learning keeps its
// list position in a static between calls, so one creature's sequence must finish before another
// begins.
PC_ASSET_DATA(TMHMLearnset, sTMHMLearnsets, NUM_SPECIES_INFO);
PC_ASSET_DATA(u16, sHMMoves, HM_MOVES_CAPACITY);
PC_ASSET_DATA(u8, gPPUpGetMask, MAX_CRITTER_MOVES);
PC_ASSET_DATA(u8, gPPUpClearMask, MAX_CRITTER_MOVES);

// Position in the current learnset of the level-up learning step.
static u8 sLearningMoveTableID;

// A learnset entry packs a level in its high bits and a move id in the bits of LEVEL_UP_MOVE_ID.
static u8 EntryLevel(u16 entry)
{
    return (u8)(entry >> LEVEL_UP_MOVE_LEVEL_SHIFT);
}

static u16 EntryMove(u16 entry)
{
    return entry & LEVEL_UP_MOVE_ID;
}

#include "pc_bytes.h"

// Takes the first empty slot and returns the move itself on success. The two MOVE_GIVE codes
// report a move found before any empty slot, or four slots filled with other moves; in both cases
// nothing is written.
u16 GiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move)
{
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u16 existing = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_MOVE1 + slot, nullptr);
        if (existing == MOVE_NONE)
        {
            SetBoxCritterData(boxCritter, CRITTER_FIELD_MOVE1 + slot, &move);
            SetBoxCritterData(boxCritter, CRITTER_FIELD_PP1 + slot, &GetBattleMove(move)->pp);
            return move;
        }
        if (existing == move)
            return MOVE_GIVE_ALREADY_KNOWN;
    }
    return MOVE_GIVE_NO_ROOM;
}

u16 GiveMoveToCritter(Critter *critter, u16 move)
{
    return GiveMoveToBoxCritter(&critter->box, move);
}

// Unlike the box version, this does not look for the move among those already known, so a caller
// that cares about duplicates must check first.
u16 GiveMoveToBattleCritter(BattleCritter *critter, u16 move)
{
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        if (critter->moves[slot] == MOVE_NONE)
        {
            critter->moves[slot] = move;
            critter->pp[slot] = GetBattleMove(move)->pp;
            return move;
        }
    }
    return MOVE_GIVE_NO_ROOM;
}

void SetCritterMoveSlot(Critter *critter, u16 move, u8 slot)
{
    if (slot >= MAX_CRITTER_MOVES)
        return;
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + slot, &move);
    // PP starts at the move's base value; the slot's PP bonus bits are left as they were.
    SetCritterData(critter, CRITTER_FIELD_PP1 + slot, &GetBattleMove(move)->pp);
}

void SetBattleCritterMoveSlot(BattleCritter *critter, u16 move, u8 slot)
{
    if (slot >= MAX_CRITTER_MOVES)
        return;
    critter->moves[slot] = move;
    critter->pp[slot] = GetBattleMove(move)->pp;
}

// Slots 2 to 4 move down by one and the new move takes the last slot. Everything is read into
// local arrays before the first write, so no slot is overwritten before it has been copied.
void DeleteFirstMoveAndGiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move)
{
    u16 moves[MAX_CRITTER_MOVES];
    u8 pp[MAX_CRITTER_MOVES];
    for (u8 i = 0; i < MAX_CRITTER_MOVES - 1; i++)
    {
        moves[i] = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_MOVE2 + i, nullptr);
        pp[i] = (u8)GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP2 + i, nullptr);
    }
    // Each slot keeps its own PP-up count as its move moves down.
    u8 ppBonuses = (u8)(GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP_BONUSES, nullptr) >> 2);
    // The shift above moved the bonus bits too: 11 10 01 00 becomes 00 11 10 01, dropping the
    // first slot's count and giving the new move a count of zero.
    moves[3] = move;
    pp[3] = GetBattleMove(move)->pp;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        SetBoxCritterData(boxCritter, CRITTER_FIELD_MOVE1 + i, &moves[i]);
        SetBoxCritterData(boxCritter, CRITTER_FIELD_PP1 + i, &pp[i]);
    }
    SetBoxCritterData(boxCritter, CRITTER_FIELD_PP_BONUSES, &ppBonuses);
}

void DeleteFirstMoveAndGiveMoveToCritter(Critter *critter, u16 move)
{
    DeleteFirstMoveAndGiveMoveToBoxCritter(&critter->box, move);
}

void GiveBoxCritterInitialMoveset(BoxCritter *boxCritter)
{
    u16 species = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = GetLevelFromBoxCritterExp(boxCritter);
    Learnset learnset = GetLevelUpLearnset(species);
    for (u32 i = 0;; i++)
    {
        u16 entry = GetLearnsetEntry(learnset, i);
        // Stopping at the first entry above the level relies on the list being sorted by level.
        if (entry == LEVEL_UP_END || EntryLevel(entry) > level)
            break;
        u16 move = EntryMove(entry);
        // With empty slots at the start, eligible moves A, B, C, D, E end as B, C, D, E. A move
        // that is already known changes nothing and keeps its place.
        if (GiveMoveToBoxCritter(boxCritter, move) == MOVE_GIVE_NO_ROOM)
            DeleteFirstMoveAndGiveMoveToBoxCritter(boxCritter, move);
    }
}

void GiveCritterInitialMoveset(Critter *critter)
{
    GiveBoxCritterInitialMoveset(&critter->box);
}

// Call with firstMove set to find the first entry for the creature's current level, then with it
// clear to take the entries that follow, until 0 is returned. Moves of one level must therefore
// stand next to each other in the list.
u16 CritterTryLearningNewMove(Critter *critter, bool8 firstMove)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    Learnset learnset = GetLevelUpLearnset(species);
    u16 entry;
    if (firstMove)
    {
        // The position is a byte: a longer list is searched up to its 255th
        // entry, so the next position always fits.
        sLearningMoveTableID = 0;
        for (;;)
        {
            entry = GetLearnsetEntry(learnset, sLearningMoveTableID);
            if (entry == LEVEL_UP_END || sLearningMoveTableID == 0xFF)
                return 0;
            if (EntryLevel(entry) == level)
                break;
            sLearningMoveTableID++;
        }
    }
    else
    {
        entry = GetLearnsetEntry(learnset, sLearningMoveTableID);
        if (entry == LEVEL_UP_END || EntryLevel(entry) != level || sLearningMoveTableID == 0xFF)
            return 0;
    }
    // Advancing before the attempt makes the next call go on with the following entry, whatever
    // the result of this one.
    sLearningMoveTableID++;
    // Set before the attempt, so it names the move even when the result is a MOVE_GIVE code.
    gMoveToLearn = EntryMove(entry);
    return GiveMoveToBoxCritter(&critter->box, gMoveToLearn);
}

u8 CalculatePPWithBonus(u16 move, u8 ppBonuses, u8 slot)
{
    u8 basePP = GetBattleMove(move)->pp;
    // Two bits per slot give 0 to 3 bonuses: with ppBonuses 0x24, slot 1 reads (0x24 >> 2) & 3 = 1
    // and slot 2 reads 2.
    u8 count = (ppBonuses >> (2 * (slot & 3))) & 3;
    // Each bonus adds a fifth of the base PP. Multiplying first delays the rounding: base 35 with
    // 2 bonuses gives 35 + 70 / 5 = 49.
    return (u8)(basePP + count * basePP / 5);
}

static u8 ClearPPBonus(u8 ppBonuses, u8 slot)
{
    // For slot 1 the mask clears bits 2 and 3, so 0xFF becomes 0xF3. Both callers check the slot
    // first, as a larger one would shift past the byte.
    return (u8)(ppBonuses & ~(3u << (2 * slot)));
}

void RemoveCritterPPBonus(Critter *critter, u8 slot)
{
    if (slot >= MAX_CRITTER_MOVES)
        return;
    u8 ppBonuses = ClearPPBonus((u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr), slot);
    SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &ppBonuses);
}

void RemoveBattleCritterPPBonus(BattleCritter *critter, u8 slot)
{
    if (slot >= MAX_CRITTER_MOVES)
        return;
    critter->ppBonuses = ClearPPBonus(critter->ppBonuses, slot);
}

void BoxCritterRestorePP(BoxCritter *boxCritter)
{
    u8 ppBonuses = (u8)GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP_BONUSES, nullptr);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u16 move = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_MOVE1 + slot, nullptr);
        // Empty slots are skipped and keep whatever PP they hold.
        if (move == MOVE_NONE)
            continue;
        u8 pp = CalculatePPWithBonus(move, ppBonuses, slot);
        SetBoxCritterData(boxCritter, CRITTER_FIELD_PP1 + slot, &pp);
    }
}

void CritterRestorePP(Critter *critter)
{
    BoxCritterRestorePP(&critter->box);
}

u32 PcSpeciesCanLearnTMHM(u16 species, u8 tm)
{
    if (species >= NUM_SPECIES_INFO || tm >= NUM_TMHMS)
        return 0;
    // Returns the masked bit, not 1: tm 37 tests bit 5 of word 1 and gives 32. Compare the result
    // with zero, and do not narrow it to a byte.
    return sTMHMLearnsets[species][tm / 32] & (1u << (tm % 32));
}

u32 CanCritterLearnTMHM(Critter *critter, u8 tm)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    if (species == SPECIES_EGG)
        return 0;
    return PcSpeciesCanLearnTMHM(species, tm);
}

bool8 IsHMMove2(u16 move)
{
    // The list ends at 0xFFFF or at its capacity, whichever comes first.
    for (u32 i = 0; i < HM_MOVES_CAPACITY && sHMMoves[i] != 0xFFFF; i++)
        if (sHMMoves[i] == move)
            return TRUE;
    return FALSE;
}

// Lists moves of every level, repeats included. The caller's array needs room for
// MAX_LEVEL_UP_MOVES entries.
u8 GetLevelUpMovesBySpecies(u16 species, u16 *moves)
{
    Learnset learnset = GetLevelUpLearnset(species);
    u8 count = 0;
    for (u32 i = 0; i < MAX_LEVEL_UP_MOVES; i++)
    {
        u16 entry = GetLearnsetEntry(learnset, i);
        if (entry == LEVEL_UP_END)
            break;
        moves[count++] = EntryMove(entry);
    }
    return count;
}

// The relearnable moves into moves (when not null); answers their number.
static u8 CollectRelearnableMoves(Critter *critter, u16 *moves)
{
    u16 found[MAX_LEVEL_UP_MOVES];
    u16 known[MAX_CRITTER_MOVES];
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        known[slot] = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
    Learnset learnset = GetLevelUpLearnset(species);
    u8 count = 0;
    for (u32 i = 0; i < MAX_LEVEL_UP_MOVES; i++)
    {
        u16 entry = GetLearnsetEntry(learnset, i);
        if (entry == LEVEL_UP_END)
            break;
        // Skipping instead of stopping means this search does not depend on the list's level
        // order.
        if (EntryLevel(entry) > level)
            continue;
        u16 move = EntryMove(entry);
        bool skip = false;
        for (u16 k : known)
            skip = skip || k == move;
        // A move listed at several levels is offered once.
        for (u8 j = 0; j < count; j++)
            skip = skip || found[j] == move;
        if (!skip)
            found[count++] = move;
    }
    if (moves != nullptr)
        for (u8 j = 0; j < count; j++)
            moves[j] = found[j];
    return count;
}

u8 GetMoveRelearnerMoves(Critter *critter, u16 *moves)
{
    return CollectRelearnableMoves(critter, moves);
}

u8 GetNumberOfRelearnableMoves(Critter *critter)
{
    // The egg test is made here and not in GetMoveRelearnerMoves, so the two can disagree for an
    // egg.
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) == SPECIES_EGG)
        return 0;
    return CollectRelearnableMoves(critter, nullptr);
}
