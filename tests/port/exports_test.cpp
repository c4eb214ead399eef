// The game libraries as the launcher sees them: five exports by name, the
// game description, and nothing else visible.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "orvane_exports.h"
#include "test_support.h"

namespace {

// Owns one loaded game library for the length of a scope. A failed load leaves handle null, which
// the tests check before they look up names.
struct Library
{
    explicit Library(const std::string &id)
    {
        // RTLD_NOW resolves the library's undefined functions during the load, so a missing one
        // fails here and not at a later call. RTLD_LOCAL keeps its names from serving libraries
        // loaded afterwards.
        handle = dlopen((orvane_test::BuildDir() + "/games/" + id + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~Library()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    void *handle;
};

TEST(Exports, BothLibrariesDescribeThemselves)
{
    struct
    {
        const char *id, *title, *crtr;
    } cases[] = {{"kestrel", "Critter Kestrel", "kestrel.crtr"}, {"linnet", "Critter Linnet", "linnet.crtr"}};
    // Both are open at once although they export the same names; each lookup goes through its own
    // handle and must find its own record.
    Library kestrel("kestrel"), linnet("linnet");
    Library *libs[] = {&kestrel, &linnet};
    for (int i = 0; i < 2; i++)
    {
        ASSERT_NE(libs[i]->handle, nullptr) << dlerror();
        auto info = (Orvane_GameInfoFn)dlsym(libs[i]->handle, "Orvane_GameInfo");
        ASSERT_NE(info, nullptr);
        const OrvaneGameInfo *gi = info();
        EXPECT_EQ(gi->abi, 1u);
        EXPECT_STREQ(gi->id, cases[i].id);
        EXPECT_STREQ(gi->title, cases[i].title);
        EXPECT_STREQ(gi->region, "varda");
        EXPECT_STREQ(gi->crtr, cases[i].crtr);
        EXPECT_EQ(info(), gi);   // one static record, refilled
    }
}

TEST(Exports, OnlyTheFiveEntryPointsAreVisible)
{
    Library lib("kestrel");
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const char *name : {"Orvane_Run", "Orvane_GameInfo", "Orvane_Extract", "Orvane_ExtractProgress",
                             "Orvane_ExtractForeign"})
        EXPECT_NE(dlsym(lib.handle, name), nullptr) << name;
    // Names used inside the program must not be found from outside. This samples a few; the test
    // of the symbol tables below covers the rest.
    for (const char *name : {"PcGameMain", "gPcIo", "VntMain", "frame", "quit_requested", "gEdition"})
        EXPECT_EQ(dlsym(lib.handle, name), nullptr) << name;
}

// The names a library's dynamic symbol table offers to others: defined,
// not local, not hidden. Empty with a failure when the file is no ELF
// shared object of this machine.
std::set<std::string> DynamicExports(const std::string &path)
{
    std::set<std::string> names;
    const std::string file = orvane_test::ReadFile(path);
    // Comparing with the space left avoids the overflow that offset + size could have. In a file
    // of 100 bytes, offset 90 with size 20 fails because 20 > 10.
    auto fits = [&](uint64_t offset, uint64_t size) { return offset <= file.size() && size <= file.size() - offset; };
    Elf64_Ehdr eh;
    if (!fits(0, sizeof(eh)))
    {
        ADD_FAILURE() << path << ": too short";
        return names;
    }
    // Headers are copied out because the file's bytes need not be aligned for these structs.
    memcpy(&eh, file.data(), sizeof(eh));
    // The entry size and the extent of the section table are checked here because section() below
    // indexes it without a check of its own; its argument must be below e_shnum.
    if (memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_type != ET_DYN ||
        eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, (uint64_t)eh.e_shnum * sizeof(Elf64_Shdr)))
    {
        ADD_FAILURE() << path << ": not a 64-bit shared object with section headers";
        return names;
    }
    auto section = [&](unsigned i) {
        Elf64_Shdr sh;
        memcpy(&sh, file.data() + eh.e_shoff + (uint64_t)i * sizeof(Elf64_Shdr), sizeof(sh));
        return sh;
    };
    int tables = 0;
    for (unsigned i = 0; i < eh.e_shnum; i++)
    {
        Elf64_Shdr sh = section(i);
        if (sh.sh_type != SHT_DYNSYM)
            continue;
        tables++;
        // sh_link is the index of the section with the symbols' names, so it is checked before
        // section() uses it.
        if (sh.sh_link >= eh.e_shnum || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size))
        {
            ADD_FAILURE() << path << ": damaged dynamic symbol table";
            return names;
        }
        Elf64_Shdr str = section(sh.sh_link);
        if (!fits(str.sh_offset, str.sh_size))
        {
            ADD_FAILURE() << path << ": damaged dynamic string table";
            return names;
        }
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= sh.sh_size; at += sizeof(Elf64_Sym))
        {
            Elf64_Sym sym;
            memcpy(&sym, file.data() + sh.sh_offset + at, sizeof(sym));
            unsigned visibility = ELF64_ST_VISIBILITY(sym.st_other);
            // Undefined entries are imports, and the reserved first entry is undefined too.
            // Protected symbols pass, since other libraries can still bind to them.
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_BIND(sym.st_info) == STB_LOCAL ||
                visibility == STV_HIDDEN || visibility == STV_INTERNAL)
                continue;
            if (sym.st_name >= str.sh_size)
            {
                ADD_FAILURE() << path << ": symbol name outside its table";
                continue;
            }
            const char *name = file.data() + str.sh_offset + sym.st_name;
            // The length is bounded by the rest of the string table, so a name without a
            // terminator cannot be read past it.
            names.insert(std::string(name, strnlen(name, str.sh_size - sym.st_name)));
        }
    }
    // Without this, a file with no dynamic symbol table would just look like one that exports
    // nothing.
    EXPECT_EQ(tables, 1) << path;
    return names;
}

TEST(Exports, TheDynamicSymbolTablesHoldExactlyTheFiveEntryPoints)
{
    const std::set<std::string> five = {"Orvane_Run", "Orvane_GameInfo", "Orvane_Extract", "Orvane_ExtractProgress",
                                        "Orvane_ExtractForeign"};
    for (const char *id : {"kestrel", "linnet"})
    {
        std::set<std::string> names = DynamicExports(orvane_test::BuildDir() + "/games/" + id + ".so");
        std::string listed;
        for (const std::string &name : names)
            listed += " " + name;
        // Comparing whole sets fails on a missing name as well as on an extra one, and the message
        // lists what was found.
        EXPECT_EQ(names, five) << id << " exports:" << listed;
    }
}

}   // namespace
