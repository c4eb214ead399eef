// What every fuzz target shares: a scratch folder, whole-file reads and
// writes, and the check that stops a run
// with a message when a property of a parser does not hold.
#pragma once
#include <cstddef>
#include <cstring>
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
// from (the seed writer builds its tables over the same image). Its first
// FUZZ_ROM_WORDS bytes are cartridge addresses, for address pieces: most
// name a byte of the image from FUZZ_ROM_WORDS on, every sixteenth one a
// place outside it.
enum
{
    FUZZ_ROM_SIZE = 4096,
    FUZZ_ROM_WORDS = 1024,
};
inline u32 FuzzRomWord(u32 j)
{
    if (j % 16 == 15)
        return 0x0A000000u + j;
    return 0x08000000u + FUZZ_ROM_WORDS + (j * 52) % (FUZZ_ROM_SIZE - FUZZ_ROM_WORDS);
}
inline u8 FuzzRomByte(u32 i)
{
    if (i < FUZZ_ROM_WORDS)
        return (u8)(FuzzRomWord(i / 4) >> (8 * (i % 4)));
    return (u8)((i * 7) ^ (i >> 8));
}

// The registry the targets assemble packs against: "fuzzVar" of 64 bytes at
// image address 0x08001000, "fuzzFunc" of one byte at 0x08002000, nothing
// else.
inline u32 FuzzResolve(const char *name, u32 offset)
{
    const struct
    {
        const char *name;
        u32 addr;
        u32 size;
    } entries[] = {{"fuzzVar", 0x08001000u, 64}, {"fuzzFunc", 0x08002000u, 1}};
    for (const auto &e : entries)
        if (strcmp(name, e.name) == 0)
            return offset < e.size ? e.addr + offset : 0;
    return 0;
}
