// Files over POSIX descriptors: atomic replacement, folders, reading, the
// folder listing and the working directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc_file.h"

// Replacing a file goes through a temporary one beside it: links are resolved to the real target,
// WriteAll repeats short or interrupted writes until all bytes are out, the data is synced, and a
// rename puts it in place before the folder is synced as well. Opening for reading or appending
// tests the open descriptor rather than the path, so the file checked is the file used. PcReadFile
// builds on PcOpenRead and adds a size limit.
static bool WriteAll(int fd, const void *data, size_t size)
{
    const unsigned char *p = (const unsigned char *)data;
    while (size > 0)
    {
        ssize_t n = write(fd, p, size);
        if (n < 0)
        {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take less than asked: if 4096 of 10000 bytes went out, the next round starts
        // there with 5904 left.
        p += n;
        size -= (size_t)n;
    }
    return true;
}

// A rename changes the folder, so the folder needs its own sync to make the new name last through
// a crash. Failure is ignored because the file is already in place. The folder of "a" is ".", of
// "/a" is "/", and of "/x/a" is "/x".
static void SyncFolderOf(const char *path)
{
    char dir[PATH_MAX];
    const char *slash = strrchr(path, '/');
    if (slash == nullptr)
        snprintf(dir, sizeof(dir), ".");
    else if (slash == path)
        snprintf(dir, sizeof(dir), "/");
    else
        snprintf(dir, sizeof(dir), "%.*s", (int)(slash - path), path);
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

bool PcResolveLinkedPath(const char *path, char *out, size_t size)
{
    char current[PATH_MAX];
    if (!PcResolveFilePath(path, current, sizeof(current)))
        return false;
    // Links are followed a few levels deep, to a target that need not exist.
    for (int depth = 0; depth < 16; depth++)
    {
        struct stat st;
        // A failing lstat also ends the search, which lets the path of a file not yet created be a
        // valid result.
        if (lstat(current, &st) != 0 || !S_ISLNK(st.st_mode))
        {
            int n = snprintf(out, size, "%s", current);
            return n > 0 && (size_t)n < size;
        }
        char link[PATH_MAX];
        ssize_t n = readlink(current, link, sizeof(link) - 1);
        if (n <= 0)
            return false;
        // readlink adds no terminator; the buffer size passed to it left room for this one.
        link[n] = 0;
        char next[PATH_MAX * 2];
        // A relative target counts from the link's own folder: /a/b pointing to ../c gives
        // /a/../c, which the next resolve turns into /c. The strrchr finds a slash because current
        // is an absolute path.
        if (link[0] == '/')
            snprintf(next, sizeof(next), "%s", link);
        else
            snprintf(next, sizeof(next), "%.*s/%s", (int)(strrchr(current, '/') - current), current, link);
        if (!PcResolveFilePath(next, current, sizeof(current)))
            return false;
    }
    errno = ELOOP;
    return false;
}

// The file a replacement writes: a link's target (the link stays a link),
// else the path with its folder resolved.
static bool ReplaceTarget(const char *path, char *out, size_t size)
{
    return PcResolveLinkedPath(path, out, size);
}

bool PcWriteFileAtomic(const char *path, const void *data, size_t size)
{
    return PcWriteFileAtomicMode(path, data, size, 0644);
}

// The target is untouched until the rename, so a failure before it leaves the old contents. The
// mode is cut to the permission bits, and the process umask can remove more.
bool PcWriteFileAtomicMode(const char *path, const void *data, size_t size, unsigned mode)
{
    char target[PATH_MAX];
    char temp[PATH_MAX];
    if (path == nullptr || !ReplaceTarget(path, target, sizeof(target)))
    {
        if (errno == 0)
            errno = ENAMETOOLONG;
        return false;
    }
    // The temporary file shares the target's folder because rename cannot cross file systems.
    int n = snprintf(temp, sizeof(temp), "%s.tmp", target);
    if (n < 0 || (size_t)n >= sizeof(temp))
    {
        errno = ENAMETOOLONG;
        return false;
    }
    // Only a regular file is ever replaced: a device, FIFO or folder stays.
    struct stat st;
    if (stat(target, &st) == 0 && !S_ISREG(st.st_mode))
    {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // A stale or planted "<name>.tmp" (a link included) is removed, and the
    // new one is created afresh, so nothing can redirect the write.
    if (unlink(temp) != 0 && errno != ENOENT)
        return false;
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode_t)(mode & 0777));
    if (fd < 0)
        return false;
    // Synced before the rename, or a crash could leave the final name on a file whose data never
    // reached the disk.
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    // close can report a late write error, so its result counts too.
    if (close(fd) != 0)
        ok = false;
    if (!ok || rename(temp, target) != 0)
    {
        int error = errno;   // the caller reports the write's own error
        unlink(temp);
        errno = error;
        return false;
    }
    SyncFolderOf(target);
    return true;
}

bool PcRestrictToUser(const char *path)
{
    int fd = path != nullptr ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0)
        return false;
    struct stat st;
    // The file must belong to the effective user. A file without group or other bits stays as it
    // is, 0700 included; otherwise those bits and the owner's execute bit go, so 0755 and 0640
    // both become 0600.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
              ((st.st_mode & 077) == 0 || fchmod(fd, st.st_mode & 0700 & ~(mode_t)0100) == 0);
    close(fd);
    return ok;
}

bool PcMakeDir(const char *path)
{
    if (path == nullptr || path[0] == 0)
        return false;
    if (mkdir(path, 0755) == 0)
        return true;
    // EEXIST also comes up for a plain file, so an existing path counts as success only if it is a
    // folder. Parents are not created.
    return errno == EEXIST && PcIsDirectory(path);
}

bool PcChangeDir(const char *path)
{
    return path != nullptr && chdir(path) == 0;
}

// stat follows links, so a link to a folder counts as one.
bool PcIsDirectory(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A link whose target is missing counts as not existing.
bool PcPathExists(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

// Resolves the folder, which must exist, and appends the last name unchanged, so the file itself
// may be missing or a link. With /home as working directory, "saves/a" becomes "/home/saves/a" if
// saves is a real folder.
bool PcResolveFilePath(const char *path, char *out, size_t size)
{
    if (path == nullptr || path[0] == 0 || size == 0)
        return false;
    const char *slash = strrchr(path, '/');
    char folder[PATH_MAX];
    const char *name = path;
    if (slash == nullptr)
        snprintf(folder, sizeof(folder), ".");
    else if (slash == path)
        snprintf(folder, sizeof(folder), "/");
    else if ((size_t)(slash - path) < sizeof(folder))
        snprintf(folder, sizeof(folder), "%.*s", (int)(slash - path), path);
    else
        return false;
    if (slash != nullptr)
        name = slash + 1;
    // A path ending in a slash names no file.
    if (name[0] == 0)
        return false;
    char real[PATH_MAX];
    if (realpath(folder, real) == nullptr || !PcIsDirectory(real))
        return false;
    // The root already ends in a slash; another would give "//name".
    const char *sep = (strcmp(real, "/") == 0) ? "" : "/";
    int n = snprintf(out, size, "%s%s%s", real, sep, name);
    return n > 0 && (size_t)n < size;
}

FILE *PcOpenRead(const char *path, uint64_t *size, int *error)
{
    *size = 0;
    *error = 0;
    // Opened without blocking, so a FIFO or device cannot hold the open up;
    // anything but a regular file is refused before a byte is read.
    int fd = path != nullptr ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0)
    {
        *error = path != nullptr ? errno : ENOENT;
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        *error = PC_FILE_NOT_REGULAR;
        // Tells a failed fstat, reported by its errno, from a file of the wrong kind.
        if (fstat(fd, &st) != 0)
            *error = errno;
        close(fd);
        return nullptr;
    }
    // Non-blocking mode was needed just for the open; it is taken off so the stream reads
    // normally.
    int flags = fcntl(fd, F_GETFL);
    FILE *file = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr)
    {
        *error = errno;
        // The descriptor passes to the stream only when fdopen succeeds, so here it is still ours
        // to close.
        close(fd);
        return nullptr;
    }
    *size = st.st_size > 0 ? (uint64_t)st.st_size : 0;
    return file;
}

bool PcReadFile(const char *path, size_t limit, std::vector<unsigned char> *out, int *error)
{
    out->clear();
    uint64_t size = 0;
    FILE *file = PcOpenRead(path, &size, error);
    if (file == nullptr)
        return false;
    if (size > limit)
    {
        fclose(file);
        *error = EFBIG;
        return false;
    }
    unsigned char chunk[16384];
    for (;;)
    {
        size_t n = fread(chunk, 1, sizeof(chunk), file);
        // The limit is tested again while reading, since a file can grow after its size was taken
        // or report a size of 0 yet hold data. Exactly limit bytes are accepted.
        if (n > 0 && out->size() + n > limit)
        {
            fclose(file);
            out->clear();
            *error = EFBIG;
            return false;
        }
        out->insert(out->end(), chunk, chunk + n);
        // A short count means the end or an error; ferror below tells which.
        if (n < sizeof(chunk))
            break;
    }
    bool ok = ferror(file) == 0;
    if (!ok)
    {
        *error = errno != 0 ? errno : EIO;
        out->clear();
    }
    fclose(file);
    return ok;
}

const char *PcFileErrorText(int error)
{
    // This code is the module's own, so it is caught before strerror, which knows system errors.
    if (error == PC_FILE_NOT_REGULAR)
        return "not a regular file";
    return strerror(error);
}

bool PcIsRegularFile(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Names come in the order readdir gives them, unsorted and without the folder's path.
bool PcListFolder(const char *path, std::vector<std::string> *names)
{
    names->clear();
    DIR *dir = path != nullptr && path[0] != 0 ? opendir(path) : nullptr;
    if (dir == nullptr)
        return false;
    while (struct dirent *entry = readdir(dir))
    {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

bool PcWorkingDir(char *out, size_t size)
{
    return size > 0 && getcwd(out, size) != nullptr;
}

bool PcMakeTempDir(const char *prefix, std::string *out)
{
    const char *tmp = getenv("TMPDIR");
    // TMPDIR is used only when it is an absolute path to an existing folder.
    if (tmp == nullptr || tmp[0] != '/' || !PcIsDirectory(tmp))
        tmp = "/tmp";
    std::string pattern = std::string(tmp) + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(&pattern[0]) == nullptr)
        return false;
    *out = pattern;
    return true;
}

FILE *PcOpenAppend(const char *path)
{
    if (path == nullptr)
        return nullptr;
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps a FIFO without
    // a reader from stalling the open.
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st;
    FILE *file = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        file = fdopen(fd, "ab");
    // Covers both a file of the wrong kind and a failed fdopen; otherwise the stream owns the
    // descriptor.
    if (file == nullptr)
        close(fd);
    return file;
}

bool PcRemoveFile(const char *path)
{
    return path != nullptr && unlink(path) == 0;
}

// An existing file at the new name is replaced.
bool PcRenameFile(const char *from, const char *to)
{
    return from != nullptr && to != nullptr && rename(from, to) == 0;
}
