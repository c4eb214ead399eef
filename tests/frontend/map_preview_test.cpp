// Map previews: which sections have one of which type, the durations by
// world-map flag or by the last flag a map script set, the forest
// preview's cross-fade with the registers it restores, and the picture
// loader on a full heap.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/map_preview_screen.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "region_map_support.h"
#include "script/quest_log.h"
#include "vnt/io_reg.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

// Layer 0 gets no tilemap buffer here. The loader test depends on that, and a test that needs a
// buffer attaches its own.
class MapPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDisplayEngine();
        InstallRegionMapData();
        ResetTasks();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        BgTemplate layer{};
        layer.mapBaseIndex = 31;
        InitBgsFromTemplates(0, &layer, 1);
        static const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};
        ASSERT_TRUE(InitWindows(kNoWindows));
        gQuestLogState = QL_STATE_OFF;
        // Gives row 0 a section to stand for; the lookups of 150, and the picture 182 shares with
        // it, rest on this entry.
        sMapPreviewRow0Mapsec[0] = 150;
    }
    void TearDown() override
    {
        FreeAllWindowBuffers();
    }
};

TEST_F(MapPreview, SectionsHavePreviewsByType)
{
    struct Case
    {
        u8 mapsec;
        u8 type;
        bool want;
    };
    const Case cases[] = {
        {127, MPS_TYPE_CAVE, true},
        {127, MPS_TYPE_FOREST, false},
        {127, MPS_TYPE_ANY, true},
        {136, MPS_TYPE_FOREST, true},
        {136, MPS_TYPE_CAVE, false},
        {150, MPS_TYPE_FOREST, true},
        {182, MPS_TYPE_FOREST, true},
        {194, MPS_TYPE_CAVE, true},
        {195, MPS_TYPE_ANY, false},
        {88, MPS_TYPE_ANY, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.mapsec << " type " << (int)c.type);
        EXPECT_EQ(MapHasPreviewScreen(c.mapsec, c.type) != 0, c.want);
        EXPECT_EQ(MapHasPreviewScreen_HandleQLState2(c.mapsec, c.type) != 0, c.want);
    }
    // During playback the state-aware query denies even a section that has a preview, while the
    // last playback state lets it through.
    gQuestLogState = QL_STATE_PLAYBACK;
    EXPECT_FALSE(MapHasPreviewScreen_HandleQLState2(127, MPS_TYPE_ANY));
    gQuestLogState = QL_STATE_PLAYBACK_LAST;
    EXPECT_TRUE(MapHasPreviewScreen_HandleQLState2(127, MPS_TYPE_ANY));

    // A section without a row gives the row count as its index, one past the last valid one, and a
    // null info pointer. Callers have to check before using either.
    EXPECT_EQ(GetMapPreviewScreenIdx(195), MPS_COUNT);
    EXPECT_EQ(GetDungeonMapPreviewScreenInfo(195), nullptr);
    // 182 shows row 0's picture, 189-194 that of 188.
    ASSERT_NE(GetDungeonMapPreviewScreenInfo(182), nullptr);
    EXPECT_EQ(GetDungeonMapPreviewScreenInfo(182)->tilesptr, GetDungeonMapPreviewScreenInfo(150)->tilesptr);
    EXPECT_EQ(GetDungeonMapPreviewScreenInfo(191)->palptr, GetDungeonMapPreviewScreenInfo(188)->palptr);
    // Two unrelated sections must differ, or the equalities above would also hold if all rows
    // pointed at one picture.
    EXPECT_NE(GetDungeonMapPreviewScreenInfo(188)->tilesptr, GetDungeonMapPreviewScreenInfo(127)->tilesptr);
}

TEST_F(MapPreview, DurationsFollowTheRowFlagOrTheLastFlagSet)
{
    EXPECT_EQ(MapPreview_GetDuration(127), 120);   // flag 0x8A5 clear: first visit
    // Setting the section's flag turns a first visit of 120 frames into a later one of 40. Section
    // 194 still gets 120 afterwards because its row looks at a different flag, 0x8BF.
    FlagSet(0x8A5);
    EXPECT_EQ(MapPreview_GetDuration(127), 40);
    EXPECT_EQ(MapPreview_GetDuration(194), 120);   // rows 22-27 read 188's flag
    FlagSet(0x8BF);
    EXPECT_EQ(MapPreview_GetDuration(194), 40);
    EXPECT_EQ(MapPreview_GetDuration(195), 0);

    // The call notes whether the flag was clear before it sets it. Reading the flag afterwards
    // could not tell a first visit, as it is set by then in both cases.
    MapPreview_SetFlag(0x8A7);   // was clear: the arriving map's first visit
    EXPECT_TRUE(FlagGet(0x8A7));
    EXPECT_EQ(MapPreview_GetDuration(136), 120);
    MapPreview_SetFlag(0x8A7);   // already set
    EXPECT_EQ(MapPreview_GetDuration(136), 40);
    MapPreview_SetFlag(0x8B9);   // the last flag set decides, whichever it was
    EXPECT_EQ(MapPreview_GetDuration(136), 120);
}

TEST_F(MapPreview, TheForestCrossFadeTakes47FramesAndRestoresTheRegisters)
{
    // Recognisable values in the registers the preview overwrites, so that the end of the test can
    // tell a true restore from a reset to zero.
    SetGpuReg(REG_OFFSET_BLDCNT, 0x1234);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x0506);
    SetGpuReg(REG_OFFSET_WININ, 0x0101);
    SetGpuReg(REG_OFFSET_WINOUT, 0x0002);
    SetBgAttribute(0, BG_ATTR_PRIORITY, 2);
    u16 dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
    static u16 tilemap[0x400];
    SetBgTilemapBuffer(0, tilemap);
    MapPreview_StartForestTransition(136);
    // This returns FALSE while the preview is up and TRUE once it has gone, the reverse of what
    // its name suggests. The wait loop further down relies on that sense.
    EXPECT_FALSE(ForestMapPreviewScreenIsRunning());
    // Layer 0 is the first blend target, the other layers, sprites and backdrop the second, in
    // alpha mode. The weights start at 16 for the preview and 0 for the map. The window registers
    // gain their effect bit: 0x0101 becomes 0x2121 and 0x0002 becomes 0x22.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3E41);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x10);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x2121);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x22);
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_PRIORITY), 0);

    u8 task = FindTaskIdByFunc(Task_RunMapPreviewScreenForest);
    ASSERT_NE(task, TASK_NONE);
    gTasks[task].data[0] = 4;   // the duration is over
    gTasks[task].data[1] = 0;
    std::vector<u16> alphas;
    // The frame that leaves state 4 is counted too. The limit of 100 turns a fade that never ends
    // into a failed size check.
    for (int frame = 0; frame < 100 && gTasks[task].data[0] == 4; frame++)
    {
        RunTasks();
        ProcessDma3Requests();
        alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
    }
    ASSERT_EQ(alphas.size(), 47u);
    // The low byte is the preview's weight, the high byte the map's: first the map rises to 1,
    // then the preview falls to 15, then a frame passes unchanged. Sixteen such rounds without the
    // last idle frame give 16 * 3 - 1 = 47.
    EXPECT_EQ(alphas[0], 0x0110);
    EXPECT_EQ(alphas[1], 0x010F);
    EXPECT_EQ(alphas[2], 0x010F);
    EXPECT_EQ(alphas.back(), 0x1000);
    for (int frame = 0; frame < 5 && !ForestMapPreviewScreenIsRunning(); frame++)
    {
        RunTasks();
        ProcessDma3Requests();
    }
    EXPECT_TRUE(ForestMapPreviewScreenIsRunning());
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x1234);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0506);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x0101);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x0002);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt);
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_PRIORITY), 2);
    EXPECT_EQ(tilemap[0], 0);
}

TEST_F(MapPreview, TheLoaderTakesABufferOnlyWhenItCanAndFreesOnlyItsOwn)
{
    ASSERT_EQ(GetBgTilemapBuffer(0), nullptr);
    u32 freeBefore = LargestFreeBlock();
    // Takes the largest free block, leaving the loader no room for a tilemap buffer.
    void *all = Alloc(freeBefore);
    ASSERT_NE(all, nullptr);
    MapPreview_LoadGfx(127);
    EXPECT_EQ(GetBgTilemapBuffer(0), nullptr);   // nothing to copy into
    // Unloading after a failed load must free nothing; the equal block size below shows that the
    // heap came through whole.
    MapPreview_Unload(-1);
    Free(all);
    EXPECT_EQ(LargestFreeBlock(), freeBefore);

    MapPreview_LoadGfx(127);
    EXPECT_NE(GetBgTilemapBuffer(0), nullptr);
    // The picture's tile copies finish and give their buffers back.
    for (int frame = 0; frame < 4 && MapPreview_IsGfxLoadFinished(); frame++)
        ProcessDma3Requests();
    MapPreview_Unload(-1);
    EXPECT_EQ(GetBgTilemapBuffer(0), nullptr);
    EXPECT_EQ(LargestFreeBlock(), freeBefore);

    // This buffer is not from the heap, so Unload must neither free it nor detach it from the
    // layer.
    static u16 own[0x400];
    SetBgTilemapBuffer(0, own);
    MapPreview_LoadGfx(127);
    MapPreview_Unload(-1);
    EXPECT_EQ(GetBgTilemapBuffer(0), own);   // the caller's buffer stays
}

}   // namespace
