// The walking road on the development cartridge: from a new game in the
// player's home, the arrow keys take the avatar out through the door onto
// the town's map, along the town's path and north onto the route, whose name
// pops up, or into the shop through its door up to the counter; the save
// from the start menu holds where the walk ended.
#include "road.h"

using namespace orvane_road;

namespace {

// The sources' colours (tools/devcart/world).
const Screen kRoom = Showing("a room's floor", 0xe8c890, 8000);
const Screen kTown = All("the town's grass and path",
                         {Showing("the grass", 0xa8e070, 3000), Showing("the path", 0xe8d8a0, 1500)});
// The map name popup: a window at the field's top left.
const Screen kPopup = Showing("the map name popup's window", 0xf8f8f8, 300, 0, 0, 120, 40);

class WalkRoad : public DevcartRoad
{
};

TEST_F(WalkRoad, TheAvatarWalksOutOfTheDoorAlongTheTownOntoTheRoute)
{
    // From the new game's place: a tap west (a turn and a step), down onto
    // the exit mat and out of the door, the town's name popping up; west
    // along the row below the doors to the middle path and north up it off
    // the town onto the route, whose name pops up.
    Keys keys = ThroughANewGame();
    constexpr int kOut = kNewGameDone, kAlong = kOut + 1500;
    constexpr int kNorth = kAlong + 200, kOnRoute = kNorth + 400, kSaveAt = kOnRoute + 200;
    keys.At(kOut).Press("LEFT", 10, 390).Press("DOWN", 60);
    keys.At(kAlong).Press("LEFT", 8 + 7 * 16);
    keys.At(kNorth).Press("UP", 20 * 16);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    auto run = Run(keys, kSaveAt + kSaveFrames);
    ExpectEnded(*run, "the walk");
    ExpectScreen(*run, "the new game", kRoom, kNewGameTitleA, kOut);
    const int town = ExpectScreen(*run, "the home's door", kTown, kOut, kAlong);
    if (town >= 0)
        ExpectScreen(*run, "the town's entry", kPopup, town, town + 200);
    // The town's popup has gone by the time the walk north starts.
    const Shot *north = run->ShotAt(kNorth);
    ASSERT_NE(north, nullptr);
    EXPECT_FALSE(kPopup.shows(*north)) << "the town's name still shows: " << Describe(north);
    ExpectScreen(*run, "the path north onto the route", kPopup, kNorth, kSaveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the walk's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(3, 1)) << "the save is not on the route";
    EXPECT_GE(saved.x, 6);
    EXPECT_LE(saved.x, 8) << "the route's path lies in its columns 6-8";
}

TEST_F(WalkRoad, TheAvatarWalksFromTheHomeThroughTheShopsDoorToItsCounter)
{
    // Out of the home as above, west to the middle path, north to the row
    // above the home, east along it to below the shop's door and up through
    // it; inside, from the exit mat west and north to the counter before the
    // clerk.
    Keys keys = ThroughANewGame();
    constexpr int kOut = kNewGameDone, kAlong = kOut + 1500;
    constexpr int kShop = kAlong + 600, kCounter = kShop + 500, kSaveAt = kCounter + 300;
    keys.At(kOut).Press("LEFT", 10, 390).Press("DOWN", 60);
    keys.At(kAlong).Press("LEFT", 8 + 7 * 16, 80).Press("UP", 8 + 6 * 16, 96).Press("RIGHT", 8 + 7 * 16, 80);
    keys.At(kShop).Press("UP", 8 + 3 * 16);
    keys.At(kCounter).Press("LEFT", 8 + 4 * 16, 128).Press("UP", 8 + 3 * 16);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    auto run = Run(keys, kSaveAt + kSaveFrames);
    ExpectEnded(*run, "the walk to the shop");
    ExpectScreen(*run, "the home's door", kTown, kOut, kAlong);
    ExpectScreen(*run, "the shop's door", kRoom, kShop, kCounter);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the walk's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(4, 2)) << "the save is not in the shop";
    EXPECT_EQ(std::make_pair(saved.x, saved.y), std::make_pair(1, 5)) << "the place before the clerk's counter";
}

}   // namespace
