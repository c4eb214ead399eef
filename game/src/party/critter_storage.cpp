// The boxed storage: the saved record's accessors, the new-game reset, box
// searches and the party counts its callers share.
#include "party/critter_storage.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/string_util.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/launcher_modes.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"

// Reads and writes the boxed creatures, box names and wallpapers held in gCritterStoragePtr, and
// counts or packs the player's party. Access by box and position goes through GetBoxedCritterPtr,
// which gives null for a spot outside the storage; getters then answer 0 and setters do nothing.
// The current-box calls add the saved box number and use the same path. Resetting for a new game
// empties the spots, then writes default names and wallpapers. The party functions work on
// gPlayerParty directly and share no state with the boxes.
PC_ASSET_DATA(u8, gText_Box, BOX_TEXT_CAPACITY);

// --- The record ---

static bool8 IsValidBoxSpot(u8 boxId, u8 boxPosition)
{
    return boxId < TOTAL_BOXES_COUNT && boxPosition < IN_BOX_COUNT;
}

u8 StorageGetCurrentBox(void)
{
    // An out-of-range saved number reads as box 0, but the saved byte is left as it is until
    // SetCurrentBox writes a valid one.
    u8 box = gCritterStoragePtr->currentBox;
    return box < TOTAL_BOXES_COUNT ? box : 0;
}

void SetCurrentBox(u8 boxId)
{
    if (boxId < TOTAL_BOXES_COUNT)
        gCritterStoragePtr->currentBox = boxId;
}

BoxCritter *GetBoxedCritterPtr(u8 boxId, u8 boxPosition)
{
    if (!IsValidBoxSpot(boxId, boxPosition))
        return nullptr;
    return &gCritterStoragePtr->boxes[boxId][boxPosition];
}

u32 GetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field)
{
    return GetAndCopyBoxCritterDataAt(boxId, boxPosition, field, nullptr);
}

u32 GetAndCopyBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field, void *dest)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    // A bad spot reads as 0 and leaves dest untouched, so a caller that passes a buffer must not
    // rely on it being filled.
    if (record == nullptr)
        return 0;
    return GetBoxCritterData3(record, field, dest);
}

void SetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field, const void *value)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    if (record != nullptr)
        SetBoxCritterData(record, field, value);
}

u32 GetCurrentBoxCritterData(u8 boxPosition, s32 field, void *dest)
{
    return GetAndCopyBoxCritterDataAt(StorageGetCurrentBox(), boxPosition, field, dest);
}

void SetCurrentBoxCritterData(u8 boxPosition, s32 field, const void *value)
{
    SetBoxCritterDataAt(StorageGetCurrentBox(), boxPosition, field, value);
}

void SetBoxCritterNickAt(u8 boxId, u8 boxPosition, const u8 *nick)
{
    SetBoxCritterDataAt(boxId, boxPosition, CRITTER_FIELD_NICKNAME, nick);
}

void SetBoxCritterAt(u8 boxId, u8 boxPosition, const BoxCritter *src)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    if (record != nullptr)
        *record = *src;
}

void ZeroBoxCritterAt(u8 boxId, u8 boxPosition)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    if (record != nullptr)
        ZeroBoxCritterData(record);
}

void BoxCritterAtToCritter(u8 boxId, u8 boxPosition, Critter *dest)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    if (record != nullptr)
        BoxCritterToCritter(record, dest);
}

u8 *GetBoxNamePtr(u8 boxId)
{
    if (boxId >= TOTAL_BOXES_COUNT)
        return nullptr;
    // The last byte can only be the end mark; a saved name without one ends
    // there.
    u8 *name = gCritterStoragePtr->boxNames[boxId];
    name[BOX_NAME_LENGTH] = EOS;
    return name;
}

u8 GetBoxWallpaper(u8 boxId)
{
    if (boxId >= TOTAL_BOXES_COUNT)
        return 0;
    // A wallpaper number outside the known set also reads as 0, so the result can index a table of
    // WALLPAPER_COUNT entries.
    u8 wallpaper = gCritterStoragePtr->boxWallpapers[boxId];
    return wallpaper < WALLPAPER_COUNT ? wallpaper : 0;
}

void SetBoxWallpaper(u8 boxId, u8 wallpaperId)
{
    if (boxId < TOTAL_BOXES_COUNT && wallpaperId < WALLPAPER_COUNT)
        gCritterStoragePtr->boxWallpapers[boxId] = wallpaperId;
}

void ResetCritterStorageSystem(void)
{
    SetCurrentBox(0);
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 position = 0; position < IN_BOX_COUNT; position++)
            ZeroBoxCritterAt(box, position);
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
    {
        // The text and the number together are cut to the name's 8
        // characters, whatever the game data holds.
        u8 name[BOX_TEXT_CAPACITY + 2];
        u8 length = 0;
        while (length < BOX_NAME_LENGTH && length < BOX_TEXT_CAPACITY && gText_Box[length] != EOS)
        {
            name[length] = gText_Box[length];
            length++;
        }
        // The number starts at 1 and is written straight after the text: box 0 gives 1, box 11
        // gives 12, without padding.
        ConvertIntToDecimalStringN(&name[length], box + 1, STR_CONV_MODE_LEFT_ALIGN, 2);
        u8 *dest = gCritterStoragePtr->boxNames[box];
        // The whole field is filled with end marks first, so a short name is ended and the last
        // byte stays EOS even when all 8 characters are used. With a text of 8 characters the
        // number is cut off entirely.
        memset(dest, EOS, BOX_NAME_LENGTH + 1);
        for (u8 i = 0; i < BOX_NAME_LENGTH && name[i] != EOS; i++)
            dest[i] = name[i];
    }
    // The first four wallpapers repeat over the boxes: box 5 gets 5 & 3 = 1.
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        SetBoxWallpaper(box, box & 3);
}

// --- Searches and counts ---

u16 CountCrittersInBox(u8 boxId)
{
    u16 count = 0;
    for (u8 position = 0; position < IN_BOX_COUNT; position++)
        if (GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_SPECIES) != SPECIES_NONE)
            count++;
    return count;
}

s16 GetFirstFreeBoxSpot(u8 boxId)
{
    // A box number out of range gives the same -1 as a full box, so the result alone doesn't tell
    // the two apart.
    if (boxId >= TOTAL_BOXES_COUNT)
        return -1;
    for (u8 position = 0; position < IN_BOX_COUNT; position++)
        if (GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_SPECIES) == SPECIES_NONE)
            return position;
    return -1;
}

// Looks from the neighbour of currentIndex towards one end, without wrapping, and gives -1 when
// nothing fits. From index 3 with lastIndex 5, a forward search tries 4 and 5; a currentIndex of
// -1 starts it at 0. A mode other than the three tested below searches backward and skips eggs.
s16 SeekToNextCritterInBox(BoxCritter *boxCritters, s8 currentIndex, u8 lastIndex, u8 mode)
{
    if (lastIndex >= IN_BOX_COUNT)
        lastIndex = IN_BOX_COUNT - 1;
    s16 step = (mode == SEEK_FORWARD_NO_EGGS || mode == SEEK_FORWARD) ? 1 : -1;
    bool8 eggsToo = (mode == SEEK_FORWARD || mode == SEEK_BACKWARD);
    for (s16 i = (s16)(currentIndex + step); i >= 0 && i <= lastIndex; i += step)
    {
        if (GetBoxCritterData3(&boxCritters[i], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
            continue;
        if (eggsToo || !GetBoxCritterData3(&boxCritters[i], CRITTER_FIELD_IS_EGG, nullptr))
            return i;
    }
    return -1;
}

u16 CountPartyCritters(void)
{
    u16 count = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
            count++;
    return count;
}

u16 CountPartyNonEggCritters(void)
{
    u16 count = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE &&
            !GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, nullptr))
            count++;
    return count;
}

// A slotToIgnore of PARTY_SIZE or more matches no slot, so the whole party is counted.
u8 CountPartyAliveNonEggCrittersExcept(u8 slotToIgnore)
{
    u8 count = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (i == slotToIgnore)
            continue;
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE &&
            !GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, nullptr) &&
            GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_HP, nullptr) != 0)
            count++;
    }
    return count;
}

u16 CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot(void)
{
    return CountPartyAliveNonEggCrittersExcept((u8)gSpecialVar_0x8004);
}

u16 CompactPartySlots(void)
{
    // 0xFFFF stands for no empty slot yet and is also the result for a full party.
    u16 firstEmpty = 0xFFFF;
    u8 write = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr);
        if (species != SPECIES_NONE)
        {
            // write never runs ahead of i, so a record is moved only into a slot that has already
            // been read, and the order of the creatures is kept.
            if (write != i)
                gPlayerParty[write] = gPlayerParty[i];
            write++;
        }
        else if (firstEmpty == 0xFFFF)
        {
            firstEmpty = i;
        }
    }
    // Clears what is left behind the last kept creature, including the old copies of moved ones.
    // With creatures in slots 0 and 2 only, slot 2 moves to 1, slots from 2 on are cleared and the
    // result is 1: the first gap before packing, not the first free slot after it.
    for (; write < PARTY_SIZE; write++)
        ZeroCritterData(&gPlayerParty[write]);
    return firstEmpty;
}
