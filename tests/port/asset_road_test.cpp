// The whole road on a real game library with asset objects of its own: its
// layer table written at build time, a pack built from its synthetic
// cartridge at start-up, checked and written over the library's loaded image.
#include <gtest/gtest.h>

#include <cinttypes>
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
    static std::string Digests(const std::string &output)
    {
        std::string out;
        for (const std::string &line : Lines(output))
            if (line.rfind("gFixture", 0) == 0)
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

    // Without the image the pack alone is enough.
    std::filesystem::remove(dir.file("cartridge.vnt"));
    ProcessResult again = Run({});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Digests(again.output), ExpectedDigests(true));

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
    EXPECT_EQ(FolderNames(dir.path()), before);
}

}  // namespace
