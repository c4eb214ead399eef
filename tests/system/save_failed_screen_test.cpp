// The save-failed overlay: a damaged sector that the retry repairs, the
// frozen screen under it, the restored screen, and a wipe that keeps
// failing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "frame_support.h"
#include "game_reset.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "save_support.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_failed_screen.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/dma.h"
#include "vnt/io_reg.h"
#include "window_support.h"

namespace {

int sFrozenCallbacks;
int sFrozenVBlanks;
int sFrozenTaskSteps;

// RunTasks is called from here alone, so FrozenTask can step only when this callback is the one
// being run.
void FrozenCallback2(void)
{
    sFrozenCallbacks++;
    RunTasks();
}
void FrozenVBlank(void)
{
    sFrozenVBlanks++;
}
void FrozenTask(u8)
{
    sFrozenTaskSteps++;
}

u16 ProgramNothing(u16, u32, u8)
{
    // A result of 0 counts as a successful write, yet no byte is stored, so the failure shows only
    // when the chip's contents are compared.
    return 0;
}

// The overlay's text tiles: pixel (x, y) of the 28-tile-wide text area.
u8 TextPixel(int x, int y)
{
    const u8 *area = gDecompressionBuffer;
    int tile = (y / 8) * 28 + x / 8;
    // Tiles are 32 bytes with 4 bits per pixel, the left pixel in the low half. Pixel (9, 2) is in
    // tile 1, at byte 32 + 8 + 0 = 40, high half.
    u8 byte = area[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? byte >> 4 : byte & 15;
}

// Glyphs are 6 pixels wide: the text's length shows which one is printed.
size_t PrintedLength()
{
    size_t n = 0;
    // Samples one pixel per glyph cell and stops at the first without colour 2: "AA" matches at x
    // = 2 and 8, misses at 14, and gives 2. The limit of 30 keeps x at 176 or less, inside the
    // 224-pixel area.
    while (n < 30 && TextPixel(2 + 6 * (int)n, 2) == 2)
        n++;
    return n;
}

class SaveFailedScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::EndSaveFailedScreen();
        orvane_test::ResetDisplayEngine();
        orvane_test::InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        ResetTasks();
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        gCritterStoragePtr = &gCritterStorage;
        SetBagPocketsPointers();
        Save_ResetSaveCounters();
        CheckForFlashMemory();
        orvane_test::FillSaveState(7);
        // The three messages get lengths 1, 2 and 3, so PrintedLength alone tells which one is on
        // screen.
        orvane_test::SetText(gText_SaveFailedCheckingBackup, orvane_test::Text("A"));
        orvane_test::SetText(gText_SaveCompletePressA, orvane_test::Text("AA"));
        orvane_test::SetText(gText_BackupMemoryDamaged, orvane_test::Text("AAA"));
        sFrozenCallbacks = sFrozenVBlanks = sFrozenTaskSteps = 0;
        gMain.callback1 = nullptr;
        gMain.callback2 = FrozenCallback2;
        gMain.vblankCallback = FrozenVBlank;
        gMain.hblankCallback = nullptr;
        gMain.newKeys = 0;
        CreateTask(FrozenTask, 0);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);
        SetGpuReg(REG_OFFSET_BG0CNT, 0x0102);
        // Kept because a test may swap the global byte writer; TearDown puts it back even when an
        // assertion ended the test early.
        savedByte = ProgramFlashByte;

        // Music on the music player, for the volume.
        orvane_test::ResetSoundDriver();
        sq4SoundInit();
        PcAddr labels[orvane_test::SONG_LABELS] = {};
        orvane_test::AssembleSong({orvane_test::SongLabel(0), 0xBB, 75, 0xBD, 0, 0xD0, 60, 100, 0x81, 0xB1},
                                  labels);
        MPlayStart(&gMPlayInfo_BGM, orvane_test::MakeSongHeader(1, 0, {labels[0]}));
    }
    void TearDown() override
    {
        ProgramFlashByte = savedByte;
        SetNotInSaveFailedScreen();
        gMain.callback2 = nullptr;
        gMain.vblankCallback = nullptr;
        gMain.newKeys = 0;
        ResetTasks();
        ClearDma3Requests();
        SetFontsPointer(nullptr);
        orvane_test::ResetSoundDriver();
    }
    // One frame of the game loop: the callbacks, then the vertical blank.
    static bool Frame()
    {
        CallCallbacks();
        bool overlay = gMain.callback2 != nullptr && sFrozenCallbacks == 0;
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        ProcessDma3Requests();
        return overlay;
    }
    // Runs frames up to the wait for A; the text printed while checking.
    size_t RunToTheWaitForA()
    {
        size_t checking = 0;
        for (int step = 0; step < 6; step++)
        {
            Frame();
            // The checking text is read after the fourth frame, since the result message has
            // replaced it by the end of the sixth.
            if (step == 3)
                checking = PrintedLength();
        }
        return checking;
    }

    u16 (*savedByte)(u16, u32, u8) = nullptr;
};

TEST_F(SaveFailedScreen, ARepairedSaveReportsSuccessAndTheScreenGoesOnAfterA)
{
    // The first save (into the second slot, sectors 14-27) found sector 17
    // damaged; the retry writes it whole.
    memset(gPcFlash + 17 * SECTOR_SIZE, 0x5A, SECTOR_SIZE);
    gDamagedSaveSectors = 1u << 17;
    DoSaveFailedScreen(SAVE_NORMAL);
    // Copied after the overlay is requested but before its first frame, so this is the picture
    // that must be put back.
    std::vector<u8> vramBefore(gPcVram + 0xC000, gPcVram + 0x10000);
    EXPECT_EQ(RunToTheWaitForA(), 1u);
    EXPECT_EQ(PrintedLength(), 2u);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
    EXPECT_EQ(gDamagedSaveSectors, 0u);
    // Volume is halved under the overlay: 0x80 >> 2 is 32, against 0x100 >> 2, or 64, once it
    // closes.
    EXPECT_EQ(PcPtrAtT<MusicPlayerTrack>(gMPlayInfo_BGM.tracks)->volX, 0x80 >> 2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x100);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0CNT), 0x1F0C);
    // The map lays tiles 1-280 out from row 5, column 1.
    const u16 *map = reinterpret_cast<const u16 *>(gPcVram + 0xF800);
    EXPECT_EQ(map[5 * 32 + 1], 1);
    // Ten rows of 28 tiles: row 14, column 28 holds 1 + 9 * 28 + 27 = 280.
    EXPECT_EQ(map[14 * 32 + 28], 280);
    EXPECT_EQ(map[5 * 32 + 0], 0);

    for (int i = 0; i < 5; i++)
        Frame();   // waits for A
    EXPECT_EQ(sFrozenCallbacks, 0);
    EXPECT_EQ(sFrozenVBlanks, 0);
    EXPECT_EQ(sFrozenTaskSteps, 0);
    gMain.newKeys = A_BUTTON;
    Frame();
    // Frame reads no input, so the key must be cleared by hand to count as one press.
    gMain.newKeys = 0;
    Frame();
    Frame();
    EXPECT_EQ(PcPtrAtT<MusicPlayerTrack>(gMPlayInfo_BGM.tracks)->volX, 0x100 >> 2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x1F40);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0CNT), 0x0102);
    EXPECT_EQ(gMain.vblankCallback, FrozenVBlank);
    EXPECT_TRUE(std::vector<u8>(gPcVram + 0xC000, gPcVram + 0x10000) == vramBefore);
    // The frozen screen runs again.
    Frame();
    EXPECT_GT(sFrozenCallbacks, 0);
    EXPECT_GT(sFrozenTaskSteps, 0);
    EXPECT_GT(sFrozenVBlanks, 0);
}

TEST_F(SaveFailedScreen, ABlankTimedTransferOfTheFrozenScreenIsStopped)
{
    static u16 sSource[4];
    // The control flags go in the upper 16 bits and the count of 1 in the lower. With repeat set,
    // the transfer would fire again at every horizontal blank.
    DmaSet(0, sSource, gPcVram, ((u32)(DMA_ENABLE | DMA_REPEAT | DMA_START_HBLANK | DMA_16BIT) << 16) | 1);
    gDamagedSaveSectors = 1u << 5;
    DoSaveFailedScreen(SAVE_NORMAL);
    Frame();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_DMA0CNT_H) & (DMA_ENABLE | DMA_REPEAT | DMA_START_MASK), 0);
}

TEST_F(SaveFailedScreen, AWipeThatKeepsFailingEndsAfterAWithAnError)
{
    memset(gPcFlash + 4 * SECTOR_SIZE, 0x77, SECTOR_SIZE);
    gDamagedSaveSectors = 1u << 4;
    ProgramFlashByte = ProgramNothing;
    DoSaveFailedScreen(SAVE_NORMAL);
    RunToTheWaitForA();
    EXPECT_EQ(PrintedLength(), 3u);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_ERROR);
    gMain.newKeys = A_BUTTON;
    Frame();
    gMain.newKeys = 0;
    Frame();
    Frame();
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_ERROR);
    // Three frames after the press the overlay is still closing; the frozen screen first runs in
    // the fourth.
    EXPECT_EQ(sFrozenCallbacks, 0);
    Frame();
    EXPECT_GT(sFrozenCallbacks, 0);
}

}   // namespace
