// The development cartridge's battle content in battles run through the
// scene harness: a wild battle starts and shows both creatures, a hit deals
// damage in the formula's range, a status move sets its condition, the foe
// faints and gives experience, a ball catches, and the route's trainer
// sends out its second creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_scripts.h"
#include "battle_anim/battle_anim.h"
#include "critter/critter_gfx.h"
#include "party/critter_icons.h"
#include "bag_choice_support.h"
#include "battle_choice_keys.h"
#include "battle_content.h"
#include "battle_strings.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "devcart.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "item/item.h"
#include "item/money.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/save_blocks.h"

namespace {

using battle_world::BattleSetup;
using battle_world::Choice;
using battle_world::Report;

constexpr u16 kMosskip = 1;
constexpr u16 kBurrowee = 7;
constexpr u16 kMoveBump = 1;
constexpr u16 kMoveNumbDust = 8;
constexpr u16 kMoveHeadlong = 19;
constexpr u16 kMasterBall = 1;

class DevcartBattle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        gCritterStoragePtr = &gCritterStorage;
        memcpy(gSaveBlock2.playerName, "\xC8\xBB\xC3\xFF\0\0\0\0", 8);
        for (int i = 0; i < 32; i++)
            gBitTable[i] = 1u << i;
        DevcartInstallFrontend(DEVCART_KESTREL);
        DevcartInstallBattle(DEVCART_KESTREL);
        orvane_test::FillSpriteGameData();
    }

    static Critter Make(u16 species, u8 level, std::vector<u16> moves)
    {
        Critter c = {};
        CreateCritter(&c, species, level, 31, TRUE, 0x100u + species, OT_ID_PLAYER_ID, 0);
        for (u8 slot = 0; slot < 4; slot++)
            SetCritterMoveSlot(&c, slot < moves.size() ? moves[slot] : 0, slot);
        return c;
    }

    static std::string Dump(const Report &r)
    {
        std::string out;
        for (const battle_world::Message &m : r.messages)
        {
            out += std::to_string(m.frame) + " " + std::to_string(m.stringId) + ": ";
            for (char c : m.text)
            {
                u8 b = (u8)c;
                out += b >= 0xBB && b <= 0xD4   ? (char)('A' + b - 0xBB)
                       : b >= 0xD5 && b <= 0xEE ? (char)('a' + b - 0xD5)
                       : b == 0                 ? ' '
                                                : '.';
            }
            out += "\n";
        }
        return out;
    }
};

// Installing again gives the same bytes: no state of one install leaks into
// the next (the generator's image must not depend on what ran before).
TEST_F(DevcartBattle, InstallIsTheSameEveryTime)
{
    auto snapshot = [] {
        std::vector<u8> bytes;
        auto add = [&bytes](const void *object, size_t size) {
            const u8 *p = static_cast<const u8 *>(object);
            bytes.insert(bytes.end(), p, p + size);
        };
        add(gBattleScriptsForMoveEffects, sizeof(gBattleScriptsForMoveEffects));
        add(BattleScript_EffectHit, BATTLE_SCRIPT_CAPACITY);
        add(BattleScript_LevelUp, BATTLE_SCRIPT_CAPACITY);
        add(gBattleStringIdTables, sizeof(gBattleStringIdTables));
        add(gBattleStringsTable, sizeof(gBattleStringsTable));
        add(gBattleAnimScripts, sizeof(gBattleAnimScripts));
        add(gCritterFrontPicData, 0x8000);
        add(gCritterIconTable, sizeof(gCritterIconTable));
        add(gLevelUpLearnsetLists, 0x400);
        return bytes;
    };
    std::vector<u8> first = snapshot();
    DevcartInstallBattle(DEVCART_LINNET);
    DevcartInstallBattle(DEVCART_KESTREL);
    EXPECT_TRUE(first == snapshot());
}

// Pixels of the colour in the box [x0, x1) x [y0, y1) of the frame.
int CountColour(const orvane_test::SceneFrame &frame, u16 colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += frame.Pixel(x, y) == PcColorToPixel(colour);
    return n;
}

// Runs a wild battle of MOSSKIP against BURROWEE for 700 frames with no
// key held: the intro is over and the player is asked what to do.
orvane_test::SceneFrame WildBattleAtTheMenu(const Critter &mine, const Critter &foe)
{
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = mine;
    CalculatePlayerPartyCount();
    ZeroEnemyPartyCritters();
    gEnemyParty[0] = foe;
    gBattleTypeFlags = 0;
    orvane_test::SceneOptions scene;
    scene.callback2 = [] {
        gMain.savedCallback = battle_world::CB2_BattleEnded;
        SetMainCallback2(CB2_InitBattle);
        gMain.callback2();
    };
    scene.frames = 700;
    std::vector<orvane_test::SceneFrame> frames = orvane_test::RunScene(scene);
    quit_requested = 0;
    return frames.empty() ? orvane_test::SceneFrame{} : frames.back();
}

const u16 kFoeBody = devcart_battle::Rgb(0xA0, 0x80, 0x58);
const u16 kMineBody = devcart_battle::Rgb(0x40, 0xA0, 0x40);

// A wild battle starts and shows the foe from the front at the top right, in
// its body colour.
TEST_F(DevcartBattle, WildBattleShowsTheFoe)
{
    orvane_test::SceneFrame shown = WildBattleAtTheMenu(Make(kMosskip, 10, {kMoveBump}), Make(kBurrowee, 3, {kMoveBump}));
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_GT(CountColour(shown, kFoeBody, 136, 0, 216, 80), 200);
    EXPECT_EQ(CountColour(shown, kFoeBody, 0, 40, 120, 160), 0);
}

// The player's creature from behind at the bottom left, after the trainer's
// send-out.
TEST_F(DevcartBattle, WildBattleShowsThePlayersCreature)
{
    orvane_test::SceneFrame shown = WildBattleAtTheMenu(Make(kMosskip, 10, {kMoveBump}), Make(kBurrowee, 3, {kMoveBump}));
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_GT(CountColour(shown, kMineBody, 32, 40, 112, 120), 200);
}

TEST_F(DevcartBattle, WildBattleHitFaintsTheFoeAndGivesExperience)
{
    BattleSetup setup;
    setup.playerParty = {Make(kMosskip, 12, {kMoveHeadlong, kMoveBump})};
    setup.enemyParty = {Make(kBurrowee, 2, {kMoveBump})};
    setup.choices = {Choice{}};
    u32 expBefore = GetCritterData3(&setup.playerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr);
    Report r = battle_world::RunBattle(setup, 3000);
    EXPECT_TRUE(r.handedBack) << Dump(r);
    EXPECT_EQ(r.outcome, B_OUTCOME_WON) << Dump(r);
    u32 expAfter = GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr);
    EXPECT_GT(expAfter, expBefore) << Dump(r);
}

// One hit of a plain move: the foe loses HP inside the damage formula's
// range (the random factor 85-100%, doubled for a critical hit).
TEST_F(DevcartBattle, PlainHitDamageLiesInTheFormulasRange)
{
    BattleSetup setup;
    Critter mine = Make(kMosskip, 20, {kMoveBump});
    Critter foe = Make(kBurrowee, 12, {kMoveBump});
    setup.playerParty = {mine};
    setup.enemyParty = {foe};
    setup.choices = {Choice{}};
    Report r = battle_world::RunBattle(setup, 900);
    u16 start = (u16)GetCritterData3(&foe, CRITTER_FIELD_MAX_HP, nullptr);
    u16 lowest = start;
    for (const std::vector<u16> &hp : r.battleHp)
        if (hp[1] != 0 && hp[1] < lowest)
            lowest = hp[1];
    ASSERT_LT(lowest, start) << Dump(r);
    s32 dealt = start - lowest;
    s32 attack = (s32)GetCritterData3(&mine, CRITTER_FIELD_ATTACK, nullptr);
    s32 defense = (s32)GetCritterData3(&foe, CRITTER_FIELD_DEFENSE, nullptr);
    s32 base = (2 * 20 / 5 + 2) * 40 * attack / defense / 50 + 2;
    bool plain = dealt >= base * 85 / 100 && dealt <= base;
    bool critical = dealt >= base * 2 * 85 / 100 && dealt <= base * 2;
    EXPECT_TRUE(plain || critical) << "dealt " << dealt << ", base " << base << "\n"
                                   << Dump(r);
}

// The status move numbs the foe: its condition is set and the message says so.
TEST_F(DevcartBattle, StatusMoveSetsItsCondition)
{
    BattleSetup setup;
    setup.playerParty = {Make(kMosskip, 20, {kMoveNumbDust})};
    setup.enemyParty = {Make(kBurrowee, 20, {kMoveBump})};
    setup.choices = {Choice{}, Choice{}, Choice{}, Choice{}};
    bool numbed = false;
    setup.observer = [&numbed](int) {
        if (gBattleCritters[1].status1 & STATUS1_PARALYSIS)
            numbed = true;
    };
    Report r = battle_world::RunBattle(setup, 2500);
    EXPECT_TRUE(numbed) << Dump(r);
    EXPECT_TRUE(std::any_of(r.messages.begin(), r.messages.end(),
                            [](const battle_world::Message &m) { return m.stringId == devcart_battle::STR_WAS_PARALYZED; }))
        << Dump(r);
}

// A ball chosen in the bag and thrown at a wild creature catches it: the
// outcome says so and the creature joins the party. The ball's item record
// is the world content's; the test gives it its own. The species is in the
// index already (its page is the index screen's), and B declines the
// nickname.
TEST_F(DevcartBattle, BallCatchesTheWildCreature)
{
    Item &record = gItems[kMasterBall];
    record = Item{};
    record.itemId = kMasterBall;
    record.pocket = POCKET_CRITTER_BALLS;
    record.battleUsage = 2;
    devcart_battle::PutText(record.name, "SURE BALL", "the ball");
    SetBagPocketsPointers();
    ClearBag();
    BattleSetup setup;
    setup.playerParty = {Make(kMosskip, 10, {kMoveBump})};
    setup.enemyParty = {Make(kBurrowee, 3, {kMoveBump})};
    Choice ball;
    ball.action = B_ACTION_USE_ITEM;
    ball.item = kMasterBall;
    setup.choices = {ball};
    GetSetCritterdexFlag(kBurrowee, FLAG_SET_SEEN);
    GetSetCritterdexFlag(kBurrowee, FLAG_SET_CAUGHT);
    setup.heldKeys.assign(3000, 0);
    for (size_t f = 1000; f < setup.heldKeys.size(); f += 8)
        setup.heldKeys[f] = B_BUTTON;
    // The choice keys open the bag; the ball is put in it and chosen there.
    bool bagShown = false;
    setup.observer = [&bagShown](int) {
        if (!bag_choice::InBag())
            return;
        bagShown = true;
        bag_choice::gChoice = kMasterBall;
        if (!CheckBagHasItem(kMasterBall, 1))
            AddBagItem(kMasterBall, 1);
    };
    Report r = battle_world::RunBattle(setup, 3000);
    EXPECT_TRUE(bagShown);
    EXPECT_TRUE(r.handedBack) << Dump(r);
    EXPECT_EQ(r.outcome, B_OUTCOME_CAUGHT) << Dump(r);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), kBurrowee) << Dump(r);
}

// The route's trainer sends out its second creature once the first faints,
// and the battle is won.
TEST_F(DevcartBattle, RouteTrainerSwitchesToItsSecondCreature)
{
    BattleSetup setup;
    setup.playerParty = {Make(kMosskip, 40, {kMoveHeadlong})};
    setup.trainer = devcart_battle::DEVCART_ROUTE_TRAINER;
    setup.battleType = BATTLE_TYPE_TRAINER;
    setup.choices = {Choice{}, Choice{}, Choice{}, Choice{}};
    bool second = false;
    setup.observer = [&second](int) {
        if (gBattleCritters[1].species == 5 && gBattleCritters[1].hp != 0)
            second = true;
    };
    Report r = battle_world::RunBattle(setup, 5000);
    EXPECT_TRUE(second) << Dump(r);
    EXPECT_TRUE(r.handedBack) << Dump(r);
    EXPECT_EQ(r.outcome, B_OUTCOME_WON) << Dump(r);
    // The prize: four times the last creature's level (6) times the class's
    // rate (8).
    EXPECT_EQ(GetMoney(&gSaveBlock1.money), 4u * 6 * 8) << Dump(r);
}

}   // namespace
