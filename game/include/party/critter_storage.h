// The boxed storage as the rest of the game reaches it: the saved record's
// accessors, the new-game reset, box searches and the party counts.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TOTAL_BOXES_COUNT 14
#define IN_BOX_COUNT 30
#define IN_BOX_COLUMNS 6   // position p is column p % 6, row p / 6

// Box wallpapers, in the game data's order.
#define WALLPAPER_FOREST 0
#define WALLPAPER_CITY 1
#define WALLPAPER_DESERT 2
#define WALLPAPER_SAVANNA 3
#define WALLPAPER_CRAG 4
#define WALLPAPER_VOLCANO 5
#define WALLPAPER_SNOW 6
#define WALLPAPER_CAVE 7
#define WALLPAPER_BEACH 8
#define WALLPAPER_SEAFLOOR 9
#define WALLPAPER_RIVER 10
#define WALLPAPER_SKY 11
#define WALLPAPER_STARS 12
#define WALLPAPER_CRITTERCENTER 13
#define WALLPAPER_TILES 14
#define WALLPAPER_SIMPLE 15
#define WALLPAPER_COUNT 16

// Modes of SeekToNextCritterInBox: forward or backward, skipping eggs or not.
#define SEEK_FORWARD_NO_EGGS 0
#define SEEK_FORWARD 1
#define SEEK_BACKWARD_NO_EGGS 2
#define SEEK_BACKWARD 3

// The box name's text, copied before each box's number at the reset (game
// data).
#define BOX_TEXT_CAPACITY 9   // chosen: a box name holds no more (8 characters and the end mark)
PC_ASSET_EXTERN(u8, gText_Box, BOX_TEXT_CAPACITY);

// --- The record ---
// Every accessor checks the box (0-13) and the position (0-29) first; out of
// range, getters answer 0 or null and setters change nothing.

// The box the storage screen opens on; a saved value above 13 reads as 0.
u8 StorageGetCurrentBox(void);
void SetCurrentBox(u8 boxId);
u32 GetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field);
u32 GetAndCopyBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field, void *dest);
void SetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field, const void *value);
u32 GetCurrentBoxCritterData(u8 boxPosition, s32 field, void *dest);
void SetCurrentBoxCritterData(u8 boxPosition, s32 field, const void *value);
void SetBoxCritterNickAt(u8 boxId, u8 boxPosition, const u8 *nick);
void SetBoxCritterAt(u8 boxId, u8 boxPosition, const BoxCritter *src);
void ZeroBoxCritterAt(u8 boxId, u8 boxPosition);
// The stored record made a party record (stats computed, status and mail
// cleared).
void BoxCritterAtToCritter(u8 boxId, u8 boxPosition, Critter *dest);
BoxCritter *GetBoxedCritterPtr(u8 boxId, u8 boxPosition);
// The box's 9-byte name; its last byte is always the end mark, so a saved
// name without one ends after 8 characters.
u8 *GetBoxNamePtr(u8 boxId);
// The box's wallpaper; a saved value above 15 reads as 0.
u8 GetBoxWallpaper(u8 boxId);
// Ignored for a wallpaper above 15.
void SetBoxWallpaper(u8 boxId, u8 wallpaperId);
// The new-game state: box 0 current, every position empty, names "<gText_Box>1"
// to "<gText_Box>14", wallpapers 0-3 in turn.
void ResetCritterStorageSystem(void);

// --- Searches and counts ---

u16 CountCrittersInBox(u8 boxId);
// The first empty position of the box; -1 when it is full or out of range.
s16 GetFirstFreeBoxSpot(u8 boxId);
// The next index from currentIndex, in the mode's direction and never past
// lastIndex (at most 29), whose record holds a creature (not an egg in the
// no-egg modes); -1 when there is none.
s16 SeekToNextCritterInBox(BoxCritter *boxCritters, s8 currentIndex, u8 lastIndex, u8 mode);
// Party slots holding a species, eggs included, wherever they lie.
u16 CountPartyCritters(void);
// Party slots holding a creature that is not an egg (a script special).
u16 CountPartyNonEggCritters(void);
// Party slots other than slotToIgnore holding a creature that is not an egg
// and has HP left.
u8 CountPartyAliveNonEggCrittersExcept(u8 slotToIgnore);
// The same, ignoring the slot in the low byte of gSpecialVar_0x8004 (a
// script special).
u16 CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot(void);
// Moves the filled party slots to the front in their order and zeroes the
// rest; the index of the first empty slot before the move, 0xFFFF when none
// was empty. The party count is left for the caller to recount.
u16 CompactPartySlots(void);
