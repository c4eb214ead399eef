// The development cartridge's generator: from the asset objects filled in
// this process to a cartridge image for a game library.
#include "devcart_cartridge.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "pc_paths.h"
#include "vnt/io_reg.h"

// Translates the asset objects filled in this process into content laid out for a game library.
// DevcartReadSelf supplies the list of this program's own objects and entries, and
// DevcartBuildCartridge walks it with the image bytes, matching objects to the library by name.
// For each filled object it records the bytes, then the address and reference words the library
// declares, then the words found by the twin comparison. PlaceOf and EntryOf do the translation
// from a process address to a library offset or to an entry's name and offset. The first failure
// stops the build with a message in error.
bool DevcartReadSelf(AssetLibrary *self, std::string *error)
{
    char path[PATH_MAX];
    if (!PcModulePathOf((const void *)&DevcartReadSelf, path, sizeof(path)))
    {
        *error = "cannot find this program's file";
        return false;
    }
    return ReadAssetLibrary(path, self, error);
}

// --- Names ---

// A name given to several objects (file-local objects of the same name) is
// numbered by address, which need not agree between two images.
static bool Ambiguous(const AssetLibrary &objects, const std::string &name)
{
    // Both tests are needed: the '@' catches a numbered name, and the lookup catches the plain
    // name that shares its group, so "sText" is ambiguous once "sText@2" is listed.
    return name.find('@') != std::string::npos || objects.byName.count(name + "@2") != 0;
}

static std::string Hex(u32 v)
{
    char text[16];
    snprintf(text, sizeof(text), "0x%08X", v);
    return text;
}

// The object of `objects` that holds rva, or null.
static const AssetObject *ObjectAt(const AssetLibrary &objects, u32 rva)
{
    // The search finds the first object that starts after rva, so only the one before it can hold
    // rva; this needs objects sorted by rva. An object at 0x100 of size 0x20 holds 0x11F but not
    // 0x120.
    auto it = std::upper_bound(objects.objects.begin(), objects.objects.end(), rva,
                               [](u32 v, const AssetObject &o) { return v < o.rva; });
    if (it == objects.objects.begin() || rva - (it - 1)->rva >= (it - 1)->size)
        return nullptr;
    return &*(it - 1);
}

// --- Words ---

static u32 WordAt(const u8 *image, u32 rva)
{
    u32 v;
    // Copied bytewise because a word found by the twin may lie at an unaligned offset.
    memcpy(&v, image + rva, 4);
    return v;
}

// The library offset of the place an image address of this process names.
static bool PlaceOf(const AssetLibrary &library, const AssetLibrary &self, u32 address, const std::string &where,
                    u32 *place, std::string *error)
{
    // The range test comes first, since a smaller address would wrap round in the subtraction.
    const AssetObject *held = address >= PC_ADDR_IMAGE ? ObjectAt(self, address - PC_ADDR_IMAGE) : nullptr;
    if (held == nullptr)
    {
        *error = where + " holds the address " + Hex(address) + ", which names no asset object";
        return false;
    }
    // The offset inside the object is what carries over between the two layouts. If an object lies
    // at 0x5000 here and at 0x9000 in the library, the image address of 0x5010 gives offset 0x10
    // and the place 0x9010.
    const u32 off = address - PC_ADDR_IMAGE - held->rva;
    const AssetObject *target = Ambiguous(self, held->name) ? nullptr : FindAssetObject(library, held->name);
    if (target == nullptr || off >= target->size)
    {
        *error = where + " names offset " + std::to_string(off) + " of " + held->name +
                 (target == nullptr ? ", an object the library does not have (or has more than once)"
                                    : ", past its end in the library");
        return false;
    }
    *place = target->rva + off;
    return true;
}

// The registered entry that holds an image address of this process.
static bool EntryOf(const AssetLibrary &self, u32 address, const std::string &where, CartridgeRef *ref,
                    std::string *error)
{
    if (address >= PC_ADDR_IMAGE)
        for (const GameEntry &e : self.entries)
        {
            const u32 rva = address - PC_ADDR_IMAGE;
            // An entry of size 0 counts as one byte long, so it matches at its exact start only.
            // Entries with rva 0 are passed over, and the first match wins.
            if (e.rva != 0 && rva >= e.rva && rva - e.rva < std::max<u32>(e.size, 1))
            {
                *ref = {e.name, rva - e.rva};
                return true;
            }
        }
    *error = where + " holds " + Hex(address) + ", which names no registered function, record or variable";
    return false;
}

// --- The cartridge ---

// Whether a declared word of `words` shares a byte with the word at rva
// without being it.
static bool OverlapsDeclared(const std::vector<u32> &words, u32 rva)
{
    // Two 4-byte words overlap when their starts are less than four apart. For rva 0x102 that
    // means starts from 0xFF to 0x105; the search begins at the low end, held at 0 so that the
    // subtraction can't wrap. The words must be sorted.
    auto w = std::lower_bound(words.begin(), words.end(), rva >= 3 ? rva - 3 : 0);
    for (; w != words.end() && *w < rva + 4; ++w)
        if (*w != rva)
            return true;
    return false;
}

// A word the twin found: an address of a place in an asset object becomes
// an address word, one of a registered entry a reference word. A word the
// library declares keeps its own road.
static bool AddFound(const AssetLibrary &library, const AssetLibrary &self, const u8 *image,
                     const AssetObject &object, const AssetObject &target, u32 off, CartridgeContent *content,
                     std::string *error)
{
    const u32 word = target.rva + off;
    const std::string where = "the word at offset " + std::to_string(off) + " of " + object.name;
    // DevcartBuildCartridge has already handled the declared words of this object before it comes
    // here.
    if (IsAddressWord(library, word) || IsRefWord(library, word))
        return true;
    // The sum is taken in 64 bits so that a large offset can't wrap and pass. The object may be
    // smaller in the library than here, hence the test against target.
    if ((u64)off + 4 > target.size || OverlapsDeclared(library.addressWords, word) ||
        OverlapsDeclared(library.refWords, word))
    {
        *error = where + " holds an address but " +
                 ((u64)off + 4 > target.size ? "runs past the object in the library"
                                             : "overlaps a word the library declares");
        return false;
    }
    const u32 v = WordAt(image, object.rva + off);
    // Asset objects are tried before registered entries, so an address that both cover becomes an
    // address word.
    if (v >= PC_ADDR_IMAGE && ObjectAt(self, v - PC_ADDR_IMAGE) != nullptr)
    {
        u32 place = 0;
        if (!PlaceOf(library, self, v, where, &place, error))
            return false;
        content->addresses[word] = place;
        return true;
    }
    CartridgeRef ref;
    if (!EntryOf(self, v, where, &ref, error))
    {
        *error = where + " holds the address " + Hex(v) +
                 ", which names no asset object and no registered function, record or variable";
        return false;
    }
    content->refs[word] = ref;
    return true;
}

bool DevcartBuildCartridge(const AssetLibrary &library, const AssetLibrary &self, const u8 *image,
                           const DevcartTwinWords &found, const std::string &edition, Cartridge *out,
                           std::string *error)
{
    CartridgeContent content;
    content.header = "ORVANE DEVELOPMENT CARTRIDGE " + edition;
    for (const AssetObject &object : self.objects)
    {
        const u8 *bytes = image + object.rva;
        // Trailing zeros don't count as content. An object of 64 bytes here whose last nonzero
        // byte is at offset 39 uses 40 bytes, and so fits a library object of 48.
        u32 used = object.size;
        while (used > 0 && bytes[used - 1] == 0)
            used--;
        // This comes before the library lookup, so an object the library lacks is an error only
        // when something filled it.
        if (used == 0)
            continue;   // left zero: the library's own zeros
        const AssetObject *target = Ambiguous(self, object.name) ? nullptr : FindAssetObject(library, object.name);
        if (target == nullptr)
        {
            *error = "the content fills " + object.name +
                     ", an asset object the library does not have (or has more than once)";
            return false;
        }
        if (used > target->size)
        {
            *error = "the content overflows " + object.name + ": " + std::to_string(used) + " bytes where the library holds " +
                     std::to_string(target->size);
            return false;
        }
        // These bytes still contain this process's own addresses; the steps below record the
        // translated value for each such word under its library offset.
        content.bytes.push_back({target->rva, std::vector<u8>(bytes, bytes + used)});

        // Finds the first declared word at or after the object's start, which needs the library's
        // word lists in ascending order.
        auto first = [&](const std::vector<u32> &words) {
            return std::lower_bound(words.begin(), words.end(), target->rva);
        };
        const u64 end = (u64)target->rva + target->size;
        for (auto w = first(library.addressWords); w != library.addressWords.end() && *w < end; ++w)
        {
            const u32 off = *w - target->rva;
            // A word that doesn't fit inside this process's object reads as 0. Zero words are
            // skipped, so null pointers get no address entry.
            const u32 v = off + 4 <= object.size ? WordAt(image, object.rva + off) : 0;
            if (v == 0)
                continue;
            u32 place = 0;
            if (!PlaceOf(library, self, v, "the address word at offset " + std::to_string(off) + " of " + object.name,
                         &place, error))
                return false;
            content.addresses[*w] = place;
        }
        // Reference words keep the entry's name and an offset into it, where address words keep a
        // library offset.
        for (auto w = first(library.refWords); w != library.refWords.end() && *w < end; ++w)
        {
            const u32 off = *w - target->rva;
            const u32 v = off + 4 <= object.size ? WordAt(image, object.rva + off) : 0;
            if (v == 0)
                continue;
            CartridgeRef ref;
            if (!EntryOf(self, v, "the reference word at offset " + std::to_string(off) + " of " + object.name, &ref,
                         error))
                return false;
            content.refs[*w] = ref;
        }
        auto words = found.find(object.name);
        // The offsets were measured in this process's object and are applied unchanged to the
        // library's. Looking them up by name is unambiguous here because shared names were refused
        // above.
        if (words != found.end())
            for (u32 off : words->second)
                if (!AddFound(library, self, image, object, *target, off, &content, error))
                    return false;
    }
    return BuildCartridge(library, content, out, error);
}
