// The bag roads on the development cartridge: a tonic used in a battle on
// the hurt creature (its HP bar rises) and in the field from the start
// menu's bag (its HP rises in the save); the TM case registered in the bag,
// opened with Select and teaching its machine's move to the creature; the
// berry pouch opened from the bag's key items, holding the berries.
#include <algorithm>

#include "constants/items.h"
#include "road.h"

using namespace orvane_road;

namespace {

constexpr u16 kTonic = ITEM_LESSON_ITEM_A;
constexpr u16 kMachine = ITEM_TM01, kMachineMove = 19;   // HEADLONG (tools/devcart/world_items.cpp)
constexpr u16 kBerry = ITEM_FIRST_BERRY;
constexpr u16 kFoeSpecies = 7, kFoeLevel = 10;           // its four moves then: three hits and a glare

// --- What the player sees ---

// The sources' colours (tools/devcart/battle): the bag's list paper, the
// player's HP bar green in the healthbox right of the creature.
const Screen kBag = Showing("the bag's item list", 0xf8f8f0, 8000, 88, 8, 232, 104);
// The highlighted item's icon at the bag's lower left
// (tools/devcart/world_items.cpp): the tonic's purple bottle, the TM case's
// dark grey case.
constexpr int kIconArea[4] = {8, 124, 40, 156};
const Screen kTonicIcon = In("the tonic's bottle", 0x9050c8, 20, kIconArea);
const Screen kCaseIcon = In("the TM case's case", 0x606068, 60, kIconArea);
// The TM case (tools/devcart/world_tm_case.cpp): its red frame round the
// paper, and the disc of the highlighted machine (a normal move's colour).
const Screen kTmCase = All("the TM case with a machine's disc", {Showing("the case's frame", 0xb04830, 1500),
                                                                 Showing("the paper", 0xf0e8d0, 15000),
                                                                 Showing("the disc", 0xa8a878, 200, 16, 24, 72, 72)});
// The berry pouch (tools/devcart/world_berry_pouch.cpp): its green backdrop,
// the list's paper with the berry's row, the pouch's cloth at the left.
const Screen kBerryPouch = All("the berry pouch with its list",
                               {Showing("the backdrop", 0x88b868, 5000), Showing("the list", 0xf8f8f0, 8000, 88, 8, 232, 120),
                                Showing("the pouch", 0x60a048, 600, 0, 24, 88, 128)});
constexpr int kPlayerBox[4] = {150, 80, 240, 100};
constexpr u32 kBarGreen = 0x48d070;
constexpr int kFullBar = 96;   // the bar's green pixels at full HP
Screen Bar(const char *name, int least, int most)
{
    const u32 pixel = Rgb(kBarGreen);
    return {name, [=](const Shot &shot) {
                const int n = Count(shot, pixel, kPlayerBox[0], kPlayerBox[1], kPlayerBox[2], kPlayerBox[3]);
                return n >= least && n <= most;
            }};
}
const Screen kHurtBar = Bar("the player's HP bar short of full", 20, kFullBar - 6);

// --- The keys ---

// A continued game: A on the title, on CONTINUE and on the recap; the
// field shows by kContinued.
Keys Continue()
{
    Keys keys;
    keys.At(kNewGameTitleA).Press("A", 2, 98).Press("A", 2, 98).Press("A");
    return keys;
}
constexpr int kContinued = 2800;

class BagRoad : public DevcartRoad
{
protected:
    // A new game whose party holds a creature of the level and whose bag
    // holds `count` of the item, saved.
    void NewGameWith(int level, u16 item, int count)
    {
        Keys keys = ThroughANewGame();
        SaveFromTheStartMenu(keys, kNewGameDone + 100, 2);   // bag, player, save
        auto run = Run(keys, kNewGameDone + 100 + kSaveFrames, 16,
                       {"--give-critter", "1", std::to_string(level), "--give-item", std::to_string(item),
                        std::to_string(count)});
        ExpectEnded(*run, "the new game");
        const RoadSave saved = ReadSave(SavePath());
        ASSERT_TRUE(saved.loaded) << "the new game's save wrote no valid save\n"
                                  << run->output;
        ASSERT_EQ(saved.party.size(), 1u);
        ASSERT_EQ(saved.ItemCount(item), (u32)count);
    }
};

TEST_F(BagRoad, ATonicHealsTheCreatureInABattleAndInTheField)
{
    NewGameWith(10, kTonic, 3);
    if (HasFatalFailure())
        return;

    // The battle: A through its opening, FIGHT and the second move; the foe
    // hits back. Then BAG (right of FIGHT), A on the tonic, A on USE and A on
    // the creature: the bar rises; the foe hits again; down to RUN and away.
    constexpr int kFight = 2960, kBagChoice = 3800, kBackInBattle = 4760, kRun = 5300;
    Keys battle = Continue();
    battle.At(2700).Repeat("A", 4, 40);
    battle.At(kFight).Press("A", 2, 58).Press("RIGHT", 2, 58).Press("A", 2, 118).Repeat("A", 8, 40);
    battle.At(kBagChoice).Press("RIGHT", 2, 58).Press("A", 2, 248).Press("A", 2, 98).Press("A", 2, 248).Press("A");
    battle.At(kRun).Press("DOWN", 2, 58).Press("A", 2, 88).Repeat("A", 2, 100);
    constexpr int kSaveAt = kRun + 750;
    SaveFromTheStartMenu(battle, kSaveAt, 2);
    auto run = Run(battle, kSaveAt + kSaveFrames, 16,
                   {"--wild-battle", std::to_string(kFoeSpecies), std::to_string(kFoeLevel), "0"});
    ExpectEnded(*run, "the battle");
    const int hurt = ExpectScreen(*run, "the foe's first hit", kHurtBar, kFight + 300, kBagChoice + 10);
    ExpectScreen(*run, "BAG in the battle", kBag, kBagChoice + 60, kBackInBattle);
    if (hurt >= 0)
    {
        // The bar as it stood when the bag was chosen; the tonic lengthens it.
        const int before = Count(*run->ShotAt(kBagChoice), Rgb(kBarGreen), kPlayerBox[0], kPlayerBox[1],
                                 kPlayerBox[2], kPlayerBox[3]);
        ExpectScreen(*run, "the tonic in the battle", Bar("the player's HP bar longer again", before + 4, kFullBar),
                     kBackInBattle, kRun);
    }
    const RoadSave afterBattle = ReadSave(SavePath());
    ASSERT_TRUE(afterBattle.loaded) << "the battle's save wrote no valid save\n"
                                    << run->output;
    ASSERT_EQ(afterBattle.party.size(), 1u);
    EXPECT_EQ(afterBattle.ItemCount(kTonic), 2u) << "the battle did not spend one tonic";
    ASSERT_LT(afterBattle.party[0].hp, afterBattle.party[0].maxHp) << "the foe's last hit left the creature unhurt";

    // The field: START, A on BAG, A on the tonic, A on USE, A on the
    // creature and A through the message; B back to the bag, out of it and
    // off the start menu; then the save.
    constexpr int kStart = kContinued, kFieldBag = kStart + 60;
    Keys field = Continue();
    field.At(kStart).Press("START", 2, 58).Press("A", 2, 238).Press("A", 2, 58).Press("A", 2, 238);
    field.Press("A", 2, 198).Press("A", 2, 98).Press("A", 2, 298).Repeat("B", 6, 300);
    constexpr int kFieldSaveAt = kStart + 3000;
    SaveFromTheStartMenu(field, kFieldSaveAt, 2);
    auto healed = Run(field, kFieldSaveAt + kSaveFrames);
    ExpectEnded(*healed, "the field");
    ExpectScreen(*healed, "BAG on the start menu", All("the bag with the tonic's icon", {kBag, kTonicIcon}),
                 kFieldBag, kFieldBag + 300);
    const RoadSave afterField = ReadSave(SavePath());
    ASSERT_TRUE(afterField.loaded) << "the field's save wrote no valid save\n"
                                   << healed->output;
    ASSERT_EQ(afterField.party.size(), 1u);
    EXPECT_GT(afterField.party[0].hp, afterBattle.party[0].hp) << "the tonic used in the field healed nothing";
    EXPECT_EQ(afterField.party[0].hp, std::min(afterField.party[0].maxHp, afterBattle.party[0].hp + 20))
        << "the tonic restores 20 HP up to the creature's most";
    EXPECT_EQ(afterField.ItemCount(kTonic), 1u) << "the field did not spend one tonic";
}

TEST_F(BagRoad, TheTmCaseRegisteredOnSelectTeachesItsMachinesMove)
{
    // A creature of level 5 knows three moves: the machine's is its fourth.
    NewGameWith(5, ITEM_TM_CASE, 1);
    if (HasFatalFailure())
        return;

    // START, A on BAG; right to the key items, A on the TM case, down to
    // REGISTER and A; B out of the bag and off the start menu. SELECT opens
    // the case: A on the machine, A on USE, A on the creature, A through
    // the messages; B puts the case away; then the save.
    constexpr int kStart = kContinued, kRegister = kStart + 550, kSelect = kStart + 1400;
    constexpr int kUse = kSelect + 400, kPutAway = kSelect + 1700;
    Keys keys = Continue();
    keys.At(kStart).Press("START", 2, 58).Press("A", 2, 238).Press("RIGHT", 2, 148).Press("A", 2, 98);
    keys.At(kRegister).Press("DOWN", 2, 48).Press("A", 2, 198).Press("B", 2, 298).Press("B");
    keys.At(kSelect).Press("SELECT");
    keys.At(kUse).Press("A", 2, 98).Press("A", 2, 298).Repeat("A", 4, 200);
    keys.At(kPutAway).Repeat("B", 2, 300);
    constexpr int kSaveAt = kPutAway + 700;
    SaveFromTheStartMenu(keys, kSaveAt, 2);
    auto run = Run(keys, kSaveAt + kSaveFrames, 16, {"--give-item", std::to_string(kMachine), "1"});
    ExpectEnded(*run, "the TM case");
    ExpectScreen(*run, "BAG on the start menu", kBag, kStart + 60, kRegister);
    // RIGHT at kStart + 298 turns to the key items; the case's icon shows
    // there (and while its menu is open).
    ExpectScreen(*run, "the key items' TM case", All("the case's icon", {kCaseIcon, Not(kTonicIcon)}), kStart + 300,
                 kRegister);
    const Shot *field = run->ShotAt(kSelect - 16);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(kBag.shows(*field)) << "the bag is still open before Select: " << Describe(field);
    ExpectScreen(*run, "SELECT on the registered TM case", kTmCase, kSelect, kUse + 10);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the TM case's save wrote no valid save\n"
                              << run->output;
    ASSERT_EQ(saved.party.size(), 1u);
    const u16 *moves = saved.party[0].moves;
    EXPECT_NE(std::find(moves, moves + 4, kMachineMove), moves + 4)
        << "the creature's moves lack the machine's: " << moves[0] << " " << moves[1] << " " << moves[2] << " "
        << moves[3];
    EXPECT_EQ(saved.ItemCount(kMachine), 0u) << "the machine taught is still in the case";
    EXPECT_EQ(saved.ItemCount(ITEM_TM_CASE), 1u);
}

TEST_F(BagRoad, TheBerryPouchOpensFromTheBagWithItsBerries)
{
    NewGameWith(5, ITEM_BERRY_POUCH, 1);
    if (HasFatalFailure())
        return;

    // START, A on BAG; right to the key items, A on the pouch and A on
    // OPEN; B puts the pouch away, B closes the bag and the start menu;
    // then the save.
    constexpr int kStart = kContinued, kOpen = kStart + 550, kClose = kStart + 1100;
    Keys keys = Continue();
    keys.At(kStart).Press("START", 2, 58).Press("A", 2, 238).Press("RIGHT", 2, 148).Press("A", 2, 98);
    keys.At(kOpen).Press("A");
    keys.At(kClose).Repeat("B", 3, 350);
    constexpr int kSaveAt = kClose + 1200;
    SaveFromTheStartMenu(keys, kSaveAt, 2);
    auto run = Run(keys, kSaveAt + kSaveFrames, 16, {"--give-item", std::to_string(kBerry), "3"});
    ExpectEnded(*run, "the berry pouch");
    const int pouch = ExpectScreen(*run, "OPEN on the berry pouch", kBerryPouch, kOpen, kClose);
    EXPECT_TRUE(pouch < 0 || run->Throughout(kBerryPouch, pouch, kClose)) << "the pouch closed before B";
    ExpectScreen(*run, "B in the berry pouch", kBag, kClose, kClose + 300);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the berry pouch's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(saved.ItemCount(kBerry), 3u) << "the pouch does not hold the berries given";
    EXPECT_EQ(saved.ItemCount(ITEM_BERRY_POUCH), 1u);
}

}   // namespace
