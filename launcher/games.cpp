// The game libraries installed in the games folder beside the launcher.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher.h"
#include "pc_file.h"

std::string gLauncherDir;
std::string gLauncherStartDir;

bool GameLibraryPath(const char *id, std::string *out)
{
    if (gLauncherDir.empty() || id == nullptr || id[0] == 0 || strchr(id, '/') != nullptr)
        return false;
    std::string path = gLauncherDir + "/games/" + id + ".so";
    if (path.size() >= PC_MAX_PATH)
        return false;
    *out = path;
    return true;
}

static uint64_t Le(const unsigned char *p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = (v << 8) | p[i];
    return v;
}

// Why the file cannot be a whole 64-bit little-endian ELF library: its
// header, its program headers and every load segment must lie inside the
// file, since mapping a segment past the end kills the process on first
// touch. Null when it can be loaded; *elf tells whether it starts as an ELF
// file does.
static const char *LibraryFault(const char *path, bool *elf)
{
    enum
    {
        EHDR_SIZE = 64,
        PHDR_SIZE = 56,
        PHDR_MAX = 256,
        PT_LOAD = 1,
    };
    uint64_t size = 0;
    int error = 0;
    *elf = false;
    FILE *file = PcOpenRead(path, &size, &error);
    if (file == nullptr)
    {
        *elf = error == PC_FILE_NOT_REGULAR;   // named too: it is not what it says
        return PcFileErrorText(error);
    }
    const char *fault = nullptr;
    unsigned char ehdr[EHDR_SIZE];
    std::vector<unsigned char> phdrs;
    uint64_t phoff = 0, phnum = 0;
    size_t got = fread(ehdr, 1, sizeof(ehdr), file);
    *elf = got >= 4 && memcmp(ehdr, "\x7f"
                                    "ELF",
                              4) == 0;
    if (got != sizeof(ehdr) || !*elf || ehdr[4] != 2 || ehdr[5] != 1)
        fault = "not a 64-bit ELF library";
    else
    {
        phoff = Le(ehdr + 32, 8);
        phnum = Le(ehdr + 56, 2);
        if (Le(ehdr + 54, 2) != PHDR_SIZE || phnum == 0 || phnum > PHDR_MAX || phoff > size ||
            size - phoff < phnum * PHDR_SIZE)
            fault = "its program headers are cut off";
    }
    if (fault == nullptr)
    {
        phdrs.resize(phnum * PHDR_SIZE);
        if (fseek(file, (long)phoff, SEEK_SET) != 0 || fread(phdrs.data(), 1, phdrs.size(), file) != phdrs.size())
            fault = "its program headers cannot be read";
    }
    for (uint64_t i = 0; fault == nullptr && i < phnum; i++)
    {
        const unsigned char *ph = phdrs.data() + i * PHDR_SIZE;
        uint64_t offset = Le(ph + 8, 8), length = Le(ph + 32, 8);
        if (Le(ph, 4) == PT_LOAD && (offset > size || size - offset < length))
            fault = "a load segment lies past the end of the file";
    }
    fclose(file);
    return fault;
}

PcLibrary *LoadGame(const char *id)
{
    std::string path;
    if (!GameLibraryPath(id, &path))
        return nullptr;
    // A file that is no ELF file at all is simply not a game; a library
    // that is cut short or damaged is named.
    bool elf = false;
    if (const char *fault = LibraryFault(path.c_str(), &elf))
    {
        if (elf)
            fprintf(stderr, "Skipping the damaged game library %s: %s.\n", path.c_str(), fault);
        return nullptr;
    }
    return PcLibraryOpen(path.c_str());
}

void ForEachGame(GameVisitor fn, void *context)
{
    if (gLauncherDir.empty())
        return;
    std::vector<std::string> names;
    if (!PcListFolder((gLauncherDir + "/games").c_str(), &names))
        return;
    std::vector<std::string> ids;
    for (const std::string &name : names)
    {
        size_t n = name.size();
        if (n < 3 || n >= PC_MAX_PATH || name.compare(n - 3, 3, ".so") != 0)
            continue;
        ids.push_back(name.substr(0, n - 3));
    }
    for (const std::string &id : ids)
    {
        PcLibrary *library = LoadGame(id.c_str());
        if (library == nullptr || PcLibrarySymbol(library, "Orvane_GameInfo") == nullptr)
            continue;
        if (fn(id, library, context))
            return;
    }
}
