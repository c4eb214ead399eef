// Fixture pieces of the party menu specials' tests: the PP-bonus masks and
// move names the move deleter reads, and a creature with four moves whose
// PP and PP bonuses tell them apart.
#pragma once
#include <cstring>

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "critter_world.h"
#include "game_text.h"

namespace party_specials {

// Moves 10-13 carry PP 21-24 and PP bonuses 1, 2, 3, 0 (byte 0b00111001).
constexpr u16 kMoves[MAX_CRITTER_MOVES] = {10, 11, 12, 13};
constexpr u8 kPP[MAX_CRITTER_MOVES] = {21, 22, 23, 24};
constexpr u8 kBonus[MAX_CRITTER_MOVES] = {1, 2, 3, 0};

inline void InstallMoveData()
{
    const u8 masks[MAX_CRITTER_MOVES] = {0x03, 0x0C, 0x30, 0xC0};
    memcpy(gPPUpGetMask, masks, sizeof(masks));
    memset(gMoveNames, 0, sizeof(gMoveNames));
    orvane_test::SetText(gMoveNames[kMoves[2]], orvane_test::Text("SPLASHDOWN"));
}

inline void GiveFourMoves(Critter *critter)
{
    u8 bonuses = 0;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        SetCritterData(critter, CRITTER_FIELD_MOVE1 + slot, &kMoves[slot]);
        SetCritterData(critter, CRITTER_FIELD_PP1 + slot, &kPP[slot]);
        bonuses |= (u8)(kBonus[slot] << (2 * slot));
    }
    SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

struct MoveSlot
{
    u16 move;
    u8 pp;
    u8 bonus;
    bool operator==(const MoveSlot &) const = default;
};

inline MoveSlot ReadSlot(Critter *critter, u8 slot)
{
    u8 bonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
    return {(u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr),
            (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slot, nullptr), (u8)((bonuses >> (2 * slot)) & 3)};
}

}   // namespace party_specials
