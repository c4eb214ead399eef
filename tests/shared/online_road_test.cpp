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
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// In the trade menu, which opens some 750 frames after the title: offer the
// first creature (A, down to the menu's second entry, A), then yes to the
// question once both have chosen.
std::string TradeKeys(int title)
{
    std::string keys;
    for (auto [at, key] : std::vector<std::pair<int, const char *>>{{1000, "A"}, {1030, "DOWN"}, {1060, "A"}, {1400, "A"}})
        keys += std::to_string(title + at) + " " + key + " 2\n";
    return keys;
}
// Back in the trade menu after the trade and its linked saves.
constexpr int kTradeDone = 3700;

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



