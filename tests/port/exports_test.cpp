// The game libraries as the launcher sees them: five exports by name, the
// game description, and nothing else visible.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "orvane_exports.h"
#include "test_support.h"

namespace {

struct Library
{
    explicit Library(const std::string &id)
    {
        handle = dlopen((orvane_test::BuildDir() + "/games/" + id + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~Library()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    void *handle;
};

TEST(Exports, BothLibrariesDescribeThemselves)
{
    struct
    {
        const char *id, *title, *crtr;
    } cases[] = {{"kestrel", "Critter Kestrel", "kestrel.crtr"}, {"linnet", "Critter Linnet", "linnet.crtr"}};
    Library kestrel("kestrel"), linnet("linnet");
    Library *libs[] = {&kestrel, &linnet};
    for (int i = 0; i < 2; i++)
    {
        ASSERT_NE(libs[i]->handle, nullptr) << dlerror();
        auto info = (Orvane_GameInfoFn)dlsym(libs[i]->handle, "Orvane_GameInfo");
        ASSERT_NE(info, nullptr);
        const OrvaneGameInfo *gi = info();
        EXPECT_EQ(gi->abi, 1u);
        EXPECT_STREQ(gi->id, cases[i].id);
        EXPECT_STREQ(gi->title, cases[i].title);
        EXPECT_STREQ(gi->region, "varda");
        EXPECT_STREQ(gi->crtr, cases[i].crtr);
        EXPECT_EQ(info(), gi);   // one static record, refilled
    }
}

TEST(Exports, OnlyTheFiveEntryPointsAreVisible)
{
    Library lib("kestrel");
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const char *name : {"Orvane_Run", "Orvane_GameInfo", "Orvane_Extract", "Orvane_ExtractProgress",
                             "Orvane_ExtractForeign"})
        EXPECT_NE(dlsym(lib.handle, name), nullptr) << name;
    for (const char *name : {"PcGameMain", "gPcIo", "VntMain", "frame", "quit_requested", "gEdition"})
        EXPECT_EQ(dlsym(lib.handle, name), nullptr) << name;
}

}  // namespace
