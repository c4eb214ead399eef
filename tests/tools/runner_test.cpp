// What a new user of the development runner meets: its usage, the README's
// account of the options, and a working folder that a run leaves clean for
// git.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot_road_cartridge.h"
#include "pc_options.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

std::vector<std::string> OptionNames()
{
    std::vector<std::string> names;
    for (int i = 0; PcOptionName(i) != nullptr; i++)
        names.push_back(PcOptionName(i));
    return names;
}

TEST(Runner, HelpPrintsTheUsageWithEveryOption)
{
    for (const char *help : {"--help", "-h"})
    {
        SCOPED_TRACE(help);
        // Anywhere on the line: after the game id it is still a question.
        for (const std::vector<std::string> &argv :
             {std::vector<std::string>{RunnerPath(), help}, std::vector<std::string>{RunnerPath(), "kestrel", help}})
        {
            ProcessResult r = RunProcess(argv);
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_EQ(r.output.rfind("usage: orvane_run <game id> [options...]\n", 0), 0u) << r.output;
            for (const std::string &name : OptionNames())
                EXPECT_NE(r.output.find(name), std::string::npos) << name << " is not in the usage";
        }
    }
    ProcessResult bare = RunProcess({RunnerPath()});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_NE(bare.output.find("orvane_run --help"), std::string::npos) << bare.output;
}

TEST(Runner, TheReadmeDocumentsEveryOptionAndTheKeyNames)
{
    const std::string readme = ReadFile(std::string(ORVANE_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(readme.empty());
    for (const std::string &name : OptionNames())
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name << " is not in the README";
    for (const char *key : {"`A`", "`B`", "`SELECT`", "`START`", "`RIGHT`", "`LEFT`", "`UP`", "`DOWN`", "`R`", "`L`"})
        EXPECT_NE(readme.find(key), std::string::npos) << key;
    EXPECT_NE(readme.find("f000120_chat.bmp"), std::string::npos);
}

// git as found on the PATH.
ProcessResult Git(std::vector<std::string> args)
{
    args.insert(args.begin(), {"/usr/bin/env", "git"});
    return RunProcess(args);
}

// A run in a folder under git with the project's ignore rules: its save,
// lock and asset pack show up as nothing to commit.
TEST(Runner, WhatARunLeavesIsIgnoredByGit)
{
    if (Git({"--version"}).exitCode != 0)
        GTEST_SKIP() << "git is not installed";
    TempDir dir;
    ASSERT_EQ(Git({"init", "-q", dir.path()}).exitCode, 0);
    CopyFile(std::string(ORVANE_SOURCE_DIR) + "/.gitignore", dir.file(".gitignore"));
    WriteSaveFile(dir.file("kestrel.sav"), FlashImage::kValid, 3, 5);
    ProcessResult run = RunProcess({RunnerPath(), "kestrel", "--headless", "--frames", "30", "--crtr", "kestrel.crtr",
                                    "--rom", BuildDir() + "/devcart/kestrel.vnt"},
                                   dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(dir.file("kestrel.crtr")));
    ASSERT_TRUE(std::filesystem::exists(dir.file(".kestrel.sav.lock")));
    ProcessResult status = Git({"-C", dir.path(), "status", "--porcelain", "--untracked-files=all"});
    ASSERT_EQ(status.exitCode, 0) << status.output;
    EXPECT_EQ(status.output, "?? .gitignore\n");
}

}   // namespace
