// Makes a small deterministic synthetic cartridge image for a linked game
// library, and the manifest that maps the library's asset objects onto it, so
// that extraction, validation and start-up run end to end without any retail
// image. The image starts with a 4 KiB header block; the pieces follow in
// reverse address order (so neighbouring pieces come from distant offsets);
// patterned padding brings it to the minimum size. Every word the library
// declares as an address is a piece of its own (an addr line) holding the
// cartridge address of a place in the next asset object, so the pack
// carries translated addresses; every word it declares as a reference is a
// ref line naming one of the entries the library registers (in turn, some
// way into it), so the pack carries that entry's image address.
//   orvane_synthetic_cartridge <library> <image> <manifest>
//       [--seed TEXT] [--fill zero|pattern] [--piece-size N] [--min-size N]
//       [--object NAME FILE]... [--ref-entry NAME]...
// With "--fill zero" (the default) the mapped bytes other than addresses are
// zero; "--fill pattern" gives every mapped byte a value, for tests that
// check where each byte lands. "--object" puts the bytes of FILE at the
// start of the asset object NAME, over the fill, so a test can carry its own
// content through a cartridge; the object's address words keep the
// addresses the tool gives them. A file longer than its object, or a name
// the library does not hold, is refused. "--ref-entry" names the entries the
// references take in turn (all the library registers when none is given); a
// name the library does not register is written as it is, and the pack
// carries 0 for it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "asset_objects.h"
#include "manifest.h"
#include "pc_fnv.h"
#include "pc_rom_pack.h"
#include "pc_sha1.h"
#include "vnt/io_reg.h"

static const u64 kHeaderSize = 4096;

static int Fail(const std::string &message)
{
    fprintf(stderr, "orvane_synthetic_cartridge: %s\n", message.c_str());
    return 1;
}

// xorshift64*: the byte pattern of the image.
struct Pattern
{
    u64 state;
    u8 next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return (u8)((state * 0x2545F4914F6CDD1Dull) >> 56);
    }
};

// Bytes the caller gives for the start of one asset object.
struct ObjectBytes
{
    std::string name;
    std::vector<u8> bytes;
};

static bool ParseSize(const char *text, u64 *out)
{
    char *end = nullptr;
    unsigned long long v = strtoull(text, &end, 10);
    if (end == text || *end != 0)
        return false;
    *out = v;
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return Fail("usage: orvane_synthetic_cartridge <library> <image> <manifest> [--seed TEXT] "
                    "[--fill zero|pattern] [--piece-size N] [--min-size N] [--object NAME FILE]...");
    std::string seed = "orvane";
    bool pattern = false;
    u64 pieceSize = 4096;
    u64 minSize = 65536;
    std::vector<ObjectBytes> given;
    std::vector<std::string> refEntries;
    for (int i = 4; i < argc; i++)
    {
        std::string opt = argv[i];
        if (i + 1 >= argc)
            return Fail(opt + " needs a value");
        const char *value = argv[++i];
        if (opt == "--object")
        {
            if (i + 1 >= argc)
                return Fail("--object needs a name and a file");
            ObjectBytes object = {value, {}};
            if (!ReadWholeFile(argv[++i], &object.bytes))
                return Fail(std::string("cannot read ") + argv[i]);
            given.push_back(std::move(object));
        }
        else if (opt == "--ref-entry" && value[0] != 0 && strlen(value) < PC_LAYER_REF_NAME &&
                 strchr(value, ' ') == nullptr)
            refEntries.push_back(value);
        else if (opt == "--seed")
            seed = value;
        else if (opt == "--fill" && (strcmp(value, "zero") == 0 || strcmp(value, "pattern") == 0))
            pattern = strcmp(value, "pattern") == 0;
        else if (opt == "--piece-size" && ParseSize(value, &pieceSize) && pieceSize > 0)
            continue;
        else if (opt == "--min-size" && ParseSize(value, &minSize))
            continue;
        else
            return Fail("bad option " + opt + " " + value);
    }

    AssetLibrary library;
    std::string error;
    if (!ReadAssetLibrary(argv[1], &library, &error))
        return Fail(error);
    for (const ObjectBytes &object : given)
    {
        const AssetObject *found = FindAssetObject(library, object.name);
        if (found == nullptr)
            return Fail("the library has no asset object " + object.name);
        if (object.bytes.size() > found->size)
            return Fail("the bytes for " + object.name + " do not fit in its " + std::to_string(found->size) +
                        " bytes");
    }

    // Each range is cut into pieces named after the object that opens it;
    // each address word is a piece of its own. rvas[k] is where piece k lies.
    Manifest manifest;
    manifest.roms.resize(1);
    std::vector<ManifestPiece> &pieces = manifest.roms[0].pieces;
    std::vector<u32> rvas;
    u64 mapped = 0;
    size_t first = 0;
    for (const PcLayerRange &range : library.ranges)
    {
        while (library.objects[first].rva < range.rva)
            first++;
        const std::string &name = library.objects[first].name;
        u64 off = 0;
        while (off < range.len)
        {
            ManifestPiece piece;
            piece.object = name;
            piece.offset = off;
            piece.len = 0;
            piece.rom = 0;
            piece.line = 0;
            if (IsAddressWord(library, (u32)(range.rva + off)))
            {
                piece.len = 4;
                piece.address = true;
            }
            else if (IsRefWord(library, (u32)(range.rva + off)))
            {
                piece.len = 4;
                piece.ref = true;
            }
            else
            {
                piece.len = std::min<u64>(pieceSize, range.len - off);
                // A plain piece stops in front of the next address or
                // reference word.
                for (const std::vector<u32> *words : {&library.addressWords, &library.refWords})
                {
                    auto word = std::upper_bound(words->begin(), words->end(), (u32)(range.rva + off));
                    if (word != words->end() && *word < range.rva + off + piece.len)
                        piece.len = *word - (range.rva + off);
                }
            }
            pieces.push_back(piece);
            rvas.push_back((u32)(range.rva + off));
            mapped += piece.len;
            off += piece.len;
        }
    }
    for (const ManifestPiece &p : pieces)
        if (p.ref)
            mapped -= 4;   // a reference takes no ROM bytes
    u64 size = kHeaderSize + mapped;
    if (size < minSize)
        size = minSize;
    if (size > PC_ROM_MAX_SIZE)
        return Fail("the asset objects do not fit in a 32 MiB image");

    Pattern bytes = {PcFnv1a64(seed.data(), seed.size()) | 1};
    std::vector<u8> image(size);
    for (u64 i = 0; i < size; i++)
        image[i] = bytes.next();
    snprintf((char *)image.data(), 64, "ORVANE SYNTHETIC CARTRIDGE %s", seed.c_str());

    u64 at = kHeaderSize;
    for (size_t k = pieces.size(); k-- > 0;)
    {
        if (pieces[k].ref)
            continue;
        pieces[k].rom = at;
        if (!pattern)
            memset(image.data() + at, 0, pieces[k].len);
        at += pieces[k].len;
    }

    // Each address word names a place in the next asset object (by rva,
    // wrapping around), some way into it: the ROM holds that place's
    // cartridge address, the pack the image address.
    std::vector<u32> targets(pieces.size(), 0);
    for (size_t k = 0, n = 0; k < pieces.size(); k++)
    {
        if (!pieces[k].address)
            continue;
        size_t holder = std::upper_bound(library.objects.begin(), library.objects.end(), rvas[k],
                                         [](u32 v, const AssetObject &o) { return v < o.rva; }) -
                        library.objects.begin() - 1;
        // The next object that holds ROM bytes (one made of references
        // only holds none).
        auto holdsRom = [&](const AssetObject &o) {
            auto lo = std::lower_bound(library.refWords.begin(), library.refWords.end(), o.rva);
            auto hi = std::lower_bound(library.refWords.begin(), library.refWords.end(), o.rva + o.size);
            return (u64)(hi - lo) * 4 < o.size;
        };
        size_t next = (holder + 1) % library.objects.size();
        for (size_t tries = 0; tries < library.objects.size() && !holdsRom(library.objects[next]); tries++)
            next = (next + 1) % library.objects.size();
        const AssetObject &target = library.objects[next];
        u32 place = target.rva + (u32)((n++ * 12 + 4) % target.size);
        size_t holding = std::upper_bound(rvas.begin(), rvas.end(), place) - rvas.begin() - 1;
        // A reference word holds no ROM bytes: the place moves on past it.
        for (u32 tries = 0; pieces[holding].ref && tries < target.size; tries++)
        {
            place = target.rva + (place + 4 - target.rva) % target.size;
            holding = std::upper_bound(rvas.begin(), rvas.end(), place) - rvas.begin() - 1;
        }
        u32 cart = 0;   // no place: the pack carries 0
        if (!pieces[holding].ref)
        {
            cart = PC_LAYER_CART_BASE + (u32)(pieces[holding].rom + (place - rvas[holding]));
            targets[k] = PC_ADDR_IMAGE + place;
        }
        memcpy(image.data() + pieces[k].rom, &cart, 4);
    }
    // Each reference names a registered entry in turn, some way into it (a
    // function at its start); without any entry it names one the library
    // does not register, and the pack carries 0.
    std::vector<GameEntry> entries;
    for (const GameEntry &e : library.entries)
        if (refEntries.empty() && e.rva != 0 && e.size != 0 && e.name.size() < PC_LAYER_REF_NAME &&
            e.name.find(' ') == std::string::npos)
            entries.push_back(e);
    for (const std::string &name : refEntries)
    {
        const GameEntry *e = FindGameEntry(library, name);
        entries.push_back(e != nullptr && e->rva != 0 ? *e : GameEntry{name, 0, 0, 0});
    }
    for (size_t k = 0, n = 0; k < pieces.size(); k++)
    {
        if (!pieces[k].ref)
            continue;
        if (entries.empty())
        {
            pieces[k].refName = "unregistered";
            continue;
        }
        const GameEntry &e = entries[n % entries.size()];
        pieces[k].refName = e.name;
        pieces[k].refOffset = e.size != 0 ? (n * 5) % e.size : n;
        if (e.size != 0)
            targets[k] = PC_ADDR_IMAGE + e.rva + (u32)pieces[k].refOffset;
        n++;
    }
    // The given bytes land wherever the pieces put their object's plain bytes.
    for (const ObjectBytes &object : given)
    {
        const u32 start = FindAssetObject(library, object.name)->rva;
        const u32 end = start + (u32)object.bytes.size();
        size_t k = std::upper_bound(rvas.begin(), rvas.end(), start) - rvas.begin() - 1;
        for (; k < pieces.size() && rvas[k] < end; k++)
        {
            if (pieces[k].address || pieces[k].ref)
                continue;
            const u32 from = std::max(start, rvas[k]);
            const u32 to = std::min(end, rvas[k] + (u32)pieces[k].len);
            if (from < to)
                memcpy(image.data() + pieces[k].rom + (from - rvas[k]), object.bytes.data() + (from - start), to - from);
        }
    }
    u64 check = PC_FNV64_BASIS;
    for (size_t k = 0; k < pieces.size(); k++)
        check = pieces[k].address || pieces[k].ref ? PcFnv1a64Update(check, &targets[k], 4)
                                  : PcFnv1a64Update(check, image.data() + pieces[k].rom, pieces[k].len);
    manifest.haveCheck = true;
    manifest.check = check;
    manifest.roms[0].romsize = (u32)size;
    PcSha1Digest(image.data(), image.size(), manifest.roms[0].sha1);

    if (!WriteWholeFile(argv[2], image))
        return Fail(std::string("cannot write ") + argv[2]);
    if (!WriteManifest(argv[3], manifest))
        return Fail(std::string("cannot write ") + argv[3]);
    return 0;
}
