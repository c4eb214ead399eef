// The account secret store over POSIX: folder and file ownership and mode
// checks (fstat), reads without following links (openat, O_NOFOLLOW), and
// writes through the atomic replace with mode 0600.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc_file.h"
#include "pc_secret_store.h"

static bool NameIsSafe(const char *name)
{
    size_t n = name != nullptr ? strlen(name) : 0;
    if (n == 0 || n > 200 || name[0] == '.')
        return false;
    for (size_t i = 0; i < n; i++)
    {
        char c = name[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-' || c == '%' || c == '+';
        if (!ok)
            return false;
    }
    return true;
}

static bool DataHome(char *out, size_t size)
{
    const char *xdg = getenv("XDG_DATA_HOME");
    int n;
    if (xdg != nullptr && xdg[0] == '/')
        n = snprintf(out, size, "%s", xdg);
    else
    {
        const char *home = getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return false;
        n = snprintf(out, size, "%s/.local/share", home);
    }
    return n > 0 && (size_t)n < size;
}

bool PcSecretFolder(char *out, size_t size)
{
    char base[PATH_MAX];
    if (!DataHome(base, sizeof(base)))
        return false;
    int n = snprintf(out, size, "%s/orvane/accounts", base);
    return n > 0 && (size_t)n < size;
}

// The user's own and closed to everyone else.
static bool Private(const struct stat &st)
{
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Opens the store folder (no link) when it exists and is private: its
// descriptor, -1 when absent, -2 when refused (said on stderr).
static int OpenFolder(const char *folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return -1;
        fprintf(stderr, "The online account store %s cannot be opened: %s.\n", folder, strerror(errno));
        return -2;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !Private(st))
    {
        fprintf(stderr, "The online account store %s is refused: it must be the user's own folder, closed to others.\n",
                folder);
        close(fd);
        return -2;
    }
    return fd;
}

PcSecretStatus PcSecretLoad(const char *name, unsigned char out[kPcSecretSize])
{
    char folder[PATH_MAX];
    if (!NameIsSafe(name) || !PcSecretFolder(folder, sizeof(folder)))
        return PC_SECRET_ABSENT;
    int dir = OpenFolder(folder);
    if (dir == -1)
        return PC_SECRET_ABSENT;
    if (dir < 0)
        return PC_SECRET_REFUSED;
    int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    int openError = errno;
    close(dir);
    if (fd < 0)
    {
        if (openError == ENOENT)
            return PC_SECRET_ABSENT;
        fprintf(stderr, "The online account secret %s/%s is refused: %s.\n", folder, name, strerror(openError));
        return PC_SECRET_REFUSED;
    }
    struct stat st;
    unsigned char buffer[kPcSecretSize];
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Private(st) && st.st_size == (off_t)kPcSecretSize &&
              read(fd, buffer, sizeof(buffer)) == (ssize_t)sizeof(buffer);
    close(fd);
    if (!ok)
    {
        fprintf(stderr,
                "The online account secret %s/%s is refused: it must be the user's own file of %u bytes, "
                "closed to others.\n",
                folder, name, (unsigned)kPcSecretSize);
        memset(buffer, 0, sizeof(buffer));
        return PC_SECRET_REFUSED;
    }
    memcpy(out, buffer, kPcSecretSize);
    memset(buffer, 0, sizeof(buffer));
    return PC_SECRET_FOUND;
}

// Makes each missing folder of the path, mode 0700.
static void MakeFolders(const char *path)
{
    char part[PATH_MAX];
    snprintf(part, sizeof(part), "%s", path);
    for (char *p = part + 1; *p != 0; p++)
    {
        if (*p != '/')
            continue;
        *p = 0;
        mkdir(part, 0700);
        *p = '/';
    }
    mkdir(part, 0700);
}

bool PcSecretSave(const char *name, const unsigned char secret[kPcSecretSize])
{
    char folder[PATH_MAX];
    if (!NameIsSafe(name) || !PcSecretFolder(folder, sizeof(folder)))
    {
        fprintf(stderr, "The online account secret cannot be stored: there is no home folder.\n");
        return false;
    }
    MakeFolders(folder);
    int dir = OpenFolder(folder);
    if (dir < 0)
    {
        if (dir == -1)
            fprintf(stderr, "The online account store %s cannot be made.\n", folder);
        return false;
    }
    close(dir);
    char path[PATH_MAX];
    int n = snprintf(path, sizeof(path), "%s/%s", folder, name);
    if (n <= 0 || (size_t)n >= sizeof(path) || !PcWriteFileAtomicMode(path, secret, kPcSecretSize, 0600))
    {
        fprintf(stderr, "The online account secret cannot be stored in %s: %s.\n", folder, strerror(errno));
        return false;
    }
    return true;
}
