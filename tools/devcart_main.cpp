// orvane_devcart: makes the development cartridge of one edition for a
// linked game library. It installs all of the content in this process, then
// writes the asset objects it filled as a cartridge image with its manifest.
// Its twin, orvane_devcart_twin, is the same program laid out a known shift
// further on: it installs the content too and writes a snapshot of its
// objects, and the words that differ between the two by that shift are the
// ones where the content stored an address.
//   orvane_devcart_twin --snapshot <edition> <snapshot>
//   orvane_devcart <library> <edition> <image> <manifest> --twin <snapshot>
// The edition is kestrel or linnet. Any problem ends it with one line on
// stderr and exit code 1, so the build fails there.
#include <cstdio>
#include <cstring>
#include <string>

#include "devcart.h"
#include "devcart_cartridge.h"
#include "devcart_twin.h"
#include "frontend_sources.h"
#include "pc_paths.h"

static std::string sProgram = "orvane_devcart";

static int Fail(const std::string &message)
{
    fprintf(stderr, "%s: %s\n", sProgram.c_str(), message.c_str());
    return 1;
}

static bool EditionNumber(const std::string &edition, int *number)
{
    *number = 0;
    if (edition == "kestrel")
        *number = DEVCART_KESTREL;
    if (edition == "linnet")
        *number = DEVCART_LINNET;
    return *number != 0;
}

// The content installed into this process's objects, which are then read
// from its own file.
static bool Install(int edition, AssetLibrary *self, std::string *error)
{
    if (!DevcartReadSelf(self, error))
        return false;
    DevcartInstallAll(edition);
    if (!DevcartErrors().empty())
    {
        *error = DevcartErrors().front();
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc > 0 && argv[0] != nullptr)
    {
        const char *slash = strrchr(argv[0], '/');
        sProgram = slash != nullptr ? slash + 1 : argv[0];
    }
    const bool snapshot = argc == 4 && strcmp(argv[1], "--snapshot") == 0;
    if (!snapshot && (argc != 7 || strcmp(argv[5], "--twin") != 0))
        return Fail("usage: orvane_devcart_twin --snapshot <kestrel|linnet> <snapshot>, or "
                    "orvane_devcart <library> <kestrel|linnet> <image> <manifest> --twin <snapshot>");
    const std::string edition = argv[2];
    int number = 0;
    if (!EditionNumber(edition, &number))
        return Fail("no edition " + edition + " (kestrel or linnet)");

    std::string error;
    AssetLibrary self;
    if (snapshot)
    {
        if (!Install(number, &self, &error) ||
            !DevcartWriteSnapshot(argv[3], DevcartTakeSnapshot(self, PcImageStart()), &error))
            return Fail(error);
        return 0;
    }

    AssetLibrary library;
    DevcartSnapshot twin;
    DevcartTwinWords found;
    Cartridge cartridge;
    if (!ReadAssetLibrary(argv[1], &library, &error) || !DevcartReadSnapshot(argv[6], &twin, &error) ||
        !Install(number, &self, &error) ||
        !DevcartCompareTwin(DevcartTakeSnapshot(self, PcImageStart()), twin, kDevcartTwinShift, &found, &error) ||
        !DevcartBuildCartridge(library, self, PcImageStart(), found, edition, &cartridge, &error) ||
        !WriteCartridge(cartridge, argv[3], argv[4], &error))
        return Fail(error);
    return 0;
}
