// Fuzz target for what the card reader sends: the input's 32-bit words are
// the word stream into the game as follower (byte count, data, sum) into a
// 64-word buffer, and its first 7,944 bytes (zero-padded) a received floor
// set. Nothing is written past the buffer; a stream the game accepts stored
// exactly its data words with their sum; a set that passes the checks has
// 1-8 floors whose numbers, challenge types and sums hold.
#include <cstring>

#include "fuzz_common.h"
#include "link/link.h"
#include "multiplayer/cardscan_transfer.h"
#include "multiplayer/ccardscan_tool.h"
#include "system/crc.h"
#include "vnt/hardware.h"

#define BUFFER_WORDS 64
#define GUARD_WORDS 16
#define GUARD 0xA5A5A5A5u

static u32 sBuffer[BUFFER_WORDS + GUARD_WORDS];

static void RunStream(const u8 *data, size_t size)
{
    memset(gPcIo, 0, sizeof(gPcIo));
    for (u32 &w : sBuffer)
        w = GUARD;
    gIntrTable[1] = CardscanHelper_SerialCallback;
    gIntrTable[2] = CardscanHelper_Timer3Callback;
    gShouldAdvanceLinkState = 0;
    CardscanHelper_ClearsSendRecvMgr();
    CardscanHandleTransfer(0, 0, nullptr, sBuffer, BUFFER_WORDS);
    for (int i = 0; i < 2 && sSendRecvMgr.state == CARDSCAN_XFR_STATE_HANDSHAKE; i++)
    {
        REG_CARDSCAN_SIOMULTI(0) = REG_CARDSCAN_SIOMLT_SEND;
        REG_CARDSCAN_SIOMULTI(1) = CARDSCAN_HANDSHAKE;
        REG_CARDSCAN_SIOMULTI(2) = 0xFFFF;
        REG_CARDSCAN_SIOMULTI(3) = 0xFFFF;
        gIntrTable[1]();
    }
    CardscanHandleTransfer(0, 0, nullptr, sBuffer, BUFFER_WORDS);
    FuzzRequire(sSendRecvMgr.state == CARDSCAN_XFR_STATE_TRANSFER, "the stream did not start");
    for (size_t at = 0; at + 4 <= size && sSendRecvMgr.state == CARDSCAN_XFR_STATE_TRANSFER; at += 4)
    {
        u32 word;
        memcpy(&word, data + at, 4);
        REG_CARDSCAN_SIODATA32 = word;
        gIntrTable[1]();
    }
    for (int i = BUFFER_WORDS; i < BUFFER_WORDS + GUARD_WORDS; i++)
        FuzzRequire(sBuffer[i] == GUARD, "a word past the receive buffer");
    if (sSendRecvMgr.checksumResult == 1)
    {
        u32 count;
        memcpy(&count, data, 4);
        u32 words = count / 4 + 1;
        FuzzRequire(words <= BUFFER_WORDS, "an accepted stream larger than its buffer");
        FuzzRequire(size >= (words + 2) * 4, "an accepted stream shorter than its count");
        u32 sum = 0;
        for (u32 i = 0; i < words; i++)
        {
            u32 word;
            memcpy(&word, data + 4 + i * 4, 4);
            FuzzRequire(sBuffer[i] == word, "an accepted word stored wrongly");
            sum += word;
        }
        u32 sent;
        memcpy(&sent, data + 4 + words * 4, 4);
        FuzzRequire(sent == sum, "a stream accepted with a wrong sum");
    }
}

static void CheckSet(const u8 *data, size_t size)
{
    static CardscanTrainerTowerSet sSet;
    memset(&sSet, 0, sizeof(sSet));
    memcpy(&sSet, data, size < sizeof(sSet) ? size : sizeof(sSet));
    if (!ValidateTrainerTowerData(&sSet))
        return;
    FuzzRequire(sSet.numFloors >= 1 && sSet.numFloors <= TRAINER_TOWER_FLOORS, "a set of 0 or over 8 floors");
    for (u32 i = 0; i < sSet.numFloors; i++)
    {
        const TrainerTowerFloor &floor = sSet.floors[i];
        FuzzRequire(floor.floorIdx >= 1 && floor.floorIdx <= TRAINER_TOWER_FLOORS, "a floor number out of range");
        FuzzRequire(floor.challengeType <= CHALLENGE_TYPE_KNOCKOUT, "a challenge type out of range");
        FuzzRequire(CalcByteArraySum(reinterpret_cast<const u8 *>(&floor), CARDSCAN_FLOOR_SUMMED_BYTES) ==
                        floor.checksum,
                    "a floor accepted with a wrong sum");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    RunStream(data, size);
    CheckSet(data, size);
    return 0;
}
