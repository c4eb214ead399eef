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

// Takes the lock of the given name ("KestrelPC.Save.0123abcd"): an exclusive
// lock on "<name>.lock" in $XDG_RUNTIME_DIR, else the system temp folder.
// Returns false when another process holds it or it cannot be created.
bool PcSaveLockAcquire(const char *name);

// The lock file that PcSaveLockAcquire uses for that name.
bool PcSaveLockFilePath(const char *name, char *out, size_t size);

// Releases and closes the lock (nothing when none is held).
void PcSaveLockRelease(void);
