// The scoped work folder of tests and benchmarks: a fresh temp folder,
// removed with its contents when the object goes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace orvane_test {

// A fresh empty folder under the system temp folder, removed with its
// contents when the object goes. Enter() makes it the working directory
// until then; the one before is entered again as it goes.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (mkdtemp(buf.data()) == nullptr)
            abort();
        path_ = buf.data();
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!previous_.empty())
        {
            std::filesystem::current_path(previous_, ec);
            if (ec)
                abort();   // later tests would run in the wrong folder
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

    void Enter()
    {
        if (previous_.empty())
            previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }

private:
    std::string path_;
    std::string previous_;
};

}   // namespace orvane_test
