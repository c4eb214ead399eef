// The boot road headless through the real library: the boot road's content
// carried in a synthetic cartridge, a key script, and a shot of every few
// frames: copyright, title, main menu and its messages, then the field.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boot_road_cartridge.h"
#include "pc_render.h"
#include "screen_shot.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

constexpr int kShotEvery = 4;
// The boot without keys that finds the title: fewer shots, room for the
// screens before it.
constexpr int kFindShotEvery = 8;
constexpr int kFindFrames = 3000;

struct Road
{
    ProcessResult run;
    std::vector<Shot> shots;
};

class BootRoad : public ::testing::Test
{
public:
    TempDir dir;

    void SetUp() override { HideDisplay(); }

    Road Run(const std::string &keys, int frames, const std::string &save = "", int every = kShotEvery)
    {
        WriteFile(dir.file("keys.txt"), keys);
        std::filesystem::remove_all(dir.file("shots"));
        std::filesystem::create_directories(dir.file("shots"));
        std::filesystem::create_directories(dir.file("work"));
        std::vector<std::string> argv = {dir.file("orvane_run"), "kestrel", "--headless", "--frames",
                                         std::to_string(frames), "--input", dir.file("keys.txt"), "--rom",
                                         dir.file("road.vnt"), "--shots", std::to_string(every),
                                         dir.file("shots")};
        if (!save.empty())
            argv.insert(argv.end(), {"--save-file", save});
        Road road;
        road.run = RunProcess(argv, dir.file("work"));
        for (int f = 0; f < frames; f += every)
        {
            char name[32];
            snprintf(name, sizeof(name), "/f%06d.bmp", f);
            Shot shot;
            shot.frame = f;
            if (LoadShot(dir.file("shots") + name, &shot))
                road.shots.push_back(std::move(shot));
        }
        return road;
    }
};

// --- Reading the shots ---

u32 Px(u16 color)
{
    return PcColorToPixel(color);
}

bool Uniform(const Shot &shot, u32 pixel)
{
    for (u32 p : shot.pixels)
        if (p != pixel)
            return false;
    return true;
}

bool Uniform(const Shot &shot)
{
    return Uniform(shot, shot.pixels[0]);
}

// The rows of the menu's lit band, [top, bottom), seen down the middle
// column: rows in the undarkened colours of the menu's backdrop, windows and
// frames (darkened, none of them is one of these); {-1, -1} when no row is
// lit or the lit rows are not one band.
std::pair<int, int> LitBand(const Shot &shot)
{
    std::set<u32> lit = {Px(kMainMenuColor)};
    for (u16 c : sTextbox_Pal)
        lit.insert(Px(c));
    for (u16 c : gTextWindowPalettes)
        lit.insert(Px(c));
    int top = -1, bottom = -1;
    for (int y = 0; y < 160; y++)
    {
        if (lit.count(shot.at(120, y)) == 0)
            continue;
        if (top < 0)
            top = y;
        else if (bottom != y)
            return {-1, -1};
        bottom = y + 1;
    }
    return {top, bottom};
}

// The first shot at or after frame `from` that answers true, or -1.
int FirstFrame(const Road &road, int from, const std::function<bool(const Shot &)> &is)
{
    for (const Shot &shot : road.shots)
        if (shot.frame >= from && is(shot))
            return shot.frame;
    return -1;
}

std::function<bool(const Shot &)> Shows(u16 color)
{
    return [color](const Shot &shot) { return Uniform(shot, Px(color)); };
}

std::function<bool(const Shot &)> Band(int top, int bottom)
{
    return [top, bottom](const Shot &shot) { return LitBand(shot) == std::make_pair(top, bottom); };
}

bool Has(const std::string &output, const std::string &line)
{
    return output.find(line) != std::string::npos;
}

const char kNewGameMap[] = "overworld: map 4.1 names no map data; loading an empty map";
const char kSavedMap[] = "overworld: map 3.5 names no map data; loading an empty map";

// The boot, the same on every road: white, the copyright's colour, then the
// title's. The frame the title shows.
int ExpectBoot(const Road &road)
{
    EXPECT_EQ(road.run.exitCode, 0) << road.run.output;
    EXPECT_FALSE(road.shots.empty());
    if (road.shots.empty())
        return -1;
    EXPECT_TRUE(Uniform(road.shots[0], Px(0x7FFF)));
    int copyright = FirstFrame(road, 0, Shows(kCopyrightColor));
    int title = FirstFrame(road, 0, Shows(kTitleColor));
    EXPECT_GT(copyright, 0);
    EXPECT_GT(title, copyright);
    return title;
}

// A key script: each key pressed for two frames, `after` frames after `t`.
std::string Keys(int t, const std::vector<std::pair<int, const char *>> &presses)
{
    std::string script;
    for (const auto &[after, key] : presses)
        script += std::to_string(t + after) + " " + key + " 2\n";
    return script;
}

// The presses that carry a new game through its opening scene to the field:
// from `from` to `to` after the title, every 50 frames Start, then A 10
// frames later. A turns the guide's and mascot's pages, moves each text on,
// picks the first gender, name row and Yes; Start puts the naming screen's
// cursor on its OK button first (the road's keyboard has no letter columns,
// so A alone would only swap its pages), and the period outlasts a page swap.
std::vector<std::pair<int, const char *>> ThroughTheNewGameScene(int from, int to)
{
    std::vector<std::pair<int, const char *>> presses;
    for (int f = from; f < to; f += 50)
    {
        presses.push_back({f, "START"});
        presses.push_back({f + 10, "A"});
    }
    return presses;
}

// Frames after the title by which the new game reaches the field.
constexpr int kNewGameFrames = 3000;

// --- The roads ---

// The frame the title shows on a boot without keys, found once per site, so
// the scripts below follow it when the screens before it change length.
int TitleAt(BootRoad &test)
{
    Road road = test.Run("", kFindFrames, "", kFindShotEvery);
    return FirstFrame(road, 0, Shows(kTitleColor));
}

TEST_F(BootRoad, WithoutASaveAOnTheTitleStartsANewGame)
{
    ASSERT_EQ(MakeBootRoadSite(dir, true), "");
    const int t = TitleAt(*this);
    ASSERT_GT(t, 0);
    std::vector<std::pair<int, const char *>> presses = ThroughTheNewGameScene(300, kNewGameFrames);
    presses.insert(presses.begin(), {76, "A"});
    Road road = Run(Keys(t, presses), t + kNewGameFrames, "", 2 * kShotEvery);
    EXPECT_NEAR(ExpectBoot(road), t, 2 * kShotEvery);
    EXPECT_TRUE(Has(road.run.output, kNewGameMap)) << road.run.output;
    // No main menu on the way: the title gives way to the new game's scene,
    // whose first picture follows a screen of one colour.
    EXPECT_EQ(FirstFrame(road, t, Band(2, 94)), -1);
    int scene = FirstFrame(road, t + 76, [](const Shot &shot) { return !Uniform(shot); });
    EXPECT_GT(scene, t + 76);
    for (const Shot &shot : road.shots)
        EXPECT_TRUE(shot.frame <= t + 76 || shot.frame >= scene || Uniform(shot)) << "frame " << shot.frame;
    EXPECT_FALSE(Shows(kTitleColor)(road.shots.back()));
}

TEST_F(BootRoad, WithAValidSaveTheMenuMovesReturnsToTheTitleAndContinues)
{
    ASSERT_EQ(MakeBootRoadSite(dir, true), "");
    WriteSaveFile(dir.file("road.sav"), FlashImage::kValid, 3, 5);
    const int t = TitleAt(*this);
    ASSERT_GT(t, 0);
    // A on the title, Down, B back to the title, A on it, A on Continue.
    Road road = Run(Keys(t, {{76, "A"}, {276, "DOWN"}, {336, "B"}, {676, "A"}, {876, "A"}}), t + 1026,
                    dir.file("road.sav"));
    EXPECT_NEAR(ExpectBoot(road), t, kFindShotEvery);
    int menu = FirstFrame(road, t, Band(2, 94));
    EXPECT_GT(menu, t + 76);
    EXPECT_LT(menu, t + 276);
    int down = FirstFrame(road, t + 276, Band(98, 126));
    EXPECT_GT(down, t + 276);
    EXPECT_LT(down, t + 336);
    int again = FirstFrame(road, t + 336, Shows(kTitleColor));
    EXPECT_GT(again, t + 336);
    EXPECT_LT(again, t + 676);
    int menuAgain = FirstFrame(road, t + 676, Band(2, 94));
    EXPECT_GT(menuAgain, t + 676);
    EXPECT_LT(menuAgain, t + 876);
    EXPECT_TRUE(Has(road.run.output, kSavedMap)) << road.run.output;
    EXPECT_FALSE(Has(road.run.output, kNewGameMap)) << road.run.output;
}

TEST_F(BootRoad, DamagedSlotsShowTheMessageFirst)
{
    ASSERT_EQ(MakeBootRoadSite(dir, true), "");
    const int t = TitleAt(*this);
    ASSERT_GT(t, 0);
    const struct
    {
        FlashImage image;
        bool menu;   // after A on the message: the menu, or a new game
    } cases[] = {
        {FlashImage::kOneDamaged, true},
        {FlashImage::kBothDamaged, false},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.menu ? "one slot damaged" : "both slots damaged");
        WriteSaveFile(dir.file("road.sav"), c.image, 3, 5);
        // Both damaged: a new game, carried through its scene.
        std::vector<std::pair<int, const char *>> presses = {{76, "A"}, {296, "A"}};
        if (!c.menu)
            for (const auto &press : ThroughTheNewGameScene(500, kNewGameFrames))
                presses.push_back(press);
        Road road = Run(Keys(t, presses), t + (c.menu ? 476 : kNewGameFrames), dir.file("road.sav"));
        EXPECT_NEAR(ExpectBoot(road), t, kFindShotEvery);
        int message = FirstFrame(road, t, Band(115, 157));
        EXPECT_GT(message, t + 76);
        EXPECT_LT(message, t + 296);
        EXPECT_EQ(FirstFrame(road, t, Band(2, 94)) > t + 296, c.menu);
        EXPECT_EQ(Has(road.run.output, kNewGameMap), !c.menu) << road.run.output;
        EXPECT_FALSE(Has(road.run.output, kSavedMap)) << road.run.output;
    }
}

TEST_F(BootRoad, TheZeroFilledPackReachesTheField)
{
    // The title shows nothing on a zero-filled pack: its frame comes from a
    // boot with the content.
    ASSERT_EQ(MakeBootRoadSite(dir, true), "");
    const int t = TitleAt(*this);
    ASSERT_GT(t, 0);
    ASSERT_EQ(MakeBootRoadSite(dir, false), "");
    std::vector<std::pair<int, const char *>> presses = ThroughTheNewGameScene(300, kNewGameFrames);
    presses.insert(presses.begin(), {76, "A"});
    Road road = Run(Keys(t, presses), t + kNewGameFrames, "", 4 * kShotEvery);
    EXPECT_EQ(road.run.exitCode, 0) << road.run.output;
    EXPECT_TRUE(Has(road.run.output, kNewGameMap)) << road.run.output;
}

}   // namespace
