// Program and module paths (/proc/self/exe, dladdr) and the bounds of the
// game image (the linker's __ehdr_start and _end).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "pc_paths.h"

extern "C" {
// Finds the program's own file, the file of the module that holds an address, and the bounds of
// the image. Both path functions return false when the result does not fit the buffer.
extern const unsigned char __ehdr_start[] __attribute__((visibility("hidden")));
extern const unsigned char _end[] __attribute__((visibility("hidden")));
}

const unsigned char *PcImageStart(void)
{
    return __ehdr_start;
}

const unsigned char *PcImageEnd(void)
{
    return _end;
}

bool PcProgramPath(char *out, size_t size)
{
    if (size == 0)
        return false;
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    // readlink cuts a long path without an error and adds no terminator, so a result that fills
    // all size - 1 bytes counts as cut.
    if (n <= 0 || (size_t)n >= size - 1)
        return false;
    out[n] = 0;
    return true;
}

bool PcModulePathOf(const void *addr, char *out, size_t size)
{
    Dl_info info;
    if (dladdr(addr, &info) == 0 || info.dli_fname == nullptr || size == 0)
        return false;
    char real[PATH_MAX];
    const char *name = info.dli_fname;
    // A name that cannot be resolved is used as the loader gave it.
    if (realpath(name, real) != nullptr)
        name = real;
    int n = snprintf(out, size, "%s", name);
    return n > 0 && (size_t)n < size;
}
