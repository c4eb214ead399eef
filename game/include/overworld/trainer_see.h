// Trainer sight and approach, and the emote icons over objects.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// Trainer kinds (ObjectEvent.trainerType).
#define TRAINER_TYPE_NORMAL 1
#define TRAINER_TYPE_SEE_ALL_DIRECTIONS 3

// The emote icons over an object (arguments 0-2: local id, map number, map
// group); each answers 0. Without a free sprite the id leaves the list.
u32 FldEff_ExclamationMarkIcon1(void);
u32 FldEff_DoubleExclMarkIcon(void);
u32 FldEff_XIcon(void);
u32 FldEff_SmileyFaceIcon(void);
u32 FldEff_QuestionMarkIcon(void);

// After a step: the first active trainer (lowest slot) that sees the
// player gets its battle set up and starts its approach; TRUE then. Each
// check is also reported to the field's call recorder.
bool8 CheckForTrainersWantingBattle(void);
bool8 CheckTrainer(u8 objectEventId);
// Tiles between a trainer and the player when it sees them, 0 otherwise.
u8 GetTrainerApproachDistance(ObjectEvent *trainerObj);
u8 CheckPathBetweenTrainerAndPlayer(ObjectEvent *trainerObj, u8 approachDistance, u8 direction);
// Creates the approach task, waiting until the battle script ends it.
void TrainerApproachPlayer(ObjectEvent *trainerObj, u8 range);
// Continues the waiting approach; the follow-up runs once both stand.
void StartTrainerApproachWithFollowupTask(void (*followupFunc)(u8 taskId));
// A special: continues the approach, then resumes the waiting script.
u16 EndTrainerApproach(void);
void Task_DestroyTrainerApproachTask(u8 taskId);

// Hands a buried trainer's reveal over to the approach's ash steps.
void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent);
