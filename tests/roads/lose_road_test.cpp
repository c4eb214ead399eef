// The losing road on the development cartridge: a wild creature far
// stronger than the player's only one knocks it out; the white-out's message
// on black, the healing house with its attendant and her message, the
// controls back in the player's hands (the player walks), the money the
// white-out costs and the save the player then writes.
#include "road.h"

using namespace orvane_road;

namespace {

constexpr int kFoeArea[4] = {150, 0, 240, 80};
constexpr int kPlayerArea[4] = {40, 50, 120, 112};

// The sources' colours (tools/devcart/battle, tools/devcart/world): the
// foe's dark fur, the player's creature's green, the white-out's black with
// its white text, a room's floor and the field's message box.
const Screen kFoe = In("the wild creature", 0x404060, 300, kFoeArea);
const Screen kCreature = In("the player's creature from behind", 0x40a040, 300, kPlayerArea);
const Screen kWhiteOut = All("the white-out's message on black",
                             {Showing("black", 0x000000, 30000), Showing("its text", 0xf8f8f8, 100)});
const Screen kHealHouse = All("the healing house and its attendant's message",
                              {Showing("the floor", 0xe8c890, 6000), Showing("the message box", 0xf8f8f8, 5000, 0, 100, 240, 160)});

// The player's level-3 creature against a level-20 foe: A every 40 frames
// through the battle's opening, the move menu, the foe's blow and the
// white-out's messages, until the attendant's last message has gone; then
// two steps south from the counter and the save.
constexpr int kPlayerLevel = 3;
constexpr int kMessagesUntil = 8400, kWalkAt = 8600, kSaveAt = 8800;
// The white-out costs 4 x 2 (no badges) x the party's highest level.
constexpr u32 kStartMoney = 3000;
constexpr u32 kWhiteOutCost = 4 * 2 * kPlayerLevel;

class LoseRoad : public DevcartRoad
{
};

TEST_F(LoseRoad, TheCreatureFaintsThePlayerWhitesOutWakesInTheHealingHouseAndPlaysOn)
{
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Repeat("A", (kMessagesUntil - kNewGameDone) / 40, 40);
    keys.At(kWalkAt).Press("DOWN", 8 + 2 * 16);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    auto run = Run(keys, kSaveAt + kSaveFrames, 16,
                   {"--give-critter", "1", std::to_string(kPlayerLevel), "--wild-battle", "8", "20", "0"});
    ExpectEnded(*run, "the lost battle");
    const int foe = ExpectScreen(*run, "the battle's start", kFoe, kNewGameDone - 200, kMessagesUntil);
    const int out = ExpectScreen(*run, "the send-out", kCreature, foe, kMessagesUntil);
    const int fainted = ExpectScreen(*run, "the faint", All("the foe alone", {kFoe, Not(kCreature)}), out, kMessagesUntil);
    const int whiteOut = ExpectScreen(*run, "the white-out", kWhiteOut, fainted, kMessagesUntil);
    ExpectScreen(*run, "the healing house", kHealHouse, whiteOut, kWalkAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "after the white-out the game wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(4, 0)) << "the save is not in the healing house";
    // The white-out leaves the player before the attendant's counter; the
    // two steps south show the controls came back.
    EXPECT_EQ(std::make_pair(saved.x, saved.y), std::make_pair(8, 7)) << "the player did not walk from the counter";
    EXPECT_EQ(saved.money, kStartMoney - kWhiteOutCost);
    ASSERT_EQ(saved.party.size(), 1u);
    EXPECT_EQ(saved.party[0].hp, saved.party[0].maxHp) << "the party was not healed";
    EXPECT_GT(saved.party[0].hp, 0);
}

}   // namespace
