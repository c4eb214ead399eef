// Pairs of games battle each other over the test server's relay: both
// continue their saves into the field and join with --net-autojoin; one asks
// the other for a battle with --net-request (1 single, 2 double), the other
// accepts with --net-accept, both link up and start the link battle, each
// commanding its own creatures and showing the other's through the link
// opponent's controller. In a battle one game runs in its first turn: one
// game wins, the other loses, and each save gains its record against the
// other. A relay that alters one battle record on its way makes the games
// getting it say so once and end the link, and neither save gains a record.
// The pairs run at once, each with its own relay, as the games are paced.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "boot_road_cartridge.h"
#include "link/link.h"
#include "link_battle_record.h"
#include "online_road.h"
#include "overworld/overworld.h"
#include "script/script_asm.h"
#include "system/save.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

constexpr u16 kMoveTackle = 33;

// Continue from the title: A on it, A on Continue.
std::string ContinueKeys(int title)
{
    return std::to_string(title + 76) + " A 2\n" + std::to_string(title + 276) + " A 2\n";
}

// A battle's frames after the title: a double takes longer, and more when
// the link stalls on a loaded machine (a frame without the partner's bundle
// does nothing).
constexpr int kBattleDone = 6000;
// Far enough for the battle's first turn, where the relay alters a record.
constexpr int kTamperDone = 1600;

// From the link-up on, the keys of a battle, repeated every 40 frames until
// shortly before the run ends. The runner moves the action cursor down and
// right onto the lower right entry and takes it in three frames running, so
// a menu rarely opens in between; when one does, the runner sees the bag
// refused in a link battle (and moves on the next time) or attacks, both
// harmless. The other game takes the first action, move and target. A also
// ends each message.
std::string BattleKeys(int title, bool runs)
{
    std::string keys;
    for (int at = 700; at < kBattleDone - 500; at += 40)
    {
        if (runs)
        {
            keys += std::to_string(title + at) + " DOWN 1\n";
            keys += std::to_string(title + at + 1) + " RIGHT 1\n";
            keys += std::to_string(title + at + 2) + " A 1\n";
        }
        else
        {
            keys += std::to_string(title + at + 20) + " A 2\n";
        }
    }
    return keys;
}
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

// How the relay alters the first battle record that fits the case.
enum class Tamper
{
    kNone,
    kLengthPastBlock,         // the master's command claims more bytes than a block holds
    kCommandFromNonMaster,    // the other game's completion turned into a command
    kCompletionForOtherSlot,  // the other game's completion names the master's slot
};

// Follows each seat's block transfers through the relay: notes the battlers
// the master's commands go to, and alters the first battle record of the
// case. A transfer starts with the block header (its word 1
// the size); the first chunk after it starts the record: kind, three
// battlers, the length, the absent flags and a battler, then the data, whose
// byte 0 is a command's number.
class RecordWatch
{
public:
    explicit RecordWatch(Tamper how) : how_(how) {}

    void operator()(size_t seat, std::array<u8, 16> &block)
    {
        if (seat >= sizes_.size())
            return;
        const u16 command = (u16)(block[0] | block[1] << 8);
        if (command == LINKCMD_INIT_BLOCK)
        {
            sizes_[seat] = (u16)(block[2] | block[3] << 8);
            return;
        }
        if (command != LINKCMD_CONT_BLOCK || sizes_[seat] == 0)
            return;
        const u16 size = sizes_[seat];
        sizes_[seat] = 0;   // only the first chunk holds the record's header
        u8 *record = block.data() + 2;
        const u16 length = (u16)(record[4] | record[5] << 8);
        if (record[0] > LINK_RECORD_DONE || record[1] >= 4 || record[2] >= 4 || record[3] >= 4 ||
            LINK_BATTLE_HEADER_SIZE + length != size)
            return;
        if (seat == 0 && record[0] == LINK_RECORD_COMMAND)
            commanded_ |= (u8)(1u << record[1]);
        if (!done_)
            done_ = Alter(seat, record, length);
    }
    bool Done() const { return done_; }
    // The battlers the master's commands went to, a bit each: both sides'
    // one in a single battle, both sides' two in a double.
    u8 Commanded() const { return commanded_; }

private:
    bool Alter(size_t seat, u8 *record, u16 length) const
    {
        switch (how_)
        {
        case Tamper::kNone:
            return false;
        case Tamper::kLengthPastBlock:
            if (seat != 0 || record[0] != LINK_RECORD_COMMAND)
                return false;
            record[4] = 0;
            record[5] = 0x10;
            return true;
        case Tamper::kCommandFromNonMaster:
            if (seat != 1 || record[0] != LINK_RECORD_DONE)
                return false;
            record[0] = LINK_RECORD_COMMAND;
            return true;
        case Tamper::kCompletionForOtherSlot:
            if (seat != 1 || record[0] != LINK_RECORD_DONE || length == 0)
                return false;
            record[LINK_BATTLE_HEADER_SIZE] = 0;
            return true;
        }
        return false;
    }

    Tamper how_;
    std::array<u16, 2> sizes_{};
    bool done_ = false;
    u8 commanded_ = 0;
};

size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

struct PairCase
{
    const char *name;
    const char *kind;                      // what --net-request asks for
    std::vector<std::vector<u16>> parties;
    Tamper tamper;
    const char *line;                      // what each game says of the altered record
    u8 commanded;                          // the battlers the master commands
};

// A pair of games on a relay of its own; all pairs share one site.
struct Pair
{
    explicit Pair(const TempDir &dir) : road(std::make_unique<OnlineRoad>(dir)) {}
    std::unique_ptr<OnlineServer> server = std::make_unique<OnlineServer>();
    std::unique_ptr<OnlineRoad> road;
    std::unique_ptr<RecordWatch> watch;
    std::vector<std::string> names;
    std::vector<ProcessResult> runs;
};

}   // namespace

TEST(OnlineBattleRoadTest, SingleAndDoubleBattlesEndWithARecordAndAnAlteredRecordEndsTheLink)
{
    const std::vector<PairCase> cases = {
        {"a single battle", "1", {{25}, {27}}, Tamper::kNone, nullptr, 0x3},
        {"a double battle", "2", {{25, 26}, {27, 28}}, Tamper::kNone, nullptr, 0xF},
        {"a command's length past its block", "1", {{25}, {27}}, Tamper::kLengthPastBlock,
         "Link player 0 sent a battle record longer than its block; the link is closed.", 0},
        {"a command from the other game", "1", {{25}, {27}}, Tamper::kCommandFromNonMaster,
         "Link player 1 sent a battle command from a player that is not the link master; the link is closed.", 0},
        {"a completion for the master's slot", "1", {{25}, {27}}, Tamper::kCompletionForOtherSlot,
         "Link player 1 sent a battle completion for another player's slot; the link is closed.", 0},
    };
    HideDisplay();
    TempDir dir;
    const std::vector<std::vector<std::string>> names = {
        {"AMY", "BIRCH"}, {"CARA", "DEV"}, {"ELM", "FERN"}, {"GALE", "HOLT"}, {"IVY", "JADE"}};
    ASSERT_LE(cases.size(), names.size());
    std::vector<Pair> pairs;
    for (size_t n = 0; n < cases.size(); n++)
    {
        Pair &pair = pairs.emplace_back(dir);
        pair.names = names[n];
        pair.road->extraObjects = BattleObjects();
        ASSERT_EQ(pair.road->Make(*pair.server, pair.names, cases[n].parties, n == 0), "");
        for (const OnlineRoadGame &game : pair.road->Games())
            GiveMoves(game.save);
        pair.watch = std::make_unique<RecordWatch>(cases[n].tamper);
        pair.server->alterBlock = [watch = pair.watch.get()](size_t seat, std::array<u8, 16> &block) {
            (*watch)(seat, block);
        };
    }
    // Every pair's cartridge is made alike: one title frame serves all.
    const int title = pairs[0].road->TitleFrame();
    ASSERT_GT(title, 0);
    std::vector<std::thread> games;
    std::atomic<size_t> running{cases.size()};
    for (size_t n = 0; n < cases.size(); n++)
    {
        // RunBoth gives both games the same keys, those that continue the
        // save; each game's battle keys come through a key script of its
        // own. With a record altered the link ends in the first turn.
        const bool battles = cases[n].tamper == Tamper::kNone;
        const std::string runnerKeys = dir.file("runner_keys_" + std::to_string(n) + ".txt");
        const std::string otherKeys = dir.file("other_keys_" + std::to_string(n) + ".txt");
        WriteFile(runnerKeys, BattleKeys(title, battles));
        WriteFile(otherKeys, BattleKeys(title, false));
        games.emplace_back([&, n, battles, runnerKeys, otherKeys] {
            pairs[n].runs = pairs[n].road->RunBoth(
                title + (battles ? kBattleDone : kTamperDone), ContinueKeys(title),
                {{"--net-autojoin", "--net-request", cases[n].kind, "--input", runnerKeys},
                 {"--net-autojoin", "--net-accept", "--input", otherKeys}});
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
    for (size_t n = 0; n < cases.size(); n++)
    {
        const PairCase &c = cases[n];
        const Pair &pair = pairs[n];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(pair.runs.size(), 2u);
        if (c.tamper == Tamper::kNone)
            EXPECT_EQ(pair.watch->Commanded(), c.commanded);
        else
            EXPECT_TRUE(pair.watch->Done());
        for (size_t i = 0; i < 2; i++)
        {
            const std::string &said = pair.runs[i].output;
            const std::string errors = pair.road->Games()[i].data + "/linkerr.log";
            // What the game said and logged, shown with any failure below.
            SCOPED_TRACE(pair.names[i] + ": " + said + "\nlinkerr.log: " +
                         (std::filesystem::exists(errors) ? ReadFile(errors) : std::string("none")));
            EXPECT_EQ(pair.runs[i].exitCode, 0);
            const bool loaded = ReadSavedGame(pair.road->Games()[i].save).loaded;
            const BattleRecord record = SavedBattleRecord();
            EXPECT_TRUE(loaded);
            if (c.tamper != Tamper::kNone)
            {
                // Every game gets every block, its own too.
                EXPECT_EQ(Count(said, "the link is closed"), 1u);
                EXPECT_NE(said.find(c.line), std::string::npos);
                EXPECT_EQ(record.wins + record.losses + record.draws, 0);
                EXPECT_EQ(record.won + record.lost, 0u);
                continue;
            }
            // The runner lost, the other won; each save names the other.
            // (After the battle both games stay linked in the field until
            // their runs end: the one still running may log the link error
            // of the other's exit, so the log is not checked here.)
            EXPECT_EQ(said.find("the link is closed"), std::string::npos);
            EXPECT_EQ(record.name, GameName(pair.names[1 - i]));
            const bool won = i == 1;
            EXPECT_EQ(record.wins, won ? 1 : 0);
            EXPECT_EQ(record.losses, won ? 0 : 1);
            EXPECT_EQ(record.draws, 0);
            EXPECT_EQ(record.won, won ? 1u : 0u);
            EXPECT_EQ(record.lost, won ? 0u : 1u);
        }
    }
}
