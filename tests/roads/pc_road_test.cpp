// The PC road on the development cartridge: at the PC in the PC house, the
// box PC puts two creatures of the team away, takes one out again and moves
// the other from the first box into the second; the item PC stores an item
// of the bag and takes out the one the PC of a new game holds. The save read
// back holds the team, the boxes and the PC's items as the road left them.
#include <algorithm>

#include "road.h"

using namespace orvane_road;

namespace {

constexpr u16 kLead = 1, kSecond = 2, kThird = 3;   // the creatures given to the team
constexpr u16 kTonic = 13;                          // the item the PC of a new game holds
constexpr u16 kBigTonic = 14;

// The storage screen's regions: the panel on the left, the box beside it,
// the party panel over the box's left part.
constexpr int kPanel[4] = {0, 24, 80, 160};
constexpr int kBox[4] = {88, 24, 232, 152};
constexpr int kPartyPanel[4] = {80, 0, 168, 160};

// The sources' colours (tools/devcart/storage_screens.cpp).
// The box title's sprites (rows 20-35 of the screen, from the box's left
// edge) and the first box's letter and shadow colours (tools/devcart's
// storage screens).
constexpr int kTitle[4] = {140, 20, 232, 36};
constexpr u32 kTitleLetters = 0x101010, kTitleShadow = 0xf8f8d0;
const Screen kStorage = All("the storage screen", {In("its panel", 0x58a8c8, 3000, kPanel),
                                                   In("the first box's meadow", 0x70b848, 4000, kBox)});
const Screen kPartyOut = In("the party panel", 0xe89048, 3000, kPartyPanel);
const Screen kSecondBox = In("the second box's dusk", 0x98a8d0, 8000, kBox);
const Screen kHand = Showing("the hand", 0xf8d8b0, 20, 80, 0, 240, 160);
const Screen kField = Showing("the PC house's floor", 0xe8c890, 8000);
const Screen kItemPc = All("the item PC's screen", {Showing("its list's paper", 0xf8f8f0, 10000, 88, 8, 232, 104),
                                                    Showing("its desk", 0xa8b8c8, 3000)});

// Standing before the PC at once: the warp puts the player below it.
const std::vector<std::string> kAtThePc = {"--warp", "4", "3", "2", "2"};

// Up to face the PC, A to turn it on; the PC asks which one.
void TurnOnThePc(Keys &keys)
{
    keys.At(kNewGameDone).Press("UP", 2, 57).Press("A", 2, 240);
}

// Out of the storage screen: B asks whether to go on, A on its NO.
void LeaveTheBoxes(Keys &keys)
{
    keys.Press("B", 2, 98).Press("A", 2, 200);
}

// The bag's windows print dark letters (colour 2 of their palette).
constexpr u32 kLetterColour = 0x303030;
Screen kLetters(const std::string &name, int x0, int y0, int x1, int y1, int least)
{
    return Showing(name, kLetterColour, least, x0, y0, x1, y1);
}

// The first and last column holding a letter's pixel in the rectangle.
const int *LettersBox(const Shot &shot, int x0, int y0, int x1, int y1)
{
    static int box[2];
    box[0] = x1;
    box[1] = x0 - 1;
    const u32 pixel = Rgb(kLetterColour);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (shot.at(x, y) == pixel)
            {
                box[0] = std::min(box[0], x);
                box[1] = std::max(box[1], x);
            }
    return box;
}

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string> &more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

class PcRoad : public DevcartRoad
{
};

TEST_F(PcRoad, TheBoxPcStoresTakesOutAndMovesCreaturesBetweenBoxes)
{
    Keys keys = ThroughANewGame();
    TurnOnThePc(keys);
    // The box PC, then PUT AWAY: the screen opens with the party panel out
    // and the hand on the lead; down twice to the third creature, A, PUT
    // AWAY, A on the first box; up to the second and the same.
    keys.Press("A", 2, 98).Press("DOWN", 2, 38);
    const int deposit = keys.Now();
    keys.Press("A", 2, 258);
    keys.Press("DOWN", 2, 48).Press("DOWN", 2, 48).Press("A", 2, 98).Press("A", 2, 98).Press("A", 2, 148);
    keys.Press("UP", 2, 48).Press("A", 2, 98).Press("A", 2, 98).Press("A", 2, 148);
    LeaveTheBoxes(keys);
    // TAKE OUT: the box opens with the hand on its first place; right to the
    // second creature, A and TAKE OUT.
    keys.Press("UP", 2, 38);
    const int withdraw = keys.Now();
    keys.Press("A", 2, 258).Press("RIGHT", 2, 48).Press("A", 2, 98).Press("A", 2, 148);
    LeaveTheBoxes(keys);
    // ARRANGE: A and MOVE pick the third creature up; up onto the box's
    // title, right to the second box, down into it, A and PLACE.
    keys.Press("DOWN", 2, 38).Press("DOWN", 2, 38);
    const int arrange = keys.Now();
    keys.Press("A", 2, 258).Press("A", 2, 98).Press("A", 2, 98).Press("UP", 2, 48);
    const int scroll = keys.Now();
    keys.Press("RIGHT", 2, 148).Press("DOWN", 2, 48).Press("A", 2, 98).Press("A", 2, 148);
    const int placed = keys.Now();
    LeaveTheBoxes(keys);
    keys.Press("B", 2, 200);   // the storage menu's goodbye
    const int saveAt = keys.Now() + 200;
    SaveFromTheStartMenu(keys, saveAt, 2);   // bag, player, save: the given team sets no menu flag
    auto run = Run(keys, saveAt + kSaveFrames, 16,
                   With(kAtThePc, {"--give-critter", "1", "10", "--give-critter", "2", "5", "--give-critter", "3", "7"}));
    ExpectEnded(*run, "the box PC's road");

    const int screen = ExpectScreen(*run, "PUT AWAY", kStorage, deposit, deposit + 300);
    if (screen >= 0)
    {
        EXPECT_TRUE(kPartyOut.shows(*run->ShotAt(screen + 48)))
            << "PUT AWAY opens without the party panel: " << Describe(run->ShotAt(screen + 48));
        EXPECT_TRUE(kHand.shows(*run->ShotAt(screen + 48))) << "no hand on the storage screen";
        // The box title prints its name two rows below its sprites' top: its
        // letters and their shadow show there and not above, where a sheet
        // copied off by a byte wraps their pixels.
        const Shot &shown = *run->ShotAt(screen + 48);
        EXPECT_GE(Count(shown, Rgb(kTitleLetters), kTitle[0], kTitle[1] + 2, kTitle[2], kTitle[3]), 40)
            << "no title letters: " << Describe(&shown);
        EXPECT_GE(Count(shown, Rgb(kTitleShadow), kTitle[0], kTitle[1] + 2, kTitle[2], kTitle[3]), 30);
        EXPECT_EQ(Count(shown, Rgb(kTitleShadow), kTitle[0], kTitle[1], kTitle[2], kTitle[1] + 2), 0)
            << "the title's letters are misdrawn";
    }
    ExpectScreen(*run, "TAKE OUT", kStorage, withdraw, withdraw + 300);
    ExpectScreen(*run, "ARRANGE", kStorage, arrange, arrange + 300);
    ExpectScreen(*run, "the scroll to the second box", kSecondBox, scroll, placed);
    ExpectScreen(*run, "the goodbye", kField, placed, saveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the box PC's road wrote no valid save\n"
                              << run->output;
    std::vector<u16> team;
    for (const RoadCritter &c : saved.party)
        team.push_back(c.species);
    EXPECT_EQ(team, (std::vector<u16>{kLead, kSecond})) << "the lead stays, the second came back out of the box";
    const std::vector<u16> first = saved.BoxSpecies(0), second = saved.BoxSpecies(1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), (long)first.size()) << "the first box is empty again";
    EXPECT_EQ(std::count(second.begin(), second.end(), kThird), 1) << "the third creature was moved to the second box";
    EXPECT_EQ(std::count(second.begin(), second.end(), 0), (long)second.size() - 1);
}

TEST_F(PcRoad, TheItemPcStoresAnItemOfTheBagAndGivesOutTheOneItHolds)
{
    Keys keys = ThroughANewGame();
    TurnOnThePc(keys);
    // The player's PC, ITEM STORAGE, STORE ITEMS: the bag opens on its two
    // BIG TONICs; A on them asks how many, A on one tells it was stored, A
    // on the message; B back to the PC's menu.
    keys.Press("DOWN", 2, 38).Press("A", 2, 158).Press("A", 2, 98).Press("DOWN", 2, 38);
    const int deposit = keys.Now();
    keys.Press("A", 2, 358);
    const int howMany = keys.Now();
    keys.Press("A", 2, 98);
    const int told = keys.Now();
    keys.Press("A", 2, 98).Press("A", 2, 98).Press("B", 2, 198);
    // TAKE ITEMS: the PC's list, the TONIC first; A, TAKE, A on the message;
    // B out of the list, the menus and the PC.
    keys.Press("UP", 2, 38);
    const int withdraw = keys.Now();
    keys.Press("A", 2, 358).Press("A", 2, 98).Press("A", 2, 98).Press("A", 2, 98);
    const int back = keys.Now();
    keys.Press("B", 2, 198).Press("B", 2, 98).Press("B", 2, 98).Press("B", 2, 98);
    const int saveAt = keys.Now() + 200;
    SaveFromTheStartMenu(keys, saveAt, 2);
    auto run = Run(keys, saveAt + kSaveFrames, 16,
                   With(kAtThePc, {"--give-critter", "1", "10", "--give-item", "14", "2"}));
    ExpectEnded(*run, "the item PC's road");

    ExpectScreen(*run, "STORE ITEMS", Showing("the bag's list", 0xf8f8f0, 10000, 88, 8, 232, 104), deposit,
                 deposit + 400);
    // The caption, the question and the message print dark letters on
    // their windows' white (tools/devcart/battle_screens.cpp).
    const int caption = ExpectScreen(*run, "the bag's caption", kLetters("the caption", 8, 8, 80, 24, 20),
                                     deposit, howMany);
    if (caption >= 0)
    {
        const int *box = LettersBox(*run->ShotAt(caption), 8, 8, 80, 24);
        EXPECT_GE(box[0], 8 + 4) << "the caption starts at the window's edge: it is too wide for it";
        EXPECT_LE(box[1], 8 + 64 - 4) << "the caption runs past its 64 pixels";
    }
    ExpectScreen(*run, "the question how many to store",
                 All("the question", {kLetters("its letters", 48, 120, 176, 152, 150),
                                      Showing("its window", 0xf8f8f8, 2000, 48, 120, 176, 152)}),
                 howMany, told);
    ExpectScreen(*run, "the message that the item was stored",
                 All("the message", {kLetters("its letters", 48, 120, 232, 152, 150),
                                     Showing("its window", 0xf8f8f8, 3000, 48, 120, 232, 152)}),
                 told, told + 98);
    ExpectScreen(*run, "TAKE ITEMS", kItemPc, withdraw, back);
    ExpectScreen(*run, "turning the PC off", kField, back, saveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the item PC's road wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(saved.ItemCount(kBigTonic), 1u) << "one of the two BIG TONICs went into the PC";
    EXPECT_TRUE(saved.PcHasItem(kBigTonic, 1)) << "the PC holds the stored BIG TONIC";
    EXPECT_EQ(saved.ItemCount(kTonic), 1u) << "the PC's TONIC came out into the bag";
    EXPECT_FALSE(saved.PcHasItem(kTonic, 1)) << "the PC gave its TONIC out";
}

}   // namespace
