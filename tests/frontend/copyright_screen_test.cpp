// The copyright screen and the boot steps through the scene harness: the
// notice faded in from white and out to black, the boot steps once at the
// end of the fade, the options a load leaves, the re-entry from the title
// screen, and a travel leg that skips the rest of the road.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/copyright_screen.h"
#include "frontend/intro.h"
#include "frontend/new_game.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/palette.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound_driver.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "temp_dir.h"
#include "travel.h"
#include "travel_record.h"

namespace {

using orvane_test::FlashImage;
using orvane_test::OptionsWord;
using orvane_test::SetOptionsWord;

// What the road did, seen by the first callback of each frame. A screen
// past the copyright screen is recorded and replaced by an idle one.
struct RoadProbe
{
    int frame = 0;
    int boots = 0;   // frames on which the boot-time reset ran
    int bootFrame = -1;
    int titleFrame = -1;
    int continueFrame = -1;
    int newGameFrame = -1;
    u8 nameAtNewGame[8] = {};
    u8 genderAtNewGame = 0;
};
RoadProbe sProbe;

void CB1_RoadProbe()
{
    RoadProbe &p = sProbe;
    if (p.frame == 0)
        sq4SoundInit();
    if (!gDifferentSaveFile)   // cleared by the boot-time reset
    {
        p.boots++;
        p.bootFrame = p.frame - 1;   // the reset ran in the previous frame's main callback
        gDifferentSaveFile = TRUE;
    }
    // The cinematic's set-up is where the copyright screen hands over; the
    // cinematic's own tests follow it on to the title screen.
    if ((gMain.callback2 == CB2_SetUpIntro || gMain.callback2 == CB2_InitTitleScreen) && p.titleFrame < 0)
    {
        p.titleFrame = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    if (gMain.callback2 == CB2_ContinueSavedGame)
    {
        p.continueFrame = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    if (gMain.callback2 == CB2_NewGame)
    {
        p.newGameFrame = p.frame;
        memcpy(p.nameAtNewGame, gSaveBlock2Ptr->playerName, 8);
        p.genderAtNewGame = gSaveBlock2Ptr->playerGender;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

// The run is a travel leg (the host's --travel); the scene's start-up resets
// the options, so it is set again on the first frame.
bool sArrive;

std::vector<orvane_test::SceneFrame> RunRoad(MainCallback first, int frames = 200)
{
    sProbe = RoadProbe{};
    gDifferentSaveFile = TRUE;
    orvane_test::SceneOptions scene;
    scene.onFrame = [](int) { gPcTravelArrive = sArrive; };
    scene.callback1 = CB1_RoadProbe;
    scene.callback2 = first;
    scene.frames = frames;
    return orvane_test::RunScene(scene);
}

class CopyrightScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallBootRoadData();
        work_.Enter();
        PcSaveSetPath("game.sav");
        PcTravelShutdown();
        sArrive = false;
        orvane_test::MakeFlashImage(FlashImage::kEmpty);
    }
    void TearDown() override
    {
        PcTravelShutdown();
        sArrive = false;
        gPcTravelArrive = 0;
        PcSaveSetPath(nullptr);
    }

    // This edition's own record (home role) or a traveller's from another
    // edition (visitor role), with this run arriving for the leg.
    void ArriveAs(bool visitor)
    {
        PcTravelFile r = visitor ? orvane_test::TravelRecord(PC_TRAVEL_AWAY, 2, 0, "/elsewhere.sav", PcSaveGetPath())
                                 : orvane_test::TravelRecord(PC_TRAVEL_RETURNING, 0, 2, PcSaveGetPath(), "/v.sav");
        r.gender = 1;
        ASSERT_TRUE(orvane_test::WriteTravelRecord(r));
        sArrive = true;
    }

    orvane_test::TempDir work_;
};

TEST_F(CopyrightScreen, ShowsTheNoticeThenBootsOnceAndGoesOnToTheTitle)
{
    std::vector<orvane_test::SceneFrame> shown = RunRoad(CB2_InitCopyrightScreenAfterBootup);
    ASSERT_GT(sProbe.titleFrame, 0);
    EXPECT_EQ(shown[0].Color(0), RGB_WHITE);   // the backdrop before the fade
    EXPECT_EQ(shown[40].Color(0), orvane_test::kCopyrightColor);
    EXPECT_EQ(shown[COPYRIGHT_NOTICE_FRAMES].Color(0), orvane_test::kCopyrightColor);
    EXPECT_EQ(shown[COPYRIGHT_NOTICE_FRAMES].Reg(REG_OFFSET_DISPCNT), 0x0140);
    // The fade to black ends before the boot steps run, and they run once.
    EXPECT_EQ(sProbe.boots, 1);
    EXPECT_GT(sProbe.bootFrame, COPYRIGHT_NOTICE_FRAMES);
    EXPECT_EQ(shown[sProbe.bootFrame].Color(0), RGB_BLACK);
    // One frame for the hand-over after the fade.
    EXPECT_LE(sProbe.titleFrame, sProbe.bootFrame + 5);
    EXPECT_EQ(sProbe.continueFrame, -1);
}

TEST_F(CopyrightScreen, TheOptionsALoadLeavesAndTheCryOutput)
{
    constexpr u16 kSavedOptions = 0x0105;   // text speed 5, stereo
    struct Case
    {
        FlashImage image;
        u16 status;
        u16 options;
    };
    const Case cases[] = {
        {FlashImage::kEmpty, SAVE_STATUS_EMPTY, 0x0001},
        {FlashImage::kBothDamaged, SAVE_STATUS_CORRUPT, 0x0001},
        {FlashImage::kValid, SAVE_STATUS_OK, kSavedOptions},
        {FlashImage::kOneDamaged, SAVE_STATUS_ERROR, kSavedOptions},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        orvane_test::PlaceSaveBlocksAtOffsetZero();
        memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
        SetOptionsWord(kSavedOptions);
        orvane_test::MakeFlashImage(c.image);
        SetOptionsWord(0x0EEE);   // what memory held before the load
        RunRoad(CB2_InitCopyrightScreenAfterBootup);
        EXPECT_EQ(gSaveFileStatus, c.status);
        EXPECT_EQ(OptionsWord(), c.options);
        bool stereo = (c.options >> 8) & 1;
        ASSERT_NE(SoundInfoPtr(), nullptr);
        EXPECT_EQ(SoundInfoPtr()->mode & 1, stereo ? 0 : 1);
    }
}

TEST_F(CopyrightScreen, TheReentryNeitherReloadsNorAsksTheTravelLayer)
{
    ArriveAs(false);
    orvane_test::PlaceSaveBlocksAtOffsetZero();
    memset(gSaveBlock2Ptr, 0x5A, sizeof(SaveBlock2));
    SaveBlock2 before = *gSaveBlock2Ptr;
    before.encryptionKey = 0;   // the harness's start-up, as the game's, clears the key
    RunRoad(CB2_InitCopyrightScreenAfterTitleScreen);
    EXPECT_GT(sProbe.titleFrame, COPYRIGHT_NOTICE_FRAMES);
    EXPECT_EQ(sProbe.boots, 0);
    EXPECT_EQ(sProbe.continueFrame, -1);
    EXPECT_EQ(memcmp(gSaveBlock2Ptr, &before, sizeof(before)), 0);
}

TEST_F(CopyrightScreen, ATravelLegSkipsTheCinematicAndTheTitle)
{
    ArriveAs(false);
    RunRoad(CB2_InitCopyrightScreenAfterBootup);
    EXPECT_EQ(sProbe.boots, 1);
    EXPECT_EQ(sProbe.continueFrame, sProbe.bootFrame + 1);
    EXPECT_EQ(sProbe.titleFrame, -1);

    const u8 name[8] = {0xC1, 0xC2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    PcTravelShutdown();
    ArriveAs(true);
    RunRoad(CB2_InitCopyrightScreenAfterBootup);
    EXPECT_EQ(sProbe.newGameFrame, sProbe.bootFrame + 1);
    EXPECT_EQ(sProbe.titleFrame, -1);
    EXPECT_EQ(memcmp(sProbe.nameAtNewGame, name, 8), 0);
    EXPECT_EQ(sProbe.genderAtNewGame, 1);
}

}   // namespace
