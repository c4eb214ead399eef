// Fuzz target for the blocks a gift server sends the gift client over the
// wireless link (this game a child): the input is a list of records, each a
// raw block, a whole transfer (link id, payload, its header's CRC right or
// spoilt) or the player's answer to a question. The client's own sends are
// relayed back as a parent would. The saves change only in the gift field,
// the saved RAM script and the card-reader trainer (unless an event script
// ran, which may hand out anything); a refused block changes nothing saved,
// and a refused header not the receive buffer either; a shown text ends
// inside its 64 bytes.
#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "constants/characters.h"
#include "fuzz_common.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_client.h"
#include "system/crc.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "wlx_quiet_adapter.h"

namespace {

alignas(8) u8 sApi[WLX_API_BUFFER_SIZE];

using Packet = std::array<u16, WLX_PACKET_WORDS>;

std::deque<Packet> sOut;
Packet sRelay;
bool sEventScriptRan;

void Tables(void)
{
    for (u32 mask = 0; mask < 16; mask++)
    {
        u8 lowest = 0;
        u8 count = 0;
        for (u8 i = 4; i-- > 0;)
            if (mask & (1u << i))
            {
                lowest = i;
                count++;
            }
        sPlayerBitsToNewChildIdx[mask] = lowest;
        sPlayerBitsToCount[mask] = count;
    }
    memset(sSlotToLinkPlayerTableId, 0, 9);
    for (u8 s = 0; s < 4; s++)
        sSlotToLinkPlayerTableId[1 << s] = s;
    for (u32 n = 0; n < 25; n++)
        sAllBlocksReceived[n] = n == 0 ? 0 : (u32)((1ull << n) - 1);
    for (u32 n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
    // The client's first script: receive a client script and run it.
    memset(gMysteryGiftClientScript_Init, 0, sizeof(gMysteryGiftClientScript_Init));
    gMysteryGiftClientScript_Init[0] = MysteryGiftClientCmd{CLI_RECV, MG_LINKID_CLIENT_SCRIPT};
    gMysteryGiftClientScript_Init[1] = MysteryGiftClientCmd{CLI_COPY_RECV, 0};
}

void SetUp(void)
{
    memset(gPcIo, 0, sizeof(gPcIo));
    REG_IME = 1;
    gWlxAdapter = &wlx_quiet_adapter::kAdapter;
    FuzzRequire(wlx_initializeAPI(sApi, sizeof(sApi), &gIntrTable[1], TRUE) == 0, "the work buffer is refused");
    memset(&lman, 0, sizeof(lman));
    ResetTasks();
    ResetLinkWlxBFLDLayer();
    ResetErrorState();
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
    gReceivedRemoteLinkPlayers = FALSE;
    gMain.callback2 = nullptr;
    Tables();
    gWirelessCommType = 1;
    gWlxLinkStatus->sendSlotUNIFlag = 1;
    gWlxLinkStatus->parentChild = 0;
    gWlx.parentChild = WLX_ROLE_CHILD;
    gWlx.childSlot = 1;
    gWlx.multiplayerId = 1;
    gWlx.playerCount = 2;
    SetHostWlxGameData(0, 0, FALSE);

    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InitHeap(gHeap, HEAP_SIZE);
    sOut.clear();
    sRelay = Packet{};
    sEventScriptRan = false;
}

void QueueBlock(const u8 *bytes, u32 size)
{
    u16 count = (u16)((size + 11) / 12);
    sOut.push_back(Packet{WLXCMD_BLOCK_HEADER, count, 0x80});
    for (u16 c = 0; c < count; c++)
    {
        Packet w{};
        w[0] = (u16)(WLXCMD_BLOCK_CHUNK + c);
        for (u32 i = 0; i < 6; i++)
        {
            u32 at = c * 12u + i * 2;
            u8 lo = at < size ? bytes[at] : 0;
            u8 hi = at + 1 < size ? bytes[at + 1] : 0;
            w[1 + i] = (u16)(lo | (hi << 8));
        }
        sOut.push_back(w);
    }
}

// One frame of the parent: its next packet and the relay of the client's
// last one; then one run of the client. False once the client ended.
bool Frame(void)
{
    u8 frame[WLX_FRAME_SIZE] = {};
    Packet rows[WLX_PLAYERS] = {};
    if (!sOut.empty())
    {
        rows[0] = sOut.front();
        sOut.pop_front();
    }
    rows[1] = sRelay;
    rows[1][0] = (u16)(sRelay[0] & ~0xE0);
    for (u32 p = 0; p < WLX_PLAYERS; p++)
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
        {
            frame[p * WLX_PACKET_SIZE + j * 2] = (u8)rows[p][j];
            frame[p * WLX_PACKET_SIZE + j * 2 + 1] = (u8)(rows[p][j] >> 8);
        }
    WlxRecvQueue_Enqueue(&gWlx.recvQueue, frame);
    gWlx.childSendCount = 1;
    WlxMain1();
    u8 packet[WLX_PACKET_SIZE];
    sRelay = Packet{};
    if (WlxSendQueue_Dequeue(&gWlx.sendQueue, packet))
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
            sRelay[j] = (u16)(packet[j * 2] | (packet[j * 2 + 1] << 8));
    MysteryGiftClient *client = MysteryGiftClient_Get();
    if (client == nullptr)
        return false;
    if (client->funcId == FUNC_RUN_MEVENT)
        sEventScriptRan = true;
    u16 endVal;
    u32 result = MysteryGiftClient_Run(&endVal);
    if (result >= CLI_RET_YES_NO && result <= CLI_RET_COPY_MSG && result != CLI_RET_ASK_TOSS)
        FuzzRequire(MysteryGiftClient_GetMsg()[CLIENT_MAX_MSG_SIZE - 1] == EOS, "a text runs past its 64 bytes");
    return result != CLI_RET_END;
}

// Frames until the block went and the client took it and waits for the next
// one, or for the player (it may send meanwhile).
bool Deliver(void)
{
    for (int f = 0; f < 600; f++)
    {
        if (!Frame())
            return false;
        MysteryGiftClient *client = MysteryGiftClient_Get();
        if (sOut.empty() && gWlx.recvBlock[0].receiving == RECV_STATE_READY && client != nullptr &&
            (client->funcId == FUNC_WAIT || (client->funcId == FUNC_RECV && client->link.state <= 1)))
            break;
    }
    return true;
}

bool Fatal(void)
{
    return gWlx.disconnectMode == WLX_DISCONNECT_ERROR || gWlx.errorState == WLX_ERROR_STATE_OCCURRED;
}

// Bytes of the saves outside the places the client may write.
bool SavesChangedOutsideTheGift(const SaveBlock1 &was1, const SaveBlock2 &was2)
{
    const u8 *a = reinterpret_cast<const u8 *>(&was1);
    const u8 *b = reinterpret_cast<const u8 *>(gSaveBlock1Ptr);
    size_t giftAt = offsetof(SaveBlock1, mysteryGift);
    size_t giftEnd = giftAt + sizeof(gSaveBlock1Ptr->mysteryGift);
    size_t ramAt = offsetof(SaveBlock1, ramScript);
    size_t ramEnd = ramAt + sizeof(gSaveBlock1Ptr->ramScript);
    for (size_t i = 0; i < sizeof(SaveBlock1); i++)
        if (a[i] != b[i] && !(i >= giftAt && i < giftEnd) && !(i >= ramAt && i < ramEnd))
            return true;
    const u8 *c = reinterpret_cast<const u8 *>(&was2);
    const u8 *d = reinterpret_cast<const u8 *>(gSaveBlock2Ptr);
    size_t trainerAt = (size_t)(reinterpret_cast<const u8 *>(&gSaveBlock2Ptr->battleTower.cardscanTrainer) - d);
    size_t trainerEnd = trainerAt + MG_CARDSCAN_TRAINER_SIZE;
    for (size_t i = 0; i < sizeof(SaveBlock2); i++)
        if (c[i] != d[i] && !(i >= trainerAt && i < trainerEnd))
            return true;
    return false;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    SetUp();
    static SaveBlock1 start1;
    static SaveBlock2 start2;
    static SaveBlock1 before1;
    static SaveBlock2 before2;
    static u8 recvBefore[MG_LINK_BUFFER_SIZE];
    memcpy(&start1, gSaveBlock1Ptr, sizeof(start1));
    memcpy(&start2, gSaveBlock2Ptr, sizeof(start2));
    MysteryGiftClient_Create(FALSE);
    FuzzRequire(MysteryGiftClient_Get() != nullptr, "no client");
    bool running = Frame();
    size_t at = 0;
    while (running && at < size)
    {
        u8 kind = data[at++];
        MysteryGiftClient *client = MysteryGiftClient_Get();
        if (kind >= 0xC0)
        {
            // The player's answer.
            MysteryGiftClient_SetParam(kind & 1);
            MysteryGiftClient_AdvanceState();
            running = Deliver();
            continue;
        }
        memcpy(&before1, gSaveBlock1Ptr, sizeof(before1));
        memcpy(&before2, gSaveBlock2Ptr, sizeof(before2));
        memcpy(recvBefore, client->recvBuffer, sizeof(recvBefore));
        bool awaitingHeader = client->link.state == 0;
        if (kind < 0x80)
        {
            // A raw block of 1 to 128 bytes.
            u32 n = (u32)kind + 1;
            if (n > size - at)
                n = (u32)(size - at);
            if (n == 0)
                break;
            QueueBlock(data + at, n);
            at += n;
            running = Deliver();
        }
        else
        {
            // A transfer: link id byte, length (two bytes, up to 1024),
            // payload; bit 0 of the kind spoils the CRC.
            if (size - at < 3)
                break;
            u16 ident = data[at];
            u32 len = (u32)(data[at + 1] | (data[at + 2] << 8)) % (MG_LINK_BUFFER_SIZE + 1);
            at += 3;
            std::vector<u8> payload(len, 0);
            u32 take = len < size - at ? len : (u32)(size - at);
            if (take != 0)
                memcpy(payload.data(), data + at, take);
            at += take;
            u16 crc = CalcCRC16WithTable(payload.data(), len);
            if (kind & 1)
                crc ^= 0x5A5A;
            u8 header[6] = {(u8)ident, (u8)(ident >> 8), (u8)crc, (u8)(crc >> 8), (u8)len, (u8)(len >> 8)};
            QueueBlock(header, sizeof(header));
            running = Deliver();
            for (u32 off = 0; running && off < len && !Fatal(); off += MG_LINK_CHUNK_SIZE)
            {
                QueueBlock(payload.data() + off, len - off < MG_LINK_CHUNK_SIZE ? len - off : MG_LINK_CHUNK_SIZE);
                running = Deliver();
            }
        }
        if (Fatal())
        {
            FuzzRequire(memcmp(&before1, gSaveBlock1Ptr, sizeof(before1)) == 0 &&
                            memcmp(&before2, gSaveBlock2Ptr, sizeof(before2)) == 0,
                        "a refused block changed the save");
            if (awaitingHeader && kind < 0x80 && MysteryGiftClient_Get() != nullptr)
                FuzzRequire(memcmp(recvBefore, MysteryGiftClient_Get()->recvBuffer, sizeof(recvBefore)) == 0,
                            "a refused header changed the receive buffer");
            break;
        }
    }
    if (!sEventScriptRan)
        FuzzRequire(!SavesChangedOutsideTheGift(start1, start2), "the client wrote outside the gift's places");
    // A client still running is dropped with the heap.
    gWlxAdapter = nullptr;
    return 0;
}
