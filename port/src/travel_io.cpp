// The travel record's file and the path services of travel.
#include "pc_travel_io.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "pc_file.h"
#include "pc_game_id.h"
#include "pc_paths.h"

// Saves, loads and deletes one fixed-size record in a file, and answers questions about paths and
// installed games. A record is accepted on reading only with the exact size and these eight bytes
// in its magic field, which the writer leaves to its caller to fill in.
const char kPcTravelMagic[8] = {'C', 'R', 'T', 'R', 'A', 'V', 'L', '1'};

static const char kTravelFile[] = "travel.dat";

bool PcTravelWrite(const PcTravelFile *record)
{
    return PcWriteFileAtomic(kTravelFile, record, sizeof(*record));
}

bool PcTravelRead(PcTravelFile *record)
{
    uint64_t size = 0;
    int error = 0;
    FILE *f = PcOpenRead(kTravelFile, &size, &error);
    if (f == nullptr)
        return false;
    // The data lands in a local copy first, so a short, oversized or foreign file leaves the
    // caller's record untouched.
    PcTravelFile read;
    bool ok = size == sizeof(read) && fread(&read, 1, sizeof(read), f) == sizeof(read) &&
              memcmp(read.magic, kPcTravelMagic, sizeof(kPcTravelMagic)) == 0;
    fclose(f);
    if (ok)
        *record = read;
    return ok;
}

void PcTravelDelete(void)
{
    PcRemoveFile(kTravelFile);
}

// Returns the length of the resolved path. 0 means failure, with out emptied unless size is 0.
size_t PcTravelFullPath(const char *path, char *out, size_t size)
{
    if (size == 0)
        return 0;
    if (path == nullptr || path[0] == '\0' || !PcResolveLinkedPath(path, out, size))
    {
        out[0] = '\0';
        return 0;
    }
    return strlen(out);
}

// Paths that cannot be resolved count as different, even when both are the same text.
bool PcTravelSamePath(const char *a, const char *b)
{
    char fullA[PC_TRAVEL_PATH_SIZE];
    char fullB[PC_TRAVEL_PATH_SIZE];
    if (PcTravelFullPath(a, fullA, sizeof(fullA)) == 0 || PcTravelFullPath(b, fullB, sizeof(fullB)) == 0)
        return false;
    return strcmp(fullA, fullB) == 0;
}

bool PcTravelGameInstalled(const char *id)
{
    if (id == nullptr || !PcIsPlainGameId(id))
        return false;
    char self[PC_MAX_PATH];
    if (!PcProgramPath(self, sizeof(self)))
        return false;
    std::string folder = self;
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return false;
    // For a program at /opt/x/main and the id abc, the files are /opt/x/games/abc.so and
    // /opt/x/abc.crtr.
    folder.resize(slash);
    std::string library = folder + "/games/" + id + ".so";
    std::string pack = folder + "/" + id + ".crtr";
    return PcIsRegularFile(library.c_str()) && PcIsRegularFile(pack.c_str());
}
