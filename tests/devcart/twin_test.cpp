// The development cartridge's twin: the addresses the content stores where
// the library declares none (a background event's script, byte code's
// jumps, text pointers and task operands, aligned or not) reach the build's
// pack as the library's own image addresses, and the comparison with the
// twin refuses every difference that is not a moved address, and a twin
// that does not lie where it should, with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "battle/battle_setup.h"
#include "boot_road_cartridge.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "devcart.h"
#include "devcart_cartridge.h"
#include "devcart_twin.h"
#include "frontend_sources.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_paths.h"
#include "screen_shot.h"
#include "script/script_asm.h"
#include "temp_dir.h"
#include "test_support.h"
#include "world_content.h"

using namespace orvane_test;

namespace {

// --- The build's pack against the content installed here ---

// The content of the first edition installed in this process; the build's
// library and pack beside it.
class DevcartTwinPack : public ::testing::Test
{
public:
    AssetLibrary self;
    AssetLibrary library;
    PcLayerTable table;
    std::string pack;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DevcartReadSelf(&self, &error)) << error;
        const std::string lib = BuildDir() + "/games/kestrel.so";
        ASSERT_TRUE(ReadAssetLibrary(lib, &library, &error)) << error;
        PcLayerTable foreign;
        ASSERT_TRUE(PcLayerOpen(lib.c_str(), {0, 0xFFFFFFFFu}, &table, &foreign));
        pack = ReadFile(BuildDir() + "/kestrel.crtr");
        ASSERT_EQ(pack.size(), PC_PACK_HEADER + table.total);
        for (const AssetObject &o : self.objects)
            memset(const_cast<u8 *>(PcImageStart()) + o.rva, 0, o.size);
        DevcartClearErrors();
        DevcartInstallAll(DEVCART_KESTREL);
        ASSERT_TRUE(DevcartErrors().empty()) << DevcartErrors().front();
    }

    // The word the pack carries at this offset of a library object.
    u32 PackWord(const char *object, u32 offset) const
    {
        const AssetObject *o = FindAssetObject(library, object);
        EXPECT_NE(o, nullptr) << object;
        const u32 rva = o != nullptr ? o->rva + offset : 0;
        u64 at = 0;
        for (u32 i = 0; i < table.nranges; i++)
        {
            const PcLayerRange &r = table.ranges[i];
            if (rva >= r.rva && rva + 4 <= r.rva + r.len)
            {
                u32 v;
                memcpy(&v, pack.data() + PC_PACK_HEADER + at + (rva - r.rva), 4);
                return v;
            }
            at += r.len;
        }
        ADD_FAILURE() << object << " + " << offset << " lies in no range";
        return 0;
    }

    // The library's image address of what an image address of this process
    // names: the same offset of the same asset object, or of the same
    // registered entry.
    u32 LibraryAddress(u32 here) const
    {
        const u32 rva = here - PC_ADDR_IMAGE;
        for (const AssetObject &o : self.objects)
            if (rva >= o.rva && rva - o.rva < o.size)
                return PC_ADDR_IMAGE + FindAssetObject(library, o.name)->rva + (rva - o.rva);
        for (const GameEntry &e : self.entries)
            if (e.rva != 0 && rva >= e.rva && rva - e.rva < std::max<u32>(e.size, 1))
                return PC_ADDR_IMAGE + FindGameEntry(library, e.name)->rva + (rva - e.rva);
        ADD_FAILURE() << "nothing here at " << here;
        return 0;
    }
};

// The offset of the first 4-byte window of an object, from `from` on, that
// holds a value `match` accepts, or -1.
long FindWord(const void *object, size_t size, size_t from, const std::function<bool(u32)> &match)
{
    for (size_t at = from; at + 4 <= size; at++)
    {
        u32 v;
        memcpy(&v, (const u8 *)object + at, 4);
        if (match(v))
            return (long)at;
    }
    return -1;
}

TEST_F(DevcartTwinPack, UndeclaredAddressesReachThePackAsTheLibrarysOwn)
{
    using namespace devcart_world;
    const u32 scripts = PcAddrOf(gMapScriptData);
    const u32 trainer = PcAddrOf(EventScript_TryDoNormalTrainerBattle);
    const u32 blend = PcAddrOf(reinterpret_cast<const void *>(&AnimTask_BlendBattleAnimPal));

    struct Case
    {
        const char *what;
        const char *object;
        long offset;   // of the word in the object, found in this process
        u32 here;      // what the word holds in this process
    };
    std::vector<Case> cases;

    // The town sign's script word: the library cannot declare it, as a
    // background event holds a script or a hidden item by its kind.
    long sign = -1;
    for (size_t i = 0; i < MAP_BG_EVENTS_CAPACITY && sign < 0; i++)
        if (gMapBgEvents[i].x == kTownSignX && gMapBgEvents[i].y == kTownSignY)
            sign = (long)(i * sizeof(BgEvent) + offsetof(BgEvent, bgUnion));
    ASSERT_GE(sign, 0);
    cases.push_back({"the sign's script", "gMapBgEvents", sign, ScriptAddr("town_sign")});

    // The sign's script prints its text: a text pointer in the byte code.
    const u32 text = ScriptAddr("town_sign_text");
    cases.push_back({"the sign's text pointer", "gMapScriptData",
                     FindWord(gMapScriptData, sizeof(gMapScriptData), ScriptAddr("town_sign") - scripts,
                              [&](u32 v) { return v == text; }),
                     text});

    // The trainer battle's conditional jump, into its own script, at an
    // operand no word boundary holds.
    const long jump = FindWord(EventScript_TryDoNormalTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY, 0, [&](u32 v) {
        return v > trainer && v < trainer + TRAINER_BATTLE_SCRIPT_CAPACITY;
    });
    ASSERT_GE(jump, 0);
    EXPECT_NE(jump % 4, 0);
    u32 target;
    memcpy(&target, EventScript_TryDoNormalTrainerBattle + jump, 4);
    cases.push_back({"the trainer battle's jump", "EventScript_TryDoNormalTrainerBattle", jump, target});

    // A move animation's task: a registered function, named by a ref line.
    cases.push_back({"an animation's task", "gBattleAnimScripts",
                     FindWord(gBattleAnimScripts, sizeof(gBattleAnimScripts), 0, [&](u32 v) { return v == blend; }),
                     blend});

    for (const Case &c : cases)
    {
        ASSERT_GE(c.offset, 0) << c.what;
        EXPECT_FALSE(IsAddressWord(library, FindAssetObject(library, c.object)->rva + (u32)c.offset)) << c.what;
        const u32 want = LibraryAddress(c.here);
        EXPECT_NE(want, 0u) << c.what;
        EXPECT_EQ(PackWord(c.object, (u32)c.offset), want) << c.what;
    }
}

// The words the twin finds, handed to the generator: one naming a place
// becomes an addr line, one naming a registered entry a ref line, and one
// naming neither or crossing a declared word fails with its line.
TEST_F(DevcartTwinPack, FoundWordsBecomeAddrAndRefLinesOrFailWithTheirLine)
{
    static u8 sNotAnAssetObject[8];
    const u32 sign = (u32)(offsetof(BgEvent, bgUnion));   // the first sign's script word
    auto build = [&](const DevcartTwinWords &found, Cartridge *out) {
        Cartridge unused;
        std::string error;
        return DevcartBuildCartridge(library, self, PcImageStart(), found, "kestrel", out != nullptr ? out : &unused,
                                     &error)
                   ? ""
                   : error;
    };
    Cartridge cartridge;
    ASSERT_EQ(build({{"gMapBgEvents", {sign}}}, &cartridge), "");
    const u32 word = FindAssetObject(library, "gMapBgEvents")->rva + sign;
    bool addr = false;
    for (const ManifestPiece &p : cartridge.manifest.roms[0].pieces)
        addr = addr || (p.address && FindAssetObject(library, p.object)->rva + p.offset == word);
    EXPECT_TRUE(addr);

    gMapBgEvents[0].bgUnion = PcAddrOf(reinterpret_cast<const void *>(&AnimTask_BlendBattleAnimPal));
    ASSERT_EQ(build({{"gMapBgEvents", {sign}}}, &cartridge), "");
    bool ref = false;
    for (const ManifestPiece &p : cartridge.manifest.roms[0].pieces)
        ref = ref || (p.ref && p.refName == "AnimTask_BlendBattleAnimPal" &&
                      FindAssetObject(library, p.object)->rva + p.offset == word);
    EXPECT_TRUE(ref);

    gMapBgEvents[0].bgUnion = PcAddrOf(sNotAnAssetObject);
    const std::string nothing = build({{"gMapBgEvents", {sign}}}, nullptr);
    EXPECT_NE(nothing.find("the word at offset 8 of gMapBgEvents holds the address"), std::string::npos) << nothing;
    EXPECT_NE(nothing.find("names no asset object and no registered function, record or variable"),
              std::string::npos);
    const std::string across = build({{"sMaleNameChoices", {2}}}, nullptr);
    EXPECT_NE(across.find("offset 2 of sMaleNameChoices holds an address but overlaps a word the library declares"),
              std::string::npos)
        << across;
}

// The real game on the build's pack: a save in the town, the field warped
// below the sign, the player turns to it and presses A. The sign's script
// runs from its background event's word and prints its text from the
// script's text pointer, so the text box covers the bottom of the screen.
TEST(DevcartTwinGame, TheSignsScriptRunsOnTheBuildsPack)
{
    using namespace devcart_world;
    HideDisplay();
    TempDir dir;
    auto run = [&](const std::string &name, bool press) {
        WriteSaveFile(dir.file(name + ".sav"), FlashImage::kValid, (s8)kOutdoorGroup, (s8)kTown);
        // A on the title, the menu and CONTINUE; once the field shows, up
        // to face the sign, then A (or nothing at all).
        WriteFile(dir.file(name + ".keys"),
                  std::string("1900 A 2\n2000 A 2\n2100 A 2\n2200 A 2\n") + (press ? "2500 UP 3\n2560 A 2\n" : ""));
        ProcessResult r = RunProcess({RunnerPath(), "kestrel", "--headless", "--frames", "2800", "--input",
                                      dir.file(name + ".keys"), "--crtr", BuildDir() + "/kestrel.crtr", "--save-file",
                                      dir.file(name + ".sav"), "--warp", std::to_string(kOutdoorGroup),
                                      std::to_string(kTown), std::to_string(kTownSignX),
                                      std::to_string(kTownSignY + 1), "--dump", dir.file(name + ".bmp")},
                                     dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Shot shot;
        EXPECT_TRUE(LoadShot(dir.file(name + ".bmp"), &shot)) << name;
        return shot;
    };
    const Shot read = run("read", true);
    const Shot passed = run("passed", false);   // the player stands below it
    ASSERT_EQ(read.pixels.size(), 240u * 160u);
    ASSERT_EQ(passed.pixels.size(), 240u * 160u);
    int box = 0;
    for (int y = 112; y < 160; y++)
        for (int x = 0; x < 240; x++)
            box += read.at(x, y) != passed.at(x, y);
    EXPECT_GT(box, 240 * 30);   // the box and its text stand over the field
}

// --- The comparison ---

constexpr u32 kShift = kDevcartTwinShift;

DevcartSnapshot TwoObjects()
{
    DevcartSnapshot s;
    s.objects.push_back({"gScripts", 0x1000, 64, std::vector<u8>(40, 0x11)});
    s.objects.push_back({"gTable", 0x2000, 16, {1, 2, 3, 4}});
    s.entries.push_back({"gVar", 0x3000});
    return s;
}

// The twin of a snapshot: everything moved by the shift.
DevcartSnapshot Moved(DevcartSnapshot s)
{
    for (DevcartSnapshotObject &o : s.objects)
        o.rva += kShift;
    for (auto &e : s.entries)
        e.second += kShift;
    return s;
}

void PutWord(std::vector<u8> *bytes, u32 at, u32 v)
{
    if (bytes->size() < at + 4)
        bytes->resize(at + 4);
    memcpy(bytes->data() + at, &v, 4);
}

TEST(DevcartTwinCompare, FindsMovedWordsAtAnyOffsetAndRefusesAnyOtherDifference)
{
    struct Case
    {
        const char *name;
        std::function<void(DevcartSnapshot *self, DevcartSnapshot *twin)> change;
        DevcartTwinWords found;   // when it compares
        const char *message;      // when it does not
    } cases[] = {
        {"nothing differs", [](DevcartSnapshot *, DevcartSnapshot *) {}, {}, nullptr},
        {"addresses at an odd offset, side by side, and past the last byte",
         [](DevcartSnapshot *self, DevcartSnapshot *twin) {
             for (u32 at : {5u, 9u, 44u})
             {
                 PutWord(&self->objects[0].bytes, at, 0x08FF0000u + at);
                 PutWord(&twin->objects[0].bytes, at, 0x08FF0000u + at + kShift);
             }
         },
         {{"gScripts", {5, 9, 44}}},
         nullptr},
        {"a byte that is not part of an address",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->objects[1].bytes[2] = 9; },
         {},
         "gTable differs from its twin at offset 2, not by a moved address"},
        {"a word that moved by more than the shift",
         [](DevcartSnapshot *self, DevcartSnapshot *twin) {
             PutWord(&self->objects[0].bytes, 12, 0x08100000u);
             PutWord(&twin->objects[0].bytes, 12, 0x08100000u + kShift + 0x10000);
         },
         {},
         "gScripts differs from its twin at offset 14, not by a moved address"},
        {"bytes only the twin has",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->objects[1].bytes.push_back(7); },
         {},
         "gTable differs from its twin at offset 4"},
        {"an object that did not move",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->objects[1].rva -= kShift; },
         {},
         "the twin's layout is not this generator's moved by 0x00100000: the asset object gTable lies at 0x00002000 "
         "there and 0x00002000 here"},
        {"an entry that moved by something else",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->entries[0].second += 16; },
         {},
         "the registered entry gVar lies at 0x00103010 there and 0x00003000 here"},
        {"another object in its place",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->objects[1].name = "gOther"; },
         {},
         "the twin's asset object gOther (16 bytes) stands where this generator has gTable (16)"},
        {"an object more",
         [](DevcartSnapshot *, DevcartSnapshot *twin) { twin->objects.push_back(twin->objects[1]); },
         {},
         "the twin lists 3 asset objects and 1 registered entries, this generator 2 and 1"},
    };
    for (const Case &c : cases)
    {
        DevcartSnapshot self = TwoObjects();
        DevcartSnapshot twin = Moved(self);
        c.change(&self, &twin);
        DevcartTwinWords found;
        std::string error;
        const bool ok = DevcartCompareTwin(self, twin, kShift, &found, &error);
        if (c.message == nullptr)
        {
            EXPECT_TRUE(ok) << c.name << ": " << error;
            EXPECT_EQ(found, c.found) << c.name;
        }
        else
        {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        }
    }
}

TEST(DevcartTwinCompare, ASnapshotReadsBackAsItWasWrittenAndACutOneIsRefused)
{
    TempDir dir;
    DevcartSnapshot written = TwoObjects();
    std::string error;
    ASSERT_TRUE(DevcartWriteSnapshot(dir.file("s.twin"), written, &error)) << error;
    DevcartSnapshot read;
    ASSERT_TRUE(DevcartReadSnapshot(dir.file("s.twin"), &read, &error)) << error;
    DevcartTwinWords found;
    EXPECT_TRUE(DevcartCompareTwin(written, read, 0, &found, &error)) << error;
    EXPECT_TRUE(found.empty());

    const std::string whole = ReadFile(dir.file("s.twin"));
    for (size_t cut : {(size_t)0, (size_t)7, whole.size() / 2, whole.size() - 1})
    {
        WriteFile(dir.file("cut.twin"), whole.substr(0, cut));
        read = TwoObjects();
        EXPECT_FALSE(DevcartReadSnapshot(dir.file("cut.twin"), &read, &error)) << cut;
        EXPECT_NE(error.find("is not a twin's snapshot"), std::string::npos) << error;
        EXPECT_EQ(read.objects.size(), 2u) << cut;   // left as it was
    }
    WriteFile(dir.file("long.twin"), whole + "x");
    EXPECT_FALSE(DevcartReadSnapshot(dir.file("long.twin"), &read, &error));
}

// --- The generators ---

ProcessResult Generator(const std::string &program, const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", BuildDir() + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
}

TEST(DevcartTwinGenerators, TheTwinsSnapshotGivesTheBuildsCartridgeAndAnUnmovedOneIsRefused)
{
    TempDir dir;
    const std::string lib = BuildDir() + "/games/kestrel.so";
    ProcessResult twin = Generator("orvane_devcart_twin", {"--snapshot", "kestrel", dir.file("k.twin")});
    ASSERT_EQ(twin.exitCode, 0) << twin.output;
    ProcessResult made = Generator("orvane_devcart", {lib, "kestrel", dir.file("k.vnt"), dir.file("k.manifest"),
                                                      "--twin", dir.file("k.twin")});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The same sources give the same image and manifest as the build's.
    EXPECT_EQ(ReadFile(dir.file("k.vnt")), ReadFile(BuildDir() + "/devcart/kestrel.vnt"));
    EXPECT_EQ(ReadFile(dir.file("k.manifest")), ReadFile(BuildDir() + "/devcart/kestrel.manifest"));

    // The main generator's own snapshot lies where it does: as a twin it is
    // refused, and no image is written.
    ProcessResult self = Generator("orvane_devcart", {"--snapshot", "kestrel", dir.file("self.twin")});
    ASSERT_EQ(self.exitCode, 0) << self.output;
    ProcessResult refused = Generator("orvane_devcart", {lib, "kestrel", dir.file("r.vnt"), dir.file("r.manifest"),
                                                         "--twin", dir.file("self.twin")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("orvane_devcart: the twin's layout is not this generator's moved by 0x00100000"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("r.vnt")));
}

}   // namespace
