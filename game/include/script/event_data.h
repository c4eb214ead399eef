// Event flags, variables and the special variables of the script engine.
#pragma once
#include "constants/flags.h"
#include "constants/vars.h"
#include "vnt/types.h"

extern u16 gSpecialVar_0x8004;
extern u16 gSpecialVar_0x8005;
extern u16 gSpecialVar_0x8006;
extern u16 gSpecialVar_Result;
extern u16 gSpecialVar_CritterBoxId;
extern u16 gSpecialVar_CritterBoxPos;

// Saved flags 0x001-0x8FF and special flags 0x4000-0x407F; flag 0 and other
// ids are ignored (FlagGet gives FALSE).
bool8 FlagGet(u16 id);
void FlagSet(u16 id);
void FlagClear(u16 id);
// Ids below 0x4000 read as themselves; saved and special variables as
// stored; any other id reads 0 and is not written.
u16 VarGet(u16 id);
void VarSet(u16 id, u16 value);

void SetPCBoxToSendCritter(u8 boxId);
u16 GetPCBoxToSendCritter(void);
bool8 IsNationalCritterdexEnabled(void);
// Clears the special flags (a new game).
void ClearSpecialFlags(void);
// Clears the temporary flags 0x00-0x1F and variables 0x4000-0x400F and the
// field states 0x803, 0x804, 0x805, 0x807 and 0x842 (every map change).
void ClearTempFieldEventData(void);
