// The development cartridge the build makes: it exists for both editions,
// its pack extracts and validates against the library's table, the same
// sources give the same image, and the generator refuses content that does
// not fit the library with one clear line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "battle/battle.h"
#include "devcart.h"
#include "devcart_cartridge.h"
#include "frontend/main_menu.h"
#include "frontend_sources.h"
#include "gfx/font.h"
#include "overworld/wild_encounter.h"
#include "frontend/elder_speech.h"
#include "pc_fnv.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_paths.h"
#include "pc_rom_pack.h"
#include "temp_dir.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Path of an edition's game library in the build tree. The tests read the table and the object
// list a pack has to match from here.
std::string Library(const char *id)
{
    return BuildDir() + "/games/" + id + ".so";
}

// The objects of this process cleared, then the content of an edition
// installed: what the generator starts from.
class DevcartCartridge : public ::testing::Test
{
public:
    // The asset objects of the test process itself. Their rva counts from PcImageStart(), so
    // Install can clear them in place and the generator can read the content out of them.
    AssetLibrary self;
    // The kestrel library the image is laid out for. Tests that need a different one change a
    // copy.
    AssetLibrary library;

    // The order matters: Install walks self.objects, so self has to be read first. A fatal failure
    // here keeps the test body from running.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DevcartReadSelf(&self, &error)) << error;
        ASSERT_TRUE(ReadAssetLibrary(Library("kestrel"), &library, &error)) << error;
        Install(DEVCART_KESTREL);
    }

    // Puts the process back to freshly installed content, so a test may call it again after
    // changing an object. Errors pile up between calls, hence the clearing before the install
    // whose errors are checked.
    void Install(int edition)
    {
        for (const AssetObject &o : self.objects)
            memset(const_cast<u8 *>(PcImageStart()) + o.rva, 0, o.size);
        DevcartClearErrors();
        DevcartInstallAll(edition);
        ASSERT_TRUE(DevcartErrors().empty()) << DevcartErrors().front();
    }

    // The generator's result: empty when it built, else its message.
    std::string Build(const AssetLibrary &lib, Cartridge *out = nullptr)
    {
        Cartridge cartridge;
        std::string error;
        if (!DevcartBuildCartridge(lib, self, PcImageStart(), {}, "kestrel", &cartridge, &error))
            return error;
        if (out != nullptr)
            *out = std::move(cartridge);
        return "";
    }
};

// Lets two whole images be compared as one number each, which keeps a failure message short.
u64 Hash(const std::vector<u8> &bytes)
{
    return PcFnv1a64(bytes.data(), bytes.size());
}

// --- The build's cartridges ---

TEST(DevcartBuild, EachEditionsPackExtractsAndValidatesAgainstItsLibrary)
{
    TempDir dir;
    for (const char *id : {"kestrel", "linnet"})
    {
        const std::string image = BuildDir() + "/devcart/" + id + ".vnt";
        ASSERT_TRUE(std::filesystem::exists(image)) << image;
        ASSERT_TRUE(std::filesystem::exists(BuildDir() + "/devcart/" + id + ".manifest"));
        const std::string pack = dir.file(std::string(id) + ".crtr");
        // Going through env sets ASAN_OPTIONS for the child alone. With leak detection off, a leak
        // reported at exit cannot turn the exit code nonzero.
        ProcessResult extract =
            RunProcess({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", BuildDir() + "/OrvaneGame", "--extract", image,
                        "--game", id, "--out", pack});
        ASSERT_EQ(extract.exitCode, 0) << extract.output;

        PcLayerTable table, foreign;
        ASSERT_TRUE(PcLayerOpen(Library(id).c_str(), {0, 0xFFFFFFFFu}, &table, &foreign));
        PcRomBuffer loaded;
        // The expected total and check come from the library just opened, not from the pack, so a
        // pack made for a different table does not pass.
        EXPECT_TRUE(PcRomPackValidate(pack.c_str(), kPcPackMagic, table.total, table.check, &loaded)) << id;
        // The build's own pack beside the runner is the same one.
        EXPECT_EQ(ReadFile(pack), ReadFile(BuildDir() + "/" + id + ".crtr")) << id;
    }
}

TEST(DevcartBuild, TheEditionsGetTheirOwnImages)
{
    EXPECT_NE(ReadFile(BuildDir() + "/devcart/kestrel.vnt"), ReadFile(BuildDir() + "/devcart/linnet.vnt"));
}

// The bytes of an object in an edition's pack beside the runner: the pack's
// payload is the library's ranges one after another.
std::vector<u8> PackObject(const char *id, const char *name)
{
    AssetLibrary lib;
    std::string error;
    PcLayerTable table, foreign;
    PcRomBuffer pack;
    // The order is needed: the pack is validated against the total and check that PcLayerOpen
    // fills in. A failed step gives an empty vector, the same answer as for an object that is not
    // found.
    if (!ReadAssetLibrary(Library(id), &lib, &error) ||
        !PcLayerOpen(Library(id).c_str(), {0, 0xFFFFFFFFu}, &table, &foreign) ||
        !PcRomPackValidate((BuildDir() + "/" + id + ".crtr").c_str(), kPcPackMagic, table.total, table.check, &pack))
        return {};
    const AssetObject *object = FindAssetObject(lib, name);
    // File offset where the current range's bytes begin. With ranges {rva 0x1000, len 0x200} and
    // {0x3000, 0x100}, an object at 0x3010 is passed over in the first, which moves this on by
    // 0x200, and is read at PC_PACK_HEADER + 0x200 + 0x10.
    size_t at = PC_PACK_HEADER;
    for (u32 i = 0; object != nullptr && i < table.nranges; i++)
    {
        const PcLayerRange &r = table.ranges[i];
        // The object must lie wholly inside one range; one that straddles two is not pieced
        // together. The last condition keeps the read within the pack.
        if (object->rva >= r.rva && object->rva + object->size <= r.rva + r.len && at + r.len <= pack.size)
        {
            const u8 *start = pack.data + at + (object->rva - r.rva);
            return std::vector<u8>(start, start + object->size);
        }
        at += r.len;
    }
    return {};
}

// The creatures each edition's pack puts in the route's grass, and the
// species of its route trainer's second creature.
std::set<u16> GrassSpecies(const std::vector<u8> &slots)
{
    std::set<u16> species;
    // Stops after the land slots or at the last whole slot the bytes hold, so an empty vector
    // gives an empty set. A species in several slots counts once.
    for (u32 s = 0; s < LAND_WILD_COUNT && (s + 1) * sizeof(WildCritter) <= slots.size(); s++)
    {
        WildCritter w;
        // Copied out because a place in a byte vector need not be aligned for the struct.
        memcpy(&w, slots.data() + s * sizeof(WildCritter), sizeof(w));
        species.insert(w.species);
    }
    return species;
}

TEST(DevcartBuild, EachEditionsPackHoldsItsOwnCreaturesInTheGrassAndTheTrainersParty)
{
    const std::set<u16> kShared = {1, 2, 3, 7}, kKestrelOnly = {5, 6}, kLinnetOnly = {4, 8};
    struct Edition
    {
        const char *id;
        // References to the sets above, swapped between the two rows: what is one edition's own is
        // the other's foreign.
        const std::set<u16> &own, &other;
        u16 lastCreature;
    };
    const Edition editions[] = {{"kestrel", kKestrelOnly, kLinnetOnly, 5}, {"linnet", kLinnetOnly, kKestrelOnly, 8}};
    std::set<u16> grass[2], otherGrass[2];
    for (int e = 0; e < 2; e++)
    {
        const Edition &ed = editions[e];
        SCOPED_TRACE(ed.id);
        grass[e] = GrassSpecies(PackObject(ed.id, "gWildCritterSlots"));
        otherGrass[e] = GrassSpecies(PackObject(ed.id, "gWildCritterSlotsOtherVersion"));
        for (u16 species : kShared)
            EXPECT_TRUE(grass[e].count(species)) << species;
        for (u16 species : ed.own)
            EXPECT_TRUE(grass[e].count(species)) << species;
        for (u16 species : ed.other)
        {
            // Absence alone would also hold for an empty table; the checks for shared and own
            // species above rule that out.
            EXPECT_FALSE(grass[e].count(species)) << species;
            EXPECT_TRUE(otherGrass[e].count(species)) << species;
        }
        // The trainer's three creatures lie from byte 38 of the table's
        // fourth record from the end; the last is the edition's own.
        const std::vector<u8> trainers = PackObject(ed.id, "gTrainers");
        // Also catches the empty vector of a failed lookup, and has to come before the copy below,
        // whose offset is only within bounds for a full table.
        ASSERT_EQ(trainers.size(), sizeof(gTrainers));
        TrainerCritterNoItemCustomMoves last;
        // Skips two creatures of the party to reach the third.
        memcpy(&last, trainers.data() + (TRAINERS_COUNT - 4) * sizeof(Trainer) + 38 + 2 * sizeof(last), sizeof(last));
        EXPECT_EQ(last.species, ed.lastCreature);
    }
    // Index 0 is kestrel and 1 is linnet, so each edition's table for the other version must name
    // the species of the other's real one. Sets are compared, so slot order and repeats do not
    // count.
    EXPECT_EQ(otherGrass[0], grass[1]);
    EXPECT_EQ(otherGrass[1], grass[0]);
    // The creatures themselves are the same in both.
    EXPECT_EQ(PackObject("kestrel", "gSpeciesInfo"), PackObject("linnet", "gSpeciesInfo"));
}

// --- The generator ---

// The generators' runs give the build's image again (twin_test.cpp).
TEST_F(DevcartCartridge, TheSameSourcesGiveTheSameImageTwice)
{
    Cartridge first, second;
    ASSERT_EQ(Build(library, &first), "");
    // Clears and refills the objects, so the second image depends on nothing the first run left in
    // them.
    Install(DEVCART_KESTREL);
    ASSERT_EQ(Build(library, &second), "");
    EXPECT_EQ(Hash(first.image), Hash(second.image));
}

TEST_F(DevcartCartridge, AddressesBecomeCartridgeAddressesOfThePlaceTheyName)
{
    Cartridge cartridge;
    ASSERT_EQ(Build(library, &cartridge), "");
    // The first boy's name preset is an address into a text object: its word
    // in the image holds the cartridge address of the ROM bytes that carry
    // the name.
    const AssetObject *presets = FindAssetObject(library, "sMaleNameChoices");
    ASSERT_TRUE(presets != nullptr);
    // Zero stands for not found, which the assertion after the loop relies on.
    u64 wordRom = 0;
    // Finds the piece by its place in the library, object start plus offset, rather than by its
    // name. The lookup relies on each address piece naming an object the library has.
    for (const ManifestPiece &p : cartridge.manifest.roms[0].pieces)
        if (p.address && FindAssetObject(library, p.object)->rva + p.offset == presets->rva)
            wordRom = p.rom;
    ASSERT_NE(wordRom, 0u);
    u32 word;
    memcpy(&word, cartridge.image.data() + wordRom, 4);
    // Checked before the subtraction below, which is unsigned and would wrap for a smaller word. A
    // word of PC_LAYER_CART_BASE + 0x1234 names image offset 0x1234.
    ASSERT_GE(word, PC_LAYER_CART_BASE);
    const u8 *name = (const u8 *)PcPtrAt(sMaleNameChoices[0]);
    ASSERT_NE(name, nullptr);
    const size_t at = word - PC_LAYER_CART_BASE;
    ASSERT_LT(at + 5, cartridge.image.size());
    EXPECT_EQ(memcmp(cartridge.image.data() + at, name, 5), 0);
}

TEST_F(DevcartCartridge, ContentTheLibraryCannotHoldFailsWithAClearLine)
{
    // Static, so it has a fixed address in this process and the lambda below can use it without a
    // capture.
    static u8 sNotAnAssetObject[16];
    struct Case
    {
        const char *name;
        std::function<void(AssetLibrary *)> change;
        const char *message;
    } cases[] = {
        {"an object the library lacks", [](AssetLibrary *lib) { lib->byName.erase("gText_NewGame"); },
         "the content fills gText_NewGame, an asset object the library does not have"},
        {"an object it overflows",
         [](AssetLibrary *lib) { lib->objects[lib->byName["gText_NewGame"]].size = 4; },
         "the content overflows gText_NewGame: 9 bytes where the library holds 4"},
        {"an address naming no asset object",
         [](AssetLibrary *) { sMaleNameChoices[3] = PcAddrOf(sNotAnAssetObject); },
         "the address word at offset 12 of sMaleNameChoices holds the address"},
        {"an address naming an object the library lacks",
         [](AssetLibrary *lib) {
             // The glyphs are 2-byte words, so 8 elements on is offset 16 in the message.
             sMaleNameChoices[3] = PcAddrOf(sBrailleGlyphs + 8);
             lib->byName.erase("sBrailleGlyphs");
         },
         "the address word at offset 12 of sMaleNameChoices names offset 16 of sBrailleGlyphs, an object the library "
         "does not have"},
        {"an address past the end of its object in the library",
         [](AssetLibrary *lib) {
             sMaleNameChoices[3] = PcAddrOf(sBrailleGlyphs + 8);
             lib->objects[lib->byName["sBrailleGlyphs"]].size = 8;
         },
         "names offset 16 of sBrailleGlyphs, past its end in the library"},
    };
    for (const Case &c : cases)
    {
        AssetLibrary changed = library;
        // Has to come before the change: it restores the sMaleNameChoices entry an earlier case
        // overwrote, and run afterwards it would undo this case's own.
        Install(DEVCART_KESTREL);
        c.change(&changed);
        const std::string error = Build(changed);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(DevcartContent, ContentLargerThanItsObjectIsRecordedNotCopied)
{
    DevcartClearErrors();
    u8 object[4] = {1, 2, 3, 4};
    const u8 bytes[6] = {9, 9, 9, 9, 9, 9};
    // The error list is shared by the whole process, so the test empties it before this call and
    // again at the end.
    EXPECT_FALSE(DevcartPut("sSmall", object, sizeof(object), bytes, sizeof(bytes)));
    ASSERT_EQ(DevcartErrors().size(), 1u);
    EXPECT_EQ(DevcartErrors()[0], "the content for sSmall takes 6 bytes, more than its 4");
    // Still the old value: the copy is refused outright, not cut to the 4 bytes that fit.
    EXPECT_EQ(object[0], 1);
    DevcartClearErrors();
}

TEST(DevcartGenerator, RefusesAnEditionItDoesNotKnowAndAMissingLibrary)
{
    TempDir dir;
    const std::string generator = BuildDir() + "/orvane_devcart";
    // Each run spoils one argument and keeps the rest usable, so the message can be tied to that
    // argument. Here the library is real and only the edition is unknown.
    ProcessResult edition = RunProcess({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", generator, Library("kestrel"),
                                        "osprey", dir.file("x.vnt"), dir.file("x.manifest"), "--twin",
                                        dir.file("x.twin")});
    EXPECT_EQ(edition.exitCode, 1);
    EXPECT_NE(edition.output.find("orvane_devcart: no edition osprey"), std::string::npos) << edition.output;
    ProcessResult missing = RunProcess({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", generator,
                                        dir.file("none.so"), "kestrel", dir.file("x.vnt"), dir.file("x.manifest"),
                                        "--twin", dir.file("x.twin")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
    // Without the twin's snapshot the content's own addresses could not be
    // found: the generator does not run.
    ProcessResult alone = RunProcess({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", generator, Library("kestrel"),
                                      "kestrel", dir.file("x.vnt"), dir.file("x.manifest")});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_NE(alone.output.find("orvane_devcart: usage:"), std::string::npos) << alone.output;
    ProcessResult noTwin = RunProcess({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", generator, Library("kestrel"),
                                       "kestrel", dir.file("x.vnt"), dir.file("x.manifest"), "--twin",
                                       dir.file("none.twin")});
    EXPECT_EQ(noTwin.exitCode, 1);
    EXPECT_NE(noTwin.output.find("cannot read the twin's snapshot"), std::string::npos) << noTwin.output;
    // All four runs name the same output path, so this one check shows that none of the refusals
    // left an image behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.vnt")));
}

}   // namespace
