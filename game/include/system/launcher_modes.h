// The launcher's special modes (PC boxes, mystery gift): the game loads the
// save and opens straight into one screen; leaving it saves, writes the save
// file and ends the run. Also the save reload of the link error screen.
#pragma once
#include "vnt/types.h"

#define LAUNCHER_MODE_NONE 0
#define LAUNCHER_MODE_PC_BOXES 1
#define LAUNCHER_MODE_MYSTERY_GIFT 2

// Called at the end of the game's start-up.
void PcLauncherBoot(void);
// TRUE when the PC boxes mode handled the storage system's exit.
bool8 PcLauncherExitBoxes(void);
// TRUE when the mystery gift mode handled the gift screen's exit.
bool8 PcLauncherExitMysteryGift(void);
// Reloads the save and continues it on the field in this process.
void ReloadSave(void);
