// Warp transitions and the field callbacks that play an arrival.
#pragma once
#include "vnt/types.h"

void DoWarp(void);
void FieldCB_DefaultWarpExit(void);
void FieldCB_WarpExitFadeFromBlack(void);
void FieldCB_RushInjuredCritterToCenter(void);
void FieldCB_ContinueScript(void);
void FieldCB_ContinueScriptHandleMusic(void);
bool8 FieldCB_ReturnToFieldOpenStartMenu(void);

// Specials not built yet: each records its call and answers 0.
u16 DoCableClubWarp(void);
u16 ReturnFromLinkRoom(void);
u16 DoDiveWarp(void);
u16 DoFallWarp(void);

// Warp departures from tiles. Not built yet: each records its call.
void DoDoorWarp(void);
void DoStairWarp(u16 metatileBehavior, u16 delay);
void DoEscalatorWarp(u8 metatileBehavior);
void DoCinderhollowGymB1FWarp(void);
void DoCinderhollowGym1FWarp(void);
void DoTeleportWarp(void);
void DoUnionRoomWarp(void);
// The arguments of the last DoStairWarp.
void GetStairWarpArgsForTest(u16 *metatileBehavior, u16 *delay);
// Fades the screen out before a warp.
void WarpFadeOutScreen(void);
