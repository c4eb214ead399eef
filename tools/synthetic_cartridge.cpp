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
//       [--object NAME FILE]... [--addr NAME OFFSET TARGET TARGET_OFFSET]...
//       [--ref-entry NAME]...
// With "--fill zero" (the default) the mapped bytes other than addresses are
// zero; "--fill pattern" gives every mapped byte a value, for tests that
// check where each byte lands. "--object" puts the bytes of FILE at the
// start of the asset object NAME, over the fill, so a test can carry its own
// content through a cartridge; the object's address words keep the
// addresses the tool gives them. A file longer than its object, or a name
// the library does not hold, is refused. "--addr" makes the declared address
// word at OFFSET of NAME name the place TARGET_OFFSET into TARGET instead (a
// test's record pointing at content it carries); a word that is not
// declared, or a place outside its object, is refused. "--ref-entry" names the entries the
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
#include "cartridge_image.h"
#include "pc_fnv.h"

static int Fail(const std::string &message)
{
    fprintf(stderr, "orvane_synthetic_cartridge: %s\n", message.c_str());
    return 1;
}

static bool ParseSize(const char *text, u64 *out)
{
    char *end = nullptr;
    unsigned long long v = strtoull(text, &end, 10);
    if (end == text || *end != 0)
        return false;
    *out = v;
    return true;
}

// The object that holds rva (the last one starting at or before it).
static size_t ObjectHolding(const AssetLibrary &library, u32 rva)
{
    return std::upper_bound(library.objects.begin(), library.objects.end(), rva,
                            [](u32 v, const AssetObject &o) { return v < o.rva; }) -
           library.objects.begin() - 1;
}

// Each address word names a place in the next asset object (by rva,
// wrapping around), some way into it: the ROM holds that place's cartridge
// address, the pack the image address.
static void ChooseAddresses(const AssetLibrary &library, CartridgeContent *content)
{
    // The next object that holds ROM bytes (one made of references only
    // holds none).
    auto holdsRom = [&](const AssetObject &o) {
        auto lo = std::lower_bound(library.refWords.begin(), library.refWords.end(), o.rva);
        auto hi = std::lower_bound(library.refWords.begin(), library.refWords.end(), o.rva + o.size);
        return (u64)(hi - lo) * 4 < o.size;
    };
    size_t n = 0;
    for (u32 word : library.addressWords)
    {
        size_t next = (ObjectHolding(library, word) + 1) % library.objects.size();
        for (size_t tries = 0; tries < library.objects.size() && !holdsRom(library.objects[next]); tries++)
            next = (next + 1) % library.objects.size();
        const AssetObject &target = library.objects[next];
        u32 place = target.rva + (u32)((n++ * 12 + 4) % target.size);
        // A reference word holds no ROM bytes: the place moves on past it.
        for (u32 tries = 0; InReferenceWord(library, place) && tries < target.size; tries++)
            place = target.rva + (place + 4 - target.rva) % target.size;
        if (!InReferenceWord(library, place))   // no place: the pack carries 0
            content->addresses[word] = place;
    }
}

// Each reference names a registered entry in turn, some way into it (a
// function at its start); without any entry it names one the library does
// not register, and the pack carries 0.
static void ChooseRefs(const AssetLibrary &library, const std::vector<std::string> &refEntries,
                       CartridgeContent *content)
{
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
    size_t n = 0;
    for (u32 word : library.refWords)
    {
        if (entries.empty())
        {
            content->refs[word] = {"unregistered", 0};
            continue;
        }
        const GameEntry &e = entries[n % entries.size()];
        content->refs[word] = {e.name, e.size != 0 ? (n * 5) % e.size : n};
        n++;
    }
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return Fail("usage: orvane_synthetic_cartridge <library> <image> <manifest> [--seed TEXT] "
                    "[--fill zero|pattern] [--piece-size N] [--min-size N] [--object NAME FILE]...");
    std::string seed = "orvane";
    CartridgeContent content;
    content.reverse = true;
    std::vector<std::pair<std::string, std::vector<u8>>> given;
    std::vector<std::string> refEntries;
    struct GivenAddr
    {
        std::string name, target;
        u64 offset, targetOffset;
    };
    std::vector<GivenAddr> givenAddrs;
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
            given.push_back({value, {}});
            if (!ReadWholeFile(argv[++i], &given.back().second))
                return Fail(std::string("cannot read ") + argv[i]);
        }
        else if (opt == "--addr")
        {
            GivenAddr a{value, "", 0, 0};
            if (i + 3 >= argc || !ParseSize(argv[i + 1], &a.offset) || !ParseSize(argv[i + 3], &a.targetOffset))
                return Fail("--addr needs a name, an offset, a target and an offset in it");
            a.target = argv[i + 2];
            i += 3;
            givenAddrs.push_back(a);
        }
        else if (opt == "--ref-entry" && value[0] != 0 && strlen(value) < PC_LAYER_REF_NAME &&
                 strchr(value, ' ') == nullptr)
            refEntries.push_back(value);
        else if (opt == "--seed")
            seed = value;
        else if (opt == "--fill" && (strcmp(value, "zero") == 0 || strcmp(value, "pattern") == 0))
            content.keepPattern = strcmp(value, "pattern") == 0;
        else if (opt == "--piece-size" && ParseSize(value, &content.pieceSize) && content.pieceSize > 0)
            continue;
        else if (opt == "--min-size" && ParseSize(value, &content.minSize))
            continue;
        else
            return Fail("bad option " + opt + " " + value);
    }

    AssetLibrary library;
    std::string error;
    if (!ReadAssetLibrary(argv[1], &library, &error))
        return Fail(error);
    for (auto &[name, bytes] : given)
    {
        const AssetObject *found = FindAssetObject(library, name);
        if (found == nullptr)
            return Fail("the library has no asset object " + name);
        if (bytes.size() > found->size)
            return Fail("the bytes for " + name + " do not fit in its " + std::to_string(found->size) + " bytes");
        content.bytes.push_back({found->rva, std::move(bytes)});
    }

    content.header = "ORVANE SYNTHETIC CARTRIDGE " + seed;
    content.padSeed = PcFnv1a64(seed.data(), seed.size());
    ChooseAddresses(library, &content);
    for (const GivenAddr &a : givenAddrs)
    {
        const AssetObject *word = FindAssetObject(library, a.name);
        const AssetObject *target = FindAssetObject(library, a.target);
        if (word == nullptr || target == nullptr)
            return Fail("the library has no asset object " + (word == nullptr ? a.name : a.target));
        const u64 at = word->rva + a.offset;
        if (a.offset + 4 > word->size || !std::binary_search(library.addressWords.begin(), library.addressWords.end(), at))
            return Fail("offset " + std::to_string(a.offset) + " of " + a.name + " is no declared address word");
        if (a.targetOffset >= target->size || InReferenceWord(library, (u32)(target->rva + a.targetOffset)))
            return Fail("offset " + std::to_string(a.targetOffset) + " of " + a.target + " holds no ROM bytes");
        content.addresses[(u32)at] = (u32)(target->rva + a.targetOffset);
    }
    ChooseRefs(library, refEntries, &content);
    Cartridge cartridge;
    if (!BuildCartridge(library, content, &cartridge, &error) || !WriteCartridge(cartridge, argv[2], argv[3], &error))
        return Fail(error);
    return 0;
}
