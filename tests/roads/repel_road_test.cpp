// The repel road on the development cartridge: a SHOO SPRAY used from the
// start menu's bag in the field starts its steps and is spent; a second one
// used while the first still works is refused and kept, each with its
// message. The save read back holds the steps and the one spray left.
#include <vector>

#include "road.h"

using namespace orvane_road;

namespace {

constexpr u16 kSpray = 86;           // SHOO SPRAY (tools/devcart/world_content.h)
constexpr u16 kSpraySteps = 100;     // its hold-effect parameter (tools/devcart/world_items.cpp)
constexpr u16 kVarRepelSteps = 0x4020;

const Screen kBag = Showing("the bag's item list", 0xf8f8f0, 8000, 88, 8, 232, 104);
// The bag's context menu (USE, GIVE, TOSS) over the list's lower right.
const Screen kContextMenu = Showing("the item's menu", 0xf8f8f8, 1200, 168, 80, 240, 112);
// The letters of a message in the bag's message window (columns 2-27,
// rows 15-18; tools/devcart/battle_screens.cpp).
const Screen kMessage = Showing("a message's letters", 0x303030, 150, 16, 120, 224, 152);

// The pixels of the spray's count on the list's first row ("x 2").
std::vector<u32> CountOnTheList(const Shot *shot)
{
    std::vector<u32> pixels;
    if (shot == nullptr)
        return pixels;
    for (int y = 8; y < 24; y++)
        for (int x = 196; x < 236; x++)
            pixels.push_back(shot->at(x, y));
    return pixels;
}

class RepelRoad : public DevcartRoad
{
};

TEST_F(RepelRoad, ASprayStartsItsStepsAndASecondOneIsKeptWhileItWorks)
{
    // A new game with two sprays; on the field: START, A on BAG, A on the
    // spray, A on USE. The message closes by itself once the spray's sound
    // has played (the pack's texts hold no wait for a key), some 1000
    // frames; then A on the spray and USE again: the refusal closes the
    // same way. B out of the bag and off the start menu; then the save.
    Keys keys = ThroughANewGame();
    const int start = kNewGameDone + 100;
    keys.At(start).Press("START", 2, 58).Press("A", 2, 238);
    const int first = keys.Now();
    keys.Press("A", 2, 58).Press("A", 2, 1298);
    const int second = keys.Now();
    keys.Press("A", 2, 58).Press("A", 2, 1298);
    const int back = keys.Now();
    keys.Repeat("B", 3, 300);
    const int saveAt = keys.Now() + 300;
    SaveFromTheStartMenu(keys, saveAt, 2);
    auto run = Run(keys, saveAt + kSaveFrames, 16,
                   {"--give-critter", "1", "10", "--give-item", std::to_string(kSpray), "2"});
    ExpectEnded(*run, "the repel road");
    ExpectScreen(*run, "BAG on the start menu", kBag, start + 60, first + 10);
    ExpectScreen(*run, "A on the spray", kContextMenu, first + 20, first + 60);
    ExpectScreen(*run, "A on the second spray", kContextMenu, second + 20, second + 60);
    // Each use says what it did: the spray used, then the refusal.
    ExpectScreen(*run, "the spray's message", kMessage, first + 60, second);
    ExpectScreen(*run, "the refusal's message", kMessage, second + 60, back);
    for (int at : {first + 150, second + 150})
        EXPECT_FALSE(kContextMenu.shows(*run->ShotAt(at))) << "USE left the item's menu open at " << at;
    // The list's count: two before, one after the first use, still one
    // after the refusal.
    const std::vector<u32> two = CountOnTheList(run->ShotAt(first)), one = CountOnTheList(run->ShotAt(second));
    ASSERT_FALSE(two.empty());
    ASSERT_FALSE(one.empty());
    EXPECT_NE(two, one) << "the list's count did not change with the first use";
    EXPECT_EQ(CountOnTheList(run->ShotAt(back)), one) << "the refused spray changed the list's count";

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the repel road wrote no valid save\n" << run->output;
    EXPECT_EQ(saved.ItemCount(kSpray), 1u) << "one spray is spent and the refused one kept";
    // The walk to the save counts no steps: the player does not move.
    EXPECT_EQ(saved.Var(kVarRepelSteps), kSpraySteps) << "the spray's steps are not in the save";
}

}   // namespace
