// Two games of the boot road's cartridge online together: a site with the
// runner and the library (the cartridge also holding the link's block sizes),
// and for each game a working folder, a data folder holding "online.ini"
// (naming the test server's master) and a save with a party made by the save
// code, run as children through the runner, headless and paced, one of them
// killable; and the reading of their chat captures.
#pragma once
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "online_server.h"
#include "temp_dir.h"
#include "test_support.h"

namespace orvane_test {

// The exit code RunProcess and WaitProcess give a killed game.
constexpr int kKilled = 128 + 9;

struct OnlineRoadGame
{
    std::string name;   // the saved player's name, ASCII, at most 7 letters
    std::string work, data, save;
};

class OnlineRoad
{
public:
    explicit OnlineRoad(const TempDir &dir) : dir_(dir) {}

    // Builds the site and both games' folders and saves, game i's party of
    // the species in parties[i] (none when not given); empty when all went
    // well, else what failed. Without makeSite the games use the site
    // another road built in the same folder (their names must differ).
    std::string Make(const OnlineServer &server, const std::vector<std::string> &names,
                     const std::vector<std::vector<u16>> &parties = {}, bool makeSite = true);
    const std::vector<OnlineRoadGame> &Games() const { return games_; }

    // Asset objects carried into the cartridge beside the road's own (name,
    // bytes), set before Make.
    std::vector<std::pair<std::string, std::string>> extraObjects;

    // Set before Make: the games run the build's runner on its development
    // pack instead of a site of their own, each save made from this save file
    // (one a new game wrote, its party kept) with the game's name and a
    // trainer id of its own.
    std::string devcartSave;

    // The frame of the first title screen of a run without keys; -1 when
    // none shows.
    int TitleFrame() const;

    // Runs both games at once for `frames` frames, each with the key script
    // and its own options after the common ones; their results in order.
    std::vector<ProcessResult> RunBoth(int frames, const std::string &keys,
                                       const std::vector<std::vector<std::string>> &options) const;

    // As RunBoth, the games started so that Kill can end one (their output
    // is not kept).
    std::vector<ProcessResult> RunBothKillable(int frames, const std::string &keys,
                                               const std::vector<std::vector<std::string>> &options);
    // Kills game i of a RunBothKillable run; whether it was running.
    bool Kill(size_t i);

    // Whether any chat capture ("*_chat.bmp") in `shots` shows a chat log
    // line of a sender's name of `nameLength` characters and a text of
    // `textLength`: the road's font draws each character as one dot, the
    // name's gold, the ": " and the text white, all on one row.
    static bool ChatShowsLine(const std::string &shots, int nameLength, int textLength);

private:
    std::vector<std::string> Argv(const OnlineRoadGame &game, int frames, const std::string &keys) const;

    std::vector<std::vector<std::string>> Argvs(int frames, const std::string &keys,
                                                const std::vector<std::vector<std::string>> &options) const;

    const TempDir &dir_;
    std::vector<OnlineRoadGame> games_;
    std::atomic<int> pids_[2] = {-1, -1};
};

}   // namespace orvane_test
