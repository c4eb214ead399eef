// The double battle road on the development cartridge: after a new game with
// two creatures in the party, on the route east of the path, two steps east
// into the pair's sight: they walk up and speak, the battle is two on two
// with both their creatures and both the player's on the screen at once, and
// after the win the save holds their flag and the prize, paid twice over.
// With one creature the player walks through their sight, and talked to they
// refuse.
#include "road.h"

#include "constants/flags.h"

using namespace orvane_road;

namespace {

constexpr int kFoeArea[4] = {90, 0, 240, 100};
constexpr int kPlayerArea[4] = {0, 50, 150, 112};

// The sources' colours (tools/devcart/world, tools/devcart/battle): the
// foes' brown and blue fur, the player's two green creatures.
const Screen kField = Showing("the field's grass", 0xa8e070, 8000);
const Screen kSpeech = Showing("the field's message box", 0xf8f8f8, 8000, 0, 112, 240, 160);
const Screen kBothFoes = All("both of the pair's creatures", {In("the brown one", 0xa08058, 600, kFoeArea),
                                                              In("the blue one", 0x3878d0, 600, kFoeArea)});
const Screen kBothMine = In("both of the player's creatures from behind", 0x40a040, 2 * 600, kPlayerArea);
const Screen kTrainerPicture = In("the pair's picture", 0x3858c0, 300, kFoeArea);
const Screen kBattle = Showing("the battle's sky", 0xa8d8f8, 8000);

// The pair (tools/devcart/battle_trainers.cpp): their id, the last
// creature's level and their class's rate; a new game's money.
constexpr u16 kPairId = 2;
constexpr u32 kLastLevel = 5, kClassRate = 6, kStartMoney = 3000;

constexpr int kEast = kNewGameDone + 100, kMessagesFrom = kEast + 300;
constexpr int kBattleOver = kMessagesFrom + 5200, kSaveAt = kBattleOver + 200, kEnd = kSaveAt + kSaveFrames;

class DoubleBattleRoad : public DevcartRoad
{
};

TEST_F(DoubleBattleRoad, ThePairSpotsThePlayerAndBattlesTwoOnTwoAndPaysTwice)
{
    // The field opens on the route east of the path; two steps east, then A
    // through the speech and the battle (A on FIGHT, on the first move, a
    // plain hit at this level, and on the foe the cursor offers), B for any
    // message left on the field, and the save.
    Keys keys = ThroughANewGame();
    keys.At(kEast).Press("RIGHT", 2 * 16 + 4);
    keys.At(kMessagesFrom).Repeat("A", (kBattleOver - kMessagesFrom) / 40, 40).Repeat("B", 2, 40);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save: a given creature sets no menu flag
    auto run = Run(keys, kEnd, 16,
                   {"--give-critter", "1", "13", "--give-critter", "1", "13", "--warp", "3", "1", "8", "18"});
    ExpectEnded(*run, "the double battle's road");
    const int route = ExpectScreen(*run, "the route east of the path", kField, kNewGameDone, kEast + 50);
    const int speech = ExpectScreen(*run, "the pair's sight", kSpeech, route, kMessagesFrom + 100);
    const int picture = ExpectScreen(*run, "the pair's battle", kTrainerPicture, speech, kBattleOver);
    const int foes = ExpectScreen(*run, "the pair's send-out", kBothFoes, picture, kBattleOver);
    const int mine = ExpectScreen(*run, "the player's send-out", kBothMine, foes, kBattleOver);
    if (mine >= 0)
    {
        EXPECT_TRUE(kBothFoes.shows(*run->ShotAt(mine)))
            << "the four creatures are not on the screen together: " << Describe(run->ShotAt(mine));
    }
    ExpectScreen(*run, "the return to the field", kField, mine, kSaveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    EXPECT_TRUE(saved.FlagSet(TRAINER_FLAGS_START + kPairId)) << "the pair's flag is not set";
    EXPECT_EQ(saved.money, kStartMoney + 2 * 4 * kLastLevel * kClassRate) << "a double battle pays twice";
    ASSERT_EQ(saved.party.size(), 2u);
    EXPECT_GT(saved.party[0].exp, 0u);
    EXPECT_GT(saved.party[1].exp, 0u);
}

TEST_F(DoubleBattleRoad, WithOneCreatureThePlayerWalksThroughTheirSightAndTheyRefuse)
{
    // Five steps east, up to the pair, through their sight; A to talk, A
    // once more for their refusal, and the save.
    Keys keys = ThroughANewGame();
    keys.At(kEast).Press("RIGHT", 5 * 16 + 4, 60).Press("A", 2, 200).Repeat("A", 2, 60);
    const int saveAt = keys.Now() + 200;
    SaveFromTheStartMenu(keys, saveAt, 2);
    auto run = Run(keys, saveAt + kSaveFrames, 16, {"--give-critter", "1", "13", "--warp", "3", "1", "8", "18"});
    ExpectEnded(*run, "the road past the pair");
    const int route = ExpectScreen(*run, "the route east of the path", kField, kNewGameDone, kEast + 50);
    ExpectScreen(*run, "the pair's refusal", kSpeech, kEast + 5 * 16 + 4, saveAt);
    EXPECT_EQ(run->FirstFrame(kBattle, route, saveAt), -1) << "the pair battled a player with one creature";

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    EXPECT_FALSE(saved.FlagSet(TRAINER_FLAGS_START + kPairId));
    EXPECT_EQ(saved.money, kStartMoney);
    EXPECT_EQ(saved.x, 13) << "the walk stopped before the pair";
}

}   // namespace
