// The ROM manifest reader and writer: what is read is written back the same,
// and a refused manifest leaves the record it was read into alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "manifest.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

const std::string kRom = "rom 00112233445566778899aabbccddeeff00112233 8388608\n";

TEST(Manifest, WrittenAgainReadsBackTheSame)
{
    TempDir dir;
    struct Case
    {
        const char *name;
        std::string text;
        bool haveCheck;
        std::string object;
    } cases[] = {
        {"with a check", "check 0123456789abcdef\n" + kRom + "piece gCritterNames 0 120 4096\n", true, "gCritterNames"},
        // A manifest without a check stays one (the table writer refuses it).
        {"without a check", kRom + "piece gCritterNames 0 120 4096\n", false, "gCritterNames"},
        // Found by the manifest fuzz target: the writer cut the name at the NUL.
        {"a NUL byte in a name", kRom + "piece gCr" + std::string(1, '\0') + "ab 0 120 4096\n", false,
         "gCr" + std::string(1, '\0') + "ab"},
    };
    for (const Case &c : cases)
    {
        WriteFile(dir.file("in.manifest"), c.text);
        Manifest read;
        std::string error;
        ASSERT_TRUE(ReadManifest(dir.file("in.manifest"), &read, &error)) << c.name << error;
        ASSERT_TRUE(WriteManifest(dir.file("again.manifest"), read)) << c.name;
        Manifest back;
        ASSERT_TRUE(ReadManifest(dir.file("again.manifest"), &back, &error)) << c.name << error;
        EXPECT_EQ(back.haveCheck, c.haveCheck) << c.name;
        EXPECT_EQ(back.check, read.check) << c.name;
        ASSERT_EQ(back.roms.size(), 1u) << c.name;
        EXPECT_EQ(memcmp(back.roms[0].sha1, read.roms[0].sha1, 20), 0) << c.name;
        EXPECT_EQ(back.roms[0].romsize, 8388608u) << c.name;
        ASSERT_EQ(back.roms[0].pieces.size(), 1u) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].object, c.object) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].len, 120u) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].rom, 4096u) << c.name;
    }
}

TEST(Manifest, ARefusedManifestLeavesTheRecordAlone)
{
    TempDir dir;
    const std::string path = dir.file("bad.manifest");
    WriteFile(path, "check 0000000000000001\n" + kRom + "piece gCritterNames 0 120 4096\npiece gX zero 1 2\n");
    Manifest manifest;
    manifest.haveCheck = true;
    manifest.check = 7;
    std::string error;
    EXPECT_FALSE(ReadManifest(path, &manifest, &error));
    EXPECT_EQ(error.rfind(path + ":4: ", 0), 0u) << error;
    EXPECT_TRUE(manifest.haveCheck);
    EXPECT_EQ(manifest.check, 7u);
    EXPECT_TRUE(manifest.roms.empty());
}

}   // namespace
