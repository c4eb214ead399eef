// What every fuzz target shares: a scratch folder, whole-file reads and
// writes, and the check that stops a run
// with a message when a property of a parser does not hold.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "vnt/types.h"

// The scratch folder, made on first use.
const std::string &FuzzDir();

// The scratch folder is the working directory while one lives. Only inside
// one input: the fuzzer's own paths may be relative to the folder it was
// started in.
class FuzzInDir
{
public:
    FuzzInDir();
    ~FuzzInDir();
    FuzzInDir(const FuzzInDir &) = delete;
    FuzzInDir &operator=(const FuzzInDir &) = delete;

private:
    char previous_[4096];
};

// "<scratch folder>/<name>".
std::string FuzzPath(const char *name);

// Replaces the file with the bytes; stops the run when that fails.
void FuzzWriteFile(const std::string &path, const void *data, size_t size);

// The whole file; empty when it is missing.
std::vector<u8> FuzzReadFile(const std::string &path);

// Stops the run with `what` in the report when `ok` is false.
void FuzzRequire(bool ok, const char *what);

// The bytes of the small ROM image the ROM-table target assembles packs
// from (the seed writer builds its tables over the same image).
enum
{
    FUZZ_ROM_SIZE = 4096,
};
inline u8 FuzzRomByte(u32 i)
{
    return (u8)((i * 7) ^ (i >> 8));
}
