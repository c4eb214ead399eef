// Giving moves, the initial move set and PP. Placeholder for the rest of the
// move rules (level-up learning, the relearner list, TM and HM sets), which
// land with the work on them: this holds what creation needs.
#include "critter/critter.h"

#include "pc_bytes.h"

u16 GiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move)
{
    for (u8 slot = 0; slot < MAX_MON_MOVES; slot++)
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

void SetCritterMoveSlot(Critter *critter, u16 move, u8 slot)
{
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + slot, &move);
    SetCritterData(critter, CRITTER_FIELD_PP1 + slot, &GetBattleMove(move)->pp);
}

void DeleteFirstMoveAndGiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move)
{
    u16 moves[MAX_MON_MOVES];
    u8 pp[MAX_MON_MOVES];
    for (u8 i = 0; i < MAX_MON_MOVES - 1; i++)
    {
        moves[i] = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_MOVE2 + i, nullptr);
        pp[i] = (u8)GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP2 + i, nullptr);
    }
    u8 ppBonuses = (u8)(GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP_BONUSES, nullptr) >> 2);
    moves[3] = move;
    pp[3] = GetBattleMove(move)->pp;
    for (u8 i = 0; i < MAX_MON_MOVES; i++)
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
    u32 entries;
    const u8 *learnset = GetLevelUpLearnset(species, &entries);
    for (u32 i = 0; i < entries && PcLe16(learnset + 2 * i) != LEVEL_UP_END; i++)
    {
        u16 entry = PcLe16(learnset + 2 * i);
        if ((entry >> 9) > level)
            break;
        u16 move = entry & 0x1FF;
        if (GiveMoveToBoxCritter(boxCritter, move) == MOVE_GIVE_NO_ROOM)
            DeleteFirstMoveAndGiveMoveToBoxCritter(boxCritter, move);
    }
}

void GiveCritterInitialMoveset(Critter *critter)
{
    GiveBoxCritterInitialMoveset(&critter->box);
}

u8 CalculatePPWithBonus(u16 move, u8 ppBonuses, u8 slot)
{
    u8 basePP = GetBattleMove(move)->pp;
    u8 count = (ppBonuses >> (2 * (slot & 3))) & 3;
    return (u8)(basePP + count * basePP / 5);
}

void BoxCritterRestorePP(BoxCritter *boxCritter)
{
    u8 ppBonuses = (u8)GetBoxCritterData3(boxCritter, CRITTER_FIELD_PP_BONUSES, nullptr);
    for (u8 slot = 0; slot < MAX_MON_MOVES; slot++)
    {
        u16 move = (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_MOVE1 + slot, nullptr);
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
