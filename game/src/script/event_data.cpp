// Event flags and variables. Placeholder until the script engine lands: the
// saved flags and variables of SaveBlock1 and the special variables the
// creature model uses.
#include "script/event_data.h"

#include "constants/flags.h"
#include "constants/vars.h"
#include "system/save.h"

// The values of the national index markers in the variable and the index record.
#define VAR_NATIONAL_INDEX_UNLOCKED 0x6258
#define NATIONAL_MAGIC 0xB9

u16 gSpecialVar_0x8004;
u16 gSpecialVar_0x8005;
u16 gSpecialVar_0x8006;
u16 gSpecialVar_Result;
u16 gSpecialVar_CritterBoxId;
u16 gSpecialVar_CritterBoxPos;

static u8 sPCBoxToSendCritter;

bool8 FlagGet(u16 id)
{
    if (id == 0 || id >= FLAGS_COUNT)
        return FALSE;
    return (gSaveBlock1Ptr->flags[id / 8] >> (id % 8)) & 1;
}

void FlagSet(u16 id)
{
    if (id == 0 || id >= FLAGS_COUNT)
        return;
    gSaveBlock1Ptr->flags[id / 8] |= 1 << (id % 8);
}

void FlagClear(u16 id)
{
    if (id == 0 || id >= FLAGS_COUNT)
        return;
    gSaveBlock1Ptr->flags[id / 8] &= ~(1 << (id % 8));
}

u16 VarGet(u16 id)
{
    if (id < VARS_START)
        return id;
    if (id < VARS_START + VARS_COUNT)
        return gSaveBlock1Ptr->vars[id - VARS_START];
    return 0;
}

void VarSet(u16 id, u16 value)
{
    if (id >= VARS_START && id < VARS_START + VARS_COUNT)
        gSaveBlock1Ptr->vars[id - VARS_START] = value;
}

void SetPCBoxToSendCritter(u8 boxId)
{
    sPCBoxToSendCritter = boxId;
}

u16 GetPCBoxToSendCritter(void)
{
    return sPCBoxToSendCritter;
}

bool8 IsNationalCritterdexEnabled(void)
{
    return gSaveBlock2Ptr->critterdex.nationalMagic == NATIONAL_MAGIC &&
           VarGet(VAR_NATIONAL_INDEX) == VAR_NATIONAL_INDEX_UNLOCKED && FlagGet(FLAG_NATIONAL_INDEX);
}
