// The front end's game-state resets: the boot-time reset of menu and party
// globals, the default options, the trainer id, and a new game's data.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// TRUE from a new game's set-up until its first save.
extern bool8 gDifferentSaveFile;

// The script that sets up the map flags of a new game (game data; capacity
// chosen: a list of flag commands with its end).
#define EVENT_SCRIPT_RESET_ALL_MAP_FLAGS_SIZE 512
PC_ASSET_EXTERN(u8, EventScript_ResetAllMapFlags, EVENT_SCRIPT_RESET_ALL_MAP_FLAGS_SIZE);

// Resets the menu, party and related globals before a save is loaded.
void ResetMenuAndCritterGlobals(void);
// Clears SaveBlock2 and sets the default options.
void Sav2_ClearSetDefault(void);
// The default options alone; the four bits above them keep their value.
void SetDefaultOptions(void);

// The trainer id of a new game: a random upper half over the value the
// title screen generated.
void InitPlayerTrainerId(void);
void SetTrainerId(u32 trainerId, u8 *dst);
void CopyTrainerId(u8 *dst, const u8 *src);

void ClearCritterdexFlags(void);
void ClearBattleTower(void);
// Sets the warp to the start room and warps into it.
void WarpToPlayersRoom(void);
void ResetMiniGamesResults(void);

// Turns the save blocks into a brand-new game, keeping the rival's name and
// the fields of SaveBlock2 the new-game speech set.
void NewGameInitData(void);
