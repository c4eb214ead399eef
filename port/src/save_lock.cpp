// The save lock's name: a hash of the resolved save path.
#include "pc_save_lock.h"

#include <cstdio>

u32 PcSaveLockHash(const char *path)
{
    u32 hash = 0x811C9DC5u;
    for (const unsigned char *p = (const unsigned char *)path; *p != 0; p++)
    {
        unsigned char c = *p;
        if (c >= 'A' && c <= 'Z')
            c = (unsigned char)(c - 'A' + 'a');
        hash ^= c;
        hash *= 0x01000193u;
    }
    return hash;
}

void PcSaveLockName(const char *savePath, char *out, size_t size)
{
    snprintf(out, size, "KestrelPC.Save.%08lx", (unsigned long)PcSaveLockHash(savePath));
}
