// The save file: the 128 KiB flash image on disk.
#pragma once

#define PC_SAVE_PATH_MAX 260
#define PC_SAVE_DEFAULT_NAME "kestrel.sav"

// Resolves and stores the save path (null = the default). 1 ok, 0 rejected.
int PcSaveSetPath(const char *path);
// The full save path.
const char *PcSaveGetPath(void);
const char *PcSaveTempPath(void);
const char *PcSaveBackupPath(void);

// Loads the image from the save file. A missing file is an erased chip, a
// short one leaves the rest erased and a longer one is read up to 128 KiB.
// A file that exists but cannot be read gives 0 after a message on stderr
// (the run must end rather than overwrite it); 1 otherwise.
int PcSaveLoad(void);

// The end-of-frame flush: when the image changed, a copy of it is handed to
// the save writer, which replaces the file atomically while the game goes
// on. A write that failed is reported on stderr and tried again at the next
// call. 0 when nothing was handed over, 1 when a write was started.
int PcSaveFlush(void);
// Waits for the writer, then writes the image now if it changed since the
// last completed write. 1 when the file holds the current image, 0 when the
// write failed (the image stays marked changed).
int PcSaveFlushChecked(void);

// Copies the save file to its ".launcher.bak" companion, replacing an old
// backup. 1 ok; 0 when the save file is missing or the copy failed.
int PcLauncherBackupSave(void);

// Marks the image changed (every write to the flash image does).
void PcSaveMarkDirty(void);
// True while the file does not yet hold the current image.
bool PcSaveIsDirty(void);
