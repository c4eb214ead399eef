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

// Loads the image from the save file (a missing file is an erased chip).
void PcSaveLoad(void);

// Writes the image when it changed: 0 nothing to write, else as the checked
// form. The checked form: 1 nothing to write or written, 0 failed.
int PcSaveFlush(void);
int PcSaveFlushChecked(void);

// Marks the image changed (every write to the flash image does).
void PcSaveMarkDirty(void);
bool PcSaveIsDirty(void);
