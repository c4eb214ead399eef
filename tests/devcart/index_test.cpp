// The development cartridge's creature index opened as the start menu opens
// it: the top menu with its picture and counts, the numbered list, a caught
// creature's entry with its description and its area page with the region's
// map each show their authored content.
#include <gtest/gtest.h>

#include <cstring>

#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter/critterdex_screen.h"
#include "devcart.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace {

// The sources' colours (tools/devcart/battle_index.cpp, battle/creatures.inc).
// The top menu and the lists print light letters (the paper's colour) on
// slate; the entry and its area page ink on the paper.
constexpr u32 kPaper = 0xF0E8C8, kSlate = 0x5868A0, kInk = 0x383838, kListPicture = 0xE8C060, kSea = 0x4888D8,
              kLand = 0x70B848, kMosskip = 0x40A040;

u32 Pixel(u32 rgb)
{
    return PcColorToPixel((u16)(((rgb >> 19) & 0x1F) | (((rgb >> 11) & 0x1F) << 5) | (((rgb >> 3) & 0x1F) << 10)));
}

int Count(const orvane_test::SceneFrame &f, u32 rgb, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 160)
{
    const u32 pixel = Pixel(rgb);
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += f.pixels[(size_t)(y * f.width + x)] == pixel;
    return n;
}

class DevcartIndex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        gCritterStoragePtr = &gCritterStorage;
        DevcartInstallAll(DEVCART_KESTREL);
        SetDefaultFontsPointer();
        orvane_test::FillSpriteGameData();
    }
    void TearDown() override
    {
        SetFontsPointer(nullptr);
        gMain = Main{};
    }
};

// A on the first mode (the numbered list), on its first row (the caught
// creature) and on its entry; the capture before each press shows the
// screen it leaves.
TEST_F(DevcartIndex, TheTopMenuListEntryAndAreaPageShowTheirContent)
{
    GetSetCritterdexFlag(1, FLAG_SET_SEEN);
    GetSetCritterdexFlag(1, FLAG_SET_CAUGHT);
    GetSetCritterdexFlag(3, FLAG_SET_SEEN);
    constexpr int kTopMenu = 150, kList = 300, kEntry = 450, kArea = 600;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_OpenCritterdexFromStartMenu;
    scene.frames = kArea + 1;
    scene.heldKeys.assign((size_t)scene.frames, 0);
    for (int at : {kTopMenu, kList, kEntry})
        scene.heldKeys[(size_t)at + 2] = A_BUTTON;
    const std::vector<orvane_test::SceneFrame> frames = orvane_test::RunScene(scene);
    ASSERT_EQ(frames.size(), (size_t)scene.frames);

    const orvane_test::SceneFrame &top = frames[kTopMenu];
    EXPECT_GT(Count(top, kSlate), 8000) << "the top menu's slate";
    EXPECT_GT(Count(top, kPaper, 8, 16, 152, 144), 300) << "the modes' names";
    EXPECT_GT(Count(top, kListPicture, 160, 16, 224, 80), 1000) << "the numbered list's picture";
    EXPECT_GT(Count(top, kPaper, 160, 80, 224, 144), 100) << "the counts";

    const orvane_test::SceneFrame &list = frames[kList];
    EXPECT_GT(Count(list, kSlate), 8000) << "the list's slate";
    EXPECT_GT(Count(list, kPaper, 56, 16, 120, 48), 100) << "the names of the list's first rows";

    const orvane_test::SceneFrame &entry = frames[kEntry];
    EXPECT_GT(Count(entry, kPaper), 8000) << "the entry's paper";
    EXPECT_GT(Count(entry, kMosskip), 200) << "the entry's picture of the caught creature";
    EXPECT_GT(Count(entry, kInk, 16, 24, 128, 88), 200) << "the entry's name, category, height and weight";
    EXPECT_GT(Count(entry, kInk, 0, 88, 240, 144), 300) << "the creature's description";

    const orvane_test::SceneFrame &area = frames[kArea];
    EXPECT_GT(Count(area, kSea, 120, 24, 232, 112), 2000) << "the area page's map";
    EXPECT_GT(Count(area, kLand, 120, 24, 232, 112), 2000);
}

}   // namespace
