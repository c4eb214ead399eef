// The storage screen's hand cursor: areas, glides and hand animations, the
// single-creature moves (grab, place, shift, deposit, release), the release
// check, the carried creature across other screens and the displayed
// creature's data.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define CURSOR_AREA_IN_BOX 0
#define CURSOR_AREA_IN_PARTY 1
#define CURSOR_AREA_BOX_TITLE 2
#define CURSOR_AREA_BUTTONS 3

#define PARTY_CLOSE_BUTTON 6   // party area position of the panel's close button
#define BOX_ID_PARTY 14        // box id that means the party in the moves

#define CURSOR_ANIM_BOUNCE 0
#define CURSOR_ANIM_STILL 1
#define CURSOR_ANIM_OPEN 2
#define CURSOR_ANIM_FIST 3
#define CURSOR_ANIM_COUNT 4
#define CURSOR_ANIM_CMD_CAPACITY 8   // chosen: commands of each hand animation in the game data

#define CHANGE_GRAB 0
#define CHANGE_PLACE 1
#define CHANGE_SHIFT 2

#define MODE_PARTY 0
#define MODE_BOX 1
#define MODE_MOVE 2

#define RELEASE_CRITTER_NOT_ALLOWED 0
#define RELEASE_CRITTER_ALLOWED 1
#define RELEASE_CRITTER_UNDETERMINED -1

#define GFXTAG_HAND_CURSOR 0
#define GFXTAG_CURSOR_SHADOW 1
#define PALTAG_MISC_1 56007
#define PALTAG_MISC_2 56010

#define HAND_CURSOR_TILES_SIZE 2048
#define HAND_CURSOR_SHADOW_TILES_SIZE 128

// Game data of the hand and its shadow.
PC_ASSET_EXTERN(u8, sHandCursorTiles, HAND_CURSOR_TILES_SIZE);
PC_ASSET_EXTERN(u8, sHandCursorShadowTiles, HAND_CURSOR_SHADOW_TILES_SIZE);
PC_ASSET_EXTERN(u16, sCritterStorageMisc1Pal, 16);
PC_ASSET_EXTERN(OamData, sOamData_HandCursor, 1);
PC_ASSET_EXTERN(OamData, sOamData_HandCursorShadow, 1);
PC_ASSET_EXTERN(AnimCmd, sAnims_HandCursor, CURSOR_ANIM_COUNT *CURSOR_ANIM_CMD_CAPACITY);

// File-level state kept while the screen is rebuilt.
extern Critter sCritterBeingCarried;
extern u8 sCursorArea;
extern s8 sCursorPosition;
extern bool8 sIsCritterBeingMoved;
extern u8 sMovingCritterOrigBoxId;
extern u8 sMovingCritterOrigBoxPos;
extern bool8 sInMultiMoveMode;
extern u8 sSavedCursorPosition;

// --- Cursor ---
void InitCursor(void);
void InitCursorOnReopen(void);
void CreateCursorSprites(void);
void SetCursorPosition(u8 newCursorArea, u8 newCursorPosition);
void SetCursorBoxPosition(u8 cursorBoxPosition);
void SetCursorInParty(void);
// TRUE while the glide runs.
bool8 UpdateCursorPos(void);
void ClearSavedCursorPos(void);
void SaveCursorPos(void);
u8 GetSavedCursorPos(void);
void StartCursorAnim(u8 animNum);
void SetCursorPriorityTo1(void);
void ToggleCursorMultiMoveMode(void);
bool8 IsCritterBeingMoved(void);
bool8 IsCursorOnBoxTitle(void);
bool8 IsCursorOnCloseBox(void);
bool8 IsCursorInBox(void);
u8 GetBoxCursorPosition(void);
void GetCursorBoxColumnAndRow(u8 *column, u8 *row);
u8 GetMovingCritterOriginalBoxId(void);
u16 GetSpeciesAtCursorPosition(void);
void TryHideItemAtCursor(void);
void TryShowItemAtCursor(void);

// --- Moves ---
void InitCritterPlaceChange(u8 type);
void InitMultiCritterPlaceChange(bool8 up);
// TRUE while the chosen hand animation runs.
bool8 DoCritterPlaceChange(void);
void MoveCritter(void);
void PlaceCritter(void);
void SetMovedCritterData(u8 boxId, u8 position);
void SetPlacedCritterData(u8 boxId, u8 position);
void SetShiftedCritterData(u8 boxId, u8 position);
void PurgeCritterOrBoxCritter(u8 boxId, u8 position);
// TRUE when the carried creature (or the party creature under the cursor)
// went into the box; FALSE when the box is full.
bool8 TryStorePartyCritterInBox(u8 boxId);
void ResetSelectionAfterDeposit(void);
void InitReleaseCritter(void);
bool8 TryHideReleaseCritter(void);
void ReleaseCritter(void);
void TrySetCursorFistAnim(void);
void InitCanReleaseCritterVars(void);
// The release status once resolved, -1 before.
s8 RunCanReleaseCritter(void);
// TRUE refuses: the action would take the party's last creature able to
// battle.
bool8 CanMovePartyCritter(void);
bool8 CanShiftCritter(void);

// --- Carried creature across screens ---
void SaveMovingCritter(void);
void LoadSavedMovingCritter(void);
void InitSummaryScreenData(void);
void SetSelectionAfterSummaryScreen(void);

// --- Displayed creature ---
void SetDisplayCritterData(void *critter, u8 mode);
void TrySetDisplayCritterData(void);
void DoTrySetDisplayCritterData(void);
void ReshowDisplayCritter(void);
void SetCritterMarkings(u8 markings);
