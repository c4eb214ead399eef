// Fuzz target for the cable link's received command frames: the input is
// the player count and this machine's slot, then bundles of four 16-byte
// command frames as the relay delivers them, one a frame. What must hold:
// a block lands only inside its row (or the shared buffer) up to the size
// its header announced, and a player's record changes only when a whole
// exchange block with both magic texts and an ended name arrived.
#include <cstring>

#include "fuzz_common.h"
#include "gfx/task.h"
#include "link/link.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

constexpr u8 kFill = 0xCD;
constexpr size_t kBundle = 64;
const u8 kMagic[16] = "FUZZ LINK MAGIC";

bool ValidRecordIn(const u8 *row)
{
    const LinkPlayerBlock *block = reinterpret_cast<const LinkPlayerBlock *>(row);
    return strncmp((const char *)block->magic1, (const char *)kMagic, 16) == 0 &&
           strncmp((const char *)block->magic2, (const char *)kMagic, 16) == 0 &&
           memchr(block->linkPlayer.name, 0xFF, sizeof(block->linkPlayer.name)) != nullptr;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    memcpy(gLinkMagicText, kMagic, sizeof(kMagic));
    const u16 sizes[BLOCK_REQ_COUNT] = {200, 200, 100, 220, 40};
    memcpy(gBlockRequestSizes, sizes, sizeof(sizes));
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    ResetTasks();
    ResetLinkPlayers();
    memset(gBlockRecvBuffer, kFill, sizeof(gBlockRecvBuffer));
    memset(gDecompressionBuffer, kFill, sizeof(gDecompressionBuffer));

    OpenLink();
    SetSuppressLinkErrorMessage(TRUE);
    u8 players = (u8)(2 + (data[0] & 3) % 3);
    u8 own = (u8)((data[0] >> 2) % players);
    gLink.state = LINK_STATE_CONN_ESTABLISHED;
    gLink.playerCount = players;
    gLink.localId = own;
    PC_REG16(REG_OFFSET_SIOCNT) = (u16)(0x2008 | (own << 4) | (own ? 4 : 0));

    u16 announced[MAX_LINK_PLAYERS] = {};   // the largest row block each player announced
    u16 announcedLarge = 0;                 // the largest shared-buffer block
    for (size_t at = 1; at + kBundle <= size && gLink.state == LINK_STATE_CONN_ESTABLISHED; at += kBundle)
    {
        const u8 *bundle = data + at;
        u8 slot = (u8)((gLink.recvQueue.pos + gLink.recvQueue.count) % QUEUE_CAPACITY);
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
            for (u8 i = 0; i < CMD_LENGTH; i++)
            {
                u16 word = (u16)(bundle[16 * p + 2 * i] | bundle[16 * p + 2 * i + 1] << 8);
                gLink.recvQueue.data[p][i][slot] = word;
                if (i == 1 && p < players && gLink.recvQueue.data[p][0][slot] == LINKCMD_INIT_BLOCK &&
                    word <= DECOMPRESSION_BUFFER_SIZE)
                {
                    if (word > BLOCK_BUFFER_SIZE)
                        announcedLarge = word > announcedLarge ? word : announcedLarge;
                    else if (word > announced[p])
                        announced[p] = word;
                }
            }
        gLink.recvQueue.count++;
        LinkPlayer before[LINK_PLAYER_RECORDS];
        memcpy(before, gLinkPlayers, sizeof(before));
        bool awaited[MAX_LINK_PLAYERS];
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
            awaited[p] = gRemoteLinkPlayersNotReceived[p];

        gLinkStatus = LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds);
        LinkMain2(&gMain.heldKeys);

        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
            if (memcmp(&before[p], &gLinkPlayers[p], sizeof(LinkPlayer)) != 0 &&
                (!awaited[p] || gRemoteLinkPlayersNotReceived[p] || !ValidRecordIn(gBlockRecvBuffer[p])))
                __builtin_trap();
        if (memcmp(&before[MAX_LINK_PLAYERS], &gLinkPlayers[MAX_LINK_PLAYERS], sizeof(LinkPlayer)) != 0)
            __builtin_trap();
    }
    for (u8 p = 0; p < BLOCK_RECV_ROWS; p++)
    {
        u16 limit = p < MAX_LINK_PLAYERS ? announced[p] : 0;
        for (u16 i = limit; i < BLOCK_BUFFER_SIZE; i++)
            if (gBlockRecvBuffer[p][i] != kFill)
                __builtin_trap();
    }
    for (u32 i = announcedLarge; i < DECOMPRESSION_BUFFER_SIZE; i++)
        if (gDecompressionBuffer[i] != kFill)
            __builtin_trap();
    CloseLink();
    return 0;
}
