// The party menu's field moves: the choice of a field-move option with its
// checks and refusals, the exit-area question of Teleport and Dig, the
// hand-over of a chosen move to the field, the Surf, Fly and Waterfall
// set-ups, the fly map's way back into the menu and the quest-log record of
// a used field move.
#pragma once
#include "gfx/task.h"
#include "vnt/types.h"

struct Critter;

// Field-move indexes (option 18 + index of the selection window).
#define FIELD_MOVE_FLASH 0
#define FIELD_MOVE_CUT 1
#define FIELD_MOVE_FLY 2
#define FIELD_MOVE_STRENGTH 3
#define FIELD_MOVE_SURF 4
#define FIELD_MOVE_ROCK_SMASH 5
#define FIELD_MOVE_WATERFALL 6
#define FIELD_MOVE_TELEPORT 7
#define FIELD_MOVE_DIG 8
#define FIELD_MOVE_SOFTBOILED 9
#define FIELD_MOVE_MILK_DRINK 10
#define FIELD_MOVE_SWEET_SCENT 11
#define FIELD_MOVE_INDEX_COUNT 12
#define FIELD_MOVE_LAST_BADGE_MOVE FIELD_MOVE_WATERFALL   // indexes 0-6 need badge 0x820 + index

// The move of field move 0 is fixed; the others come from the game data.
#define FIELD_MOVE_FLASH_MOVE_ID 148

// Prompt ids of the refusals.
#define PM_MSG_NOTHING_TO_CUT 7
#define PM_MSG_CANT_SURF_HERE 8
#define PM_MSG_ALREADY_SURFING 9
#define PM_MSG_CURRENT_TOO_FAST 10
#define PM_MSG_ENJOY_CYCLING 11
#define PM_MSG_ALREADY_IN_USE 12
#define PM_MSG_CANT_USE_HERE 13
#define PM_MSG_NOT_ENOUGH_HP 16

// The field effect the Waterfall action starts (Surf starts FLDEFF_USE_SURF).
#define FLDEFF_USE_WATERFALL 43

// The section recorded or read when a map does not exist.
#define FIELD_MOVE_NO_SECTION 0xFF

// Capacity of the field-move texts below (chosen).
#define FIELD_MOVE_TEXT_CAPACITY 128

// --- Game data ---
#include "pc_asset.h"
PC_ASSET_EXTERN(u8, gText_CantUseUntilNewBadge, FIELD_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ReturnToHealingSpot, FIELD_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EscapeFromHereAndReturnTo, FIELD_MOVE_TEXT_CAPACITY);

// --- The field-move table ---
struct FieldMoveCursorCallback
{
    bool8 (*fieldMoveFunc)(void);   // null: the option does nothing
    u8 msgId;                       // the refusal prompt
};
extern FieldMoveCursorCallback sFieldMoveCursorCallbacks[FIELD_MOVE_INDEX_COUNT];

// The move id of a field move: 148 for index 0, the game data's entry for
// the others, 0 (no move) past the table.
u16 GetFieldMoveMoveId(u8 fieldMove);

// --- Choosing a field move ---
void CursorCB_FieldMove(u8 taskId);
void Task_CancelAfterAorBPress(u8 taskId);
void DisplayCantUseFlashMessage(void);
void DisplayCantUseSurfMessage(void);
void DisplayFieldMoveExitAreaMessage(u8 taskId);
void Task_FieldMoveExitAreaYesNo(u8 taskId);
void Task_HandleFieldMoveExitAreaYesNoInput(u8 taskId);

// --- Hand-over to the field ---
// The chosen move's field action, run once the field has faded back in.
extern void (*gPostMenuFieldCallback)(void);
// The rebuilt field's first callback: fades in and starts the wait task.
bool8 FieldCallback_PrepareFadeInFromMenu(void);
// Waits for the fade-in, puts the chosen creature's species into field
// effect argument 0 and runs gPostMenuFieldCallback.
void Task_FieldMoveWaitForFade(u8 taskId);
// The species of the menu's selected slot; 0 for a slot outside the party.
u16 GetFieldMoveCritterSpecies(void);

// --- Surf, Fly and Waterfall ---
bool8 SetUpFieldMove_Surf(void);
bool8 SetUpFieldMove_Fly(void);
bool8 SetUpFieldMove_Waterfall(void);
void FieldCallback_Surf(void);
void FieldCallback_Waterfall(void);

// --- The fly map's side ---
// Backing out of the fly map reopens the field party menu, cursor kept.
void CB2_ReturnToPartyMenuFromFlyMap(void);
// Records the fly move to a destination (map group and number) for the
// menu's selected creature.
void SetUsedFlyQuestLogEvent(const s8 *destination);

// --- Quest log ---
// Records a used field move: the creature's species (or egg), the index and
// the section its rule gives (Teleport the last heal location's map, Dig the
// current map, every other move 0xFF).
void SetUsedFieldMoveQuestLogEvent(Critter *critter, u8 fieldMove);
// The region-map section of a map; 0xFF for a map that does not exist.
u8 GetFieldMoveMapSection(s8 mapGroup, s8 mapNum);
