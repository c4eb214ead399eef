// The save blocks and the flash presence test at boot.
// Placeholder until the save-block module lands: the records carry only the
// fields that the main loop, the play-time counter and the creature model
// use, at their offsets.
#pragma once
#include "critter.h"
#include "critter_storage.h"
#include "vnt/types.h"

// Lays out three records of saved state as plain structs with fixed total sizes and field offsets.
// Filler arrays cover the bytes between the named fields, and the static_asserts stop the build
// when a checked field moves or a total changes. A newly named field has to be carved out of the
// filler around it, with that filler shortened by the same number of bytes.
#define SAVE_BLOCK1_SIZE 15528
#define SAVE_BLOCK2_SIZE 3872
#define CRITTER_STORAGE_SIZE 33744

#define OPTIONS_BUTTON_MODE_HELP 0
#define OPTIONS_BUTTON_MODE_LR 1
#define OPTIONS_BUTTON_MODE_L_EQUALS_A 2

#define CRITTERDEX_FLAG_BYTES 52
#define BOX_NAME_LENGTH 8

struct Critterdex
{
    u8 order;
    u8 mode;
    u8 unused;
    u8 nationalMagic;
    u32 glyphetPersonality;
    u32 dizzpawPersonality;
    u32 unknown3;
    u8 owned[CRITTERDEX_FLAG_BYTES];
    u8 seen[CRITTERDEX_FLAG_BYTES];
};
static_assert(sizeof(Critterdex) == 120);
static_assert(offsetof(Critterdex, owned) == 16);
static_assert(offsetof(Critterdex, seen) == 68);

struct SaveBlock2
{
    u8 playerName[8];
    u8 playerGender;
    u8 specialSaveWarpFlags;
    // Held as four bytes because a u32 would be aligned from offset 10 up to 12 and push
    // playTimeHours off 14.
    u8 playerTrainerId[4];
    u16 playTimeHours;
    u8 playTimeMinutes;
    u8 playTimeSeconds;
    u8 playTimeVBlanks;
    u8 optionsButtonMode;
    u16 options;
    u8 reserved_0016[2];
    Critterdex critterdex;
    // 148 is the 144 bytes before this array plus the 4 of encryptionKey, so the key lands at 144
    // + 3724 = 3868.
    u8 rest[SAVE_BLOCK2_SIZE - 148];
    u32 encryptionKey;
};
static_assert(sizeof(SaveBlock2) == SAVE_BLOCK2_SIZE);
static_assert(offsetof(SaveBlock2, playTimeHours) == 14);
static_assert(offsetof(SaveBlock2, optionsButtonMode) == 19);
static_assert(offsetof(SaveBlock2, critterdex) == 24);
static_assert(offsetof(SaveBlock2, encryptionKey) == 3868);

struct SaveBlock1
{
    u8 reserved_0000[1528];
    u8 seen1[CRITTERDEX_FLAG_BYTES];
    // Filler runs from the end of seen1, 1528 + 52 = 1580, up to flags at 3808.
    u8 reserved_062C[3808 - 1580];
    // 288 bytes hold 2304 one-bit flags, numbers 0 to 0x8FF.
    u8 flags[288];
    u16 vars[256];
    u8 reserved_1200[14712 - 4608];
    u8 seen2[CRITTERDEX_FLAG_BYTES];
    u8 reserved_39AC[SAVE_BLOCK1_SIZE - 14764];
};
static_assert(sizeof(SaveBlock1) == SAVE_BLOCK1_SIZE);
static_assert(offsetof(SaveBlock1, seen1) == 1528);
static_assert(offsetof(SaveBlock1, flags) == 3808);
static_assert(offsetof(SaveBlock1, vars) == 4096);
static_assert(offsetof(SaveBlock1, seen2) == 14712);

struct CritterStorage
{
    u8 currentBox;
    u8 reserved_0001[3];
    BoxCritter boxes[TOTAL_BOXES_COUNT][IN_BOX_COUNT];
    // Nine bytes a name: the 126 bytes between offsets 33604 and 33730 fit exactly 14 boxes.
    u8 boxNames[TOTAL_BOXES_COUNT][BOX_NAME_LENGTH + 1];
    u8 boxWallpapers[TOTAL_BOXES_COUNT];
};
static_assert(sizeof(CritterStorage) == CRITTER_STORAGE_SIZE);
static_assert(offsetof(CritterStorage, boxes) == 4);
static_assert(offsetof(CritterStorage, boxNames) == 33604);
static_assert(offsetof(CritterStorage, boxWallpapers) == 33730);

extern SaveBlock2 gSaveBlock2;
extern SaveBlock1 gSaveBlock1;
extern CritterStorage gCritterStorage;
extern SaveBlock2 *gSaveBlock2Ptr;
extern SaveBlock1 *gSaveBlock1Ptr;
extern CritterStorage *gCritterStoragePtr;
extern bool32 gFlashMemoryPresent;

void CheckForFlashMemory(void);
