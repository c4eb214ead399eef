// Warp transitions: the fades chosen by map types, the departures that leave
// a map (doors, stairs, the teleport spin, link rooms), the arrival callbacks
// a map load runs, and the callbacks that bring a screen back to the field
// and resume a paused script.
#pragma once
#include "vnt/types.h"

// --- Fades ---

// Fade-in by the map types of the last warp and the current map: white on
// an exit, else black; the palette is filled with the colour first.
void WarpFadeInScreen(void);
void WarpFadeInScreenWithDelay(void);
// Black fade-in when the player does not move, else WarpFadeInScreen.
void ExitWarpFadeInScreen(bool8 playerNotMoving);
void FadeInFromBlack(void);
void WarpFadeOutScreen(void);
void WarpFadeOutScreenWithDelay(void);
void palette_bg_faded_fill_black(void);
void palette_bg_faded_fill_white(void);
// The arrival fade has ended (the weather's fade-in and any forest preview).
bool8 FieldFadeTransitionBackgroundEffectIsFinished(void);
// TRUE while the palette fade still runs.
bool8 WaitWarpFadeOutScreen(void);
void SetPlayerVisibility(bool8 visible);

// --- Departures ---

void DoWarp(void);
void DoDoorWarp(void);
void DoStairWarp(u16 metatileBehavior, u16 delay);
void DoTeleportWarp(void);
void DoUnionRoomWarp(void);
void DoTeleport2Warp(void);
void DoPortholeWarp(void);
void DoEscalatorWarp(u8 metatileBehavior);
void DoCinderhollowGymB1FWarp(void);
void DoCinderhollowGym1FWarp(void);
// Specials: each answers 0.
u16 DoDiveWarp(void);
u16 DoFallWarp(void);
u16 DoCableClubWarp(void);
u16 ReturnFromLinkRoom(void);

// --- Arrivals and returns (field callbacks) ---

void FieldCB_DefaultWarpExit(void);
void FieldCB_WarpExitFadeFromBlack(void);
void FieldCB_TeleportWarpIn(void);
void FieldCB_ContinueScript(void);
void FieldCB_ContinueScriptHandleMusic(void);
void FieldCB_ContinueScriptUnionRoom(void);
void FieldCB_ReturnToFieldCableLink(void);
void FieldCB_ReturnToFieldWirelessLink(void);
void FieldCB_SafariZoneRanOutOfBalls(void);
bool8 FieldCB_ReturnToFieldOpenStartMenu(void);
void FadeTransition_FadeInOnReturnToStartMenu(void);
void SetUpWarpExitTask(bool8 playerNotMoving);

// --- Tasks ---

void Task_ExitDoor(u8 taskId);
void Task_ExitNonAnimDoor(u8 taskId);
void Task_ExitNonDoor(u8 taskId);
void Task_ExitStairs(u8 taskId);
void Task_TeleportWarpIn(u8 taskId);
void Task_Teleport2Warp(u8 taskId);
void Task_TeleportWarp(u8 taskId);
void Task_DoorWarp(u8 taskId);
void Task_StairWarp(u8 taskId);
void Task_CableClubWarp(u8 taskId);
void Task_ReturnFromLinkRoomWarp(u8 taskId);
void Task_ContinueScript(u8 taskId);
void Task_ContinueScriptUnionRoom(u8 taskId);
void Task_ReturnToFieldCableLink(u8 taskId);
void Task_ReturnToFieldRecordMixing(u8 taskId);
void Task_SafariZoneRanOutOfBalls(u8 taskId);
void Task_WaitFadeAndCreateStartMenuTask(u8 taskId);

// --- Stairs ---

// Speed of a stair walk in 1/32 pixel per frame; (0, 0) for no stairs.
void GetStairsMovementDirection(u8 metatileBehavior, s16 *speedX, s16 *speedY);
void UpdateStairsMovement(s16 speedX, s16 speedY, s16 *offsetX, s16 *offsetY, s16 *timer);
void ForceStairsMovement(u16 metatileBehavior, s16 *speedX, s16 *speedY);
void ExitStairsMovement(s16 *speedX, s16 *speedY, s16 *offsetX, s16 *offsetY, s16 *timer);
// TRUE while the arrival walk-out of the stairs goes on.
bool8 WaitStairExitMovementFinished(s16 *speedX, s16 *speedY, s16 *offsetX, s16 *offsetY, s16 *timer);
