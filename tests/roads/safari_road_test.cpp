// The safari road on the development cartridge: after a new game with a
// creature in the party, the meadow's warden below the route's west grass
// makes it a safari; in the grass a wild creature appears, the player's
// trainer faces it with no creature sent out, a safari ball (named in the
// throw's message, counted off the healthbox's balls) catches it and it is
// named; the player retires from the start menu and saves, and the save
// holds the caught creature in the party and the index, and no safari.
#include <vector>

#include "road.h"

#include "constants/flags.h"

using namespace orvane_road;

namespace {

constexpr int kFoeArea[4] = {150, 0, 240, 80};
constexpr int kPlayerArea[4] = {0, 50, 120, 112};

// The sources' colours (tools/devcart/world, tools/devcart/battle).
const Screen kField = Showing("the field's grass", 0xa8e070, 8000);
const Screen kSpeech = Showing("the field's message box", 0xf8f8f8, 8000, 0, 112, 240, 160);
const Screen kWildCreature = In("the wild blue creature", 0x3878d0, 600, kFoeArea);
const Screen kTrainer = In("the player's trainer from behind", 0xc04040, 100, kPlayerArea);
const Screen kCreature = In("the player's creature from behind", 0x40a040, 300, kPlayerArea);
const Screen kSafariBattle = All("the wild creature and the player's trainer", {kWildCreature, kTrainer});
const Screen kBall = In("the thrown ball", 0xe03838, 12, kFoeArea);
// The throw's message, "... used" over "SAFARI BALL!": the ball's name fills
// the second line's start, where a nameless ball leaves only the "!".
constexpr u32 kMessageInk = 0x303030;
constexpr int kBallNameLine[4] = {16, 132, 110, 152};
constexpr int kBallNameInk = 100;

// The player's safari healthbox (tools/devcart/battle_graphics.cpp): its
// count of balls ("30") right of the box's lower row, dark on the paper.
constexpr int kBallCount[4] = {196, 88, 228, 102};
const Screen kBallCountShown = All("the balls' count on the healthbox",
                                   {In("its paper", 0xf8f8e0, 300, kBallCount), In("its digits", 0x404040, 20, kBallCount)});
std::vector<u32> BallCount(const Shot &shot)
{
    std::vector<u32> pixels;
    for (int y = kBallCount[1]; y < kBallCount[3]; y++)
        for (int x = kBallCount[0]; x < kBallCount[2]; x++)
            pixels.push_back(shot.at(x, y));
    return pixels;
}

// The creature the grass gives first on this road (tools/devcart/world:
// kestrel's mix).
constexpr u16 kCaught = 3;

constexpr int kWarden = kNewGameDone + 100, kGrass = kWarden + 600, kBattleFrom = kGrass + 540;
constexpr int kRetireAt = kBattleFrom + 3700, kSaveAt = kRetireAt + 500, kEnd = kSaveAt + kSaveFrames;

class SafariRoad : public DevcartRoad
{
};

TEST_F(SafariRoad, TheWardensGrassGivesASafariBattleWhoseBallCatchesTheCreature)
{
    // The field opens beside the warden; left to face it and A through its
    // words; up into the grass and along its row until a creature appears;
    // A through the battle (A on BALL), the catch, the index and the naming
    // screen; then Start, RETIRE, A through its words, and the save.
    Keys keys = ThroughANewGame();
    keys.At(kWarden).Press("LEFT", 2, 40).Repeat("A", 10, 40);
    keys.At(kGrass);
    for (int i = 0; i < 3; i++)
        keys.Press("UP", 16, 20);
    for (int i = 0; i < 2; i++)
    {
        for (int j = 0; j < 3; j++)
            keys.Press("LEFT", 16, 20);
        for (int j = 0; j < 3; j++)
            keys.Press("RIGHT", 16, 20);
    }
    keys.At(kBattleFrom).Repeat("A", (kRetireAt - kBattleFrom - 400) / 40, 40);
    keys.At(kRetireAt).Press("START", 2, 58).Press("A", 2, 60).Repeat("A", 4, 60);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save: a given creature sets no menu flag
    auto run = Run(keys, kEnd, 16, {"--give-critter", "1", "13", "--warp", "3", "1", "3", "7"});
    ExpectEnded(*run, "the safari road");
    const int field = ExpectScreen(*run, "the route beside the warden", kField, kNewGameDone, kWarden);
    ExpectScreen(*run, "the warden's words", kSpeech, field, kGrass);
    const int wild = ExpectScreen(*run, "the safari battle", kSafariBattle, kGrass, kRetireAt);
    if (wild >= 0)
    {
        EXPECT_TRUE(run->Throughout(Not(kCreature), wild, wild + 600))
            << "a creature was sent out in a safari battle";
    }
    const int thrown = ExpectScreen(*run, "the safari ball's throw", kBall, wild, kRetireAt);
    if (thrown >= 0)
    {
        const Shot &shot = *run->ShotAt(thrown);
        EXPECT_GE(Count(shot, Rgb(kMessageInk), kBallNameLine[0], kBallNameLine[1], kBallNameLine[2], kBallNameLine[3]),
                  kBallNameInk)
            << "the throw's message does not name the ball: " << Describe(&shot);
        // The count drops with the throw: the healthbox shows another number
        // by the time the ball flies than before it was thrown.
        // The count once the healthbox has slid in: two captures alike.
        std::vector<u32> before;
        for (int f = ExpectScreen(*run, "the balls' count before the throw", kBallCountShown, wild, thrown);
             f >= 0 && f + run->Every() < thrown && before.empty(); f += run->Every())
        {
            const Shot *a = run->ShotAt(f), *b = run->ShotAt(f + run->Every());
            if (a != nullptr && b != nullptr && kBallCountShown.shows(*a) && BallCount(*a) == BallCount(*b))
                before = BallCount(*a);
        }
        ASSERT_FALSE(before.empty()) << "the healthbox never settled before the throw";
        EXPECT_TRUE(kBallCountShown.shows(shot)) << "the healthbox left at the throw: " << Describe(&shot);
        EXPECT_TRUE(before != BallCount(shot)) << "the balls' count did not drop with the throw";
    }
    ExpectScreen(*run, "the field after the catch", kField, wild, kRetireAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    ASSERT_EQ(saved.party.size(), 2u) << "the caught creature is not in the party";
    EXPECT_EQ(saved.party[1].species, kCaught);
    EXPECT_TRUE(saved.Caught(kCaught));
    EXPECT_FALSE(saved.FlagSet(FLAG_SYS_SAFARI_MODE)) << "the safari did not end on retiring";
}

}   // namespace
