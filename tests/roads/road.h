// The road tests' framework: a player's road on the development cartridge,
// run headless through the real game library (the development runner on the
// build's pack) from a key script, and read back from outside: the exit
// code, the captures and the save, each failure naming where the road broke.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screen_shot.h"
#include "temp_dir.h"
#include "test_support.h"
#include "vnt/types.h"

namespace orvane_road {

using orvane_test::Shot;

// --- Key scripts ---

// A key script written in the order a player presses: a cursor of frames
// moves on with each press and wait.
class Keys
{
public:
    // Presses `keys` ("A", "LEFT+B") for `hold` frames, then waits `wait`.
    Keys &Press(const std::string &keys, int hold = 2, int wait = 30);
    // The same press `times` times, one every `every` frames.
    Keys &Repeat(const std::string &keys, int times, int every = 30);
    Keys &Wait(int frames);
    // Puts the cursor at an absolute frame.
    Keys &At(int frame);
    int Now() const { return now_; }
    const std::string &Script() const { return script_; }

private:
    int now_ = 1;
    std::string script_;
};

// A new game from the boot: A on the title (it stops the reveal) and again
// for the new game, then A every half second through the controls guide, the
// speech and both naming screens (A types the first letter until a name is
// full, then takes OK). The player stands in the home at 6, 6 facing south,
// with the field in the player's hands, by kNewGameDone.
Keys ThroughANewGame();
constexpr int kNewGameTitleA = 1900;
constexpr int kNewGameDone = 6700;

// Start, down to the save entry, and A once a second through the save's
// question (it prints slowly) and messages; kSaveFrames later it has long
// been written.
void SaveFromTheStartMenu(Keys &keys, int at, int downs);
constexpr int kSaveFrames = 2600;

// From the new game's place: out of the home, west along the town and north
// up its path onto the route, west into the route's southern tall grass and
// round in it (north, west, south, east, north, west) and a step south,
// where a wild creature meets the player. The run is the same every time:
// the battle starts by kGrassBattle, no key is pressed from kGrassWalkEnd
// on, and the player stands at kGrassX, kGrassY of the route.
Keys IntoTheRouteGrass();
constexpr int kGrassWalkEnd = 9240;
constexpr int kGrassBattle = 9200;
constexpr int kGrassX = 1, kGrassY = 16;

// --- What a road's save holds ---

struct RoadCritter
{
    u16 species = 0;
    int level = 0, hp = 0, maxHp = 0;
    u32 exp = 0;
    std::vector<u8> nickname;
    u16 moves[4] = {};
};

struct RoadSave
{
    bool loaded = false;
    u32 counter = 0;   // the newest slot's counter
    int mapGroup = -1, mapNum = -1, x = -1, y = -1;
    std::vector<RoadCritter> party;
    std::string playerName;   // ASCII where the characters are letters
    u32 money = 0;
    // Reads back more of the loaded save; valid until the next ReadSave.
    bool HasItem(u16 item, u16 count) const;
    u32 ItemCount(u16 item) const;   // in all pockets
    bool FlagSet(u16 flag) const;
    u16 Var(u16 var) const;   // a script variable's value, 0 when not loaded
    bool Caught(u16 species) const;
    bool Seen(u16 species) const;
    // The species at each position of a storage box (0 where it is empty),
    // the item each position's creature holds (0 for none), and whether the
    // item PC holds at least `count` of an item.
    std::vector<u16> BoxSpecies(u8 box) const;
    std::vector<u16> BoxHeldItems(u8 box) const;
    bool PcHasItem(u16 item, u16 count) const;
};

// Reads a save file with the game's own save reader; loaded is false when
// the file is missing or holds no valid save.
RoadSave ReadSave(const std::string &path);

// --- A run and its captures ---

struct Screen
{
    std::string name;   // what a player sees, for messages
    std::function<bool(const Shot &)> shows;
};

class RoadRun
{
public:
    RoadRun(std::string shots, int every, int frames) : shots_(std::move(shots)), every_(every), frames_(frames) {}
    int exitCode = -1;
    std::string output;

    // The capture of the frame (rounded down to the capture period), or
    // null when there is none.
    const Shot *ShotAt(int frame) const;
    // The first captured frame in [from, to) that shows the screen, or -1.
    int FirstFrame(const Screen &screen, int from, int to) const;
    // Whether every capture in [from, to) shows it.
    bool Throughout(const Screen &screen, int from, int to) const;
    int Every() const { return every_; }
    int Frames() const { return frames_; }
    const std::string &ShotDir() const { return shots_; }

private:
    std::string shots_;
    int every_, frames_;
    mutable std::map<int, std::unique_ptr<Shot>> cache_;
};

// A short account of a capture for failure messages: its most common
// colours with their pixel counts.
std::string Describe(const Shot *shot);

// --- The fixture ---

class DevcartRoad : public ::testing::Test
{
public:
    orvane_test::TempDir dir;
    void SetUp() override;
    void TearDown() override;

    std::string SavePath() const { return dir.file("road.sav"); }

    // Runs the edition's library on the build's development pack, headless,
    // for `frames` frames with the key script, capturing every `every`
    // frames, on the road's save, with extra options after the common ones.
    std::unique_ptr<RoadRun> Run(const Keys &keys, int frames, int every = 16,
                                 const std::vector<std::string> &extra = {});

    // Expects the screen within [from, to) of the run; its first frame, or
    // -1 with a failure that says which step of the road broke, where, and
    // what the last capture of the window showed instead.
    int ExpectScreen(const RoadRun &run, const char *step, const Screen &screen, int from, int to);

    // Expects a normal end of the run (exit code 0).
    void ExpectEnded(const RoadRun &run, const char *road);

private:
    int runs_ = 0;
    std::vector<std::string> shotDirs_;
};

// --- Screens ---

// The renderer's pixel of a colour given as 0xRRGGBB (the sources' form).
u32 Rgb(u32 rgb);
// The number of pixels of a colour in the rectangle [x0, x1) x [y0, y1).
int Count(const Shot &shot, u32 pixel, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 160);
// A screen on which at least `least` pixels of the rectangle have the colour.
Screen Showing(const std::string &name, u32 rgb, int least, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 160);
// The same for a rectangle given as {x0, y0, x1, y1}.
Screen In(const std::string &name, u32 rgb, int least, const int (&area)[4]);
// A screen of one colour.
Screen Uniform(const std::string &name, u32 rgb);
Screen Not(const Screen &screen);
Screen All(const std::string &name, const std::vector<Screen> &screens);

}   // namespace orvane_road
