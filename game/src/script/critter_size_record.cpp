// Size records: the biggest specimens of two species shown to two
// characters, kept in variables, and the gift ribbons handed to the party.
#include "script/critter_size_record.h"

#include "constants/characters.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

// Turns a party member's personality and IVs into a 16-bit hash, and the hash into a size through
// a table of rows; a record variable stores the hash, not the size. CompareCritterSize takes the
// party slot from gSpecialVar_Result, compares with the stored record and writes the new hash when
// it is beaten; the species wrappers then put the outcome into that same variable. The last part
// saves a gift ribbon id and sets the matching ribbon on the party.
#define HEIGHT_OF_ENTRY 0
// Beyond the table's last row.
#define SIZE_TAIL_BASE 1700
#define SIZE_TAIL_DIVISOR 1
#define SIZE_TAIL_LOWER_BOUND 65510

PC_ASSET_DATA(BigCritterSizeRow, sBigCritterSizeTable, BIG_CRITTER_SIZE_ROWS);
PC_ASSET_DATA(u8, sGiftRibbonsCritterDataIds, GIFT_RIBBON_FIELDS);
PC_ASSET_DATA(u8, gText_DecimalPoint, DECIMAL_POINT_CAPACITY);

void InitHornaxSizeRecord(void)
{
    // The record is a hash, so 0 stands for the size GetCritterSize derives from hash 0 and not
    // for a size of nothing.
    VarSet(VAR_HORNAX_SIZE_RECORD, 0);
}

void InitFlopfinSizeRecord(void)
{
    VarSet(VAR_FLOPFIN_SIZE_RECORD, 0);
}

// --- Sizes ---

static u32 FieldOf(Critter *critter, s32 field)
{
    return GetCritterData3(critter, field, nullptr);
}

// Each IV is cut to four bits, so a product is at most 15 * 15 = 225 and stays within a byte after
// the XOR; adding low can't carry into high. With HP 15, attack 10 and defense 5 the product is 15
// * 15 = 0xE1, and a personality byte of 0x21 makes it 0xC0. Special attack 3, special defense 1
// and speed 7 give 2 * 7 = 0x0E, and a second byte of 0x10 makes it 0x1E: the hash is 0xC01E.
u16 GetCritterSizeHash(Critter *critter)
{
    u32 personality = FieldOf(critter, CRITTER_FIELD_PERSONALITY);
    u32 hpIV = FieldOf(critter, CRITTER_FIELD_HP_IV) & 0xF;
    u32 attackIV = FieldOf(critter, CRITTER_FIELD_ATTACK_IV) & 0xF;
    u32 defenseIV = FieldOf(critter, CRITTER_FIELD_DEFENSE_IV) & 0xF;
    u32 speedIV = FieldOf(critter, CRITTER_FIELD_SPEED_IV) & 0xF;
    u32 spAttackIV = FieldOf(critter, CRITTER_FIELD_SP_ATTACK_IV) & 0xF;
    u32 spDefenseIV = FieldOf(critter, CRITTER_FIELD_SP_DEFENSE_IV) & 0xF;
    u32 high = (hpIV * ((attackIV ^ defenseIV) & 0xF)) ^ (personality & 0xFF);
    u32 low = (((spAttackIV ^ spDefenseIV) & 0xF) * speedIV) ^ ((personality >> 8) & 0xFF);
    return (u16)((high << 8) + low);
}

// The search starts at row 1, so a value under that row's bound gives row 0. A value at or above
// the last row's bound gives BIG_CRITTER_SIZE_ROWS, which is no valid index: callers must test for
// it, as GetCritterSize does before reading the table.
u8 TranslateBigCritterSizeTableIndex(u16 value)
{
    for (u8 i = 1; i < BIG_CRITTER_SIZE_ROWS; i++)
    {
        if (value < sBigCritterSizeTable[i].lowerBound)
            return (u8)(i - 1);
    }
    return BIG_CRITTER_SIZE_ROWS;
}

// Unsigned throughout: a value below its row's bound wraps, as the game's
// own arithmetic does. A divisor of 0 counts as 1.
u32 GetCritterSize(u16 species, u16 value)
{
    u32 height = GetCritterdexHeightWeight(SpeciesToNationalCritterdexNum(species), HEIGHT_OF_ENTRY);
    u8 row = TranslateBigCritterSizeTableIndex(value);
    u32 base = SIZE_TAIL_BASE;
    u32 divisor = SIZE_TAIL_DIVISOR;
    u32 lowerBound = SIZE_TAIL_LOWER_BOUND;
    if (row < BIG_CRITTER_SIZE_ROWS)
    {
        base = sBigCritterSizeTable[row].base;
        divisor = sBigCritterSizeTable[row].divisor;
        lowerBound = sBigCritterSizeTable[row].lowerBound;
    }
    if (divisor == 0)
        divisor = 1;
    // In the tail a value of 65535 gives 1700 + 25 / 1 = 1725, and a height of 15 makes 15 * 1725
    // / 10 = 2587.
    return height * (base + ((u32)value - lowerBound) / divisor) / 10;
}

void FormatCritterSizeRecord(u8 *string, u32 size)
{
    // The factor 50 / 127 turns millimetres into tenths of an inch: 2587 gives 1018, printed as
    // 101, the decimal point text and 8.
    u32 inches = (size * 100 / 2) / 127;
    u8 *end = ConvertIntToDecimalStringN(string, (s32)(inches / 10), STR_CONV_MODE_LEFT_ALIGN, 8);
    for (u32 i = 0; i < DECIMAL_POINT_CAPACITY && gText_DecimalPoint[i] != EOS; i++)
        *end++ = gText_DecimalPoint[i];
    ConvertIntToDecimalStringN(end, (s32)(inches % 10), STR_CONV_MODE_LEFT_ALIGN, 1);
}

u8 CompareCritterSize(u16 species, u16 recordVar)
{
    if (gSpecialVar_Result >= PARTY_SIZE)
        return SIZE_SLOT_INVALID;
    Critter *critter = &gPlayerParty[gSpecialVar_Result];
    if (FieldOf(critter, CRITTER_FIELD_IS_EGG) || FieldOf(critter, CRITTER_FIELD_SPECIES) != species)
        return SIZE_NOT_SPECIES;
    u16 value = GetCritterSizeHash(critter);
    u32 newSize = GetCritterSize(species, value);
    u32 oldSize = GetCritterSize(species, VarGet(recordVar));
    FormatCritterSizeRecord(gStringVar3, oldSize);
    FormatCritterSizeRecord(gStringVar2, newSize);
    if (newSize == oldSize)
        return SIZE_EQUAL;
    if (newSize < oldSize)
        return SIZE_SMALLER;
    VarSet(recordVar, value);
    return SIZE_RECORD_BROKEN;
}

void GetCritterSizeRecordInfo(u16 species, u16 recordVar)
{
    FormatCritterSizeRecord(gStringVar3, GetCritterSize(species, VarGet(recordVar)));
    GetSpeciesName(gStringVar1, species);
}

void GetHornaxSizeRecordInfo(void)
{
    GetCritterSizeRecordInfo(SPECIES_HORNAX, VAR_HORNAX_SIZE_RECORD);
}

void CompareHornaxSize(void)
{
    gSpecialVar_Result = CompareCritterSize(SPECIES_HORNAX, VAR_HORNAX_SIZE_RECORD);
}

void GetFlopfinSizeRecordInfo(void)
{
    GetCritterSizeRecordInfo(SPECIES_FLOPFIN, VAR_FLOPFIN_SIZE_RECORD);
}

void CompareFlopfinSize(void)
{
    gSpecialVar_Result = CompareCritterSize(SPECIES_FLOPFIN, VAR_FLOPFIN_SIZE_RECORD);
}

// --- Gift ribbons ---

// The field table is game data: only the one-bit ribbon fields are set,
// any other field id names no ribbon.
static bool8 IsGiftRibbonField(u8 field)
{
    return field >= CRITTER_FIELD_CHAMPION_RIBBON && field <= CRITTER_FIELD_WORLD_RIBBON;
}

void GiveGiftRibbonToParty(u8 index, u8 ribbonId)
{
    if (index > GIFT_RIBBON_MAX_INDEX || ribbonId > GIFT_RIBBON_MAX_ID)
        return;
    gSaveBlock1Ptr->giftRibbons[index] = ribbonId;
    // Gifts 7-10 have no field in the table: they are stored only.
    if (index >= GIFT_RIBBON_FIELDS || !IsGiftRibbonField(sGiftRibbonsCritterDataIds[index]))
        return;
    bool8 gotRibbon = FALSE;
    u8 one = 1;
    for (Critter &critter : gPlayerParty)
    {
        // Slots with species 0 and eggs get nothing, and without a single recipient the system
        // flag stays as it was.
        if (FieldOf(&critter, CRITTER_FIELD_SPECIES) != 0 && !FieldOf(&critter, CRITTER_FIELD_IS_EGG))
        {
            SetCritterData(&critter, sGiftRibbonsCritterDataIds[index], &one);
            gotRibbon = TRUE;
        }
    }
    if (gotRibbon)
        FlagSet(FLAG_SYS_RIBBON_GET);
}
