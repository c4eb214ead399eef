// Helpers shared by the test programs.
#pragma once
#include <string>
#include <vector>

namespace orvane_test {

// A fresh empty folder under the system temp folder, removed with its
// contents when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The development runner and the build folder.
std::string RunnerPath();
std::string BuildDir();

struct ProcessResult
{
    int exitCode;          // -1 when it could not start; 128+n for signal n
    std::string output;    // stdout and stderr together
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

}  // namespace orvane_test
