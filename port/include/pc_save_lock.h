// The save lock: one running game per save file.
#pragma once
#include "vnt/types.h"

// FNV-1a (32-bit) over the path with A-Z lower-cased, so the lock does not
// depend on letter case.
u32 PcSaveLockHash(const char *path);

// Takes the lock of the given name ("KestrelPC.Save.0123abcd"): an exclusive
// lock on "<name>.lock" in $XDG_RUNTIME_DIR, else the system temp folder.
// Returns false when another process holds it or it cannot be created.
bool PcSaveLockAcquire(const char *name);

// Releases and closes the lock (nothing when none is held).
void PcSaveLockRelease(void);
