// The save lock: one running game per save file.
#pragma once
#include <cstddef>

#include "vnt/types.h"

// FNV-1a (32-bit) over the path with A-Z lower-cased, so the lock does not
// depend on letter case.
u32 PcSaveLockHash(const char *path);

// The lock name of a resolved save path: "KestrelPC.Save.%08lx" with the
// hash. Both editions use this one name, so that they can never write one
// save file at once.
void PcSaveLockName(const char *savePath, char *out, size_t size);

// The lock file beside the save: "." + the save's file name lower-cased +
// ".lock" in the folder of the save's resolved real path (a link's target),
// so every run on one save meets it whatever its environment or the path
// it was given.
bool PcSaveLockFilePath(const char *savePath, char *out, size_t size);

// Where the lock goes when the save's folder allows no new file:
// "<name>.lock" with the lock name, in $XDG_RUNTIME_DIR, else the system
// temp folder.
bool PcSaveLockFallbackPath(const char *savePath, char *out, size_t size);

// Takes the lock of the (resolved) save path: an exclusive lock on its lock
// file, never deleted. Returns false when another process holds it or it
// cannot be created.
bool PcSaveLockAcquire(const char *savePath);

// Releases and closes the lock (nothing when none is held).
void PcSaveLockRelease(void);
