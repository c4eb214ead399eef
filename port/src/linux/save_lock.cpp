// The save lock over flock: one lock file per save.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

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

bool PcSaveLockFilePath(const char *name, char *out, size_t size)
{
    int n = snprintf(out, size, "%s/%s.lock", LockFolder(), name);
    return n > 0 && (size_t)n < size;
}

bool PcSaveLockAcquire(const char *name)
{
    PcSaveLockRelease();
    char path[PATH_MAX];
    if (!PcSaveLockFilePath(name, path, sizeof(path)))
        return false;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
