// The creature index: seen and caught flags by national number, counts and
// completion checks, the conversions between species and the two index
// orders, and the index entry data.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define NATIONAL_CRITTERDEX_COUNT 386
#define VARDA_CRITTERDEX_COUNT 151
#define CRITTERDEX_FLAG_BITS 416   // the flag arrays' room

enum
{
    FLAG_GET_SEEN,
    FLAG_GET_CAUGHT,
    FLAG_SET_SEEN,
    FLAG_SET_CAUGHT,
};

struct CritterdexEntry
{
    u8 categoryName[12];
    u16 height;
    u16 weight;
    PcAddr description;
    PcAddr unusedDescription;
    u16 unused;
    u16 critterScale;
    u16 critterOffset;
    u16 trainerScale;
    u16 trainerOffset;
};
static_assert(sizeof(CritterdexEntry) == 36);
static_assert(offsetof(CritterdexEntry, description) == 16);
static_assert(offsetof(CritterdexEntry, critterScale) == 26);

PC_ASSET_EXTERN(u16, sSpeciesToNationalCritterdexNum, 411);
PC_ASSET_EXTERN(u16, sSpeciesToCorranCritterdexNum, 411);
PC_ASSET_EXTERN(u16, sCorranToNationalOrder, 411);
PC_ASSET_EXTERN(CritterdexEntry, gCritterdexEntries, NATIONAL_CRITTERDEX_COUNT + 1);

// Numbers outside 1-416 (the flag arrays' room) read FALSE and set nothing.
bool8 DexScreen_GetSetCritterdexFlag(u16 number, u8 caseId, bool8 indexIsSpecies);
bool8 GetSetCritterdexFlag(u16 nationalNum, u8 caseId);
void HandleSetCritterdexFlag(u16 nationalNum, u8 caseId, u32 personality);
u16 GetNationalCritterdexCount(u8 caseId);
u16 GetVardaCritterdexCount(u8 caseId);
bool16 HasAllVardaCritters(void);
bool16 HasAllCorranCritters(void);
bool16 HasAllCritters(void);
const u8 *GetCritterdexCategoryName(u16 nationalNum);
u16 GetCritterdexHeightWeight(u16 nationalNum, u8 which);
u16 SpeciesToNationalCritterdexNum(u16 species);
u16 SpeciesToCorranCritterdexNum(u16 species);
u16 NationalCritterdexNumToSpecies(u16 nationalNum);
u16 CorranCritterdexNumToSpecies(u16 corranNum);
u16 NationalToCorranOrder(u16 nationalNum);
u16 CorranToNationalOrder(u16 corranNum);
u16 SpeciesToCritterdexNum(u16 species);
