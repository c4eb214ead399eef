// The card reader: floor sets in the two special sectors (the round trip,
// what the checks refuse, a missing marker and a failing write), the serial
// transfer against a stand-in reader (the stream, the handshake, time-outs,
// a mismatch, B, a hostile byte count) and the blocking loops on the game
// fiber.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "card_reader.h"
#include "emulated_memory.h"
#include "link/link.h"
#include "multiplayer/cardscan_screen.h"
#include "multiplayer/cardscan_transfer.h"
#include "multiplayer/ccardscan_tool.h"
#include "gfx/gpu_regs.h"
#include "pc_dma.h"
#include "pc_flash.h"
#include "pc_host.h"
#include "pc_options.h"
#include "save_support.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "test_support.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::CardSet;
using orvane_test::CardStream;
using orvane_test::SealCardSet;
namespace reader = orvane_test::card_reader;

// --- Sectors ---

class CardSetSectors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
        InitHeap(gHeap, HEAP_SIZE);
    }

    static const u8 *SectorData(int sector) { return gPcFlash + sector * FLASH_SECTOR_SIZE + 4; }
    static bool ZeroFrom(const u8 *p, size_t from, size_t to)
    {
        for (size_t i = from; i < to; i++)
            if (p[i] != 0)
                return false;
        return true;
    }
};

TEST_F(CardSetSectors, SaveAndLoadRoundTripWithTheSavedId)
{
    for (u8 floors : {1, 5, 8})
    {
        SCOPED_TRACE(floors);
        CardscanTrainerTowerSet set = CardSet(floors, floors);
        gSaveBlock1Ptr->trainerTower[0].unk9 = 41;
        ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
        const u8 *bytes = reinterpret_cast<const u8 *>(&set);
        u32 marker;
        memcpy(&marker, gPcFlash + 30 * FLASH_SECTOR_SIZE, 4);
        EXPECT_EQ(marker, 0xB39Du);
        const u8 *first = SectorData(30);
        EXPECT_EQ(first[0], floors);
        EXPECT_EQ(first[1], 42);   // the saved record's unk9 + 1, not the received id
        EXPECT_EQ(memcmp(first + 2, bytes + 2, 3976 - 2), 0);
        EXPECT_TRUE(ZeroFrom(first, 3976, 4092));
        const u8 *second = SectorData(31);
        EXPECT_EQ(memcmp(second, bytes + 3976, 3968), 0);
        EXPECT_TRUE(ZeroFrom(second, 3968, 4092));

        CardscanTrainerTowerSet out;
        memset(&out, 0xAA, sizeof(out));
        ASSERT_TRUE(CCardscanTool_LoadTrainerTower(&out));
        set.id = 42;
        EXPECT_EQ(memcmp(&out, &set, sizeof(set)), 0);
    }
}

TEST_F(CardSetSectors, FloorsPastTheCountAreStoredButNeitherCheckedNorSummed)
{
    CardscanTrainerTowerSet set = CardSet(2);
    memset(&set.floors[2], 0xEE, sizeof(TrainerTowerFloor) * 6);   // bad numbers, bad sums
    EXPECT_TRUE(ValidateTrainerTowerData(&set));
    ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
    CardscanTrainerTowerSet out;
    ASSERT_TRUE(CCardscanTool_LoadTrainerTower(&out));
    EXPECT_EQ(memcmp(&out.floors[2], &set.floors[2], sizeof(TrainerTowerFloor) * 6), 0);
}

TEST_F(CardSetSectors, ChecksRefuseWhatIsMalformed)
{
    struct Case
    {
        const char *what;
        void (*spoil)(CardscanTrainerTowerSet &);
    };
    const Case cases[] = {
        {"no floors", [](CardscanTrainerTowerSet &s) { s.numFloors = 0; }},
        {"nine floors", [](CardscanTrainerTowerSet &s) { s.numFloors = 9; }},
        {"floor number 0", [](CardscanTrainerTowerSet &s) { s.floors[3].floorIdx = 0; SealCardSet(s); }},
        {"floor number 9", [](CardscanTrainerTowerSet &s) { s.floors[0].floorIdx = 9; SealCardSet(s); }},
        {"challenge type 3", [](CardscanTrainerTowerSet &s) { s.floors[7].challengeType = 3; SealCardSet(s); }},
        {"a floor's sum", [](CardscanTrainerTowerSet &s) { s.floors[4].checksum++; }},
        {"a floor byte after its sum was made", [](CardscanTrainerTowerSet &s) { s.floors[5].trainers[1].name[0]++; }},
        {"the set's sum", [](CardscanTrainerTowerSet &s) { s.checksum ^= 1; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        CardscanTrainerTowerSet set = CardSet(8);
        ASSERT_TRUE(ValidateTrainerTowerData(&set));
        c.spoil(set);
        EXPECT_FALSE(ValidateTrainerTowerData(&set));
        ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
        CardscanTrainerTowerSet out;
        EXPECT_FALSE(CCardscanTool_LoadTrainerTower(&out));
    }
}

TEST_F(CardSetSectors, AMissingMarkerOrAFailingWriteGivesFalse)
{
    CardscanTrainerTowerSet set = CardSet(3);
    CardscanTrainerTowerSet out;
    EXPECT_FALSE(CCardscanTool_LoadTrainerTower(&out));   // nothing saved yet
    ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
    memset(gPcFlash + 31 * FLASH_SECTOR_SIZE, 0xFF, 4);   // the second sector loses its marker
    EXPECT_FALSE(CCardscanTool_LoadTrainerTower(&out));
    {
        orvane_test::FailingFlashWrites failing;
        EXPECT_FALSE(CCardscanTool_SaveTrainerTower(&set));
    }
    EXPECT_TRUE(CCardscanTool_SaveTrainerTower(&set));
}

TEST_F(CardSetSectors, TheSpecialNeverLetsTheTowerUseASavedSet)
{
    CardscanTrainerTowerSet set = CardSet(8);
    ASSERT_TRUE(CCardscanTool_SaveTrainerTower(&set));
    EXPECT_EQ(ReadTrainerTowerAndValidate(), FALSE);
}

// --- Serial transfer ---

class CardscanTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock | orvane_test::kIntrTableBlock);
        gShouldAdvanceLinkState = 0;
        Cardscan_Load(&gCardscanData, 0, nullptr);
    }
    void TearDown() override
    {
        Cardscan_Reset();
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock | orvane_test::kIntrTableBlock);
    }

    // Steps the game as the clocking side up to the word stream.
    static void StartAsParent(u32 size, const u32 *data)
    {
        Cardscan_Load(&gCardscanData, size, data);
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_ACTIVE);   // opens the multi-player mode
        REG_CARDSCAN_SIOCNT = (u16)((REG_CARDSCAN_SIOCNT & ~0x000C) | 0x0008);   // SI low, SD high
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_ACTIVE);
        ASSERT_EQ(sSendRecvMgr.master_slave, 1);
        reader::Handshake();
        ASSERT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_START);
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_ACTIVE);
        ASSERT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_TRANSFER);
    }

    // Steps the game as the follower into the word stream.
    static void StartAsFollower(u32 *buffer, u32 words)
    {
        CardscanHandleTransfer(0, 0, nullptr, buffer, words);
        CardscanHandleTransfer(0, 0, nullptr, buffer, words);
        ASSERT_EQ(sSendRecvMgr.master_slave, 0);
        reader::Handshake();
        CardscanHandleTransfer(0, 0, nullptr, buffer, words);
        ASSERT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_TRANSFER);
    }
};

TEST_F(CardscanTransfer, AByteCountOfEightSendsThreeDataWordsThenTheirSum)
{
    static const u32 kData[3] = {0x11111111, 0x22222222, 0xDEADBEEF};
    StartAsParent(8, kData);
    std::vector<u32> words = reader::TakeStream();
    // Three data words go; the third lies past the eight bytes and goes as 0.
    EXPECT_EQ(words, (std::vector<u32>{8, 0x11111111, 0x22222222, 0, 0x33333333}));
    EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_TRANSFER_DONE);
}

TEST_F(CardscanTransfer, TheVerdictDecidesTheUpload)
{
    struct Case
    {
        u16 verdict;   // 0: the reader never answers
        int framesBeforeEnd;
        u8 result;
    };
    const Case cases[] = {{1, 4, TRANSFER_SUCCESS}, {2, 4, TRANSFER_TIMEOUT}, {0, 61, TRANSFER_TIMEOUT}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.verdict);
        SetUp();
        static const u32 kData[4] = {1, 2, 3, 4};
        StartAsParent(16, kData);
        reader::TakeStream();
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_ACTIVE);   // back to multi-player mode
        ASSERT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_CHECKSUM);
        u8 result = TRANSFER_ACTIVE;
        int frames = 0;
        while (result == TRANSFER_ACTIVE && frames < 200)
        {
            frames++;
            if (c.verdict != 0 && frames == 4)
                reader::Verdict(c.verdict);
            result = Cardscan_Transfer(&gCardscanData);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(frames, c.framesBeforeEnd);
        Cardscan_Transfer(&gCardscanData);   // the ended exchange closes the port
        EXPECT_EQ(REG_IE & (INTR_FLAG_SERIAL | INTR_FLAG_TIMER3), 0);
        EXPECT_EQ(REG_CARDSCAN_SIOCNT, 0);
    }
}

TEST_F(CardscanTransfer, AThirdDeviceThatIsNotIdleNeverStartsTheStream)
{
    const u16 answers[][2] = {{0x1234, 0xFFFF}, {0xFFFF, 0x0000}, {CARDSCAN_HANDSHAKE, 0xFFFF}, {0xFFFF, SLAVE_HANDSHAKE}};
    for (const auto &a : answers)
    {
        SCOPED_TRACE(a[0]);
        SetUp();
        CardscanHandleTransfer(0, 0, nullptr, nullptr, 0);
        for (int i = 0; i < 100; i++)
        {
            reader::Handshake(a[0], a[1]);
            CardscanHandleTransfer(0, 0, nullptr, nullptr, 0);
        }
        EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_HANDSHAKE);
        EXPECT_EQ(REG_CARDSCAN_SIOMLT_SEND, CARDSCAN_HANDSHAKE);
    }
}

TEST_F(CardscanTransfer, TheFollowerReceivesAndReportsItsVerdict)
{
    for (bool goodSum : {true, false})
    {
        SCOPED_TRACE(goodSum);
        SetUp();
        u32 buffer[64] = {};
        StartAsFollower(buffer, 64);
        std::vector<u32> stream = CardStream(20, {5, 6, 7, 8, 9});
        if (!goodSum)
            stream.back()++;
        reader::SendStream(stream);
        EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_TRANSFER_DONE);
        EXPECT_EQ(std::vector<u32>(buffer, buffer + 7), (std::vector<u32>{5, 6, 7, 8, 9, 0, 0}));
        CardscanHandleTransfer(0, 0, nullptr, buffer, 64);
        ASSERT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_CHECKSUM);
        reader::Verdict();   // the follower's first exchange carries nothing yet
        reader::Verdict();
        EXPECT_EQ(REG_CARDSCAN_SIOMLT_SEND, goodSum ? 1 : 2);
        EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_DONE);
        u8 status = CardscanHandleTransfer(0, 0, nullptr, buffer, 64);
        EXPECT_EQ(status, goodSum ? 0x10 : 0x20);
    }
}

TEST_F(CardscanTransfer, TheFollowerTimesOutAfterSixtySilentFrames)
{
    u32 buffer[8] = {};
    StartAsFollower(buffer, 8);
    for (int i = 0; i < 50; i++)
        CardscanHandleTransfer(0, 0, nullptr, buffer, 8);
    reader::SendStream({4});   // a word restarts the count
    for (int i = 0; i < 60; i++)
        CardscanHandleTransfer(0, 0, nullptr, buffer, 8);
    EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_TRANSFER);
    CardscanHandleTransfer(0, 0, nullptr, buffer, 8);
    EXPECT_EQ(sSendRecvMgr.state, CARDSCAN_XFR_STATE_DONE);
    EXPECT_EQ(sSendRecvMgr.cancellationReason, 1);
    EXPECT_EQ(CardscanHandleTransfer(0, 0, nullptr, buffer, 8) & 0x0F, 1 << 2);
}

TEST_F(CardscanTransfer, BCancelsWithReasonTwo)
{
    for (bool inStream : {false, true})
    {
        SCOPED_TRACE(inStream);
        SetUp();
        static const u32 kData[2] = {1, 2};
        if (inStream)
            StartAsParent(8, kData);
        else
            Cardscan_Load(&gCardscanData, 8, kData);
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_ACTIVE);
        gShouldAdvanceLinkState = 2;
        ASSERT_EQ(Cardscan_Transfer(&gCardscanData), TRANSFER_CANCELED);
        EXPECT_EQ(gShouldAdvanceLinkState, 0);
        EXPECT_EQ(sSendRecvMgr.cancellationReason, 2);
    }
}

TEST_F(CardscanTransfer, AHostileByteCountWritesNothingPastTheBuffer)
{
    u32 buffer[64 + 8];
    memset(buffer, 0xA5, sizeof(buffer));
    StartAsFollower(buffer, 64);
    std::vector<u32> data(200, 0x01020304);
    testing::internal::CaptureStderr();
    reader::SendStream(CardStream(40000, data));
    std::string err = testing::internal::GetCapturedStderr();
    for (int i = 0; i < 64 + 8; i++)
        EXPECT_EQ(buffer[i], 0xA5A5A5A5u) << i;
    EXPECT_EQ(sSendRecvMgr.checksumResult, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("40000"), std::string::npos) << err;
}

TEST_F(CardscanTransfer, LoadAndResetSwapTheHandlers)
{
    EXPECT_EQ(gIntrTable[1], CardscanHelper_SerialCallback);
    EXPECT_EQ(gIntrTable[2], CardscanHelper_Timer3Callback);
    EXPECT_NE(REG_IE & INTR_FLAG_VCOUNT, 0);
    Cardscan_Reset();
    EXPECT_NE(gIntrTable[1], CardscanHelper_SerialCallback);
    EXPECT_NE(gIntrTable[2], CardscanHelper_Timer3Callback);
}

// --- Blocking loops on the game fiber ---

struct LoopCase
{
    const char *name;
    bool send;          // Cardscan_Send, else Cardscan_Recv
    int pressBAt;       // frame of a B press (0: none)
    bool answer;        // the reader shakes hands and streams
    bool goodSum;
    u32 result;
};

u32 sLoopResult;
bool sLoopDone;
int sLoopFrame;
LoopCase sLoopCase;
u32 sLoopBuffer[16];
const u32 kLoopData[4] = {9, 8, 7, 6};

void LoopReader(void)
{
    sLoopFrame++;
    REG_KEYINPUT = (u16)(sLoopCase.pressBAt != 0 && sLoopFrame >= sLoopCase.pressBAt ? KEYS_MASK & ~B_BUTTON
                                                                                       : KEYS_MASK);
    if (!sLoopCase.answer || sLoopDone)
        return;
    switch (sSendRecvMgr.state)
    {
    case CARDSCAN_XFR_STATE_HANDSHAKE:
        if (sLoopCase.send)
            REG_CARDSCAN_SIOCNT = (u16)((REG_CARDSCAN_SIOCNT & ~0x000C) | 0x0008);   // SI low, SD high
        if (!sLoopCase.send || sSendRecvMgr.master_slave)
            reader::Handshake();
        break;
    case CARDSCAN_XFR_STATE_TRANSFER:
        if (sLoopCase.send)
        {
            if (sLoopCase.pressBAt == 0)   // else the reader holds the stream until B
                reader::TakeStream();
        }
        else
        {
            std::vector<u32> stream = CardStream(12, {3, 4, 5});
            if (!sLoopCase.goodSum)
                stream.back()++;
            reader::SendStream(stream);
        }
        break;
    case CARDSCAN_XFR_STATE_CHECKSUM:
        reader::Verdict(sLoopCase.send ? (sLoopCase.goodSum ? 1 : 2) : 0);
        break;
    }
}

void RunLoop(void *)
{
    InitIntrHandlers();
    gIntrTable[1] = CardscanHelper_SerialCallback;
    gIntrTable[2] = CardscanHelper_Timer3Callback;
    REG_IME = 1;
    REG_IE = INTR_FLAG_VBLANK | INTR_FLAG_KEYPAD;
    REG_TMCNT_H(3) = 0x0083;
    REG_CARDSCAN_SIOCNT = 0x2004;
    REG_CARDSCAN_RCNT = 0x8000;
    SetVBlankCallback(LoopReader);
    if (sLoopCase.send)
        sLoopResult = Cardscan_Send(sizeof(kLoopData), kLoopData);
    else
        sLoopResult = Cardscan_Recv(sLoopBuffer, 16);
    sLoopDone = true;
    for (;;)
        VBlankIntrWait();
}

class CardscanLoops : public ::testing::TestWithParam<LoopCase>
{
protected:
    void SetUp() override
    {
        memset((void *)&gMain, 0, sizeof(gMain));
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock | orvane_test::kIntrTableBlock);
        // No transfer an earlier screen armed runs into these frames.
        PcDmaReset();
        REG_KEYINPUT = KEYS_MASK;
        REG_DISPCNT = 0x0080;
        InitGpuRegManager();
        gPcIntrCheck = 0;
        PcOptionsReset(&gPcRun);
        gPcRun.headless = true;
        quit_requested = 0;
    }
    void TearDown() override
    {
        orvane_test::ResetEmulatedMemory(orvane_test::kIntrTableBlock | orvane_test::kIoBlock);
    }
};

TEST_P(CardscanLoops, EndAndRestoreTheSavedRegisters)
{
    sLoopCase = GetParam();
    sLoopDone = false;
    sLoopFrame = 0;
    memset(sLoopBuffer, 0, sizeof(sLoopBuffer));
    ASSERT_TRUE(orvane_test::RunGameFiber(RunLoop, 120));
    ASSERT_TRUE(sLoopDone);
    EXPECT_EQ(sLoopResult, sLoopCase.result);
    EXPECT_EQ(REG_IME, 1);
    EXPECT_EQ(REG_IE, INTR_FLAG_VBLANK | INTR_FLAG_KEYPAD);
    EXPECT_EQ(REG_TMCNT_H(3), 0x0083);
    EXPECT_EQ(REG_CARDSCAN_SIOCNT, 0x2004);
    EXPECT_EQ(REG_CARDSCAN_RCNT, 0x8000);
    if (!sLoopCase.send && sLoopCase.result == 0)
    {
        EXPECT_EQ(std::vector<u32>(sLoopBuffer, sLoopBuffer + 4), (std::vector<u32>{3, 4, 5, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CardscanLoops,
                         ::testing::Values(LoopCase{"BWhileWaiting", false, 10, false, true, 1},
                                           LoopCase{"Received", false, 0, true, true, 0},
                                           LoopCase{"ReceivedWithABadSum", false, 0, true, false, 2},
                                           LoopCase{"Sent", true, 0, true, true, 0},
                                           LoopCase{"SentAndRefused", true, 0, true, false, 2},
                                           LoopCase{"SentAndCancelledInTheStream", true, 6, true, true, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

}   // namespace
