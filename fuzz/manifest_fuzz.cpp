// Fuzz target for the ROM manifest the layer-table writer reads: the input
// is the manifest file. A refused manifest leaves the record it was read
// into as it was and names the file and line; an accepted one, written again
// by the manifest writer, reads back as the same manifest, its address and
// reference lines with their kind, word and what they name.
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "manifest.h"

static std::string sInput, sAgain;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sInput = FuzzPath("input.manifest");
    sAgain = FuzzPath("again.manifest");
    return 0;
}

static bool Same(const Manifest &a, const Manifest &b)
{
    if (a.check != b.check || a.roms.size() != b.roms.size())
        return false;
    for (size_t i = 0; i < a.roms.size(); i++)
    {
        const ManifestRom &x = a.roms[i], &y = b.roms[i];
        if (memcmp(x.sha1, y.sha1, sizeof(x.sha1)) != 0 || x.romsize != y.romsize || x.pieces.size() != y.pieces.size())
            return false;
        for (size_t k = 0; k < x.pieces.size(); k++)
        {
            const ManifestPiece &p = x.pieces[k], &q = y.pieces[k];
            if (p.object != q.object || p.offset != q.offset || p.len != q.len || p.address != q.address ||
                p.ref != q.ref || p.refName != q.refName || p.refOffset != q.refOffset)
                return false;
            // A reference takes no ROM bytes: its line has no ROM offset.
            if (!p.ref && p.rom != q.rom)
                return false;
            if (p.ref && (p.len != 4 || p.refName.empty() || p.refName.size() >= PC_LAYER_REF_NAME))
                return false;
        }
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    FuzzWriteFile(sInput, data, size);
    Manifest manifest;
    manifest.haveCheck = true;
    manifest.check = 0x1234;
    manifest.roms.push_back(ManifestRom{{1}, 7, {}});
    std::string error;
    if (!ReadManifest(sInput, &manifest, &error))
    {
        FuzzRequire(manifest.haveCheck && manifest.check == 0x1234 && manifest.roms.size() == 1 &&
                        manifest.roms[0].romsize == 7 && manifest.roms[0].pieces.empty(),
                    "a refused manifest changed the record");
        FuzzRequire(error.rfind(sInput + ":", 0) == 0, "the error does not name the file and line");
        return 0;
    }
    FuzzRequire(WriteManifest(sAgain, manifest), "the manifest cannot be written");
    Manifest back;
    FuzzRequire(ReadManifest(sAgain, &back, &error), "a written manifest is refused");
    FuzzRequire(Same(back, manifest), "a written manifest reads back as another");
    FuzzRequire(back.haveCheck == manifest.haveCheck, "a written manifest gains or loses its check");
    return 0;
}
