// The wireless status indicator in running frames: the symbol chosen from
// the weakest link's strength, link-loss recovery, the icon's own frame
// animation drawn into hardware sprite slot 125, its corner position, and
// its removal on a fatal link status.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "gfx/sprite.h"
#include "link/libwlx_wlx.h"
#include "link/wireless.h"
#include "link/wireless_status_indicator.h"
#include "lz77_support.h"
#include "scene_harness.h"
#include "system/main.h"
#include "vnt/hardware.h"

using namespace orvane_test;

namespace {

// Image indices that tell the five symbols apart in the drawn entry.
constexpr u16 kImage3Bars = 0;
// Each index is a tile offset into the icon's sheet. They lie four apart because a square sprite
// of size 1 covers four tiles.
constexpr u16 kImage2Bars = 4;
constexpr u16 kImage1Bar = 8;
constexpr u16 kImageSearching = 12;
constexpr u16 kImageSearching2 = 16;
constexpr u16 kImageError = 20;

// The adapter library's link status, as the library keeps it.
WlxLinkStatus &Status()
{
    return *gWlxLinkStatus;
}

// Puts made-up graphics and short animations in place of the icon's data, so the tests know each
// tile number. gWlx and the communication type are saved and restored because the tests leave a
// fatal status or a recovery state behind.
struct IndicatorFixture : ::testing::Test
{
    u8 savedCommType = 0;
    WlxManager savedWlx;

    void SetUp() override
    {
        savedCommType = gWirelessCommType;
        savedWlx = gWlx;

        static u8 tiles[WIRELESS_LINK_ICON_PIC_SIZE];
        memset(tiles, 0x11, sizeof(tiles));
        WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sWirelessLinkIconPic, sizeof(sWirelessLinkIconPic));
        for (int i = 0; i < 16; i++)
            sWirelessLinkIconPalette[i] = (u16)(i * 0x421);
        OamData oam = {};
        oam.shape = 0;
        oam.size = 1;
        sWirelessStatusIndicatorOamData[0] = oam;
        SetAnim(sWirelessStatusIndicator_3Bars, {{kImage3Bars, 4}});
        SetAnim(sWirelessStatusIndicator_2Bars, {{kImage2Bars, 4}});
        SetAnim(sWirelessStatusIndicator_1Bar, {{kImage1Bar, 4}});
        SetAnim(sWirelessStatusIndicator_Searching, {{kImageSearching, 2}, {kImageSearching2, 3}});
        SetAnim(sWirelessStatusIndicator_Error, {{kImageError, 4}});
    }

    void TearDown() override
    {
        gWirelessCommType = savedCommType;
        gWlx = savedWlx;
    }

    // Writes the frames followed by a jump back to command 0. Nothing checks the length: the
    // frames plus the jump must fit into WIRELESS_INDICATOR_ANIM_CMDS commands.
    static void SetAnim(AnimCmd *seq, std::vector<std::pair<u16, u8>> frames)
    {
        memset(seq, 0, sizeof(AnimCmd) * WIRELESS_INDICATOR_ANIM_CMDS);
        size_t i = 0;
        for (; i < frames.size(); i++)
            seq[i].word = AnimCmdFrameWord(frames[i].first, frames[i].second);
        AnimCmd jump ANIM_JUMP(0);
        seq[i] = jump;
    }
};

struct Shown
{
    s16 anim = -1;      // sprite data word 0, -1 without an icon
    OamData entry{};    // hardware slot 125
    bool iconAlive = false;
};

// Runs frames: frame 0 loads and creates the icon at (x, y); `eachFrame`
// runs in every frame's main callback (from frame 0, after the creation);
// entry n of the result is what the vertical blank of frame n left.
std::function<void(int)> sEachFrame;
// The main callback takes no arguments, so RunIndicator hands it the position and the frame
// counter through these variables.
u8 sX, sY;
int sFrame;

void CB2_Indicator(void)
{
    if (sFrame == 0)
    {
        // The library is set up before the hook below runs, so the link values the hook writes in
        // frame 0 are not reset afterwards.
        InitWLXAPI();
        gWirelessCommType = 1;
        LoadWirelessStatusIndicatorSpriteGfx();
        CreateWirelessStatusIndicatorSprite(sX, sY);
    }
    if (sEachFrame)
        sEachFrame(sFrame);
    sFrame++;
}

std::vector<Shown> RunIndicator(int frames, u8 x, u8 y, std::function<void(int)> eachFrame)
{
    sEachFrame = std::move(eachFrame);
    sX = x;
    sY = y;
    sFrame = 0;
    std::vector<Shown> shown;
    SceneOptions scene;
    scene.callback2 = CB2_Indicator;
    // One extra frame is needed because onFrame sees the result of the frame before it: call 0 has
    // nothing to record, and call n + 1 yields entry n.
    scene.frames = frames + 1;
    scene.keepPixels = false;
    scene.onFrame = [&](int frame) {
        if (frame == 0)
            return;
        Shown s;
        u8 id = sWirelessStatusIndicatorSpriteId;
        // The id may be stale once the icon is gone. The range check has to come before the array
        // access, and the mark in data[7] tells the icon from another sprite that took over its
        // slot.
        s.iconAlive = id < MAX_SPRITES && gSprites[id].inUse && gSprites[id].data[7] == WIRELESS_INDICATOR_MARK;
        if (s.iconAlive)
            s.anim = gSprites[id].data[0];
        // Read from the hardware copy, not from gMain.oamBuffer, so the entry is what the vertical
        // blank really transferred.
        memcpy(&s.entry, gPcOam + WIRELESS_INDICATOR_OAM_SLOT * sizeof(OamData), sizeof(OamData));
        shown.push_back(s);
    };
    RunScene(scene);
    // The hook may hold references to locals of the calling test, so it must not outlive this run.
    sEachFrame = nullptr;
    gWirelessCommType = 0;
    return shown;
}

// A child connected on slot 0, the only slot it marks, so this strength alone decides the symbol.
void AsChild(u8 strength)
{
    Status().parentChild = 0;
    Status().connSlotFlag = 1;
    Status().strength[0] = strength;
}

TEST_F(IndicatorFixture, StrengthBoundariesChooseTheSymbol)
{
    struct Case
    {
        u8 strength;
        s16 anim;
    };
    // Both sides of each boundary: 24 and 25, 126 and 127, 228 and 229, plus the two ends of the
    // range. The strength changes every frame, so the symbol has to follow at once.
    const Case cases[] = {
        {0, WIRELESS_STATUS_ANIM_SEARCHING},  {24, WIRELESS_STATUS_ANIM_SEARCHING},
        {25, WIRELESS_STATUS_ANIM_1_BAR},     {126, WIRELESS_STATUS_ANIM_1_BAR},
        {127, WIRELESS_STATUS_ANIM_2_BARS},   {228, WIRELESS_STATUS_ANIM_2_BARS},
        {229, WIRELESS_STATUS_ANIM_3_BARS},   {255, WIRELESS_STATUS_ANIM_3_BARS},
    };
    const int n = (int)(sizeof(cases) / sizeof(cases[0]));
    // The hook may also be called for the extra frame, with frame equal to n. The clamp keeps it
    // from reading past the table.
    std::vector<Shown> shown = RunIndicator(n, 0, 0, [&](int frame) { AsChild(cases[frame < n ? frame : n - 1].strength); });
    ASSERT_EQ((int)shown.size(), n);
    for (int i = 0; i < n; i++)
        EXPECT_EQ(shown[i].anim, cases[i].anim) << "strength " << (int)cases[i].strength;
}

TEST_F(IndicatorFixture, ParentShowsItsWeakestChildAndThreeBarsWithoutChildren)
{
    std::vector<Shown> shown = RunIndicator(3, 0, 0, [&](int frame) {
        Status().parentChild = 1;
        if (frame == 0)
        {
            // Alone: the start value is never lowered.
            Status().connSlotFlag = 0;
            gWlx.playerCount = 1;
        }
        else
        {
            // Slots 1 and 3 connected: the weaker one counts.
            Status().connSlotFlag = 0x0A;
            Status().strength[1] = 200;
            Status().strength[3] = 40;
            Status().strength[0] = 0;   // not connected: ignored
            // playerCount includes the parent, so one less is the number of children looked at.
            // With 2 only slot 1 counts, 200; with 3 slot 3 joins and the minimum drops to 40.
            gWlx.playerCount = frame == 1 ? 2 : 3;
        }
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].anim, WIRELESS_STATUS_ANIM_3_BARS);
    EXPECT_EQ(shown[1].anim, WIRELESS_STATUS_ANIM_2_BARS);   // only the first child, 200
    EXPECT_EQ(shown[2].anim, WIRELESS_STATUS_ANIM_1_BAR);    // both: 40
}

TEST_F(IndicatorFixture, ChildWithoutConnectionSearchesAndRecoveryShowsTheError)
{
    std::vector<Shown> shown = RunIndicator(2, 0, 0, [&](int frame) {
        Status().parentChild = 0;
        if (frame == 0)
        {
            Status().connSlotFlag = 0;
            // Full strength without a connected slot: the value must be ignored and the search
            // symbol shown.
            Status().strength[0] = 255;
        }
        else
        {
            AsChild(255);
            // Strength 255 alone would give three bars, so the error symbol shows that recovery
            // takes precedence over strength.
            gWlx.linkLossRecoveryState = 1;
        }
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].anim, WIRELESS_STATUS_ANIM_SEARCHING);
    EXPECT_EQ(shown[1].anim, WIRELESS_STATUS_ANIM_ERROR);
    // The remainder equals the image index only while the sheet starts at a multiple of 32 tiles.
    EXPECT_EQ(shown[1].entry.tileNum % 32, kImageError);
}

TEST_F(IndicatorFixture, FrameAnimationStepsAndJumpsBackIntoSlot125)
{
    // Strength 10 is below 25, which selects the search animation, the only one here with two
    // images: 12 with duration 2 and 16 with duration 3.
    std::vector<Shown> shown = RunIndicator(12, 0, 0, [](int) { AsChild(10); });
    ASSERT_EQ(shown.size(), 12u);
    u8 id = sWirelessStatusIndicatorSpriteId;
    ASSERT_LT(id, MAX_SPRITES);
    // data[6] holds the sheet's first tile. SPRITE_TAG_NONE there would mean the sheet was not
    // found, and the sums below would be meaningless.
    u16 tileStart = (u16)gSprites[id].data[6];
    EXPECT_NE(tileStart, SPRITE_TAG_NONE);
    // Each frame shows one update longer than its duration; the first one
    // starts counting at once.
    const u16 expected[] = {12, 12, 12, 16, 16, 16, 16, 16, 12, 12, 12, 12};
    // Image 12 fills updates 0 to 2, image 16 updates 3 to 7, and the jump brings 12 back from
    // update 8 on. The mask keeps the sum within the ten bits of tileNum.
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(shown[i].entry.tileNum, (tileStart + expected[i]) & 0x3FF) << "update " << i;
    EXPECT_EQ(shown[0].entry.size, 1u);
    EXPECT_EQ(shown[0].entry.shape, 0u);
    EXPECT_EQ(shown[0].entry.priority, 0u);
    EXPECT_EQ(shown[0].entry.paletteNum, gSprites[id].oam.paletteNum);
}

TEST_F(IndicatorFixture, CreatedAtOriginGoesToTheTopRightCorner)
{
    // Position 0, 0 stands for the default corner at 231, 8. Any test of a real position therefore
    // needs other coordinates, as the second run uses.
    std::vector<Shown> shown = RunIndicator(1, 0, 0, [](int) { AsChild(255); });
    ASSERT_EQ(shown.size(), 1u);
    u8 id = sWirelessStatusIndicatorSpriteId;
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gSprites[id].x, 231);
    EXPECT_EQ(gSprites[id].y, 8);
    // The sprite stays invisible to the normal sprite drawing; the indicator writes its entry into
    // slot 125 itself.
    EXPECT_TRUE(gSprites[id].invisible);
    EXPECT_EQ(shown[0].entry.x, (u32)(231 + gSprites[id].centerToCornerVecX));
    // The entry holds the top left corner, so the offset from the centre is added. y has only
    // eight bits in hardware, hence the mask.
    EXPECT_EQ(shown[0].entry.y, (u32)(8 + gSprites[id].centerToCornerVecY) & 0xFF);

    std::vector<Shown> elsewhere = RunIndicator(1, 230, 150, [](int) { AsChild(255); });
    ASSERT_EQ(elsewhere.size(), 1u);
    id = sWirelessStatusIndicatorSpriteId;
    EXPECT_EQ(gSprites[id].x, 230);
    EXPECT_EQ(gSprites[id].y, 150);
}

TEST_F(IndicatorFixture, FatalStatusRemovesTheIconInTheNextVerticalBlank)
{
    std::vector<Shown> shown = RunIndicator(3, 0, 0, [](int frame) {
        AsChild(255);
        // Frame 0 still runs with a good status, so the icon is seen alive before the fatal status
        // of frame 1 removes it.
        gWlx.status = frame >= 1 ? WLX_STATUS_FATAL : WLX_STATUS_OK;
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].iconAlive);
    EXPECT_FALSE(shown[1].iconAlive);
    EXPECT_EQ(memcmp(&shown[1].entry, &gDummyOamData[0], sizeof(OamData)), 0);
    // The buffer has to be cleared as well as the hardware copy, or a later transfer would bring
    // the icon back.
    EXPECT_EQ(memcmp(&gMain.oamBuffer[WIRELESS_INDICATOR_OAM_SLOT], &gDummyOamData[0], sizeof(OamData)), 0);
    // Nothing is drawn into the slot afterwards.
    EXPECT_EQ(memcmp(&shown[2].entry, &gDummyOamData[0], sizeof(OamData)), 0);
}

}   // namespace
