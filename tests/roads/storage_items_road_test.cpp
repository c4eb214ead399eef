// The box PC's item road on the development cartridge: a creature put away
// in the first box gets an item of the bag through MOVE ITEMS (GIVE opens
// the bag, the item chosen goes onto the creature), then the item is put
// back into the bag from the box (BAG) after a look at its INFO, which shows
// the description inside its panel, and BAG's message fits its window. The saves
// read back hold the item on the creature, then in the bag again.
#include <algorithm>

#include "road.h"

using namespace orvane_road;

namespace {

constexpr u16 kLead = 1, kSecond = 2;   // the creatures given to the team
constexpr u16 kBigTonic = 14;

// The storage screen's regions and colours (tools/devcart/storage_screens.cpp).
constexpr int kPanel[4] = {0, 24, 80, 160};
constexpr int kBox[4] = {88, 24, 232, 152};
const Screen kStorage = All("the storage screen", {In("its panel", 0x58a8c8, 3000, kPanel),
                                                   In("the first box's meadow", 0x70b848, 4000, kBox)});
const Screen kBag = Showing("the bag's item list", 0xf8f8f0, 8000, 88, 8, 232, 104);
const Screen kField = Showing("the PC house's floor", 0xe8c890, 8000);
// The item's info panel: white over the panel's lower part and the box's
// lower left.
const Screen kInfoPanel = Showing("the item's info panel", 0xf8f8f8, 5500, 0, 112, 130, 160);
// Its dark letters (the BIG TONIC's two lines) inside the panel's body
// (rows 12-19, 25 columns), and its top edge's dark line above the body.
constexpr u32 kInk = 0x404048;
const Screen kInfoText = All("the item's description inside the panel",
                             {Showing("its letters", kInk, 150, 0, 96, 200, 160),
                              Showing("the panel's top edge", kInk, 350, 0, 93, 200, 95)});
// The message window at the lower right (columns 11-28, rows 17-18): its
// letters, none at its right edge, where a long line would be cut.
const Screen kMessage = Showing("a message's letters", kInk, 100, 88, 136, 232, 152);
const Screen kMessageCut = Showing("letters at the message window's right edge", kInk, 1, 226, 136, 232, 152);

const std::vector<std::string> kAtThePc = {"--warp", "4", "3", "2", "2"};

// A continued game: A on the title, on CONTINUE and on the recap; the
// field shows by kContinued.
Keys Continue()
{
    Keys keys;
    keys.At(kNewGameTitleA).Press("A", 2, 98).Press("A", 2, 98).Press("A");
    return keys;
}
constexpr int kContinued = 2800;

class StorageItemsRoad : public DevcartRoad
{
protected:
    // A new game at the PC with two creatures and two BIG TONICs; the PC
    // turned on, BOX PC, PUT AWAY the second creature into the first box and
    // out of the boxes again, the storage menu's cursor on PUT AWAY.
    Keys PutTheSecondAway()
    {
        Keys keys = ThroughANewGame();
        keys.At(kNewGameDone).Press("UP", 2, 57).Press("A", 2, 240);
        keys.Press("A", 2, 98).Press("DOWN", 2, 38).Press("A", 2, 258);
        keys.Press("DOWN", 2, 48).Press("A", 2, 98).Press("A", 2, 98).Press("A", 2, 148);
        keys.Press("B", 2, 98).Press("A", 2, 200);
        return keys;
    }
    std::vector<std::string> Options() const
    {
        std::vector<std::string> options = kAtThePc;
        for (const char *o : {"--give-critter", "1", "10", "--give-critter", "2", "5", "--give-item", "14", "2"})
            options.push_back(o);
        return options;
    }
};

TEST_F(StorageItemsRoad, AnItemOfTheBagGoesOntoABoxCreatureAndBack)
{
    // MOVE ITEMS (two down from PUT AWAY): the hand is on the first box
    // place, the creature put away. A opens its menu, A on GIVE opens the
    // bag, A on the BIG TONIC gives it.
    Keys keys = PutTheSecondAway();
    keys.Press("DOWN", 2, 38).Press("DOWN", 2, 38);
    const int items = keys.Now();
    keys.Press("A", 2, 258);
    const int give = keys.Now();
    keys.Press("A", 2, 98).Press("A", 2, 398);
    const int chosen = keys.Now();
    keys.Press("A", 2, 398);
    const int back = keys.Now();
    // Out of the boxes and the PC; the save.
    keys.Press("B", 2, 98).Press("A", 2, 200).Press("B", 2, 200);
    const int saveAt = keys.Now() + 200;
    SaveFromTheStartMenu(keys, saveAt, 2);
    auto run = Run(keys, saveAt + kSaveFrames, 16, Options());
    ExpectEnded(*run, "the give road");
    ExpectScreen(*run, "MOVE ITEMS", kStorage, items, give);
    ExpectScreen(*run, "GIVE on the box creature", kBag, give + 100, chosen + 10);
    ExpectScreen(*run, "the item given", kStorage, chosen + 100, back);
    ExpectScreen(*run, "turning the PC off", kField, back, saveAt);

    const RoadSave given = ReadSave(SavePath());
    ASSERT_TRUE(given.loaded) << "the give road wrote no valid save\n" << run->output;
    ASSERT_EQ(given.party.size(), 1u);
    EXPECT_EQ(given.party[0].species, kLead);
    const std::vector<u16> box = given.BoxSpecies(0);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box[0], kSecond) << "the creature put away is no longer first in its box";
    EXPECT_EQ(given.ItemCount(kBigTonic), 1u) << "the bag did not give one BIG TONIC to the creature";
    const std::vector<u16> held = given.BoxHeldItems(0);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held[0], kBigTonic) << "the box creature does not hold the BIG TONIC";

    // The continued game at the PC: BOX PC, MOVE ITEMS, A on the creature
    // opens its menu (TAKE, BAG, INFO); INFO shows the item's panel until a
    // key; then BAG puts the item back into the bag and A ends its message.
    Keys again = Continue();
    again.At(kContinued).Press("UP", 2, 57).Press("A", 2, 240).Press("A", 2, 98);
    again.Press("DOWN", 2, 38).Press("DOWN", 2, 38).Press("DOWN", 2, 38);
    const int items2 = again.Now();
    again.Press("A", 2, 258);
    const int info = again.Now();
    again.Press("A", 2, 98).Press("DOWN", 2, 38).Press("DOWN", 2, 38).Press("A", 2, 198).Press("A", 2, 198);
    const int bagEntry = again.Now();
    again.Press("A", 2, 98).Press("DOWN", 2, 38);
    const int bagMessage = again.Now();
    again.Press("A", 2, 198).Press("A", 2, 198);
    const int back2 = again.Now();
    again.Press("B", 2, 98).Press("A", 2, 200).Press("B", 2, 200);
    const int saveAt2 = again.Now() + 200;
    SaveFromTheStartMenu(again, saveAt2, 2);
    auto taken = Run(again, saveAt2 + kSaveFrames);
    ExpectEnded(*taken, "the bag road");
    ExpectScreen(*taken, "MOVE ITEMS again", kStorage, items2, info);
    EXPECT_TRUE(taken->Throughout(Not(kBag), info, back2)) << "the bag opened for the BAG entry";
    const int panel = ExpectScreen(*taken, "INFO on the held item", kInfoPanel, info + 200, bagEntry);
    if (panel >= 0)
    {
        EXPECT_FALSE(kInfoPanel.shows(*taken->ShotAt(bagEntry))) << "the info panel stayed after a key";
        // Once slid in, the description stands inside the panel.
        ExpectScreen(*taken, "the description in the panel", kInfoText, panel, bagEntry);
    }
    // BAG's message names the item in one line that fits its window.
    const int message = ExpectScreen(*taken, "BAG's message", kMessage, bagMessage + 40, bagMessage + 198);
    if (message >= 0)
    {
        EXPECT_TRUE(taken->Throughout(Not(kMessageCut), message, message + 100))
            << "BAG's message runs into the window's right edge";
    }
    ExpectScreen(*taken, "back in the boxes after BAG", kStorage, bagEntry, back2);
    ExpectScreen(*taken, "turning the PC off again", kField, back2, saveAt2);

    const RoadSave stored = ReadSave(SavePath());
    ASSERT_TRUE(stored.loaded) << "the bag road wrote no valid save\n" << taken->output;
    EXPECT_EQ(stored.ItemCount(kBigTonic), 2u) << "the BIG TONIC did not come back into the bag";
    const std::vector<u16> heldAfter = stored.BoxHeldItems(0);
    ASSERT_FALSE(heldAfter.empty());
    EXPECT_EQ(heldAfter[0], 0) << "the box creature still holds an item";
    EXPECT_EQ(stored.BoxSpecies(0)[0], kSecond);
}

}   // namespace
