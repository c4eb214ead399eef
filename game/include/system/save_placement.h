// Where the save blocks sit, the copies between the live game state and the
// save blocks, the temporary bag copy and re-keying of values stored
// combined with the per-save key.
#pragma once
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define SAVE_BLOCK_OFFSET_MASK 0x7C

struct LoadedSaveData
{
    ItemSlot items[BAG_ITEMS_COUNT];
    ItemSlot keyItems[BAG_KEYITEMS_COUNT];
    ItemSlot critterBalls[BAG_CRITTERBALLS_COUNT];
    ItemSlot TMsHMs[BAG_TMHM_COUNT];
    ItemSlot berries[BAG_BERRIES_COUNT];
    Mail mail[MAIL_COUNT];
};

extern bool32 gFlashMemoryPresent;
extern LoadedSaveData gLoadedSaveData;
extern u32 gLastEncryptionKey;

void CheckForFlashMemory(void);
void ClearSav2(void);
void ClearSav1(void);
void SetSaveBlocksPointers(void);
void MoveSaveBlocks_ResetHeap(void);
bool32 UseContinueGameWarp(void);
void SetContinueGameWarpStatus(void);
void ClearContinueGameWarpStatus(void);
void ClearContinueGameWarpStatus2(void);
void SetContinueGameWarpStatusToDynamicWarp(void);
void SaveSerializedGame(void);
void LoadSerializedGame(void);
void SavePlayerParty(void);
void LoadPlayerParty(void);
void LoadPlayerBag(void);
void SavePlayerBag(void);
void ApplyNewEncryptionKeyToWord(u32 *word, u32 newKey);
void ApplyNewEncryptionKeyToHword(u16 *hWord, u32 newKey);
void ApplyNewEncryptionKeyToAllEncryptedData(u32 newKey);
