// Fuzz target for what berry-picking peers send: the input is a received
// command table (five players' command words and payloads) read as the
// leader's game state, each member's pick, ready and ready-to-end packets,
// and as the leader's results block. What must hold: an accepted game state
// has heights and gray squares within 10, column 10 equal to column 0, and
// packs back to a packet that decodes the same; a taken pick is 1-3 and a
// refused one leaves the pick as it was; the results block's counts stay at
// most 20,000 and the run at most 9,999.
#include <cstddef>
#include <cstring>

#include "fuzz_common.h"
#include "link/link.h"
#include "multiplayer/trirunner_berry_picking_comm.h"

namespace {

struct Decoded
{
    TrirunnerGame_Player player;
    TrirunnerGame_PlayerCommData comm[MAX_BERRY_PICK_PLAYERS];
    u8 gray;
    bool32 falling, ready;
};

bool8 Decode(Decoded *d)
{
    memset(d, 0, sizeof(*d));
    return RecvPacket_GameState(0, &d->player, &d->comm[0], &d->comm[1], &d->comm[2], &d->comm[3], &d->comm[4],
                                &d->gray, &d->falling, &d->ready);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[sizeof(gRecvCmds) + MAX_BERRY_PICK_PLAYERS * NUM_BERRY_RESULTS * 2] = {};
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));
    memcpy(gRecvCmds, input, sizeof(gRecvCmds));

    Decoded d;
    if (Decode(&d))
    {
        for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
        {
            FuzzRequire(d.player.berries.fallDist[c] <= 10, "a height above the ground");
            FuzzRequire(d.player.berries.ids[c] <= 3, "a berry kind past eaten");
        }
        FuzzRequire(d.player.berries.fallDist[10] == d.player.berries.fallDist[0] &&
                        d.player.berries.ids[10] == d.player.berries.ids[0],
                    "column 10 differs from column 0");
        FuzzRequire(d.gray <= NUM_STATUS_SQUARES, "more than ten gray squares");
        u8 packet[BERRY_PICK_PACKET_SIZE];
        PackGameStatePacket(packet, &d.player, d.comm, d.gray, d.falling, d.ready);
        u16 saved[CMD_LENGTH];
        memcpy(saved, gRecvCmds[0], sizeof(saved));
        for (u8 i = 0; i < BERRY_PICK_PACKET_SIZE / 2; i++)
            gRecvCmds[0][1 + i] = (u16)(packet[2 * i] | (packet[2 * i + 1] << 8));
        Decoded again;
        FuzzRequire(Decode(&again), "a packed game state is refused");
        FuzzRequire(memcmp(&again, &d, sizeof(d)) == 0, "a packed game state decodes otherwise");
        memcpy(gRecvCmds[0], saved, sizeof(saved));
    }
    for (u8 p = 0; p < MAX_BERRY_PICK_PLAYERS; p++)
    {
        u8 pick = 0xAA;
        if (RecvPacket_PickState(p, &pick))
            FuzzRequire(pick >= PICK_RIGHT && pick <= PICK_LEFT, "a pick outside 1-3 taken");
        else
            FuzzRequire(pick == 0xAA, "a refused pick changed the pick");
        (void)RecvPacket_ReadyToStart(p);
        (void)RecvPacket_ReadyToEnd(p);
    }

    TrirunnerGame game{};
    sGame = &game;
    TakeLeaderBerryResults(input + sizeof(gRecvCmds));
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        for (u8 j = 0; j < NUM_BERRY_RESULTS; j++)
        {
            if (j == BERRY_IN_ROW)
                FuzzRequire(game.berryResults[i][j] <= 9999, "a run above 9,999 kept");
            else if (j != BERRY_PRIZE)
                FuzzRequire(game.berryResults[i][j] <= 20000, "a count above 20,000 kept");
        }
    sGame = nullptr;
    return 0;
}
