// The party road on the development cartridge: the brother at home gives
// the first creature, which brings the team entry into the start menu; the
// party menu opens from it, SWITCH swaps the lead with the third creature,
// the summary of a creature opens and its pages flip, and B leads back to
// the field. The save read back holds the team in its new order.
#include "road.h"

using namespace orvane_road;

namespace {

constexpr u16 kGift = 1;                 // the brother's creature
constexpr u16 kSecond = 2, kThird = 3;   // the creatures given to the team

// The sources' colours (tools/devcart/party_screens.cpp,
// tools/devcart/summary_screens.cpp).
const Screen kPartyMenu = All("the party menu", {Showing("its backdrop", 0x4878a0, 8000),
                                                 Showing("the other boxes", 0xb8e0f0, 600, 96, 8, 240, 128)});
const Screen kChosenLead = Showing("the chosen lead's box", 0xf8f8c0, 600, 8, 24, 88, 80);
const Screen kSwitching = Showing("the boxes being switched", 0xf8e070, 600);
// The summary's pages: the profile's panel blue, the strengths' green, the
// moves' blue again with the orange edge of its detail panel at the right.
// The profile shows the creature's picture (the brother's red creature,
// tools/devcart/battle/creature_art.inc); the strengths page its full HP
// gauge's green.
const Screen kInfoPage = All("the summary's profile page", {Showing("its panel", 0x7898d8, 8000, 104, 16, 224, 160),
                                                            Showing("the creature's picture", 0xd85028, 600, 28, 33, 92, 97)});
const Screen kSkillsPage = All("the summary's strengths page",
                               {Showing("its panel", 0x78c060, 8000, 104, 16, 224, 160),
                                Showing("the full HP gauge", 0x48c060, 100, 168, 32, 240, 40)});
const Screen kMovesPage = All("the summary's moves page", {Showing("its panel", 0x7898d8, 8000, 104, 16, 224, 160),
                                                           Showing("its detail's edge", 0xe0a050, 1500, 224, 16, 240, 160)});
const Screen kHome = Showing("the home's floor", 0xe8c890, 8000);

class PartyRoad : public DevcartRoad
{
};

TEST_F(PartyRoad, TheTeamIsReorderedAndASummaryFlipsItsPages)
{
    Keys keys = ThroughANewGame();
    // Up and west to the brother, A through his gift.
    keys.At(kNewGameDone).Press("UP", 40, 40).Press("LEFT", 56, 40).Repeat("A", 7, 62);
    // START, A on the team: the party menu. A on the lead, SWITCH, down twice
    // to the third box, A: the two swap.
    constexpr int kMenu = 7400;
    keys.At(kMenu).Press("START", 2, 58).Press("A", 2, 200);
    const int chosen = keys.Now();
    keys.Press("A", 2, 100).Press("DOWN", 2, 40).Press("A", 2, 100);
    const int switching = keys.Now();
    keys.Press("DOWN", 2, 40).Press("DOWN", 2, 40).Press("A", 2, 200);
    // A on the creature now third, SUMMARY; right twice through the pages,
    // B back to the menu, B out of it, B out of the start menu.
    const int summary = keys.Now();
    keys.Press("A", 2, 100).Press("A", 2, 300);
    const int skills = keys.Now();
    keys.Press("RIGHT", 2, 100);
    const int moves = keys.Now();
    keys.Press("RIGHT", 2, 100);
    const int back = keys.Now();
    keys.Press("B", 2, 200).Press("B", 2, 100).Press("B", 2, 100).Press("B", 2, 100);
    const int saveAt = keys.Now() + 200;
    SaveFromTheStartMenu(keys, saveAt, 3);   // team, bag, player, save
    auto run = Run(keys, saveAt + kSaveFrames, 16, {"--give-critter", "2", "5", "--give-critter", "3", "7"});
    ExpectEnded(*run, "the party road");

    const int menu = ExpectScreen(*run, "the start menu's team entry", kPartyMenu, kMenu, chosen);
    if (menu >= 0)
    {
        EXPECT_FALSE(kChosenLead.shows(*run->ShotAt(kMenu))) << "the party menu showed before the start menu";
    }
    ExpectScreen(*run, "the lead chosen", kChosenLead, menu, switching);
    ExpectScreen(*run, "SWITCH", kSwitching, switching, summary);
    ExpectScreen(*run, "SUMMARY", kInfoPage, summary, skills);
    const int strengths = ExpectScreen(*run, "the first flip", kSkillsPage, skills, moves);
    if (strengths >= 0)
    {
        // Each stat's label: the panel's ink in the label column beside its
        // value's row (tools/devcart/summary_screens.cpp).
        const Shot *shot = run->ShotAt(moves - 1);
        for (int row = 0; row < 5; row++)
        {
            const int y = 16 + 22 + 13 * row;
            EXPECT_GE(Count(*shot, Rgb(0x384860), 104, y, 160, y + 13), 20)
                << "the strengths page's label " << row << " is blank: " << Describe(shot);
        }
    }
    ExpectScreen(*run, "the second flip", kMovesPage, moves, back);
    ExpectScreen(*run, "B out of the summary", kPartyMenu, back, back + 200);
    ExpectScreen(*run, "B out of the menus", kHome, back + 200, saveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the party road wrote no valid save\n"
                              << run->output;
    std::vector<u16> team;
    for (const RoadCritter &c : saved.party)
        team.push_back(c.species);
    EXPECT_EQ(team, (std::vector<u16>{kGift, kThird, kSecond}))
        << "given 2 and 3, the brother's 1 came third; the lead and the third swapped";
}

// Each box shows the ball its creature came in; given an item to hold
// through the menu's ITEM and GIVE, the lead's box shows the item's tag.
TEST_F(PartyRoad, TheBoxesShowTheirBallsAndAGivenItemsTag)
{
    constexpr u16 kTonic = 13;   // ITEM_LESSON_ITEM_A
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Press("UP", 40, 40).Press("LEFT", 56, 40).Repeat("A", 7, 62);
    constexpr int kMenu = 7400;
    // START, A on the team; A on the lead, down twice to ITEM, A, A on GIVE;
    // in the bag A on the tonic, then A through the message.
    keys.At(kMenu).Press("START", 2, 58).Press("A", 2, 200);
    const int menu = keys.Now();
    keys.Press("A", 2, 100).Press("DOWN", 2, 40).Press("DOWN", 2, 40).Press("A", 2, 100).Press("A", 2, 300);
    keys.Press("A", 2, 200);
    const int given = keys.Now();
    keys.Repeat("A", 3, 100);
    const int end = keys.Now() + 200;
    auto run = Run(keys, end, 16, {"--give-critter", "2", "5", "--give-item", std::to_string(kTonic), "1"});
    ExpectEnded(*run, "the held item road");

    // The sources' colours (tools/devcart/party_screens.cpp): the ball's red
    // top, the item tag's yellow.
    const Screen kLeadBall = Showing("the lead's ball", 0xe03838, 20, 8, 64, 28, 80);
    const Screen kSecondBall = Showing("the second box's ball", 0xe03838, 20, 120, 10, 140, 32);
    const Screen kLeadTag = Showing("the lead's held item tag", 0xf8c830, 8, 28, 56, 40, 68);
    ExpectScreen(*run, "the party menu's balls", All("both balls", {kPartyMenu, kLeadBall, kSecondBall}), kMenu, menu + 50);
    EXPECT_FALSE(kLeadTag.shows(*run->ShotAt(menu))) << "the lead showed a tag before it held anything";
    ExpectScreen(*run, "the tag of the given item", All("the tag in the menu", {kPartyMenu, kLeadTag}), given, end);
}

}   // namespace
