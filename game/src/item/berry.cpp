// Berries: the berry records with their item ids, and the record berry of
// the save with its checksum, set from a received gift block.
#include "item/berry.h"

#include <cstring>

#include "constants/items.h"
#include "pc_addr.h"
#include "script/script.h"

// Looks up berry records by a type number that starts at 1, and keeps one extra berry in the save
// block. That saved berry replaces the table's record for RECORD_BERRY_TYPE only while its
// checksum and basic fields hold up. Whatever writes it therefore has to recompute the checksum
// last.
PC_ASSET_DATA(Berry, gBerries, BERRY_COUNT);
PC_ASSET_ADDRS(gBerries, offsetof(Berry, description1), sizeof(Berry));
PC_ASSET_ADDRS(gBerries, offsetof(Berry, description2), sizeof(Berry));
PC_ASSET_DATA(u8, gBerryDescriptions, BERRY_DESCRIPTIONS_CAPACITY);

static const u8 sEmptyText[] = {0xFF};

static EnigmaBerry *SavedBerry(void)
{
    return &gSaveBlock1Ptr->enigmaBerry;
}

// Fills the saved berry from the table's own record for that type, with no item or hold effect.
void InitEnigmaBerry(void)
{
    EnigmaBerry *saved = SavedBerry();
    saved->berry = gBerries[RECORD_BERRY_TYPE - 1];
    memset(saved->itemEffect, 0, sizeof(saved->itemEffect));
    saved->holdEffect = 0;
    saved->holdEffectParam = 0;
    saved->checksum = GetEnigmaBerryChecksum(saved);
}

void ClearEnigmaBerries(void)
{
    memset(SavedBerry(), 0, sizeof(EnigmaBerry));
    InitEnigmaBerry();
}

bool8 SetEnigmaBerry(const u8 *berry, u32 length)
{
    // The block is checked before anything is cleared, so a refused one leaves the saved berry as
    // it was.
    if (berry == nullptr || length < BERRY_BLOCK_SIZE)
        return FALSE;
    ClearEnigmaBerries();
    EnigmaBerry *saved = SavedBerry();
    memcpy(&saved->berry, berry, sizeof(saved->berry));
    memcpy(saved->itemEffect, berry + BERRY_BLOCK_ITEM_EFFECT, sizeof(saved->itemEffect));
    saved->holdEffect = berry[BERRY_BLOCK_HOLD_EFFECT];
    saved->holdEffectParam = berry[BERRY_BLOCK_HOLD_EFFECT_PARAM];
    saved->checksum = GetEnigmaBerryChecksum(saved);
    return TRUE;
}

u32 GetEnigmaBerryChecksum(EnigmaBerry *enigmaBerry)
{
    const u8 *bytes = reinterpret_cast<const u8 *>(enigmaBerry);
    u32 sum = 0;
    // Adds up the bytes in front of the checksum field, so the stored sum never counts itself.
    for (u32 i = 0; i < offsetof(EnigmaBerry, checksum); i++)
        sum += bytes[i];
    return sum;
}

bool32 IsEnigmaBerryValid(void)
{
    EnigmaBerry *saved = SavedBerry();
    // An all-zero record has sum 0 and checksum 0 and would match, so these two fields must be
    // non-zero as well.
    if (saved->berry.stageDuration == 0 || saved->berry.maxYield == 0)
        return FALSE;
    return GetEnigmaBerryChecksum(saved) == saved->checksum;
}

const Berry *GetBerryInfo(u8 berryIdx)
{
    if (berryIdx == RECORD_BERRY_TYPE && IsEnigmaBerryValid())
        return &SavedBerry()->berry;
    // Type 0 and types past the table give the first berry, so the result is never null.
    if (berryIdx == 0 || berryIdx > BERRY_COUNT)
        return &gBerries[0];
    return &gBerries[berryIdx - 1];
}

const u8 *GetBerryDescription(const Berry *berry, u8 line)
{
    PcAddr addr = line == 0 ? berry->description1 : berry->description2;
    // A description line is a text of game data: only an address inside an
    // asset object names one, ended there (a gift's words are another
    // cartridge's).
    const u8 *text = ScriptTextAt(addr);
    return text != nullptr ? text : sEmptyText;
}

// The first berry item is type 1, the next one type 2. An item that is no berry also gives 1.
u8 ItemIdToBerryType(u16 item)
{
    if (item < ITEM_FIRST_BERRY || item > ITEM_LAST_BERRY)
        return 1;
    return (u8)(item - ITEM_FIRST_BERRY + 1);
}

u16 BerryTypeToItemId(u16 berryType)
{
    if (berryType == 0 || berryType > BERRY_COUNT)
        return ITEM_FIRST_BERRY;
    return (u16)(berryType + ITEM_FIRST_BERRY - 1);
}

// Writes BERRY_NAME_LENGTH + 1 bytes, as the end mark goes after a full-length name.
void GetBerryNameByBerryType(u8 berryType, u8 *dest)
{
    memcpy(dest, GetBerryInfo(berryType)->name, BERRY_NAME_LENGTH);
    dest[BERRY_NAME_LENGTH] = 0xFF;
}
