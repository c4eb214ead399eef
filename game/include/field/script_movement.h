// Script movement and object locks: movement scripts played on up to 16
// objects at once, freezing and unfreezing objects, and the locks and
// releases of event scripts that wait for the player (and the character the
// player talks to) to stand still.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

#define MOVEMENT_SCRIPT_END 0xFE
#define MOVEMENT_SCRIPT_SLOTS 16

// --- Movement scripts ---

// Starts the script (action ids ended by 0xFE) on the object; TRUE when not
// started: no such object, its previous script still runs, or all slots are
// taken. The script lies in the game image or the emulated memory (game
// data, a script's operand, a script in code) and is read only inside the
// place that holds it; a read past it, or a byte that is no action id, ends
// the script as 0xFE does. A null script ends at once.
bool8 ScriptMovement_StartObjectMovementScript(u8 localId, u8 mapNum, u8 mapGroup, const u8 *script);
// TRUE when the object, the task or the object's slot does not exist, or
// its script has ended.
bool8 ScriptMovement_IsObjectMovementFinished(u8 localId, u8 mapNum, u8 mapGroup);
// Unfreezes the objects of every used slot and ends the task.
void ScriptMovement_UnfreezeObjectEvents(void);
// The task function.
void ScriptMovement_MoveObjects(u8 taskId);

// --- Freezing ---

// TRUE without change when the object runs a held movement or is already
// frozen; otherwise freezes it (its sprite's animations paused) and FALSE.
bool8 FreezeObjectEvent(ObjectEvent *objectEvent);
void FreezeObjectEvents(void);
void FreezeObjectEventsExceptOne(u8 objectEventId);
void UnfreezeObjectEvent(ObjectEvent *objectEvent);
void UnfreezeObjectEvents(void);

// --- Locks and releases ---

bool8 walkrun_is_standing_still(void);
void FreezeObjects_WaitForPlayer(void);
void Task_WaitPlayerStopMoving(u8 taskId);
bool8 IsFreezePlayerFinished(void);
void FreezeObjects_WaitForPlayerAndSelected(void);
void Task_WaitPlayerAndTargetNPCStopMoving(u8 taskId);
bool8 IsFreezeSelectedObjectAndPlayerFinished(void);
void ClearPlayerHeldMovementAndUnfreezeObjectEvents(void);
void UnionRoom_UnlockPlayerAndChatPartner(void);
void Script_FacePlayer(void);
void Script_ClearHeldMovement(void);
