// The weather road on the development cartridge: the town is sunny, and a
// player walking north onto the route sees the shadows of its clouds on the
// ground, drifting west while the player stands still; back in the town
// they have gone.
#include "road.h"

using namespace orvane_road;

namespace {

// The clouds' shadow colour (tools/devcart/world/weather.txt).
constexpr u32 kShadow = 0x587890;
const Screen kClouds = Showing("the clouds' shadows", kShadow, 150);
const Screen kNoClouds = Not(Showing("a cloud's shadow", kShadow, 1));
const Screen kOnTheRoute = Showing("the route's grass", 0xa8e070, 3000);

// How far west the shadows moved from one capture to another: the shift
// (0 to 95 pixels) under which most shadow pixels of the first meet shadow
// pixels in the second.
int WestwardShift(const Shot &before, const Shot &after)
{
    const u32 pixel = Rgb(kShadow);
    int best = -1, bestCount = 0;
    for (int d = 0; d < 96; d++)
    {
        int count = 0;
        for (int y = 0; y < 160; y++)
            for (int x = d; x < 240; x++)
                count += before.at(x, y) == pixel && after.at(x - d, y) == pixel;
        if (count > bestCount)
        {
            best = d;
            bestCount = count;
        }
    }
    return best;
}

class WeatherRoad : public DevcartRoad
{
};

TEST_F(WeatherRoad, TheRoutesCloudsPassOverThePlayerAndStayOffTheTown)
{
    // Out of the home, west along the town to its middle path and north up
    // it onto the route; the player stands there a while, then walks back
    // south into the town.
    Keys keys = ThroughANewGame();
    constexpr int kOut = kNewGameDone, kAlong = kOut + 1500, kNorth = kAlong + 200;
    constexpr int kStand = kNorth + 20 * 16, kStill = kStand + 100, kBack = kStill + 200;
    constexpr int kInTown = kBack + 14 * 16 + 200, kEnd = kInTown + 200;
    keys.At(kOut).Press("LEFT", 10, 390).Press("DOWN", 60);
    keys.At(kAlong).Press("LEFT", 8 + 7 * 16);
    keys.At(kNorth).Press("UP", 20 * 16);
    keys.At(kBack).Press("DOWN", 14 * 16);
    auto run = Run(keys, kEnd);
    ExpectEnded(*run, "the weather walk");

    EXPECT_TRUE(run->Throughout(kNoClouds, kOut + 200, kNorth)) << "a cloud's shadow shows in the sunny town";
    ExpectScreen(*run, "the walk onto the route", All("the route under clouds", {kOnTheRoute, kClouds}), kNorth,
                 kStand);

    // Standing still, the camera does not move: the shadows drift west.
    const Shot *before = run->ShotAt(kStill), *after = run->ShotAt(kStill + 96);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    ASSERT_TRUE(kClouds.shows(*before)) << Describe(before);
    EXPECT_EQ(WestwardShift(*before, *after), 48)
        << "96 frames at half a pixel a frame move the shadows 48 pixels west";

    ExpectScreen(*run, "the walk back into the town", kNoClouds, kBack, kInTown);
    EXPECT_TRUE(run->Throughout(kNoClouds, kInTown, kEnd)) << "the route's clouds follow the player into the town";
}

}   // namespace
