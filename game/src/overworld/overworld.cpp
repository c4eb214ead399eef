// The overworld. Not built yet: its main callback does nothing, no
// cable-club room exchanges keys (the link checks answer what a test set,
// FALSE otherwise), and no map is loaded: the player stands in
// section 0 and there is no map view to store. The game statistics and warps
// of the save block are kept here. Its first callback will carry out the
// command line's sound-effect request through PlayRequestedSE (sound.h),
// which checks the number against the song table before narrowing it.
#include "overworld/overworld.h"

#include "system/save_placement.h"
#include "system/main.h"

ObjectEvent gObjectEvents[OBJECT_EVENTS_COUNT];
u8 gDisableMapMusicChangeOnMapLoad;

void CB2_Overworld(void)
{
}

bool8 PcFieldIsOnScreen(void)
{
    return gMain.callback2 == CB2_Overworld;
}

bool8 Overworld_SendKeysToLinkIsRunning(void)
{
    return FALSE;
}

bool8 Overworld_RecvKeysFromLinkIsRunning(void)
{
    return FALSE;
}

u8 GetCurrentRegionMapSectionId(void)
{
    return 0;
}

static bool8 sLinkStateCBActive;
static bool8 sLinkRecvQueueMoreThan2;

bool8 IsUpdateLinkStateCBActive(void)
{
    return sLinkStateCBActive;
}

bool8 Overworld_LinkRecvQueueLengthMoreThan2(void)
{
    return sLinkRecvQueueMoreThan2;
}

void SetOverworldLinkStateForTest(bool8 linkStateCBActive, bool8 recvQueueMoreThan2)
{
    sLinkStateCBActive = linkStateCBActive;
    sLinkRecvQueueMoreThan2 = recvQueueMoreThan2;
}

u8 GetGlyphetLetterByPersonalityLoByte(u32 personality)
{
    u32 letter = (((personality >> 24) & 3) << 6) | (((personality >> 16) & 3) << 4) |
                 (((personality >> 8) & 3) << 2) | (personality & 3);
    return letter % 28;
}

u32 GetGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return 0;
    return gSaveBlock1Ptr->gameStats[index] ^ gSaveBlock2Ptr->encryptionKey;
}

void IncrementGameStat(u8 index)
{
    if (index >= GAME_STAT_COUNT_USED)
        return;
    u32 value = GetGameStat(index);
    if (value < GAME_STAT_MAX)
        value++;
    gSaveBlock1Ptr->gameStats[index] = value ^ gSaveBlock2Ptr->encryptionKey;
}

void ApplyNewEncryptionKeyToGameStats(u32 newKey)
{
    for (u32 &stat : gSaveBlock1Ptr->gameStats)
        ApplyNewEncryptionKeyToWord(&stat, newKey);
}

void SaveMapView(void)
{
}

void SetContinueGameWarpToDynamicWarp(void)
{
    gSaveBlock1Ptr->continueGameWarp = gSaveBlock1Ptr->dynamicWarp;
}
