// The trainer road on the development cartridge: after a new game with a
// creature in the party, the walk north onto the route and up its path into
// the trainer's sight: the trainer walks up and speaks, the battle opens
// with its picture, it sends out its creature and the player's comes out;
// once its lead has taken the player's grass hits its AI calls the lead back
// (the creature darkens and shrinks into its ball) and sends in its fire
// creature, which takes grass at half; the others follow as each faints, the
// lead last, and after the win it slides back in and pays its prize. Back on
// the field its flag is set: walking back through its sight starts no
// battle, and the save holds the flag and the money.
#include "road.h"

#include "constants/flags.h"

using namespace orvane_road;

namespace {

constexpr int kFoeArea[4] = {150, 0, 240, 100};
constexpr int kPlayerArea[4] = {40, 50, 120, 112};

// The sources' colours (tools/devcart/world, tools/devcart/battle).
const Screen kField = Showing("the field's grass", 0xa8e070, 8000);
const Screen kSpeech = Showing("the field's message box", 0xf8f8f8, 8000, 0, 112, 240, 160);
const Screen kTrainerPicture = In("the trainer's picture", 0x3858c0, 300, kFoeArea);
const Screen kTrainerCreature = In("the trainer's lead", 0xd8c020, 600, kFoeArea);
// After the win the trainer stops at the screen's right edge, half in view.
const Screen kTrainerBack = In("the trainer's picture at the right edge", 0x3858c0, 150, kFoeArea);
const Screen kSwitchedIn = In("the trainer's fire creature", 0xd85028, 600, kFoeArea);
const Screen kLastCreature = In("the trainer's rock creature", 0x807060, 600, kFoeArea);
// The lead going back: shrunk to a small black shape on its way into the
// ball, then its place empty.
const Screen kShrinking = {"the lead shrinking into its ball", [](const Shot &shot) {
                               const int black = Count(shot, Rgb(0x000000), kFoeArea[0], kFoeArea[1], kFoeArea[2], kFoeArea[3]);
                               return black >= 30 && black < 600 && !kTrainerCreature.shows(shot);
                           }};
const Screen kEmptyPlace = All("the foe's place empty", {Not(In("", 0x000000, 30, kFoeArea)), Not(kTrainerCreature),
                                                         Not(kSwitchedIn), Not(kLastCreature)});
const Screen kCreature = In("the player's creature from behind", 0x40a040, 300, kPlayerArea);
const Screen kBattle = Showing("the battle's sky", 0xa8d8f8, 8000);

// The route's trainer (tools/devcart/battle_trainers.cpp): its id, the last
// creature's level and its class's rate; a new game's money.
constexpr u16 kTrainerId = 1;
constexpr u32 kLastLevel = 6, kClassRate = 8, kStartMoney = 3000;

constexpr int kAlong = kNewGameDone + 1500, kNorth = kAlong + 200;
constexpr int kMessagesFrom = kNorth + 700, kBattleOver = kMessagesFrom + 8400;
constexpr int kBack = kBattleOver + 200, kSaveAt = kBack + 400, kEnd = kSaveAt + kSaveFrames;

class TrainerRoad : public DevcartRoad
{
};

TEST_F(TrainerRoad, ItSpotsThePlayerSwitchesItsLeadOutBattlesWithThreeCreaturesPaysAndDoesNotBattleAgain)
{
    // Out of the home, west along the town, and north without stopping: off
    // the town, up the route's path until the trainer sees the player; then
    // A through its speech and the whole battle: A on FIGHT takes the first
    // move, a plain hit at this level. Back on the field, B for any message
    // left, three steps south and eight north, back through its sight, and
    // the save.
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Press("LEFT", 10, 390).Press("DOWN", 60);
    keys.At(kAlong).Press("LEFT", 8 + 7 * 16);
    keys.At(kNorth).Press("UP", 620);
    keys.At(kMessagesFrom).Repeat("A", (kBattleOver - kMessagesFrom) / 40, 40);
    keys.At(kBack).Repeat("B", 2, 40).Press("DOWN", 3 * 16, 30).Press("UP", 8 * 16);
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save: a given creature sets no menu flag
    auto run = Run(keys, kEnd, 16, {"--give-critter", "1", "13"});
    ExpectEnded(*run, "the trainer's road");
    const int route = ExpectScreen(*run, "the path north", kField, kNorth, kMessagesFrom);
    const int speech = ExpectScreen(*run, "the trainer's sight", kSpeech, route, kMessagesFrom + 100);
    const int picture = ExpectScreen(*run, "the trainer's battle", kTrainerPicture, speech, kBattleOver);
    const int sent = ExpectScreen(*run, "the trainer's send-out", kTrainerCreature, picture, kBattleOver);
    const int mine = ExpectScreen(*run, "the player's send-out", kCreature, sent, kBattleOver);
    // The switch-out: the lead shrinks into its ball, its place is empty,
    // and the fire creature comes out while the lead has not fainted (it
    // comes back last).
    const int shrinking = ExpectScreen(*run, "the lead's switch-out", kShrinking, mine, kBattleOver);
    const int empty = ExpectScreen(*run, "the lead gone back", kEmptyPlace, shrinking, kBattleOver);
    const int switched = ExpectScreen(*run, "the switched-in creature", kSwitchedIn, empty, kBattleOver);
    EXPECT_EQ(run->FirstFrame(kSwitchedIn, sent, empty), -1) << "the fire creature came out before the switch-out";
    const int last = ExpectScreen(*run, "the trainer's rock creature", kLastCreature, switched, kBattleOver);
    const int back = ExpectScreen(*run, "the lead back after the others fainted", kTrainerCreature, last, kBattleOver);
    const int slide = ExpectScreen(*run, "the trainer's slide back in after the win",
                                   All("the trainer's picture after the win", {kTrainerBack, Not(kTrainerCreature)}),
                                   back, kBattleOver);
    const int field = ExpectScreen(*run, "the return to the field", kField, slide, kBack);
    if (field >= 0)
    {
        EXPECT_TRUE(run->Throughout(kField, kBack, kSaveAt)) << "the walk back through the trainer's sight left the field";
        EXPECT_EQ(run->FirstFrame(kBattle, field, kSaveAt), -1) << "a battle started after the trainer was beaten";
    }

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    EXPECT_TRUE(saved.FlagSet(TRAINER_FLAGS_START + kTrainerId)) << "the trainer's flag is not set";
    EXPECT_EQ(saved.money, kStartMoney + 4 * kLastLevel * kClassRate);
    // Three steps south and eight north of where it was seen: past its line.
    EXPECT_LT(saved.y, 8) << "the walk stopped in the trainer's sight";
    ASSERT_EQ(saved.party.size(), 1u);
    EXPECT_GT(saved.party[0].exp, 0u);
}

}   // namespace
