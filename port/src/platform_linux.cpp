// The one module that knows Linux: fibers over ucontext, the save lock over
// flock, atomic file replacement, program and module paths, the image bounds
// and process restart and spawning.
#include <dlfcn.h>
#include <sys/mman.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc_fiber.h"
#include "pc_pages.h"
#include "pc_file.h"
#include "pc_paths.h"
#include "pc_process.h"
#include "pc_save_lock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
// Backs the port's fibers, save lock, file, path, process and page calls with Linux system calls.
// Fibers share file-level state: the thread must be converted before a switch does anything, and
// the current fiber is updated before each jump so that a new one can find itself. The save lock
// is a single descriptor that stays open as long as the lock is held. Unprotecting pages hands
// back a list of their old protections, which the restore call takes later.
#define PC_FIBER_ASAN 1
#else
#define PC_FIBER_ASAN 0
#endif

extern char **environ;

// --- Fibers ---

struct PcFiber
{
    ucontext_t context;
    const void *stack;      // lowest address of the fiber's stack
    size_t stackSize;
    void (*entry)(void *);
    void *arg;
    // The sanitizer's handle for this fiber's fake stack, saved when the fiber is left and handed
    // back when it resumes.
    void *asanFakeStack;
};

static PcFiber sThreadFiber;
static bool sThreadConverted;
// Slots are never given back; one is reused when a fiber is created again on the same stack.
static PcFiber sFibers[4];
static int sFiberCount;
static PcFiber *sCurrentFiber;
static PcFiber *sSwitchedFrom;   // the fiber that made the last switch

// The sanitizer learns the stack of the fiber that switched here, which is
// how the thread fiber's own stack bounds become known.
static void FinishSwitch(void *fakeStack)
{
#if PC_FIBER_ASAN
    const void *bottom = nullptr;
    size_t size = 0;
    __sanitizer_finish_switch_fiber(fakeStack, &bottom, &size);
    // Only the thread fiber starts without a stack address. Its bounds are needed when a later
    // switch goes back to it.
    if (sSwitchedFrom != nullptr && sSwitchedFrom->stack == nullptr)
    {
        sSwitchedFrom->stack = bottom;
        sSwitchedFrom->stackSize = size;
    }
#else
    (void)fakeStack;
#endif
}

static void FiberTrampoline(void)
{
    // A fiber entered for the first time has no saved fake stack to restore.
    FinishSwitch(nullptr);
    // makecontext passes no argument here; PcFiberSwitch has set the current fiber before jumping.
    PcFiber *self = sCurrentFiber;
    self->entry(self->arg);
    // A fiber entry must never return: there is nothing to return to.
    abort();
}

// Must run before the first PcFiberSwitch, which does nothing while there is no current fiber.
// Later calls return the same fiber and leave its state alone.
PcFiber *PcFiberConvertThread(void)
{
    if (!sThreadConverted)
    {
        sThreadConverted = true;
        sThreadFiber = PcFiber{};
        sCurrentFiber = &sThreadFiber;
    }
    return &sThreadFiber;
}

PcFiber *PcFiberCurrent(void)
{
    return sCurrentFiber;
}

// getcontext returns twice; keeping it out of PcFiberCreate keeps that
// function's locals safe.
__attribute__((noinline)) static bool InitFiberContext(PcFiber *fiber)
{
    // makecontext only edits a context that getcontext has already filled.
    if (getcontext(&fiber->context) != 0)
        return false;
    fiber->context.uc_stack.ss_sp = const_cast<void *>(fiber->stack);
    fiber->context.uc_stack.ss_size = fiber->stackSize;
    fiber->context.uc_link = nullptr;
    makecontext(&fiber->context, FiberTrampoline, 0);
    return true;
}

// The stack stays the caller's and must last as long as the fiber is used. Creating again on the
// same stack restarts that slot: the suspended fiber is dropped, and pointers to it now mean the
// new one. Null is returned for a stack under 65536 bytes, when all four slots hold other stacks,
// or when the context cannot be set up.
PcFiber *PcFiberCreate(void *stack, size_t stackSize, void (*entry)(void *), void *arg)
{
    if (stack == nullptr || stackSize < 64 * 1024 || entry == nullptr)
        return nullptr;

    PcFiber *fiber = nullptr;
    for (int i = 0; i < sFiberCount; i++)
        if (sFibers[i].stack == stack)
            fiber = &sFibers[i];
    if (fiber == nullptr)
    {
        if (sFiberCount == (int)(sizeof(sFibers) / sizeof(sFibers[0])))
            return nullptr;
        fiber = &sFibers[sFiberCount++];
    }
    // Rebuilding the running fiber would overwrite the context and stack in use.
    if (fiber == sCurrentFiber)
        return nullptr;

    *fiber = PcFiber{};
    fiber->stack = stack;
    fiber->stackSize = stackSize;
    fiber->entry = entry;
    fiber->arg = arg;
#if PC_FIBER_ASAN
    // An abandoned fiber may have left poisoned frames on this stack.
    __asan_unpoison_memory_region(stack, stackSize);
#endif
    return InitFiberContext(fiber) ? fiber : nullptr;
}

void PcFiberSwitch(PcFiber *to)
{
    PcFiber *from = sCurrentFiber;
    if (to == nullptr || from == nullptr || to == from)
        return;
    // Both are set before the jump, because the code that runs next reads them on the other stack.
    sCurrentFiber = to;
    sSwitchedFrom = from;
#if PC_FIBER_ASAN
    __sanitizer_start_switch_fiber(&from->asanFakeStack, to->stack, to->stackSize);
#endif
    // Returns only when some fiber switches back to this one, perhaps much later and from a
    // different fiber than the one entered here.
    swapcontext(&from->context, &to->context);
    // from is a local on this fiber's own stack, so it still names this fiber after the return.
    FinishSwitch(from->asanFakeStack);
}

// --- Save lock ---

static int sLockFd = -1;

// 32-bit FNV-1a with ASCII capitals folded, so "/Saves/A.sav" and "/saves/a.sav" share a hash.
// Other bytes are hashed as they are.
u32 PcSaveLockHash(const char *path)
{
    u32 hash = 0x811C9DC5u;
    for (const unsigned char *p = (const unsigned char *)path; *p != 0; p++)
    {
        unsigned char c = *p;
        if (c >= 'A' && c <= 'Z')
            c = (unsigned char)(c - 'A' + 'a');
        hash ^= c;
        hash *= 0x01000193u;
    }
    return hash;
}

// Hashes the path text as given: a relative and an absolute spelling of one file yield different
// names.
void PcSaveLockName(const char *savePath, char *out, size_t size)
{
    snprintf(out, size, "KestrelPC.Save.%08lx", (unsigned long)PcSaveLockHash(savePath));
}

// Processes that compete for a lock must arrive at the same folder, so they need the same values
// of these variables. Relative or missing folders are passed over.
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
    // snprintf returns the length it needed, so a result of size or more means the path was cut.
    return n > 0 && (size_t)n < size;
}

// Holds one lock per process: any earlier one is released first, even if taking the new one then
// fails.
bool PcSaveLockAcquire(const char *name)
{
    PcSaveLockRelease();
    char path[PATH_MAX];
    if (!PcSaveLockFilePath(name, path, sizeof(path)))
        return false;
    // Close-on-exec keeps the descriptor out of spawned programs and lets the lock go when
    // PcExecSelf replaces this process. A symbolic link in the file's place is refused.
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // Does not wait: a lock held elsewhere fails at once. The lock belongs to the open descriptor,
    // so the file itself may stay on disk after release.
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

// --- Files ---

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
        // write may take only part: 100 of 250 bytes leaves 150 for the next round.
        p += n;
        size -= (size_t)n;
    }
    return true;
}

// Flushes the folder entry, so that the rename survives a power loss. Errors are ignored because
// the new file is already in place.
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

// Writes beside the target, so the rename stays within one filesystem and swaps the file in one
// step. Until then the old file is untouched.
bool PcWriteFileAtomic(const char *path, const void *data, size_t size)
{
    char temp[PATH_MAX];
    int n = snprintf(temp, sizeof(temp), "%s.tmp", path);
    if (n < 0 || (size_t)n >= sizeof(temp))
        return false;
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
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
    // A folder that already exists counts as success, a plain file of that name does not. Only the
    // last level is created, so a missing parent fails.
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

// Makes the folder part absolute and leaves the file name as given, so the file need not exist yet
// but its folder must. With a plain folder x, "/data/x/../a.sav" becomes "/data/a.sav".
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
    // A path that ends in a slash names no file.
    if (name[0] == 0)
        return false;
    char real[PATH_MAX];
    if (realpath(folder, real) == nullptr || !PcIsDirectory(real))
        return false;
    // Avoids "//a.sav" for a file in the root folder.
    const char *sep = (strcmp(real, "/") == 0) ? "" : "/";
    int n = snprintf(out, size, "%s%s%s", real, sep, name);
    return n > 0 && (size_t)n < size;
}

// --- Paths and the image ---

extern "C" {
// Symbols the linker defines at the edges of the image. Hidden visibility binds them to this
// module, not to another one loaded with it.
extern const unsigned char __ehdr_start[] __attribute__((visibility("hidden")));
extern const unsigned char _end[] __attribute__((visibility("hidden")));
}

const unsigned char *PcImageStart(void)
{
    return __ehdr_start;
}

const unsigned char *PcImageEnd(void)
{
    return _end;
}

bool PcProgramPath(char *out, size_t size)
{
    if (size == 0)
        return false;
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    // readlink adds no terminator and cuts silently, so a result that fills the whole space is
    // refused as possibly cut.
    if (n <= 0 || (size_t)n >= size - 1)
        return false;
    out[n] = 0;
    return true;
}

bool PcModulePathOf(const void *addr, char *out, size_t size)
{
    Dl_info info;
    if (dladdr(addr, &info) == 0 || info.dli_fname == nullptr || size == 0)
        return false;
    char real[PATH_MAX];
    const char *name = info.dli_fname;
    // If the name cannot be resolved, the loader's own spelling is used.
    if (realpath(name, real) != nullptr)
        name = real;
    int n = snprintf(out, size, "%s", name);
    return n > 0 && (size_t)n < size;
}

// --- Processes ---

void PcExecSelf(void)
{
    // The original command line of this process, unchanged (the launcher's
    // own when the game runs inside it).
    FILE *f = fopen("/proc/self/cmdline", "rb");
    if (f == nullptr)
        return;
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        all.append(buf, n);
    fclose(f);
    std::vector<char *> argv;
    for (size_t i = 0; i < all.size();)
    {
        // Arguments are separated by zero bytes: "game\0--mute\0" gives two pointers. They point
        // into the string, which must not change until execv.
        argv.push_back(&all[i]);
        i += strlen(&all[i]) + 1;
    }
    if (argv.empty())
        return;
    argv.push_back(nullptr);
    // Does not return on success. Coming back from this function at all means that the restart
    // failed.
    execv("/proc/self/exe", argv.data());
}

int PcSpawnAndWait(const char *path, char *const argv[])
{
    return PcSpawnAndWaitIn(path, argv, nullptr);
}

// Returns the child's exit code, or -1 when it could not be started or waited for. The folder
// change happens in the child before the program is loaded, so this process keeps its own folder
// and a relative path is looked up from workDir.
int PcSpawnAndWaitIn(const char *path, char *const argv[], const char *workDir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (workDir != nullptr)
        posix_spawn_file_actions_addchdir_np(&actions, workDir);
    pid_t pid;
    int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        // A signal can interrupt the wait while the child still runs, so only other errors end it.
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // The child did not exit by itself, for example because a signal killed it.
    return 2;
}

// --- Page protection ---

bool PcPagesUnprotect(const void *addr, size_t size, std::vector<PcPageSpan> *previous)
{
    previous->clear();
    if (size == 0)
        return true;
    const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    // Protection works on whole pages, so the span grows outwards: with 4096-byte pages, 0x20
    // bytes at 0x1ff0 become 0x1000 to 0x3000.
    const uintptr_t lo = (uintptr_t)addr & ~(page - 1);
    const uintptr_t hi = ((uintptr_t)addr + size + page - 1) & ~(page - 1);

    FILE *maps = fopen("/proc/self/maps", "re");
    if (maps == nullptr)
        return false;
    char *line = nullptr;
    size_t lineSize = 0;
    // Everything from lo up to here is mapped and recorded. The map lists regions in rising order,
    // so one pass is enough.
    uintptr_t covered = lo;
    while (covered < hi && getline(&line, &lineSize, maps) > 0)
    {
        unsigned long start, end;
        char perms[8];
        if (sscanf(line, "%lx-%lx %7s", &start, &end, perms) != 3 || end <= covered || start >= hi)
            continue;
        if (start > covered)
            break;   // a hole: part of the span is not mapped
        int prot = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                   (perms[2] == 'x' ? PROT_EXEC : 0);
        uintptr_t spanEnd = end < hi ? end : hi;
        // Clipped to the span: a region from 0 to 0x2000 is recorded here as 0x1000 to 0x2000 with
        // its own protection.
        previous->push_back({covered, spanEnd, prot});
        covered = spanEnd;
    }
    free(line);
    fclose(maps);
    // Nothing is changed unless the whole span is mapped. Execute permission is dropped as well,
    // so code on these pages cannot run until PcPagesRestore.
    if (covered < hi || mprotect((void *)lo, hi - lo, PROT_READ | PROT_WRITE) != 0)
    {
        previous->clear();
        return false;
    }
    return true;
}

// Needs the list filled by PcPagesUnprotect: one call per recorded region, since neighbours may
// have had different protections. An empty list changes nothing.
void PcPagesRestore(const std::vector<PcPageSpan> &previous)
{
    for (const PcPageSpan &span : previous)
        mprotect((void *)span.start, span.end - span.start, span.prot);
}
