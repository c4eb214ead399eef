// The asset pack. Until the pack reader lands the library carries no layer
// table: the image is ready as it is, and extraction answers "no table".
#include "pc_rom_pack.h"

#include "edition.h"

int PcRomPackLoad(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    return 1;
}

const char *PcRomPackName(void)
{
    return gEdition.packName;
}

int PcRomPackExtract(const char *romPath, const char *outPath)
{
    return PcRomPackExtractProgress(romPath, outPath, nullptr, nullptr);
}

int PcRomPackExtractProgress(const char *romPath, const char *outPath, OrvaneProgressFn progress,
                             void *context)
{
    (void)romPath;
    (void)outPath;
    if (progress != nullptr)
        progress(0, context);
    return ORVANE_EXTRACT_NO_TABLE;
}

int PcRomPackExtractForeign(const char *romPath, const char *outPath)
{
    (void)romPath;
    (void)outPath;
    return ORVANE_EXTRACT_NO_TABLE;
}
