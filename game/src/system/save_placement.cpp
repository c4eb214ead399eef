// Where the save blocks sit: each record at a random offset inside its area,
// moved with a new per-save key at every overworld and battle start. Also
// the copies between the live party and object events and the save blocks,
// the temporary bag copy, the continue-game warp flag and the flash test.
#include "system/save_placement.h"

#include <cstring>

#include "item/berry_powder.h"
#include "critter/critter.h"
#include "system/heap.h"
#include "item/item.h"
#include "online.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "script/quest_log.h"
#include "system/random.h"
#include "travel.h"

// Holds the save blocks and moves them about in RAM. The live records are reached through
// gSaveBlock2Ptr, gSaveBlock1Ptr and gCritterStoragePtr, which share one random offset into their
// areas. MoveSaveBlocks_ResetHeap carries the contents along and changes the encryption key, while
// SetSaveBlocksPointers moves the pointers alone. Before a save and after a load,
// SaveSerializedGame and LoadSerializedGame copy the party and object events between their live
// arrays and SaveBlock1.
#define CONTINUE_GAME_WARP 0x01

alignas(8) SaveBlock2Area gSaveBlock2Area;
alignas(8) SaveBlock1Area gSaveBlock1Area;
alignas(8) CritterStorageArea gCritterStorageArea;
// These references stay bound to the areas, while the pointers below move. Code that wants the
// live record has to go through the pointers.
SaveBlock2 &gSaveBlock2 = gSaveBlock2Area.block;
SaveBlock1 &gSaveBlock1 = gSaveBlock1Area.block;
CritterStorage &gCritterStorage = gCritterStorageArea.block;
SaveBlock2 *gSaveBlock2Ptr;
SaveBlock1 *gSaveBlock1Ptr;
CritterStorage *gCritterStoragePtr;
bool32 gFlashMemoryPresent;
LoadedSaveData gLoadedSaveData;
// The key that the bag copy in gLoadedSaveData is still encrypted with.
u32 gLastEncryptionKey;

void CheckForFlashMemory(void)
{
    if (IdentifyFlash() == 0)
    {
        gFlashMemoryPresent = TRUE;
        InitFlashTimer();
    }
    else
    {
        gFlashMemoryPresent = FALSE;
    }
}

void ClearSav2(void)
{
    // Clears the whole area, not just the record, so it works at whatever offset the record sits.
    memset(&gSaveBlock2Area, 0, sizeof(gSaveBlock2Area));
}

void ClearSav1(void)
{
    memset(&gSaveBlock1Area, 0, sizeof(gSaveBlock1Area));
}

// Points the three records at the same offset of their areas.
static void SetPointersAt(u32 offset)
{
    gSaveBlock2Ptr = (SaveBlock2 *)((u8 *)&gSaveBlock2Area + offset);
    gSaveBlock1Ptr = (SaveBlock1 *)((u8 *)&gSaveBlock1Area + offset);
    gCritterStoragePtr = (CritterStorage *)((u8 *)&gCritterStorageArea + offset);
}

// Moves no data: after this the pointers may show whatever the areas hold at the new offset.
// MoveSaveBlocks_ResetHeap is the one that keeps the contents.
void SetSaveBlocksPointers(void)
{
    SaveBlock1 *oldSaveBlock1 = gSaveBlock1Ptr;
    SetPointersAt(Random() & SAVE_BLOCK_OFFSET_MASK);
    SetBagPocketsPointers();
    QL_AddASLROffset(oldSaveBlock1);
}

void MoveSaveBlocks_ResetHeap(void)
{
    // The callbacks are taken out so that neither runs while the records are between their old and
    // new places.
    IntrCallback vblankCallback = gMain.vblankCallback;
    IntrCallback hblankCallback = gMain.hblankCallback;
    gMain.vblankCallback = nullptr;
    gMain.hblankCallback = nullptr;
    gMain.vblankCounter1 = nullptr;

    static_assert(SAVE_BLOCK2_SIZE + SAVE_BLOCK1_SIZE + CRITTER_STORAGE_SIZE <= HEAP_SIZE);
    // The heap serves as scratch space, so everything allocated on it is lost and no heap pointer
    // may be used afterwards. Going through a copy is needed because the old and new positions in
    // an area can overlap.
    u8 *saveBlock2Copy = gHeap;
    u8 *saveBlock1Copy = saveBlock2Copy + SAVE_BLOCK2_SIZE;
    u8 *storageCopy = saveBlock1Copy + SAVE_BLOCK1_SIZE;
    memcpy(saveBlock2Copy, gSaveBlock2Ptr, SAVE_BLOCK2_SIZE);
    memcpy(saveBlock1Copy, gSaveBlock1Ptr, SAVE_BLOCK1_SIZE);
    memcpy(storageCopy, gCritterStoragePtr, CRITTER_STORAGE_SIZE);

    SaveBlock1 *oldSaveBlock1 = gSaveBlock1Ptr;
    SetPointersAt(Random() & SAVE_BLOCK_OFFSET_MASK);
    SetBagPocketsPointers();
    QL_AddASLROffset(oldSaveBlock1);

    memcpy(gSaveBlock2Ptr, saveBlock2Copy, SAVE_BLOCK2_SIZE);
    memcpy(gSaveBlock1Ptr, saveBlock1Copy, SAVE_BLOCK1_SIZE);
    memcpy(gCritterStoragePtr, storageCopy, CRITTER_STORAGE_SIZE);

    // Has to wait until the records are copied back, since the copies lie in the heap itself.
    InitHeap(gHeap, HEAP_SIZE);
    gMain.vblankCallback = vblankCallback;
    gMain.hblankCallback = hblankCallback;

    // Two 16-bit draws form the key: 0x1234 and then 0xABCD give 0x1234ABCD. Separate statements
    // fix which draw becomes the upper half.
    u32 newKey = ((u32)Random() << 16);
    newKey += Random() & 0xFFFF;
    // The data must be converted before the new key is stored. The conversion reads the old key
    // from the save block, and with the new one already there the two would cancel out and leave
    // the data under the old key.
    ApplyNewEncryptionKeyToAllEncryptedData(newKey);
    gSaveBlock2Ptr->encryptionKey = newKey;
}

bool32 UseContinueGameWarp(void)
{
    return gSaveBlock2Ptr->specialSaveWarpFlags & CONTINUE_GAME_WARP;
}

void SetContinueGameWarpStatus(void)
{
    gSaveBlock2Ptr->specialSaveWarpFlags |= CONTINUE_GAME_WARP;
}

void ClearContinueGameWarpStatus(void)
{
    gSaveBlock2Ptr->specialSaveWarpFlags &= ~CONTINUE_GAME_WARP;
}

void ClearContinueGameWarpStatus2(void)
{
    ClearContinueGameWarpStatus();
}

void SetContinueGameWarpStatusToDynamicWarp(void)
{
    SetContinueGameWarpToDynamicWarp();
    SetContinueGameWarpStatus();
}

// Must run before the blocks are written to flash, or the save would hold an older party and older
// object events.
void SaveSerializedGame(void)
{
    SavePlayerParty();
    memcpy(gSaveBlock1Ptr->objectEvents, gObjectEvents, sizeof(gObjectEvents));
}

void LoadSerializedGame(void)
{
    LoadPlayerParty();
    memcpy(gObjectEvents, gSaveBlock1Ptr->objectEvents, sizeof(gObjectEvents));
}

void SavePlayerParty(void)
{
    PcTravelOnSave();
    PcOnlineOnSave();
    gSaveBlock1Ptr->playerPartyCount = gPlayerPartyCount;
    memcpy(gSaveBlock1Ptr->playerParty, gPlayerParty, sizeof(gPlayerParty));
}

void LoadPlayerParty(void)
{
    gPlayerPartyCount = gSaveBlock1Ptr->playerPartyCount;
    memcpy(gPlayerParty, gSaveBlock1Ptr->playerParty, sizeof(gPlayerParty));
}

// Copies the pockets as they are, still encrypted, and so has to remember the key along with them.
void LoadPlayerBag(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    memcpy(gLoadedSaveData.items, save->bagPocket_Items, sizeof(gLoadedSaveData.items));
    memcpy(gLoadedSaveData.keyItems, save->bagPocket_KeyItems, sizeof(gLoadedSaveData.keyItems));
    memcpy(gLoadedSaveData.critterBalls, save->bagPocket_CritterBalls, sizeof(gLoadedSaveData.critterBalls));
    memcpy(gLoadedSaveData.TMsHMs, save->bagPocket_TMHM, sizeof(gLoadedSaveData.TMsHMs));
    memcpy(gLoadedSaveData.berries, save->bagPocket_Berries, sizeof(gLoadedSaveData.berries));
    memcpy(gLoadedSaveData.mail, save->mail, sizeof(gLoadedSaveData.mail));
    gLastEncryptionKey = gSaveBlock2Ptr->encryptionKey;
}

void SavePlayerBag(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    memcpy(save->bagPocket_Items, gLoadedSaveData.items, sizeof(gLoadedSaveData.items));
    memcpy(save->bagPocket_KeyItems, gLoadedSaveData.keyItems, sizeof(gLoadedSaveData.keyItems));
    memcpy(save->bagPocket_CritterBalls, gLoadedSaveData.critterBalls, sizeof(gLoadedSaveData.critterBalls));
    memcpy(save->bagPocket_TMHM, gLoadedSaveData.TMsHMs, sizeof(gLoadedSaveData.TMsHMs));
    memcpy(save->bagPocket_Berries, gLoadedSaveData.berries, sizeof(gLoadedSaveData.berries));
    memcpy(save->mail, gLoadedSaveData.mail, sizeof(gLoadedSaveData.mail));

    // The key may have changed since LoadPlayerBag. The remembered key is put into the save block
    // for the call, so the pockets are converted from it to the current key, which is then put
    // back.
    u32 currentKey = gSaveBlock2Ptr->encryptionKey;
    gSaveBlock2Ptr->encryptionKey = gLastEncryptionKey;
    ApplyNewEncryptionKeyToBagItems(currentKey);
    gSaveBlock2Ptr->encryptionKey = currentKey;
}

// One XOR takes the old key off and puts the new one on. The value 5 under key 3 is stored as 6;
// changing to key 9 gives 6 ^ (3 ^ 9) = 12, and 12 ^ 9 is 5 again.
void ApplyNewEncryptionKeyToWord(u32 *word, u32 newKey)
{
    *word ^= gSaveBlock2Ptr->encryptionKey ^ newKey;
}

// Uses just the lower 16 bits of the keys.
void ApplyNewEncryptionKeyToHword(u16 *hWord, u32 newKey)
{
    *hWord ^= (u16)(gSaveBlock2Ptr->encryptionKey ^ newKey);
}

// Any further field encrypted with this key has to be added here, or it becomes unreadable at the
// next key change.
void ApplyNewEncryptionKeyToAllEncryptedData(u32 newKey)
{
    for (TrainerTower &tower : gSaveBlock1Ptr->trainerTower)
        ApplyNewEncryptionKeyToWord(&tower.bestTime, newKey);
    ApplyNewEncryptionKeyToGameStats(newKey);
    ApplyNewEncryptionKeyToBagItems_(newKey);
    ApplyNewEncryptionKeyToBerryPowder(newKey);
    ApplyNewEncryptionKeyToWord(&gSaveBlock1Ptr->money, newKey);
    ApplyNewEncryptionKeyToHword(&gSaveBlock1Ptr->coins, newKey);
}
