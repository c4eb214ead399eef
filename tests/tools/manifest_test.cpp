// The ROM manifest reader and writer: what is read is written back the same,
// and a refused manifest leaves the record it was read into alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "manifest.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Each test writes a manifest text into a temporary folder and reads it with ReadManifest. The
// round-trip tests pass the record to WriteManifest, read that file into a second record and check
// the second one. The refusal tests look at the result, the line number at the front of the error
// and, in the last test, the record itself. This rom line fills one line of the text, so it also
// decides which line number a refusal must report.
const std::string kRom = "rom 00112233445566778899aabbccddeeff00112233 8388608\n";

TEST(Manifest, WrittenAgainReadsBackTheSame)
{
    TempDir dir;
    struct Case
    {
        const char *name;
        std::string text;
        bool haveCheck;
        // A std::string because the last case expects a NUL inside the name: it is six bytes long,
        // and a C string would end after "gCr".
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
        // ASSERT, not EXPECT, because the lines below index roms[0]; the count of pieces is
        // asserted for the same reason.
        ASSERT_EQ(back.roms.size(), 1u) << c.name;
        EXPECT_EQ(memcmp(back.roms[0].sha1, read.roms[0].sha1, 20), 0) << c.name;
        EXPECT_EQ(back.roms[0].romsize, 8388608u) << c.name;
        ASSERT_EQ(back.roms[0].pieces.size(), 1u) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].object, c.object) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].len, 120u) << c.name;
        EXPECT_EQ(back.roms[0].pieces[0].rom, 4096u) << c.name;
    }
}

// Address and reference lines keep their kind, their word and what they
// name through a write and a read.
TEST(Manifest, AddressAndReferenceLinesReadBackTheSame)
{
    TempDir dir;
    WriteFile(dir.file("in.manifest"), kRom + "piece gTable 0 8 100\naddr gTable 8 4100\nref gTable 12 gBattleMons 36\n"
                                              "ref gTable 16 sSpriteTemplate_Arrow 0\n");
    Manifest read;
    std::string error;
    ASSERT_TRUE(ReadManifest(dir.file("in.manifest"), &read, &error)) << error;
    ASSERT_TRUE(WriteManifest(dir.file("again.manifest"), read));
    Manifest back;
    ASSERT_TRUE(ReadManifest(dir.file("again.manifest"), &back, &error)) << error;
    ASSERT_EQ(back.roms.size(), 1u);
    const std::vector<ManifestPiece> &p = back.roms[0].pieces;
    ASSERT_EQ(p.size(), 4u);
    // The four lines join end to end: 0 + 8 = 8, 8 + 4 = 12, 12 + 4 = 16. An addr or ref line
    // states no length, so the reader has to supply the 4.
    const struct
    {
        u64 offset, len, rom;
        bool address, ref;
        const char *name;
        u64 refOffset;
    } want[] = {
        {0, 8, 100, false, false, "", 0},
        {8, 4, 4100, true, false, "", 0},
        {12, 4, 0, false, true, "gBattleMons", 36},
        {16, 4, 0, false, true, "sSpriteTemplate_Arrow", 0},
    };
    for (size_t i = 0; i < p.size(); i++)
    {
        EXPECT_EQ(p[i].object, "gTable") << i;
        EXPECT_EQ(p[i].offset, want[i].offset) << i;
        EXPECT_EQ(p[i].len, want[i].len) << i;
        EXPECT_EQ(p[i].address, want[i].address) << i;
        EXPECT_EQ(p[i].ref, want[i].ref) << i;
        // A ref line has no ROM offset in its text, so the field is not compared and the 0 in the
        // table is a filler.
        if (!want[i].ref)
        {
            EXPECT_EQ(p[i].rom, want[i].rom) << i;
        }
        EXPECT_EQ(p[i].refName, want[i].name) << i;
        EXPECT_EQ(p[i].refOffset, want[i].refOffset) << i;
    }
}

TEST(Manifest, MalformedReferenceLinesAreRefusedWithTheirLine)
{
    TempDir dir;
    const std::string longName(PC_LAYER_REF_NAME, 'n');   // no room for its end
    const struct
    {
        const char *name;
        std::string line;
    } cases[] = {
        {"missing its byte offset", "ref gTable 0 gVar"},
        {"one word too many", "ref gTable 0 gVar 1 2"},
        {"an offset that is no number", "ref gTable x gVar 1"},
        {"a byte offset past 32 bits", "ref gTable 0 gVar 4294967296"},
        {"a name longer than a table keeps", "ref gTable 0 " + longName + " 0"},
        {"before any rom line", ""},
    };
    for (const auto &c : cases)
    {
        const std::string path = dir.file("bad.manifest");
        const std::string text = c.line.empty() ? "ref gTable 0 gVar 0\n" : kRom + c.line + "\n";
        WriteFile(path, text);
        Manifest manifest;
        std::string error;
        EXPECT_FALSE(ReadManifest(path, &manifest, &error)) << c.name;
        // rfind from position 0 can match only at the start, so the error has to begin with the
        // path and the line number.
        EXPECT_EQ(error.rfind(path + (c.line.empty() ? ":1: " : ":2: "), 0), 0u) << c.name << ": " << error;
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
