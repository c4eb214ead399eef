// The wild battle road on the development cartridge: after a new game with
// a creature in the party, a wild battle from the field: the foe is drawn
// with its name and level on its healthbox, the player's trainer slides in
// and throws, the creature comes out, the action menu and the move menu
// open, the chosen move is used and the foe's HP bar falls; a battle in
// which the lead is shifted out and gains a level off the field, shown on
// the level-up banner; and a battle met in the route's tall grass, with a
// poison move, a level-up and the field back where the walk stopped.
#include "road.h"

#include <algorithm>

#include "system/save_blocks.h"

using namespace orvane_road;

namespace {

// The battle screen's regions: the foe above right, the player's creature
// below left, the foe's healthbox above left, the menus below right.
constexpr int kFoeArea[4] = {150, 0, 240, 80};
constexpr int kPlayerArea[4] = {40, 50, 120, 112};
constexpr int kFoeBox[4] = {0, 0, 120, 40};
constexpr int kMenuArea[4] = {120, 112, 240, 160};

// The sources' colours (tools/devcart/battle): the foe's orange fur, the
// player trainer's red cap, the player's creature's green, the HP bar's green
// and yellow, the battle menus' window.
const Screen kFoe = In("the wild creature", 0xd85028, 500, kFoeArea);
const Screen kTrainer = In("the player's trainer from behind", 0xc04040, 100, kPlayerArea);
const Screen kCreature = In("the player's creature from behind", 0x40a040, 300, kPlayerArea);
const Screen kMenu = In("a battle menu", 0xe8e8f0, 2000, kMenuArea);
const Screen kFullHp = In("the foe's full HP bar", 0x48d070, 90, kFoeBox);
const Screen kHurtHp = All("the foe's fallen HP bar",
                           {Not(In("green", 0x48d070, 1, kFoeBox)), In("the yellow bar", 0xf8d040, 10, kFoeBox)});
// The foe's healthbox (its left half from 12, 14, the right one 64 pixels
// on): the name's dark text in the left half is not repeated in the right,
// which shows the level past the name instead.
const Screen kFoeNameOnce = {"the foe's name once with its level beside it", [](const Shot &shot) {
                                 const u32 text = Rgb(0x404040);
                                 int name = 0, repeated = 0;
                                 for (int y = 16; y < 30; y++)
                                     for (int x = 20; x < 76; x++)
                                         if (shot.at(x, y) == text)
                                         {
                                             name++;
                                             repeated += shot.at(x + 64, y) == text;
                                         }
                                 return name >= 40 && repeated * 4 < name && Count(shot, text, 84, 16, 100, 30) >= 10;
                             }};

constexpr int kBattleFrom = kNewGameDone - 200;
constexpr int kMessagesUntil = 6820;
constexpr int kFight = 6960, kMove = kFight + 120;

class WildBattleRoad : public DevcartRoad
{
};

// The foe's HP bar: 48 pixels wide, two rows of fill in green, yellow or
// red (tools/devcart/battle).
constexpr int kBarPixels = 48;
int FoeBarPixels(const Shot &shot)
{
    int n = 0;
    for (u32 rgb : {0x48d070u, 0xf8d040u, 0xf85838u})
        n += Count(shot, Rgb(rgb), kFoeBox[0], kFoeBox[1], kFoeBox[2], kFoeBox[3]);
    return n / 2;
}

// The bar's pixels left after the player's level-10 creature hits the
// level-2 fire foe with its 40-power grass move: a same-type move (x1.5)
// that the foe resists (x0.5), over the foe's defense 5-7 and HP 13-14 and
// the random factor; one pixel either way for the order of the roundings.
struct BlowRange
{
    int fewestPixels, mostPixels;
};
BlowRange LeafFlickOnTheFoe(int attack)
{
    BlowRange range = {kBarPixels, 0};
    for (int defense = 5; defense <= 7; defense++)
        for (int maxHp = 13; maxHp <= 14; maxHp++)
            for (int roll = 85; roll <= 100; roll++)
            {
                int damage = (2 * 10 / 5 + 2) * 40 * attack / defense / 50 + 2;
                damage = damage * 15 / 10 * 5 / 10 * roll / 100;
                const int hp = std::max(0, maxHp - std::max(1, damage));
                int pixels = hp * kBarPixels / maxHp;
                if (hp > 0 && pixels == 0)
                    pixels = 1;
                range.fewestPixels = std::min(range.fewestPixels, pixels - 1);
                range.mostPixels = std::max(range.mostPixels, pixels + 1);
            }
    return range;
}

TEST_F(WildBattleRoad, TheBattleOpensBothCreaturesAreDrawnAndAMoveHitsTheFoe)
{
    // The new game, then the battle the field starts once it is idle: A
    // through its opening messages, A on FIGHT, right to the second move (a
    // plain hit), A, and A once more for the messages.
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Repeat("A", (kMessagesUntil - kNewGameDone) / 40 + 1, 40);
    keys.At(kFight).Press("A", 2, 58).Press("RIGHT", 2, 58).Press("A", 2, 118).Repeat("A", 8, 40);
    auto run = Run(keys, kMove + 600, 16, {"--give-critter", "1", "10", "--wild-battle", "2", "2", "0"});
    ExpectEnded(*run, "the wild battle");
    const int foe = ExpectScreen(*run, "the battle's start", kFoe, kBattleFrom, kFight);
    const int trainer = ExpectScreen(*run, "the intro", kTrainer, kBattleFrom, kFight);
    const int creature = ExpectScreen(*run, "the send-out", kCreature, trainer, kFight);
    EXPECT_LT(foe, creature);
    EXPECT_FALSE(kCreature.shows(*run->ShotAt(trainer))) << "the creature was out before its trainer threw";
    const int menu = ExpectScreen(*run, "the first turn", kMenu, creature, kFight);
    ExpectScreen(*run, "FIGHT", kMenu, kFight + 20, kMove);
    if (menu >= 0)
    {
        ASSERT_NE(run->ShotAt(menu), nullptr);
        EXPECT_TRUE(kFullHp.shows(*run->ShotAt(menu))) << Describe(run->ShotAt(menu));
        EXPECT_TRUE(kCreature.shows(*run->ShotAt(menu))) << "the creature is not drawn beside the menu";
        EXPECT_TRUE(kFoeNameOnce.shows(*run->ShotAt(menu))) << Describe(run->ShotAt(menu));
    }
    ExpectScreen(*run, "the move", kHurtHp, kMove, kMove + 600);
}

// The rest of the road: the battle goes on to the foe's faint and the
// experience, and the field comes back.
TEST_F(WildBattleRoad, TheFoeFaintsTheCreatureGainsExperienceAndTheFieldComesBack)
{
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Repeat("A", (kMessagesUntil - kNewGameDone) / 40 + 1, 40);
    keys.At(kFight).Press("A", 2, 58).Press("RIGHT", 2, 58).Press("A", 2, 118);
    // Each later turn: A on FIGHT and A on the move the cursor keeps.
    keys.Repeat("A", 60, 40);
    constexpr int kSaveAt = kMove + 3000;
    SaveFromTheStartMenu(keys, kSaveAt, 2);   // bag, player, save: a given creature sets no menu flag
    auto run = Run(keys, kSaveAt + kSaveFrames, 16, {"--give-critter", "1", "10", "--wild-battle", "2", "2", "0"});
    ExpectEnded(*run, "the wild battle");
    ExpectScreen(*run, "the battle's end", Showing("the home's floor", 0xe8c890, 8000), kMove, kSaveAt);
    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    ASSERT_EQ(saved.party.size(), 1u);
    EXPECT_GT(saved.party[0].exp, 0u);
    EXPECT_TRUE(saved.Seen(2));

    // The first blow's damage, read from the foe's bar once it has fallen
    // and stands still, lies in the formula's range: the player's attack from
    // the save, the level-2 foe's defense and HP over every inborn value and
    // nature, the random factor 85-100 %, no critical hit (it would knock
    // the foe out).
    int fallen = -1, still = 0, last = -1;
    for (int f = kMove; f < kMove + 600 && still < 4; f += run->Every())
    {
        const Shot *shot = run->ShotAt(f);
        ASSERT_NE(shot, nullptr);
        const int fill = FoeBarPixels(*shot);
        if (fill >= kBarPixels)
            continue;
        still = fill == last ? still + 1 : 0;
        last = fill;
        fallen = fill;
    }
    ASSERT_EQ(still, 4) << "the foe's bar did not fall and stand still after the first move";
    const BlowRange range = LeafFlickOnTheFoe(gSaveBlock1Ptr->playerParty[0].attack);
    EXPECT_GE(fallen, range.fewestPixels);
    EXPECT_LE(fallen, range.mostPixels);
}

}   // namespace

// The lead shifted out for the second creature: a creature off the field
// that gains a level is shown on the level-up banner at the top right, its
// name and new level in white on the banner's green.
namespace {

const Screen kLead = In("the lead from behind", 0x7050a0, 300, kPlayerArea);
constexpr int kBannerArea[4] = {144, 0, 240, 24};
const Screen kBanner = In("the level-up banner", 0x287868, 800, kBannerArea);

// A glyph of the cartridge's font (tools/devcart/frontend/font.txt), 5 x 7.
using Glyph = const char *const[7];
const Glyph kThree = {"####.", "....#", "....#", ".###.", "....#", "....#", "####."};
const Glyph kTwo = {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"};

// Whether the glyph stands in the colour somewhere on the banner's level
// line (its lower half).
bool BannerShows(const Shot &shot, const Glyph &glyph)
{
    const u32 white = Rgb(0xf8f8f8);
    for (int y = 10; y + 7 <= kBannerArea[3]; y++)
        for (int x = kBannerArea[0]; x + 5 <= kBannerArea[2]; x++)
        {
            bool all = true;
            for (int gy = 0; gy < 7 && all; gy++)
                for (int gx = 0; gx < 5 && all; gx++)
                    all = (shot.at(x + gx, y + gy) == white) == (glyph[gy][gx] == '#');
            if (all)
                return true;
        }
    return false;
}

// TEAM, down to the second creature and SHIFT; then FIGHT, right to the
// second move (a plain hit) and A; A on every later turn and message.
constexpr int kShiftAt = 7150, kHitAt = 7900, kShiftSaveAt = 11400;

TEST_F(WildBattleRoad, TheLeadShiftedOutGainsALevelOffTheFieldAndTheBannerShowsIt)
{
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Repeat("A", (kMessagesUntil - kNewGameDone) / 40 + 1, 40);
    keys.At(kFight).Press("DOWN", 2, 58).Press("A", 2, 118);
    keys.At(kShiftAt).Press("DOWN", 2, 58).Press("A", 2, 88).Press("A", 2, 118);
    keys.At(kHitAt).Press("A", 2, 58).Press("RIGHT", 2, 58).Press("A", 2, 118).Repeat("A", 80, 40);
    SaveFromTheStartMenu(keys, kShiftSaveAt, 2);   // bag, player, save
    // A level-2 lead and a level-12 second against a level-6 foe: the two
    // share its 50 x 6 / 7 = 42 points, 21 each, which takes the lead from 8
    // to 29, past level 3's 27.
    auto run = Run(keys, kShiftSaveAt + kSaveFrames, 16,
                   {"--give-critter", "6", "2", "--give-critter", "1", "12", "--wild-battle", "7", "6", "0"});
    ExpectEnded(*run, "the wild battle with a shift");
    const int lead = ExpectScreen(*run, "the send-out", kLead, kBattleFrom, kShiftAt);
    const int second = ExpectScreen(*run, "the shift", All("the second creature in the lead's place", {kCreature, Not(kLead)}),
                                    lead, kHitAt);
    const int banner = ExpectScreen(*run, "the level-up off the field", kBanner, second, kShiftSaveAt);
    if (banner >= 0)
    {
        // The banner slides in from the right: its text is drawn once it is
        // in place.
        const int still = ExpectScreen(*run, "the banner's text",
                                       {"the new level on the banner", [](const Shot &shot) { return BannerShows(shot, kThree); }},
                                       banner, banner + 200);
        if (still >= 0)
        {
            EXPECT_FALSE(BannerShows(*run->ShotAt(still), kTwo)) << "the banner shows the old level";
        }
    }
    EXPECT_EQ(run->FirstFrame(kBanner, kBattleFrom, second), -1) << "a banner before any experience";

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << run->output;
    ASSERT_EQ(saved.party.size(), 2u);
    EXPECT_EQ(saved.party[0].exp, 8u + 50u * 6 / 7 / 2);
    EXPECT_EQ(saved.party[0].level, 3) << "the lead did not gain its level off the field";
}

}   // namespace

// The battle met in the route's tall grass: a condition move poisons the
// foe, which pulses in the poison's colour as the poison hurts it; the foe
// faints, the player's low-level creature gains a level and its window
// shows the new stats, and the field comes back where the walk stopped.
namespace {

const Screen kGrassFoe = In("the wild creature", 0x40a040, 300, kFoeArea);
const Screen kRoute = Showing("the route's grass", 0xa8e070, 8000);
// The foe blended toward purple (red and blue above green) where its fur
// is, its own green gone: the poison's animation (a hit's white flash keeps
// the channels level).
const Screen kFoePurpled = {"the foe pulsing in the poison's purple", [](const Shot &shot) {
                                if (In("", 0x40a040, 1, kFoeArea).shows(shot))
                                    return false;
                                int n = 0;
                                for (int y = kFoeArea[1]; y < kFoeArea[3]; y++)
                                    for (int x = kFoeArea[0]; x < kFoeArea[2]; x++)
                                    {
                                        const u32 p = shot.at(x, y);
                                        const u8 *c = (const u8 *)&p;   // RGBA in memory
                                        n += c[0] > c[1] + 8 && c[2] > c[1] + 8;
                                    }
                                return n >= 300;
                            }};
// The level-up window above the message box at the right, with its text.
const Screen kLevelUpWindow = All("the level-up window", {Showing("its paper", 0xe8e8f0, 3000, 150, 60, 240, 110),
                                                          Showing("its stats", 0x383838, 150, 150, 60, 240, 110)});
// The healthbox's poison icon: the game's own colour for it.
constexpr int kFoeHealthbox[4] = {0, 0, 120, 64};
const Screen kPoisonIcon = In("the poison's icon on the foe's healthbox", 0xc060c0, 60, kFoeHealthbox);

// The first turn: A on FIGHT, right to the second move (the poison) and A;
// each later turn A on FIGHT, left to the first move (a plain hit) and A;
// A also moves the messages on.
constexpr int kGrassAppeared = 9720, kGrassFight = 10000;
constexpr int kGrassTurnsUntil = kGrassFight + 240 + 55 * 120;
constexpr int kGrassSaveAt = kGrassTurnsUntil + 400;

TEST_F(WildBattleRoad, InTheGrassTheFoeIsPoisonedFaintsAndTheFieldComesBackWhereTheWalkStopped)
{
    Keys keys = IntoTheRouteGrass();
    keys.At(kGrassAppeared).Press("A");
    keys.At(kGrassFight).Press("A", 2, 58).Press("RIGHT", 2, 58).Press("A", 2, 118);
    for (int i = 0; i < 55; i++)
        keys.Press("A", 2, 38).Press("LEFT", 2, 38).Press("A", 2, 38);
    SaveFromTheStartMenu(keys, kGrassSaveAt, 2);   // bag, player, save
    auto run = Run(keys, kGrassSaveAt + kSaveFrames, 16, {"--give-critter", "6", "2"});
    ExpectEnded(*run, "the wild battle in the grass");
    const int foe = ExpectScreen(*run, "the grass walk", kGrassFoe, kGrassBattle, kGrassFight);
    // The poison move's animation tints the foe in the poison's purple;
    // then the poison's icon shows on the foe's healthbox, and the poison's
    // own animation tints the foe again as the poison hurts it.
    const Screen purple = In("the foe in the poison's purple", 0x6b3994, 300, kFoeArea);
    const int move = ExpectScreen(*run, "the poison move", purple, foe, kGrassTurnsUntil);
    EXPECT_FALSE(kPoisonIcon.shows(*run->ShotAt(foe))) << "the foe's healthbox shows a condition before the move";
    const int icon = ExpectScreen(*run, "the poison's icon", kPoisonIcon, move, kGrassTurnsUntil);
    if (icon >= 0)
        ExpectScreen(*run, "the poison's hurt", kFoePurpled, icon, kGrassTurnsUntil);
    // The level-up window beside the message: its stats in dark text.
    const int levelUp = ExpectScreen(*run, "the level-up", kLevelUpWindow, foe, kGrassSaveAt);
    ExpectScreen(*run, "the battle's end", kRoute, levelUp, kGrassSaveAt);

    const RoadSave saved = ReadSave(SavePath());
    ASSERT_TRUE(saved.loaded) << "the grass battle's save wrote no valid save\n"
                              << run->output;
    EXPECT_EQ(std::make_pair(saved.mapGroup, saved.mapNum), std::make_pair(3, 1)) << "the save is not on the route";
    EXPECT_EQ(std::make_pair(saved.x, saved.y), std::make_pair(kGrassX, kGrassY)) << "not where the walk stopped";
    ASSERT_EQ(saved.party.size(), 1u);
    // The level-2 creature (8 points, the cube of its level) gains the
    // wild level-3 foe's yield of 64 x 3 / 7 = 27 and reaches level 3 at 27.
    EXPECT_EQ(saved.party[0].exp, 8u + 64u * 3 / 7);
    EXPECT_EQ(saved.party[0].level, 3) << "no level-up";
    EXPECT_GT(saved.party[0].hp, 0);
    EXPECT_TRUE(saved.Seen(1));
}

}   // namespace
