// orvane_devcart: makes the development cartridge of one edition for a
// linked game library. It installs all of the content in this process, then
// writes the asset objects it filled as a cartridge image with its manifest.
//   orvane_devcart <library> <edition> <image> <manifest>
// The edition is kestrel or linnet. Any problem ends it with one line on
// stderr and exit code 1, so the build fails there.
#include <cstdio>
#include <string>

#include "devcart.h"
#include "devcart_cartridge.h"
#include "frontend_sources.h"
#include "pc_paths.h"

static int Fail(const std::string &message)
{
    fprintf(stderr, "orvane_devcart: %s\n", message.c_str());
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 5)
        return Fail("usage: orvane_devcart <library> <kestrel|linnet> <image> <manifest>");
    const std::string edition = argv[2];
    int number = 0;
    if (edition == "kestrel")
        number = DEVCART_KESTREL;
    else if (edition == "linnet")
        number = DEVCART_LINNET;
    else
        return Fail("no edition " + edition + " (kestrel or linnet)");

    AssetLibrary library, self;
    std::string error;
    if (!ReadAssetLibrary(argv[1], &library, &error) || !DevcartReadSelf(&self, &error))
        return Fail(error);
    DevcartInstallAll(number);
    if (!DevcartErrors().empty())
        return Fail(DevcartErrors().front());
    Cartridge cartridge;
    if (!DevcartBuildCartridge(library, self, PcImageStart(), edition, &cartridge, &error) ||
        !WriteCartridge(cartridge, argv[3], argv[4], &error))
        return Fail(error);
    return 0;
}
