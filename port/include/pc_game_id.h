// Game ids that name a library file: 1-15 of a-z, 0-9, '_' and '-'.
#pragma once
#include <cstring>

inline bool PcIsPlainGameId(const char *id)
{
    size_t n = strlen(id);
    if (n == 0 || n > 15)
        return false;
    for (size_t i = 0; i < n; i++)
    {
        char c = id[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}
