// Lists the asset objects of a linked library from its ELF section headers
// and symbol table. Every offset read from the file is checked against its
// size first.
#include "asset_objects.h"

#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pc_asset.h"

// Loads an ELF library into memory and turns its section headers, relocations and symbols into an
// AssetLibrary, which the lookups at the end then search. ReadAssetLibrary drives the work: it
// finds the image base, picks out the sections by name, reads the registered entries, collects and
// names the asset objects, then resolves the declared words and merges the objects into ranges.
// Addresses are kept as 32-bit offsets from the image base. The order matters, because the
// declarations are resolved through the finished name index, and the lookups by offset need the
// sorted vectors built here.
bool ReadWholeFile(const std::string &path, std::vector<u8> *out)
{
    out->clear();
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    u8 buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out->insert(out->end(), buf, buf + n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells the two apart.
    bool ok = ferror(f) == 0;
    fclose(f);
    return ok;
}

// Opening with "wb" empties an existing file first, so after a failed write the old content is
// gone and a partial file may remain.
bool WriteWholeFile(const std::string &path, const std::vector<u8> &data)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes
    // buffered bytes, so its failure counts as a failed write.
    return fclose(f) == 0 && ok;
}

// Copies a T out of the file bytes, which need not be aligned for it. The size is tested by
// subtraction, so a huge offset cannot wrap: with 100 bytes and offset 90, 10 bytes remain and a
// 24-byte T is refused.
template <typename T>
static bool Fetch(const std::vector<u8> &file, u64 offset, T *out)
{
    if (offset > file.size() || file.size() - offset < sizeof(T))
        return false;
    memcpy(out, file.data() + offset, sizeof(T));
    return true;
}

// Returns false so that a caller can set the message and leave in one statement.
static bool Fail(std::string *error, const std::string &what)
{
    *error = what;
    return false;
}

// The NUL-terminated string at `offset` inside a string table section.
static bool StringAt(const std::vector<u8> &file, const Elf64_Shdr &table, u64 offset, std::string *out)
{
    if (offset >= table.sh_size || table.sh_offset > file.size() || file.size() - table.sh_offset < table.sh_size)
        return false;
    const char *start = (const char *)file.data() + table.sh_offset + offset;
    size_t room = (size_t)(table.sh_size - offset);
    // The search stops at the end of the table. With a 10-byte table and offset 7, room is 3, and
    // n == 3 means that no NUL was found.
    size_t n = strnlen(start, room);
    if (n == room)
        return false;
    out->assign(start, n);
    return true;
}

// The address declarations of the asset objects: records of a name, an
// offset and a stride, stored in the file as they are.
static bool ReadAddressWords(const std::vector<u8> &file, const Elf64_Shdr &section, AssetLibrary *out,
                             std::vector<u32> *words, std::string *error)
{
    for (u64 at = 0; at + sizeof(PcAssetAddrs) <= section.sh_size; at += sizeof(PcAssetAddrs))
    {
        PcAssetAddrs decl;
        if (!Fetch(file, section.sh_offset + at, &decl))
            return Fail(error, "the address declarations run past the file");
        // Ends the name even when its bytes fill the whole field; the last byte is given up for
        // that.
        decl.name[sizeof(decl.name) - 1] = 0;
        const std::string name = decl.name;
        auto it = out->byName.find(name);
        if (it == out->byName.end())
            return Fail(error, "addresses declared for " + name + ", which is no asset object");
        // ReadAssetLibrary leaves the first of several equal names plain and calls the second one
        // "@2", so that entry shows that the plain name is ambiguous.
        if (out->byName.count(name + "@2") != 0)
            return Fail(error, "addresses declared for " + name + ", a name several asset objects have");
        const AssetObject &object = out->objects[it->second];
        // A word must lie within one element, and the object must be a whole number of elements.
        // The stride is tested first, which keeps a stride of 0 away from the remainder.
        if (decl.stride < 4 || decl.offset + 4 > decl.stride || object.size % decl.stride != 0)
            return Fail(error, "the address words declared for " + name + " do not fit its elements");
        // One word per element: size 24, stride 8 and offset 4 give the object's rva plus 4, 12
        // and 20.
        for (u32 element = 0; element < object.size; element += decl.stride)
            words->push_back(object.rva + element + decl.offset);
    }
    // IsAddressWord and IsRefWord use a binary search, so the words must be sorted; a word
    // declared twice is kept once.
    std::sort(words->begin(), words->end());
    words->erase(std::unique(words->begin(), words->end()), words->end());
    return true;
}

// The registered entries: records of a name, a kind and a size stored as
// they are, and an address the loader relocates. A library built as
// position-independent code carries that address as a relative relocation
// of the record's address field (its addend is the target's address); a
// file with the value in place has no relocation for it.
static bool ReadGameEntries(const std::vector<u8> &file, const std::vector<Elf64_Shdr> &sections,
                            const Elf64_Shdr &section, u64 base, AssetLibrary *out, std::string *error)
{
    std::map<u64, u64> relocated;   // address of a field -> the address it is given
    for (const Elf64_Shdr &rela : sections)
    {
        if (rela.sh_type != SHT_RELA || rela.sh_entsize != sizeof(Elf64_Rela))
            continue;
        for (u64 at = 0; at + sizeof(Elf64_Rela) <= rela.sh_size; at += sizeof(Elf64_Rela))
        {
            Elf64_Rela r;
            if (!Fetch(file, rela.sh_offset + at, &r))
                return Fail(error, "a relocation table runs past the file");
            if (ELF64_R_TYPE(r.r_info) == R_X86_64_RELATIVE)
                relocated[r.r_offset] = (u64)r.r_addend;
        }
    }
    for (u64 at = 0; at + sizeof(PcGameEntry) <= section.sh_size; at += sizeof(PcGameEntry))
    {
        PcGameEntry raw;
        if (!Fetch(file, section.sh_offset + at, &raw))
            return Fail(error, "the registered entries run past the file");
        raw.name[sizeof(raw.name) - 1] = 0;
        GameEntry entry = {raw.name, raw.kind, raw.size, 0};
        // Relocations name the place they patch by its linked address, so the field's key is built
        // from the section's address, not from its file offset.
        u64 field = section.sh_addr + at + offsetof(PcGameEntry, addr);
        u64 target = 0;
        auto it = relocated.find(field);
        if (it != relocated.end())
            target = it->second;
        else
            memcpy(&target, &raw.addr, sizeof(target));
        // A target below the base or too far above it leaves rva at 0, and the entry is still
        // listed. With base 0x400000, target 0x401230 becomes 0x1230.
        if (target >= base && target - base < 0xFFFFFFFFull)
            entry.rva = (u32)(target - base);
        out->entries.push_back(entry);
    }
    return true;
}

// Clears the record first and fills it as it goes, so after a failure it may hold part of the
// library; use it only when the result is true.
bool ReadAssetLibrary(const std::string &path, AssetLibrary *out, std::string *error)
{
    *out = AssetLibrary();
    std::vector<u8> file;
    if (!ReadWholeFile(path, &file))
        return Fail(error, "cannot read " + path);
    Elf64_Ehdr eh;
    // The entry sizes must equal the structs used here, since the loops below step through both
    // header tables by those sizes.
    if (!Fetch(file, 0, &eh) || memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr) ||
        eh.e_phentsize != sizeof(Elf64_Phdr))
        return Fail(error, path + " is not a 64-bit little-endian ELF file");

    // The image starts where the segment that maps the file header is loaded.
    bool haveBase = false;
    u64 base = 0;
    for (u32 i = 0; i < eh.e_phnum; i++)
    {
        Elf64_Phdr ph;
        if (!Fetch(file, eh.e_phoff + (u64)i * sizeof(ph), &ph))
            return Fail(error, path + ": program headers run past the file");
        if (ph.p_type == PT_LOAD && ph.p_offset == 0)
        {
            base = ph.p_vaddr;
            haveBase = true;
            break;
        }
    }
    if (!haveBase)
        return Fail(error, path + ": no loadable segment holds the file header");

    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    for (u32 i = 0; i < eh.e_shnum; i++)
        if (!Fetch(file, eh.e_shoff + (u64)i * sizeof(Elf64_Shdr), &sections[i]))
            return Fail(error, path + ": section headers run past the file");
    // Checked before the loop below uses this index to look up the section names.
    if (eh.e_shstrndx >= sections.size())
        return Fail(error, path + ": no section name table");

    int assetIndex = -1;
    int symtabIndex = -1;
    int addrsIndex = -1;
    int refsIndex = -1;
    int entriesIndex = -1;
    for (u32 i = 0; i < sections.size(); i++)
    {
        std::string name;
        if (!StringAt(file, sections[eh.e_shstrndx], sections[i].sh_name, &name))
            return Fail(error, path + ": a section name lies outside its table");
        if (name == PC_ASSET_SECTION)
            assetIndex = (int)i;
        if (name == PC_ASSET_ADDRS_SECTION)
            addrsIndex = (int)i;
        if (name == PC_ASSET_REFS_SECTION)
            refsIndex = (int)i;
        if (name == PC_GAME_ENTRIES_SECTION)
            entriesIndex = (int)i;
        if (sections[i].sh_type == SHT_SYMTAB)
            symtabIndex = (int)i;
    }
    // Done before the test for an asset section, so a library with entries but no asset objects
    // still delivers its entries.
    if (entriesIndex >= 0 && !ReadGameEntries(file, sections, sections[entriesIndex], base, out, error))
    {
        *error = path + ": " + *error;
        return false;
    }
    if (assetIndex < 0)
        return true;   // no asset object at all
    const Elf64_Shdr &asset = sections[assetIndex];
    // With this bound, and each object checked against the section below, the casts to 32 bits
    // lose nothing.
    if (asset.sh_addr < base || asset.sh_addr + asset.sh_size - base > 0xFFFFFFFFull)
        return Fail(error, path + ": the asset section lies outside 32-bit offsets");
    out->section = {(u32)(asset.sh_addr - base), (u32)(asset.sh_addr + asset.sh_size - base)};
    if (symtabIndex < 0)
        return Fail(error, path + ": no symbol table (was the library stripped?)");

    const Elf64_Shdr &symtab = sections[symtabIndex];
    if (symtab.sh_link >= sections.size() || symtab.sh_entsize != sizeof(Elf64_Sym))
        return Fail(error, path + ": malformed symbol table");
    const Elf64_Shdr &strtab = sections[symtab.sh_link];
    for (u64 at = 0; at + sizeof(Elf64_Sym) <= symtab.sh_size; at += sizeof(Elf64_Sym))
    {
        Elf64_Sym sym;
        if (!Fetch(file, symtab.sh_offset + at, &sym))
            return Fail(error, path + ": symbol table runs past the file");
        // Symbols of other sections, symbols without a size and those that are not data objects,
        // such as section symbols, are passed over.
        if (sym.st_shndx != assetIndex || sym.st_size == 0 || ELF64_ST_TYPE(sym.st_info) != STT_OBJECT)
            continue;
        if (sym.st_value < asset.sh_addr || sym.st_value + sym.st_size > asset.sh_addr + asset.sh_size)
            return Fail(error, path + ": an asset object lies outside its section");
        AssetObject object;
        if (!StringAt(file, strtab, sym.st_name, &object.name) || object.name.empty())
            return Fail(error, path + ": an asset object has no name");
        object.rva = (u32)(sym.st_value - base);
        object.size = (u32)sym.st_size;
        out->objects.push_back(object);
    }
    // Address order is needed for the range merging below and decides which of several equal names
    // gets which number. The name breaks ties between objects at one address.
    std::sort(out->objects.begin(), out->objects.end(), [](const AssetObject &a, const AssetObject &b) {
        return a.rva != b.rva ? a.rva < b.rva : a.name < b.name;
    });

    std::map<std::string, int> seen;
    for (size_t i = 0; i < out->objects.size(); i++)
    {
        AssetObject &object = out->objects[i];
        // Three objects named sTable become sTable, sTable@2 and sTable@3, in address order.
        int n = ++seen[object.name];
        if (n > 1)
            object.name += "@" + std::to_string(n);
        // The index holds positions in the vector, so the objects must not be reordered from here
        // on.
        out->byName[object.name] = i;
    }
    if ((addrsIndex >= 0 && !ReadAddressWords(file, sections[addrsIndex], out, &out->addressWords, error)) ||
        (refsIndex >= 0 && !ReadAddressWords(file, sections[refsIndex], out, &out->refWords, error)))
    {
        *error = path + ": " + *error;
        return false;
    }
    for (u32 word : out->refWords)
        if (std::binary_search(out->addressWords.begin(), out->addressWords.end(), word))
            return Fail(error, path + ": a word is declared both an address and a reference");
    for (const AssetObject &object : out->objects)
    {
        // Overlapping objects share one range, while objects that merely touch stay apart. 40
        // bytes at 100 and 30 bytes at 120 give 100 with length 50; an object at 150 starts a new
        // range.
        PcLayerRange *last = out->ranges.empty() ? nullptr : &out->ranges.back();
        if (last != nullptr && object.rva < last->rva + last->len)
        {
            // The maximum keeps the longer end when an object lies wholly inside the range.
            u32 end = std::max(last->rva + last->len, object.rva + object.size);
            last->len = end - last->rva;
        }
        else
            out->ranges.push_back({object.rva, object.size});
    }
    return true;
}

const AssetObject *FindAssetObject(const AssetLibrary &library, const std::string &name)
{
    // The pointer returned leads into library.objects, so it holds only while that vector is left
    // unchanged.
    auto it = library.byName.find(name);
    return it == library.byName.end() ? nullptr : &library.objects[it->second];
}

bool IsAddressWord(const AssetLibrary &library, u32 rva)
{
    // Matches the first byte of a word only: for a word at 100, 102 gives false.
    return std::binary_search(library.addressWords.begin(), library.addressWords.end(), rva);
}

bool IsRefWord(const AssetLibrary &library, u32 rva)
{
    return std::binary_search(library.refWords.begin(), library.refWords.end(), rva);
}

const GameEntry *FindGameEntry(const AssetLibrary &library, const std::string &name)
{
    // Entries stay in file order, so the first of several equal names is returned.
    for (const GameEntry &e : library.entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

const PcLayerRange *FindAssetRange(const AssetLibrary &library, u32 rva)
{
    // Finds the first range that starts after rva; the one before it is the only candidate,
    // because the ranges are sorted and do not overlap.
    auto it = std::upper_bound(library.ranges.begin(), library.ranges.end(), rva,
                               [](u32 value, const PcLayerRange &r) { return value < r.rva; });
    if (it == library.ranges.begin())
        return nullptr;
    --it;
    // For a range at 100 with length 50, 149 is inside (49 < 50) and 150 gives null. The
    // subtraction cannot wrap, as the range starts at or before rva.
    return rva - it->rva < it->len ? &*it : nullptr;
}
