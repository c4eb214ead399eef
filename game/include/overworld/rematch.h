// Trainer rematches through the rematch device: its charge and window step
// counters, the rematch table and levels, the device's field sequence with
// the trainers' answers, and the queries of the trainer battle code and the
// scripts.
#pragma once
#include "field/event_objects.h"
#include "gfx/task.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define REMATCH_TABLE_ROWS 221
#define REMATCH_COLUMNS 6
#define REMATCH_SKIP 0xFFFF
#define REMATCH_LEVELS 100
#define RO_ROVUZE_TRAINERS 16
#define RO_ROVUZE_CHARGED 100
#define RO_ROVUZE_NO_TRAINER 0xFF
#define MOVEMENT_SCRIPT_CAPACITY 16
#define RO_ROVUZE_TEXT_CAPACITY 128

struct RematchData
{
    u16 trainerIdxs[REMATCH_COLUMNS];   // 0xFFFF: skipped; 0 ends the row
    u16 mapGroup;
    u16 mapNum;
};
static_assert(sizeof(RematchData) == 16);

struct RoRovuzeTrainerInfo
{
    const u8 *script;
    u16 trainerIdx;
    u8 localId;   // 0xFF ends the list
    u8 objectEventId;
    s16 xCoord;
    s16 yCoord;
    u8 graphicsId;
};

struct RoRovuzeStruct
{
    RoRovuzeTrainerInfo trainerInfo[RO_ROVUZE_TRAINERS];
    u16 trainerIdxArray[RO_ROVUZE_TRAINERS];
    u8 runningBehaviourEtcArray[RO_ROVUZE_TRAINERS];
    u8 numRematchableTrainers;
    u8 trainerHasNotYetBeenFought : 1;
    u8 trainerDoesNotWantRematch : 1;
    u8 trainerWantsRematch : 1;
    u8 responseCode : 5;
};

PC_ASSET_EXTERN(RematchData, sRematches, REMATCH_TABLE_ROWS);
PC_ASSET_EXTERN(u8, sMovementScript_Wait48, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, sMovementScript_TrainerUnfought, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, sMovementScript_TrainerNoRematch, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, sMovementScript_TrainerRematch, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, RORovuze_Text_BatteryNotChargedNeedXSteps, RO_ROVUZE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, RORovuze_Text_NoTrainersWithinRange, RO_ROVUZE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, RORovuze_Text_TrainersNotReady, RO_ROVUZE_TEXT_CAPACITY);

// The device's state for one use (on the game heap), null between uses.
extern RoRovuzeStruct *sRoRovuze;

// Per step: charges the device and closes the rematch window after 100
// steps; TRUE on the step that completes the charge.
bool8 UpdateRoRovuzeStepCounter(void);
void MapResetTrainerRematches(u16 mapGroup, u16 mapNum);
void Task_RoRovuze_0(u8 taskId);
void Task_RoRovuze_1(u8 taskId);
void Task_RoRovuze_2(u8 taskId);
void Task_RoRovuze_3(u8 taskId);
u8 CanUseRoRovuze(void);

// Specials.
u16 RoRovuzeFreezeObjectsAfterChargeComplete(void);
u16 RoRovuzeResetObjectMovementAfterChargeComplete(void);
u16 ShouldTryRematchBattle(void);
u16 IsTrainerReadyForRematch(void);

// For the trainer battle code.
u16 GetRematchTrainerId(u16 trainerId);
void ClearRematchStateByTrainerId(void);
void ClearRematchStateOfLastTalked(void);

void RoRovuzeResetInBagStepCounter(void);
void RoRovuzeSetStepCounterInBagFull(void);
void RoRovuzeResetChargingStepCounter(void);
void RoRovuzeSetStepCounterFullyCharged(void);
void ClearAllTrainerRematchStates(void);
bool8 IsThisTrainerRematchable(u32 localId);
s32 GetRematchIdx(const RematchData *table, u16 trainerId);
s32 LookupRoRovuzeOpponentInArray(const RematchData *table, u16 trainerId);
bool8 ObjectEventIdIsSane(u8 objectEventId);
u8 GetRandomFaceDirectionMovementType(void);
u16 GetTrainerFlagFromScript(const u8 *script);
void StartTrainerObjectMovementScript(RoRovuzeTrainerInfo *info, const u8 *script);
u8 GetNextAvailableRematchTrainer(const RematchData *table, u16 trainerId, u8 *rowOut);
u8 GetRematchableTrainerLocalId(void);
bool8 IsTrainerVisibleOnScreen(const RoRovuzeTrainerInfo *info);
u8 GetRoRovuzeResponseInArea(const RematchData *table);
u8 GetCurRoRovuzeResponse(s32 index, u16 trainerId);
u8 GetRunningBehaviorFromGraphicsId(u8 graphicsId);
void StartAllRespondantIdleMovements(void);
void GatherNearbyTrainerInfo(void);
void Task_ResetObjectsRematchWantedState(u8 taskId);
// The rematch level of a local id; ids past the 100 stored read 0.
u8 GetTrainerRematchLevel(u32 localId);
