// The two-game online road: its folders, saves and child runs.
#include "online_road.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL2/SDL.h>

#include "boot_road_cartridge.h"
#include "frontend_support.h"
#include "link/link.h"
#include "link_peer.h"
#include "pc_render.h"
#include "screen_shot.h"
#include "script/script_asm.h"
#include "system/save.h"
#include "vnt/hardware.h"

namespace orvane_test {

namespace {

// With a shot every 8 frames, the search looks at the names f000000 to f002992, 375 in all.
constexpr int kFindFrames = 3000;
constexpr int kFindShotEvery = 8;

// A party creature of the species, healthy, its trainer id naming its
// first owner.
Critter RoadCritter(u16 species, u32 otId)
{
    Critter c;
    ZeroCritterData(&c);
    // The species fills the low half: species 25 gives 0x5A5A0019, and two creatures of one
    // species share a personality.
    c.box.personality = 0x5A5A0000u + species;
    c.box.otId = otId;
    // The raw fields are in place before the encryption; the species goes in after it, through the
    // setter rather than by a direct write.
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = 10;
    c.hp = c.maxHP = 30;
    return c;
}

// The save file `from` with the player's name and trainer id changed, its
// party kept; false when `from` holds no valid save.
bool WriteRenamedSave(const std::string &path, const std::string &from, const std::string &name, u32 otId)
{
    // Everything here passes through the global save blocks and the live party, so saves have to
    // be made one at a time.
    PlaceSaveBlocksAtOffsetZero();
    u32 counter = 0;
    if (!LoadSaveFile(from, &counter))
        return false;
    // The save copies the party in from the live one.
    gPlayerPartyCount = gSaveBlock1Ptr->playerPartyCount;
    // The count comes from the loaded file, so the loop is bounded by PARTY_SIZE as well.
    for (int i = 0; i < gPlayerPartyCount && i < PARTY_SIZE; i++)
        gPlayerParty[i] = gSaveBlock1Ptr->playerParty[i];
    // The field is filled with 0xFF first and the copy stops one byte short of its end, so even a
    // name that is too long keeps a closing 0xFF.
    memset(gSaveBlock2Ptr->playerName, 0xFF, sizeof(gSaveBlock2Ptr->playerName));
    for (size_t i = 0; i < name.size() && i + 1 < sizeof(gSaveBlock2Ptr->playerName); i++)
        gSaveBlock2Ptr->playerName[i] = ScriptAsmGameChar(name[i]);
    // The id is stored as it lies in memory: on a little-endian machine 0x1001 begins with the
    // bytes 01 10.
    memcpy(gSaveBlock2Ptr->playerTrainerId, &otId, sizeof(gSaveBlock2Ptr->playerTrainerId));
    // The image must be built before the live party is cleared, or the file would hold no
    // creatures. Clearing it afterwards keeps this party out of whatever the test does next.
    MakeFlashImage(FlashImage::kValid);
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    WriteFile(path, std::string((const char *)gPcFlash, sizeof(gPcFlash)));
    return true;
}

// A valid save on map 3.5 with the player's name and party.
void WriteNamedSave(const std::string &path, const std::string &name, const std::vector<u16> &party, u32 otId)
{
    PlaceSaveBlocksAtOffsetZero();
    // Both blocks are zeroed because the game made before this one left its data in them.
    memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
    memset(gSaveBlock1Ptr, 0, sizeof(SaveBlock1));
    gSaveBlock1Ptr->location.mapGroup = 3;
    gSaveBlock1Ptr->location.mapNum = 5;
    memset(gSaveBlock2Ptr->playerName, 0xFF, sizeof(gSaveBlock2Ptr->playerName));
    for (size_t i = 0; i < name.size() && i + 1 < sizeof(gSaveBlock2Ptr->playerName); i++)
        gSaveBlock2Ptr->playerName[i] = ScriptAsmGameChar(name[i]);
    memcpy(gSaveBlock2Ptr->playerTrainerId, &otId, sizeof(gSaveBlock2Ptr->playerTrainerId));
    // The save copies the party in from the live one.
    ZeroPlayerPartyCritters();
    // A party longer than PARTY_SIZE is cut, and the count below is limited in the same way, so
    // the two agree.
    for (size_t i = 0; i < party.size() && i < PARTY_SIZE; i++)
        gPlayerParty[i] = RoadCritter(party[i], otId);
    gPlayerPartyCount = (u8)std::min<size_t>(party.size(), PARTY_SIZE);
    MakeFlashImage(FlashImage::kValid);
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    WriteFile(path, std::string((const char *)gPcFlash, sizeof(gPcFlash)));
}

// The boot road's site with the link's block sizes added to its cartridge:
// a link-up asks its partner for blocks of these sizes.
std::string MakeLinkRoadSite(const TempDir &dir, const std::vector<std::pair<std::string, std::string>> &extra)
{
    // Every failure comes back as a message; the empty string means the site is ready to run.
    std::filesystem::create_directories(dir.file("games"));
    CopyFile(BuildDir() + "/orvane_run", dir.file("orvane_run"));
    // Execute permission is added to whatever the copy has, so the runner can be started from the
    // site.
    std::filesystem::permissions(dir.file("orvane_run"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    const std::string lib = dir.file("games/kestrel.so");
    CopyFile(BuildDir() + "/games/kestrel.so", lib);
    // Only the copy in the site loses its table; the build's library stays as it is for other
    // tests.
    if (!StripLayerTables(lib))
        return "cannot strip the library's layer table";
    std::vector<std::string> maker = {BuildDir() + "/orvane_synthetic_cartridge", lib, dir.file("road.vnt"),
                                      dir.file("road.manifest"), "--seed", "kestrel"};
    // The objects point at live data, so the installs have to run before the loop below writes the
    // bytes out.
    InstallBootRoadData();
    InstallLinkAssets();
    std::vector<BootRoadObject> objects = BootRoadObjects();
    objects.push_back(BootRoadObject{"gBlockRequestSizes", gBlockRequestSizes, sizeof(gBlockRequestSizes)});
    objects.push_back(BootRoadObject{"gLinkMagicText", gLinkMagicText, sizeof(gLinkMagicText)});
    std::filesystem::create_directories(dir.file("objects"));
    for (const BootRoadObject &object : objects)
    {
        const std::string file = dir.file(std::string("objects/") + object.name);
        WriteFile(file, std::string((const char *)object.data, object.size));
        maker.insert(maker.end(), {"--object", object.name, file});
    }
    // An extra with the name of one of the road's objects writes over that object's file, so both
    // arguments then lead to the extra's bytes.
    for (const auto &[name, bytes] : extra)
    {
        const std::string file = dir.file("objects/" + name);
        WriteFile(file, bytes);
        maker.insert(maker.end(), {"--object", name, file});
    }
    ProcessResult made = RunProcess(maker);
    if (made.exitCode != 0)
        return "the cartridge maker failed: " + made.output;
    // The writer reads the manifest that the cartridge maker has just produced, so it can't run
    // earlier.
    ProcessResult table = RunProcess({BuildDir() + "/orvane_layer_table", lib, dir.file("road.manifest")});
    if (table.exitCode != 0)
        return "the layer-table writer failed: " + table.output;
    return "";
}

}   // namespace

// With devcartSave set no site is built, whatever makeSite says, because Argv then starts the
// build's own runner. A site that fails leaves the earlier games_ untouched; a save that fails
// leaves the games made so far in the list.
std::string OnlineRoad::Make(const OnlineServer &server, const std::vector<std::string> &names,
                             const std::vector<std::vector<u16>> &parties, bool makeSite)
{
    const std::string site = makeSite && devcartSave.empty() ? MakeLinkRoadSite(dir_, extraObjects) : "";
    if (!site.empty())
        return site;
    games_.clear();
    for (size_t n = 0; n < names.size(); n++)
    {
        const std::string &name = names[n];
        OnlineRoadGame game;
        game.name = name;
        // The name is part of each path, so two games of one name would share their folders and
        // their save.
        game.work = dir_.file("work_" + name);
        game.data = dir_.file("data_" + name);
        game.save = dir_.file("data_" + name + "/game.sav");
        std::filesystem::create_directories(game.work);
        std::filesystem::create_directories(game.data);
        // The data folder is the game's working directory once it runs.
        std::ofstream(game.data + "/online.ini") << "master = " << server.MasterAddress() << "\n";
        // Game 0 gets 0x1000 and game 1 gets 0x1001; WriteNamedSave also gives this id to the
        // party as its first owner.
        const u32 otId = 0x1000u + (u32)n;
        if (devcartSave.empty())
            WriteNamedSave(game.save, name, n < parties.size() ? parties[n] : std::vector<u16>{}, otId);
        else if (!WriteRenamedSave(game.save, devcartSave, name, otId))
            return "no save in " + devcartSave + " to make " + name + "'s from";
        games_.push_back(game);
    }
    return "";
}

// The choice between the two command lines reads devcartSave again, so it must keep the value it
// had during Make.
std::vector<std::string> OnlineRoad::Argv(const OnlineRoadGame &game, int frames, const std::string &keys) const
{
    if (!devcartSave.empty())
        return {RunnerPath(), "kestrel", "--headless", "--paced", "--frames", std::to_string(frames),
                "--input", keys, "--crtr", BuildDir() + "/kestrel.crtr", "--save-file", game.save, "--data-dir",
                game.data};
    return {dir_.file("orvane_run"), "kestrel", "--headless", "--paced", "--frames", std::to_string(frames),
            "--input", keys, "--rom", dir_.file("road.vnt"), "--save-file", game.save, "--data-dir", game.data};
}

// This starts the site's runner without a save file and unpaced, so a site must already exist in
// the folder.
int OnlineRoad::TitleFrame() const
{
    const std::string shots = dir_.file("title_shots");
    std::filesystem::create_directories(shots);
    std::filesystem::create_directories(dir_.file("work_title"));
    WriteFile(dir_.file("no_keys.txt"), "");
    std::vector<std::string> argv = {dir_.file("orvane_run"), "kestrel", "--headless", "--frames",
                                     std::to_string(kFindFrames), "--input", dir_.file("no_keys.txt"), "--rom",
                                     dir_.file("road.vnt"), "--shots", std::to_string(kFindShotEvery), shots};
    if (RunProcess(argv, dir_.file("work_title")).exitCode != 0)
        return -1;
    // The steps match the shot interval, so the answer is a multiple of 8: a title that first
    // shows at frame 1001 is reported as 1008.
    for (int f = 0; f < kFindFrames; f += kFindShotEvery)
    {
        char name[32];
        snprintf(name, sizeof(name), "/f%06d.bmp", f);
        Shot shot;
        if (!LoadShot(shots + name, &shot))
            continue;
        // A single pixel of another colour rules the shot out, so a title still fading in or
        // partly covered doesn't count.
        bool title = true;
        for (u32 p : shot.pixels)
            title &= p == PcColorToPixel(kTitleColor);
        if (title)
            return f;
    }
    return -1;
}

// Each game gets a key file of its own with the same content, written again for every run.
std::vector<std::vector<std::string>> OnlineRoad::Argvs(int frames, const std::string &keys,
                                                        const std::vector<std::vector<std::string>> &options) const
{
    std::vector<std::vector<std::string>> argvs;
    for (size_t i = 0; i < games_.size(); i++)
    {
        const std::string file = dir_.file("keys_" + games_[i].name + ".txt");
        WriteFile(file, keys);
        std::vector<std::string> argv = Argv(games_[i], frames, file);
        // The options may be shorter than the list of games; a game without an entry runs with the
        // common arguments alone.
        if (i < options.size())
            argv.insert(argv.end(), options[i].begin(), options[i].end());
        argvs.push_back(argv);
    }
    return argvs;
}

std::vector<ProcessResult> OnlineRoad::RunBoth(int frames, const std::string &keys,
                                               const std::vector<std::vector<std::string>> &options) const
{
    const std::vector<std::vector<std::string>> argvs = Argvs(frames, keys, options);
    // The results have their full size before a thread starts, so each thread writes its own
    // element, the vector never moves and no lock is needed. Both references stay valid because
    // the threads are joined before the return.
    std::vector<ProcessResult> results(games_.size());
    std::vector<std::thread> runs;
    for (size_t i = 0; i < games_.size(); i++)
        runs.emplace_back([&results, &argvs, i, work = games_[i].work] { results[i] = RunProcess(argvs[i], work); });
    for (std::thread &run : runs)
        run.join();
    return results;
}

std::vector<ProcessResult> OnlineRoad::RunBothKillable(int frames, const std::string &keys,
                                                       const std::vector<std::vector<std::string>> &options)
{
    const std::vector<std::vector<std::string>> argvs = Argvs(frames, keys, options);
    std::vector<ProcessResult> results(games_.size());
    // All the games start before the first wait, since they have to be online together. There are
    // two pid slots, so a third game would not be started.
    for (size_t i = 0; i < games_.size() && i < 2; i++)
        pids_[i] = StartProcess(argvs[i], games_[i].work);
    for (size_t i = 0; i < games_.size() && i < 2; i++)
    {
        const int pid = pids_[i];
        // A game that could not be started reports exit code -1.
        results[i] = {pid > 0 ? WaitProcess(pid) : -1, ""};
        pids_[i] = -1;
    }
    return results;
}

// This is meant to be called from another thread while RunBothKillable waits, which is why the
// pids are atomic. The test for a positive pid matters: kill with -1, the value of an idle slot,
// would signal every process the user may signal.
bool OnlineRoad::Kill(size_t i)
{
    const int pid = i < 2 ? pids_[i].load() : -1;
    return pid > 0 && kill(pid, SIGKILL) == 0;
}

bool OnlineRoad::ChatShowsLine(const std::string &shots, int nameLength, int textLength)
{
    // With the error code a missing folder gives an empty listing and so false, instead of an
    // exception.
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(shots, ec))
    {
        const std::string path = entry.path().string();
        // The suffix has 9 characters; the length test comes first because size() - 9 would wrap
        // around on a shorter path.
        if (path.size() < 9 || path.compare(path.size() - 9, 9, "_chat.bmp") != 0)
            continue;
        SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
        if (loaded == nullptr)
            continue;
        // The conversion fixes the byte order to red, green, blue, alpha, which the comparisons
        // below rely on whatever format the file had.
        SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr)
            continue;
        bool found = false;
        for (int y = 0; y < rgba->h && !found; y++)
        {
            // Rows are stepped by the pitch, since a surface may pad them beyond 4 bytes a pixel.
            const u8 *row = (const u8 *)rgba->pixels + (size_t)y * rgba->pitch;
            int gold = 0, white = 0;
            for (int x = 0; x < rgba->w; x++)
            {
                const u8 *px = row + 4 * x;
                gold += px[0] == 0xF8 && px[1] == 0xC8 && px[2] == 0x78;
                white += px[0] == 0xFF && px[1] == 0xFF && px[2] == 0xFF;
            }
            // The counts must match exactly: a name of 4 and a text of 5 need a row with 4 gold
            // and 7 white pixels, two of the white ones being the colon and the space.
            found = gold == nameLength && white == 2 + textLength;
        }
        SDL_FreeSurface(rgba);
        if (found)
            return true;
    }
    return false;
}

}   // namespace orvane_test
