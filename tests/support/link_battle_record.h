// The first link battle record of a save read back, with the game's won and
// lost statistics, and a name in the game's characters to compare it with.
#pragma once
#include <string>
#include <vector>

#include "overworld/overworld.h"
#include "script/script_asm.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

namespace orvane_test {

struct BattleRecord
{
    std::vector<u8> name;   // the first record's name
    u16 wins = 0, losses = 0, draws = 0;
    u32 won = 0, lost = 0;   // the game's statistics
};

// The record of the save read last (valid after its reader ran).
inline BattleRecord SavedBattleRecord()
{
    constexpr u8 kStatBattlesWon = 23, kStatBattlesLost = 24;
    BattleRecord record;
    const LinkBattleRecord &first = gSaveBlock2Ptr->linkBattleRecords.entries[0];
    record.name.assign(first.name, first.name + sizeof(first.name));
    record.wins = first.wins;
    record.losses = first.losses;
    record.draws = first.draws;
    record.won = GetGameStat(kStatBattlesWon);
    record.lost = GetGameStat(kStatBattlesLost);
    return record;
}

// A player's name in the game's characters, ended and padded as a record
// holds it.
inline std::vector<u8> GameName(const std::string &ascii)
{
    std::vector<u8> name(PLAYER_NAME_LENGTH + 1, 0xFF);
    for (size_t i = 0; i < ascii.size() && i < PLAYER_NAME_LENGTH; i++)
        name[i] = ScriptAsmGameChar(ascii[i]);
    return name;
}

}   // namespace orvane_test
