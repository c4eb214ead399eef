// Event flags and variables. Placeholder until the script engine lands: the
// saved flags and variables of SaveBlock1, the special flags, the clearing of
// the temporary ones at a map change, and the special variables the creature
// model uses.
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

static u8 sSpecialFlags[SPECIAL_FLAGS_COUNT / 8];

// The byte that holds a flag: saved flags in SaveBlock1, special flags in
// memory; null for flag 0 and numbers without storage.
static u8 *FlagByte(u16 id)
{
    if (id == 0)
        return nullptr;
    if (id < FLAGS_COUNT)
        return &gSaveBlock1Ptr->flags[id / 8];
    if (id >= SPECIAL_FLAGS_START && id < SPECIAL_FLAGS_START + SPECIAL_FLAGS_COUNT)
        return &sSpecialFlags[(id - SPECIAL_FLAGS_START) / 8];
    return nullptr;
}

bool8 FlagGet(u16 id)
{
    u8 *byte = FlagByte(id);
    return byte != nullptr ? (*byte >> (id % 8)) & 1 : FALSE;
}

void FlagSet(u16 id)
{
    if (u8 *byte = FlagByte(id))
        *byte |= 1 << (id % 8);
}

void FlagClear(u16 id)
{
    if (u8 *byte = FlagByte(id))
        *byte &= ~(1 << (id % 8));
}

void ClearSpecialFlags(void)
{
    for (u8 &byte : sSpecialFlags)
        byte = 0;
}

void ClearTempFieldEventData(void)
{
    for (u16 id = 0; id < TEMP_FLAGS_COUNT / 8; id++)
        gSaveBlock1Ptr->flags[id] = 0;
    for (u16 id = 0; id < TEMP_VARS_COUNT; id++)
        gSaveBlock1Ptr->vars[id] = 0;
    FlagClear(0x803);
    FlagClear(0x804);
    FlagClear(FLAG_SYS_USE_STRENGTH);
    FlagClear(0x807);
    FlagClear(0x842);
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
