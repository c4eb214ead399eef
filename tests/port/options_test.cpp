// The game library's command line: the option table, the skipping rules and
// the errors that end a run before it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pc_automation.h"
#include "pc_host.h"
#include "pc_options.h"
#include "test_support.h"

namespace {

// Runs the option parser on argument lists and checks what it leaves behind: the return value, the
// text on stderr, the PcRunOptions structure and the gPc... globals. A result of -1 means the run
// goes on, 2 that the command line was refused, and 1 that an export failed. Parse does the
// resetting, calling and capturing for the table-driven cases as well as for the key script and
// data folder tests, so a new case needs just arguments and a check.
struct Parsed
{
    int result;
    std::string err;
    // The four path members hold "set" or null once Parse returns, so a check can tell whether a
    // path was given but not which one.
    PcRunOptions opts;
};

Parsed Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "game");
    orvane_test::ArgVector argv(args);
    Parsed p{};
    PcOptionsReset(&p.opts);
    // The capture spans the parser call alone and is ended right after it, since gtest allows one
    // stderr capture at a time.
    testing::internal::CaptureStderr();
    p.result = PcParseOptions(argv.argc(), argv.argv(), &p.opts);
    p.err = testing::internal::GetCapturedStderr();
    // Paths point into argv, which goes away here.
    p.opts.dumpPath = p.opts.dumpPath ? "set" : nullptr;
    p.opts.glDumpPath = p.opts.glDumpPath ? "set" : nullptr;
    p.opts.shotDir = p.opts.shotDir ? "set" : nullptr;
    p.opts.savePath = p.opts.savePath ? "set" : nullptr;
    return p;
}

struct OptionCase
{
    // Becomes the last part of the gtest name, so it must be unique in the table and consist of
    // letters, digits and underscores.
    const char *name;
    std::vector<std::string> args;
    std::function<void(const Parsed &)> check;
};

class OptionTable : public testing::TestWithParam<OptionCase>
{
};

TEST_P(OptionTable, ResultingState)
{
    const OptionCase &c = GetParam();
    Parsed p = Parse(c.args);
    c.check(p);
}

// Prints the captured stderr on failure, which shows the parser's reason for ending the run.
#define GOES_ON(p) EXPECT_EQ((p).result, -1) << (p).err

// An option short of arguments is skipped alone, and its remaining words are then looked at one by
// one. With "--warp 1 2 --headless" three words follow where four are needed, so no warp is set, 1
// and 2 are passed over and --headless still counts. An option that demands its value, such as
// --save-file, returns 2 instead.
const OptionCase kOptionCases[] = {
    {"NoOptions", {}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_FALSE(p.opts.headless);
         EXPECT_EQ(p.opts.frameLimit, 0);
         EXPECT_EQ(p.opts.savePath, nullptr);
         EXPECT_EQ(gPcLauncherMode, 0);
         // 2 is the default and also what view, organize, move and details select. Withdraw is 0,
         // deposit 1 and items 3.
         EXPECT_EQ(gPcLauncherBoxOption, 2);
         EXPECT_EQ(gPcTravelArrive, 0);
         EXPECT_EQ(gPcDebugWarp.pending, 0);
         EXPECT_EQ(gPcDebugGiveCritter[0].species, 0);
         EXPECT_EQ(gPcDebugPlaySe, 0);
         EXPECT_TRUE(p.err.empty());
     }},
    {"Flags", {"--headless", "--mute", "--paced", "--travel", "--controls", "--net-autojoin", "--net-travel", "--net-accept"}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_TRUE(p.opts.headless);
         EXPECT_TRUE(p.opts.mute);
         EXPECT_TRUE(p.opts.paced);
         EXPECT_TRUE(p.opts.openControls);
         EXPECT_EQ(gPcTravelArrive, 1);
         EXPECT_EQ(gPcDebugNet.autojoin, 1);
         EXPECT_EQ(gPcDebugNet.travel, 1);
         EXPECT_EQ(gPcDebugNet.accept, 1);
     }},
    {"Frames", {"--frames", "90"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(p.opts.frameLimit, 90); }},
    {"NegativeFrames", {"--frames", "-3"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(p.opts.frameLimit, -3); }},
    // A limit that is no number would mean no limit: the run is refused.
    {"FramesNotANumberIsRefused", {"--frames", "ten", "--headless"}, [](const Parsed &p) {
         EXPECT_EQ(p.result, 2);
         EXPECT_EQ(p.err, "--frames needs a number of frames, not \"ten\".\n");
     }},
    {"FramesLeadingDigitsAreRefused", {"--frames", "12abc"}, [](const Parsed &p) { EXPECT_EQ(p.result, 2) << p.err; }},
    {"FramesEmptyIsRefused", {"--frames", ""}, [](const Parsed &p) { EXPECT_EQ(p.result, 2) << p.err; }},
    {"FramesWithSignAndSpaces", {"--frames", " +40"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(p.opts.frameLimit, 40); }},
    {"FramesHugeIsLimited", {"--frames", "99999999999999999999"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(p.opts.frameLimit, INT_MAX); }},
    {"LaterOccurrenceWins", {"--frames", "5", "--frames", "7"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(p.opts.frameLimit, 7); }},
    {"MissingArgumentIsSkipped", {"--headless", "--frames"}, [](const Parsed &p) { GOES_ON(p); EXPECT_TRUE(p.opts.headless); EXPECT_EQ(p.opts.frameLimit, 0); }},
    {"UnknownArgumentsSkippedOneAtATime", {"--bogus", "--headless", "stray", "--mute"}, [](const Parsed &p) { GOES_ON(p); EXPECT_TRUE(p.opts.headless); EXPECT_TRUE(p.opts.mute); }},
    {"NamesAreCaseSensitive", {"--Headless"}, [](const Parsed &p) { GOES_ON(p); EXPECT_FALSE(p.opts.headless); }},
    {"Paths", {"--dump", "a.bmp", "--gl-dump", "b.bmp", "--shots", "30", "dir", "--save-file", "x.sav"}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_NE(p.opts.dumpPath, nullptr);
         EXPECT_NE(p.opts.glDumpPath, nullptr);
         // --shots takes two arguments, the interval first and the folder second.
         EXPECT_EQ(p.opts.shotInterval, 30);
         EXPECT_NE(p.opts.shotDir, nullptr);
         EXPECT_NE(p.opts.savePath, nullptr);
     }},
    {"RomAndPackPathsAreConsumed", {"--rom", "--headless", "--crtr", "--mute"}, [](const Parsed &p) { GOES_ON(p); EXPECT_FALSE(p.opts.headless); EXPECT_FALSE(p.opts.mute); }},
    {"FieldWidth", {"--field-width", "432"}, [](const Parsed &p) { EXPECT_EQ(p.opts.fieldWidth, 432); }},
    {"FieldWidthBeyondTheFrameIsLimited", {"--field-width", "5000"}, [](const Parsed &p) { EXPECT_EQ(p.opts.fieldWidth, PC_FRAME_MAX_WIDTH); }},
    {"FieldWidthNegativeIsNone", {"--field-width", "-4"}, [](const Parsed &p) { EXPECT_EQ(p.opts.fieldWidth, 0); }},
    {"PcBoxesLast", {"--pc-boxes"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherMode, 1); EXPECT_EQ(gPcLauncherBoxOption, 2); }},
    {"PcBoxesThenOption", {"--pc-boxes", "--headless"}, [](const Parsed &p) {
         // The mode word after --pc-boxes is optional. A following word that is itself an option
         // is left for the main loop, while an unknown plain word such as "juggle" ends the run.
         GOES_ON(p);
         EXPECT_EQ(gPcLauncherMode, 1);
         EXPECT_EQ(gPcLauncherBoxOption, 2);
         EXPECT_TRUE(p.opts.headless);
     }},
    {"PcBoxesWithdraw", {"--pc-boxes", "withdraw"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherBoxOption, 0); }},
    {"PcBoxesDeposit", {"--pc-boxes", "deposit"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherBoxOption, 1); }},
    {"PcBoxesItems", {"--pc-boxes", "items"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherBoxOption, 3); }},
    {"PcBoxesView", {"--pc-boxes", "deposit", "--pc-boxes", "view"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherBoxOption, 2); }},
    {"PcBoxesOrganizeMoveDetails", {"--pc-boxes", "organize", "--pc-boxes", "move", "--pc-boxes", "details"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherBoxOption, 2); }},
    {"PcBoxesUnknownMode", {"--pc-boxes", "juggle"}, [](const Parsed &p) {
         EXPECT_EQ(p.result, 2);
         EXPECT_EQ(p.err, "Unknown PC Boxes mode: juggle\n");
     }},
    {"MysteryGift", {"--mystery-gift"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcLauncherMode, 2); }},
    {"Warp", {"--warp", "3", "4", "-5", "6"}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_EQ(gPcDebugWarp.pending, 1);
         EXPECT_EQ(gPcDebugWarp.group, 3);
         EXPECT_EQ(gPcDebugWarp.num, 4);
         // A leading minus does not turn the argument into an option here; coordinates may be
         // negative.
         EXPECT_EQ(gPcDebugWarp.x, -5);
         EXPECT_EQ(gPcDebugWarp.y, 6);
     }},
    {"WarpTooFewArgumentsIsSkipped", {"--warp", "1", "2", "--headless"}, [](const Parsed &p) { GOES_ON(p); EXPECT_EQ(gPcDebugWarp.pending, 0); EXPECT_TRUE(p.opts.headless); }},
    {"DebugRequests", {"--give-item", "13", "5", "--play-se", "7", "--wild-battle", "25", "9", "1", "--net-request", "2"}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_EQ(gPcDebugGiveItem.item, 13);
         EXPECT_EQ(gPcDebugGiveItem.count, 5);
         EXPECT_EQ(gPcDebugPlaySe, 7);
         EXPECT_EQ(gPcDebugWild.species, 25);
         EXPECT_EQ(gPcDebugWild.level, 9);
         EXPECT_EQ(gPcDebugWild.shiny, 1);
         EXPECT_EQ(gPcDebugNet.request_kind, 2);
     }},
    {"OutOfRangeRequestsAreKeptForTheirTablesToRefuse", {"--give-critter", "65535", "-1", "--play-se", "99999"}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_EQ(gPcDebugGiveCritter[0].species, 65535);
         EXPECT_EQ(gPcDebugGiveCritter[0].level, -1);
         EXPECT_EQ(gPcDebugPlaySe, 99999);
     }},
    {"SeventhGiveCritterIsDropped", {"--give-critter", "1", "5", "--give-critter", "2", "5", "--give-critter", "3", "5", "--give-critter", "4", "5", "--give-critter", "5", "5", "--give-critter", "6", "5", "--give-critter", "7", "5", "--headless"}, [](const Parsed &p) {
         GOES_ON(p);
         // Six requests fill the table with species 1 to 6 in the order given. The seventh must
         // not overwrite one of them, yet its two arguments still have to be stepped over.
         for (int i = 0; i < PC_DEBUG_GIVE_CRITTER_MAX; i++)
             EXPECT_EQ(gPcDebugGiveCritter[i].species, i + 1);
         EXPECT_TRUE(p.opts.headless);   // the seventh's arguments were consumed
     }},
    {"NetChatIsCutAt63", {"--net-chat", std::string(100, 'x')}, [](const Parsed &p) {
         GOES_ON(p);
         EXPECT_EQ(strlen(gPcDebugNet.chat), 63u);
     }},
    {"SaveFileMissing", {"--save-file"}, [](const Parsed &p) {
         EXPECT_EQ(p.result, 2);
         EXPECT_EQ(p.err, "--save-file requires a cartridge save path.\n");
     }},
    {"SaveFileEmpty", {"--save-file", ""}, [](const Parsed &p) { EXPECT_EQ(p.result, 2); }},
    {"SaveFileLooksLikeAnOption", {"--save-file", "--headless"}, [](const Parsed &p) {
         // Here a value that looks like an option counts as missing. --rom behaves differently: in
         // the case RomAndPackPathsAreConsumed it swallows "--headless" as its path.
         EXPECT_EQ(p.result, 2);
         EXPECT_EQ(p.err, "--save-file requires a cartridge save path.\n");
     }},
    {"LauncherParentTrailingLetters", {"--launcher-parent", "123abc"}, [](const Parsed &p) {
         // The window must be a whole decimal number. The rows after this one refuse 0, a negative
         // number, 4294967296 (one more than 32 bits hold) and a number that fits but names no
         // window.
         EXPECT_EQ(p.result, 2);
         EXPECT_EQ(p.err, "The launcher parent window is not valid.\n");
     }},
    {"LauncherParentZero", {"--launcher-parent", "0"}, [](const Parsed &p) { EXPECT_EQ(p.result, 2); }},
    {"LauncherParentBeyond32Bits", {"--launcher-parent", "4294967296"}, [](const Parsed &p) { EXPECT_EQ(p.result, 2); }},
    {"LauncherParentNegative", {"--launcher-parent", "-5"}, [](const Parsed &p) { EXPECT_EQ(p.result, 2); }},
    {"LauncherParentNoSuchWindow", {"--launcher-parent", "4294967295"}, [](const Parsed &p) { EXPECT_EQ(p.result, 2); }},
    // An export that cannot be written ends the run with 1.
    {"DumpLegalityReturnsAtOnce", {"--dump-legality", "/nonexistent/dir/x.json", "--save-file", ""}, [](const Parsed &p) { EXPECT_EQ(p.result, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Options, OptionTable, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase> &info) { return info.param.name; });

TEST(Options, NumbersReadAsDecimal)
{
    // Reading stops at the first character that is no digit, so "0x10" gives 0, and a leading zero
    // does not mean octal: "010" gives 10. Out-of-range values stick at INT_MIN or INT_MAX.
    // --frames is stricter and refuses "12abc".
    struct
    {
        const char *text;
        int value;
    } cases[] = {{"0", 0}, {"42", 42}, {"-42", -42}, {"  7", 7}, {"+8", 8}, {"x", 0}, {"", 0}, {"0x10", 0}, {"010", 10}, {"2147483647", INT_MAX}, {"-2147483649", INT_MIN}};
    for (const auto &c : cases)
        EXPECT_EQ(PcOptionNumber(c.text), c.value) << c.text;
}

// A key script that opens but is refused ends the run; one that cannot be
// opened leaves the keyboard in charge and the run goes on.
TEST(Options, KeyScripts)
{
    orvane_test::TempDir tmp;
    orvane_test::WriteFile(tmp.file("good.txt"), "10 A 2\n");
    orvane_test::WriteFile(tmp.file("refused.txt"), "10 A 99999999999\n");
    struct
    {
        std::string path;
        int result;
        bool active;
    } cases[] = {
        {tmp.file("good.txt"), -1, true},
        {tmp.file("refused.txt"), 2, false},
        {tmp.file("missing.txt"), -1, false},
    };
    for (const auto &c : cases)
    {
        Parsed p = Parse({"--input", c.path});
        EXPECT_EQ(p.result, c.result) << c.path << "\n" << p.err;
        // For a refused script only the return value is checked, because the run ends there and
        // inputActive no longer matters.
        if (c.result == -1)
        {
            EXPECT_EQ(p.opts.inputActive, c.active) << c.path;
        }
    }
    // Clears the input state so that later tests in the same process do not start with a key
    // script.
    PcTestClearInput();
}

class DataDir : public testing::Test
{
protected:
    // The run enters the data folder; the working directory is restored as
    // tmp_ goes.
    void SetUp() override { tmp_.Enter(); }
    orvane_test::TempDir tmp_;
};

TEST_F(DataDir, IsCreatedAndBecomesTheWorkingDirectory)
{
    std::string dir = tmp_.file("data");
    Parsed p = Parse({"--data-dir", dir});
    GOES_ON(p);
    char now[PATH_MAX];
    // getcwd gives a path without symbolic links, so the expected folder goes through realpath
    // before the comparison. realpath also fails for a folder that does not exist, which proves
    // the option created it.
    ASSERT_NE(getcwd(now, sizeof(now)), nullptr);
    char real[PATH_MAX];
    ASSERT_NE(realpath(dir.c_str(), real), nullptr);
    EXPECT_STREQ(now, real);
}

TEST_F(DataDir, UnusableFolderEndsTheRun)
{
    // A plain file as the parent makes creating "plain/sub" fail for every user, the administrator
    // included, where a mere lack of rights would not.
    orvane_test::WriteFile(tmp_.file("plain"), "x");
    std::string dir = tmp_.file("plain/sub");
    Parsed p = Parse({"--data-dir", dir});
    EXPECT_EQ(p.result, 2);
    EXPECT_EQ(p.err, "Could not open save directory: " + dir + "\n");
}

}   // namespace
