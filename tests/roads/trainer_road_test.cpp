// The trainer road on the development cartridge: after a new game with a
// creature in the party, the walk north onto the route and up its path into
// the trainer's sight: the trainer walks up and speaks, the battle opens
// with its picture, it sends out its creature and the player's comes out.
#include "road.h"

using namespace orvane_road;

namespace {

constexpr int kFoeArea[4] = {150, 0, 240, 100};
constexpr int kPlayerArea[4] = {40, 50, 120, 112};

Screen In(const char *name, u32 rgb, int least, const int (&area)[4])
{
    return Showing(name, rgb, least, area[0], area[1], area[2], area[3]);
}

// The sources' colours (tools/devcart/world, tools/devcart/battle).
const Screen kField = Showing("the field's grass", 0xa8e070, 8000);
const Screen kSpeech = Showing("the field's message box", 0xf8f8f8, 8000, 0, 112, 240, 160);
const Screen kTrainerPicture = In("the trainer's picture", 0x3858c0, 300, kFoeArea);
const Screen kTrainerCreature = In("the trainer's creature", 0xa08058, 600, kFoeArea);
const Screen kCreature = In("the player's creature from behind", 0x40a040, 300, kPlayerArea);

constexpr int kAlong = kNewGameDone + 1500, kNorth = kAlong + 200;
constexpr int kMessagesFrom = kNorth + 700, kEnd = kMessagesFrom + 1200;

class TrainerRoad : public DevcartRoad
{
};

TEST_F(TrainerRoad, WalkingIntoItsSightStartsItsApproachSpeechAndBattle)
{
    // Out of the home, west along the town, and north without stopping: off
    // the town, up the route's path until the trainer sees the player; then
    // A through its speech and the battle's opening.
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Press("LEFT", 10, 390).Press("DOWN", 60);
    keys.At(kAlong).Press("LEFT", 8 + 7 * 16);
    keys.At(kNorth).Press("UP", 620);
    keys.At(kMessagesFrom).Repeat("A", 20, 40);
    auto run = Run(keys, kEnd, 16, {"--give-critter", "1", "10"});
    ExpectEnded(*run, "the trainer's road");
    const int route = ExpectScreen(*run, "the path north", kField, kNorth, kMessagesFrom);
    const int speech = ExpectScreen(*run, "the trainer's sight", kSpeech, route, kMessagesFrom + 100);
    const int picture = ExpectScreen(*run, "the trainer's battle", kTrainerPicture, speech, kEnd);
    const int sent = ExpectScreen(*run, "the trainer's send-out", kTrainerCreature, picture, kEnd);
    ExpectScreen(*run, "the player's send-out", kCreature, sent, kEnd);
}

}   // namespace
