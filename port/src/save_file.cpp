// The save file: path resolution, loading the flash image, and writing it
// back atomically after every frame in which it changed.
//
// The end-of-frame flush only copies the image and hands the copy to a
// writer thread, so committing the file to disk never holds up a frame. The
// file is replaced through "<path>.tmp" and a rename, so at any moment it
// holds either the old or the new image whole.
#include "pc_save_file.h"

#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "pc_file.h"
#include "vnt/hardware.h"

static char sSavePath[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME;
static char sSaveTemp[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME ".tmp";
static char sSaveBackup[PC_SAVE_PATH_MAX] = PC_SAVE_DEFAULT_NAME ".launcher.bak";

// Game-side state, touched only by the main thread.
static bool sDirty;
static bool sFailing;   // the last write failed; reported once until one works

// The writer, shared with its thread under sLock.
enum WriterState
{
    WRITER_IDLE,
    WRITER_QUEUED,
    WRITER_WRITING,
};
// Built in static storage and never destroyed: the writer thread may still
// wait on them while the process exits.
alignas(std::mutex) static unsigned char sLockStorage[sizeof(std::mutex)];
alignas(std::condition_variable) static unsigned char sWakeStorage[sizeof(std::condition_variable)];
static std::mutex &sLock = *new (sLockStorage) std::mutex;
static std::condition_variable &sWake = *new (sWakeStorage) std::condition_variable;
static WriterState sWriterState = WRITER_IDLE;
static bool sResultPending;   // a finished write whose result is not yet seen
static bool sResultOk;
static int sResultErrno;
static bool sWriterStarted;
alignas(16) static u8 sPending[PC_FLASH_SIZE];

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
    // Only a regular file is a save: a folder, FIFO or device is never read
    // or replaced.
    if (PcPathExists(full) && !PcIsRegularFile(full))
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

static void WriterMain()
{
    std::unique_lock<std::mutex> lock(sLock);
    for (;;)
    {
        sWake.wait(lock, [] { return sWriterState == WRITER_QUEUED; });
        sWriterState = WRITER_WRITING;
        lock.unlock();
        bool ok = PcWriteFileAtomic(sSavePath, sPending, sizeof(sPending));
        int error = ok ? 0 : errno;
        lock.lock();
        sResultOk = ok;
        sResultErrno = error;
        sResultPending = true;
        sWriterState = WRITER_IDLE;
        sWake.notify_all();
    }
}

static void ReportWrite(bool ok, int error)
{
    if (!ok && !sFailing)
        fprintf(stderr, "Could not write the save file %s: %s. Trying again after the next frame.\n", sSavePath,
                strerror(error));
    else if (ok && sFailing)
        fprintf(stderr, "The save file %s is written again.\n", sSavePath);
    sFailing = !ok;
}

// Waits for the writer to finish (when `wait`) and takes its result: a
// failed write marks the image changed again. False while it still writes.
static bool SettleWriter(bool wait)
{
    std::unique_lock<std::mutex> lock(sLock);
    if (wait)
        sWake.wait(lock, [] { return sWriterState == WRITER_IDLE; });
    else if (sWriterState != WRITER_IDLE)
        return false;
    if (sResultPending)
    {
        sResultPending = false;
        if (!sResultOk)
            sDirty = true;
        ReportWrite(sResultOk, sResultErrno);
    }
    return true;
}

int PcSaveLoad(void)
{
    SettleWriter(true);
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    sDirty = false;
    uint64_t size = 0;
    int error = 0;
    FILE *file = PcOpenRead(sSavePath, &size, &error);
    if (file == nullptr)
    {
        if (error == ENOENT)
            return 1;
        fprintf(stderr, "Could not read the save file %s: %s. It was left untouched.\n", sSavePath,
                PcFileErrorText(error));
        return 0;
    }
    size_t got = fread(gPcFlash, 1, sizeof(gPcFlash), file);
    if (got < sizeof(gPcFlash) && ferror(file))
    {
        error = errno != 0 ? errno : EIO;
        fclose(file);
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        fprintf(stderr, "Could not read the save file %s: %s. It was left untouched.\n", sSavePath,
                PcFileErrorText(error));
        return 0;
    }
    fclose(file);
    return 1;
}

int PcSaveFlush(void)
{
    if (!SettleWriter(false) || !sDirty)
        return 0;
    std::lock_guard<std::mutex> lock(sLock);
    if (!sWriterStarted)
    {
        std::thread(WriterMain).detach();
        sWriterStarted = true;
    }
    memcpy(sPending, gPcFlash, sizeof(sPending));
    sDirty = false;
    sWriterState = WRITER_QUEUED;
    sWake.notify_all();
    return 1;
}

int PcSaveFlushChecked(void)
{
    SettleWriter(true);
    if (!sDirty)
        return 1;
    bool ok = PcWriteFileAtomic(sSavePath, gPcFlash, sizeof(gPcFlash));
    ReportWrite(ok, errno);
    if (!ok)
        return 0;
    sDirty = false;
    return 1;
}

int PcLauncherBackupSave(void)
{
    SettleWriter(true);
    std::vector<u8> data;
    int error = 0;
    if (!PcReadFile(sSavePath, SIZE_MAX, &data, &error))
        return 0;
    return PcWriteFileAtomic(sSaveBackup, data.data(), data.size()) ? 1 : 0;
}

void PcSaveMarkDirty(void)
{
    sDirty = true;
}

bool PcSaveIsDirty(void)
{
    std::lock_guard<std::mutex> lock(sLock);
    return sDirty || sWriterState != WRITER_IDLE || (sResultPending && !sResultOk);
}
