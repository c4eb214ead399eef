// Fuzz target for the link battle start-up blocks: the input is this
// machine's link slot, the link ids of the four players, the four 31-byte
// headers and the four players' first party blocks of a multi battle. Each
// block reaches the game as the cable link delivers it: a header frame and
// 14-byte chunks, one bundle a frame, through the link layer's receive
// queue into the players' rows (this machine's own as it comes back). What
// must hold: the flags gain only the trainer
// and master bits; a battler that no player names keeps its berry, and each
// named one ends its berry name with the end mark; each party slot holds
// either nothing or a creature one of the blocks carried; the language fix
// runs on every slot.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

constexpr size_t kHeaders = 5;
constexpr size_t kBlocks = kHeaders + 4 * sizeof(LinkBattlerHeader);
constexpr size_t kBlockSize = 2 * sizeof(Critter);

BattleStruct sBattleStruct;
u8 sBlocks[MAX_LINK_PLAYERS][kBlockSize];
Critter sEmpty;   // a cleared party slot

bool IsFromABlock(const Critter *slot)
{
    if (memcmp(slot, &sEmpty, sizeof(Critter)) == 0)
        return true;
    for (const auto &block : sBlocks)
        for (u32 half = 0; half < 2; half++)
            if (memcmp(slot, block + half * sizeof(Critter), sizeof(Critter)) == 0)
                return true;
    return false;
}

// An established four-player cable link with this machine in slot `own`,
// the player records already exchanged.
void OpenEstablishedLink(u8 own)
{
    OpenLink();
    SetSuppressLinkErrorMessage(TRUE);
    ClearLinkCallback();
    gLink.state = LINK_STATE_CONN_ESTABLISHED;
    gLink.playerCount = MAX_LINK_PLAYERS;
    gLink.localId = own;
    PC_REG16(REG_OFFSET_SIOCNT) = (u16)(0x2008 | (own << 4) | (own ? 4 : 0));
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        gRemoteLinkPlayersNotReceived[p] = FALSE;
    gReceivedRemoteLinkPlayers = TRUE;
}

// Every player's block of `size` bytes at `stride` apart in `blocks`,
// delivered frame by frame through the link layer.
void DeliverBlocks(const u8 *blocks, size_t stride, u16 size)
{
    u16 frames = (u16)(1 + (size + 13) / 14);
    for (u16 f = 0; f < frames; f++)
    {
        u8 slot = (u8)((gLink.recvQueue.pos + gLink.recvQueue.count) % QUEUE_CAPACITY);
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        {
            u16 cmd[CMD_LENGTH] = {};
            if (f == 0)
            {
                cmd[0] = LINKCMD_INIT_BLOCK;
                cmd[1] = size;
                cmd[2] = (u16)(0x80 + p);
            }
            else
            {
                cmd[0] = LINKCMD_CONT_BLOCK;
                for (u32 i = 0; i < 14; i++)
                {
                    u32 at = (u32)(f - 1) * 14 + i;
                    if (at < size)
                        cmd[1 + i / 2] |= (u16)(blocks[p * stride + at] << (8 * (i % 2)));
                }
            }
            for (u8 i = 0; i < CMD_LENGTH; i++)
                gLink.recvQueue.data[p][i][slot] = cmd[i];
        }
        gLink.recvQueue.count++;
        HandleLinkConnection();
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[kBlocks + sizeof(sBlocks)] = {};
    memcpy(input, data, size < sizeof(input) ? size : sizeof(input));

    gBattleStruct = &sBattleStruct;
    memset(&sBattleStruct, 0, sizeof(sBattleStruct));
    ResetTasks();
    ResetSpriteData();
    u8 own = input[0] & 3;
    OpenEstablishedLink(own);
    bool named[MAX_BATTLERS_COUNT] = {};
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
    {
        gLinkPlayers[p].id = input[1 + p];
        if (input[1 + p] < MAX_BATTLERS_COUNT)
            named[input[1 + p]] = true;
    }
    DeliverBlocks(input + kHeaders, sizeof(LinkBattlerHeader), sizeof(LinkBattlerHeader));
    FuzzRequire(GetBlockReceivedStatus() == 0xF, "a header did not arrive");
    ResetBlockReceivedFlags();

    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK;
    memset(gEnigmaBerries, 0xEE, sizeof(gEnigmaBerries));
    LinkBattleComputeBattleTypeFlags(MAX_LINK_PLAYERS, own);
    SetAllPlayersBerryData();
    FuzzRequire((gBattleTypeFlags & ~(BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_IS_MASTER)) == 0,
                "the start-up set a flag other than the master's");
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        const BattleEnigmaBerry &berry = gEnigmaBerries[b];
        if (named[b])
            FuzzRequire(berry.name[BERRY_NAME_LENGTH] == 0xFF, "a placed berry name has no end mark");
        else
            for (u32 i = 0; i < sizeof(berry); i++)
                FuzzRequire(((const u8 *)&berry)[i] == 0xEE, "a battler no player names got a berry");
    }

    memcpy(sBlocks, input + kBlocks, sizeof(sBlocks));
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    sEmpty = gEnemyParty[0];
    DeliverBlocks(&sBlocks[0][0], kBlockSize, kBlockSize);
    FuzzRequire(GetBlockReceivedStatus() == 0xF, "a party block did not arrive");
    gBattleCommunication[0] = 4;
    CB2_HandleStartMultiBattle();
    FuzzRequire(gBattleCommunication[0] == 5, "the placement state did not advance");
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        FuzzRequire(IsFromABlock(&gPlayerParty[slot]), "a player slot holds bytes no block carried");
        FuzzRequire(IsFromABlock(&gEnemyParty[slot]), "an enemy slot holds bytes no block carried");
        TryCorrectHuskerLanguage(&gPlayerParty[slot]);
        TryCorrectHuskerLanguage(&gEnemyParty[slot]);
    }
    CloseLink();
    gBattleStruct = nullptr;
    return 0;
}
