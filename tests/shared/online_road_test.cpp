// Two games online together through the runner: both continue their saves
// into the field, join the test server with --net-autojoin under their
// saved names and are on it at the same time, so each is sent the other;
// each shows the other's --net-chat line; then one asks the other for a
// trade with --net-request 3, the other accepts with --net-accept, both
// link up over the relay, open the trade menu, trade their first creatures
// and save: each save read back holds the other's creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "link/link.h"

#include "boot_road_cartridge.h"
#include "online_road.h"
#include "script/script_asm.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Continue from the title: A on it, A on Continue.
std::string ContinueKeys(int title)
{
    return std::to_string(title + 76) + " A 2\n" + std::to_string(title + 276) + " A 2\n";
}

// In the trade menu, which opens some 750 frames after the title (later on a
// loaded machine, the games being paced): offer the first creature (A, down
// to the menu's second entry, A), then yes to the question once both have
// chosen.
std::string TradeKeys(int title)
{
    std::string keys;
    for (auto [at, key] : std::vector<std::pair<int, const char *>>{{1400, "A"}, {1430, "DOWN"}, {1460, "A"}, {1800, "A"}})
        keys += std::to_string(title + at) + " " + key + " 2\n";
    return keys;
}
// Back in the trade menu after the trade and its linked saves.
constexpr int kTradeDone = 4100;

std::vector<u8> GameText(const std::string &ascii)
{
    std::vector<u8> text;
    for (char c : ascii)
        text.push_back(ScriptAsmGameChar(c));
    return text;
}

bool Contains(const std::vector<u8> &haystack, const std::vector<u8> &needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

} // namespace

TEST(OnlineRoadTest, BothGamesJoinChatAndTradeOverTheRelay)
{
    HideDisplay();
    TempDir dir;
    OnlineServer server;
    OnlineRoad road(dir);
    // Names and lines of different lengths tell the lines apart in the
    // road's one-dot font.
    const std::vector<std::string> names = {"AMY", "BIRCH"};
    const std::vector<std::string> lines = {"hi", "hello there"};
    ASSERT_EQ(road.Make(server, names, {{25, 26}, {27, 28}}), "");
    const std::vector<std::string> shots = {dir.file("shots_a"), dir.file("shots_b")};
    for (const std::string &folder : shots)
        std::filesystem::create_directories(folder);
    const int title = road.TitleFrame();
    ASSERT_GT(title, 0);
    // The server steps on this thread while the games run on theirs: what it
    // holds is read between its steps.
    std::vector<ProcessResult> runs;
    std::atomic<bool> done{false};
    std::thread games([&] {
        runs = road.RunBoth(title + kTradeDone, ContinueKeys(title) + TradeKeys(title),
                            {{"--net-autojoin", "--net-chat", lines[0], "--net-request", "3", "--shots", "20", shots[0]},
                             {"--net-autojoin", "--net-chat", lines[1], "--net-accept", "--shots", "20", shots[1]}});
        done = true;
    });
    std::set<std::string> joined;   // the names as bytes
    size_t together = 0;   // the most games on the server at once
    while (!done)
    {
        server.Step();
        size_t present = 0;
        for (const OnlineServer::Player &p : server.players)
            if (!p.peer)
            {
                joined.emplace(reinterpret_cast<const char *>(p.name), sizeof(p.name));
                present++;
            }
        together = std::max(together, present);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    games.join();
    ASSERT_EQ(runs.size(), 2u);
    for (const ProcessResult &run : runs)
    {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("the link is closed"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("link session broke"), std::string::npos) << run.output;
    }

    ASSERT_EQ(joined.size(), 2u) << runs[0].output << runs[1].output;
    for (const std::string &name : names)
        EXPECT_TRUE(std::any_of(joined.begin(), joined.end(),
                                [&](const std::string &n) { return Contains(std::vector<u8>(n.begin(), n.end()), GameText(name)); }))
            << name;
    EXPECT_EQ(together, 2u);

    // Each game's line reached the server, and each game's chat capture
    // shows the other's line under the other's name.
    size_t said = 0;
    for (const NetFrame &f : server.gameFrames)
        said += f.type == 0x42;
    EXPECT_EQ(said, 2u);
    for (size_t i = 0; i < 2; i++)
    {
        const size_t other = 1 - i;
        EXPECT_TRUE(OnlineRoad::ChatShowsLine(shots[i], (int)names[other].size(), (int)lines[other].size()))
            << names[i] << " does not show " << names[other] << "'s line";
    }

    // The request and its acceptance; then each game opens its link for the
    // link-up, closes it at the close barrier and opens it again for the
    // trade menu, whose party exchange sends link commands.
    std::vector<u8> opens;   // the link-open values in arrival order
    size_t requests = 0, accepts = 0, afterMenu = 0;
    for (const NetFrame &f : server.gameFrames)
    {
        if (f.type == 0x43 && f.payload.size() == 3 && f.payload[2] == 3)
            requests++;
        if (f.type == 0x44 && f.payload.size() == 3 && f.payload[2] == 1)
            accepts++;
        if (f.type == 0x47 && !f.payload.empty())
            opens.push_back(f.payload[0]);
        if (f.type == 0x45 && opens.size() >= 6)
            afterMenu++;
    }
    EXPECT_EQ(requests, 1u);
    EXPECT_EQ(accepts, 1u);
    ASSERT_GE(opens.size(), 6u);
    EXPECT_EQ(std::vector<u8>(opens.begin(), opens.begin() + 6), (std::vector<u8>{1, 1, 0, 0, 1, 1}));
    EXPECT_GT(afterMenu, 0u);

    // The first creatures changed places; the second stayed.
    const std::vector<std::vector<u32>> traded = {{27, 26}, {25, 28}};
    for (size_t i = 0; i < 2; i++)
    {
        const SavedGame saved = ReadSavedGame(road.Games()[i].save);
        EXPECT_TRUE(saved.loaded) << names[i];
        EXPECT_EQ(saved.party, traded[i]) << names[i];
    }
}




// The relay ends the session for both games at a point of the trade; or
// one game is killed while it writes its save. Wherever that happens, no
// creature is lost or doubled: each is in exactly one of the two saves.
TEST(OnlineRoadTest, ACutTradeLeavesEachCreatureInExactlyOneSave)
{
    HideDisplay();
    // The session's link: opened for the link-up (opens 1-2), closed and
    // opened again for the trade menu (3-6), whose party exchange follows;
    // closed and opened for the trade scene (7-10), which sends its blocks,
    // goes quiet through the animation, then saves in linked stages. The
    // games run at once: a run of its own for each cut would take minutes.
    enum class At
    {
        PartyExchange,   // ten commands into the trade menu's link
        Animation,       // the trade scene's link quiet for 1.5 s
        SectorWrites,    // a save file first changes: cut the session
        KillWriting,     // a save file first changes: kill that game
    };
    struct Cut
    {
        const char *during;
        At at;
        bool unchanged;   // neither save may hold the trade
    };
    const std::vector<Cut> cuts = {
        {"the party exchange", At::PartyExchange, true},
        {"the animation", At::Animation, true},
        {"the sector writes", At::SectorWrites, false},
        {"a game killed in its sector writes", At::KillWriting, false},
    };
    using Clock = std::chrono::steady_clock;
    struct Pair
    {
        TempDir dir;
        OnlineServer server;
        OnlineRoad road{dir};
        std::vector<ProcessResult> runs;
        std::atomic<bool> done{false};
        size_t seen = 0, opens = 0, commands = 0;
        Clock::time_point lastCommand;
        bool quiet = false, cut = false;
        int killed = -1;   // the game killed
        std::vector<std::string> saves;   // the save files as made
    };
    std::vector<std::unique_ptr<Pair>> pairs;
    for (size_t c = 0; c < cuts.size(); c++)
    {
        pairs.push_back(std::make_unique<Pair>());
        Pair &pair = *pairs.back();
        ASSERT_EQ(pair.road.Make(pair.server, {"AMY", "BIRCH"}, {{25, 26}, {27, 28}}), "");
        for (const OnlineRoadGame &game : pair.road.Games())
            pair.saves.push_back(ReadFile(game.save));
    }
    const int title = pairs[0]->road.TitleFrame();
    ASSERT_GT(title, 0);
    std::vector<std::thread> games;
    for (auto &pair : pairs)
        games.emplace_back([&pair, title] {
            pair->runs = pair->road.RunBothKillable(title + kTradeDone, ContinueKeys(title) + TradeKeys(title),
                                            {{"--net-autojoin", "--net-request", "3"}, {"--net-autojoin", "--net-accept"}});
            pair->done = true;
        });
    for (bool running = true; running;)
    {
        running = false;
        for (size_t c = 0; c < cuts.size(); c++)
        {
            Pair &pair = *pairs[c];
            running |= !pair.done;
            pair.server.Step();
            for (; pair.seen < pair.server.gameFrames.size(); pair.seen++)
            {
                const NetFrame &f = pair.server.gameFrames[pair.seen];
                pair.opens += f.type == 0x47;
                // A game with nothing to send keeps its link alive: that is
                // no command of the trade.
                const bool keepAlive = f.payload.size() >= 2 &&
                                       (u16)(f.payload[0] | f.payload[1] << 8) == LINKCMD_RELAY_KEEP_ALIVE;
                if (f.type == 0x45 && !keepAlive && pair.opens >= 6)
                {
                    pair.commands++;
                    pair.lastCommand = Clock::now();
                }
            }
            const bool inScene = pair.opens >= 10;
            if (inScene && pair.commands > 0 && Clock::now() - pair.lastCommand > std::chrono::milliseconds(1500))
                pair.quiet = true;
            int written = -1;
            for (size_t g = 0; g < 2 && inScene; g++)
                if (ReadFile(pair.road.Games()[g].save) != pair.saves[g])
                    written = (int)g;
            if (pair.cut)
                continue;
            bool cut = false;
            switch (cuts[c].at)
            {
            case At::PartyExchange:
                cut = pair.opens >= 6 && pair.commands >= 10;
                break;
            case At::Animation:
                cut = inScene && pair.quiet;
                break;
            case At::SectorWrites:
                cut = written >= 0;
                break;
            case At::KillWriting:
                if (written >= 0 && pair.road.Kill(written))
                {
                    cut = true;
                    pair.killed = written;
                }
                break;
            }
            if (cut && cuts[c].at != At::KillWriting)
                pair.server.EndSession();
            pair.cut = cut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread &game : games)
        game.join();
    for (size_t c = 0; c < cuts.size(); c++)
    {
        SCOPED_TRACE(cuts[c].during);
        Pair &pair = *pairs[c];
        EXPECT_TRUE(pair.cut) << pair.opens << " link openings and closings, " << pair.commands << " commands";
        for (size_t g = 0; g < 2; g++)
        {
            const bool killed = cuts[c].at == At::KillWriting && (int)g == pair.killed;
            EXPECT_EQ(pair.runs[g].exitCode, killed ? kKilled : 0) << pair.road.Games()[g].name;
        }
        std::multiset<u32> all;
        for (size_t g = 0; g < 2; g++)
        {
            // A save stopped in its writes keeps the slot before it.
            const SavedGame saved = ReadSavedGame(pair.road.Games()[g].save);
            if (cuts[c].unchanged)
            {
                EXPECT_TRUE(saved.loaded) << pair.road.Games()[g].name;
                EXPECT_EQ(saved.party, (g == 0 ? std::vector<u32>{25, 26} : std::vector<u32>{27, 28}));
            }
            all.insert(saved.party.begin(), saved.party.end());
        }
        EXPECT_EQ(all, (std::multiset<u32>{25, 26, 27, 28}));
    }
}
