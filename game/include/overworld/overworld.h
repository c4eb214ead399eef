// The overworld, as the host and the other subsystems see it.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// The field's main callback.
void CB2_Overworld(void);
// True while the field is showing (callback2 is the overworld's).
bool8 PcFieldIsOnScreen(void);
// True in a cable-club room while keys are exchanged over the link.
bool8 Overworld_SendKeysToLinkIsRunning(void);
bool8 Overworld_RecvKeysFromLinkIsRunning(void);
// The region-map section of the map the player stands on.
u8 GetCurrentRegionMapSectionId(void);
// True while the field runs in lock-step with a cable-club or union-room
// link (main callback 1 is the link-state update).
bool8 IsUpdateLinkStateCBActive(void);
// In a link room: more than 2 entries wait in the link receive queue.
bool8 Overworld_LinkRecvQueueLengthMoreThan2(void);
// Test hooks for the two link checks above, which answer FALSE until the
// field's link rooms are built.
void SetOverworldLinkStateForTest(bool8 linkStateCBActive, bool8 recvQueueMoreThan2);
// The letter 0-27 of the letter-form species (201) from a personality:
// the low two bits of each byte, byte 3's on top, modulo 28.
u8 GetGlyphetLetterByPersonalityLoByte(u32 personality);

#define GAME_STAT_COUNT_USED 52
#define GAME_STAT_MAX 0xFFFFFF

// The live objects of the current map.
extern ObjectEvent gObjectEvents[OBJECT_EVENTS_COUNT];

// Game statistics are stored combined with the save key; ids above 51 read
// 0 and change nothing.
u32 GetGameStat(u8 index);
void IncrementGameStat(u8 index);
void ApplyNewEncryptionKeyToGameStats(u32 newKey);
// Stores the map around the player in SaveBlock2's map view.
void SaveMapView(void);
void SetContinueGameWarpToDynamicWarp(void);

// Nonzero while a map load must not change the music (1 stop the map music,
// 2 keep the current song); sound effects stay silent meanwhile.
extern u8 gDisableMapMusicChangeOnMapLoad;
