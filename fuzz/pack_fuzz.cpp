// Fuzz target for the asset pack as the start-up reads it: the input is the
// pack file given with --crtr, checked against the layer table of a library
// file whose ranges add up to the payload length the input's own header
// claims (and whose check is the one it claims), and applied onto a scratch
// image. A refused pack leaves the image and the file as they were; an
// accepted one puts its payload into the table's ranges and nothing else,
// and written again by the pack writer it is the same file.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "pc_file.h"
#include "pc_fnv.h"
#include "pc_layer_table.h"
#include "pc_pack_format.h"
#include "pc_rom_pack.h"

enum
{
    // Room for payloads of about 250,000 bytes: a pack of the synthetic
    // cartridges' 50,000 address words fits, translated words and all.
    IMAGE_SIZE = 0x40000,
    ASSETS_LO = 0x1000,
    ASSETS_HI = 0x3F000,
    RANGE_GAP = 32,   // between the two ranges, never written
};

static u8 *sImage;
static u8 sPattern[IMAGE_SIZE];
static std::string sLibrary, sPack, sCopy, sProgramDir;

static u64 Le64(const u8 *p)
{
    u64 v;
    memcpy(&v, p, 8);
    return v;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Aligned to its own size, more than any page: the pages whose
    // protection the apply changes and restores are the image's alone.
    sImage = (u8 *)aligned_alloc(IMAGE_SIZE, IMAGE_SIZE);
    FuzzRequire(sImage != nullptr, "the scratch image cannot be allocated");
    for (u32 i = 0; i < IMAGE_SIZE; i++)
        sPattern[i] = (u8)(i * 13 + 5);
    sLibrary = FuzzPath("game.so");
    sPack = FuzzPath("game.crtr");
    sCopy = FuzzPath("copy.crtr");
    sProgramDir = FuzzPath("program");
    FuzzRequire(PcMakeDir(sProgramDir.c_str()), "the program folder cannot be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 header[PC_PACK_HEADER] = {};
    memcpy(header, data, size < sizeof(header) ? size : sizeof(header));
    const u64 total = Le64(header + 8);
    const u64 check = Le64(header + 16);

    // Two ranges with a gap between them when the total fits the asset
    // section; otherwise one that runs past it, which the table refuses.
    PcLayerSpec layer;
    layer.total = total;
    layer.check = check;
    const bool fits = total <= ASSETS_HI - ASSETS_LO - RANGE_GAP;
    if (fits)
    {
        const u32 first = (u32)(total / 2);
        const u32 second = (u32)(total - first);
        if (first > 0)
            layer.ranges.push_back({ASSETS_LO, first});
        if (second > 0)
            layer.ranges.push_back({ASSETS_LO + first + RANGE_GAP, second});
    }
    else
        layer.ranges.push_back({ASSETS_LO, ASSETS_HI - ASSETS_LO + 1});
    std::vector<u8> library = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'E', 'L', 'F'};
    std::vector<u8> table = PcLayerSerialize(layer);
    library.insert(library.end(), table.begin(), table.end());
    FuzzWriteFile(sLibrary, library.data(), library.size());
    FuzzWriteFile(sPack, data, size);

    memcpy(sImage, sPattern, IMAGE_SIZE);
    PcRomPackSite site;
    site.libraryPath = sLibrary;
    site.programDir = sProgramDir;
    site.image = sImage;
    site.assets = {ASSETS_LO, ASSETS_HI};
    char arg0[] = "fuzz", arg1[] = "--headless", arg2[] = "--crtr";
    std::vector<char> arg3(sPack.begin(), sPack.end());
    arg3.push_back(0);
    char *argv[] = {arg0, arg1, arg2, arg3.data(), nullptr};
    const int result = PcRomPackLoadAt(site, 4, argv);

    const bool valid = fits && size == total + PC_PACK_HEADER && memcmp(data, kPcPackMagic, 8) == 0 &&
                       PcFnv1a64(data + PC_PACK_HEADER, (size_t)total) == check;
    if (valid)
    {
        FuzzRequire(result == 1, "a valid pack is refused");
        std::vector<u8> expected(sPattern, sPattern + IMAGE_SIZE);
        const u8 *payload = data + PC_PACK_HEADER;
        for (const PcLayerRange &r : layer.ranges)
        {
            memcpy(expected.data() + r.rva, payload, r.len);
            payload += r.len;
        }
        FuzzRequire(memcmp(sImage, expected.data(), IMAGE_SIZE) == 0,
                    "the image does not hold the payload in the ranges and its own bytes elsewhere");

        // Read on its own and written again, it is the same file.
        PcRomBuffer pack;
        FuzzRequire(PcRomPackValidate(sPack.c_str(), kPcPackMagic, total, check, &pack) &&
                        PcRomPackWrite(sCopy.c_str(), pack),
                    "a valid pack cannot be read and written again");
        std::vector<u8> copy = FuzzReadFile(sCopy);
        FuzzRequire(copy.size() == size && memcmp(copy.data(), data, size) == 0,
                    "a pack written again is another file");
    }
    else
    {
        // No ROM image to build from: a run with a table stops, one whose
        // table is refused goes on without the game data.
        FuzzRequire(result == (fits ? 0 : 1), "a refused pack gives the wrong result");
        FuzzRequire(memcmp(sImage, sPattern, IMAGE_SIZE) == 0, "a refused pack changed the image");
    }
    std::vector<u8> after = FuzzReadFile(sPack);
    FuzzRequire(after.size() == size && (size == 0 || memcmp(after.data(), data, size) == 0),
                "the pack file was changed");
    return 0;
}
