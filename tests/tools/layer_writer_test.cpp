// The build-time tools: the synthetic cartridge maker and the layer-table
// writer, run on copies of built libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "layer_support.h"
#include "pc_fnv.h"
#include "pc_pack_format.h"
#include "pc_rom_pack.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Runs the two built tools as child processes on library copies in a temporary directory, and
// judges them by exit code, output and the files they leave. The usual chain is Synthetic, which
// makes a cartridge image and a manifest for a library, then Writer, which turns the manifest into
// a table at the end of that library, then PcLayerOpen, pack extraction or asset_probe to see what
// arrives. The order is fixed, as each step reads the result of the one before. Working on copies
// matters because the writer changes the library in place.
const PcLayerBounds kAnywhere = {0, 0xFFFFFFFFu};

std::string Fixture(const std::string &name)
{
    return BuildDir() + "/fixtures/" + name;
}

class LayerWriter : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so file names such as fixture.so can
    // be reused without one test meeting another's files.
    TempDir dir;

    // Takes the library first and then one or more manifests. A failed run is returned like a good
    // one, since several tests expect the failure and read its message.
    ProcessResult Writer(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {BuildDir() + "/orvane_layer_table"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    // Takes the library, the image to write and the manifest to write, followed by options.
    ProcessResult Synthetic(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {BuildDir() + "/orvane_synthetic_cartridge"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    // A copy of the fixture library without its table.
    std::string BareFixture()
    {
        std::string lib = dir.file("fixture.so");
        // The built library already carries its table, so the copy has to be stripped before a
        // test can measure or compare what the writer adds.
        CopyFile(Fixture("asset_fixture.so"), lib);
        // EXPECT and not ASSERT, because a GoogleTest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(StripLayerTables(lib));
        return lib;
    }
};

TEST_F(LayerWriter, ListsTheAssetObjectsAsRanges)
{
    std::string lib = BareFixture();
    // The size without a table, from which the later checks work out how much the writer appended.
    const u64 bare = std::filesystem::file_size(lib);
    ProcessResult run = Writer({lib, Fixture("asset_fixture.manifest")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    PcLayerTable mainTable, foreign;
    ASSERT_TRUE(PcLayerOpen(lib.c_str(), kAnywhere, &mainTable, &foreign));
    EXPECT_FALSE(foreign.present);
    // One range for each of the fixture's objects (besides any the game
    // code has), in the address order the linker chose.
    std::multiset<u32> lengths;
    for (u32 i = 0; i < mainTable.nranges; i++)
        lengths.insert(mainTable.ranges[i].len);
    // Sizes are looked up instead of positions, because the linker decides the order. The check is
    // for at least one of each, as an object of the game code may have the same size as one of
    // these.
    for (u32 size : {13u, 400u, 6000u, 1u << 20})
        EXPECT_GE(lengths.count(size), 1u) << size;
    EXPECT_EQ(mainTable.ntables, 1u);
    // The file grows by exactly the table's own bytes, with no padding or remains of other data.
    EXPECT_EQ(std::filesystem::file_size(lib), bare + mainTable.buffer.size());

    // Running it again replaces the table instead of adding a second one.
    ASSERT_EQ(Writer({lib, Fixture("asset_fixture.manifest")}).exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(lib), bare + mainTable.buffer.size());

    // The table is the one the build appended.
    EXPECT_EQ(ReadFile(lib), ReadFile(Fixture("asset_fixture.so")));
}

TEST_F(LayerWriter, RefusesManifestsThatDoNotTileTheRanges)
{
    const std::vector<std::string> manifest = Lines(ReadFile(Fixture("asset_fixture.manifest")));
    // The edits below count from the first piece line, so they do not depend on how many lines
    // come before it.
    size_t firstPiece = 0;
    while (manifest[firstPiece].rfind("piece ", 0) != 0)
        firstPiece++;
    // Works on a fresh copy of the good manifest, so each case differs from it by its one edit and
    // a refusal can be put down to that edit.
    auto edited = [&](const std::function<void(std::vector<std::string> *)> &edit) {
        std::vector<std::string> lines = manifest;
        edit(&lines);
        std::string text;
        for (const std::string &l : lines)
            text += l + "\n";
        return text;
    };
    // The numbers are picked to miss narrowly. gFixtureOdd is 13 bytes long, so 4 bytes at offset
    // 10 would end at 14, one past its end; this serves for both the piece and the reference case.
    struct Case
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"a piece missing", edited([&](auto *l) { l->erase(l->begin() + firstPiece + 3); })},
        {"a piece twice", edited([&](auto *l) { l->push_back((*l)[firstPiece]); })},
        {"an unknown object", edited([&](auto *l) { (*l)[firstPiece].replace(6, 8, "gNoSuchX"); })},
        {"a piece past its range", edited([&](auto *l) { l->push_back("piece gFixtureOdd 10 4 0"); })},
        {"a piece past the image", edited([&](auto *l) { l->push_back("piece gFixtureOdd 0 1 99999999"); })},
        {"no check line", edited([&](auto *l) {
             l->erase(std::remove_if(l->begin(), l->end(), [](const std::string &s) { return s.rfind("check", 0) == 0; }),
                      l->end());
         })},
        {"an unreadable line", edited([&](auto *l) { l->push_back("piece gFixtureOdd zero 4 0"); })},
        // A declared reference word must come from a ref line, and a ref
        // line must name a word inside its range.
        {"a reference word given as a piece", edited([&](auto *l) {
             // The word keeps its place and its length of 4 and changes in kind alone, so the
             // ranges are still fully tiled. The refusal must come from the word being declared as
             // a reference.
             for (std::string &s : *l)
                 if (s.rfind("ref gFixtureRefs 4 ", 0) == 0)
                     s = "piece gFixtureRefs 4 4 100";
         })},
        {"a reference word given as an address", edited([&](auto *l) {
             for (std::string &s : *l)
                 if (s.rfind("ref gFixtureRefs 4 ", 0) == 0)
                     s = "addr gFixtureRefs 4 100";
         })},
        {"a reference past its range", edited([&](auto *l) { l->push_back("ref gFixtureOdd 10 gFixtureVar 0"); })},
        {"five ROM tables", edited([&](auto *l) {
             // Takes the line before the first piece as well, so that every copy opens a table of
             // its own. Four copies added to the table already there make five. The lines are
             // copied out first because inserting into the vector invalidates iterators into it.
             std::vector<std::string> rom(l->begin() + firstPiece - 1, l->end());
             for (int i = 0; i < 4; i++)
                 l->insert(l->end(), rom.begin(), rom.end());
         })},
    };
    std::string lib = BareFixture();
    // Kept to show that a refused manifest leaves the library untouched. The cases share one
    // library, so a change made by one would also spoil those after it.
    const std::string before = ReadFile(lib);
    for (const Case &c : cases)
    {
        WriteFile(dir.file("bad.manifest"), c.text);
        ProcessResult run = Writer({lib, dir.file("bad.manifest")});
        EXPECT_NE(run.exitCode, 0) << c.name;
        // The tool's own prefix in the output tells a reported refusal from a crash, which would
        // also give a nonzero exit code.
        EXPECT_NE(run.output.find("orvane_layer_table: "), std::string::npos) << c.name << run.output;
        EXPECT_EQ(ReadFile(lib), before) << c.name;
    }

    // Two manifests must agree on the payload's check.
    WriteFile(dir.file("other.manifest"), edited([](auto *l) { (*l)[1] = "check 0000000000000001"; }));
    EXPECT_NE(Writer({lib, Fixture("asset_fixture.manifest"), dir.file("other.manifest")}).exitCode, 0);
    EXPECT_NE(Writer({lib}).exitCode, 0) << "no manifest at all";
}

TEST_F(LayerWriter, LibraryWithoutAssetObjects)
{
    // The stand-in game has no asset section: its table lists no range, and a
    // pack of its synthetic cartridge is the bare header.
    std::string lib = dir.file("plain.so");
    CopyFile(Fixture("travel_game.so"), lib);
    ASSERT_EQ(Synthetic({lib, dir.file("plain.vnt"), dir.file("plain.manifest")}).exitCode, 0);
    ASSERT_EQ(Writer({lib, dir.file("plain.manifest")}).exitCode, 0);
    PcLayerTable mainTable, foreign;
    // Even empty bounds are enough here, because the table has no range that would have to lie
    // inside them.
    ASSERT_TRUE(PcLayerOpen(lib.c_str(), PcLayerBounds{0, 0}, &mainTable, &foreign));
    EXPECT_EQ(mainTable.nranges, 0u);
    EXPECT_EQ(PcRomPackExtractWith(mainTable, dir.file("plain.vnt").c_str(), dir.file("plain.crtr").c_str(), nullptr,
                                   nullptr),
              ORVANE_EXTRACT_OK);
    EXPECT_EQ(ReadFile(dir.file("plain.crtr")), PackFile(kPcPackMagic, {}));
}

TEST_F(LayerWriter, SyntheticCartridgeIsDeterministic)
{
    const std::string lib = Fixture("asset_fixture.so");
    auto make = [&](const std::string &name, const std::string &seed) {
        // The options equal those the build used for asset_fixture.vnt, since the image is
        // compared with that file below. If the build's options change, these must change with
        // them.
        ProcessResult run = Synthetic({lib, dir.file(name + ".vnt"), dir.file(name + ".manifest"), "--seed", seed,
                                       "--fill", "pattern", "--piece-size", "96", "--min-size", "3000000"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
    };
    make("a", "fixture");
    make("b", "fixture");
    make("c", "another");
    EXPECT_EQ(ReadFile(dir.file("a.vnt")), ReadFile(dir.file("b.vnt")));
    EXPECT_EQ(ReadFile(dir.file("a.manifest")), ReadFile(dir.file("b.manifest")));
    EXPECT_EQ(ReadFile(dir.file("a.vnt")), ReadFile(Fixture("asset_fixture.vnt")));
    // A different seed must change the image; without this check a tool that ignored the seed
    // would pass.
    EXPECT_NE(ReadFile(dir.file("a.vnt")), ReadFile(dir.file("c.vnt")));

    // With zero fill every mapped byte is zero but the address words, which
    // name places of the image, and the reference words, which name what
    // the library registers (here a name nobody registers, so that this
    // process, which assembles the pack, gives them the library's 0).
    ASSERT_EQ(Synthetic({lib, dir.file("z.vnt"), dir.file("z.manifest"), "--ref-entry", "gNoSuchEntry"}).exitCode, 0);
    std::string bare = BareFixture();
    ASSERT_EQ(Writer({bare, dir.file("z.manifest")}).exitCode, 0);
    PcLayerTable mainTable, foreign;
    ASSERT_TRUE(PcLayerOpen(bare.c_str(), kAnywhere, &mainTable, &foreign));
    ASSERT_EQ(PcRomPackExtractWith(mainTable, dir.file("z.vnt").c_str(), dir.file("z.crtr").c_str(), nullptr, nullptr),
              ORVANE_EXTRACT_OK);
    std::string pack = ReadFile(dir.file("z.crtr"));
    const PcLayerRomTable &rom = mainTable.tables[0];
    // Pieces lie in the pack one behind the other in table order, starting after the header.
    // Adding each piece's length, whatever its kind, keeps this position in step with the table.
    size_t at = PC_PACK_HEADER;
    u32 addresses = 0;
    u32 refs = 0;
    for (u32 j = 0; j < rom.count; j++)
    {
        const PcLayerPiece &piece = rom.pieces[j];
        if (PcLayerIsRefPiece(piece))
        {
            // An ASSERT, because the next line uses the index to read refs.
            ASSERT_LT(PcLayerRefIndex(piece), mainTable.nrefs) << j;
            EXPECT_STREQ(mainTable.refs[PcLayerRefIndex(piece)].name, "gNoSuchEntry") << j;
            EXPECT_TRUE(std::all_of(pack.begin() + at, pack.begin() + at + 4, [](char c) { return c == 0; })) << j;
            refs++;
        }
        else if (PcLayerIsAddrPiece(piece))
        {
            u32 word;
            // Copied out because a word may lie at an offset that is not aligned for a u32.
            memcpy(&word, pack.data() + at, 4);
            EXPECT_GE(word, 0x08000000u + mainTable.ranges[0].rva) << j;
            addresses++;
        }
        else
            EXPECT_TRUE(std::all_of(pack.begin() + at, pack.begin() + at + piece.len, [](char c) { return c == 0; }))
                << j;
        at += piece.len;
    }
    // Without an address piece the checks in that branch would not have run at all, and the test
    // would pass without having tested them.
    EXPECT_GT(addresses, 0u);
    // One reference piece for each ref line of the manifest: the fixture's
    // five and those of the game's own reference objects.
    u32 refLines = 0;
    std::istringstream lines(ReadFile(dir.file("z.manifest")));
    for (std::string line; std::getline(lines, line);)
        refLines += line.rfind("ref ", 0) == 0;
    EXPECT_GE(refLines, 5u);
    // The manifest is counted separately from the table, so a reference line lost or doubled by
    // the writer shows as a difference.
    EXPECT_EQ(refs, refLines);
}

TEST_F(LayerWriter, GivenObjectBytesReachTheGameAndAddressesStay)
{
    // Bytes for a whole object, for the start of another, and for an object
    // of address words, which keep the tool's addresses.
    const std::string odd = "thirteen byte";
    // Ten bytes for an object of 6000, so the rest must keep the zero fill. The 13 bytes above
    // fill gFixtureOdd exactly.
    const std::string words = "0123456789";
    WriteFile(dir.file("odd.bin"), odd);
    WriteFile(dir.file("words.bin"), words);
    // Covers the address object with a pattern that would be noticed if it replaced the addresses.
    WriteFile(dir.file("addrs.bin"), std::string(24, '\x55'));
    // One byte too many for gFixtureOdd, 14 instead of 13; used in the refused cases further down.
    WriteFile(dir.file("long.bin"), odd + "!");
    std::string lib = BareFixture();
    const std::vector<std::string> given = {"--object", "gFixtureOdd", dir.file("odd.bin"), "--object",
                                            "gFixtureWords", dir.file("words.bin"), "--object", "gFixtureAddrs",
                                            dir.file("addrs.bin")};
    std::vector<std::string> args = {lib, dir.file("g.vnt"), dir.file("g.manifest")};
    args.insert(args.end(), given.begin(), given.end());
    ProcessResult made = Synthetic(args);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    ASSERT_EQ(Writer({lib, dir.file("g.manifest")}).exitCode, 0);

    CopyFile(Fixture("asset_probe"), dir.file("asset_probe"));
    std::filesystem::create_directory(dir.file("work"));
    // Runs the game library on the new image, so the bytes are checked after the whole way through
    // the pack and not just in the image file.
    ProcessResult run = RunProcess({dir.file("asset_probe"), lib, "--headless", "--frames", "-1", "--rom",
                                    dir.file("g.vnt")},
                                   dir.file("work"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Hashes the expected bytes and formats them as the probe prints them, 16 hexadecimal digits,
    // so that a plain text search can compare whole objects.
    auto digest = [](const std::string &bytes) {
        char buf[32];
        snprintf(buf, sizeof(buf), "%016llx", (unsigned long long)PcFnv1a64(bytes.data(), bytes.size()));
        return std::string(buf);
    };
    // The 10 given bytes followed by 5990 zeros.
    const std::string wordsObject = words + std::string(6000 - words.size(), '\0');
    EXPECT_NE(run.output.find("gFixtureOdd " + digest(odd) + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("gFixtureWords " + digest(wordsObject) + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("gFixtureTail " + digest(std::string(400, '\0')) + "\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("addr 0 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" none\n"), std::string::npos) << run.output;

    // Bytes the tool cannot place are refused, and no image is written.
    const struct
    {
        std::vector<std::string> object;
        const char *message;
    } refused[] = {
        {{"--object", "gFixtureOdd", dir.file("long.bin")}, "do not fit"},
        {{"--object", "gNoSuchObject", dir.file("odd.bin")}, "no asset object gNoSuchObject"},
        {{"--object", "gFixtureOdd", dir.file("missing.bin")}, "cannot read"},
        {{"--object", "gFixtureOdd"}, "needs a name and a file"},
    };
    for (const auto &c : refused)
    {
        std::vector<std::string> bad = {lib, dir.file("r.vnt"), dir.file("r.manifest")};
        bad.insert(bad.end(), c.object.begin(), c.object.end());
        ProcessResult r = Synthetic(bad);
        // Exactly 1, the tool's reported failure, and not another code that a crash would give.
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // No other step writes this name, so its presence would mean that a refused run still
        // produced an image.
        EXPECT_FALSE(std::filesystem::exists(dir.file("r.vnt"))) << c.message;
    }
}

TEST_F(LayerWriter, GivenAddressesNameTheirPlaces)
{
    // The second address word names a place of the given object, at the
    // offset given: two offsets five bytes apart give places five apart.
    std::string lib = BareFixture();
    CopyFile(Fixture("asset_probe"), dir.file("asset_probe"));
    std::filesystem::create_directory(dir.file("work"));
    auto placeOfWord1 = [&](const std::string &offset) {
        // Offset 4 is the second 4-byte word, which the probe reports as addr 1.
        ProcessResult made = Synthetic({lib, dir.file("a.vnt"), dir.file("a.manifest"), "--addr", "gFixtureAddrs", "4",
                                        "gFixtureOdd", offset});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        EXPECT_EQ(Writer({lib, dir.file("a.manifest")}).exitCode, 0);
        ProcessResult run = RunProcess({dir.file("asset_probe"), lib, "--headless", "--frames", "-1", "--rom",
                                        dir.file("a.vnt")},
                                       dir.file("work"));
        // Drops the pack beside the library, named like it with .crtr in place of .so, so that the
        // next call cannot read the places of the previous image.
        std::filesystem::remove(lib.substr(0, lib.size() - 3) + ".crtr");
        const size_t at = run.output.find("addr 1 ");
        // The number starts 7 characters in, behind "addr 1 ". A missing line gives -1, which the
        // check for a positive place below turns into a failure.
        return at == std::string::npos ? -1L : std::stol(run.output.substr(at + 7));
    };
    const long first = placeOfWord1("0");
    ASSERT_GT(first, 0);
    // Comparing two runs avoids naming an absolute place, which depends on where the linker put
    // gFixtureOdd.
    EXPECT_EQ(placeOfWord1("5"), first + 5);

    // The offsets sit just outside what is allowed: 24 is the end of the six words of
    // gFixtureAddrs, whose last one starts at 20, and 13 is one past the last byte of gFixtureOdd.
    const struct
    {
        std::vector<std::string> addr;
        const char *message;
    } refused[] = {
        {{"--addr", "gFixtureOdd", "0", "gFixtureOdd", "0"}, "no declared address word"},
        {{"--addr", "gFixtureAddrs", "24", "gFixtureOdd", "0"}, "no declared address word"},
        {{"--addr", "gFixtureAddrs", "0", "gFixtureOdd", "13"}, "holds no ROM bytes"},
        {{"--addr", "gFixtureAddrs", "0", "gNoSuchObject", "0"}, "no asset object gNoSuchObject"},
        {{"--addr", "gFixtureAddrs", "0", "gFixtureOdd"}, "--addr needs"},
    };
    for (const auto &c : refused)
    {
        std::vector<std::string> bad = {lib, dir.file("r.vnt"), dir.file("r.manifest")};
        bad.insert(bad.end(), c.addr.begin(), c.addr.end());
        ProcessResult r = Synthetic(bad);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("r.vnt"))) << c.message;
    }
}

}   // namespace
