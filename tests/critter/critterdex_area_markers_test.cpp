// Area markers of the creature index: the subsprites written per area and
// what is refused, the failures that make no markers, the display set-up
// while they show and its undoing, and on screen: the markers appear one
// frame after creation and background 1 shows blended only inside them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critterdex_area_markers.h"
#include "constants/display.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "area_marker_support.h"
#include "heap_support.h"
#include "lz77_support.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "wild_world.h"

using orvane_test::LargestFreeBlock;

namespace {

constexpr u16 kSpecies = 25;
constexpr u16 kTilesTag = 2001;
constexpr u8 kPalIdx = 3;
constexpr u16 kRed = RGB(31, 0, 0);
constexpr u16 kBlue = RGB(0, 0, 31);

// ASSERT_TRUE needs a function returning void. A failure returns only from this helper, but gtest
// then counts SetUp as fatally failed and does not run the test body.
void InstallMarkerData()
{
    ASSERT_TRUE(orvane_test::InstallAreaMarkerData());
}

// Each byte is one area id. A repeated id is not merged: it gives a marker of its own, as the
// counts below expect.
void SetAreas(std::vector<u8> areas)
{
    wild_world::SetSpeciesAreas(kSpecies, areas.data(), (u32)areas.size());
}

// Layers as the index has them: BG1 on character base 2, every map a
// buffer of its own, priorities 0-3 from BG0 to BG3.
u16 sTilemaps[NUM_BACKGROUNDS][BG_SCREEN_SIZE / 2];

// Called by the fixture for every test and once more by the scene, so it has to leave the same
// layers behind however often it runs.
void SetUpLayers()
{
    static BgTemplate templates[NUM_BACKGROUNDS];
    // BG1 alone starts on base 2. Creating the markers moves it to base 0 and destroying them has
    // to bring it back, so a start value of 0 would hide a missing restore.
    const u8 charBases[NUM_BACKGROUNDS] = {0, 2, 0, 0};
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
    {
        templates[bg] = BgTemplate{};
        templates[bg].bg = bg;
        templates[bg].charBaseIndex = charBases[bg];
        // The maps take the 2 KB blocks 31 down to 28, the top of background memory, well away
        // from the few tiles the scene fills at the start of base 0.
        templates[bg].mapBaseIndex = (u16)(31 - bg);
        templates[bg].priority = bg;
    }
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, templates, NUM_BACKGROUNDS);
    // The buffers outlive a test, so without this a BG1 fill left by one test could satisfy the
    // entry checks of the next.
    memset(sTilemaps, 0, sizeof(sTilemaps));
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
        SetBgTilemapBuffer(bg, sTilemaps[bg]);
}

// Reads the buffer in memory, not video memory, so no copy has to happen first. A map row has 32
// entries although 30 are visible: (29, 19) is entry 19 * 32 + 29 = 637.
u16 Bg1Entry(int x, int y)
{
    return sTilemaps[1][y * 32 + x];
}

class AreaMarkers : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetSpritesForTest();
        ResetTasks();
        InitHeap(gHeap, HEAP_SIZE);
        InitGpuRegManager();
        SetUpLayers();
        InstallMarkerData();
    }
};

// Positions are offsets from the marker sprite, not screen coordinates. With the sprite at (104,
// 32), the offset (-40, -20) of area 1 lands at (64, 12), the corner the screen test checks.
TEST_F(AreaMarkers, EachAreaBecomesItsShapeAtItsPlace)
{
    Subsprite buffer[AREA_MARKER_MAX] = {};
    EXPECT_TRUE(GetAreaMarkerSubsprite(0, 1, buffer));
    // The first argument is the slot to write: entry 5 fills buffer[5] whatever the area is, so
    // callers can pack accepted areas without gaps.
    EXPECT_TRUE(GetAreaMarkerSubsprite(5, 2, buffer));
    EXPECT_EQ(buffer[0].x, -40);
    EXPECT_EQ(buffer[0].y, -20);
    EXPECT_EQ(buffer[0].shape, OAM_SQUARE);
    EXPECT_EQ(buffer[0].size, 2);
    EXPECT_EQ(buffer[0].tileOffset, MARKER_CIRCULAR);
    EXPECT_EQ(buffer[5].x, 10);
    EXPECT_EQ(buffer[5].y, 0);
    EXPECT_EQ(buffer[5].shape, OAM_WIDE);
    EXPECT_EQ(buffer[5].tileOffset, MARKER_SMALL_H);
    EXPECT_EQ(buffer[5].priority, 2);
}

TEST_F(AreaMarkers, RefusedEntriesWriteNothing)
{
    struct Case
    {
        const char *name;
        s32 i;
        s32 area;
    } cases[] = {
        {"entry 120", AREA_MARKER_MAX, 1},
        {"negative entry", -1, 1},
        {"area 80", 0, DEX_AREA_COUNT},
        {"negative area", 0, -1},
        {"shape 7", 0, 3},
        {"negative shape", 0, 4},
        {"shape of no place", 0, 5},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // One element more than the maximum, so that a write to entry 120 would land inside the
        // array and show up in the comparison.
        Subsprite buffer[AREA_MARKER_MAX + 1];
        // A pattern other than zero, because a refused call that cleared its entry would go
        // unnoticed in a zeroed buffer.
        memset(buffer, 0xA5, sizeof(buffer));
        EXPECT_FALSE(GetAreaMarkerSubsprite(c.i, c.area, buffer));
        Subsprite untouched[AREA_MARKER_MAX + 1];
        memset(untouched, 0xA5, sizeof(untouched));
        EXPECT_EQ(memcmp(buffer, untouched, sizeof(buffer)), 0);
    }
}

TEST_F(AreaMarkers, CountsOnlyTheMarkersWrittenAndStopsAt120)
{
    // Areas 3, 4 and 5 are the ones with refused shapes in the test above and 200 is past the last
    // area, 79. That leaves 1, 2 and the second 1, hence three markers.
    SetAreas({1, 3, 2, 200, 4, 5, 1});
    u8 taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_EQ(GetNumCritterdexAreaMarkers(taskId), 3);
    DestroyCritterdexAreaMarkers(taskId);

    // 160 valid entries, 40 more than fit, so the count has to come from the limit and not from
    // the list.
    std::vector<u8> many(160, 2);
    SetAreas(many);
    taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
    EXPECT_EQ(GetNumCritterdexAreaMarkers(taskId), AREA_MARKER_MAX);
    DestroyCritterdexAreaMarkers(taskId);
}

TEST_F(AreaMarkers, NoAreaMakesNoSubsprites)
{
    // No SetAreas call comes first: the test relies on the fixture leaving kSpecies without areas.
    // Having none is not a failure, so a task and a sprite still exist, with an empty table.
    u8 taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_EQ(GetNumCritterdexAreaMarkers(taskId), 0);
    u8 spriteId = (u8)gTasks[taskId].data[5];
    ASSERT_LT(spriteId, MAX_SPRITES);
    const SubspriteTable *table = gSprites[spriteId].subspriteTables.At(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->subspriteCount, 0);
    DestroyCritterdexAreaMarkers(taskId);
}

TEST_F(AreaMarkers, TheTableSitsInTheHeapBlockAndTheTaskKeepsAddresses)
{
    SetAreas({1, 2});
    u8 taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 8);
    ASSERT_NE(taskId, TASK_NONE);
    const s16 *data = gTasks[taskId].data;
    // Task data are 16-bit values, so an address takes two of them: 0 and 1 for the block, 2 and 3
    // for the subsprites inside it.
    u8 *block = (u8 *)PcPtrAt(PcGetWords32(&data[0]));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(CheckMemBlock(block));
    const Subsprite *buffer = (const Subsprite *)PcPtrAt(PcGetWords32(&data[2]));
    // One allocation holds the table and, right behind it, the subsprites. The sprite points into
    // both, so the block must live at least as long as the sprite does.
    EXPECT_EQ((const u8 *)buffer, block + sizeof(SubspriteTable));
    EXPECT_EQ(data[4], 0);
    EXPECT_EQ((u16)data[6], kTilesTag);
    EXPECT_EQ((u16)data[7], SPRITE_TAG_NONE);

    const Sprite &sprite = gSprites[(u8)data[5]];
    EXPECT_TRUE(sprite.inUse);
    EXPECT_EQ((const u8 *)sprite.subspriteTables.At(0), block);
    EXPECT_EQ(sprite.subspriteTables.At(0)->subsprites, buffer);
    EXPECT_EQ(sprite.x, 104);
    // The last argument of the creation call is a pixel offset added to a base line of 32, here 8
    // + 32 = 40. The column stays at 104.
    EXPECT_EQ(sprite.y, 8 + 32);
    EXPECT_TRUE(sprite.invisible);
    // Mode 2 is the object window: the sprite draws no colours itself, its opaque pixels only mark
    // where the WINOUT object-window settings apply.
    EXPECT_EQ(sprite.oam.objMode, 2u);
    EXPECT_EQ(sprite.oam.paletteNum, kPalIdx);
    EXPECT_EQ(sprite.subspriteTableNum, 0);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + kPalIdx * 16 + 5], 0x105);
    EXPECT_NE(IndexOfSpriteTileTag(kTilesTag), 0xFF);
    DestroyCritterdexAreaMarkers(taskId);
}

TEST_F(AreaMarkers, DisplayWhileShownAndAfterDestruction)
{
    u32 freeBefore = LargestFreeBlock();
    // Tile 7 is neither the marker fill, 15, nor the cleared value, 0, so both later checks prove
    // a write. The old entries are not restored: after destruction the map is empty.
    FillBgTilemapBufferRect_Palette0(1, 7, 0, 0, 30, 20);
    SetAreas({1});
    u8 taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0x8000);
    // First target BG1, alpha blending, second targets the four backgrounds and the backdrop.
    // Objects are no target. BLDALPHA then weighs BG1 with 12/16 and what lies below with 8/16.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x2F42);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x080C);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDY), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x1F1F);
    // The low byte, 0x3D, covers the area outside the windows and lacks bit 1, so BG1 is hidden
    // there. The high byte, 0x2F, covers the object window: all backgrounds and blending, but no
    // objects.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x2F3D);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_CHARBASEINDEX), 0);
    EXPECT_EQ(Bg1Entry(0, 0), 15);
    EXPECT_EQ(Bg1Entry(29, 19), 15);
    EXPECT_LT(LargestFreeBlock(), freeBefore);
    // Fetched while the task is still alive, since its data cannot be relied on once it is
    // destroyed.
    u8 spriteId = (u8)gTasks[taskId].data[5];

    DestroyCritterdexAreaMarkers(taskId);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDY), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x1F1F);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x1F1F);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_CHARBASEINDEX), 2);
    EXPECT_EQ(Bg1Entry(0, 0), 0);
    EXPECT_EQ(Bg1Entry(29, 19), 0);
    EXPECT_EQ(LargestFreeBlock(), freeBefore);
    EXPECT_FALSE(gSprites[spriteId].inUse);
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(IndexOfSpriteTileTag(kTilesTag), 0xFF);
}

TEST_F(AreaMarkers, FullTaskListOrShortHeapMakesNoMarkersAndChangesNothing)
{
    struct Case
    {
        const char *name;
        bool fillTasks;
    } cases[] = {{"full task list", true}, {"short heap", false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so the loop repeats the resets. Otherwise the
        // second case would start with the full task list of the first and never reach the heap
        // shortage.
        ResetTasks();
        InitHeap(gHeap, HEAP_SIZE);
        orvane_test::ResetSpritesForTest();
        InitGpuRegManager();
        SetAreas({1});
        std::vector<void *> held;
        if (c.fillTasks)
        {
            for (int i = 0; i < NUM_TASKS; i++)
                CreateTask(TaskDummy, 5);
        }
        else
        {
            // Takes blocks until not even 256 bytes can be had. The case depends on the marker
            // block needing more than the remainder.
            for (void *p; (p = Alloc(256)) != nullptr;)
                held.push_back(p);
        }
        // Taken after the list was filled, so the comparison shows both that no task was added and
        // that none of the existing ones was altered.
        Task before[NUM_TASKS];
        memcpy(before, gTasks, sizeof(before));
        u8 taskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
        EXPECT_EQ(taskId, TASK_NONE);
        EXPECT_EQ(GetNumCritterdexAreaMarkers(taskId), 0);
        EXPECT_EQ(memcmp(before, gTasks, sizeof(before)), 0);
        EXPECT_EQ(IndexOfSpriteTileTag(kTilesTag), 0xFF);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
        for (int i = 0; i < MAX_SPRITES; i++)
            EXPECT_FALSE(gSprites[i].inUse);
        // TASK_NONE is passed on purpose, here and to the count above: callers need not check
        // whether creation worked.
        DestroyCritterdexAreaMarkers(taskId);
        for (void *p : held)
            Free(p);
    }
}

// An active task with another function must be told apart from a marker task. Its data are not
// marker addresses, so it has to count as zero markers and survive the destroy call.
TEST_F(AreaMarkers, OtherTasksAreNotMarkers)
{
    u8 other = CreateTask(TaskDummy, 0);
    EXPECT_EQ(GetNumCritterdexAreaMarkers(other), 0);
    DestroyCritterdexAreaMarkers(other);
    EXPECT_TRUE(gTasks[other].isActive);
}

// --- On screen ---

// The screen: BG3 blue everywhere, BG1's tile 15 (character base 0) red;
// the index's task creates the markers at its first run and destroys them
// in frame sDestroyFrame.
u8 sMarkersTaskId;
int sDestroyFrame;
// One entry per frame, taken after that frame's tasks have run.
std::vector<bool> sInvisible;

void Task_Screen(u8 taskId)
{
    s16 &frame = gTasks[taskId].data[0];
    if (frame == 0)
        sMarkersTaskId = CreateCritterdexAreaMarkers(kSpecies, kTilesTag, kPalIdx, 0);
    if (frame == sDestroyFrame)
        DestroyCritterdexAreaMarkers(sMarkersTaskId);
    frame++;
}

// LoadOam sends the attributes that the preceding main callback built. This is why a marker made
// visible in frame 1 is first seen in shown[2].
void VBlankCB_Markers()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_Markers()
{
    // The set-up frame goes on into the code below, so the task created here already runs in frame
    // 0.
    if (gMain.state == 0)
    {
        gMain.state++;
        orvane_test::FillSpriteGameData();
        SetUpLayers();
        // A tile is 32 bytes at 4 bits per pixel. Tile 1 gets colour 2, blue, for BG3; tile 15
        // gets colour 1, red, which BG1 shows once the markers fill its map.
        orvane_test::FillTile(gPcVram + 1 * 32, 2);
        orvane_test::FillTile(gPcVram + 15 * 32, 1);
        FillBgTilemapBufferRect_Palette0(3, 1, 0, 0, 30, 20);
        for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
            CopyBgTilemapBufferToVram(bg);
        u16 colours[3] = {0, kRed, kBlue};
        LoadPalette(colours, 0, sizeof(colours));
        // Objects on, with one-dimensional tile mapping. ShowBg adds the background bits
        // afterwards.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
        for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
            ShowBg(bg);
        SetVBlankCallback(VBlankCB_Markers);
        CreateTask(Task_Screen, 1);
    }
    RunTasks();
    // The TASK_NONE test comes first because that id is no valid index into gTasks. Sampled after
    // RunTasks, so it includes what the marker task did in this frame.
    sInvisible.push_back(sMarkersTaskId != TASK_NONE && gSprites[gTasks[sMarkersTaskId].data[5]].invisible);
    AnimateSprites();
    BuildOamBuffer();
}

// What the hardware makes of weights 12 and 8, for each 5-bit channel. Red over blue gives 31 * 12
// >> 4 = 23 red and 31 * 8 >> 4 = 15 blue. The weights add up to 20/16, hence the limit of 31.
u16 Blend(u16 top, u16 below)
{
    auto channel = [&](int shift) {
        int v = (((top >> shift) & 31) * 12 + ((below >> shift) & 31) * 8) >> 4;
        return (u16)((v > 31 ? 31 : v) << shift);
    };
    return (u16)(channel(0) | channel(5) | channel(10));
}

TEST_F(AreaMarkers, ShowBackgroundOneBlendedInsideTheShapesOneFrameAfterCreation)
{
    SetAreas({1});
    sMarkersTaskId = TASK_NONE;
    sDestroyFrame = 6;
    sInvisible.clear();
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_Markers, 9);
    ASSERT_EQ(shown.size(), 9u);

    // Created in frame 0, made visible by its task in frame 1, drawn from
    // the attributes loaded after it.
    ASSERT_GE(sInvisible.size(), 2u);
    EXPECT_TRUE(sInvisible[0]);
    EXPECT_FALSE(sInvisible[1]);
    const u32 blue = PcColorToPixel(kBlue), blended = PcColorToPixel(Blend(kRed, kBlue));
    // The circle covers (64, 12) to (95, 43).
    EXPECT_EQ(shown[1].Pixel(70, 20), blue);
    // The square starts at 104 - 40 = 64 and 32 - 20 = 12 and is 32 pixels wide. Both corners
    // blend because the fixture's tiles are filled to the edge; one pixel further left or right is
    // plain blue.
    EXPECT_EQ(shown[2].Pixel(70, 20), blended);
    EXPECT_EQ(shown[2].Pixel(64, 12), blended);
    EXPECT_EQ(shown[2].Pixel(95, 43), blended);
    EXPECT_EQ(shown[2].Pixel(63, 12), blue);
    EXPECT_EQ(shown[2].Pixel(96, 43), blue);
    EXPECT_EQ(shown[2].Pixel(150, 100), blue);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_DISPCNT) & 0x8000, 0x8000);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_BLDCNT), 0x2F42);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_BLDALPHA), 0x080C);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_WININ), 0x1F1F);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_WINOUT), 0x2F3D);

    // Destroyed in frame 6: from frame 7 on the index's own display.
    EXPECT_EQ(shown[8].Pixel(70, 20), blue);
    EXPECT_EQ(shown[8].Reg(REG_OFFSET_DISPCNT) & 0x8000, 0);
    EXPECT_EQ(shown[8].Reg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(shown[8].Reg(REG_OFFSET_WINOUT), 0x1F1F);
    EXPECT_EQ(shown[8].Reg(REG_OFFSET_BG1CNT) >> 2 & 3, 2);
}

TEST_F(AreaMarkers, NothingShowsWithoutAnArea)
{
    sMarkersTaskId = TASK_NONE;
    // Beyond the four frames that run, so the markers still exist when the last frame is checked.
    sDestroyFrame = 100;
    sInvisible.clear();
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_Markers, 4);
    ASSERT_EQ(shown.size(), 4u);
    // A grid of samples is enough: BG1 is red all over, so if it were not hidden outside the
    // object window, every sample would differ from blue.
    for (int x = 0; x < DISPLAY_WIDTH; x += 7)
        for (int y = 0; y < DISPLAY_HEIGHT; y += 5)
            ASSERT_EQ(shown[3].Pixel(x, y), PcColorToPixel(kBlue)) << x << "," << y;
}

}   // namespace
