// The development cartridge's summary screen with the creature's ailment: a
// poisoned, paralysed, sleeping or fainted creature's profile page shows the
// ailment's label in its colour, a healthy one shows none.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/battle.h"
#include "critter/critter.h"
#include "devcart.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "party/critter_summary_screen.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace {

// Where the label stands on the profile page (32 x 8 round 16, 38).
constexpr int kLabelX0 = 0, kLabelY0 = 34, kLabelX1 = 32, kLabelY1 = 42;

// The label plates' colours (tools/devcart/summary_screens.cpp).
constexpr u32 kPoisonPlate = 0xA050C8, kNumbPlate = 0xD8B020, kSleepPlate = 0x8890A0, kFaintPlate = 0x505860;
constexpr u32 kLetters = 0xF8F8F8;

u32 Pixel(u32 rgb)
{
    // Keeps the top five bits of each channel and packs red lowest, then green, then blue.
    // 0xA050C8 gives 20, 10 and 25, so 20 + 10 * 32 + 25 * 1024 = 0x6554, which is then turned
    // into the frame's own pixel form.
    return PcColorToPixel((u16)(((rgb >> 19) & 0x1F) | (((rgb >> 11) & 0x1F) << 5) | (((rgb >> 3) & 0x1F) << 10)));
}

int CountIn(const orvane_test::SceneFrame &f, u32 rgb)
{
    const u32 pixel = Pixel(rgb);
    int n = 0;
    // The end bounds are exclusive, so 32 x 8 = 256 pixels are looked at, and a count can't exceed
    // that.
    for (int y = kLabelY0; y < kLabelY1; y++)
        for (int x = kLabelX0; x < kLabelX1; x++)
            n += f.pixels[(size_t)(y * f.width + x)] == pixel;
    return n;
}

void CB2_AfterSummary(void)
{
}

void CB2_OpenSummary(void)
{
    ShowCritterSummaryScreen(gPlayerParty, 0, 0, CB2_AfterSummary, CRSS_MODE_NORMAL);
}

class DevcartSummary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Globals outlive a test, so the saves are zeroed before the content is installed, and no
        // earlier test's data reaches the screen.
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
        ZeroPlayerPartyCritters();
        SetFontsPointer(nullptr);
        gMain = Main{};
    }

    // The profile page of a party of one with the given condition, once
    // it has faded in.
    static orvane_test::SceneFrame Profile(u32 status, bool fainted)
    {
        // One test calls this once per case, so the slot is emptied first and the last case's
        // ailment or zero HP can't carry over.
        ZeroPlayerPartyCritters();
        CreateCritter(&gPlayerParty[0], 1, 10, 31, TRUE, 0x101, OT_ID_PLAYER_ID, 0);
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &status);
        // Fainting is no status bit: that case passes status 0, and only the zero HP, written
        // after the creature is created, sets it apart from the healthy one.
        if (fainted)
        {
            const u32 hp = 0;
            SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &hp);
        }
        CalculatePlayerPartyCount();
        orvane_test::SceneOptions scene;
        scene.callback2 = CB2_OpenSummary;
        scene.frames = 120;
        std::vector<orvane_test::SceneFrame> frames = orvane_test::RunScene(scene);
        // A fatal ASSERT needs a function returning void, so this only records the failure, and
        // the caller checks for an empty frame.
        EXPECT_EQ(gMain.callback2, CB2_RunCritterSummaryScreen) << "the summary did not open";
        return frames.empty() ? orvane_test::SceneFrame{} : frames.back();
    }
};

TEST_F(DevcartSummary, TheProfileShowsTheCreaturesAilmentLabel)
{
    struct Case
    {
        const char *name;
        u32 status;
        bool fainted;
        // Zero matches none of the four plates, so the healthy case expects each of them to be
        // absent.
        u32 plate;   // 0: no label
    };
    const Case cases[] = {
        {"poisoned", STATUS1_POISON, false, kPoisonPlate},
        {"paralysed", STATUS1_PARALYSIS, false, kNumbPlate},
        {"asleep", 2, false, kSleepPlate},
        {"fainted", 0, true, kFaintPlate},
        {"healthy", 0, false, 0},
    };
    const u32 plates[] = {kPoisonPlate, kNumbPlate, kSleepPlate, kFaintPlate};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        const orvane_test::SceneFrame shown = Profile(c.status, c.fainted);
        ASSERT_FALSE(shown.pixels.empty());
        // Each case checks all four colours: for the poisoned one, its own plate must show and the
        // other three must count 0 pixels.
        for (u32 plate : plates)
        {
            if (plate == c.plate)
            {
                // The letters cover part of the plate, so both counts are lower bounds out of the
                // 256 pixels, not exact figures.
                EXPECT_GT(CountIn(shown, plate), 80) << "no label plate";
                EXPECT_GT(CountIn(shown, kLetters), 20) << "no letters on the label";
            }
            else
                EXPECT_EQ(CountIn(shown, plate), 0) << "another ailment's plate";
        }
    }
}

}   // namespace
