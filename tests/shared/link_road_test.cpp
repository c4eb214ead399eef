// Two games on the development cartridge over the test server's relay, as
// players see them: one new game is saved in the home, and each game
// continues a copy of it under a name of its own, is given its creatures and
// joins with --net-autojoin. One pair trades: each offers its first creature
// in the trade menu, the trade scene shows the picture of the one sent and
// then of the one received, and each save ends with the other's creature.
// The other pair fights a link battle: both take FIGHT and their first move
// every turn until one side faints; in both games the hits flash their
// targets and both HP bars fall, and each save gains its record of the other.
// The pairs run at once, each with its own relay, as the games are paced.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link_battle_record.h"
#include "online_road.h"
#include "overworld/overworld.h"
#include "road.h"
#include "script/script_asm.h"
#include "system/save_blocks.h"
#include "test_support.h"

using namespace orvane_test;
using namespace orvane_road;

namespace {

// --- What the players see ---

constexpr int kShotEvery = 8;

// The sources' colours (tools/devcart/battle): each creature's main colour.
constexpr u32 kMosskip = 0x40a040, kFlintail = 0xd85028;
constexpr u16 kMosskipSpecies = 1, kFlintailSpecies = 2, kDrippupSpecies = 3, kCragnubSpecies = 5;

// A creature's picture in the trade scene: far more of its colour than its
// icon in the trade menu shows.
Screen Picture(const char *name, u32 rgb)
{
    return Showing(std::string(name) + "'s picture", rgb, 1000);
}

// The battle screen: the foe above right with its healthbox above left, the
// player's creature below left with its healthbox below right. Each HP bar
// is 48 pixels by two rows of green when full.
constexpr int kFoeArea[4] = {150, 0, 240, 80};
constexpr int kPlayerArea[4] = {40, 50, 120, 112};
constexpr int kFoeBar[4] = {48, 30, 104, 37};
constexpr int kPlayerBar[4] = {170, 88, 226, 95};
constexpr u32 kBarGreen = 0x48d070;
constexpr int kFullBar = 96;

// A bar that shows green, but less than when full.
Screen Fallen(const std::string &name, const int (&area)[4])
{
    const u32 green = Rgb(kBarGreen);
    return {name, [=](const Shot &shot) {
                const int n = Count(shot, green, area[0], area[1], area[2], area[3]);
                return n > 0 && n < kFullBar;
            }};
}

// A creature hit: the animation flashes it away while its healthbox stays.
Screen Flashed(const std::string &name, u32 rgb, const int (&area)[4], const int (&bar)[4])
{
    return All(name, {Not(In(name, rgb, 1, area)), In("its healthbox", kBarGreen, 1, bar)});
}

// --- The keys ---

// Continue from the title: A on it, A on CONTINUE, A once more.
constexpr const char *kContinueKeys = "1900 A 2\n2000 A 2\n2100 A 2\n";
// The trade menu opens some 1,400 frames after the field (later on a loaded
// machine, the games being paced): offer the first creature (A, down to the
// menu's second entry, A), then yes to the question once both have chosen.
// The trade scene and the linked saves end some 2,500 frames later.
constexpr const char *kTradeKeys = "4300 A 2\n4330 DOWN 2\n4360 A 2\n4700 A 2\n";
constexpr int kTradeFrom = 4360;
constexpr int kTradeFrames = 8000;
// The link battle starts some 1,000 frames after the field and its first
// turn some 1,000 later: from the field on, A every 40 frames takes FIGHT
// and the first move each turn and ends the messages. A turn takes some
// 1,000 frames, the games waiting for each other; the battle ends in three
// or four, a critical hit being no knock-out.
constexpr int kBattleFrom = 2300, kBattleKeysUntil = 9000;
constexpr int kBattleFrames = 9600;

// --- The saves ---

std::vector<u16> Species(const RoadSave &saved)
{
    std::vector<u16> species;
    for (const RoadCritter &c : saved.party)
        species.push_back(c.species);
    return species;
}

// A pair of games on a relay of its own.
struct Pair
{
    const char *what = "";   // the road, for messages
    std::vector<std::string> names;
    const char *kind = "";   // what --net-request asks for
    std::vector<std::vector<std::string>> critters;
    std::string keys;
    int frames = 0;
    std::unique_ptr<OnlineServer> server = std::make_unique<OnlineServer>();
    std::unique_ptr<OnlineRoad> road;
    std::vector<ProcessResult> runs;
    std::vector<std::unique_ptr<RoadRun>> shots;
};

class OnlineRoadDevcart : public DevcartRoad
{
};

}   // namespace

TEST_F(OnlineRoadDevcart, TwoGamesTradeAndFightALinkBattleOverTheRelay)
{
    // One new game saved in the home: every game's save is made from it.
    Keys newGame = ThroughANewGame();
    SaveFromTheStartMenu(newGame, kNewGameDone + 300, 2);   // bag, player, save
    auto made = Run(newGame, kNewGameDone + 300 + kSaveFrames, 600);
    ExpectEnded(*made, "the new game");
    ASSERT_TRUE(ReadSave(SavePath()).loaded) << "the new game wrote no save\n"
                                             << made->output;

    std::vector<Pair> pairs(2);
    Pair &trade = pairs[0];
    trade.what = "the trade";
    trade.names = {"AMY", "BIRCH"};
    trade.kind = "3";
    trade.critters = {{"--give-critter", std::to_string(kMosskipSpecies), "5", "--give-critter",
                       std::to_string(kDrippupSpecies), "5"},
                      {"--give-critter", std::to_string(kFlintailSpecies), "5", "--give-critter",
                       std::to_string(kCragnubSpecies), "5"}};
    trade.keys = kTradeKeys;
    trade.frames = kTradeFrames;
    // The stronger creature, the faster one, wins, hit back before.
    Pair &battle = pairs[1];
    battle.what = "the link battle";
    battle.names = {"CARA", "DEV"};
    battle.kind = "1";
    battle.critters = {{"--give-critter", std::to_string(kMosskipSpecies), "8"},
                       {"--give-critter", std::to_string(kFlintailSpecies), "5"}};
    battle.frames = kBattleFrames;
    for (int at = kBattleFrom; at < kBattleKeysUntil; at += 40)
        battle.keys += std::to_string(at) + " A 2\n";

    std::vector<std::thread> games;
    std::atomic<size_t> running{pairs.size()};
    for (Pair &pair : pairs)
    {
        pair.road = std::make_unique<OnlineRoad>(dir);
        pair.road->devcartSave = SavePath();
        ASSERT_EQ(pair.road->Make(*pair.server, pair.names), "");
        std::vector<std::vector<std::string>> options;
        for (size_t i = 0; i < 2; i++)
        {
            const std::string shots = dir.file("shots_" + pair.names[i]);
            std::filesystem::create_directories(shots);
            pair.shots.push_back(std::make_unique<RoadRun>(shots, kShotEvery, pair.frames));
            std::vector<std::string> o = {"--net-autojoin"};
            if (i == 0)
                o.insert(o.end(), {"--net-request", pair.kind});
            else
                o.push_back("--net-accept");
            o.insert(o.end(), pair.critters[i].begin(), pair.critters[i].end());
            o.insert(o.end(), {"--shots", std::to_string(kShotEvery), shots});
            options.push_back(o);
        }
        games.emplace_back([&pair, &running, options] {
            pair.runs = pair.road->RunBoth(pair.frames, kContinueKeys + pair.keys, options);
            running--;
        });
    }
    while (running > 0)
    {
        for (Pair &pair : pairs)
            pair.server->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread &t : games)
        t.join();

    for (Pair &pair : pairs)
        for (size_t i = 0; i < 2; i++)
        {
            SCOPED_TRACE(std::string(pair.what) + ", " + pair.names[i] + "'s game: " + pair.runs[i].output);
            EXPECT_EQ(pair.runs[i].exitCode, 0);
            EXPECT_EQ(pair.runs[i].output.find("the link is closed"), std::string::npos);
            EXPECT_EQ(pair.runs[i].output.find("link session broke"), std::string::npos);
            EXPECT_EQ(pair.runs[i].output.find("give-creature request refused"), std::string::npos);
        }

    // The trade: each game's scene shows the creature it sends, then the one
    // it gets; the first creatures changed places, the second stayed.
    const u32 sent[2] = {kMosskip, kFlintail};
    const std::vector<u16> traded[2] = {{kFlintailSpecies, kDrippupSpecies}, {kMosskipSpecies, kCragnubSpecies}};
    for (size_t i = 0; i < 2; i++)
    {
        SCOPED_TRACE("the trade, " + trade.names[i] + "'s game");
        const RoadRun &run = *trade.shots[i];
        const int out = ExpectScreen(run, "the trade scene", Picture("the creature sent", sent[i]), kTradeFrom,
                                     run.Frames());
        if (out >= 0)
            ExpectScreen(run, "the trade scene", Picture("the creature received", sent[1 - i]), out, run.Frames());
        const RoadSave saved = ReadSave(trade.road->Games()[i].save);
        ASSERT_TRUE(saved.loaded) << "no save after the trade";
        EXPECT_GT(saved.counter, 0u);
        EXPECT_EQ(Species(saved), traded[i]) << "the party after the trade";
    }

    // The link battle: in each game the foe is hit (it flashes and its bar
    // falls) and so is the player's creature; the stronger one won.
    const u32 own[2] = {kMosskip, kFlintail};
    for (size_t i = 0; i < 2; i++)
    {
        SCOPED_TRACE("the link battle, " + battle.names[i] + "'s game");
        const RoadRun &run = *battle.shots[i];
        const Screen fullBars = All("both full HP bars", {In("the foe's bar", kBarGreen, kFullBar, kFoeBar),
                                                          In("the player's bar", kBarGreen, kFullBar, kPlayerBar)});
        const int start = ExpectScreen(run, "the battle's first turn", fullBars, kBattleFrom, run.Frames());
        if (start < 0)
            continue;
        ExpectScreen(run, "a hit on the foe", Flashed("the foe", own[1 - i], kFoeArea, kFoeBar), start, run.Frames());
        ExpectScreen(run, "a hit on the player's creature",
                     Flashed("the player's creature", own[i], kPlayerArea, kPlayerBar), start, run.Frames());
        ExpectScreen(run, "the foe's HP bar", Fallen("the foe's fallen HP bar", kFoeBar), start, run.Frames());
        ExpectScreen(run, "the player's HP bar", Fallen("the player's fallen HP bar", kPlayerBar), start,
                     run.Frames());

        ASSERT_TRUE(ReadSave(battle.road->Games()[i].save).loaded) << "no save after the battle";
        const BattleRecord record = SavedBattleRecord();
        const bool won = i == 0;
        EXPECT_EQ(record.name, GameName(battle.names[1 - i])) << "the record names the other player";
        EXPECT_EQ(record.wins, won ? 1 : 0);
        EXPECT_EQ(record.losses, won ? 0 : 1);
        EXPECT_EQ(record.draws, 0);
        EXPECT_EQ(record.won, won ? 1u : 0u);
        EXPECT_EQ(record.lost, won ? 0u : 1u);
    }
    // A broken road keeps the games' folders, captures and saves for a look.
    if (HasFailure())
    {
        const std::string kept = BuildDir() + "/road-failures/link-road-games";
        std::error_code ec;
        std::filesystem::remove_all(kept, ec);
        std::filesystem::copy(dir.path(), kept, std::filesystem::copy_options::recursive, ec);
        printf("the games' folders are kept in %s\n", kept.c_str());
    }
}
