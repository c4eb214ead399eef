// Fuzz target for what berry-crushing peers send: the input is a player count, a received
// command table (five players' command words and payloads, the leader's play packet first)
// and the leader's results block. What must hold: a taken play packet leaves the lid no deeper
// than 32; counting the members' presses keeps every player's synchronised presses within its
// presses; an accepted results block ranks only present players and names a random page 0-2,
// and taking it in keeps the powder account within its cap.
#include <cstddef>
#include <cstring>

#include "fuzz_common.h"
#include "item/berry_powder.h"
#include "link/link.h"
#include "multiplayer/berry_crush.h"
#include "system/save_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[1 + sizeof(gRecvCmds) + sizeof(VezevEzidaGame_Results)] = {};
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));
    memcpy(gRecvCmds, input + 1, sizeof(gRecvCmds));

    static VezevEzidaGame game;
    memset(&game, 0, sizeof(game));
    game.playerCount = (u8)(2 + input[0] % 4);
    game.localId = (u8)(input[0] >> 4) % game.playerCount;
    game.numBigSparkleChecks = -1;
    game.targetAPresses = 200;
    game.targetDepth = (200 << 8) / 32;

    RecvLinkData(&game);
    FuzzRequire(game.depth <= VEZEV_EZIDA_MAX_DEPTH, "the lid below the bottom");
    for (int frame = 0; frame < 3; frame++)
    {
        memset(&game.localState, 0, sizeof(game.localState));
        game.leaderTimer++;
        HandlePartnerInput(&game);
        VezevEzida_BuildLocalState(&game);
    }
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        FuzzRequire(game.players[i].numSyncedAPresses <= game.players[i].numAPresses,
                    "more synchronised presses than presses");

    VezevEzidaGame_Results results;
    memcpy(&results, input + 1 + sizeof(gRecvCmds), sizeof(results));
    if (VezevEzida_ResultsBlockValid(&results, game.playerCount))
    {
        for (u8 row = 0; row < 2; row++)
            for (u8 j = 0; j < game.playerCount; j++)
                FuzzRequire(results.playerIdsRanked[row][j] < game.playerCount, "an absent player ranked");
        FuzzRequire(results.playerIdsRanked[0][7] <= 2, "a random page past the three");
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 99990);
        game.results = results;
        VezevEzida_SaveResults(&game);
        FuzzRequire(GetBerryPowder() <= 99999, "the powder account above its cap");
    }
    return 0;
}
