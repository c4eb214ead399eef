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

static bool WriteAll(int fd, const void *data, size_t size)
{
    const unsigned char *p = (const unsigned char *)data;
    while (size > 0)
    {
        ssize_t n = write(fd, p, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= (size_t)n;
    }
    return true;
}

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

bool PcWriteFileAtomic(const char *path, const void *data, size_t size)
{
    char temp[PATH_MAX];
    int n = snprintf(temp, sizeof(temp), "%s.tmp", path);
    if (n < 0 || (size_t)n >= sizeof(temp))
        return false;
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    if (close(fd) != 0)
        ok = false;
    if (!ok || rename(temp, path) != 0)
    {
        int error = errno;   // the caller reports the write's own error
        unlink(temp);
        errno = error;
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool PcMakeDir(const char *path)
{
    if (path == nullptr || path[0] == 0)
        return false;
    if (mkdir(path, 0755) == 0)
        return true;
    return errno == EEXIST && PcIsDirectory(path);
}

bool PcChangeDir(const char *path)
{
    return path != nullptr && chdir(path) == 0;
}

bool PcIsDirectory(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool PcPathExists(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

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
    if (name[0] == 0)
        return false;
    char real[PATH_MAX];
    if (realpath(folder, real) == nullptr || !PcIsDirectory(real))
        return false;
    const char *sep = (strcmp(real, "/") == 0) ? "" : "/";
    int n = snprintf(out, size, "%s%s%s", real, sep, name);
    return n > 0 && (size_t)n < size;
}

FILE *PcOpenRead(const char *path, uint64_t *size, int *error)
{
    *size = 0;
    *error = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        *error = errno;
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0)
    {
        *error = errno;
        close(fd);
        return nullptr;
    }
    FILE *file = fdopen(fd, "rb");
    if (file == nullptr)
    {
        *error = errno;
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
        if (n > 0 && out->size() + n > limit)
        {
            fclose(file);
            out->clear();
            *error = EFBIG;
            return false;
        }
        out->insert(out->end(), chunk, chunk + n);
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
    return strerror(error);
}

bool PcIsRegularFile(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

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
    if (tmp == nullptr || tmp[0] != '/' || !PcIsDirectory(tmp))
        tmp = "/tmp";
    std::string pattern = std::string(tmp) + "/" + prefix + "-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        return false;
    *out = pattern;
    return true;
}
