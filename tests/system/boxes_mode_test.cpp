// The boxes mode end to end: the game started with "--pc-boxes" over a save
// file, driven by a key script with the real storage input, scrolls the
// boxes, leaves with B and saves; a second run opens on the box it left.
// Each run is a child (this program again) that installs flat-colour
// wallpapers and title colours, so the shots at known frames tell which box
// shows.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_support.h"
#include "party/critter_storage.h"
#include "party/storage_input.h"
#include "pc_render.h"
#include "save_support.h"
#include "storage_graphics_support.h"
#include "system/save.h"
#include "screen_shot.h"
#include "test_support.h"

using orvane_test::LoadShot;
using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::Shot;
using orvane_test::TempDir;
using orvane_test::WriteFile;
using namespace storage_graphics_world;

namespace {

constexpr int kShotEvery = 10;

// A pixel of the wallpaper area left bare by the hand, the title and the
// (empty) box: the middle of the box's lower rows.
constexpr int kWallX = 160;
constexpr int kWallY = 130;

// The colour box b's wallpaper shows there: wallpaper b, its tile colour
// (b % 15) + 1.
u16 WallpaperColour(u8 box)
{
    return PaletteColour(box, (u32)(box % 15) + 1);
}

void PlaceBlocks()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

// A save of a drawn game with boxes 0-2 empty, named "BOX A" to "BOX C",
// wallpapers 0-2 and box 0 current.
std::string BoxesSave()
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PlaceBlocks();
    CheckForFlashMemory();
    Save_ResetSaveCounters();
    orvane_test::FillSaveState(31);
    for (u8 box = 0; box < 3; box++)
    {
        for (u8 p = 0; p < IN_BOX_COUNT; p++)
            ZeroBoxCritterAt(box, p);
        SetBoxWallpaper(box, box);
        std::vector<u8> name = orvane_test::Text((std::string("BOX ") + (char)('A' + box)).c_str());
        memcpy(GetBoxNamePtr(box), name.data(), name.size());
        GetBoxNamePtr(box)[name.size()] = EOS;
    }
    SetCurrentBox(0);
    EXPECT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    return std::string((const char *)gPcFlash, sizeof(gPcFlash));
}

// Runs inside the child only (the parent sets ORVANE_BOXES_DIR).
TEST(BoxesModeChild, Run)
{
    const char *dir = getenv("ORVANE_BOXES_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the boxes mode tests";
    std::string folder = dir;
    orvane_test::InstallFrameAndMenuData();
    storage_world::Texts();
    storage_world::ScreenData();
    party_world::InstallIcons();
    storage_graphics_world::Install();
    std::vector<std::string> args = {"--pc-boxes"};
    const char *option = getenv("ORVANE_BOXES_OPTION");
    if (option != nullptr && option[0] != '\0')
        args.push_back(option);
    for (const std::string &a : {std::string("--headless"), std::string("--frames"),
                                 std::string(getenv("ORVANE_BOXES_FRAMES")), std::string("--input"), folder + "/keys.txt",
                                 std::string("--save-file"), folder + "/kestrel.sav", std::string("--shots"),
                                 std::to_string(kShotEvery), folder + "/shots"})
        args.push_back(a);
    int code = orvane_test::RunInProcess(args);
    WriteFile(folder + "/code", std::to_string(code));
}

struct BoxesRun
{
    orvane_test::ProcessResult process;
    std::string code;
    std::vector<Shot> shots;
};

BoxesRun RunBoxes(const TempDir &tmp, const std::string &keys, int frames, const std::string &option = "")
{
    WriteFile(tmp.file("keys.txt"), keys);
    std::filesystem::remove_all(tmp.file("shots"));
    std::filesystem::create_directories(tmp.file("shots"));
    BoxesRun run;
    run.process = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_BOXES_DIR=" + tmp.path(),
                                           "ORVANE_BOXES_FRAMES=" + std::to_string(frames),
                                           "ORVANE_BOXES_OPTION=" + option, "SDL_AUDIODRIVER=dummy",
                                           SelfPath(), "--gtest_filter=BoxesModeChild.Run"});
    run.code = ReadFile(tmp.file("code"));
    for (int f = 0; f < frames; f += kShotEvery)
    {
        char name[32];
        snprintf(name, sizeof(name), "/f%06d.bmp", f);
        Shot shot;
        shot.frame = f;
        if (LoadShot(tmp.file("shots") + name, &shot))
            run.shots.push_back(std::move(shot));
    }
    return run;
}

// The box a shot shows: the wallpaper at the sample pixel and one of the
// title's colours in its band, both of that box; -1 for none.
int BoxShown(const BoxesRun &run, int frame)
{
    for (const Shot &shot : run.shots)
    {
        if (shot.frame != frame)
            continue;
        for (u8 box = 0; box < 3; box++)
        {
            if (shot.at(kWallX, kWallY) != PcColorToPixel(WallpaperColour(box)))
                continue;
            for (int y = 20; y < 36; y++)
                for (int x = 120; x < 232; x++)
                    if (shot.at(x, y) == PcColorToPixel(TitleColour(box, 0)) ||
                        shot.at(x, y) == PcColorToPixel(TitleColour(box, 1)))
                        return box;
        }
    }
    return -1;
}

TEST(BoxesMode, ScrollsRightTwiceSavesAndReopensOnTheBoxItLeft)
{
    TempDir tmp;
    WriteFile(tmp.file("kestrel.sav"), BoxesSave());
    // Up to the title, Right twice, then B and B to the question.
    BoxesRun first = RunBoxes(tmp, "60 UP 2\n90 RIGHT 2\n160 RIGHT 2\n240 B 2\n270 B 2\n", 400);
    EXPECT_EQ(first.code, "0") << first.process.output;
    EXPECT_NE(first.process.output.find("PC Box changes saved.\n"), std::string::npos) << first.process.output;
    // Box 0 before the first scroll, box 1 between, box 2 after the second.
    EXPECT_EQ(BoxShown(first, 80), 0);
    EXPECT_EQ(BoxShown(first, 150), 1);
    EXPECT_EQ(BoxShown(first, 230), 2);

    BoxesRun second = RunBoxes(tmp, "60 B 2\n90 B 2\n", 250);
    EXPECT_EQ(second.code, "0") << second.process.output;
    EXPECT_NE(second.process.output.find("PC Box changes saved.\n"), std::string::npos) << second.process.output;
    EXPECT_EQ(BoxShown(second, 50), 2);
}

// Withdrawing box position 0 into a party of one: the next run's save holds
// the creature in the party and an empty position.
TEST(BoxesMode, WithdrawTakesTheCreatureIntoTheSavedParty)
{
    TempDir tmp;
    BoxesSave();
    StoreInBox(0, 0, 7);
    ZeroPlayerPartyCritters();
    CreateCritter(&gPlayerParty[0], 4, 5, 0, TRUE, 0x600, OT_ID_PLAYER_ID, 0);
    CalculatePlayerPartyCount();
    ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
    WriteFile(tmp.file("kestrel.sav"), std::string((const char *)gPcFlash, sizeof(gPcFlash)));

    // A on position 0 opens its menu, A withdraws, then B and B to leave.
    BoxesRun run = RunBoxes(tmp, "60 A 2\n90 A 2\n250 B 2\n290 B 2\n", 450, "withdraw");
    EXPECT_EQ(run.code, "0") << run.process.output;
    EXPECT_NE(run.process.output.find("PC Box changes saved.\n"), std::string::npos) << run.process.output;

    std::string saved = ReadFile(tmp.file("kestrel.sav"));
    ASSERT_EQ(saved.size(), sizeof(gPcFlash));
    memcpy(gPcFlash, saved.data(), sizeof(gPcFlash));
    PlaceBlocks();
    Save_ResetSaveCounters();
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    CalculatePlayerPartyCount();
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), 7u);
    EXPECT_EQ(GetBoxCritterDataAt(0, 0, CRITTER_FIELD_SPECIES), 0u);
}

}   // namespace
