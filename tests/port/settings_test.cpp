// settings.ini: what a file's contents load as, and what saving writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "pc_settings.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

// Runs each test in a fresh working directory, where settings.ini lives.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // WriteFile and the loader use the relative name settings.ini, so the directory has to be
        // entered before a test body runs.
        dir_.Enter();
        // The record is a global, and values set by an earlier test would otherwise carry over.
        gPcSettings = kPcSettingsDefaults;
    }

    // Puts the text on disk, lets the loader fill gPcSettings from it and returns a copy of the
    // result.
    PcSettings LoadText(const std::string &text)
    {
        WriteFile("settings.ini", text);
        PcSettingsLoad();
        return gPcSettings;
    }

    TempDir dir_;
};

// Compares raw bytes, so whatever follows the terminator in online_master counts too.
bool SameRecord(const PcSettings &a, const PcSettings &b)
{
    return memcmp(&a, &b, sizeof(PcSettings)) == 0;
}

void SetMaster(PcSettings &s, const char *address)
{
    // SameRecord also sees the tail of the array. Writing "b" straight over the default
    // "localhost" would leave "ocalhost" behind it. The address must be shorter than the array,
    // because its terminator comes from this clearing.
    memset(s.online_master, 0, sizeof(s.online_master));
    memcpy(s.online_master, address, strlen(address));
}

struct LoadCase
{
    const char *name;
    std::string text;
    // An empty change means that the text must load as the plain defaults.
    std::function<void(PcSettings &)> change;   // from the defaults
};

TEST_F(SettingsTest, FileContentsLoadAsRecord)
{
    const std::string longKey(64, 'a');
    // Values outside a range end at its nearest limit: 20 becomes 8 and -3 becomes 0. 4294967297
    // is 2^32 + 1 and would become 1 if cut to 32 bits, hence the expected 8. Texts with a zero
    // byte give their length, as the string would otherwise end there, and the split literal keeps
    // \0 and 7 from joining into one octal escape.
    const LoadCase cases[] = {
        {"empty", "", [](PcSettings &) {}},
        {"above range", "fast_forward = 20\n", [](PcSettings &s) { s.fast_forward = 8; }},
        {"below range, no spaces", "volume=-3\n", [](PcSettings &s) { s.volume = 0; }},
        {"capital letter", "Filter = 2\n", [](PcSettings &) {}},
        {"unknown key", "zoom = 3\nfilter = 3\n", [](PcSettings &s) { s.filter = 3; }},
        {"later line wins", "filter = 2\nfilter = 4\n", [](PcSettings &s) { s.filter = 4; }},
        {"no equals sign", "filter 2\nvsync = 0\n", [](PcSettings &s) { s.vsync = 0; }},
        {"no number", "filter = \nfilter = -\nfilter = x2\n", [](PcSettings &) {}},
        {"plus sign", "filter = +2\n", [](PcSettings &s) { s.filter = 2; }},
        {"comment", "# filter = 2\n\n  # x\n", [](PcSettings &) {}},
        {"tabs, CR and no final newline", "\t window_scale\t=\t3\r\nscaling = 2",
         [](PcSettings &s) {
             s.window_scale = 3;
             s.scaling = 2;
         }},
        {"trailing text after the number", "filter = 3 # sharp\nvolume = 5x\n",
         [](PcSettings &s) {
             // Reading stops at the first character that is no digit, so "3 # sharp" gives 3 and
             // "5x" gives 5.
             s.filter = 3;
             s.volume = 5;
         }},
        {"huge numbers", "window_scale = 99999999999999999999999\nvolume = -99999999999999999999\n",
         [](PcSettings &s) {
             s.window_scale = 8;
             s.volume = 0;
         }},
        {"int wrap-around stays large", "window_scale = 4294967297\n",
         [](PcSettings &s) { s.window_scale = 8; }},
        {"bindings", "key_a = 29\npad_turbo = 100\nkey_b = 600\npad_l = -1\n",
         [](PcSettings &s) {
             // Indexes follow the order of the actions in the saved file: a is 0, b is 1, l is 8
             // and turbo is 10. 600 is lowered to 511 and -1 raised to 0.
             s.key_bind[0] = 29;
             s.pad_bind[10] = 100;
             s.key_bind[1] = 511;
             s.pad_bind[8] = 0;
         }},
        {"master address", "online_master = play.example:4000 # comment\n",
         [](PcSettings &s) { SetMaster(s, "play.example:4000"); }},
        {"master address: later line wins, empty and too long ignored",
         "online_master = a\nonline_master =\nonline_master = " + std::string(200, 'h') + "\nonline_master=b\n",
         [](PcSettings &s) { SetMaster(s, "b"); }},
        {"key of 64 letters", longKey + " = 1\nfilter = 0\n", [](PcSettings &s) { s.filter = 0; }},
        {"very long line", std::string(100000, 'x') + " filter = 2\nvsync = 0\n",
         [](PcSettings &s) { s.vsync = 0; }},
        {"long line keeps its tail to itself", "filter = 3" + std::string(10000, ' ') + "vsync = 0\n",
         [](PcSettings &s) { s.filter = 3; }},
        {"binary bytes", std::string("\0\xff\x01 filter = 2\nfil\0ter = 2\n", 27) + "hq_audio = 0\n",
         [](PcSettings &s) { s.hq_audio = 0; }},
        {"number cut by a byte", std::string("volume = 3\0"
                                             "7\n",
                                             13),
         [](PcSettings &s) { s.volume = 3; }},
    };
    for (const LoadCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        PcSettings expected = kPcSettingsDefaults;
        c.change(expected);
        gPcSettings.filter = 0;   // loading starts from the defaults
        PcSettings loaded = LoadText(c.text);
        EXPECT_TRUE(SameRecord(loaded, expected));
        // SameRecord only tells that something differs; these three checks put the values of
        // common fields into the failure message.
        EXPECT_EQ(loaded.filter, expected.filter);
        EXPECT_EQ(loaded.volume, expected.volume);
        EXPECT_EQ(loaded.window_scale, expected.window_scale);
    }
}

TEST_F(SettingsTest, MissingFileLeavesDefaultsAndCreatesNothing)
{
    // The default is 1, so a load that touched nothing would fail the comparison below.
    gPcSettings.filter = 4;
    PcSettingsLoad();
    EXPECT_TRUE(SameRecord(gPcSettings, kPcSettingsDefaults));
    EXPECT_FALSE(std::filesystem::exists("settings.ini"));
}

TEST_F(SettingsTest, SavedFileHasHeaderAndEveryKeyInOrder)
{
    PcSettingsSave();
    // The file is compared as one text, so a moved key, a changed default or a reworded header
    // fails here.
    EXPECT_EQ(ReadFile("settings.ini"),
              "# Orvane settings (also in the launcher's Options, and in game: OPTIONS > PC "
              "SETTINGS, F1 for controls)\n"
              "window_scale = 4\nfullscreen = 0\nfilter = 1\nscaling = 0\ncolor_correct = 0\n"
              "widescreen = 0\nvsync = 1\nvolume = 8\nhq_audio = 1\nfast_forward = 4\n"
              "key_a = 27\npad_a = 0\nkey_b = 29\npad_b = 1\nkey_select = 42\npad_select = 4\n"
              "key_start = 40\npad_start = 6\nkey_up = 82\npad_up = 11\nkey_down = 81\n"
              "pad_down = 12\nkey_left = 80\npad_left = 13\nkey_right = 79\npad_right = 14\n"
              "key_l = 4\npad_l = 9\nkey_r = 22\npad_r = 10\nkey_turbo = 43\npad_turbo = 101\n"
              "online_master = localhost\n");
    // No file under the temporary name may be left after a save.
    EXPECT_FALSE(std::filesystem::exists("settings.ini.tmp"));
}

TEST_F(SettingsTest, RoundTripWritesWhatItRead)
{
    // Every field away from its default, each at the edge of its range.
    PcSettings changed = {8, 1, 4, 2, 1, 3, 0, 0, 0, 2, {}, {}, {}};
    // Fills all but the last byte, which stays zero from the initialiser: the longest address the
    // field can hold.
    memset(changed.online_master, 'm', sizeof(changed.online_master) - 1);
    for (int i = 0; i < PC_ACTION_COUNT; i++)
    {
        // Each action gets its own number, so two swapped bindings would show up. Keys run 511,
        // 101, 102 and so on, pads 101, 19, 18 and so on.
        changed.key_bind[i] = i == 0 ? 511 : 100 + i;
        changed.pad_bind[i] = i == 0 ? 101 : 20 - i;
    }
    gPcSettings = changed;
    PcSettingsSave();
    std::string written = ReadFile("settings.ini");
    // Without this reset the comparison below would pass even if the load did nothing.
    gPcSettings = kPcSettingsDefaults;
    PcSettingsLoad();
    EXPECT_TRUE(SameRecord(gPcSettings, changed));
    PcSettingsSave();
    EXPECT_EQ(ReadFile("settings.ini"), written);
}

}   // namespace
