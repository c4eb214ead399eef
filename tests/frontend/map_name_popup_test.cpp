// The map name pop-up's slide, hold and removal frame by frame, a second
// show while it runs, dismissal by step, the floor texts, and the cases in
// which nothing shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "constants/characters.h"
#include "frontend/map_name_popup.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "region_map_support.h"
#include "script/quest_log.h"
#include "vnt/io_reg.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

// A full 32 by 32 screen of entries. It has static storage because layer 0 goes on using the
// pointer after SetUp returns.
u16 sPopupTilemap[0x400];

class MapNamePopup : public ::testing::Test
{
protected:
    // Starts with an empty task list and a window list holding just the terminator, so the
    // pop-up's window is the sole one and a test can tell whether it was freed. Quest log state
    // off and the plain floor 0 are the defaults that single tests override.
    void SetUp() override
    {
        ResetDisplayEngine();
        InstallRegionMapData();
        ResetTasks();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        BgTemplate layer{};
        layer.mapBaseIndex = 31;
        InitBgsFromTemplates(0, &layer, 1);
        SetBgTilemapBuffer(0, sPopupTilemap);
        static const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};
        ASSERT_TRUE(InitWindows(kNoWindows));
        gQuestLogState = QL_STATE_OFF;
        gMapHeader.regionMapSectionId = 88;
        gMapHeader.floorNum = 0;
    }
    void TearDown() override
    {
        FreeAllWindowBuffers();
    }

    static u8 PopupTask()
    {
        return FindTaskIdByFunc(Task_MapNamePopup);
    }

    // Runs frames while the pop-up lives (at most `limit`), noting the layer
    // offset after each; `each` runs before every frame.
    static std::vector<s16> Run(int limit, const std::function<void(int)> &each = nullptr)
    {
        // The task is checked before a frame runs, so the frame in which it ends still adds an
        // offset. The vector's size is therefore the number of frames the pop-up lived, or `limit`
        // if it outlasted that.
        std::vector<s16> offsets;
        for (int frame = 0; frame < limit && IsMapNamePopupTaskActive(); frame++)
        {
            if (each)
                each(frame);
            RunTasks();
            ProcessDma3Requests();   // the frame's vertical blank
            // The register is unsigned: 0xFFFE has to read as -2 to compare with the expected
            // slide.
            offsets.push_back((s16)GetGpuReg(REG_OFFSET_BG0VOFS));
        }
        return offsets;
    }
};

// Both ends are included, so Slide(-2, -24, -2) gives 12 values. The distance must be a multiple
// of `step`, or the loop steps past its stop value.
std::vector<s16> Slide(s16 from, s16 to, s16 step)
{
    std::vector<s16> out;
    for (s16 v = from; v != to + step; v = (s16)(v + step))
        out.push_back(v);
    return out;
}

TEST_F(MapNamePopup, SlidesInHoldsAndSlidesOutThenGoes)
{
    ShowMapNamePopup(TRUE);
    ASSERT_TRUE(IsMapNamePopupTaskActive());
    EXPECT_EQ(gTasks[PopupTask()].priority, 90);
    std::vector<s16> offsets = Run(400);
    std::vector<s16> want = {0};
    for (s16 v : Slide(-2, -24, -2))
        want.push_back(v);
    // The slide already ended on -24 once, so the name stays fully shown for 122 frames. The whole
    // life is 1 + 12 + 121 + 12 + 3 = 149 frames, well under the limit of 400.
    want.insert(want.end(), 121, -24);
    for (s16 v : Slide(-22, 0, 2))
        want.push_back(v);
    want.insert(want.end(), {0, 0, 0});   // clear, remove, and the frame the task ends
    EXPECT_EQ(offsets, want);
    EXPECT_FALSE(IsMapNamePopupTaskActive());
    for (u8 w = 0; w < WINDOWS_MAX; w++)
        EXPECT_EQ(gWindows[w].tileData, nullptr);
}

TEST_F(MapNamePopup, ASecondShowSlidesOutReprintsAndSlidesIn)
{
    ShowMapNamePopup(TRUE);
    Run(20);   // fully shown, holding
    u8 task = PopupTask();
    u8 win = (u8)gTasks[task].data[4];
    ASSERT_EQ(gTasks[task].data[0], 3);
    // Blanks the window so that a reprint leaves a trace: the first byte can become PIXEL_FILL(1)
    // again only if the window is filled anew.
    FillWindowPixelBuffer(win, PIXEL_FILL(0));
    ShowMapNamePopup(TRUE);
    // The show call itself moves the running task on, before another frame has passed, and starts
    // no second one.
    EXPECT_EQ(gTasks[task].data[0], 4);
    // 12 frames out, 12 back in and 1 held make exactly 25, so the run stops with the name shown
    // again.
    std::vector<s16> offsets = Run(25);
    std::vector<s16> want = Slide(-22, 0, 2);
    for (s16 v : Slide(-2, -24, -2))
        want.push_back(v);
    want.insert(want.end(), 1, -24);
    EXPECT_EQ(offsets, want);
    EXPECT_EQ(gTasks[task].data[3], FALSE);
    EXPECT_EQ(gWindows[win].tileData[0], PIXEL_FILL(1));   // printed again
}

TEST_F(MapNamePopup, DismissRemovesAtOnceInStepsUpToFive)
{
    // The steps stop the pop-up before its first frame, at offset 0, at -8 on the way in, while
    // held, and at -12 on the way out (frame 135 is -22, frame 140 is -12).
    for (int steps : {0, 1, 5, 14, 140})
    {
        SCOPED_TRACE(steps);
        ShowMapNamePopup(TRUE);
        Run(steps);
        DismissMapNamePopup();
        std::vector<s16> rest = Run(10);
        // The first offset depends on the step, so it is compared with itself. What counts is that
        // three frames remain and the last two are 0; an empty result fails here without being
        // indexed.
        EXPECT_EQ(rest, (std::vector<s16>{rest.empty() ? (s16)0 : rest[0], 0, 0})) << "no slide before removal";
        EXPECT_FALSE(IsMapNamePopupTaskActive());
    }
}

TEST_F(MapNamePopup, NothingShowsWithTheHideFlagOrDuringPlayback)
{
    FlagSet(FLAG_HIDE_MAP_NAME_POPUP);
    ShowMapNamePopup(TRUE);
    EXPECT_FALSE(IsMapNamePopupTaskActive());
    FlagClear(FLAG_HIDE_MAP_NAME_POPUP);
    for (u8 state : {QL_STATE_PLAYBACK, QL_STATE_PLAYBACK_LAST})
    {
        gQuestLogState = state;
        ShowMapNamePopup(TRUE);
        EXPECT_FALSE(IsMapNamePopupTaskActive());
    }
    gQuestLogState = QL_STATE_RECORDING;
    ShowMapNamePopup(TRUE);
    EXPECT_TRUE(IsMapNamePopupTaskActive());
}

TEST_F(MapNamePopup, FloorTextsAndWindowWidths)
{
    const u8 rooftop[] = {0xCC, 0xC9, 0xC9, EOS};
    memcpy(gText_Rooftop2, rooftop, sizeof(rooftop));
    struct Case
    {
        s8 floor;
        std::vector<u8> text;
        // In tiles: 14 without a floor, 5 more for a numbered floor, 8 more for the rooftop text.
        u8 width;
    };
    const Case cases[] = {
        {0, {}, 14},
        {-2, {CHAR_SPACE, 0xBC, 0xA3, 0xC0}, 19},
        {12, {CHAR_SPACE, 0xA2, 0xA3, 0xC0}, 19},
        {MAP_FLOOR_ROOFTOP, {CHAR_SPACE, 0xCC, 0xC9, 0xC9}, 22},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.floor);
        u8 buf[32];
        // The filler makes a missing terminator visible, since the returned pointer must stand on
        // an EOS.
        memset(buf, 0xAA, sizeof(buf));
        buf[0] = EOS;
        u8 *end = MapNamePopupAppendFloorNum(buf, c.floor);
        EXPECT_EQ(std::vector<u8>(buf, end), c.text);
        EXPECT_EQ(*end, EOS);
        // The window takes its width from the map header, so the floor has to be stored before it
        // is created.
        gMapHeader.floorNum = c.floor;
        u16 win = MapNamePopupCreateWindow(FALSE);
        ASSERT_NE(win, WINDOW_NONE);
        EXPECT_EQ(gWindows[win].window.width, c.width);
        EXPECT_EQ(gWindows[win].window.tilemapTop, 29);
        RemoveWindow((u8)win);
    }
}

}   // namespace
