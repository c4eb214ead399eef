// The catch road on the development cartridge: with a ball in the bag, the
// walk into the route's tall grass meets a wild creature; BAG, the balls'
// pocket, the ball used: the throw, the shakes, the catch, the index
// registration, a nickname typed on the naming screen, and the caught
// creature in the party, or in a box when the party is full.
#include "road.h"

#include <set>

#include "constants/characters.h"
#include "critter/critter.h"
#include "party/critter_storage.h"

using namespace orvane_road;

namespace {

// The battle screen's regions: the foe above right, the menus below right.
constexpr int kFoeArea[4] = {150, 0, 240, 100};

// The sources' colours (tools/devcart/battle, tools/devcart/world): the wild
// creature's green, the battle menus' window, the bag's satchel, the ball's
// red half, the grass and the naming screen's title window.
const Screen kWildMosskip = In("the wild creature", 0x40a040, 300, kFoeArea);
const Screen kActionMenu = Showing("the action menu", 0xe8e8f0, 2000, 120, 112, 240, 160);
const Screen kBag = Showing("the bag's satchel", 0xc88850, 500, 0, 40, 100, 140);
const Screen kBall = In("the ball", 0xe03838, 12, kFoeArea);
const Screen kBallAlone = All("the ball where the creature stood", {kBall, Not(kWildMosskip)});
const Screen kField = Showing("the route's grass", 0xa8e070, 8000);
const Screen kIndexEntry = All("the index's entry of the caught creature",
                               {Showing("the index's paper", 0xf0e8c8, 15000), Showing("the creature", 0x40a040, 200)});
const Screen kNaming = All("the naming screen", {Showing("its title window", 0xf8f8f8, 600, 40, 20, 200, 45),
                                                 Showing("its keyboard", 0xe8f0f8, 5000, 0, 60, 240, 160)});

// The key script's steps, in frames of the run (the grass walk's battle
// starts by kGrassBattle): A on the wild creature's message; BAG; right
// twice to the balls' pocket; A on the ball and on USE; then A every second
// through the throw's messages, the index, Yes to a nickname, the naming
// screen (A types the first letter until the name is full, then takes OK)
// and the messages after it.
constexpr int kAppeared = 9720, kBagAt = 10040, kBallsAt = 10200, kUseAt = 10380;
constexpr int kThrowFrom = 10460, kCaughtBy = 11000, kMessagesFrom = 10800;
constexpr int kSaveAt = 13000;

Keys ThroughTheCatch()
{
    Keys keys = IntoTheRouteGrass();
    keys.At(kAppeared).Press("A");
    keys.At(kBagAt).Press("RIGHT").At(kBagAt + 40).Press("A");
    keys.At(kBallsAt).Press("RIGHT").At(kBallsAt + 80).Press("RIGHT");
    keys.At(kUseAt).Press("A").At(kUseAt + 60).Press("A");
    keys.At(kMessagesFrom).Repeat("A", 35, 60);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save
    return keys;
}

// The species in the storage's first box of the save read last.
std::vector<u16> FirstBox()
{
    std::vector<u16> species;
    for (u8 i = 0; i < IN_BOX_COUNT; i++)
        if (u16 s = (u16)GetBoxCritterDataAt(0, i, CRITTER_FIELD_SPECIES); s != 0)
            species.push_back(s);
    return species;
}

class CatchRoad : public DevcartRoad
{
protected:
    // The battle from the bag to the catch, in captures.
    void ExpectTheThrow(const RoadRun &run)
    {
        const Shot *walk = run.ShotAt(kGrassBattle - run.Every());
        ASSERT_NE(walk, nullptr);
        EXPECT_TRUE(kField.shows(*walk)) << "the grass walk had left the field: " << Describe(walk);
        ExpectScreen(run, "the grass walk", kWildMosskip, kGrassBattle, kAppeared);
        ExpectScreen(run, "the first turn", kActionMenu, kAppeared, kBagAt + 40);
        ExpectScreen(run, "BAG", kBag, kBagAt + 40, kUseAt);
        const int ball = ExpectScreen(run, "the throw", kBallAlone, kThrowFrom, kCaughtBy);
        if (ball < 0)
            return;
        // The shakes: the ball rocks where it lies, so its pixels change
        // from capture to capture while the creature is inside.
        std::set<std::vector<u32>> poses;
        for (int f = ball; f < kCaughtBy; f += run.Every())
        {
            const Shot *shot = run.ShotAt(f);
            if (shot == nullptr || !kBallAlone.shows(*shot))
                continue;
            std::vector<u32> area;
            for (int y = kFoeArea[1]; y < kFoeArea[3]; y++)
                for (int x = kFoeArea[0]; x < kFoeArea[2]; x++)
                    area.push_back(shot->at(x, y));
            poses.insert(area);
        }
        EXPECT_GE(poses.size(), 3u) << "the ball lay still: no shakes in the captures from frame " << ball;
    }
};

TEST_F(CatchRoad, ABallCatchesTheWildCreatureWhichIsNamedAndJoinsTheParty)
{
    auto run = Run(ThroughTheCatch(), kSaveAt + kSaveFrames, 16,
                   {"--give-critter", "2", "10", "--give-item", "1", "5"});
    ExpectEnded(*run, "the catch");
    ExpectTheThrow(*run);
    const int index = ExpectScreen(*run, "the index registration", kIndexEntry, kCaughtBy, kSaveAt);
    const int naming = ExpectScreen(*run, "the nickname", kNaming, index, kSaveAt);
    if (naming >= 0)
        ExpectScreen(*run, "the battle's end", kField, naming, kSaveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the catch's save wrote no valid save\n"
                              << run->output;
    ASSERT_EQ(saved.party.size(), 2u) << "the caught creature is not in the party";
    EXPECT_EQ(saved.party[1].species, 1);
    // A typed name: the keyboard's first letter to the name's length.
    EXPECT_EQ(saved.party[1].nickname, std::vector<u8>(CRITTER_NAME_LENGTH, CHAR_A));
    EXPECT_TRUE(saved.Caught(1)) << "the index does not mark the creature caught";
    EXPECT_TRUE(FirstBox().empty());
}

TEST_F(CatchRoad, WithAFullPartyTheCaughtCreatureGoesToTheBox)
{
    std::vector<std::string> extra;
    for (int i = 0; i < PARTY_SIZE; i++)
        extra.insert(extra.end(), {"--give-critter", "2", "10"});
    extra.insert(extra.end(), {"--give-item", "1", "5"});
    auto run = Run(ThroughTheCatch(), kSaveAt + kSaveFrames, 16, extra);
    ExpectEnded(*run, "the catch with a full party");
    ExpectTheThrow(*run);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the catch's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(saved.party.size(), (size_t)PARTY_SIZE);
    for (const RoadCritter &c : saved.party)
        EXPECT_EQ(c.species, 2) << "a party creature changed";
    EXPECT_EQ(FirstBox(), std::vector<u16>{1}) << "the caught creature is not in the first box";
    EXPECT_TRUE(saved.Caught(1));
}

}   // namespace
