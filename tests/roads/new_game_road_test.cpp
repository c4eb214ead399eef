// The new-game road on the development cartridge: the title, the new-game
// scene with its guide, speech and naming screens, the first room, a few
// steps and a save from the start menu; the next run continues from the main
// menu into the same room, place, party and name, and saves again.
#include "road.h"

using namespace orvane_road;

namespace {

// --- What the player sees ---

// The sources' colours (tools/devcart/frontend, tools/devcart/world).
const Screen kTitle = Showing("the title screen's backdrop", 0x101848, 20000);
const Screen kGuide = Showing("the controls guide's white text on black", 0x000000, 30000);
const Screen kNaming = Showing("the naming screen's keyboard", 0x4070b0, 15000);
// The speech's pictures (tools/devcart/frontend_new_game.cpp): the player's
// red cap and blue shirt before the player's name is asked, the rival's
// green shirt before his.
const Screen kPlayerPicture = All("the player's picture", {Showing("the cap", 0xe03030, 100, 80, 0, 240, 112),
                                                           Showing("the shirt", 0x3060d0, 300, 80, 0, 240, 112)});
const Screen kRivalPicture = Showing("the rival's picture's shirt", 0x40a060, 300, 80, 0, 240, 112);
// The brother stands on the floor and hides some of it once the view
// follows the player west.
const Screen kHome = All("the player's home with the player in it",
                         {Showing("the floor", 0xe8c890, 8000), Showing("the player's shirt", 0xe84040, 10)});
// The start menu's window at the field's top right.
const Screen kStartMenu = Showing("the start menu's window", 0xf8f8f8, 2000, 150, 0, 240, 120);

// --- The keys ---

constexpr int kTitleA = kNewGameTitleA;
constexpr int kSceneFrom = 2100, kSceneTo = 6600;
constexpr int kWalk = kNewGameDone;
constexpr int kSaveAt = 7000;

class NewGameRoad : public DevcartRoad
{
};

TEST_F(NewGameRoad, ANewGameReachesTheFirstRoomSavesAndContinuesThere)
{
    // Through the new game, then steps west and the save.
    Keys keys = ThroughANewGame();
    // The first press turns the player west, the second walks.
    keys.At(kWalk).Press("LEFT", 40, 100).Press("LEFT", 40, 20);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    auto first = Run(keys, kSaveAt + kSaveFrames);
    ExpectEnded(*first, "the new game");
    ExpectScreen(*first, "the boot", kTitle, 1000, kTitleA);
    const int guide = ExpectScreen(*first, "the new-game scene", kGuide, kTitleA + 100, kTitleA + 600);
    const int naming = ExpectScreen(*first, "the speech", kNaming, guide, kSceneTo);
    ExpectScreen(*first, "the speech's question of the player's name", kPlayerPicture, guide, naming);
    ExpectScreen(*first, "the speech's question of the rival's name", kRivalPicture, naming, kSceneTo);
    const int home = ExpectScreen(*first, "the naming screens", kHome, naming, kSceneTo + 100);
    ExpectScreen(*first, "the start menu", kStartMenu, kSaveAt, kSaveAt + 60);
    const Shot *walked = first->ShotAt(kSaveAt - 8);
    ASSERT_NE(walked, nullptr);
    ASSERT_TRUE(kHome.shows(*walked)) << "the walk left the room: " << Describe(walked);
    (void)home;

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the start menu's save wrote no valid save\n" << first->output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(4, 1)) << "the save is not in the home";
    EXPECT_EQ(saved.y, 6);
    EXPECT_LT(saved.x, 6) << "steps west of the new game's place";
    EXPECT_EQ(saved.playerName, "AAAAAAA") << "the name typed on the naming screen";
    EXPECT_TRUE(saved.party.empty());

    // Continue: A on the title, A on CONTINUE, the room as it was left, and
    // a save again.
    Keys again;
    again.At(kTitleA).Press("A", 2, 98).Press("A", 2, 98).Press("A");
    constexpr int kField = 2800;
    SaveFromTheStartMenu(again, kField, 2);
    auto second = Run(again, kField + kSaveFrames);
    ExpectEnded(*second, "the continued game");
    const int back = ExpectScreen(*second, "the continue", kHome, kTitleA, kField);
    ASSERT_GE(back, 0);
    const Shot *continued = second->ShotAt(kField - 8);
    ASSERT_NE(continued, nullptr);
    EXPECT_EQ(continued->pixels, walked->pixels) << "the continued room does not show as it was saved: "
                                                 << Describe(continued) << " against " << Describe(walked);
    const RoadSave resaved = ReadSave(SavePath());
    ASSERT_TRUE(resaved.loaded);
    EXPECT_GT(resaved.counter, saved.counter) << "the continued game did not save\n" << second->output;
    EXPECT_EQ(std::make_pair(resaved.mapGroup, resaved.mapNum), std::make_pair(saved.mapGroup, saved.mapNum));
    EXPECT_EQ(std::make_pair(resaved.x, resaved.y), std::make_pair(saved.x, saved.y));
    EXPECT_EQ(resaved.playerName, saved.playerName);
    EXPECT_EQ(resaved.party.size(), saved.party.size());
}

}   // namespace
