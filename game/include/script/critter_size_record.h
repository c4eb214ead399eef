// Size records: the biggest specimens of two species shown to two
// characters, kept in variables, and the gift ribbons handed to the party.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SPECIES_HORNAX 214
#define SPECIES_FLOPFIN 129
#define VAR_HORNAX_SIZE_RECORD 0x403D
#define VAR_FLOPFIN_SIZE_RECORD 0x4040

#define BIG_CRITTER_SIZE_ROWS 15
#define GIFT_RIBBON_FIELDS 7
#define GIFT_RIBBON_MAX_INDEX 10
#define GIFT_RIBBON_MAX_ID 64
#define FLAG_SYS_RIBBON_GET 0x83B

// CompareCritterSize's answers.
#define SIZE_SLOT_INVALID 0
#define SIZE_NOT_SPECIES 1
#define SIZE_SMALLER 2
#define SIZE_RECORD_BROKEN 3
#define SIZE_EQUAL 4

// A row of the size table: sizes from lowerBound on grow by one per
// `divisor` above it, from `base`.
struct BigCritterSizeRow
{
    u16 base;
    u8 divisor;
    u16 lowerBound;
};
static_assert(sizeof(BigCritterSizeRow) == 6);

PC_ASSET_EXTERN(BigCritterSizeRow, sBigCritterSizeTable, BIG_CRITTER_SIZE_ROWS);
// The creature field of each gift ribbon 0-6.
PC_ASSET_EXTERN(u8, sGiftRibbonsCritterDataIds, GIFT_RIBBON_FIELDS);
#define DECIMAL_POINT_CAPACITY 4   // chosen: one character and its end code, with room
PC_ASSET_EXTERN(u8, gText_DecimalPoint, DECIMAL_POINT_CAPACITY);

void InitHornaxSizeRecord(void);
void InitFlopfinSizeRecord(void);

// The size value of a creature, from its individual values and personality.
u16 GetCritterSizeHash(Critter *critter);
// The size table's row of a size value; 15 when it lies beyond every row.
u8 TranslateBigCritterSizeTableIndex(u16 value);
// The size, in tenths of the display unit, of a species at a size value.
u32 GetCritterSize(u16 species, u16 value);
// The size as inches with one decimal.
void FormatCritterSizeRecord(u8 *string, u32 size);
// Compares the party creature of slot gSpecialVar_Result with the record in
// the variable (the SIZE_* answers); a bigger one becomes the record.
u8 CompareCritterSize(u16 species, u16 recordVar);
// The recorded size into gStringVar3, the species' name into gStringVar1.
void GetCritterSizeRecordInfo(u16 species, u16 recordVar);

// The specials.
void GetHornaxSizeRecordInfo(void);
void CompareHornaxSize(void);
void GetFlopfinSizeRecordInfo(void);
void CompareFlopfinSize(void);

// Stores the ribbon id of a gift (index 0-10, ribbon 0-64) and gives the
// ribbon of gifts 0-6 to every party creature that is not an egg.
void GiveGiftRibbonToParty(u8 index, u8 ribbonId);
