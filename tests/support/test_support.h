// Helpers shared by the test programs.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace orvane_test {

// An argument vector as main and exec take it: the strings, kept while the
// object lives, and pointers to them that end in a null.
class ArgVector
{
public:
    explicit ArgVector(std::vector<std::string> args) : strings_(std::move(args))
    {
        for (std::string &s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    ArgVector(const ArgVector &) = delete;
    ArgVector &operator=(const ArgVector &) = delete;

    int argc() const { return (int)strings_.size(); }
    char **argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char *> pointers_;
};

// Takes DISPLAY and WAYLAND_DISPLAY out of the environment, so this process
// and the programs it starts find no display to open a window or dialog on.
void HideDisplay();

// The development runner and the build folder.
std::string RunnerPath();
std::string BuildDir();

struct ProcessResult
{
    int exitCode;         // -1 when it could not start; 128+n for signal n
    std::string output;   // stdout and stderr together
};

// Runs a program with arguments (argv[0] is the program) and waits.
ProcessResult RunProcess(const std::vector<std::string> &argv, const std::string &workDir = "");

// Starts a program without waiting (its output goes to /dev/null). Returns its
// process id, or -1.
int StartProcess(const std::vector<std::string> &argv, const std::string &workDir = "");
// Waits for a started process; its exit code as RunProcess gives it.
int WaitProcess(int pid);

// The development runner's argument vector for a game run.
std::vector<std::string> GameArgv(const std::vector<std::string> &options, const std::string &game = "kestrel");

// Runs the library through the development runner.
ProcessResult RunGame(const std::vector<std::string> &options, const std::string &workDir = "",
                      const std::string &game = "kestrel");

// Runs PcGameMain in this process with the given options (argv[0] added).
int RunInProcess(const std::vector<std::string> &options);

// This test program's own file, for tests that run it again as a child.
std::string SelfPath();

// Runs the host frame loop for that many frames with a game fiber that
// starts at entry (on a stack in static storage). False when the fiber could
// not be made.
bool RunGameFiber(void (*entry)(void *), int frames);

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &data);

// The lock file a run on this save takes, and whether some process holds
// it (probing takes it for a moment).
std::string LockFileOf(const std::string &savePath);
bool LockHeld(const std::string &lockFile);

}   // namespace orvane_test
