// The legality export: the document for a small world, written by hand, the
// document of an empty asset pack, and a path that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "legality.h"
#include "legality_world.h"
#include "overworld/overworld.h"
#include "pc_file.h"
#include "system/save_blocks.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

std::string Repeat(const std::string &item, int count, const std::string &sep = ",")
{
    std::string out;
    for (int i = 0; i < count; i++)
        out += (i > 0 ? sep : "") + item;
    return out;
}

// A member's key: the number in quotes and its colon. Built by appending, as
// gcc's optimiser warns falsely of an overlapping copy in a chain of + here.
std::string Key(int n)
{
    std::string key = "\"";
    key += std::to_string(n);
    key += "\":";
    return key;
}

std::string Range(int from, int to, const std::function<std::string(int)> &member, const std::string &sep = ",")
{
    std::string out;
    for (int i = from; i <= to; i++)
        out += (i > from ? sep : "") + member(i);
    return out;
}

const std::string kEmptySpecies =
    R"({"base":[0,0,0,0,0,0],"growth":0,"abilities":[0,0],"gender":0,"levelup":[],"tmhm":[],"tutor":[],"egg":[],"evolves_to":[]})";
const std::string kBlankName = "\"           \"";   // eleven zero bytes: spaces

// Items 0-374 of the fixture; ids 121-132 are mail.
std::string Items()
{
    return Range(0, 374, [](int i) {
        if (i == 1)
            return std::string(R"([3,0,1200,0,"Ball"])");
        if (i == 374)
            return std::string(R"([2,1,0,0,"Key"])");
        bool mail = i >= 121 && i <= 132;
        return std::string("[0,0,0,") + (mail ? "1" : "0") + ",\"              \"]";
    });
}

TEST(Legality, TheSmallWorldGivesTheDocumentAsLaidOut)
{
    legality_world::Install();
    const std::string exp = "[" + Repeat("0", 101) + "]";
    const std::string rate5 = "[" + Range(0, 100, [](int l) { return std::to_string(l * 1000); }) + "]";
    std::string expected =
        R"({"game":"kestrel","region":"varda","num_species":412,"moves_count":355,"items_count":375,)"
        R"("old_glyphet":[252,276],"max_level":100)"
        ",\n\"exp\":[" + Repeat(exp, 5) + "," + rate5 + "],\n"
        "\"species\":{\n"
        R"("1":{"base":[45,49,50,51,65,66],"growth":3,"abilities":[65,0],"gender":31,"levelup":[[33,1],[45,7]],)"
        R"("tmhm":[15,16],"tutor":[],"egg":[7,8],"evolves_to":[2,3]})"
        ",\n"
        R"("2":{"base":[1,0,0,0,0,0],"growth":0,"abilities":[0,0],"gender":255,"levelup":[],"tmhm":[],)"
        R"("tutor":[],"egg":[5],"evolves_to":[]})"
        ",\n"
        R"("3":{"base":[0,0,0,0,0,0],"growth":0,"abilities":[0,2],"gender":0,"levelup":[[354,100]],)"
        R"("tmhm":[17],"tutor":[200,214,338],"egg":[9],"evolves_to":[]})"
        ",\n" +
        Range(4, 411, [](int s) {
            // The three fixed tutors teach species 3, 6 and 9 (the last two
            // moves 307 and 308).
            std::string species = kEmptySpecies;
            if (s == 6 || s == 9)
                species.replace(species.find("\"tutor\":[]"), 10, s == 6 ? "\"tutor\":[307]" : "\"tutor\":[308]");
            return Key(s) + species;
        }, ",\n") +
        "\n},\n\"wild\":[\n"
        R"({"map":[3,1],"name":"","land":[[1,2,3],[2,3,4],[3,4,5],[1,5,6],[2,6,7],[3,7,8],[1,8,9],[2,9,10],)"
        R"([3,10,11],[1,11,12],[2,12,13],[3,13,14]]})"
        ",\n"
        R"({"map":[4,0],"name":"","land":[]})"
        "],\n\"names\":{"
        R"("1":"Ab1","2":"Q\"\u2642\u00e9","3":"Z z",)" +
        Range(4, 411, [](int s) { return Key(s) + kBlankName; }) +
        "},\n\"type_names\":[\"NORMAL\"," + Repeat("\"       \"", 16) + ",\"DARK\"],\n"
        "\"items\":[" + Items() + "],\n"
        "\"types\":{\"1\":[12,3],\"2\":[0,0],\"3\":[17,17]," +
        Range(4, 411, [](int s) { return Key(s) + "[0,0]"; }) + "}}\n";
    // The hyphen is kept and the unmapped glyph dropped: "Ab-1" has none.
    expected.replace(expected.find("\"Ab1\""), 5, "\"Ab-1\"");
    std::string document = LegalityDocument();
    EXPECT_EQ(document, expected);
    if (document != expected)
    {
        size_t i = 0;
        while (i < document.size() && i < expected.size() && document[i] == expected[i])
            i++;
        ADD_FAILURE() << "first difference at " << i << ": ..." << document.substr(i > 40 ? i - 40 : 0, 120);
    }

    orvane_test::TempDir work;
    work.Enter();
    ASSERT_EQ(PcDumpLegality("legality.json"), 0);
    std::vector<unsigned char> bytes;
    int error = 0;
    ASSERT_TRUE(PcReadFile("legality.json", 1 << 24, &bytes, &error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(Legality, AnEmptyPackStillGivesEveryMember)
{
    legality_world::Install();
    memset(gWildCritterHeaders, 0, sizeof(gWildCritterHeaders));   // no end row at all
    memset(gItems, 0, sizeof(gItems));
    memset(gMapGroups, 0, sizeof(gMapGroups));   // no maps to name either
    SaveBlock1 *saved = gSaveBlock1Ptr;
    gSaveBlock1Ptr = nullptr;   // before the game sets up its save blocks
    std::string document = LegalityDocument();
    EXPECT_EQ(gSaveBlock1Ptr, nullptr);
    gSaveBlock1Ptr = saved;
    // Every header row is exported up to the table's capacity.
    std::string wild = "\n\"wild\":[" + Repeat("\n{\"map\":[0,0],\"name\":\"\",\"land\":[]}", WILD_HEADERS_CAPACITY) +
                       "],\n\"names\":";
    EXPECT_NE(document.find(wild), std::string::npos);
    EXPECT_EQ(document.substr(document.size() - 2), "}\n");
}

TEST(Legality, APathThatCannotBeWrittenFailsAndLeavesNoFile)
{
    legality_world::Install();
    orvane_test::TempDir work;
    work.Enter();
    std::filesystem::create_directory("folder.json");
    orvane_test::WriteFile("file", "x");
    const char *paths[] = {"missing/legality.json", "file/legality.json", "folder.json", ""};
    for (const char *path : paths)
    {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PcDumpLegality(path), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    }
    EXPECT_TRUE(std::filesystem::is_directory("folder.json"));
    EXPECT_FALSE(std::filesystem::exists("folder.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

}   // namespace
