// The account secret store over POSIX: folder and file ownership and mode
// checks (fstat), reads without following links (openat, O_NOFOLLOW), and
// atomic replaces with mode 0600 made inside the folder (openat, renameat).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc_file.h"
#include "pc_secret_store.h"

// Keeps fixed-size secrets as one file per name in a folder that must belong to the user and be
// closed to others. Load, save and remove all check the name, build the folder path and open the
// folder through OpenFolder, then reach the file relative to that descriptor. Saving first makes
// missing folders and writes through a temporary file. An absent folder or file is kept apart from
// a refused one, so that callers can tell "no secret yet" from "something is wrong".
static bool NameIsSafe(const char *name)
{
    size_t n = name != nullptr ? strlen(name) : 0;
    // Refusing a leading dot rules out "." and "..", and 200 characters plus ".tmp" and the
    // terminator take 205 of the 256 bytes in WriteInFolder.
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
    // A relative XDG_DATA_HOME is ignored and HOME is used instead, so the store never depends on
    // the current folder.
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
    // 077 covers all group and other bits: mode 0600 passes, while 0640 leaves 040 and fails.
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Why the store folder is refused, with what to do about it.
static std::string FolderRefusal(const char *folder, int error)
{
    struct stat st;
    // A link is looked for first, because the error code from the failed open would not tell the
    // user plainly that a link is the cause.
    if (lstat(folder, &st) == 0 && S_ISLNK(st.st_mode))
        return std::string("the online account store ") + folder +
               " is a link; make it a folder of your own (mkdir -m 700) in its place";
    if (error != 0)
        return std::string("the online account store ") + folder + " cannot be opened (" + strerror(error) +
               "); make it a folder of your own, mode 0700";
    return std::string("the online account store ") + folder +
           " must be your own folder, closed to others; chmod 700 it";
}

// Opens the store folder (no link) when it exists and is private: its
// descriptor, -1 when absent, -2 when refused (the reason in *why).
static int OpenFolder(const char *folder, std::string *why)
{
    // O_NOFOLLOW concerns the last part of the path only; links in the parent folders are still
    // followed.
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        int error = errno;
        if (error == ENOENT)
            return -1;
        *why = FolderRefusal(folder, error);
        return -2;
    }
    struct stat st;
    // The checks use the open descriptor, so they hold for the very folder that later openat and
    // renameat calls work in, even if the path is changed meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !Private(st))
    {
        *why = FolderRefusal(folder, 0);
        close(fd);
        return -2;
    }
    return fd;
}

static void Say(const std::string &why)
{
    std::string line = why;
    // Reasons are written in lower case and without a full stop, as they may also go to a caller's
    // string; the capital and the stop are added here.
    line[0] = (char)toupper((unsigned char)line[0]);
    fprintf(stderr, "%s.\n", line.c_str());
}

// Writes to out only when the secret is found. An unusable name or no usable home folder counts as
// absent; a file or folder that exists but fails a check is refused, with a message on stderr.
PcSecretStatus PcSecretLoad(const char *name, unsigned char out[kPcSecretSize])
{
    char folder[PATH_MAX];
    if (!NameIsSafe(name) || !PcSecretFolder(folder, sizeof(folder)))
        return PC_SECRET_ABSENT;
    std::string why;
    int dir = OpenFolder(folder, &why);
    if (dir == -1)
        return PC_SECRET_ABSENT;
    if (dir < 0)
    {
        Say(why + "; no secret is sent");
        return PC_SECRET_REFUSED;
    }
    // O_NONBLOCK keeps the open from hanging if the name is a FIFO; the regular-file test below
    // then turns it down.
    int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Saved at once, since close may change errno.
    int openError = errno;
    close(dir);
    if (fd < 0)
    {
        if (openError == ENOENT)
            return PC_SECRET_ABSENT;
        fprintf(stderr, "The online account secret %s/%s is refused (%s); remove it and register again.\n", folder,
                name, strerror(openError));
        return PC_SECRET_REFUSED;
    }
    struct stat st;
    unsigned char buffer[kPcSecretSize];
    // The size must match exactly, so a truncated or longer file is refused rather than partly
    // used.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Private(st) && st.st_size == (off_t)kPcSecretSize &&
              read(fd, buffer, sizeof(buffer)) == (ssize_t)sizeof(buffer);
    close(fd);
    if (!ok)
    {
        fprintf(stderr,
                "The online account secret %s/%s is refused: it must be your own file of %u bytes, closed to "
                "others (chmod 600 it, or remove it and register again).\n",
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
    // Starts after the leading slash. For "/a/b" the loop makes "/a", and the call after it makes
    // "/a/b".
    for (char *p = part + 1; *p != 0; p++)
    {
        if (*p != '/')
            continue;
        *p = 0;
        // Results are ignored because existing folders fail with EEXIST; OpenFolder decides
        // afterwards whether the store is usable.
        mkdir(part, 0700);
        *p = '/';
    }
    mkdir(part, 0700);
}

// Writes the secret as "<name>.tmp" inside the open store folder, created
// afresh (a stale or planted one is removed, never followed), commits it and
// renames it over the name: a link planted at the name is replaced, not
// followed, and nothing is written outside the folder.
static bool WriteInFolder(int dir, const char *name, const unsigned char *secret)
{
    char temp[256];
    int n = snprintf(temp, sizeof(temp), "%s.tmp", name);
    if (n <= 0 || (size_t)n >= sizeof(temp))
    {
        errno = ENAMETOOLONG;
        return false;
    }
    if (unlinkat(dir, temp, 0) != 0 && errno != ENOENT)
        return false;
    // O_EXCL makes the call fail if the name has reappeared since the unlink, so the data goes
    // only into a new file.
    int fd = openat(dir, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < kPcSecretSize)
    {
        ssize_t w = write(fd, secret + done, kPcSecretSize - done);
        if (w < 0 && errno == EINTR)
            continue;
        // A short write continues from where it stopped; a write of zero bytes counts as failure,
        // which keeps the loop from spinning.
        ok = w > 0;
        if (ok)
            done += (size_t)w;
    }
    // The data must reach the disk before the rename, or a crash could leave the name pointing at
    // an incomplete file.
    ok = ok && fsync(fd) == 0;
    // Closed whether or not the writing worked, and an error reported by close also fails the
    // save.
    if (close(fd) != 0)
        ok = false;
    struct stat st;
    if (ok && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    {
        errno = EISDIR;
        ok = false;
    }
    if (!ok || renameat(dir, temp, dir, name) != 0)
    {
        // The cleanup may change errno, which PcSecretSave puts into its message.
        int error = errno;
        unlinkat(dir, temp, 0);
        errno = error;
        return false;
    }
    // Commits the rename itself. The new secret is already under its name, so the result does not
    // alter the outcome.
    fsync(dir);
    return true;
}

bool PcSecretSave(const char *name, const unsigned char secret[kPcSecretSize], std::string *why)
{
    std::string reason;
    char folder[PATH_MAX];
    bool ok = false;
    if (!NameIsSafe(name) || !PcSecretFolder(folder, sizeof(folder)))
        reason = "the online account secret cannot be stored: there is no home folder";
    else
    {
        MakeFolders(folder);
        // For a refused folder (-2) OpenFolder has already filled in the reason, so only -1 needs
        // a text here.
        int dir = OpenFolder(folder, &reason);
        if (dir == -1)
            reason = std::string("the online account store ") + folder + " cannot be made";
        else if (dir >= 0)
        {
            ok = WriteInFolder(dir, name, secret);
            if (!ok)
                reason = std::string("the online account secret cannot be stored in ") + folder + " (" +
                         strerror(errno) + ")";
            close(dir);
        }
    }
    if (!ok)
    {
        // With no string to fill, the reason goes to stderr.
        if (why != nullptr)
            *why = reason;
        else
            Say(reason);
    }
    return ok;
}

bool PcSecretRemove(const char *name)
{
    char folder[PATH_MAX];
    if (!NameIsSafe(name) || !PcSecretFolder(folder, sizeof(folder)))
        return false;
    std::string why;
    int dir = OpenFolder(folder, &why);
    // No store folder means nothing to remove, which counts as success; a refused folder does not.
    if (dir < 0)
        return dir == -1;
    bool ok = unlinkat(dir, name, 0) == 0 || errno == ENOENT;
    close(dir);
    return ok;
}
