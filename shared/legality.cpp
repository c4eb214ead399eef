// The legality export. Not available yet: the call reports failure.
#include "legality.h"

#include <cstdio>

int PcDumpLegality(const char *path)
{
    fprintf(stderr, "The legality export is not available in this build: %s\n", path);
    return 1;
}
