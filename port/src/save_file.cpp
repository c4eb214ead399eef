// The save file: path resolution, loading the flash image and writing it
// back atomically after every frame in which it changed.
#include "pc_save_file.h"

#include <cstdio>
#include <cstring>

#include "pc_file.h"
#include "vnt/hardware.h"

static char sSavePath[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME;
static char sSaveTemp[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME ".tmp";
static char sSaveBackup[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME ".launcher.bak";
static bool sDirty;

int PcSaveSetPath(const char *path)
{
    if (path == nullptr)
        path = PC_SAVE_DEFAULT_NAME;
    if (path[0] == 0)
        return 0;
    char full[PC_SAVE_PATH_MAX];
    if (!PcResolveFilePath(path, full, sizeof(full)))
        return 0;
    size_t length = strlen(full);
    // Room for ".launcher.bak" and the terminator.
    if (length == 0 || length > 259 || length + 14 > PC_SAVE_PATH_MAX)
        return 0;
    if (PcIsDirectory(full))
        return 0;
    memcpy(sSavePath, full, length + 1);
    memcpy(sSaveTemp, full, length);
    memcpy(sSaveTemp + length, ".tmp", 5);
    memcpy(sSaveBackup, full, length);
    memcpy(sSaveBackup + length, ".launcher.bak", 14);
    return 1;
}

const char *PcSaveGetPath(void)
{
    return sSavePath;
}

const char *PcSaveTempPath(void)
{
    return sSaveTemp;
}

const char *PcSaveBackupPath(void)
{
    return sSaveBackup;
}

void PcSaveLoad(void)
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    FILE *f = fopen(sSavePath, "rb");
    if (f != nullptr)
    {
        size_t got = fread(gPcFlash, 1, sizeof(gPcFlash), f);
        (void)got;
        fclose(f);
    }
    sDirty = false;
}

int PcSaveFlushChecked(void)
{
    if (!sDirty)
        return 1;
    if (!PcWriteFileAtomic(sSavePath, gPcFlash, sizeof(gPcFlash)))
        return 0;
    sDirty = false;
    return 1;
}

int PcSaveFlush(void)
{
    if (!sDirty)
        return 0;
    return PcSaveFlushChecked();
}

void PcSaveMarkDirty(void)
{
    sDirty = true;
}

bool PcSaveIsDirty(void)
{
    return sDirty;
}
