// The save lock over flock: one lock file per save, beside it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc_file.h"
#include "pc_save_lock.h"

static int sLockFd = -1;

static const char *LockFolder(void)
{
    const char *dir = getenv("XDG_RUNTIME_DIR");
    if (dir != nullptr && dir[0] == '/' && PcIsDirectory(dir))
        return dir;
    dir = getenv("TMPDIR");
    if (dir != nullptr && dir[0] == '/' && PcIsDirectory(dir))
        return dir;
    return "/tmp";
}

// The save's real path: a link's target, else the path as resolved.
static bool RealSavePath(const char *savePath, char *out, size_t size)
{
    if (PcResolveLinkedPath(savePath, out, size))
        return true;
    int n = snprintf(out, size, "%s", savePath);
    return n > 0 && (size_t)n < size;
}

bool PcSaveLockFilePath(const char *savePath, char *out, size_t size)
{
    char real[PATH_MAX];
    if (savePath == nullptr || !RealSavePath(savePath, real, sizeof(real)))
        return false;
    char *slash = strrchr(real, '/');
    if (slash == nullptr || slash[1] == 0)
        return false;
    for (char *p = slash + 1; *p != 0; p++)
        if (*p >= 'A' && *p <= 'Z')
            *p = (char)(*p - 'A' + 'a');
    int n = snprintf(out, size, "%.*s/.%s.lock", (int)(slash - real), real, slash + 1);
    return n > 0 && (size_t)n < size;
}

bool PcSaveLockFallbackPath(const char *savePath, char *out, size_t size)
{
    char real[PATH_MAX];
    char name[64];
    if (savePath == nullptr || !RealSavePath(savePath, real, sizeof(real)))
        return false;
    PcSaveLockName(real, name, sizeof(name));
    int n = snprintf(out, size, "%s/%s.lock", LockFolder(), name);
    return n > 0 && (size_t)n < size;
}

static int OpenLock(const char *path)
{
    return open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool PcSaveLockAcquire(const char *savePath)
{
    PcSaveLockRelease();
    char path[PATH_MAX];
    if (!PcSaveLockFilePath(savePath, path, sizeof(path)))
        return false;
    int fd = OpenLock(path);
    // A folder that allows no new file (read-only, not ours) keeps its lock
    // in the runtime folder instead; any other failure (a link planted at
    // the lock's name) is a lock that cannot be created.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    {
        if (!PcSaveLockFallbackPath(savePath, path, sizeof(path)))
            return false;
        fd = OpenLock(path);
    }
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        return false;
    }
    sLockFd = fd;
    return true;
}

void PcSaveLockRelease(void)
{
    if (sLockFd >= 0)
    {
        flock(sLockFd, LOCK_UN);
        close(sLockFd);
        sLockFd = -1;
    }
}
