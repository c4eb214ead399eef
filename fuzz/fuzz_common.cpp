// The fuzz targets' scratch folder, files and property check.
#include "fuzz_common.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

#include "pc_file.h"

// The path lives in a function-local static, so it is made once per process and FuzzPath and
// FuzzInDir share one folder across inputs.
const std::string &FuzzDir()
{
    static std::string dir;
    if (dir.empty())
    {
        FuzzRequire(PcMakeTempDir("orvane-fuzz", &dir), "the scratch folder cannot be made");
    }
    return dir;
}

FuzzInDir::FuzzInDir()
{
    // The working directory is stored before the change, since the destructor returns to whatever
    // previous_ holds.
    FuzzRequire(PcWorkingDir(previous_, sizeof(previous_)) && PcChangeDir(FuzzDir().c_str()),
                "the scratch folder cannot be entered");
}

FuzzInDir::~FuzzInDir()
{
    FuzzRequire(PcChangeDir(previous_), "the working directory cannot be entered again");
}

std::string FuzzPath(const char *name)
{
    return FuzzDir() + "/" + name;
}

void FuzzWriteFile(const std::string &path, const void *data, size_t size)
{
    FILE *file = fopen(path.c_str(), "wb");
    FuzzRequire(file != nullptr, "a scratch file cannot be created");
    bool ok = fwrite(data, 1, size, file) == size;
    // fclose stands first so the file is closed even after a short write; it also flushes buffered
    // bytes, so a full disk may show only here.
    ok = fclose(file) == 0 && ok;
    FuzzRequire(ok, "a scratch file cannot be written");
}

std::vector<u8> FuzzReadFile(const std::string &path)
{
    std::vector<u8> bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    u8 chunk[65536];
    size_t n;
    // A file of 70000 bytes arrives as 65536, then 4464; the next read gives 0 and ends the loop.
    while ((n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(file);
    return bytes;
}

void FuzzRequire(bool ok, const char *what)
{
    if (ok)
        return;
    // The report goes where the sanitizers write, which stays open when the
    // fuzzer closes the target's own stderr.
    std::string text = std::string("property does not hold: ") + what;
    __sanitizer_report_error_summary(text.c_str());
    // abort raises SIGABRT, which libFuzzer reports as a crash, saving the input.
    abort();
}
