// The launcher's warp request on a run that starts at the title screen: the
// launcher runs the edition on the development pack over a saved game; the
// request waits through the title and the main menu and warps once the
// continued game's field shows, and a run that never leaves the title keeps
// the save as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot_road_cartridge.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// The development cartridge's home (where the save stands) and route.
constexpr s8 kHomeGroup = 4, kHomeNum = 1;
constexpr int kRouteGroup = 3, kRouteNum = 1, kRouteX = 7, kRouteY = 7;

// With a save the title shows by frame 1900: A stops its reveal, A opens the
// main menu, A on CONTINUE; the field shows well before kSaveAt, when Start,
// down twice to the save entry (bag, player, save) and A once a second save
// the game.
constexpr int kSaveAt = 3000;
constexpr int kFrames = kSaveAt + 2600;

std::string ContinueKeys(bool save)
{
    std::string keys = "1900 A 2\n2000 A 2\n2200 A 2\n";
    if (!save)
        return keys;
    keys += std::to_string(kSaveAt) + " START 2\n" + std::to_string(kSaveAt + 60) + " DOWN 2\n" +
            std::to_string(kSaveAt + 90) + " DOWN 2\n";
    for (int i = 0; i < 40; i++)
        keys += std::to_string(kSaveAt + 160 + 60 * i) + " A 2\n";
    return keys;
}

class WarpLaunch : public ::testing::Test
{
public:
    TempDir dir;
    void SetUp() override { HideDisplay(); }
    ProcessResult Launch(const std::string &keys, int frames)
    {
        WriteFile(dir.file("keys.txt"), keys);
        return RunProcess({BuildDir() + "/OrvaneGame", "--game", "kestrel", "--headless", "--frames",
                           std::to_string(frames), "--input", dir.file("keys.txt"), "--crtr",
                           BuildDir() + "/kestrel.crtr", "--save-file", dir.file("game.sav"), "--warp",
                           std::to_string(kRouteGroup), std::to_string(kRouteNum), std::to_string(kRouteX),
                           std::to_string(kRouteY)},
                          dir.path());
    }
};

TEST_F(WarpLaunch, AContinuedGameWarpsOnceItsFieldShows)
{
    WriteSaveFile(dir.file("game.sav"), FlashImage::kValid, kHomeGroup, kHomeNum);
    const SavedGame before = ReadSavedGame(dir.file("game.sav"));
    ASSERT_TRUE(before.loaded);
    ProcessResult run = Launch(ContinueKeys(true), kFrames);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SavedGame saved = ReadSavedGame(dir.file("game.sav"));
    ASSERT_TRUE(saved.loaded) << run.output;
    EXPECT_GT(saved.counter, before.counter) << "the continued game did not save\n" << run.output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(kRouteGroup, kRouteNum))
        << "the save is not on the warp's map\n"
        << run.output;
    EXPECT_EQ(std::make_pair(saved.x, saved.y), std::make_pair(kRouteX, kRouteY));
}

TEST_F(WarpLaunch, ARunThatStaysOnTheTitleLeavesTheSaveAsItWas)
{
    WriteSaveFile(dir.file("game.sav"), FlashImage::kValid, kHomeGroup, kHomeNum);
    const std::string bytes = ReadFile(dir.file("game.sav"));
    ProcessResult run = Launch("1900 A 2\n", 2400);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadFile(dir.file("game.sav")), bytes);
    EXPECT_EQ(run.output.find("warp request refused"), std::string::npos) << run.output;
}

}   // namespace
