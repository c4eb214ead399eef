// Two games battle each other over the test server's relay: both continue
// their saves into the field and join with --net-autojoin; one asks the
// other for a single battle with --net-request 1, the other accepts with
// --net-accept, both link up and start the link battle, each commanding its
// own creature and showing the other's through the link opponent's
// controller. One game runs from the battle in its first turn: one game
// wins, the other loses, and each save gains its record against the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle_world.h"
#include "boot_road_cartridge.h"
#include "online_road.h"
#include "overworld/overworld.h"
#include "script/script_asm.h"
#include "system/save.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

constexpr u16 kMoveTackle = 33;
constexpr u8 kStatBattlesWon = 23;
constexpr u8 kStatBattlesLost = 24;

// Continue from the title: A on it, A on Continue.
std::string ContinueKeys(int title)
{
    return std::to_string(title + 76) + " A 2\n" + std::to_string(title + 276) + " A 2\n";
}

// From the link-up on, the keys of a whole battle turn, repeated: the runner
// moves the action cursor to the lower right entry and takes it; the other
// takes the first action and the first move. A also ends each message.
std::string BattleKeys(int title, bool runs)
{
    std::string keys;
    for (int at = 700; at < 3000; at += 40)
    {
        if (runs)
        {
            keys += std::to_string(title + at) + " RIGHT 2\n";
            keys += std::to_string(title + at + 10) + " DOWN 2\n";
        }
        keys += std::to_string(title + at + 20) + " A 2\n";
    }
    return keys;
}
constexpr int kBattleDone = 4000;

// Gives each save's creatures a move with points, so the game that stays can
// choose it.
void GiveMoves(const std::string &save)
{
    const std::string bytes = ReadFile(save);
    memcpy(gPcFlash, bytes.data(), std::min(bytes.size(), sizeof(gPcFlash)));
    PlaceSaveBlocksAtOffsetZero();
    CheckForFlashMemory();
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    ZeroPlayerPartyCritters();
    for (int i = 0; i < gSaveBlock1Ptr->playerPartyCount && i < PARTY_SIZE; i++)
    {
        gPlayerParty[i] = gSaveBlock1Ptr->playerParty[i];
        u16 move = kMoveTackle;
        u8 pp = 30;
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_MOVE1, &move);
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_PP1, &pp);
    }
    gPlayerPartyCount = gSaveBlock1Ptr->playerPartyCount;
    MakeFlashImage(FlashImage::kValid);
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    WriteFile(save, std::string((const char *)gPcFlash, sizeof(gPcFlash)));
}

struct BattleRecord
{
    bool loaded = false;
    std::vector<u8> name;   // the first record's name
    u16 wins = 0, losses = 0, draws = 0;
    u32 won = 0, lost = 0;   // the game's statistics
};

BattleRecord ReadBattleRecord(const std::string &save)
{
    BattleRecord record;
    record.loaded = ReadSavedGame(save).loaded;
    const LinkBattleRecord &first = gSaveBlock2Ptr->linkBattleRecords.entries[0];
    record.name.assign(first.name, first.name + sizeof(first.name));
    record.wins = first.wins;
    record.losses = first.losses;
    record.draws = first.draws;
    record.won = GetGameStat(kStatBattlesWon);
    record.lost = GetGameStat(kStatBattlesLost);
    return record;
}

std::vector<u8> GameName(const std::string &ascii)
{
    std::vector<u8> name(PLAYER_NAME_LENGTH + 1, 0xFF);
    for (size_t i = 0; i < ascii.size() && i < PLAYER_NAME_LENGTH; i++)
        name[i] = ScriptAsmGameChar(ascii[i]);
    return name;
}

// The battle's content the cartridge carries: the closing script of a link
// battle, which ends the link battle on both games (written without jumps, as
// the cartridge keeps no address of this process).
std::vector<std::pair<std::string, std::string>> BattleObjects()
{
    battle_world::AssembleBattleScript(BattleScript_LinkBattleWonOrLost, "link battle won or lost", [](ScriptAsm *a) {
        BS_endlinkbattle(a);
        BS_waitmessage(a, 64);
        BS_end2(a);
    });
    return {{"BattleScript_LinkBattleWonOrLost",
             std::string((const char *)BattleScript_LinkBattleWonOrLost, BATTLE_SCRIPT_CAPACITY)}};
}

}   // namespace

TEST(OnlineBattleRoadTest, OneGameRunsTheOtherWinsAndBothSavesKeepTheRecord)
{
    HideDisplay();
    TempDir dir;
    OnlineServer server;
    OnlineRoad road(dir);
    road.extraObjects = BattleObjects();
    const std::vector<std::string> names = {"AMY", "BIRCH"};
    ASSERT_EQ(road.Make(server, names, {{25}, {27}}), "");
    for (const OnlineRoadGame &game : road.Games())
        GiveMoves(game.save);
    const std::vector<std::string> shots = {dir.file("shots_a"), dir.file("shots_b")};
    for (const std::string &folder : shots)
        std::filesystem::create_directories(folder);
    const int title = road.TitleFrame();
    ASSERT_GT(title, 0);
    std::vector<ProcessResult> runs;
    std::atomic<bool> done{false};
    // RunBoth gives both games the same keys; the runner's cursor moves come
    // through a second key script of its own, whose presses add to them.
    const std::string runnerKeys = dir.file("runner_keys.txt");
    WriteFile(runnerKeys, BattleKeys(title, true));
    std::thread games([&] {
        runs = road.RunBoth(title + kBattleDone, ContinueKeys(title) + BattleKeys(title, false),
                            {{"--net-autojoin", "--net-request", "1", "--input", runnerKeys, "--shots", "20", shots[0]},
                             {"--net-autojoin", "--net-accept", "--shots", "20", shots[1]}});
        done = true;
    });
    while (!done)
    {
        server.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    games.join();
    ASSERT_EQ(runs.size(), 2u);
    for (size_t i = 0; i < 2; i++)
    {
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].output;
        EXPECT_EQ(runs[i].output.find("the link is closed"), std::string::npos) << runs[i].output;
        EXPECT_FALSE(std::filesystem::exists(road.Games()[i].data + "/linkerr.log")) << names[i];
    }
    // The runner lost, the other won; each save names the other.
    for (size_t i = 0; i < 2; i++)
    {
        SCOPED_TRACE(names[i]);
        const BattleRecord record = ReadBattleRecord(road.Games()[i].save);
        EXPECT_TRUE(record.loaded);
        EXPECT_EQ(record.name, GameName(names[1 - i]));
        const bool won = i == 1;
        EXPECT_EQ(record.wins, won ? 1 : 0);
        EXPECT_EQ(record.losses, won ? 0 : 1);
        EXPECT_EQ(record.draws, 0);
        EXPECT_EQ(record.won, won ? 1u : 0u);
        EXPECT_EQ(record.lost, won ? 0u : 1u);
    }
}
