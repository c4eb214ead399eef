// The child run of a test beside installed editions: a hard link to the test
// program (in the build folder, on the program's own file system) in a fresh
// folder with the editions' files, run with a filter naming the test.
#include "installed_editions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace orvane_test {

namespace {

constexpr const char *kChildVariable = "ORVANE_BESIDE_EDITIONS";

}   // namespace

bool RunBesideEditions(const std::vector<std::string> &ids)
{
    if (getenv(kChildVariable) != nullptr)
        return true;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = SelfPath();
    std::string pattern = BuildDir() + "/editions-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (mkdtemp(buf.data()) == nullptr)
    {
        ADD_FAILURE() << "no folder for the child under " << BuildDir();
        return false;
    }
    const std::string folder = buf.data();
    const std::string program = folder + "/" + std::filesystem::path(self).filename().string();
    std::error_code ec;
    std::filesystem::create_directory(folder + "/games", ec);
    for (const std::string &id : ids)
    {
        std::ofstream(folder + "/games/" + id + ".so");
        std::ofstream(folder + "/" + id + ".crtr");
    }
    if (link(self.c_str(), program.c_str()) != 0)
    {
        ADD_FAILURE() << "could not link " << self << " to " << program;
        std::filesystem::remove_all(folder, ec);
        return false;
    }
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    ProcessResult r = RunProcess(
        {"/usr/bin/env", std::string(kChildVariable) + "=1", program, "--gtest_filter=" + filter});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
    std::filesystem::remove_all(folder, ec);
    return false;
}

}   // namespace orvane_test
