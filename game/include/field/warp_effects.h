// Warp movement effects: flying, falling through a hole, the escalator, the
// waterfall climb, diving, the ash gym's warp tiles, the escape rope and the
// teleport, each a task that moves the player out of one map and, through a
// field callback, into the next.
#pragma once
#include "field/field_effect.h"
#include "vnt/types.h"

struct ObjectEvent;

void ReturnToFieldFromFlyMapSelect(void);
void FieldCallback_UseFly(void);
void FieldCallback_FlyIntoMap(void);
void Task_UseFly(u8 taskId);
void Task_FlyIntoMap(u8 taskId);

void FieldCB_FallWarpExit(void);
void Task_FallWarpFieldEffect(u8 taskId);

void StartEscalatorWarp(u8 metatileBehavior, u8 priority);
void FieldCB_EscalatorWarpIn(void);
void Task_EscalatorWarpOut(u8 taskId);
void Task_EscalatorWarpInFieldEffect(u8 taskId);
void Escalator_AnimatePlayerGoingDown(u8 taskId);
void Escalator_AnimatePlayerGoingUp(u8 taskId);
void Escalator_BeginFadeOutToNewMap(void);
void Escalator_TransitionToWarpInEffect(void);

void Task_UseWaterfall(u8 taskId);
void Task_UseDive(u8 taskId);

void StartCinderhollowGymB1FWarp(u8 priority);
void StartCinderhollowGym1FWarp(u8 priority);
void FieldCB_CinderhollowGymB1FWarpExit(void);

void StartEscapeRopeFieldEffect(void);
void FieldCallback_EscapeRopeExit(void);
void Task_EscapeRopeWarpOut(u8 taskId);
void Task_EscapeRopeWarpIn(u8 taskId);

u8 CreateTeleportFieldEffectTask(void);
void FieldCallback_TeleportIn(void);
void Task_DoTeleportFieldEffect(u8 taskId);
void Task_DoTeleportInFieldEffect(u8 taskId);

// The spin: the facing direction after this frame.
u8 SpinObjectEvent(ObjectEvent *objectEvent, s16 *spinDelay, s16 *numTurns);
// TRUE while the slide goes on.
bool8 WarpOutObjectEventUpwards(ObjectEvent *objectEvent, s16 *state, s16 *offsetY);
bool8 WarpInObjectEventDownwards(ObjectEvent *objectEvent, s16 *state, s16 *offsetY, s16 *priority,
                                 s16 *subpriority, s16 *subspriteMode);
