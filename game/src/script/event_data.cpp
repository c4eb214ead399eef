// Event flags and variables: the saved flags and variables of SaveBlock1,
// the special flags and variables in memory, the quest log's filter on saved
// ones, and the markers built from them (national index, mystery gift, clock
// reset).
#include "script/event_data.h"

#include <cstring>

#include "script/quest_log.h"
#include "system/save.h"

// Looks up event flags and variables by id and reads or changes them through the pointer found.
// GetFlagAddr and GetVarPointer choose between the special ones held in memory and those in
// gSaveBlock1Ptr; a null result means the id has no storage. For saved ones they also obey
// gQuestLogPlaybackState: a replay may overwrite the stored value first, and a recording may
// report it to a hook, so even a plain read can have these effects. The national index and clock
// reset markers combine a flag with a variable, and count as on only if their parts agree.
#define SPECIAL_FLAGS_BYTES (SPECIAL_FLAGS_COUNT / 8)
#define SPECIAL_FLAGS_END (SPECIAL_FLAGS_START + SPECIAL_FLAGS_COUNT)

// Quest-log states of flag and variable access.
#define QL_FLAGS_REPLAYING 1
#define QL_FLAGS_RECORDING 2

// National index markers: this edition's and the sister editions' form.
#define NATIONAL_MAGIC 0xB9
#define NATIONAL_VAR_VALUE 0x6258
#define NATIONAL_MAGIC_PLMO 0xDA
#define VAR_NATIONAL_INDEX_PLMO 0x403C
#define NATIONAL_VAR_VALUE_PLMO 0x0302
#define FLAG_NATIONAL_INDEX_PLMO 0x838

#define FLAG_MYSTERY_GIFT_ENABLED 0x839
#define FLAG_MYSTERY_GIFT_FIRST 0x3D8
#define FLAG_MYSTERY_GIFT_LAST 0x3E7
#define VAR_MYSTERY_GIFT_FIRST 0x40B5
#define VAR_MYSTERY_GIFT_LAST 0x40BC
#define VAR_MYSTERY_GIFT_EXTRA 0x4024

#define FLAG_RESET_RTC_ENABLED 0x837
#define VAR_RESET_RTC 0x4032
#define RESET_RTC_VALUE 0x0920

#define VAR_OBJ_GFX_ID_FIRST 0x4010
#define VAR_OBJ_GFX_ID_COUNT 16

u16 gSpecialVar_0x8000;
u16 gSpecialVar_0x8001;
u16 gSpecialVar_0x8002;
u16 gSpecialVar_0x8003;
u16 gSpecialVar_0x8004;
u16 gSpecialVar_0x8005;
u16 gSpecialVar_0x8006;
u16 gSpecialVar_0x8007;
u16 gSpecialVar_0x8008;
u16 gSpecialVar_0x8009;
u16 gSpecialVar_0x800A;
u16 gSpecialVar_0x800B;
u16 gSpecialVar_Facing;
u16 gSpecialVar_Result;
u16 gSpecialVar_ItemId;
u16 gSpecialVar_LastTalked;
u16 gSpecialVar_CritterBoxId;
u16 gSpecialVar_CritterBoxPos;
u16 gSpecialVar_TextColor;
u16 gSpecialVar_PrevTextColor;
u16 gSpecialVar_0x8014;

// GetVarPointer indexes this table with id - SPECIAL_VARS_START, so the order is fixed by the ids:
// gSpecialVar_0x8014 is entry 20, which is 0x14.
u16 *const gSpecialVars[SPECIAL_VARS_COUNT] = {
    &gSpecialVar_0x8000,
    &gSpecialVar_0x8001,
    &gSpecialVar_0x8002,
    &gSpecialVar_0x8003,
    &gSpecialVar_0x8004,
    &gSpecialVar_0x8005,
    &gSpecialVar_0x8006,
    &gSpecialVar_0x8007,
    &gSpecialVar_0x8008,
    &gSpecialVar_0x8009,
    &gSpecialVar_0x800A,
    &gSpecialVar_0x800B,
    &gSpecialVar_Facing,
    &gSpecialVar_Result,
    &gSpecialVar_ItemId,
    &gSpecialVar_LastTalked,
    &gSpecialVar_CritterBoxId,
    &gSpecialVar_CritterBoxPos,
    &gSpecialVar_TextColor,
    &gSpecialVar_PrevTextColor,
    &gSpecialVar_0x8014,
};

u16 gLastQuestLogStoredFlagOrVarIdx;
const u16 *(*gQuestLogGetFlagOrVarPtrHook)(bool8 isFlag, u16 idx);
void (*gQuestLogSetFlagOrVarHook)(bool8 isFlag, u16 idx, u16 value);

static u8 sPCBoxToSendCritter;
static u8 sSpecialFlags[SPECIAL_FLAGS_BYTES];

void InitEventData(void)
{
    // These clear the storage directly and so bypass the quest log hooks. The variables behind
    // gSpecialVars are not touched; ResetSpecialVars clears those.
    memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
    memset(gSaveBlock1Ptr->vars, 0, sizeof(gSaveBlock1Ptr->vars));
    memset(sSpecialFlags, 0, sizeof(sSpecialFlags));
}

void ClearTempFieldEventData(void)
{
    // Temporary flags and variables are the first ones in each array; flags take one bit each,
    // hence the division by 8. The FlagClear calls go through GetFlagAddr and can reach the quest
    // log.
    memset(gSaveBlock1Ptr->flags, 0, TEMP_FLAGS_COUNT / 8);
    memset(gSaveBlock1Ptr->vars, 0, TEMP_VARS_COUNT * sizeof(u16));
    FlagClear(0x803);
    FlagClear(0x804);
    FlagClear(FLAG_SYS_USE_STRENGTH);
    FlagClear(0x807);
    FlagClear(0x842);
}

void ClearSpecialFlags(void)
{
    memset(sSpecialFlags, 0, sizeof(sSpecialFlags));
}

void ResetSpecialVars(void)
{
    for (u16 *var : gSpecialVars)
        *var = 0;
}

bool8 IsFlagOrVarStoredInQuestLog(u16 idx, bool8 isVar)
{
    // An index of 0x32 or 0xB4 is stored, while 0x2F and 0x60 are not. Variables are passed as an
    // index counted from VARS_START, flags as the full id.
    if (isVar)
        return !(idx < 0x30 || (idx >= 0x50 && idx <= 0xB3));
    return !(idx < 0x230 || (idx >= 0x800 && idx <= 0x81F));
}

u8 *GetFlagAddr(u16 id)
{
    if (id == 0)
        return nullptr;
    if (id >= SPECIAL_FLAGS_START && id < SPECIAL_FLAGS_END)
        return &sSpecialFlags[(id - SPECIAL_FLAGS_START) / 8];
    if (id >= FLAGS_COUNT)
        return nullptr;
    // Flag 0x839 lies in byte 0x107, and the callers pick bit 1 with id % 8.
    u8 *byte = &gSaveBlock1Ptr->flags[id / 8];
    if (gQuestLogPlaybackState == QL_FLAGS_REPLAYING && gQuestLogGetFlagOrVarPtrHook != nullptr)
    {
        // The replayed value replaces the whole byte, so it sets all eight flags that share it,
        // not only the one asked for.
        if (const u16 *replayed = gQuestLogGetFlagOrVarPtrHook(TRUE, id))
            *byte = (u8)*replayed;
    }
    else if (gQuestLogPlaybackState == QL_FLAGS_RECORDING && IsFlagOrVarStoredInQuestLog(id, FALSE))
    {
        gLastQuestLogStoredFlagOrVarIdx = id;
        // The hook sees the byte before the caller changes it, since FlagSet and FlagClear write
        // only after this returns. Its first argument is TRUE for a flag, the reverse of the isVar
        // argument above.
        if (gQuestLogSetFlagOrVarHook != nullptr)
            gQuestLogSetFlagOrVarHook(TRUE, id, *byte);
    }
    return byte;
}

void FlagSet(u16 id)
{
    if (u8 *byte = GetFlagAddr(id))
        *byte |= 1 << (id % 8);
}

void FlagClear(u16 id)
{
    if (u8 *byte = GetFlagAddr(id))
        *byte &= ~(1 << (id % 8));
}

bool8 FlagGet(u16 id)
{
    u8 *byte = GetFlagAddr(id);
    return byte != nullptr ? (*byte >> (id % 8)) & 1 : FALSE;
}

u16 *GetVarPointer(u16 id)
{
    if (id >= SPECIAL_VARS_START && id < SPECIAL_VARS_START + SPECIAL_VARS_COUNT)
        return gSpecialVars[id - SPECIAL_VARS_START];
    if (id < VARS_START || id >= VARS_START + VARS_COUNT)
        return nullptr;
    u16 idx = id - VARS_START;
    u16 *var = &gSaveBlock1Ptr->vars[idx];
    if (gQuestLogPlaybackState == QL_FLAGS_REPLAYING && gQuestLogGetFlagOrVarPtrHook != nullptr)
    {
        if (const u16 *replayed = gQuestLogGetFlagOrVarPtrHook(FALSE, idx))
            *var = *replayed;
    }
    else if (gQuestLogPlaybackState == QL_FLAGS_RECORDING && IsFlagOrVarStoredInQuestLog(idx, TRUE))
    {
        gLastQuestLogStoredFlagOrVarIdx = idx;
        if (gQuestLogSetFlagOrVarHook != nullptr)
            gQuestLogSetFlagOrVarHook(FALSE, idx, *var);
    }
    return var;
}

u16 VarGet(u16 id)
{
    u16 *var = GetVarPointer(id);
    // An id without storage is handed back as the value, so a plain number passed in place of a
    // variable id comes out unchanged.
    return var != nullptr ? *var : id;
}

bool8 VarSet(u16 id, u16 value)
{
    u16 *var = GetVarPointer(id);
    if (var == nullptr)
        return FALSE;
    *var = value;
    return TRUE;
}

u16 VarGetObjectEventGraphicsId(u8 n)
{
    if (n >= VAR_OBJ_GFX_ID_COUNT)
        return 0;
    return VarGet(VAR_OBJ_GFX_ID_FIRST + n);
}

void EnableNationalCritterdex(void)
{
    gSaveBlock2Ptr->critterdex.nationalMagic = NATIONAL_MAGIC;
    VarSet(VAR_NATIONAL_INDEX, NATIONAL_VAR_VALUE);
    FlagSet(FLAG_NATIONAL_INDEX);
}

void DisableNationalCritterdex(void)
{
    gSaveBlock2Ptr->critterdex.nationalMagic = 0;
    VarSet(VAR_NATIONAL_INDEX, 0);
    FlagClear(FLAG_NATIONAL_INDEX);
}

bool8 IsNationalCritterdexEnabled(void)
{
    // The save byte, the variable and the flag must agree; one of them changed alone makes the
    // index count as off.
    return gSaveBlock2Ptr->critterdex.nationalMagic == NATIONAL_MAGIC && VarGet(VAR_NATIONAL_INDEX) == NATIONAL_VAR_VALUE &&
           FlagGet(FLAG_NATIONAL_INDEX);
}

void EnableNationalCritterdex_PLMO(void)
{
    // This form keeps its marker in the field named unused, so that field must stay free for it.
    gSaveBlock2Ptr->critterdex.unused = NATIONAL_MAGIC_PLMO;
    VarSet(VAR_NATIONAL_INDEX_PLMO, NATIONAL_VAR_VALUE_PLMO);
    FlagSet(FLAG_NATIONAL_INDEX_PLMO);
}

void DisableNationalCritterdex_PLMO(void)
{
    gSaveBlock2Ptr->critterdex.unused = 0;
    VarSet(VAR_NATIONAL_INDEX_PLMO, 0);
    FlagClear(FLAG_NATIONAL_INDEX_PLMO);
}

bool8 IsNationalCritterdexEnabled_PLMO(void)
{
    return gSaveBlock2Ptr->critterdex.unused == NATIONAL_MAGIC_PLMO &&
           VarGet(VAR_NATIONAL_INDEX_PLMO) == NATIONAL_VAR_VALUE_PLMO && FlagGet(FLAG_NATIONAL_INDEX_PLMO);
}

void EnableMysteryGift(void)
{
    FlagSet(FLAG_MYSTERY_GIFT_ENABLED);
}

void DisableMysteryGift(void)
{
    FlagClear(FLAG_MYSTERY_GIFT_ENABLED);
}

bool8 IsMysteryGiftEnabled(void)
{
    return FlagGet(FLAG_MYSTERY_GIFT_ENABLED);
}

void ClearMysteryGiftFlags(void)
{
    for (u16 id = FLAG_MYSTERY_GIFT_FIRST; id <= FLAG_MYSTERY_GIFT_LAST; id++)
        FlagClear(id);
}

void ClearMysteryGiftVars(void)
{
    // The range covers eight variables, 0x40B5 to 0x40BC; the extra one lies outside it.
    for (u16 id = VAR_MYSTERY_GIFT_FIRST; id <= VAR_MYSTERY_GIFT_LAST; id++)
        VarSet(id, 0);
    VarSet(VAR_MYSTERY_GIFT_EXTRA, 0);
}

void EnableResetRTC(void)
{
    VarSet(VAR_RESET_RTC, RESET_RTC_VALUE);
    FlagSet(FLAG_RESET_RTC_ENABLED);
}

void DisableResetRTC(void)
{
    VarSet(VAR_RESET_RTC, 0);
    FlagClear(FLAG_RESET_RTC_ENABLED);
}

bool8 CanResetRTC(void)
{
    return FlagGet(FLAG_RESET_RTC_ENABLED) && VarGet(VAR_RESET_RTC) == RESET_RTC_VALUE;
}

void SetPCBoxToSendCritter(u8 boxId)
{
    sPCBoxToSendCritter = boxId;
}

u16 GetPCBoxToSendCritter(void)
{
    return sPCBoxToSendCritter;
}
