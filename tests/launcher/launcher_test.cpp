// The launcher as users and the front-end start it: a copy of OrvaneGame in
// a folder of its own with the game libraries each test installs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "layer_support.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

std::string Fixture(const std::string &name)
{
    return BuildDir() + "/fixtures/" + name;
}

// Values are pasted in unescaped, so callers pass text that needs no JSON escaping. Tests compare
// the result as exact text, so the key order and spacing have to match what the launcher prints.
std::string GameObject(const std::string &id, const std::string &title, const std::string &crtr)
{
    return "{\"id\":\"" + id + "\",\"title\":\"" + title + "\",\"region\":\"varda\",\"crtr\":\"" + crtr + "\"}";
}

// The lines of the launcher's JSON output (the games' own stderr notes
// left out).
std::vector<std::string> JsonLines(const std::string &output)
{
    std::vector<std::string> out;
    for (const std::string &line : Lines(output))
        if (!line.empty() && (line[0] == '{' || line[0] == '['))
            out.push_back(line);
    return out;
}

std::vector<int> ProgressValues(const std::string &output)
{
    std::vector<int> values;
    for (const std::string &line : JsonLines(output))
    {
        int v;
        // A line such as {"error":1} fails at the key, sscanf returns 0 and v is never read.
        if (sscanf(line.c_str(), "{\"progress\":%d}", &v) == 1)
            values.push_back(v);
    }
    return values;
}

// Layout: magic at 0, state at 8, the two ids at 12 and 28 (16 bytes each), the two save paths at
// 44 and 304 (260 bytes each). What follows byte 564 stays zero.
std::string TravelRecord(int state, const std::string &homeId, const std::string &destId,
                         const std::string &homeSave, const std::string &destSave)
{
    std::string record(1212, '\0');
    memcpy(&record[0], "CRTRAVL1", 8);
    record[8] = (char)state;
    // The clip keeps a long value from running into the next field. A value shorter than its field
    // is ended by the zero fill; an id of exactly 16 characters fills it and leaves no terminator.
    memcpy(&record[12], homeId.data(), std::min<size_t>(homeId.size(), 16));
    memcpy(&record[28], destId.data(), std::min<size_t>(destId.size(), 16));
    memcpy(&record[44], homeSave.data(), std::min<size_t>(homeSave.size(), 260));
    memcpy(&record[304], destSave.data(), std::min<size_t>(destSave.size(), 260));
    return record;
}

// The legs the stand-in game ran: each one's id and argument vector.
std::vector<std::vector<std::string>> Legs(const std::string &log)
{
    std::vector<std::vector<std::string>> legs;
    for (const std::string &line : Lines(log))
    {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(line);
        // Splitting on the 0x1f byte keeps arguments with spaces, quotes or backslashes whole.
        // Field 0 is the game id, field 1 the program path, and the arguments follow.
        while (std::getline(in, field, '\x1f'))
            fields.push_back(field);
        legs.push_back(fields);
    }
    return legs;
}

// Each test gets a fresh folder holding a launcher copy, an empty games folder beside it and a
// separate start folder, where travel.dat and legs.log live.
class Launcher : public ::testing::Test
{
protected:
    TempDir dir;

    void SetUp() override
    {
        HideDisplay();
        // Tests set this variable in the test process itself, where it outlives them; without the
        // reset a later test's games would inherit an earlier list of exit codes.
        unsetenv("ORVANE_FAKE_EXITS");
        CopyFile(BuildDir() + "/OrvaneGame", LauncherPath());
        std::filesystem::create_directory(dir.file("games"));
        std::filesystem::create_directory(dir.file("start"));
    }

    std::string LauncherPath() const { return dir.file("OrvaneGame"); }

    // The id becomes the file name, so one library can be installed under several ids, as the
    // travel tests do with alpha and beta.
    void Install(const std::string &library, const std::string &id)
    {
        CopyFile(library, dir.file("games/" + id + ".so"));
    }

    void InstallEditions()
    {
        Install(BuildDir() + "/games/kestrel.so", "kestrel");
        Install(BuildDir() + "/games/linnet.so", "linnet");
    }

    ProcessResult Run(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {LauncherPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv, dir.file("start"));
    }
};

TEST_F(Launcher, ListsInstalledGames)
{
    // The games folder exists but is still empty here; an empty list is a normal result.
    EXPECT_EQ(Run({"--list"}).output, "[]\n");

    InstallEditions();
    // Three kinds of file that must not be listed: text named .so, a real library that is no game,
    // and a file with another extension. The exact comparison below also means that none of them
    // causes a message.
    WriteFile(dir.file("games/broken.so"), "not a library at all");
    Install(Fixture("not_a_game.so"), "plain");
    WriteFile(dir.file("games/readme.txt"), "");
    ProcessResult list = Run({"--list"});
    EXPECT_EQ(list.exitCode, 0);
    std::string kestrel = GameObject("kestrel", "Critter Kestrel", "kestrel.crtr");
    std::string linnet = GameObject("linnet", "Critter Linnet", "linnet.crtr");
    // Either order passes, since a directory scan promises none.
    EXPECT_TRUE(list.output == "[" + kestrel + "," + linnet + "]\n" ||
                list.output == "[" + linnet + "," + kestrel + "]\n")
        << list.output;
}

TEST_F(Launcher, ADamagedLibraryIsSkippedWithAMessage)
{
    Install(BuildDir() + "/games/kestrel.so", "kestrel");
    std::string whole = ReadFile(BuildDir() + "/games/linnet.so");
    // The first half keeps the file's header, which still describes segments reaching beyond the
    // cut.
    WriteFile(dir.file("games/cut.so"), whole.substr(0, whole.size() / 2));
    // Opening a FIFO for reading blocks until a writer appears, so the launcher has to check the
    // file type before it opens anything.
    ASSERT_EQ(mkfifo(dir.file("games/pipe.so").c_str(), 0600), 0);
    // If the launcher hangs on the pipe, timeout ends it after 10 seconds with exit code 124, so
    // the test fails instead of stalling the suite.
    ProcessResult list = RunProcess({"/usr/bin/timeout", "10", LauncherPath(), "--list"}, dir.file("start"));
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("[" + GameObject("kestrel", "Critter Kestrel", "kestrel.crtr") + "]\n"),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("Skipping the damaged game library " + dir.file("games/cut.so") +
                               ": a load segment lies past the end of the file.\n"),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("Skipping the damaged game library " + dir.file("games/pipe.so") +
                               ": not a regular file.\n"),
              std::string::npos)
        << list.output;
}

TEST_F(Launcher, JsonEscapesBytesThatAreNotUtf8)
{
    InstallEditions();
    // A hex escape swallows every hex digit that follows it; the dot is what ends \xa9 here.
    std::string out = dir.file("\xff\xc3\xa9.crtr");   // a stray byte, then a valid "e" with an accent
    ProcessResult r = Run({"--extract", BuildDir() + "/devcart/kestrel.vnt", "--out", out});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\"crtr\":\"" + dir.path() + "/\\u00ff\xc3\xa9.crtr\"}"),
              std::string::npos)
        << r.output;
}

TEST_F(Launcher, JsonEscapesEveryStringItPrints)
{
    Install(Fixture("travel_game.so"), "fake");
    ProcessResult list = Run({"--list"});
    EXPECT_EQ(list.output,
              "[{\"id\":\"fake\",\"title\":\"Fake \\\"quoted\\\" \\\\ title\\u000a\\u0001\",\"region\":\"test\","
              "\"crtr\":\"fake.crtr\"}]\n");
}

TEST_F(Launcher, ExtractResults)
{
    const std::string kestrelRom = BuildDir() + "/devcart/kestrel.vnt";
    const std::string linnetRom = BuildDir() + "/devcart/linnet.vnt";
    WriteFile(dir.file("unknown.vnt"), std::string(4096, 'u'));
    // Each component is 150 characters, under the usual limit of 255 for one name, so it is the
    // whole path, over 300 characters, that is too long.
    const std::string longOut = dir.path() + "/" + std::string(150, 'd') + "/" + std::string(150, 'o');
    // On failure the exit code repeats the error number in the last JSON line: 1 no game knows the
    // image, 2 the image is missing, 3 the output path fails, 4 the libraries have no tables.
    struct Case
    {
        const char *name;
        std::vector<std::string> args;
        bool withoutTables;
        std::string lastLine;
        int exitCode;
        std::string pack;   // the file that must exist afterwards
    } cases[] = {
        {"a known image", {"--extract", kestrelRom}, false, GameObject("kestrel", "Critter Kestrel", dir.file("kestrel.crtr")), 0, dir.file("kestrel.crtr")},
        {"a filter in upper case and an output path",
         {"--extract", linnetRom, "--game", "LINNET", "--out", dir.file("x.crtr")},
         false,
         GameObject("linnet", "Critter Linnet", dir.file("x.crtr")),
         0,
         dir.file("x.crtr")},
        {"the filter leaves out the game that knows the image", {"--extract", kestrelRom, "--game", "linnet"}, false, "{\"error\":1}", 1, ""},
        {"an option without a value is ignored", {"--extract", kestrelRom, "--out"}, false, GameObject("kestrel", "Critter Kestrel", dir.file("kestrel.crtr")), 0, dir.file("kestrel.crtr")},
        {"an unknown image", {"--extract", dir.file("unknown.vnt")}, false, "{\"error\":1}", 1, ""},
        {"a missing image", {"--extract", dir.file("missing.vnt")}, false, "{\"error\":2}", 2, ""},
        {"a pack that cannot be written", {"--extract", kestrelRom, "--out", dir.file("no/such/x.crtr")}, false, "{\"error\":3}", 3, ""},
        {"an output path too long", {"--extract", kestrelRom, "--out", longOut}, false, "{\"error\":3}", 3, ""},
        {"libraries without tables", {"--extract", kestrelRom}, true, "{\"error\":4}", 4, ""},
    };
    for (const Case &c : cases)
    {
        // Installing again for each case gives it intact libraries, whatever StripLayerTables did
        // to the copies before.
        InstallEditions();
        if (c.withoutTables)
        {
            ASSERT_TRUE(StripLayerTables(dir.file("games/kestrel.so")));
            ASSERT_TRUE(StripLayerTables(dir.file("games/linnet.so")));
        }
        // A pack left by an earlier case would satisfy or upset the existence checks below.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(dir.file("kestrel.crtr"));
        std::filesystem::remove(dir.file("x.crtr"));
        ProcessResult run = Run(c.args);
        std::vector<std::string> lines = JsonLines(run.output);
        // Stops the test before front() and back(), which are undefined on an empty vector.
        ASSERT_FALSE(lines.empty()) << c.name;
        // Only a refused output path never reaches a library.
        EXPECT_EQ(lines.front() == "{\"progress\":0}", std::find(c.args.begin(), c.args.end(), longOut) == c.args.end())
            << c.name;
        EXPECT_EQ(lines.back(), c.lastLine) << c.name << "\n"
                                            << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        if (!c.pack.empty())
        {
            EXPECT_TRUE(std::filesystem::exists(c.pack)) << c.name;
        }
        // Checked in both directions: a failed run, or one with its own output path, must not
        // leave a pack under the default name.
        EXPECT_EQ(std::filesystem::exists(dir.file("kestrel.crtr")), c.pack == dir.file("kestrel.crtr")) << c.name;
    }
}

TEST_F(Launcher, ProgressOfARealExtraction)
{
    Install(Fixture("asset_fixture.so"), "fixture");
    const std::string rom = Fixture("asset_fixture.vnt");
    ProcessResult run = Run({"--extract", rom});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // What the extraction reports: reading in 1 MiB chunks up to 40, the
    // digest at 45 and 60, one step every 2048 pieces up to 90, writing at
    // 92 and 100; a repeated value is printed once.
    const u64 size = std::filesystem::file_size(rom);
    u64 pieces = 0;
    // rfind with position 0 is a starts-with test; each matching line adds one to the count.
    for (const std::string &line : Lines(ReadFile(Fixture("asset_fixture.manifest"))))
        pieces += line.rfind("piece ", 0) == 0 || line.rfind("addr ", 0) == 0;
    std::vector<int> expected = {0};
    // The last chunk is clamped to the size, so the stage ends at exactly 40. An image of 3 MiB
    // would give 13, 26 and 40.
    for (u64 read = 0; read < size;)
    {
        read = std::min<u64>(read + 1048576, size);
        expected.push_back((int)(40 * read / size));
    }
    expected.insert(expected.end(), {45, 60});
    // With 5000 pieces this gives 72 and 84. The bound is strict, so a total of exactly 4096 gives
    // just 75 and no step at 90.
    for (u64 j = 2048; j < pieces; j += 2048)
        expected.push_back((int)(60 + 30 * j / pieces));
    expected.insert(expected.end(), {92, 100});
    // unique drops neighbouring repeats, which is enough because the values never fall.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(ProgressValues(run.output), expected);
    // A one-chunk image with few pieces would give just six values: 0, 40, 45, 60, 92 and 100.
    // This guards against a fixture too small to test the steps between.
    ASSERT_GT(expected.size(), 12u) << "the fixture makes several steps of each stage";

    ProcessResult game = Run({"--game", "fixture", "--headless", "--frames", "-1"});
    EXPECT_EQ(game.exitCode, 0) << game.output;
}

TEST_F(Launcher, RepeatedProgressIsPrintedOnceExceptZero)
{
    // Each game reports 0, 40, 45 and 60 before it finds the image unknown.
    InstallEditions();
    WriteFile(dir.file("unknown.vnt"), std::string(4096, 'u'));
    ProcessResult run = Run({"--extract", dir.file("unknown.vnt")});
    // The 4096 bytes fit in one chunk, so reading goes straight from 0 to 40. Both games report
    // the same values, so their order doesn't matter.
    EXPECT_EQ(ProgressValues(run.output), (std::vector<int>{0, 40, 45, 60, 0, 40, 45, 60}));
}

TEST_F(Launcher, UsageAndMissingGames)
{
    const std::string usage = "Orvane: OrvaneGame --game <id> | --list | --extract <rom>\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, usage},
        {{"--bogus"}, usage},
        {{"--extract"}, usage},
        {{"--game"}, usage},
        {{"--game", "nope"}, "Orvane: That game isn't installed (games/nope.so).\n"},
        {{"--game", "../games/kestrel"}, "Orvane: That game isn't installed (games/../games/kestrel.so).\n"},
        {{"--game", "plain"}, "Orvane: That game isn't installed (games/plain.so).\n"},
    };
    // With kestrel installed, games/../games/kestrel.so is a file that exists, so the refusal has
    // to come from the id itself.
    InstallEditions();
    Install(Fixture("not_a_game.so"), "plain");
    for (const Case &c : cases)
    {
        ProcessResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.output, c.message);
    }
}

TEST_F(Launcher, TravelLegsChainWhileAGameExits77)
{
    Install(Fixture("travel_game.so"), "alpha");
    Install(Fixture("travel_game.so"), "beta");
    const std::string save = dir.file("beta.sav");
    // State 0 makes beta the next game, with the save path from the record's second path field.
    WriteFile(dir.file("start/travel.dat"), TravelRecord(0, "alpha", "beta", dir.file("alpha.sav"), save));
    // One exit code per leg: two legs end in 77 and ask for another, the third ends the chain with
    // 0.
    setenv("ORVANE_FAKE_EXITS", "77,77,0", 1);
    ProcessResult run = Run({"--game", "alpha", "--frames", "10", "--warp", "1", "2", "3", "4", "--mystery",
                             "a\"b", "c\\", "--save-file", "old.sav", "--input", "keys.txt", "--chainedx"});
    EXPECT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::vector<std::string>> legs = Legs(ReadFile(dir.file("start/legs.log")));
    ASSERT_EQ(legs.size(), 3u);
    // The first leg gets everything except --game and its id, in the original order.
    EXPECT_EQ(legs[0], (std::vector<std::string>{"alpha", LauncherPath(), "--frames", "10", "--warp", "1", "2", "3", "4",
                                                 "--mystery", "a\"b", "c\\", "--save-file", "old.sav", "--input",
                                                 "keys.txt", "--chainedx"}));
    // Later legs lose --warp with its four numbers, --input and the old --save-file, and gain
    // --travel and the record's save. Options the launcher doesn't know stay, as does --chainedx,
    // which merely begins like --chained.
    const std::vector<std::string> child = {"beta", LauncherPath(), "--travel", "--save-file", save, "--frames",
                                            "10", "--mystery", "a\"b", "c\\", "--chainedx"};
    EXPECT_EQ(legs[1], child);
    // Nothing rewrites travel.dat between the legs, so the third repeats the second.
    EXPECT_EQ(legs[2], child);
}

TEST_F(Launcher, ChainedRunReturns77)
{
    Install(Fixture("travel_game.so"), "alpha");
    Install(Fixture("travel_game.so"), "beta");
    // The record is valid and beta is installed, so the single leg below is due to --chained
    // alone.
    WriteFile(dir.file("start/travel.dat"), TravelRecord(0, "alpha", "beta", "/a.sav", "/b.sav"));
    setenv("ORVANE_FAKE_EXITS", "77", 1);
    ProcessResult run = Run({"--game", "alpha", "--chained", "--frames", "10"});
    EXPECT_EQ(run.exitCode, 77);
    std::vector<std::vector<std::string>> legs = Legs(ReadFile(dir.file("start/legs.log")));
    ASSERT_EQ(legs.size(), 1u);
    // The launcher keeps --chained to itself; the game doesn't see it.
    EXPECT_EQ(legs[0], (std::vector<std::string>{"alpha", LauncherPath(), "--frames", "10"}));
}

TEST_F(Launcher, TravelRecords)
{
    Install(Fixture("travel_game.so"), "alpha");
    Install(Fixture("travel_game.so"), "beta");
    const std::string good = TravelRecord(0, "alpha", "beta", "/saves/alpha.sav", "/saves/beta.sav");
    struct Case
    {
        const char *name;
        bool present;
        std::string record;
        int exitCode;
        std::string nextGame;   // empty: no further leg
    } cases[] = {
        {"outbound", true, good, 0, "beta"},
        {"returning home", true, TravelRecord(1, "alpha", "beta", "/saves/alpha.sav", "/saves/beta.sav"), 0,
         "alpha"},
        {"no travel.dat", false, "", 2, ""},
        {"short record", true, good.substr(0, 1211), 2, ""},
        {"wrong magic", true, "X" + good.substr(1), 2, ""},
        {"game id in upper case", true, TravelRecord(0, "alpha", "Beta", "/a", "/saves/beta.sav"), 2, ""},
        {"game id not installed", true, TravelRecord(0, "alpha", "gamma", "/a", "/saves/beta.sav"), 2, ""},
        {"game id naming another folder", true, TravelRecord(0, "alpha", "../beta", "/a", "/saves/b.sav"), 2, ""},
        {"game id of 16 characters", true, TravelRecord(0, "alpha", "betabetabetabeta", "/a", "/s.sav"), 2, ""},
        {"relative save path", true, TravelRecord(0, "alpha", "beta", "/a", "saves/beta.sav"), 2, ""},
    };
    // Where the record is refused, the launcher's own 2 replaces the game's 77 and the second code
    // goes unused.
    setenv("ORVANE_FAKE_EXITS", "77,0", 1);
    for (const Case &c : cases)
    {
        // Both files must go: an old log would add to the leg count, and an old record would serve
        // the case that needs none.
        std::filesystem::remove(dir.file("start/legs.log"));
        std::filesystem::remove(dir.file("start/travel.dat"));
        if (c.present)
            WriteFile(dir.file("start/travel.dat"), c.record);
        ProcessResult run = Run({"--game", "alpha"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        std::vector<std::vector<std::string>> legs = Legs(ReadFile(dir.file("start/legs.log")));
        // Alpha runs before the record matters, so a refused record still leaves one leg. The
        // assertion also protects the legs[1] access below.
        ASSERT_EQ(legs.size(), c.nextGame.empty() ? 1u : 2u) << c.name;
        if (!c.nextGame.empty())
        {
            // State 0 leads to the destination id, state 1 back to the home id.
            EXPECT_EQ(legs[1][0], c.nextGame) << c.name;
        }
    }
}

}   // namespace
