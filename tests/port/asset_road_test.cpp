// The whole road on a real game library with asset objects of its own: its
// layer table written at build time, a pack built from its synthetic
// cartridge at start-up, checked and written over the library's loaded image.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "layer_support.h"
#include "pc_fnv.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

const char kErrorLine[] =
    "Orvane needs kestrel.crtr, made from your own Critter Kestrel (USA) ROM (import it in the launcher, or "
    "pass --rom).";

std::string Fixture(const std::string &name)
{
    return BuildDir() + "/fixtures/" + name;
}

std::string Hex64(u64 v)
{
    char buf[32];
    snprintf(buf, sizeof(buf), "%016" PRIx64, v);
    return buf;
}

// The digest lines the probe prints when every object holds what the
// manifest maps onto it from the synthetic cartridge, or zeros.
std::string ExpectedDigests(bool filled)
{
    const std::vector<std::pair<std::string, size_t>> objects = {
        {"gFixtureBlock", 1 << 20}, {"gFixtureWords", 6000}, {"gFixtureOdd", 13}, {"gFixtureTail", 400}};
    std::string rom = ReadFile(Fixture("asset_fixture.vnt"));
    std::map<std::string, std::string> bytes;
    std::istringstream manifest(ReadFile(Fixture("asset_fixture.manifest")));
    std::string word, name;
    u64 offset, len, at;
    while (manifest >> word)
    {
        if (word == "piece" && manifest >> name >> offset >> len >> at)
            bytes[name] += rom.substr(at, len);
    }
    std::string out;
    for (const auto &[objectName, size] : objects)
    {
        std::string data = filled ? bytes[objectName] : std::string(size, '\0');
        EXPECT_EQ(data.size(), size) << objectName;
        out += objectName + " " + Hex64(PcFnv1a64(data.data(), data.size())) + "\n";
    }
    return out;
}

// The lines the probe prints for the fixture's address words when each
// names the place the manifest gives it: the ROM word is a cartridge address,
// and the table's piece that takes that ROM byte says where it lies in the
// image.
std::string ExpectedAddresses(const PcLayerTable &table)
{
    std::string rom = ReadFile(Fixture("asset_fixture.vnt"));
    const PcLayerRomTable &pieces = table.tables[0];
    std::string out;
    std::istringstream manifest(ReadFile(Fixture("asset_fixture.manifest")));
    std::string line;
    while (std::getline(manifest, line))
    {
        std::istringstream words(line);
        std::string word, name;
        u64 offset, at;
        if (!(words >> word >> name >> offset >> at) || word != "addr" || name != "gFixtureAddrs")
            continue;
        u32 cart;
        memcpy(&cart, rom.data() + at, 4);
        std::string place = "none";
        for (u32 j = 0; j < pieces.count; j++)
        {
            u32 from = PcLayerPieceRom(pieces.pieces[j]);
            if (cart >= 0x08000000u && cart - 0x08000000u >= from && cart - 0x08000000u < from + pieces.pieces[j].len)
                place = std::to_string(pieces.pieces[j].rva + (cart - 0x08000000u - from));
        }
        out += "addr " + std::to_string(offset / 4) + " " + place + "\n";
    }
    return out;
}

// The lines the probe prints for the fixture's reference words when each
// names the registered entry and offset its ref line gives (none for a name
// the library does not register), given the entries the probe printed.
std::string ExpectedRefs(const std::string &probeOutput)
{
    std::map<std::string, long> entries;
    std::istringstream printed(probeOutput);
    std::string line;
    while (std::getline(printed, line))
    {
        std::istringstream words(line);
        std::string word, name;
        long at;
        if (words >> word >> name >> at && word == "entry")
            entries[name] = at;
    }
    std::string out;
    std::istringstream manifest(ReadFile(Fixture("asset_fixture.manifest")));
    while (std::getline(manifest, line))
    {
        std::istringstream words(line);
        std::string word, object, name;
        u64 offset, byteOffset;
        if (!(words >> word >> object >> offset >> name >> byteOffset) || word != "ref" || object != "gFixtureRefs")
            continue;
        auto it = entries.find(name);
        out += "ref " + std::to_string(offset / 4) + " " +
               (it != entries.end() ? std::to_string(it->second + (long)byteOffset) : std::string("none")) + "\n";
    }
    return out;
}

class AssetRoad : public ::testing::Test
{
protected:
    TempDir dir;

    void SetUp() override
    {
        HideDisplay();
        CopyFile(Fixture("asset_probe"), dir.file("asset_probe"));
        CopyFile(Fixture("asset_fixture.so"), dir.file("fixture.so"));
        std::filesystem::create_directory(dir.file("work"));
    }

    ProcessResult Run(const std::vector<std::string> &options)
    {
        std::vector<std::string> argv = {dir.file("asset_probe"), dir.file("fixture.so"), "--headless", "--frames",
                                         "-1"};
        argv.insert(argv.end(), options.begin(), options.end());
        return RunProcess(argv, dir.file("work"));
    }

    // The probe's output without the sanitizer's note on fibers.
    static std::string Digests(const std::string &output, const char *prefix = "gFixture")
    {
        std::string out;
        for (const std::string &line : Lines(output))
            if (line.rfind(prefix, 0) == 0)
                out += line + "\n";
        return out;
    }
};

TEST_F(AssetRoad, FirstStartBuildsThePackAndLaterStartsCheckIt)
{
    ProcessResult none = Run({});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find(std::string(kErrorLine) + "\n"), std::string::npos) << none.output;
    EXPECT_EQ(Digests(none.output), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("kestrel.crtr")));

    CopyFile(Fixture("asset_fixture.vnt"), dir.file("cartridge.vnt"));
    ProcessResult built = Run({});
    EXPECT_EQ(built.exitCode, 0) << built.output;
    EXPECT_EQ(Digests(built.output), ExpectedDigests(true));
    const std::string pack = ReadFile(dir.file("kestrel.crtr"));
    PcLayerTable mainTable, foreign;
    ASSERT_TRUE(PcLayerOpen(dir.file("fixture.so").c_str(), PcLayerBounds{0, 0xFFFFFFFFu}, &mainTable, &foreign));
    EXPECT_EQ(pack.size(), 24 + mainTable.total);

    // Each address word of the restored object names the place the
    // cartridge's address named, in another object.
    const std::string addresses = Digests(built.output, "addr ");
    EXPECT_EQ(addresses, ExpectedAddresses(mainTable));
    EXPECT_EQ(Lines(addresses).size(), 6u);
    EXPECT_EQ(addresses.find("none"), std::string::npos) << addresses;
    // Each reference word names the registered entry its ref line gives,
    // at its offset; the unregistered name gives none.
    const std::string refs = Digests(built.output, "ref ");
    EXPECT_EQ(refs, ExpectedRefs(built.output));
    EXPECT_EQ(Lines(refs).size(), 5u);
    // The five words are consecutive reference pieces, which take the three
    // names in turn (where the turn starts depends on the reference objects
    // before them): some name the unregistered entry, some a registered one.
    size_t unnamed = 0;
    for (const std::string &line : Lines(refs))
        unnamed += line.size() >= 5 && line.compare(line.size() - 5, 5, " none") == 0;
    EXPECT_GE(unnamed, 1u) << refs;
    EXPECT_LT(unnamed, Lines(refs).size()) << refs;

    // Without the image the pack alone is enough.
    std::filesystem::remove(dir.file("cartridge.vnt"));
    ProcessResult again = Run({});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Digests(again.output), ExpectedDigests(true));
    EXPECT_EQ(Digests(again.output, "addr "), addresses);

    // One changed payload byte makes the pack worthless; the next start with
    // the image at hand builds it again.
    std::string changed = pack;
    changed[24 + 5000] ^= 1;
    WriteFile(dir.file("kestrel.crtr"), changed);
    EXPECT_EQ(Run({}).exitCode, 1);
    ProcessResult rebuilt = Run({"--rom", Fixture("asset_fixture.vnt")});
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    EXPECT_EQ(Digests(rebuilt.output), ExpectedDigests(true));
    EXPECT_EQ(ReadFile(dir.file("kestrel.crtr")), pack);
}

TEST_F(AssetRoad, LibraryWithoutTableRunsBlank)
{
    ASSERT_TRUE(StripLayerTables(dir.file("fixture.so")));
    CopyFile(Fixture("asset_fixture.vnt"), dir.file("cartridge.vnt"));
    std::vector<std::string> before = FolderNames(dir.path());
    ProcessResult run = Run({});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Digests(run.output), ExpectedDigests(false));
    EXPECT_EQ(Digests(run.output, "addr ").find("addr 0 none\n"), 0u);
    EXPECT_EQ(FolderNames(dir.path()), before);
}

}   // namespace
