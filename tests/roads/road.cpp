// The road tests' framework: key scripts, the headless run on the build's
// development pack, its captures, the save read back, and the messages that
// say where a road broke.
#include "road.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "boot_road_cartridge.h"
#include "frontend_support.h"
#include "item/item.h"
#include "item/money.h"
#include "party/critter_storage.h"
#include "pc_render.h"
#include "script/event_data.h"
#include "system/save.h"
#include "system/save_blocks.h"

namespace orvane_road {

using namespace orvane_test;

// --- Key scripts ---

Keys &Keys::Press(const std::string &keys, int hold, int wait)
{
    // Writes one script line, "frame keys hold", stamped with the cursor, then moves the cursor
    // past the hold and the wait. At(100).Press("A", 2, 30) gives "100 A 2" and leaves Now() at
    // 132, where the next press would start.
    script_ += std::to_string(now_) + " " + keys + " " + std::to_string(hold) + "\n";
    now_ += hold + wait;
    return *this;
}

Keys &Keys::Repeat(const std::string &keys, int times, int every)
{
    // The hold of 2 and the wait of every - 2 add up to exactly `every`, so the cursor ends times
    // * every frames on.
    for (int i = 0; i < times; i++)
        Press(keys, 2, every - 2);
    return *this;
}

Keys &Keys::Wait(int frames)
{
    now_ += frames;
    return *this;
}

Keys &Keys::At(int frame)
{
    now_ = frame;
    return *this;
}

Keys ThroughANewGame()
{
    Keys keys;
    keys.At(kNewGameTitleA).Press("A", 2, 98).Press("A").At(2100);
    // (6600 - 2100) / 30 is 150 presses, the last at frame 6570. The cursor then jumps from 6600
    // to kNewGameDone, so no A is still held when the caller's own keys begin.
    keys.Repeat("A", (6600 - 2100) / 30, 30);
    return keys.At(kNewGameDone);
}

void SaveFromTheStartMenu(Keys &keys, int at, int downs)
{
    keys.At(at).Press("START", 2, 58);
    for (int i = 0; i < downs; i++)
        keys.Press("DOWN", 2, 28);
    // With two downs the A presses start 160 frames after `at` and take 40 * 60 = 2400 more,
    // ending at 2560, inside kSaveFrames. Each further down costs 30 frames, so a longer menu or
    // more presses has to be weighed against that constant.
    keys.Wait(40).Repeat("A", 40, 60);
}

Keys IntoTheRouteGrass()
{
    Keys keys = ThroughANewGame();
    keys.At(kNewGameDone).Press("LEFT", 10, 390).Press("DOWN", 60);
    // The absolute frame detaches the walk from whatever time leaving the home took. From 8200 on,
    // the holds and waits below add up to 1040 frames, so the last DOWN starts at 9200
    // (kGrassBattle) and ends at 9240 (kGrassWalkEnd). Changing one of them means changing those
    // constants too.
    keys.At(kNewGameDone + 1500).Press("LEFT", 8 + 7 * 16, 40);
    keys.Press("UP", 8 + 18 * 16, 40).Press("LEFT", 8 + 3 * 16, 40);
    keys.Press("UP", 8 + 2 * 16, 20).Press("LEFT", 8 + 3 * 16, 20).Press("DOWN", 8 + 2 * 16, 20);
    keys.Press("RIGHT", 8 + 3 * 16, 20).Press("UP", 8 + 2 * 16, 20).Press("LEFT", 8 + 3 * 16, 20);
    return keys.Press("DOWN", 8 + 2 * 16, 0);
}

// --- The save ---

RoadSave ReadSave(const std::string &path)
{
    RoadSave saved;
    // The save is read into the game's global save blocks, and the fields below are copied out of
    // them. The query methods of RoadSave go back to the globals later, which is why a second
    // ReadSave changes what an older RoadSave answers.
    saved.loaded = LoadSaveFile(path, &saved.counter);
    if (!saved.loaded)
        return saved;
    saved.mapGroup = gSaveBlock1Ptr->location.mapGroup;
    saved.mapNum = gSaveBlock1Ptr->location.mapNum;
    saved.x = gSaveBlock1Ptr->pos.x;
    saved.y = gSaveBlock1Ptr->pos.y;
    // The count comes from the file, so PARTY_SIZE bounds the loop as well.
    for (int i = 0; i < gSaveBlock1Ptr->playerPartyCount && i < PARTY_SIZE; i++)
    {
        Critter *c = &gSaveBlock1Ptr->playerParty[i];
        RoadCritter critter;
        critter.species = (u16)GetBoxCritterData3(&c->box, CRITTER_FIELD_SPECIES, nullptr);
        critter.level = c->level;
        critter.hp = c->hp;
        critter.maxHp = c->maxHP;
        critter.exp = GetBoxCritterData3(&c->box, CRITTER_FIELD_EXPERIENCE, nullptr);
        u8 nickname[CRITTER_NAME_LENGTH + 1] = {};
        GetBoxCritterData3(&c->box, CRITTER_FIELD_NICKNAME, nickname);
        // The name stays in the game's own character codes, without its EOS terminator.
        for (u8 ch : nickname)
        {
            if (ch == EOS)
                break;
            critter.nickname.push_back(ch);
        }
        // Relies on the four move fields being numbered consecutively from CRITTER_FIELD_MOVE1.
        for (int m = 0; m < 4; m++)
            critter.moves[m] = (u16)GetBoxCritterData3(&c->box, CRITTER_FIELD_MOVE1 + m, nullptr);
        saved.party.push_back(critter);
    }
    for (u8 ch : gSaveBlock2Ptr->playerName)
    {
        if (ch == EOS)
            break;
        // Only the two runs of 26 letters are translated, so CHAR_A + 2 becomes 'C', while a
        // digit, space or sign becomes '?'.
        saved.playerName += ch >= CHAR_A && ch < CHAR_A + 26   ? (char)('A' + ch - CHAR_A)
                            : ch >= CHAR_a && ch < CHAR_a + 26 ? (char)('a' + ch - CHAR_a)
                                                               : '?';
    }
    saved.money = GetMoney(&gSaveBlock1Ptr->money);
    // ItemCount walks gBagPockets, so the pockets are set up here, before a caller can ask for an
    // item.
    SetBagPocketsPointers();
    return saved;
}

bool RoadSave::HasItem(u16 item, u16 count) const
{
    return loaded && ItemCount(item) >= count;
}

u32 RoadSave::ItemCount(u16 item) const
{
    // Every pocket's slots by item id: the road's process has no item
    // table to say which pocket an item goes in.
    u32 total = 0;
    // The test of `loaded` sits in the inner loop's condition, so without a save no slot is read
    // and the total stays 0.
    for (const BagPocket &pocket : gBagPockets)
        for (u32 i = 0; loaded && i < pocket.capacity; i++)
            if (pocket.itemSlots[i].itemId == item)
                total += GetBagItemQuantity(&pocket.itemSlots[i].quantity);
    return total;
}

bool RoadSave::FlagSet(u16 flag) const
{
    return loaded && FlagGet(flag);
}

u16 RoadSave::Var(u16 var) const
{
    return loaded ? VarGet(var) : 0;
}

bool RoadSave::Caught(u16 species) const
{
    return loaded && GetSetCritterdexFlag(species, FLAG_GET_CAUGHT);
}

bool RoadSave::Seen(u16 species) const
{
    return loaded && GetSetCritterdexFlag(species, FLAG_GET_SEEN);
}

// --- A run and its captures ---

const Shot *RoadRun::ShotAt(int frame) const
{
    if (frame < 0 || frame >= frames_)
        return nullptr;
    // Captures exist only at multiples of the period: with a period of 16, frame 150 is answered
    // by the file of frame 144.
    frame -= frame % every_;
    auto it = cache_.find(frame);
    if (it == cache_.end())
    {
        char name[32];
        snprintf(name, sizeof(name), "/f%06d.bmp", frame);
        auto shot = std::make_unique<Shot>();
        shot->frame = frame;
        // A capture that can't be loaded is cached as null, so its file is tried only once. The
        // shots are held by unique_ptr, so pointers already handed out stay valid while the cache
        // grows.
        if (!LoadShot(shots_ + name, shot.get()))
            shot.reset();
        it = cache_.emplace(frame, std::move(shot)).first;
    }
    return it->second.get();
}

int RoadRun::FirstFrame(const Screen &screen, int from, int to) const
{
    // Rounds up to the next captured frame, since ShotAt rounds down and would otherwise look
    // before the window. With a period of 16, 100 becomes 112; the outer remainder keeps 96 at 96
    // instead of moving it to 112.
    from = std::max(0, from + (every_ - from % every_) % every_);
    for (int f = from; f < to && f < frames_; f += every_)
        if (const Shot *shot = ShotAt(f); shot != nullptr && screen.shows(*shot))
            return f;
    return -1;
}

bool RoadRun::Throughout(const Screen &screen, int from, int to) const
{
    from = std::max(0, from + (every_ - from % every_) % every_);
    // Unlike in FirstFrame, a missing capture counts against the screen here. A window with no
    // captured frame in it gives true.
    for (int f = from; f < to && f < frames_; f += every_)
        if (const Shot *shot = ShotAt(f); shot == nullptr || !screen.shows(*shot))
            return false;
    return true;
}

std::string Describe(const Shot *shot)
{
    if (shot == nullptr)
        return "no capture";
    std::map<u32, int> counts;
    for (u32 p : shot->pixels)
        counts[p]++;
    // The count goes first in the pair so that the reverse sort puts the most common colour at the
    // front.
    std::vector<std::pair<int, u32>> order;
    for (const auto &[pixel, n] : counts)
        order.push_back({n, pixel});
    std::sort(order.rbegin(), order.rend());
    std::ostringstream out;
    out << "frame " << shot->frame << ", " << counts.size() << " colours, most common";
    for (size_t i = 0; i < order.size() && i < 4; i++)
    {
        const u8 *b = (const u8 *)&order[i].second;   // RGBA in memory
        char hex[16];
        snprintf(hex, sizeof(hex), " %02x%02x%02x", b[0], b[1], b[2]);
        out << hex << " x" << order[i].first;
    }
    return out.str();
}

// --- The fixture ---

void DevcartRoad::SetUp()
{
    HideDisplay();
}

void DevcartRoad::TearDown()
{
    // A broken road keeps its captures for a look: the build's road-failures
    // folder, one folder per test and run.
    if (!HasFailure())
        return;
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have a '/' in their names, which would otherwise split the folder into
    // nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string kept = BuildDir() + "/road-failures/" + name;
    // The error_code overloads report failures without throwing, so trouble with keeping the
    // captures doesn't add to the test's own failure.
    std::error_code ec;
    std::filesystem::remove_all(kept, ec);
    for (size_t i = 0; i < shotDirs_.size(); i++)
    {
        std::filesystem::create_directories(kept + "/run" + std::to_string(i), ec);
        std::filesystem::copy(shotDirs_[i], kept + "/run" + std::to_string(i),
                              std::filesystem::copy_options::recursive, ec);
    }
    printf("the road's captures are kept in %s\n", kept.c_str());
}

std::unique_ptr<RoadRun> DevcartRoad::Run(const Keys &keys, int frames, int every,
                                          const std::vector<std::string> &extra)
{
    // Each run gets its own script and capture folder, but SavePath() is the same for all of them:
    // a second run in one test starts from the save the first one left.
    const std::string n = std::to_string(runs_++);
    const std::string shots = dir.file("shots" + n);
    std::filesystem::create_directories(shots);
    shotDirs_.push_back(shots);
    const std::string script = dir.file("keys" + n + ".txt");
    WriteFile(script, keys.Script());
    std::vector<std::string> argv = {RunnerPath(), "kestrel", "--headless", "--frames", std::to_string(frames),
                                     "--input", script, "--crtr", BuildDir() + "/kestrel.crtr", "--save-file",
                                     SavePath(), "--shots", std::to_string(every), shots};
    argv.insert(argv.end(), extra.begin(), extra.end());
    // The period and length must be the ones given to the runner, because RoadRun works out the
    // capture file names from them.
    auto run = std::make_unique<RoadRun>(shots, every, frames);
    ProcessResult result = RunProcess(argv, dir.path());
    run->exitCode = result.exitCode;
    run->output = result.output;
    return run;
}

int DevcartRoad::ExpectScreen(const RoadRun &run, const char *step, const Screen &screen, int from, int to)
{
    const int at = run.FirstFrame(screen, from, to);
    if (at < 0)
    {
        // `to` is exclusive, and a run may be shorter than the window, so the last frame looked at
        // is one below the smaller of the two.
        const int last = std::min(to, run.Frames()) - 1;
        ADD_FAILURE() << "the road broke at " << step << ": expected " << screen.name << " between frames " << from
                      << " and " << to << "; the last capture there shows " << Describe(run.ShotAt(last))
                      << "; the run ended with code " << run.exitCode;
    }
    // The failure doesn't stop the test, so callers check for -1 before using the result as a
    // frame; -1 + 48 would pass for a real one.
    return at;
}

void DevcartRoad::ExpectEnded(const RoadRun &run, const char *road)
{
    EXPECT_EQ(run.exitCode, 0) << road << ": the run did not end normally\n" << run.output;
}

// --- Screens ---

u32 Rgb(u32 rgb)
{
    // Keeps the top five bits of each channel and puts red lowest: 0xf8d8b0 gives 31, 27 and 22,
    // packed as 0x5B7F. Colours that differ only in the low three bits of a channel become the
    // same pixel.
    const u16 bgr = (u16)(((rgb >> 19) & 0x1F) | (((rgb >> 11) & 0x1F) << 5) | (((rgb >> 3) & 0x1F) << 10));
    return PcColorToPixel(bgr);
}

int Count(const Shot &shot, u32 pixel, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += shot.at(x, y) == pixel;
    return n;
}

Screen Showing(const std::string &name, u32 rgb, int least, int x0, int y0, int x1, int y1)
{
    // Worked out once and captured by value. The tests build their screens as namespace constants,
    // so this runs before main and can't depend on a fixture's SetUp.
    const u32 pixel = Rgb(rgb);
    return {name, [=](const Shot &shot) { return Count(shot, pixel, x0, y0, x1, y1) >= least; }};
}

Screen In(const std::string &name, u32 rgb, int least, const int (&area)[4])
{
    return Showing(name, rgb, least, area[0], area[1], area[2], area[3]);
}

Screen Uniform(const std::string &name, u32 rgb)
{
    const u32 pixel = Rgb(rgb);
    return {name, [=](const Shot &shot) { return Count(shot, pixel) == 240 * 160; }};
}

Screen Not(const Screen &screen)
{
    // The capture copies the whole screen, so the result may outlive the argument.
    return {"no " + screen.name, [=](const Shot &shot) { return !screen.shows(shot); }};
}

Screen All(const std::string &name, const std::vector<Screen> &screens)
{
    return {name, [=](const Shot &shot) {
                // An empty list of screens is shown by any capture.
                return std::all_of(screens.begin(), screens.end(), [&](const Screen &s) { return s.shows(shot); });
            }};
}

// --- The save's boxes and item PC ---

std::vector<u16> RoadSave::BoxSpecies(u8 box) const
{
    std::vector<u16> species;
    // An empty vector means no save or no such box; an empty box gives IN_BOX_COUNT zeros instead.
    if (!loaded || box >= TOTAL_BOXES_COUNT)
        return species;
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
        species.push_back((u16)GetBoxCritterDataAt(box, p, CRITTER_FIELD_SPECIES));
    return species;
}

std::vector<u16> RoadSave::BoxHeldItems(u8 box) const
{
    std::vector<u16> items;
    if (!loaded || box >= TOTAL_BOXES_COUNT)
        return items;
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
        items.push_back((u16)GetBoxCritterDataAt(box, p, CRITTER_FIELD_HELD_ITEM));
    return items;
}

bool RoadSave::PcHasItem(u16 item, u16 count) const
{
    return loaded && CheckPCHasItem(item, count);
}

}   // namespace orvane_road
