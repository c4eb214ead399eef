// Fixture helpers of the party menu's judging tests: the machine and tutor
// tables arranged so that a party creature gets a chosen learning answer.
#pragma once
#include <cstring>

#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_learn_move.h"

namespace battle_entry {

constexpr u16 kArrangedMove = 200;   // taught when the table names no move

// Every species may learn every machine's and tutor's move.
inline void AllowAllLearning()
{
    memset(sTMHMLearnsets, 0xFF, sizeof(sTMHMLearnsets));
    for (u16 &mask : sTutorLearnsets)
        mask = 0x7FFF;
}

// Sets the tables (and, for ALREADY_KNOWS_MOVE, the third move) so that the
// slot's species answers `answer` for the machine item or, with any other
// item, the tutor (0-14). Other answers come from the creature itself.
inline void ArrangeLearnAnswer(u8 slot, u16 item, u8 tutor, u8 answer)
{
    Critter *critter = &gPlayerParty[slot];
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    if (species >= NUM_SPECIES_INFO)
        return;
    bool allow = answer != CANNOT_LEARN_MOVE;
    u16 move;
    if (item >= ITEM_TM01 && item < ITEM_TM01 + NUM_MACHINE_ITEMS)
    {
        u32 tm = item - ITEM_TM01;
        if (sTMHMMoves[tm] == MOVE_NONE)
            sTMHMMoves[tm] = kArrangedMove;
        move = sTMHMMoves[tm];
        u32 bit = 1u << (tm % 32);
        sTMHMLearnsets[species][tm / 32] = allow ? sTMHMLearnsets[species][tm / 32] | bit
                                                 : sTMHMLearnsets[species][tm / 32] & ~bit;
    }
    else if (tutor < TUTOR_MOVE_TABLE_COUNT)
    {
        if (sTutorMoves[tutor] == MOVE_NONE)
            sTutorMoves[tutor] = kArrangedMove;
        move = sTutorMoves[tutor];
        u16 bit = (u16)(1u << tutor);
        sTutorLearnsets[species] = (u16)(allow ? sTutorLearnsets[species] | bit : sTutorLearnsets[species] & ~bit);
    }
    else
        return;
    // Only the third slot may hold the move, and only when it is known.
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        if (GetCritterData3(critter, CRITTER_FIELD_MOVE1 + i, nullptr) == move)
        {
            u16 none = MOVE_NONE;
            SetCritterData(critter, CRITTER_FIELD_MOVE1 + i, &none);
        }
    if (answer == ALREADY_KNOWS_MOVE)
        SetCritterData(critter, CRITTER_FIELD_MOVE3, &move);
}

}   // namespace battle_entry
