// The save blocks and the flash presence test at boot.
// Placeholder until the save-block module lands: the records carry only the
// fields the main loop and the play-time counter use, at their offsets.
#pragma once
#include "vnt/types.h"

#define SAVE_BLOCK1_SIZE 15528
#define SAVE_BLOCK2_SIZE 3872
#define CRITTER_STORAGE_SIZE 33744

#define OPTIONS_BUTTON_MODE_HELP 0
#define OPTIONS_BUTTON_MODE_LR 1
#define OPTIONS_BUTTON_MODE_L_EQUALS_A 2

struct SaveBlock2
{
    u8 playerName[8];
    u8 playerGender;
    u8 specialSaveWarpFlags;
    u8 playerTrainerId[4];
    u16 playTimeHours;
    u8 playTimeMinutes;
    u8 playTimeSeconds;
    u8 playTimeVBlanks;
    u8 optionsButtonMode;
    u16 options;
    u8 rest[SAVE_BLOCK2_SIZE - 26];
    u32 encryptionKey;
};
static_assert(sizeof(SaveBlock2) == SAVE_BLOCK2_SIZE);
static_assert(offsetof(SaveBlock2, playTimeHours) == 14);
static_assert(offsetof(SaveBlock2, optionsButtonMode) == 19);
static_assert(offsetof(SaveBlock2, encryptionKey) == 3868);

struct SaveBlock1
{
    u8 data[SAVE_BLOCK1_SIZE];
};

struct CritterStorage
{
    u8 data[CRITTER_STORAGE_SIZE];
};

extern SaveBlock2 gSaveBlock2;
extern SaveBlock1 gSaveBlock1;
extern CritterStorage gCritterStorage;
extern SaveBlock2 *gSaveBlock2Ptr;
extern SaveBlock1 *gSaveBlock1Ptr;
extern CritterStorage *gCritterStoragePtr;
extern bool32 gFlashMemoryPresent;

void CheckForFlashMemory(void);
