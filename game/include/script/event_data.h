// Event flags, event variables and the special variables of the script
// engine, with the quest log's hooks on saved ones.
#pragma once
#include "constants/flags.h"
#include "constants/vars.h"
#include "vnt/types.h"

#define SPECIAL_VARS_START 0x8000
#define SPECIAL_VARS_COUNT 21   // 0x8000-0x8014

extern u16 gSpecialVar_0x8000;
extern u16 gSpecialVar_0x8001;
extern u16 gSpecialVar_0x8002;
extern u16 gSpecialVar_0x8003;
extern u16 gSpecialVar_0x8004;
extern u16 gSpecialVar_0x8005;
extern u16 gSpecialVar_0x8006;
extern u16 gSpecialVar_0x8007;
extern u16 gSpecialVar_0x8008;
extern u16 gSpecialVar_0x8009;
extern u16 gSpecialVar_0x800A;
extern u16 gSpecialVar_0x800B;
extern u16 gSpecialVar_Facing;
extern u16 gSpecialVar_Result;
extern u16 gSpecialVar_ItemId;
extern u16 gSpecialVar_LastTalked;
extern u16 gSpecialVar_CritterBoxId;
extern u16 gSpecialVar_CritterBoxPos;
extern u16 gSpecialVar_TextColor;
extern u16 gSpecialVar_PrevTextColor;
extern u16 gSpecialVar_0x8014;
// The special variables in id order (entry id - 0x8000).
extern u16 *const gSpecialVars[SPECIAL_VARS_COUNT];

// The last saved flag number, or variable id - 0x4000, the quest log logged.
extern u16 gLastQuestLogStoredFlagOrVarIdx;
// The quest log's record hooks (null while it has none): the replayed value
// of a flag byte or variable (null when the scene holds none), and the logging
// of a current value before it may change.
extern const u16 *(*gQuestLogGetFlagOrVarPtrHook)(bool8 isFlag, u16 idx);
extern void (*gQuestLogSetFlagOrVarHook)(bool8 isFlag, u16 idx, u16 value);

// Zeroes the saved flags and variables and the special flags (a new game).
void InitEventData(void);
// Clears the temporary flags 0x00-0x1F and variables 0x4000-0x400F and the
// field states 0x803, 0x804, 0x805, 0x807 and 0x842 (every map change).
void ClearTempFieldEventData(void);
// Clears the special flags (a new game).
void ClearSpecialFlags(void);
void ResetSpecialVars(void);

// The byte holding a flag: saved flags 0x001-0x8FF (through the quest log's
// filter) and special flags 0x4000-0x407F; null for any other number.
u8 *GetFlagAddr(u16 id);
void FlagSet(u16 id);
void FlagClear(u16 id);
bool8 FlagGet(u16 id);
// The storage of a variable: saved 0x4000-0x40FF (through the quest log's
// filter) and special 0x8000-0x8014; null for any other id.
u16 *GetVarPointer(u16 id);
// The variable's value, or the id itself when it names no variable.
u16 VarGet(u16 id);
// FALSE (nothing written) when the id names no variable.
bool8 VarSet(u16 id, u16 value);
// The graphics id of variable-graphics object n (0-15); 0 for any other n.
u16 VarGetObjectEventGraphicsId(u8 n);
bool8 IsFlagOrVarStoredInQuestLog(u16 idx, bool8 isVar);

void EnableNationalCritterdex(void);
void DisableNationalCritterdex(void);
bool8 IsNationalCritterdexEnabled(void);
void EnableNationalCritterdex_PLMO(void);
void DisableNationalCritterdex_PLMO(void);
bool8 IsNationalCritterdexEnabled_PLMO(void);

void EnableMysteryGift(void);
void DisableMysteryGift(void);
bool8 IsMysteryGiftEnabled(void);
void ClearMysteryGiftFlags(void);
void ClearMysteryGiftVars(void);

void EnableResetRTC(void);
void DisableResetRTC(void);
bool8 CanResetRTC(void);

void SetPCBoxToSendCritter(u8 boxId);
u16 GetPCBoxToSendCritter(void);
