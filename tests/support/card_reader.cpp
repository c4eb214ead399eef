// A stand-in card reader on the emulated serial port, and trainer tower floor
// sets of 1-8 floors with their sums made right.
#include "card_reader.h"

#include <cstring>

#include "link/link.h"
#include "multiplayer/cardscan_transfer.h"
#include "system/crc.h"
#include "vnt/hardware.h"

namespace orvane_test {

// Plays the reader's side of a transfer without real timing: each exchange fills the serial
// registers and calls the game's installed interrupt handlers directly, so those must be in place
// first. A session runs Handshake, then TakeStream or SendStream depending on which side clocks,
// then Verdict. CardSet and CardStream make the data to send.
void SealCardSet(CardscanTrainerTowerSet &set)
{
    u32 floors = set.numFloors < TRAINER_TOWER_FLOORS ? set.numFloors : TRAINER_TOWER_FLOORS;
    for (u32 i = 0; i < floors; i++)
    {
        TrainerTowerFloor &floor = set.floors[i];
        floor.checksum = CalcByteArraySum(reinterpret_cast<const u8 *>(&floor), CARDSCAN_FLOOR_SUMMED_BYTES);
    }
    // Taken last, since the bytes summed here include each floor's own checksum.
    set.checksum = CalcByteArraySum(reinterpret_cast<const u8 *>(set.floors), floors * sizeof(TrainerTowerFloor));
}

CardscanTrainerTowerSet CardSet(u8 floors, u8 seed)
{
    CardscanTrainerTowerSet set;
    u8 *bytes = reinterpret_cast<u8 *>(&set);
    u32 x = seed * 2654435761u + 1;
    for (size_t i = 0; i < sizeof(set); i++)
    {
        x = x * 1103515245u + 12345u;
        bytes[i] = (u8)(x >> 16);
    }
    set.numFloors = floors;
    set.id = 0x55;
    // Every floor gets a number and type, but sealing covers only the first numFloors: with 3
    // floors, the others keep checksums from the random fill.
    for (int i = 0; i < TRAINER_TOWER_FLOORS; i++)
    {
        set.floors[i].floorIdx = (u8)(i + 1);
        set.floors[i].challengeType = (u8)(i % 3);
    }
    SealCardSet(set);
    return set;
}

std::vector<u32> CardStream(u32 count, const std::vector<u32> &data)
{
    std::vector<u32> words{count};
    // One more than the whole words in count: 8 bytes give 3 data words, 5 with the count and sum.
    // Data beyond that is cut off.
    u32 size = count / 4 + 1;
    u32 sum = 0;
    for (u32 i = 0; i < size; i++)
    {
        u32 w = i < data.size() ? data[i] : 0;
        words.push_back(w);
        sum += w;
    }
    words.push_back(sum);
    return words;
}

namespace card_reader {

void WriteIdleAnswer()
{
    gLink.tempRecvBuffer[0] = SLAVE_HANDSHAKE;
    gLink.tempRecvBuffer[1] = CARDSCAN_HANDSHAKE;
    gLink.tempRecvBuffer[2] = 0xFFFF;
    gLink.tempRecvBuffer[3] = 0xFFFF;
}

void Handshake(u16 third, u16 fourth)
{
    // The game loads its word in the first exchange's handler; the second
    // carries it.
    for (int i = 0; i < 2 && sSendRecvMgr.state == CARDSCAN_XFR_STATE_HANDSHAKE; i++)
    {
        REG_CARDSCAN_SIOMULTI(0) = REG_CARDSCAN_SIOMLT_SEND;
        REG_CARDSCAN_SIOMULTI(1) = CARDSCAN_HANDSHAKE;
        REG_CARDSCAN_SIOMULTI(2) = third;
        REG_CARDSCAN_SIOMULTI(3) = fourth;
        gIntrTable[1]();
    }
}

std::vector<u32> TakeStream(size_t limit)
{
    std::vector<u32> words;
    while (words.size() < limit && sSendRecvMgr.state == CARDSCAN_XFR_STATE_TRANSFER && sSendRecvMgr.master_slave)
    {
        // One register serves both directions, so the game's word is read before the reply
        // overwrites it.
        words.push_back((u32)REG_CARDSCAN_SIODATA32);
        REG_CARDSCAN_SIODATA32 = 0xFFFFFFFF;   // what the reader clocks back
        gIntrTable[1]();
        // The serial handler may have ended the stream on this word; the timer handler is then
        // skipped.
        if (sSendRecvMgr.state == CARDSCAN_XFR_STATE_TRANSFER)
            gIntrTable[2]();
    }
    return words;
}

void SendStream(const std::vector<u32> &words)
{
    for (u32 w : words)
    {
        if (sSendRecvMgr.state != CARDSCAN_XFR_STATE_TRANSFER)
            return;
        REG_CARDSCAN_SIODATA32 = w;
        gIntrTable[1]();
    }
}

void Verdict(u16 verdict)
{
    REG_CARDSCAN_SIOMULTI(0) = 0;
    // Zero means echo, so a verdict of 0 reaches the game only if its send register holds 0.
    REG_CARDSCAN_SIOMULTI(1) = verdict != 0 ? verdict : REG_CARDSCAN_SIOMLT_SEND;
    gIntrTable[1]();
}

}   // namespace card_reader
}   // namespace orvane_test
