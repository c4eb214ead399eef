// Authored game data for the jumping minigame's tests: allowed creatures,
// prize berries, vine speeds and delays, jump curves peaking at -30, bonuses
// and sounds, and a game record for a chosen number of players.
#pragma once
#include <cstdlib>
#include <cstring>

#include "multiplayer/critter_jump.h"
#include "system/save_blocks.h"

namespace critter_jump_world {

constexpr u16 kJumper = 25;      // allowed, normal jump
constexpr u16 kFastJumper = 60;  // allowed, fast jump
constexpr u16 kBadType = 61;     // allowed, jump type 7 in the table
constexpr u16 kOutsider = 70;    // not allowed
constexpr u16 kBerryBase = 133;  // prize berries 133..140

// The jump curve's peak frame within its row.
constexpr int kPeakIndex = 23;

inline void InstallTables()
{
    memset(sCritterJumpCritters, 0, sizeof(sCritterJumpCritters));
    sCritterJumpCritters[0] = {kJumper, JUMP_TYPE_NORMAL};
    sCritterJumpCritters[1] = {kFastJumper, JUMP_TYPE_FAST};
    sCritterJumpCritters[99] = {kBadType, 7};
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
        sPrizeItems[i] = (u16)(kBerryBase + i);
    static const u16 speeds[8] = {26, 31, 36, 41, 46, 51, 56, 61};
    memcpy(sVineBaseSpeeds, speeds, sizeof(speeds));
    static const u16 delays[4] = {0, 1, 1, 2};
    memcpy(sVineSpeedDelays, delays, sizeof(delays));
    // Every row rises to -30 at kPeakIndex and stays off the ground to its end;
    // the fast row is one pixel lower everywhere but the peak.
    for (int type = 0; type < 3; type++)
        for (int j = 0; j < CRITTER_JUMP_OFFSETS; j++)
        {
            int v = 30 - std::abs(j - kPeakIndex);
            if (type == JUMP_TYPE_FAST && j != kPeakIndex)
                v -= 1;
            sJumpOffsets[type][j] = (s8)-v;
        }
    static const u32 bonuses[6] = {0, 0, 50, 100, 200, 500};
    memcpy(sScoreBonuses, bonuses, sizeof(bonuses));
    static const u16 sounds[4] = {40, 41, 42, 43};
    memcpy(sSoundEffects, sounds, sizeof(sounds));
}

// A game record for numPlayers with this player as multiplayerId, reset for a
// new game. The record is the caller's.
inline void InstallGame(CritterJump *game, u8 numPlayers, u8 multiplayerId)
{
    memset(game, 0xA5, sizeof(*game));  // the heap record is not cleared
    sCritterJump = game;
    game->numPlayers = numPlayers;
    game->multiplayerId = multiplayerId;
    game->rngSeed = 0;
    game->pendingSound = 0;
    for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        game->players[i].critterJumpType = JUMP_TYPE_NORMAL;
        game->players[i].funcFinished = FALSE;
        game->playAgainStates[i] = 0;
    }
    game->comm.funcId = FUNC_RESET_GAME;
    game->comm.data = 0;
    ResetForNewGame();
    game->player = &game->players[multiplayerId];
}

}  // namespace critter_jump_world
