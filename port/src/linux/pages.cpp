// Page protection of loaded images over /proc/self/maps and mprotect.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "pc_pages.h"

// Makes the pages around an address range writable and records their former protections, which
// PcPagesRestore puts back span by span. The walk relies on the maps list being in ascending
// address order, and mprotect runs only once the whole range is known to be mapped. When it
// returns false, the list is empty.
bool PcPagesUnprotect(const void *addr, size_t size, std::vector<PcPageSpan> *previous)
{
    previous->clear();
    if (size == 0)
        return true;
    const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    const uintptr_t lo = (uintptr_t)addr & ~(page - 1);
    // With 4096-byte pages, address 0x1ff0 and size 0x20 give lo 0x1000 and hi 0x3000: two whole
    // pages.
    const uintptr_t hi = ((uintptr_t)addr + size + page - 1) & ~(page - 1);

    FILE *maps = fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return false;
    char *line = nullptr;
    size_t lineSize = 0;
    uintptr_t covered = lo;
    while (covered < hi && getline(&line, &lineSize, maps) > 0)
    {
        unsigned long start, end;
        char perms[8];
        if (sscanf(line, "%lx-%lx %7s", &start, &end, perms) != 3 || end <= covered || start >= hi)
            continue;
        if (start > covered)
            break;   // a hole: part of the span is not mapped
        int prot = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                   (perms[2] == 'x' ? PROT_EXEC : 0);
        uintptr_t spanEnd = end < hi ? end : hi;
        previous->push_back({covered, spanEnd, prot});
        covered = spanEnd;
    }
    free(line);
    fclose(maps);
    // Execute permission is dropped as well, so code in these pages cannot run until the restore.
    if (covered < hi || mprotect((void *)lo, hi - lo, PROT_READ | PROT_WRITE) != 0)
    {
        previous->clear();
        return false;
    }
    return true;
}

void PcPagesRestore(const std::vector<PcPageSpan> &previous)
{
    for (const PcPageSpan &span : previous)
        mprotect((void *)span.start, span.end - span.start, span.prot);
}
