// The asset pack. The library ships its game data zeroed; the layer table at
// the end of its file says which ranges those are and where each piece lies
// in every known ROM image. A pack ("CRTR") holds the concatenated bytes of
// all ranges; it is built once from the player's ROM image, checked at every
// start and copied over the library's own image before the game runs.
#include "pc_rom_pack.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/edition.h"
#include "pc_addr.h"
#include "pc_dialogs.h"
#include "pc_fatal.h"
#include "pc_file.h"
#include "pc_pages.h"
#include "pc_paths.h"

static const char kCaption[] = "Orvane";
static const size_t kReadChunk = 1048576;

// The asset section's bounds, from the linker. Weak, so that a library
// without any asset object (no section) still links; both are then null.
extern "C" {
extern u8 __start_orvane_assets[] __attribute__((weak, visibility("hidden")));
extern u8 __stop_orvane_assets[] __attribute__((weak, visibility("hidden")));
}

static PcLayerTable sMain;
static PcLayerTable sForeign;
static std::string sTablesFrom;   // the library file the tables came from
static bool sHeadless;
static bool sForeignReady = true;
static OrvaneProgressFn sProgress;
static void *sProgressCtx;

static void Report(int percent)
{
    if (sProgress != nullptr)
        sProgress(percent, sProgressCtx);
}

// "<dir>/<name>", refused when it would not fit in a path buffer.
static bool JoinPath(const std::string &dir, const std::string &name, std::string *out)
{
    if (dir.empty() || dir.size() + 1 + name.size() >= PC_MAX_PATH)
        return false;
    *out = dir + "/" + name;
    return true;
}

// --- Reading files ---

enum ReadResult
{
    READ_OK,
    READ_FAILED,   // missing, unreadable or short
    READ_EMPTY,
    READ_TOO_LARGE,
    READ_NO_MEMORY,
};

// Reads a whole file of at most `limit` bytes in chunks of 1 MiB; with
// `report`, each chunk reports up to 40 percent.
static ReadResult ReadFileLimited(const char *path, u64 limit, bool report, PcRomBuffer *out)
{
    out->reset();
    uint64_t fileSize = 0;
    int error = 0;
    FILE *file = PcOpenRead(path, &fileSize, &error);
    if (file == nullptr)
        return READ_FAILED;
    const u64 size = fileSize;
    ReadResult result = READ_OK;
    if (size == 0)
        result = READ_EMPTY;
    else if (size > limit)
        result = READ_TOO_LARGE;
    else if (!out->allocate((size_t)size))
        result = READ_NO_MEMORY;
    u64 done = 0;
    while (result == READ_OK && done < size)
    {
        size_t want = (size_t)std::min<u64>(kReadChunk, size - done);
        size_t n = fread(out->data + done, 1, want, file);
        if (n == 0)
            result = READ_FAILED;
        done += n;
        if (report)
            Report((int)(40 * done / size));
    }
    fclose(file);
    if (result != READ_OK)
        out->reset();
    return result;
}

// --- Packs ---

bool PcRomPackValidate(const char *path, const u8 magic[8], u64 total, u64 check, PcRomBuffer *pack)
{
    if (path == nullptr || total > SIZE_MAX - PC_PACK_HEADER ||
        ReadFileLimited(path, total + PC_PACK_HEADER, false, pack) != READ_OK)
        return false;
    if (!PcPackCheck(pack->data, pack->size, magic, total, check))
    {
        pack->reset();
        return false;
    }
    return true;
}

bool PcRomPackWrite(const char *path, const PcRomBuffer &pack)
{
    // The temporary file is "<path>.tmp"; that name must fit too.
    if (path == nullptr || path[0] == 0 || strlen(path) + 4 >= PC_MAX_PATH)
        return false;
    return PcWriteFileAtomic(path, pack.data, pack.size);
}

bool PcRomPackApply(u8 *image, const PcLayerRange *ranges, u32 count, const u8 *payload)
{
    if (count == 0)
        return true;
    u8 *lo = image + ranges[0].rva;
    u8 *hi = image + ranges[count - 1].rva + ranges[count - 1].len;
    std::vector<PcPageSpan> previous;
    if (!PcPagesUnprotect(lo, (size_t)(hi - lo), &previous))
        return false;
    for (u32 i = 0; i < count; i++)
    {
        memcpy(image + ranges[i].rva, payload, ranges[i].len);
        payload += ranges[i].len;
    }
    PcPagesRestore(previous);
    return true;
}

bool PcRomPackForeignPath(const std::string &dir, const char *xid, std::string *out)
{
    std::string base = PcRomPackName();
    size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base.resize(dot);
    return JoinPath(dir, base + "_" + xid + ".crtr", out);
}

// --- Extraction ---

// Reads the image, identifies it, assembles the pack and writes it. The main
// extraction reports its progress and calls an empty file an unknown image;
// the foreign one calls it unreadable.
static int Extract(const PcLayerTable &table, bool isMain, const char *romPath, const char *outPath)
{
    PcRomBuffer image;
    ReadResult read = romPath != nullptr ? ReadFileLimited(romPath, PC_ROM_MAX_SIZE, isMain, &image) : READ_FAILED;
    if (read == READ_FAILED || (read == READ_EMPTY && !isMain))
        return ORVANE_EXTRACT_READ_ERROR;
    if (read != READ_OK)
        return ORVANE_EXTRACT_UNKNOWN_ROM;
    PcRomBuffer pack;
    if (!PcPackAssemble(image.data, image.size, isMain ? kPcPackMagic : kPcForeignPackMagic, table, &pack,
                        sProgress, sProgressCtx, PcGameEntryAddr))
        return ORVANE_EXTRACT_UNKNOWN_ROM;
    if (isMain)
        Report(92);
    if (!PcRomPackWrite(outPath, pack))
        return ORVANE_EXTRACT_WRITE_ERROR;
    if (isMain)
        Report(100);
    return ORVANE_EXTRACT_OK;
}

int PcRomPackExtractWith(const PcLayerTable &table, const char *romPath, const char *outPath,
                         OrvaneProgressFn progress, void *context)
{
    sProgress = progress;
    sProgressCtx = context;
    Report(0);
    int result = table.present ? Extract(table, true, romPath, outPath) : ORVANE_EXTRACT_NO_TABLE;
    sProgress = nullptr;
    sProgressCtx = nullptr;
    return result;
}

int PcRomPackExtractForeignWith(const PcLayerTable &mainTable, const PcLayerTable &foreign,
                                const char *romPath, const char *outPath)
{
    if (!mainTable.present || !foreign.present)
        return ORVANE_EXTRACT_NO_TABLE;
    return Extract(foreign, false, romPath, outPath);
}

// --- The tables of a site ---

static bool OpenTables(const PcRomPackSite &site)
{
    if (sMain.present && sTablesFrom == site.libraryPath)
        return true;
    sTablesFrom = site.libraryPath;
    return PcLayerOpen(site.libraryPath.c_str(), site.assets, &sMain, &sForeign);
}

static void FreeTables(void)
{
    sMain.clear();
    sForeign.clear();
    sTablesFrom.clear();
}

PcRomPackSite PcRomPackOwnSite(void)
{
    PcRomPackSite site;
    char path[PATH_MAX];
    if (PcModulePathOf((const void *)&PcRomPackOwnSite, path, sizeof(path)))
        site.libraryPath = path;
    const char *slash = PcProgramPath(path, sizeof(path)) ? strrchr(path, '/') : nullptr;
    if (slash != nullptr)
        site.programDir.assign(path, (size_t)(slash - path));
    site.image = const_cast<u8 *>(PcImageStart());
    if (__start_orvane_assets != nullptr && __stop_orvane_assets != nullptr)
        site.assets = {(u32)(__start_orvane_assets - site.image), (u32)(__stop_orvane_assets - site.image)};
    return site;
}

// --- Start-up ---

static bool TryRom(const char *path, PcRomBuffer *pack)
{
    PcRomBuffer image;
    if (ReadFileLimited(path, PC_ROM_MAX_SIZE, false, &image) != READ_OK)
        return false;
    return PcPackAssemble(image.data, image.size, kPcPackMagic, sMain, pack, nullptr, nullptr, PcGameEntryAddr);
}

// The "*.vnt" files of a folder, in the order the listing gives them.
static std::vector<std::string> RomFilesIn(const std::string &dir)
{
    std::vector<std::string> found;
    std::vector<std::string> names;
    if (dir.empty() || !PcListFolder(dir.c_str(), &names))
        return found;
    for (const std::string &name : names)
    {
        size_t n = name.size();
        std::string path;
        if (n >= 4 && strcmp(name.c_str() + n - 4, ".vnt") == 0 && JoinPath(dir, name.c_str(), &path))
            found.push_back(path);
    }
    return found;
}

// The player picks the ROM image in the open-file dialog until one fits or
// they give up.
static bool AskForRom(PcRomBuffer *pack)
{
    const char *title = gEdition.title;
    char text[512];
    snprintf(text, sizeof(text),
             "Orvane runs on your own %s (USA) cartridge.\n\nChoose your ROM file. It is read once, "
             "to unpack the game's graphics, maps, music and text into %s; after that the ROM isn't "
             "needed.",
             title, PcRomPackName());
    PcShowMessage(PC_MESSAGE_INFO, kCaption, text);

    char dialogTitle[128];
    snprintf(dialogTitle, sizeof(dialogTitle), "Choose your %s ROM", title);
    static const PcFileFilter filters[] = {{"Vantor ROM (*.vnt)", "*.vnt"}, {"All files", "*"}};
    char chosen[PC_MAX_PATH];
    chosen[0] = 0;
    snprintf(text, sizeof(text),
             "That isn't a %s (USA) ROM this version of Orvane knows (it checks the file's SHA-1). "
             "Choose another?",
             title);
    while (PcOpenFileDialog(dialogTitle, filters, 2, chosen, sizeof(chosen)))
    {
        if (TryRom(chosen, pack))
            return true;
        if (!PcAskRetry(kCaption, text))
            break;
    }
    return false;
}

// The file starts as an asset pack does (either kind), or is empty: only
// such a file may be replaced by a new pack.
static bool IsPackFile(const char *path)
{
    uint64_t size = 0;
    int error = 0;
    FILE *file = PcOpenRead(path, &size, &error);
    if (file == nullptr)
        return false;
    if (size == 0)
    {
        fclose(file);
        return true;
    }
    u8 magic[8];
    bool pack = fread(magic, 1, sizeof(magic), file) == sizeof(magic) &&
                (memcmp(magic, kPcPackMagic, 8) == 0 || memcmp(magic, kPcForeignPackMagic, 8) == 0);
    fclose(file);
    return pack;
}

static void ApplyForeign(const PcRomPackSite &site)
{
    sForeignReady = false;
    std::string path;
    if (!PcRomPackForeignPath(site.programDir, sForeign.xid, &path))
        return;
    PcRomBuffer pack;
    bool valid = PcRomPackValidate(path.c_str(), kPcForeignPackMagic, sForeign.total, sForeign.check, &pack);
    if (!valid)
        for (const std::string &rom : RomFilesIn(site.programDir))
            if (PcRomPackExtractForeignWith(sMain, sForeign, rom.c_str(), path.c_str()) == ORVANE_EXTRACT_OK &&
                PcRomPackValidate(path.c_str(), kPcForeignPackMagic, sForeign.total, sForeign.check, &pack))
            {
                valid = true;
                break;
            }
    if (!valid)
        return;
    if (!PcRomPackApply(site.image, sForeign.ranges, sForeign.nranges, pack.data + PC_PACK_HEADER))
        PcFatal("could not write the foreign asset pack into the game image");
    sForeignReady = true;
}

int PcRomPackLoadAt(const PcRomPackSite &site, int argc, char **argv)
{
    const char *romArg = nullptr;
    const char *packArg = nullptr;
    sHeadless = false;
    sForeignReady = true;
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--headless") == 0)
            sHeadless = true;
        else if (strcmp(argv[i], "--rom") == 0 || strcmp(argv[i], "--crtr") == 0)
        {
            if (i + 1 >= argc)
                break;
            if (strcmp(argv[i], "--rom") == 0)
                romArg = argv[i + 1];
            else
                packArg = argv[i + 1];
            i++;
        }
    }

    if (!OpenTables(site))
    {
        fprintf(stderr, "The layer table of %s is missing or damaged; the game runs without its data.\n",
                site.libraryPath.empty() ? "the game library" : site.libraryPath.c_str());
        FreeTables();
        return 1;
    }

    // The pack: the --crtr path, else the default pack beside the program. A
    // path too long for a path buffer is refused, never cut.
    std::string packPath;
    bool havePath;
    if (packArg != nullptr)
    {
        havePath = packArg[0] != 0 && strlen(packArg) < PC_MAX_PATH;
        if (havePath)
            packPath = packArg;
    }
    else
        havePath = JoinPath(site.programDir, PcRomPackName(), &packPath);

    PcRomBuffer pack;
    if (!havePath || !PcRomPackValidate(packPath.c_str(), kPcPackMagic, sMain.total, sMain.check, &pack))
    {
        bool built = romArg != nullptr && TryRom(romArg, &pack);
        if (!built)
            for (const std::string &rom : RomFilesIn(site.programDir))
                if ((built = TryRom(rom.c_str(), &pack)))
                    break;
        if (!built)
        {
            char text[512];
            snprintf(text, sizeof(text),
                     "Orvane needs %s, made from your own %s (USA) ROM (import it in the launcher, or "
                     "pass --rom).",
                     PcRomPackName(), gEdition.title);
            if (sHeadless)
                fprintf(stderr, "%s\n", text);
            else if (!AskForRom(&pack))
                PcShowMessage(PC_MESSAGE_ERROR, kCaption, text);
            else
                built = true;
            if (!built)
            {
                FreeTables();
                return 0;
            }
        }
        // The run goes on with the pack in memory even when it cannot be
        // kept; the next start then builds it again. A file there that is
        // not an asset pack (a save, say) is never written over.
        if (havePath && PcPathExists(packPath.c_str()) && !IsPackFile(packPath.c_str()))
            fprintf(stderr, "%s is not an asset pack; it is left as it is and the pack is not kept.\n",
                    packPath.c_str());
        else if (havePath)
            PcRomPackWrite(packPath.c_str(), pack);
    }

    if (!PcRomPackApply(site.image, sMain.ranges, sMain.nranges, pack.data + PC_PACK_HEADER))
        PcFatal("could not write the asset pack into the game image");
    pack.reset();

    if (sForeign.present)
        ApplyForeign(site);
    FreeTables();
    return 1;
}

// --- This library's entry points ---

int PcRomPackLoad(int argc, char **argv)
{
    return PcRomPackLoadAt(PcRomPackOwnSite(), argc, argv);
}

const char *PcRomPackName(void)
{
    return gEdition.packName;
}

bool PcRomPackForeignReady(void)
{
    return sForeignReady;
}

int PcRomPackExtract(const char *romPath, const char *outPath)
{
    return PcRomPackExtractProgress(romPath, outPath, nullptr, nullptr);
}

int PcRomPackExtractProgress(const char *romPath, const char *outPath, OrvaneProgressFn progress,
                             void *context)
{
    OpenTables(PcRomPackOwnSite());
    return PcRomPackExtractWith(sMain, romPath, outPath, progress, context);
}

int PcRomPackExtractForeign(const char *romPath, const char *outPath)
{
    PcRomPackSite site = PcRomPackOwnSite();
    if (!OpenTables(site) || !sForeign.present)
        return ORVANE_EXTRACT_NO_TABLE;
    std::string path;
    if (outPath == nullptr)
    {
        if (!PcRomPackForeignPath(site.programDir, sForeign.xid, &path))
            return ORVANE_EXTRACT_WRITE_ERROR;
        outPath = path.c_str();
    }
    return PcRomPackExtractForeignWith(sMain, sForeign, romPath, outPath);
}
